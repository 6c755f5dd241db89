// The reader's own pictures: its palette, the menu background with the toolbar, the
// buttons' two looks and the exit confirmation.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pc/pc.h"
#include "tools/demo/demo_picture_set.h"

namespace karvonel::demo {
namespace {

using art::Canvas;
using art::Mask;
using namespace reader;

// The screen areas that the reader paints itself, and that must stay paper underneath.
constexpr int kTextLeft = 11;
constexpr int kTextTop = 115;
constexpr int kTextBottom = 402;
constexpr int kBandLeft = 39;  // the header band's 52 cells cover x 40..456, y 79..94
constexpr int kBandRight = 457;
constexpr int kBandTop = 78;
constexpr int kBandBottom = 96;
constexpr int kCounterLeft = 522;  // seven or more cells from x 524
constexpr int kCounterRight = 582;
constexpr int kToolbarTop = 403;

// Distance from (x, y) to the rounded rectangle of w x h with corner radius r, negative
// inside.
double RoundedBoxDistance(double x, double y, double w, double h, double r) {
    const double qx = std::abs(x - w / 2) - (w / 2 - r);
    const double qy = std::abs(y - h / 2) - (h / 2 - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

// The toolbar's ground, by screen position: buttons are drawn over the same ground as the
// menu background holds, so their rounded corners blend in.
uint8_t ToolbarGround(int x, int y) {
    if (y == kToolbarTop) return kGold.Level(5);
    if (y == kToolbarTop + 1) return kGold.Level(12);
    if (y == kToolbarTop + 2) return kGold.Level(7);
    if (y == kToolbarTop + 3) return kNavy.Level(0);
    if (y >= kScreenHeight - 2) return kNavy.Level(1);
    const double t = (y - kToolbarTop - 4) / 70.0;
    return kNavy.Dithered(0.30 - 0.16 * t, x, y);
}

// Which side of a w x h frame the pixel belongs to: the nearer of the top and left edges
// catches the light.
bool LitSide(int x, int y, int w, int h) {
    const int m = std::min({x, y, w - 1 - x, h - 1 - y});
    return m == x || m == y;
}

// A left-pointing U-turn arrow, the mark of going back.
Mask BackIcon() {
    return art::ShapeMask(30, 24, [](double x, double y) {
        if (art::InPolygon(x, y, {{1, 8}, {12, -0.5}, {12, 16.5}})) return true;
        if (x >= 11 && x <= 20 && y >= 5 && y <= 11) return true;
        if (x >= 8 && x <= 20 && y >= 17 && y <= 23) return true;
        const double r = std::hypot(x - 20, y - 14);
        return x >= 20 && r >= 3 && r <= 9;
    });
}

// A house: the way home to the main menu.
Mask MenuIcon() {
    return art::ShapeMask(30, 24, [](double x, double y) {
        if (x >= 11.5 && x <= 18.5 && y >= 16) return false;  // the door
        if (art::InPolygon(x, y, {{15, 0}, {0, 12.5}, {30, 12.5}})) return true;
        if (x >= 21 && x <= 25 && y >= 2 && y <= 10) return true;
        return x >= 4 && x <= 26 && y >= 12 && y <= 24;
    });
}

Mask TriangleIcon(bool left) {
    return art::ShapeMask(22, 28, [left](double x, double y) {
        const double u = left ? x : 22 - x;
        return art::InPolygon(u, y, {{1, 14}, {21, 0.5}, {21, 27.5}});
    });
}

// A power switch: a ring broken at the top with a bar through the gap.
Mask ExitIcon() {
    return art::ShapeMask(26, 26, [](double x, double y) {
        const double dx = x - 13;
        const double dy = y - 14;
        const double r = std::hypot(dx, dy);
        if (std::abs(dx) <= 2.2 && y >= 0.5 && y <= 13) return true;
        const bool in_gap = dy < 0 && std::abs(dx) < -dy * 0.75;
        return r >= 7.6 && r <= 11.8 && !in_gap;
    });
}

// A floppy disk, in three parts: the body, the metal shutter and the paper label.
struct FloppyIcon {
    Mask body;
    Mask shutter;
    Mask label;
};
FloppyIcon SaveIcon() {
    FloppyIcon icon;
    icon.body = art::ShapeMask(24, 24, [](double x, double y) { return x + (24 - y) < 42.5; });
    icon.shutter = art::ShapeMask(24, 24, [](double x, double y) {
        return x >= 6 && x <= 17 && y <= 8.5 && !(x >= 13 && x <= 15.5 && y >= 2 && y <= 7);
    });
    icon.label = art::ShapeMask(
        24, 24, [](double x, double y) { return x >= 3.5 && x <= 20.5 && y >= 12.5 && y <= 22; });
    return icon;
}

struct ButtonLook {
    bool down = false;
    int shift = 0;  // content moves 1 down and right when pressed
};

// Paints an icon mask: gold with a dark outline when up, flat grey when down.
void PaintIcon(Canvas& c, const Mask& icon, int x, int y, const ButtonLook& look) {
    if (look.down) {
        art::PaintLettering(c, icon, x, y, 1, kNavy.Level(2), 0, 0,
                            [](int, int) { return kGrey.Level(6); });
        return;
    }
    const int h = icon.height;
    art::PaintLettering(c, icon, x, y, 1, kNavy.Level(0), 1, kNavy.Level(1),
                        [h](int, int my) { return kGold.Flat(0.98 - 0.5 * my / h); });
}

void PaintLabel(Canvas& c, std::string_view text, int y, const ButtonLook& look) {
    const Mask m = art::TextMask(text, 1);
    const int x = (c.width - m.width) / 2 + look.shift;
    if (look.down) {
        art::PaintMask(c, m, x, y + look.shift, kGrey.Level(7));
        return;
    }
    art::PaintMask(c, m, x + 1, y + 1, kNavy.Level(0));
    art::PaintMask(c, m, x, y, kParchment.Level(14));
}

}  // namespace

void SetRoleColours(PcxPalette& palette) {
    art::SetEntry(palette, kPaper, {8, 12, 30});
    art::SetEntry(palette, kHeaderInk, {255, 232, 160});
    // The text colours' start values, so that a page looks right even before they load.
    static constexpr art::Rgb kText[7] = {{180, 180, 180}, {70, 180, 200}, {20, 20, 100},
                                          {250, 0, 0},     {0, 250, 0},    {0, 0, 250},
                                          {250, 250, 0}};
    for (int i = 0; i < 7; ++i) art::SetEntry(palette, kFirstTextColour + i, kText[i]);
    art::SetEntry(palette, kPointerOutline, {12, 12, 14});
    art::SetEntry(palette, kPointerFill, {255, 255, 255});
}

PcxPalette ReaderPalette() {
    PcxPalette p{};
    for (int i = 2; i < 16; ++i) art::SetEntry(p, i, {0, 0, 0});
    art::SetRamp(p, kNavy, {{4, 7, 20}, {22, 34, 78}, {70, 100, 170}, {200, 215, 245}});
    art::SetRamp(p, kGold,
                 {{36, 20, 4}, {112, 70, 14}, {206, 150, 44}, {252, 222, 120}, {255, 250, 220}});
    art::SetRamp(p, kWood, {{24, 12, 6}, {90, 50, 24}, {170, 110, 60}, {235, 190, 130}});
    art::SetRamp(p, kSkin, {{70, 34, 22}, {160, 92, 62}, {226, 160, 120}, {255, 224, 198}});
    art::SetRamp(p, kHair, {{14, 10, 8}, {60, 38, 22}, {140, 92, 48}, {226, 190, 120}});
    art::SetRamp(p, kGrey, {{10, 10, 12}, {122, 124, 132}, {250, 250, 252}});
    art::SetRamp(p, kRed, {{40, 4, 6}, {150, 20, 24}, {225, 70, 60}, {255, 190, 170}});
    art::SetRamp(p, kGreen, {{4, 28, 10}, {24, 100, 40}, {80, 180, 90}, {200, 250, 190}});
    art::SetRamp(p, kTeal, {{4, 22, 30}, {20, 80, 100}, {70, 160, 170}, {190, 240, 235}});
    art::SetRamp(p, kParchment, {{70, 52, 30}, {160, 130, 90}, {225, 205, 160}, {255, 248, 225}});
    art::SetRamp(p, kViolet, {{24, 10, 40}, {80, 40, 120}, {150, 100, 200}, {225, 200, 250}});
    art::SetRamp(p, kSky, {{18, 26, 52}, {60, 90, 140}, {150, 185, 220}, {225, 238, 250}});
    art::SetRamp(p, kDarkSkin, {{36, 18, 10}, {96, 56, 34}, {166, 112, 76}, {220, 170, 130}});
    art::SetRamp(p, kRose, {{70, 16, 28}, {170, 60, 80}, {230, 130, 140}, {255, 210, 210}});
    art::SetRamp(p, kBlond, {{120, 84, 36}, {200, 160, 80}, {250, 230, 160}});
    SetRoleColours(p);
    return p;
}

Canvas ButtonPicture(int number, bool down) {
    if (number < 1 || number > 6) throw std::invalid_argument("no such toolbar button");
    const ButtonPlace& place = kButtonPlaces[number - 1];
    const int w = place.width;
    const int h = place.height;
    Canvas c(w, h);
    const ButtonLook look{down, down ? 1 : 0};

    c.Paint(0, 0, w, h, [&](int x, int y) {
        const double d = RoundedBoxDistance(x + 0.5, y + 0.5, w, h, 7);
        if (d > 0) return static_cast<int>(ToolbarGround(place.x + x, place.y + y));
        if (d > -1) return static_cast<int>(kNavy.Level(0));
        if (d > -3) {
            const bool lit = LitSide(x, y, w, h) != down;
            if (down) return static_cast<int>(lit ? kGold.Level(8) : kGold.Level(3));
            return static_cast<int>(lit ? kGold.Level(13) : kGold.Level(5));
        }
        const double t = static_cast<double>(y) / h;
        if (down) return static_cast<int>(kNavy.Dithered(0.22 - 0.06 * t, x, y));
        return static_cast<int>(kNavy.Dithered(0.56 - 0.24 * t, x, y));
    });

    const int s = look.shift;
    switch (number) {
        case 1: {
            const Mask icon = BackIcon();
            PaintIcon(c, icon, (w - icon.width) / 2 + s, 8 + s, look);
            PaintLabel(c, "Vissza", 36, look);
            break;
        }
        case 2: {
            const Mask icon = MenuIcon();
            PaintIcon(c, icon, (w - icon.width) / 2 + s, 8 + s, look);
            PaintLabel(c, "Menü", 36, look);
            break;
        }
        case 3:
        case 4: {
            const Mask icon = TriangleIcon(number == 3);
            PaintIcon(c, icon, (w - icon.width) / 2 + s, (h - icon.height) / 2 + s, look);
            break;
        }
        case 5: {
            const FloppyIcon icon = SaveIcon();
            const int x = (w - icon.body.width) / 2 + s;
            PaintIcon(c, icon.body, x, 8 + s, look);
            art::PaintMask(c, icon.shutter, x, 8 + s, down ? kGrey.Level(4) : kGrey.Level(12));
            art::PaintMask(c, icon.label, x, 8 + s, down ? kGrey.Level(9) : kParchment.Level(15));
            PaintLabel(c, "Mentés", 36, look);
            break;
        }
        case 6: {
            const Mask icon = ExitIcon();
            const int x = (w - icon.width) / 2 + s;
            if (down) {
                PaintIcon(c, icon, x, 5 + s, look);
            } else {
                const int ih = icon.height;
                art::PaintLettering(c, icon, x, 5, 1, kNavy.Level(0), 1, kNavy.Level(1),
                                    [ih](int, int my) { return kRed.Flat(0.92 - 0.35 * my / ih); });
            }
            PaintLabel(c, "Kilépés", 32, look);
            break;
        }
    }
    return c;
}

Picture MenuBackground() {
    Picture pic{Canvas(kScreenWidth, kScreenHeight), ReaderPalette()};
    Canvas& c = pic.canvas;

    // The ground: deep blue, lighter towards the top where the masthead stands.
    c.Paint(0, 0, kScreenWidth, kToolbarTop, [](int x, int y) {
        const double t = y / 402.0;
        return static_cast<int>(kNavy.Dithered(0.36 - 0.2 * t, x, y));
    });
    c.Paint(0, kToolbarTop, kScreenWidth, kScreenHeight - kToolbarTop,
            [](int x, int y) { return static_cast<int>(ToolbarGround(x, y)); });

    // Masthead: the almanac's name in gold, its kind beside it, a rule beneath.
    {
        const Mask title = art::TextMask("KARVONEL", 4, 2);
        const int h = title.height;
        art::PaintLettering(c, title, 22, -4, 2, kNavy.Level(0), 3, kNavy.Level(1),
                            [h](int, int my) {
                                const double t = (my - 12.0) / (h - 28.0);
                                return static_cast<int>(kGold.Flat(1.0 - 0.55 * t));
                            });
        const Mask kind = art::TextMask("elektronikus évkönyv", 2);
        art::PaintLettering(c, kind, 302, 18, 1, kNavy.Level(0), 1, kNavy.Level(1),
                            [](int, int) { return static_cast<int>(kParchment.Level(14)); });
        for (int x = 8; x < kScreenWidth - 8; ++x) {
            c.Set(x, 58, kGold.Level(5));
            c.Set(x, 59, kGold.Level(13));
            c.Set(x, 60, kGold.Level(8));
            c.Set(x, 61, kNavy.Level(0));
        }
        // Diamonds at the rule's ends and middle.
        for (int cx : {14, 320, 625}) {
            for (int dy = -5; dy <= 5; ++dy) {
                for (int dx = -5; dx <= 5; ++dx) {
                    const int d = std::abs(dx) + std::abs(dy);
                    if (d <= 5)
                        c.Set(cx + dx, 59 + dy,
                              d == 5 ? kNavy.Level(0) : kGold.Flat(0.95 - 0.08 * (dy + dx + 5)));
                }
            }
        }
    }

    // A framed well around the header band and the page counter, paper inside.
    auto well = [&](int left, int top, int right, int bottom) {
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        c.FillRect(left - 4, top - 4, w + 8, h + 8, kNavy.Level(0));
        art::Bevel(c, left - 3, top - 3, w + 6, h + 6, 2, kGold.Level(5), kGold.Level(13));
        c.FillRect(left - 1, top - 1, w + 2, h + 2, kNavy.Level(0));
        c.FillRect(left, top, w, h, kPaper);
    };
    well(kBandLeft, kBandTop, kBandRight, kBandBottom);
    well(kCounterLeft, kBandTop, kCounterRight, kBandBottom);
    art::PaintLettering(c, art::TextMask("oldal", 1), 470, 80, 0, 0, 1, kNavy.Level(0),
                        [](int, int) { return static_cast<int>(kParchment.Level(11)); });

    // The page strips: a tab with an arrow at the top of each, and on the left, where the
    // page leaves a margin, a rail of chevrons.
    auto tab = [&](int left, bool points_left) {
        const int w = 34;
        const int h = 13;
        c.Paint(left, 100, w, h, [&](int x, int y) {
            const double d = RoundedBoxDistance(x - left + 0.5, y - 100 + 0.5, w, h, 4);
            if (d > 0) return -1;
            if (d > -1) return static_cast<int>(kGold.Level(7));
            return static_cast<int>(kNavy.Level(y < 106 ? 7 : 6));
        });
        // An arrow with a short shaft, pointing out of the page.
        const Mask arrow = art::ShapeMask(16, 11, [points_left](double x, double y) {
            const double u = points_left ? x : 16 - x;
            return art::InPolygon(u, y, {{0, 5.5}, {7, 0}, {7, 11}}) ||
                   (u >= 6 && u <= 16 && y >= 4 && y <= 7);
        });
        art::PaintMask(c, arrow, left + 9, 101, kGold.Level(14));
    };
    tab(4, true);
    tab(kScreenWidth - 38, false);
    for (int y = kTextTop; y <= kTextBottom; ++y) {
        for (int x = 0; x < kTextLeft; ++x) {
            uint8_t colour = kNavy.Level(3);
            if (x == 0) colour = kNavy.Level(0);
            if (x == 9) colour = kGold.Level(6);
            if (x == 10) colour = kNavy.Level(0);
            c.Set(x, y, colour);
        }
        // A chevron every 24 rows.
        const int k = (y - kTextTop) % 24;
        if (k >= 6 && k <= 16) {
            const int dx = 2 + std::abs(k - 11) / 2;
            c.Set(dx + 1, y, kGold.Level(12));
            c.Set(dx + 2, y, kGold.Level(9));
        }
    }
    c.FillRect(kTextLeft, kTextTop, kScreenWidth - kTextLeft, kTextBottom - kTextTop + 1, kPaper);
    // The text area's edge above and below.
    for (int x = kTextLeft - 1; x < kScreenWidth; ++x) {
        c.Set(x, kTextTop - 1, kGold.Level(6));
        c.Set(x, kTextTop - 2, kNavy.Level(0));
    }

    // Ornaments in the toolbar's gaps, and the publisher's mark at its right end.
    for (int cx : {260, 320, 378, 512}) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                if (std::abs(dx) + std::abs(dy) <= 3) {
                    c.Set(cx + dx, 441 + dy,
                          kGold.Level(std::abs(dx) + std::abs(dy) == 3 ? 5 : 11));
                }
            }
        }
    }
    {
        const int cx = 614;
        const int cy = 441;
        c.Paint(cx - 20, cy - 20, 41, 41, [&](int x, int y) {
            const double r = std::hypot(x + 0.5 - cx - 0.5, y + 0.5 - cy - 0.5);
            if (r > 19.5) return -1;
            if (r > 18.5) return static_cast<int>(kNavy.Level(0));
            if (r > 16.5) return static_cast<int>(kGold.Level(y < cy ? 12 : 6));
            if (r > 15.5) return static_cast<int>(kNavy.Level(0));
            return static_cast<int>(kNavy.Dithered(0.45 - 0.2 * (y - cy + 16) / 32.0, x, y));
        });
        const Mask k = art::TextMask("K", 2);
        art::PaintLettering(c, k, cx - 8, cy - 17, 1, kNavy.Level(0), 0, 0, [](int, int my) {
            return static_cast<int>(kGold.Flat(1.0 - my / 40.0));
        });
    }

    // The buttons, up, exactly as the reader will draw them.
    for (int i = 0; i < 6; ++i) {
        c.Blit(ButtonPicture(i + 1, false), kButtonPlaces[i].x, kButtonPlaces[i].y);
    }
    return pic;
}

Canvas ConfirmationPicture() {
    constexpr int w = 208;
    constexpr int h = 62;
    Canvas c(w, h);
    c.Paint(0, 0, w, h, [](int x, int y) {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return static_cast<int>(kNavy.Level(0));
        if (x <= 2 || y <= 2) return static_cast<int>(kGold.Level(13));
        if (x >= w - 3 || y >= h - 3) return static_cast<int>(kGold.Level(5));
        if (x == 3 || y == 3 || x == w - 4 || y == h - 4) return static_cast<int>(kNavy.Level(0));
        return static_cast<int>(kNavy.Dithered(0.45 - 0.2 * y / h, x, y));
    });
    art::PaintLettering(c, art::TextMask("Biztosan", 1), 12, 10, 0, 0, 1, kNavy.Level(0),
                        [](int, int) { return static_cast<int>(kParchment.Level(15)); });
    art::PaintLettering(c, art::TextMask("kilépsz?", 1), 12, 27, 0, 0, 1, kNavy.Level(0),
                        [](int, int) { return static_cast<int>(kParchment.Level(15)); });
    art::PaintLettering(c, art::TextMask("I=igen N=nem", 1), 12, 43, 0, 0, 1, kNavy.Level(0),
                        [](int, int) { return static_cast<int>(kGold.Level(11)); });
    // The two answer buttons, over the areas the reader tests: yes from x 345 and no from
    // x 380 on the screen, y 215 to 245.
    auto answer = [&](int left, int right, const char* letter, const art::Ramp& ramp) {
        const int bw = right - left + 1;
        const int bh = 31;
        const int top = 15;
        c.Paint(left, top, bw, bh, [&](int x, int y) {
            const double d = RoundedBoxDistance(x - left + 0.5, y - top + 0.5, bw, bh, 4);
            if (d > 0) return -1;
            if (d > -1) return static_cast<int>(kNavy.Level(0));
            if (d > -3)
                return static_cast<int>(ramp.Level(LitSide(x - left, y - top, bw, bh) ? 13 : 4));
            return static_cast<int>(ramp.Dithered(0.62 - 0.2 * (y - top) / bh, x, y));
        });
        const Mask m = art::TextMask(letter, 1);
        art::PaintLettering(c, m, left + (bw - 8) / 2, top + 7, 0, 0, 1, kNavy.Level(0),
                            [](int, int) { return static_cast<int>(kParchment.Level(15)); });
    };
    answer(345 - kConfirmationX, 370 - kConfirmationX, "I", kGreen);
    answer(380 - kConfirmationX, 400 - kConfirmationX, "N", kRed);
    return c;
}

}  // namespace karvonel::demo
