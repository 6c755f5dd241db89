// The pieces of the page markup that need no screen: link targets and pages, picture names,
// the centred header and the page counter.
#include <gtest/gtest.h>

#include <string>

#include "viewer/page_tables.h"

namespace karvonel {
namespace {

TEST(LinkTarget, TargetAndPage) {
    struct Case {
        const char* between;  // the bytes between the two apostrophes
        const char* target;
        uint16_t page;
    };
    const Case cases[] = {
        {"B2-01-05.TXT:3", "B2-01-05.TXT", 3},
        {"b2-01-05.txt:3", "B2-01-05.TXT", 3},
        {"B2-01-05.TXT", "B2-01-05.TXT", 0},
        {"B2-01-05.TXT:x3", "B2-01-05.TXT", 0},
        {"B2-01-05.TXT:3 ", "B2-01-05.TXT", 0},
        {"B2-01-05.TXT:3x", "B2-01-05.TXT", 0},
        {"B2-01-05.TXT:", "B2-01-05.TXT", 0},
        // The bookmarks page writes its page numbers right-aligned in three characters.
        {"B2-01-05.TXT:  7", "B2-01-05.TXT", 7},
        {"B2-01-05.TXT:   ", "B2-01-05.TXT", 0},
        {"B2-01-05.TXT: 1 2", "B2-01-05.TXT", 0},
        {"A.TXT:221", "A.TXT", 221},
        {"A.TXT:007", "A.TXT", 7},
        {"A.TXT:65535", "A.TXT", 65535},
        {"A.TXT:65536", "A.TXT", 0},
        {"A.TXT:99999999999", "A.TXT", 0},
        {"A.TXT:-3", "A.TXT", 0},
        // Only the first colon separates; the page part may not hold another.
        {"A.TXT:3:4", "A.TXT", 0},
        // A colon with no target byte before it is part of the target.
        {":3", ":3", 0},
        {"::3", ":", 3},
        {"", "", 0},
        // Fourteen characters keep their first twelve; the page still follows the colon.
        {"ABCDEFGHIJKLMN:9", "ABCDEFGHIJKL", 9},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKL", 0},
        // Upper-casing touches a to z only.
        {"\xA0rv\x93{z}.txt", "\xA0RV\x93{Z}.TXT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        ParsedLinkTarget parsed = ParseLinkTarget(c.between);
        EXPECT_EQ(parsed.target, c.target);
        EXPECT_EQ(parsed.page, c.page);
    }
}

TEST(LinkTarget, ReaderTakesBytesOneAtATime) {
    // The layout feeds the reader as it steps; the result is the same as for the whole part.
    LinkTargetReader reader;
    for (char c : std::string("menu1.txt: 12")) reader.Add(static_cast<uint8_t>(c));
    EXPECT_EQ(reader.Target(), "MENU1.TXT");
    EXPECT_EQ(reader.Page(), 12);
}

TEST(PictureName, UpperCasedAndCutAtTwelve) {
    struct Case {
        const char* bytes;
        const char* name;
    };
    const Case cases[] = {
        {"menukep.pcx", "MENUKEP.PCX"}, {"MENukep.PCX", "MENUKEP.PCX"},
        {"tag01.pcx", "TAG01.PCX"},     {"abcdefghijklmn.pcx", "ABCDEFGHIJKL"},
        {"\x82k.pcx", "\x82K.PCX"},     {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string name;
        for (char b : std::string(c.bytes)) AppendNameByte(name, static_cast<uint8_t>(b));
        EXPECT_EQ(name, c.name);
    }
}

TEST(HeaderText, CentredInFiftyTwoColumns) {
    struct Case {
        std::string text;
        size_t before;
        size_t after;
    };
    const Case cases[] = {
        {"K\x94nyvjelz\x93k", 20, 21},  // "Könyvjelzők", 11 characters
        {"0123456789", 21, 21},        {"", 26, 26}, {"A", 25, 26}, {std::string(51, 'x'), 0, 1},
        {std::string(52, 'x'), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string expected = std::string(c.before, ' ') + c.text + std::string(c.after, ' ');
        EXPECT_EQ(CentredHeaderText(c.text), expected);
        EXPECT_EQ(expected.size(), 52u);
    }
    // The search title with a full query is longer than the band: kept as it is.
    std::string search = "Keres\x82s: " + std::string(50, 'q');
    EXPECT_EQ(CentredHeaderText(search), search);
}

TEST(PageCounter, ThreeDigitsAtLeast) {
    struct Case {
        uint16_t page, count;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, "001/001"},       {7, 12, "007/012"},      {123, 215, "123/215"},
        {99, 100, "099/100"},    {0, 0, "000/000"},       {1000, 1000, "1000/1000"},
        {999, 1000, "999/1000"}, {65535, 7, "65535/007"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageCounterText(c.page, c.count), c.text) << c.page << "/" << c.count;
    }
}

}  // namespace
}  // namespace karvonel
