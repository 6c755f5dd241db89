// The reader as the user sees it: an entry opened at a page, its pages laid out one after
// the other, and the user's commands carried out until one leaves for another entry.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/buttons.h"
#include "viewer/areas.h"
#include "viewer/history.h"
#include "viewer/layout.h"
#include "viewer/session.h"

namespace karvonel {

struct ViewerState {
    History history;
    Buttons buttons;
    PageState page;
    // The link Enter follows; 1 to the link count when the page has links.
    uint8_t selected_link = 1;
    // True after the mouse moved, false after a key: only then does the pointer select links.
    bool pointer_mode = false;
    // The next layout selects the page's last link.
    bool select_last = false;
};

inline ButtonDevices Devices(Session& run) {
    return ButtonDevices{run.pc, run.screen, run.pointer, run.archive};
}

// Shows the entry `name` from page `page` with link `link` selected and carries out commands
// until one leaves it; returns the next entry's name (never empty; "_EXIT" to leave the
// program) with `page` and `link` set to where it is to open.
std::string ViewTextEntry(Session& run, ViewerState& viewer, const std::string& name,
                          uint16_t& page, uint16_t& link);

// Waits for the next command: keys pass through, the arrow keys move the link selection,
// the mouse selects links and its clicks become the keys of their commands, and the
// brightness keys are carried out here.
Command NextCommand(Session& run, ViewerState& viewer);
// Selects the link under the pointer, if any, and moves the highlight to it; true when the
// pointer lies on a link. Only after the mouse has moved since the last key.
bool TrackPointer(Session& run, ViewerState& viewer);
// Redraws link `number`'s visible text, highlighted or plain. A link that runs on over a line
// break is hit and redrawn row by row, where its text stands on the grid.
void DrawLink(Session& run, ViewerState& viewer, int number, bool highlighted);

}  // namespace karvonel
