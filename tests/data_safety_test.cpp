// What a long session leaves on disk. The reader writes into its own archive (the bookmarks
// page and the results page are generated into two regions of it) and beside it (the
// settings, saved articles and pictures); these tests take the real program through searches,
// bookmarks, saves, pictures and the boss screen on a copy of the demo almanac and then check
// every byte that it may not touch, everything it must have written, and that a settings
// save that fails keeps the old file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "archive/directory.h"
#include "pc/codepage.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::Dir;
using testing::ReadFile;
using testing::Record;
using testing::RunHeadless;
using testing::TempDir;
using testing::WriteFile;

// An entry's stored bytes in the demo almanac as the build made it.
std::string DemoEntry(const std::string& name) {
    const DirectoryRecord& record = Record(name);
    return testing::DemoArchive().substr(static_cast<size_t>(record.offset),
                                         static_cast<size_t>(record.size));
}

std::string Unscrambled(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(c ^ Dir().key);
    return bytes;
}

std::string TitleLine(const std::string& name) {
    std::string text = Unscrambled(DemoEntry(name));
    return text.substr(0, text.find('\r'));
}

// A title as the header band shows it, and as bookmarks keep it: centred in 52 characters.
std::string Centred(const std::string& title) {
    std::string pad((52 - title.size()) / 2, ' ');
    return pad + title + pad + (title.size() % 2 == 1 ? " " : "");
}

// What a saved article must hold, worked out here without the program's export: the text
// behind the title line with every markup sequence taken out (links keep their words).
std::string PlainText(const std::string& name) {
    std::string text = Unscrambled(DemoEntry(name));
    text = text.substr(text.find("\r\n") + 2);
    // 0x01 with a quoted link target or picture name, a second 0x01, or a colour digit goes;
    // so does a 0x01 that begins none of them.
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\x01') {
            plain += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\'' || next == '"') {
            const size_t close = text.find(next, i + 2);
            if (close != std::string::npos) i = close;
        } else if (next == '\x01' || (next >= '0' && next <= '4')) {
            ++i;
        }
    }
    return plain;
}

// The inline pictures an article names, as the files a save must write beside it.
std::set<std::string> InlinePictures(const std::string& name) {
    std::string text = Unscrambled(DemoEntry(name));
    std::set<std::string> names;
    // Every 0x01 " NAME " in turn.
    for (size_t at = text.find("\x01\""); at != std::string::npos;) {
        const size_t close = text.find('"', at + 2);
        if (close == std::string::npos) break;
        std::string picture_name = text.substr(at + 2, close - at - 2);
        UpperCaseName(picture_name);
        names.insert(picture_name);
        at = text.find("\x01\"", close + 1);
    }
    return names;
}

std::set<std::string> FilesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

// The archive after a normal end: as built everywhere except in the bookmarks region and
// behind the first two bytes of the results region, where the file now ends.
void ExpectOnlyTheRegionsChanged(const std::string& after) {
    const std::string& before = testing::DemoArchive();
    const DirectoryRecord& bookmarks = Record("BOOKMARK.TXT");
    const DirectoryRecord& search = Record("SEARCH.TXT");
    ASSERT_EQ(after.size(), static_cast<size_t>(search.offset) + 2);
    const size_t bookmarks_at = static_cast<size_t>(bookmarks.offset);
    const size_t behind = static_cast<size_t>(bookmarks.offset + bookmarks.size);
    const size_t search_at = static_cast<size_t>(search.offset);
    // One comparison of each stretch, with the first differing byte named when it fails.
    auto first_difference = [&](size_t from, size_t to) -> std::string {
        for (size_t i = from; i < to; ++i) {
            if (after[i] != before[i]) return "byte " + std::to_string(i) + " changed";
        }
        return "";
    };
    EXPECT_EQ(first_difference(0, bookmarks_at), "");
    EXPECT_EQ(first_difference(behind, search_at), "");
}

// The bookmarks page for the given slots, byte for byte as the region must hold it.
struct Slot {
    int k = 0;
    std::string name;
    int page = 0;
};
std::string BookmarksPage(const std::vector<Slot>& slots) {
    const std::string colour4 = {'\x01', '4'};
    const std::string colour0 = {'\x01', '0'};
    const std::string bookmarks = Utf8ToCodePage("Könyvjelzők");
    std::string page = bookmarks + "\r\n";
    page += std::string(31, ' ') + colour4 + bookmarks + colour0 + "\r\n";
    page += "\r\n\r\n\r\n";
    for (int k = 0; k <= 9; ++k) {
        page += "   " + colour4 + " #" + std::to_string(k) + ": " + colour0;
        for (const Slot& slot : slots) {
            if (slot.k != k) continue;
            std::string p3 = std::to_string(slot.page);
            p3.insert(0, 3 - p3.size(), ' ');
            page += "\x01'" + slot.name + ":" + p3 + "'" + Centred(TitleLine(slot.name)) + ", " +
                    p3 + ". OLDAL\x01\x01";
        }
        page += "\r\n";
    }
    return page;
}

// Page counts of the results pages differ with the demo's texts: taken from the trace line
// "page SEARCH.TXT 1/N ...", 0 when the line is not one.
int ResultsPages(const std::string& line) {
    const std::string_view prefix = "page SEARCH.TXT 1/";
    if (line.compare(0, prefix.size(), prefix) != 0) return 0;
    const size_t digits = line.find_first_not_of("0123456789", prefix.size());
    if (digits == prefix.size() || digits == std::string::npos || line[digits] != ' ') return 0;
    return std::stoi(line.substr(prefix.size(), digits - prefix.size()));
}

// The slot of a bookmark in the settings file, read by its offsets.
void ExpectBookmark(const std::string& settings, int k, const std::string& name, int page,
                    int link) {
    SCOPED_TRACE("slot " + std::to_string(k));
    const size_t at = 2 + 77 * static_cast<size_t>(k);
    ASSERT_EQ(static_cast<uint8_t>(settings[at]), name.size());
    EXPECT_EQ(settings.substr(at + 1, name.size()), name);
    const std::string title = Centred(TitleLine(name));
    ASSERT_EQ(static_cast<uint8_t>(settings[at + 13]), title.size());
    EXPECT_EQ(settings.substr(at + 14, title.size()), title);
    EXPECT_EQ(static_cast<uint8_t>(settings[at + 74]), page & 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(settings[at + 75]), page >> 8);
    EXPECT_EQ(static_cast<uint8_t>(settings[at + 76]), link);
}

// The first start on the demo: no settings yet, so the intro plays; Esc stops it. The
// pictures before and after it wait for a key each.
constexpr char kFirstStart[] = "key Space\nkey Esc\nkey Space\n";

constexpr char kLongSession[] = R"(
# A word found on many pages: results over many pages; through them, to the first hit (the
# foreword), which becomes bookmark 1.
key k
type Karvonel
key Enter
key PgDn
key End
key Home
key Enter
key Alt+1
key Backspace
# A word that is nowhere, then one with accented letters.
key k
type qqxyzzy
key Enter
key k
type völgy
key Enter
# The settlements' overview article (inline picture) through the main menu, and its pages.
key F
key Down
key Enter
key Enter
key PgDn
key PgDn
key Alt+3
key End
key PgUp
key Home
key u
type 4
key Enter
key Alt+0
key F2
# The foreword by its bookmark; its fourth link is the title picture, saved from full screen.
key F
key 1
key Down
key Down
key Down
key Alt+2
key Enter
key F2
# The editor-in-chief's page, with his portrait, saved.
key Up
key Up
key Enter
key F2
# The bookmarks by digit; a digit for the page on screen does nothing.
key 3
key 0
key 0
# The bookmarks page, its first link, back; the boss screen; a refused exit, then leaving.
key `
key Enter
key Backspace
key F10
key Esc
key Esc
key n
key Esc
key i
)";

TEST(DataSafety, LongSessionTouchesOnlyTheTwoRegions) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    auto result = RunHeadless(dir.path(), std::string(kFirstStart) + kLongSession);
    ASSERT_EQ(result.status, 0) << result.terminal;

    // The session went where the script says; without this the checks below could pass on a
    // run that did nothing.
    ASSERT_EQ(result.trace.size(), 36u);
    const int many = ResultsPages(result.trace[4]);
    const int accented = ResultsPages(result.trace[11]);
    EXPECT_GT(many, 1) << result.trace[4];
    EXPECT_GE(accented, 1) << result.trace[11];
    const std::string m = std::to_string(many);
    const std::vector<std::string> expected = {
        "picture OB-VT.PCX",
        "picture TILOS.PCX",
        "picture MENUKEP.PCX",
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page SEARCH.TXT 1/" + m + " link 1 history 1",
        "page SEARCH.TXT 2/" + m + " link 1 history 1",
        "page SEARCH.TXT " + m + "/" + m + " link 1 history 1",
        "page SEARCH.TXT 1/" + m + " link 1 history 1",
        "page B2-00.TXT 1/1 link 1 history 2",
        "page SEARCH.TXT 1/" + m + " link 1 history 1",
        "page SEARCH.TXT 1/1 link 1 history 2",  // no hits: the three header lines only
        "page SEARCH.TXT 1/" + std::to_string(accented) + " link 1 history 3",
        "page FOMENU.TXT 1/1 link 1 history 4",
        "page MENU1.TXT 1/2 link 1 history 5",
        "page B2-01.TXT 1/6 link 1 history 6",
        "page B2-01.TXT 2/6 link 1 history 6",
        "page B2-01.TXT 3/6 link 1 history 6",
        "page B2-01.TXT 6/6 link 1 history 6",
        "page B2-01.TXT 5/6 link 6 history 6",
        "page B2-01.TXT 1/6 link 1 history 6",
        "page B2-01.TXT 4/6 link 1 history 6",
        "page B2-01.TXT 4/6 link 1 history 6",  // saved, and shown again
        "page FOMENU.TXT 1/1 link 1 history 7",
        "page B2-00.TXT 1/1 link 1 history 8",
        "picture ZKARV.PCX",
        "page B2-00.TXT 1/1 link 4 history 8",
        "page VALKO.TXT 1/3 link 1 history 9",
        "page VALKO.TXT 1/3 link 1 history 9",
        "page B2-01.TXT 3/6 link 1 history 10",
        "page B2-01.TXT 4/6 link 1 history 11",
        "page BOOKMARK.TXT 1/1 link 1 history 12",
        "page B2-01.TXT 4/6 link 1 history 13",
        "page BOOKMARK.TXT 1/1 link 1 history 12",
        "picture MENUKEP.PCX",  // back from the boss screen
        "page BOOKMARK.TXT 1/1 link 1 history 12",
        "page BOOKMARK.TXT 1/1 link 1 history 12",  // the exit refused
    };
    EXPECT_EQ(result.trace, expected);
    EXPECT_NE(result.terminal.find("Viszontlátásra!"), std::string::npos) << "the exit text";

    // The archive: as built outside the regions; the bookmarks page over the front of its
    // region and the bytes behind it as they were; of the last results page its first two
    // bytes ("Karvonel" or any later word, the title line starts "Keresés: ").
    const std::string archive = ReadFile(dir / "KARVONEL.DAT");
    ExpectOnlyTheRegionsChanged(archive);
    const DirectoryRecord& bookmarks = Record("BOOKMARK.TXT");
    const std::string page = BookmarksPage(
        {{0, "B2-01.TXT", 4}, {1, "B2-00.TXT", 1}, {2, "B2-00.TXT", 1}, {3, "B2-01.TXT", 3}});
    const std::string region =
        archive.substr(static_cast<size_t>(bookmarks.offset), static_cast<size_t>(bookmarks.size));
    EXPECT_EQ(CodePageToUtf8(Unscrambled(region.substr(0, page.size()))), CodePageToUtf8(page));
    EXPECT_EQ(region.substr(page.size()), DemoEntry("BOOKMARK.TXT").substr(page.size()))
        << "the region behind the generated page is left as it was";
    EXPECT_EQ(Unscrambled(archive.substr(static_cast<size_t>(Record("SEARCH.TXT").offset))), "Ke");

    // The settings: the intro stopped early, the default brightness, the four bookmarks with
    // the link that was selected; the other slots never set, so all zero.
    const std::string settings = ReadFile(dir / "KARVONEL.CFG");
    ASSERT_EQ(settings.size(), 772u);
    EXPECT_EQ(settings[0], 0);
    EXPECT_EQ(static_cast<uint8_t>(settings[1]), 180);
    ExpectBookmark(settings, 0, "B2-01.TXT", 4, 1);
    ExpectBookmark(settings, 1, "B2-00.TXT", 1, 1);
    ExpectBookmark(settings, 2, "B2-00.TXT", 1, 4);
    ExpectBookmark(settings, 3, "B2-01.TXT", 3, 1);
    EXPECT_EQ(settings.substr(2 + 77 * 4), std::string(77 * 6, '\0'));

    // The saved articles as plain text, their portraits and the full-screen picture byte for
    // byte as stored; nothing else in the folder, no temporary file left behind.
    EXPECT_EQ(InlinePictures("B2-01.TXT"), std::set<std::string>{"TAG07.PCX"});
    EXPECT_EQ(InlinePictures("VALKO.TXT"), std::set<std::string>{"TAG01.PCX"});
    for (const char* article : {"B2-01.TXT", "VALKO.TXT"}) {
        std::string saved = ReadFile(dir / article);
        EXPECT_GT(saved.size(), 1000u) << article;
        EXPECT_EQ(saved.find('\x01'), std::string::npos) << article;
        EXPECT_EQ(CodePageToUtf8(saved), CodePageToUtf8(PlainText(article))) << article;
    }
    for (const char* picture : {"TAG07.PCX", "TAG01.PCX", "ZKARV.PCX"}) {
        EXPECT_TRUE(ReadFile(dir / picture) == DemoEntry(picture)) << picture;
    }
    const std::set<std::string> files = {"KARVONEL.DAT", "KARVONEL.CFG", "B2-01.TXT", "TAG07.PCX",
                                         "VALKO.TXT",    "TAG01.PCX",    "ZKARV.PCX"};
    EXPECT_EQ(FilesIn(dir.path()), files);

    // A second start on what the first left: the bookmarks take the reader to their pages
    // with their links (the foreword's picture link), the bookmarks page lists them, a search
    // runs over the cut archive; afterwards archive and settings are exactly as before.
    auto again = RunHeadless(dir.path(), std::string(kFirstStart) +
                                             "key 3\n"
                                             "key 2\n"
                                             "key Enter\n"
                                             "key Space\n"
                                             "key `\n"
                                             "key Down\nkey Down\nkey Down\n"
                                             "key Enter\n"
                                             "key k\ntype Karvonel\nkey Enter\n"
                                             "key Esc\nkey i\n");
    ASSERT_EQ(again.status, 0) << again.terminal;
    const std::vector<std::string> expected_again = {
        "picture OB-VT.PCX",
        "picture TILOS.PCX",
        "picture MENUKEP.PCX",
        "page FOMENU.TXT 1/1 link 1 history 0",
        "page B2-01.TXT 3/6 link 1 history 1",
        "page B2-00.TXT 1/1 link 4 history 2",
        "picture ZKARV.PCX",
        "page B2-00.TXT 1/1 link 4 history 2",
        "page BOOKMARK.TXT 1/1 link 1 history 3",
        "page B2-01.TXT 3/6 link 1 history 4",
        "page SEARCH.TXT 1/" + m + " link 1 history 5",
    };
    EXPECT_EQ(again.trace, expected_again);
    const std::string archive_again = ReadFile(dir / "KARVONEL.DAT");
    ExpectOnlyTheRegionsChanged(archive_again);
    EXPECT_TRUE(archive_again == archive) << "the same bookmarks give the same page";
    EXPECT_EQ(ReadFile(dir / "KARVONEL.CFG"), settings);
    EXPECT_EQ(FilesIn(dir.path()), files);
}

// A settings record as an earlier run might have left it: the intro watched, a brightness of
// its own, a bookmark on the foreword's second link in slot 7, and left-over characters
// behind the lengths that a rewrite from the record would have to keep.
std::string OldSettings() {
    std::string settings(772, '\0');
    settings[0] = 1;
    settings[1] = static_cast<char>(200);
    const size_t at = 2 + 77 * 7;
    const std::string name = "B2-00.TXT";
    settings[at] = static_cast<char>(name.size());
    settings.replace(at + 1, 12, name + "XYZ");
    settings[at + 13] = 4;
    settings.replace(at + 14, 10, "Old title!");
    settings[at + 74] = 1;
    settings[at + 76] = 2;
    for (size_t i = 2 + 77 * 9; i < settings.size(); ++i) settings[i] = static_cast<char>(i);
    return settings;
}

// The save cannot create its new file: a directory stands under the name it writes first.
// The run ends like any unexpected I/O failure, after the exit text; the settings file on
// disk is the old one, or still none.
TEST(DataSafety, AFailedSettingsSaveKeepsTheOldFileWhole) {
    struct Case {
        const char* what;
        bool old_file;
        const char* script;
        const char* first_page;
    };
    const Case cases[] = {
        {"an old settings file", true,
         // The old file is read: no intro, and its bookmark 7 works. Then a new bookmark and a
         // brighter text, which the failed save must not bring to disk.
         "key Space\nkey Space\nkey Space\nkey 7\nkey Alt+5\nkey ]\nkey Esc\nkey i\n",
         "page B2-00.TXT 1/1 link 2 history 1"},
        {"no settings file yet", false,
         "key Space\nkey Esc\nkey Space\nkey Alt+5\nkey Esc\nkey i\n",
         "page FOMENU.TXT 1/1 link 1 history 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        const std::string old = OldSettings();
        if (c.old_file) WriteFile(dir / "KARVONEL.CFG", old);
        // An empty directory under the name the new settings are written to first: the
        // save cannot create its file, and the clean-up must not take the directory.
        std::filesystem::create_directory(dir / "KARVONEL.$$$");

        auto result = RunHeadless(dir.path(), c.script);
        EXPECT_EQ(result.status, 5) << "DOS error 5, access denied";
        EXPECT_NE(std::find(result.trace.begin(), result.trace.end(), c.first_page),
                  result.trace.end())
            << c.first_page;
        // The exit text came first; the report is the last line.
        const size_t farewell = result.terminal.find("Viszontlátásra!");
        const std::string report = "Runtime error 5: file access denied\n";
        EXPECT_NE(farewell, std::string::npos) << result.terminal;
        ASSERT_GE(result.terminal.size(), report.size());
        EXPECT_EQ(result.terminal.substr(result.terminal.size() - report.size()), report)
            << result.terminal;

        if (c.old_file) {
            EXPECT_EQ(ReadFile(dir / "KARVONEL.CFG"), old);
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "KARVONEL.CFG"))
                << "no half-made settings file";
        }
        // What stood in the way is untouched, and the archive went through its normal end.
        EXPECT_TRUE(std::filesystem::is_directory(dir / "KARVONEL.$$$"));
        ExpectOnlyTheRegionsChanged(ReadFile(dir / "KARVONEL.DAT"));
        std::set<std::string> files = {"KARVONEL.DAT", "KARVONEL.$$$"};
        if (c.old_file) files.insert("KARVONEL.CFG");
        EXPECT_EQ(FilesIn(dir.path()), files);
    }
}

// The archive after any end, normal or not: as built outside the two regions; it ends with
// the results region (cut back, or not yet: then with the last results page, which may run
// on behind the region's directory size at the file's end).
void ExpectUnchangedOutsideTheRegions(const std::string& after) {
    const std::string& before = testing::DemoArchive();
    const DirectoryRecord& bookmarks = Record("BOOKMARK.TXT");
    const DirectoryRecord& search = Record("SEARCH.TXT");
    const size_t cut = static_cast<size_t>(search.offset) + 2;
    ASSERT_GE(after.size(), cut);
    const size_t bookmarks_at = static_cast<size_t>(bookmarks.offset);
    const size_t behind = static_cast<size_t>(bookmarks.offset + bookmarks.size);
    const size_t search_at = static_cast<size_t>(search.offset);
    EXPECT_TRUE(after.compare(0, bookmarks_at, before, 0, bookmarks_at) == 0)
        << "changed before the bookmarks region";
    EXPECT_TRUE(after.compare(behind, search_at - behind, before, behind, search_at - behind) == 0)
        << "changed between the regions";
}

// The long session over an old settings file (the intro watched, so the title picture comes
// instead; bookmark 7 of its own), on a disk that fails one read or one write on purpose.
constexpr char kWatchedStart[] = "key Space\nkey Space\nkey Space\n";

struct FaultRun {
    testing::RunResult result;
    std::string settings;
    std::string archive;
    std::map<std::string, std::string> files;  // everything else in the folder
    bool temporary_left = false;
};

FaultRun RunLongSessionOn(const DiskFaults& disk) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    WriteFile(dir / "KARVONEL.CFG", OldSettings());
    FaultRun run;
    run.result = RunHeadless(dir.path(), std::string(kWatchedStart) + kLongSession, {}, {}, disk);
    run.settings = ReadFile(dir / "KARVONEL.CFG");
    run.archive = ReadFile(dir / "KARVONEL.DAT");
    for (const std::string& name : FilesIn(dir.path())) {
        if (name == "KARVONEL.$$$") run.temporary_left = true;
        if (name != "KARVONEL.CFG" && name != "KARVONEL.DAT")
            run.files[name] = ReadFile(dir / name);
    }
    return run;
}

// Which of the operations to fail: every first and last one on each file, and of the rest an
// even spread, so that the runs stay few (each is a whole session under the sanitizers) and
// every kind of file is failed at its start and at its end.
std::vector<uint64_t> Chosen(const std::vector<std::string>& files, size_t spread) {
    std::set<uint64_t> chosen;
    std::map<std::string, std::pair<uint64_t, uint64_t>> bounds;
    for (uint64_t i = 1; i <= files.size(); ++i) {
        auto [it, fresh] = bounds.try_emplace(files[i - 1], i, i);
        if (!fresh) it->second.second = i;
    }
    for (const auto& [name, first_last] : bounds) {
        chosen.insert(first_last.first);
        chosen.insert(first_last.second);
    }
    const uint64_t step = std::max<uint64_t>(1, files.size() / spread);
    for (uint64_t i = 1; i <= files.size(); i += step) chosen.insert(i);
    return {chosen.begin(), chosen.end()};
}

// A settings file is whole when it is the old one or one this session saved: the slots the
// session never set as the old file had them, each slot it set empty or as the clean run left
// it (a bookmark set later than the failure is not there yet).
void ExpectWholeSettings(const std::string& settings, const std::string& clean) {
    const std::string old = OldSettings();
    ASSERT_EQ(settings.size(), 772u);
    if (settings == old) return;
    EXPECT_EQ(settings.substr(0, 2), old.substr(0, 2)) << "intro flag and brightness";
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        const size_t at = 2 + 77 * static_cast<size_t>(k);
        const std::string slot = settings.substr(at, 77);
        if (k <= 3) {
            EXPECT_TRUE(slot == clean.substr(at, 77) || slot == old.substr(at, 77));
        } else {
            EXPECT_EQ(slot, old.substr(at, 77));
        }
    }
}

TEST(DataSafety, EveryFailingReadOrWriteOfALongSessionLosesNothing) {
    // Once without a fault, keeping the name of the file of every read and write.
    DiskFaults record;
    record.record = true;
    const FaultRun clean = RunLongSessionOn(record);
    ASSERT_EQ(clean.result.status, 0) << clean.result.terminal;
    const DiskFaults& counted = clean.result.pc->disk;
    ExpectBookmark(clean.settings, 1, "B2-00.TXT", 1, 1);
    EXPECT_EQ(clean.settings.substr(2 + 77 * 7, 77), OldSettings().substr(2 + 77 * 7, 77));
    const std::set<std::string> written(counted.write_files.begin(), counted.write_files.end());
    // Writes into the archive (results and bookmarks pages, the cut), the three saved
    // articles' texts and pictures, the new settings.
    EXPECT_EQ(written, (std::set<std::string>{"KARVONEL.DAT", "B2-01.TXT", "TAG07.PCX", "VALKO.TXT",
                                              "TAG01.PCX", "ZKARV.PCX", "KARVONEL.$$$"}));
    const std::set<std::string> read(counted.read_files.begin(), counted.read_files.end());
    EXPECT_EQ(read, (std::set<std::string>{"KARVONEL.DAT", "KARVONEL.CFG"}));

    // The first write of the new settings file is the room the save takes at start-up (a
    // failure there is no error: the save then goes the ordinary way); its last one is the
    // save at the end, over the same bytes.
    const auto& writes = counted.write_files;
    const uint64_t reservation = static_cast<uint64_t>(
        std::find(writes.begin(), writes.end(), "KARVONEL.$$$") - writes.begin() + 1);
    const uint64_t save = static_cast<uint64_t>(
        writes.size() -
        (std::find(writes.rbegin(), writes.rend(), "KARVONEL.$$$") - writes.rbegin()));
    ASSERT_LT(reservation, save);
    EXPECT_EQ(reservation, 1u) << "the room is taken before anything else is written";
    EXPECT_TRUE(counted.write_extends[reservation - 1]);
    EXPECT_FALSE(counted.write_extends[save - 1]);

    struct Plan {
        const char* what;
        bool write;
        DiskFaults::Kind kind;
        // Every write that makes a file longer fails, from the chosen one on.
        bool full;
        int status;
        const std::vector<std::string>* files;
        size_t spread;
    };
    const Plan plans[] = {
        {"a write that fails (disk full)", true, DiskFaults::Kind::kFail, false, 101, &writes,
         writes.size()},
        {"a disk that fills up half way through a write", true, DiskFaults::Kind::kShort, false,
         101, &writes, 120},
        {"a disk full from here on", true, DiskFaults::Kind::kNone, true, 101, &writes, 60},
        {"a read that fails", false, DiskFaults::Kind::kFail, false, 100, &counted.read_files, 60},
        {"a read that fails half way", false, DiskFaults::Kind::kShort, false, 100,
         &counted.read_files, 60},
    };
    // Every write fails once at once; of the half-way writes, the full disks and the reads
    // (over a thousand, most of them window loads of the archive) the first and last of each
    // file and an even spread.
    struct Job {
        const Plan* plan;
        uint64_t n;
    };
    std::vector<Job> jobs;
    for (const Plan& plan : plans) {
        for (uint64_t n : Chosen(*plan.files, plan.spread)) jobs.push_back({&plan, n});
    }
    EXPECT_GT(jobs.size(), writes.size() + 200);
    // The runs are independent (a folder and a PC each): a few at a time.
    const size_t at_once = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    for (size_t first = 0; first < jobs.size(); first += at_once) {
        std::vector<std::future<FaultRun>> runs;
        for (size_t j = first; j < std::min(jobs.size(), first + at_once); ++j) {
            DiskFaults disk;
            const Plan& plan = *jobs[j].plan;
            if (plan.full) {
                disk.full_from = jobs[j].n;
            } else {
                (plan.write ? disk.fail_write : disk.fail_read) = jobs[j].n;
                (plan.write ? disk.write_kind : disk.read_kind) = plan.kind;
            }
            runs.push_back(std::async(std::launch::async, RunLongSessionOn, disk));
        }
        for (size_t j = first; j < std::min(jobs.size(), first + at_once); ++j) {
            const Plan& plan = *jobs[j].plan;
            const uint64_t n = jobs[j].n;
            const FaultRun run = runs[j - first].get();
            SCOPED_TRACE(std::string(plan.what) + ": " + (plan.write ? "write " : "read ") +
                         std::to_string(n) + " of " + std::to_string(plan.files->size()) + ", " +
                         (*plan.files)[n - 1]);
            // The operation that ends the run, 0 for none: the chosen one, or on a full disk the
            // first write from there on that needs room, the reservation aside.
            uint64_t failing = n;
            if (plan.full) {
                failing = 0;
                for (uint64_t i = n; i <= writes.size() && !failing; ++i) {
                    if (i != reservation && counted.write_extends[i - 1]) failing = i;
                }
            }
            // A disk full before the reservation leaves the save at the end no room.
            const bool no_room_at_the_end = plan.full && n <= reservation;
            if (plan.write && !plan.full && n == reservation) failing = 0;
            const std::string file = failing ? (*plan.files)[failing - 1] : "";

            if (failing) {
                EXPECT_EQ(run.result.status, plan.status) << run.result.terminal;
                const std::string report = "Runtime error " + std::to_string(plan.status) + ": ";
                EXPECT_NE(run.result.terminal.rfind(report), std::string::npos)
                    << run.result.terminal;
            } else {
                EXPECT_EQ(run.result.status, 0) << run.result.terminal;
            }
            EXPECT_FALSE(run.temporary_left);
            ExpectWholeSettings(run.settings, clean.settings);
            if (!failing && !no_room_at_the_end) {
                EXPECT_EQ(run.settings, clean.settings) << "a normal end";
            } else if (no_room_at_the_end || (!plan.write && file == "KARVONEL.CFG") ||
                       (plan.write && failing == save)) {
                // No room for the save, settings never read, or the save itself failed.
                EXPECT_EQ(run.settings, OldSettings());
            } else if (file != "KARVONEL.DAT") {
                // A saved article or picture that failed: the bookmarks set before the first
                // save are kept.
                ExpectBookmark(run.settings, 0, "B2-01.TXT", 4, 1);
                ExpectBookmark(run.settings, 1, "B2-00.TXT", 1, 1);
                ExpectBookmark(run.settings, 3, "B2-01.TXT", 3, 1);
            }
            // Every file the session saved is whole (as the clean run wrote it) or not there.
            for (const auto& [name, bytes] : run.files) {
                ASSERT_TRUE(clean.files.count(name)) << name;
                EXPECT_TRUE(bytes == clean.files.at(name)) << name << " is partial";
            }
            ExpectUnchangedOutsideTheRegions(run.archive);
        }
    }
}

}  // namespace
}  // namespace karvonel
