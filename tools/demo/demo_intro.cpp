// The demo almanac's intro animation: a sunrise over hills and a lake, the title "KARVONEL"
// written letter by letter into the dawn sky and the year fading in below it. The sky, the
// hills and the water change through the palette, so most frames are a colour map and a
// small delta of the rising sun and the lettering.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/font_table.h"
#include "tools/demo/demo.h"
#include "tools/demo/fli_encoder.h"

namespace karvonel::demo {

namespace {

constexpr int kFrames = 96;
constexpr uint16_t kSpeed = 5;  // 1/70 s units: 14 frames a second, about 7 seconds

// Palette layout.
constexpr int kSkyFirst = 16;  // 64 bands, top to horizon
constexpr int kSkyBands = 64;
constexpr int kStarFirst = 80;  // 8 star groups, by height
constexpr int kStarGroups = 8;
constexpr int kSunFirst = 88;  // 8 disc levels, centre outwards, then 8 halo levels
constexpr int kHaloFirst = 96;
constexpr int kFarHillFirst = 104;  // 16 levels each, ridge downwards
constexpr int kMidHillFirst = 120;
constexpr int kNearHillFirst = 136;
constexpr int kWaterFirst = 152;    // 16 entries that are cycled
constexpr int kGlitterFirst = 168;  // 8 entries of the sun's path on the water
constexpr int kGoldFirst = 192;     // 16 rows of the title's gold, top to bottom
constexpr int kTitleShadow = 208;
constexpr int kYearFill = 209;
constexpr int kYearOutline = 210;

constexpr int kSkyRows = 150;  // the bands stretch over these rows
constexpr int kLakeTop = 176;
constexpr int kSunX = 258;
constexpr int kSunRadius = 17;
constexpr int kHaloRadius = 27;
constexpr double kSunStartY = 170.0;
constexpr double kSunEndY = 98.0;

constexpr std::string_view kTitle = "KARVONEL";
constexpr std::string_view kYear = "1998";
constexpr int kTitleScale = 3;
constexpr int kTitleY = 12;
constexpr int kYearScale = 2;
constexpr int kYearY = 70;
constexpr int kFirstLetterFrame = 24;
constexpr int kFramesPerLetter = 4;
constexpr int kYearFadeStart = kFirstLetterFrame + 8 * kFramesPerLetter + 2;
constexpr int kYearFadeFrames = 12;
constexpr int kShimmerStart = kYearFadeStart + 6;

constexpr double kPi = 3.14159265358979323846;

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }

void Put(FliPalette& palette, int index, Colour c) {
    auto component = [](double v) {
        return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 63));
    };
    palette[index] = {component(c.r), component(c.g), component(c.b)};
}

double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Colour along keyframes at evenly spaced times 0..1.
Colour Along(const std::vector<Colour>& keys, double t) {
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(keys.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), keys.size() - 2);
    return Mix(keys[i], keys[i + 1], t - static_cast<double>(i));
}

// How far the morning has come in frame `frame`: 0 night, 1 full day.
double Daylight(int frame) { return SmoothStep(frame / 84.0); }

double SunY(int frame) {
    double t = std::clamp(frame / 90.0, 0.0, 1.0);
    double eased = 1 - (1 - t) * (1 - t);
    return kSunStartY + (kSunEndY - kSunStartY) * eased;
}

Colour SkyBand(double day, int band) {
    static const std::vector<Colour> top = {{2, 2, 9}, {6, 5, 20}, {12, 16, 38}, {16, 30, 56}};
    static const std::vector<Colour> horizon = {
        {5, 4, 16}, {46, 20, 22}, {60, 40, 22}, {46, 52, 58}};
    double t = std::pow(band / static_cast<double>(kSkyBands - 1), 1.6);
    return Mix(Along(top, day), Along(horizon, day), t);
}

int SkyBandOfRow(int y) { return std::clamp(y * kSkyBands / kSkyRows, 0, kSkyBands - 1); }

// The three ridgelines, from far to near.
double Ridge(int layer, int x) {
    switch (layer) {
        case 0: return 120 + 9 * std::sin(x * 0.021 + 1.0) + 6 * std::sin(x * 0.053 + 0.3);
        case 1: return 142 + 8 * std::sin(x * 0.017 + 2.1) + 5 * std::sin(x * 0.061 + 1.7);
        default: return 160 + 6 * std::sin(x * 0.025 + 0.5) + 3 * std::sin(x * 0.093 + 2.0);
    }
}

struct Star {
    int x = 0;
    int y = 0;
};

std::vector<Star> Stars() {
    std::vector<Star> stars;
    uint32_t seed = 19980101u;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    while (stars.size() < 70) {
        Star star{static_cast<int>(next() % 320), static_cast<int>(next() % 100)};
        stars.push_back(star);
    }
    return stars;
}

int StarGroup(const Star& star) { return std::min(kStarGroups - 1, star.y * kStarGroups / 100); }

// The mid band that a star group fades into.
int StarGroupBand(int group) { return SkyBandOfRow((group * 100 + 50) / kStarGroups); }

// A glyph of the reader's font, enlarged with rounded edges: the bits are sampled
// bilinearly and cut at a threshold, which smooths the steps of diagonal strokes.
struct Lettering {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;  // 1 where the letter is

    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               ink[static_cast<size_t>(y) * width + x] != 0;
    }
};

Lettering Enlarge(uint8_t character, int scale) {
    const GlyphRows& rows = FontTable()[character];
    auto bit = [&rows](int gx, int gy) -> double {
        if (gx < 0 || gy < 0 || gx > 7 || gy >= kGlyphRows) return 0;
        return (rows[gy] >> (7 - gx)) & 1;
    };
    Lettering letter;
    letter.width = 8 * scale;
    letter.height = kGlyphRows * scale;
    letter.ink.assign(static_cast<size_t>(letter.width) * letter.height, 0);
    for (int y = 0; y < letter.height; ++y) {
        for (int x = 0; x < letter.width; ++x) {
            double fx = (x + 0.5) / scale - 0.5;
            double fy = (y + 0.5) / scale - 0.5;
            int x0 = static_cast<int>(std::floor(fx));
            int y0 = static_cast<int>(std::floor(fy));
            double tx = fx - x0;
            double ty = fy - y0;
            double v = bit(x0, y0) * (1 - tx) * (1 - ty) + bit(x0 + 1, y0) * tx * (1 - ty) +
                       bit(x0, y0 + 1) * (1 - tx) * ty + bit(x0 + 1, y0 + 1) * tx * ty;
            // Exact bits as well as the smoothed inside, so no stroke gets thinner.
            bool exact = bit(x / scale, y / scale) != 0;
            if (v >= 0.45 || exact) letter.ink[static_cast<size_t>(y) * letter.width + x] = 1;
        }
    }
    return letter;
}

struct Scene {
    std::vector<uint8_t> backdrop = std::vector<uint8_t>(kFliPixels);  // sky and stars
    std::vector<uint8_t> land = std::vector<uint8_t>(kFliPixels);      // 0 where open sky
    std::vector<Star> stars = Stars();
    std::vector<Lettering> title_letters;
    std::vector<Lettering> year_digits;
    int title_x = 0;
    int year_x = 0;
};

Scene BuildScene() {
    Scene scene;
    for (int y = 0; y < kFliHeight; ++y) {
        for (int x = 0; x < kFliWidth; ++x) {
            scene.backdrop[y * kFliWidth + x] = static_cast<uint8_t>(kSkyFirst + SkyBandOfRow(y));
        }
    }
    for (const Star& star : scene.stars) {
        scene.backdrop[star.y * kFliWidth + star.x] =
            static_cast<uint8_t>(kStarFirst + StarGroup(star));
    }
    const int firsts[3] = {kFarHillFirst, kMidHillFirst, kNearHillFirst};
    for (int layer = 0; layer < 3; ++layer) {
        for (int x = 0; x < kFliWidth; ++x) {
            int ridge = static_cast<int>(std::lround(Ridge(layer, x)));
            for (int y = std::max(0, ridge); y < kLakeTop; ++y) {
                // A lit rim on the ridge, then darker with depth.
                int level = std::min(15, (y - ridge) / (layer + 1) + (x * 7 + y * 3) % 2);
                scene.land[y * kFliWidth + x] = static_cast<uint8_t>(firsts[layer] + level);
            }
        }
    }
    for (int y = kLakeTop; y < kFliHeight; ++y) {
        int row = y - kLakeTop;
        for (int x = 0; x < kFliWidth; ++x) {
            double wave = 2.5 * std::sin(x * 0.09 + row * 0.8) + x / 9.0 + row * 4.0;
            int index = kWaterFirst + (static_cast<int>(std::floor(wave)) & 15);
            // The sun's path on the water: broken dashes under it.
            int dx = std::abs(x - kSunX);
            uint32_t dash = static_cast<uint32_t>(row * 977 + (x + row * 3 % 5) / 5) * 2654435761u;
            if (static_cast<int>((dash >> 24) % 100) < 62 - std::max(0, dx - 8 - row / 3) * 9) {
                index = kGlitterFirst + ((x / 2 + row * 3) & 7);
            }
            scene.land[y * kFliWidth + x] = static_cast<uint8_t>(index);
        }
    }
    for (char c : kTitle)
        scene.title_letters.push_back(Enlarge(static_cast<uint8_t>(c), kTitleScale));
    for (char c : kYear) scene.year_digits.push_back(Enlarge(static_cast<uint8_t>(c), kYearScale));
    scene.title_x = (kFliWidth - static_cast<int>(kTitle.size()) * 8 * kTitleScale) / 2;
    scene.year_x = (kFliWidth - static_cast<int>(kYear.size()) * 8 * kYearScale) / 2;
    return scene;
}

// Draws a letter with its dark outline and a drop shadow; only the columns left of
// `columns` show, so the title can be written out from left to right.
void DrawLetter(std::vector<uint8_t>& pixels, const Lettering& letter, int left, int top,
                int columns, bool gold) {
    auto set = [&pixels](int x, int y, int colour) {
        if (x >= 0 && y >= 0 && x < kFliWidth && y < kFliHeight) {
            pixels[y * kFliWidth + x] = static_cast<uint8_t>(colour);
        }
    };
    const int outline = gold ? kTitleShadow : kYearOutline;
    for (int y = -1; y < letter.height + 3; ++y) {
        for (int x = -1; x < std::min(columns, letter.width + 3); ++x) {
            bool ink = letter.At(x, y);
            if (ink) {
                int colour = gold ? kGoldFirst + std::min(15, y * 16 / letter.height) : kYearFill;
                set(left + x, top + y, colour);
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy) {
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    edge = letter.At(x + dx, y + dy);
                }
            }
            bool shadow = gold && letter.At(x - 2, y - 2);
            if (edge || shadow) set(left + x, top + y, outline);
        }
    }
}

FliImage Frame(const Scene& scene, int frame) {
    FliImage image;
    std::vector<uint8_t>& pixels = image.pixels;
    pixels = scene.backdrop;
    const double day = Daylight(frame);
    // Stars go out as the sky brightens: their last trace leaves the picture.
    if (day > 0.55) {
        for (const Star& star : scene.stars) {
            pixels[star.y * kFliWidth + star.x] =
                static_cast<uint8_t>(kSkyFirst + SkyBandOfRow(star.y));
        }
    }
    const double sun_y = SunY(frame);
    for (int y = 0; y < kFliHeight; ++y) {
        for (int x = kSunX - kHaloRadius; x <= kSunX + kHaloRadius; ++x) {
            double d = std::hypot(x - kSunX, y - sun_y);
            if (d <= kSunRadius) {
                pixels[y * kFliWidth + x] = static_cast<uint8_t>(
                    kSunFirst + std::min(7, static_cast<int>(d * 8 / kSunRadius)));
            } else if (d <= kHaloRadius) {
                int level = static_cast<int>((d - kSunRadius) * 8 / (kHaloRadius - kSunRadius));
                pixels[y * kFliWidth + x] = static_cast<uint8_t>(kHaloFirst + std::min(7, level));
            }
        }
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (scene.land[i] != 0) pixels[i] = scene.land[i];
    }
    // The title is written out from left to right at an even pace.
    const int written = (frame - kFirstLetterFrame + 1) * 8 * kTitleScale / kFramesPerLetter;
    for (size_t k = 0; k < scene.title_letters.size() && written > 0; ++k) {
        int offset = static_cast<int>(k) * 8 * kTitleScale;
        if (written <= offset) break;
        DrawLetter(pixels, scene.title_letters[k], scene.title_x + offset, kTitleY,
                   written - offset, true);
    }
    if (frame >= kYearFadeStart) {
        for (size_t k = 0; k < scene.year_digits.size(); ++k) {
            const Lettering& digit = scene.year_digits[k];
            DrawLetter(pixels, digit, scene.year_x + static_cast<int>(k) * 8 * kYearScale, kYearY,
                       digit.width + 3, false);
        }
    }

    FliPalette& palette = image.palette;
    for (int band = 0; band < kSkyBands; ++band) Put(palette, kSkyFirst + band, SkyBand(day, band));
    const double star_light = std::clamp(1.0 - day * 1.9, 0.0, 1.0);
    for (int group = 0; group < kStarGroups; ++group) {
        double twinkle = 0.75 + 0.25 * std::sin(frame * 0.9 + group * 2.3);
        Colour sky = SkyBand(day, StarGroupBand(group));
        Put(palette, kStarFirst + group, Mix(sky, Colour{58, 58, 63}, star_light * twinkle));
    }
    const double height = (kSunStartY - sun_y) / (kSunStartY - kSunEndY);
    const Colour sun_core = Mix(Colour{63, 34, 12}, Colour{63, 62, 44}, height);
    const Colour sun_edge = Mix(Colour{55, 14, 6}, Colour{63, 50, 18}, height);
    const Colour sky_at_sun = SkyBand(day, SkyBandOfRow(static_cast<int>(sun_y)));
    for (int level = 0; level < 8; ++level) {
        Put(palette, kSunFirst + level, Mix(sun_core, sun_edge, level / 7.0));
        Put(palette, kHaloFirst + level,
            Mix(Mix(sun_edge, sky_at_sun, 0.35), sky_at_sun, (level + 1) / 8.0));
    }
    const Colour hill_night[3] = {{4, 4, 12}, {2, 4, 8}, {1, 2, 4}};
    const Colour hill_day[3] = {{22, 30, 40}, {14, 32, 14}, {6, 22, 6}};
    const Colour rim = Mix(Colour{40, 20, 10}, Colour{50, 48, 26}, day);
    const int firsts[3] = {kFarHillFirst, kMidHillFirst, kNearHillFirst};
    for (int layer = 0; layer < 3; ++layer) {
        Colour body = Mix(hill_night[layer], hill_day[layer], day);
        for (int level = 0; level < 16; ++level) {
            Colour c = Scale(body, 1.0 - level / 40.0);
            if (level < 2) c = Mix(c, rim, (0.55 - level * 0.25) * SmoothStep(day * 2.5));
            Put(palette, firsts[layer] + level, c);
        }
    }
    const Colour horizon = SkyBand(day, kSkyBands - 1);
    const Colour deep = Mix(Colour{1, 2, 8}, Colour{6, 16, 30}, day);
    for (int k = 0; k < 16; ++k) {
        // The wave pattern moves by turning the water's colours one step a frame.
        double wave = 0.5 + 0.5 * std::sin(2 * kPi * (k + frame) / 16.0);
        Put(palette, kWaterFirst + k, Mix(deep, Scale(horizon, 0.7), 0.25 + 0.5 * wave));
    }
    const Colour water = Mix(deep, Scale(horizon, 0.7), 0.5);
    const double glitter = SmoothStep((day - 0.2) * 2.0);
    for (int k = 0; k < 8; ++k) {
        double sparkle = 0.6 + 0.4 * std::sin(2 * kPi * (k * 3 + frame) / 8.0);
        Put(palette, kGlitterFirst + k, Mix(water, Mix(sun_edge, sun_core, sparkle), glitter));
    }
    const double shimmer = frame >= kShimmerStart ? (frame - kShimmerStart) * 0.9 - 4 : -100;
    for (int row = 0; row < 16; ++row) {
        Colour gold = Mix(Colour{63, 58, 30}, Colour{44, 20, 4}, row / 15.0);
        double glint = std::exp(-(row - shimmer) * (row - shimmer) / 5.0);
        Put(palette, kGoldFirst + row, Mix(gold, Colour{63, 63, 58}, glint));
    }
    Put(palette, kTitleShadow, Colour{12, 5, 2});
    const double fade =
        SmoothStep((frame - kYearFadeStart + 1) / static_cast<double>(kYearFadeFrames));
    const Colour year_sky = SkyBand(day, SkyBandOfRow(kYearY + 16));
    Put(palette, kYearFill, Mix(year_sky, Colour{62, 62, 60}, fade));
    Put(palette, kYearOutline, Mix(year_sky, Colour{10, 6, 14}, fade));
    return image;
}

}  // namespace

std::string DemoIntro(uint32_t size) {
    const Scene scene = BuildScene();
    std::vector<FliImage> images;
    images.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) images.push_back(Frame(scene, i));
    // The whole animation normally fits with room to spare; a smaller size loses frames
    // from the end.
    return EncodeFliFitting(images, kSpeed, size);
}

}  // namespace karvonel::demo
