// The search and its results page, checked on the bytes it leaves in a small archive.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "support/test_support.h"
#include "viewer/bookmarks_page.h"
#include "viewer/search.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr uint8_t kKey = 0x6B;
constexpr int32_t kPreamble = 100;
constexpr int32_t kRegionSize = 10000;

struct Entry {
    std::string name;
    std::string text;  // plain bytes; text entries are stored scrambled
    uint16_t pages = 1;
    int32_t claimed_size = -1;  // the directory's size when it differs from the text's
};

// The text of an entry: a title line, then the body lines, each ended by CR LF.
std::string Text(const std::string& title, const std::vector<std::string>& lines) {
    std::string text = title + "\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Body lines for `pages` pages of 18 lines: `first_line` on the first line of every page from
// `from_page` on, every other line empty.
std::vector<std::string> Pages(int pages, const std::string& first_line, int from_page = 1) {
    std::vector<std::string> lines;
    for (int page = 1; page <= pages; ++page) {
        lines.push_back(page >= from_page ? first_line : "");
        for (int i = 2; i <= 18; ++i) lines.emplace_back();
    }
    return lines;
}

// The header of a results page for `word` as typed: "Keresés: " (é is 0x82), the heading in
// colour 4 after 32 spaces, and the blank line.
std::string ResultsHeader(const std::string& word) {
    return "Keres\x82s: " + word + "\r\n" + std::string(32, ' ') +
           "\x01"
           "4"
           "Keres\x82s: " +
           word +
           "\x01"
           "0"
           "\r\n"
           "\r\n";
}

class Search : public ::testing::Test {
  protected:
    // Lays out the entries from byte 100 with SEARCH.TXT (10000 bytes of 'Z') behind them,
    // unless the list names its own SEARCH.TXT.
    void Build(std::vector<Entry> entries) {
        bool has_region = false;
        for (const Entry& e : entries) has_region |= e.name == "SEARCH.TXT";
        if (!has_region) entries.push_back({"SEARCH.TXT", std::string(kRegionSize, 'Z'), 0});
        std::string file(kPreamble, 'P');
        Directory& d = archive_.directory;
        d = Directory{};
        d.key = kKey;
        int32_t offset = kPreamble;
        for (const Entry& e : entries) {
            int32_t size =
                e.claimed_size >= 0 ? e.claimed_size : static_cast<int32_t>(e.text.size());
            d.records.push_back(DirectoryRecord{e.name, offset, size, e.pages});
            offset += size;
            bool text = EntryExtension(e.name) == "TXT";
            for (char c : e.text) file += text ? static_cast<char>(c ^ kKey) : c;
        }
        WriteFile(dir_ / "KARVONEL.DAT", file);
        pc_->current_directory = dir_.path();
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(*pc_, "KARVONEL.DAT", &error));
        archive_.entry_window.assign(kWindowSize, 0);
    }

    std::string FileBytes() const { return ReadFile(dir_ / "KARVONEL.DAT"); }

    // The results page as the directory now describes it, unscrambled from the file.
    std::string ResultsPage() const {
        const DirectoryRecord& r = archive_.directory[FindEntry(archive_.directory, "SEARCH.TXT")];
        std::string bytes =
            FileBytes().substr(static_cast<size_t>(r.offset), static_cast<size_t>(r.size));
        EXPECT_EQ(bytes.size(), static_cast<size_t>(r.size)) << "the file holds the whole page";
        for (char& c : bytes) c = static_cast<char>(c ^ kKey);
        return bytes;
    }

    // The hit lines of the results page for `word`, each with its CR LF.
    std::vector<std::string> HitLines(const std::string& word) const {
        std::string page = ResultsPage();
        std::string header = ResultsHeader(word);
        EXPECT_EQ(page.substr(0, header.size()), header);
        std::vector<std::string> lines;
        size_t at = std::min(header.size(), page.size());
        while (at < page.size()) {
            size_t end = page.find("\r\n", at);
            end = end == std::string::npos ? page.size() : end + 2;
            lines.push_back(page.substr(at, end - at));
            at = end;
        }
        return lines;
    }

    const DirectoryRecord& Results() const {
        return archive_.directory[FindEntry(archive_.directory, "SEARCH.TXT")];
    }

    TempDir dir_;
    std::unique_ptr<Pc> pc_ = std::make_unique<Pc>();
    Archive archive_;
};

TEST(SearchLines, CentredTitle) {
    struct Case {
        size_t length, before, after;
    };
    // (52 - L) div 2 either side, one more behind an odd title; longer titles are cut to 52.
    const Case cases[] = {{0, 26, 26},  {1, 25, 26}, {10, 21, 21},
                          {11, 20, 21}, {51, 0, 1},  {52, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string title(c.length, 'T');
        EXPECT_EQ(CentredTitle(title),
                  std::string(c.before, ' ') + title + std::string(c.after, ' '));
    }
    std::string long_title;
    for (int i = 0; i < 300; ++i) long_title += static_cast<char>('A' + i % 26);
    EXPECT_EQ(CentredTitle(long_title), long_title.substr(0, 52));
    EXPECT_EQ(CentredTitle(long_title.substr(0, 53)), long_title.substr(0, 52));
}

TEST_F(Search, EmptyWordGivesOnlyTheHeader) {
    // NUL bytes and every other byte value: an empty word must match none of them.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    Build({{"A.TXT", Text("T", {all, std::string(40, '\0'), "kert"}), 1}});
    SearchArchive(archive_, "");
    const std::string header =
        "Keres\x82s: \r\n"
        "                                \x01"
        "4Keres\x82s: \x01"
        "0\r\n"
        "\r\n";
    EXPECT_EQ(ResultsPage(), header);
    EXPECT_EQ(Results().size, static_cast<int32_t>(header.size()));
    EXPECT_EQ(Results().pages, 1);
    EXPECT_EQ(archive_.page_byte_count, static_cast<int32_t>(header.size()));
    // The rest of the region keeps the bytes of the page before.
    std::string file = FileBytes();
    size_t behind = static_cast<size_t>(Results().offset) + header.size();
    EXPECT_EQ(file.size(), static_cast<size_t>(Results().offset + kRegionSize));
    EXPECT_EQ(file[behind], static_cast<char>('Z' ^ kKey));
    EXPECT_EQ(file.back(), static_cast<char>('Z' ^ kKey));
}

TEST_F(Search, MatchingRules) {
    struct Case {
        const char* what;
        std::string body;
        std::string word;
        int hits;  // 0: no line
    };
    const std::string fifty = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
    const Case cases[] = {
        {"the failing byte is not a new start", "AAB", "AB", 0},
        {"a match after a different byte", "xAB", "AB", 1},
        {"a longer partial match", "AAAB", "AAB", 0},
        {"matches do not overlap", "AAAA", "AA", 2},
        {"small letters find any case", "KERT Kert kert kErT", "kert", 4},
        {"accented letters only match themselves", "\xB5R", "\xA0r", 0},  // ÁR, ár
        {"an accented letter matches itself", "\xA0R \xA0r", "\xA0r", 2},
        {"inside a link's markup", "\x01'KERT.TXT'here\x01\x01", "kert", 1},
        {"a word of 50 characters", "x" + fifty + "x", fifty, 1},
        {"a counter stops at its limit", std::string(70000, 'a'), "A", 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({{"A.TXT", Text("Title", {c.body}), 1}});
        SearchArchive(archive_, c.word);
        std::vector<std::string> lines = HitLines(c.word);
        if (c.hits == 0) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            std::string tail = ": " + std::to_string(c.hits) + " tal\xA0lat\r\n";
            EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail);
        }
    }
}

// The counts per page as the walk defines them, byte by byte: a line end counts whatever else
// happens, letters a to z match either case, the byte that breaks a partial match is not
// tried again, a hit belongs to the page of its last byte and the title line to no page.
std::map<int, int> CountsByteByByte(const std::string& text, const std::string& word) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    std::map<int, int> counts;
    int lines = 0;
    size_t k = 0;
    for (char b : text) {
        const char c = upper(b);
        if (c == '\r') ++lines;
        if (c == upper(word[k])) {
            if (++k == word.size()) {
                const int page = (lines + 17) / 18;
                if (page >= 1) ++counts[page];
                k = 0;
            }
        } else {
            k = 0;
        }
    }
    return counts;
}

TEST_F(Search, AgreesWithAByteByByteWalkAcrossWindows) {
    // Long texts made of few bytes, so that starts, partial matches, matches broken by a line
    // end and matches across the 20000-byte window's edges are all frequent.
    const std::string alphabet = "kKaArv\r\n x";
    uint32_t seed = 12345;
    std::string text = "Title kak\r\n";
    while (text.size() < 65000) {
        seed = seed * 1103515245u + 12345u;
        text += alphabet[(seed >> 16) % alphabet.size()];
    }
    for (const std::string word : {"k", "KA", "kak", "kArv", "aa", "a\r", "x k"}) {
        SCOPED_TRACE(word);
        Build({{"A.TXT", text, 1000}});
        SearchArchive(archive_, word);
        std::map<int, int> found;
        for (const std::string& line : HitLines(word)) {
            const size_t colon = line.find(':');
            const size_t quote = line.find('\'', colon);
            const size_t count = line.rfind(": ");
            found[std::stoi(line.substr(colon + 1, quote - colon - 1))] =
                std::stoi(line.substr(count + 2));
        }
        const std::map<int, int> expected = CountsByteByByte(text, word);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(found, expected);
    }
}

// The hits per page a results page lists, from its hit lines.
std::map<int, int> FoundCounts(const std::vector<std::string>& lines, const std::string& name) {
    std::map<int, int> found;
    for (const std::string& line : lines) {
        if (line.compare(2, name.size() + 1, name + ":") != 0) continue;
        const size_t colon = line.find(':');
        const size_t quote = line.find('\'', colon);
        const size_t count = line.rfind(": ");
        found[std::stoi(line.substr(colon + 1, quote - colon - 1))] =
            std::stoi(line.substr(count + 2));
    }
    return found;
}

// A long text of few bytes, made from `seed`, with `planted` and parts of it put in here and
// there, so that long words have whole and broken matches too.
std::string FewBytes(const std::string& alphabet, size_t size, uint32_t seed,
                     const std::string& planted = "") {
    std::string text = "Title kak\r\n";
    for (size_t n = 0; text.size() < size; ++n) {
        seed = seed * 1103515245u + 12345u;
        if (!planted.empty() && n % 500 == 499) {
            text += planted.substr(0, planted.size() - n / 500 % 3);
        } else {
            text += alphabet[(seed >> 16) % alphabet.size()];
        }
    }
    return text;
}

TEST_F(Search, EveryWidthAgreesWithAByteByByteWalk) {
    // Texts of several hundred kilobytes, read in big blocks: possible starts crowding around
    // block edges, long runs of a word's first letter (where whether a place begins a match
    // depends on bytes far before it), words of every length up to 50, words with line ends.
    std::string runs = Text("Runs", {});
    for (int i = 0; runs.size() < 300000; ++i) {
        runs += std::string(static_cast<size_t>(1 + (i * 37) % 300), 'k');
        runs += i % 3 == 0 ? "kar" : i % 3 == 1 ? "Ka\r\nk" : "KaKaKarv";
    }
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"few letters",
         FewBytes("kKaArv\r\n x", 400000, 12345, "KarvKarv"),
         {"k", "KA", "kak", "kArv", "aa", "a\r", "x k", "kakak", "karvkarv"}},
        {"mostly k", FewBytes("kkkkkkkKaa\r", 300000, 777), {"kka", "kkkkkkka", "ka\rk"}},
        {"runs of k",
         runs,
         {"kar", "kkar", "kaka", "kakakarv", std::string(49, 'k') + "a", std::string(50, 'k')}},
        {"word of fifty",
         FewBytes("abababab\r", 200000, 99,
                  std::string(51, 'a') + "abababababababababababababababababababababababab"),
         {"abababababababababababababababababababababababab", std::string(50, 'a')}},
    };
    for (const Case& c : cases) {
        for (const std::string& word : c.words) {
            for (const SearchWidth width :
                 {SearchWidth::kWidest, SearchWidth::k16, SearchWidth::kByteByByte}) {
                SCOPED_TRACE(c.name + ", word " + word + ", width " +
                             std::to_string(static_cast<int>(width)));
                Build({{"A.TXT", c.text, 1000}});
                SearchArchive(archive_, word, width);
                std::map<int, int> expected = CountsByteByByte(c.text, word);
                std::erase_if(expected, [](const auto& hit) { return hit.first > 1000; });
                EXPECT_FALSE(expected.empty());
                EXPECT_EQ(FoundCounts(HitLines(word), "A.TXT"), expected);
            }
        }
    }
}

TEST_F(Search, ATextWhereTheResultsGoSeesTheLinesWrittenBeforeIt) {
    // With the results region in front of a text, the hit lines of the entries before that
    // text are in the file when it is walked, and it is searched as it then stands.
    std::vector<std::string> body = Pages(1, "kert");
    const std::string b_text = Text("Bee", Pages(3, "a kert here"));
    Build({{"A.TXT", Text("A kert", body), 1},
           {"SEARCH.TXT", std::string(40, 'Z'), 0, 40},
           {"B.TXT", b_text, 3}});
    SearchArchive(archive_, "kert");
    const std::vector<std::string> lines = HitLines("kert");
    ASSERT_FALSE(lines.empty());
    // What B.TXT held when it was walked: the header and A.TXT's line over its first bytes.
    std::string written = ResultsHeader("kert");
    for (const std::string& line : lines) {
        if (line.compare(0, 7, "\x01'A.TXT") == 0) written += line;
    }
    ASSERT_GT(written.size(), 40u);
    std::string seen = written.substr(40);
    if (seen.size() < b_text.size()) seen += b_text.substr(seen.size());
    seen.resize(b_text.size());
    std::map<int, int> expected = CountsByteByByte(seen, "kert");
    std::erase_if(expected, [](const auto& hit) { return hit.first > 3; });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(FoundCounts(lines, "B.TXT"), expected);
    EXPECT_EQ(FoundCounts(lines, "A.TXT"), (std::map<int, int>{{1, 1}}));
}

TEST_F(Search, ThreeHitsOnTheSecondPage) {
    std::vector<std::string> body = Pages(2, "");
    body[18] = "a kert";      // page 2, line 1
    body[20] = "Kert, KERT";  // page 2, line 3
    Build({{"B2-01-03.TXT", Text("Kert", body), 2}});
    SearchArchive(archive_, "kert");
    const std::string line =
        "\x01'B2-01-03.TXT:2'"
        "                        Kert                        "
        "  2.OLDAL\x01\x01: 3 tal\xA0lat\r\n";
    ASSERT_EQ(HitLines("kert"), std::vector<std::string>{line});
    EXPECT_EQ(Results().size, static_cast<int32_t>(ResultsHeader("kert").size() + line.size()));
    EXPECT_EQ(Results().pages, 1);
}

TEST_F(Search, PageOfAHit) {
    // Lines 18 and 19 of the body lie on pages 1 and 2; the title line is on no page.
    std::vector<std::string> body = Pages(2, "");
    body[17] = "kert";
    Build({{"A.TXT", Text("kert", body), 2}, {"B.TXT", Text("kert kert", {"nothing"}), 1}});
    SearchArchive(archive_, "kert");
    std::vector<std::string> lines = HitLines("kert");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 10), "\x01'A.TXT:1'");

    body[17] = "";
    body[18] = "kert";
    Build({{"A.TXT", Text("T", body), 2}});
    SearchArchive(archive_, "kert");
    lines = HitLines("kert");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 10), "\x01'A.TXT:2'");
}

TEST_F(Search, DirectoryOrderAndEntriesLeftOut) {
    std::vector<std::string> two = Pages(3, "");
    two[36] = "kert";  // page 3
    two[0] = "kert";   // page 1
    two[19] = "kert";  // page 2, beyond the directory's page count of the entry below
    Build({
        {"A.TXT", Text("Alpha", two), 1},
        {"PIC.PCX", "kert kert", 0},
        {"KILEP.TXT", Text("Exit", {"kert"}), 1},
        {"B.TXT", Text("Beta", two), 3},
        {"BOOKMARK.TXT", Text("Marks", {"kert"}), 0},
        {"DATA.BIN", "\r\nkert", 1},
        // Found only if the search walked its own page, whose header holds the word.
        {"SEARCH.TXT", std::string(kRegionSize, 'Z'), 1},
    });
    SearchArchive(archive_, "kert");
    std::vector<std::string> lines = HitLines("kert");
    std::vector<std::string> targets;
    for (const std::string& line : lines) targets.push_back(line.substr(2, line.find('\'', 2) - 2));
    EXPECT_EQ(targets, (std::vector<std::string>{"A.TXT:1", "B.TXT:1", "B.TXT:2", "B.TXT:3"}));
}

TEST_F(Search, BookmarksPageIsSearchedOnceGenerated) {
    // The region still holds an older page that has the word; it has no pages yet.
    std::string old = Text("Old", {"kert"});
    old.resize(kRegionSize, ' ');
    Build({{"BOOKMARK.TXT", old, 0}});
    std::array<BookmarkRecord, 10> bookmarks{};
    bookmarks[2].SetName("KERT.TXT");
    bookmarks[2].SetTitle("Kert");
    bookmarks[2].SetPage(4);
    SearchArchive(archive_, "kert");
    EXPECT_TRUE(HitLines("kert").empty()) << "no pages before the page is generated";
    BuildBookmarksPage(archive_, bookmarks);
    SearchArchive(archive_, "kert");
    std::vector<std::string> lines = HitLines("kert");
    ASSERT_EQ(lines.size(), 1u);
    // Two hits on the line of slot 2: in the link's target and in its visible title.
    EXPECT_EQ(lines[0].substr(0, 17), "\x01'BOOKMARK.TXT:1'");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 13), ": 2 tal\xA0lat\r\n");
}

TEST_F(Search, ResultPagesFromTheNumberOfHitLines) {
    // Heading, blank line and 16 hit lines fill the first page exactly.
    for (uint16_t pages : {16, 17}) {
        SCOPED_TRACE(pages);
        Build({{"A.TXT", Text("T", Pages(17, "kert")), pages}});
        SearchArchive(archive_, "kert");
        EXPECT_EQ(HitLines("kert").size(), pages);
        EXPECT_EQ(Results().pages, pages == 16 ? 1 : 2);
    }
}

TEST_F(Search, TitlesInTheHitLine) {
    struct Case {
        std::string title;
        std::string line;
    };
    std::string long_title;
    for (int i = 0; i < 300; ++i) long_title += static_cast<char>('a' + i % 26);
    const Case cases[] = {
        {"0123456789",
         "\x01'A.TXT:1'                     0123456789                     "
         "  1.OLDAL\x01\x01: 1 tal\xA0lat\r\n"},
        {"0123456789A",
         "\x01'A.TXT:1'                    0123456789A                     "
         "  1.OLDAL\x01\x01: 1 tal\xA0lat\r\n"},
        // A title line of 300 bytes: the first 52 stand in the line, which keeps its end.
        {long_title,
         "\x01'A.TXT:1'abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"
         "  1.OLDAL\x01\x01: 1 tal\xA0lat\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.size());
        Build({{"A.TXT", Text(c.title, {"#"}), 1}});
        SearchArchive(archive_, "#");
        EXPECT_EQ(HitLines("#"), std::vector<std::string>{c.line});
    }
}

TEST_F(Search, LongResultsExtendTheFile) {
    Build({{"BIG.TXT", Text("Big", Pages(150, "kert")), 150}});
    const uint64_t nominal_end = static_cast<uint64_t>(Results().offset + kRegionSize);
    SearchArchive(archive_, "kert");
    EXPECT_GT(Results().size, kRegionSize);
    EXPECT_EQ(FileBytes().size(), static_cast<size_t>(Results().offset + Results().size));
    EXPECT_GT(FileBytes().size(), nominal_end);
    std::vector<std::string> lines = HitLines("kert");
    ASSERT_EQ(lines.size(), 150u);
    EXPECT_EQ(lines.back(),
              "\x01'BIG.TXT:150'                        Big                         "
              "  150.OLDAL\x01\x01: 1 tal\xA0lat\r\n");
    EXPECT_EQ(Results().pages, 9);  // 152 lines
}

TEST_F(Search, PagesBeyondTheHitTableAreNotCounted) {
    // Pages 1000 and 1001 hold the word; the directory claims 1500 pages. The text is far
    // longer than one window.
    Build({{"HUGE.TXT", Text("Huge", Pages(1001, "kert", 1000)), 1500}});
    SearchArchive(archive_, "kert");
    std::vector<std::string> lines = HitLines("kert");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 15), "\x01'HUGE.TXT:1000");
}

TEST_F(Search, WalkEndsWhereTheFileEnds) {
    // The directory claims some two thousand million bytes that the file does not hold.
    Build({
        {"SEARCH.TXT", std::string(kRegionSize, 'Z'), 0},
        {"CUT.TXT", Text("Cut", {"kert"}), 1, 2000000000},
    });
    SearchArchive(archive_, "kert");
    std::vector<std::string> lines = HitLines("kert");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 11), "\x01'CUT.TXT:1");
}

TEST_F(Search, WordIsTakenUpToFiftyCharacters) {
    const std::string fifty(50, 'w');
    Build({{"A.TXT", Text("T", {fifty}), 1}});
    SearchArchive(archive_, fifty + "xyz");
    // The header shows the word as typed, cut at 50, and the cut word is what is found.
    EXPECT_EQ(HitLines(fifty).size(), 1u);
    EXPECT_EQ(ResultsPage().substr(0, 61),
              "Keres\x82s: wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\r\n");
}

TEST_F(Search, WithoutAResultsRegionNothingIsWritten) {
    Build({{"A.TXT", Text("T", {"kert"}), 1}, {"RESULTS.TXT", std::string(50, 'Z'), 0}});
    archive_.directory.records.pop_back();  // the region Build added
    const std::string before = FileBytes();
    SearchArchive(archive_, "kert");
    EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace karvonel
