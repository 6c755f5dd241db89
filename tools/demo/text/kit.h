// The tool kit behind the demo almanac's texts: a seeded generator, a small phrase-template
// language for varied Hungarian prose, the page markup, and the composer that fits an
// article to the exact size and page count of its directory row.
//
// Sources are written in UTF-8; every block is turned into the reader's code page when it is
// made, so that all measuring is done on the bytes that end up in the archive.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/page_markup.h"

namespace karvonel::demo::text {

// ---------------------------------------------------------------------------------------
// Determinism

// FNV-1a over the bytes, so that a seed depends on the entry's name and nothing else.
uint64_t SeedOf(std::string_view name, std::string_view salt = {});

// SplitMix64: small, fast and the same on every machine.
//
// The demo must come out as the same bytes whatever compiler builds the tool, so no
// expression may draw twice where the language leaves the order open: the operands of `+`
// (on strings as on numbers) and the arguments of one call may be evaluated in any order.
// Every draw but one of an expression is taken in a statement of its own before it, named
// (the order of those statements is the order the texts have always been made in).
// Sequenced already, so safe within one expression: the condition of `?:`, `&&` and `||`
// before what they choose, the elements of a braced list left to right, `a.f(x).g(y)`
// from left to right, and the arguments of a call before its body.
struct Rng {
    uint64_t state = 0;

    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t Next();
    // 0 .. n - 1 (0 when n <= 1).
    int Below(int n);
    // lo .. hi inclusive.
    int Range(int lo, int hi);
    bool Chance(int percent);
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }
    std::string_view Pick(std::initializer_list<std::string_view> items);
    // A random permutation of 0 .. n - 1.
    std::vector<int> Shuffled(int n);
};

// ---------------------------------------------------------------------------------------
// Phrase templates
//
//   [a|b|c]   one of the alternatives, nested freely
//   {name}    the value of a variable, itself expanded (so a value may hold alternatives)
//
// Variables are looked up from the innermost scope outwards; a missing one is left in place,
// which the tests catch since no finished text holds braces.

struct Vars {
    std::vector<std::pair<std::string, std::string>> items;
    const Vars* parent = nullptr;

    Vars() = default;
    explicit Vars(const Vars* outer) : parent(outer) {}
    Vars& Set(std::string_view key, std::string value);
    const std::string* Get(std::string_view key) const;
};

std::string Expand(std::string_view pattern, const Vars& vars, Rng& rng);
// Expands and puts the first letter in upper case: one sentence.
std::string Sentence(std::string_view pattern, const Vars& vars, Rng& rng);
// Several sentences of the list, each used at most once, in random order.
std::string Sentences(const std::vector<std::string_view>& patterns, int count, const Vars& vars,
                      Rng& rng);

// First letter in upper case (Hungarian accented letters included); the rest unchanged.
std::string Capitalize(std::string_view utf8);
std::string UpperCase(std::string_view utf8);
std::string LowerFirst(std::string_view utf8);

// ---------------------------------------------------------------------------------------
// Hungarian number endings. Years and days take the ending that their spoken last part asks.

std::string YearIn(int year);        // 1848-ban, 1910-ben
std::string YearFrom(int year);      // 1848-tól, 1910-től
std::string YearOutOf(int year);     // 1848-ból, 1910-ből
std::string YearAdj(int year);       // 1848-as, 1956-os, 1945-ös, 1910-es
std::string DayOn(int day);          // 1-jén, 2-án, 15-én
std::string NumAdj(int number);      // 3-as, 5-ös (as YearAdj, for any number)
std::string Thousands(long number);  // 12 345 with a space between groups
std::string Tenths(int tenths);      // -3,4 from -34

extern const char* const kMonthNames[12];    // január ...
extern const char* const kMonthNamesIn[12];  // januárban ...
extern const char* const kMonthShort[12];    // jan. ...
extern const char* const kWeekdayNames[7];   // hétfő ... vasárnap (0 = Monday)

// 1 for 1998-01-01 style day numbering: the day of the year for a date of 1998 (1..365).
int DayOfYear(int month, int day);
// 0 = Monday; valid for the Gregorian calendar.
int Weekday(int year, int month, int day);
int DaysInMonth(int year, int month);

// ---------------------------------------------------------------------------------------
// Page markup (UTF-8 in, UTF-8 out; the control bytes survive the code-page conversion)

std::string Ink(int colour);                              // 0 normal .. 4 yellow
std::string Coloured(int colour, std::string_view text);  // colour, text, back to 0
std::string Link(std::string_view target, std::string_view visible);
std::string LinkToPage(std::string_view target, int page, std::string_view visible);
// A link into the article itself, to the page where the block with this anchor begins; the
// composer fills in the page number (three characters, right-aligned).
std::string LinkToAnchor(std::string_view self, int anchor, std::string_view visible);
std::string InlinePicture(std::string_view name);

// Visible columns of a line in the code page: the markup takes no columns.
int VisibleWidth(std::string_view line);

// UTF-8 to the reader's code page, after folding the typographic marks it lacks.
std::string ToCodePage(std::string_view utf8);

// Layout helpers on UTF-8 lines, measured in visible columns.
int Width(std::string_view utf8);
std::string PadTo(std::string_view utf8, int width);    // spaces on the right
std::string PadLeft(std::string_view utf8, int width);  // spaces on the left
std::string Centred(std::string_view utf8, int width = 78);
// Cells placed at their columns: {{0, "a"}, {30, "b"}}; a cell that would overlap the one
// before it is pushed one space to the right of it.
std::string Columns(const std::vector<std::pair<int, std::string>>& cells);

// A table drawn with the code page's box characters.
struct Table {
    std::vector<int> widths;        // inner width of each column
    std::vector<char> right_align;  // per column; missing means left
    int margin = 0;                 // spaces before the table

    std::string Top() const;
    std::string Separator() const;
    std::string Bottom() const;
    std::string Row(const std::vector<std::string>& cells) const;
};

// ---------------------------------------------------------------------------------------
// Articles

inline constexpr int kScreenColumns = 78;  // the visible part of a grid row
inline constexpr int kPageLines = kRowsPerPage;

// A piece of a block: either a line laid out by its author, or a paragraph that the composer
// wraps at the article's width.
struct Part {
    bool prose = false;
    std::string text;      // code page bytes
    std::string first;     // prose: code page bytes put before the first line (a bullet, a date)
    int indent = 0;        // prose: columns of the lines after the first
    int width = 0;         // prose: fixed width; 0 takes the article's width
    int narrow_lines = 0;  // prose: this many first lines are kept to narrow_width
    int narrow_width = 0;
};

// A unit of content that is either kept whole or left out whole.
struct Block {
    std::vector<Part> parts;
    int blank_before = 1;
    int priority = 0;  // 0: always kept; otherwise kept while room lasts, lower numbers first
    int anchor = -1;   // set: the page where this block begins fills LinkToAnchor links

    // Builders take UTF-8.
    Block& Line(std::string_view utf8);
    Block& Lines(const std::vector<std::string>& utf8_lines);
    Block& Blank();
    Block& Prose(std::string_view utf8);
    Block& Item(std::string_view first_utf8, std::string_view utf8, int indent);
    Block& Narrow(std::string_view utf8, int lines, int width);
};

struct Article {
    std::string title;  // UTF-8, at most 52 characters
    // A deque, so that a block stays where it is while later ones are added.
    std::deque<Block> blocks;
    int width = 74;  // the width the composer tries first for prose
    // The end-of-text byte 0x1A after the last line. The exit text goes without it, since it
    // is printed on the console byte for byte.
    bool end_mark = true;

    Block& Add(int blank_before = 1, int priority = 0);
    // A quick estimate of the bytes so far, for generators that write until they have
    // enough to choose from.
    int64_t Rough() const;
    // A block with a heading line in yellow.
    Block& Heading(std::string_view utf8, int blank_before = 1, int priority = 0);
};

// The article as exactly `size` bytes that the viewer shows as exactly `pages` pages: the
// title line, the body lines, and 0x1A. Prose is rewrapped, optional blocks are taken or
// left out, and what is still missing is made up of trailing spaces, which no one sees.
std::string Compose(const Article& article, uint32_t size, uint16_t pages);
// The page count that the article takes when it is composed to `size` bytes at its own
// width, with no page count imposed (for planning the directory).
uint16_t NaturalPages(const Article& article, uint32_t size);

// Bytes and body lines of the article with every block kept, at its own width.
struct Extent {
    int64_t bytes = 0;
    int lines = 0;
};
Extent FullExtent(const Article& article);

// The number of pages the viewer lets the user reach in an entry: page k + 1 exists exactly
// when a byte follows the CR LF that ends line 18k of the body.
int ViewerPageCount(std::string_view entry);

}  // namespace karvonel::demo::text
