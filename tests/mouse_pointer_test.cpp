// The mouse driver calls and the software pointer: its two images, drawn over a saved copy of
// the screen through the bank window and put back exactly, wherever it stands.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/pointer.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "pc/pc.h"

namespace karvonel {
namespace {

constexpr size_t kFrameBytes = size_t{kScreenWidth} * kScreenHeight;

constexpr uint8_t kOutline = 231;
constexpr uint8_t kArrowFill = 255;
constexpr uint8_t kHandFill = 1;

using Shape = std::array<std::array<uint8_t, 16>, 16>;
const Shape& Arrow() { return PointerShapes()[0]; }
const Shape& Hand() { return PointerShapes()[1]; }

// What the images are, said as properties of their shapes rather than copied: the arrow's tip
// is the mouse position, its two straight edges run down and diagonally from there; the hand
// points up with one finger; each fill lies wholly inside its outline.
TEST(PointerShapesTest, EachImageUsesOnlyTheOutlineItsFillAndTransparency) {
    for (int shape = 0; shape < 2; ++shape) {
        const uint8_t fill = shape == 0 ? kArrowFill : kHandFill;
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                const uint8_t pixel = PointerShapes()[shape][row][column];
                EXPECT_TRUE(pixel == 0 || pixel == kOutline || pixel == fill)
                    << "shape " << shape + 1 << " row " << row + 1 << " column " << column + 1;
            }
        }
    }
}

TEST(PointerShapesTest, TheFillNeverTouchesTransparencyOrTheEdge) {
    for (int shape = 0; shape < 2; ++shape) {
        const Shape& image = PointerShapes()[shape];
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                if (image[row][column] == 0 || image[row][column] == kOutline) continue;
                const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& [dr, dc] : around) {
                    const int r = row + dr, c = column + dc;
                    ASSERT_TRUE(r >= 0 && r < 16 && c >= 0 && c < 16)
                        << "shape " << shape + 1 << " fill at the edge, row " << row + 1;
                    EXPECT_NE(image[r][c], 0) << "shape " << shape + 1 << " row " << row + 1
                                              << " column " << column + 1 << " leaks";
                }
            }
        }
    }
}

// Rows 1 to 9 of the arrow: the left edge in column 1, the diagonal edge in column `row`, the
// fill between them and nothing to the right (rows and columns counted from 1).
TEST(PointerShapesTest, TheArrowsTipIsTheMousePositionAndItsEdgesAreStraight) {
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 16; ++column) {
            const uint8_t expected = column == 0 || column == row + 1 ? kOutline
                                     : column <= row                  ? kArrowFill
                                                                      : 0;
            EXPECT_EQ(Arrow()[row][column], expected)
                << "row " << row + 1 << " column " << column + 1;
        }
    }
    EXPECT_EQ(Arrow()[0][0], kOutline) << "the tip is the top-left pixel, the mouse position";
}

// A few pixels of each image written out from its intended look: row, column (from 1), index.
struct PixelCase {
    int shape;  // 1 arrow, 2 hand
    int row, column;
    uint8_t index;
};

TEST(PointerShapesTest, ChosenPixels) {
    const PixelCase cases[] = {
        {1, 10, 7, kOutline},    // the arrow's lower edge, a bar out to column 11
        {1, 10, 11, kOutline},   // its end
        {1, 10, 12, 0},          // nothing beyond
        {1, 11, 4, kOutline},    // the notch where the tail leaves the head
        {1, 12, 4, 0},           // the gap between head and tail
        {1, 13, 5, kOutline},    // the tail's left edge
        {1, 13, 6, kArrowFill},  // the tail's fill, two wide
        {1, 14, 1, kOutline},    // the last of the left edge
        {1, 15, 1, 0},           // below it, nothing
        {1, 16, 7, kOutline},    // the tail's end, three wide
        {1, 16, 9, kOutline},
        {1, 16, 10, 0},
        {2, 1, 5, kOutline},  // the finger's tip, two wide
        {2, 1, 6, kOutline},
        {2, 1, 4, 0},
        {2, 3, 5, kHandFill},  // the finger, two wide
        {2, 3, 6, kHandFill},
        {2, 6, 15, kOutline},  // the top of the folded fingers ends at column 15
        {2, 6, 16, 0},
        {2, 7, 1, 0},            // the thumb's top starts at column 2
        {2, 8, 1, kOutline},     // the hand's left side
        {2, 8, 16, kOutline},    // and its right side
        {2, 8, 10, kOutline},    // a knuckle's line between fingers
        {2, 10, 10, kHandFill},  // below the knuckles the palm is whole
        {2, 12, 4, kHandFill},   // the thumb joins the palm
        {2, 15, 2, kOutline},    // the rounded corners at the wrist
        {2, 15, 15, kOutline},
        {2, 16, 1, 0},
        {2, 16, 16, 0},
        {2, 16, 8, kOutline},  // the wrist's edge
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(PointerShapes()[c.shape - 1][c.row - 1][c.column - 1], c.index)
            << "shape " << c.shape << " row " << c.row << " column " << c.column;
    }
}

// A graphics screen whose every byte differs from its neighbours, a mouse driver that
// answered the reset, and no host: the driver is read straight from the emulated PC.
class SoftwarePointer : public ::testing::Test {
  protected:
    void SetUp() override {
        EnterGraphicsMode(pc_, screen_);
        Paint();
        pointer_.mouse_present = MouseReset(pc_);
        MouseLimits(pc_, 1, 1, 620, 460);
    }

    void Paint() {
        for (size_t i = 0; i < kFrameBytes; ++i) {
            pc_.video.memory[i] = static_cast<uint8_t>(2 + i % 223);  // never 0, 1, 231, 255
        }
        background_.assign(pc_.video.memory.begin(), pc_.video.memory.begin() + kFrameBytes);
    }

    std::vector<uint8_t> Frame() const {
        return std::vector<uint8_t>(pc_.video.memory.begin(),
                                    pc_.video.memory.begin() + kFrameBytes);
    }

    // The background with the image drawn at (x, y) by plain addresses y * 640 + x.
    std::vector<uint8_t> WithImage(const Shape& image, int x, int y) const {
        std::vector<uint8_t> expected = background_;
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                uint8_t pixel = image[row][column];
                if (pixel != 0)
                    expected[size_t(y + row) * kScreenWidth + size_t(x + column)] = pixel;
            }
        }
        return expected;
    }

    void MoveMouse(int x, int y) {
        MouseMoveTo(pc_, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    }

    std::unique_ptr<Pc> machine_ = std::make_unique<Pc>();
    Pc& pc_ = *machine_;
    Screen screen_;
    Pointer pointer_;
    std::vector<uint8_t> background_;
};

// Where a pointer crosses banks: within its first row, between two rows, not at all.
struct PlaceCase {
    int x, y;
    uint8_t granularity_kb;
    uint64_t window_calls;  // bank switches for one drawing
};

TEST_F(SoftwarePointer, IsDrawnAndPutBackWithoutASeamAcrossBanks) {
    const PlaceCase cases[] = {
        {250, 102, 64, 2},                  // 102 * 640 + 256 begins bank 1 within the first row
        {250, 102, 4, 2},  {1, 95, 64, 2},  // rows 102 and 103 of the screen lie in banks 0 and 1
        {1, 95, 1, 2},     {620, 460, 64, 1},  // the lower-right limit: all of it in bank 4
        {1, 1, 64, 1},     {512, 200, 16, 2},  // bank 2 begins at (512, 204)
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE("pointer at " + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                     std::to_string(c.granularity_kb) + " KB granularity");
        pc_.video.granularity_kb = c.granularity_kb;
        EnterGraphicsMode(pc_, screen_);
        Paint();
        MoveMouse(c.x, c.y);
        uint64_t calls = pc_.video.window_set_calls;

        ShowPointer(pc_, screen_, pointer_);
        EXPECT_TRUE(pointer_.pointer_visible);
        EXPECT_EQ(pointer_.pointer_x, c.x);
        EXPECT_EQ(pointer_.pointer_y, c.y);
        EXPECT_EQ(pc_.video.window_set_calls - calls, c.window_calls);
        EXPECT_TRUE(Frame() == WithImage(Arrow(), c.x, c.y)) << "arrow not where it belongs";

        calls = pc_.video.window_set_calls;
        HidePointer(pc_, screen_, pointer_);
        EXPECT_FALSE(pointer_.pointer_visible);
        EXPECT_EQ(pc_.video.window_set_calls - calls, c.window_calls);
        EXPECT_TRUE(Frame() == background_) << "the screen under the pointer was not put back";

        SetPointerShape(pc_, screen_, pointer_, kHandPointer);
        EXPECT_TRUE(Frame() == WithImage(Hand(), c.x, c.y)) << "hand not where it belongs";
        SetPointerShape(pc_, screen_, pointer_, kArrowPointer);
        EXPECT_TRUE(Frame() == WithImage(Arrow(), c.x, c.y));
        HidePointer(pc_, screen_, pointer_);
        EXPECT_TRUE(Frame() == background_);
    }
}

TEST_F(SoftwarePointer, ShowTwiceDrawsOnceAndHideTwiceRestoresOnce) {
    MoveMouse(300, 150);
    ShowPointer(pc_, screen_, pointer_);
    const uint64_t calls = pc_.video.window_set_calls;
    MoveMouse(310, 160);
    ShowPointer(pc_, screen_, pointer_);  // already up: neither drawn nor saved again
    EXPECT_EQ(pc_.video.window_set_calls, calls);
    EXPECT_EQ(pointer_.pointer_x, 300);
    EXPECT_TRUE(Frame() == WithImage(Arrow(), 300, 150));

    HidePointer(pc_, screen_, pointer_);
    EXPECT_TRUE(Frame() == background_);
    // Something drawn where the pointer was; a second hide must not write the old bytes back.
    pc_.video.memory[150 * kScreenWidth + 300] = 77;
    HidePointer(pc_, screen_, pointer_);
    EXPECT_EQ(pc_.video.memory[150 * kScreenWidth + 300], 77);
    EXPECT_EQ(pc_.video.window_set_calls, calls + 1);  // the one hide that restored
}

TEST_F(SoftwarePointer, ShapeChangesRedrawOnlyWhenTheShapeDiffers) {
    MoveMouse(100, 300);
    ShowPointer(pc_, screen_, pointer_);
    uint64_t calls = pc_.video.window_set_calls;
    SetPointerShape(pc_, screen_, pointer_, kArrowPointer);  // the shape it has
    EXPECT_EQ(pc_.video.window_set_calls, calls);
    EXPECT_TRUE(Frame() == WithImage(Arrow(), 100, 300));

    // Another shape while the pointer is hidden leaves it shown.
    HidePointer(pc_, screen_, pointer_);
    SetPointerShape(pc_, screen_, pointer_, kHandPointer);
    EXPECT_TRUE(pointer_.pointer_visible);
    EXPECT_EQ(pointer_.pointer_shape, kHandPointer);
    EXPECT_TRUE(Frame() == WithImage(Hand(), 100, 300));
}

TEST_F(SoftwarePointer, WithoutAMouseNothingIsDrawnAndTheButtonsAreUp) {
    pc_.mouse.installed = false;
    pointer_.mouse_present = MouseReset(pc_);
    ASSERT_FALSE(pointer_.mouse_present);
    pc_.mouse.left = pc_.mouse.right = true;
    const uint64_t calls = pc_.video.window_set_calls;

    ShowPointer(pc_, screen_, pointer_);
    SetPointerShape(pc_, screen_, pointer_, kHandPointer);
    HidePointer(pc_, screen_, pointer_);

    EXPECT_EQ(pointer_.pointer_shape, kHandPointer);
    EXPECT_FALSE(pointer_.pointer_visible);
    EXPECT_EQ(pc_.video.window_set_calls, calls);
    EXPECT_TRUE(Frame() == background_);
    EXPECT_FALSE(MouseLeftDown(pc_, pointer_));
    EXPECT_FALSE(MouseRightDown(pc_, pointer_));
}

TEST_F(SoftwarePointer, DriverCallsReadAndSetTheDriver) {
    pc_.mouse.x = 123;
    pc_.mouse.y = 45;
    pc_.mouse.left = true;
    EXPECT_EQ(MouseX(pc_), 123);
    EXPECT_EQ(MouseY(pc_), 45);
    EXPECT_TRUE(MouseLeftDown(pc_, pointer_));
    EXPECT_FALSE(MouseRightDown(pc_, pointer_));
    pc_.mouse.left = false;
    pc_.mouse.right = true;
    EXPECT_FALSE(MouseLeftDown(pc_, pointer_));
    EXPECT_TRUE(MouseRightDown(pc_, pointer_));

    // The limits keep the whole image on the screen.
    MoveMouse(639, 479);
    EXPECT_EQ(MouseX(pc_), 620);
    EXPECT_EQ(MouseY(pc_), 460);
    MoveMouse(0, 0);
    EXPECT_EQ(MouseX(pc_), 1);
    EXPECT_EQ(MouseY(pc_), 1);
}

TEST_F(SoftwarePointer, SetUpAfterTheTextScreenBringsThePointerBackWhereItWas) {
    MoveMouse(400, 300);
    ShowPointer(pc_, screen_, pointer_);
    HidePointer(pc_, screen_, pointer_);
    // The reset centres the driver's pointer and lifts its limits.
    SetUpMouse(pc_, pointer_, true);
    EXPECT_TRUE(pointer_.mouse_present);
    EXPECT_EQ(MouseX(pc_), 400);
    EXPECT_EQ(MouseY(pc_), 300);
    EXPECT_EQ(pc_.mouse.min_x, 1);
    EXPECT_EQ(pc_.mouse.max_x, 620);
    EXPECT_EQ(pc_.mouse.min_y, 1);
    EXPECT_EQ(pc_.mouse.max_y, 460);

    SetUpMouse(pc_, pointer_, false);
    EXPECT_EQ(MouseX(pc_), 320);
    EXPECT_EQ(MouseY(pc_), 240);

    pc_.mouse.installed = false;
    SetUpMouse(pc_, pointer_, true);
    EXPECT_FALSE(pointer_.mouse_present);
}

}  // namespace
}  // namespace karvonel
