#include "host/web/keymap.h"

#include <algorithm>
#include <string>

#include "pc/codepage.h"
#include "pc/keys.h"

namespace karvonel {
namespace {

// Keys without a character: 0 and the scan code, as the keyboard BIOS gives them. The
// keypad's keys arrive under these names when Num Lock is off and as digits when it is on,
// so the browser's own Num Lock decides, as it does for every other page.
std::optional<KeyStroke> ExtendedKey(std::string_view key) {
    struct Named {
        std::string_view name;
        uint8_t scan;
    };
    static constexpr Named kNamed[] = {
        {"ArrowUp", scan::kUp},       {"ArrowDown", scan::kDown}, {"ArrowLeft", scan::kLeft},
        {"ArrowRight", scan::kRight}, {"PageUp", scan::kPgUp},    {"PageDown", scan::kPgDn},
        {"Home", scan::kHome},        {"End", scan::kEnd},        {"Insert", scan::kIns},
        {"Delete", scan::kDel},
    };
    for (const Named& named : kNamed) {
        if (key == named.name) return KeyStroke{0, named.scan};
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int number = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 10) {
            return KeyStroke{0, static_cast<uint8_t>(scan::kF1 + number - 1)};
        }
    }
    return std::nullopt;
}

// Keys whose character the browser reports by name.
std::optional<KeyStroke> ControlKey(std::string_view key) {
    if (key == "Enter") return KeyStroke{13, scan::kEnter};
    if (key == "Escape") return KeyStroke{27, scan::kEsc};
    if (key == "Backspace") return KeyStroke{8, scan::kBackspace};
    if (key == "Tab") return KeyStroke{9, scan::kTab};
    return std::nullopt;
}

// The one character of a key value, or 0 when the value is a name ("Shift", "Dead").
char32_t SingleCharacter(std::string_view utf8) {
    if (utf8.empty()) return 0;
    unsigned char lead = static_cast<unsigned char>(utf8[0]);
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    if (utf8.size() != length) return 0;
    if (length == 1) return lead;
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The letter or digit of a physical key ("KeyQ", "Digit7"), for Alt and Ctrl combinations
// whose key value the system has replaced by a symbol (Option on a Mac).
char32_t CodeLetterOrDigit(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char32_t>(code[3] - 'A' + 'a');
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && IsDigit(code[5])) {
        return static_cast<char32_t>(code[5]);
    }
    return 0;
}

}  // namespace

bool IsPageKey(const BrowserKey& key) {
    return (key.alt && key.key == "Enter") || key.key == "F12";
}

std::vector<KeyStroke> KeyStrokesFor(const BrowserKey& key) {
    if (IsPageKey(key)) return {};
    if (auto extended = ExtendedKey(key.key)) return {*extended};
    if (auto control = ControlKey(key.key)) return {*control};
    char32_t typed = SingleCharacter(key.key);
    // Ctrl and Alt together without AltGr's character are neither here: the character typed.
    bool third_level = key.alt_graph || (key.alt && key.ctrl);
    if (!third_level) {
        char32_t physical = CodeLetterOrDigit(key.code);
        if (key.alt) {
            char32_t c = (IsLetter(typed) || IsDigit(typed)) ? typed : physical;
            if (c == 0) return {};
            if (auto alt_key = AltKey(static_cast<char>(c))) return {*alt_key};
            return {};
        }
        if (key.ctrl) {
            char32_t c = IsLetter(typed) ? typed : (IsLetter(physical) ? physical : 0);
            if (c == 0) return {};
            char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            KeyStroke stroke = CharacterKey(static_cast<uint8_t>(lower));
            stroke.character = static_cast<uint8_t>(lower - 'a' + 1);
            return {stroke};
        }
    }
    if (typed == 0 || typed < 0x20 || typed == 0x7F) return {};
    std::optional<uint8_t> byte = UnicodeToCodePage(typed);
    if (!byte) return {};
    return {CharacterKey(*byte)};
}

std::vector<KeyStroke> KeyStrokesForText(std::string_view utf8) {
    std::vector<KeyStroke> strokes;
    size_t i = 0;
    // Character by character: one the code page lacks is left out, not typed as '?'.
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        length = std::min(length, utf8.size() - i);
        char32_t c = SingleCharacter(utf8.substr(i, length));
        i += length;
        if (c == '\n' || c == '\r') {
            strokes.push_back(KeyStroke{13, scan::kEnter});
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        if (std::optional<uint8_t> byte = UnicodeToCodePage(c))
            strokes.push_back(CharacterKey(*byte));
    }
    return strokes;
}

}  // namespace karvonel
