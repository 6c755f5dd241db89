// The window's size and its command-line options, as tables.
#include <gtest/gtest.h>

#include "app/port_options.h"
#include "platform/window_layout.h"

namespace karvonel {
namespace {

// The expected scale is the largest N for which N times 640 plus the frame's width and N times 480
// plus its height both fit the given area. It never goes below 1, even where one window is too big
// or the area is given as 0x0.
TEST(WindowLayout, LargestWholeMultipleThatFits) {
    struct Case {
        int width, height, frame_width, frame_height, scale;
    };
    // For 2560x1400 the width would take four multiples, but three need 1440 rows, so the height
    // decides and the answer is 2. With a frame of 2x30, 1920x1440 drops from 3 to 2, since 3 *
    // 640 + 2 is 1922.
    const Case cases[] = {
        {640, 480, 0, 0, 1},  // exactly the old screen
        {639, 480, 0, 0, 1},  // smaller still gets the whole screen
        {800, 600, 0, 0, 1},
        {1280, 960, 0, 0, 2},   // exactly twice
        {1279, 960, 0, 0, 1},   // a pixel short across
        {1280, 959, 0, 0, 1},   // a pixel short down
        {1920, 1080, 0, 0, 2},  // wide desktops are limited by their height
        {1920, 1053, 0, 0, 2},  // a panel taken off
        {1920, 1440, 0, 0, 3},
        {1920, 1440, 2, 30, 2},  // the frame does not fit beside the third
                                 // multiple
        {3840, 2160, 0, 0, 4},
        {3840, 2112, 4, 32, 4},
        {2560, 1440, 0, 0, 3},
        {2560, 1400, 0, 0, 2},
        {0, 0, 0, 0, 1},  // nothing known
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LargestWindowScale(c.width, c.height, c.frame_width, c.frame_height), c.scale)
            << c.width << "x" << c.height << " frame " << c.frame_width << "x" << c.frame_height;
    }
}

// Arguments the port knows are removed together with their values; the others keep their order and
// spelling in program_args.
TEST(WindowOptions, TakenOffTheArguments) {
    struct Case {
        std::vector<std::string> args;
        bool fullscreen;
        // 0 stands for no --scale given, which cannot clash with a real value because the accepted
        // ones start at 1.
        int scale;
        std::vector<std::string> rest;
    };
    // The "--" itself is dropped too, and a --scale behind it is passed on untouched, leaving the
    // scale at 0.
    const Case cases[] = {
        {{}, false, 0, {}},
        {{"/KIMENT"}, false, 0, {"/KIMENT"}},
        {{"--fullscreen"}, true, 0, {}},
        {{"--scale", "2"}, false, 2, {}},
        {{"--scale=3", "/kiment"}, false, 3, {"/kiment"}},
        {{"/KIMENT", "--scale", "16", "--fullscreen"}, true, 16, {"/KIMENT"}},
        {{"--scale", "1", "--scale", "4"}, false, 4, {}},  // the last one counts
        {{"--dir", "x", "--scale", "2"}, false, 2, {}},
        {{"--", "--scale", "2"}, false, 0, {"--scale", "2"}},  // the program's own from "--" on
    };
    for (const Case& c : cases) {
        PortOptions options = ParsePortOptions(c.args);
        ASSERT_EQ(options.error, "");
        EXPECT_EQ(options.window.fullscreen, c.fullscreen);
        EXPECT_EQ(options.window.scale, c.scale);
        EXPECT_EQ(options.program_args, c.rest);
    }
}

TEST(WindowOptions, BadScalesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The messages are compared whole, so they must quote the value as typed, with its leading
    // blank or trailing letter. The twenty nines are more than 64 bits hold and must be refused
    // like 17, not wrapped into the range.
    const Case cases[] = {
        {{"--scale"}, "--scale needs N"},
        {{"--scale="}, "--scale needs N"},
        {{"--scale", ""}, "--scale needs N"},
        {{"--scale", "0"}, "--scale takes a whole number from 1 to 16, not '0'"},
        {{"--scale", "17"}, "--scale takes a whole number from 1 to 16, not '17'"},
        {{"--scale", "-1"}, "--scale takes a whole number from 1 to 16, not '-1'"},
        {{"--scale", "2x"}, "--scale takes a whole number from 1 to 16, not '2x'"},
        {{"--scale=two"}, "--scale takes a whole number from 1 to 16, not 'two'"},
        {{"--scale", " 2"}, "--scale takes a whole number from 1 to 16, not ' 2'"},
        {{"--scale", "99999999999999999999"},
         "--scale takes a whole number from 1 to 16, not '99999999999999999999'"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
    };
    // args.back() labels a failing row, so each row needs at least one argument.
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePortOptions(c.args).error, c.error) << c.args.back();
    }
}

TEST(WindowOptions, InTheUsageAndTheHelp) {
    // The blanks between option and description are part of the match, so realigning the help's
    // columns means changing these strings as well.
    const std::string help = PortHelpText();
    EXPECT_NE(help.find("  --fullscreen     start in full screen"), std::string::npos) << help;
    EXPECT_NE(help.find("  --scale N        open the window at N times 640x480 (1 to 16)"),
              std::string::npos)
        << help;
}

}  // namespace
}  // namespace karvonel
