// Text on the graphics screen, drawn glyph by glyph from the built-in font.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/screen.h"
#include "pc/pc.h"

namespace karvonel {

// One opaque 8x16 cell: set bits in `ink`, clear bits in `paper`. Positions count from 1: the
// cell covers x-1..x+6 and y-1..y+14.
void DrawGlyph(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
               uint8_t code);
// One cell for each byte of `codes`, the i-th (from 0) at x + 8i, as many DrawGlyph calls
// would draw them (the same bytes, the same window moves), any number of them.
void DrawGlyphs(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
                std::string_view codes);
// Character i (from 1) at x + 8(i-1); at most 255 characters.
void DrawText(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
              std::string_view text);

}  // namespace karvonel
