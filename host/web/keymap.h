// The browser's keyboard and pointer events in the PC's terms: keys for the BIOS keyboard
// buffer, positions for the mouse driver. Kept apart from the browser glue so that the rules
// can be tested without one.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "pc/pc.h"

namespace karvonel {

// A key press as the browser reports it: `key` is the event's key value (the character typed,
// or a name such as "ArrowUp"), `code` the physical key ("KeyA", "Digit0", "Numpad8").
struct BrowserKey {
    std::string_view key;
    std::string_view code;
    bool alt = false;
    bool ctrl = false;
    // AltGr: the layout's third level (Hungarian layouts type "@", "\", "[" with it). Some
    // systems report it as Ctrl and Alt together.
    bool alt_graph = false;
};

// What a key press puts into the keyboard buffer, as the window host does it: extended keys
// as 0 and the scan code, Alt with a letter or digit, Ctrl with a letter, otherwise the
// character typed in the code page (the Hungarian letters included). Nothing for modifiers,
// dead keys and characters the code page lacks.
std::vector<KeyStroke> KeyStrokesFor(const BrowserKey& key);

// Text that arrives without a key press (an on-screen keyboard, an input method): each
// character the code page has, as its key.
std::vector<KeyStroke> KeyStrokesForText(std::string_view utf8);

// Keys the page keeps for itself, never passed to the program: Alt+Enter (full screen) and
// F12 (a screenshot), as in the window.
bool IsPageKey(const BrowserKey& key);

}  // namespace karvonel
