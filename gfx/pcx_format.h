// The PCX layout as the reader takes it: the 128-byte header (archive/pcx_header.h), the
// run-length pixel stream behind it and the 256-colour palette at the end. Pure functions over
// bytes, so that the archive checker can prove a picture will draw exactly as large as its header
// says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "archive/pcx_header.h"

namespace karvonel {

struct PcxDecodeResult {
    // The pixels decoded, rows top to bottom; the whole picture when the stream is complete.
    // It grows with the stream, so a header that claims a huge picture costs nothing.
    std::vector<uint8_t> pixels;
    size_t pixels_decoded = 0;  // pixels written, never more than width * height
    size_t bytes_consumed = 0;  // stream bytes used for those pixels, pad bytes included
    // The stream holds more than the picture: a run goes on past its last pixel, or bytes
    // are left behind it. The reader would draw those pixels below the picture.
    bool ran_past_picture = false;
    // The stream ended before the picture was complete: pixels missing, a run marker
    // without its value byte, or the last row's pad byte missing.
    bool ended_early = false;

    // The stream is exactly the picture: every pixel and every byte used, nothing more.
    bool Exact() const { return !ran_past_picture && !ended_early; }
};

// Decodes `stream` (the entry's bytes between the header and the palette marker) the way
// the positioned-picture decoder does: a byte above C0h repeats the next byte (byte - C0h)
// times, every other byte (C0h included) is one pixel; runs carry on across row ends, and
// when the width is odd the stream byte after each row's last pixel is skipped as the pad,
// even when that row ended inside a run. Writes at most width * height pixels.
PcxDecodeResult DecodePcxStream(std::span<const uint8_t> stream, int width, int height);

// The byte in front of the 768 palette bytes is the palette marker 0Ch.
bool HasPaletteMarker(std::span<const uint8_t> entry);

// The entry's pixel stream: the bytes from the header's end to the palette marker; empty
// when the entry is too short to hold a header and a palette.
std::span<const uint8_t> PcxStream(std::span<const uint8_t> entry);

// The entry's 768 palette bytes (8-bit red, green, blue per index); empty when too short.
std::span<const uint8_t> PcxPalette(std::span<const uint8_t> entry);

}  // namespace karvonel
