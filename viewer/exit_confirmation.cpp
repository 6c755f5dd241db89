#include "viewer/exit_confirmation.h"

#include "gfx/pcx.h"
#include "gfx/pointer.h"

namespace karvonel {
namespace {

// Waits until the button is up again; a closed window counts as let go.
template <typename IsDown>
void WaitForRelease(Pc& pc, IsDown is_down) {
    while (is_down() && !pc.quit_requested) {
    }
}

}  // namespace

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
