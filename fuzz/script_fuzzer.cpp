// The replay script parser, the code page conversions it types through, and the browser's key
// map, on arbitrary text.
//
// Input: a byte choosing the browser key's modifiers (bits 0 to 2: Alt, Ctrl, AltGr) and a
// byte for the length of the key value, the key value, then the rest, which is the script,
// the physical key's code (its first 12 bytes), the bytes converted and the text typed.
// Checks: the parser ends and says which line it stopped at (every event's line is one of the
// script's lines, in order); every byte of the code page comes back from its UTF-8 unchanged
// (0x00, shown blank, as a space),
// and its UTF-8 (as text and as the console shows it) is well formed; text converted to the
// code page has no more characters than it had; the key map gives at most one key per
// character typed, at most one for a key press, and none for a key the page keeps.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/scripted/script.h"
#include "host/web/keymap.h"
#include "pc/codepage.h"

namespace karvonel::fuzz {
namespace {

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const uint8_t modifiers = input.Byte();
    const std::string key_value = input.Bytes(input.Byte() % 16);
    const std::string rest = input.Rest();

    std::string error;
    const std::vector<ScriptEvent> events = ParseScript(rest, &error);
    const int lines = static_cast<int>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    int last_line = 0;
    for (const ScriptEvent& event : events) {
        Check(event.line >= last_line && event.line >= 1 && event.line <= lines,
              "an event stands on no line of the script, or out of order");
        last_line = event.line;
    }
    if (!error.empty()) Check(error.rfind("line ", 0) == 0, "the error names no line");

    const std::string utf8 = CodePageToUtf8(rest);
    Check(WellFormedUtf8(utf8), "the code page's UTF-8 is not well formed");
    // Every byte comes back from its glyph's character, but 0x00, which shows as a blank.
    std::string blanks = rest;
    std::replace(blanks.begin(), blanks.end(), '\0', ' ');
    Check(Utf8ToCodePage(utf8) == blanks, "a byte does not come back from its UTF-8");
    Check(WellFormedUtf8(ConsoleToUtf8(rest)), "the console's UTF-8 is not well formed");
    const std::string back = Utf8ToCodePage(rest);
    Check(back.size() <= rest.size(), "the code page text is longer than the text");
    if (WellFormedUtf8(rest)) {
        Check(back.size() == Utf8Characters(rest), "a character is not one byte of the code page");
    }

    const BrowserKey key{key_value,
                         std::string_view(rest).substr(0, std::min<size_t>(12, rest.size())),
                         (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0};
    const std::vector<KeyStroke> strokes = KeyStrokesFor(key);
    Check(strokes.size() <= 1, "one key press gives more than one key");
    Check(!IsPageKey(key) || strokes.empty(), "a key the page keeps reaches the program");
    const std::vector<KeyStroke> typed = KeyStrokesForText(rest);
    Check(typed.size() <= rest.size(), "more keys than bytes typed");
    if (WellFormedUtf8(rest)) {
        Check(typed.size() <= Utf8Characters(rest), "more keys than characters typed");
    }
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
