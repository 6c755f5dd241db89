// The editorial team: ten stylised busts, drawn in the reader's palette since the pages
// show them inline. Each is a set of shaded shapes, lit from the upper left.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "tools/demo/demo_picture_set.h"

namespace karvonel::demo {
namespace {

using art::Canvas;
using art::Ramp;
using namespace reader;

// Draws one bust at a time in palette indices. Portrait checks the number, takes that member's row
// from the table, dithers a backdrop, has PaintFigure lay the figure over it and adds the frame
// last. PaintFigure works from back to front, so a later shape overwrites an earlier one and the
// order of its blocks decides what hides what. Each shape is a lambda run over a bounding box,
// which tests the pixel's centre and gives a palette index, or -1 where the shape does not cover
// the pixel.
enum class Hair { kShort, kLong, kBald, kBun, kCurly, kParted, kBob };

// The table in MemberLook fills these fields by position, so inserting or moving one shifts the
// values of the rows. The five bools sit side by side, and swapping two of them still compiles.
struct Member {
    Ramp skin = kSkin;
    double skin_tone = 0.0;  // shifts the skin ramp: negative darker
    Hair hair = Hair::kShort;
    Ramp hair_ramp = kHair;
    double hair_tone = 0.3;  // 0 black .. 1 the ramp's lightest
    Ramp clothes = kNavy;
    Ramp backdrop = kTeal;
    bool glasses = false;
    bool beard = false;
    bool moustache = false;
    bool tie = false;
    bool earrings = false;
    double face_width = 21;  // half widths of the head, pixels
    double face_height = 27;
};

// Members count from 1, so member 1 is row 0. The caller must keep the number within 1 to 10, as
// Portrait does before it calls. The reference stays valid because the table is static.
const Member& MemberLook(int member) {
    static const Member kMembers[10] = {
        // 1: the editor-in-chief: grey hair, glasses, tie.
        {kSkin, 0.0, Hair::kParted, kGrey, 0.72, kNavy, kTeal, true, false, false, true, false, 21,
         27},
        // 2: long dark hair, earrings.
        {kSkin, 0.05, Hair::kLong, kHair, 0.18, kRed, kViolet, false, false, false, false, true, 19,
         26},
        // 3: bald with a grey fringe and a beard.
        {kSkin, -0.05, Hair::kBald, kGrey, 0.55, kWood, kParchment, false, true, false, false,
         false, 22, 27},
        // 4: a bun, glasses.
        {kSkin, 0.08, Hair::kBun, kHair, 0.62, kGreen, kSky, true, false, false, false, true, 19,
         26},
        // 5: curly black hair, darker skin.
        {kDarkSkin, 0.0, Hair::kCurly, kHair, 0.05, kTeal, kParchment, false, false, false, false,
         false, 21, 27},
        // 6: short brown hair, moustache, tie.
        {kSkin, -0.02, Hair::kShort, kHair, 0.40, kGrey, kNavy, false, false, true, true, false, 22,
         28},
        // 7: a blond bob.
        {kSkin, 0.1, Hair::kBob, kHair, 0.92, kViolet, kTeal, false, false, false, false, true, 19,
         26},
        // 8: short dark hair, glasses, beard.
        {kSkin, -0.08, Hair::kShort, kHair, 0.12, kGreen, kViolet, true, true, false, false, false,
         21, 27},
        // 9: long auburn hair.
        {kSkin, 0.06, Hair::kLong, kWood, 0.55, kNavy, kGreen, false, false, false, false, true, 19,
         26},
        // 10: parted fair hair, tie.
        {kSkin, 0.0, Hair::kParted, kHair, 0.78, kRed, kSky, false, false, false, true, false, 21,
         27},
    };
    return kMembers[member - 1];
}

// Canvas pixels, which the whole figure hangs from. Shapes sample at x + 0.5, so columns 51 and 52
// lie at 51.5 and 52.5, evenly on both sides of the centre.
constexpr double kCx = 52;  // the head's centre
constexpr double kCy = 54;

// Lambert light from the upper left on a sphere-like surface with normal (nx, ny).
double Light(double nx, double ny) {
    // Points outside the unit circle do get here: the curls reach past the ellipse that their
    // shade is scaled to. Without the clamp the square root would be NaN there.
    const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    // Very nearly a unit vector, so a normal within the unit circle gives at most about 1. The y
    // axis points down, hence the negative ly for light from above. A surface facing the viewer,
    // normal (0, 0), gets 0.70.
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    return std::max(0.0, nx * lx + ny * ly + nz * lz);
}

// The normalised radius of (x, y) in the ellipse, 1 on its edge.
double EllipseRadius(double x, double y, double cx, double cy, double rx, double ry) {
    return std::hypot((x - cx) / rx, (y - cy) / ry);
}

// Paints the pixels from (x0, y0) to (x1, y1), with a margin, from `colour_at`.
void PaintBox(Canvas& c, double x0, double y0, double x1, double y1,
              const std::function<int(int, int)>& colour_at) {
    // The box only has to enclose the shape, since the lambda decides what is covered. Its right
    // and bottom are inclusive, hence the + 1 below: 28.9 to 75.1 becomes 26 to 78, 53 columns.
    const int left = static_cast<int>(std::floor(x0)) - 2;
    const int top = static_cast<int>(std::floor(y0)) - 2;
    const int right = static_cast<int>(std::ceil(x1)) + 2;
    const int bottom = static_cast<int>(std::ceil(y1)) + 2;
    c.Paint(left, top, right - left + 1, bottom - top + 1, colour_at);
}

// Paints `member` into c (already holding the backdrop).
void PaintFigure(Canvas& c, const Member& m) {
    // The drawn head is a little larger than the table says: 21 by 27 becomes 23.1 by 29.16, which
    // puts the crown at 24.84.
    const double rx = m.face_width * 1.1;
    const double ry = m.face_height * 1.08;
    const double top = kCy - ry;  // crown of the head

    auto skin = [&](double t, int x, int y) {
        // The cast keeps the result an int. The shape lambdas also return -1, and a lambda whose
        // returns deduce different types does not compile.
        return static_cast<int>(m.skin.Dithered(t + m.skin_tone, x, y));
    };
    auto hair = [&](double t, int x, int y) {
        // The tone sets the base and the light adds less on top, so dark hair stays dark even
        // where it is lit. With t at 0.5, tone 0.05 gives 0.215 and tone 0.92 gives 0.911.
        return static_cast<int>(m.hair_ramp.Dithered(m.hair_tone * 0.8 + t * 0.35, x, y));
    };

    // Hair that falls behind the head and onto the shoulders.
    if (m.hair == Hair::kLong || m.hair == Hair::kBob) {
        // Rows where the hair ends. For a 19 by 26 face the chin is at about 82, so a bob stops
        // just below it and long hair runs on over the shoulder line at 96.
        const double bottom = m.hair == Hair::kLong ? 118 : 84;
        PaintBox(c, kCx - rx - 30, kCy - 6, kCx + rx + 30, bottom + 1, [&](int x, int y) {
            const double px = x + 0.5, py = y + 0.5;
            // Long hair widens by 0.18 pixels a row on each side, so 50 rows below the head's
            // centre it is 9 pixels wider there. A bob keeps its width.
            const double half = rx + 7 + (py - kCy) * (m.hair == Hair::kLong ? 0.18 : 0.0);
            if (py < kCy - 4 || py > bottom || std::abs(px - kCx) > half) return -1;
            // Slants off the lower corners over the last 6 rows: one pixel above the bottom, 6
            // pixels are cut from each side.
            if (bottom - py < 6 && std::abs(px - kCx) > half - (6 - (bottom - py)) * 1.2) return -1;
            const double n = (px - kCx) / half;
            // Depends on the column alone, so it makes upright strands about 5 pixels apart.
            const double strand = 0.08 * std::sin(px * 1.3);
            return hair(0.15 + 0.25 * Light(n * 0.9, -0.2) + strand, x, y);
        });
    }

    // Shoulders and chest.
    const double shoulder_y = kCy + ry + 14;
    PaintBox(c, 0, shoulder_y - 8, c.width, c.height, [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        // Square shoulders: a superellipse, flatter across than down.
        const double ex = std::abs(px - kCx) / 50;
        // The body is centred 30 below shoulder_y and is 36 high each way, so its top lies 6 above
        // shoulder_y. The box starts 8 above to take it in.
        const double ey = std::abs(py - shoulder_y - 30) / 36;
        // The outer exponent does not move the edge, where r is 1 whatever its value; it only sets
        // how r falls off inside, and so how thick the dark rim below turns out.
        const double r = std::pow(std::pow(ex, 3.0) + std::pow(ey, 2.0), 1 / 2.4);
        if (r > 1) return -1;
        if (r > 0.975) return static_cast<int>(m.clothes.Level(1));
        const double nx = (px - kCx) / 50;
        const double ny = (py - shoulder_y - 30) / 36;
        return static_cast<int>(m.clothes.Dithered(0.18 + 0.6 * Light(nx, ny * 0.8), x, y));
    });

    // Shirt collar in a V, with a tie when worn.
    PaintBox(c, kCx - 14, kCy + ry, kCx + 14, kCy + ry + 30, [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        const double depth = m.tie ? 26 : 16;
        const double dy = py - (kCy + ry + 2);
        if (dy < 0 || dy > depth) return -1;
        // Half the width of the V, from 13 at the top to 0 at the depth. With a tie the depth is
        // 26, so 13 rows down it is 6.5.
        const double half = 13 - dy * 13 / depth;
        const double dx = std::abs(px - kCx);
        if (dx > half) return -1;
        // The tie widens slowly downwards, but the V's own test comes first. From about 18 rows
        // down the V is the narrower of the two and trims the tie to a point.
        if (m.tie && dx < 2.5 + dy * 0.08 && dy > 3) {
            return static_cast<int>(kRed.Dithered(0.45 - 0.15 * (px - kCx) / 3, x, y));
        }
        if (dx > half - 1) return static_cast<int>(kGrey.Level(8));
        return static_cast<int>(kGrey.Dithered(0.85 - 0.1 * dy / depth, x, y));
    });

    // Neck, in the head's shadow at its top.
    PaintBox(c, kCx - 10, kCy + ry - 9, kCx + 10, kCy + ry + 9, [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        const double dx = std::abs(px - kCx);
        const double neck_top = kCy + ry - 8;
        // The neck ends in a point over the collar: 8 pixels below the chin in the middle, but
        // only 1.7 at 9 pixels to the side. It has to follow the collar, or the shirt would cover
        // it.
        const double neck_bottom = kCy + ry + 8 - dx * 0.7;
        if (py < neck_top || py > neck_bottom || dx > 9) return -1;
        if (dx > 8) return skin(0.2, x, y);
        return skin(0.30 + 0.25 * (py - neck_top) / 16 - 0.1 * (px - kCx) / 9, x, y);
    });

    // Ears.
    for (int side : {-1, 1}) {
        // The ear's centre is one pixel inside the head's widest point. The head is painted later
        // and hides the inner half, leaving about 3.5 pixels showing.
        const double ex = kCx + side * (rx - 1);
        PaintBox(c, ex - 5, kCy - 5, ex + 5, kCy + 11, [&](int x, int y) {
            const double r = EllipseRadius(x + 0.5, y + 0.5, ex, kCy + 3, 4.5, 7);
            if (r > 1) return -1;
            if (r > 0.8) return skin(0.25, x, y);
            // The left ear faces the light and gets 0.62, the right one 0.38.
            return skin(0.5 - side * 0.12, x, y);
        });
        if (m.earrings) {
            PaintBox(c, ex + side - 3, kCy + 9, ex + side + 3, kCy + 15, [&](int x, int y) {
                const double r = std::hypot(x + 0.5 - (ex + side), y + 0.5 - (kCy + 12));
                if (r > 2.2) return -1;
                return static_cast<int>(kGold.Level(r < 1 ? 15 : 11));
            });
        }
    }

    // The head.
    PaintBox(c, kCx - rx, kCy - ry, kCx + rx, kCy + ry, [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        // A jaw narrower than the brow.
        const double narrowing = py > kCy ? 1 - 0.16 * (py - kCy) / ry : 1;
        // At the chin the width has shrunk by 16 percent. Halfway down a head with rx 23.1, the
        // half width is about 18.4 instead of 20.
        const double r = EllipseRadius(px, py, kCx, kCy, rx * narrowing, ry);
        if (r > 1) return -1;
        if (r > 1 - 1.2 / rx) return skin(0.18, x, y);
        const double nx = (px - kCx) / (rx * narrowing);
        const double ny = (py - kCy) / ry;
        return skin(0.22 + 0.72 * Light(nx, ny), x, y);
    });

    // Hair on top of the head.
    PaintBox(c, kCx - rx - 6, kCy - ry - 15, kCx + rx + 6, kCy + 16, [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        const double dx = px - kCx;
        // Slightly larger than the head, by 2.5 across and 3 down, so the hair stands out beyond
        // the skull and covers its dark rim.
        const double r = EllipseRadius(px, py, kCx, kCy, rx + 2.5, ry + 3);
        const double nx = dx / (rx + 2.5);
        const double ny = (py - kCy) / (ry + 3);
        const double shade = 0.15 + 0.5 * Light(nx, ny) + 0.08 * std::sin(px * 0.9 + py * 0.3);
        switch (m.hair) {
            case Hair::kBald: {
                // A fringe above the ears only.
                if (r > 1 || std::abs(dx) < rx - 6 || py < kCy - 12 || py > kCy + 4) return -1;
                return hair(shade, x, y);
            }
            case Hair::kCurly: {
                const double angle = std::atan2(py - kCy, dx);
                // The absolute sine gives 14 bumps round the full circle, each swelling the
                // outline by up to 7 percent.
                const double bump = 1 + 0.07 * std::abs(std::sin(angle * 7));
                if (EllipseRadius(px, py, kCx, kCy - 2, (rx + 4) * bump, (ry + 3) * bump) > 1)
                    return -1;
                const double line = kCy - ry * 0.45 + 0.15 * dx * dx / rx;
                if (py > line && std::abs(dx) < rx - 3) return -1;
                if (py > kCy - 2) return -1;
                const double curl = 0.18 * std::sin(px * 1.7) * std::sin(py * 1.7);
                return hair(shade + curl, x, y);
            }
            case Hair::kBun: {
                // A ball of radius 9 centred 3 above the crown, so it rises 12 above the head; the
                // box starts 15 above to hold it. Pixels outside the ball leave the switch and get
                // the ordinary cap of hair.
                const double bun = std::hypot(px - kCx, py - (top - 3));
                if (bun <= 9) return hair(0.2 + 0.5 * Light(dx / 9, (py - top + 3) / 9), x, y);
                break;
            }
            default: break;
        }
        if (m.hair == Hair::kBald) return -1;
        if (r > 1) return -1;
        // The hairline: lower at the sides, with a parting for some.
        double line = kCy - ry * 0.5 + 0.05 * dx * dx / rx * 1.6;
        // A positive offset lowers the hairline. Left of the parting it drops by 3; from the
        // parting at -6 it goes from 1 lower to 1.5 higher at 8 pixels right of centre, as if
        // combed across.
        if (m.hair == Hair::kParted)
            line += dx > -6 ? 2.5 * std::max(0.0, 1 - std::abs(dx + 6) / 14) - 1.5 : 3;
        if (m.hair == Hair::kBob || m.hair == Hair::kLong) line = kCy - ry * 0.42 + 0.03 * dx * dx;
        // Strips at the edge of the head that carry on below the hairline: to just above the
        // centre for short and parted hair, and 14 below it for the others that get this far.
        const bool sides = std::abs(dx) > rx - 4 &&
                           py < kCy + (m.hair == Hair::kShort || m.hair == Hair::kParted ? -2 : 14);
        if (py > line && !sides) return -1;
        if (m.hair == Hair::kParted && std::abs(dx + 6) < 0.8 && py < line) {
            return hair(0.02, x, y);
        }
        return hair(shade, x, y);
    });

    // The face: brows, eyes, nose, mouth.
    const double eye_y = kCy + 3;
    for (int side : {-1, 1}) {
        const double ex = kCx + side * 8.5;
        PaintBox(c, ex - 6, eye_y - 9, ex + 6, eye_y + 3, [&](int x, int y) {
            const double px = x + 0.5, py = y + 0.5;
            const double dx = px - ex;
            const double dy = py - eye_y;
            // Brow: a short arch.
            const double brow = eye_y - 6 - 1.2 * std::cos(dx / 4);
            if (std::abs(dx) < 4.5 && std::abs(py - brow) < 1) {
                // Truncated, so a tone of 0.72 gives level 5.
                return static_cast<int>(m.hair_ramp.Level(static_cast<int>(m.hair_tone * 8)));
            }
            const double r = std::hypot(dx / 3.6, dy / 2.1);
            if (r > 1) return -1;
            // The shift of 0.3 is the same for both eyes, not mirrored, so they look in the same
            // direction.
            if (std::abs(dx - 0.3) < 1.3 && std::abs(dy) < 1.6)
                return static_cast<int>(kNavy.Level(0));
            if (dy < -1.2) return skin(0.2, x, y);  // the upper lid's line
            return static_cast<int>(kGrey.Level(14));
        });
    }
    PaintBox(c, kCx - 8, eye_y + 1, kCx + 8, eye_y + 21, [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        // The nose's shadow on its right, and the nostrils.
        if (py > eye_y + 2 && py < eye_y + 11 &&
            std::abs(px - (kCx + 2.2 + (py - eye_y) * 0.05)) < 0.9) {
            return skin(0.3, x, y);
        }
        if (py > eye_y + 10.5 && py < eye_y + 12.5 && std::abs(px - kCx) < 3.5 &&
            std::abs(px - kCx) > 0.8) {
            return skin(0.25, x, y);
        }
        // Mouth: a smile.
        const double mouth_y = eye_y + 17 - 0.06 * (px - kCx) * (px - kCx);
        if (std::abs(px - kCx) < 6.5 && std::abs(py - mouth_y) < 0.9) {
            // The earrings flag also picks the lighter lip colour here and turns on the lower lip
            // below.
            return static_cast<int>(kRose.Level(m.earrings ? 6 : 4));
        }
        if (m.earrings && std::abs(px - kCx) < 5 && py > mouth_y + 0.9 && py < mouth_y + 2.2) {
            return static_cast<int>(kRose.Level(9));
        }
        return -1;
    });

    if (m.moustache || m.beard) {
        PaintBox(c, kCx - rx - 2, eye_y + 4, kCx + rx + 2, kCy + ry + 3, [&](int x, int y) {
            const double px = x + 0.5, py = y + 0.5;
            const double dx = px - kCx;
            const double mouth_y = eye_y + 17;
            const double shade = 0.2 + 0.25 * Light(dx / rx, 0.3);
            // Three pixels deep in the middle and tapering outwards: 7 pixels from the centre only
            // about half a pixel is left.
            if (m.moustache && std::abs(dx) < 8 && py > mouth_y - 4 + 0.05 * dx * dx &&
                py < mouth_y - 1) {
                return hair(shade, x, y);
            }
            if (m.beard) {
                // The same jaw as the head's, slightly enlarged so that the beard covers the
                // chin's rim. The box lies wholly below the head's centre, so the head's test for
                // that is not needed.
                const double narrowing = 1 - 0.16 * (py - kCy) / ry;
                const double r = EllipseRadius(px, py, kCx, kCy, rx * narrowing + 1.5, ry + 2);
                const bool around_mouth = std::abs(dx) < 7 && py > mouth_y - 4 && py < mouth_y + 2;
                // The negated part leaves an opening for the lips, which are already painted and
                // would otherwise vanish under the beard.
                if (r <= 1 && py > eye_y + 9 + 0.02 * dx * dx &&
                    !(around_mouth && py > mouth_y - 1 && py < mouth_y + 1.5 && std::abs(dx) < 5)) {
                    return hair(shade + 0.06 * std::sin(px * 2.1), x, y);
                }
            }
            return -1;
        });
    }

    if (m.glasses) {
        PaintBox(c, kCx - 17, eye_y - 7, kCx + 17, eye_y + 7, [&](int x, int y) {
            const double px = x + 0.5, py = y + 0.5;
            for (int side : {-1, 1}) {
                // Centred on the eyes, with the same 8.5 offset, so the two must change together.
                // The inner rims come to about 2 pixels from the middle, and the bridge below
                // reaches 3, so they join.
                const double r = std::hypot((px - (kCx + side * 8.5)) / 6.2, (py - eye_y) / 4.8);
                if (r > 0.84 && r <= 1.04) return static_cast<int>(kGrey.Level(2));
            }
            if (std::abs(py - (eye_y - 1)) < 0.8 && std::abs(px - kCx) < 3)
                return static_cast<int>(kGrey.Level(2));
            return -1;
        });
    }
}

}  // namespace

// Throws std::invalid_argument for a number outside 1 to 10, before any drawing. The canvas
// carries indices only, so it needs the reader's palette to look right.
Canvas Portrait(int member) {
    if (member < 1 || member > 10) throw std::invalid_argument("no such team member");
    const Member& m = MemberLook(member);
    const int w = kPortraitWidth;
    const int h = kPortraitHeight;
    Canvas c(w, h);
    // The backdrop: a soft light behind the head.
    c.Paint(0, 0, w, h, [&](int x, int y) {
        // Centred above the head's middle, at row 40. The shade is 0.62 there and falls to 0.17
        // where r reaches 1.
        const double r = std::hypot((x + 0.5 - kCx) / 70.0, (y + 0.5 - 40) / 85.0);
        return static_cast<int>(m.backdrop.Dithered(0.62 - 0.45 * r, x, y));
    });
    PaintFigure(c, m);
    // A gilt frame.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The distance to the nearest edge, which numbers the frame's rings from 0 outside to
            // 3 inside. Rings 0 and 3 stay navy and border the two gold ones. The frame comes
            // after the figure because the shoulders run out to the canvas edge.
            const int d = std::min({x, y, w - 1 - x, h - 1 - y});
            if (d > 3) continue;
            // Ties count as lit, so the top right and bottom left corner pixels take the light
            // colour.
            const bool lit = d == x || d == y;
            uint8_t colour = kNavy.Level(0);
            if (d == 1) colour = lit ? kGold.Level(14) : kGold.Level(6);
            if (d == 2) colour = lit ? kGold.Level(10) : kGold.Level(4);
            c.Set(x, y, colour);
        }
    }
    return c;
}

}  // namespace karvonel::demo
