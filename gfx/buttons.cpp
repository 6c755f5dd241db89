#include "gfx/buttons.h"

#include "gfx/pcx.h"

namespace karvonel {
namespace {

constexpr ButtonInfo kButtons[6] = {
    {"BVISSZA.PCX", "KVISSZA.PCX", 24, 410},  {"BMENU.PCX", "KMENU.PCX", 146, 410},
    {"BBAL.PCX", "KBAL.PCX", 266, 420},       {"BJOBB.PCX", "KJOBB.PCX", 321, 420},
    {"BMENTES.PCX", "KMENTES.PCX", 386, 410}, {"BDOS.PCX", "KDOS.PCX", 516, 416},
};

// Waits until the button is up again; a closed window counts as let go.
template <typename IsDown>
void WaitForRelease(Pc& pc, IsDown is_down) {
    while (is_down() && !pc.quit_requested) {
    }
}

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

void ResetButtons(Buttons& buttons) { buttons.button_down.fill(false); }

bool InYesArea(uint16_t x, uint16_t y) { return x >= 345 && x <= 370 && y >= 215 && y <= 245; }

bool InNoArea(uint16_t x, uint16_t y) { return x >= 380 && x <= 400 && y >= 215 && y <= 245; }

bool ConfirmExit(ButtonDevices d, Console& console) {
    Pc& pc = d.pc;
    Pointer& pointer = d.pointer;
    HidePointer(pc, d.screen, pointer);
    DrawPicture(pc, d.screen, d.archive, "BIZTOS.PCX", 200, 200);
    ShowPointer(pc, d.screen, pointer);
    uint8_t answer = 0;
    while (answer == 0) {
        // The window was closed: that is a clear wish to leave.
        if (pc.quit_requested) {
            answer = 'I';
            break;
        }
        if (pointer.mouse_present &&
            (MouseX(pc) != pointer.pointer_x || MouseY(pc) != pointer.pointer_y)) {
            // The shape follows where the pointer was last drawn, before it moves.
            bool over_answer = InYesArea(pointer.pointer_x, pointer.pointer_y) ||
                               InNoArea(pointer.pointer_x, pointer.pointer_y);
            SetPointerShape(pc, d.screen, pointer, over_answer ? kHandPointer : kArrowPointer);
            HidePointer(pc, d.screen, pointer);
            ShowPointer(pc, d.screen, pointer);
        }
        if (KeyWaiting(pc, console)) {
            uint8_t key = NextKey(pc, console);
            if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
            if (key != 0) {
                answer = key;
            } else {
                NextKey(pc, console);  // the scan code of an extended key: no answer
            }
        }
        if (pointer.mouse_present && MouseRightDown(pc, pointer)) {
            WaitForRelease(pc, [&] { return MouseRightDown(pc, pointer); });
            answer = 'N';
        }
        if (pointer.mouse_present && MouseLeftDown(pc, pointer)) {
            WaitForRelease(pc, [&] { return MouseLeftDown(pc, pointer); });
            answer = InYesArea(pointer.pointer_x, pointer.pointer_y) ? 'I' : 'N';
        }
    }
    HidePointer(pc, d.screen, pointer);
    return answer == 'I';
}

}  // namespace karvonel
