#include "tools/demo/pcx_encoder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace karvonel::demo {
namespace {

constexpr int kMaxRun = 63;
// Bytes above C0h are run markers. C0h itself would read as a plain pixel, but other decoders
// take it for a marker of an empty run, so from C0h up a pixel is written as a run.
bool NeedsMarker(uint8_t value) { return value >= 0xC0; }

// A stretch of equal pixels within one row, and the number of stream bytes chosen for it.
struct Group {
    uint8_t value = 0;
    int length = 0;
    size_t cost = 0;
};

size_t MinimalCost(uint8_t value, int length) {
    if (NeedsMarker(value)) return 2 * static_cast<size_t>((length + kMaxRun - 1) / kMaxRun);
    const int rest = length % kMaxRun;
    return 2 * static_cast<size_t>(length / kMaxRun) + (rest == 0 ? 0 : rest == 1 ? 1 : 2);
}

size_t MaximalCost(int length) { return 2 * static_cast<size_t>(length); }

void CheckShape(std::span<const uint8_t> pixels, int width, int height) {
    if (width < 1 || height < 1 || width > 65535 || height > 65535) {
        throw std::invalid_argument("PCX picture size out of range");
    }
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("PCX pixel count does not match the picture size");
    }
}

std::vector<Group> GroupRows(std::span<const uint8_t> pixels, int width, int height) {
    std::vector<Group> groups;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        int x = 0;
        while (x < width) {
            int end = x + 1;
            while (end < width && row[end] == row[x]) ++end;
            groups.push_back({row[x], end - x, MinimalCost(row[x], end - x)});
            x = end;
        }
    }
    return groups;
}

size_t PadBytes(int width, int height) { return width % 2 == 1 ? static_cast<size_t>(height) : 0; }

// Writes `length` pixels of `value` in exactly `cost` stream bytes: as many runs (two bytes,
// 1 to 63 pixels each) as the cost pays for, and one plain byte when the cost is odd. The
// cost lies between the group's shortest and longest encoding, which makes this always fit.
void EmitGroup(std::string& out, uint8_t value, int length, size_t cost) {
    const int runs = static_cast<int>(cost / 2);
    const int plain = static_cast<int>(cost % 2);
    int in_runs = length - plain;
    if ((plain == 1 && NeedsMarker(value)) || runs > in_runs || in_runs > kMaxRun * runs) {
        throw std::logic_error("PCX group cannot take the chosen length");
    }
    out.append(static_cast<size_t>(plain), static_cast<char>(value));
    for (int r = 0; r < runs; ++r) {
        // Every remaining run keeps at least one pixel.
        const int take = std::min(kMaxRun, in_runs - (runs - r - 1));
        out.push_back(static_cast<char>(0xC0 + take));
        out.push_back(static_cast<char>(value));
        in_runs -= take;
    }
}

// Spreads `extra` bytes over the groups selected by `accepts`, each taking at most its
// headroom and only multiples of `step`; in proportion to headroom, so that no part of the
// picture ends up with all of it. Returns what could not be placed.
template <typename Accepts>
size_t Spread(std::vector<Group>& groups, size_t extra, size_t step, Accepts accepts) {
    size_t headroom_total = 0;
    for (const Group& g : groups) {
        if (accepts(g)) headroom_total += MaximalCost(g.length) - g.cost;
    }
    if (extra == 0 || headroom_total == 0) return extra;
    const size_t wanted = std::min(extra, headroom_total);
    size_t placed = 0;
    // First pass: proportional shares, rounded down to the step.
    for (Group& g : groups) {
        if (!accepts(g)) continue;
        const size_t room = MaximalCost(g.length) - g.cost;
        // Both factors are at most twice the pixel count, so the product fits in 64 bits.
        size_t share = static_cast<size_t>(static_cast<uint64_t>(wanted) * room / headroom_total);
        share -= share % step;
        g.cost += share;
        placed += share;
    }
    // Second pass: what rounding left over, first come first served.
    for (Group& g : groups) {
        if (placed + step > wanted) break;
        if (!accepts(g)) continue;
        size_t room = MaximalCost(g.length) - g.cost;
        size_t take = std::min(room, wanted - placed);
        take -= take % step;
        g.cost += take;
        placed += take;
    }
    return extra - placed;
}

void PutLe16(std::string& out, size_t offset, uint16_t value) {
    out[offset] = static_cast<char>(value & 0xFF);
    out[offset + 1] = static_cast<char>(value >> 8);
}

std::string Header(int width, int height) {
    std::string header(128, '\0');
    header[0] = 0x0A;  // manufacturer: ZSoft
    header[1] = 5;     // version 5: 256-colour palette at the end
    header[2] = 1;     // run-length encoding
    header[3] = 8;     // bits per pixel in a plane
    PutLe16(header, 4, 0);
    PutLe16(header, 6, 0);
    PutLe16(header, 8, static_cast<uint16_t>(width - 1));
    PutLe16(header, 10, static_cast<uint16_t>(height - 1));
    PutLe16(header, 12, 72);                                          // horizontal resolution, dpi
    PutLe16(header, 14, 72);                                          // vertical resolution
    header[65] = 1;                                                   // planes
    PutLe16(header, 66, static_cast<uint16_t>(width + (width % 2)));  // bytes per line
    PutLe16(header, 68, 1);                                           // palette info: colour
    PutLe16(header, 70, 640);                                         // screen size
    PutLe16(header, 72, 480);
    return header;
}

}  // namespace

size_t MinimalPcxSize(std::span<const uint8_t> pixels, int width, int height) {
    CheckShape(pixels, width, height);
    size_t size = 128 + 769 + PadBytes(width, height);
    for (const Group& g : GroupRows(pixels, width, height)) size += g.cost;
    return size;
}

size_t MaximalPcxSize(int width, int height) {
    return 128 + 769 + 2 * static_cast<size_t>(width) * static_cast<size_t>(height) +
           PadBytes(width, height);
}

std::string EncodePcx(std::span<const uint8_t> pixels, int width, int height,
                      const PcxPalette& palette, size_t exact_size) {
    CheckShape(pixels, width, height);
    std::vector<Group> groups = GroupRows(pixels, width, height);
    size_t minimal = 128 + 769 + PadBytes(width, height);
    for (const Group& g : groups) minimal += g.cost;
    if (exact_size < minimal) {
        throw std::invalid_argument("PCX target of " + std::to_string(exact_size) +
                                    " bytes is below the shortest encoding of " +
                                    std::to_string(minimal));
    }
    if (exact_size > MaximalPcxSize(width, height)) {
        throw std::invalid_argument("PCX target of " + std::to_string(exact_size) +
                                    " bytes is beyond the longest encoding of " +
                                    std::to_string(MaximalPcxSize(width, height)));
    }

    // Pixels below C0h can grow one byte at a time; the others only by whole runs (two).
    size_t extra = exact_size - minimal;
    size_t flexible = 0;
    for (const Group& g : groups) {
        if (!NeedsMarker(g.value)) flexible += MaximalCost(g.length) - g.cost;
    }
    size_t by_runs = extra - std::min(extra, flexible);
    if (by_runs % 2 == 1) ++by_runs;
    if (by_runs > extra) {
        throw std::invalid_argument("PCX target cannot be reached: odd length left over");
    }
    const size_t left =
        Spread(groups, by_runs, 2, [](const Group& g) { return NeedsMarker(g.value); }) +
        Spread(groups, extra - by_runs, 1, [](const Group& g) { return !NeedsMarker(g.value); });
    if (left != 0) throw std::invalid_argument("PCX target cannot be reached");

    std::string out = Header(width, height);
    out.reserve(exact_size);
    size_t next = 0;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const Group& g = groups[next++];
            EmitGroup(out, g.value, g.length, g.cost);
            x += g.length;
        }
        // The pad: one plain byte, which the reader skips by position.
        if (width % 2 == 1) out.push_back('\0');
    }
    out.push_back(static_cast<char>(0x0C));
    out.append(reinterpret_cast<const char*>(palette.data()), palette.size());
    if (out.size() != exact_size) throw std::logic_error("PCX encoder missed its target size");
    return out;
}

}  // namespace karvonel::demo
