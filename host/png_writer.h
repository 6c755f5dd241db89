// Images as PNG: the replay's screenshots, the tools' pictures, the window's screenshots and
// the editions' pictures all go through this one encoder.
#pragma once

#include <cstdint>
#include <string>

#include "pc/display.h"

namespace karvonel {

// Encodes `height` rows of `width` pixels of `channels` bytes each (3 for RGB, 4 for RGBA),
// 8 bits a channel, as PNG bytes; empty when libpng fails. `compression_level` is zlib's
// (0 to 9); below 0 leaves libpng's default.
std::string EncodePng(int width, int height, int channels, const uint8_t* pixels,
                      int compression_level = -1);

// Writes the image as an 8-bit RGB PNG, replacing a file of that name whole
// (pc/replace_file.h); false when the file cannot be written.
bool WritePng(const RgbImage& image, const std::string& path);

}  // namespace karvonel
