// Section 1: the places of the valley. Every village has the same chapters that a village
// monograph has; the content comes from the place's facts and from its own seed.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// The index is the place number, with entry 0 for the town, so the order must follow the numbering
// behind PlaceAt. AddHistory relies on the same numbers: it tests for 21, the village that became
// an estate's farmstead, and 26, the one resettled by German families. If kPlaceCount grew without
// a new text here, the last pointers would be null, and AddName would build a std::string from a
// null pointer. AddName joins these texts in as they stand, without Sentence, so bracketed
// alternatives have no place in them.
const char* const kEtymology[kPlaceCount] = {
    "A név eredetéről két magyarázat él. A néphagyomány szerint a Kárva patak nevéből és a "
    "vonul igéből alakult: itt vonultak át a patakon a vásárba igyekvő szekerek. A "
    "nyelvészek szerint inkább egy Karvan nevű birtokos nevét őrzi.",
    "Nevét a Kárva patakról kapta; az Alsó- előtag a völgy felső szakaszán fekvő "
    "Felsőkárvától különbözteti meg.",
    "Nevének első tagja a berek, azaz vizenyős ligeterdő szó; a második tagot a nyelvészek "
    "egy régi, patakágat jelentő szóval azonosítják.",
    "Neve fekvésére utal: a Bükkös-tető bükkerdejének alján épült.",
    "Neve régi magyar szó, jelentése kis patak, forrásér; a falu bővizű forrásairól kapta.",
    "Neve a domb és a szeg, azaz zug, sarok szavak összetétele: a falu a dombok közé zárt "
    "völgyzugban fekszik.",
    "Neve az égerfáról ered, amely ma is sűrűn nő a Hársas-patak partján; a -háza utótag a "
    "birtokos egykori udvarházára utal.",
    "Nevét a Kárva patakról kapta; a Felső- előtag a völgy felső, forrásvidéki szakaszára "
    "utal.",
    "Neve a fenyves szóból és a -d helynévképzőből alakult, és az egykori fenyőerdőkre "
    "emlékeztet.",
    "Neve a gyertyánfa nevéből és a -d helynévképzőből alakult; a falut ma is "
    "gyertyános-tölgyes erdők övezik.",
    "Nevét a hársfákról kapta, amelyek a falu utcáit és a templomkertet ma is szegélyezik.",
    "Neve az irtvány, azaz erdőirtással nyert szántóföld szóból ered.",
    "Nevét a Kárva partján valaha sűrűn álló jegenyenyárakról kapta.",
    "Nevét templomának védőszentjéről, Szent Mártonról kapta; a Kárva- előtagot 1907-ben, a "
    "községnevek rendezésekor kapta meg.",
    "Neve a kis és a berek szavakból áll; a nagyobb Berekszótól különbözteti meg.",
    "Nevét a Kárva fölött átívelő kőhídról kapta, bár a falu már a híd felépítése előtt is "
    "létezett: a középkori oklevelek a patak régi kőgázlójára utalnak.",
    "Neve fekvésére utal: a falu a Lápos-ér mocsaras, lápos völgyében épült.",
    "Neve a malom és a szeg, azaz zug, kanyar szavakból áll, és a Kárva kanyarulatában álló "
    "malmokra utal.",
    "Neve a nyírfa és a kút szavak összetétele; a néphagyomány szerint egy nyírfaliget "
    "közepén fakadó forrásról kapta nevét.",
    "Neve az orom, azaz hegytető, gerinc szóból ered, és a falu fölé magasodó dombgerincre "
    "utal.",
    "Nevét a falu fölötti dombon állt középkori őrtoronyról kapta.",
    "Neve a XVI. századi pusztulásra emlékeztet: a török időkben elnéptelenedett falu helyén "
    "sokáig csak uradalmi puszta állt.",
    "Neve a rét és a szeg, azaz zug szavakból áll, és a Lápos-ér rétjeinek zugában fekvő "
    "falura utal.",
    "Nevét a somfáról kapta, amely a falu körüli domboldalakon ma is sűrűn terem.",
    "Neve az egykor itt álló szilfaerdőre utal; a szilfavész a XX. század közepén a fák "
    "többségét elpusztította.",
    "Neve a tölgy és a régi szer, azaz falurész, utcasor szavakból áll.",
    "Nevét a XVIII. századi újratelepítés után kapta; a német telepesek Neu-Karwa néven "
    "emlegették.",
    "Nevét a határában ma is élő vadalmafákról kapta.",
    "Neve a zsombék szóból ered, amely a mocsaras réteken növő sásfüvek csomós tövét "
    "jelenti.",
};

// The numeric value of each enumerator does three jobs: it indexes kAnchorTitles and kAnchorShort,
// it is the target number AddHeader passes to LinkToAnchor, and it is stored in the anchor field
// of the chapter's heading block. A new chapter needs an enumerator before kAnchorCount, a title
// in both tables at the same position, and an Add function that sets the anchor; otherwise the
// contents line would link to a chapter that is not there.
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
// These are the headings printed over the chapters, in enum order. The last one names 1997
// outright, which matches the year that AddNews treats as the current one and gives the anchor to.
const char* const kAnchorTitles[kAnchorCount] = {
    "Fekvése és határa", "Neve",        "Története",   "Népessége",
    "Nevezetességei",    "Intézmények", "Egyesületek", "Híres szülöttei",
    "Utcák és dűlők",    "Hagyományok", "Krónika 1997"};
// The contents line in AddHeader uses these. They differ from the headings in two places, the
// location and the streets, where a shorter wording saves columns.
const char* const kAnchorShort[kAnchorCount] = {
    "Fekvése",        "Neve",        "Története",   "Népessége",
    "Nevezetességei", "Intézmények", "Egyesületek", "Híres szülöttei",
    "Utcák, dűlők",   "Hagyományok", "Krónika 1997"};

// The name is walked byte by byte as UTF-8. Plain ASCII is copied, and the accented letters in the
// list, which take two bytes each, are replaced by their base letter, so "Alsókárva" becomes
// "Alsokarva". A two-byte letter that is not in the list passes through unchanged.
std::string AsciiForm(std::string_view name) {
    // How a scribe of the eighteenth century spelt the name, without the accents.
    std::string out;
    std::string utf(name);
    for (size_t i = 0; i < utf.size();) {
        unsigned char c = static_cast<unsigned char>(utf[i]);
        if (c < 0x80) {
            out += utf[i];
            ++i;
            continue;
        }
        // Two bytes are taken for anything outside ASCII, which holds for the accented letters of
        // Hungarian. A character of three or more bytes, such as a long dash, would be cut in the
        // middle here and the loop would go on from its remainder, so names must not contain one.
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

// Turns the year the church was built into the style named in AddSights. Each limit is the first
// year of the next style: 1779 still gives "barokk", 1780 gives "copf". The tests must stay in
// rising order, because each one relies on the earlier ones having taken the older years.
std::string StyleOf(int year) {
    if (year < 1530) return "gótikus";
    if (year < 1780) return "barokk";
    if (year < 1800) return "copf";
    if (year < 1850) return "klasszicista";
    if (year < 1880) return "romantikus";
    if (year < 1920) return "eklektikus";
    return "modern";
}

// Places more than 6 km north or south of the origin count as the upper or lower valley; exactly 6
// and -6 still belong to the middle. The result is not finished text but a bracketed choice in the
// notation of the templates. It is stored as {resz} and gets its final wording only when Sentence
// works on the template around it, so it must not be printed directly.
std::string Part(int place) {
    int y = PlaceAt(place).y_km;
    if (y > 6) return "[felső|északi]";
    if (y < -6) return "[alsó|déli]";
    return "[középső|középső]";
}

// Joins the neighbours as a Hungarian enumeration, with commas and an "és" before the last: three
// names give "A, B és C", two give "A és B", and one stands alone. The test i + 1 == near.size()
// looks at how many neighbours really came back, not at count, so a shorter list still ends
// properly.
std::string NeighbourList(int place, int count) {
    std::vector<int> near = Neighbours(place, count);
    std::string out;
    for (size_t i = 0; i < near.size(); ++i) {
        if (i > 0) out += i + 1 == near.size() ? " és " : ", ";
        out += PlaceAt(near[i]).name;
    }
    return out;
}

// The town's area is fixed because its prose in AddLocation quotes the same 6812 hectares. A
// village gets 700 plus its population plus a random part of up to 900, so 500 people give between
// 1200 and 2100 hectares. The random part comes from a generator of its own, seeded from the name,
// so that AddHeader and the land use table, which both call this, print the same figure and the
// article's shared rng is not advanced.
int AreaOf(int place) {
    if (place == 0) return 6812;
    const Place& p = PlaceAt(place);
    return 700 + p.population + Rng(SeedOf(p.name, "area")).Range(0, 900);
}

// Makes a local number in the form "312-007"; %03d keeps the leading zeros, so the second group
// has three digits even for small values. The longest result is seven characters and the
// terminator, well within the buffer. Both halves are drawn from the caller's rng, so each call
// moves the text that follows in the article.
std::string Phone(Rng& rng) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d-%03d", rng.Range(310, 489), rng.Range(0, 999));
    return buffer;
}

// ---------------------------------------------------------------------------------------

void AddHeader(Article& article, int place) {
    const Place& p = PlaceAt(place);
    std::string self = PlaceEntry(place);
    Block& info = article.Add(1);
    int area = AreaOf(place);
    info.Line(Coloured(4, UpperCase(p.name)) + "  " + (place == 0 ? "város" : "község") +
              ", Kárva-völgy");
    info.Line(Columns({{0, "Lakosság (1997. jan. 1.): " + Thousands(p.population) + " fő"},
                       {44, "Terület: " + Thousands(area) + " ha"}}));
    info.Line(Columns({{0, "Irányítószám: " + std::to_string(PostalCode(place))},
                       {44, place == 0 ? std::string("A völgy központja")
                                       : "Karvonel: " + std::to_string(RoadKm(place)) + " km, " +
                                             DirectionFromTown(place)}}));
    // The mayor elected in 1994 is the one in office in 1997. AddHistory asks MayorOf for the same
    // year, so the box and the story name the same person.
    info.Line(Columns({{0, "Polgármester: " + MayorOf(place, 1994)}, {44, "Körzethívószám: 47"}}));
    info.Line(
        Columns({{0, "Első említése: " + std::to_string(p.first_mention) + " (" + p.old_form + ")"},
                 {44, std::string("Vize: ") + p.stream}}));
    Block& index = article.Add(1);
    std::string line = Coloured(2, "Tartalom:");
    // The count starts at 10, the indent that the continuation rows get. Each title adds its own
    // width plus 3 for the " · " separator, and a title that would pass column 76 starts a new
    // row. The first five titles bring the count from 10 to 20, 27, 39, 51 and 68; "Intézmények"
    // would need 14 more, making 82, so it opens the second row.
    int width = 10;
    for (int a = 0; a < kAnchorCount; ++a) {
        std::string piece = LinkToAnchor(self, a, kAnchorShort[a]);
        // The width is measured on the bare title and not on piece, since piece carries link
        // markup that takes no room on the screen.
        int piece_width = Width(kAnchorShort[a]) + 3;
        if (width + piece_width > 76) {
            index.Line(line);
            line = "          ";
            width = 10;
        } else if (a > 0) {
            // The separator belongs to the else branch so that a row never begins with a dot: the
            // first title and any title that has just been moved to a new row go without one.
            line += " · ";
        }
        line += piece;
        width += piece_width;
    }
    // The loop writes a row out only when the next title does not fit, so the last row is still
    // waiting here.
    index.Line(line);
}

void AddLocation(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Vars vars;
    // SetPlaceVars supplies the names that the templates share, such as {hely}, {tav}, {irany} and
    // {patak}. Only what belongs to this chapter is added below. Each chapter has its own Vars, so
    // the same key can mean different things in two chapters.
    SetPlaceVars(vars, place);
    // The height depends on the kind before the position: a forest village gets 340 to 520 metres
    // even in the south, other villages in the north 240 to 330, and the rest 150 to 230. Just one
    // of the three ranges is drawn. The town's 60 buses are fixed and take no draw at all.
    vars.Set("resz", Part(place))
        .Set("szomszedok", NeighbourList(place, place == 0 ? 5 : 4))
        .Set("magassag", std::to_string(p.kind == PlaceKind::kForest ? rng.Range(340, 520)
                                        : p.y_km > 6                 ? rng.Range(240, 330)
                                                                     : rng.Range(150, 230)))
        .Set("busz", std::to_string(place == 0 ? 60 : rng.Range(4, 14)));
    Block& head = article.Heading(kAnchorTitles[kLocation], 1, 0);
    head.anchor = kLocation;
    if (place == 0) {
        head.Prose(Sentence(
            "Karvonel, a Kárva-völgy központja és egyetlen városa, a völgy középső részén, a "
            "Kárva két partján fekszik, ott, ahol a völgy a legszélesebb. [Tengerszint feletti "
            "magassága|Átlagos magassága] a Fő téren {magassag} méter. A várost északról a "
            "Várdomb, nyugatról a Szőlőhegy, keletről a Kárva ártere és a Hársas-patak "
            "torkolata határolja.",
            vars, rng));
        head.Blank();
        // The area is written out in the sentence, so it has to be changed together with the value
        // that AreaOf returns for place 0.
        head.Prose(Sentence(
            "Közigazgatási területe 6812 hektár; szomszédai {szomszedok}. Karvonel a völgy "
            "közlekedési csomópontja: itt fut össze a völgy minden útja, autóbusz-állomásáról "
            "naponta mintegy {busz} járat indul, a vasútállomás a kárvavölgyi szárnyvonalon "
            "1887 óta működik.",
            vars, rng));
    } else {
        head.Prose(
            Sentence(
                "{hely} [a Kárva-völgy {resz} részén|a völgy {resz} felében], Karvoneltől {tav} "
                "kilométerre {irany} fekszik, {patak} [mentén|partján|két partján]. [Tengerszint "
                "feletti magassága|Átlagos magassága] [a templomnál|a falu közepén] {magassag} "
                "méter.",
                vars, rng) +
            " " +
            Sentence("[Szomszédai|Szomszédos települései] {szomszedok}. Karvonel "
                     "[autóbusszal|busszal] [naponta {busz} járattal|{busz} "
                     "járatpárral] érhető el.",
                     vars, rng));
        head.Blank();
        // The index is the numeric value of PlaceKind, in the order town, vineyard, forest, river,
        // mill, orchard, estate, marsh, craft, spa. Entry 0 only keeps the positions right, as the
        // town's text is written in the branch above. Reordering the enum, or adding a kind
        // without a text here, would give villages the wrong landscape or read past the end of the
        // array.
        static const char* const kByKind[] = {
            "",
            "A falu fölötti [déli fekvésű|napsütötte] lejtőkön [évszázadok óta|már a "
            "középkorban is] szőlőt termesztenek; [a talaj|a lösszel borított talaj] [különösen "
            "kedvez|jól illik] a fehérboroknak. A völgytalpon [szántók|szántóföldek és rétek] "
            "húzódnak.",
            "A falut három oldalról [bükkös és tölgyes|gyertyános-tölgyes] erdők övezik; [a "
            "határ|a terület] [kétharmadát|több mint felét] erdő borítja. [A szántóföldek|A "
            "kevés szántó] a patak [völgytalpán|teraszain] húzódnak.",
            "{patak} [széles|lapos] árterén [kaszálók és legelők|rétek és nedves legelők] "
            "húzódnak, [feljebb|a teraszokon] [szántóföldek|szántók] következnek. [A nagyobb "
            "árvizek|A tavaszi áradások] idején a rétek [gyakran|olykor] víz alá kerülnek.",
            "{patak} [ezen a szakaszon|itt] [gyors folyású|bővizű], esése [nagyobb|jelentős], "
            "ezért [már a középkorban|évszázadok óta] malmok [épültek|működtek] a partján.",
            "[A falut|A települést] [gyümölcsösök|szilvás- és almáskertek] övezik; [a dombok|"
            "a szelíd lejtők] [védett fekvése|napos oldala] kedvez a [gyümölcstermesztésnek|"
            "korai virágzású fajtáknak].",
            "[A határ|A falu határa] [sík|enyhén hullámos] termőföld, [jó minőségű|kiváló] "
            "[csernozjom|barna erdőtalaj]; a nagy táblákon [búzát, kukoricát és "
            "napraforgót|gabonát és cukorrépát] termesztenek.",
            "[A falu|A település] határának [jelentős|nagy] részét [nádasok, zsombékos rétek|"
            "láprétek és halastavak] foglalják el; [a talajvíz|a vízállás] [tavasszal|esős "
            "években] [gyakran|sokszor] víz alá teszi a mélyebb részeket.",
            "[A falu|A település] [kis|csendes] település a völgy [egyik mellékvölgyében|"
            "oldalában]; lakói [a földművelés mellett|régtől fogva] [a mesterségükről|ügyes "
            "kezükről] ismertek: {hely} [híre|hírneve] {hirnev}.",
            "[A falu|A település] [forrásokban gazdag|bővizű forrásokkal teli] völgykatlanban "
            "fekszik; a források vize [vasban és szénsavban gazdag|ásványi anyagokban "
            "gazdag].",
        };
        int kind = static_cast<int>(p.kind);
        head.Prose(Sentence(kByKind[kind], vars, rng));
    }
    // Land use: a table that every village monograph has.
    struct Use {
        const char* name;
        // One weight for each PlaceKind, in the same order as kByKind. Every column adds up to 100
        // at present, so the weights can be read as percentages; for the town that is 40 + 12 + 6
        // + 5 + 18 + 1 + 18.
        int weights[10];  // by kind
    };
    static constexpr Use kUses[] = {
        {"szántó", {40, 30, 18, 45, 40, 30, 68, 25, 35, 35}},
        {"rét, legelő", {12, 10, 8, 30, 20, 10, 12, 28, 14, 18}},
        {"szőlő", {6, 28, 1, 1, 2, 4, 1, 1, 2, 2}},
        {"gyümölcsös", {5, 6, 2, 3, 4, 30, 2, 2, 6, 5}},
        {"erdő", {18, 14, 62, 8, 18, 12, 6, 10, 28, 30}},
        {"nádas, halastó", {1, 0, 0, 5, 4, 0, 1, 26, 2, 1}},
        {"kivett terület", {18, 12, 9, 8, 12, 14, 10, 8, 13, 9}},
    };
    int area = AreaOf(place);
    Block& uses = article.Add(1, 2);
    uses.Line("A határ művelési ágak szerint (1996):");
    Table table{{16, 9, 6}, {0, 1, 1}, 2};
    uses.Line(table.Top());
    uses.Line(table.Row({"művelési ág", "hektár", "%"}));
    uses.Line(table.Separator());
    // Dividing by the real sum of the column, and not by a fixed 100, keeps the shares correct if
    // somebody changes a single weight and the column no longer adds up to 100.
    int total_weight = 0;
    for (const Use& use : kUses) total_weight += use.weights[static_cast<int>(p.kind)];
    for (const Use& use : kUses) {
        int weight = use.weights[static_cast<int>(p.kind)];
        // A use that the place does not have gets no row. This drops the reed and fishpond row for
        // vineyard, forest and orchard villages.
        if (weight == 0) continue;
        // The multiplication comes before the division so that integer arithmetic does not lose
        // the share. For the town's arable land 6812 * 40 / 100 gives 2724. The fraction is cut
        // off, so the rows together can fall a few hectares short of the area in the header.
        int hectares = area * weight / total_weight;
        uses.Line(table.Row(
            {use.name, Thousands(hectares), std::to_string(weight * 100 / total_weight)}));
    }
    uses.Line(table.Bottom());
}

// Combines the fixed etymology with a generated sentence on the first mention, then lists the old
// spellings from the oldest to the present one. The list has priority 3 and may be dropped when
// room is short, while the etymology has priority 0 and stays.
void AddName(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Block& block = article.Heading(kAnchorTitles[kName], 1, 0);
    block.anchor = kName;
    Vars vars;
    SetPlaceVars(vars, place);
    vars.Set("ev", YearOutOf(p.first_mention));
    block.Prose(std::string(kEtymology[place]) + " " +
                Sentence("Első írásos említése {ev} való: [egy határjáró oklevél|egy "
                         "adománylevél|egy birtokper irata|a pápai tizedjegyzék] {regi} alakban "
                         "[említi|nevezi meg].",
                         vars, rng));
    std::string ascii = AsciiForm(p.name);
    std::string hyphen = ascii;
    // Only a lower-case "kárva", that is, one inside a compound name, gets a hyphen: "Alsókárva"
    // gives "Also-karva", but a name that begins with "Kárva" is left alone. The position is
    // looked up again in the ASCII form, because the accented letters before it took two bytes in
    // the original and the offsets no longer agree.
    if (std::string_view(p.name).find("kárva") != std::string_view::npos) {
        size_t at = hyphen.find("karva");
        if (at != std::string::npos) hyphen.insert(at, "-");
    }
    // The second spelling is dated 30 to 90 years after the first mention, but not before 1400: a
    // mention of 1290 plus 60 would give 1350 and is raised. Below, the year is also held to 1690
    // at most, so 1650 plus 80 is printed as 1690 and stays ahead of the fixed 1773 of the next
    // form.
    int y1 = std::max(p.first_mention + rng.Range(30, 90), 1400);
    Block& forms = article.Add(1, 3);
    forms.Item("Régi névalakjai: ",
               std::string(p.old_form) + " (" + std::to_string(p.first_mention) + "), " + ascii +
                   " (" + std::to_string(std::min(y1, 1690)) + "), " + hyphen + " (1773), " +
                   p.name + " (1863).",
               2);
}

// The story is first gathered as paragraphs and written out afterwards, because the priority of a
// paragraph depends on its position and on whether it is the last. A chronology follows, collected
// in any order and sorted by year. Both parts draw on the shared rng, so an extra draw here
// changes the wording of every later chapter that uses it.
void AddHistory(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Vars vars;
    SetPlaceVars(vars, place);
    static const std::vector<std::string_view> kLords = {
        "a Kárvai", "a Rozsnyai", "a Dévay", "az Ormai", "a Berényi", "a Csepregi", "a Zágoni"};
    // The first family comes from entries 0 to 3 and the second from 4 to 6, so the medieval owner
    // and the later resettler can never be the same. If kLords is extended, both numbers have to
    // follow. The article "a" or "az" is part of each entry because it depends on the first sound
    // of the name.
    std::string lord1(kLords[static_cast<size_t>(rng.Below(4))]);
    std::string lord2(kLords[static_cast<size_t>(4 + rng.Below(3))]);
    int settled = p.kind == PlaceKind::kTown ? 1690 : rng.Range(1698, 1735);
    // The counts grow with the present population: 560 people divided by 35 gives 16 fallen. The
    // lower limit is for tiny villages, where the division would give next to nothing: 100 divided
    // by 30 is 3, which is raised to 4.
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
    // Places first mentioned in 1500 or later have no medieval paragraph, and their story opens
    // with the next one. The code after the paragraphs therefore may not assume which of them
    // comes first.
    if (p.first_mention < 1500) {
        paragraphs.push_back(Sentence(
            "[A középkorban|Az Árpád-kortól kezdve] {hely} [{csalad1} család birtoka volt|a "
            "kárvai prépostság faluja volt|királyi birtokként szerepel az oklevelekben]. [A "
            "XIV. századi oklevelek|A középkori iratok] [már templomát is említik|szerint a "
            "falunak plébániája is volt], [a falu|a település] [a völgy|a környék] [népesebb|"
            "tekintélyesebb] [helyei|falvai] közé tartozott. [A XV. század közepén|1440 "
            "körül] a birtokot [zálogba adták|megosztották a család ágai között], és [a "
            "jobbágyok|a lakosok] terhei [megnőttek|súlyosabbak lettek].",
            vars, rng));
    }
    // Two villages have a past that contradicts the general text about resettlement, so they are
    // picked out by place number. Place 26 was founded by German settlers in 1724, and place 21
    // stayed an estate farm until 1928. The numbers must move with the villages if the places are
    // ever renumbered.
    if (place == 26) {
        paragraphs.push_back(
            Sentence("Újkárvát {csalad2} család telepítette 1724-ben a [Rajna-vidékről|Majna "
                     "mellékéről] érkezett német családokkal, [a török időkben|a hódoltság alatt] "
                     "elpusztult Kárvaszeg falu határában. A telepesek [három évi|hat évi] "
                     "adómentességet kaptak, és [rövid idő alatt|néhány évtized alatt] [virágzó|"
                     "rendezett] falut építettek: a [széles|egyenes] utcák és a [szoros|katonás] "
                     "rendben álló házak ma is erről tanúskodnak.",
                     vars, rng));
    } else if (place == 21) {
        paragraphs.push_back(Sentence(
            "A török pusztítás után a falu nem települt újra, határát a Berényi-uradalom "
            "majorságként művelte. [A XIX. században|A múlt században] a majorban már [több "
            "száz|mintegy háromszáz] cseléd és napszámos élt családjával; a "
            "[cselédházak|cselédsorok] egy része ma is áll. Önálló községgé 1928-ban vált, "
            "amikor az uradalom földjeinek egy részét a földreform során kiosztották.",
            vars, rng));
    } else {
        paragraphs.push_back(Sentence(
            "A török hódoltság idején [a falu elnéptelenedett|a falu lakossága erősen "
            "megfogyatkozott|a falut többször felégették]; [az 1570-es|egy 1580 körüli] "
            "török adóösszeírás [mindössze|csupán] {adozo} adózó házat talált. A török "
            "kiűzése után [lassan benépesült|újratelepült]: {ujtel} {csalad2} család "
            "[telepített ide|hívott ide] [jobbágyokat|új lakosokat] [a Felvidékről|Nógrádból|"
            "a Dunántúlról|a környező falvakból].",
            vars, rng));
    }
    paragraphs.push_back(Sentence(
        "1848 tavaszán [a falu|a község] {nemzetor} nemzetőrt állított ki, [a fiatalok közül "
        "többen|néhányan] a honvédseregbe is beálltak. [Az úrbéri rendezés|A jobbágyfelszabadítás "
        "utáni birtokrendezés] [hosszú pereskedéssel járt|évtizedekig elhúzódott]; [a "
        "tagosítást|a legelők elkülönítését] "
        "[1857-ben|1862-ben|1868-ban|1871-ben|1874-ben|1879-ben] "
        "[fejezték be|hajtották végre].",
        vars, rng));
    if (p.kind == PlaceKind::kVineyard) {
        paragraphs.push_back(Sentence(
            "Az 1880-as években a filoxéravész [szinte teljesen|nagyrészt] elpusztította a "
            "szőlőket; az [újratelepítés|új ültetvények telepítése] [a homoki és amerikai "
            "alanyokon|oltványokkal] [a század végén|az 1890-es években] indult meg, és a "
            "szőlőhegy [az első világháborúig|a két háború között] [nyerte vissza régi|szerezte "
            "meg új] hírnevét.",
            vars, rng));
    }
    paragraphs.push_back(Sentence(
        "[A századfordulón|1900 és 1914 között] {kivandor} lakos vándorolt ki Amerikába, "
        "[többségük|egy részük] [néhány év múlva|a háború előtt] hazatért, és [földet "
        "vásárolt|házat épített] a [megtakarított|hazahozott] dollárokból. Az első "
        "világháborúban {hosi1} [helyi|{helyi}] katona esett el; emléküket [a templomkertben|a "
        "főutcán] álló hősi emlékmű őrzi.",
        vars, rng));
    paragraphs.push_back(Sentence(
        "A második világháború [frontja 1944 novemberében érte el|harcai 1944 decemberében "
        "érték el] a falut; [a harcokban|a háborúban] {hosi2} [helyi lakos|katona és polgári "
        "lakos] vesztette életét. Az 1945-ös földreform során [a nagybirtok földjeit|az "
        "uradalmi földek egy részét] [kiosztották|szétosztották] a [nincstelenek|cselédek és "
        "napszámosok] között. A {tsz} {tszev} alakult meg, és {egyesul} [egyesült|olvadt "
        "össze] a [szomszédos|környező] falvak szövetkezeteivel.",
        vars, rng));
    paragraphs.push_back(Sentence(
        "A rendszerváltás után, az 1990-es első szabad önkormányzati választáson {polg90} "
        "lett a polgármester[; 1994-ben|, 1994-ben pedig] {polg94} [követte|nyerte el a "
        "tisztséget]. Az elmúlt években [kiépült a vezetékes gáz|megújult a "
        "vízvezeték-hálózat|új telefonközpont épült|felújították az iskolát], [és a falu|a "
        "település pedig] [a falusi turizmusban|a kisvállalkozásokban] látja jövőjét.",
        vars, rng));
    // Keep the sentence about 1994 sensible when nothing changed.
    if (MayorOf(place, 1990) == MayorOf(place, 1994)) {
        // back() is still the paragraph pushed just above, so nothing may be added between the
        // two, or this would overwrite the wrong one. The first version has already made its
        // random choices by now; replacing it does not take them back, and the new sentence draws
        // further ones.
        paragraphs.back() = Sentence(
            "A rendszerváltás után, az 1990-es első szabad önkormányzati választáson {polg90} "
            "lett a polgármester, akit 1994-ben [újraválasztottak|ismét megválasztottak]. Az "
            "elmúlt években [kiépült a vezetékes gáz|megújult a vízvezeték-hálózat|új "
            "telefonközpont épült|felújították az iskolát], [és a falu|a település pedig] [a "
            "falusi turizmusban|a kisvállalkozásokban] látja jövőjét.",
            vars, rng);
    }
    // At least five paragraphs are added for any place: the resettlement in one of its three
    // forms, 1848, emigration, the Second World War and the change of regime. So paragraphs[0]
    // exists even without the medieval one. It goes into the heading's block, which has priority
    // 0.
    head.Prose(paragraphs[0]);
    for (size_t i = 1; i < paragraphs.size(); ++i) {
        // The middle chapters of the story may give way when room is short; the first and
        // the last stay.
        bool last = i + 1 == paragraphs.size();
        // A higher priority number is given up sooner, and 0 stays. With six paragraphs the middle
        // ones get 3, 4, 5 and 6 and the last gets 0, so the story is shortened from its later
        // middle part and still ends in the present.
        article.Add(1, last ? 0 : static_cast<int>(2 + i)).Prose(paragraphs[i]);
    }

    // The chronology: one line a year, kept as long as there is room.
    struct Milestone {
        int year;
        std::string text;
    };
    std::vector<Milestone> chronology;
    // The entries may be pushed in any order, because the list is sorted before it is printed.
    // Where a year is drawn from rng, though, the order of these lines decides which draw it
    // receives.
    chronology.push_back(
        {p.first_mention, "első írásos említése (" + std::string(p.old_form) + ")"});
    chronology.push_back({p.church_year, "felépül a mai templom"});
    // The school opens in the year its first teacher starts, so the chronology agrees with the
    // list of teachers in AddOffices. front() requires TeachersOf to return at least one teacher
    // for every place.
    chronology.push_back({TeachersOf(place).front().from, "megnyílik a falu első iskolája"});
    chronology.push_back({rng.Range(1795, 1885), "nagy tűzvész pusztít, leég a falu egyharmada"});
    chronology.push_back({rng.Chance(50) ? 1831 : 1873, "kolerajárvány"});
    for (const Society& society : SocietiesOf(place)) {
        // Only the societies founded before 1950 count as history here; the later ones appear in
        // AddSocieties alone.
        if (society.founded < 1950)
            chronology.push_back({society.founded, "megalakul a " + society.name});
    }
    chronology.push_back({rng.Range(1895, 1912), "postahivatal nyílik"});
    chronology.push_back(
        {rng.Range(1924, 1929), "felavatják az első világháborús hősi emlékművet"});
    chronology.push_back({LightYearOf(place), "bevezetik a villanyt"});
    for (const PastEvent& past : PastEventsOf(place)) chronology.push_back({past.year, past.text});
    chronology.push_back({rng.Range(1959, 1961), "megalakul a " + CooperativeOf(place)});
    chronology.push_back({rng.Range(1962, 1978), "művelődési ház épül"});
    chronology.push_back({rng.Range(1966, 1985), "elkészül a vezetékes ivóvízhálózat"});
    chronology.push_back({1990, "első szabad önkormányzati választás"});
    chronology.push_back({rng.Range(1993, 1997), "kiépül a vezetékes gázhálózat"});
    // The same year for the railway stands in the town's text in AddLocation, so the two must be
    // changed together.
    if (place == 1 || place == 0) chronology.push_back({1887, "megnyílik a vasútállomás"});
    if (p.kind == PlaceKind::kVineyard)
        chronology.push_back({1887, "a filoxéravész elpusztítja a szőlők nagy részét"});
    if (p.kind == PlaceKind::kMill)
        chronology.push_back({rng.Range(1835, 1860), "felépül a hengermalom"});
    if (p.kind == PlaceKind::kEstate)
        chronology.push_back({rng.Range(1860, 1890), "felépül az uradalmi magtár"});
    if (place == 26) chronology.push_back({1946, "a német lakosság kitelepítése"});
    // A stable sort keeps events of the same year in the order they were pushed. This matters for
    // the fixed years: the 1887 railway comes before the 1887 phylloxera entry wherever a place
    // has both.
    std::stable_sort(chronology.begin(), chronology.end(),
                     [](const Milestone& a, const Milestone& b) { return a.year < b.year; });
    article.Add(1, 0).Line(Coloured(2, "Évszámok a település történetéből"));
    for (size_t i = 0; i < chronology.size(); ++i) {
        // The four oldest events stay with the heading line. After them the priority rises by one
        // for every three lines, from 4 for the fifth event to 7 for the thirteenth, so the recent
        // end of the list is cut first.
        article.Add(0, i < 4 ? 0 : static_cast<int>(3 + i / 3))
            .Item("  " + std::to_string(chronology[i].year) + "  ", Capitalize(chronology[i].text),
                  8);
    }
}

// Shows the population from three sides: the censuses, the religions of 1990 and the trades of
// 1900. The head counts come from PopulationIn, and the houses, percentages and earners are worked
// out from them or drawn here. The trade table has priority 4 and may be dropped; the rest stays.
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
        head.Line(table.Row(
            {std::to_string(year), Thousands(people), Thousands(people * 10 / per_house_tenths)}));
    }
    head.Line(table.Row({"1997", Thousands(p.population), Thousands(p.population * 10 / 29)}));
    head.Line(table.Bottom());
    Vars vars;
    SetPlaceVars(vars, place);
    int catholic = place == 26 ? rng.Range(78, 90) : rng.Range(55, 88);
    // The Calvinists get 55 to 80 percent of those who are not Catholic, and the Lutherans half of
    // what is left. With 70 percent Catholics and a draw of 60 this makes 18 and 6; the other 6
    // percent are not mentioned, so the three never add up to more than 100. With the present
    // ranges the lower limits of 2 and 1 change nothing; they matter only if the Catholic share is
    // allowed to go higher.
    int reformed = std::max(2, (100 - catholic) * rng.Range(55, 80) / 100);
    int lutheran = std::max(1, (100 - catholic - reformed) / 2);
    // In this chapter {ev} is the Lutheran percentage, while in AddName the same key holds a year.
    // They do not collide because each chapter fills its own Vars.
    vars.Set("kat", std::to_string(catholic))
        .Set("ref", std::to_string(reformed))
        .Set("ev", std::to_string(lutheran));
    Block& text = article.Add(1, 0);
    if (place == 0) {
        text.Prose(Sentence(
            "A város népessége a XIX. század második felétől [folyamatosan|kisebb "
            "megtorpanásokkal] nőtt; a legnagyobb gyarapodást az 1960-as és 1970-es évek "
            "hozták, amikor a környező falvakból sokan költöztek be a városba, és felépültek "
            "a Kertváros és az Újtelep házai. 1990-ben a lakosok {kat} százaléka római "
            "katolikus, {ref} százaléka református, {ev} százaléka evangélikus vallásúnak "
            "vallotta magát.",
            vars, rng));
    } else {
        text.Prose(Sentence(
            "A népesség [a XX. század közepéig|1941-ig] [folyamatosan nőtt|lassan "
            "gyarapodott], [azóta|a hatvanas évek óta] [csökken|fogy]: a fiatalok közül "
            "[sokan|egyre többen] [Karvonelre|a városokba] költöztek, [az elöregedés|a "
            "születések számának csökkenése] [a falu legnagyobb gondja|komoly gond]. 1990-ben a "
            "lakosok {kat} százaléka római katolikus, {ref} százaléka református, {ev} "
            "százaléka evangélikus vallású volt.",
            vars, rng));
    }
    // Earners by trade in 1900.
    int earners = PopulationIn(place, 1900) * 44 / 100;
    struct Trade {
        const char* name;
        // Both sets of shares, the town's and the villages', add up to 1000, so the rows together
        // make up the number of earners apart from rounding. Of 440 village earners 440 * 640 /
        // 1000 = 281 are farmers. When one share is raised, another has to be lowered.
        int share;  // thousandths
    };
    const Trade trades[] = {{"őstermelő (földműves)", place == 0 ? 380 : 640},
                            {"mezőgazdasági cseléd, napszámos", place == 0 ? 90 : 170},
                            {"iparos", place == 0 ? 260 : 90},
                            {"kereskedő", place == 0 ? 80 : 20},
                            {"közlekedés", place == 0 ? 40 : 15},
                            {"közszolgálat, szabad foglalkozás", place == 0 ? 70 : 25},
                            {"házi cseléd", place == 0 ? 50 : 25},
                            {"egyéb", place == 0 ? 30 : 15}};
    Block& work = article.Add(1, 4);
    work.Line("A keresők foglalkozás szerint az 1900. évi népszámláláskor:");
    Table t2{{34, 7}, {0, 1}, 2};
    work.Line(t2.Top());
    for (const Trade& trade : trades) {
        work.Line(t2.Row({trade.name, Thousands(earners * trade.share / 1000)}));
    }
    work.Line(t2.Bottom());
}

// The church and the place's own feature go into the heading's block and stay. Everything else is
// gathered in extras, where the order decides the fate of an item: the later it was added, the
// sooner it is dropped.
void AddSights(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Vars vars;
    SetPlaceVars(vars, place);
    // The style is derived from the building year, so the sentence about the church cannot
    // contradict itself. The sculptor is born between 1880 and 1900, which makes him a grown man
    // when the memorial goes up between 1924 and 1930.
    vars.Set("stilus", StyleOf(p.church_year))
        .Set("epult", YearIn(p.church_year))
        .Set("hosiev", YearIn(rng.Range(1924, 1930)))
        .Set("bovites", YearIn(rng.Range(1989, 1994)))
        .Set("szobrasz", FullName(rng, Sex::kMale, rng.Range(1880, 1900)));
    Block& head = article.Heading(kAnchorTitles[kSights], 1, 0);
    head.anchor = kSights;
    head.Item(
        " · ",
        Sentence("A [római katolikus templom|plébániatemplom] {epult} épült {stilus} stílusban, "
                 "[védőszentje|titulusa] {vedoszent}. [Főoltárképét|Oltárképét] "
                 "[egy ismeretlen|egy egri|egy bécsi] mester festette; [tornyában|a "
                 "toronyban] [két|három] harang [szól|lakik], [a nagyobbikat|a "
                 "legnagyobbat] [az első világháború után|1923-ban|1925-ben] öntötték "
                 "újra.",
                 vars, rng),
        3);
    head.Item(" · ", p.feature, 3);
    std::vector<std::string> extras;
    extras.push_back(
        Sentence("Az első világháború hősi emlékművét {hosiev} [állították|emelték] [a "
                 "templomkertben|a főutcán|a községháza előtt]; {szobrasz} [alkotása|munkája] egy "
                 "[haldokló|zászlót tartó] katonát ábrázol. {bovites} [a második "
                 "világháború áldozatainak nevével|új névtáblákkal] egészítették ki.",
                 vars, rng));
    extras.push_back(
        Sentence("A temetőben [a XIX. századi|régi] [faragott kő|öntöttvas] sírkeresztek [állnak|"
                 "maradtak fenn]; [a legrégebbi|a legöregebb] sírkövet "
                 "[1812-ben|1827-ben|1834-ben|1846-ban] "
                 "állították.",
                 vars, rng));
    extras.push_back(Sentence(
        "[A falu|A település] [határában|bejáratainál] [több|számos] útszéli kereszt áll; "
        "[a legszebbet|a legrégebbit] [egy hazatért katona állíttatta|egy jómódú gazda "
        "állíttatta|a falu asszonyai állíttatták] [fogadalomból|hálából] a XIX. században.",
        vars, rng));
    // A larger place has a village museum without a draw, since the || stops at the first test. A
    // place with 500 inhabitants or fewer has one in about half the cases, and only there does
    // Chance use up a random number.
    if (p.population > 500 || rng.Chance(50)) {
        extras.push_back(Sentence(
            "A tájház egy [százéves|XIX. századi] [parasztházban|zsúpfedeles házban] "
            "mutatja be a [régi|hajdani] [falusi életet|paraszti gazdálkodást]: a "
            "[tisztaszoba|konyha és a kamra] berendezését, [szerszámokat|munkaeszközöket] és "
            "[viseleteket|népviseletet]. [Kulcsa|A kulcs] a polgármesteri hivatalban kérhető.",
            vars, rng));
    }
    // These come last in extras, so they carry the highest priority numbers and are the first
    // sights to go when room is short. A mill village gets two sentences here, the other kinds
    // one.
    switch (p.kind) {
        case PlaceKind::kEstate:
            extras.push_back(Sentence(
                "Az egykori [kúria|uradalmi kastély] [a XIX. század elején|1830 körül] épült "
                "[klasszicista|copf] stílusban; [1945 után|az államosítás után] [iskola|"
                "szövetkezeti iroda|óvoda] működött benne, ma [felújításra vár|magántulajdon].",
                vars, rng));
            break;
        case PlaceKind::kMill:
            extras.push_back(Sentence(
                "A [Kárva-parti|patakparti] vízimalmok közül [kettő|egy] maradt meg; a "
                "[legszebb|legrégebbi] [1829-ben|1841-ben|1856-ban|a XIX. század közepén] épült, "
                "[vízikereke|gépezete] [ma is forog|működőképes állapotban van].",
                vars, rng));
            extras.push_back(
                Sentence("A patak fölött [Nepomuki Szent János szobra|egy barokk hídszobor] áll, "
                         "[a hidak és a vízen járók védőszentjéé|amely a hidat és a molnárokat "
                         "óvta].",
                         vars, rng));
            break;
        case PlaceKind::kVineyard:
            extras.push_back(Sentence(
                "A [pincesor|szőlőhegy] [présházai|pincéi] a XIX. [század elején|század "
                "közepén] épültek; [sok pincében|a pincékben] [ma is|még ma is] "
                "[tölgyfahordókban érlelik|fahordókban tartják] a bort. A [hegyi|szőlőhegyi] "
                "kápolnát Szent Donát tiszteletére szentelték, [a jégeső elleni|a viharok "
                "elleni] oltalomért.",
                vars, rng));
            break;
        case PlaceKind::kForest:
            extras.push_back(
                Sentence("Az erdőben [egy régi vadászlak|az erdészház mellett egy öreg tölgy] és "
                         "[egy forrás|egy jelzett turistaút] várja a kirándulókat; [a kilátóból|a "
                         "tetőről] [szép kilátás nyílik|messzire lehet látni] a völgyre.",
                         vars, rng));
            break;
        case PlaceKind::kMarsh:
            extras.push_back(Sentence(
                "A [nádasok|halastavak] [madárvilága|élővilága] [gazdag|különösen gazdag]: "
                "[gémek, récék és nádiposzáták|szürke gémek, kócsagok és récék] [fészkelnek|"
                "élnek] itt; [a tanösvény|a gát tetején vezető ösvény] [egész évben|tavasztól "
                "őszig] bejárható.",
                vars, rng));
            break;
        default:
            extras.push_back(Sentence(
                "[A falu közepén|A templom mellett] [egy öreg hársfa|egy hatalmas tölgyfa|egy "
                "öreg diófa] áll, amelyet a hagyomány szerint [a falu újratelepítésekor "
                "ültettek|az első tanító ültetett].",
                vars, rng));
            break;
    }
    for (size_t i = 0; i < extras.size(); ++i) {
        // The priorities begin at 1 for the first extra, below which only the blocks with 0
        // remain.
        article.Add(0, static_cast<int>(1 + i)).Item(" · ", extras[i], 3);
    }
}

// The institutions are first gathered as pairs of name and address and then set in two columns.
// The town's list is fixed and draws nothing from rng; a village's list depends on its population
// and takes its streets, numbers and telephones from random draws.
void AddInstitutions(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    std::vector<std::string> streets = StreetsOf(place);
    // The lambda picks one of the place's real streets, the same ones that AddStreets lists.
    // StreetsOf must not return an empty list for a village, because there would be nothing to
    // index.
    auto street = [&]() {
        return streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))];
    };
    auto number = [&]() { return std::to_string(rng.Range(1, 60)) + "."; };
    Block& head = article.Heading(kAnchorTitles[kInstitutions], 1, 0);
    head.anchor = kInstitutions;
    std::vector<std::pair<std::string, std::string>> rows;
    if (place == 0) {
        rows = {
            {"Polgármesteri Hivatal", "Fő tér 1., tel.: 312-100"},
            {"Városi Kórház", "Kórház utca 2-4., tel.: 312-200"},
            {"Rendelőintézet", "Kórház utca 6., tel.: 312-210"},
            {"Vörösmarty Mihály Gimnázium", "Gimnázium utca 1., tel.: 312-300"},
            {"Petőfi Sándor Általános Iskola", "Iskola utca 3., tel.: 312-310"},
            {"Kárvaparti Általános Iskola", "Kárva-part 12., tel.: 312-320"},
            {"Ipari Szakmunkásképző Iskola", "Vasút utca 22., tel.: 312-330"},
            {"Napsugár Óvoda", "Rózsa utca 8., tel.: 312-340"},
            {"Városi Könyvtár", "Fő tér 6., tel.: 312-405"},
            {"Kárva-völgyi Múzeum", "Vár utca 2., tel.: 312-410"},
            {"Városi Művelődési Központ", "Piac tér 1., tel.: 312-420"},
            {"Városi Bíróság", "Fő utca 14., tel.: 312-500"},
            {"Rendőrkapitányság", "Fő utca 30., tel.: 107, 312-107"},
            {"Tűzoltóság", "Malom utca 1., tel.: 105, 312-105"},
            {"Mentőállomás", "Kórház utca 1., tel.: 104"},
            {"Postahivatal", "Posta utca 1., tel.: 312-600"},
            {"OTP fiók", "Fő tér 3., tel.: 312-610"},
            {"Kárva-völgyi Takarékszövetkezet", "Fő utca 9., tel.: 312-620"},
            {"Vasútállomás", "Vasút utca 40., tel.: 312-700"},
            {"Autóbusz-állomás", "Vásártér, tel.: 312-710"},
            {"Városi Sportcentrum", "Sport utca 1., tel.: 312-800"},
            {"Római katolikus plébánia", "Szentháromság tér 2., tel.: 312-900"},
            {"Református lelkészi hivatal", "Kert utca 5., tel.: 312-910"},
        };
    } else {
        rows.push_back({"Polgármesteri Hivatal", "Fő utca " + number() + ", tel.: " + Phone(rng)});
        // Size decides what a village has: a school of its own from 400 inhabitants, a savings
        // cooperative from 700, a pharmacy from 900. A village of 800 therefore has the first two
        // but no pharmacy. Below 400 the row sends the children to the nearest neighbour's school,
        // which needs Neighbours to return at least one place.
        if (p.population >= 400) {
            rows.push_back(
                {"Általános Iskola", street() + " " + number() + ", tel.: " + Phone(rng)});
        } else {
            rows.push_back({"Iskola", "a gyermekek a " +
                                          std::string(PlaceAt(Neighbours(place, 1)[0]).adj) +
                                          " körzeti iskolába járnak"});
        }
        rows.push_back({"Óvoda", street() + " " + number()});
        rows.push_back({"Könyvtár", "a művelődési házban, kedd és csütörtök 14-18 óráig"});
        rows.push_back({"Posta", "Fő utca " + number() + ", nyitva hétköznap 8-16 óráig"});
        rows.push_back(
            {"Orvosi rendelő",
             "dr. " +
                 FullName(rng, rng.Chance(35) ? Sex::kFemale : Sex::kMale, rng.Range(1940, 1962)) +
                 ", " + street() + " " + number()});
        if (p.population >= 900) rows.push_back({"Gyógyszertár", "Fő utca " + number()});
        rows.push_back({"Plébánia", "Templom utca " + number()});
        if (p.population >= 700) rows.push_back({"Takarékszövetkezet", "Fő utca " + number()});
        rows.push_back({"Művelődési ház", street() + " " + number()});
        rows.push_back({"Sportpálya",
                        "a falu " + std::string(rng.Pick({"déli", "északi", "keleti", "nyugati"})) +
                            " szélén"});
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first five rows belong to the heading and stay. From the sixth on, the priority is 2
        // + i / 4, which runs from 3 up to 7 for the town's twenty-third row. head is not touched
        // again once further blocks have been added, so nothing depends on the reference staying
        // valid after article.Add.
        Block& row = i < 5 ? head : article.Add(0, static_cast<int>(2 + i / 4));
        std::string line = Columns({{2, rows[i].first}, {34, rows[i].second}});
        // A row that fits the screen is set as plain columns. A longer one becomes an item that
        // can wrap: two spaces and a name padded to 32 make 34, the same column where the address
        // starts in the short rows and where the continuation lines are indented.
        if (Width(line) <= kScreenColumns) {
            row.Line(line);
        } else {
            row.Item("  " + PadTo(rows[i].first, 32), rows[i].second, 34);
        }
    }
}

// The first society shares the heading's block, so the chapter that the contents line links to is
// not left as a bare title when the rest is cut. The others get priority 2, 3 and so on, in the
// order SocietiesOf returns them. AddHistory reads the same list for its founding dates.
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

void AddRecords(Article& article, int place) {
    // Registers and name lists: the later a list comes, the sooner it goes when room is short.
    Block& head = article.Heading("Családok, történetek, névsorok", 1, 5);
    head.Prose(
        "A falu régi családjairól, a lakók történeteiről és a régi névsorokról, "
        "ahogy az idősek emlékezete és a levéltári iratok megőrizték.");
    std::vector<std::pair<std::string, std::string>> families = FamiliesOf(place);
    for (size_t k = 0; k < families.size(); ++k) {
        // The priorities repeat as 6, 7, 8, 6, 7, 8, so a shortage takes every third family first
        // and leaves the remaining ones spread over the list, not just its beginning. The stories
        // and the photographs below are graded in the same way.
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
    article.Add(1, 9).Line(Coloured(2, "Régi fényképek a családi albumokból"));
    for (size_t k = 0; k < photos.size(); ++k)
        article.Add(0, 9 + static_cast<int>(k % 3)).Item("  · ", photos[k], 4);
    // Runs a list of names into one paragraph, separated by semicolons. The whole list is a single
    // block, so it is either kept or dropped as one; the priority passed in decides when.
    auto names = [&article](const std::string& title, const std::vector<std::string>& list,
                            int priority) {
        std::string text;
        for (size_t k = 0; k < list.size(); ++k) text += (k > 0 ? "; " : "") + list[k];
        article.Add(1, priority).Item(Coloured(2, title + ": "), text + ".", 2);
    };
    names("Nemzetőrök 1848-ban", GuardsOf(place), 10);
    names("Az első világháború hősi halottai", WarDeadOf(place, false), 8);
    names("A második világháború áldozatai", WarDeadOf(place, true), 8);
    // The register of 1900 has the higher numbers, 14 and up against 12 and up for 1935, so the
    // older one gives way first.
    for (int year : {1935, 1900}) {
        std::vector<std::pair<std::string, std::string>> houses = HouseholdersOf(place, year);
        int priority = year == 1935 ? 12 : 14;
        article.Add(1, priority)
            .Line(Coloured(2, "Házak és háztulajdonosok " + YearIn(year) +
                                  " (a községi adólajstrom szerint)"));
        // Street by street, the houses run on as the register lists them, a dozen to a
        // paragraph so that the list can be cut short at any street.
        std::string street;
        std::string text;
        int in_text = 0;
        // Writes out the houses gathered in text and empties it; with nothing gathered it does
        // nothing, which covers the call made before the first street. Any gathered text means
        // that a house has been counted, so the paragraphs get priority + 1, that is 13 for 1935
        // and 15 for 1900, and go before the title line above them. heading tells whether the
        // paragraph opens with the street's name or continues it with a plain indent.
        auto flush = [&](bool heading) {
            if (text.empty()) return;
            article.Add(0, priority + (in_text > 0 ? 1 : 0))
                .Item(heading ? "  " + Coloured(3, street + ":") + " " : "    ", text + ".", 4);
            text.clear();
        };
        bool first_of_street = true;
        for (size_t k = 0; k < houses.size(); ++k) {
            // The address is split at its last space, because street names contain spaces
            // themselves: "Fő utca 12" gives "Fő utca" and "12".
            std::string current = houses[k].first.substr(0, houses[k].first.rfind(' '));
            std::string number = houses[k].first.substr(houses[k].first.rfind(' ') + 1);
            if (current != street) {
                // The flush has to come before street is changed, since it prints the name of the
                // street that has just ended. The houses must arrive grouped by street; a street
                // that came back later would get a second heading.
                flush(first_of_street);
                street = current;
                first_of_street = true;
                in_text = 0;
            } else if (in_text > 0 && in_text % 12 == 0) {
                // in_text counts the houses of the whole street and is not reset here, so a street
                // of 30 houses comes out as paragraphs of 12, 12 and 6. Only the first of them
                // carries the street's name.
                flush(first_of_street);
                first_of_street = false;
            }
            text += (text.empty() ? "" : "; ") + number + " " + houses[k].second;
            ++in_text;
        }
        // The loop writes a paragraph only when a further house arrives, so the last one is still
        // waiting here.
        flush(first_of_street);
    }
}

void AddOffices(Article& article, int place) {
    Block& head = article.Heading("Papjai, tanítói, elöljárói", 1, 3);
    // An office that runs to 1998 or beyond is still held at the time of writing, so its end is
    // left open: "1985-" as against "1950-1985".
    auto list = [](const std::vector<Office>& offices) {
        std::string text;
        for (size_t i = 0; i < offices.size(); ++i) {
            if (i > 0) text += "; ";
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
        // A year of death of 0 marks a living person, and the dash then stands alone, as in
        // "1931-".
        std::string years = std::to_string(person.born) + "-" +
                            (person.died != 0 ? std::to_string(person.died) : std::string());
        std::string text = Coloured(2, person.name) + " (" + years + ") " + person.occupation +
                           ". " + person.deeds;
        Block& row = k == 0 ? head : article.Add(0, static_cast<int>(1 + k));
        row.Item(" · ", text, 3);
    }
}

void AddStreets(Article& article, int place) {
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
    // The first three field names share a block with their title, so the title is not left without
    // any names. The later ones go in threes: numbers four to six have priority 4, the next three
    // 5, and the higher numbers are dropped first.
    Block& fields = article.Add(1, 2);
    fields.Line(Coloured(2, "A határ dűlőnevei"));
    for (size_t k = 0; k < names.size(); ++k) {
        Block& row = k < 3 ? fields : article.Add(0, static_cast<int>(3 + k / 3));
        row.Item("  " + names[k].name + ": ", names[k].meaning, 6);
    }
}

void AddCustoms(Article& article, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    Feast feast = FeastOf(place);
    Vars vars;
    SetPlaceVars(vars, place);
    // feast.month and feast.fair_month count from 1, hence the - 1 before they index the month
    // table. The draw for the village day is already an index from 0, so 5 to 7 means June to
    // August.
    vars.Set("unnep",
             std::string(kMonthNames[feast.month - 1]) + " " + std::to_string(feast.day) + ".")
        .Set("vasar", std::string(kMonthNames[feast.fair_month - 1]) + " " + DayOn(feast.fair_day))
        .Set("falunap", std::string(kMonthNames[rng.Range(5, 7)]) +
                            " [első|második|harmadik|utolsó] szombatján");
    Block& head = article.Heading(kAnchorTitles[kCustoms], 1, 0);
    head.anchor = kCustoms;
    head.Prose(
        Sentence("A [templom búcsúját|búcsút] [a védőszent, {vedoszent}|{vedoszent}] "
                 "ünnepéhez ({unnep}) legközelebb eső vasárnapon tartják; 1998-ban "
                 "{vasar} lesz. [A búcsúra|Ilyenkor] [hazajönnek az elszármazottak|"
                 "messziről is érkeznek rokonok], [a templom előtti téren|a főutcán] "
                 "[vásárosok és mutatványosok|sátrasok és körhinták] várják a "
                 "vendégeket.",
                 vars, rng));
    // All the sentences are built before any is placed, and the initialiser list evaluates them
    // from left to right. Their random choices are therefore made in this order, whatever order
    // the shuffle gives them later.
    std::vector<std::string> customs = {
        Sentence("A falunapot {falunap} rendezik meg, [főzőversennyel, sportvetélkedőkkel és "
                 "esti bállal|kulturális műsorral, kirakodóvásárral és tűzijátékkal].",
                 vars, rng),
        Sentence("Farsang farkán [a legények|a fiatalok] [maskarába öltözve|álarcosan] "
                 "járják végig a falut, [és a háziaktól|a gazdáktól] [tojást, kolbászt és "
                 "bort|kalácsot és pálinkát] kapnak; a [mulatság|bál] [hamvazószerdáig|reggelig] "
                 "tart.",
                 vars, rng),
        Sentence("Karácsony előtt [a gyerekek|a fiatalok] betlehemmel [járják|járnak] "
                 "[házról házra|a falut], [éneküket|köszöntőjüket] [régi|századeleji] "
                 "[szöveg|dallam] szerint adják elő.",
                 vars, rng),
        Sentence("Pünkösdkor [régen|egykor] pünkösdi királyt választottak [a legények "
                 "közül|lóversennyel]; [a szokást|a hagyományt] [1994-ben|néhány éve] "
                 "[felelevenítették|újra életre keltették].",
                 vars, rng),
        Sentence("Aratás végén [aratókoszorút|búzakoszorút] [fonnak|kötnek], amelyet "
                 "[ünnepélyesen|énekszóval] [a templomba|a gazda házához] visznek.",
                 vars, rng),
    };
    if (p.kind == PlaceKind::kVineyard || p.kind == PlaceKind::kOrchard) {
        customs.push_back(
            Sentence("Ősszel [szüreti felvonulást|szüreti bált] "
                     "[rendeznek|tartanak]: [a lovas kocsikon|a feldíszített "
                     "szekereken] [a csőszök és a bíró|a kisbíró és a csőszlány] "
                     "[vonulnak|haladnak] végig a falun.",
                     vars, rng));
    }
    // The priority follows the shuffled position, so it varies from village to village which
    // custom comes first and which is the first to be dropped.
    std::vector<int> order = rng.Shuffled(static_cast<int>(customs.size()));
    for (size_t k = 0; k < order.size(); ++k) {
        article.Add(1, static_cast<int>(1 + k)).Prose(customs[static_cast<size_t>(order[k])]);
    }
}

// Writes one year's chronicle. The year 1997 is special: it takes the fixed title, the anchor and
// an introduction. Earlier years get a title made from the number and no anchor, because the
// contents line links to a single chronicle. The heading has base_priority and the items come one
// to six steps above it, so items are given up before their own heading.
void AddNews(Article& article, int place, int year, int base_priority) {
    std::vector<NewsItem> news = NewsOf(place, year);
    Block& head = article.Heading(
        year == 1997 ? kAnchorTitles[kNews] : "Krónika " + std::to_string(year), 1, base_priority);
    if (year == 1997) {
        head.anchor = kNews;
        head.Prose(
            "Az elmúlt esztendő fontosabb eseményei, ahogy a polgármesteri hivatal és "
            "tudósítóink feljegyezték.");
    }
    int n = static_cast<int>(news.size());
    for (int k = 0; k < n; ++k) {
        const NewsItem& item = news[static_cast<size_t>(k)];
        std::string date =
            std::string(kMonthShort[item.month - 1]) + " " + std::to_string(item.day) + ".";
        // Spread the cuts over the whole year, so that every month keeps some news.
        int priority = base_priority + 1 + (k * 7 % n) * 6 / n;
        article.Add(0, priority).Item(Coloured(2, PadTo(date, 10)), item.text, 10);
    }
}

// Memories of old people, told in their own words.
void AddMemories(Article& article, int place, Rng& rng, int base_priority) {
    struct Memory {
        // Some stories speak as "we men" or "we women" and must be told by a person of that sex.
        // The others leave it to chance.
        int teller;  // 0 anyone, 1 a man, 2 a woman
        std::string_view text;
    };
    // Built once, on the first call, and shared by all articles. The texts use bracketed choices
    // but no placeholders in braces, which is why the Vars passed to Sentence below can stay
    // empty; a placeholder added here would need a value set there.
    static const std::vector<Memory> kMemories = {
        {0,
         "Gyerekkoromban még libát őriztem a [rét|patak]parton, [mezítláb|hajnaltól estig]. "
         "Az iskola [egyetlen|egy] tanteremből állt, hat osztály tanult együtt; a tanító úr "
         "[nádpálcával|vonalzóval] tartotta a rendet, de [sokat tanultunk tőle|mindenkit "
         "szeretett]. Télen [mindenki|minden gyerek] egy hasáb fát vitt magával a kályhába."},
        {0,
         "[Apám|Nagyapám] molnár volt, a malom zúgása volt gyerekkorom zenéje. Aratás után "
         "[éjjel-nappal|hetekig] őröltünk, a gazdák szekereken hozták a búzát, és amíg "
         "[várakoztak|sorukra vártak], [mindenféle történetet meséltek|a falu minden hírét "
         "megbeszélték]."},
        {0,
         "A búcsú volt az év legnagyobb ünnepe. Már hetekkel előtte [meszeltünk|"
         "takarítottunk], anyám [kalácsot|rétest] sütött, és jöttek a rokonok [a szomszéd "
         "falvakból|messziről is]. A körhinta egy krajcárba került, [de aki hajtotta, ingyen "
         "ülhetett fel|de a legények inkább a lányokat forgatták a bálban]."},
        {0,
         "1944 [telén|decemberében] [napokig|egy hétig] a pincében laktunk, fölöttünk járt a "
         "front. Amikor feljöttünk, [a fél falu|sok ház] romokban állt, [a jószágot "
         "elhajtották|nem maradt se ló, se tehén]. Mégis újrakezdtük: [tavasszal már "
         "szántottunk|a következő nyáron már arattunk]."},
        {0,
         "A Kárva [régen|akkoriban] sokkal bővizűbb volt. Télen befagyott, [korcsolyáztunk|"
         "szánkóztunk] rajta, [nyáron|júliusban] ott fürödtünk, a fiúk kézzel fogták a "
         "halat. [Az 1940-es|Egy tavaszi] árvíz [a rétet|a fél falut] elöntötte, csónakkal "
         "jártunk a szomszédba."},
        {0,
         "Tizennégy éves koromban [szolgálni|cselédnek] mentem a [majorba|nagygazdához]. "
         "[Hajnali|Reggel] négykor keltünk, [etettünk|fejtünk], aztán ki a határba. Nehéz "
         "élet volt, de [megtanultam dolgozni|megbecsültük, amink volt], és [a gazdám jó "
         "ember volt|a gazdasszony sosem bántott]."},
        {2,
         "A fonóban töltöttük a téli estéket: az asszonyok fontak, mi, lányok énekeltünk, "
         "a legények [bekukkantottak|tréfálkoztak]. Ott [tanultam meg|hallottam először] a "
         "[régi|szép] nótákat, [amelyeket ma már alig ismer valaki|amiket ma már senki nem "
         "énekel]."},
        {0,
         "[Az első rádió a kocsmában volt; vasárnaponként a fél falu odagyűlt, hogy "
         "hallgassa a híreket|Az első televízió a tanítónál volt; esténként a fél falu "
         "odagyűlt, hogy nézze a műsort]. Később [mindenki|minden ház] vett magának, és "
         "[kiürült a kocsma|ritkábban jöttünk össze]."},
        {0,
         "A szövetkezet megalakulásakor [sokan sírtak|apám napokig nem szólt], amikor be "
         "kellett adni a lovat és a szekeret. [Később|Aztán] [megszoktuk|beletörődtünk], és "
         "[a hetvenes években|egy idő után] [jól is kerestünk|egész jól ment a közös]."},
        {0,
         "Lakodalom [régen|akkoriban] háromnapos volt. [A vőfély|A násznagy] [verselt|"
         "rigmusokat mondott], [a cigányzenészek|a falu zenészei] húzták, és [az egész "
         "utca|a rokonság és a szomszédság] ott mulatott. A menyasszonytáncon [pénzt "
         "dobtak|tányérba dobták a pénzt] a fiataloknak."},
        {2,
         "[Aratáskor|Nyáron] kaszáltak a férfiak, mi, asszonyok [szedtük a markot|kötöttük "
         "a kévét]. A tarlón ettünk, [kenyeret szalonnával|slambucot], és este, [ha nagyon "
         "fáradtak is voltunk|fáradtan is], [énekeltünk|nótáztunk] hazafelé menet."},
        {1,
         "[Aratáskor|Nyáron] hajnalban kezdtük a kaszálást, amíg harmatos volt a búza. Az "
         "asszonyok szedték a markot, mi, férfiak vágtuk a rendet; [délben a tarlón ettünk|a "
         "fák alatt pihentünk], és [este|sötétedéskor] [énekelve|nótázva] mentünk haza."},
        {0,
         "Vasárnap [mindenki|az egész falu] templomba ment, [utána|mise után] a férfiak a "
         "[kocsmában|templom előtt] beszélgettek, az asszonyok [főzni siettek|hazamentek]. "
         "Délután [a fiatalok sétáltak|korzó volt a főutcán], este [bál|táncmulatság] volt "
         "a kultúrházban."},
        {1,
         "Katonának [1941-ben|1942-ben] vittek el, [a Donnál|a keleti fronton] voltam, és "
         "[csak 1947-ben|három év fogság után] jöttem haza. Anyám [nem ismert meg|sírva "
         "borult a nyakamba]; [a falu|a házunk] [alig változott|romos volt], de "
         "[újrakezdtük|mindent újra kellett kezdeni]."},
    };
    std::vector<int> order = rng.Shuffled(static_cast<int>(kMemories.size()));
    // Taking the first entries of a shuffled order ensures that no story is told twice in one
    // article. The count must not exceed the number of memories, which is 14 now, or the index
    // would run past the end of order.
    int count = place == 0 ? 8 : 4;
    Block& head = article.Heading("Emlékezők", 1, base_priority);
    Vars vars;
    for (int k = 0; k < count; ++k) {
        const Memory& memory = kMemories[static_cast<size_t>(order[static_cast<size_t>(k)])];
        int age = rng.Range(72, 94);
        Sex sex = memory.teller == 1   ? Sex::kMale
                  : memory.teller == 2 ? Sex::kFemale
                  : rng.Chance(50)     ? Sex::kMale
                                       : Sex::kFemale;
        // The year of birth follows from the age, counted back from 1997, so the tellers are born
        // between 1903 and 1925. The second draw is made only for women, 60 percent of whom appear
        // under a married name.
        std::string who = sex == Sex::kFemale && rng.Chance(60) ? MarriedName(rng, 1997 - age)
                                                                : FullName(rng, sex, 1997 - age);
        std::string text = '"' + Sentence(memory.text, vars, rng) + "\" (" + who + ", " +
                           std::to_string(age) + " éves)";
        // The first memory keeps the heading company; each further one is a step easier to drop.
        // With a base of 4, the eight memories of the town run from 4 to 11.
        Block& row = k == 0 ? head : article.Add(1, base_priority + k);
        row.Prose(text);
    }
}

// Collects the entries for the footer: the three nearest places, what fits the kind of place, and
// two that every place gets. The switch has no default, so a new PlaceKind would still have its
// neighbours and the two common entries but nothing of its own.
std::vector<std::string> RelatedTo(int place) {
    const Place& p = PlaceAt(place);
    std::vector<std::string> related;
    for (int near : Neighbours(place, 3)) related.push_back(PlaceEntry(near));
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

// Assembles the article of one place by calling the chapter functions in reading order. One Rng,
// seeded from the entry's name, passes through all the chapters that take it, so adding, removing
// or moving a draw, or swapping two chapters, changes the random text of everything after it. The
// chapters with anchors must all be called, since AddHeader links to each of them before they
// exist; their headings have priority 0, so the targets are not given up for room.
Article PlaceArticle(const Entry& entry, int index, uint32_t size) {
    Article article;
    article.title = entry.title;
    // An index outside the table is drawn to the nearest end, so the kEtymology lookup and the
    // chapter functions always receive a valid place number.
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
        // Each year back raises the base by 4: 1996 starts at 4, 1995 at 8 and 1990 at 28.
        // Neighbouring years overlap a little, as the items reach six above their base, so the
        // less important news of 1996 can go before the heading of 1995.
        AddNews(article, place, year, 4 * (1997 - year));
    }
    AddFooter(article, entry, RelatedTo(place));
    return article;
}

// Builds the index of all places, one linked row with population and craft and one line with the
// position and the main feature. Nothing here is random, and the list has priority 0 throughout,
// so it is printed in full whatever size the entry has.
Article PlacesOverview(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    const Editor& editor = SectionEditor(1);
    Block& intro = article.Add(0);
    intro.Line(PadTo(Coloured(4, "A KÁRVA-VÖLGY TELEPÜLÉSEI"), 64) + InlinePicture(editor.picture));
    intro.Blank();
    // The number of settlements is written out in words, so it has to be changed together with
    // kPlaceCount. The promise of alphabetical order also rests on the place table: the loop below
    // prints the places by number, the town first, and does not sort them.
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
        Block& row = article.Add(place == 0 ? 1 : 0, 0);
        // The town gets a phrase of its own, because a distance and direction from Karvonel would
        // make no sense for Karvonel itself.
        std::string where = place == 0 ? std::string("A völgy központja. ")
                                       : "Karvoneltől " + std::to_string(RoadKm(place)) +
                                             " km-re " + DirectionFromTown(place) + ". ";
        // The population is padded on the left to six characters so that the figures line up at
        // the right, which keeps "850" and "1 200" comparable down the column.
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
