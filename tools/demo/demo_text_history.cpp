// Section 2: local history. Each article has its own chapters of prose and a data appendix
// of the kind that local historians publish: registers, name lists, tables, chronologies.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Builds one local history article for a catalogue entry: breadcrumb, title and intro, chapters, a
// data appendix, a source note and a footer. HistoryArticle picks a Topic by index and hands the
// same index to Appendix, so a topic's position in the table and its switch case must stay in
// step. The appendix functions write blocks straight into the Article and return nothing. One
// generator seeded from the entry name runs through chapters, appendix and source note, so adding,
// removing or moving a draw changes the text that follows it. Some long lists use their own
// generator seeded by place name, which keeps them apart from that stream.
struct Chapter {
    // Bare pointers, here and in the other fields of these two structs: the text must stay alive
    // as long as the static table that holds them.
    const char* heading;
    const char* text;  // a phrase template
};

// The chapters are optional. The last topic has none, and its article goes straight from the intro
// to the appendix.
struct Topic {
    // Unlike the chapter text, this goes to the page as it stands and does not pass through
    // Sentence, so it is no place for a template.
    const char* intro;
    std::vector<Chapter> chapters;
};

// The chapters of the twenty articles, in the order of their entries.
const std::vector<Topic>& Topics() {
    // Built on the first call and shared afterwards. HistoryArticle indexes it after clamping to
    // 0-19, so it must hold at least twenty topics, and moving one means moving its case in
    // Appendix as well.
    static const std::vector<Topic> kTopics = {
        // 00 archaeology
        {Prose("history.Topics.1"),
         {{Prose("history.Topics.2"), Prose("history.Topics.3")},
          {Prose("history.Topics.4"), Prose("history.Topics.5")},
          {Prose("history.Topics.6"), Prose("history.Topics.7")},
          {Prose("history.Topics.8"), Prose("history.Topics.9")}}},
        // 01 Árpád age
        {Prose("history.Topics.10"),
         {{Prose("history.Topics.11"), Prose("history.Topics.12")},
          {Prose("history.Topics.13"), Prose("history.Topics.14")},
          {Prose("history.Topics.15"), Prose("history.Topics.16")},
          {Prose("history.Topics.17"), Prose("history.Topics.18")}}},
        // 02 castle
        {Prose("history.Topics.19"),
         {{"Az építés", Prose("history.Topics.20")},
          {"Urai", Prose("history.Topics.21")},
          {"Ostromok", Prose("history.Topics.22")},
          {"A romok", Prose("history.Topics.23")}}},
        // 03 Turkish era
        {Prose("history.Topics.24"),
         {{Prose("history.Topics.25"), Prose("history.Topics.26")},
          {Prose("history.Topics.27"), Prose("history.Topics.28")},
          {Prose("history.Topics.29"), Prose("history.Topics.30")},
          {Prose("history.Topics.31"), Prose("history.Topics.32")}}},
        // 04 Rákóczi
        {Prose("history.Topics.33"),
         {{"A felkelés", Prose("history.Topics.34")},
          {Prose("history.Topics.35"), Prose("history.Topics.36")},
          {Prose("history.Topics.37"), Prose("history.Topics.38")}}},
        // 05 resettlement
        {Prose("history.Topics.39"),
         {{"A telepítés", Prose("history.Topics.40")},
          {Prose("history.Topics.41"), Prose("history.Topics.42")},
          {Prose("history.Topics.43"), Prose("history.Topics.44")}}},
        // 06 guilds
        {Prose("history.Topics.45"),
         {{Prose("history.Topics.46"), Prose("history.Topics.47")},
          {Prose("history.Topics.48"), Prose("history.Topics.49")},
          {"A vásárok", Prose("history.Topics.50")}}},
        // 07 1848
        {Prose("history.Topics.51"),
         {{Prose("history.Topics.52"), Prose("history.Topics.53")},
          {Prose("history.Topics.54"), Prose("history.Topics.55")},
          {Prose("history.Topics.56"), Prose("history.Topics.57")}}},
        // 08 railway
        {Prose("history.Topics.58"),
         {{"Az építés", Prose("history.Topics.59")},
          {Prose("history.Topics.60"), Prose("history.Topics.61")},
          {"A vasút ma", Prose("history.Topics.62")}}},
        // 09 WWI
        {Prose("history.Topics.63"),
         {{"A bevonulás", Prose("history.Topics.64")},
          {"A frontokon", Prose("history.Topics.65")},
          {Prose("history.Topics.66"), Prose("history.Topics.67")}}},
        // 10 interwar
        {Prose("history.Topics.68"),
         {{Prose("history.Topics.69"), Prose("history.Topics.70")},
          {Prose("history.Topics.71"), Prose("history.Topics.72")},
          {Prose("history.Topics.73"), Prose("history.Topics.74")}}},
        // 11 WWII
        {Prose("history.Topics.75"),
         {{"A fronton", Prose("history.Topics.76")},
          {Prose("history.Topics.77"), Prose("history.Topics.78")},
          {Prose("history.Topics.79"), Prose("history.Topics.80")}}},
        // 12 land reform and co-operatives
        {Prose("history.Topics.81"),
         {{Prose("history.Topics.82"), Prose("history.Topics.83")},
          {Prose("history.Topics.84"), Prose("history.Topics.85")},
          {Prose("history.Topics.86"), Prose("history.Topics.87")}}},
        // 13 1956
        {Prose("history.Topics.88"),
         {{Prose("history.Topics.89"), Prose("history.Topics.90")},
          {Prose("history.Topics.91"), Prose("history.Topics.92")},
          {"A megtorlás", Prose("history.Topics.93")}}},
        // 14 council era
        {Prose("history.Topics.94"),
         {{"A tanácsok", Prose("history.Topics.95")},
          {"Beruházások", Prose("history.Topics.96")},
          {Prose("history.Topics.97"), Prose("history.Topics.98")}}},
        // 15 rendszerváltás
        {Prose("history.Topics.99"),
         {{Prose("history.Topics.100"), Prose("history.Topics.101")},
          {Prose("history.Topics.102"), Prose("history.Topics.103")},
          {Prose("history.Topics.104"), Prose("history.Topics.105")}}},
        // 16 privileges
        {Prose("history.Topics.106"),
         {{Prose("history.Topics.107"), Prose("history.Topics.108")},
          {Prose("history.Topics.109"), Prose("history.Topics.110")},
          {Prose("history.Topics.111"), Prose("history.Topics.112")}}},
        // 17 floods
        {Prose("history.Topics.113"),
         {{Prose("history.Topics.114"), Prose("history.Topics.115")},
          {Prose("history.Topics.116"), Prose("history.Topics.117")},
          {"Aszályok", Prose("history.Topics.118")}}},
        // 18 family names
        {Prose("history.Topics.119"),
         {{Prose("history.Topics.120"), Prose("history.Topics.121")},
          {"Névváltozások", Prose("history.Topics.122")}}},
        // 19 chronology
        {Prose("history.Topics.123"), {}},
    };
    return kTopics;
}

// ---------------------------------------------------------------------------------------
// Appendices

void WarDead(Article& article, bool second_war) {
    // The names come from WarDeadOf rather than from a generator in this function, so the war
    // chosen by the flag and the place settle the list. The count in the heading is the size of
    // that same vector and agrees with the names below it.
    for (int place = 0; place < kPlaceCount; ++place) {
        std::vector<std::string> names = WarDeadOf(place, second_war);
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, PlaceAt(place).name) + " (" + std::to_string(names.size()) + " név)");
        // The second argument of Add is the rank at which a block gives way when room is short: 0
        // stays, higher goes first. Here k = 0-2 gets 0, k = 3 gets 1, k = 4-7 gets 2 and k = 8-11
        // gets 3.
        for (size_t k = 0; k < names.size(); ++k) {
            // The first names of every village stay; the later ones go first when the
            // entry is short of room, so that every village keeps its place.
            article.Add(0, k < 3 ? 0 : static_cast<int>(1 + k / 4)).Item("  ", names[k], 6);
        }
    }
}

// Writes a headed name list for the places old enough to be taxed in 1715. Household numbers are
// scaled down from the 1870 population, and the names are drawn afresh from the article's
// generator.
void TaxRoll(Article& article, Rng& rng) {
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // A place first mentioned after 1715 cannot stand in that year's roll. Skipping it before
        // the first draw means it uses nothing from the generator.
        if (p.first_mention > 1715) continue;
        // With 1400 people and a divisor of 50 this gives 28 households. The floor of 3 keeps a
        // tiny village from showing none.
        int heads = std::max(3, PopulationIn(place, 1870) / rng.Range(45, 70));
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, p.name) +
                  Coloured(0, " (1715: " + std::to_string(heads) + " háztartás; 1720: " +
                                  std::to_string(heads * rng.Range(13, 19) / 10) + ")"));
        std::string list;
        // Half as many names again as the 1715 households: 28 households give 42 names, and the
        // minimum of 3 gives 4 because the division rounds down.
        for (int k = 0; k < heads * 3 / 2; ++k) {
            if (k > 0) list += ", ";
            list += FullName(rng, Sex::kMale, 1680);
            // Only some names carry a status or trade. The second draw happens just when the first
            // succeeds, so the number of draws differs from name to name.
            if (rng.Chance(15))
                list += " " + std::string(rng.Pick(
                                  {"özv.", "zsellér", "molnár", "kovács", "bíró", "pásztor"}));
        }
        article.Add(0, 1).Prose(list + ".");
    }
}

// Takes the guards from GuardsOf and draws nothing itself, so calling it leaves the generator of
// the calling case where it was.
void GuardRoll(Article& article) {
    for (int place = 0; place < kPlaceCount; ++place) {
        std::vector<std::string> guards = GuardsOf(place);
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, PlaceAt(place).name) + " nemzetőrei (" +
                  std::to_string(guards.size()) + " fő)");
        std::string list;
        for (size_t k = 0; k < guards.size(); ++k) list += (k > 0 ? ", " : "") + guards[k];
        // Ranks run 1, 2, 3, 1, ... by place, so shortening removes lists spread over the whole
        // valley instead of those at its end. The headings have rank 0 and stay.
        article.Add(0, 1 + place % 3).Prose(list + ".");
    }
}

// Writes count short charter summaries dated between from and to. A summary is put together from a
// date, a place of issue, an issuer and an act template with its variables filled in.
void Regesta(Article& article, Rng& rng, int from, int to, int count) {
    // Holds views, not copies, so the texts behind them must outlive the table. The issuer is
    // capitalised when it is used because it opens the sentence; entries may therefore start in
    // lower case.
    static const std::vector<std::string_view> kIssuers = {
        Prose("history.Regesta.1"),  Prose("history.Regesta.2"),  Prose("history.Regesta.3"),
        Prose("history.Regesta.4"),  Prose("history.Regesta.5"),  Prose("history.Regesta.6"),
        Prose("history.Regesta.7"),  Prose("history.Regesta.8"),  Prose("history.Regesta.9"),
        Prose("history.Regesta.10"), Prose("history.Regesta.11"), "a nádor"};
    static const std::vector<std::string_view> kActs = {
        Prose("history.Regesta.12"), Prose("history.Regesta.13"), Prose("history.Regesta.14"),
        Prose("history.Regesta.15"), Prose("history.Regesta.16"), Prose("history.Regesta.17"),
        Prose("history.Regesta.18"), Prose("history.Regesta.19"), Prose("history.Regesta.20"),
        Prose("history.Regesta.21"), Prose("history.Regesta.22"), Prose("history.Regesta.23"),
    };
    // The article is part of the entry, since Hungarian uses \"a\" or \"az\" by the sound that
    // follows. A new family needs the right one here.
    static const std::vector<std::string_view> kFamilies = {"a Kárvai", "a Rozsnyai", "a Dévay",
                                                            "az Ormai", "a Berényi",  "a Csepregi"};
    // All the years are drawn first and sorted, so the summaries run in year order while the other
    // details are drawn one by one in the loop below.
    std::vector<int> years;
    for (int k = 0; k < count; ++k) years.push_back(rng.Range(from, to));
    std::sort(years.begin(), years.end());
    for (int k = 0; k < count; ++k) {
        Vars vars;
        // Indices start at 1, so place 0 is never the subject of a charter here. These names must
        // match the placeholders used in the act templates.
        vars.Set("hely", PlaceAt(rng.Range(1, kPlaceCount - 1)).name)
            .Set("hely2", PlaceAt(rng.Range(1, kPlaceCount - 1)).name)
            .Set("csalad", std::string(rng.Pick(kFamilies)));
        // Must stay within 1-12, because month - 1 indexes the month names just below.
        int month = rng.Range(1, 12);
        // The day limit is taken from one fixed year, 1500, whatever year the summary bears, so
        // the length of February does not vary from entry to entry.
        std::string date = std::to_string(years[static_cast<size_t>(k)]) + ". " +
                           kMonthNames[month - 1] + " " +
                           std::to_string(rng.Range(1, DaysInMonth(1500, month))) + ".";
        std::string where = std::string(
            rng.Pick({"Buda", "Visegrád", "Karvonel", "Kárva", "Pozsony", "Esztergom", "Eger"}));
        std::string_view witnesses = rng.Chance(40) ? Prose("history.Regesta.25") : "";
        // Expanded before the issuer is picked. Swapping the two statements would change which
        // texts come out for the same seed.
        std::string act = Expand(rng.Pick(kActs), vars, rng);
        std::string text = Capitalize(std::string(rng.Pick(kIssuers))) + " " + act +
                           Prose("history.Regesta.24") + std::string(witnesses) + ".)";
        // The first six summaries have rank 0. After that k = 6 and 7 get 1, k = 8-15 get 2, and
        // in a run of 48 the last ones get 6 and give way first.
        article.Add(1, k < 6 ? 0 : 1 + k / 8)
            .Item(Coloured(2, date + " " + where + ".") + " ", text, 4);
    }
}

void FirstMentions(Article& article) {
    Table table{{18, 6, 16}, {0, 1, 0}, 2};
    Block& block = article.Add(1, 0);
    block.Line(Prose("history.FirstMentions.1"));
    block.Line(table.Top());
    block.Line(table.Row({"település", "év", "névalak"}));
    block.Line(table.Separator());
    // Sorts indices rather than places, so the shared world data stays in its own order and
    // PlaceAt can still be used with the result.
    std::vector<int> order;
    for (int i = 0; i < kPlaceCount; ++i) order.push_back(i);
    // The stable sort keeps places with the same first year in place order, which makes the table
    // the same on each run.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return PlaceAt(a).first_mention < PlaceAt(b).first_mention;
    });
    for (int i : order) {
        const Place& p = PlaceAt(i);
        block.Line(table.Row({p.name, std::to_string(p.first_mention), p.old_form}));
    }
    block.Line(table.Bottom());
}

// Invents three tax counts for each place known by 1550. One base number is drawn for 1570, and
// the two later columns are fractions of it or show the place as deserted.
void Defters(Article& article, Rng& rng) {
    Table table{{18, 9, 9, 10}, {0, 1, 1, 1}, 2};
    Block& block = article.Add(1, 0);
    block.Line(Prose("history.Defters.1"));
    block.Line(table.Top());
    block.Line(table.Row({"település", "1570", "1590", "1660"}));
    block.Line(table.Separator());
    for (int i = 0; i < kPlaceCount; ++i) {
        const Place& p = PlaceAt(i);
        if (p.first_mention > 1550) continue;
        // Turns zero or less into \"puszta\". That covers a place struck out by chance and also
        // small numbers that round down to nothing: 1 * 8 / 10 is 0.
        auto cell = [](int base) {
            return base <= 0 ? std::string("puszta") : std::to_string(base);
        };
        // 1800 people in 1870 and a divisor of 60 give a base of 30. A factor of 8 then shows 24
        // for 1590, and a factor of 5 shows 15 for 1660.
        int base = PopulationIn(i, 1870) / rng.Range(45, 90);
        // The cells sit in a braced list, which C++ evaluates from left to right, so the draws for
        // 1590 come before those for 1660. As plain function arguments their order would not be
        // fixed.
        block.Line(
            table.Row({p.name, cell(base), cell(rng.Chance(30) ? 0 : base * rng.Range(5, 11) / 10),
                       cell(rng.Chance(45) ? 0 : base * rng.Range(3, 8) / 10)}));
    }
    block.Line(table.Bottom());
}

// Fills the years 1302 to 1552 with consecutive terms of office. The number of entries is not set
// beforehand; it follows from the lengths drawn.
void Castellans(Article& article, Rng& rng) {
    Block& head = article.Add(1, 0);
    head.Line(Coloured(2, Prose("history.Castellans.1")));
    int year = 1302;
    int k = 0;
    // Ends because a term is at least 6 years long, so year grows on each pass. With a term of 10
    // and a gap of 2, an entry 1302-1312 is followed by one starting in 1314.
    while (year < 1552) {
        int until = year + rng.Range(6, 24);
        std::string name = FullName(rng, Sex::kMale, 1300);
        // Only the printed end is cut to 1552. A term from 1545 to 1560 appears as 1545-1552, and
        // the uncut end then takes year past the limit and stops the loop.
        article.Add(0, k < 4 ? 0 : 1 + k / 4)
            .Item("  " + std::to_string(year) + "-" + std::to_string(std::min(until, 1552)) + "  ",
                  name + (rng.Chance(30) ? " és " + FullName(rng, Sex::kMale, 1300) : ""), 13);
        // Must use the uncut end. A gap of 0 lets the next holder start in the year the last one
        // left.
        year = until + rng.Range(0, 3);
        ++k;
    }
}

// Writes one block per guild with its founding year, followed by a list of invented masters with a
// year beside each name.
void Guilds(Article& article, Rng& rng) {
    struct Guild {
        const char* name;
        // Also the lower bound for the masters' years, which start 20 years later and run to 1870.
        // A guild founded after 1850 would turn that range upside down; the latest here is 1795,
        // giving 1815-1870.
        int founded;
    };
    static const Guild kGuilds[] = {
        {"csizmadiák", 1563},
        {"vargák", 1598},
        {"szűcsök", 1612},
        {"szabók", 1627},
        {Prose("history.Guilds.1"), 1648},
        {"takácsok", 1661},
        {"molnárok", 1683},
        {"fazekasok", 1702},
        {"mészárosok", 1718},
        {Prose("history.Guilds.2"), 1741},
        {"gombkötők", 1756},
        {"szíjgyártók", 1769},
        {"kötélverők", 1788},
        {"asztalosok", 1795},
    };
    for (const Guild& guild : kGuilds) {
        Block& block = article.Add(1, 0);
        block.Line(Coloured(4, "A " + std::string(guild.name) + " céhe") +
                   " (céhlevél: " + std::to_string(guild.founded) + ")");
        std::string masters;
        int count = rng.Range(6, 14);
        for (int k = 0; k < count; ++k) {
            if (k > 0) masters += ", ";
            // Years are drawn independently and not sorted, so the masters appear in the order
            // drawn, not by date.
            int year = rng.Range(guild.founded + 20, 1870);
            masters += FullName(rng, Sex::kMale, 1750) + " (" + std::to_string(year) + ")";
        }
        // Rank 1 lets the masters go while the guild's heading, with rank 0, keeps its place.
        article.Add(0, 1).Item("  Ismert mesterei: ", masters + ".", 4);
    }
}

// Writes a table of the stops with passenger figures for two years, then a dated list of railway
// events. The first block is finished before the second one is added.
void Stations(Article& article, Rng& rng) {
    struct Stop {
        int place;
        // Measured from place 0, with negative values for the stops on the other side of it.
        int km;
    };
    // The place numbers are indices for PlaceAt and must be valid there. Rows are printed in this
    // order, not sorted by distance.
    static constexpr Stop kStops[] = {{0, 0},  {17, 3},  {13, 7},  {21, 11},  {26, 15},
                                      {1, 17}, {28, 21}, {15, -4}, {12, -10}, {7, -16}};
    Table table{{18, 6, 9, 9}, {0, 1, 1, 1}, 2};
    Block& block = article.Add(1, 0);
    block.Line(Prose("history.Stations.1"));
    block.Line(table.Top());
    block.Line(table.Row({"állomás", "km", "1913", "1996"}));
    block.Line(table.Separator());
    for (const Stop& stop : kStops) {
        int people = PopulationIn(stop.place, 1910);
        // Adding 16 moves the zero point to the stop at -16, so no distance prints as negative:
        // that stop shows 0, place 0 shows 16 and the farthest shows 37. A stop beyond -16 would
        // need a larger shift.
        block.Line(table.Row({PlaceAt(stop.place).name, std::to_string(stop.km + 16),
                              Thousands(people * rng.Range(18, 30)),
                              Thousands(people * rng.Range(9, 20))}));
    }
    block.Line(table.Bottom());
    Block& years = article.Add(1, 0);
    years.Line(Coloured(2, Prose("history.Stations.2")));
    const std::pair<int, const char*> kDates[] = {
        {1883, Prose("history.Stations.3")},  {1885, Prose("history.Stations.4")},
        {1887, Prose("history.Stations.5")},  {1899, Prose("history.Stations.6")},
        {1912, Prose("history.Stations.7")},  {1944, Prose("history.Stations.8")},
        {1946, Prose("history.Stations.9")},  {1968, Prose("history.Stations.10")},
        {1974, Prose("history.Stations.11")}, {1987, Prose("history.Stations.12")},
        {1996, Prose("history.Stations.13")},
    };
    // These lines share rank 2, so the heading above them and the table outlast them when the
    // entry is shortened.
    for (const auto& [year, text] : kDates) {
        article.Add(0, 2).Item("  " + std::to_string(year) + "  ", text, 8);
    }
}

// Derives claimants and land handed out from the 1941 population. With 1000 people, a divisor of
// 10 gives 100 claimants and a factor of 5 gives 500 hold.
void LandReform(Article& article, Rng& rng) {
    Table table{{18, 8, 9, 8}, {0, 1, 1, 1}, 2};
    Block& block = article.Add(1, 0);
    block.Line(Prose("history.LandReform.1"));
    block.Line(table.Top());
    block.Line(table.Row({"település", "igénylő", "kiosztott", "tsz"}));
    // A second header row holding the units and the rest of a column title, because the columns
    // are too narrow for both on one line. It has to come before the separator.
    block.Line(table.Row({"", "", "hold", "alakult"}));
    block.Line(table.Separator());
    for (int i = 0; i < kPlaceCount; ++i) {
        int people = PopulationIn(i, 1941);
        block.Line(table.Row({PlaceAt(i).name, std::to_string(people / rng.Range(9, 16)),
                              Thousands(people * rng.Range(3, 9) / 10),
                              std::to_string(rng.Range(1949, 1961))}));
    }
    block.Line(table.Bottom());
}

// Lists only the council chairmen out of the holders that HeadsOf returns, joined in the order
// they come. Nothing is drawn here.
void CouncilHeads(Article& article) {
    for (int i = 0; i < kPlaceCount; ++i) {
        std::string list;
        for (const Office& office : HeadsOf(i)) {
            // Compared by its exact text, so a change to this role name in the world data would
            // empty the lists.
            if (office.role != "tanácselnök") continue;
            if (!list.empty()) list += "; ";
            list += office.name + " (" + std::to_string(office.from) + "-" +
                    std::to_string(office.to) + ")";
        }
        // Places 0-5 have rank 0, 6-11 get 2 and 12-17 get 3. A place with no chairman still gets
        // its line.
        article.Add(1, i < 6 ? 0 : 1 + i / 6)
            .Item(Coloured(4, PlaceAt(i).name) + ": ", list + ".", 4);
    }
}

// Works out a result for each place from its 1990 population: voters, turnout, votes cast, then a
// split among the candidates. With 1000 people and 50% turnout there are 780 voters, 390 votes and
// 3 candidates.
void Elections1990(Article& article, Rng& rng) {
    for (int i = 0; i < kPlaceCount; ++i) {
        int voters = PopulationIn(i, 1990) * 78 / 100;
        int turnout = rng.Range(38, 71);
        int votes = voters * turnout / 100;
        // Two candidates at least, one more for every full 700 people, and five at most: 699
        // people give 2, 700 give 3, and 2100 or more give 5.
        int candidates = std::min(5, 2 + PopulationIn(i, 1990) / 700);
        std::vector<int> shares;
        // Votes not yet given out. It reaches zero after the last candidate, so the shares add up
        // exactly to the votes cast.
        int left = votes;
        for (int c = 0; c < candidates; ++c) {
            // Each candidate takes 30-60% of what is left and the last takes the rest, which
            // absorbs the rounding. From 390 votes, 50% gives 195, 40% of the remaining 195 gives
            // 78, and the last gets 117.
            int share = c + 1 == candidates ? left : left * rng.Range(30, 60) / 100;
            shares.push_back(share);
            left -= share;
        }
        // Reverse iterators sort from largest to smallest, so the shares above become 195, 117,
        // 78. Without this the winner, printed first, could have fewer votes than a rival.
        std::sort(shares.rbegin(), shares.rend());
        Block& block = article.Add(1, i < 8 ? 0 : 1 + i / 8);
        block.Line(Coloured(4, PlaceAt(i).name) +
                   Coloured(0, " - választópolgár: " + Thousands(voters) +
                                   ", részvétel: " + std::to_string(turnout) + "%"));
        for (int c = 0; c < candidates; ++c) {
            // The top share goes to the mayor that MayorOf gives for 1990, so the winner agrees
            // with that function. The other candidates are invented on the spot.
            std::string name =
                c == 0 ? MayorOf(i, 1990) : FullName(rng, Sex::kMale, rng.Range(1930, 1960));
            // Repeated entries act as weights: three of the winner's five choices are independent.
            // The other candidates draw from a different list without that weighting.
            std::string party =
                c == 0
                    ? std::string(rng.Pick({"független", "független", "MDF", "FKGP", "független"}))
                    : std::string(rng.Pick(
                          {"független", "MSZP", "SZDSZ", "Fidesz", "KDNP", "MDF", "FKGP"}));
            // The numbers are the columns at which name, party and votes start. The name has 30
            // characters before the party column begins.
            block.Line(Columns(
                {{4, name},
                 {34, party},
                 {50, PadLeft(Thousands(shares[static_cast<size_t>(c)]), 6) + " szavazat"}}));
        }
    }
}

// Writes one sentence per flood year, set at a random place. The years combine an irregular random
// series with a few that have to appear.
void FloodChronicle(Article& article, Rng& rng) {
    static const std::vector<std::string_view> kFloods = {
        Prose("history.FloodChronicle.1"), Prose("history.FloodChronicle.2"),
        Prose("history.FloodChronicle.3"), Prose("history.FloodChronicle.4"),
        Prose("history.FloodChronicle.5"), Prose("history.FloodChronicle.6"),
        Prose("history.FloodChronicle.7"), Prose("history.FloodChronicle.8"),
        Prose("history.FloodChronicle.9"),
    };
    std::vector<int> years;
    // The step is redrawn on each pass, so the gaps vary between 3 and 9 years and the number of
    // floods depends on the draws.
    for (int y = 1700; y <= 1997; y += rng.Range(3, 9)) years.push_back(y);
    // These years appear whatever the random series gives. One of them may already be in the list,
    // which is why duplicates are removed below.
    for (int must : {1813, 1845, 1879, 1913, 1940, 1965}) years.push_back(must);
    std::sort(years.begin(), years.end());
    // unique only removes neighbours that are equal, so it needs the sort before it; erase then
    // cuts off the leftover tail.
    years.erase(std::unique(years.begin(), years.end()), years.end());
    for (size_t k = 0; k < years.size(); ++k) {
        Vars vars;
        int place = rng.Range(0, kPlaceCount - 1);
        SetPlaceVars(vars, place);
        // Takes the first neighbour, so the place must have at least one. It is set after the
        // place's own variables so that this value is the one that stands.
        vars.Set("hely2", PlaceAt(Neighbours(place, 1)[0]).name);
        // Each fourth year has rank 0 and the others spread over 1-7, so a shortened chronicle
        // thins out along its whole length instead of losing its end. For example k = 4 gets 0, k
        // = 5 gets 6 and k = 7 gets 1.
        article.Add(1, k % 4 == 0 ? 0 : 1 + static_cast<int>(k % 7))
            .Item(Coloured(2, std::to_string(years[k])) + "  ",
                  Sentence(rng.Pick(kFloods), vars, rng), 6);
    }
}

// Gives a meaning for each listed family name, plus an invented first appearance in the valley and
// a number of families bearing it today.
void FamilyNames(Article& article, Rng& rng) {
    struct Origin {
        const char* pattern;
    };
    // The order matters: entries are printed as listed and the first ten have rank 0, so the names
    // to be kept belong at the top.
    static const std::vector<std::pair<std::string_view, std::string_view>> kMeanings = {
        {"Nagy", Prose("history.FamilyNames.1")},
        {"Kovács", Prose("history.FamilyNames.2")},
        {"Tóth", Prose("history.FamilyNames.3")},
        {"Szabó", Prose("history.FamilyNames.4")},
        {"Horváth", Prose("history.FamilyNames.5")},
        {"Varga", Prose("history.FamilyNames.6")},
        {"Kiss", Prose("history.FamilyNames.7")},
        {"Molnár", Prose("history.FamilyNames.8")},
        {"Németh", Prose("history.FamilyNames.9")},
        {"Farkas", Prose("history.FamilyNames.10")},
        {"Balogh", Prose("history.FamilyNames.11")},
        {"Papp", Prose("history.FamilyNames.12")},
        {"Takács", Prose("history.FamilyNames.13")},
        {"Juhász", Prose("history.FamilyNames.14")},
        {"Mészáros", Prose("history.FamilyNames.15")},
        {"Fekete", Prose("history.FamilyNames.16")},
        {"Fehér", Prose("history.FamilyNames.17")},
        {"Szűcs", Prose("history.FamilyNames.18")},
        {"Kocsis", Prose("history.FamilyNames.19")},
        {"Fazekas", Prose("history.FamilyNames.20")},
        {"Kárvai", Prose("history.FamilyNames.21")},
        {"Rozsnyai", Prose("history.FamilyNames.22")},
        {"Dévai", Prose("history.FamilyNames.23")},
        {"Ormai", Prose("history.FamilyNames.24")},
        {"Fenyvesi", Prose("history.FamilyNames.25")},
        {"Bodor", Prose("history.FamilyNames.26")},
        {"Csordás", Prose("history.FamilyNames.27")},
        {"Kántor", Prose("history.FamilyNames.28")},
        {"Nádas", Prose("history.FamilyNames.29")},
        {"Sebők", Prose("history.FamilyNames.30")},
        {"Harmat", Prose("history.FamilyNames.31")},
        {"Rigó", Prose("history.FamilyNames.32")},
        {"Csonka", Prose("history.FamilyNames.33")},
        {"Kerekes", Prose("history.FamilyNames.34")},
        {"Vadász", Prose("history.FamilyNames.35")},
        {"Halász", Prose("history.FamilyNames.36")},
        {"Pásztor", Prose("history.FamilyNames.37")},
        {"Bognár", Prose("history.FamilyNames.38")},
        {"Szekeres", Prose("history.FamilyNames.39")},
        {"Lovas", Prose("history.FamilyNames.40")},
        {"Kardos", Prose("history.FamilyNames.41")},
        {"Deák", Prose("history.FamilyNames.42")},
        {"Király", Prose("history.FamilyNames.43")},
        {"Bíró", Prose("history.FamilyNames.44")},
        {"Katona", Prose("history.FamilyNames.45")},
        {"Hegedűs", Prose("history.FamilyNames.46")},
        {"Szarka", Prose("history.FamilyNames.47")},
        {"Galambos", Prose("history.FamilyNames.48")},
        {"Mátrai", Prose("history.FamilyNames.49")},
        {"Hollós", Prose("history.FamilyNames.50")},
        {"Pataki", Prose("history.FamilyNames.51")},
        {"Tarján", Prose("history.FamilyNames.52")},
        {"Ecsedi", Prose("history.FamilyNames.53")},
        {"Endrődi", Prose("history.FamilyNames.54")},
        {"Zágoni", Prose("history.FamilyNames.55")},
        {"Hauser", Prose("history.FamilyNames.56")},
        {"Mayer", Prose("history.FamilyNames.57")},
        {"Schmidt", Prose("history.FamilyNames.58")},
        {"Ulmann", Prose("history.FamilyNames.59")},
    };
    for (size_t k = 0; k < kMeanings.size(); ++k) {
        const auto& [name, meaning] = kMeanings[k];
        int place = rng.Range(0, kPlaceCount - 1);
        // Raised to 1450 here and cut to 1780 when printed. A place first mentioned in 1332 with
        // 40 added gives 1372, shown as 1450; 1715 with 100 added gives 1815, shown as 1780.
        int year = std::max(PlaceAt(place).first_mention + rng.Range(10, 120), 1450);
        // These four names are tied to place 26 and to the years 1724-1736. The comparison goes by
        // text, so a name respelt in the table must be respelt here too, or it falls back to a
        // random place and year.
        if (name == "Hauser" || name == "Mayer" || name == "Schmidt" || name == "Ulmann") {
            place = 26;
            year = 1724 + rng.Range(0, 12);
        }
        std::string text = std::string(meaning) +
                           ". Első előfordulása a völgyben: " + PlaceAt(place).name + ", " +
                           std::to_string(std::min(year, 1780)) + ". Ma " +
                           std::to_string(rng.Range(3, 60)) + " család viseli.";
        // Names 0-9 have rank 0, 10-19 get 2, 20-29 get 3 and so on, so the end of the list gives
        // way first.
        article.Add(1, k < 10 ? 0 : 1 + static_cast<int>(k) / 10)
            .Item(Coloured(4, std::string(name)) + "  ", text, 4);
    }
}

// Merges fixed events with facts gathered from the world functions for each place into one list by
// year. It draws nothing from the generator, so its content depends only on the table and those
// functions.
void Chronology(Article& article, Rng& rng) {
    struct Event {
        int year;
        // Owns its text, because many entries are put together at run time from temporary strings.
        std::string text;
    };
    // These need not be in order, since everything is sorted later. Their place ahead of the
    // village events does matter: in a shared year they are printed first.
    std::vector<Event> events = {
        {1190, Prose("history.Chronology.1")},
        {1241, Prose("history.Chronology.2")},
        {1247, Prose("history.Chronology.3")},
        {1270, Prose("history.Chronology.4")},
        {1332, Prose("history.Chronology.5")},
        {1371, Prose("history.Chronology.6")},
        {1409, Prose("history.Chronology.7")},
        {1483, Prose("history.Chronology.8")},
        {1552, Prose("history.Chronology.9")},
        {1563, Prose("history.Chronology.10")},
        {1605, Prose("history.Chronology.11")},
        {1686, Prose("history.Chronology.12")},
        {1703, Prose("history.Chronology.13")},
        {1715, Prose("history.Chronology.14")},
        {1724, Prose("history.Chronology.15")},
        {1754, Prose("history.Chronology.16")},
        {1767, Prose("history.Chronology.17")},
        {1787, Prose("history.Chronology.18")},
        {1813, Prose("history.Chronology.19")},
        {1831, Prose("history.Chronology.20")},
        {1848, Prose("history.Chronology.21")},
        {1872, Prose("history.Chronology.22")},
        {1887, Prose("history.Chronology.23")},
        {1896, Prose("history.Chronology.24")},
        {1902, Prose("history.Chronology.25")},
        {1914, Prose("history.Chronology.26")},
        {1928, Prose("history.Chronology.27")},
        {1944, Prose("history.Chronology.28")},
        {1945, "földreform"},
        {1946, Prose("history.Chronology.29")},
        {1950, Prose("history.Chronology.30")},
        {1956, Prose("history.Chronology.31")},
        {1961, Prose("history.Chronology.32")},
        {1970, Prose("history.Chronology.33")},
        {1987, Prose("history.Chronology.34")},
        {1990, Prose("history.Chronology.35")},
        {1995, Prose("history.Chronology.36")},
        {1997, Prose("history.Chronology.37")},
    };
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        events.push_back(
            {p.first_mention, std::string(p.name) + " első említése (" + p.old_form + ")"});
        events.push_back({p.church_year, std::string(p.name) + Prose("history.Chronology.38")});
        // The same facts the village articles and the calendar tell.
        for (const Society& society : SocietiesOf(place)) {
            events.push_back(
                {society.founded, std::string(p.name) + ": megalakul a " + society.name});
        }
        std::vector<Office> teachers = TeachersOf(place);
        // front() on an empty vector is undefined, so a place without teachers adds no school
        // event. Only the first teacher's starting year is used.
        if (!teachers.empty()) {
            events.push_back(
                {teachers.front().from, std::string(p.name) + Prose("history.Chronology.39")});
        }
        events.push_back(
            {LightYearOf(place), std::string(p.name) + Prose("history.Chronology.40")});
        for (const PastEvent& past : PastEventsOf(place)) events.push_back({past.year, past.text});
        for (const Person& person : NotablesOf(place)) {
            events.push_back({person.born, "születik " + std::string(p.in) + " " + person.name +
                                               " " + person.occupation});
        }
    }
    // Compares years only. Being stable, it leaves events of the same year in the order they were
    // added: fixed ones first, then by place.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.year < b.year; });
    for (size_t k = 0; k < events.size(); ++k) {
        // Each third event has rank 0 and the rest get 2, 3, 5, 6, 8 or 9 in a repeating pattern,
        // so cuts are spread over all the centuries.
        article.Add(0, k % 3 == 0 ? 0 : 1 + static_cast<int>(k % 9))
            .Item("  " + PadTo(std::to_string(events[k].year), 6), events[k].text, 8);
    }
    (void)rng;
}

// Writes the data part that belongs to the topic with this index. The cases share the article's
// generator, and the order of calls within a case is also the order on the page.
void Appendix(Article& article, int index, Rng& rng) {
    // Gives the headings rank 0, so a heading stays when lists under it are cut. The block that
    // Heading returns is not needed here.
    auto heading = [&article](std::string_view text) { article.Heading(text, 1, 0); };
    switch (index) {
        case 0: {
            heading(Prose("history.Appendix.1"));
            static const std::vector<std::string_view> kPeriods = {Prose("history.Appendix.2"),
                                                                   Prose("history.Appendix.3"),
                                                                   Prose("history.Appendix.4"),
                                                                   Prose("history.Appendix.5"),
                                                                   "kelta telep",
                                                                   Prose("history.Appendix.6"),
                                                                   Prose("history.Appendix.7"),
                                                                   Prose("history.Appendix.8"),
                                                                   Prose("history.Appendix.9"),
                                                                   Prose("history.Appendix.10")};
            static const std::vector<std::string_view> kFinds = {
                Prose("history.Appendix.11"), Prose("history.Appendix.12"),
                Prose("history.Appendix.13"), Prose("history.Appendix.14"),
                Prose("history.Appendix.15"), Prose("history.Appendix.16"),
                Prose("history.Appendix.17"), Prose("history.Appendix.18"),
                Prose("history.Appendix.19"), "ezüstpénzek"};
            for (int place = 0; place < kPlaceCount; ++place) {
                // One to three sites per place. The first has rank 0 and the others 2 and 3, so a
                // place keeps at least one find.
                int sites = 1 + rng.Below(3);
                for (int s = 0; s < sites; ++s) {
                    std::string_view how = rng.Pick(
                        {"szórványlelet", "terepbejárás", "leletmentés", "ásatás", "gyűjtés"});
                    int found = rng.Range(1890, 1996);
                    std::string_view find = rng.Pick(kFinds);
                    std::string text = std::string(rng.Pick(kPeriods)) + "; " + std::string(find) +
                                       " (" + std::to_string(found) + ", " + std::string(how) + ")";
                    article.Add(0, s == 0 ? 0 : 1 + s)
                        .Item("  " + std::string(PlaceAt(place).name) + ", " +
                                  std::string(
                                      rng.Pick({"Papföld", "Alsó-rét", "Homokos", "Kenderföld",
                                                "Hegyalja", "Irtás", "Kút-dűlő", "Várdomb"})) +
                                  ": ",
                              text, 6);
                }
            }
            break;
        }
        case 1:
            FirstMentions(article);
            heading(Prose("history.Appendix.20"));
            // The table of first mentions comes first and draws nothing, so these charters start
            // from the state the chapters left behind.
            Regesta(article, rng, 1247, 1490, 40);
            break;
        case 2:
            Castellans(article, rng);
            heading(Prose("history.Appendix.21"));
            Regesta(article, rng, 1280, 1552, 24);
            break;
        case 3: Defters(article, rng); break;
        case 4:
            heading(Prose("history.Appendix.22"));
            for (int k = 0; k < 40; ++k) {
                int place = rng.Range(0, kPlaceCount - 1);
                std::string_view deed =
                    rng.Pick({Prose("history.Appendix.23"), Prose("history.Appendix.24"),
                              Prose("history.Appendix.25"), Prose("history.Appendix.26"),
                              Prose("history.Appendix.27"), Prose("history.Appendix.28")});
                std::string_view rank = rng.Pick({"kapitány", "hadnagy", "zászlótartó",
                                                  "strázsamester", "ezereskapitány", "tizedes"});
                std::string name = FullName(rng, Sex::kMale, 1670);
                // The first eight men have rank 0, then k = 8-15 get 2, and the last eight of the
                // forty get 5.
                article.Add(0, k < 8 ? 0 : 1 + k / 8)
                    .Item("  ",
                          name + " (" + PlaceAt(place).name + ") " + std::string(rank) + ", " +
                              std::string(deed),
                          4);
            }
            break;
        case 5:
            heading(Prose("history.Appendix.29"));
            TaxRoll(article, rng);
            heading(Prose("history.Appendix.30"));
            for (int place = 0; place < kPlaceCount; ++place) {
                // A separate generator seeded with the place name and a tag gives the place the
                // same list wherever it stands in the loop, and takes nothing from the article's
                // generator. Changing the tag changes all these names.
                Rng local(SeedOf(PlaceAt(place).name, "conscription1828"));
                // 1200 people and a divisor of 10 give 120 names, with never fewer than 10.
                int count = std::max(10, PopulationIn(place, 1870) / local.Range(8, 12));
                // Place 0 is capped at 260 names; no other place has an upper limit here.
                if (place == 0) count = std::min(count, 260);
                std::string list;
                // Repetition sets the weights: three of eight entries are serfs and two are
                // cottars. Being static, the list is built once although it stands inside the
                // loop.
                static const std::vector<std::string_view> kStatus = {
                    "jobbágy", "jobbágy", "jobbágy",
                    "zsellér", "zsellér", Prose("history.Appendix.31"),
                    "iparos",  "nemes"};
                for (int k = 0; k < count; ++k) {
                    std::string_view status = local.Pick(kStatus);
                    list += (k > 0 ? ", " : "") + FullName(local, Sex::kMale, 1790) + " " +
                            std::string(status);
                }
                // The lowest rank is 2, so none of these long lists is held back from cutting.
                // Places 0-3 get 2, and the others 3-7 by place % 5.
                article.Add(1, place < 4 ? 2 : 3 + place % 5)
                    .Item(Coloured(4, PlaceAt(place).name) + ": ", list + ".", 4);
            }
            break;
        case 6:
            heading(Prose("history.Appendix.32"));
            Guilds(article, rng);
            break;
        case 7:
            heading(Prose("history.Appendix.33"));
            GuardRoll(article);
            heading(Prose("history.Appendix.34"));
            for (int place = 0; place < kPlaceCount; ++place) {
                // Has its own tag, so these soldiers are drawn separately from the other name
                // lists of the same place.
                Rng local(SeedOf(PlaceAt(place).name, "honved"));
                // 1500 people and a divisor of 75 give 20 soldiers; small villages get at least 3.
                int count = std::max(3, PopulationIn(place, 1870) / local.Range(60, 90));
                std::string list;
                for (int k = 0; k < count; ++k) {
                    // Decided before battalion, rank and name, though printed last. The order of
                    // these statements settles which draws each part gets.
                    std::string fell =
                        local.Chance(20)
                            ? ", elesett " +
                                  std::string(local.Pick({"Isaszegnél", "Komáromnál", "Budánál",
                                                          "Temesvárnál", "Tápióbicskénél"}))
                            : std::string();
                    int battalion = local.Range(9, 65);
                    std::string_view rank =
                        local.Pick({"honvéd", "tizedes", "őrmester", "hadnagy", "huszár", "tüzér"});
                    list += (k > 0 ? "; " : "") + FullName(local, Sex::kMale, 1825) + ", " +
                            std::string(rank) + " a " + std::to_string(battalion) +
                            Prose("history.Appendix.35") + fell;
                }
                // Ranks 2-5 put these lists behind the guard roll's headings, which have rank 0.
                article.Add(1, 2 + place % 4)
                    .Item(Coloured(4, PlaceAt(place).name) + ": ", list + ".", 4);
            }
            break;
        case 8: Stations(article, rng); break;
        case 9:
            heading(Prose("history.Appendix.36"));
            WarDead(article, false);
            break;
        case 10:
            heading(Prose("history.Appendix.37"));
            for (int place = 0; place < kPlaceCount; ++place) {
                std::string text;
                // One to four associations, so the list is not empty and the closing full stop has
                // something to follow.
                int count = 1 + rng.Below(4);
                for (int k = 0; k < count; ++k) {
                    if (k > 0) text += ", ";
                    int founded = rng.Range(1919, 1939);
                    text +=
                        std::string(rng.Pick({"olvasókör", "gazdakör", Prose("history.Appendix.38"),
                                              "dalárda", "sportkör", "ipartestület",
                                              "hitelszövetkezet", Prose("history.Appendix.39"),
                                              "tejszövetkezet", Prose("history.Appendix.40")})) +
                        " (" + std::to_string(founded) + ")";
                }
                // Places 0-9 have rank 0, 10-19 get 2 and 20-29 get 3.
                article.Add(0, place < 10 ? 0 : 1 + place / 10)
                    .Item("  " + std::string(PlaceAt(place).name) + ": ", text + ".", 4);
            }
            break;
        case 11:
            heading(Prose("history.Appendix.41"));
            WarDead(article, true);
            break;
        case 12:
            LandReform(article, rng);
            heading(Prose("history.Appendix.42"));
            for (int place = 0; place < kPlaceCount; ++place) {
                Rng local(SeedOf(PlaceAt(place).name, "claimants"));
                int count = std::max(8, PopulationIn(place, 1941) / local.Range(9, 16));
                // Same kind of cap as for place 0 in the 1828 list, here at 220 claimants.
                if (place == 0) count = std::min(count, 220);
                std::string list;
                for (int k = 0; k < count; ++k) {
                    // Drawn before the birth year and the name, although printed after them;
                    // moving it would change the whole list.
                    int acres = local.Range(2, 12);
                    list += (k > 0 ? ", " : "") + AnyName(local, local.Range(1880, 1920)) + " " +
                            std::to_string(acres) + " hold";
                }
                // Places 0-3 have rank 0. From there the rank is 1 + place % 5, so place 4 gets 5
                // and place 5 gets 1.
                article.Add(1, place < 4 ? 0 : 1 + place % 5)
                    .Item(Coloured(4, PlaceAt(place).name) + ": ", list + ".", 4);
            }
            break;
        case 13:
            heading(Prose("history.Appendix.43"));
            // Counts on past the end of October so that one loop covers both months: 23-31 are
            // October days and 32-41 stand for 1-10 November, nineteen entries in all.
            for (int day = 23; day <= 31 + 10; ++day) {
                // Must match the day shift on the next line: day 31 stays 31 October, and day 32
                // becomes 1 November.
                int month = day > 31 ? 11 : 10;
                int d = day > 31 ? day - 31 : day;
                static const std::vector<std::string_view> kDays = {
                    Prose("history.Appendix.44"), Prose("history.Appendix.45"),
                    Prose("history.Appendix.46"), Prose("history.Appendix.47"),
                    Prose("history.Appendix.48"), Prose("history.Appendix.49"),
                };
                // Left empty, so the templates for these days get no place or name from here.
                Vars vars;
                article.Add(1, 0).Item(Coloured(2, std::string(kMonthShort[month - 1]) + " " +
                                                       std::to_string(d) + ".") +
                                           "  ",
                                       Sentence(rng.Pick(kDays), vars, rng), 10);
            }
            heading(Prose("history.Appendix.50"));
            {
                std::string list;
                for (int k = 0; k < 21; ++k) {
                    if (k > 0) list += ", ";
                    std::string_view work =
                        rng.Pick({"tanár", "gazdálkodó", "orvos", "gimnazista", "munkás", "iparos",
                                  "tisztviselő", "kereskedő"});
                    list += FullNameBorn(rng, 15, 1905, 1938) + " " + std::string(work);
                }
                article.Add(1, 0).Prose(list + ".");
            }
            break;
        case 14:
            heading(Prose("history.Appendix.51"));
            CouncilHeads(article);
            break;
        case 15:
            heading(Prose("history.Appendix.52"));
            Elections1990(article, rng);
            break;
        case 16:
            heading(Prose("history.Appendix.53"));
            Regesta(article, rng, 1371, 1836, 48);
            break;
        case 17:
            heading(Prose("history.Appendix.54"));
            FloodChronicle(article, rng);
            break;
        case 18:
            heading(Prose("history.Appendix.55"));
            FamilyNames(article, rng);
            break;
        // Topic 19 lands here. Its table entry has no chapters, so this list is the body of that
        // article.
        default: Chronology(article, rng); break;
    }
}

// Returns file names for the footer: the articles before and after this one, then the chronology.
// The chronology itself links to a file of another section instead.
std::vector<std::string> RelatedHistory(int index) {
    std::vector<std::string> related;
    // The longest name made here has 12 characters and a terminator, so 16 is enough while the
    // number has two digits.
    char name[16];
    for (int other : {index - 1, index + 1}) {
        // Drops the neighbour that does not exist at either end. Index 0 gives 01 and the
        // chronology, and index 19 gives 18 and the other section's file.
        if (other < 0 || other > 19) continue;
        std::snprintf(name, sizeof name, "B2-02-%02d.TXT", other);
        related.push_back(name);
    }
    related.push_back(index == 19 ? "B2-09-11.TXT" : "B2-02-19.TXT");
    return related;
}

}  // namespace

// Puts the article together from top to bottom; blocks appear in the order they are added. Each
// block reference is finished with before the next block is added, a habit worth keeping in new
// code.
Article HistoryArticle(const Entry& entry, int index, uint32_t size) {
    Article article;
    article.title = entry.title;
    // The seed comes only from the entry's name, so the same entry gives the same random choices
    // on each run. Renaming an entry rewrites its article.
    Rng rng(SeedOf(entry.name));
    const std::vector<Topic>& topics = Topics();
    // Clamping keeps the lookup inside the table. Note that Appendix receives the index unclamped
    // and makes its own choice.
    const Topic& topic = topics[static_cast<size_t>(std::clamp(index, 0, 19))];
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, UpperCase(entry.title)));
    intro.Blank();
    intro.Prose(topic.intro);
    // No variables are set, so chapter templates can only use what Sentence can fill in without
    // them.
    Vars vars;
    for (size_t k = 0; k < topic.chapters.size(); ++k) {
        Block& chapter = article.Heading(topic.chapters[k].heading, 1, 0);
        // The first use of the shared generator. A longer chapter template with more choices
        // shifts the draws of the appendix and the source note after it.
        chapter.Prose(Sentence(topic.chapters[k].text, vars, rng));
    }
    // Must come after the chapters and before the sources, both for the order on the page and
    // because all three draw from the same generator.
    Appendix(article, index, rng);
    Block& sources = article.Add(1, 0);
    sources.Line(Coloured(2, "Források"));
    sources.Prose(
        "Karvoneli Városi Levéltár; a Kárva-völgyi Múzeum adattára; a plébániák "
        "anyakönyvei és Historia Domusai; " +
        std::string(rng.Pick({Prose("history.HistoryArticle.1"), Prose("history.HistoryArticle.2"),
                              Prose("history.HistoryArticle.3")})) +
        ".");
    sources.Line("Összeállította: " + Link("MENU0.TXT", SectionEditor(2).name));
    // Added last so that the links to related articles close the page.
    AddFooter(article, entry, RelatedHistory(index));
    (void)size;
    return article;
}

}  // namespace karvonel::demo::text
