// The PCX picture's frame as the reader takes it: the 128-byte header in front, the
// 256-colour palette behind. The one reader of the header, for the picture decoder above
// (gfx/pcx_format.h) and for the archive's own scan, which must find where each picture ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace karvonel {

inline constexpr size_t kPcxHeaderSize = 128;
// The palette: a marker byte 0Ch and 256 entries of red, green and blue.
inline constexpr size_t kPcxPaletteSize = 768;
inline constexpr size_t kPcxPaletteTrailer = kPcxPaletteSize + 1;
inline constexpr uint8_t kPcxPaletteMarker = 0x0C;

struct PcxInfo {
    uint8_t manufacturer = 0;  // 0Ah for a PCX file
    uint8_t encoding = 0;      // 1: run-length
    uint8_t bits_per_pixel = 0;
    uint8_t planes = 0;
    uint16_t x_min = 0;
    uint16_t y_min = 0;
    uint16_t x_max = 0;
    uint16_t y_max = 0;

    // Width and height as the header spells them (max - min + 1); 0 or negative when the
    // header is reversed.
    int Width() const { return static_cast<int>(x_max) - static_cast<int>(x_min) + 1; }
    int Height() const { return static_cast<int>(y_max) - static_cast<int>(y_min) + 1; }
    // The one kind the almanac's pictures are: 8 bits a pixel in one plane, run-length coded.
    // (The reader itself draws whatever the header says; only the archive's scan asks.)
    bool IsRunLength256() const {
        return manufacturer == 0x0A && encoding == 1 && bits_per_pixel == 8 && planes == 1;
    }
};

// The picture's header; nothing when fewer than 128 bytes are given.
std::optional<PcxInfo> ReadPcxHeader(std::span<const uint8_t> entry);

}  // namespace karvonel
