// The pages written by hand: the main menu, the section menus, the help page, the exit text,
// the foreword and the pages about the editors.
#include <algorithm>

#include "archive/entries.h"
#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Builds the front page from one table: a coloured title and subtitle, one row per target, then a
// last row with links to PROGRAM.TXT and BOOKMARK.TXT. A new menu entry needs only a new line in
// kRows, because the loop does the layout.
Article MainMenu(const Entry& entry) {
    // target is the entry name that the link opens, label is the text shown for it, and note is
    // unlinked text in the second column.
    struct Row {
        const char* target;
        const char* label;
        const char* note;
    };
    // Being static, the table is filled on the first call and reused afterwards. It keeps bare
    // pointers, so the strings that Prose returns must stay valid for as long as the program may
    // build this page.
    static const Row kRows[] = {
        {"B2-00.TXT", "Előszó", Prose("pages.MainMenu.3")},
        {"MENU1.TXT", Prose("pages.MainMenu.4"), Prose("pages.MainMenu.5")},
        {"MENU2.TXT", Prose("pages.MainMenu.6"), Prose("pages.MainMenu.7")},
        {"MENU3.TXT", Prose("pages.MainMenu.8"), Prose("pages.MainMenu.9")},
        {"MENU4.TXT", "4. Emberek", "beszélgetések"},
        {"MENU5.TXT", Prose("pages.MainMenu.10"), Prose("pages.MainMenu.11")},
        {"MENU6.TXT", "6. Sport", Prose("pages.MainMenu.12")},
        {"MENU7.TXT", "7. Konyha", Prose("pages.MainMenu.13")},
        {"MENU8.TXT", Prose("pages.MainMenu.14"), Prose("pages.MainMenu.15")},
        {"MENU9.TXT", Prose("pages.MainMenu.16"), Prose("pages.MainMenu.17")},
        {"MENU0.TXT", Prose("pages.MainMenu.18"), "munkatársaink"},
    };
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Blank();
    block.Line(Centred(Coloured(4, "K A R V O N E L   ' 9 8")));
    block.Line(Centred(Prose("pages.MainMenu.1")));
    block.Blank();
    for (const Row& row : kRows) {
        // The label starts at column 6 and the note at column 34, which leaves 28 columns for a
        // label. The closing row below uses the same two positions to stay in line with the table.
        block.Line(Columns({{6, Link(row.target, row.label)}, {34, row.note}}));
    }
    block.Blank();
    block.Line(Columns({{6, Link("PROGRAM.TXT", Prose("pages.MainMenu.2"))},
                        {34, Link("BOOKMARK.TXT", "Könyvjelzők")}}));
    return article;
}

// Gives the closing text as fixed rows instead of flowing prose, with the spacing typed by hand.
// It has no Link, Coloured or Centred calls, unlike the other pages, because their markup would
// show up in the console.
Article ExitText(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // The console prints it byte for byte: no markup, no end mark, and few enough lines
    // that the title stays on the 25-line screen.
    article.end_mark = false;
    Block& block = article.Add(0);
    // There are 22 rows here, so a 25-line screen has three to spare; a longer text would scroll
    // the frame away. The title row has to keep the width of the frame rows above and below it.
    block.Lines({
        "  ╔════════════════════════════════════════════════════════════════════════╗",
        "  ║            KARVONEL '98  -  A KÁRVA-VÖLGY ÉVKÖNYVE  -  1998            ║",
        "  ╚════════════════════════════════════════════════════════════════════════╝",
        "",
        "  Köszönjük, hogy a KARVONEL '98 elektronikus évkönyvet olvasta!",
        "  ──────────────────────────────────────────────────────────────────────────",
        "  Az évkönyv a Kárva-völgy huszonkilenc településének múltjáról, természeti",
        "  kincseiről és mindennapjairól szól: falurajzok, beszélgetések, történeti",
        "  források, receptek, sporteredmények és egy teljes kalendárium az 1998-as",
        "  esztendőre. Reméljük, hogy kedves Olvasóink jövőre is velünk tartanak, és",
        "  az évkönyv a családi könyvespolcon is megtalálja a helyét.",
        "",
        "  Kiadja:        Karvoneli Honismereti Egyesület, 3570 Karvonel, Fő tér 4.",
        "  Telefon:       (47) 312-405            Fax: (47) 312-406",
        "  Főszerkesztő:  Valkó Péter             Szerkesztő: Obrina Judit",
        "",
        "  Az 1999-es kötethez várjuk írásaikat, régi fényképeiket, családi emlékeiket",
        "  és észrevételeiket a fenti címre. A beküldött anyagokat gondosan megőrizzük,",
        "  és kérésre visszaküldjük. Az évkönyv nyomtatott változata a Városi",
        "  Könyvtárban és a falvak polgármesteri hivatalaiban is megvásárolható.",
        "  ──────────────────────────────────────────────────────────────────────────",
        "  (c) 1997 Karvoneli Honismereti Egyesület                   Viszontlátásra!",
    });
    return article;
}

// Lays out the help as headed groups of key rows between two links to FOMENU.TXT. The key names
// are written out here and not read from a key table, so a changed key has to be changed on this
// page as well.
Article HelpPage(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // One key row: the coloured key names at column 2 and the explanation at column 22, so the
    // names have 20 columns. The explicit std::string is needed because a string_view does not
    // convert to the string in a cell by itself.
    auto key = [](std::string_view keys, std::string_view what) {
        return Columns({{2, Coloured(4, keys)}, {22, std::string(what)}});
    };
    // Continues the explanation of the row above: the same column 22 with no key before it, so
    // both lines read as one paragraph. It only makes sense directly after a key row or another
    // continuation.
    auto more = [](std::string_view what) { return Columns({{22, std::string(what)}}); };
    Block& intro = article.Add(0);
    intro.Line(Link("FOMENU.TXT", "Főmenü"));
    intro.Blank();
    // The outer Prose is the block's method, which adds a paragraph; the inner one is the free
    // function that fetches the text by its key.
    intro.Prose(Prose("pages.HelpPage.1"));
    intro.Blank();
    intro.Line(Coloured(2, "Lapozás"));
    intro.Line(key(Prose("pages.HelpPage.2"), Prose("pages.HelpPage.3")));
    intro.Line(key(Prose("pages.HelpPage.4"), Prose("pages.HelpPage.5")));
    intro.Line(key("Home", Prose("pages.HelpPage.6")));
    intro.Line(key("End", Prose("pages.HelpPage.7")));
    intro.Line(key("U", Prose("pages.HelpPage.8")));
    intro.Blank();
    intro.Line(Coloured(2, "Hivatkozások"));
    intro.Line(key(Prose("pages.HelpPage.9"), Prose("pages.HelpPage.10")));
    intro.Line(more(Prose("pages.HelpPage.11")));
    intro.Line(key("Enter", Prose("pages.HelpPage.12")));
    intro.Line(key("Backspace", Prose("pages.HelpPage.13")));
    intro.Line(more(Prose("pages.HelpPage.14")));
    intro.Line(key("F", "a főmenü"));
    intro.Line(key("F1", Prose("pages.HelpPage.15")));
    intro.Blank();
    intro.Line(Coloured(2, Prose("pages.HelpPage.16")));
    intro.Line(key("K", Prose("pages.HelpPage.17")));
    intro.Line(more(Prose("pages.HelpPage.18")));
    intro.Line(more(Prose("pages.HelpPage.19")));
    intro.Line(key(Prose("pages.HelpPage.20"), Prose("pages.HelpPage.21")));
    intro.Line(key("0 ... 9", Prose("pages.HelpPage.22")));
    intro.Line(key(Prose("pages.HelpPage.23"), Prose("pages.HelpPage.24")));
    intro.Line(more(Prose("pages.HelpPage.25")));
    intro.Blank();
    intro.Line(Coloured(2, Prose("pages.HelpPage.26")));
    intro.Line(key("F2", Prose("pages.HelpPage.27")));
    intro.Line(more(Prose("pages.HelpPage.28")));
    intro.Line(key("[ és ]", Prose("pages.HelpPage.29")));
    intro.Line(key("F10", Prose("pages.HelpPage.30")));
    intro.Line(more(Prose("pages.HelpPage.31")));
    intro.Line(key("Esc", Prose("pages.HelpPage.32")));
    intro.Blank();
    intro.Line(Coloured(2, "Egér"));
    intro.Line(key("bal gomb", Prose("pages.HelpPage.33")));
    intro.Line(key("jobb gomb", Prose("pages.HelpPage.34")));
    intro.Prose(Prose("pages.HelpPage.35"));
    intro.Blank();
    intro.Prose(Prose("pages.HelpPage.36"));
    intro.Blank();
    intro.Line(Link("FOMENU.TXT", Prose("pages.HelpPage.37")));
    return article;
}

// Puts the foreword in a single block: heading, two paragraphs, a signature line and a row of
// onward links.
Article Foreword(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Line(Link("FOMENU.TXT", "Főmenü"));
    block.Line(Coloured(4, Prose("pages.Foreword.1")));
    block.Blank();
    block.Prose(Prose("pages.Foreword.2"));
    block.Blank();
    block.Prose(Prose("pages.Foreword.3"));
    block.Blank();
    // The signature is joined from plain text and two links, so each editor's name leads to the
    // page that FixedPage builds for that entry.
    block.Line("A szerkesztők: " + Link("VALKO.TXT", "Valkó Péter") + " és " +
               Link("OBRINA.TXT", Prose("pages.Foreword.4")) + " (Karvonel, 1997. december)");
    block.Blank();
    block.Line(Link("ZKARV.PCX", Prose("pages.Foreword.5")) + "   " +
               Link("PROGRAM.TXT", Prose("pages.Foreword.6")) + "   " +
               Link("MENU0.TXT", Prose("pages.Foreword.7")));
    return article;
}

struct MenuPlan {
    const char* intro;
    std::vector<int> featured;  // article numbers; empty lists the whole section
};

// Picks the introduction of a section menu. Section 9 has no case of its own and uses the default,
// as does any number outside 1 to 8, so an unexpected section still gets a text and not a null
// pointer.
MenuPlan PlanOf(int section) {
    switch (section) {
        case 1: return {Prose("pages.PlanOf.1"), {}};
        case 2: return {Prose("pages.PlanOf.2"), {2, 3, 7, 9, 11, 13, 18, 19}};
        case 3: return {Prose("pages.PlanOf.3"), {0, 1, 2, 3, 6, 9, 11, 12}};
        case 4: return {Prose("pages.PlanOf.4"), {0, 1, 2, 3, 5, 6, 8, 12}};
        case 5: return {Prose("pages.PlanOf.5"), {0, 1, 2, 5, 7, 8, 10, 11}};
        case 6: return {Prose("pages.PlanOf.6"), {}};
        case 7: return {Prose("pages.PlanOf.7"), {}};
        case 8: return {Prose("pages.PlanOf.8"), {}};
        default: return {Prose("pages.PlanOf.9"), {}};
    }
}

// Builds the menu of whichever section the entry carries. Section 1 shows a grid of places, and
// the others list their articles, with extras that depend on the section number.
Article SectionMenuPage(const Entry& entry) {
    int section = entry.section;
    MenuPlan plan = PlanOf(section);
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    // Sections 8 and 9 drop three blank lines: the one at the top, the one after the introduction
    // and the one before the closing link. The blank line under the heading stays in every
    // section.
    bool tight = section >= 8;
    if (!tight) block.Blank();
    // UpperCase works on the bare section name, before Coloured and Centred add anything to it.
    block.Line(Centred(Coloured(4, UpperCase(SectionName(section)))));
    block.Blank();
    block.Prose(plan.intro);
    if (!tight) block.Blank();
    if (section == 1) {
        block.Line("   " + Link("B2-01.TXT", Prose("pages.SectionMenuPage.1")));
        block.Blank();
        // The places in three columns, in alphabetical order down the columns.
        int rows = (kPlaceCount + 2) / 3;
        // The row count is rounded up so that no place is lost: 29 places would give (29 + 2) / 3
        // = 10 rows, where plain division would give 9 and leave two places out.
        for (int r = 0; r < rows; ++r) {
            std::vector<std::pair<int, std::string>> cells;
            for (int c = 0; c < 3; ++c) {
                // Moving one column to the right skips a whole column of places. With 10 rows, the
                // first row holds places 0, 10 and 20, and the second 1, 11 and 21.
                int i = r + c * rows;
                // The last column may be short, so indexes past the end are skipped: with 29
                // places the last row would ask for 9, 19 and 29, and 29 does not exist. The cells
                // start at columns 3, 28 and 53.
                if (i < kPlaceCount)
                    cells.push_back({3 + 25 * c, Link(PlaceEntry(i), PlaceAt(i).name)});
            }
            block.Line(Columns(cells));
        }
    } else {
        // Section 1 was handled above, so this adds the contents link for sections 2 to 5 only.
        if (section <= 5) {
            block.Line("   " + Link(SectionContents(section), Prose("pages.SectionMenuPage.2")));
            block.Blank();
        }
        // Only sections 6 and 7 print a summary under each title, indented three columns deeper,
        // so each article there takes two lines.
        bool with_summaries = section == 6 || section == 7;
        for (const Entry* article_entry : SectionArticles(section)) {
            block.Line("   " + Link(article_entry->name, article_entry->title));
            if (with_summaries) block.Line("      " + std::string(article_entry->summary));
        }
    }
    if (!tight) block.Blank();
    block.Line(Link("FOMENU.TXT", Prose("pages.SectionMenuPage.3")));
    return article;
}

// Lists the editors in one block and the publisher, the thanks and the closing links in a second.
// Each editor's role becomes a link where a page for it can be found.
Article BoardPage(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Line(Link("FOMENU.TXT", "Főmenü"));
    block.Blank();
    block.Line(Centred(Coloured(4, Prose("pages.BoardPage.1"))));
    block.Blank();
    block.Prose(Prose("pages.BoardPage.2"));
    block.Blank();
    const std::vector<Editor>& board = EditorialBoard();
    // The position in the list matters: the first two editors get links to their own pages, with
    // fixed labels in place of their stored roles. Reordering EditorialBoard would attach those
    // links to other people.
    for (size_t i = 0; i < board.size(); ++i) {
        const Editor& editor = board[i];
        // The plain role is the starting value, and it remains for an editor who matches no
        // section.
        std::string role = editor.role;
        if (i == 0) role = Link("VALKO.TXT", "főszerkesztő");
        if (i == 1) role = Link("OBRINA.TXT", "szerkesztő");
        // The i >= 2 test keeps this search from overwriting the links just given to the first two
        // editors. There is no break, so an editor in charge of several sections is linked to the
        // highest: matches at 3 and 7 end with 7.
        for (int section = 1; section <= 9 && i >= 2; ++section) {
            // Editors are matched by picture name, so two people sharing a picture would be taken
            // for one. The string_view makes this a comparison of characters, not of addresses.
            if (std::string_view(SectionEditor(section).picture) == editor.picture) {
                role = Link(SectionContents(section), editor.role);
            }
        }
        block.Line(Columns({{3, Coloured(2, editor.name)}, {22, role}}));
    }
    // The first block is finished before the second is added, and its reference is not used again.
    Block& publisher = article.Add(1);
    publisher.Line(Coloured(2, "A kiadó"));
    publisher.Line("   Karvoneli Honismereti Egyesület, 3570 Karvonel, Fő tér 4.");
    publisher.Line("   Telefon: (47) 312-405, fax: (47) 312-406");
    publisher.Line("   Elnök: dr. Zágoni Ferenc, titkár: Pataki Ágnes");
    publisher.Blank();
    publisher.Line(Coloured(2, "Köszönet"));
    publisher.Prose(Prose("pages.BoardPage.3"));
    publisher.Blank();
    publisher.Line(Coloured(2, Prose("pages.BoardPage.4")));
    publisher.Prose(Prose("pages.BoardPage.5"));
    publisher.Blank();
    publisher.Line(Link("OB-VT.PCX", Prose("pages.BoardPage.6")) + "   " +
                   Link("ZKARV.PCX", Prose("pages.BoardPage.7")));
    publisher.Line(Link("FOMENU.TXT", Prose("pages.BoardPage.8")));
    return article;
}

// Everything that differs between the editor pages. It is filled by position, and the first five
// fields have the same type, so two swapped values would still compile and only show up on the
// page.
struct Portrait {
    const char* picture;
    const char* name;
    const char* role;
    const char* first;  // beside the picture
    const char* rest;   // under it
    std::vector<std::string> works;
    std::string links;  // the articles written for this almanac
};

// The shared layout of the editor pages. The first block holds what stands beside the portrait,
// the second the text that runs below it, followed by the list of works and the links back.
Article EditorPage(const Entry& entry, const Portrait& who) {
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Line(Link("FOMENU.TXT", "Főmenü") + " » " +
               Link("MENU0.TXT", Prose("pages.EditorPage.1")));
    // The portrait stands at the right edge from the second row: about 14 columns wide
    // and 13 rows high, so the text beside it keeps to 62 columns.
    block.Line(PadTo(Coloured(4, who.name), 64) + InlinePicture(who.picture));
    block.Line(who.role);
    block.Blank();
    // The name row is padded to 64 columns before the picture, so text kept to 62 leaves a gap of
    // two columns. A portrait about 14 columns wide then ends near column 78.
    block.Narrow(who.first, 11, 62);
    Block& rest = article.Add(1);
    rest.Prose(who.rest);
    rest.Blank();
    rest.Prose(who.links);
    rest.Blank();
    rest.Prose(who.links);
    rest.Blank();
    rest.Line(Coloured(2, Prose("pages.EditorPage.2")));
    // The bullet string is four characters wide, matching the 4 passed after the text; change the
    // two together.
    for (const std::string& work : who.works) rest.Item("  · ", work, 4);
    rest.Blank();
    rest.Line(Link("MENU0.TXT", Prose("pages.EditorPage.3")) + "   " +
              Link("FOMENU.TXT", "Főmenü"));
    return article;
}

// Only supplies the data; EditorPage does the layout. The numbers in the text keys do not follow
// the field order: key 9 fills the text under the picture, while keys 2 to 5 are the works.
Article ValkoPage(const Entry& entry) {
    return EditorPage(
        entry, {"TAG01.PCX",
                "Valkó Péter",
                "főszerkesztő",
                Prose("pages.ValkoPage.1"),
                Prose("pages.ValkoPage.9"),
                {Prose("pages.ValkoPage.2"), Prose("pages.ValkoPage.3"), Prose("pages.ValkoPage.4"),
                 Prose("pages.ValkoPage.5")},
                "Az idei évkönyvben ő írta a " + Link("B2-09-03.TXT", "kalendáriumot") + ", a " +
                    Link("B2-09-11.TXT", Prose("pages.ValkoPage.6")) + " és a " +
                    Link("B2-02-19.TXT", "kronológiát") + ", ő gyűjtötte a " +
                    Link("B2-02-05.TXT", Prose("pages.ValkoPage.7")) + " és a " +
                    Link("B2-02-06.TXT", "céhek") + " adatait, és ő válogatta a " +
                    Link("B2-09-10.TXT", Prose("pages.ValkoPage.8")) + "."});
}

// Works like ValkoPage, with key 11 as the text under the picture and keys 3 to 6 as the works. In
// the sentence of links, the Hungarian article before each link, "a" or "az", depends on the first
// sound of the label, so a new label may need the other form.
Article ObrinaPage(const Entry& entry) {
    return EditorPage(
        entry,
        {"TAG02.PCX",
         Prose("pages.ObrinaPage.1"),
         "szerkesztő",
         Prose("pages.ObrinaPage.2"),
         Prose("pages.ObrinaPage.11"),
         {Prose("pages.ObrinaPage.3"), Prose("pages.ObrinaPage.4"), Prose("pages.ObrinaPage.5"),
          Prose("pages.ObrinaPage.6")},
         "Az idei évkönyvben ő gondozta az " + Link("B2-04.TXT", "Emberek") + " és a " +
             Link("B2-05.TXT", Prose("pages.ObrinaPage.7")) + " rovatot, ő állította össze a " +
             Link("B2-05-11.TXT", Prose("pages.ObrinaPage.8")) + ", a " +
             Link("B2-08-05.TXT", Prose("pages.ObrinaPage.9")) + " és az " +
             Link("B2-09-08.TXT", Prose("pages.ObrinaPage.10")) + ", és ő szerkesztette a " +
             Link("B2-08-01.TXT", "mondák") + " gyűjteményét."});
}

}  // namespace

// The one function here visible outside the file: it chooses the builder by entry name. Names
// without a test of their own fall through to SectionMenuPage, which relies on entry.section, so a
// new handwritten page needs its test before that last return.
Article FixedPage(const Entry& entry) {
    // Holding the name as a string_view makes the tests below compare text; two bare char pointers
    // would compare addresses.
    std::string_view name = entry.name;
    if (name == kMainMenuEntry) return MainMenu(entry);
    if (name == kExitTextEntry) return ExitText(entry);
    if (name == kHelpEntry) return HelpPage(entry);
    if (name == "B2-00.TXT") return Foreword(entry);
    // MENU0.TXT is named like the section menus but shows the editorial board, so it has to be
    // caught before the fallback.
    if (name == "MENU0.TXT") return BoardPage(entry);
    if (name == "VALKO.TXT") return ValkoPage(entry);
    if (name == "OBRINA.TXT") return ObrinaPage(entry);
    return SectionMenuPage(entry);
}

}  // namespace karvonel::demo::text
