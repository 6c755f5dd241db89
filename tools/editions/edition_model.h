// The almanac as the reader shows it, for the editions outside the emulated screen: every text
// entry cut into the pages the reader lays out, each page's cells with their characters and
// inks, its links with their targets and the page each opens, its inline pictures with the
// pixel where the reader puts them. The HTML and EPUB writers only render this.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "archive/entries.h"
#include "archive/page_markup.h"
#include "archive/reader.h"
#include "viewer/page_tables.h"

namespace karvonel::editions {

inline constexpr int kEditionRows = kRowsPerPage;
inline constexpr int kEditionColumns = 80;
// The top-left pixel of the text grid's first cell (column 0, row 1); a cell is 8 by 16.
inline constexpr int kGridLeft = 11;
inline constexpr int kGridTop = 115;

struct Cell {
    uint8_t code = ' ';
    uint8_t ink = 224;
    // The number of the page's link whose area holds the cell (from 1), or 0.
    uint8_t link = 0;
};

// What a link leads to, as the reader's navigation loop takes its target.
enum class TargetKind {
    kText,     // a text entry of the edition: its file at `opened_page`
    kPicture,  // a picture: shown full size
    kResults,  // the search-results region: the edition's search page
    kAbsent,   // nothing the edition holds (the bookmarks region, a name not in the directory)
    kCopy,     // an entry of another kind, which the reader copies out as a file
};

struct Link {
    std::string target;        // upper case, at most 12 characters, as the layout records it
    uint16_t target_page = 0;  // as written in the link; 0 for none
    std::string visible_text;  // code page, at most 80 characters
    uint8_t start_row = 0;
    uint8_t start_column = 0;
    uint8_t end_row = 0;
    uint8_t end_column = 0;
    TargetKind kind = TargetKind::kAbsent;
    // For a text target, the page the reader opens there (from 1).
    int opened_page = 1;
};

struct Picture {
    std::string name;
    // The position the layout gives the picture (12 + 8 column, 100 + 16 row).
    uint16_t x = 0;
    uint16_t y = 0;
    // Whether the reader draws it, and the screen pixel of its top-left corner when it does.
    bool drawn = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Page {
    // Rows 1 to 18 (index 0 to 17), each with the cells the page writes from column 0 on;
    // cells the page does not write are paper.
    std::array<std::vector<Cell>, kEditionRows> rows;
    std::vector<Link> links;        // at most 50, in the order they occur
    std::vector<Picture> pictures;  // at most 50, in the order they occur
    int stop_row = 1;
};

struct TextEntry {
    int number = 0;
    std::string name;
    std::string title;             // the raw title line, code page, at most 255 bytes
    std::string header;            // the 52 columns the header band shows
    uint16_t directory_pages = 0;  // the page count the counter shows
    std::vector<Page> pages;       // as the reader turns them from the first
};

struct PictureEntry {
    int number = 0;
    std::string name;
};

struct Edition {
    Directory directory;
    std::vector<TextEntry> texts;  // directory order, without the two generated regions
    std::vector<PictureEntry> pictures;
    std::map<std::string, size_t, std::less<>> text_index;  // name to `texts` index
    // The palette the pages are read in (the menu background's, with the text colours), as
    // 8-bit red, green, blue per palette index, and the paper of the page text.
    std::array<std::array<uint8_t, 3>, 256> page_palette{};
    // The raw bytes of every entry the search walks, in directory order, and the page count
    // up to which it reports hits.
    struct Searched {
        std::string name;
        std::string title;
        uint16_t directory_pages = 0;
        int opened_last_page = 1;
        std::string bytes;
    };
    std::vector<Searched> searched;

    const TextEntry* FindText(std::string_view name) const;
};

// The picture behind every page of the reader.
inline constexpr char kBackgroundPicture[] = "MENUKEP.PCX";

// Builds the edition from an open archive (directory, file, both work buffers). The rows of
// `left_out` (directory numbers) are left out as if the directory did not hold them: their
// texts and pictures are not in the edition and links to them lead nowhere.
Edition BuildEdition(Archive& archive, const std::vector<int>& left_out = {});

// An entry's stored bytes as far as the file holds them (pictures are stored as they are).
std::string StoredBytes(Archive& archive, int number);

// The page the reader opens for `requested` (0 and 1 the first; beyond the last, the last).
int OpenedPage(const TextEntry& entry, uint16_t requested);

}  // namespace karvonel::editions
