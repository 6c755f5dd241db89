// Where the reader's screen reacts to the pointer: the toolbar buttons, the page counter, the
// header band and the two page strips. Pure decisions over a pointer position.
#pragma once

#include <cstdint>
#include <optional>

#include "gfx/buttons.h"

namespace karvonel {

// A command as the keyboard gives it: a character code, or 0 and a scan code.
struct Command {
    uint8_t character = 0;
    uint8_t scan = 0;
    bool operator==(const Command&) const = default;
};

// The toolbar areas, the page counter and the header band; a button counts only while up.
std::optional<Command> ToolbarHit(uint16_t x, uint16_t y, bool left_click, const Buttons& buttons);
bool InLeftStrip(uint16_t x, uint16_t y);
bool InRightStrip(uint16_t x, uint16_t y);

}  // namespace karvonel
