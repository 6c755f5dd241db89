// The texts of the demo almanac "KARVONEL '98", the yearbook of the Kárva valley: the table
// of contents, the frame every article shares, and the dispatch from an entry name to the
// generator that writes it.
#include <cstdio>

#include "archive/entries.h"
#include "tools/demo/demo.h"
#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo {
namespace text {
namespace {

// Each row holds the entry name, title, section number and summary. The rows are built during
// static initialisation, so a key that Prose rejects throws there and ends the program through
// std::terminate before any page is written. The spelling of a name matters beyond the lookup:
// ArticleNumber and MakeArticle read the section and article digits from fixed positions in it.
// Row order matters too, because SectionArticles returns the articles in the order they stand
// here.
const std::vector<Entry> kCatalogue = {
    {"B2-00.TXT", "Előszó", 0, Prose("catalogue.kCatalogue.1")},
    {"B2-01.TXT", Prose("catalogue.kCatalogue.2"), 1, Prose("catalogue.kCatalogue.3")},
    // Section 1: the places. Their summaries come from the place data.
    {"B2-01-00.TXT", "Karvonel", 1, ""},
    {"B2-01-01.TXT", "Alsókárva", 1, ""},
    {"B2-01-02.TXT", "Berekszó", 1, ""},
    {"B2-01-03.TXT", "Bükkalja", 1, ""},
    {"B2-01-04.TXT", "Csermely", 1, ""},
    {"B2-01-05.TXT", "Dombszeg", 1, ""},
    {"B2-01-06.TXT", "Égerháza", 1, ""},
    {"B2-01-07.TXT", "Felsőkárva", 1, ""},
    {"B2-01-08.TXT", "Fenyvesd", 1, ""},
    {"B2-01-09.TXT", "Gyertyánd", 1, ""},
    {"B2-01-10.TXT", "Hársfalva", 1, ""},
    {"B2-01-11.TXT", "Irtványos", 1, ""},
    {"B2-01-12.TXT", "Jegenyés", 1, ""},
    {"B2-01-13.TXT", "Kárvaszentmárton", 1, ""},
    {"B2-01-14.TXT", "Kisberek", 1, ""},
    {"B2-01-15.TXT", "Kőhíd", 1, ""},
    {"B2-01-16.TXT", "Lápos", 1, ""},
    {"B2-01-17.TXT", "Malomszeg", 1, ""},
    {"B2-01-18.TXT", "Nyírkút", 1, ""},
    {"B2-01-19.TXT", "Ormos", 1, ""},
    {"B2-01-20.TXT", "Őrhegy", 1, ""},
    {"B2-01-21.TXT", "Pusztakárva", 1, ""},
    {"B2-01-22.TXT", "Rétszeg", 1, ""},
    {"B2-01-23.TXT", "Somosd", 1, ""},
    {"B2-01-24.TXT", "Szilfás", 1, ""},
    {"B2-01-25.TXT", "Tölgyszer", 1, ""},
    {"B2-01-26.TXT", "Újkárva", 1, ""},
    {"B2-01-27.TXT", "Vadalmás", 1, ""},
    {"B2-01-28.TXT", "Zsombék", 1, ""},
    // Section 2: local history.
    {"B2-02.TXT", Prose("catalogue.kCatalogue.4"), 2, Prose("catalogue.kCatalogue.5")},
    {"B2-02-00.TXT", Prose("catalogue.kCatalogue.6"), 2, Prose("catalogue.kCatalogue.7")},
    {"B2-02-01.TXT", Prose("catalogue.kCatalogue.8"), 2, Prose("catalogue.kCatalogue.9")},
    {"B2-02-02.TXT", Prose("catalogue.kCatalogue.10"), 2, Prose("catalogue.kCatalogue.11")},
    {"B2-02-03.TXT", Prose("catalogue.kCatalogue.12"), 2, Prose("catalogue.kCatalogue.13")},
    {"B2-02-04.TXT", Prose("catalogue.kCatalogue.14"), 2, Prose("catalogue.kCatalogue.15")},
    {"B2-02-05.TXT", Prose("catalogue.kCatalogue.16"), 2, Prose("catalogue.kCatalogue.17")},
    {"B2-02-06.TXT", Prose("catalogue.kCatalogue.18"), 2, Prose("catalogue.kCatalogue.19")},
    {"B2-02-07.TXT", Prose("catalogue.kCatalogue.20"), 2, Prose("catalogue.kCatalogue.21")},
    {"B2-02-08.TXT", Prose("catalogue.kCatalogue.22"), 2, Prose("catalogue.kCatalogue.23")},
    {"B2-02-09.TXT", Prose("catalogue.kCatalogue.24"), 2, Prose("catalogue.kCatalogue.25")},
    {"B2-02-10.TXT", Prose("catalogue.kCatalogue.26"), 2, Prose("catalogue.kCatalogue.27")},
    {"B2-02-11.TXT", Prose("catalogue.kCatalogue.28"), 2, Prose("catalogue.kCatalogue.29")},
    {"B2-02-12.TXT", Prose("catalogue.kCatalogue.30"), 2, Prose("catalogue.kCatalogue.31")},
    {"B2-02-13.TXT", Prose("catalogue.kCatalogue.32"), 2, Prose("catalogue.kCatalogue.33")},
    {"B2-02-14.TXT", Prose("catalogue.kCatalogue.34"), 2, Prose("catalogue.kCatalogue.35")},
    {"B2-02-15.TXT", Prose("catalogue.kCatalogue.36"), 2, Prose("catalogue.kCatalogue.37")},
    {"B2-02-16.TXT", Prose("catalogue.kCatalogue.38"), 2, Prose("catalogue.kCatalogue.39")},
    {"B2-02-17.TXT", Prose("catalogue.kCatalogue.40"), 2, Prose("catalogue.kCatalogue.41")},
    {"B2-02-18.TXT", Prose("catalogue.kCatalogue.42"), 2, Prose("catalogue.kCatalogue.43")},
    {"B2-02-19.TXT", Prose("catalogue.kCatalogue.44"), 2, Prose("catalogue.kCatalogue.45")},
    // Section 3: nature.
    {"B2-03.TXT", Prose("catalogue.kCatalogue.46"), 3, Prose("catalogue.kCatalogue.47")},
    {"B2-03-00.TXT", Prose("catalogue.kCatalogue.48"), 3, Prose("catalogue.kCatalogue.49")},
    {"B2-03-01.TXT", Prose("catalogue.kCatalogue.50"), 3, Prose("catalogue.kCatalogue.51")},
    {"B2-03-02.TXT", Prose("catalogue.kCatalogue.52"), 3, Prose("catalogue.kCatalogue.53")},
    {"B2-03-03.TXT", Prose("catalogue.kCatalogue.54"), 3, Prose("catalogue.kCatalogue.55")},
    {"B2-03-04.TXT", Prose("catalogue.kCatalogue.56"), 3, Prose("catalogue.kCatalogue.57")},
    {"B2-03-05.TXT", Prose("catalogue.kCatalogue.58"), 3, Prose("catalogue.kCatalogue.59")},
    {"B2-03-06.TXT", Prose("catalogue.kCatalogue.60"), 3, Prose("catalogue.kCatalogue.61")},
    {"B2-03-07.TXT", Prose("catalogue.kCatalogue.62"), 3, Prose("catalogue.kCatalogue.63")},
    {"B2-03-08.TXT", Prose("catalogue.kCatalogue.64"), 3, Prose("catalogue.kCatalogue.65")},
    {"B2-03-09.TXT", Prose("catalogue.kCatalogue.66"), 3, Prose("catalogue.kCatalogue.67")},
    {"B2-03-10.TXT", Prose("catalogue.kCatalogue.68"), 3, Prose("catalogue.kCatalogue.69")},
    {"B2-03-11.TXT", Prose("catalogue.kCatalogue.70"), 3, Prose("catalogue.kCatalogue.71")},
    {"B2-03-12.TXT", Prose("catalogue.kCatalogue.72"), 3, Prose("catalogue.kCatalogue.73")},
    // Section 4: people.
    {"B2-04.TXT", Prose("catalogue.kCatalogue.74"), 4, Prose("catalogue.kCatalogue.75")},
    {"B2-04-00.TXT", Prose("catalogue.kCatalogue.76"), 4, Prose("catalogue.kCatalogue.77")},
    {"B2-04-01.TXT", Prose("catalogue.kCatalogue.78"), 4, Prose("catalogue.kCatalogue.79")},
    {"B2-04-02.TXT", Prose("catalogue.kCatalogue.80"), 4, Prose("catalogue.kCatalogue.81")},
    {"B2-04-03.TXT", Prose("catalogue.kCatalogue.82"), 4, Prose("catalogue.kCatalogue.83")},
    {"B2-04-04.TXT", Prose("catalogue.kCatalogue.84"), 4, Prose("catalogue.kCatalogue.85")},
    {"B2-04-05.TXT", Prose("catalogue.kCatalogue.86"), 4, Prose("catalogue.kCatalogue.87")},
    {"B2-04-06.TXT", Prose("catalogue.kCatalogue.88"), 4, Prose("catalogue.kCatalogue.89")},
    {"B2-04-07.TXT", Prose("catalogue.kCatalogue.90"), 4, Prose("catalogue.kCatalogue.91")},
    {"B2-04-08.TXT", Prose("catalogue.kCatalogue.92"), 4, Prose("catalogue.kCatalogue.93")},
    {"B2-04-09.TXT", Prose("catalogue.kCatalogue.94"), 4, Prose("catalogue.kCatalogue.95")},
    {"B2-04-10.TXT", Prose("catalogue.kCatalogue.96"), 4, Prose("catalogue.kCatalogue.97")},
    {"B2-04-11.TXT", Prose("catalogue.kCatalogue.98"), 4, Prose("catalogue.kCatalogue.99")},
    {"B2-04-12.TXT", Prose("catalogue.kCatalogue.100"), 4, Prose("catalogue.kCatalogue.101")},
    {"B2-04-13.TXT", Prose("catalogue.kCatalogue.102"), 4, Prose("catalogue.kCatalogue.103")},
    {"B2-04-14.TXT", Prose("catalogue.kCatalogue.104"), 4, Prose("catalogue.kCatalogue.105")},
    // Section 5: economy and public life.
    {"B2-05.TXT", Prose("catalogue.kCatalogue.106"), 5, Prose("catalogue.kCatalogue.107")},
    {"B2-05-00.TXT", "Önkormányzataink", 5, Prose("catalogue.kCatalogue.108")},
    {"B2-05-01.TXT", Prose("catalogue.kCatalogue.109"), 5, Prose("catalogue.kCatalogue.110")},
    {"B2-05-02.TXT", Prose("catalogue.kCatalogue.111"), 5, Prose("catalogue.kCatalogue.112")},
    {"B2-05-03.TXT", Prose("catalogue.kCatalogue.113"), 5, Prose("catalogue.kCatalogue.114")},
    {"B2-05-04.TXT", Prose("catalogue.kCatalogue.115"), 5, Prose("catalogue.kCatalogue.116")},
    {"B2-05-05.TXT", Prose("catalogue.kCatalogue.117"), 5, Prose("catalogue.kCatalogue.118")},
    {"B2-05-06.TXT", Prose("catalogue.kCatalogue.119"), 5, Prose("catalogue.kCatalogue.120")},
    {"B2-05-07.TXT", Prose("catalogue.kCatalogue.121"), 5, Prose("catalogue.kCatalogue.122")},
    {"B2-05-08.TXT", Prose("catalogue.kCatalogue.123"), 5, Prose("catalogue.kCatalogue.124")},
    {"B2-05-09.TXT", Prose("catalogue.kCatalogue.125"), 5, Prose("catalogue.kCatalogue.126")},
    {"B2-05-10.TXT", Prose("catalogue.kCatalogue.127"), 5, Prose("catalogue.kCatalogue.128")},
    {"B2-05-11.TXT", Prose("catalogue.kCatalogue.129"), 5, Prose("catalogue.kCatalogue.130")},
    // Section 6: sport.
    {"B2-06-00.TXT", Prose("catalogue.kCatalogue.131"), 6, Prose("catalogue.kCatalogue.132")},
    {"B2-06-01.TXT", Prose("catalogue.kCatalogue.133"), 6, Prose("catalogue.kCatalogue.134")},
    {"B2-06-02.TXT", Prose("catalogue.kCatalogue.135"), 6, Prose("catalogue.kCatalogue.136")},
    {"B2-06-03.TXT", Prose("catalogue.kCatalogue.137"), 6, Prose("catalogue.kCatalogue.138")},
    {"B2-06-04.TXT", Prose("catalogue.kCatalogue.139"), 6, Prose("catalogue.kCatalogue.140")},
    {"B2-06-05.TXT", Prose("catalogue.kCatalogue.141"), 6, Prose("catalogue.kCatalogue.142")},
    {"B2-06-06.TXT", Prose("catalogue.kCatalogue.143"), 6, Prose("catalogue.kCatalogue.144")},
    // Section 7: the kitchen.
    {"B2-07-00.TXT", Prose("catalogue.kCatalogue.145"), 7, Prose("catalogue.kCatalogue.146")},
    {"B2-07-01.TXT", Prose("catalogue.kCatalogue.147"), 7, Prose("catalogue.kCatalogue.148")},
    {"B2-07-02.TXT", Prose("catalogue.kCatalogue.149"), 7, Prose("catalogue.kCatalogue.150")},
    {"B2-07-03.TXT", Prose("catalogue.kCatalogue.151"), 7, Prose("catalogue.kCatalogue.152")},
    // Section 8: culture and tradition.
    {"B2-08-00.TXT", Prose("catalogue.kCatalogue.153"), 8, Prose("catalogue.kCatalogue.154")},
    {"B2-08-01.TXT", Prose("catalogue.kCatalogue.155"), 8, Prose("catalogue.kCatalogue.156")},
    {"B2-08-02.TXT", Prose("catalogue.kCatalogue.157"), 8, Prose("catalogue.kCatalogue.158")},
    {"B2-08-03.TXT", "Templomaink", 8, Prose("catalogue.kCatalogue.159")},
    {"B2-08-04.TXT", Prose("catalogue.kCatalogue.160"), 8, Prose("catalogue.kCatalogue.161")},
    {"B2-08-05.TXT", Prose("catalogue.kCatalogue.162"), 8, Prose("catalogue.kCatalogue.163")},
    {"B2-08-06.TXT", Prose("catalogue.kCatalogue.164"), 8, Prose("catalogue.kCatalogue.165")},
    {"B2-08-07.TXT", Prose("catalogue.kCatalogue.166"), 8, Prose("catalogue.kCatalogue.167")},
    {"B2-08-08.TXT", Prose("catalogue.kCatalogue.168"), 8, Prose("catalogue.kCatalogue.169")},
    {"B2-08-09.TXT", Prose("catalogue.kCatalogue.170"), 8, Prose("catalogue.kCatalogue.171")},
    // Section 9: calendar and reference.
    {"B2-09-00.TXT", Prose("catalogue.kCatalogue.172"), 9, Prose("catalogue.kCatalogue.173")},
    {"B2-09-01.TXT", Prose("catalogue.kCatalogue.174"), 9, Prose("catalogue.kCatalogue.175")},
    {"B2-09-02.TXT", Prose("catalogue.kCatalogue.176"), 9, Prose("catalogue.kCatalogue.177")},
    {"B2-09-03.TXT", Prose("catalogue.kCatalogue.178"), 9, Prose("catalogue.kCatalogue.179")},
    {"B2-09-04.TXT", Prose("catalogue.kCatalogue.180"), 9, Prose("catalogue.kCatalogue.181")},
    {"B2-09-05.TXT", Prose("catalogue.kCatalogue.182"), 9, Prose("catalogue.kCatalogue.183")},
    {"B2-09-06.TXT", Prose("catalogue.kCatalogue.184"), 9, Prose("catalogue.kCatalogue.185")},
    {"B2-09-07.TXT", Prose("catalogue.kCatalogue.186"), 9, Prose("catalogue.kCatalogue.187")},
    {"B2-09-08.TXT", Prose("catalogue.kCatalogue.188"), 9, Prose("catalogue.kCatalogue.189")},
    {"B2-09-09.TXT", Prose("catalogue.kCatalogue.190"), 9, Prose("catalogue.kCatalogue.191")},
    {"B2-09-10.TXT", Prose("catalogue.kCatalogue.192"), 9, Prose("catalogue.kCatalogue.193")},
    {"B2-09-11.TXT", Prose("catalogue.kCatalogue.194"), 9, Prose("catalogue.kCatalogue.195")},
    {"B2-09-12.TXT", Prose("catalogue.kCatalogue.196"), 9, Prose("catalogue.kCatalogue.197")},
    // The menus and other pages.
    {"FOMENU.TXT", Prose("catalogue.kCatalogue.198"), 0, ""},
    {"KILEP.TXT", Prose("catalogue.kCatalogue.199"), 0, ""},
    {"MENU1.TXT", Prose("catalogue.kCatalogue.200"), 1, ""},
    {"MENU2.TXT", Prose("catalogue.kCatalogue.201"), 2, ""},
    {"MENU3.TXT", Prose("catalogue.kCatalogue.202"), 3, ""},
    {"MENU4.TXT", "4. Emberek", 4, ""},
    {"MENU5.TXT", Prose("catalogue.kCatalogue.203"), 5, ""},
    {"MENU6.TXT", "6. Sport", 6, ""},
    {"MENU7.TXT", "7. Konyha", 7, ""},
    {"MENU8.TXT", Prose("catalogue.kCatalogue.204"), 8, ""},
    {"MENU9.TXT", Prose("catalogue.kCatalogue.205"), 9, ""},
    {"PROGRAM.TXT", Prose("catalogue.kCatalogue.206"), 0, ""},
    {"MENU0.TXT", Prose("catalogue.kCatalogue.207"), 0, ""},
    {"VALKO.TXT", Prose("catalogue.kCatalogue.208"), 0, ""},
    {"OBRINA.TXT", Prose("catalogue.kCatalogue.209"), 0, ""},
};

// Indexed by section number, so the order must follow the section column of kCatalogue. The first
// name also serves any number outside 0 to 9, through SectionName.
const char* const kSectionNames[10] = {
    "A szerkesztőség",
    "Települések",
    "Helytörténet",
    "Természet",
    "Emberek",
    "Gazdaság és közélet",
    "Sport",
    "Konyha",
    "Kultúra és hagyomány",
    "Kalendárium és adattár",
};

// SectionEditor picks from this list by position, so inserting or moving a row changes which
// editor a section gets unless its index table changes as well. The ten rows match the indices 0
// to 9 used there.
const std::vector<Editor> kBoard = {
    {"Valkó Péter", "TAG01.PCX", "főszerkesztő"},
    {Prose("catalogue.kBoard.1"), "TAG02.PCX", "szerkesztő"},
    {Prose("catalogue.kBoard.2"), "TAG03.PCX", Prose("catalogue.kBoard.3")},
    {Prose("catalogue.kBoard.4"), "TAG04.PCX", Prose("catalogue.kBoard.5")},
    {"Kardos Imre", "TAG05.PCX", Prose("catalogue.kBoard.6")},
    {Prose("catalogue.kBoard.7"), "TAG06.PCX", Prose("catalogue.kBoard.8")},
    {"Rigó Attila", "TAG07.PCX", Prose("catalogue.kBoard.9")},
    {Prose("catalogue.kBoard.10"), "TAG08.PCX", Prose("catalogue.kBoard.11")},
    {Prose("catalogue.kBoard.12"), "TAG09.PCX", Prose("catalogue.kBoard.13")},
    {Prose("catalogue.kBoard.14"), "TAG10.PCX", Prose("catalogue.kBoard.15")},
};

// substr cuts at the end of s instead of throwing, so a text shorter than the prefix simply
// compares unequal: "B2" against "B2-0" gives false.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Hands out the table itself, not a copy, so the addresses of its rows are the same ones
// FindCatalogueEntry and SectionArticles return.
const std::vector<Entry>& Catalogue() { return kCatalogue; }

// A linear search for an exact match, case included. The pointer leads into the constant table and
// stays valid while the program runs. An unknown name gives nullptr, which callers must test
// before use; DemoText turns it into an empty page.
const Entry* FindCatalogueEntry(std::string_view name) {
    for (const Entry& entry : kCatalogue) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// Reads the two digits after the second dash, or gives -1 for a name of another shape.
// "B2-03-07.TXT" gives 7, while the contents page "B2-03.TXT" and "MENU3.TXT" give -1 because they
// have nine characters. Zero is a real article number, as in "B2-03-00.TXT", so callers must test
// for >= 0 and not for a nonzero value.
int ArticleNumber(std::string_view name) {
    // B2-0s-nn.TXT
    if (name.size() != 12 || !StartsWith(name, "B2-0") || name[5] != '-') return -1;
    // The length test above has already made sure that positions 6 and 7 exist.
    if (name[6] < '0' || name[6] > '9' || name[7] < '0' || name[7] > '9') return -1;
    // For "B2-01-28.TXT" this is 2 * 10 + 8 = 28.
    return (name[6] - '0') * 10 + (name[7] - '0');
}

// Collects pointers to the numbered articles of one section, in table order. Contents pages and
// menus carry the same section number in their rows but have no article number, so they stay out.
// Section 0 gives an empty list, since no row is named "B2-00-nn.TXT".
std::vector<const Entry*> SectionArticles(int section) {
    std::vector<const Entry*> out;
    for (const Entry& entry : kCatalogue) {
        std::string_view name = entry.name;
        // The article number is tested first because only then is the name known to be long enough
        // for name[4]. The section is taken from the name here, not from entry.section, so the two
        // must agree in the table.
        if (ArticleNumber(name) >= 0 && name[4] - '0' == section) out.push_back(&entry);
    }
    return out;
}

// Numbers below 0 or above 9 fall back to the name of section 0, so the array is never read out of
// bounds.
const char* SectionName(int section) {
    return kSectionNames[section < 0 || section > 9 ? 0 : section];
}

// Section 3 gives "MENU3.TXT". The number is not limited here, unlike in SectionName: 12 would
// give "MENU12.TXT", which the catalogue does not have.
std::string SectionMenu(int section) { return "MENU" + std::to_string(section) + ".TXT"; }

// Sections 1 to 5 have a contents page of their own, so 3 gives "B2-03.TXT". The others have none
// in the catalogue, and their menu stands in: 7 gives "MENU7.TXT". AddBreadcrumb and MakeArticle
// rely on the same split, so a new contents page for section 6 would need changes in all three
// places.
std::string SectionContents(int section) {
    if (section >= 1 && section <= 5) return "B2-0" + std::to_string(section) + ".TXT";
    return SectionMenu(section);
}

// Returns a reference into the board, so it stays valid for the whole run. A number out of range
// gets the editor of section 0, the first row.
const Editor& SectionEditor(int section) {
    // Position is the section and value is the row of kBoard, counted from 0. Section 1 maps to 6,
    // the seventh row, and section 9 maps to 1, the second row. Each row is used exactly once.
    static constexpr int kBySection[10] = {0, 6, 2, 3, 4, 5, 7, 8, 9, 1};
    return kBoard[static_cast<size_t>(kBySection[section < 0 || section > 9 ? 0 : section])];
}

const std::vector<Editor>& EditorialBoard() { return kBoard; }

// Adds the line of links that leads from the main menu down to the entry's section. It takes the
// section from the catalogue row, so it works for menus and fixed pages as well as for articles.
void AddBreadcrumb(Article& article, const Entry& entry) {
    Block& block = article.Add(0);
    std::string line = Link("FOMENU.TXT", "Főmenü") + " » " +
                       Link(SectionMenu(entry.section), SectionName(entry.section));
    // The contents link is added only where it leads somewhere new. In sections 6 to 9
    // SectionContents returns the menu, which the line already links to. "B2-03-07.TXT" therefore
    // gets three links and "B2-06-02.TXT" two. A contents page has no article number, so it does
    // not get a link to itself.
    if (ArticleNumber(entry.name) >= 0 && entry.section <= 5) {
        line += " » " + Link(SectionContents(entry.section), "Tartalom");
    }
    block.Line(line);
}

// Closes a page with the cross references, if there are any, and then the way back. The related
// texts are entry names, and their link titles come from the catalogue, so a title changed there
// changes here too.
void AddFooter(Article& article, const Entry& entry, const std::vector<std::string>& related) {
    Block& block = article.Add(1);
    // With no related entries the heading and the blank line after it are left out as well, and
    // the block holds only the links back.
    if (!related.empty()) {
        std::string text = Coloured(2, "Lásd még:");
        for (size_t i = 0; i < related.size(); ++i) {
            const Entry* other = FindCatalogueEntry(related[i]);
            // A name the catalogue lacks has no title to show, and other must not be read when it
            // is null.
            if (other == nullptr) continue;
            text += (i == 0 ? " " : ", ") + Link(other->name, other->title);
        }
        block.Prose(text + ".");
        block.Blank();
    }
    // A contents page leads back to its section's menu, an article to its contents page.
    std::string up = SectionContents(entry.section);
    // For "B2-03.TXT" SectionContents(3) is the page's own name, so the link is changed to
    // "MENU3.TXT". For "B2-03-07.TXT" it stays "B2-03.TXT". In sections 6 to 9 an article goes
    // straight to the menu.
    if (up == entry.name) up = SectionMenu(entry.section);
    block.Line(Link(up, "Vissza: " + std::string(SectionName(entry.section))) + "   " +
               Link("FOMENU.TXT", "Főmenü"));
}

// Chooses the generator from the shape of the name: numbered articles first, then the contents
// pages, and FixedPage for everything left, such as the menus. The order of the tests matters,
// because the later ones take for granted that the earlier ones have failed. The size is handed on
// to every generator except FixedPage.
Article MakeArticle(const Entry& entry, uint32_t size) {
    std::string_view name = entry.name;
    int number = ArticleNumber(name);
    if (number >= 0) {
        // A number >= 0 means the name has twelve characters, so name[4] can be read. Sections 1
        // to 8 have their own cases and 9 takes the default, as would any other character at that
        // position.
        switch (name[4] - '0') {
            case 1: return PlaceArticle(entry, number, size);
            case 2: return HistoryArticle(entry, number, size);
            case 3: return NatureArticle(entry, number, size);
            case 4: return PeopleArticle(entry, number, size);
            case 5: return PublicArticle(entry, number, size);
            case 6: return SportArticle(entry, number, size);
            case 7: return KitchenArticle(entry, number, size);
            case 8: return CultureArticle(entry, number, size);
            default: return ReferenceArticle(entry, number, size);
        }
    }
    // This must stand before the next test, which "B2-01.TXT" would also pass and so reach
    // SectionPage instead.
    if (name == "B2-01.TXT") return PlacesOverview(entry, size);
    // Takes "B2-02.TXT" to "B2-05.TXT". The length alone would not do, since "MENU1.TXT" also has
    // nine characters, and "B2-00.TXT" has the right shape but is no contents page, so it goes to
    // FixedPage.
    if (name.size() == 9 && StartsWith(name, "B2-0") && name != "B2-00.TXT") {
        return SectionPage(entry, name[4] - '0', size);
    }
    return FixedPage(entry);
}

namespace {

// The two regions the reader writes itself: a title line and nothing else until the reader
// has generated its page there.
std::string RegionPlaceholder(std::string_view title, uint32_t size) {
    // The title is converted before anything is measured, so that size counts the bytes that are
    // really stored and not those of the source text.
    std::string out = ToCodePage(title);
    // A line end and then 0x1A, the DOS end-of-file mark, which separates the text from the zeros
    // that follow it.
    out += "\r\n\x1A";
    if (out.size() > size) out.resize(size);
    // The result is exactly size bytes long. A title of 7 bytes makes 10 bytes with the line end
    // and the mark, so a size of 64 adds 54 zeros, and a size of 5 keeps only the first five bytes
    // of the title.
    out.resize(size, '\0');
    return out;
}

}  // namespace
}  // namespace text

// Returns the finished bytes for one entry. A catalogue name goes through MakeArticle, which
// builds the article, and then through Compose, which gets the wanted size and page count.
std::string DemoText(std::string_view name, uint32_t size, uint16_t pages) {
    // The two region names are tested before the catalogue is searched, so they never become
    // articles. The page count plays no part for them.
    if (name == kBookmarksEntry) return text::RegionPlaceholder("Könyvjelzők", size);
    if (name == kResultsEntry) return text::RegionPlaceholder("Keresés", size);
    const text::Entry* entry = text::FindCatalogueEntry(name);
    if (entry == nullptr) {
        // A name the almanac does not know: an honest empty page of the right size.
        text::Article article;
        article.title = "Üres oldal";
        article.Add(0).Line(text::Prose("catalogue.DemoText.1"));
        return text::Compose(article, size, pages);
    }
    // The size is given twice: the generator sees how much room the article has, and Compose
    // receives the same number for the final text.
    return text::Compose(text::MakeArticle(*entry, size), size, pages);
}

}  // namespace karvonel::demo
