// The demo almanac's texts against the directory they are built for: every text entry must
// be exactly as long as its row says, reach exactly its page count in the viewer, and keep
// to the markup the reader understands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/directory.h"
#include "pc/codepage.h"
#include "tools/demo/demo.h"
#include "tools/demo/text/kit.h"

namespace karvonel {
namespace {

// These two entries carry a page count of 0 and are mostly a run of zero bytes behind their end
// mark, so the page, line and markup checks below pass over them.
bool IsRegion(std::string_view name) { return name == "BOOKMARK.TXT" || name == "SEARCH.TXT"; }

// The pages a reader can reach, walked the way the page layout walks an entry: the title up
// to the first CR and the byte after it, then rows of 18 lines; a page is full when row 18
// stands on a CR, and the next page exists when a byte follows that CR and its LF. The
// markup's 0x01 sequences are stepped over as the layout steps over them.
int PagesAsTheViewerCounts(const std::string& entry) {
    const size_t size = entry.size();
    // Positions outside the entry read as 0, which matches no markup or CR test. The walk can
    // therefore look at the byte after an 0x01 that ends the entry without a bounds check of its
    // own.
    auto byte = [&entry](size_t position) -> uint8_t {  // entry positions count from 1
        return position >= 1 && position <= entry.size() ? static_cast<uint8_t>(entry[position - 1])
                                                         : 0;
    };
    size_t position = 1;
    while (position <= size && byte(position) != 0x0D) ++position;
    // Steps over the title's CR and LF. An entry without any CR leaves the position beyond its
    // end, so the row loop does not run and the answer is one page.
    position += 2;
    int pages = 1;
    while (true) {
        int row = 1;
        bool stopped_on_row_18 = false;
        while (position <= size) {
            // This test has to come before the general CR case: the CR that closes row 18 is left
            // unconsumed, so the next-page rule below can look at what stands behind it. Text on
            // row 18 itself is still stepped over first.
            if (row == 18 && byte(position) == 0x0D) {
                stopped_on_row_18 = true;
                break;
            }
            uint8_t b = byte(position);
            if (b == 0x01) {
                ++position;
                uint8_t c = byte(position);
                // An 0x01 followed by another 0x01 or by '0' to '4' is a two-byte sequence. After
                // any other byte that is not a quote, just the 0x01 is consumed, so a CR right
                // behind it still counts as a row end.
                if (c == 0x01 || (c >= '0' && c <= '4')) {
                    ++position;
                } else if (c == '"' || c == '\'') {
                    // Runs to the matching quote and then past it, so a CR inside the quotes adds
                    // no row. With no closing quote the position passes the end of the entry, and
                    // the count stops at the pages found so far.
                    do {
                        ++position;
                    } while (position <= size && byte(position) != c);
                    ++position;
                }
            } else if (b == 0x0D) {
                ++row;
                position += 2;
            } else {
                ++position;
            }
        }
        // The position counts from 1 and stands on row 18's CR, so the LF is at position + 1 and a
        // further byte exists when position + 1 < size. In an entry of 100 bytes with that CR at
        // 99, the LF is the last byte and no page follows; with the CR at 98, byte 100 opens
        // another page.
        if (!stopped_on_row_18 || !(position + 1 < size)) return pages;
        position += 2;
        ++pages;
    }
}

struct Line {
    // A view into the entry given to LinesOf, so that string must outlive the line and stay
    // unchanged.
    std::string_view bytes;
    bool title = false;
};

// Splits at CR LF pairs and drops whatever follows the last pair, which keeps the end mark from
// showing up as a line: "T\r\nab\r\n\x1A" gives "T" and "ab". The first line is the title, even
// when it is empty.
std::vector<Line> LinesOf(const std::string& entry) {
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t i = 0; i + 1 < entry.size(); ++i) {
        if (entry[i] == '\r' && entry[i + 1] == '\n') {
            lines.push_back({std::string_view(entry).substr(start, i - start), start == 0});
            start = i + 2;
            // Together with the loop's own step this moves past the LF, to the start of the next
            // line.
            ++i;
        }
    }
    return lines;
}

struct Markup {
    struct LinkTarget {
        std::string target;
        // 0 when the link names no page; the directory check then skips its page test.
        int page = 0;
    };
    std::vector<LinkTarget> links;
    std::vector<std::string> pictures;
};

// The links and inline pictures of an entry, read as the layout reads them (upper case,
// the page after a colon, leading spaces skipped).
Markup MarkupOf(const std::string& entry) {
    Markup markup;
    for (size_t i = 0; i + 1 < entry.size(); ++i) {
        if (entry[i] != '\x01') continue;
        char c = entry[i + 1];
        if (c != '\'' && c != '"') continue;
        size_t close = entry.find(c, i + 2);
        // A sequence without its closing quote ends the reading; what was found before it is still
        // returned.
        if (close == std::string::npos) break;
        std::string inside = entry.substr(i + 2, close - i - 2);
        // Folds plain ASCII letters alone, so accented code page bytes keep their value.
        for (char& ch : inside) {
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        }
        if (c == '"') {
            markup.pictures.push_back(inside);
        } else {
            Markup::LinkTarget link;
            size_t colon = inside.find(':');
            link.target = inside.substr(0, colon);
            if (colon != std::string::npos) {
                std::string page = inside.substr(colon + 1);
                size_t digits = page.find_first_not_of(' ');
                // For "X.TXT:  3" the part behind the colon is "  3", the first non-blank is at 2,
                // and the page is 3. Nothing but spaces gives 0, while a page that does not start
                // with a number makes stoi throw and fails the test.
                link.page = digits == std::string::npos ? 0 : std::stoi(page.substr(digits));
            }
            markup.links.push_back(link);
        }
        // Goes on behind the closing quote, so nothing inside the quotes is taken for the start of
        // another sequence.
        i = close;
    }
    return markup;
}

int VisibleColumns(std::string_view line) { return demo::text::VisibleWidth(line); }

// Every text of the directory, made once for the whole suite: the almanac is five and a
// half megabytes, and the checks below only read it.
class DemoTextTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Directory compiled = CompiledDirectory();
        // One slot more than there are entries, so a directory number, which starts at 1, is the
        // index itself. Slot 0 and the slots of entries that are not TXT stay empty strings.
        texts_ = new std::vector<std::string>(static_cast<size_t>(compiled.Count() + 1));
        for (int n = 1; n <= compiled.Count(); ++n) {
            const DirectoryRecord& record = compiled[n];
            if (EntryExtension(record.name) != "TXT") continue;
            (*texts_)[static_cast<size_t>(n)] =
                demo::DemoText(record.name, static_cast<uint32_t>(record.size), record.pages);
        }
    }
    static void TearDownTestSuite() {
        delete texts_;
        texts_ = nullptr;
    }
    // The number must lie between 0 and the directory's count, as the index is not checked. The
    // reference points into the shared vector and ends with the suite.
    const std::string& TextOf(int n) const { return (*texts_)[static_cast<size_t>(n)]; }

    // Made anew for each test, as gtest builds a fresh fixture every time; its entry numbers match
    // the shared texts because both come from CompiledDirectory().
    Directory directory = CompiledDirectory();
    static std::vector<std::string>* texts_;
};

std::vector<std::string>* DemoTextTest::texts_ = nullptr;

TEST_F(DemoTextTest, EveryTextEntryHasItsSizePagesAndLineEnds) {
    int texts = 0;
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        if (EntryExtension(record.name) != "TXT") continue;
        ++texts;
        SCOPED_TRACE(record.name);
        const std::string& text = TextOf(n);
        // Stops the test on a wrong size, since the checks below look at the first and last bytes
        // of the text.
        ASSERT_EQ(text.size(), static_cast<size_t>(record.size));
        if (IsRegion(record.name)) {
            EXPECT_EQ(record.pages, 0);
            continue;
        }
        // The count is checked twice, by this file's own walk and by the demo's ViewerPageCount,
        // so an error in one of them cannot hide behind the other.
        EXPECT_EQ(PagesAsTheViewerCounts(text), record.pages);
        EXPECT_EQ(demo::text::ViewerPageCount(text), record.pages);
        // CR and LF only ever come as a pair.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                // An assertion rather than an expectation, because the next line reads the byte at
                // i + 1.
                ASSERT_LT(i + 1, text.size());
                EXPECT_EQ(text[i + 1], '\n') << "at byte " << i;
            }
            if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "at byte " << i;
            }
        }
        if (record.name == "KILEP.TXT") {
            // Printed on the console byte for byte: plain lines that end the text.
            EXPECT_EQ(text.find('\x01'), std::string::npos);
            EXPECT_EQ(text.find('\x1A'), std::string::npos);
            EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        } else {
            EXPECT_EQ(text.back(), '\x1A');
            // The first end mark found is the last byte, so there is exactly one and no text lies
            // behind it.
            EXPECT_EQ(text.find('\x1A'), text.size() - 1);
        }
    }
    // The two writable regions are included, as the counter goes up before they are skipped. The
    // fixed total also keeps the loop from passing with entries left out by the extension filter.
    EXPECT_EQ(texts, 146);
}

TEST_F(DemoTextTest, LinesFitTheScreenAndHoldNoLeftovers) {
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        if (EntryExtension(record.name) != "TXT" || IsRegion(record.name)) continue;
        SCOPED_TRACE(record.name);
        const std::string& text = TextOf(n);
        std::vector<Line> lines = LinesOf(text);
        ASSERT_FALSE(lines.empty());
        const Line& title = lines.front();
        EXPECT_GT(title.bytes.size(), 0u);
        // The title's limit is in bytes, which is enough because the next check allows no markup
        // in it. The lines below are measured by their visible width instead.
        EXPECT_LE(title.bytes.size(), 52u);
        EXPECT_EQ(title.bytes.find('\x01'), std::string_view::npos) << "markup in the title";
        for (const Line& line : lines) {
            EXPECT_LE(VisibleColumns(line.bytes), 78) << std::string(line.bytes);
        }
        // Template syntax and the page placeholder never reach a page; no control byte
        // other than the markup's 0x01 and the end mark either.
        for (char c : text) {
            EXPECT_TRUE(c != '{' && c != '}' && c != '|' && c != '\x02' && c != '\x03') << text;
            // Where char is signed, accented code page letters are negative and would fail the
            // comparison with 0x20.
            unsigned char b = static_cast<unsigned char>(c);
            EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == 0x01 || b == 0x1A);
        }
    }
}

TEST_F(DemoTextTest, LinksAndPicturesNameEntriesOfTheDirectory) {
    int links = 0;
    int pictures = 0;
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        if (EntryExtension(record.name) != "TXT" || IsRegion(record.name)) continue;
        SCOPED_TRACE(record.name);
        Markup markup = MarkupOf(TextOf(n));
        for (const Markup::LinkTarget& link : markup.links) {
            int target = FindEntry(directory, link.target);
            ASSERT_GT(target, 0) << link.target;
            // A link without a page may name an entry of any kind. One with a page must lead to a
            // text, and to a page that text has.
            if (link.page > 0) {
                EXPECT_EQ(EntryExtension(link.target), "TXT") << link.target;
                EXPECT_LE(link.page, directory[target].pages) << link.target << ":" << link.page;
            }
            ++links;
        }
        for (const std::string& picture : markup.pictures) {
            int target = FindEntry(directory, picture);
            ASSERT_GT(target, 0) << picture;
            EXPECT_EQ(EntryExtension(picture), "PCX");
            ++pictures;
        }
    }
    // Floors that fail the test if MarkupOf stops finding sequences; without them the loops above
    // would pass with nothing to check.
    EXPECT_GT(links, 1000);
    EXPECT_GE(pictures, 10);
}

TEST_F(DemoTextTest, MenusReachTheSectionsAndTheHelpDescribesTheKeys) {
    // The lambda returns a copy of the text, since its deduced return type drops the reference.
    auto text_of = [this](std::string_view name) { return TextOf(FindEntry(directory, name)); };
    Markup menu = MarkupOf(text_of("FOMENU.TXT"));
    std::vector<std::string> targets;
    for (const auto& link : menu.links) targets.push_back(link.target);
    for (const char* wanted : {"MENU1.TXT", "MENU5.TXT", "MENU9.TXT", "MENU0.TXT", "B2-00.TXT",
                               "PROGRAM.TXT", "BOOKMARK.TXT"}) {
        EXPECT_NE(std::find(targets.begin(), targets.end(), wanted), targets.end()) << wanted;
    }
    // The texts are stored in the code page, while the key names below are UTF-8 literals, some
    // with accented letters.
    std::string help = CodePageToUtf8(text_of("PROGRAM.TXT"));
    for (const char* key : {"PgDn", "PgUp", "Home", "End", "Enter", "Backspace", "F1", "F2", "F10",
                            "Esc", "Alt+0", "0 ... 9", "`", "[ és ]"}) {
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
}

TEST_F(DemoTextTest, SameBytesEveryTime) {
    for (const char* name :
         {"B2-01-00.TXT", "B2-09-03.TXT", "B2-09-11.TXT", "B2-05-05.TXT", "FOMENU.TXT"}) {
        const DirectoryRecord& record = directory[FindEntry(directory, name)];
        // Composed a second time, after the suite's setup has made all the texts, so a result that
        // depends on earlier calls or on chance would differ from the stored one.
        std::string again =
            demo::DemoText(record.name, static_cast<uint32_t>(record.size), record.pages);
        EXPECT_EQ(again, TextOf(FindEntry(directory, name))) << name;
    }
}

TEST_F(DemoTextTest, WritableRegionsHoldATitleAndNothingElse) {
    for (const char* name : {"BOOKMARK.TXT", "SEARCH.TXT"}) {
        std::string text = demo::DemoText(name, 10000, 0);
        ASSERT_EQ(text.size(), 10000u);
        size_t end = text.find("\r\n\x1A");
        ASSERT_NE(end, std::string::npos);
        // The search starts behind the three bytes of CR, LF and end mark; finding nothing means
        // the rest of the region is zeros.
        EXPECT_EQ(text.find_first_not_of('\0', end + 3), std::string::npos);
    }
}

// ------------------------------------------------------------------------------------------
// The composer and the page count on hand-built pages.

std::string BodyOfLines(int count) {
    // This title line is 7 bytes long, which the link case below relies on when it cuts it off
    // with substr(7).
    std::string out = "Title\r\n";
    for (int i = 0; i < count; ++i) out += "line " + std::to_string(i + 1) + "\r\n";
    return out;
}

TEST(ViewerPageCount, FollowsTheViewersNextPageRule) {
    struct Case {
        std::string entry;
        int pages;
    };
    const Case cases[] = {
        {BodyOfLines(17) + "\x1A", 1},
        // The end mark behind the 18th line's CR LF makes a second, empty page.
        {BodyOfLines(18) + "\x1A", 2},
        {BodyOfLines(18), 1},
        {BodyOfLines(36) + "\x1A", 3},
        {BodyOfLines(19) + "\x1A", 2},
        // A CR inside a link target is stepped over as part of the sequence.
        {"T\r\n\x01'A\rB'x\x01\x01\r\n" + BodyOfLines(17).substr(7), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PagesAsTheViewerCounts(c.entry), c.pages);
        EXPECT_EQ(demo::text::ViewerPageCount(c.entry), c.pages);
    }
}

TEST(Compose, HitsSizeAndPagesWithoutAnEmptyLastPage) {
    demo::text::Article article;
    article.title = "Próba";
    for (int i = 0; i < 40; ++i) {
        article.Add(1, i < 5 ? 0 : 1 + i % 4)
            .Prose(
                "Az Alsó-rét a patak menti kaszáló, tavasszal gyakran víz alatt áll, "
                "nyáron pedig a falu jószága legel rajta, ahogy századok óta.");
    }
    // Pages are asked for along with the size, not worked out from it: 3000 bytes must come out as
    // 3 pages and 3002 as 4.
    struct Case {
        uint32_t size;
        uint16_t pages;
    };
    // Sizes where a page count ends right on a page boundary as well as ordinary ones.
    const Case cases[] = {{1500, 2}, {2000, 2}, {3000, 3}, {3002, 4},
                          {4000, 4}, {6000, 6}, {900, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string text = demo::text::Compose(article, c.size, c.pages);
        ASSERT_EQ(text.size(), c.size);
        // A last page filled to 18 lines would let the end mark open one more, empty page, and
        // this count would then be one too high.
        EXPECT_EQ(PagesAsTheViewerCounts(text), c.pages);
        EXPECT_EQ(text.back(), '\x1A');
        for (const Line& line : LinesOf(text)) EXPECT_LE(VisibleColumns(line.bytes), 78);
    }
}

TEST(Compose, LinksIntoTheArticleGetThePageOfTheirAnchor) {
    demo::text::Article article;
    article.title = "Horgony";
    // The link stands before the block that carries anchor 7, so its page depends on text laid out
    // after it.
    article.Add(0, 0).Line(demo::text::LinkToAnchor("X.TXT", 7, "ugrás"));
    for (int i = 0; i < 40; ++i) article.Add(0, 0).Line("sor " + std::to_string(i));
    article.blocks.back().anchor = 7;  // the 41st body line: page 3
    std::string text = demo::text::Compose(article, 2000, 3);
    Markup markup = MarkupOf(text);
    ASSERT_EQ(markup.links.size(), 1u);
    EXPECT_EQ(markup.links[0].target, "X.TXT");
    EXPECT_EQ(markup.links[0].page, 3);
    // The raw bytes are checked too, because MarkupOf skips the two spaces written before the page
    // digit.
    EXPECT_NE(text.find("X.TXT:  3'"), std::string::npos);
}

TEST(HungarianEndings, FollowTheSpokenNumber) {
    using namespace demo::text;
    struct Case {
        int number;
        const char* in;
        const char* adjective;
    };
    // The ending follows the vowels of the last spoken word, not the last digit alone: 1900 ends
    // in "száz" and takes -ban, 2000 ends in "ezer" and takes -ben, and 1910 ends in "tíz" where
    // 1920 ends in "húsz".
    const Case cases[] = {
        {1848, "1848-ban", "1848-as"}, {1956, "1956-ban", "1956-os"}, {1945, "1945-ben", "1945-ös"},
        {1910, "1910-ben", "1910-es"}, {1900, "1900-ban", "1900-as"}, {1920, "1920-ban", "1920-as"},
        {1941, "1941-ben", "1941-es"}, {1887, "1887-ben", "1887-es"}, {2000, "2000-ben", "2000-es"},
        {1990, "1990-ben", "1990-es"}, {1963, "1963-ban", "1963-as"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YearIn(c.number), c.in);
        EXPECT_EQ(YearAdj(c.number), c.adjective);
    }
    EXPECT_EQ(DayOn(1), "1-jén");
    // The 2nd and the 12th differ although both end in the digit 2: they are spoken "másodikán"
    // and "tizenkettedikén".
    EXPECT_EQ(DayOn(2), "2-án");
    EXPECT_EQ(DayOn(12), "12-én");
    EXPECT_EQ(DayOn(15), "15-én");
    EXPECT_EQ(DayOn(20), "20-án");
    EXPECT_EQ(DayOn(23), "23-án");
    EXPECT_EQ(DayOn(31), "31-én");
    // Days count from Monday as 0, so Thursday is 3 and Sunday is 6.
    EXPECT_EQ(Weekday(1998, 1, 1), 3);   // a Thursday
    EXPECT_EQ(Weekday(1998, 4, 12), 6);  // Easter Sunday
}

TEST(HungarianArticle, IsAzBeforeAVowelSound) {
    using namespace demo::text;
    struct Case {
        const char* in;
        const char* out;
    };
    // Numbers go by their spoken form: 1848 begins with "ezer" and 5 is "öt", so both take "az",
    // while 12 is "tizenkettő" and keeps "a". The "a" that ends "ha" is not an article and stays,
    // as does one before a bracket.
    const Case cases[] = {
        {"a alsókárvai határ", "az alsókárvai határ"},
        {"A Árpád-házi", "Az Árpád-házi"},
        {"a 1848-as forradalom", "az 1848-as forradalom"},
        {"a 12. évfordulón", "a 12. évfordulón"},
        {"a 5. helyen", "az 5. helyen"},
        {"ha alma", "ha alma"},
        {"a berekszói", "a berekszói"},
        {"Karvonel a Kárva", "Karvonel a Kárva"},
        {"4. a (reál)", "4. a (reál)"},
    };
    // The text goes into the code page and back, so the expected strings can be written in UTF-8.
    for (const Case& c : cases) EXPECT_EQ(CodePageToUtf8(ToCodePage(c.in)), c.out);
}

}  // namespace
}  // namespace karvonel
