// Section 1: the places of the valley. Every village has the same chapters that a village
// monograph has; the content comes from the place's facts and from its own seed.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Writes the monograph of one village or town, and the list that leads to all of them.
// PlaceArticle seeds one generator from the entry's name and hands it through the Add functions,
// each of which appends its blocks to the article; the facts come from the world's lookups by
// place index. Because that generator is shared, an added, removed or moved draw changes the
// random choices of the chapters after it. Blocks carry a priority: 0 stays, and higher numbers
// give way sooner when room is short. Place 0 is the town and takes a branch of its own in many
// chapters.
const std::vector<std::string_view>& kEtymology = ProseItems("places.etymology");

// The values serve three purposes: index into both title tables, target number of the links in the
// contents line, and anchor of the chapter's first block. They follow the order in which the
// chapters appear. kAnchorCount must stay last, since it sizes the tables and ends the loop over
// the links.
enum Anchor {
    kLocation,
    kName,
    kHistory,
    kPeople,
    kSights,
    kInstitutions,
    kSocieties,
    kNotables,
    kStreets,
    kCustoms,
    kNews,
    kAnchorCount
};
// These head the chapters, while kAnchorShort supplies the contents line. Both tables are read by
// Anchor value, so a new chapter needs an entry at the same position in each. A missing one at the
// end would compile and leave a null pointer there.
const char* const kAnchorTitles[kAnchorCount] = {Prose("places.kAnchorTitles.1"),
                                                 "Neve",
                                                 "Története",
                                                 "Népessége",
                                                 "Nevezetességei",
                                                 "Intézmények",
                                                 "Egyesületek",
                                                 Prose("places.kAnchorTitles.2"),
                                                 Prose("places.kAnchorTitles.3"),
                                                 "Hagyományok",
                                                 Prose("places.kAnchorTitles.4")};
const char* const kAnchorShort[kAnchorCount] = {"Fekvése",
                                                "Neve",
                                                "Története",
                                                "Népessége",
                                                "Nevezetességei",
                                                "Intézmények",
                                                "Egyesületek",
                                                Prose("places.kAnchorShort.1"),
                                                Prose("places.kAnchorShort.2"),
                                                "Hagyományok",
                                                Prose("places.kAnchorShort.3")};

std::string AsciiForm(std::string_view name) {
    // How a scribe of the eighteenth century spelt the name, without the accents.
    std::string out;
    std::string utf(name);
    // Walks the UTF-8 bytes. A byte below 0x80 is a whole character; anything else is taken as the
    // start of a two-byte one, which holds for the accented Hungarian letters. The names must
    // therefore contain no longer sequences, because the step of two would land inside them.
    for (size_t i = 0; i < utf.size();) {
        unsigned char c = static_cast<unsigned char>(utf[i]);
        if (c < 0x80) {
            out += utf[i];
            ++i;
            continue;
        }
        std::string ch = utf.substr(i, 2);
        if (ch == "á")
            out += 'a';
        else if (ch == "é")
            out += 'e';
        else if (ch == "í")
            out += 'i';
        else if (ch == "ó" || ch == "ö" || ch == "ő")
            out += 'o';
        else if (ch == "ú" || ch == "ü" || ch == "ű")
            out += 'u';
        else if (ch == "Á")
            out += 'A';
        else if (ch == "É")
            out += 'E';
        else if (ch == "Ő" || ch == "Ö")
            out += 'O';
        else if (ch == "Ú" || ch == "Ü")
            out += 'U';
        else
            out += ch;
        i += 2;
    }
    return out;
}

// Each limit belongs to the next style: a church of 1779 is still barokk, one of 1780 is copf and
// one of 1800 klasszicista. The tests rely on running from the earliest year to the latest.
std::string StyleOf(int year) {
    if (year < 1530) return "gótikus";
    if (year < 1780) return "barokk";
    if (year < 1800) return "copf";
    if (year < 1850) return "klasszicista";
    if (year < 1880) return "romantikus";
    if (year < 1920) return "eklektikus";
    return "modern";
}

// Sorts a place by how far north or south it lies; exactly 6 and -6 still count as the middle. The
// result is not finished text but a pair of alternatives in brackets, meant to go through
// Sentence. The middle form repeats its word so that all three have the same shape.
std::string Part(int place) {
    int y = PlaceAt(place).y_km;
    if (y > 6) return "[felső|északi]";
    if (y < -6) return "[alsó|déli]";
    return "[középső|középső]";
}

std::string NeighbourList(int place, int count) {
    std::vector<int> near = Neighbours(place, count);
    std::string out;
    for (size_t i = 0; i < near.size(); ++i) {
        // The last name is joined with the word for "and", the earlier ones with commas. Three
        // neighbours read "A, B és C", one stands alone, and none gives an empty string.
        if (i > 0) out += i + 1 == near.size() ? " és " : ", ";
        out += PlaceAt(near[i]).name;
    }
    return out;
}

// The header and the land use table both ask for the area and must agree, so the random part comes
// from a fresh generator seeded with the name and the word "area". It gives the same number at
// every call and takes nothing from the article's own generator. A village of 800 people starts
// from 1500 hectares before that part is added.
int AreaOf(int place) {
    if (place == 0) return 6812;
    const Place& p = PlaceAt(place);
    return 700 + p.population + Rng(SeedOf(p.name, "area")).Range(0, 900);
}

std::string Phone(Rng& rng) {
    char buffer[16];
    // The two draws go into locals, in separate statements, because the order in which function
    // arguments are evaluated is not fixed in C++. Drawn inside the call, the same seed could give
    // different numbers with another compiler.
    int line = rng.Range(0, 999);
    int exchange = rng.Range(310, 489);
    std::snprintf(buffer, sizeof buffer, "%d-%03d", exchange, line);
    return buffer;
}

// ---------------------------------------------------------------------------------------

void AddHeader(Article& article, int place) {
    // The header takes no generator, so its lines can be changed without disturbing the random
    // choices of the chapters that follow.
    const Place& p = PlaceAt(place);
    std::string self = PlaceEntry(place);
    Block& info = article.Add(1);
    int area = AreaOf(place);
    info.Line(Coloured(4, UpperCase(p.name)) + "  " + (place == 0 ? "város" : "község") +
              Prose("places.AddHeader.1"));
    info.Line(Columns({{0, "Lakosság (1997. jan. 1.): " + Thousands(p.population) + " fő"},
                       {44, "Terület: " + Thousands(area) + " ha"}}));
    info.Line(Columns({{0, "Irányítószám: " + std::to_string(PostalCode(place))},
                       {44, place == 0 ? std::string(Prose("places.AddHeader.2"))
                                       : "Karvonel: " + std::to_string(RoadKm(place)) + " km, " +
                                             DirectionFromTown(place)}}));
    info.Line(
        Columns({{0, "Polgármester: " + MayorOf(place, 1994)}, {44, Prose("places.AddHeader.3")}}));
    info.Line(
        Columns({{0, "Első említése: " + std::to_string(p.first_mention) + " (" + p.old_form + ")"},
                 {44, std::string("Vize: ") + p.stream}}));
    Block& index = article.Add(1);
    std::string line = Coloured(2, "Tartalom:");
    // Counts visible columns by hand, since the link text carries markup that takes no room on the
    // screen. It starts at 10, the indent that continuation lines also get.
    int width = 10;
    for (int a = 0; a < kAnchorCount; ++a) {
        std::string piece = LinkToAnchor(self, a, kAnchorShort[a]);
        int piece_width = Width(kAnchorShort[a]) + 3;
        // Each title counts its own width and 3 for the separator. The first five bring the width
        // from 10 to 20, 27, 39, 51 and 68; the sixth needs 14 more, which passes 76, so the line
        // is written out and the title opens a new one. A title that opens a line gets no
        // separator before it.
        if (width + piece_width > 76) {
            index.Line(line);
            line = "          ";
            width = 10;
        } else if (a > 0) {
            line += " · ";
        }
        line += piece;
        width += piece_width;
    }
    index.Line(line);
}

// Describes where the place lies and then tabulates its land. The variables are set in one chain,
// and since C++17 the arguments of an earlier link are evaluated before those of a later one, so
// the height is drawn before the buses. The town draws no bus number: its 60 is fixed.
void AddLocation(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Vars vars;
    SetPlaceVars(vars, place);
    vars.Set("resz", Part(place))
        .Set("szomszedok", NeighbourList(place, place == 0 ? 5 : 4))
        .Set("magassag", std::to_string(p.kind == PlaceKind::kForest ? rng.Range(340, 520)
                                        : p.y_km > 6                 ? rng.Range(240, 330)
                                                                     : rng.Range(150, 230)))
        .Set("busz", std::to_string(place == 0 ? 60 : rng.Range(4, 14)));
    Block& head = article.Heading(kAnchorTitles[kLocation], 1, 0);
    head.anchor = kLocation;
    if (place == 0) {
        head.Prose(Sentence(Prose("places.AddLocation.1"), vars, rng));
        head.Blank();
        head.Prose(Sentence(Prose("places.AddLocation.2"), vars, rng));
    } else {
        // Worded in a statement of its own, although it is printed second. Two calls of Sentence
        // inside one sum could run in either order, and both draw from the same generator.
        std::string second = Sentence(Prose("places.AddLocation.4"), vars, rng);
        head.Prose(Sentence(Prose("places.AddLocation.3"), vars, rng) + " " + second);
        head.Blank();
        // Read by the numeric value of the place's kind, so the entries must follow the order of
        // PlaceKind. The first is empty because the town's value belongs there and the town takes
        // the other branch.
        static const char* const kByKind[] = {
            "",
            Prose("places.AddLocation.16"),
            Prose("places.AddLocation.5"),
            Prose("places.AddLocation.6"),
            Prose("places.AddLocation.7"),
            Prose("places.AddLocation.8"),
            Prose("places.AddLocation.9"),
            Prose("places.AddLocation.10"),
            Prose("places.AddLocation.11"),
            Prose("places.AddLocation.12"),
        };
        int kind = static_cast<int>(p.kind);
        head.Prose(Sentence(kByKind[kind], vars, rng));
    }
    // Land use: a table that every village monograph has.
    struct Use {
        const char* name;
        // One column for each kind, in the order of PlaceKind. Every column adds up to 100 at
        // present, so a weight is also the percentage shown.
        int weights[10];  // by kind
    };
    static const Use kUses[] = {
        {"szántó", {40, 30, 18, 45, 40, 30, 68, 25, 35, 35}},
        {"rét, legelő", {12, 10, 8, 30, 20, 10, 12, 28, 14, 18}},
        {"szőlő", {6, 28, 1, 1, 2, 4, 1, 1, 2, 2}},
        {"gyümölcsös", {5, 6, 2, 3, 4, 30, 2, 2, 6, 5}},
        {"erdő", {18, 14, 62, 8, 18, 12, 6, 10, 28, 30}},
        {Prose("places.AddLocation.14"), {1, 0, 0, 5, 4, 0, 1, 26, 2, 1}},
        {Prose("places.AddLocation.15"), {18, 12, 9, 8, 12, 14, 10, 8, 13, 9}},
    };
    int area = AreaOf(place);
    Block& uses = article.Add(1, 2);
    uses.Line(Prose("places.AddLocation.13"));
    Table table{{16, 9, 6}, {0, 1, 1}, 2};
    uses.Line(table.Top());
    uses.Line(table.Row({"művelési ág", "hektár", "%"}));
    uses.Line(table.Separator());
    // The total is summed instead of assumed, so the shares stay right if a column is edited and
    // no longer makes 100. It must not be zero for any kind, since both figures below are divided
    // by it.
    int total_weight = 0;
    for (const Use& use : kUses) total_weight += use.weights[static_cast<int>(p.kind)];
    for (const Use& use : kUses) {
        int weight = use.weights[static_cast<int>(p.kind)];
        if (weight == 0) continue;
        // Integer division drops the fraction: 40 parts in 100 of the town's 6812 hectares give
        // 2724. The rows can therefore add up to a few hectares less than the area in the header.
        int hectares = area * weight / total_weight;
        uses.Line(table.Row(
            {use.name, Thousands(hectares), std::to_string(weight * 100 / total_weight)}));
    }
    uses.Line(table.Bottom());
}

void AddName(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Block& block = article.Heading(kAnchorTitles[kName], 1, 0);
    block.anchor = kName;
    Vars vars;
    SetPlaceVars(vars, place);
    vars.Set("ev", YearOutOf(p.first_mention));
    // The etymologies are matched to places by position alone, so the list needs an entry for each
    // place, in the same order as the places.
    block.Prose(std::string(kEtymology[place]) + " " +
                Sentence(Prose("places.AddName.1"), vars, rng));
    std::string ascii = AsciiForm(p.name);
    std::string hyphen = ascii;
    // The search uses the accented, lower-case form, so it finds the element inside a compound
    // name but not at the start of one, where the capital differs. The hyphen then goes in front
    // of the unaccented element, giving a form such as Felso-karva.
    if (std::string_view(p.name).find("kárva") != std::string_view::npos) {
        size_t at = hyphen.find("karva");
        if (at != std::string::npos) hyphen.insert(at, "-");
    }
    // Together with the upper limit applied below, this dates the unaccented form between 1400 and
    // 1690. A first mention in 1250 with 50 added gives 1300 and is raised to 1400; one in 1640
    // with 80 added gives 1720 and is lowered to 1690.
    int y1 = std::max(p.first_mention + rng.Range(30, 90), 1400);
    Block& forms = article.Add(1, 3);
    forms.Item("Régi névalakjai: ",
               std::string(p.old_form) + " (" + std::to_string(p.first_mention) + "), " + ascii +
                   " (" + std::to_string(std::min(y1, 1690)) + "), " + hyphen + " (1773), " +
                   p.name + " (1863).",
               2);
}

// Tells the story in paragraphs and then year by year. The facts are gathered first, in one chain
// of variables whose draws follow the order of the calls, so inserting a drawn value in the middle
// shifts those after it.
void AddHistory(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Vars vars;
    SetPlaceVars(vars, place);
    static const std::vector<std::string_view> kLords = {
        "a Kárvai", "a Rozsnyai", "a Dévay", "az Ormai", "a Berényi", "a Csepregi", "a Zágoni"};
    // The first family comes from entries 0 to 3 and the second from 4 to 6, so the two can never
    // be the same. If the list grows, both ranges have to be adjusted.
    std::string lord1(kLords[static_cast<size_t>(rng.Below(4))]);
    std::string lord2(kLords[static_cast<size_t>(4 + rng.Below(3))]);
    int settled = p.kind == PlaceKind::kTown ? 1690 : rng.Range(1698, 1735);
    // The tolls are a fraction of today's population with a floor for the smallest villages: 840
    // people and a divisor of 30 give 28 dead, while 60 people give 2, which is raised to 4.
    int dead_ww1 = std::max(4, p.population / rng.Range(28, 40));
    int dead_ww2 = std::max(3, p.population / rng.Range(34, 55));
    int guards = std::max(6, p.population / rng.Range(45, 70));
    vars.Set("csalad1", lord1)
        .Set("csalad2", lord2)
        .Set("ujtel", YearIn(settled))
        .Set("hosi1", std::to_string(dead_ww1))
        .Set("hosi2", std::to_string(dead_ww2))
        .Set("nemzetor", std::to_string(guards))
        .Set("tsz", CooperativeOf(place))
        .Set("tszev", YearIn(rng.Range(1959, 1961)))
        .Set("egyesul", YearIn(rng.Range(1968, 1977)))
        .Set("polg90", MayorOf(place, 1990))
        .Set("polg94", MayorOf(place, 1994))
        .Set("adozo", std::to_string(rng.Range(6, 28)))
        .Set("kivandor", std::to_string(std::max(5, p.population / rng.Range(18, 30))))
        .Set("tuz", YearIn(rng.Range(1795, 1885)));

    Block& head = article.Heading(kAnchorTitles[kHistory], 1, 0);
    head.anchor = kHistory;
    std::vector<std::string> paragraphs;
    if (p.first_mention < 1500) {
        paragraphs.push_back(Sentence(Prose("places.AddHistory.1"), vars, rng));
    }
    // These are positions in the table of places, not codes. Reordering that table would give the
    // special paragraphs to other villages. One of the three branches always runs, which
    // guarantees that paragraphs[0] exists further down.
    if (place == 26) {
        paragraphs.push_back(Sentence(Prose("places.AddHistory.2"), vars, rng));
    } else if (place == 21) {
        paragraphs.push_back(Sentence(Prose("places.AddHistory.3"), vars, rng));
    } else {
        paragraphs.push_back(Sentence(Prose("places.AddHistory.4"), vars, rng));
    }
    paragraphs.push_back(Sentence(Prose("places.AddHistory.5"), vars, rng));
    if (p.kind == PlaceKind::kVineyard) {
        paragraphs.push_back(Sentence(Prose("places.AddHistory.6"), vars, rng));
    }
    paragraphs.push_back(Sentence(Prose("places.AddHistory.7"), vars, rng));
    paragraphs.push_back(Sentence(Prose("places.AddHistory.8"), vars, rng));
    paragraphs.push_back(Sentence(Prose("places.AddHistory.9"), vars, rng));
    // Keep the sentence about 1994 sensible when nothing changed.
    if (MayorOf(place, 1990) == MayorOf(place, 1994)) {
        // Replaces the paragraph pushed just before, so nothing may be pushed between that one and
        // this test. The replaced sentence has already taken its draws from the generator.
        paragraphs.back() = Sentence(Prose("places.AddHistory.10"), vars, rng);
    }
    head.Prose(paragraphs[0]);
    for (size_t i = 1; i < paragraphs.size(); ++i) {
        // The middle chapters of the story may give way when room is short; the first and
        // the last stay.
        bool last = i + 1 == paragraphs.size();
        // Priorities rise along the story, 3 for the second paragraph, 4 for the third and so on,
        // so the later of the middle paragraphs go first.
        article.Add(1, last ? 0 : static_cast<int>(2 + i)).Prose(paragraphs[i]);
    }

    // The chronology: one line a year, kept as long as there is room.
    struct Milestone {
        int year;
        std::string text;
    };
    // Entries are pushed in whatever order is handy and sorted by year afterwards. The order of
    // the pushes still matters, because many of them draw their year from the generator.
    std::vector<Milestone> chronology;
    chronology.push_back(
        {p.first_mention, Prose("places.AddHistory.11") + std::string(p.old_form) + ")"});
    chronology.push_back({p.church_year, Prose("places.AddHistory.12")});
    // Takes the start of the first teacher listed as the year of the school entry. The list must
    // not be empty, since front() has no defined result then.
    chronology.push_back({TeachersOf(place).front().from, Prose("places.AddHistory.13")});
    chronology.push_back({rng.Range(1795, 1885), Prose("places.AddHistory.14")});
    chronology.push_back({rng.Chance(50) ? 1831 : 1873, "kolerajárvány"});
    for (const Society& society : SocietiesOf(place)) {
        // Societies founded in 1950 or later are left out here; AddSocieties still lists them.
        if (society.founded < 1950)
            chronology.push_back({society.founded, "megalakul a " + society.name});
    }
    chronology.push_back({rng.Range(1895, 1912), Prose("places.AddHistory.15")});
    chronology.push_back({rng.Range(1924, 1929), Prose("places.AddHistory.16")});
    chronology.push_back({LightYearOf(place), Prose("places.AddHistory.17")});
    for (const PastEvent& past : PastEventsOf(place)) chronology.push_back({past.year, past.text});
    chronology.push_back({rng.Range(1959, 1961), "megalakul a " + CooperativeOf(place)});
    chronology.push_back({rng.Range(1962, 1978), Prose("places.AddHistory.18")});
    chronology.push_back({rng.Range(1966, 1985), Prose("places.AddHistory.19")});
    chronology.push_back({1990, Prose("places.AddHistory.20")});
    chronology.push_back({rng.Range(1993, 1997), Prose("places.AddHistory.21")});
    if (place == 1 || place == 0) chronology.push_back({1887, Prose("places.AddHistory.22")});
    if (p.kind == PlaceKind::kVineyard) chronology.push_back({1887, Prose("places.AddHistory.23")});
    if (p.kind == PlaceKind::kMill)
        chronology.push_back({rng.Range(1835, 1860), Prose("places.AddHistory.24")});
    if (p.kind == PlaceKind::kEstate)
        chronology.push_back({rng.Range(1860, 1890), Prose("places.AddHistory.25")});
    if (place == 26) chronology.push_back({1946, Prose("places.AddHistory.26")});
    // A stable sort keeps entries of the same year in the order they were pushed, so the result
    // does not vary between libraries for places that have two events in one year.
    std::stable_sort(chronology.begin(), chronology.end(),
                     [](const Milestone& a, const Milestone& b) { return a.year < b.year; });
    article.Add(1, 0).Line(Coloured(2, Prose("places.AddHistory.27")));
    for (size_t i = 0; i < chronology.size(); ++i) {
        // The four earliest entries stay. The rest share a priority in groups of up to three, 4
        // for entries 4 and 5, 5 for entries 6 to 8, so the chronology shortens from its recent
        // end.
        article.Add(0, i < 4 ? 0 : static_cast<int>(3 + i / 3))
            .Item("  " + std::to_string(chronology[i].year) + "  ", Capitalize(chronology[i].text),
                  8);
    }
}

void AddPopulation(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Block& head = article.Heading(kAnchorTitles[kPeople], 1, 0);
    head.anchor = kPeople;
    Table table{{6, 8, 9}, {0, 1, 1}, 2};
    head.Line(table.Top());
    head.Line(table.Row({"év", "lakos", "lakóház"}));
    head.Line(table.Separator());
    for (int year : kCensusYears) {
        int people = PopulationIn(place, year);
        // People to a house: many in 1870, few now.
        int per_house_tenths = 48 - (year - 1870) * 18 / 120;
        // The household size is kept in tenths to avoid fractions: 48 in 1870, 44 in 1900 and 30
        // in 1990. Hence the factor of ten, so that 960 people in 1870 make 9600 / 48 = 200
        // houses. The row for 1997 continues the series with 29.
        head.Line(table.Row(
            {std::to_string(year), Thousands(people), Thousands(people * 10 / per_house_tenths)}));
    }
    head.Line(table.Row({"1997", Thousands(p.population), Thousands(p.population * 10 / 29)}));
    head.Line(table.Bottom());
    Vars vars;
    SetPlaceVars(vars, place);
    int catholic = place == 26 ? rng.Range(78, 90) : rng.Range(55, 88);
    // The smaller churches share what the first leaves. With 70 percent Catholic and a draw of 60,
    // the Reformed get 30 * 60 / 100 = 18 and the Lutherans half of the remaining 12, which is 6.
    // The floors of 2 and 1 keep both from vanishing, and the sum stays below 100.
    int reformed = std::max(2, (100 - catholic) * rng.Range(55, 80) / 100);
    int lutheran = std::max(1, (100 - catholic - reformed) / 2);
    // Here "ev" holds a percentage, while AddName uses the same key for a year. The two do not
    // clash because each chapter fills a Vars of its own.
    vars.Set("kat", std::to_string(catholic))
        .Set("ref", std::to_string(reformed))
        .Set("ev", std::to_string(lutheran));
    Block& text = article.Add(1, 0);
    if (place == 0) {
        text.Prose(Sentence(Prose("places.AddPopulation.1"), vars, rng));
    } else {
        text.Prose(Sentence(Prose("places.AddPopulation.2"), vars, rng));
    }
    // Earners by trade in 1900.
    int earners = PopulationIn(place, 1900) * 44 / 100;
    struct Trade {
        const char* name;
        int share;  // thousandths
    };
    // Must not be made static: the shares depend on the place, and a static table would keep those
    // of the first place written. Both sets add up to 1000. With 440 earners, 90 thousandths give
    // 39, the fraction being dropped.
    const Trade trades[] = {{Prose("places.AddPopulation.3"), place == 0 ? 380 : 640},
                            {Prose("places.AddPopulation.4"), place == 0 ? 90 : 170},
                            {"iparos", place == 0 ? 260 : 90},
                            {"kereskedő", place == 0 ? 80 : 20},
                            {"közlekedés", place == 0 ? 40 : 15},
                            {Prose("places.AddPopulation.5"), place == 0 ? 70 : 25},
                            {"házi cseléd", place == 0 ? 50 : 25},
                            {"egyéb", place == 0 ? 30 : 15}};
    Block& work = article.Add(1, 4);
    work.Line(Prose("places.AddPopulation.6"));
    Table t2{{34, 7}, {0, 1}, 2};
    work.Line(t2.Top());
    for (const Trade& trade : trades) {
        work.Line(t2.Row({trade.name, Thousands(earners * trade.share / 1000)}));
    }
    work.Line(t2.Bottom());
}

void AddSights(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Vars vars;
    SetPlaceVars(vars, place);
    // The style and the year of building are derived from the same church_year, so the sentence
    // cannot contradict itself.
    vars.Set("stilus", StyleOf(p.church_year))
        .Set("epult", YearIn(p.church_year))
        .Set("hosiev", YearIn(rng.Range(1924, 1930)))
        .Set("bovites", YearIn(rng.Range(1989, 1994)))
        .Set("szobrasz", FullName(rng, Sex::kMale, rng.Range(1880, 1900)));
    Block& head = article.Heading(kAnchorTitles[kSights], 1, 0);
    head.anchor = kSights;
    head.Item(" · ", Sentence(Prose("places.AddSights.1"), vars, rng), 3);
    head.Item(" · ", p.feature, 3);
    std::vector<std::string> extras;
    extras.push_back(Sentence(Prose("places.AddSights.2"), vars, rng));
    extras.push_back(Sentence(Prose("places.AddSights.3"), vars, rng));
    extras.push_back(Sentence(Prose("places.AddSights.4"), vars, rng));
    // The draw happens only for places of 500 people or fewer, because || stops at the first true
    // operand. Moving the limit therefore also changes the later random choices of the places it
    // affects.
    if (p.population > 500 || rng.Chance(50)) {
        extras.push_back(Sentence(Prose("places.AddSights.5"), vars, rng));
    }
    // The sight that belongs to the kind of place is added after the general ones. Kinds without a
    // case of their own, the town among them, share the default.
    switch (p.kind) {
        case PlaceKind::kEstate:
            extras.push_back(Sentence(Prose("places.AddSights.6"), vars, rng));
            break;
        case PlaceKind::kMill:
            extras.push_back(Sentence(Prose("places.AddSights.7"), vars, rng));
            extras.push_back(Sentence(Prose("places.AddSights.8"), vars, rng));
            break;
        case PlaceKind::kVineyard:
            extras.push_back(Sentence(Prose("places.AddSights.9"), vars, rng));
            break;
        case PlaceKind::kForest:
            extras.push_back(Sentence(Prose("places.AddSights.10"), vars, rng));
            break;
        case PlaceKind::kMarsh:
            extras.push_back(Sentence(Prose("places.AddSights.11"), vars, rng));
            break;
        default: extras.push_back(Sentence(Prose("places.AddSights.12"), vars, rng)); break;
    }
    for (size_t i = 0; i < extras.size(); ++i) {
        // The church and the place's own feature sit in the heading's block and stay. The extras
        // count up from 1, so the last ones, where the sights of the kind stand, give way first.
        article.Add(0, static_cast<int>(1 + i)).Item(" · ", extras[i], 3);
    }
}

void AddInstitutions(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    std::vector<std::string> streets = StreetsOf(place);
    // Needs at least one street in the list, since the index is drawn below its size. The lambdas
    // hold the generator by reference, so each call moves the article's own sequence on.
    auto street = [&]() {
        return streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))];
    };
    auto number = [&]() { return std::to_string(rng.Range(1, 60)) + "."; };
    auto address = [&]() {
        // The house number is drawn before the street, in a separate statement, because the
        // operands of + may be evaluated in either order.
        std::string house = number();
        return street() + " " + house;
    };
    Block& head = article.Heading(kAnchorTitles[kInstitutions], 1, 0);
    head.anchor = kInstitutions;
    std::vector<std::pair<std::string, std::string>> rows;
    if (place == 0) {
        // The town's rows are fixed text and draw nothing, unlike the village rows below.
        rows = {
            {Prose("places.AddInstitutions.1"), Prose("places.AddInstitutions.2")},
            {Prose("places.AddInstitutions.3"), Prose("places.AddInstitutions.4")},
            {"Rendelőintézet", Prose("places.AddInstitutions.5")},
            {Prose("places.AddInstitutions.6"), Prose("places.AddInstitutions.7")},
            {Prose("places.AddInstitutions.8"), Prose("places.AddInstitutions.9")},
            {Prose("places.AddInstitutions.10"), Prose("places.AddInstitutions.11")},
            {Prose("places.AddInstitutions.12"), Prose("places.AddInstitutions.13")},
            {Prose("places.AddInstitutions.14"), Prose("places.AddInstitutions.15")},
            {Prose("places.AddInstitutions.16"), Prose("places.AddInstitutions.17")},
            {Prose("places.AddInstitutions.18"), Prose("places.AddInstitutions.19")},
            {Prose("places.AddInstitutions.20"), Prose("places.AddInstitutions.21")},
            {Prose("places.AddInstitutions.22"), Prose("places.AddInstitutions.23")},
            {"Rendőrkapitányság", Prose("places.AddInstitutions.24")},
            {"Tűzoltóság", Prose("places.AddInstitutions.25")},
            {"Mentőállomás", Prose("places.AddInstitutions.26")},
            {"Postahivatal", Prose("places.AddInstitutions.27")},
            {"OTP fiók", Prose("places.AddInstitutions.28")},
            {Prose("places.AddInstitutions.29"), Prose("places.AddInstitutions.30")},
            {"Vasútállomás", Prose("places.AddInstitutions.31")},
            {"Autóbusz-állomás", Prose("places.AddInstitutions.32")},
            {Prose("places.AddInstitutions.33"), Prose("places.AddInstitutions.34")},
            {Prose("places.AddInstitutions.35"), Prose("places.AddInstitutions.36")},
            {Prose("places.AddInstitutions.37"), Prose("places.AddInstitutions.38")},
        };
    } else {
        // Drawn ahead of the house number that shares its row, again to pin the order of the
        // draws. The school's telephone and the surgery's address below are held in locals for the
        // same reason.
        std::string phone = Phone(rng);
        rows.push_back(
            {Prose("places.AddInstitutions.39"), "Fő utca " + number() + ", tel.: " + phone});
        if (p.population >= 400) {
            std::string school_phone = Phone(rng);
            rows.push_back(
                {Prose("places.AddInstitutions.40"), address() + ", tel.: " + school_phone});
        } else {
            // Villages under 400 people have no school of their own and name the first place that
            // Neighbours returns instead, so at least one neighbour must exist.
            rows.push_back({"Iskola", "a gyermekek a " +
                                          std::string(PlaceAt(Neighbours(place, 1)[0]).adj) +
                                          " körzeti iskolába járnak"});
        }
        rows.push_back({"Óvoda", address()});
        rows.push_back({"Könyvtár", Prose("places.AddInstitutions.41")});
        rows.push_back({"Posta", "Fő utca " + number() + Prose("places.AddInstitutions.42")});
        std::string surgery = address();
        rows.push_back({Prose("places.AddInstitutions.43"),
                        "dr. " + FullNameBorn(rng, 35, 1940, 1962) + ", " + surgery});
        // The size of the village decides its services: 900 people bring a pharmacy and 700 a
        // savings cooperative, so one of 800 has the second without the first. A row left out also
        // draws no house number.
        if (p.population >= 900) rows.push_back({"Gyógyszertár", "Fő utca " + number()});
        rows.push_back({"Plébánia", "Templom utca " + number()});
        if (p.population >= 700) rows.push_back({"Takarékszövetkezet", "Fő utca " + number()});
        rows.push_back({Prose("places.AddInstitutions.44"), address()});
        rows.push_back({"Sportpálya",
                        "a falu " + std::string(rng.Pick({"déli", "északi", "keleti", "nyugati"})) +
                            " szélén"});
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first five rows belong to the heading's block and stay with it. The others go in
        // groups: rows 5 to 7 get priority 3, rows 8 to 11 get 4.
        Block& row = i < 5 ? head : article.Add(0, static_cast<int>(2 + i / 4));
        std::string line = Columns({{2, rows[i].first}, {34, rows[i].second}});
        if (Width(line) <= kScreenColumns) {
            row.Line(line);
        } else {
            // A line too wide for the screen is wrapped instead. Two spaces and a name padded to
            // 32 bring the address to column 34, where Columns puts it in the other rows.
            row.Item("  " + PadTo(rows[i].first, 32), rows[i].second, 34);
        }
    }
}

// Uses the same SocietiesOf list as the chronology, so the founding years agree. The first society
// shares the heading's block, so the heading is not left bare when the later ones are cut.
void AddSocieties(Article& article, int place) {
    Block& head = article.Heading(kAnchorTitles[kSocieties], 1, 0);
    head.anchor = kSocieties;
    std::vector<Society> list = SocietiesOf(place);
    for (size_t k = 0; k < list.size(); ++k) {
        const Society& s = list[k];
        std::string text = Coloured(2, s.name) + " (alapítva " + std::to_string(s.founded) +
                           "; elnöke " + s.leader + "). " + s.text;
        Block& row = k == 0 ? head : article.Add(0, static_cast<int>(1 + k));
        row.Item(" · ", text, 3);
    }
}

// The heading has priority 5 and everything under it a higher number, so the title outlasts its
// lists. The chapter takes no generator and has no anchor, which is why the contents line does not
// lead to it.
void AddRecords(Article& article, int place) {
    // Registers and name lists: the later a list comes, the sooner it goes when room is short.
    Block& head = article.Heading(Prose("places.AddRecords.1"), 1, 5);
    head.Prose(Prose("places.AddRecords.2"));
    std::vector<std::pair<std::string, std::string>> families = FamiliesOf(place);
    for (size_t k = 0; k < families.size(); ++k) {
        article.Add(1, 6 + static_cast<int>(k % 3))
            .Item(Coloured(2, families[k].first + ". "), families[k].second, 2);
    }
    std::vector<std::pair<std::string, std::string>> stories = AnecdotesOf(place);
    for (size_t k = 0; k < stories.size(); ++k) {
        Block& block = article.Add(1, 7 + static_cast<int>(k % 2));
        block.Line(Coloured(2, stories[k].first));
        block.Prose(stories[k].second);
    }
    std::vector<std::string> photos = PhotographsOf(place);
    article.Add(1, 9).Line(Coloured(2, Prose("places.AddRecords.3")));
    for (size_t k = 0; k < photos.size(); ++k)
        article.Add(0, 9 + static_cast<int>(k % 3)).Item("  · ", photos[k], 4);
    // Joins a list with semicolons into one block, so a list of names is kept or dropped as a
    // whole, unlike the families and photographs, which have a block each.
    auto names = [&article](const std::string& title, const std::vector<std::string>& list,
                            int priority) {
        std::string text;
        for (size_t k = 0; k < list.size(); ++k) text += (k > 0 ? "; " : "") + list[k];
        article.Add(1, priority).Item(Coloured(2, title + ": "), text + ".", 2);
    };
    names(Prose("places.AddRecords.4"), GuardsOf(place), 10);
    names(Prose("places.AddRecords.5"), WarDeadOf(place, false), 8);
    names(Prose("places.AddRecords.6"), WarDeadOf(place, true), 8);
    for (int year : {1935, 1900}) {
        std::vector<std::pair<std::string, std::string>> houses = HouseholdersOf(place, year);
        // The register of 1900 has the higher number and gives way before that of 1935. In both,
        // the title comes one step below its paragraphs, 12 against 13 and 14 against 15, so it
        // stays longer than they do.
        int priority = year == 1935 ? 12 : 14;
        article.Add(1, priority)
            .Line(Coloured(2, "Házak és háztulajdonosok " + YearIn(year) +
                                  " (a községi adólajstrom szerint)"));
        // Street by street, the houses run on as the register lists them, a dozen to a
        // paragraph so that the list can be cut short at any street.
        std::string street;
        std::string text;
        int in_text = 0;
        // Writes out the houses collected so far and empties the text. It reads street when it is
        // called, so it must run before street is changed, or the paragraph would carry the next
        // street's name. With nothing collected it returns at once, which covers the first house
        // of the register.
        auto flush = [&](bool heading) {
            if (text.empty()) return;
            article.Add(0, priority + (in_text > 0 ? 1 : 0))
                .Item(heading ? "  " + Coloured(3, street + ":") + " " : "    ", text + ".", 4);
            text.clear();
        };
        bool first_of_street = true;
        for (size_t k = 0; k < houses.size(); ++k) {
            // Splits at the last space, since street names contain spaces themselves: "Fő utca 12"
            // gives the street "Fő utca" and the number "12". Each entry must therefore end in a
            // number set off by a space.
            std::string current = houses[k].first.substr(0, houses[k].first.rfind(' '));
            std::string number = houses[k].first.substr(houses[k].first.rfind(' ') + 1);
            if (current != street) {
                flush(first_of_street);
                street = current;
                first_of_street = true;
                in_text = 0;
            } else if (in_text > 0 && in_text % 12 == 0) {
                // in_text counts the houses of the street, not of the paragraph, and is reset only
                // when the street changes. A street of 30 houses is written as 12, 12 and 6; the
                // first paragraph names the street and the others are indented without it.
                flush(first_of_street);
                first_of_street = false;
            }
            text += (text.empty() ? "" : "; ") + number + " " + houses[k].second;
            ++in_text;
        }
        // The loop writes a paragraph out when a later house arrives, so the last one is still
        // waiting here.
        flush(first_of_street);
    }
}

void AddOffices(Article& article, int place) {
    Block& head = article.Heading(Prose("places.AddOffices.1"), 1, 3);
    auto list = [](const std::vector<Office>& offices) {
        std::string text;
        for (size_t i = 0; i < offices.size(); ++i) {
            if (i > 0) text += "; ";
            // An office running to 1998 or beyond is shown as still held, with nothing after the
            // dash: "1994-". An earlier end is printed, as in "1971-1990".
            text += offices[i].name + " (" + std::to_string(offices[i].from) + "-" +
                    (offices[i].to >= 1998 ? std::string() : std::to_string(offices[i].to)) + ")";
        }
        return text + ".";
    };
    head.Item(Coloured(2, "Plébánosai: "), list(PriestsOf(place)), 2);
    article.Add(1, 4).Item(Coloured(2, "Tanítói és iskolaigazgatói: "), list(TeachersOf(place)), 2);
    article.Add(1, 5).Item(Coloured(2, place == 0 ? "Főbírái, tanácselnökei, polgármesterei: "
                                                  : "Bírái, tanácselnökei, polgármesterei: "),
                           list(HeadsOf(place)), 2);
}

void AddNotables(Article& article, int place) {
    std::vector<Person> people = NotablesOf(place);
    Block& head = article.Heading(kAnchorTitles[kNotables], 1, 0);
    head.anchor = kNotables;
    for (size_t k = 0; k < people.size(); ++k) {
        const Person& person = people[k];
        // A death year of 0 marks a living person and leaves the dash open, so the field must not
        // be 0 for anyone who has died.
        std::string years = std::to_string(person.born) + "-" +
                            (person.died != 0 ? std::to_string(person.died) : std::string());
        std::string text = Coloured(2, person.name) + " (" + years + ") " + person.occupation +
                           ". " + person.deeds;
        Block& row = k == 0 ? head : article.Add(0, static_cast<int>(1 + k));
        row.Item(" · ", text, 3);
    }
}

void AddStreets(Article& article, int place) {
    // AddInstitutions draws its street addresses from this same function, so those addresses name
    // streets that the reader also finds listed here.
    std::vector<std::string> streets = StreetsOf(place);
    Block& head = article.Heading(kAnchorTitles[kStreets], 1, 0);
    head.anchor = kStreets;
    std::string list;
    for (size_t i = 0; i < streets.size(); ++i) {
        if (i > 0) list += ", ";
        list += streets[i];
    }
    head.Prose((place == 0 ? "A város utcái és terei: " : "A falu utcái: ") + list + ".");
    std::vector<FieldName> names = FieldsOf(place);
    Block& fields = article.Add(1, 2);
    fields.Line(Coloured(2, Prose("places.AddStreets.1")));
    for (size_t k = 0; k < names.size(); ++k) {
        // The first three field names share the block of their title, at priority 2. The next ones
        // follow in threes, with 4 for names 3 to 5 and 5 for names 6 to 8.
        Block& row = k < 3 ? fields : article.Add(0, static_cast<int>(3 + k / 3));
        row.Item("  " + names[k].name + ": ", names[k].meaning, 6);
    }
}

void AddCustoms(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Feast feast = FeastOf(place);
    Vars vars;
    SetPlaceVars(vars, place);
    // The feast and the fair count months from 1 and need the - 1. The village day draws the index
    // itself, so 5 to 7 means June to August. Its bracketed list of weeks is left for Sentence to
    // choose from.
    vars.Set("unnep",
             std::string(kMonthNames[feast.month - 1]) + " " + std::to_string(feast.day) + ".")
        .Set("vasar", std::string(kMonthNames[feast.fair_month - 1]) + " " + DayOn(feast.fair_day))
        .Set("falunap", std::string(kMonthNames[rng.Range(5, 7)]) +
                            " [első|második|harmadik|utolsó] szombatján");
    Block& head = article.Heading(kAnchorTitles[kCustoms], 1, 0);
    head.anchor = kCustoms;
    head.Prose(Sentence(Prose("places.AddCustoms.1"), vars, rng));
    // All the sentences are worded before the shuffle. Elements of a braced list are evaluated
    // from left to right, so the draws keep the order written here.
    std::vector<std::string> customs = {
        Sentence(Prose("places.AddCustoms.2"), vars, rng),
        Sentence(Prose("places.AddCustoms.3"), vars, rng),
        Sentence(Prose("places.AddCustoms.4"), vars, rng),
        Sentence(Prose("places.AddCustoms.5"), vars, rng),
        Sentence(Prose("places.AddCustoms.6"), vars, rng),
    };
    if (p.kind == PlaceKind::kVineyard || p.kind == PlaceKind::kOrchard) {
        customs.push_back(Sentence(Prose("places.AddCustoms.7"), vars, rng));
    }
    // The shuffle settles the order on the page and, with it, what is cut: the custom placed last
    // has the highest priority number and goes first. The extra one for vineyards and orchards is
    // pushed before this, so it can land anywhere.
    std::vector<int> order = rng.Shuffled(static_cast<int>(customs.size()));
    for (size_t k = 0; k < order.size(); ++k) {
        article.Add(1, static_cast<int>(1 + k)).Prose(customs[static_cast<size_t>(order[k])]);
    }
}

void AddNews(Article& article, int place, int year, int base_priority) {
    std::vector<NewsItem> news = NewsOf(place, year);
    Block& head = article.Heading(
        year == 1997 ? kAnchorTitles[kNews] : "Krónika " + std::to_string(year), 1, base_priority);
    if (year == 1997) {
        // Only the news of 1997 carries the anchor, so the link in the contents line has a single
        // target although this function runs once for each year printed.
        head.anchor = kNews;
        head.Prose(Prose("places.AddNews.1"));
    }
    int n = static_cast<int>(news.size());
    for (int k = 0; k < n; ++k) {
        const NewsItem& item = news[static_cast<size_t>(k)];
        std::string date =
            std::string(kMonthShort[item.month - 1]) + " " + std::to_string(item.day) + ".";
        // Spread the cuts over the whole year, so that every month keeps some news.
        int priority = base_priority + 1 + (k * 7 % n) * 6 / n;
        // Items get base_priority + 1 to base_priority + 6. With twelve items, k = 0, 1, 2, 3
        // become 0, 7, 2, 9 after the remainder and add 0, 3, 1, 4, so neighbours in time seldom
        // go together. A count divisible by 7 gives fewer steps: fourteen items add just 0 or 3.
        article.Add(0, priority).Item(Coloured(2, PadTo(date, 10)), item.text, 10);
    }
}

// Memories of old people, told in their own words.
void AddMemories(Article& article, int place, Rng& rng, int base_priority) {
    struct Memory {
        int teller;  // 0 anyone, 1 a man, 2 a woman
        std::string_view text;
    };
    static const std::vector<Memory> kMemories = {
        {0, Prose("places.AddMemories.1")},  {0, Prose("places.AddMemories.2")},
        {0, Prose("places.AddMemories.3")},  {0, Prose("places.AddMemories.4")},
        {0, Prose("places.AddMemories.5")},  {0, Prose("places.AddMemories.6")},
        {2, Prose("places.AddMemories.7")},  {0, Prose("places.AddMemories.8")},
        {0, Prose("places.AddMemories.9")},  {0, Prose("places.AddMemories.10")},
        {2, Prose("places.AddMemories.11")}, {1, Prose("places.AddMemories.12")},
        {0, Prose("places.AddMemories.13")}, {1, Prose("places.AddMemories.14")},
    };
    // Shuffling positions and taking the first few means that no memory is told twice in an
    // article. The count below, at most 8, has to stay within the fourteen texts.
    std::vector<int> order = rng.Shuffled(static_cast<int>(kMemories.size()));
    int count = place == 0 ? 8 : 4;
    Block& head = article.Heading("Emlékezők", 1, base_priority);
    // Left empty, unlike in the other chapters: no place variables are set, so the texts must not
    // depend on them.
    Vars vars;
    for (int k = 0; k < count; ++k) {
        const Memory& memory = kMemories[static_cast<size_t>(order[static_cast<size_t>(k)])];
        int age = rng.Range(72, 94);
        // The generator is asked only when either sex may tell the story. The next statement works
        // the same way, since && skips its draw for a man.
        Sex sex = memory.teller == 1   ? Sex::kMale
                  : memory.teller == 2 ? Sex::kFemale
                  : rng.Chance(50)     ? Sex::kMale
                                       : Sex::kFemale;
        // The birth year follows from the age in 1997: someone of 80 was born in 1917. The name
        // functions receive that year, so name and age belong to the same person.
        std::string who = sex == Sex::kFemale && rng.Chance(60) ? MarriedName(rng, 1997 - age)
                                                                : FullName(rng, sex, 1997 - age);
        std::string text = '"' + Sentence(memory.text, vars, rng) + "\" (" + who + ", " +
                           std::to_string(age) + " éves)";
        Block& row = k == 0 ? head : article.Add(1, base_priority + k);
        row.Prose(text);
    }
}

std::vector<std::string> RelatedTo(int place) {
    const Place& p = PlaceAt(place);
    std::vector<std::string> related;
    for (int near : Neighbours(place, 3)) related.push_back(PlaceEntry(near));
    // Adds the page that suits the kind of place. There is no default, so a kind added to
    // PlaceKind would get only the neighbours and the two pages at the end. The names are plain
    // strings and have to match the catalogue's entries.
    switch (p.kind) {
        case PlaceKind::kTown:
            related.push_back("B2-02-02.TXT");
            related.push_back("B2-02-16.TXT");
            break;
        case PlaceKind::kVineyard: related.push_back("B2-05-04.TXT"); break;
        case PlaceKind::kForest: related.push_back("B2-03-04.TXT"); break;
        case PlaceKind::kRiver: related.push_back("B2-03-01.TXT"); break;
        case PlaceKind::kMill: related.push_back("B2-04-01.TXT"); break;
        case PlaceKind::kOrchard: related.push_back("B2-07-03.TXT"); break;
        case PlaceKind::kEstate: related.push_back("B2-05-03.TXT"); break;
        case PlaceKind::kMarsh: related.push_back("B2-03-07.TXT"); break;
        case PlaceKind::kCraft: related.push_back("B2-08-02.TXT"); break;
        case PlaceKind::kSpa: related.push_back("B2-03-10.TXT"); break;
    }
    related.push_back("B2-08-03.TXT");
    related.push_back("B2-09-12.TXT");
    return related;
}

}  // namespace

// Runs the chapters in the order of the contents line, with the memories, offices and records
// between them. The chapters that receive rng must keep their order to give the same text for the
// same entry; the others can move without changing any wording.
Article PlaceArticle(const Entry& entry, int index, uint32_t size) {
    Article article;
    article.title = entry.title;
    int place = std::clamp(index, 0, kPlaceCount - 1);
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    AddHeader(article, place);
    AddLocation(article, place, rng);
    AddName(article, place, rng);
    AddHistory(article, place, rng);
    AddMemories(article, place, rng, 4);
    AddPopulation(article, place, rng);
    AddSights(article, place, rng);
    AddInstitutions(article, place, rng);
    AddSocieties(article, place);
    AddOffices(article, place);
    AddRecords(article, place);
    AddNotables(article, place);
    AddStreets(article, place);
    AddCustoms(article, place, rng);
    AddNews(article, place, 1997, 0);
    // Older years, as many as the entry has room for; the oldest go first.
    for (int year = 1996; year >= 1990 && article.Rough() < static_cast<int64_t>(size) * 6 / 5;
         --year) {
        // The loop gathers up to about a fifth more than asked, so that there is something to cut:
        // a size of 50000 lets years in until the rough length reaches 60000. The cast to 64 bits
        // keeps the multiplication from wrapping. Base priorities run from 4 for 1996 to 28 for
        // 1990, which makes older years go sooner.
        AddNews(article, place, year, 4 * (1997 - year));
    }
    AddFooter(article, entry, RelatedTo(place));
    return article;
}

Article PlacesOverview(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    const Editor& editor = SectionEditor(1);
    Block& intro = article.Add(0);
    intro.Line(PadTo(Coloured(4, Prose("places.PlacesOverview.1")), 64) +
               InlinePicture(editor.picture));
    intro.Blank();
    // The number of settlements is written out in this text, while the list below follows
    // kPlaceCount; if a place is added, both have to change.
    intro.Narrow(
        "A Kárva-völgy huszonkilenc települése a patak és mellékvizei mentén, a "
        "Bükkös-tető forrásvidékétől a zsombéki halastavakig sorakozik. A völgy "
        "központja Karvonel, az egyetlen város; a falvak többsége ezer lakosnál "
        "kisebb, de mindegyiknek megvan a maga története, mestersége és büszkesége. "
        "Az alábbi jegyzék betűrendben sorolja fel a településeket; a nevükre lépve "
        "olvasható a falurajz. A rovatot szerkesztette: " +
            Link("MENU0.TXT", editor.name) + ".",
        12, 62);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // Every row has priority 0, so no place gives way when room is short.
        Block& row = article.Add(place == 0 ? 1 : 0, 0);
        std::string where = place == 0 ? std::string("A völgy központja. ")
                                       : "Karvoneltől " + std::to_string(RoadKm(place)) +
                                             " km-re " + DirectionFromTown(place) + ". ";
        // The population is padded to six columns so that the figures line up on the right. With
        // the word after it, it takes 12 columns from 18 and ends before the next one starts at
        // 32.
        row.Line(Columns({{0, Link(PlaceEntry(place), p.name)},
                          {18, PadLeft(Thousands(p.population), 6) + " lakos"},
                          {32, "Híre: " + std::string(p.craft)}}));
        row.Item("  ", where + p.feature, 2);
    }
    (void)size;
    AddFooter(article, entry, {"B2-03-00.TXT", "B2-02-19.TXT"});
    return article;
}

}  // namespace karvonel::demo::text
