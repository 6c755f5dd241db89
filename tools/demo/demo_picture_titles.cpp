// The three full-screen title pictures, each in a palette of its own: the publisher's card
// (OB-VT.PCX), the almanac's title (ZKARV.PCX) and the copyright notice (TILOS.PCX).
//
// Backgrounds change colour from row to row, never within a row, and the lettering's shading
// depends on the row alone: PCX packs runs along rows, and these three must fit their
// entries.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pc/pc.h"
#include "tools/demo/demo_picture_set.h"

namespace karvonel::demo {
namespace {

using art::Canvas;
using art::Mask;
using art::Ramp;

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;

// A small deterministic generator for star fields and the like.
struct Lcg {
    uint32_t state = 1;
    // The state steps modulo 2^32 by unsigned wraparound, and the top 24 bits are returned because
    // the lowest bits of such a generator repeat after very few steps.
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // Gives 0 to n - 1. The remainder needs n above zero; zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// Lettering shaded like polished metal: bright above, a dark horizon line across the middle,
// brightening again below. `cap_top` and `cap_height` are the capitals' rows in the mask.
auto MetalFill(const Ramp& ramp, int cap_top, int cap_height) {
    // The ramp and both numbers are captured by value, since the lambda outlives this call. With
    // cap_top 24 and cap_height 72 the first branch falls from 1.0 on row 24 to about 0.46 on row
    // 61; row 62 then drops to about 0.23, which makes the hard horizon line, and the shade climbs
    // towards 0.82 at the foot.
    return [ramp, cap_top, cap_height](int, int my) {
        const double t = (my - cap_top) / static_cast<double>(cap_height);
        if (t < 0.52) return static_cast<int>(ramp.Flat(1.0 - 0.55 * t / 0.52));
        return static_cast<int>(ramp.Flat(0.22 + 0.6 * (t - 0.52) / 0.48));
    };
}

// Hands back the mask and, through `x`, the left column that centres it. The caller's old `x` is
// overwritten, and a mask wider than the screen gives a negative one.
Mask Centred(std::string_view text, int scale, int spacing, int& x) {
    Mask m = art::TextMask(text, scale, spacing);
    x = (kWidth - m.width) / 2;
    return m;
}

}  // namespace

Picture PublisherTitle() {
    Picture pic{Canvas(kWidth, kHeight)};
    PcxPalette& p = pic.palette;
    // Each ramp is a first palette index and a length, laid end to end: sky 16 to 79, gold to 111,
    // water to 143, silver to 159, sun to 191, glow to 199. Lengthening one means moving those
    // after it, and all must end below 224, where the role colours resume.
    const Ramp sky{16, 64};
    const Ramp gold{80, 32};
    const Ramp water{112, 32};
    const Ramp silver{144, 16};
    const Ramp sun{160, 32};
    const Ramp glow{192, 8};
    art::SetRamp(
        p, sky,
        {{2, 2, 12}, {8, 8, 40}, {36, 16, 74}, {110, 36, 96}, {214, 92, 84}, {255, 176, 110}});
    art::SetRamp(p, gold,
                 {{36, 18, 2}, {120, 70, 10}, {226, 166, 50}, {255, 236, 150}, {255, 255, 235}});
    art::SetRamp(p, water, {{2, 2, 10}, {14, 10, 40}, {52, 24, 76}, {120, 50, 90}});
    art::SetRamp(p, silver, {{24, 22, 40}, {130, 130, 160}, {245, 245, 255}});
    art::SetRamp(p, sun, {{200, 40, 90}, {250, 110, 70}, {255, 200, 90}, {255, 248, 190}});
    art::SetRamp(p, glow, {{20, 8, 40}, {90, 30, 90}});
    SetRoleColours(p);
    Canvas& c = pic.canvas;

    constexpr int kHorizon = 318;
    constexpr int kSunX = 320;
    constexpr int kSunY = kHorizon;
    constexpr int kSunR = 118;
    // Sky and sea.
    c.PaintRows(0, kHeight, [&](int y) {
        // The exponent keeps the upper sky dark and crowds the bright colours near the horizon:
        // halfway down, 0.5 to the power 1.6 is only about 0.33 of the ramp.
        if (y < kHorizon) return static_cast<int>(sky.Flat(std::pow(y / double(kHorizon), 1.6)));
        return static_cast<int>(
            water.Flat(0.85 - 0.75 * (y - kHorizon) / double(kHeight - kHorizon)));
    });
    // Stars, thinning out towards the horizon.
    Lcg rng{20240601u};
    for (int i = 0; i < 260; ++i) {
        const int x = rng.Below(kWidth);
        // The power pushes stars upwards: a draw of 500 lands on row 74 of a possible 257, and
        // none comes within 60 rows of the horizon.
        const int y = static_cast<int>(std::pow(rng.Below(1000) / 1000.0, 1.8) * (kHorizon - 60));
        // Runs from 6 to 15, so it stays inside silver's 16 levels, and the arms of the brightest
        // stars, 6 levels lower, get 8 or 9.
        const int bright = 6 + rng.Below(10);
        c.Set(x, y, silver.Level(bright));
        if (bright > 13 && i % 3 == 0) {
            for (int d : {-1, 1}) {
                c.Set(x + d, y, silver.Level(bright - 6));
                c.Set(x, y + d, silver.Level(bright - 6));
            }
        }
    }
    // The sun sinking into the sea, cut by widening bars towards its foot.
    c.Paint(kSunX - kSunR, kSunY - kSunR, 2 * kSunR + 1, kSunR, [&](int x, int y) {
        const double dy = kSunY - y;
        if (std::hypot(x + 0.5 - kSunX, dy) > kSunR) return -1;
        const double depth = 1 - dy / kSunR;  // 0 at the top, 1 at the horizon
        if (depth > 0.45) {
            const int period = 14;
            // The cut grows from 0 rows to 8 in each period of 14. On the row above the horizon
            // the depth is about 0.99, which gives 8, so the sky shows through there.
            const int gap = static_cast<int>((depth - 0.45) * 16);
            if ((kSunY - y) % period < gap) return -1;
        }
        return static_cast<int>(sun.Flat(1 - depth));
    });
    // Its reflection: broken strokes on the water that narrow with distance.
    for (int y = kHorizon + 2; y < kHeight; y += 3) {
        const double d = (y - kHorizon) / double(kHeight - kHorizon);
        const int half =
            static_cast<int>(kSunR * (0.9 - 0.55 * d) * (0.75 + 0.25 * std::sin(y * 0.7)));
        const int shift = static_cast<int>(6 * std::sin(y * 0.31));
        // y / 3 rises by one per stroke, so heights alternate between 1 and 2 rows and at least
        // one row of water stays visible between strokes. The sideways shift stays within 5
        // pixels.
        c.FillRect(kSunX - half + shift, y, 2 * half, 1 + (y / 3) % 2, sun.Flat(0.55 - 0.45 * d));
    }

    // The publisher's name.
    int x = 0;
    const Mask name = Centred("OB-VT", 8, 10, x);
    const int name_y = 28;  // capitals on mask rows 24..95
    const Mask halo = art::Dilate(name, 9);
    // The halo mask reaches 9 pixels further on every side, hence the offset of 9 back to line up
    // with the name. It has to go down before the lettering, or it would cover it.
    art::PaintMask(c, halo, x - 9, name_y - 9, glow.Level(2));
    art::PaintLettering(c, name, x, name_y, 3, gold.Level(2), 5, glow.Level(0),
                        MetalFill(gold, 24, 72));
    // A thin highlight along the top of each stroke.
    art::PaintMask(c, name, x, name_y, [&](int mx, int my) {
        // A pixel that also has ink two rows above is skipped, so just the top two rows of a
        // stroke take the brightest gold.
        return name.At(mx, my - 2) ? -1 : static_cast<int>(gold.Level(31));
    });

    int sub_x = 0;
    const Mask presents = Centred("bemutatja", 3, 4, sub_x);
    art::PaintLettering(
        c, presents, sub_x, 150, 2, glow.Level(0), 3, glow.Level(0),
        [&](int, int my) { return static_cast<int>(silver.Level(my < 30 ? 15 : 11)); });

    int tag_x = 0;
    const Mask tagline = Centred("elektronikus kiadványok", 2, 0, tag_x);
    art::PaintLettering(c, tagline, tag_x, 430, 1, water.Level(0), 0, 0,
                        [&](int, int) { return static_cast<int>(silver.Level(12)); });
    return pic;
}

Picture AlmanacTitle() {
    Picture pic{Canvas(kWidth, kHeight)};
    PcxPalette& p = pic.palette;
    const Ramp ground{16, 64};
    const Ramp gold{80, 32};
    const Ramp page{112, 32};
    const Ramp leather{144, 16};
    const Ramp ink{160, 16};
    const Ramp ray{176, 16};
    art::SetRamp(p, ground, {{2, 6, 16}, {8, 26, 50}, {16, 52, 84}, {30, 80, 110}});
    art::SetRamp(p, gold,
                 {{36, 18, 2}, {120, 70, 10}, {226, 166, 50}, {255, 236, 150}, {255, 255, 235}});
    art::SetRamp(p, page, {{90, 70, 40}, {180, 150, 100}, {236, 220, 180}, {255, 250, 232}});
    art::SetRamp(p, leather, {{30, 6, 4}, {100, 24, 16}, {170, 60, 36}});
    art::SetRamp(p, ink, {{40, 30, 20}, {150, 130, 100}});
    // The ray ramp starts at the ground ramp's third colour, so the far ends of the rays sink into
    // the background.
    art::SetRamp(p, ray, {{16, 52, 84}, {44, 96, 128}});
    SetRoleColours(p);
    Canvas& c = pic.canvas;

    c.PaintRows(0, kHeight, [&](int y) {
        const double t = y / double(kHeight - 1);
        // The sine is 0 at the top and bottom edges, leaving 0.15 there, and about 0.71 midway.
        // The last factor moves the brightest row slightly below the middle.
        return static_cast<int>(ground.Flat(0.15 + 0.7 * std::sin(t * 3.14159) * (0.6 + 0.4 * t)));
    });

    // Rays of light fanning up from the open book.
    constexpr double kBookX = 320;
    constexpr double kBookY = 410;
    c.Paint(0, 200, kWidth, 230, [&](int x, int y) {
        // y is subtracted from the book's row so that angles count upwards from the right-hand
        // horizontal.
        const double a = std::atan2(kBookY - y, x + 0.5 - kBookX);
        const double r = std::hypot(x + 0.5 - kBookX, kBookY - y);
        if (r < 40 || r > 330 || a < 0.25 || a > 2.9) return -1;
        // Angles from 0.25 to 2.9 give wedges 0 to 9, each about 17 degrees wide. The odd ones are
        // painted, which makes five rays with gaps between them.
        const int wedge = static_cast<int>(a * 9 / 2.65);
        if (wedge % 2 == 0) return -1;
        return static_cast<int>(ray.Flat(1.0 - r / 330));
    });

    // The open book: a leather cover, two curved pages with lines of text, a ribbon.
    auto page_top = [](double dx) { return 292 - 26 * std::sin(std::min(1.0, dx / 200) * 1.5708); };
    c.Paint(0, 240, kWidth, 220, [&](int x, int y) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double dx = std::abs(px - kBookX);
        const double top = page_top(dx);
        const double bottom = top + 132 + 8 * (1 - dx / 200);
        // Cover, a little larger than the pages.
        if (dx <= 212 && py >= top - 4 + 10 && py <= bottom + 10) {
            const bool in_page = dx <= 200 && py >= top && py <= bottom;
            // Page pixels fall through to the code below, so the cover shows just as a border: 12
            // pixels at the sides and 10 underneath.
            if (!in_page) {
                if (dx > 210 || py > bottom + 8) return static_cast<int>(leather.Level(2));
                return static_cast<int>(leather.Flat(0.75 - 0.4 * (py - top) / 150));
            }
        }
        if (dx > 200 || py < top || py > bottom) return -1;
        // Pages: shaded towards the gutter, with the page block's edge at the outside.
        const double shade = 0.45 + 0.5 * std::pow(std::min(1.0, dx / 60), 0.5);
        if (dx > 196) return static_cast<int>(page.Level(8 + (y % 2) * 4));
        // Lines of text.
        const double line = py - top - 18;
        const int line_no = static_cast<int>(line / 9);
        const double in_line = line - line_no * 9;
        // `line > 0` is needed because the cast truncates towards zero, so rows just above the
        // first line also get number 0 and would be inked. Measuring from `top` makes the text
        // follow the page's curve.
        if (line > 0 && line_no < 12 && in_line < 2 && dx > 18 && dx < 182) {
            // Two sine waves of different length leave irregular gaps where their sum is -0.9 or
            // less. The line number shifts their phase so that the gaps do not line up down the
            // page.
            const double word = std::sin(px * 0.55 + line_no * 2.1) + std::sin(px * 0.21 + line_no);
            const bool short_last = line_no == 11 && dx > 110;
            if (word > -0.9 && !short_last) return static_cast<int>(ink.Level(in_line < 1 ? 4 : 7));
        }
        return static_cast<int>(page.Flat(shade - 0.12 * (py - top) / 140));
    });
    // The ribbon bookmark hanging from the gutter.
    c.Paint(316, 420, 10, 36, [&](int x, int y) {
        // The length shrinks by 2 rows per column from the centre, 34 at x 320 and 26 at x 316,
        // which gives the ribbon a pointed end.
        const int len = 34 - std::abs(x - 320) * 2;
        if (y - 420 > len) return -1;
        return static_cast<int>(leather.Level(x < 320 ? 13 : 10));
    });

    // Title and subtitle.
    int x = 0;
    const Mask title = Centred("KARVONEL", 8, 2, x);
    art::PaintLettering(c, title, x, 20, 3, gold.Level(1), 6, ground.Level(0),
                        MetalFill(gold, 24, 72));
    art::PaintMask(c, title, x, 20, [&](int mx, int my) {
        return title.At(mx, my - 2) ? -1 : static_cast<int>(gold.Level(31));
    });
    int sub_x = 0;
    const Mask subtitle = Centred("elektronikus évkönyv", 3, 0, sub_x);
    art::PaintLettering(c, subtitle, sub_x, 134, 2, ground.Level(0), 3, ground.Level(2),
                        [&](int, int my) { return static_cast<int>(page.Flat(1.0 - my / 96.0)); });
    // A gilt rule between title and book.
    for (int xx = 120; xx < 520; ++xx) {
        const int fade = std::abs(xx - 320);
        // Whole-number division fades the rule in steps, from level 26 in the middle to 10 at the
        // ends, so equal pixels still form runs.
        c.Set(xx, 196, gold.Level(26 - fade / 12));
        c.Set(xx, 197, gold.Level(14 - fade / 20));
    }

    // A double gilt frame around the whole picture.
    for (int i = 0; i < 2; ++i) {
        const int inset = 8 + i * 6;
        art::Bevel(c, inset, inset, kWidth - 2 * inset, kHeight - 2 * inset, 2, gold.Level(26),
                   gold.Level(9));
    }
    return pic;
}

Picture CopyrightNotice() {
    Picture pic{Canvas(kWidth, kHeight)};
    PcxPalette& p = pic.palette;
    const Ramp ground{16, 32};
    // The headline below repeats this ramp's first index, 48, as a plain number, so moving the
    // ramp means changing it there too.
    const Ramp red{48, 32};
    const Ramp grey{80, 16};
    const Ramp cream{96, 16};
    const Ramp gold{112, 16};
    art::SetRamp(p, ground, {{4, 2, 6}, {26, 6, 14}, {48, 10, 20}});
    art::SetRamp(p, red, {{50, 0, 0}, {160, 10, 10}, {240, 50, 40}, {255, 200, 180}});
    art::SetRamp(p, grey, {{20, 20, 26}, {140, 140, 150}, {250, 250, 255}});
    art::SetRamp(p, cream, {{80, 66, 50}, {255, 244, 214}});
    art::SetRamp(p, gold, {{60, 36, 6}, {220, 160, 50}, {255, 244, 190}});
    SetRoleColours(p);
    Canvas& c = pic.canvas;

    c.PaintRows(0, kHeight, [&](int y) {
        const double t = std::abs(y - 200) / 280.0;
        return static_cast<int>(ground.Flat(0.9 - 0.85 * t));
    });

    // A copied page under a prohibition sign.
    constexpr int kSignX = 320;
    constexpr int kSignY = 140;
    for (int sheet = 0; sheet < 2; ++sheet) {
        const int left = kSignX - 36 + sheet * 16;
        const int top = kSignY - 50 + sheet * 14;
        c.FillRect(left - 1, top - 1, 58, 78, grey.Level(1));
        c.Paint(left, top, 56, 76, [&](int xx, int yy) {
            // The skipped triangle keeps the dark rectangle drawn just before, which is what makes
            // the corner look folded.
            if (xx - left > 40 && yy - top < 56 - (xx - left)) return -1;  // folded corner
            const int row = yy - top - 12;
            // The test for `row >= 0` comes first because a negative remainder would also be below
            // 2 and would print lines in the top margin.
            if (row >= 0 && row % 8 < 2 && xx - left > 7 && xx - left < 48 && row < 52) {
                return static_cast<int>(grey.Level(6));
            }
            return static_cast<int>(grey.Level(sheet == 0 ? 11 : 14));
        });
    }
    // The sign goes over the finished sheets, and -1 between ring and bar lets them show through.
    c.Paint(kSignX - 80, kSignY - 80, 161, 161, [&](int xx, int yy) {
        const double dx = xx + 0.5 - kSignX - 0.5;
        const double dy = yy + 0.5 - kSignY - 0.5;
        const double r = std::hypot(dx, dy);
        if (r > 78) return -1;
        const double along = (dx + dy) * 0.7071;   // across the bar
        // Multiplying by 0.7071, one over the square root of 2, turns dx - dy into a true distance
        // from the falling diagonal. At dy 0, dx 12 gives 8.5 and is in the bar, while dx 13 gives
        // 9.2 and is not.
        const double across = (dx - dy) * 0.7071;  // distance from the bar's axis
        const bool ring = r > 62;
        const bool bar = std::abs(across) < 9 && r <= 62;
        if (!ring && !bar) return -1;
        if (r > 76.5) return static_cast<int>(red.Level(4));
        (void)along;
        return static_cast<int>(red.Flat(0.75 - 0.35 * dy / 78));
    });

    int x = 0;
    const Mask headline = Centred("A MÁSOLÁS TILOS!", 4, 2, x);
    art::PaintLettering(
        c, headline, x, 218, 2, ground.Level(0), 4, ground.Level(0), [](int, int my) {
            const double t = (my - 12) / 36.0;
            // Rows above the capitals, where accents sit, make t negative: row 0 would give 33 and
            // so index 81, which is already grey. The clamp holds it at 31, the last red.
            return static_cast<int>(48 + std::clamp(static_cast<int>(29 - 12 * t), 0, 31));
        });

    const char* lines[] = {
        "Ez a kiadvány szerzői jogi védelem alatt áll.",
        "Bármely részének másolása, terjesztése vagy",
        "átdolgozása csak a kiadó írásos engedélyével",
        "lehetséges.",
    };
    int y = 300;
    for (const char* line : lines) {
        const Mask m = art::TextMask(line, 1);
        const int lx = (kWidth - m.width) / 2;
        art::PaintLettering(c, m, lx, y, 0, 0, 1, ground.Level(0),
                            [&](int, int) { return static_cast<int>(cream.Level(14)); });
        // The four lines start on rows 300 to 360. The rule on row 396 and the rights line on 408
        // are fixed and do not follow `y`, so longer text would run into them.
        y += 20;
    }
    const Mask rights = art::TextMask("(c) OB-VT   Minden jog fenntartva.", 1);
    art::PaintLettering(c, rights, (kWidth - rights.width) / 2, 408, 0, 0, 1, ground.Level(0),
                        [&](int, int) { return static_cast<int>(gold.Level(12)); });
    for (int xx = 170; xx < 470; ++xx) c.Set(xx, 396, gold.Level(8 - std::abs(xx - 320) / 40));
    return pic;
}

}  // namespace karvonel::demo
