// PC keyboard codes: the (character, scan code) pairs the keyboard BIOS delivers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/pc.h"

namespace karvonel {

// The character codes of the keys that have one and are not typed as text.
namespace character {
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEsc = 27;
}  // namespace character

// Scan codes; an extended key gives character 0 with one of these.
namespace scan {
inline constexpr uint8_t kEsc = 0x01;
inline constexpr uint8_t kBackspace = 0x0E;
inline constexpr uint8_t kTab = 0x0F;
inline constexpr uint8_t kEnter = 0x1C;
inline constexpr uint8_t kSpace = 0x39;
inline constexpr uint8_t kF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr uint8_t kF2 = 0x3C;
inline constexpr uint8_t kF9 = 0x43;
inline constexpr uint8_t kF10 = 0x44;
inline constexpr uint8_t kHome = 0x47;
inline constexpr uint8_t kUp = 0x48;
inline constexpr uint8_t kPgUp = 0x49;
inline constexpr uint8_t kLeft = 0x4B;
inline constexpr uint8_t kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F;
inline constexpr uint8_t kDown = 0x50;
inline constexpr uint8_t kPgDn = 0x51;
inline constexpr uint8_t kIns = 0x52;
inline constexpr uint8_t kDel = 0x53;
inline constexpr uint8_t kAlt1 = 0x78;  // Alt+1..Alt+9 are 0x78..0x80, Alt+0 is 0x81
inline constexpr uint8_t kAlt0 = 0x81;
}  // namespace scan

// The key a character of the code page is typed with: its code and the US-layout scan code
// of the key that carries it (0 where no single key does).
KeyStroke CharacterKey(uint8_t character);
// Alt with a letter A..Z or a digit: 0 and the extended scan code.
std::optional<KeyStroke> AltKey(char letter_or_digit);
// Named keys as scripts write them: Enter, Esc, Backspace, Tab, Space, PgUp, PgDn, Home,
// End, Up, Down, Left, Right, Ins, Del, F1..F10, Alt+0..Alt+9, Alt+A..Alt+Z.
std::optional<KeyStroke> KeyByName(std::string_view name);

}  // namespace karvonel
