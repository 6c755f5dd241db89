// One page of a text entry on the screen: the header band with the entry's title, the page
// counter, and the 18-row by 80-column text grid with the page's links and inline pictures.
//
// Screen places: header band at (41, 80), 52 columns; page counter at (525, 80); the cell of
// grid column c (0..79), row r (1..18) at x = 12 + 8c, y = 100 + 16r.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/reader.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "pc/pc.h"
#include "viewer/page_tables.h"
#include "viewer/session.h"

namespace karvonel {

inline constexpr int kPageRows = kRowsPerPage;
inline constexpr int kPageColumns = 80;
inline constexpr uint16_t kHeaderX = 41;
inline constexpr uint16_t kHeaderY = 80;
inline constexpr uint16_t kPageCounterX = 525;
inline constexpr uint16_t kPageCounterY = 80;
// Ink of the header band and the page counter; all page text lies on paper 0.
inline constexpr uint8_t kHeaderInk = 1;
inline constexpr uint8_t kPagePaper = 0;

inline constexpr uint16_t CellX(int column) { return static_cast<uint16_t>(12 + 8 * column); }
inline constexpr uint16_t CellY(int row) { return static_cast<uint16_t>(100 + 16 * row); }

// What the viewer holds for the entry on screen.
struct PageState {
    ReadingPosition position;
    // Entry position of the first byte after the title line's CR LF.
    int32_t body_start = 1;
    uint16_t current_page = 1;
    // The pages field of the entry's directory record.
    uint16_t page_count = 0;
    uint8_t ink = kTextInk;
    // The ink a link's end mark restores; set where each link begins, kept across pages.
    uint8_t saved_ink = kTextInk;
    LinkTable link_table;
    PictureTable picture_table;
    // The last text shown in the header band, up to 60 characters.
    std::string header_text;
    int entry_number = 0;
    std::string entry_name;
    // The grid row on which the layout of the page on screen stopped (1..18).
    uint8_t stop_row = 1;
};

// Opens the entry `name` at `page` (0 and 1 both mean the first page): loads its first
// window, reads the title line and shows it in the header band, skips to the page and takes
// the page count from the directory. Ink and saved ink start as ordinary text. A page behind
// the entry's end opens the entry's last page instead. False, with nothing changed, when the
// directory has no such entry.
bool OpenEntry(Pc& pc, Screen& screen, Pointer& pointer, Archive& archive, PageState& state,
               std::string_view name, uint16_t page);
bool OpenEntry(Session& run, PageState& state, std::string_view name, uint16_t page);

// Lays out and draws the page that begins at the reading position, rebuilds the link and
// picture tables and returns the stop row (1..18). Afterwards the reading position is on the
// CR that ends row 18 of a full page, or past the entry's last byte. The page text is drawn
// while the text colours are black and appears at once; inline pictures follow over it.
uint8_t LayoutPage(Pc& pc, Screen& screen, Pointer& pointer, const Palette& palette,
                   Archive& archive, PageState& state);
uint8_t LayoutPage(Session& run, PageState& state);

// Every cell of the text grid in colour 0 (the search shows its message on an empty grid).
void BlankTextGrid(Pc& pc, Screen& screen);

// Centres the text in the header band, draws it and keeps it as the header text. Callers
// keep the pointer hidden around it.
void DrawHeader(Pc& pc, Screen& screen, PageState& state, std::string_view text);
// "007/012" at the page counter's place, with the pointer hidden while it is drawn.
void DrawPageCounter(Pc& pc, Screen& screen, Pointer& pointer, const PageState& state);

// Page moves; the viewer lays out the page again after each.
// At least one byte follows the CR LF on which the page on screen stopped.
bool NextPageAllowed(Archive& archive, const PageState& state);
void NextPage(Archive& archive, PageState& state);
void FirstPage(Archive& archive, PageState& state);
// From page 3 on, walks back over the line ends of the page on screen and of the one before
// it; from page 2 this is the first page.
void PreviousPage(Archive& archive, PageState& state);

}  // namespace karvonel
