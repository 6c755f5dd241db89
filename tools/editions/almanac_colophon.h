// What the almanac says of itself, for the book's metadata: read out of its own pages, never
// out of what one almanac happens to hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/editions/edition_model.h"

namespace karvonel::editions {

// The exit text the reader prints when it ends: the almanac's colophon.
inline constexpr char kExitTextEntry[] = "KILEP.TXT";
// The title picture the reader shows at start-up once the intro has been watched.
inline constexpr char kTitlePicture[] = "ZKARV.PCX";

struct Colophon {
    std::string title;                 // UTF-8; never empty
    std::string publisher;             // empty when the almanac names none
    std::vector<std::string> editors;  // in the order named
};

// The title: the exit text's first line that holds a letter (its title line, which the
// reader prints first), without line-drawing signs and with its spaces tidied; without one,
// the main menu's title line up to its last " - " (what the band adds, such as "Főmenü");
// without that, "Karvonel". The publisher: the words after "Kiadja:" or "Kiadó:" on a line
// of the exit text, up to a comma or a wide gap. The editors: those after "Főszerkesztő:",
// "Szerkesztő:", "Szerkesztők:" or "Szerkesztette:" there, the same way.
Colophon ReadColophon(const Edition& edition);

// A line of code-page cells as UTF-8 words: line-drawing and block signs taken out, runs of
// spaces made one, the ends trimmed.
std::string TidiedLine(std::string_view code_page);

}  // namespace karvonel::editions
