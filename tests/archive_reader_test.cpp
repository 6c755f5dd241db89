// The directory, the lookup helpers and the windowed reader.
#include <gtest/gtest.h>

#include "archive/directory.h"
#include "archive/fli_format.h"
#include "archive/reader.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Spot-checks twelve rows against fixed values, then walks the whole directory for the rules that
// hold between rows. The spot checks catch a wrong value; the walk catches a gap, an overlap or a
// miscounted page in the rows the table leaves out.
TEST(CompiledDirectory, TellingRowsAndLayout) {
    struct Row {
        int number;
        const char* name;
        int32_t offset, size;
        uint16_t pages;
    };
    // In this table pictures carry 0 pages, and so do BOOKMARK.TXT and SEARCH.TXT although they
    // are texts; the walk below has to exempt those two from its page range.
    const Row rows[] = {
        {1, "B2-00.TXT", 1222587, 961, 1},           {2, "B2-01.TXT", 1223548, 6993, 6},
        {120, "B2-09-03.TXT", 5277738, 225866, 215}, {128, "B2-09-11.TXT", 6515282, 223530, 221},
        {130, "FOMENU.TXT", 6898801, 1012, 1},       {131, "KILEP.TXT", 6899813, 1454, 2},
        {141, "PROGRAM.TXT", 6910336, 2365, 3},      {145, "MENUKEP.PCX", 6918859, 111628, 0},
        {160, "BOOKMARK.TXT", 7220824, 10000, 0},    {161, "TILOS.PCX", 7230824, 67750, 0},
        {172, "BIZTOS.PCX", 7477773, 15079, 0},      {173, "SEARCH.TXT", 7492852, 10000, 0},
    };
    Directory d = CompiledDirectory();
    ASSERT_EQ(d.Count(), 173);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(d[row.number].name, row.name);
        EXPECT_EQ(d[row.number].offset, row.offset);
        EXPECT_EQ(d[row.number].size, row.size);
        EXPECT_EQ(d[row.number].pages, row.pages);
    }
    int texts = 0, pictures = 0;
    int32_t largest = 0;
    uint16_t most_pages = 0;
    for (int n = 1; n <= d.Count(); ++n) {
        SCOPED_TRACE(d[n].name);
        if (n > 1) {
            // Entries lie back to back, so each offset follows from the row before: 1222587 + 961
            // = 1223548 for number 2. Changing one size therefore means moving every later offset.
            EXPECT_EQ(d[n].offset, d[n - 1].offset + d[n - 1].size);
        }
        // Twelve characters is the length of a full 8.3 name such as B2-09-03.TXT.
        EXPECT_LE(d[n].name.size(), 12u);
        std::string kind = EntryExtension(d[n].name);
        if (kind == "TXT") {
            ++texts;
            bool region = d[n].name == "BOOKMARK.TXT" || d[n].name == "SEARCH.TXT";
            if (!region) {
                EXPECT_GE(d[n].pages, 1);
                EXPECT_LE(d[n].pages, 221);
            }
        } else {
            ++pictures;
            EXPECT_EQ(kind, "PCX");
            EXPECT_EQ(d[n].pages, 0);
        }
        largest = std::max(largest, d[n].size);
        most_pages = std::max(most_pages, d[n].pages);
    }
    // The two kinds must add up to the whole directory: 146 + 27 = 173.
    EXPECT_EQ(texts, 146);
    EXPECT_EQ(pictures, 27);
    EXPECT_EQ(largest, 225866);
    EXPECT_EQ(most_pages, 221);
    // The end of the last entry is the full archive length: 7492852 + 10000.
    EXPECT_EQ(d[173].offset + d[173].size, 7502852);
}

TEST(DirectoryHelpers, LookupKindAndCase) {
    Directory d = CompiledDirectory();
    EXPECT_EQ(FindEntry(d, "B2-00.TXT"), 1);
    EXPECT_EQ(FindEntry(d, "SEARCH.TXT"), 173);
    EXPECT_EQ(FindEntry(d, "menukep.pcx"), 0) << "lookup is exact; callers upper-case first";
    EXPECT_EQ(FindEntry(d, "NOSUCH.TXT"), 0);
    EXPECT_EQ(FindEntry(d, ""), 0);

    EXPECT_EQ(EntryExtension("MENUKEP.PCX"), "PCX");
    EXPECT_EQ(EntryExtension("B2-01-28.TXT"), "TXT");
    // The result is simply the last three characters, with no dot looked for, and a shorter name
    // comes back whole.
    EXPECT_EQ(EntryExtension("_EXIT"), "XIT");
    EXPECT_EQ(EntryExtension("AB"), "AB");

    std::string name = "menukep.pcx";
    UpperCaseName(name);
    EXPECT_EQ(name, "MENUKEP.PCX");
    // Only a to z may change. The brace is the code just after z, and the two accented letters are
    // bytes above 7Fh, which must pass through untouched.
    std::string accents = "\xA0\x93z{a@";  // á ő z { a @
    UpperCaseName(accents);
    EXPECT_EQ(accents, "\xA0\x93Z{A@");
}

// A small archive with its own directory: a 100-byte preamble, then entries.
class SmallArchive : public ::testing::Test {
  protected:
    // Writes the entries back to back behind the preamble, XORed with kKey, and opens the result
    // as the archive. The preamble stays plain, and each record's offset is counted from the start
    // of the file.
    void Build(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string file(100, 'P');
        archive_.directory = Directory{};
        archive_.directory.key = kKey;
        // Record 0 is a placeholder, so that the first entry pushed gets directory number 1.
        archive_.directory.records.resize(1);
        int32_t offset = 100;
        for (const auto& [name, plain] : entries) {
            archive_.directory.records.push_back(
                DirectoryRecord{name, offset, static_cast<int32_t>(plain.size()), 1});
            offset += static_cast<int32_t>(plain.size());
            for (char c : plain) file += static_cast<char>(c ^ kKey);
        }
        WriteFile(dir_ / "A.DAT", file);
        // The archive is opened by its bare name, so the current directory has to be set first.
        pc_.current_directory = dir_.path();
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(pc_, "A.DAT", &error));
        archive_.entry_window.assign(kWindowSize, 0);
    }
    static constexpr uint8_t kKey = 0x5A;
    TempDir dir_;
    // Must stay declared before pc_: members are initialised in declaration order, and pc_ binds
    // to the object this one owns.
    std::unique_ptr<Pc> owned_ = std::make_unique<Pc>();
    Pc& pc_ = *owned_;
    Archive archive_;
};

// The bytes repeat only every 251 positions, and 20000 is no multiple of 251 (20000 % 251 = 171).
// A read that is off by one slot or by one whole window therefore yields a different byte.
std::string Pattern(size_t size, int seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + seed) % 251);
    return s;
}

TEST_F(SmallArchive, WalkOfExactlyOneWindow) {
    std::string first = Pattern(20000, 1), second = Pattern(300, 2);
    Build({{"ONE.TXT", first}, {"TWO.TXT", second}});
    ReadingPosition p;
    LoadFirstWindow(archive_, 1, p);
    EXPECT_EQ(archive_.current_entry, 1);
    int refills_seen = 0;
    std::string walked;
    while (p.entry <= archive_.directory[1].size) {
        walked += static_cast<char>(CurrentByte(archive_, p));
        int32_t before = p.window;
        StepForward(archive_, p);
        // The window position rises with each step and falls back only on a reload, so a drop
        // marks a refill.
        if (p.window < before) ++refills_seen;
    }
    EXPECT_EQ(walked, first);
    // The step to byte 20001 reloads once, with the next entry's bytes at slot 1, unused.
    EXPECT_EQ(refills_seen, 1);
    EXPECT_EQ(p.entry, 20001);
    EXPECT_EQ(p.window, 1);
    // This refill leaves the neighbour's first byte unscrambled, (0 * 7 + 2) % 251 = 2, whereas a
    // first load leaves the bytes behind the entry scrambled.
    EXPECT_EQ(static_cast<char>(CurrentByte(archive_, p)), second[0]);
}

TEST_F(SmallArchive, SteppingBackAcrossTheWindowStart) {
    std::string big = Pattern(45000, 3);
    Build({{"BIG.TXT", big}});
    ReadingPosition p;
    LoadFirstWindow(archive_, 1, p);
    // Entry positions count from 1 and string indexes from 0, so position 20001 is big[20000].
    JumpTo(archive_, p, 20001);
    EXPECT_EQ(p.window, 1);
    EXPECT_EQ(CurrentByte(archive_, p), static_cast<uint8_t>(big[20000]));
    // The position is on slot 1, so there is no earlier slot to move to and the window must be
    // reloaded from further back.
    StepBack(archive_, p);
    // The window now holds entry bytes 1..20000 and the position is its last slot.
    EXPECT_EQ(p.entry, 20000);
    EXPECT_EQ(p.window, 20000);
    for (int32_t e : {1, 2, 19999, 20000}) {
        EXPECT_EQ(WindowSlot(archive_, e), static_cast<uint8_t>(big[static_cast<size_t>(e - 1)]))
            << "slot " << e;
    }
    // Forward again over the boundary, and a jump near the end.
    StepForward(archive_, p);
    EXPECT_EQ(CurrentByte(archive_, p), static_cast<uint8_t>(big[20000]));
    // Only two entry bytes remain from here to the end of the file, far less than a window.
    JumpTo(archive_, p, 44999);
    EXPECT_EQ(CurrentByte(archive_, p), static_cast<uint8_t>(big[44998]));
}

TEST_F(SmallArchive, FirstWindowUnscramblesOnlyTheEntry) {
    std::string small = "Title\r\nBody\r\n\x1A", next = "NEXT";
    // The first entry is 14 bytes long, so slot 15 is the first one belonging to NEXT.TXT. The
    // file ends after 118 bytes, long before slot 19000 could be filled.
    Build({{"SMALL.TXT", small}, {"NEXT.TXT", next}});
    ReadingPosition p;
    LoadFirstWindow(archive_, 1, p);
    for (size_t i = 0; i < small.size(); ++i)
        EXPECT_EQ(WindowSlot(archive_, static_cast<int32_t>(i + 1)),
                  static_cast<uint8_t>(small[i]));
    // The following entry's bytes share the window, still scrambled.
    EXPECT_EQ(WindowSlot(archive_, static_cast<int32_t>(small.size() + 1)),
              static_cast<uint8_t>('N' ^ kKey));
    // Behind the end of the file the window holds nothing left over from earlier loads.
    EXPECT_EQ(WindowSlot(archive_, 19000), 0);
}

TEST_F(SmallArchive, SteppingBackBeforeTheFileStartStaysInside) {
    // With a small preamble, a window that would begin before byte 0 of the file.
    std::string first = Pattern(21000, 5);
    Build({{"A.TXT", first}});
    ReadingPosition p;
    LoadFirstWindow(archive_, 1, p);
    JumpTo(archive_, p, 20500);
    StepBack(archive_, p);
    StepBack(archive_, p);  // window starts 100 + 20498 - 20000: inside the file
    EXPECT_EQ(CurrentByte(archive_, p), static_cast<uint8_t>(first[20497]));
    JumpTo(archive_, p, 1);
    StepBack(archive_, p);  // entry byte 0: the window would start 19900 bytes before the file
    // The position still sits on the last slot, so the next step forward has to load a window
    // again, and that one starts at entry byte 1.
    EXPECT_EQ(p.window, kWindowSize);
    StepForward(archive_, p);
    EXPECT_EQ(CurrentByte(archive_, p), static_cast<uint8_t>(first[0]));
}

// The file is 100 + 3 + 10 = 113 bytes long and the second entry starts at 103, which leaves 10
// bytes whatever size its record claims. An offset behind the end gives 0, not a negative size.
TEST_F(SmallArchive, AvailableSizeStopsAtTheFileEnd) {
    Build({{"A.TXT", "abc"}, {"B.TXT", "0123456789"}});
    EXPECT_EQ(AvailableSize(archive_, 1), 3);
    EXPECT_EQ(AvailableSize(archive_, 2), 10);
    archive_.directory[2].size = 10000;  // a region the file no longer holds in full
    EXPECT_EQ(AvailableSize(archive_, 2), 10);
    archive_.directory[2].offset = 5000;
    EXPECT_EQ(AvailableSize(archive_, 2), 0);
}

TEST_F(SmallArchive, WriteScrambledLineLimits) {
    Build({{"A.TXT", std::string(600, ' ')}});
    struct Case {
        size_t length;
        size_t written;
        std::string tail;
    };
    // A line takes at most 255 bytes including its CR LF. 253 characters just fit with both; 254
    // leave room for the CR alone, and from 255 on neither is written.
    const Case cases[] = {{0, 2, "\r\n"},    {10, 12, "\r\n"}, {253, 255, "\r\n"},
                          {254, 255, "x\r"}, {255, 255, "xx"}, {300, 255, "xx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Starting from 7 rather than 0 shows that the count is added to, not overwritten.
        archive_.page_byte_count = 7;
        archive_.file.Seek(100);
        WriteScrambledLine(archive_, std::string(c.length, 'x'));
        EXPECT_EQ(archive_.page_byte_count, static_cast<int32_t>(7 + c.written));
        // Writing moved the file position, so it is set back to the start of the line before
        // reading.
        archive_.file.Seek(100);
        std::string back(c.written, '\0');
        ASSERT_EQ(archive_.file.Read(back.data(), back.size()), back.size());
        for (char& ch : back) ch = static_cast<char>(ch ^ kKey);
        EXPECT_EQ(back.substr(back.size() - 2), c.tail);
    }
}

TEST(ValidateArchive, Codes) {
    TempDir dir;
    auto pc = std::make_unique<Pc>();
    pc->current_directory = dir.path();
    std::string good = testing::FliHeader();
    std::string bad = good;
    // One changed byte within the header keeps the length right, so only the magic check can
    // refuse it.
    bad[5] = 0x00;
    struct Case {
        const char* what;
        std::string bytes;
        ArchiveValidation code;
    };
    const Case cases[] = {
        {"magic alone is enough", good, ArchiveValidation::kUsable},
        {"magic with more behind it", good + std::string(5000, 'x'), ArchiveValidation::kUsable},
        {"short header", good.substr(0, 127), ArchiveValidation::kHeaderShort},
        {"empty file", "", ArchiveValidation::kHeaderShort},
        {"wrong magic", bad, ArchiveValidation::kNoFliMagic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir / "KARVONEL.DAT", c.bytes);
        EXPECT_EQ(ValidateArchive(*pc, "KARVONEL.DAT"), c.code);
    }
    EXPECT_EQ(ValidateArchive(*pc, "MISSING.DAT"), ArchiveValidation::kCannotOpen);
    // The loop left the file with the wrong magic; a good one is needed for the heap size to
    // decide the result.
    WriteFile(dir / "KARVONEL.DAT", good);
    // One byte too few fails and the exact size passes, which pins the limit from both sides.
    pc->heap.largest_free = kIntroFrameBufferSize - 1;
    EXPECT_EQ(ValidateArchive(*pc, "KARVONEL.DAT"), ArchiveValidation::kNoFrameBuffer);
    pc->heap.largest_free = kIntroFrameBufferSize;
    EXPECT_EQ(ValidateArchive(*pc, "KARVONEL.DAT"), ArchiveValidation::kUsable);
    EXPECT_EQ(pc->heap.largest_free, kIntroFrameBufferSize) << "the probe block is given back";
}

}  // namespace
}  // namespace karvonel
