// The window host as a desktop program under Xvfb: the window's size and options, the F12
// screenshot against a replay of the same keys, and a fatal error in a message box when no
// terminal is there to show it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "app/data_folder.h"
#include "host/window_layout.h"
#include "support/test_support.h"

#ifdef KARVONEL_READER
namespace karvonel {
namespace {

using testing::Have;
using testing::Shell;

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

bool HaveXvfbTools() {
    return Have("Xvfb") && Have("xdotool") && Have("convert") && Have("python3") && Have("xprop");
}

// Runs a shell command on a pseudo-terminal of its own and prints all it wrote there, then
// ends with its exit code. (util-linux's script, its input at an end from the start, now and
// then closed the terminal before the command had written to it.)
constexpr char kOnATerminal[] = R"(import os, pty, sys
pid, terminal = pty.fork()
if pid == 0:
    os.execvp("sh", ["sh", "-c", sys.argv[1]])
written = b""
while True:
    try:
        chunk = os.read(terminal, 4096)
    except OSError:  # the terminal is closed once the command has ended
        break
    if not chunk:
        break
    written += chunk
_, status = os.waitpid(pid, 0)
sys.stdout.buffer.write(written)
sys.exit(os.waitstatus_to_exitcode(status))
)";

// Runs `drive.sh` of the folder under Xvfb with a screen of that size.
int RunUnderXvfb(const fs::path& dir, const std::string& screen) {
    return Shell("cd '" + dir.string() + "' && " + testing::UnderXvfb(screen, 180) +
                 " sh drive.sh > xvfb.log 2>&1");
}

// The intro watched, so the title pictures come without the animation.
void WriteWatchedSettings(const fs::path& dir) {
    std::string settings(772, '\0');
    settings[0] = 1;
    settings[1] = static_cast<char>(180);
    WriteFile(dir / "KARVONEL.CFG", settings);
}

const char kReader[] = "ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER;

// Raw RGB pixels of a PNG, through ImageMagick.
std::string PngPixels(const fs::path& png) {
    fs::path rgb = png;
    rgb += ".rgb";
    if (Shell("convert '" + png.string() + "' rgb:'" + rgb.string() + "'") != 0) return {};
    return ReadFile(rgb);
}

std::pair<int, int> PngSize(const std::string& png) {
    auto be32 = [&](size_t at) {
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
               (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    return {be32(16), be32(20)};
}

// The window on an almanac whose file and folder cannot be written: the screenshot, the saved
// article and the settings go to the almanac's folder in the user's data folder, the almanac
// stays as it was, and the terminal names the folder.
TEST(WindowDesktop, AnAlmanacThatCannotBeWrittenKeepsItsFilesInTheUsersFolder) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb, xdotool, xprop, ImageMagick or python3");
    TempDir window;
    const fs::path cd = window / "cd";
    fs::create_directory(cd);
    testing::CopyDemoArchive(cd);
    WriteWatchedSettings(cd);
    const std::string settings_before = ReadFile(cd / "KARVONEL.CFG");
    WriteFile(window / "drive.sh",
              "HOME=\"$PWD/home\" XDG_CONFIG_HOME= XDG_DATA_HOME='" + (window / "data").string() +
                  "' " + kReader +
                  " --dir cd > out.txt 2> err.txt &\n"
                  "pid=$!\n"
                  "w=$(xdotool search --sync --name '^Karvonel$' | head -1)\n"
                  "xdotool windowfocus --sync $w\n"
                  "sleep 1\n"
                  "for k in space space space; do xdotool key --window $w $k; sleep 0.7; done\n"
                  "sleep 1; xdotool key --window $w F12; sleep 1\n"
                  "xdotool key --window $w alt+1; sleep 0.5\n"
                  "xdotool key --window $w F2; sleep 1\n"
                  "xdotool key --window $w Escape; sleep 0.7; xdotool key --window $w i\n"
                  "wait $pid; echo $? > status.txt\n");
    fs::permissions(cd / "KARVONEL.DAT", fs::perms::owner_read);
    fs::permissions(cd, fs::perms::owner_read | fs::perms::owner_exec);
    const int ran = RunUnderXvfb(window.path(), "800x600");
    fs::permissions(cd, fs::perms::owner_all);
    ASSERT_EQ(ran, 0) << ReadFile(window / "xvfb.log");
    EXPECT_EQ(ReadFile(window / "status.txt"), "0\n") << ReadFile(window / "err.txt");
    const fs::path data =
        AlmanacDataFolder(window / "data" / "karvonel", fs::absolute(cd / "KARVONEL.DAT"));
    EXPECT_NE(ReadFile(window / "err.txt").find("go to " + data.string()), std::string::npos)
        << ReadFile(window / "err.txt");
    EXPECT_TRUE(ReadFile(cd / "KARVONEL.DAT") == testing::DemoArchive());
    EXPECT_EQ(ReadFile(cd / "KARVONEL.CFG"), settings_before);
    std::set<std::string> in_cd;
    for (const auto& item : fs::directory_iterator(cd)) {
        in_cd.insert(item.path().filename().string());
    }
    EXPECT_EQ(in_cd, (std::set<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}));
    EXPECT_EQ(PngSize(ReadFile(data / "karvonel-001.png")), std::make_pair(640, 480));
    EXPECT_TRUE(fs::exists(data / "FOMENU.TXT"));
    const std::string saved = ReadFile(data / "KARVONEL.CFG");
    ASSERT_EQ(saved.size(), 772u);
    EXPECT_EQ(saved[0], 1) << "the settings it came with were read";
    EXPECT_EQ(saved.substr(2 + 77, 11), std::string("\x0A") + "FOMENU.TXT");
}

TEST(WindowDesktop, F12SavesTheEmulatedScreenAsTheReplaySeesIt) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb, xdotool, xprop, ImageMagick or python3");
    TempDir window;
    testing::CopyDemoArchive(window.path());
    WriteWatchedSettings(window.path());
    // The user's pictures folder, as xdg-user-dirs names it: the screenshots go into a folder
    // of their own there.
    fs::create_directories(window / "home/.config");
    WriteFile(window / "home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Képek\"\n");
    const fs::path shots = window / "home/Képek/Karvonel";
    fs::create_directories(shots);
    // A file of that name already there: the first free number is 002, and 001 stays.
    WriteFile(shots / "karvonel-001.png", "not mine to replace");
    // The three title pictures, then the main menu; F10 shows the boss screen in text mode.
    // The pointer in the middle of the window is in the middle of the screen, where the
    // replay's pointer starts.
    WriteFile(window / "drive.sh",
              "HOME=\"$PWD/home\" XDG_CONFIG_HOME= " + std::string(kReader) +
                  " > out.txt 2> err.txt &\n"
                  "pid=$!\n"
                  "w=$(xdotool search --sync --name '^Karvonel$' | head -1)\n"
                  "xdotool windowfocus --sync $w\n"
                  "sleep 0.5\n"
                  "eval $(xdotool getwindowgeometry --shell $w)\n"
                  "xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT / 2))\n"
                  "sleep 1\n"
                  "for k in space space space; do xdotool key --window $w $k; sleep 0.7; done\n"
                  "sleep 1; xdotool key --window $w F12; sleep 1\n"
                  "xdotool key --window $w F10; sleep 1.5\n"
                  "xdotool key --window $w F12; sleep 1\n"
                  "xdotool key --window $w Escape; sleep 1\n"
                  "xdotool key --window $w Escape; sleep 0.7; xdotool key --window $w i\n"
                  "wait $pid; echo $? > status.txt\n");
    ASSERT_EQ(RunUnderXvfb(window.path(), "800x600"), 0) << ReadFile(window / "xvfb.log");
    EXPECT_EQ(ReadFile(window / "status.txt"), "0\n") << ReadFile(window / "err.txt");

    TempDir replay;
    testing::CopyDemoArchive(replay.path());
    WriteWatchedSettings(replay.path());
    WriteFile(replay / "tour.script",
              "key Space\nkey Space\nkey Space\nsnap menu.png\n"
              "key F10\nsnap boss.png\nwait 115\nsnap boss-1.png\nwait 115\nsnap boss-2.png\n"
              "wait 115\nsnap boss-3.png\nkey Esc\nkey Esc\nkey i\n");
    ASSERT_EQ(Shell("ASAN_OPTIONS=detect_leaks=0 " KARVONEL_TOOL " replay '" +
                    (replay / "tour.script").string() + "' -C '" + replay.path().string() +
                    "' > '" + (replay / "out.txt").string() + "' 2>&1"),
              0)
        << ReadFile(replay / "out.txt");

    EXPECT_EQ(ReadFile(shots / "karvonel-001.png"), "not mine to replace");
    // Exactly the emulated screen's pixels: 640x480 for the menu, the text screen at its own
    // 640x400, each the same as the replay's snapshot at the same place, whatever the size of
    // the window.
    const std::string menu = ReadFile(shots / "karvonel-002.png");
    const std::string boss = ReadFile(shots / "karvonel-003.png");
    EXPECT_EQ(PngSize(menu), std::make_pair(640, 480));
    EXPECT_EQ(PngSize(boss), std::make_pair(640, 400));
    const std::string menu_pixels = PngPixels(shots / "karvonel-002.png");
    ASSERT_EQ(menu_pixels.size(), 640u * 480 * 3);
    EXPECT_TRUE(menu_pixels == PngPixels(replay / "menu.png")) << "the main menu differs";
    const std::string boss_pixels = PngPixels(shots / "karvonel-003.png");
    ASSERT_EQ(boss_pixels.size(), 640u * 400 * 3);
    // The text screen blinks: the window's screenshot shows the phase it was in, so it must be
    // the replay's screen in one of the four phases of cursor and blinking characters.
    bool boss_matches = false;
    for (const char* snap : {"boss.png", "boss-1.png", "boss-2.png", "boss-3.png"}) {
        boss_matches = boss_matches || boss_pixels == PngPixels(replay / snap);
    }
    EXPECT_TRUE(boss_matches) << "the boss screen differs in every phase of the blink";
    EXPECT_FALSE(fs::exists(shots / "karvonel-004.png"));
    EXPECT_FALSE(fs::exists(window / "karvonel-002.png")) << "not in the almanac's folder";
    // One line for each, naming the file; the exit text comes after them.
    const std::string out = ReadFile(window / "out.txt");
    const std::string dir = shots.string();
    EXPECT_EQ(out.substr(0, out.find("\n", out.find("003")) + 1),
              "Screenshot saved: " + dir + "/karvonel-002.png\nScreenshot saved: " + dir +
                  "/karvonel-003.png\n")
        << out;
}

TEST(WindowDesktop, WindowSizeFromTheDesktopAndTheOptions) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb, xdotool, xprop, ImageMagick or python3");
    struct Case {
        const char* screen;
        const char* args;
        const char* geometry;
        bool fullscreen;
    };
    // The window sizes need a window manager.
    KARVONEL_REQUIRE_TOOL(Have("openbox"), "openbox");
    // Under openbox, whose frame adds 2 pixels across and 25 down: without --scale, the
    // largest 4:3 window that fits with its frame.
    const Case cases[] = {
        {"1600x1200", "", "1564x1173", false},
        {"2000x1500", "", "1964x1473", false},
        {"1282x985", "", "1280x960", false},  // twice, with the frame, exactly
        {"1290x970", "", "1260x945", false},
        {"1280x1024", "", "1276x957", false},  // a 5:4 screen
        {"800x600", "", "764x573", false},
        {"1600x1200", "--scale 1", "640x480", false},
        {"800x600", "--scale=3", "1920x1440", false},  // asked for, even past the desktop
        {"1600x1200", "--fullscreen", "1600x1200", true},
        {"800x600", "--scale 2 --fullscreen", "800x600", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        testing::WriteCompiledArchive(
            dir / "KARVONEL.DAT", {{"FOMENU.TXT", "Main menu\r\n\x1A"}, {"KILEP.TXT", "Bye\r\n"}});
        WriteWatchedSettings(dir.path());
        WriteFile(dir / "drive.sh",
                  std::string("openbox > /dev/null 2>&1 &\nsleep 0.5\n") + kReader + " " + c.args +
                      " > out.txt 2> err.txt &\n"
                      "pid=$!\n"
                      "w=$(xdotool search --sync --name '^Karvonel$' | head -1)\n"
                      "sleep 1\n"
                      "xdotool getwindowgeometry $w | sed -n 's/.*Geometry: //p' > geometry.txt\n"
                      "xprop -id $w _NET_WM_STATE > state.txt\n"
                      "kill -TERM $pid; wait $pid; echo $? > status.txt\n");
        ASSERT_EQ(RunUnderXvfb(dir.path(), c.screen), 0) << ReadFile(dir / "xvfb.log");
        EXPECT_EQ(ReadFile(dir / "geometry.txt"), std::string(c.geometry) + "\n")
            << c.screen << " " << c.args;
        EXPECT_EQ(ReadFile(dir / "state.txt").find("_NET_WM_STATE_FULLSCREEN") != std::string::npos,
                  c.fullscreen)
            << c.args << ": " << ReadFile(dir / "state.txt");
        EXPECT_EQ(ReadFile(dir / "status.txt"), "0\n") << ReadFile(dir / "err.txt");
    }
}

// The box around the pixels that are not black in an image of that size (the demo's main
// menu has no black at its edges, so this is where the picture lies).
PictureRect PictureBounds(const std::string& rgb, int width, int height) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * 3;
            if (at + 2 >= rgb.size()) return {};
            if (rgb[at] == 0 && rgb[at + 1] == 0 && rgb[at + 2] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return PictureRect{left, top, right - left + 1, bottom - top + 1};
}

std::string Shown(const PictureRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
           "+" + std::to_string(r.y);
}

// The picture of the main menu in a screenshot: where it lies, and the screenshot's size.
struct Seen {
    PictureRect picture;
    int width = 0;
    int height = 0;
};
Seen SeenIn(const fs::path& png) {
    Seen seen;
    std::tie(seen.width, seen.height) = PngSize(ReadFile(png));
    seen.picture = PictureBounds(PngPixels(png), seen.width, seen.height);
    return seen;
}

TEST(WindowDesktop, ThePictureFillsTheScreenAndFollowsTheWindow) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb, xdotool, xprop, ImageMagick or python3");
    KARVONEL_REQUIRE_TOOL(Have("openbox") && Have("import"), "openbox or ImageMagick's import");
    // To the main menu, then: full screen (the whole screen, as the user sees it), or the
    // window as it opened, made smaller by the window manager, and larger again.
    const char kToTheMenu[] =
        "w=$(xdotool search --sync --name '^Karvonel$' | head -1)\n"
        "sleep 1\n"
        "for k in space space space; do xdotool key --window $w $k; sleep 0.7; done\n"
        "sleep 0.5\n";
    TempDir full;
    testing::CopyDemoArchive(full.path());
    WriteWatchedSettings(full.path());
    WriteFile(full / "drive.sh", std::string("openbox > /dev/null 2>&1 &\nsleep 0.5\n") + kReader +
                                     " --fullscreen > out.txt 2> err.txt &\npid=$!\n" + kToTheMenu +
                                     "import -window root screen.png\n"
                                     // Alt+Enter: a window again; Alt+Enter: full again.
                                     "xdotool key --window $w alt+Return; sleep 1\n"
                                     "xdotool key --window $w alt+Return; sleep 1\n"
                                     "import -window root again.png\n"
                                     "kill -TERM $pid; wait $pid; echo $? > status.txt\n");
    ASSERT_EQ(RunUnderXvfb(full.path(), "1366x768"), 0) << ReadFile(full / "xvfb.log");
    EXPECT_EQ(ReadFile(full / "status.txt"), "0\n") << ReadFile(full / "err.txt");
    for (const char* shot : {"screen.png", "again.png"}) {
        const Seen seen = SeenIn(full / shot);
        ASSERT_EQ(seen.width, 1366) << shot;
        // All the screen's height, 4:3, in the middle.
        EXPECT_GE(seen.picture.width, 1000) << shot << ": " << Shown(seen.picture);
        EXPECT_GE(seen.picture.height, 750) << shot << ": " << Shown(seen.picture);
        EXPECT_LE(std::abs(seen.picture.width * 3 - seen.picture.height * 4), 4)
            << shot << ": " << Shown(seen.picture);
        EXPECT_LE(std::abs(seen.picture.x * 2 + seen.picture.width - 1366), 2)
            << shot << ": " << Shown(seen.picture);
    }

    TempDir window;
    testing::CopyDemoArchive(window.path());
    WriteWatchedSettings(window.path());
    WriteFile(window / "drive.sh", std::string("openbox > /dev/null 2>&1 &\nsleep 0.5\n") +
                                       kReader + " > out.txt 2> err.txt &\npid=$!\n" + kToTheMenu +
                                       "import -window $w opened.png\n"
                                       "xdotool windowsize $w 1000 700; sleep 1\n"
                                       "import -window $w smaller.png\n"
                                       "xdotool windowsize $w 700 700; sleep 1\n"
                                       "import -window $w square.png\n"
                                       "kill -TERM $pid; wait $pid; echo $? > status.txt\n");
    ASSERT_EQ(RunUnderXvfb(window.path(), "1366x768"), 0) << ReadFile(window / "xvfb.log");
    EXPECT_EQ(ReadFile(window / "status.txt"), "0\n") << ReadFile(window / "err.txt");
    struct Case {
        const char* shot;
        int width, height;  // the window's size the window manager gave
    };
    const Case cases[] = {
        // The largest 4:3 window that fits with openbox's frame into 1366x768.
        {"opened.png", 988, 741},
        {"smaller.png", 1000, 700},
        {"square.png", 700, 700},  // taller than 4:3: bars above and below
    };
    for (const Case& c : cases) {
        const Seen seen = SeenIn(window / c.shot);
        EXPECT_EQ(seen.width, c.width) << c.shot;
        EXPECT_EQ(seen.height, c.height) << c.shot;
        // Where the fit puts the picture in a window of that size, to a pixel at each edge.
        const PictureRect want = PlacePicture(seen.width, seen.height, 0);
        EXPECT_LE(std::abs(seen.picture.x - want.x), 1) << c.shot << ": " << Shown(seen.picture);
        EXPECT_LE(std::abs(seen.picture.y - want.y), 1) << c.shot << ": " << Shown(seen.picture);
        EXPECT_LE(std::abs(seen.picture.width - want.width), 2)
            << c.shot << ": " << Shown(seen.picture) << ", not " << Shown(want);
        EXPECT_LE(std::abs(seen.picture.height - want.height), 2)
            << c.shot << ": " << Shown(seen.picture) << ", not " << Shown(want);
    }
}

TEST(WindowDesktop, AFatalErrorWithoutATerminalShowsAMessageBox) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb, xdotool, xprop, ImageMagick or python3");
    TempDir dir;
    // No animation's magic at its start: the archive is damaged, fatal error 1.
    WriteFile(dir / "KARVONEL.DAT", std::string(4096, 'x'));
    WriteFile(dir / "on_a_terminal.py", kOnATerminal);
    WriteFile(dir / "drive.sh",
              std::string(testing::WindowShellFunctions()) +
                  // Standard error into a file: the box comes up, and the reader waits on it.
                  kReader +
                  " > out.txt 2> err.txt &\n"
                  "pid=$!\n"
                  "box=$(find_window 'Karvonel: hiba' 100)\n"
                  "echo \"$box\" > box.txt\n"
                  "kill -0 $pid 2> /dev/null && echo waiting > waiting.txt\n"
                  "xdotool windowfocus --sync $box; xdotool key Return\n"
                  "wait $pid; echo $? > status.txt\n"
                  // On a terminal (a pseudo-terminal of its own): no box, the same code.
                  "python3 on_a_terminal.py \"" +
                  kReader +
                  " 2>&1\" > tty-out.txt < /dev/null &\n"
                  "tpid=$!\n"
                  "find_window 'Karvonel: hiba' 30 > tty-box.txt\n"
                  "wait $tpid; echo $? > tty-status.txt\n");
    ASSERT_EQ(RunUnderXvfb(dir.path(), "800x600"), 0) << ReadFile(dir / "xvfb.log");
    // What the reader said, should it not have come to its box.
    const std::string said = "the reader's output:\n" + ReadFile(dir / "out.txt") +
                             "its error stream:\n" + ReadFile(dir / "err.txt");
    EXPECT_NE(ReadFile(dir / "box.txt"), "\n") << "no message box appeared; " << said;
    EXPECT_EQ(ReadFile(dir / "waiting.txt"), "waiting\n") << "the reader did not wait on its box";
    EXPECT_EQ(ReadFile(dir / "status.txt"), "1\n") << said;
    EXPECT_NE(ReadFile(dir / "out.txt").find("   Hiba a .DAT file-ban!"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "tty-box.txt"), "");
    EXPECT_EQ(ReadFile(dir / "tty-status.txt"), "1\n") << ReadFile(dir / "tty-out.txt");
    EXPECT_NE(ReadFile(dir / "tty-out.txt").find("Hiba a .DAT file-ban!"), std::string::npos);
}

// The message box gives way to a signal: a termination, a hang-up or an interrupt ends the
// reader with the fatal error's code, as the box's button would, and a SIGKILL of the reader
// takes the box with it; no process of the program is left either way. Each reader runs in a
// session of its own, so what is left of it is what is left in that session. (Before, the box
// ignored the three signals, `timeout` could not end it, and it outlived a killed reader.)
TEST(WindowDesktop, TheMessageBoxEndsOnASignal) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb, xdotool, xprop, ImageMagick or python3");
    KARVONEL_REQUIRE_TOOL(Have("setsid") && Have("ps"), "setsid or ps");
    struct Case {
        const char* signal;
        const char* status;
    };
    const Case cases[] = {{"TERM", "1\n"}, {"HUP", "1\n"}, {"INT", "1\n"}, {"KILL", "137\n"}};
    TempDir dir;
    WriteFile(dir / "KARVONEL.DAT", std::string(4096, 'x'));
    std::string script = testing::WindowShellFunctions();
    // What is left in a session; whether a process is there and not yet ended; the end of a
    // reader that did not end (so that a failing case does not hang the others).
    script +=
        "session_left() { ps -eo sid=,pid=,args= | awk -v s=\"$1\" '$1 == s'; }\n"
        "alive() { ps -o stat= -p $1 2> /dev/null | grep -qv Z; }\n"
        "end_session() { for p in $(session_left $1 | awk '{print $2}'); do kill -KILL $p; "
        "done; }\n";
    for (const Case& c : cases) {
        const std::string s = c.signal;
        script += "setsid -w sh -c 'echo $$ > " + s + ".sid; exec env " + kReader + "' > " + s +
                  ".out 2> " + s + ".err &\n";
        script += "job=$!\n";
        script += "find_window 'Karvonel: hiba' 100 > " + s + ".box\n";
        script += "sid=$(cat " + s + ".sid)\n";
        script += "kill -" + s + " $sid\n";
        script += "for i in $(seq 100); do alive $sid || break; sleep 0.1; done\n";
        script += "alive $sid && { echo running > " + s + ".hung; kill -KILL $sid; }\n";
        script += "wait $job; echo $? > " + s + ".status\n";
        script +=
            "for i in $(seq 50); do [ -z \"$(session_left $sid)\" ] && break; sleep 0.1; "
            "done\n";
        script += "session_left $sid > " + s + ".left; end_session $sid\n";
        script += "find_window 'Karvonel: hiba' 5 > " + s + ".after\n";
    }
    WriteFile(dir / "drive.sh", script);
    ASSERT_EQ(RunUnderXvfb(dir.path(), "800x600"), 0) << ReadFile(dir / "xvfb.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        const std::string s = c.signal;
        EXPECT_NE(ReadFile(dir / (s + ".box")), "") << "no message box appeared";
        EXPECT_FALSE(fs::exists(dir / (s + ".hung"))) << "the reader did not end";
        EXPECT_EQ(ReadFile(dir / (s + ".status")), c.status) << ReadFile(dir / (s + ".err"));
        EXPECT_EQ(ReadFile(dir / (s + ".left")), "") << "a process of the program outlived it";
        EXPECT_EQ(ReadFile(dir / (s + ".after")), "") << "the box is still there";
    }
}

}  // namespace
}  // namespace karvonel
#endif
