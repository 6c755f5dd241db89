#include "tools/editions/site_style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace karvonel::editions {
namespace {

// The contrast WCAG AA asks of text, and of a focus ring against what it stands on.
constexpr double kTextContrast = 4.5;
constexpr double kRingContrast = 3.0;
constexpr uint8_t kLinkInk = 225;
constexpr uint8_t kSelectedPaper = 226;
constexpr uint8_t kBandInk = 1;

double Linear(uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb8 Mix(const Rgb8& from, const Rgb8& to, int step) {
    Rgb8 out{};
    for (size_t c = 0; c < 3; ++c) {
        out[c] = static_cast<uint8_t>((from[c] * (255 - step) + to[c] * step + 127) / 255);
    }
    return out;
}

// The least step towards `to` at which the ink reaches the ratio, or 255 (`to` itself).
Rgb8 Towards(const Rgb8& ink, const Rgb8& paper, const Rgb8& to, double ratio) {
    for (int step = 0; step <= 255; ++step) {
        const Rgb8 moved = Mix(ink, to, step);
        if (ContrastRatio(moved, paper) >= ratio) return moved;
    }
    return to;
}

constexpr Rgb8 kWhite{255, 255, 255};
constexpr Rgb8 kBlack{0, 0, 0};

// Moved away from the paper: towards white on dark paper, towards black on light paper.
Rgb8 AwayFrom(const Rgb8& ink, const Rgb8& paper, double ratio) {
    if (ContrastRatio(ink, paper) >= ratio) return ink;
    const bool lighter = ContrastRatio(kWhite, paper) >= ContrastRatio(kBlack, paper);
    return Towards(ink, paper, lighter ? kWhite : kBlack, ratio);
}

std::string Hex(const Rgb8& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour[0], colour[1], colour[2]);
    return text;
}

Rgb8 PaletteColour(const Edition& edition, uint8_t index) { return edition.page_palette[index]; }

// The custom properties one theme sets.
std::string ThemeProperties(const SiteTheme& theme) {
    std::string css;
    auto property = [&](const std::string& name, const Rgb8& colour) {
        css += "  --" + name + ": " + Hex(colour) + ";\n";
    };
    property("backdrop", theme.backdrop);
    property("text", theme.text);
    property("paper", theme.paper);
    for (size_t k = 0; k < theme.inks.size(); ++k) {
        if (224 + k == kSelectedPaper) continue;
        // Appended, not "k" + to_string(): GCC 12 warns falsely of an overlapping copy there.
        std::string name = "k";
        name += std::to_string(224 + k);
        property(name, theme.inks[k]);
    }
    property("band", theme.band);
    property("selected-ink", theme.selected_ink);
    property("selected-paper", theme.selected_paper);
    property("muted", theme.muted);
    property("focus", theme.focus);
    property("mark", theme.mark);
    property("mark-ink", theme.mark_ink);
    return css;
}

}  // namespace

double RelativeLuminance(const Rgb8& colour) {
    return 0.2126 * Linear(colour[0]) + 0.7152 * Linear(colour[1]) + 0.0722 * Linear(colour[2]);
}

double ContrastRatio(const Rgb8& a, const Rgb8& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb8 WithContrast(const Rgb8& ink, const Rgb8& paper, double ratio) {
    return AwayFrom(ink, paper, ratio);
}

SiteTheme DarkTheme(const Edition& edition) {
    SiteTheme theme;
    theme.paper = PaletteColour(edition, 0);
    // Around the page, a shade that keeps its own text as readable as the page's.
    theme.backdrop = Mix(theme.paper, Rgb8{16, 19, 28}, 128);
    theme.text = WithContrast(PaletteColour(edition, 224), theme.backdrop, kTextContrast);
    for (size_t k = 0; k < theme.inks.size(); ++k) {
        theme.inks[k] = WithContrast(PaletteColour(edition, static_cast<uint8_t>(224 + k)),
                                     theme.paper, kTextContrast);
    }
    theme.band = WithContrast(PaletteColour(edition, kBandInk), theme.paper, kTextContrast);
    theme.selected_paper = PaletteColour(edition, kSelectedPaper);
    theme.selected_ink =
        WithContrast(PaletteColour(edition, kLinkInk), theme.selected_paper, kTextContrast);
    theme.muted = WithContrast(Mix(theme.paper, theme.inks[0], 128), theme.paper, kTextContrast);
    theme.focus = WithContrast(PaletteColour(edition, 230), theme.paper, kRingContrast);
    theme.focus = WithContrast(theme.focus, theme.backdrop, kRingContrast);
    theme.mark = PaletteColour(edition, 230);
    theme.mark_ink = WithContrast(kBlack, theme.mark, kTextContrast);
    return theme;
}

SiteTheme LightTheme(const Edition& edition) {
    SiteTheme theme;
    theme.paper = Rgb8{253, 251, 244};
    theme.backdrop = Rgb8{228, 225, 214};
    // The reader's ordinary ink is a light grey: on paper its hue gives way to near black.
    theme.text = Rgb8{24, 24, 28};
    for (size_t k = 0; k < theme.inks.size(); ++k) {
        theme.inks[k] = WithContrast(PaletteColour(edition, static_cast<uint8_t>(224 + k)),
                                     theme.paper, kTextContrast);
    }
    theme.inks[0] = theme.text;
    theme.band = WithContrast(PaletteColour(edition, kLinkInk), theme.paper, kTextContrast);
    theme.selected_paper = Rgb8{255, 236, 153};
    theme.selected_ink = WithContrast(theme.inks[1], theme.selected_paper, kTextContrast);
    theme.muted = WithContrast(Rgb8{128, 128, 128}, theme.paper, kTextContrast);
    theme.focus = WithContrast(Rgb8{0, 90, 200}, theme.backdrop, kRingContrast);
    theme.mark = Rgb8{255, 226, 80};
    theme.mark_ink = Rgb8{0, 0, 0};
    return theme;
}

std::string SiteStyleSheet(const Edition& edition) {
    std::string css;
    // Light unless the system or the reader asks for dark; karvonel.js sets data-theme when the
    // reader chose one, and without the script the system's choice holds.
    css += ":root {\n  color-scheme: light dark;\n" + ThemeProperties(LightTheme(edition)) + "}\n";
    const std::string dark = ThemeProperties(DarkTheme(edition));
    css += "@media (prefers-color-scheme: dark) {\n:root:not([data-theme=\"light\"]) {\n" + dark +
           "}\n}\n";
    css += ":root[data-theme=\"dark\"] {\n" + dark + "}\n";
    css += ":root[data-theme=\"light\"] { color-scheme: light; }\n";
    css += ":root[data-theme=\"dark\"] { color-scheme: dark; }\n";
    css +=
        "html { background: var(--backdrop); color: var(--text); "
        "-webkit-text-size-adjust: 100%; text-size-adjust: 100%; }\n";
    css +=
        "body { margin: 0; padding: 1ch 0; font-family: \"DejaVu Sans Mono\", \"Liberation "
        "Mono\", \"Courier New\", monospace; font-size: 16px; line-height: 2ch; }\n";
    css += "main { display: block; }\n";
    // A reader's page is 80 columns and 18 rows at any width: the page's own type is 16 pixels
    // as long as its 82 columns (80 and the padding) fit, and shrinks with the window below
    // that; a monospace column is at most 0.6 em wide.
    css +=
        ".page { position: relative; box-sizing: content-box; width: 80ch; margin: 0 auto 3ch "
        "auto; padding: 1ch; font-size: min(16px, calc((100vw - 4px) / 50)); line-height: 2ch; "
        "background: var(--paper); color: var(--k224); }\n";
    // A picture the reader draws at the screen's right edge runs off the screen there: on the
    // page it ends at the page's edge rather than widen the page.
    css += ".page { overflow-x: clip; }\n";
    css +=
        ".band { position: relative; height: 2ch; margin: 0 0 2.5ch 0; padding: 0; font: "
        "inherit; line-height: 2ch; color: var(--band); white-space: pre; }\n";
    // The header band stands at x 41 and the page counter at x 525, the grid from x 11.
    css += ".band .title { position: absolute; left: 3.625ch; }\n";
    css += ".band .counter { position: absolute; left: 64.125ch; }\n";
    css += ".grid { position: relative; width: 80ch; height: 36ch; }\n";
    css += ".row { height: 2ch; white-space: pre; }\n";
    for (int ink : {224, 225, 227, 228, 229, 230}) {
        const std::string n = std::to_string(ink);
        css += ".k" + n + " { color: var(--k" + n + "); }\n";
    }
    // Links stand out by more than their colour.
    css +=
        "a { color: inherit; text-decoration: underline; text-underline-offset: 0.15em; "
        "text-decoration-thickness: 1px; }\n";
    css += "a.absent { cursor: default; text-decoration: none; }\n";
    css += "a[href]:hover { background: var(--selected-paper); color: var(--selected-ink); }\n";
    css +=
        "a:focus-visible, button:focus-visible, input:focus-visible, [tabindex]:focus-visible "
        "{ outline: 2px solid var(--focus); outline-offset: 1px; }\n";
    css += "img.pic { position: absolute; image-rendering: pixelated; }\n";
    css +=
        "img.full { display: block; max-width: 100%; height: auto !important; "
        "image-rendering: pixelated; }\n";
    css += ".page.full { width: auto; max-width: 80ch; }\n";
    // The controls under a page keep the size of ordinary text and wrap on a narrow screen.
    css +=
        ".pager { display: flex; flex-wrap: wrap; gap: 0.25em 1.5em; margin-top: 1ch; "
        "font-size: 1rem; line-height: 1.6; }\n";
    css += ".pager a { color: var(--k225); }\n";
    css += ".pager .off { color: var(--muted); }\n";
    css +=
        ".vh { position: absolute !important; width: 1px; height: 1px; padding: 0; margin: -1px; "
        "overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; border: 0; }\n";
    css +=
        ".tools { display: flex; flex-wrap: wrap; gap: 0.5em 1em; justify-content: flex-end; "
        "max-width: 82ch; margin: 0 auto 1ch auto; padding: 0 1ch; font-size: 1rem; "
        "line-height: 1.6; }\n";
    css +=
        ".tools button { font: inherit; color: var(--text); background: var(--backdrop); "
        "border: 1px solid currentColor; padding: 0 0.5em; }\n";
    css +=
        ".keys { box-sizing: border-box; max-width: 82ch; margin: 0 auto; padding: 0 1ch; "
        "font-size: 0.875rem; line-height: 1.5; }\n";
    css += ".keys kbd { font: inherit; font-weight: bold; }\n";
    css += "mark { background: var(--mark); color: var(--mark-ink); }\n";
    css += ".pager, .tools, .keys { white-space: normal; }\n";
    // Reflowed, at the reader's choice (karvonel.js): ordinary type, the rows wrapped where
    // the window ends, the pictures before the text at the right.
    css +=
        ":root[data-reflow] .page:not(.full) { width: auto; max-width: 80ch; font-size: 1rem; }\n";
    css += ":root[data-reflow] .band { height: auto; white-space: normal; }\n";
    css +=
        ":root[data-reflow] .band .title, :root[data-reflow] .band .counter { position: static; "
        "margin-right: 1ch; }\n";
    css +=
        ":root[data-reflow] .grid { display: flex; flex-direction: column; width: auto; height: "
        "auto; }\n";
    css +=
        ":root[data-reflow] .row { height: auto; min-height: 2ch; white-space: pre-wrap; "
        "overflow-wrap: anywhere; }\n";
    css +=
        ":root[data-reflow] img.pic { position: static; order: -1; align-self: flex-end; "
        "max-width: 40%; height: auto !important; margin: 0 0 1ch 1ch; }\n";
    // The search page is ordinary text: it wraps instead of keeping 80 columns.
    css +=
        ".search-page .page { width: auto; max-width: 80ch; font-size: 1rem; line-height: "
        "1.5; }\n";
    css += ".search-page .band { white-space: normal; text-align: center; }\n";
    css += ".search-page .band .title { position: static; }\n";
    css +=
        ".search-page form { display: flex; flex-wrap: wrap; gap: 0.5em; margin: 1ch 0 2ch 0; }\n";
    css +=
        ".search-page input { font: inherit; background: var(--paper); color: var(--k224); "
        "border: 1px solid var(--k225); box-sizing: border-box; width: 50ch; max-width: 100%; "
        "}\n";
    css +=
        ".search-page button { font: inherit; color: var(--k224); background: var(--paper); "
        "border: 1px solid var(--k225); }\n";
    css += "#results { margin: 0; padding-left: 0; list-style: none; }\n";
    css += "#results li { margin: 0 0 1em 0; overflow-wrap: anywhere; }\n";
    css += "#results a { color: var(--k225); }\n";
    css += "#results .snippet { display: block; color: var(--k224); }\n";
    css += ".heading { color: var(--k230); }\n";
    return css;
}

}  // namespace karvonel::editions
