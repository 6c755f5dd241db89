#include "gfx/palette.h"

#include "pc/bios.h"

namespace karvonel {

void SetPaletteEntry(Pc& pc, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    // The DAC takes 6 bits a component; the pictures and the text colour table hold 8.
    DacSetWriteIndex(pc, index);
    DacWriteComponent(pc, static_cast<uint8_t>(red >> 2));
    DacWriteComponent(pc, static_cast<uint8_t>(green >> 2));
    DacWriteComponent(pc, static_cast<uint8_t>(blue >> 2));
}

void BlankPalette(Pc& pc) {
    for (int i = 0; i <= 255; ++i) SetPaletteEntry(pc, static_cast<uint8_t>(i), 0, 0, 0);
}

// Entries 224 to 230 are the page's text colours. The page is laid out while they are black
// and appears all at once when they come back.
void TextColoursOff(Pc& pc) {
    for (int i = 224; i <= 230; ++i) SetPaletteEntry(pc, static_cast<uint8_t>(i), 0, 0, 0);
}

void TextColoursOn(Pc& pc, const Palette& palette) {
    for (size_t k = 0; k < palette.text_colour_table.size(); ++k) {
        const auto& rgb = palette.text_colour_table[k];
        SetPaletteEntry(pc, static_cast<uint8_t>(224 + k), rgb[0], rgb[1], rgb[2]);
    }
}

}  // namespace karvonel
