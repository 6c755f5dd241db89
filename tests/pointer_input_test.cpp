// Mouse and arrow keys turned into the viewer's commands: the screen areas, the link under the
// pointer and its highlight (links over line breaks too), the pointer's shape, the brightness
// keys. A page is laid out for real and the input comes from a replay script.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "gfx/buttons.h"
#include "gfx/pointer.h"
#include "host/scripted/script.h"
#include "host/scripted/scripted_host.h"
#include "input/mouse.h"
#include "pc/exit.h"
#include "pc/keys.h"
#include "support/test_support.h"
#include "viewer/areas.h"
#include "viewer/layout.h"
#include "viewer/viewer.h"

namespace karvonel {
namespace {

using testing::Link;

// Two kinds of test share the page and cell tables below. Some hand coordinates straight to
// TrackPointer, ToolbarHit or the strip checks and compare the answer. The others build a Desk,
// give it a script of moves, presses and keys, and call Next, which runs NextCommand until a
// command comes back or the script ends. Pixel checks compare video memory with cells worked out
// from row and column, so kPage, LinkCells and the coordinates in the case tables have to change
// together.
constexpr size_t kFrameBytes = size_t{kScreenWidth} * kScreenHeight;
// Any page byte is stored XORed with this value; the constructor of Desk puts the same value into
// the directory, so that opening the entry gives the plain text back.
constexpr uint8_t kKey = 0x5C;

// One page whose links stand where the comments say (rows from 1, columns from 0).
const std::string kPage =
    "Links\r\n"
    // link 1: row 1, columns 3..5, end cell 6
    "ab " +
    Link("ONE.TXT", "one") +
    " cd\r\n"
    // link 2: "two words" on row 2 from column 5, "go on" on row 3, end cell (3, 5)
    "Text \x01'TWO.TXT:2'two words\r\ngo on\x01\x01 tail\r\n"
    // link 3: row 4 from column 76, eight characters, only four of them on the grid
    + std::string(76, ' ') + Link("THREE.TXT", "overflow") +
    "\r\n"
    // link 4: row 5 from column 0, inside the left page strip
    + Link("FOUR.TXT", "left") +
    "\r\n"
    // link 5: three rows, the first running to the grid's edge: row 6 columns 70..79,
    // row 7 columns 0..2, row 8 columns 0..1
    + std::string(70, 'x') +
    "\x01'FIVE.TXT'0123456789\r\nabc\r\nde\x01\x01\r\n"
    // link 6: row 9 from column 75 past the edge ("abcde" shown), row 10 columns 0..1
    + std::string(75, ' ') + "\x01'SIX.TXT'abcdefgh\r\nij\x01\x01\r\n" + "\x1A";

// The cells each link's text stands in.
struct Cell {
    int row, column;
};
// Gives count cells side by side on one row. Run(2, 5, 9) is columns 5 to 13 of row 2, where "two
// words" stands.
std::vector<Cell> Run(int row, int first_column, int count) {
    std::vector<Cell> cells;
    for (int c = first_column; c < first_column + count; ++c) cells.push_back({row, c});
    return cells;
}
// Puts the runs of a link that goes over line breaks into one list, in reading order, so that
// front() of the result is still the link's first cell.
std::vector<Cell> Join(std::vector<std::vector<Cell>> runs) {
    std::vector<Cell> cells;
    for (const auto& run : runs) cells.insert(cells.end(), run.begin(), run.end());
    return cells;
}
// Indexed from 0, while the viewer numbers links from 1: link n is at n - 1. Only cells on the
// grid are listed, so link 3 has four cells for its eight characters. The list is written out by
// hand from kPage and not taken from the link table, so a layout error cannot hide itself.
const std::vector<std::vector<Cell>>& LinkCells() {
    static const std::vector<std::vector<Cell>> cells = {
        Run(1, 3, 3),
        Join({Run(2, 5, 9), Run(3, 0, 5)}),
        Run(4, 76, 4),
        Run(5, 0, 4),
        Join({Run(6, 70, 10), Run(7, 0, 3), Run(8, 0, 2)}),
        Join({Run(9, 75, 5), Run(10, 0, 2)}),
    };
    return cells;
}

// The video addresses a grid cell covers (the glyph drawn at x, y covers x-1..x+6,
// y-1..y+14; a cell past the right edge runs on into the next pixel rows).
std::vector<size_t> CellAddresses(Cell cell) {
    std::vector<size_t> addresses;
    // Cell (1, 3) gives x = 36 and y = 116, so its first address is pixel row 115, column 35. The
    // same sums give the coordinates in the case tables further down.
    const int x = 12 + 8 * cell.column, y = 100 + 16 * cell.row;
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 8; ++i) {
            // The address is linear and not clipped at the right edge; that is what carries the
            // last cells of a row into the following pixel rows. The first address pushed is the
            // cell's top-left pixel, which a later test samples as paper.
            addresses.push_back(size_t(y - 1 + j) * kScreenWidth + size_t(x - 1 + i));
        }
    }
    return addresses;
}

// The wait after the move gives the polling loop time to see the new position before the next
// event of the script.
std::string MoveTo(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
}
// A click as a hand gives it: the button held for a while, then let go.
std::string Click(int x, int y, bool right = false) {
    // The move comes first, so a link under the pointer is already selected when the button goes
    // down. The waits on both sides of the release let the loop see the button down and then up.
    std::string button = right ? "right" : "left";
    return MoveTo(x, y) + "press " + button + "\nwait 20\nrelease " + button + "\nwait 20\n";
}
std::string Key(const std::string& name) { return "key " + name + "\nwait 20\n"; }

// The reader's state with the page laid out, the pointer shown at the centre of the screen
// and the replay host attached.
class Desk {
  public:
    // Builds by hand the state a page needs: an archive file with one entry, the open file, its
    // buffers, the graphics screen and the mouse. The layout comes last because it draws on that
    // screen from the opened entry.
    Desk() {
        // A hundred filler bytes stand before the page, matching the offset of 100 in the
        // directory record. Reading from the start of the file would show the filler and not the
        // links.
        std::string file(100, 'P');
        Directory& directory = session_.archive.directory;
        directory.key = kKey;
        directory.records.push_back(DirectoryRecord{"PAGE.TXT", 100, int32_t(kPage.size()), 1});
        for (char c : kPage) file += static_cast<char>(c ^ kKey);
        testing::WriteFile(dir_ / "A.DAT", file);
        // Must be set before the file is opened, since "A.DAT" is given without a path.
        pc_.current_directory = dir_.path();
        int error = 0;
        session_.archive.file = std::move(*DosFile::OpenExisting(pc_, "A.DAT", &error));
        session_.archive.entry_window.assign(kWindowSize, 0);
        session_.archive.transfer_buffer.assign(kTransferSize, 0);
        EnterGraphicsMode(pc_, session_.screen);
        session_.pointer.mouse_present = MouseReset(pc_);
        // The largest x is 620, which is also where link 3's first cell begins (12 + 8 * 76), so
        // the pointer can just reach that link.
        MouseLimits(pc_, 1, 1, 620, 460);
        OpenEntry(session_, viewer_->page, "PAGE.TXT", 0);
        LayoutPage(session_, viewer_->page);
        // The starting point that the tests rely on: where the pointer is on no link, they expect
        // the selection still to be 1.
        viewer_->selected_link = 1;
    }
    // The machine holds a plain pointer to the host, and host_ is the first member to be
    // destroyed, so the pointer is cleared before that happens.
    ~Desk() { pc_.host = nullptr; }

    // The script begins with a wait, so that the first event does not come in the middle of
    // the highlight that NextCommand draws first.
    void Script(const std::string& text) {
        std::string error;
        host_ = std::make_unique<ScriptedHost>(ParseScript("wait 20\n" + text, &error));
        EXPECT_EQ(error, "");
        // Set on each call, because a new script replaces the host that the machine pointed to
        // before.
        pc_.host = host_.get();
    }
    // The next command, or nothing when the script ran out first.
    std::optional<Command> Next() {
        // Can be called several times on one script: each call goes on where the previous command
        // left the replay. The end of the script arrives as ProgramExit and becomes an empty
        // result, so a missing command fails a comparison and does not end the test program.
        try {
            return NextCommand(session_, *viewer_);
        } catch (const ProgramExit&) {
            return std::nullopt;
        }
    }
    // Copies the visible part of video memory. The pointer is drawn into the same memory, so
    // callers that compare page pixels hide it first.
    std::vector<uint8_t> Frame() const {
        return std::vector<uint8_t>(pc_.video.memory.begin(),
                                    pc_.video.memory.begin() + kFrameBytes);
    }

    // The members are in order of need: session_ is built on pc_, which refers to *machine_. As
    // destruction runs the other way, the session goes before the directory its file lies in, and
    // the machine goes last.
    std::unique_ptr<Pc> machine_ = std::make_unique<Pc>();
    Pc& pc_ = *machine_;
    testing::TempDir dir_;
    Session session_{pc_};
    std::unique_ptr<ViewerState> viewer_ = std::make_unique<ViewerState>();
    std::unique_ptr<ScriptedHost> host_;
};

TEST(PointerInputLayout, TheLinksAreRecordedAsThePageSays) {
    Desk desk;
    const LinkTable& links = desk.viewer_->page.link_table;
    // Stops the test here if the count is wrong, since the lines below read entries up to number
    // 6.
    ASSERT_EQ(links.count, 6);
    // The text of a link over several rows is joined with nothing in place of the line break, and
    // the end cell is the one after the last character: "go on" fills columns 0 to 4 of row 3, so
    // the end column is 5.
    EXPECT_EQ(links[2].visible_text, "two wordsgo on");
    EXPECT_EQ(links[2].end_row, 3);
    EXPECT_EQ(links[2].end_column, 5);
    EXPECT_EQ(links[5].visible_text, "0123456789abcde");
    EXPECT_EQ(links[6].start_column, 75);
}

TEST(PointerInputDrawLink, HighlightsExactlyTheCellsWhereTheTextStands) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("link " + std::to_string(n));
        Desk desk;
        // Hidden, the page is all there is; then the pointer rests on the link's first cell, so
        // a redraw that did not hide it first would leave the old pixels under it.
        HidePointer(desk.pc_, desk.session_.screen, desk.session_.pointer);
        const std::vector<uint8_t> page = desk.Frame();
        const Cell first = LinkCells()[size_t(n - 1)].front();
        // Link 3 gives the largest value, exactly 620, the right limit set in Desk.
        MouseMoveTo(desk.pc_, uint16_t(std::min(12 + 8 * first.column, 620)),
                    uint16_t(100 + 16 * first.row));
        ShowPointer(desk.pc_, desk.session_.screen, desk.session_.pointer);

        DrawLink(desk.session_, *desk.viewer_, n, true);
        HidePointer(desk.pc_, desk.session_.screen, desk.session_.pointer);
        // The expected frame is the plain page with only the paper pixels of the link's cells
        // recoloured. Ink has to stay as it was, and so does each pixel outside the cells.
        std::vector<uint8_t> expected = page;
        for (const Cell& cell : LinkCells()[size_t(n - 1)]) {
            for (size_t address : CellAddresses(cell)) {
                // Guards the test's own tables: if a listed cell held anything but link ink and
                // page paper, the cell list would not match the page and the comparison below
                // would mean nothing.
                ASSERT_TRUE(page[address] == kLinkInk || page[address] == kPagePaper)
                    << "the page does not show link text at row " << cell.row << " column "
                    << cell.column;
                if (page[address] == kPagePaper) expected[address] = kSelectedLinkPaper;
            }
        }
        const std::vector<uint8_t> highlighted = desk.Frame();
        size_t wrong = 0;
        // Counts the differences, so that a bad highlight gives one message with a number and not
        // one for each pixel.
        for (size_t i = 0; i < kFrameBytes; ++i) wrong += highlighted[i] != expected[i];
        EXPECT_EQ(wrong, 0u) << "pixels that differ from the page with this link highlighted";

        ShowPointer(desk.pc_, desk.session_.screen, desk.session_.pointer);
        // Drawing with false has to undo the highlight completely. The pointer is shown again
        // before this, so the way back is also tested with the pointer lying over the link.
        DrawLink(desk.session_, *desk.viewer_, n, false);
        HidePointer(desk.pc_, desk.session_.screen, desk.session_.pointer);
        EXPECT_TRUE(desk.Frame() == page) << "drawn plain again, the link is as the page showed it";
    }
}

// A pointer position in pixels and the number of the link expected there.
struct HitCase {
    int x, y;
    int link;  // 0: on no link
    const char* what;
};

TEST(PointerInputTrackPointer, SelectsTheLinkWhoseTextIsUnderThePointer) {
    // The rectangles count their edges. Link 1 starts at column 3 of row 1, so x runs from 12 + 24
    // = 36 to its end cell at 12 + 48 = 60, and y from 116 to 132. y = 132 is also the top of row
    // 2, where link 2 starts at x = 52: at x = 36 only link 1 matches, at x = 56 both do and the
    // higher number wins. The first row of link 2 ends at column 13, so x = 124, the start of
    // column 14, still counts and 130 does not.
    const HitCase cases[] = {
        {36, 116, 1, "link 1, top-left corner of its rectangle"},
        {60, 125, 1, "link 1, the x of its end cell"},
        {36, 132, 1, "link 1, its bottom edge"},
        {56, 132, 2, "the pixel row link 1 shares with link 2: the later link takes it"},
        {35, 120, 0, "left of link 1"},
        {61, 120, 0, "right of link 1"},
        {36, 115, 0, "above link 1"},
        {100, 140, 2, "link 2 on its first row"},
        {124, 140, 2, "link 2, the cell after its first row's text"},
        {130, 140, 0, "behind link 2's text on its first row"},
        {30, 155, 2, "link 2 on its second row"},
        {52, 160, 2, "link 2, the end cell"},
        {60, 155, 0, "behind link 2's end"},
        {620, 180, 3, "link 3, past the edge"},
        {20, 185, 4, "link 4 in the left page strip"},
        {600, 200, 5, "link 5 on its first row, in the right page strip"},
        {30, 220, 5, "link 5 on its middle row"},
        {100, 220, 0, "behind link 5's middle row"},
        {20, 240, 5, "link 5 on its last row"},
        {615, 250, 6, "link 6 on its first row"},
        {605, 250, 0, "before link 6"},
        {28, 276, 6, "link 6 on its second row"},
        {300, 350, 0, "the empty part of the page"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        desk.viewer_->pointer_mode = true;
        // The position is written straight into the pointer state, so TrackPointer is tested
        // without a script or the polling loop.
        desk.session_.pointer.pointer_x = uint16_t(c.x);
        desk.session_.pointer.pointer_y = uint16_t(c.y);
        // Both results are needed: on link 1 the selection is 1 whether or not it was hit, and
        // only the return value tells the two apart.
        EXPECT_EQ(TrackPointer(desk.session_, *desk.viewer_), c.link != 0);
        EXPECT_EQ(desk.viewer_->selected_link, c.link != 0 ? c.link : 1);

        // After a key the pointer selects nothing.
        desk.viewer_->selected_link = 1;
        // The coordinates are left on the link, so a selection made now could only come from
        // ignoring pointer_mode.
        desk.viewer_->pointer_mode = false;
        EXPECT_FALSE(TrackPointer(desk.session_, *desk.viewer_));
        EXPECT_EQ(desk.viewer_->selected_link, 1);
    }
}

// The command expected from each mouse button at one point; an empty one means the point lies in
// no area.
struct AreaCase {
    int x, y;
    std::optional<Command> left, right;
};

TEST(PointerInputAreas, ToolbarHitTakesTheAreasInclusively) {
    // A command holds a character and a key code. Keys without a character, such as PgUp, have 0
    // in the first field and their code in the second.
    const Command back{8, 0}, menu{'F', 0}, page_up{0, scan::kPgUp}, home{0, scan::kHome},
        page_down{0, scan::kPgDn}, end{0, scan::kEnd}, save{0, 0x3C}, esc{27, 0}, counter{'U', 0},
        band{'K', 0};
    const std::nullopt_t none = std::nullopt;
    // Each area is tried on its corners and one pixel outside. The back button, for instance,
    // covers x 28 to 145 and y 410 to 470: both corners hit, while x 27 or 146 and y 409 or 471
    // miss. The buttons matter only for the two page buttons, where left moves one page and right
    // goes to the first or last.
    const AreaCase cases[] = {
        {28, 410, back, back},       {145, 470, back, back},    {27, 440, none, none},
        {28, 409, none, none},       {28, 471, none, none},     {146, 440, none, none},
        {150, 410, menu, menu},      {250, 470, menu, menu},    {251, 440, none, none},
        {270, 420, page_up, home},   {315, 465, page_up, home}, {290, 419, none, none},
        {290, 466, none, none},      {316, 440, none, none},    {325, 420, page_down, end},
        {365, 465, page_down, end},  {366, 440, none, none},    {390, 410, save, save},
        {505, 470, save, save},      {506, 440, none, none},    {520, 410, esc, esc},
        {590, 470, esc, esc},        {591, 440, none, none},    {525, 80, counter, counter},
        {576, 96, counter, counter}, {577, 88, none, none},     {525, 97, none, none},
        {41, 80, band, band},        {457, 96, band, band},     {458, 88, none, none},
        {40, 88, none, none},        {41, 79, none, none},      {300, 300, none, none},
    };
    const Buttons up;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(ToolbarHit(uint16_t(c.x), uint16_t(c.y), true, up), c.left);
        EXPECT_EQ(ToolbarHit(uint16_t(c.x), uint16_t(c.y), false, up), c.right);
    }
}

TEST(PointerInputAreas, ADownButtonIgnoresThePointer) {
    // One point inside each button, in the order of button_down, so the same index serves for the
    // flag and for the point.
    const int inside[6][2] = {{80, 440},  {200, 440}, {290, 440},
                              {340, 440}, {450, 440}, {550, 440}};
    for (int b = 0; b < 6; ++b) {
        SCOPED_TRACE("button " + std::to_string(b + 1));
        Buttons buttons;
        buttons.button_down[size_t(b)] = true;
        for (int other = 0; other < 6; ++other) {
            const uint16_t x = uint16_t(inside[other][0]), y = uint16_t(inside[other][1]);
            // One button down must silence itself alone, so the other five points still have to
            // give a command.
            EXPECT_EQ(ToolbarHit(x, y, true, buttons).has_value(), other != b);
            EXPECT_EQ(ToolbarHit(x, y, false, buttons).has_value(), other != b);
        }
        // The page counter and the header band are no buttons.
        EXPECT_TRUE(ToolbarHit(550, 88, true, buttons).has_value());
        EXPECT_TRUE(ToolbarHit(200, 88, true, buttons).has_value());
    }
}

// Both strips take y from 100 to 400 with the ends included. The left one covers x from 0 to 40,
// and the right one begins at 600 and is tried up to 620, the furthest the pointer may go under
// the limits in Desk.
TEST(PointerInputAreas, ThePageStripsRunDownTheSidesOfTheText) {
    EXPECT_TRUE(InLeftStrip(0, 100));
    EXPECT_TRUE(InLeftStrip(40, 400));
    EXPECT_FALSE(InLeftStrip(41, 200));
    EXPECT_FALSE(InLeftStrip(20, 99));
    EXPECT_FALSE(InLeftStrip(20, 401));
    EXPECT_TRUE(InRightStrip(600, 100));
    EXPECT_TRUE(InRightStrip(620, 400));
    EXPECT_FALSE(InRightStrip(599, 200));
    EXPECT_FALSE(InRightStrip(610, 401));
}

// One script and the first command it has to produce. Most cases leave the last two fields at
// their defaults: link 1 still selected and the previous-page button up.
struct CommandCase {
    const char* what;
    std::string script;
    Command expected;
    int selected = 1;          // SelectedLink afterwards
    int prev_button_down = 0;  // the previous-page button starts down
};

TEST(PointerInputNextCommand, ClicksAndKeysBecomeTheKeysOfCommands) {
    const Command enter{13, 0}, back{8, 0}, z{'z', 0};
    // Where an action must give no command, a z key follows it: Next returns the first command, so
    // getting z shows that nothing came before. A right click on link 2 goes back but leaves 2
    // selected, because the move had already selected it. On the down button the toolbar does not
    // answer, so a left click does nothing and a right click goes back as it does elsewhere. Down
    // goes from link 1 to 6 in five presses, and the sixth turns the page with the selection still
    // 6.
    const CommandCase cases[] = {
        {"a key passes through", Key("a"), {'a', 0}},
        {"left click on a link follows it", Click(100, 140), enter, 2},
        {"left click on a link's second row", Click(30, 155), enter, 2},
        {"left click behind a link's text is nothing", Click(130, 140) + Key("z"), z},
        {"a link in the left strip is followed", Click(20, 185), enter, 4},
        {"a link in the right strip is followed", Click(600, 200), enter, 5},
        {"left strip", Click(20, 350), {0, scan::kPgUp}},
        {"right strip", Click(610, 350), {0, scan::kPgDn}},
        {"right click on a strip goes back", Click(20, 350, true), back},
        {"right click on a link goes back", Click(100, 140, true), back, 2},
        {"right click on nothing goes back", Click(300, 50, true), back},
        {"left click on nothing is nothing", Click(300, 50) + Key("z"), z},
        {"back button", Click(100, 440), back},
        {"menu button", Click(200, 440), {'F', 0}},
        {"previous-page button", Click(290, 440), {0, scan::kPgUp}},
        {"previous-page button, right", Click(290, 440, true), {0, scan::kHome}},
        {"next-page button", Click(340, 440), {0, scan::kPgDn}},
        {"next-page button, right", Click(340, 440, true), {0, scan::kEnd}},
        {"save button", Click(450, 440), {0, 0x3C}},
        {"exit button", Click(550, 440), {27, 0}},
        {"page counter", Click(550, 88), {'U', 0}},
        {"page counter, right", Click(550, 88, true), {'U', 0}},
        {"header band", Click(200, 88), {'K', 0}},
        {"header band, right", Click(200, 88, true), {'K', 0}},
        {"a down button ignores a left click", Click(290, 440) + Key("z"), z, 1, 1},
        {"a right click on a down button goes back", Click(290, 440, true), back, 1, 1},
        {"Down moves the selection", Key("Down") + Key("Down") + Key("z"), z, 3},
        {"Down on the last link turns the page",
         Key("Down") + Key("Down") + Key("Down") + Key("Down") + Key("Down") + Key("Down"),
         {0, scan::kPgDn},
         6},
        {"Up on the first link turns the page back", Key("Up"), {0, scan::kPgUp}},
        {"Up moves the selection back", Key("Down") + Key("Down") + Key("Up") + Key("z"), z, 2},
        {"brightness keys are no command", Key("[") + Key("]") + Key("z"), z},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        // Only the flag is set; the button is not drawn pressed, as these cases check commands and
        // not pixels.
        desk.viewer_->buttons.button_down[size_t(Button::kPrev)] = c.prev_button_down != 0;
        desk.Script(c.script);
        // Compared as an optional, so a script that runs out without a command shows up as a
        // failed case.
        EXPECT_EQ(desk.Next(), std::optional<Command>(c.expected));
        EXPECT_EQ(desk.viewer_->selected_link, c.selected);
    }
}

TEST(PointerInputNextCommand, AfterAKeyAClickSelectsNothingUntilTheMouseMoves) {
    Desk desk;
    // One script feeds three calls to Next. The second click is made without moving and must give
    // nothing, so that call returns z. The third moves by a single pixel, from x = 100 to 101,
    // which is enough for the pointer to select again.
    desk.Script(MoveTo(100, 140) + Key("x") +  // selects link 2, then a key
                "press left\nwait 20\nrelease left\nwait 20\n" + Key("z") +  // still on link 2
                Click(101, 140));                                            // moved: link 2
    EXPECT_EQ(desk.Next(), std::optional<Command>(Command{'x', 0}));
    EXPECT_EQ(desk.viewer_->selected_link, 2);
    EXPECT_FALSE(desk.viewer_->pointer_mode);
    // The pointer still rests on link 2, so if the click selected by position, the selection would
    // go back to 2 and the check below would catch it.
    desk.viewer_->selected_link = 1;  // as the arrow keys could have left it
    EXPECT_EQ(desk.Next(), std::optional<Command>(Command{'z', 0}));
    EXPECT_EQ(desk.viewer_->selected_link, 1);
    EXPECT_EQ(desk.Next(), std::optional<Command>(Command{13, 0}));
    EXPECT_EQ(desk.viewer_->selected_link, 2);
    EXPECT_TRUE(desk.viewer_->pointer_mode);
}

TEST(PointerInputNextCommand, MovingOverALinkHighlightsIt) {
    Desk desk;
    // The point lies on the second row of link 2, yet the checks below want the highlight on both
    // of its rows.
    desk.Script(MoveTo(30, 155) + Key("z"));
    EXPECT_EQ(desk.Next(), std::optional<Command>(Command{'z', 0}));
    EXPECT_EQ(desk.viewer_->selected_link, 2);
    // Takes the pointer off the page, so that the pixels read below belong to the page alone.
    HidePointer(desk.pc_, desk.session_.screen, desk.session_.pointer);
    // The paper of the first cells of links 2 (now selected) and 1 (no longer).
    EXPECT_EQ(desk.pc_.video.memory[CellAddresses({2, 5}).front()], kSelectedLinkPaper);
    EXPECT_EQ(desk.pc_.video.memory[CellAddresses({3, 0}).front()], kSelectedLinkPaper);
    EXPECT_EQ(desk.pc_.video.memory[CellAddresses({1, 3}).front()], kPagePaper);
}

// A position and the pointer shape expected once the pointer has come to rest there.
struct ShapeCase {
    int x, y;
    uint8_t shape;
    const char* what;
};

TEST(PointerInputNextCommand, TheHandShowsOverWhatReactsToAClick) {
    const ShapeCase cases[] = {
        {100, 140, kHandPointer, "a link"},
        {130, 140, kArrowPointer, "behind a link"},
        {200, 440, kHandPointer, "a button that is up"},
        {290, 440, kArrowPointer, "a button that is down"},
        {550, 88, kHandPointer, "the page counter"},
        {200, 88, kHandPointer, "the header band"},
        {20, 350, kHandPointer, "the left strip"},
        {610, 350, kHandPointer, "the right strip"},
        {300, 50, kArrowPointer, "nothing"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        // Set in all cases, though only the point (290, 440) lies on this button; it gives the
        // table one button that is down beside one that is up.
        desk.viewer_->buttons.button_down[size_t(Button::kPrev)] = true;
        // From the hand over a link, so that each case has to set its own shape.
        desk.Script(MoveTo(40, 120) + MoveTo(c.x, c.y) + Key("z"));
        // The key ends the wait for a command. By then the loop has handled both moves, so the
        // state checked below is that of the last position.
        EXPECT_EQ(desk.Next(), std::optional<Command>(Command{'z', 0}));
        EXPECT_EQ(desk.session_.pointer.pointer_shape, c.shape);
        EXPECT_EQ(desk.session_.pointer.pointer_x, c.x);
        EXPECT_EQ(desk.session_.pointer.pointer_y, c.y);
        EXPECT_TRUE(desk.session_.pointer.pointer_visible);
    }
}

TEST(PointerInputNextCommand, AMouseMovedAndBroughtBackIsNotRedrawn) {
    // What the selected link's highlight costs in window positionings, pointer included.
    Desk reference;
    const uint64_t before = reference.pc_.video.window_set_calls;
    DrawLink(reference.session_, *reference.viewer_, 1, true);
    const uint64_t highlight_calls = reference.pc_.video.window_set_calls - before;

    Desk desk;
    const std::vector<uint8_t> shown = desk.Frame();
    desk.Script(Key("z"));
    // Between two polls the mouse goes away and comes back.
    desk.pc_.mouse.x = 500;
    // Back to the x where the pointer is shown. Both values are written with no poll between them,
    // so the loop finds the mouse where it was.
    desk.pc_.mouse.x = 320;
    const uint64_t calls = desk.pc_.video.window_set_calls;
    EXPECT_EQ(desk.Next(), std::optional<Command>(Command{'z', 0}));
    // NextCommand draws the highlight once when it starts. An equal count means that nothing else
    // was drawn, and a redrawn pointer would add to it.
    EXPECT_EQ(desk.pc_.video.window_set_calls - calls, highlight_calls);
    EXPECT_FALSE(desk.viewer_->pointer_mode);
    // A redraw elsewhere and back would have shown, in the window count if not the pixels.
    reference.Script(Key("z"));
    // The reference now has its highlight drawn a second time over the first, which must leave the
    // same picture as drawing it once.
    EXPECT_EQ(reference.Next(), std::optional<Command>(Command{'z', 0}));
    EXPECT_TRUE(desk.Frame() == reference.Frame());
    EXPECT_FALSE(desk.Frame() == shown) << "the selected link is drawn highlighted";
}

// The starting brightness, the keys pressed one after another, and the value left at the end.
struct BrightnessCase {
    uint8_t start;
    std::string keys;
    uint8_t result;
};

TEST(PointerInputNextCommand, TheBrightnessKeysChangeOrdinaryTextAtOnce) {
    // Each press moves by 2, and the test comes before the step. "[" works only above 50, so 51
    // becomes 49 while 50 and 49 stay. "]" works only below 253: 252 becomes 254, where the second
    // press does nothing, and 251 becomes 253 and also stops. From 180, three presses of "[" give
    // 174.
    const BrightnessCase cases[] = {
        {180, "[", 178}, {180, "[[[", 174}, {180, "]", 182},  {50, "[", 50},
        {51, "[", 49},   {49, "[", 49},     {252, "]]", 254}, {251, "]]", 253},
        {254, "]", 254}, {255, "]", 255},   {255, "[", 253},  {0, "]", 2},
    };
    for (const BrightnessCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " then " + c.keys);
        Desk desk;
        desk.session_.palette.text_colour_table[0] = {c.start, c.start, c.start};
        // The setting and the colour table entry start equal, as the keys are expected to change
        // them together.
        desk.session_.settings.text_brightness = c.start;
        std::string script;
        for (char k : c.keys) script += Key(std::string(1, k));
        desk.Script(script + Key("z"));
        EXPECT_EQ(desk.Next(), std::optional<Command>(Command{'z', 0}));
        const std::array<uint8_t, 3> expected = {c.result, c.result, c.result};
        EXPECT_EQ(desk.session_.palette.text_colour_table[0], expected);
        EXPECT_EQ(desk.session_.settings.text_brightness, c.result);
        // The colour registers of the display take six bits for each component, hence the shift:
        // 174 is stored as 43. Reading them here shows that the change reaches the screen at once
        // and not only the table.
        const std::array<uint8_t, 3> dac = {uint8_t(c.result >> 2), uint8_t(c.result >> 2),
                                            uint8_t(c.result >> 2)};
        EXPECT_EQ(desk.pc_.video.dac[kTextInk], dac);
    }
}

}  // namespace
}  // namespace karvonel
