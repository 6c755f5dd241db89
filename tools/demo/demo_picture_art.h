// Drawing helpers for the demo almanac's pictures: an indexed canvas, palette ramps with
// ordered dithering, and lettering made from the reader's own font. The pictures are drawn
// straight in palette indices, since the reader shows them that way.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/demo/pcx_encoder.h"

namespace karvonel::demo::art {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

void SetEntry(PcxPalette& palette, int index, Rgb colour);

// A run of palette entries from dark (level 0) to light (level count - 1).
struct Ramp {
    int first = 0;
    int count = 1;

    uint8_t Level(int level) const;
    // The nearest level to t in 0..1.
    uint8_t Flat(double t) const;
    // t in 0..1 between two neighbouring levels, chosen by a 4x4 Bayer pattern so that the
    // average over a few pixels is t.
    uint8_t Dithered(double t, int x, int y) const;
};

// Fills the ramp's entries by interpolating the stops, spread evenly from first to last.
void SetRamp(PcxPalette& palette, const Ramp& ramp, std::initializer_list<Rgb> stops);

// The threshold of the 4x4 Bayer pattern at (x, y), in [0, 1).
double Bayer4(int x, int y);

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Canvas(int w, int h, uint8_t fill = 0);

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t Get(int x, int y) const;
    // Writes are clipped to the canvas.
    void Set(int x, int y, uint8_t colour);
    void FillRect(int x, int y, int w, int h, uint8_t colour);
    // Every pixel of the rectangle from `colour_at(x, y)` (canvas coordinates).
    void Paint(int x, int y, int w, int h, const std::function<int(int, int)>& colour_at);
    // Whole rows, each in one colour from `colour_of_row(y)`.
    void PaintRows(int y, int h, const std::function<int(int)>& colour_of_row);
    void Blit(const Canvas& source, int x, int y);
    Canvas Crop(int x, int y, int w, int h) const;
};

// A one-bit picture: lettering, or a shape to colour.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), bits(static_cast<size_t>(w) * h, 0) {}
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               bits[static_cast<size_t>(y) * width + x] != 0;
    }
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            bits[static_cast<size_t>(y) * width + x] = 1;
        }
    }
};

// The text (UTF-8, in the reader's code page) in the reader's 8x16 font, enlarged `scale`
// times (1, 2, 3, 4, 6 or 8) with edge-smoothing magnification, so big lettering keeps the
// font's shapes without stair steps. `spacing` adds pixels between letters after scaling.
Mask TextMask(std::string_view utf8, int scale, int spacing = 0);
// The mask grown by `radius` pixels all round, as if traced with a round brush.
Mask Dilate(const Mask& mask, int radius);
// The lettering's width in pixels at 1x: 8 per character of the code page.
int TextWidth(std::string_view utf8);

// Paints every set pixel of `mask` placed at (x, y) with `colour_at(mask_x, mask_y)`.
void PaintMask(Canvas& canvas, const Mask& mask, int x, int y,
               const std::function<int(int, int)>& colour_at);
void PaintMask(Canvas& canvas, const Mask& mask, int x, int y, uint8_t colour);

// Lettering with a dark outline of `outline` pixels and a drop shadow offset by `shadow`:
// the body gets `fill(mask_x, mask_y)`.
void PaintLettering(Canvas& canvas, const Mask& text, int x, int y, int outline,
                    uint8_t outline_colour, int shadow, uint8_t shadow_colour,
                    const std::function<int(int, int)>& fill);

// A raised (or sunken) frame `width` pixels thick: light on the top and left, dark on the
// bottom and right, or the other way round.
void Bevel(Canvas& canvas, int x, int y, int w, int h, int thickness, uint8_t light, uint8_t dark);

// The 8x16 font at 1x, one colour, with a transparent background.
void DrawText(Canvas& canvas, int x, int y, std::string_view utf8, uint8_t colour);

// A shape of w x h pixels: the pixels whose centre (x + 0.5, y + 0.5) is inside.
Mask ShapeMask(int w, int h, const std::function<bool(double, double)>& inside);
// Whether (x, y) lies inside the polygon (even-odd rule).
bool InPolygon(double x, double y, std::initializer_list<std::pair<double, double>> points);

}  // namespace karvonel::demo::art
