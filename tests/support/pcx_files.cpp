/*
 * Builds PCX images in memory as byte strings, so a test can make a picture with whatever bounds,
 * pixel stream or palette it needs. PcxFile joins the three parts without comparing them, so a
 * header and stream that disagree go through as given. SolidPcx makes both itself and keeps them
 * in step.
 */
#include "support/pcx_files.h"

#include <algorithm>

namespace karvonel::testing {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteSize = 768;

// Low byte first: 640 (0280h) is stored as 80h, 02h. `at + 1` must lie inside the string.
void Put16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

std::string PcxHeader(uint16_t x_min, uint16_t y_min, uint16_t x_max, uint16_t y_max) {
    std::string h(kHeaderSize, '\0');
    h[0] = 0x0A;  // manufacturer: ZSoft
    h[1] = 5;     // version 3.0: a 256-colour palette follows the stream
    h[2] = 1;     // run-length encoding
    h[3] = 8;     // bits per pixel
    Put16(h, 4, x_min);
    Put16(h, 6, y_min);
    Put16(h, 8, x_max);
    Put16(h, 10, y_max);
    Put16(h, 12, 72);  // horizontal resolution
    Put16(h, 14, 72);  // vertical resolution
    // 16..63: the 16-colour palette, unused at 8 bits; 64: reserved
    h[65] = 1;  // planes
    // The bounds are inclusive, so 0 to 4 gives width 5 and 6 bytes per line; bounds in reverse
    // order give 0 instead of a wrapped number.
    const int width = int{x_max} - int{x_min} + 1;
    Put16(h, 66, static_cast<uint16_t>(std::max(width + width % 2, 0)));  // bytes per line
    Put16(h, 68, 1);                                                      // palette info: colour
    return h;
}

std::string PcxFile(std::string_view header, std::string_view stream, std::string_view palette) {
    std::string bytes(header);
    bytes += stream;
    bytes += '\x0C';
    std::string full(palette.substr(0, kPaletteSize));
    full.resize(kPaletteSize, '\0');
    return bytes + full;
}

std::string SolidPcx(int width, int height, uint8_t colour) {
    std::string stream;
    for (int row = 0; row < height; ++row) {
        stream.append(static_cast<size_t>(width), static_cast<char>(colour));
        // Keeps each row as long as the header says: width 5 takes 6 bytes.
        if (width % 2 == 1) stream.push_back('\0');
    }
    return PcxFile(
        PcxHeader(0, 0, static_cast<uint16_t>(width - 1), static_cast<uint16_t>(height - 1)),
        stream);
}

std::string GreyPcxPalette() {
    std::string palette;
    for (int i = 0; i < 256; ++i) palette.append(3, static_cast<char>(i));
    return palette;
}

}  // namespace karvonel::testing
