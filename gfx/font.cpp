#include "gfx/font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "gfx/font_table.h"
#include "pc/host.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvonel {
namespace {

constexpr int32_t kRowBytes = kScreenWidth;
constexpr int32_t kCellWidth = 8;
constexpr size_t kMaxTextLength = 255;
// The screen remembers its bank in a byte: beyond it, every bank test moves the window.
constexpr int32_t kLastRememberedBank = 255;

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

// Every glyph's rows as pixel masks, row 0 first: what ExpandRow computes, once for the
// whole font, so that a run of cells needs no bit work at all.
using CellMasks = std::array<uint64_t, kGlyphRows>;
const std::array<CellMasks, 256>& FontMasks() {
    static const std::array<CellMasks, 256> masks = [] {
        std::array<CellMasks, 256> all{};
        for (size_t code = 0; code < 256; ++code) {
            for (size_t row = 0; row < kGlyphRows; ++row) {
                all[code][row] = kRowMasks[FontTable()[code][row]];
            }
        }
        return all;
    }();
    return masks;
}

#if defined(__SSE2__)
inline __m128i Colour(__m128i masks, __m128i paper, __m128i flip) {
    return _mm_xor_si128(paper, _mm_and_si128(masks, flip));
}
#endif

// A whole cell, its sixteen rows 640 bytes apart from `top_left` on.
inline void StoreCell(uint8_t* top_left, const CellMasks& masks, uint64_t ink8, uint64_t paper8) {
#if defined(__SSE2__)
    const __m128i paper = _mm_set1_epi64x(static_cast<int64_t>(paper8));
    const __m128i flip = _mm_set1_epi64x(static_cast<int64_t>(ink8 ^ paper8));
    uint8_t* out = top_left;
    for (size_t row = 0; row < kGlyphRows; row += 2, out += 2 * kRowBytes) {
        const __m128i pixels =
            Colour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&masks[row])), paper, flip);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), pixels);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + kRowBytes),
                         _mm_unpackhi_epi64(pixels, pixels));
    }
#else
    for (size_t row = 0; row < kGlyphRows; ++row) {
        const uint64_t pixels = paper8 ^ (masks[row] & (ink8 ^ paper8));
        std::memcpy(top_left + row * kRowBytes, &pixels, sizeof pixels);
    }
#endif
}

// Two neighbouring cells, whose rows lie side by side: sixteen bytes to a row.
inline void StorePair(uint8_t* top_left, const CellMasks& left, const CellMasks& right,
                      uint64_t ink8, uint64_t paper8) {
#if defined(__SSE2__)
    const __m128i paper = _mm_set1_epi64x(static_cast<int64_t>(paper8));
    const __m128i flip = _mm_set1_epi64x(static_cast<int64_t>(ink8 ^ paper8));
    uint8_t* out = top_left;
    for (size_t row = 0; row < kGlyphRows; row += 2, out += 2 * kRowBytes) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&left[row]));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&right[row]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         Colour(_mm_unpacklo_epi64(a, b), paper, flip));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kRowBytes),
                         Colour(_mm_unpackhi_epi64(a, b), paper, flip));
    }
#else
    StoreCell(top_left, left, ink8, paper8);
    StoreCell(top_left + kCellWidth, right, ink8, paper8);
#endif
}

// The window's bytes as one span from offset 0, kept while the window does not move: a
// glyph row is then a pointer and a length test, not a fresh address computation.
struct WindowView {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    bool valid = false;
};

WindowView CurrentWindow(Pc& pc) {
    const std::span<uint8_t> run = pc.video.WindowRun(0);
    return WindowView{run.data(), static_cast<uint32_t>(run.size()), true};
}

void MoveWindow(Pc& pc, Screen& screen, WindowView& view, int32_t bank) {
    if (bank != screen.current_bank) {
        SelectBank(pc, screen, static_cast<uint16_t>(bank));
        view.valid = false;
    }
}

// One glyph row of eight pixels straight into the window, bit 7 leftmost.
void StoreRow(Pc& pc, WindowView& view, uint32_t offset, uint8_t bits, uint64_t ink8,
              uint64_t paper8) {
    if (!view.valid) view = CurrentWindow(pc);
    if (offset + kCellWidth <= view.size) {
        ExpandRow(view.data + offset, bits, ink8, paper8);
        return;
    }
    // The row meets the end of the card's memory, where the window wraps.
    const auto ink = static_cast<uint8_t>(ink8);
    const auto paper = static_cast<uint8_t>(paper8);
    for (int i = 0; i < kCellWidth; ++i) {
        pc.video.WindowByte(offset + static_cast<uint32_t>(i)) = (bits & (0x80 >> i)) ? ink : paper;
    }
}

// A row across a bank boundary, pixel by pixel, each in its own bank.
void StoreRowByPixel(Pc& pc, Screen& screen, int32_t left, int32_t y, uint8_t bits, uint64_t ink8,
                     uint64_t paper8) {
    const auto ink = static_cast<uint8_t>(ink8);
    const auto paper = static_cast<uint8_t>(paper8);
    for (int i = 0; i < kCellWidth; ++i) {
        PutPixel(pc, screen, static_cast<uint16_t>(left + i), static_cast<uint16_t>(y),
                 (bits & (0x80 >> i)) ? ink : paper);
    }
}

void DrawCell(Pc& pc, Screen& screen, WindowView& view, const GlyphRows& glyph, int32_t left,
              int32_t top, uint64_t ink8, uint64_t paper8) {
    // The old machine kept interrupts off from the bank test to the last store, so that no
    // handler could move the window in between. Nothing here runs between those steps, so
    // the bracket needs no counterpart.
    //
    // Addresses come from column and row alone: a cell reaching past column 639 goes on at
    // the left edge one row lower, as it did on the card. Video memory wraps inside the
    // card, so even a cell off the screen stays inside it.
    const int64_t bottom_left = int64_t{top + kGlyphRows - 1} * kRowBytes + left;

    const int64_t top_left = bottom_left - (kGlyphRows - 1) * kRowBytes;
    if (top_left >= 0 && BankOf(bottom_left + kCellWidth - 1) <= kLastRememberedBank) {
        // Bottom row first. Rows that lie in one bank are stored together after a single
        // test of the window: the window moves exactly where a test row by row would move
        // it (a row wholly inside a bank needs that bank, whichever way it is stored).
        for (int row = kGlyphRows - 1; row >= 0;) {
            const int64_t start = int64_t{top + row} * kRowBytes + left;
            const int32_t bank = BankOf(start);
            if (bank != BankOf(start + kCellWidth - 1)) {
                StoreRowByPixel(pc, screen, left, top + row, glyph[static_cast<size_t>(row)], ink8,
                                paper8);
                view.valid = false;
                --row;
                continue;
            }
            // The rows above this one that still begin inside its bank.
            const int64_t into_bank = start - int64_t{bank} * kBankSize;
            const int first = std::max(0, row - static_cast<int>(into_bank / kRowBytes));
            MoveWindow(pc, screen, view, bank);
            if (!view.valid) view = CurrentWindow(pc);
            const auto first_offset =
                static_cast<uint32_t>(into_bank - int64_t{row - first} * kRowBytes);
            if (first_offset + static_cast<uint32_t>(row - first) * kRowBytes + kCellWidth <=
                view.size) {
                uint8_t* out = view.data + first_offset;
                for (int r = first; r <= row; ++r, out += kRowBytes) {
                    ExpandRow(out, glyph[static_cast<size_t>(r)], ink8, paper8);
                }
            } else {
                for (int r = row; r >= first; --r) {
                    StoreRow(pc, view, first_offset + static_cast<uint32_t>(r - first) * kRowBytes,
                             glyph[static_cast<size_t>(r)], ink8, paper8);
                }
            }
            row = first - 1;
        }
        return;
    }
    // Far below the screen, where the bank does not fit the one the screen remembers and
    // every test moves the window: the tests stay exactly as they were. The whole cell lies
    // in one bank when the row just above it and the pixel just past its bottom row do.
    const int64_t above = bottom_left - kGlyphRows * kRowBytes;
    if (above >= 0 && BankOf(above) == BankOf(bottom_left + kCellWidth)) {
        MoveWindow(pc, screen, view, BankOf(bottom_left));
        int64_t offset = bottom_left % kBankSize;
        for (int row = kGlyphRows - 1; row >= 0; --row) {
            StoreRow(pc, view, static_cast<uint32_t>(offset), glyph[static_cast<size_t>(row)], ink8,
                     paper8);
            offset -= kRowBytes;
        }
        return;
    }
    // Bottom row first, like the one-bank path. Only a row that itself straddles a bank
    // boundary goes pixel by pixel.
    for (int row = kGlyphRows - 1; row >= 0; --row) {
        const uint8_t bits = glyph[static_cast<size_t>(row)];
        const int64_t start = int64_t{top + row} * kRowBytes + left;
        if (start >= 0 && BankOf(start) == BankOf(start + kCellWidth)) {
            MoveWindow(pc, screen, view, BankOf(start));
            StoreRow(pc, view, static_cast<uint32_t>(start % kBankSize), bits, ink8, paper8);
        } else {
            StoreRowByPixel(pc, screen, left, top + row, bits, ink8, paper8);
            view.valid = false;
        }
    }
}

// The host hears of every run of text drawn, once its cells are on the screen.
void TellHost(Pc& pc, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper, std::string_view codes) {
    if (pc.host) pc.host->TextDrawn(pc, x, y, ink, paper, codes);
}

// The cells of DrawGlyphs.
void DrawRun(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
             std::string_view codes);

}  // namespace

void DrawGlyph(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
               uint8_t code) {
    WindowView view;
    DrawCell(pc, screen, view, FontTable()[code], int32_t{x} - 1, int32_t{y} - 1, Spread(ink),
             Spread(paper));
    ++pc.video.generation;
    const char one = static_cast<char>(code);
    TellHost(pc, x, y, ink, paper, std::string_view(&one, 1));
}

void DrawGlyphs(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
                std::string_view codes) {
    if (codes.empty()) return;
    DrawRun(pc, screen, x, y, ink, paper, codes);
    TellHost(pc, x, y, ink, paper, codes);
}

namespace {

void DrawRun(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
             std::string_view codes) {
    const size_t count = codes.size();
    const auto& font = FontTable();
    const uint64_t ink8 = Spread(ink);
    const uint64_t paper8 = Spread(paper);
    const int32_t top = int32_t{y} - 1;
    // A run whose cells all lie in one bank, back to back in the card's memory, is stored
    // at once: each cell would take the one-bank path of DrawCell in that same bank, so the
    // window moves (at most) once, before the first cell, exactly as cell by cell.
    const int64_t last_x = int64_t{x} + kCellWidth * static_cast<int64_t>(count - 1);
    if (last_x <= 0xFFFF) {
        const int64_t first_bottom_left =
            int64_t{top + kGlyphRows - 1} * kRowBytes + (int32_t{x} - 1);
        const int64_t top_left = first_bottom_left - (kGlyphRows - 1) * kRowBytes;
        const int64_t past_last = first_bottom_left + (last_x - x) + kCellWidth;
        if (top_left >= 0 && BankOf(top_left) == BankOf(past_last - 1) &&
            BankOf(top_left) <= kLastRememberedBank) {
            const auto top_offset =
                static_cast<uint32_t>(first_bottom_left % kBankSize - (kGlyphRows - 1) * kRowBytes);
            const size_t needed = static_cast<size_t>(past_last - top_left);
            EnsureBank(pc, screen, BankOf(first_bottom_left));
            // The window wraps only at the card's end; a run that meets it goes cell by cell
            // (the bank is already the one the first cell selects).
            const std::span<uint8_t> run = pc.video.WindowRun(top_offset);
            if (run.size() >= needed) {
                const auto& masks = FontMasks();
                uint8_t* cell = run.data();
                size_t i = 0;
                for (; i + 1 < count; i += 2, cell += 2 * kCellWidth) {
                    StorePair(cell, masks[static_cast<uint8_t>(codes[i])],
                              masks[static_cast<uint8_t>(codes[i + 1])], ink8, paper8);
                }
                if (i < count) StoreCell(cell, masks[static_cast<uint8_t>(codes[i])], ink8, paper8);
                pc.video.generation += count;
                return;
            }
        }
    }
    WindowView view;
    for (size_t i = 0; i < count; ++i) {
        const auto cell_x = static_cast<uint16_t>(x + kCellWidth * i);
        DrawCell(pc, screen, view, font[static_cast<uint8_t>(codes[i])], int32_t{cell_x} - 1, top,
                 ink8, paper8);
        ++pc.video.generation;
    }
}

}  // namespace

void DrawText(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
              std::string_view text) {
    // A text is a length-prefixed string of at most 255 bytes; every byte is a glyph.
    DrawGlyphs(pc, screen, x, y, ink, paper, text.substr(0, std::min(text.size(), kMaxTextLength)));
}

}  // namespace karvonel
