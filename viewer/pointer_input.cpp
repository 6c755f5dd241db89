#include "viewer/viewer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "gfx/font.h"
#include "gfx/pcx.h"
#include "gfx/pointer.h"
#include "pc/keys.h"

namespace karvonel {
namespace {

bool PageHasLinks(const ViewerState& viewer) { return viewer.page.link_table.count > 0; }

// Where a link's visible text stands: one run of it on one grid row.
struct LinkPiece {
    int row = 0;
    int column = 0;
    size_t offset = 0;  // into the visible text
    size_t length = 0;
};
struct LinkPieces {
    std::array<LinkPiece, kPageRows> pieces{};
    int count = 0;
};

// A link's text on the grid, row by row. The layout records where the text starts, the cell
// after its end and its first 80 characters. A link that runs on over line breaks stands on
// its first row from the start cell to that line's end, on any rows between from column 0,
// and on its last row from column 0 up to the end cell, so its last `end column`
// characters are those of the last row. With the whole text recorded and two rows that
// fixes every character's cell; with more rows the first row is taken to reach the grid's
// edge, as a long link that wraps does. A text cut at 80 is laid out row by row from the
// start cell, the last row never past the end cell.
LinkPieces PiecesOf(const LinkRecord& link) {
    LinkPieces result;
    const size_t size = link.visible_text.size();
    const int first_row = std::clamp<int>(link.start_row, 1, kPageRows);
    const int last_row = std::clamp<int>(link.end_row, first_row, kPageRows);
    auto add = [&](int row, int column, size_t offset, size_t length) {
        result.pieces[static_cast<size_t>(result.count++)] = LinkPiece{row, column, offset, length};
    };
    if (last_row == first_row) {
        add(first_row, link.start_column, 0, size);
        return result;
    }
    const bool whole = size < kVisibleTextMax;
    const size_t on_last_row = whole ? std::min<size_t>(link.end_column, size) : 0;
    const size_t before_last_row = size - on_last_row;
    size_t offset = 0;
    for (int row = first_row; row < last_row; ++row) {
        const int column = row == first_row ? link.start_column : 0;
        size_t length = before_last_row - offset;
        // The row before the last takes whatever the last row leaves; text past the grid's
        // edge is recorded but not shown.
        if (row + 1 < last_row || !whole) {
            length = std::min(length, static_cast<size_t>(std::max(kPageColumns - column, 0)));
        }
        add(row, column, offset, length);
        offset += length;
    }
    if (whole) {
        add(last_row, 0, before_last_row, on_last_row);
    } else {
        add(last_row, 0, offset, std::min<size_t>(link.end_column, size - offset));
    }
    return result;
}

// Whether the pointer lies on the link. A link on one row is hit on its rectangle from the
// start cell to the end cell; one that runs on over line breaks on the same kind of
// rectangle around each of its runs of text, so the pointer selects it only where it shows.
bool LinkHolds(const LinkRecord& link, uint16_t x, uint16_t y) {
    auto inside = [&](int row, int from_column, int to_column) {
        return x >= CellX(from_column) && x <= 12 + 8 * to_column && y >= CellY(row) &&
               y <= CellY(row) + 16;
    };
    if (link.end_row <= link.start_row) {
        return x >= CellX(link.start_column) && x <= 12 + 8 * link.end_column &&
               y >= CellY(link.start_row) && y <= CellY(link.end_row) + 16;
    }
    const LinkPieces pieces = PiecesOf(link);
    for (int i = 0; i < pieces.count; ++i) {
        const LinkPiece& piece = pieces.pieces[static_cast<size_t>(i)];
        if (piece.length == 0) continue;
        if (inside(piece.row, piece.column, piece.column + static_cast<int>(piece.length))) {
            return true;
        }
    }
    return false;
}

// Waits until the button is up again; a closed window counts as let go.
template <typename IsDown>
void WaitForRelease(Pc& pc, IsDown is_down) {
    while (is_down() && !pc.quit_requested) {
    }
}

// The brightness keys: ordinary text two steps darker or lighter, at once.
void ChangeBrightness(Session& run, bool lighter) {
    std::array<uint8_t, 3>& text = run.palette.text_colour_table[0];
    if (!lighter && text[0] > 50) {
        for (uint8_t& c : text) c = static_cast<uint8_t>(c - 2);
        run.settings.text_brightness = text[0];
    } else if (lighter && text[0] < 253) {
        for (uint8_t& c : text) c = static_cast<uint8_t>(c + 2);
        run.settings.text_brightness = text[0];
    }
    SetPaletteEntry(run.pc, kTextInk, text[0], text[1], text[2]);
}

// One pass over keyboard and mouse; a command when one was given.
std::optional<Command> PollOnce(Session& run, ViewerState& viewer) {
    Pc& pc = run.pc;
    Pointer& pointer = run.pointer;
    // A closed window leaves the reader the way Esc does; the confirmation then agrees.
    if (pc.quit_requested) return Command{character::kEsc, 0};
    if (KeyWaiting(pc, run.console)) {
        Command command;
        command.character = NextKey(pc, run.console);
        if (command.character == 0) command.scan = NextKey(pc, run.console);
        viewer.pointer_mode = false;
        return command;
    }
    if (pointer.mouse_present &&
        (MouseX(pc) != pointer.pointer_x || MouseY(pc) != pointer.pointer_y)) {
        viewer.pointer_mode = true;
        HidePointer(pc, run.screen, pointer);
        ShowPointer(pc, run.screen, pointer);
        uint16_t x = pointer.pointer_x, y = pointer.pointer_y;
        bool hand = TrackPointer(run, viewer) || ToolbarHit(x, y, true, viewer.buttons) ||
                    InLeftStrip(x, y) || InRightStrip(x, y);
        SetPointerShape(pc, run.screen, pointer, hand ? kHandPointer : kArrowPointer);
    }
    if (MouseLeftDown(pc, pointer)) {
        WaitForRelease(pc, [&] { return MouseLeftDown(pc, pointer); });
        uint16_t x = pointer.pointer_x, y = pointer.pointer_y;
        std::optional<Command> command = ToolbarHit(x, y, true, viewer.buttons);
        if (InLeftStrip(x, y)) command = Command{0, scan::kPgUp};
        if (InRightStrip(x, y)) command = Command{0, scan::kPgDn};
        // A link reaching into a page strip is followed rather than turning the page.
        if (TrackPointer(run, viewer)) command = Command{character::kEnter, 0};
        if (command) return command;
    }
    if (MouseRightDown(pc, pointer)) {
        WaitForRelease(pc, [&] { return MouseRightDown(pc, pointer); });
        std::optional<Command> command =
            ToolbarHit(pointer.pointer_x, pointer.pointer_y, false, viewer.buttons);
        return command ? *command : Command{character::kBackspace, 0};
    }
    return std::nullopt;
}

}  // namespace

void DrawLink(Session& run, ViewerState& viewer, int number, bool highlighted) {
    if (number < 1 || number > viewer.page.link_table.count) return;
    const LinkRecord& link = viewer.page.link_table[number];
    const LinkPieces pieces = PiecesOf(link);
    HidePointer(run.pc, run.screen, run.pointer);
    for (int i = 0; i < pieces.count; ++i) {
        const LinkPiece& piece = pieces.pieces[static_cast<size_t>(i)];
        // The grid does not draw from column 80 on, so neither does the highlight.
        size_t shown =
            piece.column < kPageColumns
                ? std::min(piece.length, static_cast<size_t>(kPageColumns - piece.column))
                : 0;
        if (shown == 0) continue;
        DrawText(run.pc, run.screen, CellX(piece.column), CellY(piece.row), kLinkInk,
                 highlighted ? kSelectedLinkPaper : kPagePaper,
                 std::string_view(link.visible_text).substr(piece.offset, shown));
    }
    ShowPointer(run.pc, run.screen, run.pointer);
}

bool TrackPointer(Session& run, ViewerState& viewer) {
    const LinkTable& links = viewer.page.link_table;
    if (!viewer.pointer_mode || links.count == 0) return false;
    const uint16_t x = run.pointer.pointer_x, y = run.pointer.pointer_y;
    const uint8_t remembered = viewer.selected_link;
    bool on_link = false;
    // The scan stops at the first link that takes the selection from the remembered one.
    for (int n = 1; n <= links.count && viewer.selected_link == remembered; ++n) {
        if (LinkHolds(links[n], x, y)) {
            viewer.selected_link = static_cast<uint8_t>(n);
            on_link = true;
        }
    }
    if (viewer.selected_link != remembered) {
        DrawLink(run, viewer, remembered, false);
        DrawLink(run, viewer, viewer.selected_link, true);
    }
    return on_link;
}

Command NextCommand(Session& run, ViewerState& viewer) {
    if (PageHasLinks(viewer)) DrawLink(run, viewer, viewer.selected_link, true);
    for (;;) {
        std::optional<Command> polled = PollOnce(run, viewer);
        if (!polled) continue;
        Command command = *polled;
        if (command.character == '[' || command.character == ']') {
            ChangeBrightness(run, command.character == ']');
            continue;
        }
        if (command.character != 0) return command;
        uint8_t count = viewer.page.link_table.count;
        if (command.scan == scan::kDown) {
            if (count > 0 && viewer.selected_link < count) {
                DrawLink(run, viewer, viewer.selected_link, false);
                ++viewer.selected_link;
                DrawLink(run, viewer, viewer.selected_link, true);
                continue;
            }
            return Command{0, scan::kPgDn};
        }
        if (command.scan == scan::kUp) {
            if (count > 0 && viewer.selected_link > 1) {
                DrawLink(run, viewer, viewer.selected_link, false);
                --viewer.selected_link;
                DrawLink(run, viewer, viewer.selected_link, true);
                continue;
            }
            return Command{0, scan::kPgUp};
        }
        return command;
    }
}

}  // namespace karvonel
