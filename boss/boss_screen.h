// The boss screen: on F10 the reader gives way to a text-mode screen that looks like a
// two-panel file manager at work on drive C:, until Esc. Everything on it is made up.
#pragma once

#include "console/console.h"
#include "pc/pc.h"

namespace karvonel {

// Draws the whole screen: menu bar, info panel with its figures, command line, file panel
// and the function-key row. Expects the 80x25 colour text mode. Does not draw the bar.
void DrawBossScreen(Pc& pc, Console& console);

// Draws the screen, lets the bar run through the listing and answers F9 with the menu title
// until Esc, then leaves the screen cleared light grey on black. Returns at once, leaving the
// screen as it is, when the window is closed while it waits for a key.
void ShowBossScreen(Pc& pc, Console& console);

}  // namespace karvonel
