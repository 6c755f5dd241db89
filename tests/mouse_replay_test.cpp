// The reader driven with the mouse, through the real program on the headless host: links,
// page strips, toolbar buttons, the two prompts, the brightness keys, the exit confirmation,
// and a pointer that never leaves a trace on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "support/test_support.h"
#include "tools/demo/demo.h"

namespace karvonel {
namespace {

using testing::Lines;
using testing::Link;

constexpr size_t kFrameBytes = size_t{640} * 480;

// Script pieces. Every event is followed by a pause longer than the reader's own pauses after
// a command, so that it reaches a program that waits for input (a mouse moved while a page
// is drawn is no movement: the pointer is simply drawn there), and a button stays down while
// the program looks at it, as a hand's click does.
std::string MoveTo(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\n";
}
std::string Click(int x, int y, bool right = false) {
    std::string button = right ? "right" : "left";
    return MoveTo(x, y) + "press " + button + "\nwait 200\nrelease " + button + "\nwait 200\n";
}
std::string ClickHere() { return "press left\nwait 200\nrelease left\nwait 200\n"; }
std::string Key(const std::string& name) { return "key " + name + "\nwait 200\n"; }
std::string Type(const std::string& text) {
    std::string script;
    for (char c : text) script += Key(std::string(1, c));
    return script;
}
const std::string kLeave = Key("Esc") + Key("i");

// The main menu's row 1: "Article" in columns 0..6, "Page three" in 9..18, "Gone" in 21..24.
constexpr int kArticleX = 50, kPageThreeX = 120, kLinkY = 120;
// Toolbar and the places above the page.
constexpr int kBackButtonX = 100, kMenuButtonX = 200, kPrevButtonX = 290, kNextButtonX = 340;
constexpr int kExitButtonX = 550, kToolbarY = 440;
constexpr int kCounterX = 550, kBandX = 200, kTopY = 88;

// The reader's almanac over the compiled directory, with the demo pictures for the menu
// background, the toolbar buttons and the confirmation box, so that the screen under the
// pointer is not plain black.
class MouseReader : public ::testing::Test {
  protected:
    void SetUp() override {
        texts_ = {
            {"FOMENU.TXT", "Main menu\r\n" + Link("B2-01.TXT", "Article") + "  " +
                               Link("B2-01.TXT:3", "Page three") + "  " +
                               Link("NOSUCH.TXT", "Gone") + "\r\n\x1A"},
            {"B2-01.TXT", "The article\r\n" + Lines("line ", 1, 100) + "\x1A"},
            {"KILEP.TXT", "Bye\r\n"},
        };
    }

    void Build(uint8_t brightness) {
        const std::filesystem::path archive = dir_ / "KARVONEL.DAT";
        testing::WriteCompiledArchive(archive, texts_);
        const Directory directory = CompiledDirectory();
        std::fstream out(archive, std::ios::binary | std::ios::in | std::ios::out);
        for (const char* name :
             {"MENUKEP.PCX", "BIZTOS.PCX", "BVISSZA.PCX", "KVISSZA.PCX", "BMENU.PCX", "KMENU.PCX",
              "BBAL.PCX", "KBAL.PCX", "BJOBB.PCX", "KJOBB.PCX", "BMENTES.PCX", "KMENTES.PCX",
              "BDOS.PCX", "KDOS.PCX"}) {
            const DirectoryRecord& record = directory[FindEntry(directory, name)];
            const std::string picture = demo::DemoPicture(name, static_cast<uint32_t>(record.size));
            out.seekp(record.offset);
            out.write(picture.data(), static_cast<std::streamsize>(picture.size()));
        }
        ASSERT_TRUE(out.good());
        std::string settings(772, '\0');
        settings[0] = 1;  // the intro was watched
        settings[1] = static_cast<char>(brightness);
        testing::WriteFile(dir_ / "KARVONEL.CFG", settings);
    }

    // The three title pictures wait for a key each, then the main menu comes.
    testing::RunResult Run(const std::string& script, bool mouse = true, uint8_t brightness = 180) {
        Build(brightness);
        return testing::RunHeadless(dir_.path(),
                                    Key("Space") + Key("Space") + Key("Space") + script, {},
                                    testing::RunOptions{true, mouse, SIZE_MAX, false, {}});
    }

    static std::vector<std::string> Pages(const testing::RunResult& result) {
        std::vector<std::string> pages;
        for (const std::string& line : result.trace) {
            if (line.rfind("page ", 0) == 0) pages.push_back(line);
        }
        return pages;
    }

    testing::TempDir dir_;
    std::vector<std::pair<std::string, std::string>> texts_;
};

const std::string kMenu = "page FOMENU.TXT 1/1 link 1 history 0";

TEST_F(MouseReader, AClickOnALinkFollowsItAndARightClickGoesBack) {
    auto result = Run(Click(kArticleX, kLinkY) + Click(300, 300, true) +
                      Click(kPageThreeX, kLinkY) + Click(300, 300, true) + kLeave);
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {
        kMenu,
        "page B2-01.TXT 1/6 link 1 history 1",
        kMenu,
        "page B2-01.TXT 3/6 link 1 history 1",
        "page FOMENU.TXT 1/1 link 2 history 0",  // back with the link that was followed
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(MouseReader, AfterAKeyAClickDoesNothingUntilTheMouseMoves) {
    auto result = Run(MoveTo(kPageThreeX, kLinkY) +  // selects "Page three"
                      Key("Up") +                    // back to "Article" by key
                      ClickHere() +                  // on "Page three", but after a key
                      Key("Enter") +                 // follows "Article"
                      Key("Backspace") +             //
                      MoveTo(kPageThreeX + 1, kLinkY) + ClickHere() + kLeave);
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {
        kMenu,
        "page B2-01.TXT 1/6 link 1 history 1",
        kMenu,
        "page B2-01.TXT 3/6 link 1 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(MouseReader, MovingOverALinkSelectsItForEnter) {
    auto result = Run(MoveTo(kPageThreeX, kLinkY) + MoveTo(300, 300) + Key("Enter") +
                      Key("Backspace") + MoveTo(190, kLinkY) +  // "Gone", link 3
                      Key("Up") + Key("Enter") + kLeave);
    EXPECT_EQ(result.status, 0);
    // Moving off a link keeps it selected; Up from the link the pointer selected last.
    const std::vector<std::string> expected = {
        kMenu,
        "page B2-01.TXT 3/6 link 1 history 1",
        "page FOMENU.TXT 1/1 link 2 history 0",
        "page B2-01.TXT 3/6 link 1 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(MouseReader, ThePageStripsTurnThePages) {
    auto result = Run(Key("Enter") + Click(610, 300) + Click(610, 300) + Click(20, 300) +
                      Click(20, 300) + Click(20, 300) + Click(20, 300, true) + kLeave);
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {
        kMenu,
        "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1",
        "page B2-01.TXT 3/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 0 history 1",  // going back selects the last link: none here
        "page B2-01.TXT 1/6 link 0 history 1",
        kMenu,  // the left strip on page 1 did nothing; the right click went back
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(MouseReader, TheToolbarButtonsAndADownButton) {
    auto result = Run(Key("Enter") +                          // article, page 1
                      Click(kPrevButtonX, kToolbarY) +        // down on page 1: nothing
                      Click(kNextButtonX, kToolbarY) +        // page 2
                      Click(kNextButtonX, kToolbarY, true) +  // End: page 6
                      Click(kNextButtonX, kToolbarY) +        // down on the last page
                      Click(kPrevButtonX, kToolbarY, true) +  // Home: page 1
                      Click(kPrevButtonX, kToolbarY, true) +  // down: a right click goes back
                      Key("Enter") +                          // the article again
                      Click(kMenuButtonX, kToolbarY) +        // main menu, pushed
                      Click(kBackButtonX, kToolbarY) +        // back to the article
                      Click(kExitButtonX, kToolbarY) + Key("i"));
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {
        kMenu,
        "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1",
        "page B2-01.TXT 6/6 link 1 history 1",
        "page B2-01.TXT 1/6 link 1 history 1",
        kMenu,
        "page B2-01.TXT 1/6 link 1 history 1",
        "page FOMENU.TXT 1/1 link 1 history 2",
        "page B2-01.TXT 1/6 link 1 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(MouseReader, RightClicksOnTheBandAndTheCounterOpenThePrompts) {
    auto result = Run(Key("Enter") + Click(kCounterX, kTopY, true) + Type("4") + Key("Enter") +
                      Click(kBandX, kTopY, true) + Type("line") + Key("Enter") + kLeave);
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> pages = Pages(result);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[2], "page B2-01.TXT 4/6 link 1 history 1");
    EXPECT_EQ(pages[3].rfind("page SEARCH.TXT 1/", 0), 0u) << pages[3];
}

TEST_F(MouseReader, TheBrightnessKeysAreSavedWithTheSettings) {
    struct Case {
        uint8_t start;
        std::string keys;
        uint8_t saved;
    };
    const Case cases[] = {{180, "[", 178}, {50, "[[", 50}, {252, "]]]", 254}, {251, "]]]", 253}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " then " + c.keys);
        auto result = Run(Type(c.keys) + kLeave, true, c.start);
        EXPECT_EQ(result.status, 0);
        const std::string settings = testing::ReadFile(dir_ / "KARVONEL.CFG");
        ASSERT_EQ(settings.size(), 772u);
        EXPECT_EQ(static_cast<uint8_t>(settings[1]), c.saved);
        EXPECT_EQ(result.pc->video.dac[224][0], c.saved >> 2);
    }
}

TEST_F(MouseReader, TheConfirmationAnswersClicks) {
    auto result = Run(Key("Esc") + Click(350, 220, true) +  // right click in yes: stay
                      Key("Esc") + Click(390, 230) +        // the no area: stay
                      Key("Esc") + Click(300, 300) +        // outside: stay
                      Key("Esc") + Click(360, 230));        // the yes area: leave
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Pages(result), std::vector<std::string>(4, kMenu));
}

TEST_F(MouseReader, ThePointerLeavesNoTrace) {
    // The same tour by mouse and by keyboard ends on the same screen once the pointer is
    // gone: pages laid out with it shown, buttons drawn under it, links highlighted under
    // it, the confirmation box drawn under it.
    const std::string by_mouse =
        MoveTo(kArticleX, kLinkY) + Click(kArticleX, kLinkY) +  // the article
        Click(610, 300) +                                       // page 2 by the strip
        MoveTo(300, 300) + Click(kPrevButtonX, kToolbarY) +     // page 1 under the pointer
        Click(kBackButtonX, kToolbarY, true) +                  // back to the menu
        MoveTo(kPageThreeX, kLinkY) + MoveTo(kPageThreeX + 3, kLinkY + 2) + MoveTo(250, 102) +
        MoveTo(1, 95) + MoveTo(620, 460) + MoveTo(210, 205) + Key("Esc") + MoveTo(350, 220) +
        MoveTo(355, 225) + MoveTo(201, 201) + Key("i");
    const std::string by_keyboard = Key("Enter") + Key("PgDn") + Key("PgUp") + Key("Backspace") +
                                    Key("Down") + Key("Esc") + Key("i");
    auto mouse = Run(by_mouse);
    auto keyboard = Run(by_keyboard, false);
    ASSERT_EQ(mouse.status, 0);
    ASSERT_EQ(keyboard.status, 0);
    ASSERT_EQ(Pages(mouse), Pages(keyboard));
    const auto& a = mouse.pc->video.memory;
    const auto& b = keyboard.pc->video.memory;
    size_t differing = 0, first = kFrameBytes;
    for (size_t i = 0; i < kFrameBytes; ++i) {
        if (a[i] != b[i]) {
            ++differing;
            if (first == kFrameBytes) first = i;
        }
    }
    EXPECT_EQ(differing, 0u) << "first at x " << first % 640 << ", y " << first / 640;
}

}  // namespace
}  // namespace karvonel
