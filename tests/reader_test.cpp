// The reader driven from the keyboard: start-up, navigation, history, bookmarks, prompts,
// settings and the exit confirmation, through the real program on the headless host.
#include <gtest/gtest.h>

#include "archive/directory.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::Lines;
using testing::Link;
using testing::ReadFile;
using testing::RunHeadless;
using testing::TempDir;
using testing::WriteFile;

// A small almanac over the compiled directory: a main menu with three links, a six-page
// article, a help page and an exit text.
class Reader : public ::testing::Test {
  protected:
    void SetUp() override {
        texts_ = {
            {"FOMENU.TXT", "Main menu\r\n" + Link("B2-01.TXT", "Article") + "  " +
                               Link("B2-01.TXT:3", "Page three") + "  " +
                               Link("NOSUCH.TXT", "Gone") + "\r\n\x1A"},
            {"B2-01.TXT", "The article\r\n" + Lines("line ", 1, 100) + "\x1A"},
            {"PROGRAM.TXT", "Help\r\n" + Lines("help ", 1, 40) + "\x1A"},
            {"KILEP.TXT", "Bye\r\n"},
        };
    }
    void Build() { testing::WriteCompiledArchive(dir_ / "KARVONEL.DAT", texts_); }
    // The start-up pictures wait for a key each; the intro is skipped by a watched flag.
    testing::RunResult Run(const std::string& script, bool intro_watched = true,
                           bool mouse = false) {
        Build();
        if (intro_watched && !std::filesystem::exists(dir_ / "KARVONEL.CFG")) {
            std::string settings(772, '\0');
            settings[0] = 1;
            settings[1] = static_cast<char>(180);
            WriteFile(dir_ / "KARVONEL.CFG", settings);
        }
        return RunHeadless(dir_.path(), "key Space\nkey Space\nkey Space\n" + script, {},
                           testing::RunOptions{true, mouse, SIZE_MAX, false, {}});
    }
    std::vector<std::string> Pages(const testing::RunResult& result) {
        std::vector<std::string> pages;
        for (const std::string& line : result.trace) {
            if (line.rfind("page ", 0) == 0) pages.push_back(line);
        }
        return pages;
    }
    TempDir dir_;
    std::vector<std::pair<std::string, std::string>> texts_;
};

TEST_F(Reader, StartUpShowsThePicturesThenTheMainMenu) {
    auto result = Run("key Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> expected = {"picture OB-VT.PCX", "picture ZKARV.PCX",
                                         "picture TILOS.PCX", "picture MENUKEP.PCX",
                                         "page FOMENU.TXT 1/1 link 1 history 0"};
    EXPECT_EQ(result.trace, expected);
    EXPECT_EQ(result.terminal, "Bye\n" + std::string(1454 - 5, ' ') + "\n");
}

TEST_F(Reader, FollowingLinksAndComingBack) {
    auto result =
        Run("key Enter\n"      // the article, page 1
            "key PgDn\n"       // page 2
            "key Backspace\n"  // back to the menu
            "key Down\n"       // second link
            "key Enter\n"      // the article at page 3
            "key End\n"        // the last page, no push
            "key Backspace\n"  // back to the menu with the second link selected
            "key Down\n"       // third link: not in the directory
            "key Enter\n"      // nothing happens
            "key Esc\nkey I\n");
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0", "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1",  "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-01.TXT 3/6 link 1 history 1",  "page B2-01.TXT 6/6 link 1 history 1",
        "page FOMENU.TXT 1/1 link 2 history 0",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(Reader, PageMovesAndTheirLimits) {
    auto result =
        Run("key Enter\n"
            "key PgUp\n"                      // page 1: refused
            "key Home\n"                      // page 1: refused
            "key PgDn\nkey PgDn\nkey PgDn\n"  // page 4
            "key PgUp\n"                      // page 3
            "key Home\n"                      // page 1
            "key End\n"                       // page 6
            "key PgDn\n"                      // refused
            "key End\n"                       // refused
            "key PgUp\n"                      // page 5
            "key Esc\nkey I\n");
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1",
        "page B2-01.TXT 3/6 link 1 history 1",
        // Going back selects the page's last link: on a page without links, none.
        "page B2-01.TXT 4/6 link 1 history 1",
        "page B2-01.TXT 3/6 link 0 history 1",
        "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 6/6 link 1 history 1",
        "page B2-01.TXT 5/6 link 0 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(Reader, RefusedExitReturnsToTheSamePlace) {
    auto result = Run("key Down\nkey Esc\nkey n\nkey Esc\nkey Enter\nkey Esc\nkey i\n");
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page FOMENU.TXT 1/1 link 2 history 0",
        "page FOMENU.TXT 1/1 link 2 history 0",
    };
    EXPECT_EQ(Pages(result), expected);
    EXPECT_EQ(result.status, 0);
}

TEST_F(Reader, HelpAndMainMenuKeys) {
    auto result = Run("key F\nkey F1\nkey F1\nkey F\nkey Esc\nkey i\n");
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page PROGRAM.TXT 1/3 link 1 history 1",
        "page FOMENU.TXT 1/1 link 1 history 2",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(Reader, BookmarksPersistAndJump) {
    auto result =
        Run("key Enter\nkey PgDn\nkey PgDn\nkey PgDn\nkey Alt+3\nkey 3\nkey F\nkey 3\nkey Esc\nkey "
            "i\n");
    std::vector<std::string> pages = Pages(result);
    ASSERT_GE(pages.size(), 7u);
    EXPECT_EQ(pages[5], "page FOMENU.TXT 1/1 link 1 history 2");
    EXPECT_EQ(pages[6], "page B2-01.TXT 4/6 link 1 history 3");
    std::string settings = ReadFile(dir_ / "KARVONEL.CFG");
    ASSERT_EQ(settings.size(), 772u);
    const char* slot = settings.data() + 2 + 77 * 3;
    EXPECT_EQ(slot[0], 9);
    EXPECT_EQ(std::string(slot + 1, 9), "B2-01.TXT");
    EXPECT_EQ(slot[13], 52) << "the centred title";
    EXPECT_EQ(std::string(slot + 14, 52),
              std::string(20, ' ') + "The article" + std::string(21, ' '));
    EXPECT_EQ(slot[74], 4);
    EXPECT_EQ(slot[75], 0);
    EXPECT_EQ(slot[76], 1);
}

TEST_F(Reader, BrightnessKeysAreSaved) {
    auto result = Run("type [[[[[\nkey Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    std::string settings = ReadFile(dir_ / "KARVONEL.CFG");
    EXPECT_EQ(static_cast<uint8_t>(settings[1]), 170);
    EXPECT_EQ(result.pc->video.dac[224][0], 170 >> 2);
}

TEST_F(Reader, GoToPagePrompt) {
    // 0123 keeps 012, beyond the six pages: Enter leaves the prompt open. Three Backspaces
    // and 5 open page 5, without a push. 5 on page 5 closes the prompt like Esc.
    auto result =
        Run("key Enter\nkey u\ntype 0123\nkey Enter\n"
            "key Backspace\nkey Backspace\nkey Backspace\nkey 5\nkey Enter\n"
            "key u\nkey 5\nkey Enter\nkey Esc\nkey i\n");
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 5/6 link 1 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(Reader, SearchAndBookmarksPages) {
    auto result = Run("key k\ntype line 7\nkey Enter\nkey `\nkey Esc\nkey i\n");
    std::vector<std::string> pages = Pages(result);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].rfind("page SEARCH.TXT 1/1 link 1 history 1", 0), 0u) << pages[1];
    EXPECT_EQ(pages[2], "page BOOKMARK.TXT 1/1 link 1 history 2");
    // The cut at the end removes the results page again.
    Directory d = CompiledDirectory();
    EXPECT_EQ(std::filesystem::file_size(dir_ / "KARVONEL.DAT"),
              static_cast<uintmax_t>(d[FindEntry(d, "SEARCH.TXT")].offset + 2));
}

TEST_F(Reader, SaveAndBossScreenReturnToTheSamePage) {
    auto result = Run("key Enter\nkey PgDn\nkey F2\nkey F10\nkey Esc\nkey Esc\nkey i\n");
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0", "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1",  "page B2-01.TXT 2/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
    std::string saved = ReadFile(dir_ / "B2-01.TXT");
    EXPECT_EQ(saved.substr(0, 16), "line 1\r\nline 2\r\n");
}

TEST_F(Reader, FirstStartPlaysTheIntroAndWritesTheSettings) {
    auto result = Run("key Space\nkey Esc\nkey i\n", false);
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> pictures(result.trace.begin(), result.trace.begin() + 3);
    EXPECT_EQ(pictures, (std::vector<std::string>{"picture OB-VT.PCX", "picture TILOS.PCX",
                                                  "picture MENUKEP.PCX"}));
    std::string settings = ReadFile(dir_ / "KARVONEL.CFG");
    ASSERT_EQ(settings.size(), 772u);
    EXPECT_EQ(static_cast<uint8_t>(settings[1]), 180);
    EXPECT_EQ(settings.substr(2), std::string(770, '\0'));
}

// Clicks as a script gives them, with no waits: each lasts long enough for the reader's
// polling loop to see the button down and then up.
TEST_F(Reader, ClicksWithoutWaits) {
    auto result =
        Run("click left 20 120\n"    // the first link of the menu
            "click left 620 200\n"   // the right page strip: next page
            "click right 300 200\n"  // back
            "key Esc\nclick left 350 230\n",
            true, true);
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1",
        "page FOMENU.TXT 1/1 link 1 history 0",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(Reader, SearchPromptLimitsAndEsc) {
    // The article holds 50 y's once. Esc leaves the first prompt; in the second, the 51st
    // character (z) is ignored, so the 50 y's are found; F2 saves the results page.
    texts_[1].second =
        "The article\r\n" + std::string(50, 'y') + "\r\n" + Lines("line ", 1, 10) + "\x1A";
    auto result = Run("key k\ntype " + std::string(51, 'x') + "\nkey Esc\nkey k\ntype " +
                      std::string(50, 'y') + "z\nkey Enter\nkey F2\nkey Esc\nkey i\n");
    std::vector<std::string> pages = Pages(result);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], "page FOMENU.TXT 1/1 link 1 history 0") << "Esc stayed on the page";
    EXPECT_EQ(pages[1].rfind("page SEARCH.TXT 1/1 ", 0), 0u);
    std::string saved = ReadFile(dir_ / "SEARCH.TXT");
    EXPECT_NE(saved.find("1.OLDAL: 1 tal\xA0lat"), std::string::npos) << saved;
}

TEST_F(Reader, PgUpOnPageTwoSelectsTheLastLink) {
    texts_.push_back({"B2-00.TXT", "Two pages\r\n" + Lines("a ", 1, 17) +
                                       Link("FOMENU.TXT", "one") + " " + Link("FOMENU.TXT", "two") +
                                       "\r\n" + Lines("b ", 1, 5) + "\x1A"});
    texts_[0].second = "Main menu\r\n" + Link("B2-00.TXT:2", "Second page") + "\r\n\x1A";
    auto result = Run("key Enter\nkey PgUp\nkey Esc\nkey i\n");
    std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-00.TXT 2/1 link 1 history 1",
        "page B2-00.TXT 1/1 link 2 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
}

TEST_F(Reader, TwentyOneLinksInARowLoseTheFirst) {
    // A page that links to itself: each Enter pushes the place left.
    texts_[0].second = "Main menu\r\n" + Link("FOMENU.TXT", "Again") + "\r\n\x1A";
    std::string script;
    for (int i = 0; i < 21; ++i) script += "key Enter\n";
    for (int i = 0; i < 21; ++i) script += "key Backspace\n";
    script += "key Esc\nkey i\n";
    auto result = Run(script);
    std::vector<std::string> pages = Pages(result);
    ASSERT_EQ(pages.size(), 1u + 21 + 20);
    EXPECT_EQ(pages[21], "page FOMENU.TXT 1/1 link 1 history 20");
    EXPECT_EQ(pages[41], "page FOMENU.TXT 1/1 link 1 history 0");
}

}  // namespace
}  // namespace karvonel
