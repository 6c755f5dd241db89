#include "viewer/layout.h"

#include <algorithm>
#include <array>

#include "archive/directory.h"
#include "gfx/font.h"
#include "gfx/pcx.h"
#include "gfx/pointer.h"

namespace karvonel {
namespace {

// Inks of the colour sequences 0x01 '0' to 0x01 '4'.
constexpr std::array<uint8_t, 5> kMarkupInks = {kTextInk, 227, 228, 229, 230};
// A solid block: drawn in ink 0 on paper 0 it blanks a grid cell.
constexpr uint8_t kSolidBlock = 0xDB;
constexpr size_t kTextMax = 255;

bool ValidEntry(const Archive& archive, int number) {
    return number >= 1 && number <= archive.directory.Count();
}

// Where every walk of the entry ends: its size, or less when the file holds fewer of its
// bytes. Nothing behind it is ever taken for text.
int32_t EntryEnd(Archive& archive, const PageState& state) {
    if (!ValidEntry(archive, state.entry_number)) return 0;
    return AvailableSize(archive, state.entry_number);
}

// Puts the window onto the page's entry at `entry_position`.
void Reload(Archive& archive, PageState& state, int32_t entry_position) {
    if (ValidEntry(archive, state.entry_number)) {
        archive.current_entry = static_cast<uint16_t>(state.entry_number);
    }
    JumpTo(archive, state.position, entry_position);
}

// Other walks (search, export) share the one window; a page is never read from bytes of
// another entry.
void EnsureWindow(Archive& archive, PageState& state) {
    bool inside = state.position.window >= 1 && state.position.window <= kWindowSize;
    if (archive.current_entry == state.entry_number && inside) return;
    Reload(archive, state, state.position.entry);
}

uint8_t RecordedColumn(int32_t column) { return static_cast<uint8_t>(std::min(column, 255)); }
// A line may run on far past the grid; its x is kept within 16 bits.
int64_t CellX64(int32_t column) { return 12 + 8 * int64_t{column}; }

// Blanks the cells of one grid row from `first_column` to column 79.
void PaintCells(Pc& pc, Screen& screen, uint16_t y, int32_t first_column) {
    for (int32_t column = first_column; column < kPageColumns; ++column) {
        DrawGlyph(pc, screen, CellX(column), y, kPagePaper, kPagePaper, kSolidBlock);
    }
}

// The last cell of a row is left alone when the text reached it: a line of 79 characters
// keeps whatever column 79 held.
void FinishRow(Pc& pc, Screen& screen, uint16_t y, int32_t column) {
    if (column < kPageColumns - 1) PaintCells(pc, screen, y, column);
}

}  // namespace

void BlankTextGrid(Pc& pc, Screen& screen) {
    for (int row = 1; row <= kPageRows; ++row) PaintCells(pc, screen, CellY(row), 0);
}

void DrawHeader(Pc& pc, Screen& screen, PageState& state, std::string_view text) {
    std::string shown = CentredHeaderText(text.substr(0, std::min(text.size(), kTextMax)));
    state.header_text = shown.substr(0, kHeaderTextMax);
    // A longer text shows its first 52 characters, so the band never runs on over the
    // background and the next, centred header covers all of it.
    DrawText(pc, screen, kHeaderX, kHeaderY, kHeaderInk, kPagePaper,
             std::string_view(shown).substr(0, kHeaderColumns));
}

void DrawPageCounter(Pc& pc, Screen& screen, Pointer& pointer, const PageState& state) {
    HidePointer(pc, screen, pointer);
    DrawText(pc, screen, kPageCounterX, kPageCounterY, kHeaderInk, kPagePaper,
             PageCounterText(state.current_page, state.page_count));
    ShowPointer(pc, screen, pointer);
}

bool OpenEntry(Pc& pc, Screen& screen, Pointer& pointer, Archive& archive, PageState& state,
               std::string_view name, uint16_t page) {
    int number = FindEntry(archive.directory, name);
    if (number == 0) return false;
    state.entry_number = number;
    state.entry_name = std::string(name);
    state.ink = kTextInk;
    state.saved_ink = kTextInk;
    state.link_table.count = 0;
    state.picture_table.count = 0;
    state.stop_row = 1;

    ReadingPosition& position = state.position;
    LoadFirstWindow(archive, number, position);
    const int32_t end = EntryEnd(archive, state);
    auto at_end = [&] { return position.entry > end; };

    // The title line; an entry without any CR is all title.
    std::string title;
    while (!at_end() && CurrentByte(archive, position) != kCarriageReturn) {
        if (title.size() < kTextMax) {
            title.push_back(static_cast<char>(CurrentByte(archive, position)));
        }
        StepForward(archive, position);
    }
    if (!at_end()) {
        StepForward(archive, position);
        StepForward(archive, position);
    }
    state.body_start = position.entry;

    bool pointer_was_up = pointer.pointer_visible;
    HidePointer(pc, screen, pointer);
    DrawHeader(pc, screen, state, title);
    if (pointer_was_up) ShowPointer(pc, screen, pointer);

    // Lines are counted by their CRs alone. A page that would begin behind the entry's end
    // gives way to the last page that begins inside it.
    state.current_page = 1;
    int32_t page_start = position.entry;
    for (int next = 2; next <= page; ++next) {
        for (int line = 0; line < kPageRows && !at_end(); ++line) {
            while (!at_end() && CurrentByte(archive, position) != kCarriageReturn) {
                StepForward(archive, position);
            }
            if (!at_end()) {
                StepForward(archive, position);
                StepForward(archive, position);
            }
        }
        if (at_end()) {
            JumpTo(archive, position, page_start);
            break;
        }
        state.current_page = static_cast<uint16_t>(next);
        page_start = position.entry;
    }
    state.page_count = archive.directory[number].pages;
    return true;
}

bool OpenEntry(Session& session, PageState& state, std::string_view name, uint16_t page) {
    return OpenEntry(session.pc, session.screen, session.pointer, session.archive, state, name,
                     page);
}

uint8_t LayoutPage(Pc& pc, Screen& screen, Pointer& pointer, const Palette& palette,
                   Archive& archive, PageState& state) {
    HidePointer(pc, screen, pointer);
    EnsureWindow(archive, state);
    const int32_t end = EntryEnd(archive, state);
    ReadingPosition& position = state.position;
    LinkTable& links = state.link_table;
    PictureTable& pictures = state.picture_table;
    links.count = 0;
    pictures.count = 0;
    int32_t column = 0;
    int row = 1;
    uint16_t y = CellY(row);
    // The link begun last, while it has a record (0 before the first link of the page and
    // for links beyond the table's 50): its visible text and end cell are collected there.
    int open_link = 0;
    bool open_link_ended = false;

    TextColoursOff(pc);
    DrawPageCounter(pc, screen, pointer, state);
    HidePointer(pc, screen, pointer);

    auto at_end = [&] { return position.entry > end; };
    auto step = [&] { StepForward(archive, position); };
    auto byte = [&] { return CurrentByte(archive, position); };

    while (!at_end()) {
        uint8_t b = byte();
        if (b == kCarriageReturn && row == kPageRows) break;
        if (b == kControlByte) {
            step();
            if (at_end()) break;
            uint8_t c = byte();
            if (c == kControlByte) {
                if (open_link != 0) {
                    links[open_link].end_row = static_cast<uint8_t>(row);
                    links[open_link].end_column = RecordedColumn(column);
                    open_link_ended = true;
                }
                step();
                state.ink = state.saved_ink;
            } else if (c >= '0' && c <= '4') {
                state.ink = kMarkupInks[c - '0'];
                step();
            } else if (c == kPictureQuote) {
                step();
                std::string name;
                while (!at_end() && byte() != kPictureQuote) {
                    AppendNameByte(name, byte());
                    step();
                }
                if (pictures.count < kPicturesPerPage) {
                    PictureRecord& picture = pictures[++pictures.count];
                    picture.name = name;
                    picture.x = static_cast<uint16_t>(std::min<int64_t>(CellX64(column), 0xFFFF));
                    picture.y = CellY(row);
                }
                if (!at_end()) step();
            } else if (c == kLinkQuote) {
                step();
                LinkTargetReader target;
                while (!at_end() && byte() != kLinkQuote) {
                    target.Add(byte());
                    step();
                }
                open_link = 0;
                open_link_ended = false;
                if (links.count < kLinksPerPage) {
                    open_link = ++links.count;
                    LinkRecord& link = links[open_link];
                    link = LinkRecord{};
                    link.target = target.Target();
                    link.target_page = target.Page();
                    link.start_row = link.end_row = static_cast<uint8_t>(row);
                    link.start_column = link.end_column = RecordedColumn(column);
                }
                if (!at_end()) {
                    state.saved_ink = state.ink;
                    state.ink = kLinkInk;
                    step();
                }
            }
            // Any other byte after 0x01 is taken as an ordinary byte in the next turn.
        } else if (b == kCarriageReturn) {
            FinishRow(pc, screen, y, column);
            ++row;
            step();
            step();
            y = CellY(row);
            column = 0;
        } else if (b == kEndOfText) {
            step();
        } else {
            // The grid does not wrap. Cells from column 80 on would land on the next pixel
            // rows, over the start of the text, so they are not drawn; columns 78 and 79 run
            // past the right edge into the left margin, as they always have.
            if (column < kPageColumns)
                DrawGlyph(pc, screen, CellX(column), y, state.ink, kPagePaper, b);
            if (state.ink == kLinkInk && open_link != 0 &&
                links[open_link].visible_text.size() < kVisibleTextMax) {
                links[open_link].visible_text.push_back(static_cast<char>(b));
            }
            ++column;
            step();
        }
    }

    FinishRow(pc, screen, y, column);
    state.stop_row = static_cast<uint8_t>(row);
    // A link that runs on to the next page ends, on this one, where the page ends.
    if (open_link != 0 && !open_link_ended) {
        links[open_link].end_row = static_cast<uint8_t>(row);
        links[open_link].end_column = RecordedColumn(column);
    }
    for (int blank = row + 1; blank <= kPageRows; ++blank) PaintCells(pc, screen, CellY(blank), 0);

    TextColoursOn(pc, palette);
    // Last to first, so that the first picture of the page ends on top. A picture whose cell
    // lies right of the grid is not drawn, like the text there.
    for (int number = pictures.count; number >= 1; --number) {
        const PictureRecord& picture = pictures[number];
        if (picture.x > CellX(kPageColumns - 1)) continue;
        DrawPicture(pc, screen, archive, picture.name, picture.x, picture.y);
    }
    ShowPointer(pc, screen, pointer);
    return state.stop_row;
}

uint8_t LayoutPage(Session& session, PageState& state) {
    return LayoutPage(session.pc, session.screen, session.pointer, session.palette, session.archive,
                      state);
}

bool NextPageAllowed(Archive& archive, const PageState& state) {
    return int64_t{state.position.entry} + 1 < int64_t{EntryEnd(archive, state)};
}

void NextPage(Archive& archive, PageState& state) {
    if (!NextPageAllowed(archive, state)) return;
    EnsureWindow(archive, state);
    StepForward(archive, state.position);
    StepForward(archive, state.position);
    ++state.current_page;
}

void FirstPage(Archive& archive, PageState& state) {
    state.current_page = 1;
    Reload(archive, state, state.body_start);
}

void PreviousPage(Archive& archive, PageState& state) {
    if (state.current_page <= 2) {
        FirstPage(archive, state);
        return;
    }
    EnsureWindow(archive, state);
    const int32_t end = EntryEnd(archive, state);
    ReadingPosition& position = state.position;
    // Line feeds of the page on screen, of the page before it, and the one that ends the
    // page before that. Bytes behind the entry's end are passed over without a look.
    const int wanted = state.stop_row + kPageRows;
    int seen = 0;
    while (seen < wanted && position.entry > state.body_start - 1) {
        StepBack(archive, position);
        if (position.entry >= 1 && position.entry <= end &&
            CurrentByte(archive, position) == kLineFeed) {
            ++seen;
        }
    }
    StepForward(archive, position);
    --state.current_page;
}

}  // namespace karvonel
