// Section 5: economy and public life. Directories, timetables, election results and the
// figures of the councils and the farms, place by place.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Builds a local number from an exchange and three digits. The town, place 0, uses exchanges 312
// to 314; a village has a group of three starting at 380 + place * 3, so place 1 gets 383 to 385
// and place 2 starts at 386. The groups do not overlap as long as the factor and the bound of the
// draw stay equal.
std::string Phone(Rng& rng, int place) {
    char buffer[24];
    // %03d keeps leading zeros, so a drawn 7 is printed as 007.
    std::snprintf(buffer, sizeof buffer, "%d-%03d",
                  place == 0 ? 312 + rng.Below(3) : 380 + place * 3 + rng.Below(3),
                  rng.Range(0, 999));
    return buffer;
}

// The list must not be empty: its size bounds the draw, and the result is used as an index without
// a check. Taking the list as an argument lets Businesses fetch a place's streets once and reuse
// them for a whole loop.
std::string Address(Rng& rng, const std::vector<std::string>& streets) {
    return streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))] + " " +
           std::to_string(rng.Range(1, 80)) + ".";
}

std::string Address(Rng& rng, int place) { return Address(rng, StreetsOf(place)); }

// Gives each article the same start: the breadcrumb, then the title in capitals with the lead
// paragraph under it. The returned string is empty and callers ignore it; the effect is what gets
// appended to article, so the call has to come before other content is added.
std::string Intro(Article& article, const Entry& entry, std::string_view text) {
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, UpperCase(entry.title)));
    intro.Prose(text);
    return {};
}

// Builds a group of blocks per place from a generator seeded with the place's name. Adding or
// removing a draw changes the later names and numbers of that place but leaves other places as
// they were. The mayor is not drawn: MayorOf supplies the name here, in Elections and in
// Addresses, so the three articles agree.
Article Councils(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry,
          "A völgy huszonkilenc települése közül huszonnégynek önálló képviselő-testülete "
          "és polgármesteri hivatala van; a legkisebb falvak körjegyzőségben működnek együtt "
          "szomszédaikkal. Az adatok 1997. december 1-jei állapotot tükröznek.");
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // The second word of the seed keeps this sequence apart from those that other articles
        // start from the same place name.
        Rng rng(SeedOf(p.name, "council"));
        // The reference is finished with before the next block is added to the article. The other
        // functions here keep to the same order, so none of them relies on a Block reference
        // staying valid after a later Add or Heading.
        Block& block = article.Add(1, 0);
        block.Line(Coloured(4, UpperCase(p.name)) + "  " + Link(PlaceEntry(place), "(falurajz)"));
        std::string mayor = MayorOf(place, 1994);
        // The same name in both terms means the mayor was re-elected and has served since 1990; a
        // different one means the service began in 1994.
        bool since_1990 = MayorOf(place, 1990) == mayor;
        block.Line("  Polgármester: " + mayor + (since_1990 ? " (1990 óta)" : " (1994 óta)"));
        block.Line("  Alpolgármester: " + FullName(rng, rng.Chance(30) ? Sex::kFemale : Sex::kMale,
                                                   rng.Range(1940, 1965)));
        std::string notary =
            FullName(rng, rng.Chance(50) ? Sex::kFemale : Sex::kMale, rng.Range(1945, 1968));
        // Villages below 500 people share a notary, and the first entry of Neighbours is printed
        // as the seat of the shared office. near[0] is read without a check, so the call has to
        // return at least one place. The town is excluded whatever its population.
        if (p.population < 500 && place != 0) {
            std::vector<int> near = Neighbours(place, 1);
            block.Line("  Körjegyző: dr. " + notary +
                       " (a körjegyzőség székhelye: " + PlaceAt(near[0]).name + ")");
        } else {
            block.Line("  Jegyző: dr. " + notary);
        }
        // The town has 17 members; elsewhere there are 4 below 500 people, 6 below 1000, 8 below
        // 2000 and 10 from there on, so 1500 people give 8. Elections repeats these steps for its
        // seats, and both have to change together or the articles disagree on the size of a
        // council.
        int members =
            place == 0
                ? 17
                : (p.population < 500 ? 4
                                      : (p.population < 1000 ? 6 : (p.population < 2000 ? 8 : 10)));
        std::string names;
        for (int k = 0; k < members; ++k) {
            names +=
                (k == 0 ? "" : ", ") +
                FullName(rng, rng.Chance(28) ? Sex::kFemale : Sex::kMale, rng.Range(1935, 1970));
        }
        // The second argument of Add is the block's priority, and higher numbers mark text that is
        // given up sooner when room is short. The office address stays at 0 with the head of the
        // entry, the members have 1, and the opening hours and the budget have 2.
        article.Add(0, 1).Item("  A képviselő-testület tagjai: ", names + ".", 4);
        article.Add(0, 0).Line("  Hivatal: " + Address(rng, place) +
                               ", telefon: " + Phone(rng, place));
        article.Add(0, 2).Line(std::string("  Ügyfélfogadás: hétfő ") +
                               (rng.Chance(50) ? "8-12" : "8-16") +
                               ", szerda 13-17, péntek 8-12 óráig");
        // In thousands of forints. The town's sum is fixed to equal the totals printed by Budget.
        // A village gets 55 to 80 thousand forints a head, so 1000 people at 60 give 60 000
        // thousand.
        int income = place == 0 ? 1187000 : p.population * rng.Range(55, 80);
        article.Add(0, 2).Line("  Az 1997. évi költségvetés főösszege: " + Thousands(income) +
                               " ezer forint");
    }
    // Related entries are passed as literal names, so renaming an entry means updating these lists
    // as well.
    AddFooter(article, entry, {"B2-05-01.TXT", "B2-02-15.TXT"});
    return article;
}

// Prints the 1994 results of all places, then those of 1990, with the same code. Population gives
// voters, turnout gives votes, and the votes are divided among the candidates for mayor.
// Priorities run from 0 to 3 for 1994 and from 5 to 8 for 1990, with the 1990 heading at 4, so the
// older results yield first and their heading outlasts them.
Article Elections(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry,
          "Az 1994. december 11-i önkormányzati választáson a völgy településein a "
          "polgármestert közvetlenül, a képviselőket kislistán választották. Az alábbiakban "
          "településenként közöljük a jelöltek szavazatait; a megválasztott jelölteket csillag "
          "jelöli. A részvétel a völgyben átlagosan 52 százalék volt.");
    // Repetition weights the draw: independents fill three of the ten entries, the other labels
    // one each.
    static const std::vector<std::string_view> kParties = {
        "független", "független", "független", "FKGP",   "MSZP",
        "MDF",       "KDNP",      "SZDSZ",     "Fidesz", "Gazdakör"};
    for (int cycle : {1994, 1990}) {
        if (cycle == 1990) {
            article.Heading("Az 1990. szeptember 30-i választás eredményei", 1, 4)
                .Prose(
                    "Az első szabad önkormányzati választáson a kisebb településeken a "
                    "polgármestert közvetlenül, a nagyobbakban a képviselő-testület "
                    "választotta. Az alábbiakban a közvetlen választások eredményeit és a "
                    "megválasztott képviselőket közöljük.");
        }
        for (int place = 0; place < kPlaceCount; ++place) {
            const Place& p = PlaceAt(place);
            // The year is part of the seed. Without it both cycles would start from the same
            // sequence and repeat the same turnout for a place.
            Rng rng(SeedOf(p.name, "election" + std::to_string(cycle)));
            int base = cycle == 1990 ? 5 : 0;
            // Integer percentages, rounded down at each step: 1000 people give 790 voters, and a
            // turnout of 50 percent gives 395 votes.
            int voters = p.population * 79 / 100;
            int turnout = rng.Range(41, 68);
            int votes = voters * turnout / 100;
            Block& head = article.Add(1, base);
            head.Line(Coloured(4, UpperCase(p.name)) +
                      Coloured(0, "  - választópolgár " + Thousands(voters) + ", szavazott " +
                                      Thousands(votes) + " (" + std::to_string(turnout) + "%)"));
            // Two candidates, plus one for each full 800 people, up to five: 500 people give 2,
            // 1700 give 4, and 2400 or more give 5. The minimum of two means that the runner-up
            // handled below exists in each place.
            int candidates = std::min(5, 2 + p.population / 800);
            std::vector<int> shares;
            int left = votes;
            for (int c = 0; c < candidates; ++c) {
                // A candidate takes 35 to 60 percent of what is left and the last one takes the
                // remainder, so the shares add up to exactly the number of votes despite the
                // rounding. With 395 votes and two candidates, a draw of 50 gives 197 and 198.
                int share = c + 1 == candidates ? left : left * rng.Range(35, 60) / 100;
                shares.push_back(share);
                left -= share;
            }
            // Reverse iterators make this a descending sort. It is needed because the remainder
            // can be the largest share, as with 198 after 197, and index 0 is printed as the
            // elected mayor.
            std::sort(shares.rbegin(), shares.rend());
            head.Line("  " + Coloured(2, "Polgármester-választás"));
            for (int c = 0; c < candidates; ++c) {
                std::string name = c == 0
                                       ? MayorOf(place, cycle)
                                       : FullName(rng, rng.Chance(20) ? Sex::kFemale : Sex::kMale,
                                                  rng.Range(1935, 1965));
                // If the office changed hands in 1994, the mayor of 1990 appears as the runner-up.
                // The name drawn just before is discarded, but its draws have been made, so the
                // names and parties that follow are the same with or without the replacement.
                if (cycle == 1994 && c == 1 && MayorOf(place, 1990) != MayorOf(place, 1994))
                    name = MayorOf(place, 1990);
                head.Line(Columns(
                    {{4, name + (c == 0 ? " *" : "")},
                     {36, std::string(rng.Pick(kParties))},
                     {52, PadLeft(Thousands(shares[static_cast<size_t>(c)]), 6) + " szavazat"}}));
            }
            int seats = place == 0
                            ? 17
                            : (p.population < 500
                                   ? 4
                                   : (p.population < 1000 ? 6 : (p.population < 2000 ? 8 : 10)));
            // There are at least three more candidates than seats, so the first entries of the
            // sorted list can fill all the seats and some losers remain to be shown.
            int running = seats + rng.Range(3, 9);
            std::vector<std::pair<int, std::string>> council;
            for (int k = 0; k < running; ++k) {
                // Each figure is its own 12 to 62 percent of the votes, not a slice of a shared
                // total, because a voter may mark several names on a small list. The sum can
                // exceed the votes cast, but a single figure cannot: 395 votes at 40 percent give
                // 158.
                council.push_back({votes * rng.Range(12, 62) / 100,
                                   FullName(rng, rng.Chance(28) ? Sex::kFemale : Sex::kMale,
                                            rng.Range(1932, 1970)) +
                                       " (" + std::string(rng.Pick(kParties)) + ")"});
            }
            // Pairs compare by their first member, so this ranks by votes, highest first. Equal
            // votes fall back on the text, also in descending order.
            std::sort(council.rbegin(), council.rend());
            article.Add(0, base).Line("  " + Coloured(2, "Képviselők"));
            for (int k = 0; k < running; ++k) {
                // Those elected share the base priority; the others rotate through the next three.
                // With 4 seats in 1994, k = 4 gets 2, k = 5 gets 3 and k = 6 gets 1. A separate
                // block for each line lets the losers go in thirds while the winners stay.
                article.Add(0, base + (k < seats ? 0 : 1 + k % 3))
                    .Line(Columns(
                        {{4, council[static_cast<size_t>(k)].second + (k < seats ? " *" : "")},
                         {52, PadLeft(Thousands(council[static_cast<size_t>(k)].first), 6) +
                                  " szavazat"}}));
            }
        }
    }
    AddFooter(article, entry, {"B2-05-00.TXT", "B2-02-15.TXT"});
    return article;
}

// The amounts are fixed rather than drawn because several figures have to agree: the 1 187 million
// in the lead paragraph, the totals of both tables and the town's sum in Councils. A change to one
// row needs a matching change in another row of its table, or in all of those figures.
Article Budget(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry,
          "Karvonel Város Önkormányzatának képviselő-testülete 1997. február 27-i ülésén "
          "fogadta el a város 1997. évi költségvetését. A bevételi és kiadási főösszeg "
          "1 187 millió forint; a kiadások több mint felét az oktatási, egészségügyi és "
          "szociális intézmények fenntartása teszi ki. Az alábbi táblázatok ezer forintban "
          "közlik a főbb tételeket.");
    // Adds up the rows while printing them, so the last line cannot disagree with those above it.
    // Revenue and expenditure both come to 1 187 000 thousand forints, a balance that rests on the
    // row values alone.
    auto table = [&](const char* title, const std::vector<std::pair<const char*, int>>& rows,
                     int priority) {
        Block& block = article.Heading(title, 1, priority);
        Table t{{44, 12}, {0, 1}, 2};
        block.Line(t.Top());
        int total = 0;
        for (const auto& [name, amount] : rows) {
            block.Line(t.Row({name, Thousands(amount)}));
            total += amount;
        }
        block.Line(t.Separator());
        block.Line(t.Row({"összesen", Thousands(total)}));
        block.Line(t.Bottom());
    };
    table("Bevételek",
          {{"helyi adók (iparűzési, építmény, telek)", 148500},
           {"átengedett személyi jövedelemadó", 214300},
           {"normatív állami hozzájárulások", 381200},
           {"intézményi saját bevételek", 96400},
           {"címzett és céltámogatások", 121800},
           {"ingatlanértékesítés", 42600},
           {"megyei és egyéb átvett pénzeszközök", 58700},
           {"hitelfelvétel", 60000},
           {"előző évi pénzmaradvány", 63500}},
          0);
    table("Kiadások",
          {{"oktatási intézmények", 382100},
           {"egészségügy (kórház, rendelőintézet)", 164300},
           {"szociális ellátás és segélyek", 118600},
           {"művelődés, könyvtár, múzeum, sport", 71200},
           {"városgazdálkodás, közvilágítás, utak", 139800},
           {"polgármesteri hivatal", 98700},
           {"felújítások", 76500},
           {"beruházások", 112400},
           {"tartalék", 23400}},
          0);
    Block& plans = article.Heading("Fejlesztések 1997-ben", 1, 0);
    // The costs are finished text in millions of forints, unlike the thousands of the tables, and
    // take no part in a total.
    static const std::vector<std::pair<const char*, const char*>> kPlans = {
        {"a Fő tér díszburkolatának első üteme", "38,5 millió Ft"},
        {"a Kertváros szennyvízcsatornázása", "46,2 millió Ft"},
        {"a gimnázium tetőszerkezetének felújítása", "12,8 millió Ft"},
        {"új buszváró a Vásártéren", "4,3 millió Ft"},
        {"a kórház belgyógyászati osztályának felújítása", "21,0 millió Ft"},
        {"járdaépítés a Vasút utcában és a Malom utcában", "7,6 millió Ft"},
        {"a Városi Könyvtár számítógépes katalógusa", "2,9 millió Ft"},
        {"játszótér a Kárva-parton", "3,1 millió Ft"},
    };
    for (const auto& [what, cost] : kPlans) plans.Line("  · " + PadTo(what, 52) + cost);
    article.Heading("A költségvetésről", 1, 1)
        .Prose(
            "A képviselő-testület vitájában a legtöbb szó a helyi adókról esett. Az "
            "iparűzési adó mértéke nem változott, az építményadó azonban négyzetméterenként "
            "tíz forinttal nőtt. A testület úgy döntött, hogy a szociális segélyek kerete a "
            "tavalyi szinten marad, a kulturális egyesületek támogatására pedig pályázatot "
            "ír ki. A hitelt a szennyvízcsatornázás önrészére veszi fel a város; a törlesztés "
            "1999-ben kezdődik.");
    (void)rng;
    AddFooter(article, entry, {"B2-05-00.TXT", "B2-01-00.TXT"});
    return article;
}

// One generator per place serves the crop table, the earlier yields, the livestock and the
// farmers, in that order. Moving a block changes the figures of the blocks it passes. Their
// priorities are 0, 3, 1 and 2, so the earlier yields go first although they stand second.
Article Farming(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry,
          "A völgy mezőgazdaságát a szövetkezetek átalakulása óta az egyéni gazdaságok, a "
          "szövetkezetek utódai és néhány mezőgazdasági társaság adja. Az alábbi táblázatok "
          "településenként közlik a fontosabb növények vetésterületét és termésátlagát, "
          "valamint az állatállományt 1997-ben, a falugazdászok adatai alapján.");
    // A crop with the range from which its yields are drawn, for 1997 and for the earlier years
    // alike. Winter wheat at 38 to 52 means 3.8 to 5.2 tonnes a hectare.
    struct Crop {
        const char* name;
        int yield_low;
        int yield_high;  // tenths of a tonne a hectare
    };
    const Crop crops[] = {{"őszi búza", 38, 52}, {"kukorica", 48, 72},    {"napraforgó", 19, 27},
                          {"őszi árpa", 34, 46}, {"cukorrépa", 380, 480}, {"burgonya", 180, 260}};
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "farming"));
        Block& block = article.Add(1, 0);
        block.Line(Coloured(4, UpperCase(p.name)));
        Table table{{14, 8, 8}, {0, 1, 1}, 2};
        block.Line(table.Top());
        block.Line(table.Row({"növény", "hektár", "t/ha"}));
        block.Line(table.Separator());
        // From 0.8 to 1.4 hectares a head: 1000 people at a draw of 10 give 1000 hectares, of
        // which a crop at 20 percent gets 200.
        int land = p.population * rng.Range(8, 14) / 10;
        // Remembers which crops were printed, so the list of earlier years shows the same ones and
        // leaves out a skipped sugar beet.
        std::vector<std::pair<std::string, int>> areas;
        for (const Crop& crop : crops) {
            // Sugar beet is left out in about 60 percent of the places. The string_view makes ==
            // compare text, where two char pointers would be compared by address. The name is
            // tested first so that the chance is drawn for this crop alone.
            if (std::string_view(crop.name) == "cukorrépa" && rng.Chance(60)) continue;
            int area = land * rng.Range(4, 30) / 100;
            areas.push_back({crop.name, area});
            block.Line(table.Row(
                {crop.name, Thousands(area), Tenths(rng.Range(crop.yield_low, crop.yield_high))}));
        }
        block.Line(table.Bottom());
        // Yields of the years before, kept while there is room.
        Block& years = article.Add(0, 3);
        years.Line("  Termésátlagok (t/ha) 1993-1996:");
        for (const auto& [name, area] : areas) {
            std::string row = "    " + PadTo(name, 14);
            // Finds the yield range again by name. The names have to be unique in crops, or a row
            // would receive two sets of years.
            for (const Crop& crop : crops) {
                if (name != crop.name) continue;
                for (int y = 1993; y <= 1996; ++y) {
                    // The earlier years are drawn afresh from the same range. 1993 is then cut to
                    // eight tenths, so a draw of 45 becomes 36, or 3.6 t/ha; for the other years
                    // the factor 10 / 10 changes nothing.
                    row += PadLeft(Tenths(rng.Range(crop.yield_low, crop.yield_high) *
                                          (y == 1993 ? 8 : 10) / 10),
                                   8);
                }
            }
            years.Line(row);
            (void)area;
        }
        // The draws are animals per hundred people, so the stock grows with the village. Poultry
        // at 300 to 700 means three to seven birds a head, or 3000 to 7000 for 1000 people.
        article.Add(0, 1).Line("  Állatállomány: szarvasmarha " +
                               Thousands(p.population * rng.Range(3, 12) / 100) + ", sertés " +
                               Thousands(p.population * rng.Range(25, 60) / 100) + ", juh " +
                               Thousands(p.population * rng.Range(2, 20) / 100) + ", baromfi " +
                               Thousands(p.population * rng.Range(300, 700) / 100) + ".");
        // The draw is the number of people to one farm, so a larger draw gives fewer farms: 900
        // people make 50 farms at 18 and 30 farms at 30.
        article.Add(0, 2).Item(
            "  ",
            "Gazdálkodók: " + std::to_string(p.population / rng.Range(18, 30)) +
                " egyéni gazdaság, " +
                std::string(rng.Pick({"a " + CooperativeOf(place) + " utódszövetkezete",
                                      "egy mezőgazdasági kft.", "két kisebb társas vállalkozás"})) +
                ". Falugazdász: " + FullName(rng, Sex::kMale, rng.Range(1955, 1970)) + ".",
            4);
    }
    AddFooter(article, entry, {"B2-05-04.TXT", "B2-02-12.TXT"});
    return article;
}

// A single generator, seeded with the entry's name, serves both the hills and the competition. A
// change in the number of draws for the hills therefore alters the results listed after them.
Article Wine(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry,
          "A Kárva-völgy szőlőhegyei Ormos, Őrhegy és Újkárva határában a legkiterjedtebbek, "
          "de szinte minden falunak van kisebb szőlőhegye. A völgy bora főként fehér: "
          "olaszrizling, rizlingszilváni és zöldveltelini, de a kékfrankos és az oportó is "
          "régi hagyományú. Az 1997-es évjárat közepes mennyiségű, de kiváló minőségű bort "
          "adott.");
    static const std::vector<std::pair<const char*, const char*>> kVarieties = {
        {"olaszrizling", "a völgy legelterjedtebb fajtája; testes, mandulás utóízű bor"},
        {"rizlingszilváni", "korán érő, illatos, könnyű bor, újborként is kedvelt"},
        {"zöldveltelini", "fűszeres, savhangsúlyos bor, az újkárvai svábok kedvence"},
        {"hárslevelű", "mézes illatú, tartalmas bor az őrhegyi dűlőkből"},
        {"kékfrankos", "a völgy legfontosabb vörösbor-szőlője, gyümölcsös, élénk savú bor"},
        {"oportó", "korán érő, lágy, sötét színű vörösbor"},
        {"kadarka", "régi fajta, ma csak néhány ormosi pincében termesztik"},
        {"Ottonel muskotály", "illatos, lágy fehérbor, a szüreti bálok itala"},
    };
    Block& varieties = article.Heading("Fajták", 1, 0);
    for (const auto& [name, text] : kVarieties)
        varieties.Item("  " + Coloured(2, name) + ": ", text, 4);
    Block& hills = article.Heading("Szőlőhegyek és dűlők", 1, 0);
    // Places are chosen by index, so the list depends on the numbering behind PlaceAt. The same
    // seven places supply the wines of the competition below.
    for (int place : {19, 20, 26, 9, 5, 23, 0}) {
        const Place& p = PlaceAt(place);
        Vars vars;
        SetPlaceVars(vars, place);
        hills.Item(
            "  " + Coloured(2, std::string(p.name) + ": "),
            Sentence("[{szam} hektár szőlő|Mintegy {szam} hektár ültetvény], [déli és délnyugati "
                     "fekvésű|napos] lejtőkön; [a legismertebb dűlők|híres dűlői] a "
                     "[Hegyalja|Öreg-hegy|Kápolna-domb|Veres-part|Mandulás] és a "
                     "[Szarkás|Barátok|Fehér-part|Kisbirtok|Pap-hegy].",
                     vars.Set("szam", std::to_string(rng.Range(40, 260))), rng),
            4);
    }
    article.Heading("A XXI. Kárva-völgyi borverseny eredményei (Ormos, 1997. április)", 1, 0)
        .Prose(
            "A versenyre 214 bormintát neveztek a völgy szőlősgazdái. A bíráló bizottság "
            "elnöke dr. Sallai Endre borász volt. Az alábbi lista az érmes borokat "
            "közli; a nagy aranyérmet Ormai Béla 1996-os olaszrizlingje nyerte.");
    static const std::vector<std::string_view> kMedals = {"nagy arany", "arany",  "arany", "ezüst",
                                                          "ezüst",      "ezüst",  "bronz", "bronz",
                                                          "bronz",      "oklevél"};
    // The first of the 120 lines is the grand gold winner announced in the paragraph above, so its
    // name, medal and variety are fixed. Its variety is drawn and then replaced, while its name
    // and medal are not drawn at all.
    for (int k = 0; k < 120; ++k) {
        // Places 19 and 20 are listed twice and so come up twice as often as the others. The bound
        // 9 is the length of the list and has to follow it.
        int place =
            std::vector<int>{19, 20, 26, 9, 5, 23, 0, 19, 20}[static_cast<size_t>(rng.Below(9))];
        std::string wine = std::string(
            kVarieties[static_cast<size_t>(rng.Below(static_cast<int>(kVarieties.size())))].first);
        std::string name = k == 0 ? "Ormai Béla"
                                  : FullName(rng, rng.Chance(12) ? Sex::kFemale : Sex::kMale,
                                             rng.Range(1925, 1970));
        // Adding 1 skips index 0, so the grand gold is not given a second time. Indices 1 to 9
        // hold two golds, three silvers, three bronzes and one certificate.
        std::string medal =
            k == 0 ? "nagy arany" : std::string(kMedals[static_cast<size_t>(1 + rng.Below(9))]);
        if (k == 0) wine = "olaszrizling";
        // The first 20 lines have priority 0. After them k / 20 forms groups of twenty: k = 20
        // gets 2 and k = 119 gets 6, so the list is shortened from its end.
        article.Add(0, k < 20 ? 0 : 1 + k / 20)
            .Line("  " + PadTo(name, 24) + PadTo(PlaceAt(place).name, 12) +
                  PadTo(wine + " " + std::to_string(rng.Range(1994, 1996)), 26) + medal);
    }
    AddFooter(article, entry, {"B2-04-08.TXT", "B2-01-19.TXT", "B2-01-20.TXT"});
    return article;
}

// Scales the number of businesses with size before priorities come into play. The other articles
// here produce the same content whatever the size and leave the shortening to their block
// priorities.
Article Businesses(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    Intro(article, entry,
          "A címtár a völgy vállalkozásait településenként és tevékenységük szerint sorolja "
          "fel: üzleteket, műhelyeket, szolgáltatókat és vendéglátóhelyeket. A jegyzékben "
          "szereplő adatokat a vállalkozók maguk adták meg; a hiányzó vagy megváltozott "
          "adatokat kérjük, jelezzék a szerkesztőségnek.");
    static const std::vector<std::pair<std::string_view, std::string_view>> kTrades = {
        {"Élelmiszer", "élelmiszerbolt"},
        {"Vegyesbolt", "vegyes kereskedés"},
        {"Pékség", "pékség, friss kenyér naponta"},
        {"Hentes", "hentesáru, házi kolbász"},
        {"Zöldség-gyümölcs", "zöldség- és gyümölcsbolt"},
        {"Cukrászda", "cukrászda, fagylalt"},
        {"Presszó", "presszó, italbolt"},
        {"Vendéglő", "vendéglő, házias ételek"},
        {"Fodrászat", "női és férfi fodrászat"},
        {"Autószerelő", "autójavítás, műszaki vizsgára felkészítés"},
        {"Asztalos", "bútorkészítés, nyílászárók"},
        {"Villanyszerelő", "villanyszerelés, háztartási gépek javítása"},
        {"Vízszerelő", "víz-, gáz-, fűtésszerelés"},
        {"Építőanyag", "építőanyag-kereskedés, tüzelő"},
        {"Gazdabolt", "vetőmag, takarmány, műtrágya"},
        {"Virágbolt", "vágott virág, koszorúk"},
        {"Ruházat", "ruházati bolt, méteráru"},
        {"Cipész", "cipőjavítás, kulcsmásolás"},
        {"Fuvarozás", "teherfuvarozás, költöztetés"},
        {"Könyvelő", "könyvelés, adótanácsadás"},
        {"Szálláshely", "falusi szálláshely, vendégszobák"},
        {"Gumis", "gumiszerviz, centírozás"},
        {"Kozmetika", "kozmetika, pedikűr"},
        {"Fotó", "fényképészet, igazolványképek"},
        {"Méhész", "termelői méz, propolisz"},
        {"Pincészet", "borkimérés, pincelátogatás"},
    };
    // Half of the entries are empty, so many businesses named after their owner carry no company
    // form.
    static const std::vector<std::string_view> kSuffix = {" Bt.", " Kft.",         "",
                                                          "",     " és Társa Bt.", ""};
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "business"));
        article.Add(1, 0).Line(Coloured(4, UpperCase(p.name)) +
                               Coloured(0, "  (" + std::to_string(PostalCode(place)) + ")"));
        // As many as the directory has room for, about one business to every twenty
        // people at the size the almanac has, the town with most of them.
        int64_t per_thousand = std::max<int64_t>(8, static_cast<int64_t>(size) / 2800);
        int count = static_cast<int>(4 + p.population * per_thousand / 1000);
        std::vector<std::string> streets = StreetsOf(place);
        for (int k = 0; k < count; ++k) {
            const auto& trade =
                kTrades[static_cast<size_t>(rng.Below(static_cast<int>(kTrades.size())))];
            std::string owner = Surname(rng);
            // Either the surname with an optional company form, or the trade followed by the
            // owner's full name. The surname is drawn before the choice because both forms use it.
            std::string name = rng.Chance(50)
                                   ? owner + std::string(rng.Pick(kSuffix))
                                   : std::string(trade.first) + " - " + owner + " " +
                                         GivenName(rng, rng.Chance(40) ? Sex::kFemale : Sex::kMale,
                                                   rng.Range(1945, 1972));
            std::string line = Coloured(2, name) + ": " + std::string(trade.second) + ". " +
                               Address(rng, streets) +
                               (rng.Chance(70) ? ", tel.: " + Phone(rng, place) : std::string()) +
                               ".";
            // Three businesses per place stay at priority 0, so no place is left with a bare
            // heading. The rest rotate through 1 to 6: k = 3 gets 4, k = 5 gets 6 and k = 6 gets
            // 1. Dropping one priority thins all the longer lists instead of cutting off the last
            // places.
            article.Add(0, k < 3 ? 0 : 1 + k % 6).Item("  ", line, 4);
        }
    }
    AddFooter(article, entry, {"B2-05-06.TXT", "B2-05-11.TXT"});
    return article;
}

// The firms are fixed, while details of wording, addresses and phone numbers come from one
// generator shared by the whole list. A firm inserted in the middle therefore changes the details
// of those after it.
Article Industry(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry,
          "A völgy ipara sosem volt nagy, de a malmok, a téglagyár, a kőbánya és a "
          "kisüzemek generációk óta adnak munkát a környék lakóinak. A rendszerváltás után "
          "több üzem bezárt, de új, kisebb vállalkozások is születtek.");
    // The place index supplies the village name, the street and the phone exchange of the address
    // line, while the text names the location in words. The two have to be kept in agreement by
    // hand.
    struct Firm {
        const char* name;
        int place;
        const char* text;
    };
    static const std::vector<Firm> kFirms = {
        {"Kárvavölgyi Malom Kft.", 17,
         "A malomszegi hengermalom 1858-ban épült; ma naponta százhúsz tonna gabonát őröl. "
         "Kenyérlisztje a völgy pékségeinek jó részébe eljut. Ügyvezetője [Sebők János|"
         "Nagy Pál]; [negyvenkét|harmincnyolc] embert foglalkoztat."},
        {"Karvoneli Téglagyár", 0,
         "A Kárva-parti téglagyár 1896 óta működik; a régi körkemence helyén 1976-ban épült "
         "alagútkemence évente [tizenkét|tizenöt] millió téglát éget. 1993-ban "
         "magánkézbe került."},
        {"Felsőkárvai Kőbánya", 7,
         "A felsőkárvai andezitbánya köve ott van a völgy templomaiban, hídjaiban és "
         "útjaiban. Ma zúzottkövet és díszkövet termelnek; a kőfaragó műhely sírköveket és "
         "lépcsőket készít."},
        {"Kárva Cipő Kft.", 0,
         "A karvoneli csizmadia céh hagyományait folytató cipőüzem [1968-ban|1971-ben] "
         "alakult szövetkezetként; ma [százhúsz|kilencven] dolgozója német megrendelésre "
         "gyárt bőrcipőket."},
        {"Hársméz Bt.", 10,
         "A hársfalvai méhészek közös értékesítő vállalkozása; évente [negyven|hatvan] tonna "
         "akác-, hárs- és vegyes virágmézet töltenek üvegbe."},
        {"Kisbereki Sajtüzem", 14,
         "A régi tejcsarnok helyén működő kis sajtüzem trappista- és gomolyasajtot, valamint "
         "túrót készít; termékei a karvoneli piacon is kaphatók."},
        {"Nyírkúti Fazekasház", 18,
         "A nyírkúti fazekasság hagyományát folytató műhely mázas kerámiát, korsókat és "
         "tálakat készít; a műhely látogatható, nyáron fazekastábort tart."},
        {"Kárva Faipari Kft.", 8,
         "A fenyvesdi fűrészüzem a környék erdeinek faanyagát dolgozza fel; fűrészárut, "
         "raklapot és tűzifát értékesít."},
        {"Zsombéki Halgazdaság", 28,
         "A százhúsz hektáros tórendszeren pontyot, amurt és busát nevelnek; ősszel a "
         "lehalászás napjain a halat a gátról is meg lehet vásárolni."},
        {"Karvoneli Nyomda", 0,
         "A városi nyomda 1907 óta működik; itt készül a Kárva-völgyi Hírmondó és az évkönyv "
         "nyomtatott kiadása is."},
        {"Somosdi Pálinkafőzde", 23,
         "A bérfőzde a völgy gyümölcsöseinek termését dolgozza fel; a somosdi sompálinka és "
         "a vadalmási alma-pálinka országos versenyeken is érmet nyert."},
        {"Kárvavölgyi Agrár Rt.", 21,
         "A pusztakárvai gazdaság a volt állami gazdaság utódja; kétezer hektáron gabonát és "
         "napraforgót termeszt, és korszerű terményszárítót működtet."},
    };
    for (const Firm& firm : kFirms) {
        // Stays empty because the firm texts use bracketed alternatives but no names in braces. A
        // text with such a name would need its value set here first.
        Vars vars;
        Block& block = article.Heading(firm.name, 1, 0);
        block.Prose(Sentence(firm.text, vars, rng));
        block.Line("  Cím: " + Address(rng, firm.place) + " " + PlaceAt(firm.place).name +
                   ", telefon: " + Phone(rng, firm.place));
    }
    AddFooter(article, entry, {"B2-05-05.TXT", "B2-08-02.TXT"});
    return article;
}

// Formats minutes since midnight, expecting zero or more. Hours wrap at 24, so 1500 gives 1.00 and
// not 25.00. A one-digit hour is padded with a space: 545 becomes " 9.05", as wide as 10.05. That
// keeps the railway columns aligned, and the bus lists strip it again.
std::string Clock(int minutes) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%2d.%02d", minutes / 60 % 24, minutes % 60);
    return buffer;
}

// Generates a bus route for each village, then adds a railway table with fixed times. The loop
// starts at 1 because place 0 is the town at the other end of each route.
Article Timetables(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry,
          "Az autóbuszjáratok menetrendje 1997. május 25-től 1998. május 23-ig érvényes. A "
          "táblázatok az indulási időket közlik a kiinduló állomáson; a köztes megállók "
          "menetidejét a járat neve alatt soroljuk fel. Jelmagyarázat: M munkanapokon, I "
          "iskolai előadási napokon, SZ szabadnapokon, V vasár- és ünnepnapokon közlekedik; "
          "a jel nélküli járatok naponta közlekednek.");
    for (int place = 1; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "timetable"));
        int km = RoadKm(place);
        std::vector<int> via = Neighbours(place, 3);
        std::string stops;
        int minutes = 0;
        for (int v : via) {
            // Keeps as stops the neighbours that are nearer to the town than the village itself.
            // The town is the end of the route rather than a stop, and a neighbour equally far or
            // farther out is not on the way.
            if (v == 0 || RoadKmBetween(v, 0) >= km) continue;
            minutes += RoadKmBetween(place, v) * 2 + 1;
            stops += std::string(stops.empty() ? "" : ", ") + PlaceAt(v).name + " +" +
                     std::to_string(minutes) + " perc";
        }
        // Two minutes a kilometre and three more for the trip, so 10 km take 23 minutes.
        int total = km * 2 + 3;
        Block& block = article.Add(1, 0);
        block.Line(Coloured(4, "Karvonel - " + std::string(p.name)) +
                   Coloured(0, "  (" + std::to_string(km) + " km, menetidő " +
                                   std::to_string(total) + " perc)"));
        if (!stops.empty()) block.Line("  Megállók: " + stops);
        // Four departures plus one for each full 110 people, up to 18: 550 people give 9, and 1540
        // or more give 18.
        int departures = std::clamp(p.population / 110 + 4, 4, 18);
        std::string out = "  Karvonelből: ";
        std::string back = "  " + std::string(p.name) + "ból: ";
        back = "  Karvonelbe: ";
        std::vector<int> times;
        // Spreads the departures over 18 hours from 5.00. With at most 18 of them the step is 60
        // minutes or more, above the largest random offset of 25, so the times ascend without
        // sorting. With 9 departures the step is 120, and the third leaves between 9.00 and 9.25.
        for (int k = 0; k < departures; ++k)
            times.push_back(300 + k * (1080 / departures) + rng.Range(0, 25));
        // Three of the eight entries are blank, which the lead paragraph explains as a daily
        // service, and M is listed twice, so these two come up most.
        static const std::vector<std::string_view> kMarks = {"", "", "", "M", "I", "SZ", "V", "M"};
        for (size_t k = 0; k < times.size(); ++k) {
            std::string mark(rng.Pick(kMarks));
            // Below 600 minutes, that is before 10.00, the text from Clock begins with a space.
            // Starting at index 1 removes it, or the running list would show a double gap.
            out += (k == 0 ? "" : ", ") + Clock(times[k]).substr(times[k] < 600 ? 1 : 0) + mark;
        }
        for (size_t k = 0; k < times.size(); ++k) {
            int t = times[k] + total + rng.Range(5, 40);
            std::string mark(rng.Pick(kMarks));
            back += (k == 0 ? "" : ", ") + Clock(t - 60).substr(t - 60 < 600 ? 1 : 0) + mark;
        }
        article.Add(0, 0).Item("", out, 16);
        article.Add(0, 0).Item("", back, 16);
    }
    Block& rail = article.Heading("Vasút: Karvonel - Alsókárva - Zsombék (1997/98)", 1, 0);
    rail.Prose(
        "A kárvavölgyi szárnyvonalon naponta hét személyvonatpár közlekedik; a vonatok "
        "Zsombékon csatlakoznak a fővonal gyors- és személyvonataihoz.");
    // Minutes after leaving Karvonel, the same for each train: the first one leaves at 272, or
    // 4.32, and reaches Zsombék 34 minutes later at 5.06.
    const std::pair<const char*, int> kStops[] = {
        {"Karvonel", 0}, {"Malomszeg", 6},  {"Kárvaszentmárton", 12}, {"Pusztakárva", 17},
        {"Újkárva", 23}, {"Alsókárva", 27}, {"Zsombék", 34}};
    const int kTrains[] = {272, 378, 530, 735, 905, 1050, 1235};
    // The 18 characters for the stop and 7 for each time have to match the rows below, or the
    // columns shift.
    std::string header = PadTo("", 18);
    for (int t : kTrains) header += PadLeft(Clock(t), 7);
    rail.Line(header);
    for (const auto& [stop, offset] : kStops) {
        std::string line = PadTo(stop, 18);
        for (int t : kTrains) line += PadLeft(Clock(t + offset), 7);
        rail.Line(line);
    }
    rail.Blank();
    // The return times are plain text and do not follow from kTrains. There are seven of them, as
    // many as kTrains has entries and as the paragraph above announces pairs of trains.
    rail.Line("  Visszafelé a vonatok Zsombékról 5.32, 7.10, 9.45, 13.05, 16.20, 18.35 és");
    rail.Line("  21.15 órakor indulnak, Karvonelre 38 perc alatt érnek.");
    AddFooter(article, entry, {"B2-02-08.TXT", "B2-05-11.TXT"});
    return article;
}

Article Health(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry,
          "A völgy egészségügyi ellátását a karvoneli Városi Kórház, a rendelőintézet, a "
          "háziorvosi és fogorvosi körzetek, valamint hat gyógyszertár biztosítja. Az "
          "orvosi ügyeletet hétköznap 16 órától reggel 8 óráig, hétvégén és ünnepnapokon "
          "folyamatosan a rendelőintézetben tartják (telefon: 312-210).");
    Block& districts = article.Heading("Háziorvosi körzetek", 1, 0);
    // Places with a practice of their own: the town whatever its size, and villages of 900 people
    // or more. The town is added first, so the list is not empty and seats.front() can be read
    // below.
    std::vector<int> seats;
    for (int place = 0; place < kPlaceCount; ++place) {
        if (place == 0 || PlaceAt(place).population >= 900) seats.push_back(place);
    }
    for (int seat : seats) {
        std::string villages;
        // Gives each village without a practice to the nearest seat by road. The strict comparison
        // lets the earlier seat win at equal distance, so a village ends up in exactly one
        // district. The search is repeated for each seat but draws nothing, so it has no influence
        // on the doctors' names.
        for (int place = 1; place < kPlaceCount; ++place) {
            if (std::find(seats.begin(), seats.end(), place) != seats.end()) continue;
            int nearest = seats.front();
            for (int s : seats) {
                if (RoadKmBetween(place, s) < RoadKmBetween(place, nearest)) nearest = s;
            }
            if (nearest == seat) villages += std::string(", ") + PlaceAt(place).name;
        }
        int doctors = seat == 0 ? 5 : 1;
        for (int d = 0; d < doctors; ++d) {
            // The villages are listed with the first doctor of a seat alone, or the town would
            // repeat them five times. substr(2) removes the separator before the first name; on an
            // empty string it would throw, hence the test in front of it.
            districts.Item(
                "  " +
                    Coloured(2, std::string(PlaceAt(seat).name) +
                                    (doctors > 1 ? " " + std::to_string(d + 1) + ". körzet" : "")) +
                    ": ",
                "dr. " +
                    FullName(rng, rng.Chance(40) ? Sex::kFemale : Sex::kMale,
                             rng.Range(1940, 1965)) +
                    ", rendel " +
                    std::string(rng.Pick({"hétfőn, szerdán és pénteken 8-12", "hétköznap 8-11",
                                          "kedden és csütörtökön 13-17, a többi napon 8-11"})) +
                    " óráig" +
                    (d == 0 && !villages.empty() ? "; kijár: " + villages.substr(2)
                                                 : std::string()) +
                    ".",
                4);
        }
    }
    Block& pharmacies = article.Heading("Gyógyszertárak és ügyeleti rend 1998", 1, 0);
    // The duty list prints the part before " (", so new entries should keep that separator. It
    // also takes the week modulo 6, which has to stay equal to the number of pharmacies.
    std::vector<std::string> names = {"Szent Mihály Gyógyszertár (Karvonel, Fő tér 2.)",
                                      "Őrangyal Gyógyszertár (Karvonel, Kórház utca 5.)",
                                      "Kárva Gyógyszertár (Alsókárva, Fő utca 14.)",
                                      "Szent Márton Gyógyszertár (Kárvaszentmárton, Fő utca 3.)",
                                      "Fehér Kereszt Gyógyszertár (Malomszeg, Fő utca 21.)",
                                      "Hársfa Gyógyszertár (Jegenyés, Fő utca 9.)"};
    for (const std::string& name : names) pharmacies.Line("  · " + name);
    article.Add(1, 0).Prose(
        "A hétvégi és éjszakai ügyeletet a gyógyszertárak hetenként váltva "
        "tartják; az ügyelet hétfő reggel 8 órakor kezdődik.");
    // The count starts as a day of January, with week 1 on Monday the 5th, and whole months are
    // taken off until the rest fits. Week 5 gives 33, and minus 31 that is 2 February. Week 52
    // gives 362, or 28 December, so month stays within 12; a further week would run past the year.
    for (int week = 1; week <= 52; ++week) {
        int day = 5 + (week - 1) * 7;
        int month = 1;
        while (day > DaysInMonth(1998, month)) {
            day -= DaysInMonth(1998, month);
            ++month;
        }
        // Neighbouring weeks get different priorities from 1 to 4, so shortening thins out the
        // whole year instead of losing its end.
        article.Add(0, 1 + week % 4)
            .Line("  " +
                  PadTo(std::to_string(week) + ". hét (" + std::string(kMonthShort[month - 1]) +
                            " " + std::to_string(day) + ".)",
                        22) +
                  names[static_cast<size_t>(week % 6)].substr(
                      0, names[static_cast<size_t>(week % 6)].find(" (")));
    }
    AddFooter(article, entry, {"B2-04-10.TXT", "B2-05-11.TXT"});
    return article;
}

// The town's schools are written out, while village schools and kindergartens are generated from
// separate seeds, so changing one group leaves the other as it was. The numbers of institutions in
// the lead paragraph are plain text and do not follow from the population limits below.
Article Schools(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry,
          "A völgyben egy gimnázium, egy szakmunkásképző, tizenkilenc általános iskola és "
          "huszonnégy óvoda működik. A kisebb falvak gyermekei a körzeti iskolákba járnak; "
          "az iskolabuszok reggel hat órától szállítják őket. A létszámok az 1997/98-as "
          "tanév kezdetén érvényesek.");
    Block& town = article.Heading("Karvonel", 1, 0);
    town.Item(
        "  " + Coloured(2, "Vörösmarty Mihály Gimnázium") + ": ",
        "Gimnázium utca 1., telefon: 312-300. Igazgató: dr. Pataki Ferenc. 16 osztály, 486 tanuló, "
        "41 tanár; emelt szintű oktatás matematikából, német és angol nyelvből. Kollégiuma "
        "120 férőhelyes.",
        4);
    town.Item("  " + Coloured(2, "Ipari Szakmunkásképző Iskola") + ": ",
              "Vasút utca 22. Igazgató: Gombos Imre. 14 osztály, 398 tanuló; szakmák: "
              "kőműves, asztalos, géplakatos, villanyszerelő, szakács, cukrász, eladó.",
              4);
    town.Item("  " + Coloured(2, "Petőfi Sándor Általános Iskola") + ": ",
              "Iskola utca 3. Igazgató: Szalai Gergely. 24 osztály, 612 tanuló, 44 pedagógus.", 4);
    town.Item("  " + Coloured(2, "Kárvaparti Általános Iskola") + ": ",
              "Kárva-part 12. Igazgató: Rigó Éva. 16 osztály, 402 tanuló, 31 pedagógus.", 4);
    for (int place = 1; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // The limit for kindergartens further down is 350, so a village of 370 people has a
        // kindergarten but no school.
        if (p.population < 400) continue;
        Rng rng(SeedOf(p.name, "school1997"));
        int pupils = p.population * rng.Range(8, 12) / 100;
        std::vector<Office> teachers = TeachersOf(place);
        // The last of the place's listed teachers becomes the head. With an empty list a name is
        // drawn instead, since back() on an empty vector is undefined.
        std::string head =
            teachers.empty() ? FullName(rng, Sex::kMale, 1950) : teachers.back().name;
        // One class to 22 pupils and one teacher to 11, with floors of 4 and 6. For 1000 people at
        // 10 percent that means 100 pupils, 4 classes and 9 teachers; 400 people at 8 percent give
        // 32 pupils, where both floors apply.
        std::string text = "Igazgató: " + head + ". " + std::to_string(std::max(4, pupils / 22)) +
                           " osztály, " + std::to_string(pupils) + " tanuló, " +
                           std::to_string(std::max(6, pupils / 11)) + " pedagógus. " +
                           Sentence(
                               "[Az épület|Az iskolaépület] [1912-ben|1936-ban|1962-ben|1978-ban] "
                               "épült, [1994-ben|1996-ban] [felújították|bővítették]. "
                               "[Szakkörei|Délutáni foglalkozásai]: [néptánc, "
                               "számítástechnika, labdarúgás|énekkar, rajz, "
                               "kézilabda|furulya, természetjárás, sakk].",
                               Vars(), rng);
        article.Add(1, place < 15 ? 0 : 1)
            .Item(Coloured(2, std::string(p.name) + ", általános iskola") + ": ", text, 4);
    }
    Block& kinder = article.Heading("Óvodák", 1, 1);
    std::string list;
    for (int place = 0; place < kPlaceCount; ++place) {
        if (PlaceAt(place).population < 350) continue;
        Rng rng(SeedOf(PlaceAt(place).name, "kindergarten"));
        // The floor of 18 children matters in small villages: 400 people at 3 percent would give
        // 12.
        list += std::string(list.empty() ? "" : "; ") + PlaceAt(place).name + " (" +
                std::to_string(std::max(18, PlaceAt(place).population * rng.Range(3, 5) / 100)) +
                " gyermek, vezető: " + FullName(rng, Sex::kFemale, rng.Range(1945, 1965)) + ")";
    }
    kinder.Prose(list + ".");
    AddFooter(article, entry, {"B2-08-04.TXT", "B2-09-09.TXT", "B2-04-04.TXT"});
    return article;
}

// Draws nothing itself: the organisations of the whole valley are fixed text, and the local ones
// are printed as SocietiesOf returns them.
Article Societies(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry,
          "A völgy egyesületei, körei és alapítványai a közösségi élet motorjai. A jegyzék "
          "településenként sorolja fel a szervezeteket alapításuk évével és vezetőjük nevével; "
          "a völgyi szintű szervezetek a jegyzék élén állnak.");
    Block& valley = article.Heading("A völgy egészére kiterjedő szervezetek", 1, 0);
    valley.Item(
        "  · ",
        "Karvoneli Honismereti Egyesület (1988), elnök: dr. Zágoni Ferenc; titkár: Pataki Ágnes. "
        "Kiadja az évkönyvet és a Kárva-völgyi Füzetek sorozatot.",
        4);
    valley.Item("  · ", "Kárva-völgyi Labdarúgó Szövetség (1946), elnök: Csordás Béla.", 4);
    valley.Item("  · ", "Kárva-völgyi Méhészegyesület (1896), elnök: Bodor István.", 4);
    valley.Item("  · ",
                "Kárva-völgyi Természetbarát Egyesület (1958), elnök: Fenyvesi Anna. Gondozza a "
                "völgy jelzett turistaútjait.",
                4);
    valley.Item("  · ",
                "Kárva Alapítvány a Völgy Gyermekeiért (1991), kuratóriumi elnök: dr. Mikó Éva.",
                4);
    valley.Item("  · ", "Kárvamenti Fúvószenekar Egyesület (1921), karnagy: Kántor Lajos.", 4);
    for (int place = 0; place < kPlaceCount; ++place) {
        article.Add(1, 0).Line(Coloured(4, UpperCase(PlaceAt(place).name)));
        std::vector<Society> list = SocietiesOf(place);
        for (size_t k = 0; k < list.size(); ++k) {
            const Society& s = list[k];
            // Three societies per place have priority 0, and the others rotate: k = 3 gets 1, k =
            // 4 gets 2 and k = 5 gets 3. Long lists thus lose entries before short ones do.
            article.Add(0, k < 3 ? 0 : 1 + static_cast<int>(k % 3))
                .Item("  · ",
                      s.name + " (" + std::to_string(s.founded) + "), elnök: " + s.leader + ". " +
                          s.text,
                      4);
        }
    }
    AddFooter(article, entry, {"B2-05-11.TXT", "B2-08-05.TXT"});
    return article;
}

// One generator serves the whole article, first for the phone numbers of the parishes and then for
// the village offices. An extra draw in the earlier part changes the numbers after it.
Article Addresses(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry,
          "A völgy hivatalainak, intézményeinek és ügyeleteinek elérhetőségei. A "
          "körzethívószám 47; a helyi számok előtt nem kell tárcsázni.");
    Block& urgent = article.Heading("Segélyhívó számok", 1, 0);
    urgent.Line("  Mentők: 104      Tűzoltók: 105      Rendőrség: 107");
    urgent.Line("  Orvosi ügyelet: 312-210       Gázszolgáltató hibabejelentő: 312-880");
    urgent.Line("  Áramszolgáltató hibabejelentő: 312-890      Vízmű: 312-870");
    Block& offices = article.Heading("Hivatalok", 1, 0);
    const std::pair<const char*, const char*> kOffices[] = {
        {"Karvonel Város Polgármesteri Hivatala", "Fő tér 1., 312-100"},
        {"Okmányiroda és népesség-nyilvántartás", "Fő tér 1., 312-105"},
        {"Városi Bíróság", "Fő utca 14., 312-500"},
        {"Földhivatal", "Posta utca 7., 312-540"},
        {"Adóhatóság kirendeltsége", "Posta utca 9., 312-550"},
        {"Munkaügyi központ kirendeltsége", "Vasút utca 3., 312-560"},
        {"Társadalombiztosítási kirendeltség", "Kórház utca 8., 312-570"},
        {"Közjegyző", "Fő utca 20., 312-580"},
        {"Városi Gyámhivatal", "Fő tér 1., 312-108"},
        {"Növény- és Talajvédelmi Állomás", "Kert utca 14., 312-590"},
    };
    for (const auto& [name, where] : kOffices) offices.Line(Columns({{2, name}, {44, where}}));
    Block& churches = article.Heading("Egyházak", 1, 0);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        std::vector<Office> priests = PriestsOf(place);
        // The last entry of PriestsOf is shown as the parish priest. A dash takes its place when
        // the list is empty, where back() would be undefined.
        churches.Item("  " + std::string(p.name) + ": ",
                      std::string("római katolikus plébánia (") + p.patron + "), plébános: " +
                          (priests.empty() ? std::string("-") : priests.back().name) +
                          ", telefon: " + Phone(rng, place),
                      4);
    }
    Block& culture = article.Heading("Kultúra és sport", 1, 0);
    const std::pair<const char*, const char*> kCulture[] = {
        {"Városi Könyvtár", "Fő tér 6., 312-405, nyitva kedd-péntek 10-18, szombat 9-13"},
        {"Kárva-völgyi Múzeum", "Vár utca 2., 312-410, nyitva kedd-vasárnap 10-17"},
        {"Városi Művelődési Központ", "Piac tér 1., 312-420"},
        {"Városi Sportcentrum és uszoda", "Sport utca 1., 312-800"},
        {"Kárva mozi", "Piac tér 3., 312-425, előadások 17 és 19.30 órakor"},
        {"Kárva-völgyi Hírmondó szerkesztősége", "Fő utca 11., 312-430"},
    };
    for (const auto& [name, where] : kCulture)
        culture.Item("  " + std::string(name) + ": ", where, 4);
    Block& mayors = article.Heading("Polgármesteri hivatalok a falvakban", 1, 1);
    // Starts at 1 because the town's own office is among the fixed entries above.
    for (int place = 1; place < kPlaceCount; ++place) {
        mayors.Line(Columns({{2, PlaceAt(place).name},
                             {22, "Fő utca " + std::to_string(rng.Range(1, 40)) + ".,"},
                             {36, Phone(rng, place)},
                             {48, MayorOf(place, 1994)}}));
    }
    AddFooter(article, entry, {"B2-05-08.TXT", "B2-05-07.TXT"});
    return article;
}

}  // namespace

// The one function here that can be called from outside. index picks the builder, while entry
// supplies the title and, in several articles, the seed, so the two have to describe the same
// catalogue item. An index outside 0 to 10 gives the address list, so a new article needs its own
// case before the default.
Article PublicArticle(const Entry& entry, int index, uint32_t size) {
    switch (index) {
        case 0: return Councils(entry);
        case 1: return Elections(entry);
        case 2: return Budget(entry);
        case 3: return Farming(entry);
        case 4: return Wine(entry);
        case 5: return Businesses(entry, size);
        case 6: return Industry(entry);
        case 7: return Timetables(entry);
        case 8: return Health(entry);
        case 9: return Schools(entry);
        case 10: return Societies(entry);
        default: return Addresses(entry);
    }
}

}  // namespace karvonel::demo::text
