// The palette state the program keeps: the seven text colours, loaded into palette entries
// 224 to 230 around every page.
#pragma once

#include <array>
#include <cstdint>

#include "pc/pc.h"

namespace karvonel {

inline constexpr uint8_t kTextInk = 224;
inline constexpr uint8_t kLinkInk = 225;
inline constexpr uint8_t kSelectedLinkPaper = 226;

struct Palette {
    // Red, green, blue (8 bits each) of entries 224 to 230: text, link, selected link paper,
    // and the markup colours red, green, blue, yellow.
    std::array<std::array<uint8_t, 3>, 7> text_colour_table = {{
        {180, 180, 180},
        {70, 180, 200},
        {20, 20, 100},
        {250, 0, 0},
        {0, 250, 0},
        {0, 0, 250},
        {250, 250, 0},
    }};
};

// Components 0..255, written to the DAC as 6-bit values.
void SetPaletteEntry(Pc& pc, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void BlankPalette(Pc& pc);
void TextColoursOff(Pc& pc);
void TextColoursOn(Pc& pc, const Palette& palette);

}  // namespace karvonel
