#include "gfx/font.h"
#include "gfx/pcx.h"
#include "platform/keys.h"
#include "viewer/viewer.h"

namespace karvonel {
namespace {

bool PageHasLinks(const ViewerState& viewer) { return viewer.page.link_table.count > 0; }

// Waits until the button is up again; a closed window counts as let go.
template <typename IsDown>
void WaitForRelease(Pc& pc, IsDown is_down) {
    while (is_down() && !pc.quit_requested) {
    }
}

// The brightness keys: ordinary text two steps darker or lighter, at once.
void ChangeBrightness(Session& session, bool lighter) {
    std::array<uint8_t, 3>& text = session.palette.text_colour_table[0];
    if (!lighter && text[0] > 50) {
        for (uint8_t& c : text) c = static_cast<uint8_t>(c - 2);
        session.settings.text_brightness = text[0];
    } else if (lighter && text[0] < 253) {
        for (uint8_t& c : text) c = static_cast<uint8_t>(c + 2);
        session.settings.text_brightness = text[0];
    }
    SetPaletteEntry(session.pc, kTextInk, text[0], text[1], text[2]);
}

// One pass over keyboard and mouse; a command when one was given.
std::optional<Command> PollOnce(Session& session, ViewerState& viewer) {
    Pc& pc = session.pc;
    Pointer& pointer = session.pointer;
    // A closed window leaves the reader the way Esc does; the confirmation then agrees.
    if (pc.quit_requested) return Command{27, 0};
    if (KeyWaiting(pc, session.console)) {
        Command command;
        command.character = NextKey(pc, session.console);
        if (command.character == 0) command.scan = NextKey(pc, session.console);
        viewer.pointer_mode = false;
        return command;
    }
    if (pointer.mouse_present && (MouseX(pc) != pointer.pointer_x || MouseY(pc) != pointer.pointer_y)) {
        viewer.pointer_mode = true;
        HidePointer(pc, session.screen, pointer);
        ShowPointer(pc, session.screen, pointer);
        uint16_t x = pointer.pointer_x, y = pointer.pointer_y;
        bool hand = TrackPointer(session, viewer) || ToolbarHit(x, y, true, viewer.buttons) ||
                    InLeftStrip(x, y) || InRightStrip(x, y);
        SetPointerShape(pc, session.screen, pointer, hand ? kHandPointer : kArrowPointer);
    }
    if (MouseLeftDown(pc, pointer)) {
        WaitForRelease(pc, [&] { return MouseLeftDown(pc, pointer); });
        uint16_t x = pointer.pointer_x, y = pointer.pointer_y;
        std::optional<Command> command = ToolbarHit(x, y, true, viewer.buttons);
        if (InLeftStrip(x, y)) command = Command{0, scan::kPgUp};
        if (InRightStrip(x, y)) command = Command{0, scan::kPgDn};
        // A link reaching into a page strip is followed rather than turning the page.
        if (TrackPointer(session, viewer)) command = Command{13, 0};
        if (command) return command;
    }
    if (MouseRightDown(pc, pointer)) {
        WaitForRelease(pc, [&] { return MouseRightDown(pc, pointer); });
        std::optional<Command> command =
            ToolbarHit(pointer.pointer_x, pointer.pointer_y, false, viewer.buttons);
        return command ? *command : Command{8, 0};
    }
    return std::nullopt;
}

}  // namespace

void DrawLink(Session& session, ViewerState& viewer, int number, bool highlighted) {
    if (number < 1 || number > viewer.page.link_table.count) return;
    const LinkRecord& link = viewer.page.link_table[number];
    HidePointer(session.pc, session.screen, session.pointer);
    // A link that runs on over a line break is redrawn in its pieces, row by row, so that
    // the highlight covers the text where the page shows it.
    std::string_view text = link.visible_text;
    int row = link.start_row, column = link.start_column;
    while (!text.empty()) {
        size_t room = column < kPageColumns ? static_cast<size_t>(kPageColumns - column) : 0;
        size_t piece = row < link.end_row ? std::min(room, text.size()) : text.size();
        DrawText(session.pc, session.screen, CellX(column), CellY(row), kLinkInk,
                 highlighted ? kSelectedLinkPaper : kPagePaper, text.substr(0, piece));
        text.remove_prefix(piece);
        ++row;
        column = 0;
        if (row > kPageRows) break;
    }
    ShowPointer(session.pc, session.screen, session.pointer);
}

bool TrackPointer(Session& session, ViewerState& viewer) {
    const LinkTable& links = viewer.page.link_table;
    if (!viewer.pointer_mode || links.count == 0) return false;
    uint16_t x = session.pointer.pointer_x, y = session.pointer.pointer_y;
    uint8_t remembered = viewer.selected_link;
    bool on_link = false;
    for (int n = 1; n <= links.count && viewer.selected_link == remembered; ++n) {
        const LinkRecord& link = links[n];
        bool inside;
        if (link.end_row == link.start_row) {
            inside = x >= CellX(link.start_column) && x <= CellX(link.end_column) &&
                     y >= CellY(link.start_row) && y <= CellY(link.end_row) + 16;
        } else {
            // A link over a line break is hit where its text stands: the rest of its first
            // row, any whole rows between, and its last row up to its end.
            int row = (static_cast<int>(y) - 100) / 16;
            int column = (static_cast<int>(x) - 12) / 8;
            inside = y >= CellY(link.start_row) && y <= CellY(link.end_row) + 16 && x >= 12 &&
                     (row > link.start_row || column >= link.start_column) &&
                     (row < link.end_row || column <= link.end_column);
        }
        if (inside) {
            viewer.selected_link = static_cast<uint8_t>(n);
            on_link = true;
        }
    }
    if (viewer.selected_link != remembered) {
        DrawLink(session, viewer, remembered, false);
        DrawLink(session, viewer, viewer.selected_link, true);
    }
    return on_link;
}

Command NextCommand(Session& session, ViewerState& viewer) {
    if (PageHasLinks(viewer)) DrawLink(session, viewer, viewer.selected_link, true);
    for (;;) {
        std::optional<Command> polled = PollOnce(session, viewer);
        if (!polled) continue;
        Command command = *polled;
        if (command.character == '[' || command.character == ']') {
            ChangeBrightness(session, command.character == ']');
            continue;
        }
        if (command.character != 0) return command;
        uint8_t count = viewer.page.link_table.count;
        if (command.scan == scan::kDown) {
            if (count > 0 && viewer.selected_link < count) {
                DrawLink(session, viewer, viewer.selected_link, false);
                ++viewer.selected_link;
                DrawLink(session, viewer, viewer.selected_link, true);
                continue;
            }
            return Command{0, scan::kPgDn};
        }
        if (command.scan == scan::kUp) {
            if (count > 0 && viewer.selected_link > 1) {
                DrawLink(session, viewer, viewer.selected_link, false);
                --viewer.selected_link;
                DrawLink(session, viewer, viewer.selected_link, true);
                continue;
            }
            return Command{0, scan::kPgUp};
        }
        return command;
    }
}

}  // namespace karvonel
