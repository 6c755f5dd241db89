// Bank arithmetic of the 640x480 screen and the two video cursors.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/screen.h"

namespace karvonel {
namespace {

// Members initialise in declaration order, so the Pc must come before the reference bound to it.
// The constructor sets the granularity before entering graphics mode, so that mode entry already
// sees the value under test.
struct Machine {
    std::unique_ptr<Pc> owned = std::make_unique<Pc>();
    Pc& pc = *owned;
    Screen screen;
    Machine(uint8_t granularity = 64) {
        pc.video.granularity_kb = granularity;
        EnterGraphicsMode(pc, screen);
    }
};

TEST(Screen, PutPixelLandsInItsBank) {
    struct Case {
        uint16_t x, y;
        uint8_t bank;
        uint32_t offset;
    };
    // The pixel address is y * 640 + x; its quotient by 65536 is the bank and its remainder the
    // offset. The pairs sit on either side of a boundary: (255, 102) gives 65535, the last byte of
    // bank 0, and (256, 102) gives 65536, the first of bank 1.
    const Case cases[] = {{0, 0, 0, 0},         {255, 102, 0, 65535}, {256, 102, 1, 0},
                          {511, 204, 1, 65535}, {512, 204, 2, 0},     {128, 307, 3, 0},
                          {384, 409, 4, 0},     {639, 479, 4, 45055}};
    // Banks stay 64 KB units whatever the granularity, so one table serves all three values.
    for (uint8_t granularity : {64, 4, 1}) {
        Machine m(granularity);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.x << "," << c.y << " granularity " << int(granularity));
            PutPixel(m.pc, m.screen, c.x, c.y, 77);
            EXPECT_EQ(m.screen.current_bank, c.bank);
            EXPECT_EQ(m.pc.video.memory[c.bank * 65536u + c.offset], 77);
        }
    }
}

TEST(Screen, BankSwitchOnlyWhenNeeded) {
    Machine m;
    // The baseline is read after the constructor, so calls made during mode entry don't count.
    uint64_t calls = m.pc.video.window_set_calls;
    PutPixel(m.pc, m.screen, 10, 10, 1);  // bank 0 is current: no call
    PutPixel(m.pc, m.screen, 20, 20, 1);
    EXPECT_EQ(m.pc.video.window_set_calls, calls);
    // 102 * 640 + 300 is 65580, offset 44 of bank 1: the first pixel costs one call and its
    // neighbour none.
    PutPixel(m.pc, m.screen, 300, 102, 1);  // bank 1
    PutPixel(m.pc, m.screen, 301, 102, 1);
    EXPECT_EQ(m.pc.video.window_set_calls, calls + 1);
    SelectBank(m.pc, m.screen, 1);  // SelectBank itself always calls
    EXPECT_EQ(m.pc.video.window_set_calls, calls + 2);
}

TEST(Screen, WindowPositionFollowsGranularity) {
    // The position is the bank times 64 divided by the granularity, so bank 3 at 4 KB is 3 * 64 /
    // 4 = 48.
    EXPECT_EQ(WindowPositionForBank(3, 64), 3u);
    EXPECT_EQ(WindowPositionForBank(3, 4), 48u);
    EXPECT_EQ(WindowPositionForBank(3, 1), 192u);
    EXPECT_EQ(WindowPositionForBank(4, 16), 16u);
    Machine m(4);
    SelectBank(m.pc, m.screen, 3);
    EXPECT_EQ(m.pc.video.window_position, 48u);
    // The screen records the bank, not the window position of 48.
    EXPECT_EQ(m.screen.current_bank, 3);
    // A bank number above 255 is recorded by its low byte.
    SelectBank(m.pc, m.screen, 0x103);
    EXPECT_EQ(m.screen.current_bank, 3);
}

TEST(Screen, CursorsUseTheirDivisors) {
    struct Case {
        uint16_t x, y;
        uint8_t pointer_bank;
        uint32_t pointer_offset;
        uint8_t picture_bank;
        uint32_t picture_offset;
    };
    const Case cases[] = {
        {24, 410, 4, 280, 4, 284},
        {200, 200, 1, 62664, 1, 62665},
        {100, 50, 0, 32100, 0, 32100},
        {512, 204, 2, 0, 1, 65536 - 2 + 2},  // 131072 = 2*65535 + 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Machine m;
        // Both cursors select a bank as they start, so the pointer's bank must be checked before
        // the picture cursor replaces it.
        VideoCursor pointer = StartPointerCursor(m.pc, m.screen, c.x, c.y);
        EXPECT_EQ(m.screen.current_bank, c.pointer_bank);
        EXPECT_EQ(pointer.offset, c.pointer_offset);
        VideoCursor picture = StartPictureCursor(m.pc, m.screen, c.x, c.y);
        // The pointer cursor divides by 65536, the picture cursor by 65535. For (200, 200) the
        // address is 128200: both pick bank 1, but the offsets are 62664 and 62665.
        uint32_t address = uint32_t{c.y} * 640 + c.x;
        EXPECT_EQ(m.screen.current_bank, address / 65535);
        EXPECT_EQ(picture.offset, address % 65535);
    }
    // The positioned picture's first pixel lands (y*640+x)/65535 pixels to the right.
    Machine m;
    VideoCursor picture = StartPictureCursor(m.pc, m.screen, 24, 410);
    CursorByte(m.pc, picture) = 9;
    // Address 262424 divided by 65535 gives bank 4, offset 284. Banks lie 65536 bytes apart in
    // memory, so the byte lands at 262428, which is x 28.
    EXPECT_EQ(m.pc.video.memory[410 * 640 + 28], 9);
}

TEST(Screen, CursorStepsAcrossBanksSeamlessly) {
    Machine m;
    // A 16-wide rectangle from (250, 101): rows 101, 102 and 103; the second row crosses
    // from bank 0 into bank 1 at x 256.
    VideoCursor cursor = StartPointerCursor(m.pc, m.screen, 250, 101);
    uint8_t value = 1;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 16; ++column) {
            CursorByte(m.pc, cursor) = value++;
            AdvanceCursor(m.pc, m.screen, cursor);
        }
        // Sixteen single steps leave the cursor at x 266; 624 more bring it to x 250 of the next
        // row.
        AdvanceCursor(m.pc, m.screen, cursor, 640 - 16);
    }
    value = 1;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 16; ++column) {
            // The flat address bypasses the cursor, and the values 1 to 48 are all different, so a
            // skipped or repeated byte at the crossing shows up.
            EXPECT_EQ(m.pc.video.memory[(101 + row) * 640 + 250 + column], value++)
                << row << "," << column;
        }
    }
}

TEST(Screen, FarAddressesWrapInsideVideoMemory) {
    Machine m;
    // A pixel far below the screen lands where a 1 MB card would wrap it, never outside.
    PutPixel(m.pc, m.screen, 65535, 65535, 5);
    uint32_t address = 65535u * 640 + 65535;
    EXPECT_EQ(m.pc.video.memory[address % kVideoMemorySize], 5);
    SelectBank(m.pc, m.screen, 0xFFFF);
    m.pc.video.WindowByte(0xFFFFFFFF) = 3;
    // Only the low 16 bits of the window offset count in the expected address, and the sum just
    // fits in 32 bits.
    EXPECT_EQ(m.pc.video.memory[(0xFFFFu * 65536 + 0xFFFF) % kVideoMemorySize], 3);
}

TEST(Screen, ModesSetAndClear) {
    Machine m;
    m.pc.video.memory[1000] = 5;
    // Set directly, without moving the window, so that a mode set which reset the record would be
    // noticed.
    m.screen.current_bank = 3;
    EnterTextMode(m.pc);
    EXPECT_EQ(m.pc.video.mode, VideoMode::kText80x25);
    EXPECT_EQ(m.screen.current_bank, 3) << "a mode set leaves the bank record alone";
    EnterAnimationMode(m.pc);
    EXPECT_EQ(m.pc.video.mode, VideoMode::kGraphics320x200);
    EnterGraphicsMode(m.pc, m.screen);
    EXPECT_EQ(m.pc.video.memory[1000], 0);
    EXPECT_EQ(m.screen.window_granularity, 64);
}

}  // namespace
}  // namespace karvonel
