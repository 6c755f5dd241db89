// Glyphs and text on the banked 640x480 screen: every cell lands on exactly its 128 pixels,
// across the bank boundaries too, with as few window switches as the bank layout allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/font_table.h"

namespace karvonel {
namespace {

// Glyph rows written out as the font defines them, row 0 first.
const GlyphRows kA = {0x00, 0x00, 0x00, 0x18, 0x3C, 0x66, 0x66, 0x66,
                      0x7E, 0x66, 0x66, 0x66, 0x00, 0x00, 0x00, 0x00};
const GlyphRows kSmallG = {0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x66, 0x66,
                           0x66, 0x66, 0x66, 0x3E, 0x06, 0x06, 0x7C, 0x00};
const GlyphRows kDoubleAcuteO = {0x1B, 0x36, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66,
                                 0x66, 0x66, 0x66, 0x3C, 0x00, 0x00, 0x00, 0x00};  // 0xA7 Ő
const GlyphRows kZero = {0x00, 0x00, 0x00, 0x3C, 0x66, 0x6E, 0x6E, 0x66,
                         0x76, 0x76, 0x66, 0x3C, 0x00, 0x00, 0x00, 0x00};
// The dark shade 0xB2 of the VGA font: every row has pixels, and no row reads the same
// mirrored, so a lost row or a reversed bit order shows at once.
const GlyphRows kDarkShade = {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77,
                              0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77};
const GlyphRows kEmpty = {};
const GlyphRows kSolid = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

constexpr uint8_t kInk = 0xE0;
constexpr uint8_t kPaper = 0x01;

struct Machine {
    std::unique_ptr<Pc> owned = std::make_unique<Pc>();
    Pc& pc = *owned;
    Screen screen;
    explicit Machine(uint8_t granularity_kb = 64) {
        pc.video.granularity_kb = granularity_kb;
        EnterGraphicsMode(pc, screen);
        // A background no glyph colour uses, so a missed store cannot hide.
        for (size_t i = 0; i < pc.video.memory.size(); ++i) {
            pc.video.memory[i] = static_cast<uint8_t>(0x40 + i % 61);
        }
    }
    std::vector<uint8_t> Memory() const {
        return std::vector<uint8_t>(pc.video.memory.begin(), pc.video.memory.end());
    }
    // With 64 KB banks laid end to end, pixel (x, y) is byte y * 640 + x of the card.
    uint8_t Pixel(int x, int y) const { return pc.video.memory[static_cast<size_t>(y * 640 + x)]; }
};

// Paints the expected cell into a copy of the memory: left column `left`, top row `top`,
// both 0-based; columns past 639 go on at the start of the next row.
void PaintCell(std::vector<uint8_t>& memory, int left, int top, const GlyphRows& rows, uint8_t ink,
               uint8_t paper) {
    for (int r = 0; r < 16; ++r) {
        for (int i = 0; i < 8; ++i) {
            size_t address = static_cast<size_t>((top + r) * 640 + left + i);
            memory[address] = (rows[static_cast<size_t>(r)] >> (7 - i)) & 1 ? ink : paper;
        }
    }
}

// The first byte at which the two differ, as "x,y (address)", or empty when they agree.
std::string FirstDifference(const std::vector<uint8_t>& expected, const Machine& m) {
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != m.pc.video.memory[i]) {
            return std::to_string(i % 640) + "," + std::to_string(i / 640) + " (byte " +
                   std::to_string(i) + "): expected " + std::to_string(expected[i]) + ", got " +
                   std::to_string(m.pc.video.memory[i]);
        }
    }
    return "";
}

TEST(DrawGlyph, RowsWrittenOutHereMatchTheFont) {
    // The cases below take their expectations from these rows.
    EXPECT_EQ(FontTable()['A'], kA);
    EXPECT_EQ(FontTable()['g'], kSmallG);
    EXPECT_EQ(FontTable()[0xA7], kDoubleAcuteO);
    EXPECT_EQ(FontTable()['0'], kZero);
    EXPECT_EQ(FontTable()[0xB2], kDarkShade);
}

TEST(DrawGlyph, EachCellPaintsExactlyItsPixelsWithFewSwitches) {
    struct Case {
        const char* what;
        uint16_t x, y;  // counted from 1: the cell is x-1..x+6, y-1..y+14
        uint8_t code;
        const GlyphRows* rows;
        uint8_t ink, paper;
        uint8_t start_bank;  // the bank the window shows before drawing
        int switches;        // window positioning calls the glyph makes
    };
    const Case cases[] = {
        {"cell inside bank 0", 13, 41, 'A', &kA, kInk, kPaper, 0, 0},
        {"window on another bank: one switch for the cell", 13, 41, 'A', &kA, kInk, kPaper, 3, 1},
        {"top-left corner: no row above it, drawn row by row", 1, 1, 'g', &kSmallG, kInk, kPaper, 2,
         1},
        {"columns 100-107, rows 200-204 in bank 1 and 205-215 in bank 2", 101, 201, 0xB2,
         &kDarkShade, kInk, kPaper, 0, 2},
        {"bottom row 307 crosses into bank 3 at column 128", 125, 293, 0xB2, &kDarkShade, kInk,
         kPaper, 0, 3},
        {"row 102 crosses into bank 1 at column 256 mid-cell", 253, 95, 0xB2, &kDarkShade, kInk,
         kPaper, 0, 4},
        {"last cell of the screen, ending at bank 4 offset 45055", 633, 465, 0xA7, &kDoubleAcuteO,
         kInk, kPaper, 0, 1},
        {"past column 639 the cell goes on at the left edge a row lower", 636, 21, 0xB2,
         &kDarkShade, kInk, kPaper, 0, 0},
        {"code 0x00 is all paper", 41, 81, 0x00, &kEmpty, kInk, kPaper, 0, 0},
        {"code 0x20 is all paper", 49, 81, 0x20, &kEmpty, kInk, kPaper, 0, 0},
        {"code 0xFF is all paper", 57, 81, 0xFF, &kEmpty, kInk, kPaper, 0, 0},
        {"ink equal to paper paints a solid block", 525, 81, '0', &kSolid, 0x99, 0x99, 0, 0},
        {"digit zero in the header band", 41, 81, '0', &kZero, kInk, kPaper, 0, 0},
    };
    for (uint8_t granularity : {64, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", granularity " + std::to_string(granularity));
            Machine m(granularity);
            SelectBank(m.pc, m.screen, c.start_bank);
            std::vector<uint8_t> expected = m.Memory();
            PaintCell(expected, c.x - 1, c.y - 1, *c.rows, c.ink, c.paper);
            const uint64_t calls = m.pc.video.window_set_calls;
            const uint64_t generation = m.pc.video.generation;

            DrawGlyph(m.pc, m.screen, c.x, c.y, c.ink, c.paper, c.code);

            EXPECT_EQ(FirstDifference(expected, m), "");
            EXPECT_EQ(m.pc.video.window_set_calls - calls, static_cast<uint64_t>(c.switches));
            EXPECT_GT(m.pc.video.generation, generation) << "the host must see the change";
            // The window and the record of it still agree.
            EXPECT_EQ(m.pc.video.window_position,
                      WindowPositionForBank(m.screen.current_bank, granularity));

            // The same glyph again in the same place changes nothing.
            DrawGlyph(m.pc, m.screen, c.x, c.y, c.ink, c.paper, c.code);
            EXPECT_EQ(FirstDifference(expected, m), "");
        }
    }
}

TEST(DrawGlyph, WrappedCellPixelsAtTheLeftEdge) {
    Machine m;
    const uint8_t before_left_of_top = m.Pixel(0, 20);
    DrawGlyph(m.pc, m.screen, 636, 21, kInk, kPaper, 0xB2);  // cell columns 635..642, rows 20..35
    // Columns 635..639 of rows 20..35 take bits 7..3 of each row; bits 2..0 land in columns
    // 0..2 of the row below: rows 21..36.
    for (int r = 0; r < 16; ++r) {
        SCOPED_TRACE("glyph row " + std::to_string(r));
        const uint8_t bits = kDarkShade[static_cast<size_t>(r)];
        EXPECT_EQ(m.Pixel(635, 20 + r), bits & 0x80 ? kInk : kPaper);
        EXPECT_EQ(m.Pixel(639, 20 + r), bits & 0x08 ? kInk : kPaper);
        EXPECT_EQ(m.Pixel(0, 21 + r), bits & 0x04 ? kInk : kPaper);
        EXPECT_EQ(m.Pixel(2, 21 + r), bits & 0x01 ? kInk : kPaper);
    }
    EXPECT_EQ(m.Pixel(0, 20), before_left_of_top) << "the top row's overflow starts on row 21";
}

TEST(DrawText, CellsEightPixelsApartAndEmptyTextDrawsNothing) {
    Machine m;
    std::vector<uint8_t> untouched = m.Memory();
    uint64_t calls = m.pc.video.window_set_calls;
    DrawText(m.pc, m.screen, 101, 51, kInk, kPaper, "");
    EXPECT_EQ(FirstDifference(untouched, m), "");
    EXPECT_EQ(m.pc.video.window_set_calls, calls);

    DrawText(m.pc, m.screen, 101, 51, kInk, kPaper, "A\xA7g");
    std::vector<uint8_t> expected = untouched;
    PaintCell(expected, 100, 50, kA, kInk, kPaper);             // left edge x - 1
    PaintCell(expected, 108, 50, kDoubleAcuteO, kInk, kPaper);  // x + 7
    PaintCell(expected, 116, 50, kSmallG, kInk, kPaper);        // x + 15
    EXPECT_EQ(FirstDifference(expected, m), "");
}

TEST(DrawText, OneWindowSwitchForALineInOneBank) {
    Machine m;
    SelectBank(m.pc, m.screen, 0);
    std::vector<uint8_t> expected = m.Memory();
    for (int i = 0; i < 10; ++i) PaintCell(expected, 12 + 8 * i, 249, kZero, kInk, kPaper);
    uint64_t calls = m.pc.video.window_set_calls;
    // Rows 249..264 lie wholly in bank 2.
    DrawText(m.pc, m.screen, 13, 250, kInk, kPaper, "0000000000");
    EXPECT_EQ(m.pc.video.window_set_calls - calls, 1u);
    EXPECT_EQ(m.screen.current_bank, 2);
    EXPECT_EQ(FirstDifference(expected, m), "");
}

// The plainest drawing there is, to hold the others to: cell after cell, bottom row first,
// pixel by pixel left to right, the window moved whenever a pixel lies in another bank.
struct PixelModel {
    std::vector<uint8_t> memory;
    uint8_t granularity = 64;
    uint32_t bank = 0;
    uint64_t switches = 0;

    void Cell(int left, int top, const GlyphRows& rows, uint8_t ink, uint8_t paper) {
        for (int r = 15; r >= 0; --r) {
            for (int i = 0; i < 8; ++i) {
                const uint32_t address = static_cast<uint32_t>((top + r) * 640 + left + i);
                if (address / 65536 != bank) {
                    bank = address / 65536;
                    ++switches;
                }
                const uint32_t base =
                    WindowPositionForBank(static_cast<uint16_t>(bank), granularity) * granularity *
                    1024u;
                memory[(base + address % 65536) % memory.size()] =
                    (rows[static_cast<size_t>(r)] >> (7 - i)) & 1 ? ink : paper;
            }
        }
    }
};

TEST(DrawGlyphs, RunsMatchThePixelByPixelDrawingAcrossBanks) {
    // Rows and columns around every kind of bank boundary: between rows, inside a cell row,
    // at a cell's last pixel, and the card's end with its odd granularities.
    const int ys[] = {1, 89, 95, 101, 102, 188, 193, 198, 204, 205, 293, 300, 308, 465, 1625, 1633};
    const int xs[] = {1, 13, 121, 125, 129, 249, 253, 505, 513, 585, 633};
    const size_t lengths[] = {1, 2, 7, 80};
    std::string codes;
    for (int i = 0; i < 87; ++i) codes.push_back(static_cast<char>(0xB2 - 37 * i));
    const auto same = [](const PixelModel& model, const Machine& m) {
        return std::equal(model.memory.begin(), model.memory.end(), m.pc.video.memory.begin())
                   ? std::string()
                   : FirstDifference(model.memory, m);
    };
    for (uint8_t granularity : {64, 4, 24}) {
        // One machine drawing runs, one drawing cell by cell, one model; each case draws over
        // what the cases before left.
        Machine runs(granularity);
        Machine single(granularity);
        PixelModel model{runs.Memory(), granularity, 0, 0};
        for (const int y : ys) {
            for (const int x : xs) {
                for (const size_t length : lengths) {
                    SCOPED_TRACE("granularity " + std::to_string(granularity) + ", at " +
                                 std::to_string(x) + "," + std::to_string(y) + ", " +
                                 std::to_string(length) + " cells");
                    SelectBank(runs.pc, runs.screen, 1);
                    SelectBank(single.pc, single.screen, 1);
                    model.bank = 1;
                    model.switches = 0;
                    const std::string_view run = std::string_view(codes).substr(x % 7, length);
                    for (size_t i = 0; i < length; ++i) {
                        model.Cell(x - 1 + 8 * static_cast<int>(i), y - 1,
                                   FontTable()[static_cast<uint8_t>(run[i])], kInk, kPaper);
                    }
                    const uint64_t calls = runs.pc.video.window_set_calls;
                    DrawGlyphs(runs.pc, runs.screen, static_cast<uint16_t>(x),
                               static_cast<uint16_t>(y), kInk, kPaper, run);
                    EXPECT_EQ(same(model, runs), "");
                    EXPECT_EQ(runs.pc.video.window_set_calls - calls, model.switches);
                    EXPECT_EQ(runs.screen.current_bank, model.bank);

                    const uint64_t single_calls = single.pc.video.window_set_calls;
                    for (size_t i = 0; i < length; ++i) {
                        DrawGlyph(single.pc, single.screen, static_cast<uint16_t>(x + 8 * i),
                                  static_cast<uint16_t>(y), kInk, kPaper,
                                  static_cast<uint8_t>(run[i]));
                    }
                    EXPECT_EQ(same(model, single), "");
                    EXPECT_EQ(single.pc.video.window_set_calls - single_calls, model.switches);
                }
            }
        }
    }
}

}  // namespace
}  // namespace karvonel
