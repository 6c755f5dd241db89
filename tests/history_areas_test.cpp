// The history's push and pop, and the screen areas the pointer reacts to.
#include <gtest/gtest.h>

#include "pc/keys.h"
#include "support/test_support.h"
#include "viewer/areas.h"
#include "viewer/history.h"

namespace karvonel {
namespace {

// One push more than the history holds drops the oldest place, so P1 is gone and the pops return
// 21 down to 2, newest first.
TEST(History, KeepsTheLastTwentyPlaces) {
    History history;
    // The link runs modulo 7 so that it differs from the page: place 20 carries page 20 and link
    // 6, and a swap of the two fields would show.
    for (int i = 1; i <= 21; ++i)
        PushHistory(history, testing::Numbered("P", i, ".TXT"), static_cast<uint16_t>(i),
                    static_cast<uint8_t>(i % 7));
    EXPECT_EQ(history.depth, 20);
    std::string name;
    uint16_t page = 0, link = 0;
    for (int i = 21; i >= 2; --i) {
        PopHistory(history, name, page, link);
        EXPECT_EQ(name, testing::Numbered("P", i, ".TXT"));
        EXPECT_EQ(page, i);
        EXPECT_EQ(link, i % 7);
    }
    EXPECT_EQ(history.depth, 0) << "the first place left is lost";
    // The history is empty now. A fresh value in name shows that a pop with nothing left leaves
    // the caller's string alone.
    name = "STAY.TXT";
    PopHistory(history, name, page, link);
    EXPECT_EQ(name, "STAY.TXT");
}

TEST(History, RepeatsAreKept) {
    History history;
    PushHistory(history, "A.TXT", 1, 1);
    PushHistory(history, "A.TXT", 1, 1);
    EXPECT_EQ(history.depth, 2);
}

TEST(Areas, ToolbarAndBands) {
    struct Case {
        uint16_t x, y;
        bool left;
        std::optional<Command> expected;
    };
    const Command pgup{0, scan::kPgUp}, pgdn{0, scan::kPgDn}, home{0, scan::kHome},
        end{0, scan::kEnd};
    // Points sit on both sides of an edge: x 28 hits and 27 misses, y 420 hits and 419 misses, x
    // 457 hits and 458 misses. The mouse button can change the command, as with PgUp on the left
    // and Home on the right.
    const Case cases[] = {
        {28, 410, true, Command{8, 0}},
        {145, 470, true, Command{8, 0}},
        {27, 410, true, std::nullopt},
        {150, 440, false, Command{'F', 0}},
        {270, 420, true, pgup},
        {315, 465, false, home},
        {270, 419, true, std::nullopt},
        {325, 420, true, pgdn},
        {365, 465, false, end},
        {390, 410, true, Command{0, 0x3C}},
        {505, 470, false, Command{0, 0x3C}},
        {520, 410, true, Command{27, 0}},
        {590, 470, false, Command{27, 0}},
        {525, 80, true, Command{'U', 0}},
        {576, 96, false, Command{'U', 0}},
        {41, 80, true, Command{'K', 0}},
        {457, 96, false, Command{'K', 0}},
        {458, 90, true, std::nullopt},
        {300, 200, true, std::nullopt},
    };
    Buttons all_up;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << (c.left ? " left" : " right"));
        EXPECT_EQ(ToolbarHit(c.x, c.y, c.left, all_up), c.expected);
    }
}

TEST(Areas, DownButtonsIgnoreThePointer) {
    Buttons buttons;
    // A button already down gives no command for either mouse button, while its neighbour at x 340
    // still answers.
    buttons.button_down[static_cast<size_t>(Button::kPrev)] = true;
    EXPECT_EQ(ToolbarHit(290, 440, true, buttons), std::nullopt);
    EXPECT_EQ(ToolbarHit(290, 440, false, buttons), std::nullopt);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ToolbarHit(340, 440, true, buttons), (Command{0, scan::kPgDn}));
}

TEST(Areas, PageStrips) {
    // Limits are inclusive: y 100 to 400 for the strips, x up to 40 on the left and from 600 on
    // the right.
    EXPECT_TRUE(InLeftStrip(0, 100));
    EXPECT_TRUE(InLeftStrip(40, 400));
    EXPECT_FALSE(InLeftStrip(41, 200));
    EXPECT_FALSE(InLeftStrip(20, 99));
    EXPECT_TRUE(InRightStrip(600, 100));
    EXPECT_TRUE(InRightStrip(620, 400));
    EXPECT_FALSE(InRightStrip(599, 200));
    EXPECT_FALSE(InRightStrip(610, 401));
}

}  // namespace
}  // namespace karvonel
