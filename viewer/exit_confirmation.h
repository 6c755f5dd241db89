// The confirmation box shown before the program ends.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "gfx/buttons.h"

namespace karvonel {

// The yes and no areas of the confirmation box.
bool InYesArea(uint16_t x, uint16_t y);
bool InNoArea(uint16_t x, uint16_t y);

// Shows the confirmation box and waits for an answer; true to leave.
bool ConfirmExit(ButtonDevices devices, Console& console);

}  // namespace karvonel
