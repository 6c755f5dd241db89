// The web host's rules that need no browser: the browser's key values as the keyboard BIOS
// delivers them (as the window host does it), and the stored zip that several downloads go
// out in, read back by Python's zipfile as an outside check.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/web/keymap.h"
#include "host/web/zip.h"
#include "pc/keys.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

struct KeyCase {
    const char* what;
    BrowserKey key;
    std::vector<KeyStroke> strokes;  // (character, scan code)
};

std::string Show(const std::vector<KeyStroke>& strokes) {
    std::string out;
    for (const KeyStroke& k : strokes) {
        out += testing::Numbered("(", k.character, ",") + testing::Numbered("", k.scan, ")");
    }
    return out.empty() ? "nothing" : out;
}

TEST(BrowserKeys, KeyPressesBecomeBiosKeys) {
    const KeyCase cases[] = {
        // Extended keys: 0 and the scan code.
        {"up", {"ArrowUp", "ArrowUp"}, {{0, 0x48}}},
        {"page down", {"PageDown", "PageDown"}, {{0, 0x51}}},
        {"keypad 3 without Num Lock", {"PageDown", "Numpad3"}, {{0, 0x51}}},
        {"home", {"Home", "Home"}, {{0, 0x47}}},
        {"delete", {"Delete", "Delete"}, {{0, 0x53}}},
        {"F1", {"F1", "F1"}, {{0, 0x3B}}},
        {"F2", {"F2", "F2"}, {{0, 0x3C}}},
        {"F10", {"F10", "F10"}, {{0, 0x44}}},
        {"F11 is not the program's", {"F11", "F11"}, {}},
        {"F12 is the page's screenshot", {"F12", "F12"}, {}},
        // Keys the browser names.
        {"enter", {"Enter", "Enter"}, {{13, 0x1C}}},
        {"keypad enter", {"Enter", "NumpadEnter"}, {{13, 0x1C}}},
        {"escape", {"Escape", "Escape"}, {{27, 0x01}}},
        {"backspace", {"Backspace", "Backspace"}, {{8, 0x0E}}},
        {"tab", {"Tab", "Tab"}, {{9, 0x0F}}},
        {"alt+enter is the page's full screen", {"Enter", "Enter", true}, {}},
        // Characters: the code page's byte and the US key's scan code.
        {"space", {" ", "Space"}, {{' ', 0x39}}},
        {"a", {"a", "KeyA"}, {{'a', 0x1E}}},
        {"shifted A", {"A", "KeyA"}, {{'A', 0x1E}}},
        {"z on a Hungarian layout (the US Y key)", {"z", "KeyY"}, {{'z', 0x2C}}},
        {"keypad 8 with Num Lock", {"8", "Numpad8"}, {{'8', 0x09}}},
        {"bracket", {"[", "BracketLeft"}, {{'[', 0x1A}}},
        {"é", {"é", "Semicolon"}, {{0x82, 0}}},
        {"á", {"á", "Quote"}, {{0xA0, 0}}},
        {"ő", {"ő", "BracketLeft"}, {{0x93, 0}}},
        {"Ő", {"Ő", "BracketLeft"}, {{0xA7, 0}}},
        {"ű", {"ű", "Backslash"}, {{0x96, 0}}},
        {"Ű", {"Ű", "Backslash"}, {{0x98, 0}}},
        {"ü", {"ü", "Minus"}, {{0x81, 0}}},
        // Alt combinations: 0 and the extended code, by the letter or digit typed, or by the
        // physical key where the system put a symbol in its place (Option on a Mac).
        {"alt+0", {"0", "Digit0", true}, {{0, 0x81}}},
        {"alt+0 on a Hungarian layout", {"0", "Backquote", true}, {{0, 0x81}}},
        {"alt+1", {"1", "Digit1", true}, {{0, 0x78}}},
        {"alt+9", {"9", "Digit9", true}, {{0, 0x80}}},
        {"alt+x", {"x", "KeyX", true}, {{0, 0x2D}}},
        {"option+0 on a Mac", {"º", "Digit0", true}, {{0, 0x81}}},
        {"option+a on a Mac", {"å", "KeyA", true}, {{0, 0x1E}}},
        {"alt+comma", {",", "Comma", true}, {}},
        // Ctrl with a letter: the control character.
        {"ctrl+c", {"c", "KeyC", false, true}, {{3, 0x2E}}},
        {"ctrl+shift+a", {"A", "KeyA", false, true}, {{1, 0x1E}}},
        {"ctrl+digit", {"5", "Digit5", false, true}, {}},
        // AltGr types its character, reported as such or as Ctrl and Alt together.
        {"altgr+v as ctrl+alt", {"@", "KeyV", true, true}, {{'@', 0x03}}},
        {"altgr+q", {"\\", "KeyQ", false, false, true}, {{'\\', 0x2B}}},
        // Nothing for what types nothing, or what the code page lacks.
        {"shift", {"Shift", "ShiftLeft"}, {}},
        {"dead key", {"Dead", "Equal"}, {}},
        {"unidentified", {"Unidentified", ""}, {}},
        {"euro sign", {"€", "KeyU", false, false, true}, {}},
        {"a name that is no key", {"Fn", "Fn"}, {}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(Show(KeyStrokesFor(c.key)), Show(c.strokes)) << c.what;
    }
}

TEST(BrowserKeys, PageKeysAreKeptFromTheProgram) {
    EXPECT_TRUE(IsPageKey({"F12", "F12"}));
    EXPECT_TRUE(IsPageKey({"Enter", "Enter", true}));
    EXPECT_FALSE(IsPageKey({"Enter", "Enter"}));
    EXPECT_FALSE(IsPageKey({"F10", "F10"}));
}

TEST(BrowserKeys, TextBecomesCharacterKeys) {
    EXPECT_EQ(Show(KeyStrokesForText("őz")), Show({{0x93, 0}, {'z', 0x2C}}));
    EXPECT_EQ(Show(KeyStrokesForText("a\nB")), Show({{'a', 0x1E}, {13, 0x1C}, {'B', 0x30}}));
    // A character the code page lacks is left out, never typed as '?'.
    EXPECT_EQ(Show(KeyStrokesForText("€x")), Show({{'x', 0x2D}}));
    EXPECT_EQ(Show(KeyStrokesForText("")), "nothing");
}

TEST(StoredZip, Crc32OfKnownText) {
    const std::string text = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(StoredZip, DosTimeAndDate) {
    EXPECT_EQ(DosTime(13, 45, 31), (13 << 11) | (45 << 5) | 15);
    EXPECT_EQ(DosDate(1998, 12, 24), (18 << 9) | (12 << 5) | 24);
}

std::string PythonCommand() {
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        const std::string command =
            std::string(candidate) + " -c \"import zipfile\" >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return candidate;
    }
    return {};
}

// Python's zipfile checks each member's CRC and prints name, size, date and the bytes' hex.
const char kZipReader[] = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for info in z.infolist():
        data = z.read(info)
        print(info.filename, info.compress_type, info.file_size, info.date_time, data.hex())
)";

TEST(StoredZip, PythonReadsEveryMember) {
    const std::string python = PythonCommand();
    KARVONEL_REQUIRE_TOOL(!python.empty(), "python3");
    testing::TempDir dir;
    std::vector<uint8_t> picture(70000);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7 + i / 300);
    const std::vector<ZipMember> members = {
        {"OBRINA.TXT", {'E', 'g', 'y', '\r', '\n', 0x93}},
        {"EMPTY.TXT", {}},
        {"TAG02.PCX", picture},
    };
    const std::vector<uint8_t> zip = StoredZip(members, DosTime(10, 20, 30), DosDate(1998, 5, 17));
    testing::WriteFile(dir.path() / "out.zip", std::string(zip.begin(), zip.end()));
    testing::WriteFile(dir.path() / "read.py", kZipReader);
    const std::string command = python + " '" + (dir.path() / "read.py").string() + "' '" +
                                (dir.path() / "out.zip").string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string answer;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.append(buffer, got);
    ASSERT_EQ(pclose(pipe), 0) << command;

    std::string picture_hex;
    char hex[3];
    for (uint8_t b : picture) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        picture_hex += hex;
    }
    EXPECT_EQ(answer,
              "OBRINA.TXT 0 6 (1998, 5, 17, 10, 20, 30) 4567790d0a93\n"
              "EMPTY.TXT 0 0 (1998, 5, 17, 10, 20, 30) \n"
              "TAG02.PCX 0 70000 (1998, 5, 17, 10, 20, 30) " +
                  picture_hex + "\n");
}

}  // namespace
}  // namespace karvonel
