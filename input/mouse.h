// The mouse driver as the program polls it, and the state of the software pointer (drawn by
// gfx/pointer.h).
#pragma once

#include <array>
#include <cstdint>

#include "pc/pc.h"

namespace karvonel {

inline constexpr uint8_t kArrowPointer = 1;
inline constexpr uint8_t kHandPointer = 2;

struct Pointer {
    bool mouse_present = false;
    bool pointer_visible = false;
    // Where the pointer was last drawn; every hit test compares with these.
    uint16_t pointer_x = 0;
    uint16_t pointer_y = 0;
    uint8_t pointer_shape = kArrowPointer;
    std::array<std::array<uint8_t, 16>, 16> saved{};
};

bool MouseReset(Pc& pc);
bool MouseLeftDown(Pc& pc, const Pointer& pointer);
bool MouseRightDown(Pc& pc, const Pointer& pointer);
uint16_t MouseX(Pc& pc);
uint16_t MouseY(Pc& pc);
void MouseMoveTo(Pc& pc, uint16_t x, uint16_t y);
void MouseLimits(Pc& pc, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);

// After start and after the text screen: reset the driver and keep the pointer on screen.
void SetUpMouse(Pc& pc, Pointer& pointer, bool restore_position);

}  // namespace karvonel
