// The program's character set: code page 437 with the Hungarian letters that it lacks in
// eight of its positions. Texts in the archive and the program's own messages are in it;
// what reaches a terminal or a file on the host is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karvonel {

// The Unicode code point shown for a byte of the code page (its glyph for control bytes).
char32_t CodePageToUnicode(uint8_t byte);
// The byte for a code point, if the code page has it (controls and ASCII map to themselves).
std::optional<uint8_t> UnicodeToCodePage(char32_t code_point);

// Each byte as its glyph's character, control bytes included.
std::string CodePageToUtf8(std::string_view bytes);
// As a terminal shows console output: CR is dropped and LF ends the line; every other byte
// shows its glyph.
std::string ConsoleToUtf8(std::string_view bytes);
// A text file in the code page as a UTF-8 text file: CR LF becomes LF; ASCII and the control
// bytes (a lone CR or LF, tab, the end-of-text mark 0x1A) stay what they are; every byte from
// 0x80 on becomes its letter or sign.
std::string TextFileToUtf8(std::string_view bytes);
// UTF-8 text to the code page; characters it lacks become '?'.
std::string Utf8ToCodePage(std::string_view utf8);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

// A line for the terminal that may hold outside text (a name from the archive or a directory
// file, a file name, a line of a file): every control character (C0, DEL, C1) as `\xHH`, and
// every byte that is not part of well-formed UTF-8 the same way, so that nothing of it can
// move the cursor, clear the screen or retitle the window. Everything else, the backslash
// included, stays as it is. Every line the programs print with outside text goes through it.
std::string EscapeControls(std::string_view utf8);

}  // namespace karvonel
