// The one reader of the page markup of text entries. The layout, the export, the archive
// check and the editions all take a text entry apart through it, so they cannot drift apart.
//
// A text entry is a title line and then lines ended by CR and one more byte (LF), 18 to a
// page. The byte 0x01 starts a control sequence:
//   0x01 '0'..'4'                      ink: text, red, green, blue, yellow
//   0x01 '"' name '"'                  an inline picture at the cell where it stands
//   0x01 '\'' target[:page] '\'' text 0x01 0x01   a link; `text` is drawn in the link ink
//   0x01 0x01                          end of the link begun last; the ink before it returns
//   0x01 any other byte                the 0x01 is dropped, the byte is read as if alone
// 0x1A is the end-of-text mark; a walk stops at the entry's size, not at the mark.
//
// The reader is a token iterator: each Next() returns the next token of the walk. It steps
// through the archive's one window exactly as a byte-by-byte walk does (the same refills at
// the same entry positions), and it takes no memory per token: text runs are views into the
// window, names and the title live in the reader.
//
// Two readings of the same bytes:
//   kPages     as the viewer lays a page out: a CR and the byte after it (never looked at)
//              end a row, the CR that ends row 18 ends a page, 0x1A is skipped. Every token
//              carries the row (1..18) and column (from 0) where the layout puts it. The
//              layout draws columns 0 to 79 only; a longer line is still counted on.
//   kStripped  as the export strips an article: only the 0x01 sequences are markup; CR,
//              LF and 0x1A are text like any other byte. Rows and columns are not counted.
//
// Odd cases, kept as the viewer and the export have always read them:
// - 0x01 as the entry's last byte introduces nothing: the walk ends.
// - A picture name or link target cut off by the entry's end still gives its token, with
//   `closed` false. An unclosed link does not change the ink.
// - Picture names and link targets run up to their closing quote across CRs and window
//   edges; their bytes are upper-cased (a to z only) and cut at 12.
// - A link's page follows a colon that comes after at least one target byte: leading spaces,
//   then decimal digits and nothing else; anything else, or a value beyond 16 bits, is 0.
// - A link end before any link restores the saved ink the walk was given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/reader.h"

namespace karvonel {

inline constexpr uint8_t kControlByte = 0x01;
inline constexpr uint8_t kCarriageReturn = 0x0D;
inline constexpr uint8_t kLineFeed = 0x0A;
inline constexpr uint8_t kEndOfText = 0x1A;
inline constexpr uint8_t kPictureQuote = 0x22;
inline constexpr uint8_t kLinkQuote = 0x27;
inline constexpr uint8_t kPageSeparator = 0x3A;

// Rows of one page; the viewer's grid, the search's page numbers and the page counts of the
// directory all cut the text here.
inline constexpr int kRowsPerPage = 18;
// The title line keeps at most this many bytes; the rest of the line is passed over.
inline constexpr size_t kTitleLineMax = 255;

// The inks of the markup, as palette indices (the viewer's text colours 224 to 230).
namespace markup_ink {
inline constexpr uint8_t kText = 224;
inline constexpr uint8_t kLink = 225;
inline constexpr uint8_t kRed = 227;
inline constexpr uint8_t kGreen = 228;
inline constexpr uint8_t kBlue = 229;
inline constexpr uint8_t kYellow = 230;
}  // namespace markup_ink

// An entry name of at most 12 characters, held without allocating.
struct EntryName {
    std::array<char, kEntryNameMax> bytes{};
    uint8_t size = 0;

    std::string_view View() const { return std::string_view(bytes.data(), size); }
    void Clear() { size = 0; }
};

// Appends one byte of a picture name or link target: a to z upper-cased, every other byte
// kept, nothing beyond the 12th character.
void AppendNameByte(EntryName& name, uint8_t byte);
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

// The bytes between a link's two apostrophes, taken one at a time. The target runs up to a
// colon that follows at least one target byte (a colon first of all is part of the target);
// everything after that colon is the page.
class LinkTargetReader {
  public:
    void Add(uint8_t byte);
    std::string_view Target() const { return target_.View(); }
    uint16_t Page() const { return page_.Value(); }

  private:
    EntryName target_;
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

enum class MarkupReading : uint8_t { kPages, kStripped };

enum class MarkupKind : uint8_t {
    // `text`: the title line up to its CR, at most 255 bytes. Only from an entry's start;
    // afterwards the reading position is the body's first byte.
    kTitle,
    // `text`: characters, all drawn in `ink` from (row, column) on, one after the other. A
    // view into the window, valid until the next Next(); a run ends at a markup byte, at
    // the window's end and at the entry's end.
    kText,
    // kPages: the CR that ends row `row` at `column`; the next token is on row + 1.
    kRowEnd,
    // kPages: the CR that ends row 18. The reading position stays on it until the next
    // Next(), which goes on with page + 1 when at least one byte follows its CR LF.
    kPageEnd,
    // A colour sequence; `ink` is the new ink.
    kInk,
    // A link's start, at the cell of its visible text's first character. `name` is the
    // target, `link_page` its page (0: the first). When `closed`, the ink is now the link
    // ink (`ink`) and the ink before it is saved for the link's end.
    kLinkStart,
    // 0x01 0x01 at (row, column), the cell just after the visible text; `ink` is the ink
    // restored.
    kLinkEnd,
    // An inline picture whose top-left corner is at the cell (row, column); `name` is the
    // picture. The sequence takes no columns.
    kPicture,
    // kPages: the end-of-text mark 0x1A, which draws nothing.
    kEndMark,
    // Nothing more: the entry's bytes are used up (or the last page has no successor). Every
    // further Next() returns kEnd again; row and column are where the walk stopped.
    kEnd,
};

struct MarkupToken {
    MarkupKind kind = MarkupKind::kEnd;
    // kPages: where the layout puts the token; page counts from the page the walk began on.
    int32_t page = 1;
    int32_t row = 1;
    int32_t column = 0;
    // The ink of a text run, and the ink after a kInk, kLinkStart or kLinkEnd.
    uint8_t ink = markup_ink::kText;
    // kLinkStart, kPicture: the closing quote came before the entry's end.
    bool closed = true;
    // kLinkStart: the page the link opens its target at.
    uint16_t link_page = 0;
    // kTitle, kText: the bytes.
    std::string_view text;
    // kLinkStart: the target; kPicture: the picture. Upper case, at most 12 characters.
    std::string_view name;
};

// The reader walks the caller's reading position (or its own, for a text in memory). Every
// token but a text run leaves the position just behind it (kPageEnd: on its CR); a run's
// bytes are passed at the next Next(), so that its view into the window stays valid.
class PageMarkupReader {
  public:
    // Entry `number` of the archive from its first byte: loads its first window (making it
    // the current entry) and walks up to the bytes the file holds of it. The first token is
    // the title; ink and saved ink start as ordinary text.
    PageMarkupReader(Archive& archive, int number, ReadingPosition& position,
                     MarkupReading reading);
    // The body from the reading position on, which is the first byte of page `page` (the
    // layout of one page): row 1, column 0, the inks the page before left. The window must
    // hold the current entry at the reading position; `end` is the last entry position
    // walked.
    PageMarkupReader(Archive& archive, ReadingPosition& position, int32_t end, uint8_t ink,
                     uint8_t saved_ink, int32_t page);
    // An unscrambled text entry held in memory (the archive check), from its first byte.
    PageMarkupReader(std::string_view text, MarkupReading reading);

    PageMarkupReader(const PageMarkupReader&) = delete;
    PageMarkupReader& operator=(const PageMarkupReader&) = delete;

    // The next token; the reference stays the same, its contents change with every call.
    const MarkupToken& Next();
    const MarkupToken& Token() const { return token_; }

    // The ink now, and the ink the next link end restores.
    uint8_t Ink() const { return ink_; }
    uint8_t SavedInk() const { return saved_ink_; }

  private:
    bool AtEnd() const { return position_->entry > end_; }
    uint8_t Byte() const { return window_[position_->window - 1]; }
    void Step() {
        ++position_->entry;
        if (++position_->window > window_size_) Refill();
    }
    void Refill();
    // Steps over the closing byte of a sequence: the export has always taken that step
    // without looking, the layout only while the entry lasts.
    void StepOverClose();
    void ReadTitle();
    const MarkupToken& Emit(MarkupKind kind);

    Archive* archive_ = nullptr;  // none for a text in memory
    ReadingPosition own_position_;
    ReadingPosition* position_ = &own_position_;
    const uint8_t* window_ = nullptr;
    int32_t window_size_ = kWindowSize;
    int32_t end_ = 0;
    MarkupReading reading_ = MarkupReading::kPages;

    // What the next Next() does before reading on: the title, the step to the next page, or
    // nothing more.
    enum class Phase : uint8_t { kTitle, kBody, kAfterPageEnd, kFinished };
    Phase phase_ = Phase::kBody;
    // Bytes of the last text run, passed at the next Next() so that its view stays valid.
    int32_t pending_run_ = 0;
    int32_t page_ = 1;
    int32_t row_ = 1;
    int32_t column_ = 0;
    uint8_t ink_ = markup_ink::kText;
    uint8_t saved_ink_ = markup_ink::kText;

    MarkupToken token_;
    EntryName name_;
    std::array<char, kTitleLineMax> title_{};
    size_t title_size_ = 0;
};

// The pages of an unscrambled text entry as the viewer cuts them: page k+1 exists exactly
// when at least one byte follows the CR LF that ends row 18 of page k.
int32_t CountMarkupPages(std::string_view text);

// One body line of markup held in memory (no CR in it), read token by token as a page's row:
// calls visit(token, offset) for every token up to the line's end, where `offset` is the
// place in `line` of a text run's first byte (0 for the other tokens). For those who write
// markup (the demo's composer) and must know what a line will show.
template <typename Visit>
void VisitMarkupLine(std::string_view line, Visit&& visit);
// The cells the line takes on its row: its bytes less the markup.
int32_t MarkupLineWidth(std::string_view line);

// The byte a line's CR is stored as under the archive's key. The search counts a hit's line
// by these bytes alone, as the page seeks below count lines: a CR inside a link's target
// counts there too, so the results page gives the pages the DOS program gave.
inline constexpr uint8_t StoredLineEnd(uint8_t key) {
    return static_cast<uint8_t>(kCarriageReturn ^ key);
}

// The viewer's page seeks. They do not read tokens: they count line ends by their raw bytes,
// so a CR inside a link's target or a picture's name ends a line for them although the layout
// reads it as part of the name. The DOS program sought pages so; a page opened by number or
// turned back to begins where it always began, so keep both as they are.
//
// Forward over `lines` lines of the body: to the next CR, then over it and the byte behind
// it (never looked at), as often as asked, stopping at entry position `end` + 1.
void SeekLinesForward(Archive& archive, ReadingPosition& position, int32_t end, int lines);
// Back over `line_feeds` LF bytes: steps back one byte at a time, counting the LFs among the
// entry's bytes 1 to `end` (bytes behind the entry's end are passed without a look), but not
// back beyond the byte before `body_start`; then one step forward again.
void SeekBackOverLineFeeds(Archive& archive, ReadingPosition& position, int32_t body_start,
                           int32_t end, int line_feeds);

template <typename Visit>
void VisitMarkupLine(std::string_view line, Visit&& visit) {
    // The reader starts at an entry's title: an empty one in front.
    std::string text = "\r\n";
    text += line;
    const char* body = text.data() + 2;
    PageMarkupReader reader(text, MarkupReading::kPages);
    reader.Next();
    for (;;) {
        const MarkupToken& token = reader.Next();
        if (token.kind == MarkupKind::kEnd) return;
        const size_t offset =
            token.kind == MarkupKind::kText ? static_cast<size_t>(token.text.data() - body) : 0;
        visit(token, offset);
    }
}

}  // namespace karvonel
