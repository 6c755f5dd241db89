// Pages on the screen: opening an entry, the layout of a page on the text grid with its
// links and pictures, the header band, the page counter and the page moves. The grid is read
// back from video memory and compared with the font's own bitmaps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "gfx/font_table.h"
#include "gfx/palette.h"
#include "gfx/pointer.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "support/pcx_files.h"
#include "support/test_support.h"
#include "viewer/layout.h"

namespace karvonel {
namespace {

using testing::Lines;
using testing::TempDir;
using testing::WriteFile;

const std::string kC = "\x01";   // starts a control sequence
constexpr uint8_t kMarker = 99;  // what video memory holds before a test draws
constexpr uint8_t kRed = 227, kGreen = 228, kBlue = 229, kYellow = 230;

// Lines "L01", "L02", ... numbered from `first`.
std::vector<std::string> Numbered(int first, int last, size_t width = 0) {
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n) {
        std::string line = (n < 10 ? "L0" : "L") + std::to_string(n);
        if (line.size() < width) line.append(width - line.size(), '.');
        lines.push_back(line);
    }
    return lines;
}

struct Entry {
    std::string name;
    std::string bytes;  // plain; text entries are scrambled into the file
    uint16_t pages = 1;
};

class PageLayout : public ::testing::Test {
  protected:
    void SetUp() override { EnterGraphicsMode(pc_, screen_); }

    // A 100-byte preamble, then the entries. `cut` shortens the file by that many bytes.
    void Build(const std::vector<Entry>& entries, size_t cut = 0) {
        std::string file(100, 'P');
        archive_.directory = Directory{};
        archive_.directory.key = kKey;
        int32_t offset = static_cast<int32_t>(file.size());
        for (const Entry& entry : entries) {
            archive_.directory.records.push_back(DirectoryRecord{
                entry.name, offset, static_cast<int32_t>(entry.bytes.size()), entry.pages});
            offset += static_cast<int32_t>(entry.bytes.size());
            bool text = EntryExtension(entry.name) == "TXT";
            for (char c : entry.bytes) file += text ? static_cast<char>(c ^ kKey) : c;
        }
        file.resize(file.size() - cut);
        WriteFile(dir_ / "A.DAT", file);
        pc_.current_directory = dir_.path();
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(pc_, "A.DAT", &error));
        archive_.entry_window.assign(kWindowSize, 0);
        archive_.transfer_buffer.assign(kTransferSize, 0);
        Fill(kMarker);
    }

    void Fill(uint8_t colour) {
        std::fill_n(pc_.video.memory.begin(), kScreenWidth * kScreenHeight, colour);
    }

    bool Open(const std::string& name, uint16_t page = 0) {
        return OpenEntry(pc_, screen_, pointer_, archive_, state_, name, page);
    }
    uint8_t Layout() { return LayoutPage(pc_, screen_, pointer_, palette_, archive_, state_); }

    uint8_t Pixel(int64_t x, int64_t y) const {
        // Addresses come from column and row alone, so x past 639 is the next row's start.
        return pc_.video.memory[static_cast<size_t>(y * kScreenWidth + x)];
    }

    // The 128 pixels of the cell drawn at (x, y) (positions from 1) against the font's bitmap
    // of `code` in `ink` on `paper`. `skip` leaves out pixels covered by something else.
    template <typename Skip>
    ::testing::AssertionResult CellAt(int x, int y, uint8_t code, uint8_t ink, uint8_t paper,
                                      Skip skip) const {
        const GlyphRows& glyph = FontTable()[code];
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 8; ++i) {
                int64_t px = x - 1 + i, py = y - 1 + j;
                if (skip(px, py)) continue;
                uint8_t expected = (glyph[static_cast<size_t>(j)] & (0x80 >> i)) ? ink : paper;
                if (Pixel(px, py) != expected) {
                    return ::testing::AssertionFailure()
                           << "cell at (" << x << "," << y << ") code " << int(code) << ": pixel "
                           << i << "," << j << " is " << int(Pixel(px, py)) << ", expected "
                           << int(expected);
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult CellAt(int x, int y, uint8_t code, uint8_t ink,
                                      uint8_t paper) const {
        return CellAt(x, y, code, ink, paper, [](int64_t, int64_t) { return false; });
    }
    ::testing::AssertionResult Cell(int column, int row, uint8_t code, uint8_t ink) const {
        return CellAt(CellX(column), CellY(row), code, ink, 0);
    }
    // Every pixel of the cell still holds `colour`.
    ::testing::AssertionResult CellKeeps(int column, int row, uint8_t colour) const {
        return CellAt(CellX(column), CellY(row), ' ', colour, colour);
    }
    ::testing::AssertionResult Blank(int column, int row) const {
        return Cell(column, row, ' ', 0);
    }

    // Row `row` shows `text` from `first_column` in `ink`.
    ::testing::AssertionResult RowShows(int row, const std::string& text, uint8_t ink,
                                        int first_column = 0) const {
        for (size_t i = 0; i < text.size(); ++i) {
            auto result =
                Cell(first_column + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), ink);
            if (!result) return result << " (row " << row << " character " << i << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // Cells of `row` from `first_column` to 79 are blank.
    ::testing::AssertionResult BlankFrom(int row, int first_column) const {
        for (int column = first_column; column < kPageColumns; ++column) {
            auto result = Blank(column, row);
            if (!result) return result << " (row " << row << " column " << column << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // The whole row shows `text` in `ink` and nothing after it.
    ::testing::AssertionResult RowIs(int row, const std::string& text,
                                     uint8_t ink = kTextInk) const {
        auto result = RowShows(row, text, ink);
        if (!result) return result;
        return BlankFrom(row, static_cast<int>(text.size()));
    }

    static constexpr uint8_t kKey = 0x6B;
    TempDir dir_;
    std::unique_ptr<Pc> owned_ = std::make_unique<Pc>();
    Pc& pc_ = *owned_;
    Screen screen_;
    Pointer pointer_;  // no mouse unless a test gives one
    Palette palette_;
    Archive archive_;
    PageState state_;
};

TEST_F(PageLayout, ShortBodyDrawsItsLinesAndBlanksTheRest) {
    std::string entry = "C\xA1m\r\n" + Lines({"Alpha", "", "Beta"}) + "\x1A";  // "Cím"
    Build({{"A.TXT", entry, 1}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(state_.body_start, 6);
    EXPECT_EQ(state_.current_page, 1);
    EXPECT_EQ(state_.page_count, 1);

    EXPECT_EQ(Layout(), 4) << "the row after the last line end";
    EXPECT_EQ(state_.stop_row, 4);
    EXPECT_TRUE(RowIs(1, "Alpha"));
    EXPECT_TRUE(RowIs(2, ""));
    EXPECT_TRUE(RowIs(3, "Beta"));
    for (int row = 4; row <= kPageRows; ++row) EXPECT_TRUE(RowIs(row, ""));
    EXPECT_GT(state_.position.entry, static_cast<int32_t>(entry.size()));
    EXPECT_FALSE(NextPageAllowed(archive_, state_));
    EXPECT_EQ(state_.link_table.count, 0);
    EXPECT_EQ(state_.picture_table.count, 0);

    // Header band: the title centred in 52 columns, ink 1 on paper 0.
    std::string header = std::string(24, ' ') + "C\xA1m" + std::string(25, ' ');
    EXPECT_EQ(state_.header_text, header);
    for (int i = 0; i < 52; ++i) {
        EXPECT_TRUE(
            CellAt(41 + 8 * i, 80, static_cast<uint8_t>(header[static_cast<size_t>(i)]), 1, 0));
    }
    EXPECT_TRUE(CellAt(41 + 8 * 52, 80, ' ', kMarker, kMarker)) << "nothing right of the band";
    // Page counter.
    std::string counter = "001/001";
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(
            CellAt(525 + 8 * i, 80, static_cast<uint8_t>(counter[static_cast<size_t>(i)]), 1, 0));
    }
    // The text colours are back on, from the colour table, as 6-bit DAC values.
    for (int k = 0; k < 7; ++k) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(
                pc_.video.dac[static_cast<size_t>(224 + k)][static_cast<size_t>(c)],
                palette_.text_colour_table[static_cast<size_t>(k)][static_cast<size_t>(c)] >> 2)
                << "entry " << 224 + k;
        }
    }
}

TEST_F(PageLayout, FullPageStopsOnTheCrOfRow18) {
    std::string title = "T\r\n";
    std::vector<std::string> lines = Numbered(1, 20);
    Build({{"A.TXT", title + Lines(lines) + "\x1A", 2}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 18);
    for (int row = 1; row <= 18; ++row)
        EXPECT_TRUE(RowIs(row, lines[static_cast<size_t>(row - 1)]));
    // The CR that ends line 18 is where the reading position stays, not consumed.
    int32_t cr_of_line_18 = static_cast<int32_t>(title.size() + 17 * 5 + 3 + 1);
    EXPECT_EQ(state_.position.entry, cr_of_line_18);
    EXPECT_EQ(CurrentByte(archive_, state_.position), 0x0D);

    ASSERT_TRUE(NextPageAllowed(archive_, state_));
    NextPage(archive_, state_);
    EXPECT_EQ(state_.current_page, 2);
    EXPECT_EQ(Layout(), 3);
    EXPECT_TRUE(RowIs(1, "L19"));
    EXPECT_TRUE(RowIs(2, "L20"));
    for (int row = 3; row <= 18; ++row) EXPECT_TRUE(RowIs(row, ""));
    EXPECT_FALSE(NextPageAllowed(archive_, state_));
}

TEST_F(PageLayout, NextPageRefusedAtTheEntryEnd) {
    // Two full pages and not one byte more: the CR LF of line 36 ends the entry.
    Build({{"A.TXT", "T\r\n" + Lines(Numbered(1, 36)), 2}});
    ASSERT_TRUE(Open("A.TXT", 2));
    EXPECT_EQ(state_.current_page, 2);
    EXPECT_EQ(Layout(), 18);
    EXPECT_TRUE(RowIs(18, "L36"));
    EXPECT_FALSE(NextPageAllowed(archive_, state_));
    int32_t before = state_.position.entry;
    NextPage(archive_, state_);
    EXPECT_EQ(state_.current_page, 2);
    EXPECT_EQ(state_.position.entry, before);
}

TEST_F(PageLayout, ControlBytesAndOddBytes) {
    std::vector<std::string> lines = {
        kC + "A" + "b",  // 0x01 before an ordinary byte: dropped
        "X" + kC,        // 0x01 before the CR: the line ends as usual
        "Y",
        "a\x1A"
        "b",  // the end-of-text mark draws nothing
        kC + "1R" + kC + "2G" + kC + "3B" + kC + "4Y" + kC + "0N",
        "L\nF",   // a lone LF is a glyph like any other byte
        "P\rQR",  // a CR takes the byte after it along, whatever it is
    };
    Build({{"A.TXT", "T\r\n" + Lines(lines), 1}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 9);
    EXPECT_TRUE(RowIs(1, "Ab"));
    EXPECT_TRUE(RowIs(2, "X"));
    EXPECT_TRUE(RowIs(3, "Y"));
    EXPECT_TRUE(RowIs(4, "ab"));
    EXPECT_TRUE(Cell(0, 5, 'R', kRed));
    EXPECT_TRUE(Cell(1, 5, 'G', kGreen));
    EXPECT_TRUE(Cell(2, 5, 'B', kBlue));
    EXPECT_TRUE(Cell(3, 5, 'Y', kYellow));
    EXPECT_TRUE(Cell(4, 5, 'N', kTextInk));
    EXPECT_TRUE(BlankFrom(5, 5));
    EXPECT_TRUE(RowIs(6, "L\nF"));
    EXPECT_TRUE(RowIs(7, "P"));
    EXPECT_TRUE(RowIs(8, "R"));
}

TEST_F(PageLayout, LinksAreRecordedWithTheirCells) {
    std::string ninety;
    for (int i = 0; i < 9; ++i) ninety += "0123456789";
    std::vector<std::string> lines = {
        kC + "'B2-01-05.TXT:3'Els\x93" + kC + kC + " ut\xA0n",  // "Első", " után"
        kC + "'b2-01-05.txt:3'kis" + kC + kC,
        "  " + kC + "'B2-01-05.TXT'nincs" + kC + kC,
        kC + "'B2-01-05.TXT:x3'x" + kC + kC + " " + kC + "'A.TXT:  7'h\x82t" + kC + kC,
        kC + "'ABCDEFGHIJKLMN:3'hossz\xA3" + kC + kC,
        kC + "'V.TXT'" + ninety + kC + kC,
        "next",
    };
    Build({{"A.TXT", "T\r\n" + Lines(lines), 1}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 8);

    struct Expected {
        const char* target;
        std::string visible;
        uint16_t page;
        uint8_t start_row, start_column, end_row, end_column;
    };
    const Expected expected[] = {
        {"B2-01-05.TXT", "Els\x93", 3, 1, 0, 1, 4},
        {"B2-01-05.TXT", "kis", 3, 2, 0, 2, 3},
        {"B2-01-05.TXT", "nincs", 0, 3, 2, 3, 7},
        {"B2-01-05.TXT", "x", 0, 4, 0, 4, 1},
        {"A.TXT", "h\x82t", 7, 4, 2, 4, 5},
        {"ABCDEFGHIJKL", "hossz\xA3", 3, 5, 0, 5, 6},
        {"V.TXT", ninety.substr(0, 80), 0, 6, 0, 6, 90},
    };
    ASSERT_EQ(state_.link_table.count, 7);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const LinkRecord& link = state_.link_table[n];
        const Expected& e = expected[n - 1];
        EXPECT_EQ(link.target, e.target);
        EXPECT_EQ(link.visible_text, e.visible);
        EXPECT_EQ(link.target_page, e.page);
        EXPECT_EQ(link.start_row, e.start_row);
        EXPECT_EQ(link.start_column, e.start_column);
        EXPECT_EQ(link.end_row, e.end_row);
        EXPECT_EQ(link.end_column, e.end_column);
    }
    // Visible text in the link ink; the end mark gives back the ink from before the link.
    EXPECT_TRUE(RowShows(1, "Els\x93", kLinkInk));
    EXPECT_TRUE(RowShows(1, " ut\xA0n", kTextInk, 4));
    EXPECT_TRUE(BlankFrom(1, 9));
    EXPECT_TRUE(RowShows(3, "nincs", kLinkInk, 2));
    EXPECT_TRUE(RowShows(4, "x", kLinkInk));
    EXPECT_TRUE(Cell(1, 4, ' ', kTextInk));
    EXPECT_TRUE(RowShows(4, "h\x82t", kLinkInk, 2));
    // All 80 cells of the long link are drawn, columns 78 and 79 running on past the right
    // edge; nothing beyond column 79 is drawn, so the start of the row stays intact.
    EXPECT_TRUE(RowShows(6, ninety.substr(0, 80), kLinkInk));
    EXPECT_TRUE(RowIs(7, "next"));
    EXPECT_EQ(state_.ink, kTextInk);
}

TEST_F(PageLayout, LongLinesAreNotDrawnPastTheGrid) {
    std::string line = std::string(80, 'A') + std::string(40, 'W');
    Build({{"A.TXT", "T\r\n" + Lines({line, "B"}), 1}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 3);
    // Column 80 would have landed one pixel row lower over column 0, column 81 over column
    // 1, and so on.
    EXPECT_TRUE(RowShows(1, std::string(80, 'A'), kTextInk));
    EXPECT_TRUE(RowIs(2, "B"));
}

TEST_F(PageLayout, LinkEndMarksAcrossPagesAndBeforeAnyLink) {
    std::vector<std::string> page1(17, "x");
    // Line 18 turns red, then begins a link that ends on the next page.
    page1.push_back(kC + "1R" + kC + "'n.txt'li");
    std::vector<std::string> page2 = {"nk" + kC + kC + " red", "still"};
    std::vector<std::string> lines = page1;
    lines.insert(lines.end(), page2.begin(), page2.end());
    // An end mark before the entry's first link gives ordinary text back.
    std::string other = "T\r\n" + Lines({kC + "1r" + kC + kC + "t"});
    Build({{"A.TXT", "T\r\n" + Lines(lines), 2}, {"B.TXT", other, 1}});

    state_.saved_ink = kGreen;  // left over from an earlier entry
    ASSERT_TRUE(Open("B.TXT"));
    Layout();
    EXPECT_TRUE(Cell(0, 1, 'r', kRed));
    EXPECT_TRUE(Cell(1, 1, 't', kTextInk));

    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 18);
    EXPECT_TRUE(Cell(0, 18, 'R', kRed));
    EXPECT_TRUE(RowShows(18, "li", kLinkInk, 1));
    ASSERT_EQ(state_.link_table.count, 1);
    const LinkRecord& link = state_.link_table[1];
    EXPECT_EQ(link.target, "N.TXT");
    EXPECT_EQ(link.visible_text, "li");
    EXPECT_EQ(link.start_row, 18);
    EXPECT_EQ(link.start_column, 1);
    // Its end mark is on the next page: on this one it ends where the page does.
    EXPECT_EQ(link.end_row, 18);
    EXPECT_EQ(link.end_column, 3);

    NextPage(archive_, state_);
    EXPECT_EQ(Layout(), 3);
    // The page begins in the link ink; the end mark restores the red from before the link.
    EXPECT_TRUE(RowShows(1, "nk", kLinkInk));
    EXPECT_TRUE(RowShows(1, " red", kRed, 2));
    EXPECT_TRUE(RowShows(2, "still", kRed));
    EXPECT_EQ(state_.link_table.count, 0) << "link-coloured text without its start is not a link";
}

TEST_F(PageLayout, RedCarriesOverToTheNextPage) {
    std::vector<std::string> lines(17, "x");
    lines.push_back(kC + "1red");
    lines.push_back("more");
    Build({{"A.TXT", "T\r\n" + Lines(lines), 2}});
    ASSERT_TRUE(Open("A.TXT"));
    Layout();
    EXPECT_TRUE(RowShows(18, "red", kRed));
    NextPage(archive_, state_);
    Layout();
    EXPECT_TRUE(RowIs(1, "more", kRed));
    // Opening the entry again starts in ordinary text.
    ASSERT_TRUE(Open("A.TXT", 2));
    Layout();
    EXPECT_TRUE(RowIs(1, "more", kTextInk));
}

TEST_F(PageLayout, PicturesAreRecordedAndTheFirstEndsOnTop) {
    std::vector<std::string> lines = {
        "",
        "",
        // Two pictures where column 10 of row 3 is; they take no columns of their own.
        std::string(10, ' ') + kC + "\"p.pcx\"" + kC + "\"Q.pcx\"Z",
        // A picture right of the grid is recorded but not drawn: it would land on the row.
        std::string(85, 'w') + kC + "\"P.PCX\"",
    };
    Build({{"A.TXT", "T\r\n" + Lines(lines), 1},
           {"P.PCX", testing::SolidPcx(2, 2, 77), 0},
           {"Q.PCX", testing::SolidPcx(3, 3, 88), 0}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 5);
    ASSERT_EQ(state_.picture_table.count, 3);
    EXPECT_EQ(state_.picture_table[3].x, 12 + 8 * 85);
    EXPECT_EQ(state_.picture_table[3].y, 164);
    EXPECT_EQ(state_.picture_table[1].name, "P.PCX");
    EXPECT_EQ(state_.picture_table[1].x, 92);
    EXPECT_EQ(state_.picture_table[1].y, 148);
    EXPECT_EQ(state_.picture_table[2].name, "Q.PCX");
    EXPECT_EQ(state_.picture_table[2].x, 92);
    EXPECT_EQ(state_.picture_table[2].y, 148);

    // A picture placed at (92, 148) lands one pixel to the right (148 * 640 + 92 is past
    // 65535). The second picture is drawn first, the first one over it.
    for (int y = 148; y < 151; ++y) {
        for (int x = 93; x < 96; ++x) {
            bool first = x < 95 && y < 150;
            EXPECT_EQ(Pixel(x, y), first ? 77 : 88) << x << "," << y;
        }
    }
    // The Z after the sequences is drawn at column 10, under the pictures.
    auto under_pictures = [](int64_t x, int64_t y) {
        return x >= 93 && x < 96 && y >= 148 && y < 151;
    };
    EXPECT_TRUE(CellAt(CellX(10), CellY(3), 'Z', kTextInk, 0, under_pictures));
    EXPECT_TRUE(BlankFrom(3, 11));
    EXPECT_TRUE(RowShows(4, std::string(80, 'w'), kTextInk));
}

TEST_F(PageLayout, FiftyLinksAndPicturesAtMost) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 55; ++n) {
        // Ten links to a line; each visible text one letter.
        if ((n - 1) % 10 == 0) lines.emplace_back();
        lines.back() += kC + "'T" + std::to_string(n) + ".TXT'" +
                        std::string(1, static_cast<char>('a' + n % 26)) + kC + kC;
        lines.back() += kC + "\"NONE" + std::to_string(n) + ".PCX\"";
    }
    Build({{"A.TXT", "T\r\n" + Lines(lines), 1}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 7);
    ASSERT_EQ(state_.link_table.count, 50);
    ASSERT_EQ(state_.picture_table.count, 50);
    const LinkRecord& last = state_.link_table[50];
    EXPECT_EQ(last.target, "T50.TXT");
    EXPECT_EQ(last.visible_text, std::string(1, 'a' + 50 % 26)) << "later links add nothing";
    EXPECT_EQ(last.end_row, 5);
    EXPECT_EQ(last.end_column, 10);
    EXPECT_EQ(state_.picture_table[50].name, "NONE50.PCX");
    // Links beyond the table are still drawn in the link ink.
    for (int n = 51; n <= 55; ++n)
        EXPECT_TRUE(Cell(n - 51, 6, static_cast<uint8_t>('a' + n % 26), kLinkInk));
}

TEST_F(PageLayout, ColumnSeventyNineOfAFullLineIsLeftAlone) {
    std::vector<std::string> lines(17, "r");
    lines[4] = std::string(79, 'M');        // row 5, ended by its CR
    lines[5] = std::string(78, 'N');        // row 6: columns 78 and 79 are blanked
    lines.push_back(std::string(79, 'M'));  // row 18, where the page stops
    lines.push_back("next page");
    Build({{"A.TXT", "T\r\n" + Lines(lines), 2}});
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_EQ(Layout(), 18);
    EXPECT_TRUE(RowShows(18, std::string(79, 'M'), kTextInk));
    EXPECT_TRUE(CellKeeps(79, 18, kMarker));
    EXPECT_TRUE(RowShows(5, std::string(79, 'M'), kTextInk));
    EXPECT_TRUE(CellKeeps(79, 5, kMarker));
    EXPECT_TRUE(RowIs(6, std::string(78, 'N')));
    EXPECT_TRUE(RowIs(1, "r"));
}

TEST_F(PageLayout, OpeningAtAPage) {
    Build({{"A.TXT", "Title\r\n" + Lines(Numbered(1, 40)) + "\x1A", 3},
           {"B.TXT", "Only a title, no line end", 1},
           {"C.TXT", "", 1}});
    struct Case {
        uint16_t asked, opened;
        const char* first_line;
        uint8_t stop_row;
    };
    // A page behind the end opens the last one.
    const Case cases[] = {{0, 1, "L01", 18},   {1, 1, "L01", 18}, {2, 2, "L19", 18},
                          {3, 3, "L37", 5},    {4, 3, "L37", 5},  {500, 3, "L37", 5},
                          {65535, 3, "L37", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        ASSERT_TRUE(Open("A.TXT", c.asked));
        EXPECT_EQ(state_.current_page, c.opened);
        EXPECT_EQ(state_.page_count, 3);
        EXPECT_EQ(Layout(), c.stop_row);
        EXPECT_TRUE(RowIs(1, c.first_line));
        EXPECT_EQ(state_.header_text, std::string(23, ' ') + "Title" + std::string(24, ' '));
    }

    // Without a CR the whole entry is the title and the page is empty.
    for (uint16_t page : {0, 5}) {
        ASSERT_TRUE(Open("B.TXT", page));
        EXPECT_EQ(state_.current_page, 1);
        EXPECT_EQ(state_.header_text, CentredHeaderText("Only a title, no line end"));
        EXPECT_EQ(Layout(), 1);
        for (int row = 1; row <= 18; ++row) EXPECT_TRUE(RowIs(row, ""));
        EXPECT_FALSE(NextPageAllowed(archive_, state_));
    }
    ASSERT_TRUE(Open("C.TXT", 2));
    EXPECT_EQ(Layout(), 1);
    EXPECT_EQ(state_.header_text, std::string(52, ' '));

    // An entry the directory does not know leaves everything as it was.
    PageState before = state_;
    EXPECT_FALSE(Open("NOSUCH.TXT", 1));
    EXPECT_EQ(state_.entry_name, before.entry_name);
    EXPECT_EQ(state_.position.entry, before.position.entry);
}

TEST_F(PageLayout, ArchiveCutShortEndsEveryWalk) {
    // The directory promises 40 lines; the file ends in the middle of line 22.
    std::string text = "T\r\n" + Lines(Numbered(1, 40)) + "\x1A";
    size_t kept = 3 + 21 * 5 + 2;
    Build({{"A.TXT", text, 3}}, text.size() - kept);
    ASSERT_EQ(AvailableSize(archive_, 1), static_cast<int32_t>(kept));
    ASSERT_TRUE(Open("A.TXT", 3));
    EXPECT_EQ(state_.current_page, 2);
    EXPECT_EQ(Layout(), 4);
    EXPECT_TRUE(RowIs(1, "L19"));
    EXPECT_TRUE(RowIs(3, "L21"));
    EXPECT_TRUE(RowIs(4, "L2"));
    EXPECT_FALSE(NextPageAllowed(archive_, state_));
}

TEST_F(PageLayout, UnfinishedSequencesAtTheEntryEnd) {
    // Each entry ends inside a sequence; the layout must stop at the entry's last byte.
    const std::string tails[] = {kC, kC + "'NO.TXT:12", kC + "\"PIC", kC + "'A.TXT'vis"};
    std::vector<Entry> entries;
    for (size_t i = 0; i < std::size(tails); ++i) {
        entries.push_back({"E" + std::to_string(i) + ".TXT", "T\r\nab" + tails[i], 1});
    }
    // What follows in the file looks like more text; none of it may show.
    entries.push_back({"Z.TXT", "ZZZZ\r\nZZZZ", 1});
    Build(entries);
    for (size_t i = 0; i < std::size(tails); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Open(testing::Numbered("E", static_cast<long long>(i), ".TXT")));
        EXPECT_EQ(Layout(), 1);
        EXPECT_TRUE(RowShows(1, "ab", kTextInk));
        bool visible_text = i == std::size(tails) - 1;
        if (visible_text) {
            EXPECT_TRUE(RowShows(1, "vis", kLinkInk, 2));
        }
        EXPECT_TRUE(BlankFrom(1, visible_text ? 5 : 2));
        for (int row = 2; row <= 18; ++row) EXPECT_TRUE(RowIs(row, ""));
    }
}

TEST_F(PageLayout, PreviousPage) {
    Build({{"A.TXT", "T\r\n" + Lines(Numbered(1, 60)) + "\x1A", 4}});
    struct Case {
        uint16_t from;
        const char *from_first, *to_first;
    };
    // From full pages, from the last, partial page (page 4 holds six lines), and from page 2.
    const Case cases[] = {{3, "L37", "L19"}, {4, "L55", "L37"}, {2, "L19", "L01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ASSERT_TRUE(Open("A.TXT", c.from));
        Layout();
        ASSERT_TRUE(RowIs(1, c.from_first));
        PreviousPage(archive_, state_);
        EXPECT_EQ(state_.current_page, c.from - 1);
        Layout();
        EXPECT_TRUE(RowIs(1, c.to_first));
    }
    // Walking back through the whole entry page by page.
    ASSERT_TRUE(Open("A.TXT", 4));
    for (uint16_t page = 4; page > 1; --page) {
        Layout();
        PreviousPage(archive_, state_);
    }
    EXPECT_EQ(state_.current_page, 1);
    EXPECT_EQ(state_.position.entry, state_.body_start);
}

TEST_F(PageLayout, PageMovesAcrossWindowReloads) {
    // Lines of 700 bytes: a page is 12636 bytes, so page 3 begins in the second window and
    // the walks step across window boundaries both ways.
    Build({{"A.TXT", "T\r\n" + Lines(Numbered(1, 60, 700)) + "\x1A", 4}});
    std::string dots(77, '.');
    ASSERT_TRUE(Open("A.TXT", 3));
    EXPECT_EQ(Layout(), 18);
    EXPECT_TRUE(RowShows(1, "L37" + dots, kTextInk));
    PreviousPage(archive_, state_);
    EXPECT_EQ(state_.position.entry, 3 + 18 * 702 + 1);
    Layout();
    EXPECT_TRUE(RowShows(1, "L19" + dots, kTextInk));
    NextPage(archive_, state_);
    Layout();
    EXPECT_TRUE(RowShows(18, "L54" + dots, kTextInk));
    NextPage(archive_, state_);
    EXPECT_EQ(Layout(), 7);
    EXPECT_TRUE(RowShows(6, "L60" + dots, kTextInk));
    FirstPage(archive_, state_);
    EXPECT_EQ(state_.current_page, 1);
    Layout();
    EXPECT_TRUE(RowShows(1, "L01" + dots, kTextInk));
}

TEST_F(PageLayout, AnotherWalkInBetweenDoesNotChangeThePage) {
    Build({{"A.TXT", "T\r\n" + Lines({"mine"}), 1}, {"B.TXT", "U\r\n" + Lines({"other"}), 1}});
    ASSERT_TRUE(Open("A.TXT"));
    ReadingPosition elsewhere;
    LoadFirstWindow(archive_, 2, elsewhere);
    Layout();
    EXPECT_TRUE(RowIs(1, "mine"));
}

TEST_F(PageLayout, DrawingHappensUnderTheHiddenPointer) {
    std::vector<std::string> lines(6, std::string(80, 'H'));
    Build({{"A.TXT", "K\x94nyvjelz\x93k\r\n" + Lines(lines), 1}});
    pointer_.mouse_present = true;
    // The pointer is up over the header band while the entry opens.
    pc_.mouse.x = 200;
    pc_.mouse.y = 85;
    ShowPointer(pc_, screen_, pointer_);
    ASSERT_TRUE(Open("A.TXT"));
    EXPECT_TRUE(pointer_.pointer_visible);
    EXPECT_EQ(state_.header_text,
              std::string(20, ' ') + "K\x94nyvjelz\x93k" + std::string(21, ' '));
    // Then it moves over the text grid before the page is laid out.
    HidePointer(pc_, screen_, pointer_);
    pc_.mouse.x = 300;
    pc_.mouse.y = 200;
    ShowPointer(pc_, screen_, pointer_);
    Layout();
    EXPECT_TRUE(pointer_.pointer_visible) << "shown again when the page is done";
    EXPECT_NE(Pixel(300, 200), 0) << "the pointer's outline is on the screen";
    HidePointer(pc_, screen_, pointer_);
    for (int i = 0; i < 52; ++i) {
        const std::string& h = state_.header_text;
        EXPECT_TRUE(CellAt(41 + 8 * i, 80, static_cast<uint8_t>(h[static_cast<size_t>(i)]), 1, 0));
    }
    for (int row = 1; row <= 6; ++row) EXPECT_TRUE(RowShows(row, std::string(80, 'H'), kTextInk));
    EXPECT_TRUE(RowIs(7, ""));
}

TEST_F(PageLayout, HeaderLongerThanTheBand) {
    Build({{"A.TXT", "T\r\n", 1}});
    std::string search = "Keres\x82s: " + std::string(50, 'q');
    DrawHeader(pc_, screen_, state_, search);
    EXPECT_EQ(state_.header_text, search) << "59 characters fit the 60 kept";
    for (int i = 0; i < 52; ++i) {
        EXPECT_TRUE(
            CellAt(41 + 8 * i, 80, static_cast<uint8_t>(search[static_cast<size_t>(i)]), 1, 0));
    }
    EXPECT_TRUE(CellAt(41 + 8 * 52, 80, ' ', kMarker, kMarker)) << "shown in the band's 52 columns";
    DrawHeader(pc_, screen_, state_, std::string(300, 'z'));
    EXPECT_EQ(state_.header_text, std::string(60, 'z'));
}

TEST_F(PageLayout, BlankTextGridCoversEveryCell) {
    Build({{"A.TXT", "T\r\n", 1}});
    BlankTextGrid(pc_, screen_);
    for (int row = 1; row <= 18; ++row) EXPECT_TRUE(RowIs(row, ""));
    EXPECT_TRUE(CellAt(CellX(0), CellY(0), ' ', kMarker, kMarker)) << "the row above the grid";
    EXPECT_TRUE(CellAt(CellX(0), CellY(19), ' ', kMarker, kMarker)) << "the row below it";
}

TEST_F(PageLayout, PageCounterDrawn) {
    Build({{"A.TXT", "T\r\n", 1}});
    state_.current_page = 1000;
    state_.page_count = 12;
    DrawPageCounter(pc_, screen_, pointer_, state_);
    std::string counter = "1000/012";
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(
            CellAt(525 + 8 * i, 80, static_cast<uint8_t>(counter[static_cast<size_t>(i)]), 1, 0));
    }
}

}  // namespace
}  // namespace karvonel
