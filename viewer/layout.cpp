#include "viewer/layout.h"

#include <algorithm>
#include <array>

#include "archive/directory.h"
#include "gfx/font.h"
#include "gfx/pcx.h"
#include "gfx/pointer.h"

namespace karvonel {
namespace {

static_assert(markup_ink::kText == kTextInk && markup_ink::kLink == kLinkInk,
              "the markup's inks are the palette's text colours");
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
    static constexpr std::array<char, kPageColumns> kBlocks = [] {
        std::array<char, kPageColumns> blocks{};
        blocks.fill(static_cast<char>(kSolidBlock));
        return blocks;
    }();
    if (first_column >= kPageColumns) return;
    const int32_t first = std::max(first_column, 0);
    DrawGlyphs(pc, screen, CellX(first), y, kPagePaper, kPagePaper,
               std::string_view(kBlocks.data(), static_cast<size_t>(kPageColumns - first)));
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
    PageMarkupReader reader(archive, number, position, MarkupReading::kPages);
    const std::string title(reader.Next().text);
    const int32_t end = EntryEnd(archive, state);
    auto at_end = [&] { return position.entry > end; };
    state.body_start = position.entry;

    bool pointer_was_up = pointer.pointer_visible;
    HidePointer(pc, screen, pointer);
    DrawHeader(pc, screen, state, title);
    if (pointer_was_up) ShowPointer(pc, screen, pointer);

    // Lines are counted by their CRs alone (SeekLinesForward). A page that would begin behind
    // the entry's end gives way to the last page that begins inside it.
    state.current_page = 1;
    int32_t page_start = position.entry;
    for (int next = 2; next <= page; ++next) {
        SeekLinesForward(archive, position, end, kPageRows);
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

bool OpenEntry(Session& run, PageState& state, std::string_view name, uint16_t page) {
    return OpenEntry(run.pc, run.screen, run.pointer, run.archive, state, name, page);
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
    // The link begun last, while it has a record (0 before the first link of the page and
    // for links beyond the table's 50): its visible text and end cell are collected there.
    int open_link = 0;
    bool open_link_ended = false;

    TextColoursOff(pc);
    DrawPageCounter(pc, screen, pointer, state);
    HidePointer(pc, screen, pointer);

    PageMarkupReader reader(archive, position, end, state.ink, state.saved_ink, state.current_page);
    int32_t row = 1;
    int32_t column = 0;
    for (bool page_done = false; !page_done;) {
        const MarkupToken& token = reader.Next();
        switch (token.kind) {
            case MarkupKind::kText: {
                // The grid does not wrap. Cells from column 80 on would land on the next
                // pixel rows, over the start of the text, so they are not drawn; columns 78
                // and 79 run past the right edge into the left margin, as they always have.
                if (token.column < kPageColumns) {
                    const size_t shown = std::min(token.text.size(),
                                                  static_cast<size_t>(kPageColumns - token.column));
                    DrawGlyphs(pc, screen, CellX(token.column), CellY(token.row), token.ink,
                               kPagePaper, token.text.substr(0, shown));
                }
                if (token.ink == kLinkInk && open_link != 0) {
                    std::string& visible = links[open_link].visible_text;
                    visible.append(token.text.substr(
                        0, std::min(token.text.size(), kVisibleTextMax - visible.size())));
                }
                break;
            }
            case MarkupKind::kRowEnd: FinishRow(pc, screen, CellY(token.row), token.column); break;
            case MarkupKind::kLinkEnd:
                if (open_link != 0) {
                    links[open_link].end_row = static_cast<uint8_t>(token.row);
                    links[open_link].end_column = RecordedColumn(token.column);
                    open_link_ended = true;
                }
                break;
            case MarkupKind::kPicture:
                if (pictures.count < kPicturesPerPage) {
                    PictureRecord& picture = pictures[++pictures.count];
                    picture.name = token.name;
                    picture.x =
                        static_cast<uint16_t>(std::min<int64_t>(CellX64(token.column), 0xFFFF));
                    picture.y = CellY(token.row);
                }
                break;
            case MarkupKind::kLinkStart:
                open_link = 0;
                open_link_ended = false;
                if (links.count < kLinksPerPage) {
                    open_link = ++links.count;
                    LinkRecord& link = links[open_link];
                    link = LinkRecord{};
                    link.target = token.name;
                    link.target_page = token.link_page;
                    link.start_row = link.end_row = static_cast<uint8_t>(token.row);
                    link.start_column = link.end_column = RecordedColumn(token.column);
                }
                break;
            case MarkupKind::kPageEnd:
            case MarkupKind::kEnd:
                row = token.row;
                column = token.column;
                page_done = true;
                break;
            case MarkupKind::kTitle:
            case MarkupKind::kInk:
            case MarkupKind::kEndMark: break;
        }
    }
    state.ink = reader.Ink();
    state.saved_ink = reader.SavedInk();

    const uint16_t y = CellY(row);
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

uint8_t LayoutPage(Session& run, PageState& state) {
    return LayoutPage(run.pc, run.screen, run.pointer, run.palette, run.archive, state);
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
    // page before that (SeekBackOverLineFeeds).
    SeekBackOverLineFeeds(archive, position, state.body_start, end, state.stop_row + kPageRows);
    --state.current_page;
}

}  // namespace karvonel
