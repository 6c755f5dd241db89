#include "gfx/pcx_format.h"

#include <algorithm>

namespace karvonel {
PcxDecodeResult DecodePcxStream(std::span<const uint8_t> stream, int width, int height) {
    PcxDecodeResult result;
    const size_t total =
        (width > 0 && height > 0) ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    const bool odd_width = width > 0 && width % 2 == 1;
    // A stream byte yields at most 63 pixels; no need to reserve more than it can fill.
    result.pixels.reserve(std::min(total, stream.size() * 63));

    size_t pos = 0;
    int column = 0;
    // Writes one pixel; false once the picture is full (the reader would go on drawing
    // below it).
    auto put = [&](uint8_t value) {
        if (result.pixels_decoded == total) {
            result.ran_past_picture = true;
            return false;
        }
        result.pixels.push_back(value);
        ++result.pixels_decoded;
        if (++column == width) {
            column = 0;
            // The pad byte of an odd-width row is whatever stream byte comes next, even
            // in the middle of a run: the reader skips it by position, not by meaning.
            if (odd_width) {
                if (pos < stream.size()) {
                    ++pos;
                } else {
                    result.ended_early = true;
                }
            }
        }
        return true;
    };

    while (pos < stream.size()) {
        if (result.pixels_decoded == total) {
            result.ran_past_picture = true;
            break;
        }
        const uint8_t b = stream[pos];
        if (b > 0xC0) {
            if (pos + 1 >= stream.size()) {
                // A run marker whose value byte is missing.
                result.ended_early = true;
                pos = stream.size();
                break;
            }
            const uint8_t value = stream[pos + 1];
            pos += 2;
            for (int i = 0; i < b - 0xC0; ++i) {
                if (!put(value)) break;
            }
        } else {
            ++pos;
            put(b);
        }
    }
    result.bytes_consumed = pos;
    if (result.pixels_decoded < total) result.ended_early = true;
    return result;
}

bool HasPaletteMarker(std::span<const uint8_t> entry) {
    return entry.size() >= kPcxPaletteTrailer &&
           entry[entry.size() - kPcxPaletteTrailer] == kPcxPaletteMarker;
}

std::span<const uint8_t> PcxStream(std::span<const uint8_t> entry) {
    if (entry.size() < kPcxHeaderSize + kPcxPaletteTrailer) return {};
    return entry.subspan(kPcxHeaderSize, entry.size() - kPcxHeaderSize - kPcxPaletteTrailer);
}

std::span<const uint8_t> PcxPalette(std::span<const uint8_t> entry) {
    if (entry.size() < kPcxHeaderSize + kPcxPaletteTrailer) return {};
    return entry.subspan(entry.size() - kPcxPaletteSize);
}

}  // namespace karvonel
