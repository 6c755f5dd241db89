// The built-in font: the glyphs whose rows are fixed byte for byte, the rules of the narrow
// letter face, the empty cells and the joins of the line-drawing characters.
#include "gfx/font_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace karvonel {
namespace {

int Bit(const GlyphRows& rows, int row, int column) { return (rows[row] >> (7 - column)) & 1; }

std::string Hex(uint8_t code) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[code >> 4] + kDigits[code & 15];
}

// The Hungarian letters and four glyphs of the plain alphabet, row 0 first.
struct FixedGlyph {
    uint8_t code = 0;
    GlyphRows rows{};
};
const FixedGlyph kFixedGlyphs[] = {
    {0xA0, {0x00, 0x00, 0x0C, 0x18, 0x00, 0x3C, 0x06, 0x06, 0x3E, 0x66, 0x66, 0x3E, 0, 0, 0, 0}},
    {0x8F, {0x06, 0x0C, 0x00, 0x18, 0x3C, 0x66, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x66, 0, 0, 0, 0}},
    {0x82, {0x00, 0x00, 0x0C, 0x18, 0x00, 0x3C, 0x66, 0x66, 0x7E, 0x60, 0x60, 0x3C, 0, 0, 0, 0}},
    {0x90, {0x0C, 0x18, 0x00, 0x7E, 0x60, 0x60, 0x60, 0x7C, 0x60, 0x60, 0x60, 0x7E, 0, 0, 0, 0}},
    {0xA1, {0x00, 0x00, 0x0C, 0x18, 0x00, 0x78, 0x18, 0x18, 0x18, 0x18, 0x18, 0x7E, 0, 0, 0, 0}},
    {0x8D, {0x06, 0x0C, 0x00, 0x3C, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3C, 0, 0, 0, 0}},
    {0xA2, {0x00, 0x00, 0x0C, 0x18, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0x95, {0x0C, 0x18, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0x94, {0x00, 0x00, 0x00, 0x36, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0x99, {0x00, 0x36, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0x93, {0x00, 0x00, 0x1B, 0x36, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0xA7, {0x1B, 0x36, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0xA3, {0x00, 0x00, 0x0C, 0x18, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3E, 0, 0, 0, 0}},
    {0x97, {0x0C, 0x18, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0x81, {0x00, 0x00, 0x00, 0x36, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3E, 0, 0, 0, 0}},
    {0x9A, {0x00, 0x36, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0x96, {0x00, 0x00, 0x1B, 0x36, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3E, 0, 0, 0, 0}},
    {0x98, {0x1B, 0x36, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0, 0, 0, 0}},
    {0x41, {0x00, 0x00, 0x00, 0x18, 0x3C, 0x66, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x66, 0, 0, 0, 0}},
    {0x61, {0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x06, 0x06, 0x3E, 0x66, 0x66, 0x3E, 0, 0, 0, 0}},
    {0x67, {0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3E, 6, 6, 0x7C, 0}},
    {0x30, {0x00, 0x00, 0x00, 0x3C, 0x66, 0x6E, 0x6E, 0x66, 0x76, 0x76, 0x66, 0x3C, 0, 0, 0, 0}},
};

TEST(FontTable, FixedGlyphsAreExact) {
    for (const FixedGlyph& glyph : kFixedGlyphs) {
        EXPECT_EQ(FontTable()[glyph.code], glyph.rows) << Hex(glyph.code);
    }
}

TEST(FontTable, OnlyTheEmptyCellsAreBlank) {
    for (int code = 0; code < 256; ++code) {
        bool blank = true;
        for (uint8_t row : FontTable()[code]) blank = blank && row == 0;
        const bool empty_cell = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(blank, empty_cell) << Hex(static_cast<uint8_t>(code));
    }
}

// The glyphs of the narrow face, each with the base letter whose body it shares (itself for
// the plain ones) and the rows its ink must begin and end on.
struct NarrowGlyph {
    uint8_t code = 0;
    char base = 0;
    int top = 0;
    int bottom = 0;
};

std::vector<NarrowGlyph> NarrowGlyphs() {
    const std::string ascenders = "bdfhkl";
    const std::string tall = "ijt";  // their dot or stem reaches a row higher
    const std::string descenders = "gjpqy";
    std::vector<NarrowGlyph> glyphs;
    for (char c = 'A'; c <= 'Z'; ++c) glyphs.push_back({uint8_t(c), c, 3, c == 'Q' ? 13 : 11});
    for (char c = '0'; c <= '9'; ++c) glyphs.push_back({uint8_t(c), c, 3, 11});
    for (char c = 'a'; c <= 'z'; ++c) {
        int top = 5;
        if (ascenders.find(c) != std::string::npos) top = 3;
        if (tall.find(c) != std::string::npos) top = 2;
        const int bottom = descenders.find(c) != std::string::npos ? 14 : 11;
        glyphs.push_back({uint8_t(c), c, top, bottom});
    }
    glyphs.push_back({':', ':', 5, 11});
    // Accents of capitals on rows 0-1 (the diaeresis on row 1), of small letters on rows 2-3
    // (the diaeresis on row 3).
    const NarrowGlyph accented[] = {
        {0xA0, 'a', 2, 11}, {0x8F, 'A', 0, 11}, {0x82, 'e', 2, 11}, {0x90, 'E', 0, 11},
        {0xA1, 'i', 2, 11}, {0x8D, 'I', 0, 11}, {0xA2, 'o', 2, 11}, {0x95, 'O', 0, 11},
        {0x94, 'o', 3, 11}, {0x99, 'O', 1, 11}, {0x93, 'o', 2, 11}, {0xA7, 'O', 0, 11},
        {0xA3, 'u', 2, 11}, {0x97, 'U', 0, 11}, {0x81, 'u', 3, 11}, {0x9A, 'U', 1, 11},
        {0x96, 'u', 2, 11}, {0x98, 'U', 0, 11},
    };
    glyphs.insert(glyphs.end(), std::begin(accented), std::end(accented));
    return glyphs;
}

TEST(FontTable, NarrowFaceKeepsItsRowsAndColumns) {
    const std::string wide = "MNWmwqy4";  // seven columns wide: they use column 0
    const std::vector<uint8_t> double_acute = {0x93, 0xA7, 0x96, 0x98};
    for (const NarrowGlyph& glyph : NarrowGlyphs()) {
        const GlyphRows& rows = FontTable()[glyph.code];
        int top = -1;
        int bottom = -1;
        for (int row = 0; row < kGlyphRows; ++row) {
            if (rows[row] == 0) continue;
            if (top < 0) top = row;
            bottom = row;
        }
        EXPECT_EQ(top, glyph.top) << Hex(glyph.code);
        EXPECT_EQ(bottom, glyph.bottom) << Hex(glyph.code);

        int column_0 = 0;
        int column_7 = 0;
        for (int row = 0; row < kGlyphRows; ++row) {
            column_0 |= Bit(rows, row, 0);
            column_7 |= Bit(rows, row, 7);
        }
        const bool is_wide = glyph.code < 0x80 && wide.find(char(glyph.code)) != std::string::npos;
        bool is_double_acute = false;
        for (uint8_t code : double_acute) is_double_acute = is_double_acute || code == glyph.code;
        EXPECT_EQ(column_0 == 1, is_wide) << Hex(glyph.code);
        EXPECT_EQ(column_7 == 1, is_double_acute) << Hex(glyph.code);
    }
}

TEST(FontTable, NarrowFaceStrokesAreTwoPixelsWide) {
    // The seven-column letters have room for a one-pixel middle stem only.
    const std::string single_stem = "MWmw";
    for (const NarrowGlyph& glyph : NarrowGlyphs()) {
        if (glyph.code < 0x80 && single_stem.find(char(glyph.code)) != std::string::npos) continue;
        const GlyphRows& rows = FontTable()[glyph.code];
        for (int row = 0; row < kGlyphRows; ++row) {
            int run = 0;
            for (int column = 0; column <= 8; ++column) {
                if (column < 8 && Bit(rows, row, column)) {
                    ++run;
                    continue;
                }
                EXPECT_NE(run, 1) << Hex(glyph.code) << " row " << row << " column " << column - 1;
                run = 0;
            }
        }
    }
}

TEST(FontTable, AccentedLettersShareTheBodyOfTheirBase) {
    for (const NarrowGlyph& glyph : NarrowGlyphs()) {
        if (glyph.code < 0x80) continue;
        const GlyphRows& rows = FontTable()[glyph.code];
        const GlyphRows& base = FontTable()[uint8_t(glyph.base)];
        const bool capital = glyph.base >= 'A' && glyph.base <= 'Z';
        // One blank row between accent and body.
        const int gap = capital ? 2 : 4;
        EXPECT_EQ(rows[gap], 0) << Hex(glyph.code);
        for (int row = gap + 1; row < kGlyphRows; ++row) {
            EXPECT_EQ(rows[row], base[row]) << Hex(glyph.code) << " row " << row;
        }
    }
}

// How each line-drawing character leaves its cell: 0 not, 1 with a single, 2 with a double
// line.
struct BoxGlyph {
    uint8_t code = 0;
    int up = 0;
    int down = 0;
    int left = 0;
    int right = 0;
};
const BoxGlyph kBoxGlyphs[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

TEST(FontTable, LineDrawingJoinsAcrossCells) {
    // The top and bottom rows carry the vertical strokes of the neighbours above and below:
    // single on columns 3-4, double on columns 2-3 and 5-6.
    const uint8_t kVertical[] = {0x00, 0x18, 0x36};
    // The side columns carry the horizontal strokes: single on row 7, double on rows 5 and 7.
    const uint16_t kHorizontal[] = {0, 1u << 7, (1u << 5) | (1u << 7)};
    for (const BoxGlyph& glyph : kBoxGlyphs) {
        const GlyphRows& rows = FontTable()[glyph.code];
        EXPECT_EQ(rows[0], kVertical[glyph.up]) << Hex(glyph.code);
        EXPECT_EQ(rows[15], kVertical[glyph.down]) << Hex(glyph.code);
        uint16_t left = 0;
        uint16_t right = 0;
        for (int row = 0; row < kGlyphRows; ++row) {
            left = uint16_t(left | (Bit(rows, row, 0) << row));
            right = uint16_t(right | (Bit(rows, row, 7) << row));
        }
        EXPECT_EQ(left, kHorizontal[glyph.left]) << Hex(glyph.code);
        EXPECT_EQ(right, kHorizontal[glyph.right]) << Hex(glyph.code);
    }
    // Shades and blocks fill their cell to every edge so that areas of them tile: the shades
    // alternate two rows, the full and half blocks run through from edge to edge.
    for (uint8_t code : {0xB0, 0xB1, 0xB2}) {
        const GlyphRows& rows = FontTable()[code];
        EXPECT_NE(rows[0], rows[1]) << Hex(code);
        for (int row = 2; row < kGlyphRows; ++row) EXPECT_EQ(rows[row], rows[row % 2]) << Hex(code);
    }
    for (int row = 0; row < kGlyphRows; ++row) {
        EXPECT_EQ(FontTable()[0xDB][row], 0xFF) << row;
        EXPECT_EQ(FontTable()[0xDD][row], 0xF0) << row;
        EXPECT_EQ(FontTable()[0xDE][row], 0x0F) << row;
    }
    EXPECT_EQ(FontTable()[0xDC][15], 0xFF);
    EXPECT_EQ(FontTable()[0xDF][0], 0xFF);
    // The two halves of the integral sign stack into one stem.
    EXPECT_EQ(FontTable()[0xF4][15], 0x18);
    EXPECT_EQ(FontTable()[0xF5][0], 0x18);
}

}  // namespace
}  // namespace karvonel
