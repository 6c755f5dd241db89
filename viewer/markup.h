// The page markup of the text entries, as far as it can be taken apart without a screen:
// the records of a page's links and inline pictures, the pieces of a link sequence, and the
// two texts above the page (the centred header and the page counter).
//
// A text entry is a title line and then lines ended by CR and one more byte (LF), 18 to a
// page. The byte 0x01 starts a control sequence:
//   0x01 '0'..'4'                      ink: text, red, green, blue, yellow
//   0x01 '"' name '"'                  an inline picture at the cell where it stands
//   0x01 '\'' target[:page] '\'' text 0x01 0x01   a link; `text` is drawn in the link ink
//   0x01 0x01                          end of the link begun last
//   0x01 any other byte                the 0x01 is dropped
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace karvonel {

inline constexpr uint8_t kControlByte = 0x01;
inline constexpr uint8_t kCarriageReturn = 0x0D;
inline constexpr uint8_t kLineFeed = 0x0A;
inline constexpr uint8_t kEndOfText = 0x1A;
inline constexpr uint8_t kPictureQuote = 0x22;
inline constexpr uint8_t kLinkQuote = 0x27;
inline constexpr uint8_t kPageSeparator = 0x3A;

inline constexpr size_t kEntryNameMax = 12;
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

// Appends one byte of a picture name or link target: a to z upper-cased, every other byte
// kept, nothing beyond the 12th character.
void AppendNameByte(std::string& name, uint8_t byte);

// The page part of a link, "3", "  3" (the bookmarks page aligns its numbers right): leading
// spaces, then decimal digits and nothing else. Anything else ("x3", "3 ", "", a value that
// does not fit 16 bits) is 0, which opens the target at its first page.
class PageNumberReader {
  public:
    void Add(uint8_t byte);
    uint16_t Value() const { return valid_ && digits_ > 0 ? static_cast<uint16_t>(value_) : 0; }

  private:
    uint32_t value_ = 0;
    int digits_ = 0;
    bool valid_ = true;
};

// The bytes between a link's two apostrophes, taken one at a time as the layout meets them.
// The target runs up to a colon that follows at least one target byte (a colon first of all
// is part of the target); everything after that colon is the page.
class LinkTargetReader {
  public:
    void Add(uint8_t byte);
    const std::string& Target() const { return target_; }
    uint16_t Page() const { return page_.Value(); }

  private:
    std::string target_;
    bool target_begun_ = false;
    bool in_page_ = false;
    PageNumberReader page_;
};

struct ParsedLinkTarget {
    std::string target;
    uint16_t page = 0;
};
// The whole part between the apostrophes at once, e.g. "b2-01-05.txt:3".
ParsedLinkTarget ParseLinkTarget(std::string_view between_apostrophes);

// The header band shows 52 columns: a text of at most 52 characters is centred in it with
// spaces ((52 - L) div 2 before, as many after, one more after an odd length). A longer text
// (the search title "Keresés: " with a query of up to 50 characters) is returned as it is;
// DrawHeader then keeps its first 60 characters and shows its first 52.
std::string CentredHeaderText(std::string_view text);

// "007/012": both numbers with leading zeros to three digits, larger ones in full.
std::string PageCounterText(uint16_t current_page, uint16_t page_count);

}  // namespace karvonel
