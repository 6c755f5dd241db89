/*
 * Draws the mouse pointer into banked video memory and takes it away again. Showing it keeps each
 * byte it covers, and hiding it walks the same cells to put those bytes back. This works only
 * while position and shape stay as they were drawn, and a screen write under a visible pointer is
 * lost when the old bytes return.
 */
#include "gfx/pointer.h"

namespace karvonel {
namespace {

using Shape = std::array<std::array<uint8_t, 16>, 16>;

constexpr uint8_t kOutline = 231;
constexpr uint8_t kArrowFill = 255;
constexpr uint8_t kHandFill = 1;

// A dot becomes 0 and an O the outline; any other letter takes the fill, so W and B differ only to
// the reader of the art.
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
            // Transparent cells advance too, which keeps the offset in step with the column. From
            // (250, 102) the address is 65530, so the seventh cell of the first row lies at offset
            // 0 of bank 1.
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

void ShowPointer(Pc& pc, Screen& screen, Pointer& pointer) {
    if (!pointer.mouse_present || pointer.pointer_visible) return;
    pointer.pointer_visible = true;
    // The position is read once here and stored, so hiding restores the place drawn on even if the
    // mouse has moved since.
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
    WalkPointerCells(pc, screen, pointer, [&](uint8_t& byte, int row, int column, uint8_t) {
        byte = pointer.saved[row][column];
    });
}

void SetPointerShape(Pc& pc, Screen& screen, Pointer& pointer, uint8_t shape) {
    if (shape == pointer.pointer_shape) return;
    // Hiding comes first because it restores through the current shape's cells; a pointer that was
    // hidden ends up shown.
    HidePointer(pc, screen, pointer);
    pointer.pointer_shape = shape;
    ShowPointer(pc, screen, pointer);
}

}  // namespace karvonel
