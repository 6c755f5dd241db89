// The boss screen: every cell of the drawn screen, the order of drawing around the two
// pauses, the bar's answers to keys (extended and plain, byte by byte), the menu title, a
// closed window, and the karvonel-tool command that shows it headless.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boss/boss_screen.h"
#include "console/console.h"
#include "pc/codepage.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "support/test_support.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

// Columns and rows are counted from 1 in this file's helpers, so column 80, row 25 is the
// bottom-right cell. Only the cursor fields count from 0.
constexpr int kColumns = 80;
constexpr int kRows = 25;

// The screen as it must stand once drawn, before the bar: text and, under it, one letter per
// cell for the attribute: m 0x30 menu, p 0x1B panel, f 0x1E figure, . 0x07 plain,
// B 0xB8 the bottom-right cell.
struct ScreenRow {
    // Box-drawing and accented characters take several bytes in UTF-8, so strlen says nothing
    // about the width. The 80 cells can only be counted after Utf8ToCodePage has made one byte of
    // each character.
    const char* text;  // UTF-8, 80 characters
    const char* attributes;
};

// Index 0 is row 1. The 13 directory entries stand in rows 4 to 16 of the right panel, and row 22
// is still empty there because the status line belongs to the waiting screen. An edit must keep
// both strings of a row at 80 cells, which DrawnScreen checks each time it runs.
constexpr std::array<ScreenRow, kRows> kDrawnScreen = {{
    {"    Left    Files    Commands    Options    Right                               ",
     "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"},
    {"╔═════════════════Info═════════════════╗╔════════════════ C:\\ ═════════════════╗",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║  The Dravik Commander, Version 4.0   ║║    Name    │   Size  │  Date  │ Time ║",
     "pppppppppppppppppppppppppppppppppppppppppppppffffppppppppffffpppppffffppppffffpp"},
    {"╟──────────────────────────────────────╢║!ID         │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║           645,236 Bytes Memory       ║║DOS         │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "ppppppppppppfffffffppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║            589,123 Bytes Free        ║║GAMES       │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "pppppppppppppfffffffpppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║   Volume in drive C: is  VALKÖ TíM   ║║PROGRAMS    │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "ppppppppppppppppppppffpppppfffffffffpppppppppppppppppppppppppppppppppppppppppppp"},
    {"║    ?      total bytes on drive       ║║UTILS       │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "pppppfpppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║     540,234,345 free on drive        ║║WINDOWS     │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "ppppppfffffffffffppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║   5 files use 134,649 bytes in       ║║_TAG05_     │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "ppppfpppppppppppfffffffppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                 C:\\                  ║║_PACKED     │►SUB-DIR◄│26-03-97│ 1:12 ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"╟──────────────────────────────────────╢║Io      ▒sys│    40566│26-03-97│ 1:12 ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║Msdos   ▒sys│    38138│26-03-97│ 1:12 ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║  No `dirinfo' file in this directory ║║autoexec bat│      780│26-03-97│ 1:12 ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║command  com│    54619│26-03-97│ 1:12 ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║config   sys│      546│26-03-97│ 1:12 ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║            │         │        │      ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║            │         │        │      ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║            │         │        │      ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║            │         │        │      ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║╟────────────┴─────────┴────────┴──────╢",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"║                                      ║║                                      ║",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"╚══════════════════════════════════════╝╚══════════════════════════════════════╝",
     "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"},
    {"C:\\                                                                             ",
     "................................................................................"},
    {"1Help   2Menu   3View   4Edit   5Copy   6RenMov 7Mkdir  8Delete 9PullDn 10Quit  ",
     ".mmmmmm..mmmmmm..mmmmmm..mmmmmm..mmmmmm..mmmmmm..mmmmmm..mmmmmm..mmmmmm...mmmmmB"},
}};

// An expected or captured text screen in the layout of video memory: two bytes for a cell, the
// character at the even offset and its attribute right after it. A new Screen is all zero bytes,
// which is not the same as a blank one; Blank() makes that.
struct Screen {
    std::array<uint8_t, kColumns * kRows * 2> text{};
    int cursor_column = 0;  // 0-based, as the adapter keeps it
    int cursor_row = 0;

    uint8_t& Character(int column, int row) { return text[Index(column, row)]; }
    uint8_t& Attribute(int column, int row) { return text[Index(column, row) + 1]; }
    // Turns a 1-based cell into a byte offset. Column 80, row 25 gives (24 * 80 + 79) * 2 = 3998,
    // so its attribute is byte 3999, the last of the 4000. There is no range check: column 81 of
    // row 1 is the same offset as column 1 of row 2.
    static size_t Index(int column, int row) {
        return (static_cast<size_t>(row - 1) * kColumns + (column - 1)) * 2;
    }
    // Writes UTF-8 text from (column, row) on in one attribute.
    void Put(int column, int row, const std::string& utf8, uint8_t attribute) {
        // Converting first makes one byte one cell, so the loop index below can serve as the
        // column offset. Looping over the UTF-8 bytes would push everything after the first box
        // character to the right.
        std::string bytes = Utf8ToCodePage(utf8);
        for (size_t i = 0; i < bytes.size(); ++i) {
            Character(column + static_cast<int>(i), row) = static_cast<uint8_t>(bytes[i]);
            Attribute(column + static_cast<int>(i), row) = attribute;
        }
    }
    // Changes colours only and leaves the characters alone, which is how the bar and the
    // highlighted menu title differ from the drawn screen.
    void Paint(int column, int row, int count, uint8_t attribute) {
        for (int i = 0; i < count; ++i) Attribute(column + i, row) = attribute;
    }
};

// Spaces in attribute 0x07 with the cursor at its default, the top-left corner. The tests use it
// both as the ground under the first pause and as the screen left behind by the final Esc.
Screen Blank() {
    Screen s;
    for (size_t i = 0; i < s.text.size(); i += 2) {
        s.text[i] = ' ';
        s.text[i + 1] = 0x07;
    }
    return s;
}

uint8_t AttributeOf(char letter) {
    switch (letter) {
        case 'm': return 0x30;
        case 'p': return 0x1B;
        case 'f': return 0x1E;
        case 'B': return 0xB8;
        // Takes the '.' of the table, but also any letter not listed above. A mistyped letter
        // therefore shows up as a 0x07 mismatch in the comparison and not as an error here.
        default: return 0x07;
    }
}

// Builds the expected screen from the table. The cursor stays at 0,0 and means nothing here;
// WaitingScreen sets it where it matters.
Screen DrawnScreen() {
    Screen s;
    for (int row = 1; row <= kRows; ++row) {
        std::string bytes = Utf8ToCodePage(kDrawnScreen[row - 1].text);
        std::string attributes = kDrawnScreen[row - 1].attributes;
        // These are EXPECT and not ASSERT because the function returns a value, and a fatal
        // assertion works only in a void function. The loop below carries its own bound on the
        // converted text so that a short row is not read past its end.
        EXPECT_EQ(bytes.size(), 80u) << "row " << row;
        EXPECT_EQ(attributes.size(), 80u) << "row " << row;
        for (int column = 1; column <= kColumns && column <= static_cast<int>(bytes.size());
             ++column) {
            s.Character(column, row) = static_cast<uint8_t>(bytes[column - 1]);
            s.Attribute(column, row) = AttributeOf(attributes[column - 1]);
        }
    }
    return s;
}

// The screen while it waits for a key: the bar on `bar_row`, the status line showing that
// entry, the menu title white on black while F9 is in force, the cursor behind "C:\".
Screen WaitingScreen(int bar_row, const std::string& status, bool menu_title) {
    Screen s = DrawnScreen();
    // The bar covers columns 42 to 79, the inside of the right panel. The frame at columns 41 and
    // 80 keeps the panel colour, while the dividers between the fields are covered too.
    s.Paint(42, bar_row, 38, 0x30);
    // The status text is 38 cells wide like the bar: 12 for the name, 9 for the size, 8 for the
    // date and 6 for the time, with a blank in each of the three places where the panel has a
    // divider.
    s.Put(42, 22, status, 0x1B);
    // Columns 43 to 51 are the word "Right", at columns 45 to 49, with two blanks on either side.
    if (menu_title) s.Paint(43, 1, 9, 0x0F);
    // Counted from 0, this is column 4 of row 24, the cell just after the three characters of the
    // prompt.
    s.cursor_column = 3;
    s.cursor_row = 23;
    return s;
}

// Takes a copy, since the emulated video memory goes on changing after the moment a test wants to
// look at.
Screen Capture(const Pc& pc) {
    Screen s;
    s.text = pc.video.text;
    s.cursor_column = pc.video.cursor_column;
    s.cursor_row = pc.video.cursor_row;
    return s;
}

// Every cell that differs, a few of them spelled out.
::testing::AssertionResult SameScreen(const Screen& got, const Screen& want, bool with_cursor) {
    std::ostringstream out;
    int differences = 0;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            size_t i = Screen::Index(column, row);
            if (got.text[i] == want.text[i] && got.text[i + 1] == want.text[i + 1]) continue;
            // The count goes on past eight while the printing stops, so the message still gives
            // the true total when a whole screen is wrong.
            if (++differences <= 8) {
                out << "\n  (" << column << "," << row << ") got " << std::hex << "0x"
                    << int{got.text[i]} << "/0x" << int{got.text[i + 1]} << " want 0x"
                    << int{want.text[i]} << "/0x" << int{want.text[i + 1]} << std::dec;
            }
        }
    }
    if (with_cursor &&
        (got.cursor_column != want.cursor_column || got.cursor_row != want.cursor_row)) {
        ++differences;
        // Printed 1-based to match the cell positions above, although the fields are 0-based.
        out << "\n  cursor at (" << got.cursor_column + 1 << "," << got.cursor_row + 1 << ") want ("
            << want.cursor_column + 1 << "," << want.cursor_row + 1 << ")";
    }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " differences" << out.str();
}

// Hands in one key each time the screen waits for one, and keeps the screen of every wait
// and of every pause. Once the keys are used up it closes the window.
class KeyFeeder : public Host {
  public:
    explicit KeyFeeder(std::vector<KeyStroke> keys) : keys_(std::move(keys)) {}

    std::vector<Screen> waits;
    std::vector<Screen> pauses;
    uint64_t paused_ms = 0;

    bool DisplayPresent(Pc&) override { return true; }
    void PollInput(Pc& pc) override {
        // A poll while a key is still unread, or after the window was closed, is not a new wait.
        // Without this check one wait could be recorded several times and keys would pile up in
        // the buffer.
        if (!pc.keyboard.buffer.empty() || pc.quit_requested) return;
        // The screen is kept before the key goes in, so waits[n] shows the effect of the first n
        // keys. With k keys that are all taken there are k + 1 waits, the last being the one at
        // which the window is closed.
        waits.push_back(Capture(pc));
        if (next_ < keys_.size()) {
            pc.keyboard.Push(keys_[next_++]);
        } else {
            pc.quit_requested = true;
        }
    }
    void Pause(Pc& pc, uint32_t ms) override {
        pauses.push_back(Capture(pc));
        paused_ms += ms;
        // No real time passes; the virtual clock is moved on instead. Widening ms to 64 bits
        // before the multiplication keeps a long pause from overflowing.
        pc.clock.now_us += uint64_t{ms} * 1000;
    }
    bool RetraceActive(Pc&) override { return false; }
    void ModeChanged(Pc&) override {}
    void TerminalWrite(std::string_view) override {}
    // False when the screen was left before the script ended. In that case waits.back() would not
    // show the state after the last key.
    bool AllKeysTaken() const { return next_ == keys_.size(); }

  private:
    std::vector<KeyStroke> keys_;
    size_t next_ = 0;
};

// Keys as the keyboard BIOS delivers them.
constexpr KeyStroke kUp{0, 0x48};
// An extended key has a zero first byte and its code in the second, while a plain key has its
// character in the first.
constexpr KeyStroke kDown{0, 0x50};
constexpr KeyStroke kPgUp{0, 0x49};
constexpr KeyStroke kPgDn{0, 0x51};
constexpr KeyStroke kF9{0, 0x43};
constexpr KeyStroke kF1{0, 0x3B};
constexpr KeyStroke kEsc{27, 0x01};
// The capital letters are chosen for their character codes, which equal the second byte of an
// extended key: 'H' is 0x48 like Up, 'P' 0x50 like Down, 'I' 0x49 like PgUp, 'Q' 0x51 like PgDn
// and 'C' 0x43 like F9. The bar is expected to treat both alike.
constexpr KeyStroke kShiftH{'H', 0x23};
constexpr KeyStroke kShiftP{'P', 0x19};
constexpr KeyStroke kShiftI{'I', 0x17};
constexpr KeyStroke kShiftQ{'Q', 0x10};
constexpr KeyStroke kShiftC{'C', 0x2E};
// The small letters have other codes, 0x71 and 0x63, and so must not act like PgDn and F9 even
// though they come from the same physical keys as the capitals.
constexpr KeyStroke kSmallQ{'q', 0x10};
constexpr KeyStroke kSmallC{'c', 0x2E};

// Pc and host live on the heap, so the plain pointer to the host inside Pc stays good when a
// BossRun is returned by value. Keep the whole struct alive while its pc is in use.
struct BossRun {
    std::unique_ptr<Pc> pc = std::make_unique<Pc>();
    std::unique_ptr<KeyFeeder> host;
    Console console;
};

// Shows the screen with `keys` typed one at a time; the window is closed after the last.
BossRun ShowWithKeys(std::vector<KeyStroke> keys) {
    BossRun run;
    run.host = std::make_unique<KeyFeeder>(std::move(keys));
    run.pc->host = run.host.get();
    ShowBossScreen(*run.pc, run.console);
    return run;
}

TEST(BossScreenTest, DrawnScreenMatchesEveryCell) {
    auto pc = std::make_unique<Pc>();
    Console console;
    // Leftovers of an earlier screen and a cursor in the last cell must not matter.
    pc->video.text.fill(0x41);
    pc->video.cursor_column = 79;
    pc->video.cursor_row = 24;
    // Drawn without a host, so this also shows that the pauses move the virtual clock when there
    // is nobody to carry them out.
    DrawBossScreen(*pc, console);
    EXPECT_TRUE(SameScreen(Capture(*pc), DrawnScreen(), false));
    // The two pauses, in virtual time.
    EXPECT_EQ(pc->clock.now_us, 400000u);
}

// The other expected screens go through Utf8ToCodePage themselves, so a wrong entry in that
// conversion could pass unseen if the drawing code used it too. Here the bytes are written as
// plain numbers.
TEST(BossScreenTest, CodePageBytesOfTheScreen) {
    auto pc = std::make_unique<Pc>();
    Console console;
    DrawBossScreen(*pc, console);
    Screen s = Capture(*pc);
    struct Byte {
        int column, row;
        uint8_t value;
    };
    // Box drawing, the marks and the letters, as the text font numbers them.
    const Byte bytes[] = {
        {1, 2, 0xC9},   {2, 2, 0xCD},   {40, 2, 0xBB},  {1, 3, 0xBA},   {1, 4, 0xC7},
        {2, 4, 0xC4},   {40, 4, 0xB6},  {1, 23, 0xC8},  {40, 23, 0xBC}, {54, 3, 0xB3},
        {54, 21, 0xC1}, {41, 21, 0xC7}, {80, 21, 0xB6}, {80, 2, 0xBB},  {32, 7, 0x99},
        {35, 7, 0xA1},  {55, 4, 0x10},  {63, 4, 0x11},  {50, 12, 0xB1}, {50, 13, 0xB1},
        {80, 25, ' '},
    };
    for (const Byte& b : bytes) {
        EXPECT_EQ(s.Character(b.column, b.row), b.value) << "(" << b.column << "," << b.row << ")";
    }
    // The corner cell has its own attribute: 0xB8 has the same paper bits as 0x30, but with the
    // top bit set and another ink. Its neighbour in column 79 is still an ordinary label cell.
    EXPECT_EQ(s.Attribute(80, 25), 0xB8);
    EXPECT_EQ(s.Attribute(79, 25), 0x30);
}

// The order of drawing is checked by looking at what is already on the screen at each pause.
// Whatever belongs to a later step, such as the right panel or the figures, must still be missing.
TEST(BossScreenTest, PausesFallBetweenMenuBarInfoPanelAndTheRest) {
    BossRun run = ShowWithKeys({});
    ASSERT_EQ(run.host->pauses.size(), 2u);
    EXPECT_EQ(run.host->paused_ms, 400u);

    // First pause: the menu bar alone.
    Screen first = Blank();
    first.Put(1, 1, kDrawnScreen[0].text, 0x30);
    EXPECT_TRUE(SameScreen(run.host->pauses[0], first, false));

    // Second pause: the info panel too, still without its figures.
    Screen second = first;
    // Rows 2 to 14 of the info panel, with blanks where the drawn screen later has its figures in
    // attribute 0x1E.
    const char* info[] = {
        "╔═════════════════Info═════════════════╗", "║  The Dravik Commander, Version 4.0   ║",
        "╟──────────────────────────────────────╢", "║                   Bytes Memory       ║",
        "║                    Bytes Free        ║", "║   Volume in drive    is              ║",
        "║           total bytes on drive       ║", "║           bytes free on drive        ║",
        "║     files use         bytes in       ║", "║                 C:\\                  ║",
        "╟──────────────────────────────────────╢", "║                                      ║",
        "║  No `dirinfo' file in this directory ║"};
    for (int row = 2; row <= 22; ++row) {
        // The list has 13 lines, so row 14 takes the last of them and rows 15 to 22 get the empty
        // frame line.
        second.Put(1, row,
                   row - 2 < 13 ? info[row - 2] : "║                                      ║", 0x1B);
    }
    second.Put(1, 23, "╚══════════════════════════════════════╝", 0x1B);
    EXPECT_TRUE(SameScreen(run.host->pauses[1], second, false));
    // The info panel's lines end with a line end: the cursor stands at the start of row 24.
    EXPECT_EQ(run.host->pauses[1].cursor_column, 0);
    EXPECT_EQ(run.host->pauses[1].cursor_row, 23);
}

TEST(BossScreenTest, FirstWaitShowsTheBarOnTheFirstEntry) {
    BossRun run = ShowWithKeys({});
    ASSERT_EQ(run.host->waits.size(), 1u);
    EXPECT_TRUE(SameScreen(run.host->waits[0],
                           WaitingScreen(4, "!ID          ►SUB-DIR◄ 26-03-97  1:12 ", false),
                           true));
    // The closed window ended the wait: the screen was left as it stood.
    EXPECT_TRUE(run.pc->quit_requested);
    // Byte 1 is the attribute of the top-left cell. A cleared screen would have 0x07 there instead
    // of the menu bar's 0x30.
    EXPECT_EQ(run.pc->video.text[1], 0x30);
}

// One line of the key table: the keys typed from the start, and the screen expected at the wait
// after the last of them.
struct BarCase {
    const char* name;
    std::vector<KeyStroke> keys;
    int bar_row;
    const char* status;
    bool menu_title;
};

// The texts of the two ends of the list, rows 4 and 16, where the bar must stop and not wrap
// round.
constexpr const char* kFirst = "!ID          ►SUB-DIR◄ 26-03-97  1:12 ";
constexpr const char* kLast = "config   sys       546 26-03-97  1:12 ";

// Failing cases show their name, not their bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BossBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BossBarTest, ScreenAtTheNextWait) {
    const BarCase& c = GetParam();
    BossRun run = ShowWithKeys(c.keys);
    // Makes sure that the last recorded wait really comes after the last key before its screen is
    // compared.
    ASSERT_TRUE(run.host->AllKeysTaken());
    ASSERT_FALSE(run.host->waits.empty());
    EXPECT_TRUE(
        SameScreen(run.host->waits.back(), WaitingScreen(c.bar_row, c.status, c.menu_title), true));
}

// The lambda at the end turns each case name into part of the test name, so names must be unique
// and made of letters and digits. A bar row can be traced by hand: PgDn goes to row 16, and four
// times Up from there gives row 12, the entry "Io".
INSTANTIATE_TEST_SUITE_P(
    Keys, BossBarTest,
    ::testing::Values(
        BarCase{"Nothing", {}, 4, kFirst, false},
        BarCase{"DownMovesOne", {kDown}, 5, "DOS          ►SUB-DIR◄ 26-03-97  1:12 ", false},
        BarCase{"UpOnTheFirstStays", {kUp}, 4, kFirst, false},
        BarCase{
            "DownUpDown", {kDown, kDown, kUp}, 5, "DOS          ►SUB-DIR◄ 26-03-97  1:12 ", false},
        BarCase{"PgDnGoesToTheLast", {kPgDn}, 16, kLast, false},
        BarCase{"DownOnTheLastStays", {kPgDn, kDown}, 16, kLast, false},
        BarCase{"UpFromTheLast", {kPgDn, kUp}, 15, "command  com     54619 26-03-97  1:12 ", false},
        BarCase{"PgUpGoesToTheFirst", {kDown, kDown, kPgUp}, 4, kFirst, false},
        BarCase{"UpperQLikePgDn", {kShiftQ}, 16, kLast, false},
        BarCase{"UpperILikePgUp", {kPgDn, kShiftI}, 4, kFirst, false},
        BarCase{"UpperPLikeDown",
                {kShiftP, kShiftP},
                6,
                "GAMES        ►SUB-DIR◄ 26-03-97  1:12 ",
                false},
        BarCase{
            "UpperHLikeUp", {kPgDn, kShiftH}, 15, "command  com     54619 26-03-97  1:12 ", false},
        BarCase{"SystemFileShowsItsSize",
                {kPgDn, kUp, kUp, kUp, kUp},
                12,
                "Io      ▒sys     40566 26-03-97  1:12 ",
                false},
        BarCase{"LowerQDoesNothing", {kSmallQ}, 4, kFirst, false},
        BarCase{"OtherKeysLeaveTheBar",
                {kDown, kF1, kSmallC, kSmallQ},
                5,
                "DOS          ►SUB-DIR◄ 26-03-97  1:12 ",
                false},
        BarCase{"F9HighlightsTheTitle", {kF9}, 4, kFirst, true},
        BarCase{
            "UpperCLikeF9", {kDown, kShiftC}, 5, "DOS          ►SUB-DIR◄ 26-03-97  1:12 ", true},
        BarCase{"MenuIgnoresMovement", {kF9, kDown, kPgDn}, 4, kFirst, true},
        BarCase{"EscEndsOnlyTheMenu", {kF9, kEsc}, 4, kFirst, false},
        BarCase{"BarMovesAgainAfterTheMenu",
                {kShiftC, kDown, kEsc, kDown},
                5,
                "DOS          ►SUB-DIR◄ 26-03-97  1:12 ",
                false}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST(BossScreenTest, EveryWaitHasTheCursorBehindThePrompt) {
    // Six keys and the closing of the window make seven waits. The list passes through the bar,
    // the menu and back, and ends with a key that has no meaning there, so the cursor is checked
    // in each of these states.
    BossRun run = ShowWithKeys({kDown, kF9, kDown, kEsc, kShiftQ, KeyStroke{'x', 0x2D}});
    ASSERT_EQ(run.host->waits.size(), 7u);
    for (const Screen& wait : run.host->waits) {
        EXPECT_EQ(wait.cursor_column, 3);
        EXPECT_EQ(wait.cursor_row, 23);
    }
}

TEST(BossScreenTest, SecondEscLeavesTheScreenCleared) {
    // Without a host: the keys are in the buffer before the call, as type-ahead.
    auto pc = std::make_unique<Pc>();
    Console console;
    // The first Esc only closes the menu opened by F9; PgDn then reaches the bar again, and the
    // second Esc leaves.
    for (KeyStroke key : {kDown, kF9, kEsc, kPgDn, kEsc}) pc->keyboard.Push(key);
    ShowBossScreen(*pc, console);
    // The cursor is compared as well, and must be back in the top-left corner.
    EXPECT_TRUE(SameScreen(Capture(*pc), Blank(), true));
    EXPECT_TRUE(pc->keyboard.buffer.empty());
    // Extended keys are read in two steps, so this checks that no second byte is left over for
    // whoever reads the console next.
    EXPECT_FALSE(console.scan_pending);
    EXPECT_EQ(console.attribute, 0x07);
    // Exactly the two drawing pauses; handling the typed-ahead keys must add no virtual time.
    EXPECT_EQ(pc->clock.now_us, 400000u);
}

TEST(BossScreenTest, KeysAfterTheLeavingEscStayInTheBuffer) {
    auto pc = std::make_unique<Pc>();
    Console console;
    for (KeyStroke key : {kEsc, kDown, kShiftQ}) pc->keyboard.Push(key);
    ShowBossScreen(*pc, console);
    // With no menu open the first Esc leaves at once, so Down and 'Q' remain for the next reader.
    EXPECT_EQ(pc->keyboard.buffer.size(), 2u);
}

TEST(BossScreenTest, ClosedWindowEndsTheMenuToo) {
    BossRun run = ShowWithKeys({kDown, kF9});
    // One wait before Down, one before F9 and one inside the menu, where the window is closed.
    ASSERT_EQ(run.host->waits.size(), 3u);
    EXPECT_TRUE(run.pc->quit_requested);
    // Returned in the middle of the menu, nothing cleared.
    EXPECT_TRUE(SameScreen(Capture(*run.pc),
                           WaitingScreen(5, "DOS          ►SUB-DIR◄ 26-03-97  1:12 ", true), true));
}

TEST(BossScreenTest, ClosedWindowBeforeAnyKeyReturnsAtOnce) {
    // A key is waiting, but the window is already closed: it is not read.
    auto pc = std::make_unique<Pc>();
    Console console;
    pc->keyboard.Push(kDown);
    pc->quit_requested = true;
    ShowBossScreen(*pc, console);
    EXPECT_EQ(pc->keyboard.buffer.size(), 1u);
    // Even so the screen is drawn in full, with the bar and status line on the first entry, before
    // the call returns.
    EXPECT_TRUE(SameScreen(Capture(*pc), WaitingScreen(4, kFirst, false), true));
}

// karvonel-tool boss.
class BossCommandTest : public ::testing::Test {
  protected:
    // Inside this namespace testing:: means the project's own helpers, while GoogleTest is written
    // ::testing. The temporary directory is new for each test, as the fixture is.
    testing::TempDir dir_;

    // Writes to one fixed name, so a second call within a test replaces the first script. Run the
    // command on a script before making the next one.
    std::string Script(const std::string& text) {
        testing::WriteFile(dir_ / "boss.script", text);
        return (dir_ / "boss.script").string();
    }
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(BossCommandTest, ScriptRunningOutKeepsTheWaitingScreen) {
    std::string own = (dir_ / "own.txt").string();
    std::string script = Script("key Down\nkey Down\ntextscreen " + own + "\n");
    ::testing::internal::CaptureStdout();
    int status = RunBossCommand({script, "--textscreen", (dir_ / "out.txt").string(), "--snap",
                                 (dir_ / "out.png").string()});
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, "boss screen waiting\n");
    std::string text = testing::ReadFile(dir_ / "out.txt");
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], kDrawnScreen[0].text);
    // Row 6 is the entry the bar stands on after two Downs. Its text is unchanged, dividers
    // included, since the bar is colour only and a text dump has no colours.
    EXPECT_EQ(lines[5], kDrawnScreen[5].text);
    EXPECT_EQ(lines[21],
              "║                                      ║║GAMES        ►SUB-DIR◄ 26-03-97  1:12 ║");
    EXPECT_EQ(lines[24], kDrawnScreen[24].text);
    // The script's own textscreen line saw the same waiting screen.
    EXPECT_EQ(testing::ReadFile(own), text);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out.png"));
}

TEST_F(BossCommandTest, EscLeavesAClearedScreen) {
    std::string script = Script("key F9\nkey Esc\nkey Esc\n");
    ::testing::internal::CaptureStdout();
    int status = RunBossCommand({script, "--textscreen", (dir_ / "out.txt").string()});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "boss screen left\n");
    EXPECT_EQ(status, 0);
    std::vector<std::string> lines = Lines(testing::ReadFile(dir_ / "out.txt"));
    ASSERT_EQ(lines.size(), 25u);
    // The dump keeps trailing blanks, so a cleared row is 80 spaces and not an empty line.
    for (const std::string& line : lines) EXPECT_EQ(line, std::string(80, ' '));
}

TEST_F(BossCommandTest, BadArgumentsAndScripts) {
    // Status 2 is expected in turn for no arguments, an option without its value, an unknown
    // option, a script that does not exist and a key name that is not known.
    EXPECT_EQ(RunBossCommand({}), 2);
    EXPECT_EQ(RunBossCommand({Script("key Down\n"), "--snap"}), 2);
    EXPECT_EQ(RunBossCommand({Script("key Down\n"), "--frobnicate"}), 2);
    EXPECT_EQ(RunBossCommand({(dir_ / "missing.script").string()}), 2);
    EXPECT_EQ(RunBossCommand({Script("key NoSuchKey\n")}), 2);
}

// The PNG as a decoder nobody here wrote reads it: the colours of the text mode.
TEST_F(BossCommandTest, PngShowsTextModeColours) {
    std::string python;
    // Takes the first interpreter that can import PIL; one that starts but lacks the module ends
    // with a nonzero status and is passed over.
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        std::string check = std::string(candidate) + " -c 'import PIL' >/dev/null 2>&1";
        if (std::system(check.c_str()) == 0) {
            python = candidate;
            break;
        }
    }
    KARVONEL_REQUIRE_TOOL(!python.empty(), "python3 with PIL");
    std::string png = (dir_ / "out.png").string();
    std::string script = Script("key Down\nkey Down\n");
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunBossCommand({script, "--snap", png}), 0);
    ::testing::internal::GetCapturedStdout();
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before Python is started on it. The probe takes one pixel from each cell of 8 by 16, the
    // fourth across and the second down: cell (48, 6) gives pixel (379, 81). That is paper and not
    // ink even in (48, 7), which holds the M of PROGRAMS.
    std::ofstream(dir_ / "probe.py")
        << "import sys\n"
           "from PIL import Image\n"
           "im = Image.open(sys.argv[1]).convert('RGB')\n"
           "out = open(sys.argv[2], 'w')\n"
           "out.write('%d %d\\n' % im.size)\n"
           "for c, r in [(1, 1), (48, 6), (48, 7), (80, 25), (79, 25), (8, 25), (60, 24)]:\n"
           "    out.write('%d %d %d\\n' % im.getpixel(((c - 1) * 8 + 3, (r - 1) * 16 + 1)))\n";
    std::string probe = (dir_ / "probe.txt").string();
    std::string command = python + " " + (dir_ / "probe.py").string() + " " + png + " " + probe;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(testing::ReadFile(probe),
              "640 400\n"
              "0 170 170\n"  // menu bar: cyan
              "0 170 170\n"  // the bar on GAMES, a blank cell: cyan
              "0 0 170\n"    // the panel below it: blue
              "0 170 170\n"  // the bottom-right cell: cyan paper, blink bit or not
              "0 170 170\n"  // the "Quit " label before it
              "0 0 0\n"      // the key number row between labels: black
              "0 0 0\n");    // the command line
}

}  // namespace
}  // namespace karvonel
