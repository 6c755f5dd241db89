// The bookmarks page, checked on the bytes it leaves in a small archive.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "archive/directory.h"
#include "archive/reader.h"
#include "support/test_support.h"
#include "viewer/bookmarks_page.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Ten bookmark slots go through BuildBookmarksPage into a 10000-byte region that sits between two
// other entries of an archive on disk. The fixture scrambles a filler into that region, and the
// tests read the file back, undo the XOR and compare it with page text put together from
// EmptySlotLine and literal lines. The directory record is checked alongside the bytes, since its
// size is what marks the end of the page inside the larger region.
constexpr uint8_t kKey = 0xA5;
constexpr int32_t kRegionSize = 10000;

// The page's fixed part: "Könyvjelzők" (ö 0x94, ő 0x93) as the title line, the heading in
// colour 4 after 31 spaces, and three blank lines.
const std::string kPageTop =
    "K\x94nyvjelz\x93k\r\n"
    "                               \x01"
    "4K\x94nyvjelz\x93k\x01"
    "0\r\n"
    "\r\n\r\n\r\n";

// The literals are split after \x01 because a hex escape swallows the hex digits that follow it:
// "\x014" would be one character, not a 0x01 and a '4'. An empty slot takes 14 bytes, so the ten
// lines add 140 to the page.
std::string EmptySlotLine(char digit) {
    return std::string(
               "   \x01"
               "4 #") +
           digit +
           ": \x01"
           "0\r\n";
}

std::string EmptyPage() {
    std::string page = kPageTop;
    for (char digit = '0'; digit <= '9'; ++digit) page += EmptySlotLine(digit);
    return page;
}

// The link value 3 appears in none of the expected lines; name, page and title do.
BookmarkRecord Bookmark(const std::string& name, const std::string& title, uint16_t page) {
    BookmarkRecord record;
    record.SetName(name);
    record.SetTitle(title);
    record.SetPage(page);
    record.SetLink(3);
    return record;
}

class BookmarksPage : public ::testing::Test {
  protected:
    // A picture, BOOKMARK.TXT filled with 'Z', and one more entry behind it.
    void SetUp() override {
        std::string file(50, 'P');
        file += std::string(300, 'q');
        // 'Z' is 0x5A, and 0x5A ^ 0xA5 is 0xFF, so the untouched region is a run of 0xFF on disk
        // and reads as 'Z' again once Region() has applied the key.
        for (int i = 0; i < kRegionSize; ++i) file += static_cast<char>('Z' ^ kKey);
        file += std::string(40, 'r');
        WriteFile(dir_ / "KARVONEL.DAT", file);
        Directory& d = archive_.directory;
        d = Directory{};
        d.key = kKey;
        // Offsets follow the filler written above: 50 bytes of 'P', then 300 of 'q', so the region
        // starts at 350 and the last entry at 10350.
        d.records.push_back(DirectoryRecord{"A.PCX", 50, 300, 0});
        d.records.push_back(DirectoryRecord{"BOOKMARK.TXT", 350, kRegionSize, 0});
        d.records.push_back(DirectoryRecord{"B.TXT", 350 + kRegionSize, 40, 1});
        // This has to come before the open, which passes a bare file name.
        pc_->current_directory = dir_.path();
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(*pc_, "KARVONEL.DAT", &error));
    }

    // The whole region, unscrambled.
    std::string Region() const {
        // Reading goes through the file on disk and not through archive_.file, so bytes that never
        // reached the disk would show up as a difference.
        std::string bytes = ReadFile(dir_ / "KARVONEL.DAT").substr(350, kRegionSize);
        for (char& c : bytes) c = static_cast<char>(c ^ kKey);
        return bytes;
    }
    // Directory positions count from 1: number 2 is records[1], BOOKMARK.TXT.
    const DirectoryRecord& Record() const { return archive_.directory[2]; }

    // Members are destroyed in reverse order, so the archive goes before the Pc it was opened with
    // and before the directory holding its file.
    TempDir dir_;
    std::unique_ptr<Pc> pc_ = std::make_unique<Pc>();
    Archive archive_;
    std::array<BookmarkRecord, 10> bookmarks_{};
};

// Numbers are padded on the left to three places but never cut: 7 gives two blanks and a digit,
// while 1000 and 65535, the largest uint16_t, widen the field.
TEST(BookmarkLines, PageField) {
    EXPECT_EQ(PageField(0), "  0");
    EXPECT_EQ(PageField(7), "  7");
    EXPECT_EQ(PageField(42), " 42");
    EXPECT_EQ(PageField(123), "123");
    EXPECT_EQ(PageField(1000), "1000");
    EXPECT_EQ(PageField(65535), "65535");
}

TEST_F(BookmarksPage, NoBookmarksSet) {
    BuildBookmarksPage(archive_, bookmarks_);
    const std::string page = EmptyPage();
    EXPECT_EQ(Region().substr(0, page.size()), page);
    EXPECT_EQ(Record().size, static_cast<int32_t>(page.size()));
    EXPECT_EQ(Record().pages, 1);
    EXPECT_EQ(Region()[page.size()], 'Z') << "bytes behind the page stay as they were";
    const std::string file = ReadFile(dir_ / "KARVONEL.DAT");
    // The neighbours on both sides are compared too, so a write at a wrong offset or past the
    // region is caught.
    EXPECT_EQ(file.substr(0, 350), std::string(50, 'P') + std::string(300, 'q'));
    EXPECT_EQ(file.substr(350 + kRegionSize), std::string(40, 'r'));
}

TEST_F(BookmarksPage, FilledSlots) {
    bookmarks_[0] = Bookmark("B2-00.TXT", "Bevezet\x82s", 123);
    bookmarks_[3] = Bookmark("B2-04-02.TXT", "A kert", 7);
    bookmarks_[9] = Bookmark("B2-09-11.TXT", "Hossz\xA3", 1000);
    // As the settings file may hold it: length bytes beyond the fields' widths.
    BookmarkRecord& odd = bookmarks_[5];
    odd = Bookmark("", "", 0);
    odd.bytes.fill('x');
    odd.bytes[0] = 200;
    odd.bytes[13] = 255;
    // The page is set again because the fill above overwrote it. The name then prints as twelve
    // x's although its length byte says 200: the field width limits the text, not the stored
    // length.
    odd.SetPage(42);
    BuildBookmarksPage(archive_, bookmarks_);

    std::string page = kPageTop;
    page +=
        "   \x01"
        "4 #0: \x01"
        "0\x01'B2-00.TXT:123'Bevezet\x82s, 123. OLDAL\x01\x01\r\n";
    page += EmptySlotLine('1');
    page += EmptySlotLine('2');
    page +=
        "   \x01"
        "4 #3: \x01"
        "0\x01'B2-04-02.TXT:  7'A kert,   7. OLDAL\x01\x01\r\n";
    page += EmptySlotLine('4');
    page +=
        "   \x01"
        "4 #5: \x01"
        "0\x01'xxxxxxxxxxxx: 42'"
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,  42. OLDAL\x01\x01\r\n";
    page += EmptySlotLine('6');
    page += EmptySlotLine('7');
    page += EmptySlotLine('8');
    page +=
        "   \x01"
        "4 #9: \x01"
        "0\x01'B2-09-11.TXT:1000'Hossz\xA3, 1000. OLDAL\x01\x01\r\n";
    EXPECT_EQ(Region().substr(0, page.size()), page);
    EXPECT_EQ(Record().size, static_cast<int32_t>(page.size()));
    EXPECT_EQ(Record().pages, 1);
}

TEST_F(BookmarksPage, RebuildingWritesTheSameBytes) {
    // With 60-character titles a slot line comes to 107 bytes, so ten lines alone make 1070 and
    // the page is well above the 1000 checked below.
    for (size_t k = 0; k < bookmarks_.size(); ++k) {
        bookmarks_[k] = Bookmark("B2-01-0" + std::to_string(k) + ".TXT",
                                 std::string(60, static_cast<char>('a' + k)), 200);
    }
    BuildBookmarksPage(archive_, bookmarks_);
    const std::string first = Region();
    const int32_t size = Record().size;
    EXPECT_GT(size, 1000);
    archive_.page_byte_count = 12345;  // whatever another page left
    BuildBookmarksPage(archive_, bookmarks_);
    EXPECT_EQ(Region(), first);
    EXPECT_EQ(Record().size, size);

    // A shorter page over the longer one: the size says where it ends, the rest stays.
    bookmarks_ = {};
    BuildBookmarksPage(archive_, bookmarks_);
    const std::string page = EmptyPage();
    EXPECT_EQ(Record().size, static_cast<int32_t>(page.size()));
    EXPECT_EQ(Region().substr(0, page.size()), page);
    EXPECT_EQ(Region().substr(page.size()), first.substr(page.size()));
}

TEST_F(BookmarksPage, WithoutTheRegionNothingIsWritten) {
    // The region is found by its name, so renaming the record hides it. The call must then leave
    // both the file and the record's size and page count alone.
    archive_.directory[2].name = "MARKS.TXT";
    const std::string before = ReadFile(dir_ / "KARVONEL.DAT");
    bookmarks_[1] = Bookmark("B2-00.TXT", "T", 1);
    BuildBookmarksPage(archive_, bookmarks_);
    EXPECT_EQ(ReadFile(dir_ / "KARVONEL.DAT"), before);
    EXPECT_EQ(archive_.directory[2].pages, 0);
    EXPECT_EQ(archive_.directory[2].size, kRegionSize);
}

}  // namespace
}  // namespace karvonel
