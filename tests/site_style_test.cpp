// The site's colours: WCAG's contrast, an ink moved just far enough from its paper, and both
// themes readable over the demo's palette and over a palette with light paper.
#include <gtest/gtest.h>

#include "tools/editions/edition_model.h"
#include "tools/editions/site_style.h"

namespace karvonel {
namespace {

using editions::ContrastRatio;
using editions::Rgb8;
using editions::WithContrast;

TEST(SiteStyle, ContrastRatioIsWcags) {
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({119, 119, 119}, {119, 119, 119}), 1.0, 1e-9);
    // #767676 on white is the well-known grey that just passes 4.5:1.
    EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.01);
}

TEST(SiteStyle, AnInkIsMovedJustFarEnough) {
    struct Case {
        Rgb8 ink;
        Rgb8 paper;
    };
    const std::vector<Case> cases = {
        {{0, 0, 250}, {8, 12, 28}},          // the reader's blue on its paper: too dark
        {{250, 0, 0}, {8, 12, 28}},          // its red: enough already
        {{180, 180, 180}, {253, 251, 244}},  // its grey on light paper: too light
        {{250, 250, 0}, {253, 251, 244}},   {{20, 20, 100}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rgb8 moved = WithContrast(c.ink, c.paper, 4.5);
        EXPECT_GE(ContrastRatio(moved, c.paper), 4.5);
        if (ContrastRatio(c.ink, c.paper) >= 4.5) {
            EXPECT_EQ(moved, c.ink);
        } else {
            // No further than needed: one step of 1/255 less would not do.
            EXPECT_LT(ContrastRatio(moved, c.paper), 4.5 * 1.06)
                << int(moved[0]) << " " << int(moved[1]) << " " << int(moved[2]);
        }
    }
}

editions::Edition WithPaper(const Rgb8& paper, const Rgb8& band) {
    editions::Edition edition;
    const std::array<Rgb8, 7> inks = {{{180, 180, 180},
                                       {70, 180, 200},
                                       {20, 20, 100},
                                       {250, 0, 0},
                                       {0, 250, 0},
                                       {0, 0, 250},
                                       {250, 250, 0}}};
    edition.page_palette[0] = paper;
    edition.page_palette[1] = band;
    for (size_t k = 0; k < inks.size(); ++k) edition.page_palette[224 + k] = inks[k];
    return edition;
}

TEST(SiteStyle, EveryThemeIsReadable) {
    const std::vector<editions::Edition> almanacs = {
        WithPaper({8, 12, 28}, {255, 234, 161}),    // the demo's
        WithPaper({240, 240, 240}, {250, 250, 0}),  // an almanac whose page is light
        WithPaper({0, 0, 0}, {0, 0, 0}),
    };
    for (const editions::Edition& almanac : almanacs) {
        for (const editions::SiteTheme& theme :
             {editions::DarkTheme(almanac), editions::LightTheme(almanac)}) {
            for (size_t k = 0; k < theme.inks.size(); ++k) {
                if (k == 2) continue;  // 226 is the paper of the selected link, never an ink
                EXPECT_GE(ContrastRatio(theme.inks[k], theme.paper), 4.5) << 224 + k;
            }
            EXPECT_GE(ContrastRatio(theme.band, theme.paper), 4.5);
            EXPECT_GE(ContrastRatio(theme.muted, theme.paper), 4.5);
            EXPECT_GE(ContrastRatio(theme.text, theme.backdrop), 4.5);
            EXPECT_GE(ContrastRatio(theme.selected_ink, theme.selected_paper), 4.5);
            EXPECT_GE(ContrastRatio(theme.mark_ink, theme.mark), 4.5);
            EXPECT_GE(ContrastRatio(theme.focus, theme.paper), 3.0);
        }
    }
    // Dark is the reader's own page: its paper, and its inks where they already pass.
    const editions::SiteTheme dark = editions::DarkTheme(almanacs[0]);
    EXPECT_EQ(dark.paper, (Rgb8{8, 12, 28}));
    EXPECT_EQ(dark.inks[0], (Rgb8{180, 180, 180}));
    EXPECT_EQ(dark.inks[3], (Rgb8{250, 0, 0}));
    EXPECT_NE(dark.inks[5], (Rgb8{0, 0, 250}));
}

}  // namespace
}  // namespace karvonel
