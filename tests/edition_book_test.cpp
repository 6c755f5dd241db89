// The EPUB edition as a book: on the demo and on an owner's almanac (the demo content laid out
// by tests/data/owner_directory.txt), epubcheck finds no error and no warning; the book is
// fixed-layout with the almanac's title picture as its cover, its title, publisher and editors
// from the almanac's exit text (or what --title and --author give), accessibility metadata,
// and contents that read a menu set in columns column by column. In headless Chromium on a
// 600 by 800 e-reader screen every page checked fits the screen whole, nothing of it outside
// the page, and axe-core finds no violation of WCAG A or AA on the chapters checked.
//
// The archive's members are read back with Python's zipfile, Chromium and axe-core are driven
// by tests/web/epub_page_check.py; all are installed by scripts/install-deps.sh. A test that
// needs one of them fails when it is missing, unless KARVONEL_ALLOW_MISSING_TOOLS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "pc/codepage.h"
#include "support/test_support.h"
#include "tools/demo/demo.h"
#include "tools/editions/edition_model.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

int RunCommand(const std::string& command, std::string* output = nullptr) {
    TempDir scratch;
    const int status = testing::Shell(command + " > " +
                                      testing::ShellQuoted((scratch / "out").string()) + " 2>&1");
    if (output) *output = ReadFile(scratch / "out");
    return status;
}

bool SkippingAllowed() {
    const char* allowed = std::getenv("KARVONEL_ALLOW_MISSING_TOOLS");
    return allowed && std::string(allowed) == "1";
}

#define REQUIRE_TOOL(available, name)                                                    \
    do {                                                                                 \
        if (!(available)) {                                                              \
            if (SkippingAllowed()) GTEST_SKIP() << name << " is not installed";          \
            FAIL() << name << " is not installed (scripts/install-deps.sh installs it; " \
                   << "KARVONEL_ALLOW_MISSING_TOOLS=1 lets the test skip)";              \
        }                                                                                \
    } while (0)

const fs::path kOwnerLayout =
    fs::path(KARVONEL_SOURCE_DIR) / "tests" / "data" / "owner_directory.txt";
const fs::path kWebTests = fs::path(KARVONEL_SOURCE_DIR) / "tests" / "web";

enum class Almanac { kDemo, kOwner };

// A book of an almanac, unpacked by Python's zipfile.
struct Book {
    TempDir dir;
    fs::path almanac = dir / "almanac";
    fs::path file = dir / "book.epub";
    fs::path unpacked = dir / "unpacked";
    fs::path content = unpacked / "OEBPS";
    int status = -1;
    std::string output;

    Book(Almanac which, const std::string& options = "") {
        fs::create_directories(almanac);
        if (which == Almanac::kDemo) {
            testing::CopyDemoArchive(almanac);
        } else {
            ::testing::internal::CaptureStderr();
            RunDemoCommand({almanac.string(), "--directory", kOwnerLayout.string()});
            ::testing::internal::GetCapturedStderr();
        }
        status = RunCommand(testing::ShellQuoted(KARVONEL_TOOL) + " epub --dir " +
                                testing::ShellQuoted(almanac.string()) + " " + options + " " +
                                testing::ShellQuoted(file.string()),
                            &output);
        if (status == 0) {
            RunCommand("/usr/bin/python3 -m zipfile -e " + testing::ShellQuoted(file.string()) +
                       " " + testing::ShellQuoted(unpacked.string()));
        }
    }
    std::string Opf() const { return ReadFile(content / "content.opf"); }
};

Book& DemoBook() {
    static Book* book = new Book(Almanac::kDemo);
    return *book;
}
Book& OwnerBook() {
    static Book* book = new Book(Almanac::kOwner);
    return *book;
}

bool HaveZipfile() { return testing::Have("/usr/bin/python3"); }

// Every stretch of `text` between an occurrence of `before` and the next `after`.
std::vector<std::string> All(const std::string& text, const std::string& before,
                             const std::string& after) {
    std::vector<std::string> found;
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
        const size_t from = at + before.size();
        const size_t to = text.find(after, from);
        if (to == std::string::npos) break;
        found.push_back(text.substr(from, to - from));
    }
    return found;
}

std::string One(const std::string& text, const std::string& before, const std::string& after) {
    const std::vector<std::string> found = All(text, before, after);
    return found.size() == 1
               ? found.front()
               : testing::Numbered("(", static_cast<long long>(found.size()), " found)");
}

// The words after `label` on a line, spaces skipped, up to `end` (or the line's end).
std::string After(const std::string& line, const std::string& label, const std::string& end) {
    const size_t at = line.find(label);
    if (at == std::string::npos) return {};
    const size_t from = line.find_first_not_of(' ', at + label.size());
    if (from == std::string::npos) return {};
    return line.substr(from, end.empty() ? std::string::npos : line.find(end, from) - from);
}

// The demo's exit text as the demo builder wrote it, UTF-8 lines.
std::vector<std::string> DemoExitLines() {
    const Directory directory = CompiledDirectory();
    const DirectoryRecord& record = directory[FindEntry(directory, "KILEP.TXT")];
    const std::string text =
        demo::DemoText(record.name, static_cast<uint32_t>(record.size), record.pages);
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(CodePageToUtf8(text.substr(from, at - from)));
    lines.push_back(CodePageToUtf8(text.substr(from)));
    return lines;
}

// The book's creators in order.
std::vector<std::string> Creators(const std::string& opf) {
    std::vector<std::string> names;
    for (const std::string& item : All(opf, "<dc:creator id=\"", "</dc:creator>"))
        names.push_back(item.substr(item.find('>') + 1));
    return names;
}

class BookTest : public ::testing::TestWithParam<Almanac> {
  protected:
    Book& TheBook() { return GetParam() == Almanac::kDemo ? DemoBook() : OwnerBook(); }
};

TEST_P(BookTest, EpubcheckFindsNoErrorAndNoWarning) {
    const bool jar = fs::exists("/usr/share/java/epubcheck.jar") && testing::Have("java");
    REQUIRE_TOOL(jar || testing::Have("epubcheck"), "epubcheck");
    Book& book = TheBook();
    ASSERT_EQ(book.status, 0) << book.output;
    std::string output;
    const std::string command = jar ? "java -jar /usr/share/java/epubcheck.jar" : "epubcheck";
    EXPECT_EQ(RunCommand(command + " " + testing::ShellQuoted(book.file.string()), &output), 0)
        << output;
    EXPECT_NE(output.find("No errors or warnings detected"), std::string::npos) << output;
}

// The title and publisher the almanac gives itself in its exit text; its editors as the
// book's creators; the cover; the fixed layout; the accessibility metadata.
TEST_P(BookTest, TheAlmanacsOwnTitleCoverAndMetadata) {
    REQUIRE_TOOL(HaveZipfile(), "/usr/bin/python3");
    Book& book = TheBook();
    ASSERT_EQ(book.status, 0) << book.output;
    const std::string opf = book.Opf();
    // The exit text's first line is its title line, the almanac's name; the line "Kiadja:"
    // names the publisher up to the comma, "Főszerkesztő:" and "Szerkesztő:" the editors.
    const std::vector<std::string> exit_lines = DemoExitLines();
    ASSERT_GT(exit_lines.size(), 3u);
    EXPECT_EQ(One(opf, "<dc:title id=\"title\">", "</dc:title>"), exit_lines.front());
    std::string publisher, chief, editor;
    for (const std::string& line : exit_lines) {
        if (publisher.empty()) publisher = After(line, "Kiadja:", ",");
        if (chief.empty()) chief = After(line, "Főszerkesztő:", "  ");
        if (editor.empty()) editor = After(line, " Szerkesztő:", "");
    }
    ASSERT_FALSE(publisher.empty());
    EXPECT_EQ(One(opf, "<dc:publisher>", "</dc:publisher>"), publisher);
    EXPECT_EQ(Creators(opf), (std::vector<std::string>{chief, editor}));
    EXPECT_EQ(All(opf, "scheme=\"marc:relators\">", "</meta>"),
              (std::vector<std::string>{"edt", "edt"}));
    EXPECT_EQ(One(opf, "<dc:language>", "</dc:language>"), "hu");
    EXPECT_EQ(One(opf, "<meta property=\"rendition:layout\">", "</meta>"), "pre-paginated");
    for (const char* property :
         {"schema:accessMode", "schema:accessModeSufficient", "schema:accessibilityFeature",
          "schema:accessibilityHazard", "schema:accessibilitySummary"}) {
        EXPECT_FALSE(
            All(opf, std::string("<meta property=\"") + property + "\">", "</meta>").empty())
            << property;
    }

    // The cover: the title picture shown at start-up, full screen, as a PNG, and the first
    // page of the book shows it.
    const std::string mark = "\" media-type=\"image/png\" properties=\"cover-image\"/>";
    ASSERT_EQ(All(opf, "properties=\"cover-image\"", "/>").size(), 1u);
    const size_t end = opf.find(mark);
    ASSERT_NE(end, std::string::npos);
    const size_t from = opf.rfind("href=\"", end) + 6;
    const std::string cover = opf.substr(from, end - from);
    EXPECT_EQ(cover, "img/ZKARV.PCX-full.png");
    const std::string png = ReadFile(book.content / cover);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<uint8_t>(png[18]) * 256 + static_cast<uint8_t>(png[19]), 640);
    const std::string first = All(opf.substr(opf.find("<spine>")), "idref=\"", "\"").front();
    const std::string first_file = One(opf, "<item id=\"" + first + "\" href=\"", "\"");
    const std::string cover_page = ReadFile(book.content / first_file);
    EXPECT_NE(cover_page.find("src=\"" + cover + "\""), std::string::npos) << cover_page;
    EXPECT_NE(cover_page.find("epub:type=\"cover\""), std::string::npos);
}

// The contents follow the menus; the settlements menu, set in three columns, is read down
// each column in turn, as its names stand in alphabetical order down the columns.
TEST_P(BookTest, TheContentsReadTheSettlementsColumnByColumn) {
    REQUIRE_TOOL(HaveZipfile(), "/usr/bin/python3");
    Book& book = TheBook();
    ASSERT_EQ(book.status, 0) << book.output;
    const std::string nav = ReadFile(book.content / "nav.xhtml");
    const size_t menu = nav.find("<a href=\"MENU1.TXT-1.xhtml\">");
    ASSERT_NE(menu, std::string::npos);
    const std::string section = nav.substr(menu, nav.find("</ol>", menu) - menu);
    const std::vector<std::string> labels = All(section, "xhtml\">", "</a>");
    // The section's own link, the overview, the town, then the 28 villages in order.
    ASSERT_EQ(labels.size(), 1u + 1u + 29u);
    EXPECT_EQ(labels[2], "Karvonel");
    std::vector<std::string> villages(labels.begin() + 3, labels.end());
    std::vector<std::string> sorted = villages;
    // Hungarian order for these names: Ő after O, É and Ú beside E and U.
    auto key = [](std::string s) {
        for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{{"É", "E~"},
                                                                                {"Ő", "O~"},
                                                                                {"Ú", "U~"},
                                                                                {"Ü", "U~"},
                                                                                {"ő", "o"},
                                                                                {"ó", "o"},
                                                                                {"á", "a"},
                                                                                {"é", "e"},
                                                                                {"í", "i"},
                                                                                {"ú", "u"},
                                                                                {"ü", "u"},
                                                                                {"ű", "u"},
                                                                                {"ö", "o"}}) {
            for (size_t at; (at = s.find(from)) != std::string::npos;)
                s.replace(at, from.size(), to);
        }
        return s;
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    EXPECT_EQ(villages, sorted);
    // The reading order of the book follows the contents.
    const std::string opf = book.Opf();
    const size_t overview = opf.find("href=\"B2-01.TXT-1.xhtml\"");
    const size_t town = opf.find("href=\"B2-01-00.TXT-1.xhtml\"");
    const size_t second = opf.find("href=\"B2-01-01.TXT-1.xhtml\"");
    ASSERT_NE(overview, std::string::npos);
    EXPECT_LT(overview, town);
    EXPECT_LT(town, second);
}

INSTANTIATE_TEST_SUITE_P(Almanacs, BookTest, ::testing::Values(Almanac::kDemo, Almanac::kOwner),
                         [](const ::testing::TestParamInfo<Almanac>& info) {
                             return std::string(info.param == Almanac::kDemo ? "Demo" : "Owner");
                         });

// --title and --author take the place of what the almanac says.
TEST(Book, TitleAndAuthorAsGiven) {
    REQUIRE_TOOL(HaveZipfile(), "/usr/bin/python3");
    Book book(Almanac::kDemo, "--title 'Völgyi <évkönyv> & más' --author=Olvasó");
    ASSERT_EQ(book.status, 0) << book.output;
    const std::string opf = book.Opf();
    EXPECT_EQ(One(opf, "<dc:title id=\"title\">", "</dc:title>"),
              "Völgyi &lt;évkönyv&gt; &amp; más");
    EXPECT_EQ(Creators(opf), (std::vector<std::string>{"Olvasó"}));
    std::string output;
    EXPECT_EQ(RunCommand(testing::ShellQuoted(KARVONEL_TOOL) + " epub --title", &output), 2);
    EXPECT_NE(output.find("usage: karvonel-tool epub"), std::string::npos) << output;
}

// On an e-reader of 600 by 800 pixels: the first page of every text entry, every page of the
// entries with pictures, the cover and the pictures opened full size fit the screen whole and
// keep every element within the page; axe-core finds no violation of A or AA on the main menu,
// the settlements menu, a page with a portrait and the cover.
TEST(Book, PagesFitAnEReaderScreenAndPassAxe) {
    REQUIRE_TOOL(HaveZipfile(), "/usr/bin/python3");
    REQUIRE_TOOL(testing::Have("chromium"), "chromium");
    const fs::path axe = kWebTests / "node_modules" / "axe-core" / "axe.min.js";
    REQUIRE_TOOL(fs::exists(axe), "axe-core (tests/web/node_modules)");
    Book& book = DemoBook();
    ASSERT_EQ(book.status, 0) << book.output;
    std::set<std::string> pages = {"cover.xhtml", "ZKARV.PCX.xhtml", "OB-VT.PCX.xhtml"};
    std::set<std::string> with_pictures;  // the entries, by the part of the file before "-N"
    std::vector<std::string> all;
    for (const auto& item : fs::directory_iterator(book.content)) {
        const std::string name = item.path().filename().string();
        const size_t dash = name.rfind('-');
        if (name.find(".TXT-") == std::string::npos || dash == std::string::npos) continue;
        all.push_back(name);
        if (name.substr(dash) == "-1.xhtml") pages.insert(name);
        if (ReadFile(item.path()).find("<img ") != std::string::npos)
            with_pictures.insert(name.substr(0, dash));
    }
    ASSERT_GT(pages.size(), 140u);
    ASSERT_GT(with_pictures.size(), 10u);
    for (const std::string& name : all) {
        if (with_pictures.count(name.substr(0, name.rfind('-'))) != 0) pages.insert(name);
    }
    const std::string check = testing::ShellQuoted((kWebTests / "epub_page_check.py").string());
    std::string list;
    for (const std::string& page : pages) list += " " + testing::ShellQuoted(page);
    std::string output;
    EXPECT_EQ(RunCommand("timeout 600 /usr/bin/python3 " + check + " " +
                             testing::ShellQuoted(book.content.string()) + list,
                         &output),
              0)
        << output;
    EXPECT_NE(output.find(std::to_string(pages.size()) + " pages"), std::string::npos) << output;
    // The pages as a reader would meet them, with axe-core.
    EXPECT_EQ(RunCommand("timeout 600 /usr/bin/python3 " + check + " " +
                             testing::ShellQuoted(book.content.string()) + " --axe " +
                             testing::ShellQuoted(axe.string()) +
                             " FOMENU.TXT-1.xhtml MENU1.TXT-1.xhtml B2-01.TXT-1.xhtml "
                             "VALKO.TXT-1.xhtml cover.xhtml",
                         &output),
              0)
        << output;
    EXPECT_NE(output.find("5 pages"), std::string::npos) << output;
}

// An almanac whose pages are as wide and whose titles as long as the markup lets them be: a
// title of 120 characters (the band shows 52), rows of 80 of the widest letters and of solid
// blocks, a row of link text to the grid's last column (each within its entry's size in the
// compiled directory). Every page still lies within the book's page on the
// e-reader's screen.
TEST(Book, TheWidestPagesStayOnThePage) {
    REQUIRE_TOOL(HaveZipfile(), "/usr/bin/python3");
    REQUIRE_TOOL(testing::Have("chromium"), "chromium");
    TempDir dir;
    std::string menu = std::string(120, 'W') + "\r\n";
    for (int row = 0; row < 8; ++row) menu += std::string(80, row % 2 ? 'W' : '\xDB') + "\r\n";
    menu += "\x01'KILEP.TXT'" + std::string(80, 'M') + "\x01\x01\r\n\x1A";
    std::string exit_text = "KILEP\r\n";
    // Two pages, as the compiled directory's row for it says.
    for (int row = 0; row < 25; ++row)
        exit_text += std::string(row < 10 ? 79 : 20, '\x8F') + "\r\n";
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT",
                                  {{"FOMENU.TXT", menu}, {"KILEP.TXT", exit_text + "\x1A"}});
    std::string output;
    // The entries not given are zeros that no directory row fits: --force leaves them out.
    ASSERT_EQ(RunCommand(testing::ShellQuoted(KARVONEL_TOOL) + " epub --force --dir " +
                             testing::ShellQuoted(dir.path().string()) + " " +
                             testing::ShellQuoted((dir / "book.epub").string()),
                         &output),
              0)
        << output;
    ASSERT_EQ(RunCommand("/usr/bin/python3 -m zipfile -e " +
                         testing::ShellQuoted((dir / "book.epub").string()) + " " +
                         testing::ShellQuoted((dir / "unpacked").string())),
              0);
    const fs::path content = dir / "unpacked" / "OEBPS";
    const std::string page = ReadFile(content / "FOMENU.TXT-1.xhtml");
    EXPECT_NE(page.find("<h1 style=\"left:45px\">" + std::string(52, 'W') + "</h1>"),
              std::string::npos)
        << page.substr(0, 1200);
    EXPECT_NE(page.find("<title>" + std::string(120, 'W')), std::string::npos);
    // The four rows of 80 W's, each one run from the first column.
    EXPECT_EQ(All(page, "<span style=\"left:16px\">" + std::string(80, 'W'), "</span>").size(), 4u);
    const std::string check = testing::ShellQuoted((kWebTests / "epub_page_check.py").string());
    EXPECT_EQ(RunCommand("timeout 300 /usr/bin/python3 " + check + " " +
                             testing::ShellQuoted(content.string()) +
                             " FOMENU.TXT-1.xhtml KILEP.TXT-1.xhtml KILEP.TXT-2.xhtml",
                         &output),
              0)
        << output;
    EXPECT_NE(output.find("FOMENU.TXT-1.xhtml: scale"), std::string::npos) << output;
    EXPECT_NE(output.find("3 pages"), std::string::npos) << output;
}

}  // namespace
}  // namespace karvonel
