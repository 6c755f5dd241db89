// What the book takes from the almanac's own pages: its title, publisher and editors out of
// the exit text (the colophon the reader prints when it ends), with the fallbacks for an
// almanac whose exit text says nothing of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/codepage.h"
#include "tools/editions/almanac_colophon.h"

namespace karvonel::editions {
namespace {

// A text entry of the model with a title line and rows (UTF-8, put into the code page).
TextEntry Text(const std::string& name, const std::string& title,
               const std::vector<std::string>& rows) {
    TextEntry entry;
    entry.name = name;
    entry.title = Utf8ToCodePage(title);
    entry.pages.emplace_back();
    for (size_t r = 0; r < rows.size(); ++r) {
        for (char ch : Utf8ToCodePage(rows[r]))
            entry.pages.back().rows[r].push_back(Cell{static_cast<uint8_t>(ch), 224, 0});
    }
    return entry;
}

Edition Almanac(const std::vector<TextEntry>& texts) {
    Edition edition;
    for (const TextEntry& text : texts) {
        edition.text_index.emplace(text.name, edition.texts.size());
        edition.texts.push_back(text);
    }
    return edition;
}

TEST(Colophon, TheTitleComesFromTheAlmanacsOwnPages) {
    struct Case {
        const char* what;
        std::vector<TextEntry> texts;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"the exit text's title line",
         {Text("KILEP.TXT", "  Zöld Völgy Évkönyve 2001  ", {"Köszönjük!"}),
          Text("FOMENU.TXT", "Zöld Völgy - Főmenü", {})},
         "Zöld Völgy Évkönyve 2001"},
        {"a boxed line under an empty title line",
         {Text("KILEP.TXT", "", {"╔══════╗", "║   Másik    évkönyv   ║", "╚══════╝"})},
         "Másik évkönyv"},
        {"no exit text: the main menu's band without what the band adds",
         {Text("FOMENU.TXT", "Hegyvidéki Krónika '99 - Főmenü", {})},
         "Hegyvidéki Krónika '99"},
        {"an exit text of signs only",
         {Text("KILEP.TXT", "════", {"────", "12345"}), Text("FOMENU.TXT", "Főmenü", {})},
         "Főmenü"},
        {"nothing at all", {}, "Karvonel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadColophon(Almanac(c.texts)).title, c.title);
    }
}

TEST(Colophon, PublisherAndEditorsWhereTheExitTextNamesThem) {
    const Edition named = Almanac({Text(
        "KILEP.TXT", "Évkönyv",
        {"", "  Kiadja:   Völgyi Kiadó Kft., 1234 Falu, Fő utca 1.",
         "  Főszerkesztő:  Kiss Anna        Szerkesztő: Nagy Béla", "  Szerkesztő: Nagy Béla"})});
    const Colophon colophon = ReadColophon(named);
    EXPECT_EQ(colophon.publisher, "Völgyi Kiadó Kft.");
    EXPECT_EQ(colophon.editors, (std::vector<std::string>{"Kiss Anna", "Nagy Béla"}));

    // "Kiadó:" names the publisher too; a word that only holds the label names nobody.
    const Colophon other = ReadColophon(Almanac({Text(
        "KILEP.TXT", "Évkönyv", {"Kiadó: Hegyi Egyesület", "Újrakiadja: senki", "Szerkesztő:"})}));
    EXPECT_EQ(other.publisher, "Hegyi Egyesület");
    EXPECT_TRUE(other.editors.empty());

    const Colophon none = ReadColophon(Almanac({Text("KILEP.TXT", "Évkönyv", {"Viszlát!"})}));
    EXPECT_TRUE(none.publisher.empty());
    EXPECT_TRUE(none.editors.empty());
}

}  // namespace
}  // namespace karvonel::editions
