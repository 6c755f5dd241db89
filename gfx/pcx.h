// Pictures of the archive on the screen, and the palette.
#pragma once

#include <cstdint>
#include <string_view>

#include "archive/reader.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/console.h"
#include "input/mouse.h"
#include "platform/pc.h"

namespace karvonel {

// Full screen from the top-left corner, with the picture's own palette; then, with `wait`,
// WaitAfterPicture. Traces "picture NAME".
void ShowPicture(Pc& pc, Screen& screen, Console& console, const Pointer& pointer,
                 Archive& archive, std::string_view name, bool wait);
// At (x, y), in the current palette.
void DrawPicture(Pc& pc, Screen& screen, Archive& archive, std::string_view name, uint16_t x,
                 uint16_t y);
// Waits for a key or a mouse button; F2 first copies the picture out to a file.
void WaitAfterPicture(Pc& pc, Console& console, const Pointer& pointer, Archive& archive,
                      std::string_view name);

// Components 0..255, written to the DAC as 6-bit values.
void SetPaletteEntry(Pc& pc, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void BlankPalette(Pc& pc);
void TextColoursOff(Pc& pc);
void TextColoursOn(Pc& pc, const Palette& palette);

}  // namespace karvonel
