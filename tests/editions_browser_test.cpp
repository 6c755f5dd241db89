// The HTML and EPUB editions of the demo as outside tools see them: every local link and
// fragment of the site resolves; headless Chromium reads the reader's rows out of the pages and
// draws the portrait where the reader draws it; the search page lists, in Chromium, what the
// reader's own results page lists for the same word; epubcheck accepts the book.
//
// Chromium and epubcheck are installed by scripts/install-deps.sh. A test that needs one of
// them fails when it is missing, unless KARVONEL_ALLOW_MISSING_TOOLS=1 says skipping is fine.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "platform/codepage.h"
#include "support/test_support.h"
#include "tools/editions/edition_model.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/edition_pictures.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Runs a shell command line; its standard output lands in `output`.
int RunShell(const std::string& command, std::string* output = nullptr) {
    TempDir scratch;
    const fs::path out = scratch / "out.txt";
    const int status = std::system((command + " > " + Quoted(out.string()) + " 2>&1").c_str());
    if (output) *output = fs::exists(out) ? ReadFile(out) : "";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const std::string& program) { return RunShell("command -v " + Quoted(program)) == 0; }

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

fs::path DemoDir() { return testing::DemoArchivePath().parent_path(); }

// The site and the book of the demo, written once for the whole run.
struct Editions {
    TempDir dir;
    fs::path site = dir / "site";
    fs::path book = dir / "karvonel.epub";
    editions::Edition model;

    Editions() {
        const std::string tool = Quoted(KARVONEL_TOOL);
        const std::string demo = Quoted(DemoDir().string());
        if (RunShell(tool + " html --dir " + demo + " " + Quoted(site.string())) != 0) std::abort();
        if (RunShell(tool + " epub --dir " + demo + " " + Quoted(book.string())) != 0) std::abort();
        Pc pc;
        pc.current_directory = DemoDir();
        Archive archive;
        int error = 0;
        archive.file = std::move(*DosFile::OpenExisting(pc, kArchiveName, &error));
        archive.directory = CompiledDirectory();
        archive.entry_window.assign(kWindowSize, 0);
        archive.transfer_buffer.assign(kTransferSize, 0);
        model = editions::BuildEdition(archive);
    }
};

Editions& Demo() {
    static Editions* editions = new Editions();
    return *editions;
}

// Headless Chromium with a profile of its own; the root user needs --no-sandbox.
std::string Chromium(const std::string& args) {
    TempDir profile;
    std::string command =
        "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --hide-scrollbars "
        "--force-device-scale-factor=1 --user-data-dir=" +
        Quoted(profile.path().string());
    if (geteuid() == 0) command += " --no-sandbox";
    std::string output;
    RunShell("timeout 120 " + command + " " + args + " 2>/dev/null", &output);
    return output;
}

std::string FileUrl(const fs::path& path) { return "file://" + fs::absolute(path).string(); }

// ---- Reading pages back: rows of each section, from our file or Chromium's DOM.

std::string Unescaped(const std::string& html) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '&') {
            out += html[i];
            continue;
        }
        const size_t end = html.find(';', i);
        const std::string entity = html.substr(i + 1, end - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "nbsp")
            AppendUtf8(out, 0xA0);
        else if (!entity.empty() && entity[0] == '#')
            AppendUtf8(out, static_cast<char32_t>(std::stoul(entity.substr(1))));
        i = end;
    }
    return out;
}

std::string TextOf(const std::string& html) {
    std::string text;
    bool in_tag = false;
    for (char c : html) {
        if (c == '<')
            in_tag = true;
        else if (c == '>')
            in_tag = false;
        else if (!in_tag)
            text += c;
    }
    return Unescaped(text);
}

// Every value of attribute `name` in the text, in order: ` name="value"`.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& name) {
    std::vector<std::string> values;
    const std::string key = name + "=\"";
    for (size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
        if (at > 0 && html[at - 1] != ' ') continue;
        const size_t from = at + key.size();
        values.push_back(html.substr(from, html.find('"', from) - from));
    }
    return values;
}

// The value of attribute `name` in one tag's text, or empty.
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::vector<std::string> values = AttributeValues(tag, name);
    return values.empty() ? std::string() : Unescaped(values.front());
}

// Where each `<section id="p-N"` begins, with N.
std::vector<std::pair<int, size_t>> Sections(const std::string& html) {
    std::vector<std::pair<int, size_t>> sections;
    const std::string key = "<section id=\"p-";
    for (size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
        sections.emplace_back(std::atoi(html.c_str() + at + key.size()), at);
    }
    return sections;
}

// Section number to its rows' text (UTF-8).
std::map<int, std::vector<std::string>> SectionRows(const std::string& html) {
    std::map<int, std::vector<std::string>> sections;
    for (const auto& [number, from] : Sections(html)) {
        const size_t to = html.find("</section>", from);
        const std::string section = html.substr(from, to - from);
        std::vector<std::string>& rows = sections[number];
        size_t at = 0;
        // A row of spaces only is marked aria-hidden: `<div class="row" aria-hidden="true">`.
        while ((at = section.find("<div class=\"row\"", at)) != std::string::npos) {
            at = section.find('>', at) + 1;
            const size_t end = section.find("</div>", at);
            rows.push_back(TextOf(section.substr(at, end - at)));
            at = end;
        }
    }
    return sections;
}

std::string ModelRow(const editions::Page& page, int row) {
    std::string bytes;
    for (const editions::Cell& cell : page.rows[static_cast<size_t>(row)])
        bytes.push_back(static_cast<char>(cell.code));
    return CodePageToUtf8(bytes);
}

::testing::AssertionResult RowsAreTheReaders(const editions::TextEntry& entry,
                                             const std::string& html) {
    const auto sections = SectionRows(html);
    if (sections.size() != entry.pages.size()) {
        return ::testing::AssertionFailure() << entry.name << ": " << sections.size()
                                             << " sections for " << entry.pages.size() << " pages";
    }
    for (size_t p = 0; p < entry.pages.size(); ++p) {
        const auto found = sections.find(static_cast<int>(p) + 1);
        if (found == sections.end() || found->second.size() != editions::kEditionRows) {
            return ::testing::AssertionFailure()
                   << entry.name << ": section p-" << p + 1 << " is not 18 rows";
        }
        for (int row = 0; row < editions::kEditionRows; ++row) {
            const std::string want = ModelRow(entry.pages[p], row);
            if (found->second[static_cast<size_t>(row)] != want) {
                return ::testing::AssertionFailure()
                       << entry.name << " page " << p + 1 << " row " << row + 1 << ": \""
                       << found->second[static_cast<size_t>(row)] << "\" instead of \"" << want
                       << "\"";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The links of each section: href, data-target, data-page, in order.
struct DomLink {
    std::string href;
    std::string target;
    std::string page;
};
std::map<int, std::vector<DomLink>> SectionLinks(const std::string& html) {
    std::map<int, std::vector<DomLink>> links;
    for (const auto& [number, from] : Sections(html)) {
        const size_t grid = html.find("<div class=\"grid\">", from);
        const size_t to = html.find("<nav", grid);
        const std::string rows = html.substr(grid, to - grid);
        std::vector<DomLink>& list = links[number];
        for (size_t a = rows.find("<a "); a != std::string::npos; a = rows.find("<a ", a + 1)) {
            const std::string tag = rows.substr(a, rows.find('>', a) - a);
            list.push_back(DomLink{Attribute(tag, "href"), Attribute(tag, "data-target"),
                                   Attribute(tag, "data-page")});
        }
    }
    return links;
}

TEST(EditionSite, EveryTextEntryHasTheReadersPagesRowsAndLinks) {
    const Editions& demo = Demo();
    const editions::Flavour site{false, ".html", true, true, true};
    for (const editions::TextEntry& entry : demo.model.texts) {
        const std::string html = ReadFile(demo.site / editions::DocumentFile(entry.name, site));
        EXPECT_NE(html.find("<main data-entry=\"" + entry.name + "\">"), std::string::npos)
            << entry.name;
        EXPECT_TRUE(RowsAreTheReaders(entry, html));
        // Every link of a page, in the page's section: a row's link runs make one element each.
        const auto links = SectionLinks(html);
        for (size_t p = 0; p < entry.pages.size(); ++p) {
            std::vector<DomLink> want;
            const editions::Page& page = entry.pages[p];
            for (int row = 0; row < editions::kEditionRows; ++row) {
                uint8_t last = 0;
                for (const editions::Cell& cell : page.rows[static_cast<size_t>(row)]) {
                    if (cell.link != 0 && cell.link != last) {
                        const editions::Link& link = page.links[cell.link - 1];
                        want.push_back(DomLink{editions::LinkHref(demo.model, link, site),
                                               link.target,
                                               link.kind == editions::TargetKind::kText
                                                   ? std::to_string(link.opened_page)
                                                   : ""});
                    }
                    last = cell.link;
                }
            }
            const auto found = links.find(static_cast<int>(p) + 1);
            ASSERT_NE(found, links.end());
            ASSERT_EQ(found->second.size(), want.size()) << entry.name << " page " << p + 1;
            for (size_t k = 0; k < want.size(); ++k) {
                EXPECT_EQ(found->second[k].href, want[k].href) << entry.name << " page " << p + 1;
                EXPECT_EQ(found->second[k].target, want[k].target);
                EXPECT_EQ(found->second[k].page, want[k].page);
            }
        }
    }
}

// Every href and src of every page names a file of the site, and every fragment an id in it.
TEST(EditionSite, EveryLocalLinkAndFragmentResolves) {
    const Editions& demo = Demo();
    std::map<fs::path, std::set<std::string>> ids;
    std::vector<fs::path> pages;
    for (const auto& file : fs::recursive_directory_iterator(demo.site)) {
        if (file.path().extension() != ".html") continue;
        pages.push_back(file.path());
        const std::string html = ReadFile(file.path());
        std::set<std::string>& found = ids[fs::weakly_canonical(file.path())];
        for (const std::string& id : AttributeValues(html, "id")) {
            EXPECT_TRUE(found.insert(id).second) << "id " << id << " twice in " << file.path();
        }
    }
    ASSERT_GT(pages.size(), 140u);
    size_t checked = 0;
    for (const fs::path& page : pages) {
        const std::string html = ReadFile(page);
        std::vector<std::string> references = AttributeValues(html, "href");
        for (const std::string& src : AttributeValues(html, "src")) references.push_back(src);
        for (const std::string& escaped : references) {
            const std::string ref = Unescaped(escaped);
            ASSERT_EQ(ref.find("://"), std::string::npos) << ref << " in " << page;
            const size_t hash = ref.find('#');
            const std::string file = ref.substr(0, hash);
            const fs::path target =
                file.empty() ? page : fs::weakly_canonical(page.parent_path() / file);
            ASSERT_TRUE(fs::is_regular_file(target)) << ref << " in " << page;
            const fs::path root = fs::weakly_canonical(demo.site);
            EXPECT_EQ(target.string().rfind(root.string(), 0), 0u) << ref << " leaves the site";
            if (hash != std::string::npos) {
                const auto found = ids.find(fs::weakly_canonical(target));
                ASSERT_NE(found, ids.end()) << ref << " in " << page;
                EXPECT_EQ(found->second.count(ref.substr(hash + 1)), 1u) << ref << " in " << page;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000u);
}

// ---- In Chromium.

TEST(EditionBrowser, ChromiumReadsTheReadersRows) {
    REQUIRE_TOOL(OnPath("chromium"), "chromium");
    const Editions& demo = Demo();
    const editions::Flavour site{false, ".html", true, true, true};
    // The main menu, an article with a portrait, the entry with the most pages.
    for (const char* name : {"FOMENU.TXT", "B2-01.TXT", "B2-09-11.TXT"}) {
        const editions::TextEntry* entry = demo.model.FindText(name);
        ASSERT_NE(entry, nullptr);
        const std::string dom = Chromium(
            "--dump-dom " + Quoted(FileUrl(demo.site / editions::DocumentFile(name, site))));
        ASSERT_NE(dom.find("data-entry=\"" + std::string(name) + "\""), std::string::npos)
            << dom.substr(0, 400);
        EXPECT_TRUE(RowsAreTheReaders(*entry, dom));
    }
}

struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

Rgba ReadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Rgba out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return Rgba{};
    return out;
}

bool Same(const uint8_t* a, const uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The screenshot of the article with the portrait against the reader's screen of the same page:
// the portrait stands in the same place relative to the text grid, measured in the reader's
// pixels (a cell is 8 by 16 of them, 1ch by 2ch in the page).
TEST(EditionBrowser, ThePortraitStandsWhereTheReaderDrawsIt) {
    REQUIRE_TOOL(OnPath("chromium"), "chromium");
    const Editions& demo = Demo();
    TempDir scratch;
    // The reader's screen: the page laid out by the reader over its menu background.
    ASSERT_EQ(RunShell(Quoted(KARVONEL_TOOL) + " page -C " + Quoted(DemoDir().string()) +
                       " B2-01.TXT 1 " + Quoted((scratch / "reader.png").string())),
              0);
    const Rgba reader = ReadPng(scratch / "reader.png");
    ASSERT_EQ(reader.width, 640);
    const editions::TextEntry* entry = demo.model.FindText("B2-01.TXT");
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(entry->pages[0].pictures.empty());
    const std::string picture_name = entry->pages[0].pictures[0].name;
    const Rgba picture = ReadPng(demo.site / editions::InlinePictureFile(picture_name));
    ASSERT_GT(picture.width, 0);

    // Where the reader drew it: the one place its pixels match whole.
    int reader_x = -1, reader_y = -1;
    for (int y = 0; y + picture.height <= reader.height && reader_x < 0; ++y) {
        for (int x = 0; x + picture.width <= reader.width; ++x) {
            bool match = true;
            for (int j = 0; j < picture.height && match; j += 3) {
                for (int i = 0; i < picture.width && match; i += 3)
                    match = Same(reader.At(x + i, y + j), picture.At(i, j));
            }
            if (match) {
                reader_x = x;
                reader_y = y;
                break;
            }
        }
    }
    ASSERT_GE(reader_x, 0) << "the reader's screen does not show " << picture_name;

    // The dark theme is the reader's own colours: its paper is the reader's.
    ASSERT_NE(
        Chromium("--force-dark-mode --window-size=1000,900 --screenshot=" + Quoted((scratch / "page.png").string()) +
                 " " + Quoted(FileUrl(demo.site / "B2-01.TXT.html"))),
        "");
    const Rgba shot = ReadPng(scratch / "page.png");
    ASSERT_GT(shot.width, 0) << "no screenshot";
    // The portrait in the screenshot: its image is scaled without smoothing, so its corner
    // pixels keep their colours; find the box of the picture's own top-left colour run.
    const std::array<uint8_t, 3> paper = demo.model.page_palette[0];
    // The page's paper: its box's top-left corner.
    int page_left = -1, page_top = -1;
    for (int y = 0; y < shot.height && page_left < 0; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* p = shot.At(x, y);
            if (p[0] == paper[0] && p[1] == paper[1] && p[2] == paper[2]) {
                page_left = x;
                page_top = y;
                break;
            }
        }
    }
    ASSERT_GE(page_left, 0) << "no page paper in the screenshot";
    // The picture's box: rows and columns that hold its colours and not the page's.
    std::set<uint32_t> own;
    for (int j = 0; j < picture.height; ++j) {
        for (int i = 0; i < picture.width; ++i) {
            const uint8_t* p = picture.At(i, j);
            own.insert(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
        }
    }
    auto is_own = [&](const uint8_t* p) {
        if (p[0] == paper[0] && p[1] == paper[1] && p[2] == paper[2]) return false;
        return own.count(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]) != 0;
    };
    std::vector<int> columns(static_cast<size_t>(shot.width)),
        rows(static_cast<size_t>(shot.height));
    for (int y = 0; y < std::min(shot.height, page_top + 600); ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (is_own(shot.At(x, y))) {
                ++columns[static_cast<size_t>(x)];
                ++rows[static_cast<size_t>(y)];
            }
        }
    }
    auto longest_run = [](const std::vector<int>& counts, int least) {
        int best_start = -1, best_length = 0, start = -1;
        for (int i = 0; i <= static_cast<int>(counts.size()); ++i) {
            const bool on =
                i < static_cast<int>(counts.size()) && counts[static_cast<size_t>(i)] >= least;
            if (on && start < 0) start = i;
            if (!on && start >= 0) {
                if (i - start > best_length) {
                    best_length = i - start;
                    best_start = start;
                }
                start = -1;
            }
        }
        return std::pair<int, int>{best_start, best_length};
    };
    const auto [box_left, box_width] = longest_run(columns, picture.height / 2);
    const auto [box_top, box_height] = longest_run(rows, picture.width / 2);
    ASSERT_GT(box_width, picture.width / 2);
    // One reader pixel on the page: 1ch / 8, from the picture's own size.
    const double scale = static_cast<double>(box_width) / picture.width;
    EXPECT_NEAR(static_cast<double>(box_height) / picture.height, scale, 0.05);
    // The grid begins 1ch right of the page's edge, and below its padding (1ch), the band
    // (2ch) and the band's margin (2.5ch).
    const double grid_left = page_left + 8 * scale;
    const double grid_top = page_top + 44 * scale;
    EXPECT_NEAR((box_left - grid_left) / scale, reader_x - editions::kGridLeft, 2.0);
    EXPECT_NEAR((box_top - grid_top) / scale, reader_y - editions::kGridTop, 2.0);
}

// The reader's results page for `word`: a fresh copy of the demo, the search typed in, the
// results read out of SEARCH.TXT (the script ends while the reader waits on the results page,
// so the archive keeps them).
struct Hit {
    std::string entry;
    int page = 0;
    int hits = 0;
    bool operator==(const Hit&) const = default;
};

std::vector<Hit> ReaderResults(const std::string& word) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    testing::WriteFile(dir / "search.script",
                       "key Space\nwait 10000\nkey Space\nkey k\ntype " + word + "\nkey Enter\n");
    RunShell(Quoted(KARVONEL_TOOL) + " replay " + Quoted((dir / "search.script").string()) +
             " -C " + Quoted(dir.path().string()));
    const std::string archive = ReadFile(dir / "KARVONEL.DAT");
    const Directory directory = CompiledDirectory();
    const DirectoryRecord& region = directory[FindEntry(directory, "SEARCH.TXT")];
    std::string text;
    for (size_t i = static_cast<size_t>(region.offset); i < archive.size(); ++i) {
        text.push_back(static_cast<char>(archive[i] ^ directory.key));
    }
    std::vector<Hit> hits;
    // Hit lines: 0x01 ' NAME : PAGE ' title and page 0x01 0x01 ": " COUNT " találat" CR LF.
    size_t at = text.find("\r\n\r\n");  // the heading's blank line
    EXPECT_NE(at, std::string::npos);
    at += 4;
    while (text.compare(at, 2, "\x01'") == 0) {
        const size_t colon = text.find(':', at);
        const size_t quote = text.find('\'', colon);
        const size_t end_mark = text.find("\x01\x01: ", quote);
        const size_t line_end = text.find(" tal\xA0lat\r\n", end_mark);
        if (line_end == std::string::npos) break;
        hits.push_back(Hit{text.substr(at + 2, colon - at - 2), std::atoi(text.c_str() + colon + 1),
                           std::atoi(text.c_str() + end_mark + 4)});
        at = line_end + 10;
    }
    return hits;
}

std::vector<Hit> BrowserResults(const std::string& word) {
    std::string query;
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : word) {
        const auto b = static_cast<uint8_t>(c);
        if (std::isalnum(b)) {
            query += c;
        } else {
            query += '%';
            query += kHex[b >> 4];
            query += kHex[b & 15];
        }
    }
    const std::string dom =
        Chromium("--dump-dom " + Quoted(FileUrl(Demo().site / "search.html") + "?q=" + query));
    EXPECT_NE(dom.find("id=\"results\""), std::string::npos) << dom.substr(0, 300);
    std::vector<Hit> hits;
    for (size_t at = dom.find("<li "); at != std::string::npos; at = dom.find("<li ", at + 1)) {
        const std::string tag = dom.substr(at, dom.find('>', at) - at);
        hits.push_back(Hit{Attribute(tag, "data-entry"),
                           std::atoi(Attribute(tag, "data-page").c_str()),
                           std::atoi(Attribute(tag, "data-hits").c_str())});
    }
    return hits;
}

TEST(EditionBrowser, SearchGivesTheReadersResults) {
    REQUIRE_TOOL(OnPath("chromium"), "chromium");
    struct Case {
        const char* word;
        size_t at_least;  // hit lines the results must hold
    };
    // Hungarian letters; small letters for capitals; many results pages; a letter that only
    // matches itself; no hit at all.
    const std::vector<Case> cases = {
        {"Kárva", 100}, {"völgy", 20}, {"karvonel", 40}, {"ŐSZ", 0}, {"zzqxj", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<Hit> reader = ReaderResults(c.word);
        const std::vector<Hit> browser = BrowserResults(c.word);
        EXPECT_GE(reader.size(), c.at_least);
        if (std::string(c.word) == "zzqxj") {
            EXPECT_TRUE(reader.empty());
        }
        EXPECT_EQ(browser.size(), reader.size());
        EXPECT_TRUE(browser == reader);
    }
}

// ---- The book.

TEST(EditionBook, EpubcheckFindsNoErrorAndNoWarning) {
    const bool jar = fs::exists("/usr/share/java/epubcheck.jar") && OnPath("java");
    REQUIRE_TOOL(jar || OnPath("epubcheck"), "epubcheck");
    const Editions& demo = Demo();
    // The container's first member is `mimetype`, stored, with no extra field.
    const std::string book = ReadFile(demo.book);
    ASSERT_GT(book.size(), 58u);
    EXPECT_EQ(book.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(book.substr(30, 8), "mimetype");
    EXPECT_EQ(book.substr(38, 20), "application/epub+zip");
    std::string output;
    const std::string command = jar ? "java -jar /usr/share/java/epubcheck.jar" : "epubcheck";
    const int status = RunShell(command + " " + Quoted(demo.book.string()), &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("No errors or warnings detected"), std::string::npos) << output;
}

}  // namespace
}  // namespace karvonel
