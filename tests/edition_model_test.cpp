// The editions' model of the almanac against the reader itself: every page of every text
// entry of the demo laid out by the reader's LayoutPage, its video memory read back cell by
// cell against the model's characters and inks, its link and picture tables against the
// model's, its pictures' pixels where the model puts them. And crafted entries for the cases
// the demo does not have: links to the generated regions, to pictures, to a page beyond the
// end, inks that run on to the next page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "gfx/font_table.h"
#include "gfx/palette.h"
#include "gfx/pcx.h"
#include "gfx/pcx_format.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "support/test_support.h"
#include "tools/editions/edition_model.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/edition_pictures.h"
#include "viewer/layout.h"

namespace karvonel {
namespace {

using editions::Edition;
using editions::TargetKind;
using editions::TextEntry;

// LayoutPage has to overwrite this value wherever GridMatches looks. A spot it leaves alone still
// reads 99, which differs from the expected 0, so leftovers cannot pass for a blank cell.
constexpr uint8_t kMarker = 99;

struct Reader {
    std::unique_ptr<Pc> pc = std::make_unique<Pc>();
    Screen screen;
    Pointer pointer;
    Palette palette;
    Archive archive;

    // The directory comes from CompiledDirectory, not from the file in dir, so an archive opened
    // here must follow that layout. Both buffers get their full size before the archive is used.
    explicit Reader(const std::filesystem::path& dir) {
        pc->current_directory = dir;
        int error = 0;
        archive.file = std::move(*DosFile::OpenExisting(*pc, kArchiveName, &error));
        archive.directory = CompiledDirectory();
        archive.entry_window.assign(kWindowSize, 0);
        archive.transfer_buffer.assign(kTransferSize, 0);
        EnterGraphicsMode(*pc, screen);
    }
    // No bounds check: y * width + x must stay inside video memory. With 640 columns, (641, 10)
    // gives 7041, the same byte as (1, 11).
    uint8_t Pixel(int64_t x, int64_t y) const {
        // Addresses come from column and row alone: x past 639 is the next row's start.
        return pc->video.memory[static_cast<size_t>(y * kScreenWidth + x)];
    }
};

// The Reader lives just as long as the model is being built. CompareWithReader opens another one,
// so the comparison does not start from the state the build left behind.
Edition BuildFrom(const std::filesystem::path& dir) {
    Reader reader(dir);
    return editions::BuildEdition(reader.archive);
}

// Whether pixel (x, y) lies under one of the page's drawn pictures.
bool UnderPicture(const editions::Page& page, int64_t x, int64_t y) {
    for (const editions::Picture& picture : page.pictures) {
        if (!picture.drawn) continue;
        // The right and bottom edges are exclusive: left 100 and width 50 cover columns 100 to
        // 149.
        if (x >= picture.left && x < picture.left + picture.width && y >= picture.top &&
            y < picture.top + picture.height)
            return true;
    }
    return false;
}

// The grid of the page on the reader's screen against the model's cells.
::testing::AssertionResult GridMatches(const Reader& reader, const editions::Page& page) {
    // Rows count from 1 here because CellY takes them that way, while page.rows is indexed from 0.
    // Columns count from 0 on both sides.
    for (int row = 1; row <= editions::kEditionRows; ++row) {
        const std::vector<editions::Cell>& cells = page.rows[static_cast<size_t>(row - 1)];
        for (int column = 0; column < editions::kEditionColumns; ++column) {
            // The model may hold fewer cells than the grid is wide. The rest are expected with ink
            // 0, which makes each of their pixels 0 whatever the glyph of code 0 looks like, so
            // the reader must have blanked them.
            const bool written = static_cast<size_t>(column) < cells.size();
            const uint8_t code = written ? cells[static_cast<size_t>(column)].code : 0;
            const uint8_t ink = written ? cells[static_cast<size_t>(column)].ink : 0;
            const GlyphRows& glyph = FontTable()[code];
            for (int j = 0; j < 16; ++j) {
                for (int i = 0; i < 8; ++i) {
                    // A cell's box starts one pixel left of and above the point CellX and CellY
                    // give. In the last columns x can run past 639.
                    const int64_t x = CellX(column) - 1 + i, y = CellY(row) - 1 + j;
                    // Pixel wraps an x past the edge by itself, but UnderPicture compares true
                    // coordinates. So x = 640 is turned into column 0 of the next pixel row first.
                    if (UnderPicture(page, x % kScreenWidth, y + x / kScreenWidth)) continue;
                    // The line's last cell keeps what it held when the text reached it.
                    if (column == 79 && cells.size() == 79) continue;
                    // The highest bit is the leftmost pixel: i = 0 tests 0x80 and i = 7 tests
                    // 0x01. A clear bit expects 0, so the background is compared as well as the
                    // strokes.
                    const uint8_t expected =
                        (glyph[static_cast<size_t>(j)] & (0x80 >> i)) ? ink : 0;
                    if (reader.Pixel(x, y) != expected) {
                        return ::testing::AssertionFailure()
                               << "row " << row << " column " << column << " code " << int(code)
                               << " ink " << int(ink) << ": pixel " << i << "," << j << " is "
                               << int(reader.Pixel(x, y));
                    }
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The first picture of the page (on top of any other) where the model puts it.
::testing::AssertionResult PictureMatches(const Reader& reader, const Edition& edition,
                                          const editions::Page& page, Archive& archive) {
    for (const editions::Picture& picture : page.pictures) {
        // A picture that is not drawn has no pixels on the screen to compare, so the search goes
        // on to the next one.
        if (!picture.drawn) continue;
        const int number = FindEntry(edition.directory, picture.name);
        // The span below points into this string, so it has to stay alive while the stream is
        // decoded.
        const std::string bytes = editions::StoredBytes(archive, number);
        const auto stream =
            PcxStream(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        const PcxDecodeResult decoded = DecodePcxStream(stream, picture.width, picture.height);
        // The count of decoded pixels is the limit, so a stream that ends early is compared as far
        // as it goes. At width 100, k = 250 lands 50 right of and 2 below the picture's corner.
        for (size_t k = 0; k < decoded.pixels_decoded; ++k) {
            const int64_t x = picture.left + static_cast<int64_t>(k) % picture.width;
            const int64_t y = picture.top + static_cast<int64_t>(k) / picture.width;
            if (reader.Pixel(x, y) != decoded.pixels[k]) {
                return ::testing::AssertionFailure()
                       << picture.name << " pixel " << k << " at " << x << "," << y;
            }
        }
        // Stops after one picture, since those further down the table may be partly covered by it.
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionSuccess();
}

// Every page of every text entry, turned with the next-page command as a reader turns them.
void CompareWithReader(const std::filesystem::path& dir, const Edition& edition) {
    // The ASSERT macros return from this function alone, so a calling test carries on after a
    // failure here.
    Reader reader(dir);
    for (const TextEntry& entry : edition.texts) {
        SCOPED_TRACE(entry.name);
        // One state serves all pages of an entry and they are laid out in order, because a page
        // can depend on the one before it, as with an ink that is never reset.
        PageState state;
        ASSERT_TRUE(OpenEntry(*reader.pc, reader.screen, reader.pointer, reader.archive, state,
                              entry.name, 0));
        EXPECT_EQ(state.header_text.substr(0, kHeaderColumns), entry.header);
        for (size_t p = 0; p < entry.pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const editions::Page& page = entry.pages[p];
            // Wiped before each page, or the previous page's pixels could satisfy the comparison.
            std::fill_n(reader.pc->video.memory.begin(), kScreenWidth * kScreenHeight, kMarker);
            const uint8_t stop = LayoutPage(*reader.pc, reader.screen, reader.pointer,
                                            reader.palette, reader.archive, state);
            EXPECT_EQ(stop, page.stop_row);
            // The sizes must agree before the loop indexes both tables. The reader's tables count
            // from 1 and the model's from 0, hence the k + 1.
            ASSERT_EQ(state.link_table.count, page.links.size());
            for (size_t k = 0; k < page.links.size(); ++k) {
                const LinkRecord& want = state.link_table[static_cast<int>(k) + 1];
                const editions::Link& got = page.links[k];
                EXPECT_EQ(got.target, want.target);
                EXPECT_EQ(got.target_page, want.target_page);
                EXPECT_EQ(got.visible_text, want.visible_text);
                EXPECT_EQ(got.start_row, want.start_row);
                EXPECT_EQ(got.start_column, want.start_column);
                EXPECT_EQ(got.end_row, want.end_row);
                EXPECT_EQ(got.end_column, want.end_column);
            }
            ASSERT_EQ(state.picture_table.count, page.pictures.size());
            for (size_t k = 0; k < page.pictures.size(); ++k) {
                const PictureRecord& want = state.picture_table[static_cast<int>(k) + 1];
                EXPECT_EQ(page.pictures[k].name, want.name);
                EXPECT_EQ(page.pictures[k].x, want.x);
                EXPECT_EQ(page.pictures[k].y, want.y);
            }
            EXPECT_TRUE(GridMatches(reader, page));
            EXPECT_TRUE(PictureMatches(reader, edition, page, reader.archive));
            const bool more = NextPageAllowed(reader.archive, state);
            // Ties the page counts together: with three pages the reader must allow a next page
            // after the first and second and refuse it after the third. A model with too few or
            // too many pages fails here.
            ASSERT_EQ(more, p + 1 < entry.pages.size());
            if (more) NextPage(reader.archive, state);
        }
    }
}

TEST(EditionModel, EveryDemoPageIsWhatTheReaderDraws) {
    const Edition edition = BuildFrom(testing::DemoArchivePath().parent_path());
    // Every text entry but the two generated regions.
    EXPECT_EQ(edition.texts.size(), 144u);
    EXPECT_EQ(edition.FindText("BOOKMARK.TXT"), nullptr);
    EXPECT_EQ(edition.FindText("SEARCH.TXT"), nullptr);
    CompareWithReader(testing::DemoArchivePath().parent_path(), edition);
}

// The model works out in advance which page a link ends up on. Here the reader opens each text
// link with the raw target page, and the page it settles on must be the same.
TEST(EditionModel, DemoLinksOpenThePagesTheReaderOpens) {
    const std::filesystem::path dir = testing::DemoArchivePath().parent_path();
    const Edition edition = BuildFrom(dir);
    Reader reader(dir);
    size_t text_links = 0;
    for (const TextEntry& entry : edition.texts) {
        for (const editions::Page& page : entry.pages) {
            for (const editions::Link& link : page.links) {
                if (link.kind != TargetKind::kText) continue;
                ++text_links;
                // A new state for each link, so the page opened cannot depend on the link followed
                // before.
                PageState state;
                ASSERT_TRUE(OpenEntry(*reader.pc, reader.screen, reader.pointer, reader.archive,
                                      state, link.target, link.target_page));
                EXPECT_EQ(link.opened_page, state.current_page)
                    << entry.name << " -> " << link.target;
            }
        }
    }
    // Guards against passing with nothing checked, as would happen if the model found no text
    // links.
    EXPECT_GT(text_links, 100u);
}

// What the model should make of one link in the crafted menu. The target is the name in capitals
// without its page suffix, and an empty href means the site has nothing to link to.
struct CraftedCase {
    const char* what;
    std::string target;
    TargetKind kind;
    // Compared for text targets alone; the 1 in the other cases is a filler.
    int opened_page;
    std::string href;  // in the site
};

TEST(EditionModel, CraftedLinksAndInks) {
    testing::TempDir dir;
    std::string body;
    // 40 lines: three pages (18, 18, 4).
    for (int line = 1; line <= 40; ++line) body += "Line " + std::to_string(line) + "\r\n";
    // The first line of an entry is its header and takes none of the 18 rows of a page.
    std::string menu = "Crafted menu\r\n";
    // A link is 0x01, the target in quotes with an optional colon and page, the visible text, then
    // 0x01 twice. The order of the links here must match the order of the cases below.
    menu += "\x01'BOOKMARK.TXT'Bookmarks\x01\x01 \x01'search.txt'Results\x01\x01\r\n";
    menu += "\x01'MENUKEP.PCX'Picture\x01\x01 \x01'B2-01.TXT:999'Far\x01\x01\r\n";
    menu += "\x01'b2-01.txt:2'Second\x01\x01 \x01'NOSUCH.TXT'Nowhere\x01\x01\r\n";
    menu += "\x01'B2-01.TXT: 3'Three\x01\x01 \x01'B2-01.TXT:x3'NotANumber\x01\x01\r\n";
    // Red that is not reset runs on over the page's end.
    std::string red = "Red\r\n";
    // These 17 rows put the red line on row 18, the last of page 1, so that "still red" opens page
    // 2.
    for (int line = 1; line <= 17; ++line) red += "plain\r\n";
    // The literal is split because a hex escape swallows every hex digit after it: joined up,
    // \x011 would be the single byte 0x11 and the colour digit would be lost.
    red +=
        "\x01"
        "1red to the end\r\nstill red\r\n";
    testing::WriteCompiledArchive(
        dir / "KARVONEL.DAT",
        {{"FOMENU.TXT", menu}, {"B2-01.TXT", "Three pages\r\n" + body}, {"B2-00.TXT", red}});
    const Edition edition = BuildFrom(dir.path());
    CompareWithReader(dir.path(), edition);

    const TextEntry* three = edition.FindText("B2-01.TXT");
    ASSERT_NE(three, nullptr);
    // The expected pages rest on this count: page 999 is cut back to 3, the last one.
    ASSERT_EQ(three->pages.size(), 3u);
    const TextEntry* main_menu = edition.FindText("FOMENU.TXT");
    ASSERT_NE(main_menu, nullptr);
    const std::vector<editions::Link>& links = main_menu->pages[0].links;
    const editions::Flavour site{false, ".html", true, true, true};
    const std::vector<CraftedCase> cases = {
        {"the bookmarks region", "BOOKMARK.TXT", TargetKind::kAbsent, 1, ""},
        {"the results region", "SEARCH.TXT", TargetKind::kResults, 1, "search.html"},
        {"a picture", "MENUKEP.PCX", TargetKind::kPicture, 1, "MENUKEP.PCX.html"},
        {"a page beyond the end", "B2-01.TXT", TargetKind::kText, 3, "B2-01.TXT.html#p-3"},
        {"lower case", "B2-01.TXT", TargetKind::kText, 2, "B2-01.TXT.html#p-2"},
        {"a name not in the directory", "NOSUCH.TXT", TargetKind::kAbsent, 1, ""},
        {"a page after spaces", "B2-01.TXT", TargetKind::kText, 3, "B2-01.TXT.html#p-3"},
        {"a page that is no number", "B2-01.TXT", TargetKind::kText, 1, "B2-01.TXT.html#p-1"},
    };
    ASSERT_EQ(links.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(links[i].target, cases[i].target);
        EXPECT_EQ(links[i].kind, cases[i].kind);
        if (cases[i].kind == TargetKind::kText) {
            EXPECT_EQ(links[i].opened_page, cases[i].opened_page);
        }
        EXPECT_EQ(editions::LinkHref(edition, links[i], site), cases[i].href);
    }

    const TextEntry* reds = edition.FindText("B2-00.TXT");
    ASSERT_NE(reds, nullptr);
    ASSERT_GE(reds->pages.size(), 2u);
    // The same ink on both sides of the page break shows that the colour carries over. The check
    // for 's' below makes sure the cell is the start of "still red".
    EXPECT_EQ(reds->pages[0].rows[17].front().ink, 227);
    EXPECT_EQ(reds->pages[1].rows[0].front().ink, 227);
    EXPECT_EQ(reds->pages[1].rows[0].front().code, 's');
}

// Other bytes than letters, digits, hyphens and dots become an underscore and two hex digits, and
// so does a leading dot. The underscore is escaped too, which keeps "A/B" (A_2FB) apart from an
// entry really named "A_2FB". An empty name still gets a file, and the main menu becomes the
// index.
TEST(EditionModel, FileNamesStayInTheEditionsFolder) {
    const editions::Flavour site{false, ".html", true, true, true};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"B2-01.TXT", "B2-01.TXT.html"},
        {"FOMENU.TXT", "index.html"},
        {"../X.TXT", "_2E._2FX.TXT.html"},
        {"A/B", "A_2FB.html"},
        {"A_B", "A_5FB.html"},
        {"\x82S.TXT", "_82S.TXT.html"},
        {"", "_.html"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(editions::DocumentFile(name, site), file) << name;
}

}  // namespace
}  // namespace karvonel
