// The toolbar buttons, drawn only when their state changes, and the exit confirmation with
// its keys, its clicks and its pointer shapes. Pictures are small one-colour PCX entries.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "console/console.h"
#include "gfx/buttons.h"
#include "gfx/pointer.h"
#include "host/scripted/script.h"
#include "host/scripted/scripted_host.h"
#include "input/mouse.h"
#include "pc/exit.h"
#include "support/pcx_files.h"
#include "support/test_support.h"
#include "viewer/exit_confirmation.h"

namespace karvonel {
namespace {

// Runs the toolbar's button setters and the exit confirmation against the emulated screen and
// compares the pixels and state they leave. The fixture writes an archive of one-colour pictures
// to a temporary folder, fills the screen with a pattern and resets the mouse. The button tests
// call the setters directly, while the confirmation tests first install a script of keys and mouse
// actions as the host and then let the dialog run to its answer. Screen, mouse and pointer state
// live in the fixture, so within one test each step starts from what the previous one left.
constexpr size_t kFrameBytes = size_t{kScreenWidth} * kScreenHeight;

struct ButtonCase {
    Button button;
    void (*set)(ButtonDevices, Buttons&, bool);
    const char* down_image;
    const char* up_image;
    int x, y;  // where the picture's first pixel lands: four to the right of its corner
    uint8_t down_colour, up_colour;
};

// Each picture has a colour of its own, 10 to 21, so a single pixel tells which picture was drawn
// and in which state.
const ButtonCase kButtonCases[] = {
    {Button::kBack, SetBackButton, "BVISSZA.PCX", "KVISSZA.PCX", 28, 410, 10, 11},
    {Button::kMenu, SetMenuButton, "BMENU.PCX", "KMENU.PCX", 150, 410, 12, 13},
    {Button::kPrev, SetPrevButton, "BBAL.PCX", "KBAL.PCX", 270, 420, 14, 15},
    {Button::kNext, SetNextButton, "BJOBB.PCX", "KJOBB.PCX", 325, 420, 16, 17},
    {Button::kSave, SetSaveButton, "BMENTES.PCX", "KMENTES.PCX", 390, 410, 18, 19},
    {Button::kExit, SetExitButton, "BDOS.PCX", "KDOS.PCX", 520, 416, 20, 21},
};
// Differs from the button colours (10 to 21) and from the background (40 to 189), so a pixel of
// the box can't be mistaken for either.
constexpr uint8_t kDialogColour = 30;

// A screen with a background no picture uses, an archive of the twelve button pictures (3 by
// 2 pixels each) and the confirmation box (20 by 10), the mouse at the centre of the screen.
class Toolbar : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const ButtonCase& c : kButtonCases) {
            entries.emplace_back(c.down_image, testing::SolidPcx(3, 2, c.down_colour));
            entries.emplace_back(c.up_image, testing::SolidPcx(3, 2, c.up_colour));
        }
        entries.emplace_back("BIZTOS.PCX", testing::SolidPcx(20, 10, kDialogColour));
        // The first 100 bytes are filler, so the first entry starts at offset 100. The offset and
        // the file grow by the same amount for each entry and must stay in step, or the records
        // would point at the wrong bytes.
        std::string file(100, 'P');
        int32_t offset = 100;
        for (const auto& [name, bytes] : entries) {
            archive_.directory.records.push_back(
                DirectoryRecord{name, offset, static_cast<int32_t>(bytes.size()), 0});
            offset += static_cast<int32_t>(bytes.size());
            file += bytes;
        }
        testing::WriteFile(dir_ / "A.DAT", file);
        // The archive is opened by its bare name, so the current folder has to be set first.
        pc_.current_directory = dir_.path();
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(pc_, "A.DAT", &error));
        archive_.transfer_buffer.assign(kTransferSize, 0);
        EnterGraphicsMode(pc_, screen_);
        for (size_t i = 0; i < kFrameBytes; ++i) {
            // Gives 40 to 189 and then starts again: i = 149 gives 189 and i = 150 gives 40. It
            // comes after the switch to graphics mode, so the pattern is what the tests find on
            // the screen.
            pc_.video.memory[i] = static_cast<uint8_t>(40 + i % 150);
        }
        pointer_.mouse_present = MouseReset(pc_);
        MouseLimits(pc_, 1, 1, 620, 460);
    }
    // The PC holds only a raw pointer to the host, and host_, declared last, is destroyed before
    // the PC. Clearing the pointer keeps it from dangling meanwhile.
    void TearDown() override { pc_.host = nullptr; }

    ButtonDevices Devices() { return ButtonDevices{pc_, screen_, pointer_, archive_}; }
    uint8_t Pixel(int x, int y) const {
        return pc_.video.memory[size_t(y) * kScreenWidth + size_t(x)];
    }
    std::vector<uint8_t> Frame() const {
        return std::vector<uint8_t>(pc_.video.memory.begin(),
                                    pc_.video.memory.begin() + kFrameBytes);
    }
    // Replaces the host of the previous case, so every script starts from its first line. It
    // returns void because ASSERT_EQ can't be used in a function that returns a value.
    void Script(const std::string& text) {
        std::string error;
        host_ = std::make_unique<ScriptedHost>(ParseScript(text, &error));
        ASSERT_EQ(error, "");
        pc_.host = host_.get();
    }
    // True means leave and false means stay. A ProgramExit becomes an empty optional, which equals
    // neither, so the comparison in the test fails instead of the exception ending it.
    std::optional<bool> Confirm() {
        try {
            return ConfirmExit(Devices(), console_);
        } catch (const ProgramExit&) {
            return std::nullopt;
        }
    }

    std::unique_ptr<Pc> machine_ = std::make_unique<Pc>();
    // Bound to machine_, so it must be declared after it.
    Pc& pc_ = *machine_;
    testing::TempDir dir_;
    Screen screen_;
    Pointer pointer_;
    Archive archive_;
    Console console_;
    Buttons buttons_;
    std::unique_ptr<ScriptedHost> host_;
};

TEST_F(Toolbar, AButtonIsDrawnOnlyWhenItsStateChanges) {
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.down_image);
        // The state is indexed by the enum's value, not by the row of the table.
        const size_t index = static_cast<size_t>(c.button);
        const uint8_t before = Pixel(c.x, c.y);
        const uint8_t left_of_it = Pixel(c.x - 1, c.y);
        c.set(Devices(), buttons_, false);  // up already: nothing drawn
        EXPECT_EQ(Pixel(c.x, c.y), before);
        EXPECT_FALSE(buttons_.button_down[index]);

        c.set(Devices(), buttons_, true);
        EXPECT_TRUE(buttons_.button_down[index]);
        EXPECT_EQ(Pixel(c.x, c.y), c.down_colour);
        // The last pixel of the 3 by 2 picture. The next two checks look just outside it: for the
        // back button, which covers x 28 to 30, at 27 and 31.
        EXPECT_EQ(Pixel(c.x + 2, c.y + 1), c.down_colour);
        EXPECT_EQ(Pixel(c.x - 1, c.y), left_of_it);
        EXPECT_NE(Pixel(c.x + 3, c.y), c.down_colour);

        // Down twice: the second call draws nothing.
        pc_.video.memory[size_t(c.y) * kScreenWidth + size_t(c.x)] = 5;
        c.set(Devices(), buttons_, true);
        // Colour 5 is in neither the background nor a picture, so it survives only if the call
        // left this pixel alone.
        EXPECT_EQ(Pixel(c.x, c.y), 5);

        c.set(Devices(), buttons_, false);
        EXPECT_FALSE(buttons_.button_down[index]);
        EXPECT_EQ(Pixel(c.x, c.y), c.up_colour);
        pc_.video.memory[size_t(c.y) * kScreenWidth + size_t(c.x)] = 5;
        c.set(Devices(), buttons_, false);
        EXPECT_EQ(Pixel(c.x, c.y), 5);
    }
}

// After a reset the screen still shows the down pictures while the state says up. Setting a button
// up then draws nothing, so a caller has to repaint the screen itself.
TEST_F(Toolbar, ResetButtonsSetsAllUpWithoutDrawing) {
    for (const ButtonCase& c : kButtonCases) c.set(Devices(), buttons_, true);
    const std::vector<uint8_t> frame = Frame();
    ResetButtons(buttons_);
    EXPECT_EQ(buttons_.button_down, (std::array<bool, 6>{}));
    EXPECT_TRUE(Frame() == frame);
}

TEST_F(Toolbar, TheButtonsDrawAroundThePointer) {
    // Taken before the pointer is shown, so the comparison at the end also covers what the pointer
    // hid.
    const std::vector<uint8_t> background = Frame();
    // The pointer rests on the previous-page button.
    MouseMoveTo(pc_, 265, 415);
    ShowPointer(pc_, screen_, pointer_);
    SetPrevButton(Devices(), buttons_, true);
    // The setter has to leave a visible pointer visible again after drawing.
    EXPECT_TRUE(pointer_.pointer_visible);
    HidePointer(pc_, screen_, pointer_);
    std::vector<uint8_t> expected = background;
    // The six pixels of the previous-page button's down picture, as in its row of the table: 3 by
    // 2 from (270, 420) in colour 14.
    for (int y = 420; y < 422; ++y) {
        for (int x = 270; x < 273; ++x) expected[size_t(y) * kScreenWidth + size_t(x)] = 14;
    }
    EXPECT_TRUE(Frame() == expected) << "the pointer left a trace over the button";
}

// Both areas include their edges: yes is x 345 to 370, no is x 380 to 400, and both are y 215 to
// 245. The columns 371 to 379 between them belong to neither.
TEST(ButtonAreas, TheConfirmationsYesAndNoAreas) {
    EXPECT_TRUE(InYesArea(345, 215));
    EXPECT_TRUE(InYesArea(370, 245));
    EXPECT_FALSE(InYesArea(344, 230));
    EXPECT_FALSE(InYesArea(371, 230));
    EXPECT_FALSE(InYesArea(360, 214));
    EXPECT_FALSE(InYesArea(360, 246));
    EXPECT_TRUE(InNoArea(380, 215));
    EXPECT_TRUE(InNoArea(400, 245));
    EXPECT_FALSE(InNoArea(379, 230));
    EXPECT_FALSE(InNoArea(401, 230));
    EXPECT_FALSE(InNoArea(390, 214));
    EXPECT_FALSE(InNoArea(390, 246));
}

std::string MoveTo(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
}
// Press and release are separate steps with a wait after each. Click(345, 215) moves there, waits,
// presses the left button, waits, releases it and waits again.
std::string Click(int x, int y, bool right = false) {
    std::string button = right ? "right" : "left";
    return MoveTo(x, y) + "press " + button + "\nwait 20\nrelease " + button + "\nwait 20\n";
}
std::string Key(const std::string& name) { return "key " + name + "\nwait 20\n"; }

struct AnswerCase {
    const char* what;
    std::string script;
    bool leave;
};

TEST_F(Toolbar, TheConfirmationTakesItsAnswerFromKeysAndClicks) {
    // An ignored key gives no answer by itself, so those cases add a second key that does. Up
    // followed by i expects true: had Up counted as an ordinary other key, the answer would
    // already have been false.
    const AnswerCase cases[] = {
        {"i", Key("i"), true},
        {"I", Key("I"), true},
        {"n", Key("n"), false},
        {"N", Key("N"), false},
        {"Enter", Key("Enter"), false},
        {"Esc", Key("Esc"), false},
        {"Space", Key("Space"), false},
        {"a digit", Key("1"), false},
        {"another letter", Key("x"), false},
        {"a Hungarian letter is not upper-cased", Key("í"), false},
        {"a cursor key is ignored", Key("Up") + Key("i"), true},
        {"a function key is ignored", Key("F1") + Key("n"), false},
        {"an Alt key is ignored", Key("Alt+I") + Key("I"), true},
        {"left click in the yes area", Click(345, 215), true},
        {"left click at the yes area's far corner", Click(370, 245), true},
        {"left click beside the yes area", Click(371, 230), false},
        {"left click above the yes area", Click(360, 214), false},
        {"left click in the no area", Click(390, 230), false},
        {"left click outside both", Click(100, 100), false},
        {"right click in the yes area", Click(350, 220, true), false},
        {"right click in the no area", Click(390, 230, true), false},
    };
    // The cases share one fixture, so the mouse starts where the last case left it. The clicks
    // move to absolute positions first and don't depend on that.
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Script(c.script);
        EXPECT_EQ(Confirm(), std::optional<bool>(c.leave));
        EXPECT_FALSE(pointer_.pointer_visible) << "the confirmation leaves the pointer hidden";
    }
}

TEST_F(Toolbar, TheConfirmationBoxIsDrawnUnderThePointer) {
    // Captured before the pointer appears. The final frame must be this plus the box, so pointer
    // pixels left behind anywhere would fail the test.
    const std::vector<uint8_t> background = Frame();
    MouseMoveTo(pc_, 205, 205);  // over the box
    ShowPointer(pc_, screen_, pointer_);
    Script(Key("n"));
    EXPECT_EQ(Confirm(), std::optional<bool>(false));
    // The box lands one pixel right of (200, 200); the pointer is gone without a trace.
    std::vector<uint8_t> expected = background;
    // The box is 20 by 10, so it fills x 201 to 220 and y 200 to 209.
    for (int y = 200; y < 210; ++y) {
        for (int x = 201; x < 221; ++x)
            expected[size_t(y) * kScreenWidth + size_t(x)] = kDialogColour;
    }
    EXPECT_TRUE(Frame() == expected);
}

TEST_F(Toolbar, WithoutAMouseOnlyTheKeyboardAnswers) {
    pc_.mouse.installed = false;
    // The reset is repeated because the fixture's setup ran it with the mouse installed, and
    // mouse_present still holds that result.
    pointer_.mouse_present = MouseReset(pc_);
    const std::vector<uint8_t> background = Frame();
    // The click is in the yes area and would answer true if the mouse were read. The false can
    // therefore come only from the n that follows.
    Script(Click(350, 220) + Key("n"));
    EXPECT_EQ(Confirm(), std::optional<bool>(false));
    // Only the box was drawn.
    size_t changed = 0;
    const std::vector<uint8_t> frame = Frame();
    for (size_t i = 0; i < kFrameBytes; ++i) changed += frame[i] != background[i];
    // The box has 20 x 10 = 200 pixels, and its colour differs from every background value, so
    // each one counts as changed. A drawn pointer outside the box would raise the count.
    EXPECT_EQ(changed, 200u);
}

struct ShapeStep {
    int x, y;
    uint8_t shape;  // after moving there
};

TEST_F(Toolbar, TheHandShowsOverTheAnswersOnceThePointerMovesThere) {
    // The shape follows where the pointer was last drawn, before each move: it changes one
    // move after the pointer enters or leaves an answer's area.
    const ShapeStep steps[] = {
        {350, 220, kArrowPointer},  // from the centre of the screen into the yes area
        {355, 225, kHandPointer},   // moved inside it
        {100, 100, kHandPointer},   // out of it
        {110, 110, kArrowPointer}, {390, 230, kArrowPointer},  // into the no area
        {391, 231, kHandPointer},
    };
    // Each step is a confirmation of its own, but pointer_ keeps its position and shape between
    // them, so the order of the steps matters. The last step expects the hand because the step
    // before it ended at (390, 230), inside the no area.
    for (const ShapeStep& step : steps) {
        SCOPED_TRACE("moved to " + std::to_string(step.x) + ", " + std::to_string(step.y));
        // The wait lets the box and the pointer come up before the mouse moves.
        Script("wait 20\n" + MoveTo(step.x, step.y) + Key("n"));
        EXPECT_EQ(Confirm(), std::optional<bool>(false));
        // The confirmation hides the pointer but leaves its last shape and position in place, so
        // they can still be read after it returns.
        EXPECT_EQ(pointer_.pointer_shape, step.shape);
        EXPECT_EQ(pointer_.pointer_x, step.x);
        EXPECT_EQ(pointer_.pointer_y, step.y);
    }
}

}  // namespace
}  // namespace karvonel
