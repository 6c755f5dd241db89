// Writing Autodesk Animator FLI files (320x200, 256 colours, file magic 0xAF11) from whole
// frames: indexed pixels and 6-bit palettes in, the file's bytes out.
//
// The first frame is a byte run with the full palette; every later frame carries only what
// changed: a colour map of the changed palette entries and the cheapest of delta lines, byte
// run, black and copy for the pixels. A ring frame (last frame back to the first) closes the
// file, as looping players expect.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/fli_format.h"

namespace karvonel::demo {

inline constexpr int kFliWidth = 320;
inline constexpr int kFliHeight = 200;
inline constexpr int kFliPixels = kFliWidth * kFliHeight;

// 256 entries of red, green, blue, 0 to 63 each.
using FliPalette = std::array<std::array<uint8_t, 3>, 256>;

struct FliImage {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kFliPixels);  // rows of 320, top first
    FliPalette palette{};
};

// Whole chunks, their 6-byte header (size, type) included.
std::string FliChunk(uint16_t type, std::string_view data);
// The changed entries of `after` against `before`; every entry when `before` is null. Empty
// when nothing changed.
std::string ColourMapChunk(const FliPalette* before, const FliPalette& after);
std::string ByteRunChunk(std::span<const uint8_t> pixels);
// Empty when nothing changed, or when a line would need more packets than its count byte can
// hold.
std::string DeltaLinesChunk(std::span<const uint8_t> before, std::span<const uint8_t> after);
std::string BlackChunk();
std::string CopyChunk(std::span<const uint8_t> pixels);

// A frame (16-byte header, magic 0xF1FA) holding `chunks`. With `byte_before_later_chunks`
// one padding byte stands before every chunk but the first, and the chunk in front of it
// counts that byte in its size, so readers that step by chunk sizes pass over it.
std::string FliFrame(const std::vector<std::string>& chunks, bool byte_before_later_chunks);
// The 128-byte file header.
std::string FliFileHeader(uint32_t file_size, uint16_t frames, uint16_t speed);

// The chunks that turn `before` into `after`: a colour map of the changed entries and the
// cheapest pixel chunk; none when the two are equal.
std::vector<std::string> FrameChunks(const FliImage& before, const FliImage& after);

// The whole file. With `exact_size` non-zero the ring frame ends in a thumbnail chunk padded
// so that the file has exactly that many bytes; throws std::length_error when the frames
// alone are longer. `speed` is the delay after each frame in 1/70 s.
std::string EncodeFli(const std::vector<FliImage>& frames, uint16_t speed, uint32_t exact_size = 0);
// As EncodeFli with an exact size, leaving frames out from the end until the rest fits;
// throws std::length_error when not even the first frame fits.
std::string EncodeFliFitting(const std::vector<FliImage>& frames, uint16_t speed,
                             uint32_t exact_size);

}  // namespace karvonel::demo
