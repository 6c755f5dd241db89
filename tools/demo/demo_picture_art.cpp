/*
 * Draws into a canvas of palette indices, with one-bit masks carrying lettering and shapes. Text
 * is turned into a mask by magnifying font glyphs; PaintLettering can grow that mask for an
 * outline and shadow, and PaintMask puts it on the canvas. Colours come from ramps, which pick an
 * index by level or by a dithered fraction, while SetRamp fills the matching palette entries
 * separately. Writes are clipped to the canvas, and colour callbacks can leave a pixel as it was
 * by returning a negative number.
 */
#include "tools/demo/demo_picture_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "gfx/font_table.h"
#include "pc/codepage.h"

namespace karvonel::demo::art {
namespace {

// Magnifies a mask twice (EPX / Scale2x): a corner takes its two neighbours' value when they
// agree, which turns the font's stair steps into diagonals.
Mask Scale2x(const Mask& in) {
    Mask out(in.width * 2, in.height * 2);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const bool p = in.At(x, y);
            const bool a = in.At(x, y - 1);
            const bool b = in.At(x + 1, y);
            const bool c = in.At(x - 1, y);
            const bool d = in.At(x, y + 1);
            bool e0 = p, e1 = p, e2 = p, e3 = p;
            // A clear pixel with only its upper and left neighbours set gets just its top-left
            // quarter filled, and a set pixel in the opposite situation loses that quarter. The
            // two inequalities keep straight edges and line ends unchanged. Neighbours outside the
            // mask read as clear.
            if (c == a && c != d && a != b) e0 = a;
            if (a == b && a != c && b != d) e1 = b;
            if (d == c && d != b && c != a) e2 = c;
            if (b == d && b != a && d != c) e3 = d;
            if (e0) out.Set(2 * x, 2 * y);
            if (e1) out.Set(2 * x + 1, 2 * y);
            if (e2) out.Set(2 * x, 2 * y + 1);
            if (e3) out.Set(2 * x + 1, 2 * y + 1);
        }
    }
    return out;
}

// Scale3x, the three-times companion of Scale2x.
Mask Scale3x(const Mask& in) {
    Mask out(in.width * 3, in.height * 3);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const bool a = in.At(x - 1, y - 1), b = in.At(x, y - 1), c = in.At(x + 1, y - 1);
            const bool d = in.At(x - 1, y), e = in.At(x, y), f = in.At(x + 1, y);
            const bool g = in.At(x - 1, y + 1), h = in.At(x, y + 1), i = in.At(x + 1, y + 1);
            bool o[9] = {e, e, e, e, e, e, e, e, e};
            // When opposite neighbours match, the pixel is on a straight run or alone, so all nine
            // parts keep its value. The centre part, o[4], is never changed.
            if (b != h && d != f) {
                o[0] = d == b ? d : e;
                o[1] = (d == b && e != c) || (b == f && e != a) ? b : e;
                o[2] = b == f ? f : e;
                o[3] = (d == b && e != g) || (d == h && e != a) ? d : e;
                o[5] = (b == f && e != i) || (h == f && e != c) ? f : e;
                o[6] = d == h ? d : e;
                o[7] = (d == h && e != i) || (h == f && e != g) ? h : e;
                o[8] = h == f ? f : e;
            }
            for (int k = 0; k < 9; ++k) {
                if (o[k]) out.Set(3 * x + k % 3, 3 * y + k / 3);
            }
        }
    }
    return out;
}

// Larger factors are built by chaining the two magnifiers, so 5 and 7 cannot be made and throw.
// Scale 6 runs the threefold step first and doubles its result.
Mask Magnify(const Mask& mask, int scale) {
    switch (scale) {
        case 1: return mask;
        case 2: return Scale2x(mask);
        case 3: return Scale3x(mask);
        case 4: return Scale2x(Scale2x(mask));
        case 6: return Scale2x(Scale3x(mask));
        case 8: return Scale2x(Scale2x(Scale2x(mask)));
        default: throw std::invalid_argument("lettering scale must be 1, 2, 3, 4, 6 or 8");
    }
}

}  // namespace

// Each entry takes three bytes in a row, so index 5 writes bytes 15, 16 and 17. The index is not
// checked here.
void SetEntry(PcxPalette& palette, int index, Rgb colour) {
    palette[static_cast<size_t>(index) * 3] = colour.r;
    palette[static_cast<size_t>(index) * 3 + 1] = colour.g;
    palette[static_cast<size_t>(index) * 3 + 2] = colour.b;
}

// Levels past either end take the end entry: with first 16 and count 8, level 9 gives 23. The
// count must be at least 1 for the clamp to have a valid range.
uint8_t Ramp::Level(int level) const {
    return static_cast<uint8_t>(first + std::clamp(level, 0, count - 1));
}

uint8_t Ramp::Flat(double t) const {
    return Level(static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * (count - 1))));
}

uint8_t Ramp::Dithered(double t, int x, int y) const {
    const double v = std::clamp(t, 0.0, 1.0) * (count - 1);
    const int base = static_cast<int>(std::floor(v));
    // With 8 levels and t = 0.5, v is 3.5, so the 8 of 16 pattern cells with a threshold below 0.5
    // get level 4 and the others level 3. At t = 1 the fraction is 0, below the smallest
    // threshold, so the last level is kept.
    return Level(v - base > Bayer4(x, y) ? base + 1 : base);
}

void SetRamp(PcxPalette& palette, const Ramp& ramp, std::initializer_list<Rgb> stops) {
    const std::vector<Rgb> s(stops);
    for (int i = 0; i < ramp.count; ++i) {
        const double t = ramp.count == 1 ? 0.0 : static_cast<double>(i) / (ramp.count - 1);
        const double pos = t * static_cast<double>(s.size() - 1);
        // At least two stops are needed, as each entry mixes stop k with the next. The cap lets
        // the last entry use the final pair with f = 1. For 5 entries and 3 stops, entry 3 has pos
        // 1.5 and lies halfway between the second and third stops.
        const size_t k = std::min(static_cast<size_t>(pos), s.size() - 2);
        const double f = pos - static_cast<double>(k);
        auto mix = [&](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(a + (b - a) * f));
        };
        SetEntry(palette, ramp.first + i,
                 {mix(s[k].r, s[k + 1].r), mix(s[k].g, s[k + 1].g), mix(s[k].b, s[k + 1].b)});
    }
}

double Bayer4(int x, int y) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step keeps thresholds between 1/32 and 31/32, never 0 or 1. Masking with 3 repeats
    // the pattern: (5, 2) reads row 2, column 1, which is 11, and gives 11.5 / 16 = 0.71875.
    return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

Canvas::Canvas(int w, int h, uint8_t fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

// Outside the canvas this gives 0, which is also an ordinary palette index, so callers cannot tell
// the two apart.
uint8_t Canvas::Get(int x, int y) const {
    return Inside(x, y) ? pixels[static_cast<size_t>(y) * width + x] : 0;
}

void Canvas::Set(int x, int y, uint8_t colour) {
    if (Inside(x, y)) pixels[static_cast<size_t>(y) * width + x] = colour;
}

void Canvas::FillRect(int x, int y, int w, int h, uint8_t colour) {
    for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) {
            pixels[static_cast<size_t>(yy) * width + xx] = colour;
        }
    }
}

void Canvas::Paint(int x, int y, int w, int h, const std::function<int(int, int)>& colour_at) {
    for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) {
            // The callback runs only for pixels left after clipping.
            const int c = colour_at(xx, yy);
            if (c >= 0) pixels[static_cast<size_t>(yy) * width + xx] = static_cast<uint8_t>(c);
        }
    }
}

void Canvas::PaintRows(int y, int h, const std::function<int(int)>& colour_of_row) {
    for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy) {
        const int c = colour_of_row(yy);
        if (c >= 0) FillRect(0, yy, width, 1, static_cast<uint8_t>(c));
    }
}

// Copies every source pixel, index 0 included, so nothing in the source is transparent.
void Canvas::Blit(const Canvas& source, int x, int y) {
    for (int yy = 0; yy < source.height; ++yy) {
        for (int xx = 0; xx < source.width; ++xx) Set(x + xx, y + yy, source.Get(xx, yy));
    }
}

// The result is always w by h; any part beyond this canvas comes out as index 0.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) out.Set(xx, yy, Get(x + xx, y + yy));
    }
    return out;
}

// Counts after conversion, because one letter may take several bytes in UTF-8.
int TextWidth(std::string_view utf8) { return 8 * static_cast<int>(Utf8ToCodePage(utf8).size()); }

Mask TextMask(std::string_view utf8, int scale, int spacing) {
    const std::string text = Utf8ToCodePage(utf8);
    const auto& font = FontTable();
    const int n = static_cast<int>(text.size());
    // Each glyph is magnified on its own, inside a one-pixel margin, so that neighbouring
    // letters never melt together.
    const int cell = 8 * scale + spacing;
    // No spacing follows the last letter: 3 letters at scale 2 with spacing 1 have cells of 17 and
    // a width of 50. Empty text still gives a mask one column wide, with nothing set.
    Mask out(std::max(1, n * cell - spacing), 16 * scale);
    for (int i = 0; i < n; ++i) {
        Mask glyph(10, 18);
        // The cast matters where char is signed: codes above 127 would otherwise become negative
        // indices.
        const GlyphRows& rows = font[static_cast<uint8_t>(text[static_cast<size_t>(i)])];
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (rows[static_cast<size_t>(r)] & (0x80 >> c)) glyph.Set(c + 1, r + 1);
            }
        }
        const Mask big = Magnify(glyph, scale);
        for (int y = 0; y < 16 * scale; ++y) {
            for (int x = 0; x < 8 * scale; ++x) {
                // The one-pixel margin has grown to `scale` pixels, so the copy starts past it.
                if (big.At(x + scale, y + scale)) out.Set(i * cell + x, y);
            }
        }
    }
    return out;
}

Mask Dilate(const Mask& mask, int radius) {
    Mask out(mask.width + 2 * radius, mask.height + 2 * radius);
    // The extra radius rounds the brush out: for radius 2 the limit is 6, so (2, 1) with 5 is in
    // and (2, 2) with 8 is not. The result is larger by the radius on every side, so it must be
    // placed that much further up and left to line up with the original.
    const int r2 = radius * radius + radius;
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= r2) disc.emplace_back(dx, dy);
        }
    }
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.At(x, y)) continue;
            out.Set(x + radius, y + radius);
            // Only the edge's discs reach beyond the shape.
            if (mask.At(x - 1, y) && mask.At(x + 1, y) && mask.At(x, y - 1) && mask.At(x, y + 1)) {
                continue;
            }
            for (const auto& [dx, dy] : disc) out.Set(x + radius + dx, y + radius + dy);
        }
    }
    return out;
}

void PaintMask(Canvas& canvas, const Mask& mask, int x, int y,
               const std::function<int(int, int)>& colour_at) {
    for (int my = 0; my < mask.height; ++my) {
        for (int mx = 0; mx < mask.width; ++mx) {
            if (!mask.At(mx, my)) continue;
            // The callback gets mask coordinates, so a gradient stays with the shape wherever it
            // is placed.
            const int c = colour_at(mx, my);
            if (c >= 0) canvas.Set(x + mx, y + my, static_cast<uint8_t>(c));
        }
    }
}

void PaintMask(Canvas& canvas, const Mask& mask, int x, int y, uint8_t colour) {
    PaintMask(canvas, mask, x, y, [colour](int, int) { return colour; });
}

void PaintLettering(Canvas& canvas, const Mask& text, int x, int y, int outline,
                    uint8_t outline_colour, int shadow, uint8_t shadow_colour,
                    const std::function<int(int, int)>& fill) {
    const Mask grown = outline > 0 ? Dilate(text, outline) : text;
    // The order matters: each layer covers the one before, leaving the shadow and outline visible
    // only around the letters. The shadow is cast by the outlined shape, so outline 2 and shadow 3
    // put it at x + 1 and the outline at x - 2.
    if (shadow > 0) {
        PaintMask(canvas, grown, x - outline + shadow, y - outline + shadow, shadow_colour);
    }
    if (outline > 0) PaintMask(canvas, grown, x - outline, y - outline, outline_colour);
    PaintMask(canvas, text, x, y, fill);
}

void Bevel(Canvas& canvas, int x, int y, int w, int h, int thickness, uint8_t light, uint8_t dark) {
    for (int i = 0; i < thickness; ++i) {
        canvas.FillRect(x + i, y + i, w - 2 * i, 1, light);
        canvas.FillRect(x + i, y + i, 1, h - 2 * i, light);
        // Dark strips are drawn after light ones, so they take the top-right and bottom-left
        // corners of each ring.
        canvas.FillRect(x + i, y + h - 1 - i, w - 2 * i, 1, dark);
        canvas.FillRect(x + w - 1 - i, y + i, 1, h - 2 * i, dark);
    }
}

void DrawText(Canvas& canvas, int x, int y, std::string_view utf8, uint8_t colour) {
    PaintMask(canvas, TextMask(utf8, 1), x, y, colour);
}

Mask ShapeMask(int w, int h, const std::function<bool(double, double)>& inside) {
    Mask out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inside(x + 0.5, y + 0.5)) out.Set(x, y);
        }
    }
    return out;
}

bool InPolygon(double x, double y, std::initializer_list<std::pair<double, double>> points) {
    bool in = false;
    const std::vector<std::pair<double, double>> p(points);
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [xi, yi] = p[i];
        const auto [xj, yj] = p[j];
        // Each edge crossed to the right of the point flips the answer; in a square from 0 to 4,
        // point (1, 1) crosses only the right side and is inside. The first test also rules out
        // level edges, so the division never has a zero divisor, and it counts a vertex shared by
        // two edges consistently.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace karvonel::demo::art
