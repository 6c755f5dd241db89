// What the monitor shows: the current mode's memory turned into RGB pixels. Both hosts use
// it, so a screenshot from a replay is exactly what the window would show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "pc/video_timing.h"

namespace karvonel {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

// 640x480 for the graphics mode, 320x200 for mode 13h, 640x400 (80x25 cells of 8x16) for
// text. `blink` says whether the cursor and the blinking characters are shown at this moment
// (TextBlinkAt); by default both are.
RgbImage RenderDisplay(const Pc& pc, TextBlink blink = {});

// The 80x25 text memory as UTF-8 lines (trailing spaces kept), for screenshots and tests.
std::string TextScreenToUtf8(const Pc& pc);

// A 6-bit DAC component as an 8-bit intensity.
inline uint8_t DacToRgb(uint8_t component) {
    return static_cast<uint8_t>((component & 0x3F) * 255 / 63);
}

}  // namespace karvonel
