// The palette through the DAC: 8-bit components become 6-bit entries, the whole palette goes
// black behind a full-screen picture, and the seven text colours go off and on around a page.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/pcx.h"

namespace karvonel {
namespace {

using Rgb = std::array<uint8_t, 3>;

struct Dac {
    std::unique_ptr<Pc> owned = std::make_unique<Pc>();
    Pc& pc = *owned;
    // Every entry starts distinct, so an entry written by mistake shows.
    Dac() {
        for (int i = 0; i < 256; ++i) {
            pc.video.dac[static_cast<size_t>(i)] = Start(i);
        }
    }
    static Rgb Start(int i) {
        return {static_cast<uint8_t>(i & 63), static_cast<uint8_t>((i >> 2) & 63),
                static_cast<uint8_t>((i * 7) & 63)};
    }
    const Rgb& operator[](int i) const { return pc.video.dac[static_cast<size_t>(i)]; }
};

TEST(Palette, EntriesTakeTheTopSixBitsOfEachComponent) {
    struct Case {
        uint8_t index;
        uint8_t red, green, blue;
        Rgb dac;
    };
    const Case cases[] = {
        {224, 255, 255, 255, {63, 63, 63}},
        {5, 0, 1, 2, {0, 0, 0}},  // 0 to 3 all give 0
        {6, 3, 3, 3, {0, 0, 0}},
        {7, 4, 8, 252, {1, 2, 63}},
        {0, 0x80, 0x40, 0x20, {32, 16, 8}},
        {255, 180, 70, 200, {45, 17, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.index));
        Dac d;
        SetPaletteEntry(d.pc, c.index, c.red, c.green, c.blue);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(d[i], i == c.index ? c.dac : Dac::Start(i)) << "entry " << i;
        }
    }
}

TEST(Palette, BlankPaletteBlacksOutAll256) {
    Dac d;
    BlankPalette(d.pc);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(d[i], (Rgb{0, 0, 0})) << "entry " << i;
}

TEST(Palette, TextColoursOffAndOnTouchOnly224To230) {
    Dac d;
    TextColoursOff(d.pc);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(d[i], (i >= 224 && i <= 230 ? Rgb{0, 0, 0} : Dac::Start(i))) << "entry " << i;
    }

    Palette palette;
    palette.text_colour_table[0] = {200, 200, 200};  // the brightness setting
    TextColoursOn(d.pc, palette);
    // The table's 8-bit colours as the DAC holds them.
    const Rgb expected[7] = {
        {50, 50, 50},  // 224 text, at brightness 200
        {17, 45, 50},  // 225 link: 70, 180, 200
        {5, 5, 25},    // 226 selected link paper: 20, 20, 100
        {62, 0, 0},    // 227 red: 250, 0, 0
        {0, 62, 0},    // 228 green
        {0, 0, 62},    // 229 blue
        {62, 62, 0},   // 230 yellow
    };
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(d[i], i >= 224 && i <= 230 ? expected[i - 224] : Dac::Start(i)) << "entry " << i;
    }
}

}  // namespace
}  // namespace karvonel
