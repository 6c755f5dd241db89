// Small PCX files for the tests: 8 bits, one plane, run-length encoded, version 5 with the
// 256-colour palette behind the stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace karvonel::testing {

// The 128-byte header with these bounds (72 dpi, bytes per line the width rounded up to
// even, colour palette).
std::string PcxHeader(uint16_t x_min, uint16_t y_min, uint16_t x_max, uint16_t y_max);
// A whole entry: the header, the stream as given, the palette marker 0Ch and the palette
// (768 bytes; black by default).
std::string PcxFile(std::string_view header, std::string_view stream,
                    std::string_view palette = std::string_view());
// A picture of one colour (below C0h) from (0, 0): one stream byte per pixel, a zero pad
// byte after each row of odd width, a black palette.
std::string SolidPcx(int width, int height, uint8_t colour);
// 256 entries of red, green and blue all equal to the entry's number.
std::string GreyPcxPalette();

}  // namespace karvonel::testing
