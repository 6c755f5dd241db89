// Section 3: nature. The land and waters of the valley, the weather of 1997, and the
// valley's plants and animals, species by species.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Builds the nature pages. NatureArticle picks a builder by index, and each builder fills an
// Article from stored prose, fixed tables and sentence templates, opening with a breadcrumb and
// closing with a footer. Pages with varied content seed their own Rng from the entry's name, so
// what they print depends on the number and order of draws, and an added draw shifts what follows
// it. The species tables hold plain text pointers in the order name, latin, status, note. Each
// block is filled before the next one is added to the article.
struct Species {
    const char* name;
    const char* latin;
    const char* status;
    const char* note;
};

// Where in the valley a species lives, picked from the places of its kind of country.
std::string WhereIn(Rng& rng, std::initializer_list<int> places) {
    // Copied into a vector because an initializer list has no indexing. The list must not be
    // empty, since both draws below index into it.
    std::vector<int> list(places);
    // Two independent draws, so the same place can come up twice. Places 3 and 3 give one
    // adjective before "határban"; places 3 and 8 give both, joined by "és a". Both draws are made
    // either way, which keeps their number the same for each call.
    int a = list[static_cast<size_t>(rng.Below(static_cast<int>(list.size())))];
    int b = list[static_cast<size_t>(rng.Below(static_cast<int>(list.size())))];
    std::string out = std::string(PlaceAt(a).adj) + " határban";
    if (b != a) out = std::string(PlaceAt(a).adj) + " és a " + PlaceAt(b).adj + " határban";
    return out;
}

// Adds one block for each species, in table order, and after it a second block with a random
// sentence when extras are given. The place phrase "hol" is there for those extra sentences; the
// species text itself does not use it.
void SpeciesList(Article& article, const std::vector<Species>& list, Rng& rng,
                 std::initializer_list<int> places, const std::vector<std::string_view>& extras) {
    for (size_t k = 0; k < list.size(); ++k) {
        const Species& s = list[k];
        Vars vars;
        // Drawn even when extras is empty and the phrase goes unused. The mammal page goes on
        // drawing from the same rng for its game table, so skipping this step for empty extras
        // would change those figures.
        vars.Set("hol", WhereIn(rng, places));
        std::string text = std::string("(") + s.latin + ") " + s.status + ". " + s.note;
        // The first twelve species get priority 0, the rest 1 to 5 by position: k = 12 gives 1 + 2
        // = 3. Moving a row in a table can therefore change its priority too.
        Block& block = article.Add(1, k < 12 ? 0 : 1 + static_cast<int>(k % 5));
        block.Item(Coloured(2, s.name) + " ", text, 2);
        if (!extras.empty()) {
            // Extras take 6 to 8, above the 0 to 5 used for the species themselves, so the two
            // groups never share a priority.
            article.Add(0, 6 + static_cast<int>(k % 3))
                .Item("  ", Sentence(rng.Pick(extras), vars, rng), 2);
        }
    }
}

// Species holds bare pointers, so the strings Prose returns have to stay alive as long as this
// table. It is filled during static initialisation, which means Prose has to work by then.
// SpeciesArticle walks the rows twice in this order, once for the descriptions and once for the
// sightings.
const std::vector<Species> kBirds = {
    {"fehér gólya", Prose("nature.kBirds.1"), "fészkelő", Prose("nature.kBirds.2")},
    {Prose("nature.kBirds.3"), Prose("nature.kBirds.4"), Prose("nature.kBirds.5"),
     Prose("nature.kBirds.6")},
    {"szürke gém", Prose("nature.kBirds.7"), "fészkelő", Prose("nature.kBirds.8")},
    {"vörös gém", Prose("nature.kBirds.9"), Prose("nature.kBirds.10"), Prose("nature.kBirds.11")},
    {"nagy kócsag", Prose("nature.kBirds.12"), Prose("nature.kBirds.13"),
     Prose("nature.kBirds.14")},
    {"bölömbika", Prose("nature.kBirds.15"), Prose("nature.kBirds.16"), Prose("nature.kBirds.17")},
    {"tőkés réce", Prose("nature.kBirds.18"), Prose("nature.kBirds.19"), Prose("nature.kBirds.20")},
    {"böjti réce", Prose("nature.kBirds.21"), "átvonuló", Prose("nature.kBirds.22")},
    {"barátréce", Prose("nature.kBirds.23"), "fészkelő", Prose("nature.kBirds.24")},
    {"nyári lúd", "Anser anser", Prose("nature.kBirds.25"), Prose("nature.kBirds.26")},
    {"vetési lúd", Prose("nature.kBirds.27"), "téli vendég", Prose("nature.kBirds.28")},
    {"egerészölyv", "Buteo buteo", Prose("nature.kBirds.29"), Prose("nature.kBirds.30")},
    {"héja", Prose("nature.kBirds.31"), "fészkelő", Prose("nature.kBirds.32")},
    {"karvaly", Prose("nature.kBirds.33"), Prose("nature.kBirds.34"), Prose("nature.kBirds.35")},
    {Prose("nature.kBirds.36"), Prose("nature.kBirds.37"), "fészkelő", Prose("nature.kBirds.38")},
    {Prose("nature.kBirds.39"), Prose("nature.kBirds.40"), Prose("nature.kBirds.41"),
     Prose("nature.kBirds.42")},
    {"kabasólyom", Prose("nature.kBirds.43"), "fészkelő", Prose("nature.kBirds.44")},
    {"kerecsensólyom", Prose("nature.kBirds.45"), Prose("nature.kBirds.46"),
     Prose("nature.kBirds.47")},
    {"rétisas", Prose("nature.kBirds.48"), "téli vendég", Prose("nature.kBirds.49")},
    {"darázsölyv", Prose("nature.kBirds.50"), "fészkelő", Prose("nature.kBirds.51")},
    {"fácán", Prose("nature.kBirds.52"), "gyakori", Prose("nature.kBirds.53")},
    {"fogoly", Prose("nature.kBirds.54"), "megritkult", Prose("nature.kBirds.55")},
    {"fürj", Prose("nature.kBirds.56"), "fészkelő", Prose("nature.kBirds.154")},
    {"szárcsa", "Fulica atra", "fészkelő", Prose("nature.kBirds.57")},
    {"bíbic", Prose("nature.kBirds.58"), "fészkelő", Prose("nature.kBirds.59")},
    {Prose("nature.kBirds.60"), Prose("nature.kBirds.61"), "átvonuló", Prose("nature.kBirds.62")},
    {"dankasirály", Prose("nature.kBirds.63"), "átvonuló", Prose("nature.kBirds.64")},
    {Prose("nature.kBirds.65"), Prose("nature.kBirds.66"), "gyakori", Prose("nature.kBirds.67")},
    {"vadgerle", Prose("nature.kBirds.68"), "fészkelő", Prose("nature.kBirds.69")},
    {"kakukk", Prose("nature.kBirds.70"), "fészkelő", Prose("nature.kBirds.71")},
    {"gyöngybagoly", "Tyto alba", "fészkelő", Prose("nature.kBirds.72")},
    {"macskabagoly", "Strix aluco", "fészkelő", Prose("nature.kBirds.73")},
    {Prose("nature.kBirds.74"), "Asio otus", "fészkelő", Prose("nature.kBirds.75")},
    {"kuvik", Prose("nature.kBirds.76"), "fészkelő", Prose("nature.kBirds.77")},
    {"uhu", "Bubo bubo", "igen ritka", Prose("nature.kBirds.78")},
    {"sarlósfecske", "Apus apus", "fészkelő", Prose("nature.kBirds.79")},
    {"jégmadár", Prose("nature.kBirds.80"), "fészkelő", Prose("nature.kBirds.81")},
    {"gyurgyalag", Prose("nature.kBirds.82"), "fészkelő", Prose("nature.kBirds.83")},
    {"búbosbanka", "Upupa epops", "fészkelő", Prose("nature.kBirds.84")},
    {"szalakóta", Prose("nature.kBirds.85"), Prose("nature.kBirds.86"), Prose("nature.kBirds.87")},
    {"zöld küllő", Prose("nature.kBirds.88"), "fészkelő", Prose("nature.kBirds.89")},
    {Prose("nature.kBirds.90"), Prose("nature.kBirds.91"), "fészkelő", Prose("nature.kBirds.92")},
    {Prose("nature.kBirds.93"), Prose("nature.kBirds.94"), "gyakori", Prose("nature.kBirds.95")},
    {Prose("nature.kBirds.96"), Prose("nature.kBirds.97"), Prose("nature.kBirds.98"),
     Prose("nature.kBirds.99")},
    {Prose("nature.kBirds.100"), Prose("nature.kBirds.101"), "fészkelő",
     Prose("nature.kBirds.102")},
    {"molnárfecske", Prose("nature.kBirds.103"), "fészkelő", Prose("nature.kBirds.104")},
    {Prose("nature.kBirds.105"), Prose("nature.kBirds.106"), "fészkelő",
     Prose("nature.kBirds.107")},
    {"vörösbegy", Prose("nature.kBirds.108"), Prose("nature.kBirds.109"),
     Prose("nature.kBirds.110")},
    {"fülemüle", Prose("nature.kBirds.111"), "fészkelő", Prose("nature.kBirds.112")},
    {Prose("nature.kBirds.113"), Prose("nature.kBirds.114"), "fészkelő",
     Prose("nature.kBirds.115")},
    {"fekete rigó", Prose("nature.kBirds.116"), "gyakori", Prose("nature.kBirds.117")},
    {"énekes rigó", Prose("nature.kBirds.118"), "fészkelő", Prose("nature.kBirds.119")},
    {"nádirigó", Prose("nature.kBirds.120"), "fészkelő", Prose("nature.kBirds.121")},
    {"barátposzáta", Prose("nature.kBirds.122"), "fészkelő", Prose("nature.kBirds.123")},
    {"széncinege", "Parus major", "gyakori", Prose("nature.kBirds.124")},
    {"kék cinege", Prose("nature.kBirds.125"), "gyakori", Prose("nature.kBirds.126")},
    {"csuszka", Prose("nature.kBirds.127"), "fészkelő", Prose("nature.kBirds.128")},
    {"sárgarigó", Prose("nature.kBirds.129"), "fészkelő", Prose("nature.kBirds.130")},
    {Prose("nature.kBirds.131"), Prose("nature.kBirds.132"), "fészkelő",
     Prose("nature.kBirds.133")},
    {"szajkó", Prose("nature.kBirds.134"), "gyakori", Prose("nature.kBirds.135")},
    {"holló", Prose("nature.kBirds.136"), Prose("nature.kBirds.137"), Prose("nature.kBirds.138")},
    {"seregély", Prose("nature.kBirds.139"), "gyakori", Prose("nature.kBirds.140")},
    {"erdei pinty", Prose("nature.kBirds.141"), "gyakori", Prose("nature.kBirds.142")},
    {"tengelic", Prose("nature.kBirds.143"), "fészkelő", Prose("nature.kBirds.144")},
    {"meggyvágó", Prose("nature.kBirds.145"), "fészkelő", Prose("nature.kBirds.146")},
    {"citromsármány", Prose("nature.kBirds.147"), "gyakori", Prose("nature.kBirds.148")},
    {"fenyőrigó", Prose("nature.kBirds.149"), "téli vendég", Prose("nature.kBirds.150")},
    {"csonttollú", Prose("nature.kBirds.151"), Prose("nature.kBirds.152"),
     Prose("nature.kBirds.153")},
};

// The 4 is the number of fields in Species and has to change together with the struct, here and in
// the three tables further down.
const std::vector<Species> kTrees = ProseTable<Species, 4>("nature.trees");

// Each row needs all four fields. A shorter one would still compile but leave its last pointers
// null, and SpeciesList joins them into a std::string, which a null pointer does not allow.
const std::vector<Species> kPlants = {
    {Prose("nature.kPlants.1"), Prose("nature.kPlants.2"), "védett", Prose("nature.kPlants.3")},
    {"leánykökörcsin", Prose("nature.kPlants.4"), "védett", Prose("nature.kPlants.5")},
    {"hóvirág", Prose("nature.kPlants.6"), "védett", Prose("nature.kPlants.7")},
    {Prose("nature.kPlants.8"), Prose("nature.kPlants.9"), "védett", Prose("nature.kPlants.10")},
    {"kockásliliom", Prose("nature.kPlants.11"), Prose("nature.kPlants.12"),
     Prose("nature.kPlants.13")},
    {"turbánliliom", Prose("nature.kPlants.14"), "védett", Prose("nature.kPlants.15")},
    {Prose("nature.kPlants.16"), Prose("nature.kPlants.17"), "védett", Prose("nature.kPlants.18")},
    {"farkasboroszlán", Prose("nature.kPlants.19"), "védett", Prose("nature.kPlants.20")},
    {Prose("nature.kPlants.21"), Prose("nature.kPlants.22"), "védett", Prose("nature.kPlants.23")},
    {"agárkosbor", Prose("nature.kPlants.24"), "védett", Prose("nature.kPlants.25")},
    {Prose("nature.kPlants.26"), Prose("nature.kPlants.27"), "védett", Prose("nature.kPlants.28")},
    {Prose("nature.kPlants.29"), Prose("nature.kPlants.30"), "védett", Prose("nature.kPlants.31")},
    {"méhbangó", Prose("nature.kPlants.32"), "védett", Prose("nature.kPlants.33")},
    {"pókbangó", Prose("nature.kPlants.34"), Prose("nature.kPlants.35"),
     Prose("nature.kPlants.36")},
    {"árvalányhaj", Prose("nature.kPlants.37"), "védett", Prose("nature.kPlants.38")},
    {Prose("nature.kPlants.39"), Prose("nature.kPlants.40"), "védett", Prose("nature.kPlants.74")},
    {"kornistárnics", Prose("nature.kPlants.41"), "védett", Prose("nature.kPlants.42")},
    {Prose("nature.kPlants.43"), Prose("nature.kPlants.44"), "védett", Prose("nature.kPlants.45")},
    {Prose("nature.kPlants.46"), "Iris pumila", "védett", Prose("nature.kPlants.47")},
    {Prose("nature.kPlants.48"), Prose("nature.kPlants.49"), "védett", Prose("nature.kPlants.50")},
    {Prose("nature.kPlants.51"), Prose("nature.kPlants.52"), "védett", Prose("nature.kPlants.53")},
    {Prose("nature.kPlants.54"), Prose("nature.kPlants.55"), Prose("nature.kPlants.56"),
     Prose("nature.kPlants.57")},
    {Prose("nature.kPlants.58"), Prose("nature.kPlants.59"), "védett", Prose("nature.kPlants.60")},
    {Prose("nature.kPlants.61"), Prose("nature.kPlants.62"), "védett", Prose("nature.kPlants.63")},
    {Prose("nature.kPlants.64"), Prose("nature.kPlants.65"), "gyakori", Prose("nature.kPlants.66")},
    {Prose("nature.kPlants.67"), Prose("nature.kPlants.68"), "gyakori", Prose("nature.kPlants.69")},
    {"medvehagyma", Prose("nature.kPlants.70"), "gyakori", Prose("nature.kPlants.71")},
    {"gyöngyvirág", Prose("nature.kPlants.72"), "gyakori", Prose("nature.kPlants.73")},
};

const std::vector<Species> kMushrooms = ProseTable<Species, 4>("nature.mushrooms");

const std::vector<Species> kFishes = ProseTable<Species, 4>("nature.fishes");

const std::vector<Species> kMammals = ProseTable<Species, 4>("nature.mammals");

// ---------------------------------------------------------------------------------------

Article Geography(const Entry& entry) {
    // Nothing on this page is drawn at random, so it needs no Rng: the text is settled by the
    // stored prose and the heights below.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("nature.Geography.1")));
    intro.Prose(Prose("nature.Geography.2"));
    // A static local, so these texts are looked up on the first call and kept, while the array of
    // hills below is rebuilt on each call.
    static const std::vector<std::pair<const char*, const char*>> kChapters = {
        {Prose("nature.Geography.3"), Prose("nature.Geography.4")},
        {"Talajok", Prose("nature.Geography.5")},
        {"Éghajlat", Prose("nature.Geography.6")},
        {"Tájegységek", Prose("nature.Geography.7")},
    };
    for (const auto& [title, text] : kChapters) article.Heading(title, 1, 0).Prose(text);
    Block& hills = article.Heading(Prose("nature.Geography.8"), 1, 0);
    // The heights are written from highest to lowest, 684 m down to 238 m. Nothing sorts them, so
    // a new hill has to be put in its place by hand.
    const std::pair<const char*, int> kHills[] = {
        {Prose("nature.Geography.9"), 684},  {Prose("nature.Geography.10"), 542},
        {Prose("nature.Geography.11"), 498}, {Prose("nature.Geography.12"), 471},
        {Prose("nature.Geography.13"), 412}, {Prose("nature.Geography.14"), 356},
        {Prose("nature.Geography.15"), 291}, {Prose("nature.Geography.16"), 265},
        {Prose("nature.Geography.17"), 238}};
    // The name is padded to 40 columns and the height to 7 from the left, so the figures line up
    // on the right; "684 m" takes five of the seven.
    for (const auto& [name, height] : kHills)
        hills.Line("  " + PadTo(name, 40) + PadLeft(std::to_string(height) + " m", 7));
    AddFooter(article, entry, {"B2-03-01.TXT", "B2-03-10.TXT", "B2-01.TXT"});
    return article;
}

Article Waters(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // The generator is local, so pages built earlier do not affect its draws. The stream sentences
    // use it first, then the mills, then the water levels, so a change to the streams can also
    // alter the mills and levels.
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("nature.Waters.1")));
    intro.Prose(Prose("nature.Waters.2"));
    Block& table = article.Heading(Prose("nature.Waters.3"), 1, 0);
    // Four column widths, then one flag per column, set to 1 on the two numeric columns, km and
    // vízgyűjtő. The rows below must keep to four cells in this order.
    Table t{{14, 4, 9, 35}, {0, 1, 1, 0}, 0};
    table.Line(t.Top());
    table.Line(t.Row({"patak", "km", "vízgyűjtő", "forrása"}));
    table.Line(t.Separator());
    for (const Stream& s : Streams()) {
        std::string source = s.source;
        // A source wider than its 35 columns is cut at the first comma. Without a comma, find
        // returns npos and substr keeps the whole text. This works on a copy, so the stream's own
        // section below still gives the full source.
        if (Width(source) > 35) source = source.substr(0, source.find(','));
        table.Line(t.Row(
            {s.name, std::to_string(s.length_km), std::to_string(s.basin_km2) + " km²", source}));
    }
    table.Line(t.Bottom());
    for (const Stream& s : Streams()) {
        std::string villages;
        for (int place = 0; place < kPlaceCount; ++place) {
            // Streams are matched by address, so StreamOf has to return a reference to the very
            // elements that Streams hands out; an equal copy would not match. The villages come
            // out in order of place number, and a stream with no place leaves the list empty.
            if (&StreamOf(place) == &s)
                villages += std::string(villages.empty() ? "" : ", ") + PlaceAt(place).name;
        }
        Vars vars;
        // One set of values serves both sentences of this stream, the one under the heading and
        // the one in the priority 2 block after it.
        vars.Set("nev", s.name)
            .Set("hossz", std::to_string(s.length_km))
            .Set("forras", s.source)
            .Set("falvak", villages);
        Block& block = article.Heading(s.name, 1, 0);
        block.Prose(Sentence(Prose("nature.Waters.4"), vars, rng));
        // The general sentence is made first and then replaced for this one stream, so any draws
        // it needs still take place and later text does not shift. The new text goes straight into
        // the block's last part and is converted with ToCodePage on the way. Wrapping the name in
        // a string_view compares characters, not pointers.
        if (std::string_view(s.name) == "Kárva")
            block.parts.back().text = ToCodePage(
                "A Kárva a Bükkös-tető alatti Kárva-forrásnál, 612 méter magasan ered, és 64 "
                "kilométer után Zsombék alatt ömlik a Nagy-érbe. Partján fekvő települések: " +
                villages + Prose("nature.Waters.5"));
        article.Add(1, 2).Prose(Sentence(Prose("nature.Waters.6"), vars, rng));
    }
    Block& mills = article.Heading(Prose("nature.Waters.7"), 1, 1);
    mills.Prose(Prose("nature.Waters.8"));
    // One place number for each of the twelve mills, repeated where a place has several: 17 has
    // three and 15 has two. The loop bound of 12 is written out separately, so the two must change
    // together.
    const int kMillPlaces[] = {17, 17, 17, 15, 15, 0, 13, 1, 7, 12, 21, 26};
    for (int k = 0; k < 12; ++k) {
        int place = kMillPlaces[k];
        // State, year and name are drawn in separate statements to fix their order. Inside the
        // long expression below it would be left open, since the operands of + may be evaluated in
        // any order.
        std::string_view state = rng.Pick({"lebontották", Prose("nature.Waters.9"), "romos",
                                           "működőképes", "műemlék", Prose("nature.Waters.10")});
        int built = rng.Range(1720, 1880);
        std::string mill = Surname(rng) + "-malom";
        article.Add(0, 2).Line("  · " + PadTo(mill, 22) + PadTo(PlaceAt(place).name, 18) +
                               "épült " + std::to_string(built) + ", " + std::string(state));
    }
    Block& levels = article.Heading(Prose("nature.Waters.11"), 1, 2);
    // Eight columns, the same as the start of the rows below: two spaces, a four-digit year, two
    // spaces. With twelve cells of 5, a line comes to 68 columns.
    std::string header = "  év    ";
    static const char* const kAbbrev[12] = {"jan", "febr", "márc",  "ápr", "máj", "jún",
                                            "júl", "aug",  "szept", "okt", "nov", "dec"};
    for (int m = 0; m < 12; ++m) header += PadLeft(kAbbrev[m], 5);
    levels.Line(header);
    for (int year = 1988; year <= 1997; ++year) {
        std::string row = "  " + std::to_string(year) + "  ";
        for (int m = 0; m < 12; ++m) {
            // A base value for each month, to which the draw adds -30 to 40. January runs from 62
            // to 132, and the extremes are 31 in September and 202 in April, so three digits fit
            // the cell of 5 and leave a gap.
            static constexpr int kBase[12] = {92, 105, 148, 162, 121, 98, 80, 66, 61, 68, 84, 95};
            row += PadLeft(std::to_string(kBase[m] + rng.Range(-30, 40)), 5);
        }
        levels.Line(row);
    }
    AddFooter(article, entry, {"B2-02-17.TXT", "B2-03-07.TXT", "B2-04-01.TXT"});
    return article;
}

// Goes through the days of each month twice, first for the totals in the summary and then for the
// daily table. The figures come from WeatherOn; the rng serves only the sentence templates.
Article Weather1997(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("nature.Weather1997.1")));
    intro.Prose(
        "A karvoneli meteorológiai állomás napi mérései alapján havonként "
        "összefoglaljuk az elmúlt év időjárását. A táblázatokban a napi legmagasabb és "
        "legalacsonyabb hőmérséklet (°C) és a csapadék (mm) szerepel; a hosszabb "
        "távú adatokat a " +
        Link("B2-09-04.TXT", Prose("nature.Weather1997.2")) + " közli.");
    for (int m = 1; m <= 12; ++m) {
        int days = DaysInMonth(1997, m);
        // Temperatures and rain are counted in tenths, so 300 is 30.0 °C. The starting values
        // stand for 100 degrees below and above zero, beyond real weather, which lets the first
        // day replace both.
        int high = -1000, low = 1000, rain = 0, rainy = 0, frost = 0, hot = 0;
        long sum = 0;
        for (int d = 1; d <= days; ++d) {
            DayWeather w = WeatherOn(1997, m, d);
            high = std::max(high, w.high);
            low = std::min(low, w.low);
            rain += w.rain;
            // A day counts as rainy from the first tenth of a millimetre. Frost needs a low under
            // zero, so exactly 0 is not counted, while a high of exactly 30.0 °C does count as
            // hot.
            rainy += w.rain > 0 ? 1 : 0;
            frost += w.low < 0 ? 1 : 0;
            hot += w.high >= 300 ? 1 : 0;
            // The day's mean is taken in whole tenths, and the month's mean is later divided the
            // same way, both rounding towards zero. A high of 253 and a low of 118 give 371 / 2 =
            // 185, which is 18.5 °C.
            sum += (w.high + w.low) / 2;
        }
        Vars vars;
        // The mean, maximum and minimum keep their tenths, but the month's rain is cut to whole
        // millimetres: 437 tenths are given as 43.
        vars.Set("honap", kMonthNames[m - 1])
            .Set("kozep", Tenths(static_cast<int>(sum / days)))
            .Set("max", Tenths(high))
            .Set("min", Tenths(low))
            .Set("csap", std::to_string(rain / 10))
            .Set("esos", std::to_string(rainy))
            .Set("fagy", std::to_string(frost))
            .Set("hoseg", std::to_string(hot));
        Block& head = article.Heading(Capitalize(kMonthNames[m - 1]), 1, 0);
        std::string text = Sentence(Prose("nature.Weather1997.3"), vars, rng);
        // A month without frost leaves this sentence out instead of reporting zero days, and the
        // next line does the same for hot days.
        if (frost > 0) text += ' ' + Sentence(Prose("nature.Weather1997.4"), vars, rng);
        if (hot > 0) text += ' ' + Sentence(Prose("nature.Weather1997.5"), vars, rng);
        head.Prose(text);
        Block& table = article.Add(1, 1);
        std::string line;
        for (int d = 1; d <= days; ++d) {
            // Asks for the day again instead of keeping it from the first pass, so the table
            // agrees with the summary only as long as WeatherOn gives the same answer for the same
            // date.
            DayWeather w = WeatherOn(1997, m, d);
            char cell[40];
            // The strings made by Tenths live until the end of this statement, long enough for
            // snprintf to read them; keeping their c_str pointers in variables would leave them
            // dangling. A dry day gets a blank rain cell. With figures of the expected width a
            // cell takes 20 columns.
            std::snprintf(cell, sizeof cell, "%2d. %5s %5s %4s", d, Tenths(w.high).c_str(),
                          Tenths(w.low).c_str(), w.rain > 0 ? Tenths(w.rain).c_str() : "");
            line += PadTo(cell, 26);
            // Three cells of 26 make a line of 78 columns. The second condition writes out an
            // unfinished last line: 31 days give ten full lines and one with a single day.
            if (d % 3 == 0 || d == days) {
                table.Line(line);
                line.clear();
            }
        }
    }
    AddFooter(article, entry, {"B2-09-04.TXT", "B2-03-12.TXT"});
    return article;
}

// Builds the species pages. Indexes 3 to 7 have their own cases, and whatever else arrives here
// falls to the default, the mammals. Each case adds an introduction and a list, and the birds,
// fishes and mammals have a further section after it.
Article SpeciesArticle(const Entry& entry, int index) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, UpperCase(entry.title)));
    // Sentences for the second block under a species. This set and the two after it are static, so
    // they are looked up once, on the first call for whichever species page comes first. Trees,
    // fishes and mammals pass an empty list and get no such block.
    static const std::vector<std::string_view> kBirdExtras = {
        Prose("nature.SpeciesArticle.1"),
        Prose("nature.SpeciesArticle.2"),
        Prose("nature.SpeciesArticle.3"),
    };
    static const std::vector<std::string_view> kPlantExtras = {
        Prose("nature.SpeciesArticle.4"),
        Prose("nature.SpeciesArticle.5"),
    };
    static const std::vector<std::string_view> kMushroomExtras = {
        Prose("nature.SpeciesArticle.6"),
        Prose("nature.SpeciesArticle.7"),
    };
    switch (index) {
        case 3:
            intro.Prose(Prose("nature.SpeciesArticle.8"));
            // The numbers in braces are places for WhereIn to choose from, so each must be valid
            // for PlaceAt. Writing a number twice would make that place come up more often.
            SpeciesList(article, kBirds, rng, {16, 28, 25, 8, 3, 1, 22, 0}, kBirdExtras);
            article.Heading(Prose("nature.SpeciesArticle.9"), 1, 0);
            // A second pass adds two to seven sightings per bird. These draws come after those of
            // the list, so a new row in kBirds changes the sightings of the other birds as well.
            for (size_t k = 0; k < kBirds.size(); ++k) {
                int count = rng.Range(2, 7);
                std::string text;
                for (int i = 0; i < count; ++i) {
                    int month = rng.Range(1, 12);
                    std::string observer = AnyName(rng, rng.Range(1935, 1980));
                    int birds = rng.Range(1, 40);
                    int place = rng.Range(0, kPlaceCount - 1);
                    // The day is drawn after the month because its upper limit depends on it: for
                    // February 1997 the range stops at 28. Named variables also fix the order of
                    // the draws, which the joined expression below would leave open.
                    int day = rng.Range(1, DaysInMonth(1997, month));
                    // Sightings are joined with semicolons in the order they were drawn, not by
                    // date. The closing full stop is added once, after the loop.
                    text += (i > 0 ? "; " : "") + std::string(kMonthShort[month - 1]) + " " +
                            std::to_string(day) + ". " + PlaceAt(place).name + ", " +
                            std::to_string(birds) + " pd. (" + observer + ")";
                }
                // Priorities run from 3 to 6 by position in the table: k = 5 gives 3 + 1 = 4.
                article.Add(0, 3 + static_cast<int>(k % 4))
                    .Item("  " + Coloured(2, kBirds[k].name) + ": ", text + ".", 4);
            }
            break;
        case 4:
            intro.Prose(Prose("nature.SpeciesArticle.10"));
            SpeciesList(article, kTrees, rng, {3, 8, 9, 25, 7, 20, 6}, {});
            break;
        case 5:
            intro.Prose(Prose("nature.SpeciesArticle.11"));
            SpeciesList(article, kPlants, rng, {23, 16, 3, 28, 5, 9}, kPlantExtras);
            break;
        case 6:
            intro.Prose(Prose("nature.SpeciesArticle.12"));
            SpeciesList(article, kMushrooms, rng, {3, 8, 9, 25, 7}, kMushroomExtras);
            break;
        case 7:
            intro.Prose(Prose("nature.SpeciesArticle.13"));
            // The places drawn for the fishes leave no trace on the page: there are no extras to
            // name them, and the size limits that follow are fixed text.
            SpeciesList(article, kFishes, rng, {28, 16, 17, 15, 1}, {});
            {
                Block& rules = article.Heading(Prose("nature.SpeciesArticle.14"), 1, 0);
                const char* kRules[][3] = {{"csuka", Prose("nature.SpeciesArticle.15"), "40 cm"},
                                           {"süllő", Prose("nature.SpeciesArticle.16"), "30 cm"},
                                           {"ponty", Prose("nature.SpeciesArticle.17"), "30 cm"},
                                           {"harcsa", Prose("nature.SpeciesArticle.18"), "60 cm"},
                                           {"compó", Prose("nature.SpeciesArticle.19"), "25 cm"},
                                           {"márna", Prose("nature.SpeciesArticle.20"), "40 cm"},
                                           {Prose("nature.SpeciesArticle.21"),
                                            Prose("nature.SpeciesArticle.22"), "22 cm"}};
                // The name and the middle column are padded to 18 and 24 columns so that the
                // smallest sizes start at the same point in each line.
                for (const auto& rule : kRules) {
                    rules.Line("  " + PadTo(rule[0], 18) + PadTo(rule[1], 24) +
                               "legkisebb méret: " + rule[2]);
                }
                rules.Prose(Prose("nature.SpeciesArticle.23"));
            }
            break;
        default:
            intro.Prose(Prose("nature.SpeciesArticle.24"));
            SpeciesList(article, kMammals, rng, {25, 8, 3, 9, 2, 28}, {});
            {
                Block& game = article.Heading(Prose("nature.SpeciesArticle.25"), 1, 0);
                // Six columns, one for the name and five for the years 1993 to 1997. The loop
                // below adds five values to the name, and the two have to agree.
                Table t{{10, 6, 6, 6, 6, 6}, {0, 1, 1, 1, 1, 1}, 2};
                game.Line(t.Top());
                game.Line(t.Row({"vadfaj", "1993", "1994", "1995", "1996", "1997"}));
                game.Line(t.Separator());
                const std::pair<const char*, int> kGame[] = {
                    {"gímszarvas", 140}, {"őz", 320},     {"vaddisznó", 410},
                    {"róka", 260},       {"fácán", 2100}, {"mezei nyúl", 680}};
                for (const auto& [name, base] : kGame) {
                    std::vector<std::string> row = {name};
                    // Each year is drawn on its own at 80 to 125 per cent of the base, so no trend
                    // carries over from one year to the next. The product comes before the
                    // division because whole numbers drop the fraction: a base of 140 gives 112 to
                    // 175, whereas 80 / 100 on its own would be 0.
                    for (int y = 0; y < 5; ++y)
                        row.push_back(std::to_string(base * rng.Range(80, 125) / 100));
                    game.Line(t.Row(row));
                }
                game.Line(t.Bottom());
            }
            break;
    }
    AddFooter(article, entry, {"B2-03-11.TXT", "B2-03-09.TXT"});
    return article;
}

Article Trails(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("nature.Trails.1")));
    intro.Prose(Prose("nature.Trails.2"));
    static const std::vector<std::string_view> kColours = {"kék", "piros", "zöld", "sárga"};
    static const std::vector<std::string_view> kShapes = {"sáv", "kereszt", "háromszög", "kör",
                                                          "négyzet"};
    static const std::vector<std::string_view> kLegs = {
        Prose("nature.Trails.3"), Prose("nature.Trails.4"), Prose("nature.Trails.5"),
        Prose("nature.Trails.6"), Prose("nature.Trails.7"), Prose("nature.Trails.8"),
    };
    int trail_no = 0;
    // One trail starts from each even place number; odd places can appear only as later stops.
    for (int start = 0; start < kPlaceCount; start += 2) {
        std::vector<int> route = {start};
        int current = start;
        // Up to three legs, each to the first neighbour not yet on the route, so a trail never
        // visits a place twice. If the neighbours offered have all been visited, the leg adds
        // nothing and the route stays shorter than four places.
        for (int leg = 0; leg < 3; ++leg) {
            for (int next : Neighbours(current, 5)) {
                if (std::find(route.begin(), route.end(), next) == route.end()) {
                    route.push_back(next);
                    // Changing current does not disturb the loop, because its list of neighbours
                    // was fetched before it began. The break then ends the leg after a single
                    // step.
                    current = next;
                    break;
                }
            }
        }
        int km = 0;
        std::string way;
        for (size_t k = 0; k < route.size(); ++k) {
            // The length is the sum of the road distances between successive stops; the first stop
            // has no leg before it.
            if (k > 0) km += RoadKmBetween(route[k - 1], route[k]);
            way += (k == 0 ? "" : " - ") + std::string(PlaceAt(route[k]).name);
        }
        // The colour changes with each trail and the shape after every four, which gives 20
        // different marks before they repeat. Trail 5 has colour 5 % 4 = 1 and shape 5 / 4 = 1, so
        // "piros kereszt"; trail 20 is "kék sáv" again, like trail 0.
        std::string mark = std::string(kColours[static_cast<size_t>(trail_no % 4)]) + " " +
                           std::string(kShapes[static_cast<size_t>(trail_no / 4 % 5)]);
        Block& block = article.Heading(way, 1, trail_no < 6 ? 0 : 1 + trail_no % 4);
        // Walking time is reckoned at 4 km an hour: whole hours from km / 4, then 15 minutes for
        // each kilometre left over. 18 km gives 4 hours and 2 * 15 = 30 minutes.
        block.Line("  Jelzés: " + mark + "   Hossz: " + std::to_string(km) + " km   Menetidő: " +
                   std::to_string(km / 4) + " óra " + std::to_string(km % 4 * 15) + " perc");
        Vars vars;
        std::string text;
        // Three separate picks from the same list, so a sentence can come up more than once. Vars
        // is left empty, so the texts in kLegs cannot count on values such as the place or the
        // length.
        for (int k = 0; k < 3; ++k) {
            if (k > 0) text += ' ';
            text += Sentence(rng.Pick(kLegs), vars, rng);
        }
        // Describes the second stop, so the route needs at least two places: on the first leg
        // Neighbours has to offer one other than the start.
        text += " Útközben: " + std::string(PlaceAt(route[1]).feature);
        block.Prose(text);
        ++trail_no;
    }
    AddFooter(article, entry, {"B2-03-11.TXT", "B2-03-00.TXT"});
    return article;
}

Article Springs(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("nature.Springs.1")));
    intro.Prose(Prose("nature.Springs.2"));
    static const std::vector<std::string_view> kSpringNames = {
        "Csermely-forrás", "Kárva-forrás", "Remete-kút",    Prose("nature.Springs.3"),
        "Hideg-kút",       "Vadász-kút",   "Pásztor-kút",   "Bükki-forrás",
        "Büdös-kút",       "Szentkút",     "Hármas-forrás", "Rózsa-forrás",
        "Cseppkő-forrás",  "Nyíres-kút",   "Öreg-kút",      "Borvíz-kút"};
    article.Heading("Források", 1, 0);
    for (size_t k = 0; k < kSpringNames.size(); ++k) {
        int place = rng.Range(0, kPlaceCount - 1);
        Vars vars;
        SetPlaceVars(vars, place);
        // The chained Set calls run from left to right, so the litres are drawn before the
        // degrees, and both are in vars before Sentence starts. Vars is new for each spring, so
        // nothing carries over from the one before.
        std::string text = Sentence(Prose("nature.Springs.4"),
                                    vars.Set("liter", std::to_string(rng.Range(4, 160)))
                                        .Set("fok", std::to_string(rng.Range(9, 13))),
                                    rng);
        // The first spring also gets the feature text of place 4, whatever place was drawn for it.
        // This goes by position, so a different name put first in the list would receive it
        // instead.
        if (k == 0) text = std::string(PlaceAt(4).feature) + " " + text;
        // The first eight springs get priority 0 and the other eight 1 to 3: k = 8 gives 1 + 2 =
        // 3.
        article.Add(1, k < 8 ? 0 : 1 + static_cast<int>(k % 3))
            .Item(Coloured(2, std::string(kSpringNames[k])) + ": ", text, 2);
    }
    article.Heading("Barlangok", 1, 0);
    const std::pair<const char*, const char*> kCaves[] = {
        {Prose("nature.Springs.5"), Prose("nature.Springs.6")},
        {Prose("nature.Springs.7"), Prose("nature.Springs.8")},
        {Prose("nature.Springs.9"), Prose("nature.Springs.10")},
        {Prose("nature.Springs.11"), Prose("nature.Springs.12")},
    };
    // The caves, like the quarries after them, are fixed text and draw nothing, so they can be
    // edited without changing the springs.
    for (const auto& [name, text] : kCaves)
        article.Add(1, 0).Item(Coloured(2, name) + ": ", text, 2);
    article.Heading(Prose("nature.Springs.13"), 1, 0);
    const std::pair<const char*, const char*> kQuarries[] = {
        {Prose("nature.Springs.14"), Prose("nature.Springs.15")},
        {Prose("nature.Springs.16"), Prose("nature.Springs.17")},
        {Prose("nature.Springs.18"), Prose("nature.Springs.19")},
        {Prose("nature.Springs.20"), Prose("nature.Springs.21")},
    };
    for (const auto& [name, text] : kQuarries)
        article.Add(1, 0).Item(Coloured(2, name) + ": ", text, 2);
    AddFooter(article, entry, {"B2-03-00.TXT", "B2-01-04.TXT", "B2-08-01.TXT"});
    return article;
}

Article Protected(const Entry& entry) {
    // No Rng here: the areas and rules are fixed, and their order on the page is the order in
    // which they are written below.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("nature.Protected.1")));
    intro.Prose(Prose("nature.Protected.2") + Link("TILOS.PCX", Prose("nature.Protected.3")) +
                ").");
    const std::pair<const char*, const char*> kAreas[] = {
        {Prose("nature.Protected.4"), Prose("nature.Protected.5")},
        {Prose("nature.Protected.6"), Prose("nature.Protected.7")},
        {Prose("nature.Protected.8"), Prose("nature.Protected.9")},
        {Prose("nature.Protected.10"), Prose("nature.Protected.11")},
        {Prose("nature.Protected.12"), Prose("nature.Protected.13")},
        {Prose("nature.Protected.14"), Prose("nature.Protected.15")},
    };
    for (const auto& [name, text] : kAreas) article.Heading(name, 1, 0).Prose(text);
    Block& rules = article.Heading(Prose("nature.Protected.16"), 1, 0);
    for (const char* rule : {Prose("nature.Protected.17"), Prose("nature.Protected.18"),
                             Prose("nature.Protected.19"), Prose("nature.Protected.20"),
                             Prose("nature.Protected.21"), Prose("nature.Protected.22")}) {
        // Two character pointers cannot be added together, so the rule is made a std::string
        // first.
        rules.Line("  · " + std::string(rule));
    }
    rules.Line("  Természetvédelmi őr: Harmat Lajos, Fenyvesd, telefon: 395-118");
    AddFooter(article, entry, {"B2-03-05.TXT", "B2-03-03.TXT", "B2-04-07.TXT"});
    return article;
}

Article Garden(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("nature.Garden.1")));
    intro.Prose(Prose("nature.Garden.2"));
    struct Task {
        const char* area;
        std::vector<std::string_view> tasks;
    };
    // Optional closing sentences, shared by all five areas of the garden.
    static const std::vector<std::string_view> kWhy = {
        Prose("nature.Garden.3"),
        Prose("nature.Garden.4"),
        Prose("nature.Garden.5"),
    };
    // Same order as the five lists of kTasks below, since the index a ties an area to its tasks. A
    // new area needs an entry in both and a higher loop bound.
    const char* kAreas[] = {"Zöldségeskert", "Gyümölcsös", "Szőlő", "Virágoskert", "Ház körül"};
    for (int m = 1; m <= 12; ++m) {
        Block& head = article.Heading(Capitalize(kMonthNames[m - 1]), 1, 0);
        Vars vars;
        // The month is set here and stays in vars for the task sentences of that month.
        head.Prose(Sentence(Prose("nature.Garden.6"),
                            vars.Set("honap", Capitalize(kMonthNames[m - 1])), rng));
        for (int a = 0; a < 5; ++a) {
            std::string text;
            // Two or three tasks per area. Each is picked from the full list, so an area can
            // repeat a sentence.
            int count = rng.Range(2, 3);
            for (int k = 0; k < count; ++k) {
                // Being static, the lists are built once, the first time this point is reached,
                // although they stand in the innermost loop.
                static const std::vector<std::string_view> kTasks[5] = {
                    {Prose("nature.Garden.7"), Prose("nature.Garden.8"), Prose("nature.Garden.9"),
                     Prose("nature.Garden.10"), Prose("nature.Garden.11"),
                     Prose("nature.Garden.12")},
                    {Prose("nature.Garden.13"), Prose("nature.Garden.14"),
                     Prose("nature.Garden.15"), Prose("nature.Garden.16"),
                     Prose("nature.Garden.17"), Prose("nature.Garden.18")},
                    {Prose("nature.Garden.19"), Prose("nature.Garden.20"),
                     Prose("nature.Garden.21"), Prose("nature.Garden.22"),
                     Prose("nature.Garden.23"), Prose("nature.Garden.24")},
                    {Prose("nature.Garden.25"), Prose("nature.Garden.26"),
                     Prose("nature.Garden.27"), Prose("nature.Garden.28"),
                     Prose("nature.Garden.29"), Prose("nature.Garden.30")},
                    {Prose("nature.Garden.31"), Prose("nature.Garden.32"),
                     Prose("nature.Garden.33"), Prose("nature.Garden.34"),
                     Prose("nature.Garden.35"), Prose("nature.Garden.36")}};
                if (k > 0) text += ' ';
                text += Sentence(rng.Pick(kTasks[a]), vars, rng);
            }
            // The test is made for each area, but a sentence is picked only when it succeeds, so
            // changing the 35 can shift the text of later areas and months.
            if (rng.Chance(35)) {
                text += ' ';
                text += Sentence(rng.Pick(kWhy), vars, rng);
            }
            // The first two areas get priority 0 and the others 3, 4 and 5, from 1 + a.
            article.Add(0, a < 2 ? 0 : 1 + a)
                .Item("  " + Coloured(2, std::string(kAreas[a]) + ": "), text, 4);
        }
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-07-03.TXT"});
    return article;
}

}  // namespace

// Maps the index within the section to a builder. Indexes 3 to 8 have no case here and reach
// SpeciesArticle through the default, which then chooses the species; an index beyond 12 takes the
// same way and ends at the mammals. The size has no influence on the page.
Article NatureArticle(const Entry& entry, int index, uint32_t size) {
    (void)size;
    switch (index) {
        case 0: return Geography(entry);
        case 1: return Waters(entry);
        case 2: return Weather1997(entry);
        case 9: return Trails(entry);
        case 10: return Springs(entry);
        case 11: return Protected(entry);
        case 12: return Garden(entry);
        default: return SpeciesArticle(entry, index);
    }
}

}  // namespace karvonel::demo::text
