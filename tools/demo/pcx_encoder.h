// Writes 8-bit single-plane PCX files of an exact size, for the demo almanac's pictures: the
// archive's directory fixes every entry's length, so the encoder pads the pixel stream out
// to it with encodings that decode to the same pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace karvonel::demo {

// 256 entries of red, green and blue, 8 bits each, as stored behind the pixel stream.
using PcxPalette = std::array<uint8_t, 768>;

// The size of the shortest file EncodePcx can write for these pixels.
size_t MinimalPcxSize(std::span<const uint8_t> pixels, int width, int height);
// The size of the longest: every pixel written as a run of one.
size_t MaximalPcxSize(int width, int height);

// A PCX file of exactly `exact_size` bytes: the 128-byte header (version 5, run-length
// encoding, 8 bits, one plane, bytes per line rounded up to even), the pixel stream, the
// marker 0Ch and the palette. Runs stop at row ends so that every PCX decoder reads it; an
// odd-width row ends in one plain pad byte 00h. The shortest stream is lengthened where it
// costs nothing visible: runs are split and single pixels written as runs of one.
// Throws std::invalid_argument when the pixels do not fit in `exact_size` bytes, or cannot
// be stretched to it.
std::string EncodePcx(std::span<const uint8_t> pixels, int width, int height,
                      const PcxPalette& palette, size_t exact_size);

}  // namespace karvonel::demo
