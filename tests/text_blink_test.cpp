// The text mode's blinking, one rate in both hosts: the VGA card's, which toggles the cursor
// every 8 of its 70 refreshes a second and the characters with the blink bit every 16.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/font_table.h"
#include "host/scripted/scripted_host.h"
#include "pc/display.h"
#include "pc/pc.h"
#include "pc/video_timing.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::Have;

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Microseconds at which the card has counted `refreshes` refreshes.
uint64_t AtRefresh(uint64_t refreshes) { return (refreshes * 1000000 + 69) / 70; }

struct PhaseCase {
    uint64_t us;
    bool cursor_on;
    bool characters_on;
};

TEST(TextBlink, FollowsTheRefreshCount) {
    const PhaseCase cases[] = {
        {0, true, true},
        {AtRefresh(8) - 1, true, true},
        {AtRefresh(8), false, true},  // 8 refreshes: the cursor goes
        {AtRefresh(16) - 1, false, true},
        {AtRefresh(16), true, false},  // 16: the cursor is back, the characters go
        {AtRefresh(24), false, false},
        {AtRefresh(32) - 1, false, false},
        {AtRefresh(32), true, true},  // a whole period
        {AtRefresh(70 * 3600 + 8), false, true},
    };
    for (const PhaseCase& c : cases) {
        const TextBlink blink = TextBlinkAt(c.us);
        EXPECT_EQ(blink.cursor_on, c.cursor_on) << c.us;
        EXPECT_EQ(blink.characters_on, c.characters_on) << c.us;
    }
}

TEST(TextBlink, TheNextChangeIsWhereThePhaseChanges) {
    for (uint64_t us = 0; us < 2000000; us += 997) {
        const uint64_t until = UntilTextBlinkChangesUs(us);
        ASSERT_GT(until, 0u) << us;
        ASSERT_LE(until, AtRefresh(8) + 1) << us;
        EXPECT_EQ(TextBlinkAt(us + until - 1), TextBlinkAt(us)) << us;
        EXPECT_NE(TextBlinkAt(us + until).cursor_on, TextBlinkAt(us).cursor_on) << us;
    }
}

// A text screen with a blinking character and the cursor on another cell, snapped by the
// replay at chosen moments of its clock; the picture is read back by ImageMagick.
TEST(TextBlink, TheReplayShowsThePhaseOfItsMoment) {
    KARVONEL_REQUIRE_TOOL(Have("convert"), "ImageMagick");
    const PhaseCase cases[] = {
        {0, true, true},
        {AtRefresh(8) + 500, false, true},
        {AtRefresh(16) + 500, true, false},
        {AtRefresh(24) + 500, false, false},
        {AtRefresh(40) + 500, false, true},
    };
    TempDir dir;
    for (const PhaseCase& c : cases) {
        auto pc = std::make_unique<Pc>();
        pc->video.mode = VideoMode::kText80x25;
        pc->video.text_font = &FontTable();
        for (size_t cell = 0; cell < 80 * 25; ++cell) {
            pc->video.text[cell * 2] = ' ';
            pc->video.text[cell * 2 + 1] = 0x07;
        }
        // 'H' in white on black with the blink bit at column 0, row 0; the cursor at column
        // 10, row 5, under a blank light grey cell.
        pc->video.text[0] = 'H';
        pc->video.text[1] = static_cast<char>(0x8F);
        pc->video.cursor_column = 10;
        pc->video.cursor_row = 5;
        pc->clock.now_us = c.us;
        std::string error;
        ScriptedHost host(ParseScript("snap shot.png\n", &error));
        ASSERT_EQ(error, "");
        host.SetOutputDirectory(dir.path());
        // The host hands out an event once the program has polled idly for a while; the
        // clock moves on only after the snapshot, in the poll that took it.
        for (int i = 0; i < 16 && !host.ScriptDone(); ++i) {
            ASSERT_EQ(pc->clock.now_us, c.us);
            host.PollInput(*pc);
        }
        ASSERT_TRUE(host.ScriptDone());
        const std::string command =
            "convert " + (dir / "shot.png").string() + " rgb:" + (dir / "shot.rgb").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string rgb = ReadFile(dir / "shot.rgb");
        ASSERT_EQ(rgb.size(), 640u * 400 * 3);
        auto white = [&](int x, int y) {
            return static_cast<uint8_t>(rgb[(static_cast<size_t>(y) * 640 + x) * 3]) == 255;
        };
        auto grey = [&](int x, int y) {
            return static_cast<uint8_t>(rgb[(static_cast<size_t>(y) * 640 + x) * 3]) == 170;
        };
        // The H's left stem, and the cursor's underline in the last two rows of its cell.
        bool h_shown = false;
        for (int y = 0; y < 16; ++y) h_shown = h_shown || white(1, y);
        EXPECT_EQ(h_shown, c.characters_on) << c.us;
        EXPECT_EQ(grey(80 + 3, 5 * 16 + 15), c.cursor_on) << c.us;
    }
}

}  // namespace
}  // namespace karvonel
