// The window's size and its command-line options, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/port_options.h"
#include "host/window_layout.h"

namespace karvonel {

// For the tables' messages (and GoogleTest's own).
std::ostream& operator<<(std::ostream& out, const PictureRect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}
void PrintTo(const ScreenPoint& p, std::ostream* out) { *out << p.x << "," << p.y; }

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

TEST(WindowLayout, TheWindowOpensAtTheLargest43SizeThatFits) {
    struct Case {
        int width, height, frame_width, frame_height;
        PictureRect size;
    };
    const Case cases[] = {
        {1280, 1024, 0, 0, {0, 0, 1280, 960}},   // a 5:4 desktop: limited across
        {1280, 1024, 2, 25, {0, 0, 1276, 957}},  // and with openbox's frame
        {1366, 768, 0, 0, {0, 0, 1024, 768}},
        {1920, 1053, 0, 0, {0, 0, 1404, 1053}},  // a panel taken off
        {1920, 1080, 4, 32, {0, 0, 1396, 1047}},
        {800, 600, 0, 0, {0, 0, 800, 600}},
        {801, 601, 0, 0, {0, 0, 800, 600}},  // steps of 4 by 3: exactly 4:3
        {1000, 700, 0, 0, {0, 0, 932, 699}},
        {3840, 2160, 0, 0, {0, 0, 2880, 2160}},
        {600, 400, 0, 0, {0, 0, 532, 399}},  // a desktop smaller than the old screen
        {0, 0, 0, 0, {0, 0, 640, 480}},      // nothing known
        {10, 10, 20, 20, {0, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindowSize(c.width, c.height, c.frame_width, c.frame_height), c.size)
            << c.width << "x" << c.height << " frame " << c.frame_width << "x" << c.frame_height;
    }
}

TEST(WindowLayout, ThePictureFillsTheWindowOrTheScreen) {
    struct Case {
        int width, height, scale;
        PictureRect picture;
    };
    const Case cases[] = {
        // --scale fit: as large as 4:3 allows, centred.
        {1366, 768, 0, {171, 0, 1024, 768}},  // a laptop's screen, full
        {1920, 1080, 0, {240, 0, 1440, 1080}},
        {1280, 1024, 0, {0, 32, 1280, 960}},  // taller than 4:3: bars above and below
        {1000, 700, 0, {34, 0, 932, 699}},    // a window the user resized
        {640, 480, 0, {0, 0, 640, 480}},
        {1280, 960, 0, {0, 0, 1280, 960}},
        {320, 240, 0, {0, 0, 320, 240}},  // smaller than the old screen: the whole picture
        {0, 0, 0, {0, 0, 0, 0}},
        // --scale N: whole multiples, the largest that fits, up to N.
        {1366, 768, 2, {363, 144, 640, 480}},  // twice does not fit: once
        {1920, 1440, 3, {0, 0, 1920, 1440}},
        {1920, 1440, 2, {320, 240, 1280, 960}},  // asked for less than fits
        {1366, 768, 1, {363, 144, 640, 480}},
        {1000, 700, 4, {180, 110, 640, 480}},
        {3840, 2160, 16, {640, 120, 2560, 1920}},  // 4 and a half times: 4
        {600, 400, 2, {34, 0, 532, 399}},          // too small for one: all of it, smaller
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(c.width, c.height, c.scale), c.picture)
            << c.width << "x" << c.height << " scale " << c.scale;
    }
}

TEST(WindowLayout, DrawnAtTheNextWholeMultipleThenBroughtDown) {
    struct Case {
        PictureRect picture;
        int largest_texture;
        int multiple;
    };
    const Case cases[] = {
        {{171, 0, 1024, 768}, 8192, 2},  // 1.6 times: drawn at 2, brought down
        {{0, 0, 640, 480}, 8192, 1},     // exactly once
        {{0, 0, 1280, 960}, 8192, 2},    // exactly twice
        {{0, 0, 1284, 963}, 8192, 3},    // a little more than twice
        {{34, 0, 932, 699}, 8192, 2},
        {{240, 0, 1440, 1080}, 8192, 3},
        {{0, 0, 2880, 2160}, 8192, 5},
        {{0, 0, 2880, 2160}, 2048, 3},  // no texture that large: the largest there is
        {{0, 0, 320, 240}, 8192, 1},    // smaller than the screen: one step down
        {{0, 0, 1000, 750}, 100, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrescaleMultiple(c.picture, c.largest_texture), c.multiple)
            << c.picture << " largest " << c.largest_texture;
    }
}

TEST(WindowLayout, TheMouseMapsThroughThePicture) {
    struct Case {
        PictureRect picture;
        int x, y;
        ScreenPoint point;
    };
    const PictureRect laptop{171, 0, 1024, 768};  // 1.6 screen pixels a pixel
    const PictureRect resized{34, 0, 932, 699};
    const Case cases[] = {
        {laptop, 171, 0, {0, 0}},
        {laptop, 172, 1, {0, 0}},
        {laptop, 173, 2, {1, 1}},
        {laptop, 171 + 512, 384, {320, 240}},  // the middle
        {laptop, 171 + 1023, 767, {639, 479}},
        {laptop, 0, 300, {0, 187}},       // in the bar on the left: its edge
        {laptop, 1365, 300, {639, 187}},  // on the right
        {laptop, -50, -50, {0, 0}},       // outside the window, held by a button
        {laptop, 5000, 5000, {639, 479}},
        {resized, 34 + 466, 349, {320, 239}},
        {resized, 34 + 931, 698, {639, 479}},
        {{0, 0, 640, 480}, 100, 200, {100, 200}},  // once: as it is
        {{0, 0, 1280, 960}, 101, 201, {50, 100}},  // twice
        {{0, 0, 0, 0}, 10, 10, {0, 0}},            // no picture yet
    };
    for (const Case& c : cases) {
        const ScreenPoint point = MapToScreen(c.picture, c.x, c.y);
        EXPECT_EQ(point, c.point) << c.picture << " at " << c.x << "," << c.y << ": " << point.x
                                  << "," << point.y;
    }
}

TEST(WindowOptions, TakenOffTheArguments) {
    struct Case {
        std::vector<std::string> args;
        bool fullscreen;
        int scale;
        std::vector<std::string> rest;
    };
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
        {{"--scale", "2", "--scale", "fit"}, false, 0, {}},    // fit, the default, asked for
        {{"--scale=fit", "--fullscreen"}, true, 0, {}},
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
    const Case cases[] = {
        {{"--scale"}, "--scale needs N"},
        {{"--scale="}, "--scale needs N"},
        {{"--scale", ""}, "--scale needs N"},
        {{"--scale", "0"}, "--scale takes a whole number from 1 to 16 or fit, not '0'"},
        {{"--scale", "17"}, "--scale takes a whole number from 1 to 16 or fit, not '17'"},
        {{"--scale", "-1"}, "--scale takes a whole number from 1 to 16 or fit, not '-1'"},
        {{"--scale", "2x"}, "--scale takes a whole number from 1 to 16 or fit, not '2x'"},
        {{"--scale=two"}, "--scale takes a whole number from 1 to 16 or fit, not 'two'"},
        {{"--scale", " 2"}, "--scale takes a whole number from 1 to 16 or fit, not ' 2'"},
        {{"--scale", "99999999999999999999"},
         "--scale takes a whole number from 1 to 16 or fit, not '99999999999999999999'"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--scale", "FIT"}, "--scale takes a whole number from 1 to 16 or fit, not 'FIT'"},
        {{"--dir", "a", "b/KARVONEL.DAT"}, "--dir and b/KARVONEL.DAT name two folders: give one"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePortOptions(c.args).error, c.error) << c.args.back();
    }
}

TEST(PortOptions, AnAlmanacByItsPathRunsInItsFolder) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> dir;
        std::vector<std::string> rest;
        bool help;
    };
    const Case cases[] = {
        {{"/media/cd/KARVONEL.DAT"}, "/media/cd", {}, false},
        {{"/media/cd/karvonel.dat", "/KIMENT"}, "/media/cd", {"/KIMENT"}, false},
        {{"Karvonel.Dat"}, ".", {}, false},  // in the current folder
        {{"../old/KARVONEL.DAT", "--fullscreen"}, "../old", {}, false},
        {{"--scale", "2", "a/KARVONEL.DAT"}, "a", {}, false},
        // Only the first of the program's arguments, and only under that name.
        {{"/KIMENT", "a/KARVONEL.DAT"}, std::nullopt, {"/KIMENT", "a/KARVONEL.DAT"}, false},
        {{"a/KARVONEL.DAT.orig"}, std::nullopt, {"a/KARVONEL.DAT.orig"}, false},
        {{"a/MY-KARVONEL.DAT"}, std::nullopt, {"a/MY-KARVONEL.DAT"}, false},
        {{"--", "a/KARVONEL.DAT"}, std::nullopt, {"a/KARVONEL.DAT"}, false},
        {{"--dir", "x"}, "x", {}, false},
        // -h is --help; any other single-dash argument is the program's, as before.
        {{"-h"}, std::nullopt, {}, true},
        {{"/KIMENT", "-h"}, std::nullopt, {"/KIMENT"}, true},
        {{"-help"}, std::nullopt, {"-help"}, false},
        {{"-H"}, std::nullopt, {"-H"}, false},
    };
    for (const Case& c : cases) {
        PortOptions options = ParsePortOptions(c.args);
        ASSERT_EQ(options.error, "") << c.args.front();
        EXPECT_EQ(options.dir, c.dir) << c.args.front();
        EXPECT_EQ(options.program_args, c.rest) << c.args.front();
        EXPECT_EQ(options.help, c.help) << c.args.front();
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
