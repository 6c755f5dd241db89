// What the viewer keeps of the page on screen: the records of its links and inline pictures,
// and the two texts above the page (the centred header and the page counter). The markup
// itself is read by archive/page_markup.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/page_markup.h"

namespace karvonel {

inline constexpr size_t kVisibleTextMax = 80;
inline constexpr size_t kHeaderTextMax = 60;
inline constexpr size_t kHeaderColumns = 52;
inline constexpr size_t kLinksPerPage = 50;
inline constexpr size_t kPicturesPerPage = 50;

struct LinkRecord {
    std::string target;        // entry name, upper case, at most 12 characters
    std::string visible_text;  // at most 80 characters
    uint16_t target_page = 0;  // 0: the target's first page
    // The cell of the visible text's first character, and the cell just after its last one.
    uint8_t start_row = 0;
    uint8_t start_column = 0;
    uint8_t end_row = 0;
    uint8_t end_column = 0;
};

// The links of the page on screen, numbered from 1 in the order they occur.
struct LinkTable {
    std::array<LinkRecord, kLinksPerPage> records{};
    uint8_t count = 0;

    LinkRecord& operator[](int number) { return records[static_cast<size_t>(number - 1)]; }
    const LinkRecord& operator[](int number) const {
        return records[static_cast<size_t>(number - 1)];
    }
};

struct PictureRecord {
    std::string name;  // entry name, upper case, at most 12 characters
    // The position given to DrawPicture for the picture's top-left corner.
    uint16_t x = 0;
    uint16_t y = 0;
};

// The inline pictures of the page on screen, numbered from 1 in order of occurrence.
struct PictureTable {
    std::array<PictureRecord, kPicturesPerPage> records{};
    uint8_t count = 0;

    PictureRecord& operator[](int number) { return records[static_cast<size_t>(number - 1)]; }
    const PictureRecord& operator[](int number) const {
        return records[static_cast<size_t>(number - 1)];
    }
};

// The header band shows 52 columns: a text of at most 52 characters is centred in it with
// spaces ((52 - L) div 2 before, as many after, one more after an odd length). A longer text
// (the search title "Keresés: " with a query of up to 50 characters) is returned as it is;
// DrawHeader then keeps its first 60 characters and shows its first 52.
std::string CentredHeaderText(std::string_view text);

// "007/012": both numbers with leading zeros to three digits, larger ones in full.
std::string PageCounterText(uint16_t current_page, uint16_t page_count);

}  // namespace karvonel
