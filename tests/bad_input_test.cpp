// Damaged and hostile input through the real program on the headless host: archives cut
// short, texts without line ends, pictures that break their own headers, settings with
// impossible fields, links and bookmarks to entries that are not there. Each run must end
// (the headless host ends a run whose script is used up with 99), leave every file but the
// ones the reader owns as it was, and show what a user would expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "support/pcx_files.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::Dir;
using testing::Lines;
using testing::Link;
using testing::ReadFile;
using testing::Record;
using testing::RunHeadless;
using testing::RunResult;
using testing::TempDir;
using testing::WriteFile;
using namespace std::string_literals;

size_t OffsetOf(const std::string& name) { return static_cast<size_t>(Record(name).offset); }

// A PCX entry of `size` bytes: the 128-byte header with the given bounds, the stream padded
// with zeros, the palette marker and 768 palette bytes (entry i is i, i, i).
std::string Picture(uint16_t x_max, uint16_t y_max, std::string stream, size_t size) {
    stream.resize(size - 128 - 769, '\0');
    return testing::PcxFile(testing::PcxHeader(0, 0, x_max, y_max), stream,
                            testing::GreyPcxPalette());
}

// The whole archive in memory, laid out by the compiled directory: the intro's header, then
// every entry at its offset, zeros where nothing was put.
class Almanac {
  public:
    Almanac() {
        const DirectoryRecord& last = Dir()[Dir().Count()];
        bytes_.assign(static_cast<size_t>(last.offset + last.size), '\0');
        bytes_.replace(0, 128, testing::FliHeader());
        // Texts that are not put read as zero bytes, blank cells.
        for (int n = 1; n <= Dir().Count(); ++n) {
            if (EntryExtension(Dir()[n].name) == "TXT") Put(Dir()[n].name, "");
        }
    }
    // Texts are padded with zero bytes and scrambled; an entry longer than its record is cut
    // to it.
    void Put(const std::string& name, std::string content) {
        const DirectoryRecord& record = Record(name);
        content.resize(std::min(content.size(), static_cast<size_t>(record.size)));
        if (EntryExtension(name) == "TXT") {
            content.resize(static_cast<size_t>(record.size), '\0');
            for (char& c : content) c = static_cast<char>(c ^ Dir().key);
        }
        bytes_.replace(static_cast<size_t>(record.offset), content.size(), content);
    }
    void PutAt(size_t offset, const std::string& content) {
        bytes_.replace(offset, content.size(), content);
    }
    void CutAt(size_t length) { bytes_.resize(length); }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Settings with the intro watched, brightness 180 and the given slots (77 bytes each).
std::string Settings(const std::vector<std::string>& slots) {
    std::string settings = {1, static_cast<char>(180)};
    for (const std::string& slot : slots) settings += slot;
    settings.resize(772, '\0');
    return settings;
}

std::string Slot(const std::string& name, uint8_t name_length, const std::string& title,
                 uint8_t title_length, uint16_t page, uint8_t link) {
    std::string slot(77, '\0');
    slot[0] = static_cast<char>(name_length);
    slot.replace(1, std::min<size_t>(name.size(), 12), name.substr(0, 12));
    slot[13] = static_cast<char>(title_length);
    slot.replace(14, std::min<size_t>(title.size(), 60), title.substr(0, 60));
    slot[74] = static_cast<char>(page & 0xFF);
    slot[75] = static_cast<char>(page >> 8);
    slot[76] = static_cast<char>(link);
    return slot;
}
std::string Slot(const std::string& name, uint16_t page, uint8_t link) {
    return Slot(name, static_cast<uint8_t>(name.size()), "Title", 5, page, link);
}

class BadInput : public ::testing::Test {
  protected:
    // Runs the reader over the almanac. With `settings` the intro counts as watched and the
    // three start-up pictures each take a Space; the script follows.
    RunResult Run(const Almanac& almanac, const std::string& script,
                  const std::string& settings = Settings({}), std::vector<std::string> args = {}) {
        WriteFile(dir_ / "KARVONEL.DAT", almanac.bytes());
        if (!settings.empty()) WriteFile(dir_ / "KARVONEL.CFG", settings);
        const std::string start = settings.empty() || !args.empty() || !pass_start_
                                      ? ""
                                      : "key Space\nkey Space\nkey Space\n";
        return RunHeadless(dir_.path(), start + script, args,
                           testing::RunOptions{true, false, SIZE_MAX, false, {}});
    }

    static std::vector<std::string> Pages(const RunResult& result) {
        std::vector<std::string> pages;
        for (const std::string& line : result.trace) {
            if (line.rfind("page ", 0) == 0) pages.push_back(line);
        }
        return pages;
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(dir_.path())) {
            names.push_back(item.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A damaged copy is not the demo: before its first write into it the reader kept it,
    // untouched, beside it.
    void ExpectUntouchedCopy(const std::string& original) {
        EXPECT_TRUE(ReadFile(dir_ / "KARVONEL.DAT.orig") == original)
            << "the copy differs from the archive as it was";
    }

    // Every byte outside the two regions the reader writes is as it was, and the archive is
    // `length` bytes long.
    void ExpectArchiveKept(const std::string& before, size_t length) {
        const std::string after = ReadFile(dir_ / "KARVONEL.DAT");
        ASSERT_EQ(after.size(), length);
        const size_t bookmarks = OffsetOf("BOOKMARK.TXT");
        const size_t search = OffsetOf("SEARCH.TXT");
        const size_t common = std::min(before.size(), after.size());
        EXPECT_EQ(
            after.compare(0, std::min(common, bookmarks), before, 0, std::min(common, bookmarks)),
            0)
            << "changed in front of the bookmarks region";
        const size_t behind_bookmarks = bookmarks + 10000;
        if (common > behind_bookmarks) {
            const size_t n = std::min(common, search) - behind_bookmarks;
            EXPECT_EQ(after.compare(behind_bookmarks, n, before, behind_bookmarks, n), 0)
                << "changed between the bookmarks and the search regions";
        }
    }

    TempDir dir_;
    // Whether the start-up pictures are answered before the script.
    bool pass_start_ = true;
};

// The length an archive has after a normal end: cut two bytes into the search region, and
// never lengthened.
size_t LengthAfterRun(size_t length) { return std::min(length, OffsetOf("SEARCH.TXT") + 2); }

TEST_F(BadInput, ArchiveCutAnywhere) {
    // One session over archives cut at the places where a reader of it changes: inside the
    // intro's header and frames, inside each kind of entry, at the writable regions. Each run
    // ends normally; whatever the file lacks reads as nothing (blank pages, black pictures).
    Almanac full;
    full.Put("FOMENU.TXT", "Main menu\r\n" + Link("B2-01.TXT", "Article") + "\r\n\x1A");
    full.Put("B2-01.TXT", "The article\r\n" + Lines("line ", 1, 100) + "\x1A");
    full.Put("KILEP.TXT", "Bye\r\n");
    const size_t bookmarks = OffsetOf("BOOKMARK.TXT");
    const size_t search = OffsetOf("SEARCH.TXT");
    const std::vector<size_t> cuts = {
        0,                                    // nothing at all but the name
        100,                                  // inside the intro's header
        128 + 3,                              // inside the first frame's header
        OffsetOf("B2-01.TXT") + 500,          // inside the article
        OffsetOf("FOMENU.TXT") + 15,          // inside the menu's link
        OffsetOf("MENUKEP.PCX") + 60,         // inside a picture's header
        OffsetOf("OB-VT.PCX") + 30000,        // inside a picture's stream
        OffsetOf("OB-VT.PCX") + 56000 - 100,  // inside a picture's palette
        bookmarks + 3,                        // inside the bookmarks region
        search,                               // in front of the search region
        search + 1,
    };
    for (const size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        std::filesystem::remove(dir_ / "KARVONEL.DAT.orig");
        Almanac almanac = full;
        almanac.CutAt(cut);
        RunResult result =
            Run(almanac, "key Enter\nkey PgDn\nkey Backspace\nkey `\nkey Esc\nkey i\n");
        if (cut <= OffsetOf("B2-00.TXT")) {
            // No header, or nothing behind it but the intro: no almanac. The archive check
            // refuses it before anything is shown or written.
            EXPECT_EQ(result.status, 1);
            if (cut >= 128) {
                EXPECT_NE(result.errors.find("KARVONEL.DAT is no almanac: it is " +
                                             std::to_string(cut) + " bytes long"),
                          std::string::npos)
                    << result.errors;
            }
            EXPECT_EQ(result.trace, std::vector<std::string>{});
            EXPECT_EQ(ReadFile(dir_ / "KARVONEL.DAT"), almanac.bytes());
            EXPECT_FALSE(std::filesystem::exists(dir_ / "KARVONEL.DAT.orig"));
            continue;
        }
        EXPECT_EQ(result.status, 0);
        const std::vector<std::string> pages = Pages(result);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front(), "page FOMENU.TXT 1/1 link 1 history 0");
        EXPECT_EQ(pages.back(), "page BOOKMARK.TXT 1/1 link 1 history 1");
        EXPECT_EQ(Files(),
                  (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT", "KARVONEL.DAT.orig"}));
        ExpectUntouchedCopy(almanac.bytes());
        const std::string after = ReadFile(dir_ / "KARVONEL.DAT");
        const size_t kept = std::min(cut, bookmarks);
        EXPECT_EQ(after.compare(0, kept, almanac.bytes(), 0, kept), 0);
        if (cut > bookmarks + 10000) {
            ExpectArchiveKept(almanac.bytes(), LengthAfterRun(cut));
        } else {
            // The bookmarks page is written into its region even where the file held none of
            // it; what lies between the file's old end and the region reads as zeros.
            EXPECT_GT(after.size(), bookmarks);
            EXPECT_LE(after.size(), bookmarks + 10000);
            EXPECT_TRUE(std::all_of(after.begin() + static_cast<std::ptrdiff_t>(kept),
                                    after.begin() + static_cast<std::ptrdiff_t>(bookmarks),
                                    [](char c) { return c == 0; }));
        }
    }
}

TEST_F(BadInput, ArchiveCutInsideTheIntroIsNoAlmanac) {
    // Five frames claimed: the first whole (one black chunk), the second's data cut after
    // 100 of its 5000 bytes; the file ends there.
    Almanac almanac;
    std::string header = testing::FliHeader();
    header[6] = 5;   // frames
    header[16] = 1;  // speed
    std::string first = std::string("\x16\0\0\0\xFA\xF1\x01\0", 8) + std::string(8, '\0') +
                        std::string("\x06\0\0\0\x0D\0", 6);
    std::string second = std::string("\x88\x13\0\0\xFA\xF1\x01\0", 8) + std::string(8, '\0') +
                         std::string("\x82\x13\0\0\x10\0", 6) + std::string(94, '\x05');
    almanac.PutAt(0, header + first + second);
    almanac.CutAt(128 + first.size() + second.size());

    // The file holds no entry at all: however well its intro starts, it is no almanac. The
    // reader refuses it before the intro plays and writes nothing (how the player shows a
    // frame that arrived in part is the intro player's test).
    RunResult result =
        Run(almanac, "key Space\nkey Space\nkey Space\nkey Space\nkey Esc\nkey i\n", "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.trace, std::vector<std::string>{});
    EXPECT_NE(result.errors.find("KARVONEL.DAT is no almanac"), std::string::npos) << result.errors;
    EXPECT_EQ(Files(), (std::vector<std::string>{"KARVONEL.DAT"}));
    EXPECT_EQ(ReadFile(dir_ / "KARVONEL.DAT"), almanac.bytes());
}

TEST_F(BadInput, ArchiveCutInsideAnArticle) {
    // The file ends inside a long article; everything behind it is missing, the main menu
    // and the start-up pictures too. A bookmark still leads to the article.
    Almanac almanac;
    // 31 pages of 18 lines, 60 bytes a line.
    std::string article = "Long article\r\n";
    for (int i = 1; i <= 31 * 18; ++i) {
        std::string line = "line " + std::to_string(i);
        line.resize(58, ' ');
        article += line + "\r\n";
    }
    almanac.Put("B2-01-00.TXT", article);
    const size_t cut = OffsetOf("B2-01-00.TXT") + 17296;
    almanac.CutAt(cut);

    RunResult result =
        Run(almanac,
            "key 1\n"     // the bookmark: the article's first page
            "key End\n"   // the last page the file still holds
            "key PgDn\n"  // nothing behind it
            "key PgUp\n"
            "key u\ntype 31\nkey Enter\n"  // page 31: behind the cut, so the last one there is
            "key Esc\nkey i\n",
            Settings({Slot("", 0, 0), Slot("B2-01-00.TXT", 1, 1)}));
    EXPECT_EQ(result.status, 0);
    // 17296 bytes hold the title (14 bytes), 288 whole lines (16 pages) and two bytes of the
    // next line: page 17 is the last page that begins inside what is left.
    // The page count shown is the directory's, whatever the file still holds.
    Directory directory = CompiledDirectory();
    const std::string of =
        "/" + std::to_string(directory[FindEntry(directory, "B2-01-00.TXT")].pages);
    const std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-01-00.TXT 1" + of + " link 1 history 1",
        "page B2-01-00.TXT 17" + of + " link 1 history 1",
        "page B2-01-00.TXT 16" + of + " link 0 history 1",
        "page B2-01-00.TXT 17" + of + " link 1 history 1",
    };
    EXPECT_EQ(Pages(result), expected);
    EXPECT_EQ(Files(), (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}));
    ExpectArchiveKept(almanac.bytes(), cut);
}

TEST_F(BadInput, ArchiveCutInsideTheMainMenu) {
    // The menu's first line survives with its link to a whole article; its second line,
    // with a link to the help page, is gone.
    Almanac almanac;
    almanac.Put("B2-01.TXT", "The article\r\n" + Lines("line ", 1, 100) + "\x1A");
    const std::string first_line = "Main menu\r\n" + Link("B2-01.TXT", "Article") + "\r\n";
    almanac.Put("FOMENU.TXT",
                first_line + std::string(200, ' ') + Link("PROGRAM.TXT", "Help") + "\r\n");
    const size_t cut = OffsetOf("FOMENU.TXT") + first_line.size() + 100;
    almanac.CutAt(cut);

    RunResult result =
        Run(almanac, "key Enter\nkey PgDn\nkey Backspace\nkey Down\nkey Enter\nkey Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0", "page B2-01.TXT 1/6 link 1 history 1",
        "page B2-01.TXT 2/6 link 1 history 1", "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-01.TXT 1/6 link 1 history 1"};
    EXPECT_EQ(Pages(result), expected) << "Down finds no second link; Enter follows the first";
    EXPECT_EQ(Files(), (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}));
    ExpectArchiveKept(almanac.bytes(), cut);
}

TEST_F(BadInput, ArchiveCutBeforeTheSearchRegion) {
    // Every entry is there but the search region: the search writes its page where the
    // region would be, the reader shows it, and the end cuts it back as always.
    Almanac almanac;
    almanac.Put("FOMENU.TXT", "Main menu\r\n" + Link("B2-01.TXT", "Article") + "\r\n\x1A");
    almanac.Put("B2-01.TXT", "The article\r\n" + Lines("line ", 1, 100) + "\x1A");
    almanac.Put("KILEP.TXT", "Bye\r\n");
    const size_t search = OffsetOf("SEARCH.TXT");
    almanac.CutAt(search);

    RunResult result = Run(almanac, "key k\ntype line 7\nkey Enter\nkey Enter\nkey Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> pages = Pages(result);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1], "page SEARCH.TXT 1/1 link 1 history 1");
    // "line 7" and "line 70" to "line 79" lie on pages 1, 4 and 5: the first hit leads to page 1.
    EXPECT_EQ(pages[2], "page B2-01.TXT 1/6 link 1 history 2");
    ExpectArchiveKept(almanac.bytes(), search + 2);
}

TEST_F(BadInput, ExportModeOverAnArchiveCutInsideAnEntry) {
    // Every text page becomes a file; those behind the cut are empty, the one cut holds
    // what the file has of it, and the program ends normally.
    Almanac almanac;
    almanac.Put("FOMENU.TXT", "Main menu\r\nfirst line\r\nsecond line\r\n");
    const size_t cut = OffsetOf("FOMENU.TXT") + 23;
    almanac.CutAt(cut);
    RunResult result = Run(almanac, "", "", {"/kiment"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile(dir_ / "FOMENU.TXT"), "first line\r\n");
    EXPECT_EQ(ReadFile(dir_ / "PROGRAM.TXT"), "");
    EXPECT_EQ(ReadFile(dir_ / "SEARCH.TXT"), "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BOOKMARK.TXT"));
    ExpectArchiveKept(almanac.bytes(), cut);
}

TEST_F(BadInput, TextEntriesWithoutCr) {
    // A menu that is one title line with a link in it, and an article whose body is one line
    // of 5000 characters: no page turns, nothing drawn right of the grid.
    Almanac almanac;
    almanac.Put("FOMENU.TXT", "Menu without line ends " + Link("B2-01.TXT", "Article") + " end");
    almanac.Put("B2-01.TXT", "The article\r\n" + std::string(5000, 'x'));
    RunResult result = Run(almanac,
                           "key Enter\n"  // the link lies in the title: nothing to follow
                           "key 1\n"      // the bookmark to page 4 of the article
                           "key PgDn\nkey End\nkey Home\nkey u\ntype 3\nkey Enter\n",
                           Settings({Slot("", 0, 0), Slot("B2-01.TXT", 4, 2)}));
    // The script is used up on the article's only page; the screen is still there to see.
    EXPECT_EQ(result.status, 99);
    const std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0", "page B2-01.TXT 1/6 link 2 history 1",
        "page B2-01.TXT 1/6 link 1 history 1", "page B2-01.TXT 1/6 link 1 history 1"};
    EXPECT_EQ(Pages(result), expected) << "End and page 3 open the last page there is";
    // Row 1 of the grid holds 78 x's in the screen's width and two cells that run into the
    // left margin; rows 2 to 18 are blank: the characters from column 80 on are not drawn.
    const auto& memory = result.pc->video.memory;
    for (int y = 100 + 16 * 2 - 1; y <= 100 + 16 * 18 + 14; ++y) {
        for (int x = 11; x <= 11 + 8 * 78 - 1; ++x) {
            ASSERT_EQ(memory[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)], 0)
                << "grid row pixel " << x << "," << y;
        }
    }
    // The run ends with the script, before any write into the archive: no copy is due.
    EXPECT_EQ(Files(), (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}));
}

TEST_F(BadInput, StartPictureWiderThanTheScreenAndAStreamThatRunsOn) {
    // The first start-up picture claims 1000 x 1000 pixels; its stream of runs would fill
    // the screen more than twice. It fills the screen in rows of 640 and stops at its last
    // pixel; the video memory behind the screen stays untouched.
    Almanac almanac;
    std::string stream;
    for (int i = 0; i < 12000; ++i) {
        stream += '\xFF';  // a run of 63
        stream += static_cast<char>(1 + i % 200);
    }
    almanac.Put("OB-VT.PCX", Picture(999, 999, stream, 56000));
    pass_start_ = false;
    RunResult result = Run(almanac, "");
    EXPECT_EQ(result.status, 99) << "the script is used up on the picture";
    EXPECT_EQ(result.trace, std::vector<std::string>{"picture OB-VT.PCX"});
    const auto& memory = result.pc->video.memory;
    for (size_t i = 0; i < 640 * 480; i += 997) {
        ASSERT_EQ(memory[i], static_cast<uint8_t>(1 + (i / 63) % 200)) << "pixel " << i;
    }
    ASSERT_EQ(memory[640 * 480 - 1], static_cast<uint8_t>(1 + ((640 * 480 - 1) / 63) % 200));
    EXPECT_TRUE(
        std::all_of(memory.begin() + 640 * 480, memory.end(), [](uint8_t b) { return b == 0; }));
    // The palette is the entry's own, at 6 bits.
    EXPECT_EQ(result.pc->video.dac[200][0], 200 >> 2);
}

TEST_F(BadInput, InlinePicturesWiderThanTheScreenOrRunningOn) {
    // On the menu: a picture 641 pixels wide (not drawn at all), and a 4 x 2 picture whose
    // stream runs on for 10000 more pixels (drawn as 4 x 2, nothing below it). The screen
    // equals the one of the same menu without the two pictures, but for those 8 pixels.
    auto build = [](bool with_pictures) {
        Almanac almanac;
        const std::string pictures = with_pictures ? "\x01\"TAG01.PCX\"\x01\"TAG02.PCX\"" : "";
        almanac.Put("FOMENU.TXT",
                    "Main menu\r\n\r\n\r\n" + std::string(10, ' ') + pictures + "\r\n\x1A");
        almanac.Put("TAG01.PCX", Picture(640, 9, std::string(3000, '\x07'), 17920));
        std::string runs_on = "\x21\x22\x23\x24\x31\x32\x33\x34";
        for (int i = 0; i < 160; ++i) runs_on += "\xFF\x09";
        almanac.Put("TAG02.PCX", Picture(3, 1, runs_on, 17920));
        return almanac;
    };
    RunResult plain = Run(build(false), "");
    ASSERT_EQ(plain.status, 99);
    RunResult result = Run(build(true), "");
    ASSERT_EQ(result.status, 99);
    EXPECT_EQ(Pages(result), std::vector<std::string>{"page FOMENU.TXT 1/1 link 1 history 0"});
    // Grid row 3, column 10: (92, 148); the picture cursor lands (148 * 640 + 92) / 65535 = 1
    // pixel further right.
    const size_t origin = 148 * 640 + 92 + 1;
    std::vector<size_t> differing;
    for (size_t i = 0; i < plain.pc->video.memory.size(); ++i) {
        if (plain.pc->video.memory[i] != result.pc->video.memory[i]) differing.push_back(i);
    }
    const std::vector<size_t> expected = {origin,           origin + 1,      origin + 2,
                                          origin + 3,       origin + 640,    origin + 640 + 1,
                                          origin + 640 + 2, origin + 640 + 3};
    EXPECT_EQ(differing, expected);
    EXPECT_EQ(result.pc->video.memory[origin], 0x21);
    EXPECT_EQ(result.pc->video.memory[origin + 640 + 3], 0x34);
}

TEST_F(BadInput, SettingsWithImpossibleLengthsAndAPageBeyondTheEntry) {
    Almanac almanac;
    almanac.Put("FOMENU.TXT", "Main menu\r\n" + Link("B2-01.TXT", "Article") + "\r\n\x1A");
    almanac.Put("B2-01.TXT", "The article\r\n" + Lines("line ", 1, 100) + "\x1A");
    const std::vector<std::string> slots = {
        // 0: a name length of 255 over "B2-01.TXT" and three zero bytes: the name is its
        //    twelve bytes, which no entry has.
        Slot("B2-01.TXT", 255, "Twelve bytes", 12, 1, 1),
        // 1: lengths within the fields, page 999 of a six-page article: its last page.
        Slot("B2-01.TXT", 9, "Far away", 8, 999, 7),
        // 2: a title length of 255: the title is its 60 bytes.
        Slot("B2-01.TXT", 9, std::string(60, 'T'), 255, 2, 1),
        // 3: page 65535 and link 255.
        Slot("B2-01.TXT", 9, "Last", 4, 0xFFFF, 255),
    };
    std::string settings = Settings(slots);
    settings += std::string(100, 'z');  // a longer file: only its first 772 bytes count
    RunResult result =
        Run(almanac, "key 0\nkey 1\nkey 2\nkey 3\nkey `\nkey Esc\nkey i\n", settings);
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {
        "page FOMENU.TXT 1/1 link 1 history 0",  // 0 does nothing
        // 1: the last page; it has no links, so link 7 selects nothing there.
        "page B2-01.TXT 6/6 link 7 history 1",
        "page B2-01.TXT 2/6 link 1 history 2",    // 2
        "page B2-01.TXT 6/6 link 255 history 3",  // 3: a page without links keeps the number
        "page BOOKMARK.TXT 1/1 link 1 history 4",
    };
    EXPECT_EQ(Pages(result), expected);
    // The bookmarks page shows the slots as they are: slot 2's title is its 60 bytes.
    const std::string archive = ReadFile(dir_ / "KARVONEL.DAT");
    std::string page = archive.substr(OffsetOf("BOOKMARK.TXT"), 2000);
    for (char& c : page) c = static_cast<char>(c ^ Dir().key);
    EXPECT_NE(page.find("'B2-01.TXT:  2'" + std::string(60, 'T') + ",   2. OLDAL"),
              std::string::npos);
    EXPECT_NE(page.find("'B2-01.TXT\0\0\0:  1'"s), std::string::npos)
        << "slot 0 keeps its 12 bytes";
    // Saved as loaded: 772 bytes, every slot byte for byte.
    EXPECT_EQ(ReadFile(dir_ / "KARVONEL.CFG"), settings.substr(0, 772));
    ExpectArchiveKept(almanac.bytes(), LengthAfterRun(almanac.bytes().size()));
}

TEST_F(BadInput, ShortSettingsFile) {
    // Ten bytes: the intro watched, brightness 0 (black text, applied as it is), and the
    // first bookmark slot's name length with nothing behind it.
    Almanac almanac;
    almanac.Put("FOMENU.TXT", "Main menu\r\n\x1A");
    std::string settings = {1, 0, 9, 'B', '2', '-', '0', '1', '.', 'T'};
    RunResult result = Run(almanac, "key 0\nkey Esc\nkey i\n", settings);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Pages(result), std::vector<std::string>{"page FOMENU.TXT 1/1 link 1 history 0"})
        << "the slot names B2-01.T and two zero bytes, which no entry has";
    EXPECT_EQ(result.pc->video.dac[224][0], 0);
    std::string saved = settings;
    saved.resize(772, '\0');
    EXPECT_EQ(ReadFile(dir_ / "KARVONEL.CFG"), saved);
}

TEST_F(BadInput, LinksToMissingEntries) {
    // A text, a picture, an entry to copy out and an empty name: none is in the directory,
    // and Enter on each leaves the reader where it is. Inline pictures that are missing draw
    // nothing.
    Almanac almanac;
    almanac.Put("FOMENU.TXT", "Main menu\r\n" + Link("NOSUCH.TXT", "a") + " " +
                                  Link("NOSUCH.PCX", "b") + " " + Link("GONE.DAT", "c") + " " +
                                  Link("", "d") + " " + Link("FOMENU.TXT:x9", "e") +
                                  "\x01\"NOSUCH.PCX\"\r\n\x1A");
    RunResult result =
        Run(almanac,
            "key Enter\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Down\nkey Enter\n"
            "key Down\nkey Enter\nkey Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    // The fifth link names the menu itself, at a page that is no number: its first page.
    const std::vector<std::string> expected = {"page FOMENU.TXT 1/1 link 1 history 0",
                                               "page FOMENU.TXT 1/1 link 1 history 1"};
    EXPECT_EQ(Pages(result), expected);
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT", "KARVONEL.DAT.orig"}));
    ExpectUntouchedCopy(almanac.bytes());
    ExpectArchiveKept(almanac.bytes(), LengthAfterRun(almanac.bytes().size()));
}

TEST_F(BadInput, BookmarkToAMissingEntry) {
    // The digit does nothing; the bookmarks page lists the slot, and its link leads nowhere.
    Almanac almanac;
    almanac.Put("FOMENU.TXT", "Main menu\r\n\x1A");
    RunResult result = Run(almanac, "key 4\nkey `\nkey Enter\nkey Backspace\nkey Esc\nkey i\n",
                           Settings({Slot("", 0, 0), Slot("", 0, 0), Slot("", 0, 0), Slot("", 0, 0),
                                     Slot("GONE.TXT", 3, 1)}));
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> expected = {"page FOMENU.TXT 1/1 link 1 history 0",
                                               "page BOOKMARK.TXT 1/1 link 1 history 1",
                                               "page FOMENU.TXT 1/1 link 1 history 0"};
    EXPECT_EQ(Pages(result), expected);
    const std::string archive = ReadFile(dir_ / "KARVONEL.DAT");
    std::string page = archive.substr(OffsetOf("BOOKMARK.TXT"), 2000);
    for (char& c : page) c = static_cast<char>(c ^ Dir().key);
    EXPECT_NE(page.find("\x01'GONE.TXT:  3'Title,   3. OLDAL\x01\x01"), std::string::npos);
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT", "KARVONEL.DAT.orig"}));
    ExpectUntouchedCopy(almanac.bytes());
    ExpectArchiveKept(almanac.bytes(), LengthAfterRun(almanac.bytes().size()));
}

}  // namespace
}  // namespace karvonel
