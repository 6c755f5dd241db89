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

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/directory_file.h"
#include "archive/reader.h"
#include "pc/codepage.h"
#include "support/test_support.h"
#include "tools/editions/edition_model.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/edition_pictures.h"
#include "tools/editions/editions.h"
#include "tools/editions/site_style.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

// Runs a shell command line; its standard output lands in `output`.
int RunShell(const std::string& command, std::string* output = nullptr) {
    TempDir scratch;
    const fs::path out = scratch / "out.txt";
    const int status =
        std::system((command + " > " + testing::ShellQuoted(out.string()) + " 2>&1").c_str());
    if (output) *output = fs::exists(out) ? ReadFile(out) : "";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const std::string& program) {
    return RunShell("command -v " + testing::ShellQuoted(program)) == 0;
}

fs::path DemoDir() { return testing::DemoArchivePath().parent_path(); }

// The site and the book of the demo, written once for the whole run.
struct Editions {
    TempDir dir;
    fs::path site = dir / "site";
    fs::path book = dir / "karvonel.epub";
    editions::Edition model;

    Editions() {
        const std::string tool = testing::ShellQuoted(KARVONEL_TOOL);
        const std::string demo = testing::ShellQuoted(DemoDir().string());
        if (RunShell(tool + " html --dir " + demo + " " + testing::ShellQuoted(site.string())) != 0)
            std::abort();
        if (RunShell(tool + " epub --dir " + demo + " " + testing::ShellQuoted(book.string())) != 0)
            std::abort();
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

// The page model of the almanac in `dir`, read with `directory`.
editions::Edition ModelOf(const fs::path& dir, const Directory& directory) {
    Pc pc;
    pc.current_directory = dir;
    Archive archive;
    int error = 0;
    archive.file = std::move(*DosFile::OpenExisting(pc, kArchiveName, &error));
    archive.directory = directory;
    archive.entry_window.assign(kWindowSize, 0);
    archive.transfer_buffer.assign(kTransferSize, 0);
    return editions::BuildEdition(archive);
}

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
        testing::ShellQuoted(profile.path().string());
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

size_t CountOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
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

// The first search reads the page, its style and script, the list of entries and the first
// shard of the texts: at most 1.5 MB. The shards together hold every searched entry, in order.
TEST(EditionSite, TheFirstSearchReadsAtMostOneAndAHalfMegabytes) {
    const Editions& demo = Demo();
    uintmax_t first = 0;
    for (const char* file :
         {"search.html", "karvonel.css", "karvonel.js", "search-index.js", "search-index-1.js"}) {
        ASSERT_TRUE(fs::is_regular_file(demo.site / file)) << file;
        first += fs::file_size(demo.site / file);
    }
    EXPECT_LE(first, 1500000u);
    const std::string list = ReadFile(demo.site / "search-index.js");
    const size_t at = list.find("\"shards\": ");
    ASSERT_NE(at, std::string::npos);
    const int shards = std::atoi(list.c_str() + at + 10);
    ASSERT_GT(shards, 1);
    uintmax_t all = 0;
    size_t entries = 0;
    for (int n = 1; n <= shards; ++n) {
        const fs::path shard = demo.site / editions::SearchShardFile(n);
        ASSERT_TRUE(fs::is_regular_file(shard)) << shard;
        all += fs::file_size(shard);
        const std::string text = ReadFile(shard);
        EXPECT_EQ(text.rfind("window.KARVONEL_SEARCH_SHARD(" + std::to_string(n) + ", [", 0), 0u);
        // Each entry's text is one string literal on a line of its own.
        const size_t in_list = CountOf(list, "\"shard\":" + std::to_string(n) + "}");
        EXPECT_EQ(CountOf(text, "\n\""), in_list) << shard;
        entries += in_list;
    }
    EXPECT_FALSE(fs::exists(demo.site / editions::SearchShardFile(shards + 1)));
    EXPECT_EQ(entries, demo.model.searched.size());
    // The texts are all there: more than the first shard by far.
    EXPECT_GT(all, 4 * fs::file_size(demo.site / "search-index-1.js"));
}

// Pictures say what they show: the link that opens one, or the caption beside it; the file
// name only where nothing names it (a page's own heading beside it does not).
TEST(EditionSite, PicturesAreNamedByTheirLinkOrCaption) {
    const Editions& demo = Demo();
    struct Case {
        const char* document;
        const char* picture;
        const char* alt;
    };
    const std::vector<Case> cases = {
        {"VALKO.TXT.html", "img/TAG01.PCX.png", "Valkó Péter"},
        {"OBRINA.TXT.html", "img/TAG02.PCX.png", "Obrina Judit"},
        {"B2-01.TXT.html", "img/TAG07.PCX.png", "Kép: TAG07.PCX"},
        {"ZKARV.PCX.html", "img/ZKARV.PCX-full.png", "Az évkönyv címképe"},
        {"OB-VT.PCX.html", "img/OB-VT.PCX-full.png", "A szerkesztőség csoportképe"},
    };
    for (const Case& c : cases) {
        const std::string html = ReadFile(demo.site / c.document);
        const size_t at = html.find("src=\"" + std::string(c.picture) + "\"");
        ASSERT_NE(at, std::string::npos) << c.document;
        const std::string tag = html.substr(at, html.find("/>", at) - at);
        EXPECT_EQ(Attribute(tag, "alt"), c.alt) << c.document;
    }
}

// The page's structure for assistive technology: the entry's title as the one h1, every page's
// band a heading, the rows of spaces that only keep the page's height hidden from reading.
TEST(EditionSite, HeadingsAndRowsForAssistiveTechnology) {
    const Editions& demo = Demo();
    const editions::Flavour site{false, ".html", true, true, true};
    for (const editions::TextEntry& entry : demo.model.texts) {
        const std::string html = ReadFile(demo.site / editions::DocumentFile(entry.name, site));
        EXPECT_EQ(CountOf(html, "<h1"), 1u) << entry.name;
        EXPECT_NE(html.find("<h1 class=\"vh\">" + editions::Escaped(editions::DisplayTitle(entry)) +
                            "</h1>"),
                  std::string::npos)
            << entry.name;
        EXPECT_EQ(CountOf(html, "<h2 class=\"band\">"), entry.pages.size()) << entry.name;
        size_t blank = 0;
        for (const editions::Page& page : entry.pages) {
            for (const std::vector<editions::Cell>& row : page.rows) {
                blank += std::all_of(row.begin(), row.end(),
                                     [](const editions::Cell& cell) { return cell.code == ' '; });
            }
        }
        EXPECT_EQ(CountOf(html, "<div class=\"row\" aria-hidden=\"true\">"), blank) << entry.name;
        EXPECT_NE(html.find("<footer class=\"keys\""), std::string::npos) << entry.name;
    }
}

// ---- In Chromium.

TEST(EditionBrowser, ChromiumReadsTheReadersRows) {
    KARVONEL_REQUIRE_TOOL(OnPath("chromium"), "chromium");
    const Editions& demo = Demo();
    const editions::Flavour site{false, ".html", true, true, true};
    // The main menu, an article with a portrait, the entry with the most pages.
    for (const char* name : {"FOMENU.TXT", "B2-01.TXT", "B2-09-11.TXT"}) {
        const editions::TextEntry* entry = demo.model.FindText(name);
        ASSERT_NE(entry, nullptr);
        const std::string dom =
            Chromium("--dump-dom " +
                     testing::ShellQuoted(FileUrl(demo.site / editions::DocumentFile(name, site))));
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
    KARVONEL_REQUIRE_TOOL(OnPath("chromium"), "chromium");
    const Editions& demo = Demo();
    TempDir scratch;
    // The reader's screen: the page laid out by the reader over its menu background.
    ASSERT_EQ(RunShell(testing::ShellQuoted(KARVONEL_TOOL) + " page -C " +
                       testing::ShellQuoted(DemoDir().string()) + " B2-01.TXT 1 " +
                       testing::ShellQuoted((scratch / "reader.png").string())),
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
    ASSERT_NE(Chromium("--force-dark-mode --window-size=1000,900 --screenshot=" +
                       testing::ShellQuoted((scratch / "page.png").string()) + " " +
                       testing::ShellQuoted(FileUrl(demo.site / "B2-01.TXT.html"))),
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

// The reader's results in a copy of the almanac `archive` whose directory is `directory`.
std::vector<Hit> ReaderResultsIn(const fs::path& archive, const Directory& directory,
                                 const std::string& word) {
    TempDir dir;
    fs::copy_file(archive, dir / "KARVONEL.DAT");
    testing::WriteFile(dir / "search.script",
                       "key Space\nwait 10000\nkey Space\nkey k\ntype " + word + "\nkey Enter\n");
    RunShell(testing::ShellQuoted(KARVONEL_TOOL) + " replay " +
             testing::ShellQuoted((dir / "search.script").string()) + " -C " +
             testing::ShellQuoted(dir.path().string()));
    const std::string bytes = ReadFile(dir / "KARVONEL.DAT");
    const DirectoryRecord& region = directory[FindEntry(directory, "SEARCH.TXT")];
    std::string text;
    for (size_t i = static_cast<size_t>(region.offset); i < bytes.size(); ++i) {
        text.push_back(static_cast<char>(bytes[i] ^ directory.key));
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

std::vector<Hit> ReaderResults(const std::string& word) {
    return ReaderResultsIn(testing::DemoArchivePath(), CompiledDirectory(), word);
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
    const std::string dom = Chromium(
        "--dump-dom " + testing::ShellQuoted(FileUrl(Demo().site / "search.html") + "?q=" + query));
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
    KARVONEL_REQUIRE_TOOL(OnPath("chromium"), "chromium");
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

// ---- Every reader: any width, assistive technology, the search with its context.

fs::path WebTests() { return fs::path(KARVONEL_SOURCE_DIR) / "tests" / "web"; }
// The Debian python3, beside which python3-websocket is installed.
const std::string kPython = "/usr/bin/python3";

bool CdpAvailable() {
    return OnPath("chromium") && RunShell(kPython + " -c 'import websocket'") == 0;
}

int EditionCheck(const std::string& args, std::string* output) {
    return RunShell("timeout 280 " + kPython + " " +
                        testing::ShellQuoted((WebTests() / "edition_check.py").string()) + " " +
                        args,
                    output);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
        const size_t end = line.find('\t', at);
        fields.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) return fields;
        at = end + 1;
    }
}

std::vector<fs::path> SitePages(const fs::path& site) {
    std::vector<fs::path> pages;
    for (const auto& file : fs::recursive_directory_iterator(site)) {
        if (file.path().extension() == ".html") pages.push_back(file.path());
    }
    return pages;
}

// Every document of the demo's site at a phone's and a desktop's size: screenshots, and no
// page wider than its window.
TEST(EditionBrowser, NoPageIsWiderThanAPhoneOrADesktop) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    const Editions& demo = Demo();
    TempDir shots;
    std::string output;
    EXPECT_EQ(EditionCheck("overflow " + testing::ShellQuoted(demo.site.string()) + " " +
                               testing::ShellQuoted(shots.path().string()),
                           &output),
              0)
        << output;
    const size_t pages = SitePages(demo.site).size();
    ASSERT_GT(pages, 140u);
    EXPECT_NE(output.find("CHECKED " + std::to_string(2 * pages)), std::string::npos) << output;
    EXPECT_EQ(CountOf(output, "OVERFLOW"), 0u) << output;
    for (const auto& [folder, width] :
         std::vector<std::pair<std::string, int>>{{"390x844", 390}, {"1280x900", 1280}}) {
        size_t shots_made = 0;
        for (const auto& file : fs::directory_iterator(shots / folder)) {
            const Rgba shot = ReadPng(file.path());
            EXPECT_EQ(shot.width, width) << file.path();
            ++shots_made;
        }
        EXPECT_EQ(shots_made, pages) << folder;
    }
}

// axe-core (tests/web/node_modules, from tests/web/package-lock.json) in both themes and at
// both sizes: the main menu, an article with a portrait, an editor's page whose portrait has
// a caption, the search page with its results, a picture opened full size.
TEST(EditionBrowser, AxeCoreFindsNoLevelAOrAAViolation) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    const fs::path axe = WebTests() / "node_modules" / "axe-core" / "axe.min.js";
    KARVONEL_REQUIRE_TOOL(fs::exists(axe), "axe-core (npm)");
    const Editions& demo = Demo();
    const std::vector<std::string> pages = {"index.html", "B2-01.TXT.html", "VALKO.TXT.html",
                                            "search.html?q=karvonel", "ZKARV.PCX.html"};
    std::string args = "axe " + testing::ShellQuoted(demo.site.string()) + " " +
                       testing::ShellQuoted(axe.string());
    for (const std::string& page : pages) args += " " + testing::ShellQuoted(page);
    std::string output;
    EXPECT_EQ(EditionCheck(args, &output), 0) << output;
    EXPECT_EQ(CountOf(output, "VIOLATION"), 0u) << output;
    // Each page, light and dark, at 390 and 1280 pixels.
    EXPECT_EQ(CountOf(output, "PASSES "), pages.size() * 4) << output;
}

// The reader's rule for `word` (code page) in an entry's bytes: where the first hit whose last
// byte lies on `page` begins, or npos.
size_t FirstHit(const std::string& bytes, const std::string& word, int page) {
    auto upper = [](uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; };
    size_t k = 0;
    int lines = 0;
    for (size_t i = 0; i < bytes.size() && !word.empty(); ++i) {
        const uint8_t c = upper(static_cast<uint8_t>(bytes[i]));
        if (c == '\r') ++lines;
        if (c == upper(static_cast<uint8_t>(word[k]))) {
            if (++k == word.size()) {
                if ((lines + editions::kEditionRows - 1) / editions::kEditionRows == page)
                    return i + 1 - word.size();
                k = 0;
            }
        } else {
            k = 0;
        }
    }
    return std::string::npos;
}

// What a reader sees of bytes [from, to) of a line: the markup's sequences left out, control
// bytes as spaces, runs of spaces made one.
std::string VisibleText(const std::string& bytes, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        const auto c = static_cast<uint8_t>(bytes[i]);
        if (c == 1 && i + 1 < to) {
            const auto next = static_cast<uint8_t>(bytes[i + 1]);
            if (next == 1 || (next >= '0' && next <= '4')) {
                ++i;
            } else if (next == '\'' || next == '"') {
                const size_t close = bytes.find(static_cast<char>(next), i + 2);
                i = close == std::string::npos || close >= to ? to : close;
            }
            continue;
        }
        const bool space = c < 0x20 || c == 0x7F || c == ' ';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out.push_back(space ? ' ' : static_cast<char>(c));
    }
    return CodePageToUtf8(out);
}

std::string WithoutEllipsis(std::string text, bool front) {
    const std::string ellipsis = "\u2026";
    if (front && text.rfind(ellipsis, 0) == 0) return text.substr(ellipsis.size());
    if (!front && text.size() >= ellipsis.size() &&
        text.compare(text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
        return text.substr(0, text.size() - ellipsis.size());
    return text;
}

std::string QueryEscaped(const std::string& utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : utf8) {
        const auto b = static_cast<uint8_t>(c);
        if (std::isalnum(b) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' ||
            c == '*' || c == '\'' || c == '(' || c == ')') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// search.html?q=WORD on `site`: for each of the reader's results, in the reader's order, one
// line with the reader's count, a link to the page with the word, and the words around the
// page's first hit with the hit in <mark>.
::testing::AssertionResult SnippetsFollowTheReader(const fs::path& site,
                                                   const editions::Edition& model,
                                                   const std::vector<Hit>& reader,
                                                   const std::string& word) {
    std::string output;
    if (EditionCheck(
            "search " + testing::ShellQuoted(site.string()) + " " + testing::ShellQuoted(word),
            &output) != 0)
        return ::testing::AssertionFailure() << output;
    std::vector<std::vector<std::string>> lines;
    for (const std::string& line : Lines(output)) lines.push_back(Fields(line));
    if (lines.size() != reader.size()) {
        return ::testing::AssertionFailure() << word << ": " << lines.size()
                                             << " lines for the reader's " << reader.size() << "\n"
                                             << output.substr(0, 2000);
    }
    const std::string bytes_of_word = Utf8ToCodePage(word);
    for (size_t i = 0; i < reader.size(); ++i) {
        const std::vector<std::string>& f = lines[i];
        const Hit& want = reader[i];
        if (f.size() != 8) return ::testing::AssertionFailure() << "line " << i << ": " << output;
        if (f[0] != want.entry || std::atoi(f[1].c_str()) != want.page ||
            std::atoi(f[2].c_str()) != want.hits) {
            return ::testing::AssertionFailure()
                   << word << " line " << i << ": " << f[0] << " " << f[1] << " " << f[2]
                   << " instead of " << want.entry << " " << want.page << " " << want.hits;
        }
        const auto searched = std::find_if(
            model.searched.begin(), model.searched.end(),
            [&](const editions::Edition::Searched& s) { return s.name == want.entry; });
        if (searched == model.searched.end())
            return ::testing::AssertionFailure() << want.entry << " is not searched";
        const editions::TextEntry* text = model.FindText(want.entry);
        if (text) {
            const std::string href =
                editions::DocumentFile(want.entry, {false, ".html", true, true, true}) +
                "?q=" + QueryEscaped(word) + "#p-" +
                std::to_string(editions::OpenedPage(*text, static_cast<uint16_t>(want.page)));
            if (f[3] != href)
                return ::testing::AssertionFailure() << f[3] << " instead of " << href;
        }
        const std::string& bytes = searched->bytes;
        const size_t from = FirstHit(bytes, bytes_of_word, want.page);
        if (from == std::string::npos)
            return ::testing::AssertionFailure() << want.entry << " " << want.page << ": no hit";
        const size_t to = from + bytes_of_word.size();
        const std::string marked = CodePageToUtf8(bytes.substr(from, bytes_of_word.size()));
        const size_t line_start =
            bytes.rfind('\n', from) == std::string::npos ? 0 : bytes.rfind('\n', from) + 1;
        const size_t line_end = std::min(bytes.find('\r', to), bytes.size());
        std::string before = VisibleText(bytes, line_start, from);
        if (!before.empty() && before.front() == ' ') before.erase(0, 1);
        std::string after = VisibleText(bytes, to, line_end);
        if (!after.empty() && after.back() == ' ') after.pop_back();
        const std::string shown_before = WithoutEllipsis(f[4], true);
        const std::string shown_after = WithoutEllipsis(f[6], false);
        const bool before_ok = before.size() >= shown_before.size() &&
                               before.compare(before.size() - shown_before.size(),
                                              shown_before.size(), shown_before) == 0 &&
                               (shown_before.size() == f[4].size()) == (shown_before == before);
        const bool after_ok = after.rfind(shown_after, 0) == 0 &&
                              (shown_after.size() == f[6].size()) == (shown_after == after);
        if (f[5] != marked || !before_ok || !after_ok || f[7] != "1") {
            return ::testing::AssertionFailure()
                   << want.entry << " page " << want.page << ": \"" << f[4] << "[" << f[5] << "]"
                   << f[6] << "\" (" << f[7] << " marks) instead of \"" << before << "[" << marked
                   << "]" << after << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(EditionBrowser, EachResultShowsTheWordsAroundItsFirstHit) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    const Editions& demo = Demo();
    // Hungarian letters; small letters for capitals; hits inside links' targets; none.
    for (const char* word : {"Kárva", "völgy", "tXt", "zzqxj"}) {
        SCOPED_TRACE(word);
        const std::vector<Hit> reader = ReaderResults(word);
        if (std::string(word) != "zzqxj") {
            EXPECT_FALSE(reader.empty());
        }
        EXPECT_TRUE(SnippetsFollowTheReader(demo.site, demo.model, reader, word));
    }
}

// An owner's almanac (tests/data/owner_directory.txt lays the demo's content out anew, with
// another key): the site is made from the directory read out of the archive, as the tool
// reads an almanac it has never seen. Made once for the run.
struct OwnerSite {
    TempDir dir;
    fs::path almanac = dir / "almanac";
    fs::path site = dir / "site";
    Directory directory;
    editions::Edition model;

    OwnerSite() {
        const fs::path layout =
            fs::path(KARVONEL_SOURCE_DIR) / "tests" / "data" / "owner_directory.txt";
        const std::string tool = testing::ShellQuoted(KARVONEL_TOOL);
        if (RunShell(tool + " demo " + testing::ShellQuoted(almanac.string()) + " --directory " +
                     testing::ShellQuoted(layout.string())) != 0 ||
            RunShell(tool + " html --dir " + testing::ShellQuoted(almanac.string()) + " " +
                     testing::ShellQuoted(site.string())) != 0)
            std::abort();
        const DirectoryFileResult owner = ParseDirectoryFile(ReadFile(layout));
        if (!owner.Ok()) std::abort();
        directory = owner.directory;
        model = ModelOf(almanac, directory);
    }
};

OwnerSite& Owner() {
    static OwnerSite* site = new OwnerSite();
    return *site;
}

TEST(EditionBrowser, AnOwnersAlmanacsSearchShowsTheReadersResultsInContext) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    const OwnerSite& owner = Owner();
    for (const char* word : {"Kárva", "malom"}) {
        SCOPED_TRACE(word);
        const std::vector<Hit> reader =
            ReaderResultsIn(owner.almanac / "KARVONEL.DAT", owner.directory, word);
        EXPECT_FALSE(reader.empty());
        EXPECT_TRUE(SnippetsFollowTheReader(owner.site, owner.model, reader, word));
    }
}

// The owner's site on a phone and a desktop, and axe-core on four of its pages.
TEST(EditionBrowser, AnOwnersAlmanacFitsEveryScreenAndPassesAxeCore) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    const fs::path axe = WebTests() / "node_modules" / "axe-core" / "axe.min.js";
    KARVONEL_REQUIRE_TOOL(fs::exists(axe), "axe-core (npm)");
    const OwnerSite& owner = Owner();
    TempDir shots;
    std::string output;
    EXPECT_EQ(EditionCheck("overflow " + testing::ShellQuoted(owner.site.string()) + " " +
                               testing::ShellQuoted(shots.path().string()),
                           &output),
              0)
        << output;
    EXPECT_NE(output.find("CHECKED " + std::to_string(2 * SitePages(owner.site).size())),
              std::string::npos)
        << output;
    EXPECT_EQ(EditionCheck("axe " + testing::ShellQuoted(owner.site.string()) + " " +
                               testing::ShellQuoted(axe.string()) +
                               " index.html B2-01.TXT.html VALKO.TXT.html 'search.html?q=malom'",
                           &output),
              0)
        << output;
    EXPECT_EQ(CountOf(output, "VIOLATION"), 0u) << output;
    EXPECT_EQ(CountOf(output, "PASSES "), 16u) << output;
}

std::string UpperAtoZ(std::string bytes) {
    for (char& c : bytes) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return bytes;
}

// A result opens its page with every hit of the page's text marked, by the search's rule.
TEST(EditionBrowser, AnOpenedResultMarksEveryHitOnThePage) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    const Editions& demo = Demo();
    const std::string word = "kárva";
    const std::string bytes_of_word = Utf8ToCodePage(word);
    for (const char* name : {"B2-01.TXT", "FOMENU.TXT", "B2-09-11.TXT"}) {
        SCOPED_TRACE(name);
        const editions::TextEntry* entry = demo.model.FindText(name);
        ASSERT_NE(entry, nullptr);
        // The hits in each page's rows, as the rule finds them in the row's characters.
        std::map<std::string, int> want;
        for (size_t p = 0; p < entry->pages.size(); ++p) {
            for (int row = 0; row < editions::kEditionRows; ++row) {
                std::string cells;
                for (const editions::Cell& cell : entry->pages[p].rows[static_cast<size_t>(row)])
                    cells.push_back(static_cast<char>(cell.code));
                // One row is one line: count its hits with the rule.
                size_t k = 0;
                for (char ch : cells) {
                    auto c = static_cast<uint8_t>(ch);
                    auto w = static_cast<uint8_t>(bytes_of_word[k]);
                    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
                    if (w >= 'a' && w <= 'z') w = static_cast<uint8_t>(w - 32);
                    if (c == w) {
                        if (++k == bytes_of_word.size()) {
                            ++want["p-" + std::to_string(p + 1)];
                            k = 0;
                        }
                    } else {
                        k = 0;
                    }
                }
            }
        }
        ASSERT_FALSE(want.empty());
        std::string output;
        const std::string page = editions::DocumentFile(name, {false, ".html", true, true, true}) +
                                 "?q=" + QueryEscaped(word) + "#p-1";
        ASSERT_EQ(EditionCheck("marks " + testing::ShellQuoted(demo.site.string()) + " " +
                                   testing::ShellQuoted(page),
                               &output),
                  0)
            << output;
        std::map<std::string, int> got;
        for (const std::string& line : Lines(output)) {
            const std::vector<std::string> f = Fields(line);
            ASSERT_EQ(f.size(), 2u) << line;
            ++got[f[0]];
            // Each mark is the word but for the case of a to z.
            EXPECT_EQ(UpperAtoZ(Utf8ToCodePage(f[1])), UpperAtoZ(bytes_of_word)) << f[1];
        }
        EXPECT_EQ(got, want);
    }
}

TEST(EditionBrowser, TheKeysLeaveScrollingAndModifiersAlone) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    std::string output;
    EXPECT_EQ(EditionCheck("keys " + testing::ShellQuoted(Demo().site.string()) + " B2-01.TXT.html",
                           &output),
              0)
        << output;
    EXPECT_EQ(CountOf(output, "FAIL"), 0u) << output;
    EXPECT_GE(CountOf(output, "ok "), 15u) << output;
}

std::string CssRgb(const editions::Rgb8& colour) {
    return "rgb(" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " +
           std::to_string(colour[2]) + ")";
}

// Light or dark as the system says, with the script or without; the reader's switch wins and
// is kept. Dark is the reader's own paper.
TEST(EditionBrowser, TheThemeFollowsTheSystemAndTheReadersChoice) {
    KARVONEL_REQUIRE_TOOL(CdpAvailable(), "chromium with python3-websocket");
    const Editions& demo = Demo();
    const std::string dark = CssRgb(demo.model.page_palette[0]);
    const std::string light = CssRgb(editions::LightTheme(demo.model).paper);
    ASSERT_NE(dark, light);
    std::string output;
    EXPECT_EQ(
        EditionCheck("theme " + testing::ShellQuoted(demo.site.string()) + " B2-01.TXT.html " +
                         testing::ShellQuoted(dark) + " " + testing::ShellQuoted(light),
                     &output),
        0)
        << output;
    EXPECT_EQ(CountOf(output, "FAIL"), 0u) << output;
    EXPECT_EQ(CountOf(output, "ok "), 7u) << output;
}

// ---- The book.

TEST(EditionBook, EpubcheckFindsNoErrorAndNoWarning) {
    const bool jar = fs::exists("/usr/share/java/epubcheck.jar") && OnPath("java");
    KARVONEL_REQUIRE_TOOL(jar || OnPath("epubcheck"), "epubcheck");
    const Editions& demo = Demo();
    // The container's first member is `mimetype`, stored, with no extra field.
    const std::string book = ReadFile(demo.book);
    ASSERT_GT(book.size(), 58u);
    EXPECT_EQ(book.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(book.substr(30, 8), "mimetype");
    EXPECT_EQ(book.substr(38, 20), "application/epub+zip");
    std::string output;
    const std::string command = jar ? "java -jar /usr/share/java/epubcheck.jar" : "epubcheck";
    const int status = RunShell(command + " " + testing::ShellQuoted(demo.book.string()), &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("No errors or warnings detected"), std::string::npos) << output;
}

}  // namespace
}  // namespace karvonel
