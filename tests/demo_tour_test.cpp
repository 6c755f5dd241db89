// The demo almanac as a new user first meets it, through the real program: the tour kept in
// docs/ that the README's screenshots come from.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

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

// A PNG file's pixels as 8-bit RGB, through libpng; empty when it cannot be read.
struct Pixels {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgb;
};
Pixels ReadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Pixels pixels;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return pixels;
    image.format = PNG_FORMAT_RGB;
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    pixels.width = image.width;
    pixels.height = image.height;
    return pixels;
}

// The README's screenshots are what the tour draws today: each docs/ picture, decoded, has
// the pixels of the replay's snapshot of the same name. scripts/screenshots.sh makes them
// anew after a change that is meant to show.
TEST(DemoTour, TheReadmesScreenshotsAreWhatTheTourDraws) {
    testing::TempDir dir;
    testing::CopyDemoArchive(dir.path());
    std::filesystem::create_directory(dir / "tour");
    auto result = testing::RunHeadless(
        dir.path(), ReadFile(std::string(KARVONEL_SOURCE_DIR) + "/docs/tour.script"));
    ASSERT_EQ(result.status, 0);
    for (const char* shot : {"menu", "article", "results", "boss"}) {
        SCOPED_TRACE(shot);
        const std::string name = std::string(shot) + ".png";
        const Pixels drawn = ReadPng(dir / "tour" / name);
        const Pixels kept = ReadPng(std::filesystem::path(KARVONEL_SOURCE_DIR) / "docs" / name);
        ASSERT_FALSE(drawn.rgb.empty()) << "the replay's snapshot";
        ASSERT_FALSE(kept.rgb.empty()) << "docs/" << name;
        EXPECT_EQ(kept.width, drawn.width);
        EXPECT_EQ(kept.height, drawn.height);
        EXPECT_TRUE(kept.rgb == drawn.rgb)
            << "docs/" << name << " differs from the tour's picture: run scripts/screenshots.sh";
    }
}

}  // namespace
}  // namespace karvonel
