// The six toolbar buttons at the bottom of the menu background.
#pragma once

#include <array>
#include <cstdint>

#include "archive/reader.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "pc/pc.h"

namespace karvonel {

enum class Button : uint8_t { kBack = 0, kMenu, kPrev, kNext, kSave, kExit };

struct ButtonInfo {
    const char* down_image;
    const char* up_image;
    uint16_t x, y;  // where the pictures are drawn (they land a few pixels to the right)
};
const ButtonInfo& ButtonTable(Button button);

// True while a button shows its down look. The menu background shows all six up.
struct Buttons {
    std::array<bool, 6> button_down{};
};

// The screen devices the buttons (and the exit confirmation) draw with.
struct ButtonDevices {
    Pc& pc;
    Screen& screen;
    Pointer& pointer;
    Archive& archive;
};

// Draws the button's down or up picture when its state changes.
void SetButton(ButtonDevices devices, Buttons& buttons, Button button, bool down);
inline void SetBackButton(ButtonDevices d, Buttons& b, bool down) {
    SetButton(d, b, Button::kBack, down);
}
inline void SetMenuButton(ButtonDevices d, Buttons& b, bool down) {
    SetButton(d, b, Button::kMenu, down);
}
inline void SetPrevButton(ButtonDevices d, Buttons& b, bool down) {
    SetButton(d, b, Button::kPrev, down);
}
inline void SetNextButton(ButtonDevices d, Buttons& b, bool down) {
    SetButton(d, b, Button::kNext, down);
}
inline void SetSaveButton(ButtonDevices d, Buttons& b, bool down) {
    SetButton(d, b, Button::kSave, down);
}
inline void SetExitButton(ButtonDevices d, Buttons& b, bool down) {
    SetButton(d, b, Button::kExit, down);
}
// All up, without drawing: the menu background has just been drawn.
void ResetButtons(Buttons& buttons);

}  // namespace karvonel
