// The real reader in a real window: Xvfb, keys from xdotool, a screenshot with ImageMagick.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_support.h"

#ifdef KARVONEL_READER
namespace karvonel {
namespace {

using testing::Have;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs the test's drive.sh in `dir` under an Xvfb screen of its own, 800x600; its status.
int RunDriveScript(const std::filesystem::path& dir) {
    const std::string command = "cd " + dir.string() + " && " + testing::UnderXvfb("800x600", 120) +
                                " sh drive.sh > /dev/null 2>&1";
    return std::system(command.c_str());
}

// Whether the raw RGB image holds a pixel of about this colour.
bool HasColour(const std::string& rgb, int r, int g, int b) {
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (std::abs(static_cast<uint8_t>(rgb[i]) - r) < 8 &&
            std::abs(static_cast<uint8_t>(rgb[i + 1]) - g) < 8 &&
            std::abs(static_cast<uint8_t>(rgb[i + 2]) - b) < 8) {
            return true;
        }
    }
    return false;
}

TEST(WindowHost, ATourUnderXvfb) {
    KARVONEL_REQUIRE_TOOL(Have("Xvfb") && Have("xdotool") && Have("import") && Have("convert"),
                          "Xvfb, xdotool or ImageMagick");
    TempDir dir;
    auto line = [](int i) { return "line " + std::to_string(i) + "\r\n"; };
    std::string article = "The article\r\n";
    for (int i = 1; i <= 100; ++i) article += line(i);
    testing::WriteCompiledArchive(
        dir / "KARVONEL.DAT",
        {{"FOMENU.TXT", "Main menu\r\n\x01'B2-01.TXT'Article\x01\x01\r\n\x1A"},
         {"B2-01.TXT", article + "\x1A"},
         {"KILEP.TXT", "Bye\r\n"}});
    std::string settings(772, '\0');
    settings[0] = 1;  // the intro was watched: the title picture instead
    settings[1] = static_cast<char>(180);
    WriteFile(dir / "KARVONEL.CFG", settings);
    // Three title pictures, a link, a page turn, a search, Esc and I.
    WriteFile(
        dir / "drive.sh",
        "ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER
        " > out.txt 2> err.txt &\n"
        "pid=$!\n"
        "w=$(xdotool search --sync --name Karvonel | head -1)\n"
        "xdotool windowfocus --sync $w\n"
        "sleep 1\n"
        "for k in space space space Return Next; do xdotool key --window $w $k; sleep 0.7; done\n"
        "import -window root page.png\n"
        "xdotool key --window $w k; sleep 0.3; xdotool type --window $w line; sleep 0.3\n"
        "xdotool key --window $w Return; sleep 1.5\n"
        "import -window root results.png\n"
        "xdotool key --window $w Escape; sleep 0.7; xdotool key --window $w i\n"
        "wait $pid; echo $? > status.txt\n"
        "convert page.png rgb:page.rgb; convert results.png rgb:results.rgb\n");
    ASSERT_EQ(RunDriveScript(dir.path()), 0) << ReadFile(dir / "err.txt");
    EXPECT_EQ(ReadFile(dir / "status.txt"), "0\n");
    EXPECT_EQ(ReadFile(dir / "out.txt").substr(0, 4), "Bye\n");
    // Page 2 of the article in the grey of ordinary text; the results page's heading in
    // yellow and its links in the link colour.
    EXPECT_TRUE(HasColour(ReadFile(dir / "page.rgb"), 182, 182, 182));
    std::string results = ReadFile(dir / "results.rgb");
    EXPECT_TRUE(HasColour(results, 246, 246, 0));
    EXPECT_TRUE(HasColour(results, 68, 182, 202));
    std::string archive = ReadFile(dir / "KARVONEL.DAT");
    EXPECT_EQ(archive.size(), 7492854u);
}

// A small almanac and settings with the intro watched, and a drive script run under Xvfb in
// that folder; false when the tools for it are missing.
bool HaveXvfbTools() { return Have("Xvfb") && Have("xdotool"); }

void PrepareFolder(const TempDir& dir) {
    testing::WriteCompiledArchive(
        dir / "KARVONEL.DAT",
        {{"FOMENU.TXT", "Main menu\r\nline one\r\n\x1A"}, {"KILEP.TXT", "Bye\r\n"}});
    std::string settings(772, '\0');
    settings[0] = 1;
    settings[1] = static_cast<char>(180);
    WriteFile(dir / "KARVONEL.CFG", settings);
}

void RunDriveScript(const TempDir& dir, const std::string& script) {
    WriteFile(dir / "drive.sh", script);
    ASSERT_EQ(RunDriveScript(dir.path()), 0) << ReadFile(dir / "err.txt");
}

// The bookmark of slot 1 on the main menu, as Alt+1 there leaves it.
void ExpectMenuBookmark(const std::string& settings) {
    ASSERT_EQ(settings.size(), 772u);
    EXPECT_EQ(settings.substr(2 + 77, 11),
              "\x0A"
              "FOMENU.TXT");
}

constexpr char kStartWindow[] =
    "ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER
    " > out.txt 2> err.txt &\n"
    "pid=$!\n"
    "w=$(xdotool search --sync --name Karvonel | head -1)\n"
    "xdotool windowfocus --sync $w\n"
    "sleep 1\n"
    "for k in space space space alt+1; do xdotool key --window $w $k; sleep 0.7; done\n";

// A window holds the archive: a second reader started in the same folder (it has a display
// too) stops with fatal error 3 and a line saying why, and changes nothing; the window then
// still ends normally and saves its bookmark.
TEST(WindowHost, ASecondReaderStopsWhileAWindowHoldsTheArchive) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb or xdotool");
    TempDir dir;
    PrepareFolder(dir);
    RunDriveScript(
        dir, std::string(kStartWindow) +
                 "cp KARVONEL.DAT before.dat; cp KARVONEL.CFG before.cfg\n"
                 // Standard error goes to a file, so each fatal end also shows its box.
                 + testing::WindowShellFunctions() +
                 "ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER
                 " > out2.txt 2> err2.txt & p2=$!\n"
                 "dismiss_box; wait $p2; echo $? > status2.txt\n"
                 "ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER
                 " /KIMENT > out3.txt 2> err3.txt & p3=$!\n"
                 "dismiss_box; wait $p3; echo $? > status3.txt\n"
                 "xdotool windowfocus --sync $w\n"
                 "cmp KARVONEL.DAT before.dat && cmp KARVONEL.CFG before.cfg; echo $? > same.txt\n"
                 "ls > files.txt\n"
                 "xdotool key --window $w Escape; sleep 0.7; xdotool key --window $w i\n"
                 "wait $pid; echo $? > status.txt\n");
    EXPECT_EQ(ReadFile(dir / "status2.txt"), "3\n");
    EXPECT_NE(ReadFile(dir / "out2.txt").find("   Hiba: Hiányzik a .DAT file!!!"),
              std::string::npos);
    EXPECT_NE(ReadFile(dir / "err2.txt").find("KARVONEL.DAT is open in another reader"),
              std::string::npos)
        << ReadFile(dir / "err2.txt");
    EXPECT_EQ(ReadFile(dir / "status3.txt"), "3\n") << "export mode waits its turn too";
    EXPECT_EQ(ReadFile(dir / "same.txt"), "0\n") << "the second reader changed nothing";
    EXPECT_EQ(ReadFile(dir / "files.txt").find(".TXT"), std::string::npos) << "nothing exported";
    EXPECT_EQ(ReadFile(dir / "status.txt"), "0\n");
    ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
}

// A hang-up (the terminal closed) ends the window as closing it does: the bookmark saved, the
// archive cut back behind the results region after a search, the exit text printed.
TEST(WindowHost, AHangUpSavesTheBookmarkAndCutsTheArchive) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb or xdotool");
    TempDir dir;
    PrepareFolder(dir);
    RunDriveScript(
        dir, std::string(kStartWindow) +
                 "xdotool key --window $w k; sleep 0.3; xdotool type --window $w line; sleep 0.3\n"
                 "xdotool key --window $w Return; sleep 1.5\n"
                 "stat -c %s KARVONEL.DAT > long.txt\n"
                 "kill -HUP $pid\n"
                 "wait $pid; echo $? > status.txt\n");
    EXPECT_EQ(ReadFile(dir / "status.txt"), "0\n") << ReadFile(dir / "err.txt");
    EXPECT_GT(std::stoull(ReadFile(dir / "long.txt")), 7492854u) << "the search wrote its page";
    EXPECT_EQ(std::filesystem::file_size(dir / "KARVONEL.DAT"), 7492854u);
    EXPECT_EQ(ReadFile(dir / "out.txt").substr(0, 4), "Bye\n");
    ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
}

// The boss screen's cursor in the window, filmed for two seconds at 50 frames a second: it
// must change as often as the replay's does (pc/video_timing.h), about 8.75 times a
// second, not at a rate of the window's own.
TEST(WindowHost, TheCursorBlinksAtTheReplaysRate) {
    KARVONEL_REQUIRE_TOOL(Have("Xvfb") && Have("xdotool") && Have("ffmpeg"),
                          "Xvfb, xdotool or ffmpeg");
    TempDir dir;
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT",
                                  {{"FOMENU.TXT", "Main menu\r\n\x1A"}, {"KILEP.TXT", "Bye\r\n"}});
    std::string settings(772, '\0');
    settings[0] = 1;
    settings[1] = static_cast<char>(180);
    WriteFile(dir / "KARVONEL.CFG", settings);
    // The window (640x480) lies in the middle of the 800x600 screen; the strip filmed holds
    // its bottom rows, where the cursor stands behind "C:\\" on the command line.
    WriteFile(dir / "drive.sh",
              "ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER
              " > out.txt 2> err.txt &\n"
              "pid=$!\n"
              "w=$(xdotool search --sync --name Karvonel | head -1)\n"
              "xdotool windowfocus --sync $w\n"
              "sleep 1\n"
              "for k in space space space F10; do xdotool key --window $w $k; sleep 0.7; done\n"
              "sleep 0.5\n"
              "ffmpeg -loglevel error -f x11grab -draw_mouse 0 -framerate 50 -video_size 800x120 "
              "-i $DISPLAY+0,480 -t 2 -f rawvideo -pix_fmt rgb24 strip.rgb\n"
              "for k in Escape Escape i; do xdotool key --window $w $k; sleep 0.7; done\n"
              "wait $pid; echo $? > status.txt\n");
    ASSERT_EQ(RunDriveScript(dir.path()), 0) << ReadFile(dir / "err.txt");
    EXPECT_EQ(ReadFile(dir / "status.txt"), "0\n");
    const std::string strip = ReadFile(dir / "strip.rgb");
    const size_t frame = 800 * 120 * 3;
    ASSERT_GE(strip.size(), frame * 80) << "too few frames filmed";
    int changes = 0;
    for (size_t at = frame; at + frame <= strip.size(); at += frame) {
        if (strip.compare(at, frame, strip, at - frame, frame) != 0) ++changes;
    }
    // Two seconds hold 17.5 toggles at 8 refreshes each; a half-period of 250 ms gives 8, one
    // of 500 ms 4. Frames filmed late may merge a few.
    EXPECT_GE(changes, 13) << "changes filmed";
    EXPECT_LE(changes, 22) << "changes filmed";
}

// The keypad as a PC keyboard's BIOS gives it: with NumLock on its keys type digits (keypad 2
// is a bookmark jump, not also a move of the link selection), with NumLock off they move.
// What the keys did is read from the bookmarks that Alt+1 and Alt+3 store: the entry and the
// selected link of the page they were pressed on.
struct KeypadCase {
    const char* name;
    bool num_lock;
    const char* keys;  // xdotool key names after the title pictures
    // Links count from 1; -1: not looked at.
    const char* slot1_entry;
    int slot1_link;
    const char* slot3_entry;  // nullptr: slot 3 stays empty
    int slot3_link;
};

std::string SlotName(const std::string& settings, int slot) {
    const size_t at = 2 + 77 * static_cast<size_t>(slot);
    return settings.substr(at + 1, static_cast<uint8_t>(settings[at]));
}
int SlotLink(const std::string& settings, int slot) {
    return static_cast<uint8_t>(settings[2 + 77 * static_cast<size_t>(slot) + 76]);
}

// Sets up a case's folder and writes its drive script, which leaves NumLock off again.
void PrepareKeypadCase(const std::filesystem::path& dir, const KeypadCase& c) {
    std::filesystem::create_directories(dir);
    testing::WriteCompiledArchive(
        dir / "KARVONEL.DAT",
        {{"FOMENU.TXT",
          "Main menu\r\n\x01'B2-01.TXT'First\x01\x01\r\n\x01'B2-02.TXT'Second\x01\x01\r\n\x1A"},
         {"B2-01.TXT", "First\r\nfirst\r\n\x1A"},
         {"B2-02.TXT", "Second\r\nsecond\r\n\x1A"},
         {"PROGRAM.TXT", "Program\r\nprogram\r\n\x1A"},
         {"KILEP.TXT", "Bye\r\n"}});
    std::string settings(772, '\0');
    settings[0] = 1;  // the intro was watched: the title picture instead
    settings[1] = static_cast<char>(180);
    // Bookmark 2: PROGRAM.TXT, first page, first link.
    const std::string program = "PROGRAM.TXT";
    settings[2 + 77 * 2] = static_cast<char>(program.size());
    settings.replace(2 + 77 * 2 + 1, program.size(), program);
    WriteFile(dir / "KARVONEL.CFG", settings);
    // Keypad 2 is sent by its key code (88), so that xdotool does not touch NumLock to reach a
    // key name. Esc and I end the run, which saves the bookmarks.
    WriteFile(dir / "drive.sh",
              std::string("ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER " > out.txt 2> err.txt &\n"
                          "pid=$!\n"
                          "w=$(xdotool search --sync --name Karvonel | head -1)\n"
                          "xdotool windowfocus --sync $w\n"
                          "sleep 1\n") +
                  (c.num_lock ? "xdotool key Num_Lock; sleep 0.3\n" : "") +
                  "for k in space space space " + c.keys +
                  " Escape i; do xdotool key --window $w $k; sleep 0.7; done\n"
                  "wait $pid; echo $? > status.txt\n" +
                  (c.num_lock ? "xdotool key Num_Lock; sleep 0.3\n" : ""));
}

// The cases one after another under one X server (a server's start is most of a case's
// time); each case leaves NumLock as it found it.
TEST(WindowKeypad, NumLockDecides) {
    KARVONEL_REQUIRE_TOOL(HaveXvfbTools(), "Xvfb or xdotool");
    const KeypadCase cases[] = {
        // Keypad 2 is the digit 2: bookmark 2 opens; Back returns to the menu with its first
        // link still selected.
        {"NumLockOnTypesDigits", true, "88 alt+1 BackSpace alt+3", "PROGRAM.TXT", -1, "FOMENU.TXT",
         1},
        // Keypad 2 is Down: the second link is selected, nothing opens.
        {"NumLockOffMoves", false, "88 alt+1", "FOMENU.TXT", 2, nullptr, -1},
        // Shift with NumLock on: the window system gives the cursor key.
        {"ShiftWithNumLockOnMoves", true, "shift+88 alt+1", "FOMENU.TXT", 2, nullptr, -1},
    };
    TempDir dir;
    std::string drive;
    for (const KeypadCase& c : cases) {
        PrepareKeypadCase(dir / c.name, c);
        drive += std::string("(cd ") + c.name + " && sh drive.sh)\n";
    }
    WriteFile(dir / "drive.sh", drive);
    ASSERT_EQ(RunDriveScript(dir.path()), 0);
    for (const KeypadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = dir / c.name;
        ASSERT_EQ(ReadFile(folder / "status.txt"), "0\n") << ReadFile(folder / "err.txt");
        const std::string saved = ReadFile(folder / "KARVONEL.CFG");
        ASSERT_EQ(saved.size(), 772u);
        EXPECT_EQ(SlotName(saved, 1), c.slot1_entry);
        if (c.slot1_link >= 0) {
            EXPECT_EQ(SlotLink(saved, 1), c.slot1_link);
        }
        EXPECT_EQ(SlotName(saved, 3), c.slot3_entry ? c.slot3_entry : "");
        if (c.slot3_link >= 0) {
            EXPECT_EQ(SlotLink(saved, 3), c.slot3_link);
        }
    }
}

}  // namespace
}  // namespace karvonel
#endif
