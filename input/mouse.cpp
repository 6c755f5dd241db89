/*
 * Paints a 16x16 software pointer into screen memory and reads the mouse through the driver calls.
 * Showing saves each screen byte that the shape covers and then overwrites it; hiding walks the
 * same cells and puts the saved bytes back. Both walks depend on the position and shape held in
 * Pointer, so neither may change while the pointer is visible.
 */
#include "input/mouse.h"

#include "platform/bios.h"

namespace karvonel {
namespace {

using Shape = std::array<std::array<uint8_t, 16>, 16>;

constexpr uint8_t kOutline = 231;
constexpr uint8_t kArrowFill = 255;
constexpr uint8_t kHandFill = 1;

// Each row needs at least 16 characters. '.' becomes 0, which the cell walk takes as transparent,
// so a fill of 0 would leave holes in the shape.
Shape ShapeFromArt(const char* const (&rows)[16], uint8_t fill) {
    Shape shape{};
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            char p = rows[r][c];
            shape[r][c] = p == 'O' ? kOutline : p == '.' ? 0 : fill;
        }
    }
    return shape;
}

constexpr const char* kArrowArt[16] = {
    "OO..............", "OWO.............", "OWWO............", "OWWWO...........",
    "OWWWWO..........", "OWWWWWO.........", "OWWWWWWO........", "OWWWWWWWO.......",
    "OWWWWWWWWO......", "OWWWWWOOOOO.....", "OWWOWWO.........", "OWO.OWWO........",
    "OO..OWWO........", "O....OWWO.......", ".....OWWO.......", "......OOO.......",
};

constexpr const char* kHandArt[16] = {
    "....OO..........", "...OBBO.........", "...OBBO.........", "...OBBO.........",
    "...OBBO.........", "...OBBOOOOOOOOO.", ".OOOBBOBBOBBOBBO", "OBBOBBOBBOBBOBBO",
    "OBBOBBOBBOBBOBBO", "OBBOBBBBBBBBBBBO", "OBBOBBBBBBBBBBBO", "OBBBBBBBBBBBBBBO",
    "OBBBBBBBBBBBBBBO", "OBBBBBBBBBBBBBBO", "OOBBBBBBBBBBBBOO", ".OOOOOOOOOOOOOO.",
};

// Any shape number other than kHandPointer gives the arrow.
const Shape& CurrentShape(const Pointer& pointer) {
    return PointerShapes()[pointer.pointer_shape == kHandPointer ? 1 : 0];
}

// Walks the 16x16 cells under the pointer through the bank window, as the pointer is drawn:
// one bank switch at the start and one wherever a row runs into the next bank.
template <typename CellAction>
void WalkPointerCells(Pc& pc, Screen& screen, const Pointer& pointer, CellAction action) {
    const Shape& shape = CurrentShape(pointer);
    VideoCursor cursor = StartPointerCursor(pc, screen, pointer.pointer_x, pointer.pointer_y);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            if (shape[row][column] != 0)
                action(CursorByte(pc, cursor), row, column, shape[row][column]);
            // Transparent cells advance the cursor too. After 16 steps the extra kScreenWidth - 16
            // completes one full screen row, which lands on the pointer's left edge one row down.
            AdvanceCursor(pc, screen, cursor);
        }
        AdvanceCursor(pc, screen, cursor, kScreenWidth - 16);
    }
    ++pc.video.generation;
}

}  // namespace

const std::array<Shape, 2>& PointerShapes() {
    static const std::array<Shape, 2> shapes = {ShapeFromArt(kArrowArt, kArrowFill),
                                                ShapeFromArt(kHandArt, kHandFill)};
    return shapes;
}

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

void ShowPointer(Pc& pc, Screen& screen, Pointer& pointer) {
    // A second show without a hide between would save the pointer's own pixels as background, so
    // it is refused.
    if (!pointer.mouse_present || pointer.pointer_visible) return;
    pointer.pointer_visible = true;
    pointer.pointer_x = MouseX(pc);
    pointer.pointer_y = MouseY(pc);
    WalkPointerCells(pc, screen, pointer, [&](uint8_t& byte, int row, int column, uint8_t pixel) {
        pointer.saved[row][column] = byte;
        byte = pixel;
    });
}

void HidePointer(Pc& pc, Screen& screen, Pointer& pointer) {
    if (!pointer.mouse_present || !pointer.pointer_visible) return;
    pointer.pointer_visible = false;
    // Walks from the stored position, not the mouse's present one, since the saved bytes belong to
    // where the pointer was drawn.
    WalkPointerCells(pc, screen, pointer, [&](uint8_t& byte, int row, int column, uint8_t) {
        byte = pointer.saved[row][column];
    });
}

void SetPointerShape(Pc& pc, Screen& screen, Pointer& pointer, uint8_t shape) {
    if (shape == pointer.pointer_shape) return;
    // The hide must run under the old shape, because only the cells that shape covers were saved.
    // The show that follows also makes a pointer visible that was hidden before.
    HidePointer(pc, screen, pointer);
    pointer.pointer_shape = shape;
    ShowPointer(pc, screen, pointer);
}

void SetUpMouse(Pc& pc, Pointer& pointer, bool restore_position) {
    pointer.mouse_present = MouseReset(pc);
    if (!pointer.mouse_present) return;
    // The reset has put back the driver's full range, so the limits come after it. At the far
    // corner the shape covers columns 620 to 635 and rows 460 to 475, inside 640x480.
    MouseLimits(pc, 1, 1, 620, 460);
    if (restore_position) MouseMoveTo(pc, pointer.pointer_x, pointer.pointer_y);
}

}  // namespace karvonel
