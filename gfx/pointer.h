// The software pointer that the program draws itself over a saved copy of the screen.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/screen.h"
#include "input/mouse.h"
#include "pc/pc.h"

namespace karvonel {

// The two 16x16 images; 0 is transparent.
const std::array<std::array<std::array<uint8_t, 16>, 16>, 2>& PointerShapes();

void ShowPointer(Pc& pc, Screen& screen, Pointer& pointer);
void HidePointer(Pc& pc, Screen& screen, Pointer& pointer);
void SetPointerShape(Pc& pc, Screen& screen, Pointer& pointer, uint8_t shape);

}  // namespace karvonel
