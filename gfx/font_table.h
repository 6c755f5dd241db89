// The reader's built-in 8x16 font: one glyph for every byte value of its code page.
#pragma once

#include <array>
#include <cstdint>

namespace karvonel {

inline constexpr int kGlyphRows = 16;

// A glyph's pixel rows, top row first. In a row byte bit 7 is the leftmost pixel and bit 0
// the rightmost; a set bit is ink, a clear bit paper.
using GlyphRows = std::array<uint8_t, kGlyphRows>;

// The 256 glyphs in code order. A text's bytes index it directly: there is no translation
// between the code page of the texts and the font.
const std::array<GlyphRows, 256>& FontTable();

}  // namespace karvonel
