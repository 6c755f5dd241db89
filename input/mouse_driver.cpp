/*
 * Passes the program's mouse questions on to the driver in pc/bios, whose state lives in the Pc.
 * SetUpMouse records in the Pointer whether a mouse answered, and the button tests look there
 * before they poll.
 */
#include "input/mouse.h"

#include "pc/bios.h"

namespace karvonel {

bool MouseReset(Pc& pc) { return MouseDriverReset(pc); }

bool MouseLeftDown(Pc& pc, const Pointer& pointer) {
    return pointer.mouse_present && MouseDriverStatus(pc).left;
}

bool MouseRightDown(Pc& pc, const Pointer& pointer) {
    return pointer.mouse_present && MouseDriverStatus(pc).right;
}

uint16_t MouseX(Pc& pc) { return static_cast<uint16_t>(MouseDriverStatus(pc).x); }

uint16_t MouseY(Pc& pc) { return static_cast<uint16_t>(MouseDriverStatus(pc).y); }

void MouseMoveTo(Pc& pc, uint16_t x, uint16_t y) { MouseDriverMoveTo(pc, x, y); }

void MouseLimits(Pc& pc, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    MouseDriverLimitsX(pc, x1, x2);
    MouseDriverLimitsY(pc, y1, y2);
}

void SetUpMouse(Pc& pc, Pointer& pointer, bool restore_position) {
    pointer.mouse_present = MouseReset(pc);
    if (!pointer.mouse_present) return;
    // Comes after the reset, which lifts the limits to the whole screen, and before the move,
    // which is held to them.
    MouseLimits(pc, 1, 1, 620, 460);
    if (restore_position) MouseMoveTo(pc, pointer.pointer_x, pointer.pointer_y);
}

}  // namespace karvonel
