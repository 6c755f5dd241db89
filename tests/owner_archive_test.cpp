// An owner's almanac: an archive whose directory and key the build has never seen, in a folder
// of its own, read with the default build. The directory is chosen at start-up (a directory
// file beside it, the compiled one, or the one read out of the archive); nothing of the
// owner's is overwritten, and an untouched copy is kept before the first write.
//
// The owner's archive is the demo content laid out by tests/data/owner_directory.txt (another
// key, the larger entries' sizes shifted against each other, some articles a page longer),
// made with `karvonel-tool demo --directory`. What the reader must give for it follows from
// the demo builder's plain texts and the export and search rules, worked out here on their
// own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/port_options.h"
#include "archive/directory.h"
#include "archive/directory_choice.h"
#include "archive/directory_file.h"
#include "archive/directory_scan.h"
#include "archive/untouched_copy.h"
#include "gfx/font_table.h"
#include "pc/codepage.h"
#include "support/test_support.h"
#include "tools/demo/demo.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunHeadless;
using testing::RunResult;
using testing::TempDir;
using testing::WriteFile;

const fs::path kOwnerDirectoryFile =
    fs::path(KARVONEL_SOURCE_DIR) / "tests" / "data" / "owner_directory.txt";

// Gives a bare bool, so that a failing EXPECT_TRUE reports only false. EXPECT_EQ on the strings
// would print both operands, and these are often whole archives of several million bytes.
bool Same(const std::string& a, const std::string& b) { return a == b; }

// Parsed at the first call and shared by the tests after that, so callers get a const reference
// and copy it before changing a row. Rows are numbered from 1 to Count(), as FindEntry's result is
// used.
const Directory& OwnerDirectory() {
    static const Directory directory = [] {
        DirectoryFileResult parsed = ParseDirectoryFile(ReadFile(kOwnerDirectoryFile));
        // An exception instead of an ASSERT, which cannot stand in a function that returns a
        // value. gtest reports it as a failure of the test that called, and since the static was
        // not finished, the next call parses again.
        if (!parsed.Ok()) throw std::runtime_error(parsed.error);
        return parsed.directory;
    }();
    return directory;
}

// What one in-process call of the demo command gave: its exit status and what it wrote to standard
// error. Its standard output is not caught.
struct CommandRun {
    int status = 0;
    std::string err;
};

// Calls the command inside the test process with standard error caught. gtest stops the program
// when a stream already being caught is caught again, so no caller may have a capture of standard
// error open, and that includes whoever is first to call OwnerArchive.
CommandRun RunDemo(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStderr();
    CommandRun run;
    run.status = RunDemoCommand(args);
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

// The owner's archive, made once by the tool the way a test of an owner's almanac would.
const std::string& OwnerArchive() {
    // The bytes are read into the static before the folder object goes out of scope at the end of
    // the lambda, so nothing on disk is needed afterwards. Making the archive once keeps the cost
    // of building several megabytes out of each test.
    static const std::string bytes = [] {
        TempDir dir;
        CommandRun made =
            RunDemo({dir.path().string(), "--directory", kOwnerDirectoryFile.string()});
        // A failed build throws with the command's own message, so the test that needed the
        // archive fails with the cause instead of comparing against an empty string.
        if (made.status != 0) throw std::runtime_error("demo --directory: " + made.err);
        return ReadFile(dir / "KARVONEL.DAT");
    }();
    return bytes;
}

// The plain bytes of entry `name` of the owner's archive, as the demo builder made them.
std::string OwnerPlain(const std::string& name) {
    // Builds the text anew from the row's name, size and page count and does not look at the
    // archive, so an expectation made from it is independent of the reading and decoding under
    // test. The name must be an entry of the directory.
    const Directory& d = OwnerDirectory();
    const DirectoryRecord& r = d[FindEntry(d, name)];
    return demo::DemoText(r.name, static_cast<uint32_t>(r.size), r.pages);
}

// The entry's bytes exactly as they lie in the archive, with the key not taken off: exported
// pictures are compared with these, while exported texts are compared with plain text.
std::string OwnerStored(const std::string& name) {
    const Directory& d = OwnerDirectory();
    const DirectoryRecord& r = d[FindEntry(d, name)];
    return OwnerArchive().substr(static_cast<size_t>(r.offset), static_cast<size_t>(r.size));
}

// Takes its argument by value because UpperCaseName changes the string in place; the caller's
// string stays as it was.
std::string Upper(std::string s) {
    UpperCaseName(s);
    return s;
}

// The export rules on their own: the text behind the title line's CR LF, with the markup's
// 0x01 sequences taken out, and the inline pictures in the order they stand.
struct Exported {
    std::string text;
    std::vector<std::string> pictures;
};
// Walks the text once, with 0x01 opening each sequence to take out. For a body of ab, 0x01 4, cd,
// 0x01 'X:1', e, 0x01 0x01 the result is abcde: the colour-like and closing codes go as pairs, the
// quoted target goes whole, and the words around them stay.
Exported ExportRules(const std::string& plain) {
    Exported out;
    // The body starts two bytes after the title's CR: for a title of 2 characters the CR is at 2
    // and the body at 4. Without a CR the export is empty, and the min keeps the index inside a
    // text that ends right on its CR.
    size_t i = plain.find('\r');
    i = i == std::string::npos ? plain.size() : std::min(plain.size(), i + 2);
    while (i < plain.size()) {
        if (plain[i] != '\x01') {
            out.text += plain[i++];
            continue;
        }
        // A 0x01 as the very last byte is dropped, and there is no byte behind it to look at.
        if (++i >= plain.size()) break;
        const char c = plain[i];
        // These sequences are two bytes long. A byte that fits none of the three branches is not
        // skipped: only the 0x01 before it is lost, and the next turn of the loop copies the byte
        // as text.
        if (c == '\x01' || (c >= '0' && c <= '4')) {
            ++i;
        } else if (c == '"') {
            // At most 12 characters of the name are kept, the length of an 8.3 file name, but the
            // loop still runs on to the closing quote so that the rest does not leak into the
            // text. With no closing quote everything to the end is taken, and the outer loop then
            // stops.
            std::string name;
            for (++i; i < plain.size() && plain[i] != '"'; ++i) {
                if (name.size() < 12) name += plain[i];
            }
            ++i;
            // A picture that stands twice in a text is listed twice; the caller has to remove
            // duplicates before comparing with a folder's listing.
            out.pictures.push_back(Upper(name));
        } else if (c == '\'') {
            // Only the link's target between the apostrophes is dropped. The words shown for the
            // link follow it and are kept as ordinary text, up to a closing 0x01 0x01 that goes as
            // a pair.
            for (++i; i < plain.size() && plain[i] != '\''; ++i) {
            }
            ++i;
        }
    }
    return out;
}

// The search rules on their own: the results page for `word` over the plain texts.
std::string ResultsPageRules(const std::string& word) {
    const Directory& d = OwnerDirectory();
    // The literals are split after \x01 because a hex escape takes in all hex digits that follow:
    // written in one piece, \x014 would be the single byte 0x14 and not 0x01 followed by the digit
    // 4.
    std::string page = "Keres\x82s: " + word + "\r\n" + std::string(32, ' ') +
                       "\x01"
                       "4" +
                       "Keres\x82s: " + word +
                       "\x01"
                       "0"
                       "\r\n\r\n";
    const std::string wanted = Upper(word);
    for (int n = 1; n <= d.Count(); ++n) {
        const std::string& name = d[n].name;
        // SEARCH.TXT is the page the results themselves are written to, so counting its words
        // would make the outcome depend on itself. BOOKMARK.TXT is not left out here, unlike in
        // the export.
        if (EntryExtension(name) != "TXT" || name == "SEARCH.TXT" || name == "KILEP.TXT") continue;
        const std::string text = OwnerPlain(name);
        // Hits for each page of this one text. The map keeps the pages in ascending order, and
        // that is the order of the result lines below.
        std::map<int, int> counts;
        int lines = 0;
        size_t k = 0;
        for (char b : text) {
            // Only a to z are raised to capitals in the text; accented letters lie above 127 in
            // the code page and are compared as they are.
            const char c = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : b;
            // The number of line ends passed so far is also the number of the body line being
            // read: 0 while still in the title, 1 on the first line below it.
            if (c == '\r') ++lines;
            // One counter holds how much of the word has matched. A byte that breaks a match sets
            // it to 0 and is not tried again as a first letter, so KKARVONEL gives no hit for
            // KARVONEL. The expected page must count the same way, or its totals would differ from
            // the reader's.
            if (c == wanted[k]) {
                if (++k == wanted.size()) {
                    if ((lines + 17) / 18 >= 1) ++counts[(lines + 17) / 18];
                    k = 0;
                }
            } else {
                k = 0;
            }
        }
        std::string title = text.substr(0, text.find('\r'));
        // Centres the title in 52 columns. A title of 21 characters gets 15 spaces on each side,
        // which makes 51, and the odd length then adds one more on the right. A title of 52 or
        // more stays as it is, and the test here also keeps the unsigned subtraction from
        // wrapping.
        const size_t pad = title.size() < 52 ? (52 - title.size()) / 2 : 0;
        std::string centred = std::string(pad, ' ') + title + std::string(pad, ' ');
        if (title.size() < 52 && title.size() % 2 == 1) centred += ' ';
        for (const auto& [p, count] : counts) {
            // Text may run on past the last page the directory allows; hits there have no page to
            // link to and get no line.
            if (p > d[n].pages) continue;
            const std::string number = std::to_string(p);
            // Each result is a link: 0x01 and the target as name:page in apostrophes, then the
            // words shown, closed by 0x01 0x01. The number of hits comes after the close, outside
            // the link.
            page += "\x01'" + name + ":" + number + "'" + centred + "  " + number +
                    ".OLDAL\x01\x01: " + std::to_string(count) + " tal\xA0lat\r\n";
        }
    }
    return page;
}

// Sorted because directory_iterator gives no fixed order. Tests compare the whole list for
// equality, which also shows that no extra file was left behind. The order is by byte, so capitals
// come before small letters.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Whether grid cell (column 0..79, row 1..18) shows the glyph of `code`: its ink where the
// glyph has a bit, the page's paper (0) elsewhere.
bool CellShows(const Pc& pc, int column, int row, uint8_t code) {
    const auto& glyph = FontTable()[code];
    for (int y = 0; y < 16; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            const size_t at = static_cast<size_t>(99 + 16 * row + y) * 640 +
                              static_cast<size_t>(11 + 8 * column + x);
            // A colour other than 0 counts as ink, so the check holds for any text colour. The
            // leftmost pixel is the highest bit, as in the font's rows.
            if (pc.video.memory[at] != 0) bits = static_cast<uint8_t>(bits | (0x80 >> x));
        }
        if (bits != glyph[static_cast<size_t>(y)]) return false;
    }
    return true;
}

// The settings of a reader that has seen the intro: the three start-up pictures each take a
// key, then the main menu.
std::string WatchedSettings() {
    // The braces make a string of these two bytes; with parentheses it would be one repetition of
    // the second. The other 770 bytes are zero, room for ten slots of 77 bytes, and the bookmark
    // test below fills the one that starts at 2 + 77.
    std::string settings = {1, static_cast<char>(180)};
    settings.resize(772, '\0');
    return settings;
}
constexpr char kPastThePictures[] = "key Space\nkey Space\nkey Space\n";

// The owner's archive alone in a folder of its own.
class OwnerArchiveTest : public ::testing::Test {
  protected:
    // Runs for each test, so every one starts from an unchanged archive although many of them
    // write into it. It also makes sure OwnerArchive is built before a test body begins to catch
    // standard error.
    void SetUp() override { WriteFile(dir_ / "KARVONEL.DAT", OwnerArchive()); }
    TempDir dir_;
};

TEST_F(OwnerArchiveTest, TheToolMakesItAgainstTheOtherDirectory) {
    // Every row is what the directory file says, and the scan reads back exactly that file.
    const ScanResult scan = ScanArchive(OwnerArchive());
    // The message behind << is evaluated only when the assertion fails, so front() is not called
    // on the empty problem list of a complete scan.
    ASSERT_TRUE(scan.Complete()) << scan.problems.front().reason;
    // Comparing the text form checks the key and each row's name, size and page count at once, and
    // a failure shows the rows as lines that can be read.
    EXPECT_EQ(DirectoryFileText(scan.directory), DirectoryFileText(OwnerDirectory()));
    EXPECT_NE(OwnerDirectory().key, CompiledDirectory().key);
    int differing = 0;
    for (int n = 1; n <= OwnerDirectory().Count(); ++n) {
        // A row counts once even if both its size and its page count differ. The bound matters to
        // the other tests: if the two directories were nearly alike, they could pass with the
        // compiled one in use.
        differing += OwnerDirectory()[n].size != CompiledDirectory()[n].size ||
                     OwnerDirectory()[n].pages != CompiledDirectory()[n].pages;
    }
    EXPECT_GT(differing, 50) << "the owner's layout is not the compiled one";
}

TEST_F(OwnerArchiveTest, ExportModeWritesEveryTextStrippedOfMarkupAndItsPicturesAsStored) {
    RunResult result = RunHeadless(dir_.path(), "", {"/KIMENT"});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.errors.find("the directory and key read out of it are in use (key 0x5A"),
              std::string::npos)
        << result.errors;
    // Exactly one line end means the note on the directory is the only message; a note about an
    // untouched copy would be a second line, and export must not write into the archive.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_NE(result.terminal.find("A cikkek kiment"), std::string::npos) << "on the console";
    EXPECT_EQ(result.terminal.find("read out of it"), std::string::npos)
        << "the note goes to the terminal, not the emulated screen";

    // Every text but the bookmarks page, and each of its inline pictures, byte for byte.
    const Directory& d = OwnerDirectory();
    // Starts with the archive alone: a settings file or an untouched copy turning up after the
    // export would make the final listing differ.
    std::vector<std::string> expected_files = {"KARVONEL.DAT"};
    int texts = 0;
    for (int n = 1; n <= d.Count(); ++n) {
        const std::string& name = d[n].name;
        if (EntryExtension(name) != "TXT" || name == "BOOKMARK.TXT") continue;
        ++texts;
        SCOPED_TRACE(name);
        const Exported want = ExportRules(OwnerPlain(name));
        const std::string got = ReadFile(dir_ / name);
        EXPECT_TRUE(Same(got, want.text)) << got.size() << " bytes, not " << want.text.size();
        // SEARCH.TXT may rightly come out empty. For the others an empty file would mean that both
        // the rule and the export found nothing, and the comparison above would pass without
        // proving anything.
        if (name != "SEARCH.TXT") {
            EXPECT_FALSE(got.empty());
        }
        expected_files.push_back(name);
        for (const std::string& picture : want.pictures) {
            EXPECT_TRUE(Same(ReadFile(dir_ / picture), OwnerStored(picture))) << picture;
            expected_files.push_back(picture);
        }
    }
    // Fixes how many texts were compared, so that a filter which skipped too much could not let
    // the loop pass unseen.
    EXPECT_EQ(texts, 145);
    std::sort(expected_files.begin(), expected_files.end());
    // Several texts may show the same picture, which the folder holds only once. std::unique
    // removes only neighbours that are equal, so the sort has to come first.
    expected_files.erase(std::unique(expected_files.begin(), expected_files.end()),
                         expected_files.end());
    EXPECT_EQ(FilesIn(dir_.path()), expected_files);
    EXPECT_TRUE(Same(ReadFile(dir_ / "KARVONEL.DAT"), OwnerArchive()))
        << "the archive is read only";
}

TEST_F(OwnerArchiveTest, ASearchWritesTheResultsPageTheRulesGive) {
    // With settings present from the start, the script can count on three pictures with one key
    // each and then the menu; without them the keys would fall on other screens.
    WriteFile(dir_ / "KARVONEL.CFG", WatchedSettings());
    // The script ends on the results page: the run stops there, before the shutdown cuts the
    // page back, so the page stands in the archive as the search wrote it.
    RunResult result = RunHeadless(
        dir_.path(), std::string(kPastThePictures) + "key k\ntype Karvonel\nkey Enter\n");
    // A status of 99 marks a run that came to the end of its script without leaving the program,
    // which is what this script intends.
    EXPECT_EQ(result.status, 99);
    const std::string want = ResultsPageRules("Karvonel");
    // The title line is not part of the page grid, hence the minus one. The page count then rounds
    // up: 40 lines would give (40 + 17) / 18 = 3. More than 20 lines ensures that the results need
    // more than one page of 18.
    const int lines = static_cast<int>(std::count(want.begin(), want.end(), '\n')) - 1;
    ASSERT_GT(lines, 20) << "the word is in many pages";
    ASSERT_FALSE(result.trace.empty());
    EXPECT_EQ(result.trace.back(),
              "page SEARCH.TXT 1/" + std::to_string((lines + 17) / 18) + " link 1 history 1");
    const std::string archive = ReadFile(dir_ / "KARVONEL.DAT");
    // Relies on the results page being the last entry. It is taken from its offset to the end of
    // the archive and not by the row's size, because the search may have written a page of another
    // length.
    const DirectoryRecord& search = OwnerDirectory()[OwnerDirectory().Count()];
    std::string page = archive.substr(static_cast<size_t>(search.offset));
    // XOR with the key is its own inverse, so the step that hides the text also shows it. Only as
    // many bytes as the expected page has are compared; what follows them is left open.
    for (char& c : page) c = static_cast<char>(c ^ OwnerDirectory().key);
    EXPECT_EQ(page.substr(0, want.size()), want);
}

TEST_F(OwnerArchiveTest, PagesOpenWithTheOwnersPageCounts) {
    // An article that the owner's directory gives one page more than the compiled one, reached
    // through bookmark 1 at that last page; then its first and last pages.
    const Directory& d = OwnerDirectory();
    int article = 0;
    // Stops at the first article found. Both directories can be compared by row number because a
    // directory file must name the almanac's entries in their fixed order.
    for (int n = 1; n <= d.Count() && article == 0; ++n) {
        if (EntryExtension(d[n].name) == "TXT" && d[n].pages > CompiledDirectory()[n].pages)
            article = n;
    }
    ASSERT_NE(article, 0);
    const std::string name = d[article].name;
    const int pages = d[article].pages;
    std::string settings = WatchedSettings();
    // The bookmark as it lies in the settings: a length byte and the name, at 13 another length
    // byte with its one character at 14, and the page number at 74 and 75, low byte first. Page
    // 300 would be 0x2C, 0x01. The unused bytes stay zero.
    std::string slot(77, '\0');
    slot[0] = static_cast<char>(name.size());
    slot.replace(1, name.size(), name);
    slot[13] = 1;
    slot[14] = 'X';
    slot[74] = static_cast<char>(pages & 0xFF);
    slot[75] = static_cast<char>(pages >> 8);
    slot[76] = 1;
    // Slot 1 starts at byte 79, behind the two leading bytes and slot 0. Replacing 77 bytes by 77
    // keeps the file at its full 772 bytes.
    settings.replace(2 + 77, 77, slot);
    WriteFile(dir_ / "KARVONEL.CFG", settings);
    // The script ends on the last page, which stays on the screen to be looked at.
    RunResult result = RunHeadless(
        dir_.path(), std::string(kPastThePictures) + "key 1\nkey PgDn\nkey Home\nkey End\n");
    EXPECT_EQ(result.status, 99) << result.errors;
    std::vector<std::string> shown;
    for (const std::string& line : result.trace) {
        // Keeps only the lines for pages shown and cuts off the link and history numbers, so the
        // test depends on nothing but which page was on screen.
        if (line.rfind("page ", 0) == 0) shown.push_back(line.substr(0, line.find(" link")));
    }
    const std::string of = testing::Numbered("/", pages);
    const std::string at = "page " + name + " ";
    EXPECT_EQ(shown,
              (std::vector<std::string>{"page FOMENU.TXT 1/1", at + std::to_string(pages) + of,
                                        at + "1" + of, at + std::to_string(pages) + of}))
        << "PgDn on the last page stays there";

    // The last page holds the article's last body lines, as the owner's directory cuts the
    // text: every line of plain characters shows its glyphs in the grid.
    const std::string plain = OwnerPlain(name);
    std::vector<std::string> body;
    // Splits the text at each CR LF, starting below the title. The last piece may have no line end
    // and then runs to the end of the text; the step of 2 after it goes past the size and ends the
    // loop.
    for (size_t i = plain.find("\r\n") + 2; i < plain.size();) {
        size_t end = plain.find("\r\n", i);
        if (end == std::string::npos) end = plain.size();
        body.push_back(plain.substr(i, end - i));
        i = end + 2;
    }
    int checked = 0;
    for (int row = 1; row <= 18; ++row) {
        const size_t index = static_cast<size_t>((pages - 1) * 18 + row - 1);
        if (index >= body.size()) break;
        const std::string& line = body[index];
        // In a line with markup the bytes no longer stand one to a column, so it cannot be
        // compared cell by cell; the end mark 0x1A and overlong lines are left out too. The count
        // below makes sure that enough lines remain to be checked.
        if (line.find_first_of("\x01\x1A") != std::string::npos || line.size() > 78) continue;
        for (size_t column = 0; column < line.size(); ++column) {
            // ASSERT ends the test at the first wrong cell; otherwise one shifted line would
            // report dozens of failures.
            ASSERT_TRUE(CellShows(*result.pc, static_cast<int>(column), row,
                                  static_cast<uint8_t>(line[column])))
                << "row " << row << " column " << column << " of \"" << line << "\"";
        }
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

TEST_F(OwnerArchiveTest, TheSameArchiveWithAnEndMarkGoneIsRefused) {
    // The end mark of one article inside the long run of texts is gone: the texts no longer
    // tell where each ends, and the compiled key does not read them.
    std::string damaged = OwnerArchive();
    const DirectoryRecord& r = OwnerDirectory()[FindEntry(OwnerDirectory(), "B2-01-05.TXT")];
    const size_t mark = static_cast<size_t>(r.offset + r.size - 1);
    // Checks first that the byte really is the end mark under the owner's key. If the layout
    // changed, the test would otherwise damage some other byte and prove nothing.
    ASSERT_EQ(static_cast<uint8_t>(damaged[mark] ^ OwnerDirectory().key), 0x1A);
    // The space is written with the key applied, so it decodes to an ordinary character. The
    // archive keeps its length, and only the sign of where this text ends is missing.
    damaged[mark] = static_cast<char>(' ' ^ OwnerDirectory().key);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/KIMENT"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(args.empty() ? "the reader" : "export mode");
        TempDir dir;
        WriteFile(dir / "KARVONEL.DAT", damaged);
        WriteFile(dir / "KARVONEL.CFG", WatchedSettings());
        RunResult result = RunHeadless(dir.path(), kPastThePictures, args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.trace, std::vector<std::string>{}) << "nothing shown";
        EXPECT_EQ(result.pc->video.mode, VideoMode::kText80x25) << "no graphics mode entered";
        EXPECT_NE(result.terminal.find("   Hiba a .DAT file-ban!"), std::string::npos);
        EXPECT_NE(result.errors.find("no directory describes KARVONEL.DAT"), std::string::npos)
            << result.errors;
        // The damaged text is row 8, and the message has to name its two neighbours as well, so
        // the owner can see where the archive stopped making sense.
        for (const char* row : {"7 B2-01-04.TXT", "8 B2-01-05.TXT", "9 B2-01-06.TXT"}) {
            EXPECT_NE(result.errors.find(row), std::string::npos) << row << "\n" << result.errors;
        }
        // The refusal comes before anything is written: no exported text, no untouched copy, no
        // temporary file.
        EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}));
        EXPECT_TRUE(Same(ReadFile(dir / "KARVONEL.DAT"), damaged)) << "the archive is unchanged";
        EXPECT_TRUE(Same(ReadFile(dir / "KARVONEL.CFG"), WatchedSettings()));
    }
}

TEST_F(OwnerArchiveTest, ADirectoryFileBesideItIsTaken) {
    // What `scan` prints, kept as the owner's KARVONEL.DIR (any case of the name).
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = RunScanCommand({(dir_ / "KARVONEL.DAT").string()});
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    // Checked only after both captures are closed. An ASSERT that returned between them would
    // leave a stream caught, and the next capture would stop the whole test program.
    ASSERT_EQ(status, 0);
    WriteFile(dir_ / "karvonel.dir", printed);
    RunResult result = RunHeadless(dir_.path(), "", {"/KIMENT"});
    ASSERT_EQ(result.status, 0) << result.errors;
    // Compared for equality and not searched: the message must spell the name as it is on disk,
    // and there must be no second line saying that the directory was read out of the archive.
    EXPECT_EQ(result.errors, "karvonel: the directory of karvonel.dir is in use (key 0x5A)\n");
    const std::string name = "B2-01-13.TXT";
    EXPECT_TRUE(Same(ReadFile(dir_ / name), ExportRules(OwnerPlain(name)).text));
    EXPECT_TRUE(Same(ReadFile(dir_ / "karvonel.dir"), printed)) << "never written";
}

TEST_F(OwnerArchiveTest, ADirectoryFileIsTakenAsTheOwnerCorrectedIt) {
    // The owner's word counts even where the bytes say otherwise; the rows that do not fit
    // are named.
    Directory corrected = OwnerDirectory();
    const int n = FindEntry(corrected, "B2-02-05.TXT");
    // Changes a copy, so the shared directory stays intact for other tests. Only the page count
    // grows; sizes and offsets are as before, so exactly this one row disagrees with the archive,
    // and the run still ends with status 0.
    corrected.records[static_cast<size_t>(n)].pages += 1;
    WriteFile(dir_ / "KARVONEL.DIR", DirectoryFileText(corrected));
    WriteFile(dir_ / "KARVONEL.CFG", WatchedSettings());
    RunResult result = RunHeadless(dir_.path(), std::string(kPastThePictures) + "key Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.errors.find("the directory of KARVONEL.DIR is in use"), std::string::npos);
    EXPECT_NE(result.errors.find("1 rows of KARVONEL.DIR do not fit KARVONEL.DAT: " +
                                 std::to_string(n) + " B2-02-05.TXT"),
              std::string::npos)
        << result.errors;
}

TEST_F(OwnerArchiveTest, AMalformedDirectoryFileIsRefusedNamingItsLine) {
    std::string text = ReadFile(kOwnerDirectoryFile);
    const size_t at = text.find("B2-01-02.TXT");
    text.replace(at, 12, "B2-01-02");
    WriteFile(dir_ / "KARVONEL.DIR", text);
    RunResult result = RunHeadless(dir_.path(), "", {"/KIMENT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("karvonel: KARVONEL.DIR line 9: row 5 is named B2-01-02, but the "
                                 "almanac's row 5 is B2-01-02.TXT"),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(FilesIn(dir_.path()), (std::vector<std::string>{"KARVONEL.DAT", "KARVONEL.DIR"}));
}

TEST_F(OwnerArchiveTest, AnUntouchedCopyIsKeptOnceAndNeverAgain) {
    WriteFile(dir_ / "KARVONEL.CFG", WatchedSettings());
    // The search writes the results page into the archive, and leaving cuts it back, so a single
    // session makes both kinds of write that the copy has to come before.
    const std::string session =
        std::string(kPastThePictures) + "key k\ntype tamas\nkey Enter\nkey Esc\nkey i\n";
    RunResult first = RunHeadless(dir_.path(), session);
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.errors.find("before its first write into KARVONEL.DAT, the reader kept an "
                                "untouched copy of it as KARVONEL.DAT.orig"),
              std::string::npos)
        << first.errors;
    EXPECT_TRUE(Same(ReadFile(dir_ / "KARVONEL.DAT.orig"), OwnerArchive()));
    const std::string after_first = ReadFile(dir_ / "KARVONEL.DAT");
    EXPECT_FALSE(Same(after_first, OwnerArchive())) << "the search and the cut wrote into it";
    EXPECT_EQ(FilesIn(dir_.path()),
              (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT", "KARVONEL.DAT.orig"}))
        << "no temporary file is left";

    // By now the archive differs from the owner's original. Copying it again would replace the
    // only untouched copy with a changed one, so the second run must find the existing copy and
    // leave it.
    RunResult second = RunHeadless(dir_.path(), session);
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.errors.find("KARVONEL.DAT.orig is there already"), std::string::npos)
        << second.errors;
    EXPECT_TRUE(Same(ReadFile(dir_ / "KARVONEL.DAT.orig"), OwnerArchive()))
        << "the copy is the archive as it was before the first run";
}

TEST_F(OwnerArchiveTest, TheToolsThatReadAnArchiveTakeTheSameDirectory) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int checked = RunCheckCommand({(dir_ / "KARVONEL.DAT").string()});
    const std::string check_out = ::testing::internal::GetCapturedStdout();
    const std::string check_err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(checked, 0) << check_out;
    EXPECT_NE(check_out.find("KARVONEL.DAT: matches the directory read out of it"),
              std::string::npos);
    EXPECT_NE(check_err.find("read out of it are in use (key 0x5A"), std::string::npos);

    const Directory& d = OwnerDirectory();
    const int n = FindEntry(d, "B2-01-13.TXT");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int paged = RunPageCommand({"-C", dir_.path().string(), "B2-01-13.TXT",
                                      std::to_string(d[n].pages), (dir_ / "p.png").string()});
    const std::string page_out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(paged, 0);
    const std::string pages = std::to_string(d[n].pages);
    // rfind with position 0 looks only at the start of the string, which makes this a test of the
    // output's first words. Asking for the owner's last page shows that the page count did not
    // come from the compiled directory.
    EXPECT_EQ(page_out.rfind("page B2-01-13.TXT " + pages + "/" + pages + " ", 0), 0u) << page_out;
    const std::string plain = OwnerPlain("B2-01-13.TXT");
    // The header band shows the title line, centred.
    const std::string header = page_out.substr(page_out.find("\nheader \"") + 1);
    // The archive's text is in the DOS code page and the command prints UTF-8, so the title is
    // converted before it is looked for. The space demanded on each side shows that it stands
    // whole and with padding around it.
    const std::string title = CodePageToUtf8(plain.substr(0, plain.find('\r')));
    EXPECT_NE(header.substr(0, header.find('\n')).find(" " + title + " "), std::string::npos)
        << page_out;
}

TEST_F(OwnerArchiveTest, ReplaySaysOnStandardErrorWhichDirectoryIsInUse) {
    WriteFile(dir_ / "KARVONEL.CFG", WatchedSettings());
    WriteFile(dir_ / "script.txt", std::string(kPastThePictures) + "key Esc\nkey i\n");
    // Runs the real program through the shell, with its two streams sent to separate files, to
    // show that notes go to standard error alone. Leak detection is off because a leak report
    // would change the exit status being checked.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(KARVONEL_TOOL) +
                                " replay " + (dir_ / "script.txt").string() + " -C " +
                                dir_.path().string() + " --trace " + (dir_ / "trace.txt").string() +
                                " > " + (dir_ / "out.txt").string() + " 2> " +
                                (dir_ / "err.txt").string();
    const int raw = std::system(command.c_str());
    // std::system gives a wait status and not the exit code; a program ended by a signal has no
    // exit code to take out of it.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string err = ReadFile(dir_ / "err.txt");
    const std::string out = ReadFile(dir_ / "out.txt");
    EXPECT_NE(err.find("karvonel: the compiled directory does not describe KARVONEL.DAT"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("karvonel: before its first write into KARVONEL.DAT"), std::string::npos)
        << err;
    EXPECT_EQ(out.find("karvonel:"), std::string::npos) << out;
    EXPECT_NE(out.find("Viszontl"), std::string::npos) << "the exit text on the console";
    EXPECT_NE(ReadFile(dir_ / "trace.txt").find("page FOMENU.TXT 1/1"), std::string::npos);
}

TEST_F(OwnerArchiveTest, ACopyThatCannotBeCompletedIsNoCopyAndNothingIsWritten) {
    // Files may grow to 1 MB only: the copy of the 7.5 MB archive fails half way, as on a
    // full disk. The run ends as on any unexpected I/O failure, before its first write into
    // the archive.
    WriteFile(dir_ / "KARVONEL.CFG", WatchedSettings());
    struct rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without special rights.
    struct rlimit small = old_limit;
    small.rlim_cur = 1 << 20;
    // Writing past the limit sends SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with an error that the program can handle, so this has to come before the
    // limit is set.
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RunResult result =
        RunHeadless(dir_.path(), std::string(kPastThePictures) + "key k\ntype tamas\nkey Enter\n");
    // Limit and handler belong to the whole test process. They are put back before any check,
    // since a limit of 1 MB left in place would make later tests fail when they write their
    // archives.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result.status, 101) << "disk write error";
    EXPECT_NE(result.terminal.find("Runtime error 101"), std::string::npos) << result.terminal;
    EXPECT_EQ(FilesIn(dir_.path()), (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}))
        << "neither a half copy nor its temporary file is left";
    EXPECT_TRUE(Same(ReadFile(dir_ / "KARVONEL.DAT"), OwnerArchive())) << "nothing written into it";
}

TEST_F(OwnerArchiveTest, ACopyOfTheOwnersOwnIsNeverReplaced) {
    // The file is plainly no copy of the archive, yet its name is taken. The reader must leave it
    // alone and still run to a normal end.
    WriteFile(dir_ / "KARVONEL.DAT.orig", "mine");
    WriteFile(dir_ / "KARVONEL.CFG", WatchedSettings());
    RunResult result = RunHeadless(dir_.path(), std::string(kPastThePictures) + "key Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile(dir_ / "KARVONEL.DAT.orig"), "mine");
}

TEST(UntouchedCopy, NoneForTheDemoNoneBeforeAWrite) {
    // The demo almanac is recognised before and after a run (its regions written, its end
    // cut), so no copy is made of it.
    EXPECT_TRUE(IsDemoArchive(testing::DemoArchive(), CompiledDirectory()));
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    const std::string settings = WatchedSettings();
    WriteFile(dir / "KARVONEL.CFG", settings);
    RunResult result =
        RunHeadless(dir.path(), std::string(kPastThePictures) +
                                    "key k\ntype ab\nkey Enter\nkey `\nkey Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    // No message at all: the compiled directory fits, so there is no choice to report, and no copy
    // was made that would have to be announced.
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}));
    // The run has written into the archive, so this holds only if the check passes over the places
    // the reader itself writes to.
    EXPECT_TRUE(IsDemoArchive(ReadFile(dir / "KARVONEL.DAT"), CompiledDirectory()));
    // Any other byte makes it an archive of someone's.
    std::string changed = testing::DemoArchive();
    // XOR with 1 always changes the byte, whatever its value, and keeps the length the same. A
    // single bit outside the written places is enough for the archive to count as someone's own.
    changed[2000000] = static_cast<char>(changed[2000000] ^ 1);
    EXPECT_FALSE(IsDemoArchive(changed, CompiledDirectory()));
}

TEST(UntouchedCopy, TheDemoDigestIsPinned) {
    // Pinned beside the demo's checksum: a change of the demo content changes both.
    EXPECT_EQ(ArchiveDigest(testing::DemoArchive(), CompiledDirectory()), kDemoArchiveDigest)
        << std::hex << ArchiveDigest(testing::DemoArchive(), CompiledDirectory());
}

// ---- The demo command never replaces an archive ------------------------------------------

TEST(DemoCommand, RefusesAnArchiveThatIsThereUnlessForced) {
    // File names on Linux differ by case, so each spelling is a file of its own that the command
    // has to recognise as an archive already there.
    for (const char* existing : {"KARVONEL.DAT", "karvonel.dat", "Karvonel.Dat"}) {
        SCOPED_TRACE(existing);
        TempDir dir;
        WriteFile(dir / existing, "the owner's only copy");
        CommandRun refused = RunDemo({dir.path().string()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("is there already and is left as it is"), std::string::npos)
            << refused.err;
        EXPECT_EQ(ReadFile(dir / existing), "the owner's only copy");
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{existing});

        CommandRun forced = RunDemo({dir.path().string(), "--force"});
        EXPECT_EQ(forced.status, 0) << forced.err;
        // The forced archive goes into the file under the spelling it already has. A second file
        // with the usual spelling would show in the listing below and leave two archives side by
        // side.
        EXPECT_TRUE(Same(ReadFile(dir / existing), testing::DemoArchive()));
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{existing}) << "replaced in place";
    }
    TempDir empty;
    EXPECT_EQ(RunDemo({(empty / "new").string()}).status, 0);
    EXPECT_TRUE(Same(ReadFile(empty / "new" / "KARVONEL.DAT"), testing::DemoArchive()));
    EXPECT_EQ(FilesIn(empty / "new"), std::vector<std::string>{"KARVONEL.DAT"})
        << "no temporary file is left";
}

// --force replaces a file, never what a link leads to, nor a FIFO (which would hang a write).
TEST(DemoCommand, ForcedItWritesThroughNoLinkAndIntoNoFifo) {
    TempDir dir;
    WriteFile(dir / "elsewhere.dat", "another file");
    fs::create_directory(dir / "linked");
    // The target lies outside the folder given to the command, so a write that followed the link
    // would show as a change in a file the command was never pointed at.
    fs::create_symlink(dir / "elsewhere.dat", dir / "linked" / "KARVONEL.DAT");
    CommandRun linked = RunDemo({(dir / "linked").string(), "--force"});
    EXPECT_EQ(linked.status, 1);
    EXPECT_NE(linked.err.find("symbolic link"), std::string::npos) << linked.err;
    EXPECT_EQ(ReadFile(dir / "elsewhere.dat"), "another file");
    // is_symlink looks at the link itself, so this also fails if the command had put a regular
    // file in the link's place.
    EXPECT_TRUE(fs::is_symlink(dir / "linked" / "KARVONEL.DAT"));
    EXPECT_EQ(FilesIn(dir / "linked"), std::vector<std::string>{"KARVONEL.DAT"});

    fs::create_directory(dir / "fifo");
    ASSERT_EQ(::mkfifo((dir / "fifo" / "KARVONEL.DAT").c_str(), 0644), 0);
    CommandRun fifo = RunDemo({(dir / "fifo").string(), "--force"});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo" / "KARVONEL.DAT"));
    EXPECT_EQ(FilesIn(dir / "fifo"), std::vector<std::string>{"KARVONEL.DAT"});
}

TEST(DemoCommand, ArgumentsAndDirectoryFiles) {
    TempDir dir;
    WriteFile(dir / "bad.txt", "key 0x5A\nB2-00.TXT 961 1\n");
    CommandRun bad = RunDemo({(dir / "out").string(), "--directory", (dir / "bad.txt").string()});
    // Status 2 stands for arguments or a directory file that cannot be used, unlike the 1 given
    // when an existing archive is left alone. The directory file is read before anything is made,
    // so no archive appears.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 3: the file ends after 1 rows"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(dir / "out" / "KARVONEL.DAT"));
    EXPECT_EQ(RunDemo({}).status, 2);
    EXPECT_EQ(RunDemo({"a", "b"}).status, 2);
    EXPECT_EQ(RunDemo({"a", "--directory"}).status, 2);
    EXPECT_EQ(RunDemo({"a", "--frobnicate"}).status, 2);
    EXPECT_EQ(RunDemo({(dir / "out").string(), "--directory", (dir / "missing").string()}).status,
              2);
}

// ---- The directory file ------------------------------------------------------------------

TEST(DirectoryFile, ReadsWhatScanWritesAndTheCompiledDataFile) {
    const std::string data = ReadFile(fs::path(KARVONEL_SOURCE_DIR) / "archive" / "directory.txt");
    DirectoryFileResult compiled = ParseDirectoryFile(data);
    ASSERT_TRUE(compiled.Ok()) << compiled.error;
    EXPECT_EQ(DirectoryFileText(compiled.directory), DirectoryFileText(CompiledDirectory()));
    for (int n = 1; n <= CompiledDirectory().Count(); ++n) {
        // Offsets are compared separately because the file holds only names, sizes and page
        // counts; the parser has to work the offsets out from the sizes.
        EXPECT_EQ(compiled.directory[n].offset, CompiledDirectory()[n].offset);
    }
    DirectoryFileResult again = ParseDirectoryFile(DirectoryFileText(OwnerDirectory()));
    ASSERT_TRUE(again.Ok()) << again.error;
    EXPECT_EQ(DirectoryFileText(again.directory), DirectoryFileText(OwnerDirectory()));
    // Spaces for tabs, CR LF line ends, a short key, blank lines and comments anywhere.
    std::string loose = "\r\n# owner's notes\r\nkey 0xa\r\n";
    const Directory compiled_rows = CompiledDirectory();
    for (int n = 1; n <= compiled_rows.Count(); ++n) {
        const DirectoryRecord& r = compiled_rows[n];
        loose += "  " + r.name + "   " + std::to_string(r.size) + " " + std::to_string(r.pages) +
                 " \r\n";
        // A blank line and a comment in the middle of the rows must not count as rows, or every
        // row after the 80th would be matched with the wrong name.
        if (n == 80) loose += "\r\n# half way\r\n";
    }
    DirectoryFileResult read = ParseDirectoryFile(loose);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.directory.key, 0x0A);
    // The last row's offset depends on the sizes of the rows before it, so one comparison covers
    // all of them.
    EXPECT_EQ(read.directory[173].offset, CompiledDirectory()[173].offset);
}

TEST(DirectoryFile, RefusesAMalformedFileNamingTheLine) {
    const std::string good = DirectoryFileText(CompiledDirectory());
    // The text with line `number` (1-based) replaced.
    auto with_line = [&good](int number, const std::string& line) {
        // Copies the text line by line and swaps in the given one. The replacement may itself hold
        // a line break, which adds a line and moves the rest down; the case with two key lines
        // uses this. Each line of the text must end in a line feed, since the search for it has no
        // other end.
        std::string out;
        size_t at = 0;
        for (int i = 1; at < good.size(); ++i) {
            size_t end = good.find('\n', at) + 1;
            out += i == number ? line + "\n" : good.substr(at, end - at);
            at = end;
        }
        return out;
    };
    struct Case {
        std::string text;
        std::string error;
    };
    // The numbers sit at the edges: 2147483648 is one more than a signed 32-bit size can hold, and
    // 65536 one more than a 16-bit page count. 2147483000 is a valid size by itself and is refused
    // because the entries added up would pass the limit.
    const Case cases[] = {
        {with_line(4, "key C3"), "line 4: the key line is not"},
        {with_line(4, "key 0x1FF"), "line 4: the key line is not"},
        {with_line(5, "key 0x11"), "line 5: a second key line"},
        {with_line(4, "key 0xC3\nkey 0xC3"), "line 5: a second key line"},
        {with_line(6, "B2-01.TXT 6993"),
         "line 6: a row is a name, a size and a page count; this "
         "line has 2 fields"},
        {with_line(6, "B2-01.TXT 6993 6 7"), "line 6: a row is a name"},
        {with_line(6, "B2-01.txt 6993 6"),
         "line 6: row 2 is named B2-01.txt, but the almanac's "
         "row 2 is B2-01.TXT"},
        {with_line(6, "B2-01.TXT -5 6"), "line 6: B2-01.TXT: the size is not a number of bytes"},
        {with_line(6, "B2-01.TXT 2147483648 6"), "line 6: B2-01.TXT: the size is not"},
        {with_line(6, "B2-01.TXT 99999999999999999999 6"), "line 6: B2-01.TXT: the size is not"},
        {with_line(6, "B2-01.TXT 6993 65536"), "line 6: B2-01.TXT: the pages are not a number"},
        {with_line(6, "B2-01.TXT 2147483000 6"), "line 6: B2-01.TXT: the entries would reach past"},
        {with_line(4, "# no key"), "line 178: the file ends without a key line"},
        {with_line(177, ""), "line 178: the file ends after 172 rows; the almanac has 173"},
        {good + "SEARCH.TXT 10000 0\n", "line 178: a row more than the almanac's 173"},
        {"", "line 1: the file ends after 0 rows"},
    };
    for (const Case& c : cases) {
        DirectoryFileResult result = ParseDirectoryFile(c.text);
        EXPECT_FALSE(result.Ok()) << c.error;
        // Only the beginning is compared, so a case need give no more of the message than the line
        // and the kind of fault.
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error);
    }
}

// ---- The choice itself -------------------------------------------------------------------

TEST(ChooseDirectory, EachWayAndWhatItSays) {
    const Directory compiled = CompiledDirectory();
    DirectoryChoice demo =
        ChooseDirectory(testing::DemoArchive(), "KARVONEL.DAT", std::nullopt, "", compiled);
    EXPECT_EQ(demo.source, DirectorySource::kCompiled);
    EXPECT_EQ(demo.lines, std::vector<std::string>{});

    DirectoryChoice owner =
        ChooseDirectory(OwnerArchive(), "KARVONEL.DAT", std::nullopt, "", compiled);
    EXPECT_EQ(owner.source, DirectorySource::kRecovered);
    EXPECT_EQ(DirectoryFileText(owner.directory), DirectoryFileText(OwnerDirectory()));
    ASSERT_EQ(owner.lines.size(), 1u);

    // A cut demo: the compiled key still reads it, and the rows the cut took are named.
    const std::string cut = testing::DemoArchive().substr(0, 7000000);
    // The compiled directory is kept although some rows no longer fit: a shortened archive is
    // still readable up to the cut, and the choice says which entries are affected.
    DirectoryChoice damaged = ChooseDirectory(cut, "KARVONEL.DAT", std::nullopt, "", compiled);
    EXPECT_EQ(damaged.source, DirectorySource::kDamaged);
    EXPECT_EQ(DirectoryFileText(damaged.directory), DirectoryFileText(compiled));
    ASSERT_EQ(damaged.lines.size(), 1u);
    EXPECT_NE(damaged.lines[0].find("KARVONEL.DAT is damaged"), std::string::npos);
    // Every row named must reach past byte 7000000, where the cut was made; an intact entry in the
    // list would mislead the owner.
    for (int n : damaged.rows) EXPECT_GT(compiled[n].offset + compiled[n].size, 7000000) << n;
    EXPECT_NE(damaged.lines[0].find("159 ZKARV.PCX"), std::string::npos) << damaged.lines[0];

    // A file that is no directory file: nothing is usable, and the line says where.
    DirectoryChoice malformed = ChooseDirectory(
        OwnerArchive(), "KARVONEL.DAT", std::string("key 0x5A\n"), "KARVONEL.DIR", compiled);
    // The owner's archive could be read without any directory file, as the case above shows, yet a
    // faulty file is not passed over in silence: the choice is refused so that the owner can
    // correct it.
    EXPECT_FALSE(malformed.Usable());
    ASSERT_EQ(malformed.lines.size(), 1u);
    EXPECT_EQ(malformed.lines[0].rfind("KARVONEL.DIR line 2: the file ends after 0 rows", 0), 0u);
}

// ---- The port's options -------------------------------------------------------------------

TEST(PortOptions, TakenOffBeforeTheProgramSeesItsArguments) {
    // One command line and what must come of it. read_only stands last with a default, so the rows
    // that do not use it can leave it out.
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> dir;
        std::vector<std::string> program_args;
        bool help, version;
        std::string error;
        bool read_only = false;
    };
    // Rules the rows pin down: the last --dir wins, -- ends the options so that what follows
    // reaches the program even if it looks like one, an empty --dir= counts as missing, and option
    // names are matched with their case. Other arguments pass through in order and as typed.
    const Case cases[] = {
        {{}, std::nullopt, {}, false, false, ""},
        {{"--read-only", "/KIMENT"}, std::nullopt, {"/KIMENT"}, false, false, "", true},
        {{"--read-only=1"}, std::nullopt, {}, false, false, "--read-only takes no value"},
        {{"/KIMENT"}, std::nullopt, {"/KIMENT"}, false, false, ""},
        {{"--dir", "A", "/KIMENT"}, "A", {"/KIMENT"}, false, false, ""},
        {{"/kiment", "--dir=B"}, "B", {"/kiment"}, false, false, ""},
        {{"x", "--dir", "A", "y"}, "A", {"x", "y"}, false, false, ""},
        {{"--dir", "A", "--dir", "B"}, "B", {}, false, false, ""},
        {{"--", "--dir", "A"}, std::nullopt, {"--dir", "A"}, false, false, ""},
        {{"--help"}, std::nullopt, {}, true, false, ""},
        {{"--version", "/KIMENT"}, std::nullopt, {"/KIMENT"}, false, true, ""},
        {{"--dir"}, std::nullopt, {}, false, false, "--dir needs DIR"},
        {{"--dir="}, std::nullopt, {}, false, false, "--dir needs DIR"},
        {{"--help=1"}, std::nullopt, {}, false, false, "--help takes no value"},
        {{"/KIMENT", "--fulscreen"},
         std::nullopt,
         {"/KIMENT"},
         false,
         false,
         "unknown option --fulscreen"},
        {{"--DIR", "A"}, std::nullopt, {}, false, false, "unknown option --DIR"},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        SCOPED_TRACE(label);
        PortOptions options = ParsePortOptions(c.args);
        EXPECT_EQ(options.error, c.error);
        // After an error only its text is checked; the other fields are left open, since the
        // program does not go on with them.
        if (!c.error.empty()) continue;
        EXPECT_EQ(options.dir, c.dir);
        EXPECT_EQ(options.program_args, c.program_args);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
        EXPECT_EQ(options.read_only, c.read_only);
    }
    EXPECT_EQ(PortUsageLine(),
              "usage: karvonel [--dir DIR] [--read-only] [--fullscreen] [--scale N] [--help] "
              "[--version] [PATH/KARVONEL.DAT] [/KIMENT]");
    EXPECT_NE(PortHelpText().find("  --dir DIR "), std::string::npos);
}

// ---- The port's options through the real window program ----------------------------------

#ifdef KARVONEL_READER
struct ProcessRun {
    // Stays at -1 when the program was ended by a signal. An exit code lies between 0 and 255, so
    // a crash cannot be taken for any expected status.
    int status = -1;
    std::string out, err;
};

// Starts the window program from inside the folder, with SDL's dummy driver so that no display is
// needed. The folder's path goes to the shell without quotes, so it must hold no spaces.
ProcessRun RunReader(const fs::path& dir, const std::string& args) {
    ProcessRun run;
    const std::string command = "cd " + dir.string() +
                                " && SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                KARVONEL_READER + " " + args + " > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.out = ReadFile(dir / "out.txt");
    run.err = ReadFile(dir / "err.txt");
    // The two output files lie in the folder under test, so they are removed once read; the
    // listings checked afterwards then show only what the program wrote.
    fs::remove(dir / "out.txt");
    fs::remove(dir / "err.txt");
    return run;
}

TEST(PortOptions, TheWindowProgramAnswersAsCommandLineProgramsDo) {
    TempDir dir;
    ProcessRun help = RunReader(dir.path(), "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: karvonel [--dir DIR] [--read-only] [--fullscreen] [--scale N] "
                             "[--help] [--version] [PATH/KARVONEL.DAT] [/KIMENT]\n",
                             0),
              0u)
        << help.out;
    ProcessRun version = RunReader(dir.path(), "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("karvonel ", 0), 0u) << version.out;
    for (const char* wrong : {"--frobnicate", "--dir", "--help=yes", "/KIMENT --no-such-thing",
                              "--dir no-such-folder"}) {
        // Each of these must end with status 2, the usage on standard error and nothing on
        // standard output, so that a caller collecting the output does not take an error for a
        // result.
        SCOPED_TRACE(wrong);
        ProcessRun run = RunReader(dir.path(), wrong);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: karvonel"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{}) << "nothing written anywhere";
}

TEST(PortOptions, DirRunsExportModeInTheOwnersFolder) {
    TempDir dir;
    fs::create_directory(dir / "almanac");
    WriteFile(dir / "almanac" / "KARVONEL.DAT", OwnerArchive());
    ProcessRun run = RunReader(dir.path(), "--dir almanac /kiment");
    EXPECT_EQ(run.status, 0) << run.err;
    // Equality shows that this is the whole of the error stream. The archive is named without its
    // folder, although the program was started one level above it.
    EXPECT_EQ(run.err,
              "karvonel: the compiled directory does not describe KARVONEL.DAT; the directory and "
              "key read out of it are in use (key 0x5A; karvonel-tool scan KARVONEL.DAT > "
              "KARVONEL.DIR keeps them)\n");
    EXPECT_NE(run.out.find("A cikkek kimentése folyamatban...."), std::string::npos) << run.out;
    const std::string name = "B2-09-04.TXT";
    EXPECT_TRUE(Same(ReadFile(dir / "almanac" / name), ExportRules(OwnerPlain(name)).text));
    // The program starts in the parent folder, so an export that ignored --dir would put its texts
    // here.
    EXPECT_FALSE(fs::exists(dir / name)) << "nothing in the folder it was started in";
}

TEST(PortOptions, ADamagedOwnersArchiveEndsTheWindowProgramWithFatalError1) {
    std::string damaged = OwnerArchive();
    const DirectoryRecord& r = OwnerDirectory()[FindEntry(OwnerDirectory(), "MENU3.TXT")];
    // Overwrites the text's end mark with a letter that has the key applied, so the entry keeps
    // its size and reads as plain text with no end.
    damaged[static_cast<size_t>(r.offset + r.size - 1)] =
        static_cast<char>('x' ^ OwnerDirectory().key);
    TempDir dir;
    fs::create_directory(dir / "almanac");
    WriteFile(dir / "almanac" / "KARVONEL.DAT", damaged);
    ProcessRun run = RunReader(dir.path(), "--dir almanac");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("   Hiba a .DAT file-ban!"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("karvonel:"), std::string::npos) << "the reason is on standard error";
    EXPECT_NE(run.err.find("karvonel: no directory describes KARVONEL.DAT"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("134 MENU3.TXT"), std::string::npos) << run.err;
    // No settings file and no copy: the program ends before it has written anything into the
    // owner's folder.
    EXPECT_EQ(FilesIn(dir / "almanac"), std::vector<std::string>{"KARVONEL.DAT"});
    EXPECT_TRUE(Same(ReadFile(dir / "almanac" / "KARVONEL.DAT"), damaged));
}
#endif

}  // namespace
}  // namespace karvonel
