/*
 * Turns characters and key names into the pairs of character code and scan code that a keystroke
 * carries. A typed character keeps its own code and gains the scan code of its key, while extended
 * keys and Alt combinations carry character 0 and are told apart by scan code alone. Names are
 * looked up in a table first, then as function keys, then as Alt combinations, which share the
 * letter table with typed characters. The functions keep no state.
 */
#include "pc/keys.h"

#include <cstring>
#include <string>

namespace karvonel {
namespace {

// Scan codes of the letter keys, A to Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

uint8_t PunctuationScan(uint8_t c) {
    // Paired by index with kScans, so a new row needs its scan code at the same place.
    static const char* const kRows[] = {
        "`~", "-_", "=+", "[{", "]}", ";:", "'\"", ",<", ".>", "/?", "\\|"};
    static const uint8_t kScans[] = {0x29, 0x0C, 0x0D, 0x1A, 0x1B, 0x27,
                                     0x28, 0x33, 0x34, 0x35, 0x2B};
    for (size_t i = 0; i < sizeof kScans; ++i) {
        // strchr also finds the terminating zero, so without the test a c of 0 would match the
        // first row.
        if (std::strchr(kRows[i], c) && c != 0) return kScans[i];
    }
    static const char kShiftedDigits[] = "!@#$%^&*()";
    const char* p = std::strchr(kShiftedDigits, c);
    // '!' at index 0 gives 0x02, the key of '1'; ')' at index 9 gives 0x0B, the key of '0'.
    if (p && c != 0) return static_cast<uint8_t>(0x02 + (p - kShiftedDigits));
    return 0;
}

}  // namespace

KeyStroke CharacterKey(uint8_t c) {
    uint8_t scan_code = 0;
    if (c >= 'a' && c <= 'z') {
        scan_code = kLetterScan[c - 'a'];
    } else if (c >= 'A' && c <= 'Z') {
        // Both cases share a scan code; only the character tells them apart.
        scan_code = kLetterScan[c - 'A'];
    } else if (c >= '1' && c <= '9') {
        scan_code = static_cast<uint8_t>(0x02 + (c - '1'));
    } else if (c == '0') {
        scan_code = 0x0B;
    } else if (c == 13) {
        scan_code = scan::kEnter;
    } else if (c == 27) {
        scan_code = scan::kEsc;
    } else if (c == 8) {
        scan_code = scan::kBackspace;
    } else if (c == 9) {
        scan_code = scan::kTab;
    } else if (c == ' ') {
        scan_code = scan::kSpace;
    } else if (c < 0x80) {
        // Codes from 0x80 up never get here and keep scan code 0.
        scan_code = PunctuationScan(c);
    }
    return KeyStroke{c, scan_code};
}

std::optional<KeyStroke> AltKey(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return KeyStroke{0, kLetterScan[c - 'A']};
    // Alt+0 follows Alt+9 (0x80), so counting from '1' would miss it.
    if (c == '0') return KeyStroke{0, scan::kAlt0};
    if (c >= '1' && c <= '9') return KeyStroke{0, static_cast<uint8_t>(scan::kAlt1 + (c - '1'))};
    return std::nullopt;
}

std::optional<KeyStroke> KeyByName(std::string_view name) {
    struct Named {
        const char* name;
        KeyStroke key;
    };
    static const Named kNamed[] = {
        {"Enter", {13, scan::kEnter}},
        {"Esc", {27, scan::kEsc}},
        {"Backspace", {8, scan::kBackspace}},
        {"Tab", {9, scan::kTab}},
        {"Space", {' ', scan::kSpace}},
        {"PgUp", {0, scan::kPgUp}},
        {"PgDn", {0, scan::kPgDn}},
        {"Home", {0, scan::kHome}},
        {"End", {0, scan::kEnd}},
        {"Up", {0, scan::kUp}},
        {"Down", {0, scan::kDown}},
        {"Left", {0, scan::kLeft}},
        {"Right", {0, scan::kRight}},
        {"Ins", {0, scan::kIns}},
        {"Del", {0, scan::kDel}},
    };
    for (const Named& n : kNamed) {
        // The match is exact, case included.
        if (name == n.name) return n.key;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int number = std::atoi(std::string(name.substr(1)).c_str());
        if (number >= 1 && number <= 10) {
            // F10 gives 0x3B + 10 - 1 = 0x44.
            return KeyStroke{0, static_cast<uint8_t>(scan::kF1 + number - 1)};
        }
    }
    if (name.size() == 5 && name.substr(0, 4) == "Alt+") return AltKey(name[4]);
    return std::nullopt;
}

}  // namespace karvonel
