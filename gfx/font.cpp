#include "gfx/font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "gfx/font_table.h"

namespace karvonel {
namespace {

constexpr int32_t kRowBytes = kScreenWidth;
constexpr int32_t kCellWidth = 8;
// Sixteen rows of 640 bytes: from a cell's bottom-left pixel to the same column in the row
// just above the cell.
constexpr int32_t kCellSpan = kGlyphRows * kRowBytes;
constexpr size_t kMaxTextLength = 255;

int32_t BankOf(int64_t address) { return static_cast<int32_t>(address / kBankSize); }

// Selects `bank` unless the window already shows it: a window switch is a BIOS call and the
// costliest step of drawing a glyph.
void EnsureBank(Pc& pc, Screen& screen, int32_t bank) {
    if (bank != screen.current_bank) SelectBank(pc, screen, static_cast<uint16_t>(bank));
}

// For each glyph row's bits, the eight pixels as a mask in memory order: pixel i is FFh
// where bit 7 - i is set.
constexpr std::array<uint64_t, 256> kRowMasks = [] {
    std::array<uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits) {
        std::array<uint8_t, kCellWidth> pixels{};
        for (int i = 0; i < kCellWidth; ++i) {
            pixels[static_cast<size_t>(i)] = (bits & (0x80 >> i)) ? 0xFF : 0x00;
        }
        masks[static_cast<size_t>(bits)] = std::bit_cast<uint64_t>(pixels);
    }
    return masks;
}();

// The eight pixels of a glyph row.
inline void ExpandRow(uint8_t* out, uint8_t bits, uint64_t ink8, uint64_t paper8) {
    const uint64_t mask = kRowMasks[bits];
    const uint64_t pixels = (ink8 & mask) | (paper8 & ~mask);
    std::memcpy(out, &pixels, sizeof pixels);
}

inline uint64_t Spread(uint8_t colour) { return uint64_t{colour} * 0x0101010101010101ull; }

// One glyph row of eight pixels straight into the window, bit 7 leftmost.
void StoreRow(Pc& pc, uint32_t offset, uint8_t bits, uint8_t ink, uint8_t paper) {
    const std::span<uint8_t> run = pc.video.WindowRun(offset);
    if (run.size() >= kCellWidth) {
        ExpandRow(run.data(), bits, Spread(ink), Spread(paper));
        return;
    }
    // The row meets the end of the card's memory, where the window wraps.
    for (int i = 0; i < kCellWidth; ++i) {
        pc.video.WindowByte(offset + static_cast<uint32_t>(i)) = (bits & (0x80 >> i)) ? ink : paper;
    }
}

}  // namespace

void DrawGlyph(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
               uint8_t code) {
    // The old machine kept interrupts off from the bank test to the last store, so that no
    // handler could move the window in between. Nothing here runs between those steps, so
    // the bracket needs no counterpart.
    const GlyphRows& glyph = FontTable()[code];
    const int32_t left = int32_t{x} - 1;
    const int32_t top = int32_t{y} - 1;
    // Addresses come from column and row alone: a cell reaching past column 639 goes on at
    // the left edge one row lower, as it did on the card. Video memory wraps inside the
    // card, so even a cell off the screen stays inside it.
    const int64_t bottom_left = int64_t{top + kGlyphRows - 1} * kRowBytes + left;

    // The whole cell lies in one bank when the row just above it and the pixel just past its
    // bottom row do. A cell on the top screen row fails the test (the row above it does not
    // exist) and takes the row-by-row path.
    const int64_t above = bottom_left - kCellSpan;
    if (above >= 0 && BankOf(above) == BankOf(bottom_left + kCellWidth)) {
        EnsureBank(pc, screen, BankOf(bottom_left));
        int64_t offset = bottom_left % kBankSize;
        // The cell's sixteen rows usually lie back to back in the card's memory from its
        // top-left pixel on: stored straight, with no address arithmetic per row.
        const auto top_offset = static_cast<uint32_t>(offset - (kGlyphRows - 1) * kRowBytes);
        const std::span<uint8_t> run = pc.video.WindowRun(top_offset);
        if (run.size() >= static_cast<size_t>((kGlyphRows - 1) * kRowBytes + kCellWidth)) {
            const uint64_t ink8 = Spread(ink);
            const uint64_t paper8 = Spread(paper);
            uint8_t* out = run.data();
            for (int row = 0; row < kGlyphRows; ++row, out += kRowBytes) {
                ExpandRow(out, glyph[static_cast<size_t>(row)], ink8, paper8);
            }
            ++pc.video.generation;
            return;
        }
        for (int row = kGlyphRows - 1; row >= 0; --row) {
            StoreRow(pc, static_cast<uint32_t>(offset), glyph[static_cast<size_t>(row)], ink,
                     paper);
            offset -= kRowBytes;
        }
    } else {
        // Bottom row first, like the fast path. Only a row that itself straddles a bank
        // boundary goes pixel by pixel.
        for (int row = kGlyphRows - 1; row >= 0; --row) {
            const uint8_t bits = glyph[static_cast<size_t>(row)];
            const int64_t start = int64_t{top + row} * kRowBytes + left;
            if (start >= 0 && BankOf(start) == BankOf(start + kCellWidth)) {
                EnsureBank(pc, screen, BankOf(start));
                StoreRow(pc, static_cast<uint32_t>(start % kBankSize), bits, ink, paper);
            } else {
                for (int i = 0; i < kCellWidth; ++i) {
                    PutPixel(pc, screen, static_cast<uint16_t>(left + i),
                             static_cast<uint16_t>(top + row), (bits & (0x80 >> i)) ? ink : paper);
                }
            }
        }
    }
    ++pc.video.generation;
}

void DrawText(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
              std::string_view text) {
    // A text is a length-prefixed string of at most 255 bytes; every byte is a glyph.
    const size_t count = std::min(text.size(), kMaxTextLength);
    for (size_t i = 0; i < count; ++i) {
        DrawGlyph(pc, screen, static_cast<uint16_t>(x + kCellWidth * i), y, ink, paper,
                  static_cast<uint8_t>(text[i]));
    }
}

}  // namespace karvonel
