/*
 * Draws toolbar buttons from archive pictures and remembers which are down, so asking again for
 * the same look draws no picture.
 */
#include "gfx/buttons.h"

#include "gfx/pcx.h"
#include "gfx/pointer.h"

namespace karvonel {
namespace {

// Indexed by the Button value, so rows must keep the enum's order: kSave is 4, the row at 386,
// 410.
constexpr ButtonInfo kButtons[6] = {
    {"BVISSZA.PCX", "KVISSZA.PCX", 24, 410},  {"BMENU.PCX", "KMENU.PCX", 146, 410},
    {"BBAL.PCX", "KBAL.PCX", 266, 420},       {"BJOBB.PCX", "KJOBB.PCX", 321, 420},
    {"BMENTES.PCX", "KMENTES.PCX", 386, 410}, {"BDOS.PCX", "KDOS.PCX", 516, 416},
};

}  // namespace

const ButtonInfo& ButtonTable(Button button) { return kButtons[static_cast<int>(button)]; }

void SetButton(ButtonDevices d, Buttons& buttons, Button button, bool down) {
    const ButtonInfo& info = ButtonTable(button);
    bool& state = buttons.button_down[static_cast<size_t>(button)];
    HidePointer(d.pc, d.screen, d.pointer);
    if (down && !state) {
        DrawPicture(d.pc, d.screen, d.archive, info.down_image, info.x, info.y);
    } else if (!down && state) {
        DrawPicture(d.pc, d.screen, d.archive, info.up_image, info.x, info.y);
    }
    state = down;
    ShowPointer(d.pc, d.screen, d.pointer);
}

// If a down picture were still on screen, the next SetButton with down false would skip the
// redraw.
void ResetButtons(Buttons& buttons) { buttons.button_down.fill(false); }

}  // namespace karvonel
