// The demo almanac as a new user first meets it, through the real program: the tour kept in
// docs/ that the README's screenshots come from.
#include <gtest/gtest.h>

#include "archive/directory.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::ReadFile;

TEST(DemoTour, RunsAndLeavesTheArchiveAsItWas) {
    testing::TempDir dir;
    testing::CopyDemoArchive(dir.path());
    std::filesystem::create_directory(dir / "tour");
    auto result = testing::RunHeadless(
        dir.path(), ReadFile(std::string(KARVONEL_SOURCE_DIR) + "/docs/tour.script"));
    EXPECT_EQ(result.status, 0);
    ASSERT_GE(result.trace.size(), 7u);
    EXPECT_EQ(result.trace[0], "picture OB-VT.PCX");
    EXPECT_EQ(result.trace[3], "page FOMENU.TXT 1/1 link 1 history 0");
    EXPECT_EQ(result.trace[4].rfind("page MENU0.TXT 1/", 0), 0u);
    EXPECT_EQ(result.trace[6].rfind("page SEARCH.TXT 1/", 0), 0u);
    for (const char* shot : {"title", "menu", "article", "results", "boss", "confirm"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "tour" / (std::string(shot) + ".png"))) << shot;
    }
    // Everything but the two regions the reader writes is as the build made it; the
    // archive ends two bytes into the search region.
    Directory d = CompiledDirectory();
    const DirectoryRecord& bookmarks = d[FindEntry(d, "BOOKMARK.TXT")];
    const DirectoryRecord& search = d[FindEntry(d, "SEARCH.TXT")];
    std::string after = ReadFile(dir / "KARVONEL.DAT");
    const std::string& before = testing::DemoArchive();
    ASSERT_EQ(after.size(), static_cast<size_t>(search.offset) + 2);
    EXPECT_EQ(after.substr(0, bookmarks.offset), before.substr(0, bookmarks.offset));
    size_t behind = static_cast<size_t>(bookmarks.offset + bookmarks.size);
    EXPECT_EQ(after.substr(behind, search.offset - behind),
              before.substr(behind, search.offset - behind));
    std::string settings = ReadFile(dir / "KARVONEL.CFG");
    ASSERT_EQ(settings.size(), 772u);
    EXPECT_EQ(settings[0], 1) << "the intro ran to its end";
    EXPECT_NE(result.terminal.find("Viszontl"), std::string::npos) << "the exit text";
}

}  // namespace
}  // namespace karvonel
