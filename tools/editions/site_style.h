// The site's style sheet: the reader's page at any width, in a light and a dark theme whose
// colours are worked out from the almanac's palette so that every text passes the contrast
// WCAG AA asks (4.5:1), and the colour arithmetic behind it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/editions/edition_model.h"

namespace karvonel::editions {

using Rgb8 = std::array<uint8_t, 3>;

// WCAG's relative luminance and contrast ratio (1 to 21).
double RelativeLuminance(const Rgb8& colour);
double ContrastRatio(const Rgb8& a, const Rgb8& b);

// `ink` itself when it stands out from `paper` by at least `ratio`; otherwise the ink moved
// towards white (or, where white would not do better, black) by the least step of 1/255 that
// reaches the ratio, or as far as it goes when nothing reaches it.
Rgb8 WithContrast(const Rgb8& ink, const Rgb8& paper, double ratio);

// The colours a theme gives the page: paper, the inks of the page's text by palette index,
// the band's ink, and what surrounds them.
struct SiteTheme {
    Rgb8 backdrop{};  // around the pages
    Rgb8 text{};      // text outside the pages (the controls, the keys)
    Rgb8 paper{};
    std::array<Rgb8, 7> inks{};  // palette indices 224 to 230
    Rgb8 band{};
    Rgb8 selected_ink{};  // a link under the pointer: link ink on the selected paper
    Rgb8 selected_paper{};
    Rgb8 muted{};  // a pager entry that leads nowhere
    Rgb8 focus{};  // the focus ring
    Rgb8 mark{};   // the background of a search hit
    Rgb8 mark_ink{};
};
// The reader's own colours, brightened where they fall short.
SiteTheme DarkTheme(const Edition& edition);
// Dark inks of the same hues on light paper.
SiteTheme LightTheme(const Edition& edition);

std::string SiteStyleSheet(const Edition& edition);

}  // namespace karvonel::editions
