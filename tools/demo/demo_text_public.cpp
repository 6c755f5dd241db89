// Section 5: economy and public life. Directories, timetables, election results and the
// figures of the councils and the farms, place by place.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Place 0 uses the exchanges 312 to 314 and any other place three of its own from 380 + place * 3:
// place 5 gets 395 to 397, place 6 starts at 398. The step of three matches Below(3), so no two
// places share an exchange.
std::string Phone(Rng& rng, int place) {
    char buffer[24];
    // Drawn before the exchange. Each draw moves the generator on, so swapping these two
    // statements would change the numbers printed from the same seed.
    int line = rng.Range(0, 999);
    int exchange = place == 0 ? 312 + rng.Below(3) : 380 + place * 3 + rng.Below(3);
    std::snprintf(buffer, sizeof buffer, "%d-%03d", exchange, line);
    return buffer;
}

// The given name of a shop's owner: born 1945-1972, a woman with the chance 40 in 100.
std::string OwnerGivenName(Rng& rng) {
    // The year has a statement of its own because the arguments of one call may be evaluated in
    // any order. Drawn inside the call, it could change places with the Chance draw from one
    // compiler to another.
    int born = rng.Range(1945, 1972);
    return GivenName(rng, rng.Chance(40) ? Sex::kFemale : Sex::kMale, born);
}

// The list of streets must not be empty, as its size is the bound of the draw that picks the
// index. The house number is drawn first, in its own statement, since the operands of + have no
// fixed order of evaluation.
std::string Address(Rng& rng, const std::vector<std::string>& streets) {
    int house = rng.Range(1, 80);
    return streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))] + " " +
           std::to_string(house) + ".";
}

// Fetches the street list on each call. Code that needs many addresses in one place should fetch
// the list once and use the overload above, as Businesses does.
std::string Address(Rng& rng, int place) { return Address(rng, StreetsOf(place)); }

// Shared opening of the articles here: the breadcrumb, then a block of priority 0 with the title
// in capitals and the introductory text. It has to run before a builder adds blocks of its own, so
// that these come first. The result is an empty string that the callers drop.
std::string Intro(Article& article, const Entry& entry, std::string_view text) {
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, UpperCase(entry.title)));
    intro.Prose(text);
    return {};
}

// Builds one group of blocks for each place. Mayors come from MayorOf, without the local
// generator, so they agree with the winners shown by Elections; the other names, the phone and the
// office hours are drawn here.
Article Councils(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry, Prose("public.Councils.1"));
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // The seed joins the place name with a word for this article. Adding a draw for one place
        // therefore leaves the others as they were, and the same place has a separate sequence in
        // the other articles.
        Rng rng(SeedOf(p.name, "council"));
        Block& block = article.Add(1, 0);
        block.Line(Coloured(4, UpperCase(p.name)) + "  " + Link(PlaceEntry(place), "(falurajz)"));
        std::string mayor = MayorOf(place, 1994);
        // Continuity is judged by comparing the two names: if the mayor of 1990 and of 1994 are
        // equal, the term is shown as running since 1990, otherwise since 1994.
        bool since_1990 = MayorOf(place, 1990) == mayor;
        block.Line("  Polgármester: " + mayor + (since_1990 ? " (1990 óta)" : " (1994 óta)"));
        block.Line("  Alpolgármester: " + FullNameBorn(rng, 30, 1940, 1965));
        std::string notary = FullNameBorn(rng, 50, 1945, 1968);
        // Villages under 500 people show a shared notary and name the nearest neighbour as the
        // seat. near[0] is read without a check, so Neighbours has to return at least one place
        // here. The town is excluded whatever its population.
        if (p.population < 500 && place != 0) {
            std::vector<int> near = Neighbours(place, 1);
            block.Line("  Körjegyző: dr. " + notary +
                       " (a körjegyzőség székhelye: " + PlaceAt(near[0]).name + ")");
        } else {
            block.Line("  Jegyző: dr. " + notary);
        }
        // The size of the council goes by population with strict limits: 499 gives 4, 500 gives 6,
        // 1000 gives 8, 2000 gives 10, and the town has 17. Elections repeats these steps for its
        // seats, so change both together or the two articles will disagree.
        int members =
            place == 0
                ? 17
                : (p.population < 500 ? 4
                                      : (p.population < 1000 ? 6 : (p.population < 2000 ? 8 : 10)));
        std::string names;
        for (int k = 0; k < members; ++k) {
            names += (k == 0 ? "" : ", ") + FullNameBorn(rng, 28, 1935, 1970);
        }
        // The list of members has priority 1 and the office hours and budget below have 2, while
        // the names of the mayor and the notary stay at 0. Higher numbers mark the details that
        // are kept only while there is room.
        article.Add(0, 1).Item("  A képviselő-testület tagjai: ", names + ".", 4);
        // Taken into a variable first so that the phone is drawn before the address; inside the
        // long + expression the order of the two would not be fixed.
        std::string phone = Phone(rng, place);
        article.Add(0, 0).Line("  Hivatal: " + Address(rng, place) + ", telefon: " + phone);
        article.Add(0, 2).Line(std::string("  Ügyfélfogadás: hétfő ") +
                               (rng.Chance(50) ? "8-12" : "8-16") + Prose("public.Councils.2"));
        // The amount is in thousands of forints. The town's 1187000 equals the total of both
        // tables in Budget and must change with them. A village of 600 gets between 33000 and
        // 48000.
        int income = place == 0 ? 1187000 : p.population * rng.Range(55, 80);
        article.Add(0, 2).Line("  Az 1997. évi költségvetés főösszege: " + Thousands(income) +
                               " ezer forint");
    }
    AddFooter(article, entry, {"B2-05-01.TXT", "B2-02-15.TXT"});
    return article;
}

// Goes through the places twice, first for 1994 and then for 1990. For each place it splits the
// votes among the candidates for mayor, then ranks the candidates for the council and marks the
// winners with a star.
Article Elections(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry, Prose("public.Elections.1"));
    // The first entry stands three times in the ten, which makes it three times as likely to be
    // picked as one of the others. The repeats are weights, so removing them would change the mix.
    static const std::vector<std::string_view> kParties = {
        "független", "független", "független", "FKGP",   "MSZP",
        "MDF",       "KDNP",      "SZDSZ",     "Fidesz", "Gazdakör"};
    for (int cycle : {1994, 1990}) {
        if (cycle == 1990) {
            article.Heading(Prose("public.Elections.2"), 1, 4).Prose(Prose("public.Elections.3"));
        }
        for (int place = 0; place < kPlaceCount; ++place) {
            const Place& p = PlaceAt(place);
            // The year is part of the seed, otherwise both elections in a place would draw the
            // same turnout and the same candidates.
            Rng rng(SeedOf(p.name, "election" + std::to_string(cycle)));
            // Added to the priorities of the older election, so its most important lines, at 5,
            // still rank behind the least important lines of 1994, at 3.
            int base = cycle == 1990 ? 5 : 0;
            // Whole-number arithmetic that rounds down: 1000 people give 790 voters, and a turnout
            // of 50 percent gives 395 votes. The printed percentage is the drawn one, not worked
            // back from the votes.
            int voters = p.population * 79 / 100;
            int turnout = rng.Range(41, 68);
            int votes = voters * turnout / 100;
            Block& head = article.Add(1, base);
            head.Line(Coloured(4, UpperCase(p.name)) +
                      Coloured(0, "  - választópolgár " + Thousands(voters) + ", szavazott " +
                                      Thousands(votes) + " (" + std::to_string(turnout) + "%)"));
            // Two candidates, plus one for each full 800 people, up to five: 700 people give 2,
            // 1600 give 4, and from 2400 on it stays at 5.
            int candidates = std::min(5, 2 + p.population / 800);
            std::vector<int> shares;
            int left = votes;
            for (int c = 0; c < candidates; ++c) {
                // Each candidate takes 35 to 60 percent of what is left and the last one takes the
                // rest, so the shares add up to the votes exactly. With 400 votes, three
                // candidates and draws of 50 and 40, the shares are 200, 80 and 120.
                int share = c + 1 == candidates ? left : left * rng.Range(35, 60) / 100;
                shares.push_back(share);
                left -= share;
            }
            // Sorting through reverse iterators puts the largest first. It is needed because the
            // last share can be larger than the one before it, and the loop below treats index 0
            // as the winner.
            std::sort(shares.rbegin(), shares.rend());
            head.Line("  " + Coloured(2, "Polgármester-választás"));
            for (int c = 0; c < candidates; ++c) {
                std::string name =
                    c == 0 ? MayorOf(place, cycle) : FullNameBorn(rng, 20, 1935, 1965);
                // A mayor of 1990 who is no longer mayor in 1994 appears as the runner-up. The
                // name drawn above is overwritten rather than skipped, so the later draws do not
                // depend on whether the mayor changed.
                if (cycle == 1994 && c == 1 && MayorOf(place, 1990) != MayorOf(place, 1994))
                    name = MayorOf(place, 1990);
                head.Line(Columns(
                    {{4, name + (c == 0 ? " *" : "")},
                     {36, std::string(rng.Pick(kParties))},
                     {52, PadLeft(Thousands(shares[static_cast<size_t>(c)]), 6) + " szavazat"}}));
            }
            // Keep these steps equal to those for the members in Councils.
            int seats = place == 0
                            ? 17
                            : (p.population < 500
                                   ? 4
                                   : (p.population < 1000 ? 6 : (p.population < 2000 ? 8 : 10)));
            // At least three more candidates than seats, so there are always some without a star
            // and the index k < seats below stays within the list.
            int running = seats + rng.Range(3, 9);
            // The votes come first in the pair because pairs are compared by their first part. The
            // sort below thus ranks by votes and uses the text only to settle a tie.
            std::vector<std::pair<int, std::string>> council;
            for (int k = 0; k < running; ++k) {
                // Each candidate's share is drawn on its own, from 12 to 62 percent of the votes
                // cast. Unlike the shares for mayor, these are not parts of one total and can add
                // up to more than the votes.
                int share = votes * rng.Range(12, 62) / 100;
                std::string_view party = rng.Pick(kParties);
                council.push_back(
                    {share, FullNameBorn(rng, 28, 1932, 1970) + " (" + std::string(party) + ")"});
            }
            std::sort(council.rbegin(), council.rend());
            article.Add(0, base).Line("  " + Coloured(2, "Képviselők"));
            for (int k = 0; k < running; ++k) {
                // The elected stay at the base priority. The others are dealt out in turn over the
                // next three levels, 1 to 3 for 1994 and 6 to 8 for 1990, so losing one level
                // thins the list instead of cutting off its end.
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

// The town's budget from fixed figures in thousands of forints: income, spending, then the plans
// with their costs.
Article Budget(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry, Prose("public.Budget.1"));
    // Adds up the rows while it writes them, so the closing row always agrees with the amounts
    // listed. It captures by reference and is used only inside this function.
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
    // These nine amounts add up to 1187000, the same as the spending below and as the town's
    // income in Councils. Change one amount and another must make up for it.
    table("Bevételek",
          {{Prose("public.Budget.2"), 148500},
           {Prose("public.Budget.3"), 214300},
           {Prose("public.Budget.4"), 381200},
           {Prose("public.Budget.5"), 96400},
           {Prose("public.Budget.6"), 121800},
           {"ingatlanértékesítés", 42600},
           {Prose("public.Budget.7"), 58700},
           {"hitelfelvétel", 60000},
           {Prose("public.Budget.8"), 63500}},
          0);
    // Balances the income: the nine items again come to 1187000.
    table("Kiadások",
          {{Prose("public.Budget.9"), 382100},
           {Prose("public.Budget.10"), 164300},
           {Prose("public.Budget.11"), 118600},
           {Prose("public.Budget.12"), 71200},
           {Prose("public.Budget.13"), 139800},
           {Prose("public.Budget.14"), 98700},
           {"felújítások", 76500},
           {"beruházások", 112400},
           {"tartalék", 23400}},
          0);
    Block& plans = article.Heading(Prose("public.Budget.15"), 1, 0);
    // Filled on the first call and kept until the program ends. It stores bare pointers, so the
    // texts that Prose returns have to stay valid just as long.
    static const std::vector<std::pair<const char*, const char*>> kPlans = {
        {Prose("public.Budget.16"), Prose("public.Budget.17")},
        {Prose("public.Budget.18"), Prose("public.Budget.19")},
        {Prose("public.Budget.20"), Prose("public.Budget.21")},
        {Prose("public.Budget.22"), Prose("public.Budget.23")},
        {Prose("public.Budget.24"), Prose("public.Budget.25")},
        {Prose("public.Budget.26"), Prose("public.Budget.27")},
        {Prose("public.Budget.28"), Prose("public.Budget.29")},
        {Prose("public.Budget.30"), Prose("public.Budget.31")},
    };
    for (const auto& [what, cost] : kPlans) plans.Line("  · " + PadTo(what, 52) + cost);
    article.Heading(Prose("public.Budget.32"), 1, 1).Prose(Prose("public.Budget.33"));
    (void)rng;
    AddFooter(article, entry, {"B2-05-00.TXT", "B2-01-00.TXT"});
    return article;
}

// For each place: a table of areas and yields, the yields of earlier years, the livestock and the
// farms. The crops skipped in the table are skipped in the earlier years too, because both go by
// the same list of areas.
Article Farming(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry, Prose("public.Farming.1"));
    struct Crop {
        const char* name;
        int yield_low;
        int yield_high;  // tenths of a tonne a hectare
    };
    // Read as tenths, 38 to 52 means 3.8 to 5.2 tonnes a hectare, and 380 to 480 means 38 to 48
    // tonnes.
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
        // Between 0.8 and 1.4 hectares a head: 1000 people have 800 to 1400 hectares. The area of
        // each crop is then a percentage of this.
        int land = p.population * rng.Range(8, 14) / 10;
        std::vector<std::pair<std::string, int>> areas;
        for (const Crop& crop : crops) {
            // The string_view makes this compare the text; two char pointers would compare
            // addresses. Chance is drawn only for this one crop, thanks to the short circuit, and
            // leaves it out with a chance of 60 in 100.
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
        // The list holds only names and areas, so the range of the yield is looked up again by
        // name in the table of crops.
        for (const auto& [name, area] : areas) {
            std::string row = "    " + PadTo(name, 14);
            for (const Crop& crop : crops) {
                if (name != crop.name) continue;
                for (int y = 1993; y <= 1996; ++y) {
                    // 1993 is written as a poor year, at eight tenths of the draw: 45 becomes 36,
                    // shown as 3.6 tonnes. For the other years the factor is 10 / 10 and changes
                    // nothing.
                    row += PadLeft(Tenths(rng.Range(crop.yield_low, crop.yield_high) *
                                          (y == 1993 ? 8 : 10) / 10),
                                   8);
                }
            }
            years.Line(row);
            (void)area;
        }
        // All four are rates per hundred people. A village of 500 has 1500 to 3500 poultry, 10 to
        // 100 sheep, 125 to 300 pigs and 15 to 60 cattle. The order of drawing is not the order of
        // printing, and moving these lines would change the figures.
        int poultry = p.population * rng.Range(300, 700) / 100;
        int sheep = p.population * rng.Range(2, 20) / 100;
        int pigs = p.population * rng.Range(25, 60) / 100;
        int cattle = p.population * rng.Range(3, 12) / 100;
        article.Add(0, 1).Line("  Állatállomány: szarvasmarha " + Thousands(cattle) + ", sertés " +
                               Thousands(pigs) + ", juh " + Thousands(sheep) + ", baromfi " +
                               Thousands(poultry) + ".");
        std::string adviser = FullName(rng, Sex::kMale, rng.Range(1955, 1970));
        // The first option is joined on the spot and lives only until the end of this statement,
        // so the pick is kept in a string of its own.
        std::string successor(rng.Pick({"a " + CooperativeOf(place) + " utódszövetkezete",
                                        Prose("public.Farming.2"), Prose("public.Farming.3")}));
        // One farm for every 18 to 30 people: 600 people give 20 to 33.
        int farms = p.population / rng.Range(18, 30);
        article.Add(0, 2).Item("  ",
                               "Gazdálkodók: " + std::to_string(farms) + " egyéni gazdaság, " +
                                   successor + ". Falugazdász: " + adviser + ".",
                               4);
    }
    AddFooter(article, entry, {"B2-05-04.TXT", "B2-02-12.TXT"});
    return article;
}

// One generator, seeded from the entry, serves the whole article. A draw added in the section on
// the hills therefore changes every row of the medal list after it.
Article Wine(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry, Prose("public.Wine.1"));
    // Serves both as the list of varieties and as the pool for the medal winners. A new entry
    // changes the bound of that draw, and so the wines in the list below.
    static const std::vector<std::pair<const char*, const char*>> kVarieties = {
        {"olaszrizling", Prose("public.Wine.2")},
        {"rizlingszilváni", Prose("public.Wine.3")},
        {"zöldveltelini", Prose("public.Wine.4")},
        {"hárslevelű", Prose("public.Wine.5")},
        {"kékfrankos", Prose("public.Wine.6")},
        {"oportó", Prose("public.Wine.7")},
        {"kadarka", Prose("public.Wine.8")},
        {Prose("public.Wine.9"), Prose("public.Wine.10")},
    };
    Block& varieties = article.Heading("Fajták", 1, 0);
    for (const auto& [name, text] : kVarieties)
        varieties.Item("  " + Coloured(2, name) + ": ", text, 4);
    Block& hills = article.Heading(Prose("public.Wine.11"), 1, 0);
    for (int place : {19, 20, 26, 9, 5, 23, 0}) {
        const Place& p = PlaceAt(place);
        // A fresh set of variables for each place: first those of the place, then the drawn number
        // under "szam", from which Sentence fills in the shared template.
        Vars vars;
        SetPlaceVars(vars, place);
        hills.Item("  " + Coloured(2, std::string(p.name) + ": "),
                   Sentence(Prose("public.Wine.12"),
                            vars.Set("szam", std::to_string(rng.Range(40, 260))), rng),
                   4);
    }
    article.Heading(Prose("public.Wine.13"), 1, 0).Prose(Prose("public.Wine.14"));
    // Index 0 is kept for the first row alone; the others draw 1 + Below(9), which reaches 1 to 9.
    // The grand gold is therefore awarded once, and the repeats weight the lesser medals.
    static const std::vector<std::string_view> kMedals = {"nagy arany", "arany",  "arany", "ezüst",
                                                          "ezüst",      "ezüst",  "bronz", "bronz",
                                                          "bronz",      "oklevél"};
    for (int k = 0; k < 120; ++k) {
        // Places 19 and 20 stand twice among the nine, so each has two chances in nine. The bound
        // 9 must match the length of this list.
        int place =
            std::vector<int>{19, 20, 26, 9, 5, 23, 0, 19, 20}[static_cast<size_t>(rng.Below(9))];
        std::string wine = std::string(
            kVarieties[static_cast<size_t>(rng.Below(static_cast<int>(kVarieties.size())))].first);
        std::string name = k == 0 ? "Ormai Béla" : FullNameBorn(rng, 12, 1925, 1970);
        std::string medal =
            k == 0 ? "nagy arany" : std::string(kMedals[static_cast<size_t>(1 + rng.Below(9))]);
        // The first row has a fixed wine as well as a fixed name and medal, but its place and year
        // are still drawn. The wine drawn above is thrown away.
        if (k == 0) wine = "olaszrizling";
        // The first twenty rows have priority 0. After that each block of twenty ranks lower than
        // the one before: rows 20 to 39 get 2, rows 100 to 119 get 6.
        article.Add(0, k < 20 ? 0 : 1 + k / 20)
            .Line("  " + PadTo(name, 24) + PadTo(PlaceAt(place).name, 12) +
                  PadTo(wine + " " + std::to_string(rng.Range(1994, 1996)), 26) + medal);
    }
    AddFooter(article, entry, {"B2-04-08.TXT", "B2-01-19.TXT", "B2-01-20.TXT"});
    return article;
}

// The only article here whose length follows the requested size: a larger size gives more
// businesses in each place.
Article Businesses(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    Intro(article, entry, Prose("public.Businesses.1"));
    static const std::vector<std::pair<std::string_view, std::string_view>> kTrades = {
        {"Élelmiszer", "élelmiszerbolt"},
        {"Vegyesbolt", Prose("public.Businesses.2")},
        {"Pékség", Prose("public.Businesses.3")},
        {"Hentes", Prose("public.Businesses.4")},
        {"Zöldség-gyümölcs", Prose("public.Businesses.5")},
        {"Cukrászda", Prose("public.Businesses.6")},
        {"Presszó", Prose("public.Businesses.7")},
        {"Vendéglő", Prose("public.Businesses.8")},
        {"Fodrászat", Prose("public.Businesses.9")},
        {"Autószerelő", Prose("public.Businesses.10")},
        {"Asztalos", Prose("public.Businesses.11")},
        {"Villanyszerelő", Prose("public.Businesses.12")},
        {"Vízszerelő", Prose("public.Businesses.13")},
        {"Építőanyag", Prose("public.Businesses.14")},
        {"Gazdabolt", Prose("public.Businesses.15")},
        {"Virágbolt", Prose("public.Businesses.16")},
        {"Ruházat", Prose("public.Businesses.17")},
        {"Cipész", Prose("public.Businesses.18")},
        {"Fuvarozás", Prose("public.Businesses.19")},
        {"Könyvelő", Prose("public.Businesses.20")},
        {"Szálláshely", Prose("public.Businesses.21")},
        {"Gumis", Prose("public.Businesses.22")},
        {"Kozmetika", Prose("public.Businesses.23")},
        {"Fotó", Prose("public.Businesses.24")},
        {"Méhész", Prose("public.Businesses.25")},
        {"Pincészet", Prose("public.Businesses.26")},
    };
    // Three of the six are empty, so about half of the businesses named after their owner carry no
    // company form.
    static const std::vector<std::string_view> kSuffix = {" Bt.", " Kft.",         "",
                                                          "",     " és Társa Bt.", ""};
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "business"));
        // The heading of the place stays at priority 0 together with its first three businesses,
        // so a place keeps some entries when room is short.
        article.Add(1, 0).Line(Coloured(4, UpperCase(p.name)) +
                               Coloured(0, "  (" + std::to_string(PostalCode(place)) + ")"));
        // As many as the directory has room for, about one business to every twenty
        // people at the size the almanac has, the town with most of them.
        int64_t per_thousand = std::max<int64_t>(8, static_cast<int64_t>(size) / 2800);
        int count = static_cast<int>(4 + p.population * per_thousand / 1000);
        // Fetched once for each place, as the loop below may need hundreds of addresses from it.
        std::vector<std::string> streets = StreetsOf(place);
        for (int k = 0; k < count; ++k) {
            const auto& trade =
                kTrades[static_cast<size_t>(rng.Below(static_cast<int>(kTrades.size())))];
            std::string owner = Surname(rng);
            // Half are named after the owner's surname with a company form, the rest after the
            // trade with the owner's full name. Only the chosen branch draws from the generator.
            std::string name = rng.Chance(50) ? owner + std::string(rng.Pick(kSuffix))
                                              : std::string(trade.first) + " - " + owner + " " +
                                                    OwnerGivenName(rng);
            std::string phone = rng.Chance(70) ? ", tel.: " + Phone(rng, place) : std::string();
            std::string line = Coloured(2, name) + ": " + std::string(trade.second) + ". " +
                               Address(rng, streets) + phone + ".";
            // From the fourth on, the entries rotate through priorities 1 to 6: k = 3 gets 4, k =
            // 5 gets 6, k = 6 gets 1. Each level lost thus removes about a sixth of them from all
            // over the list.
            article.Add(0, k < 3 ? 0 : 1 + k % 6).Item("  ", line, 4);
        }
    }
    AddFooter(article, entry, {"B2-05-06.TXT", "B2-05-11.TXT"});
    return article;
}

Article Industry(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry, Prose("public.Industry.1"));
    // The place is an index for PlaceAt and also decides the phone exchange and the streets of the
    // address.
    struct Firm {
        const char* name;
        int place;
        const char* text;
    };
    static const std::vector<Firm> kFirms = {
        {Prose("public.Industry.2"), 17, Prose("public.Industry.3")},
        {Prose("public.Industry.4"), 0, Prose("public.Industry.5")},
        {Prose("public.Industry.6"), 7, Prose("public.Industry.7")},
        {Prose("public.Industry.8"), 0, Prose("public.Industry.9")},
        {"Hársméz Bt.", 10, Prose("public.Industry.10")},
        {Prose("public.Industry.11"), 14, Prose("public.Industry.12")},
        {Prose("public.Industry.13"), 18, Prose("public.Industry.14")},
        {Prose("public.Industry.15"), 8, Prose("public.Industry.16")},
        {Prose("public.Industry.17"), 28, Prose("public.Industry.18")},
        {Prose("public.Industry.19"), 0, Prose("public.Industry.20")},
        {Prose("public.Industry.21"), 23, Prose("public.Industry.22")},
        {Prose("public.Industry.23"), 21, Prose("public.Industry.24")},
    };
    for (const Firm& firm : kFirms) {
        Vars vars;
        Block& block = article.Heading(firm.name, 1, 0);
        // The variables are empty here, so unlike in Wine nothing about the place is put into the
        // text; Sentence still gets the generator shared by all firms, which makes the order of
        // the firms matter.
        block.Prose(Sentence(firm.text, vars, rng));
        std::string phone = Phone(rng, firm.place);
        block.Line("  Cím: " + Address(rng, firm.place) + " " + PlaceAt(firm.place).name +
                   ", telefon: " + phone);
    }
    AddFooter(article, entry, {"B2-05-05.TXT", "B2-08-02.TXT"});
    return article;
}

// Turns minutes after midnight into a time five characters wide: 305 gives " 5.05" with a leading
// space, 600 gives "10.00". Hours wrap at 24, so 1450 gives " 0.10". The minutes must not be
// negative.
std::string Clock(int minutes) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%2d.%02d", minutes / 60 % 24, minutes % 60);
    return buffer;
}

Article Timetables(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry, Prose("public.Timetables.1"));
    // Starts at 1 because place 0 is the town, where all these lines begin.
    for (int place = 1; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "timetable"));
        int km = RoadKm(place);
        std::vector<int> via = Neighbours(place, 3);
        std::string stops;
        int minutes = 0;
        for (int v : via) {
            // Of up to three neighbours, only those nearer to the town than the place itself count
            // as stops. The town is left out, being the end of the line.
            if (v == 0 || RoadKmBetween(v, 0) >= km) continue;
            minutes += RoadKmBetween(place, v) * 2 + 1;
            stops += std::string(stops.empty() ? "" : ", ") + PlaceAt(v).name + " +" +
                     std::to_string(minutes) + " perc";
        }
        // Two minutes a kilometre and three more: 12 km take 27 minutes. The return times below
        // are built on the same figure.
        int total = km * 2 + 3;
        Block& block = article.Add(1, 0);
        block.Line(Coloured(4, "Karvonel - " + std::string(p.name)) +
                   Coloured(0, "  (" + std::to_string(km) + " km, menetidő " +
                                   std::to_string(total) + " perc)"));
        if (!stops.empty()) block.Line("  Megállók: " + stops);
        // 550 people give 9 departures, and the upper limit of 18 is reached at 1540 people.
        int departures = std::clamp(p.population / 110 + 4, 4, 18);
        std::string out = "  Karvonelből: ";
        std::string back = "  " + std::string(p.name) + "ból: ";
        back = "  Karvonelbe: ";
        std::vector<int> times;
        // The day from 5.00 is cut into equal slots with up to 25 minutes added to each. With at
        // most 18 departures a slot is at least 60 minutes, so the times come out in ascending
        // order without sorting, the last by 22.25.
        for (int k = 0; k < departures; ++k)
            times.push_back(300 + k * (1080 / departures) + rng.Range(0, 25));
        static const std::vector<std::string_view> kMarks = {"", "", "", "M", "I", "SZ", "V", "M"};
        for (size_t k = 0; k < times.size(); ++k) {
            std::string mark(rng.Pick(kMarks));
            // Before 10.00 Clock puts a space in front of the hour; substr(1) drops it so that the
            // running list has no double spaces. The limit of 600 is that change of width.
            out += (k == 0 ? "" : ", ") + Clock(times[k]).substr(times[k] < 600 ? 1 : 0) + mark;
        }
        for (size_t k = 0; k < times.size(); ++k) {
            // Outward times are at least 35 minutes apart and this draw varies by at most 35, so
            // the return times never run backwards. A wider range here or above would need a sort.
            int t = times[k] + total + rng.Range(5, 40);
            std::string mark(rng.Pick(kMarks));
            back += (k == 0 ? "" : ", ") + Clock(t - 60).substr(t - 60 < 600 ? 1 : 0) + mark;
        }
        article.Add(0, 0).Item("", out, 16);
        article.Add(0, 0).Item("", back, 16);
    }
    Block& rail = article.Heading(Prose("public.Timetables.2"), 1, 0);
    rail.Prose(Prose("public.Timetables.3"));
    // Each number is the minutes from the first stop. The time of a train at a stop is its start
    // plus this: 272 + 34 = 306, shown as 5.06 at the last one.
    const std::pair<const char*, int> kStops[] = {
        {"Karvonel", 0}, {"Malomszeg", 6},  {"Kárvaszentmárton", 12}, {"Pusztakárva", 17},
        {"Újkárva", 23}, {"Alsókárva", 27}, {"Zsombék", 34}};
    const int kTrains[] = {272, 378, 530, 735, 905, 1050, 1235};
    std::string header = PadTo("", 18);
    // Clock keeps its leading space here, and the widths 18 and 7 must match those in the rows
    // below or the columns will not line up.
    for (int t : kTrains) header += PadLeft(Clock(t), 7);
    rail.Line(header);
    for (const auto& [stop, offset] : kStops) {
        std::string line = PadTo(stop, 18);
        for (int t : kTrains) line += PadLeft(Clock(t + offset), 7);
        rail.Line(line);
    }
    rail.Blank();
    // The return trains are plain text and do not follow kTrains or kStops; a change to those
    // tables has to be carried over here by hand.
    rail.Line("  Visszafelé a vonatok Zsombékról 5.32, 7.10, 9.45, 13.05, 16.20, 18.35 és");
    rail.Line("  21.15 órakor indulnak, Karvonelre 38 perc alatt érnek.");
    AddFooter(article, entry, {"B2-02-08.TXT", "B2-05-11.TXT"});
    return article;
}

Article Health(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Intro(article, entry, Prose("public.Health.1"));
    Block& districts = article.Heading(Prose("public.Health.2"), 1, 0);
    // Places with a doctor of their own: the town and those with 900 people or more. The town is
    // tested first and always included, so the list is never empty and front() below is valid.
    std::vector<int> seats;
    for (int place = 0; place < kPlaceCount; ++place) {
        if (place == 0 || PlaceAt(place).population >= 900) seats.push_back(place);
    }
    for (int seat : seats) {
        std::string villages;
        for (int place = 1; place < kPlaceCount; ++place) {
            if (std::find(seats.begin(), seats.end(), place) != seats.end()) continue;
            int nearest = seats.front();
            for (int s : seats) {
                // The strict comparison keeps the earlier seat when two are equally far. The
                // result is the same in each pass of the outer loop, so a village is listed under
                // exactly one seat.
                if (RoadKmBetween(place, s) < RoadKmBetween(place, nearest)) nearest = s;
            }
            if (nearest == seat) villages += std::string(", ") + PlaceAt(place).name;
        }
        int doctors = seat == 0 ? 5 : 1;
        // The town has five numbered districts, the other seats one doctor without a number. The
        // outlying villages are named only with the first doctor, and substr(2) cuts off the
        // leading ", " of their list.
        for (int d = 0; d < doctors; ++d) {
            std::string_view hours = rng.Pick(
                {Prose("public.Health.3"), Prose("public.Health.4"), Prose("public.Health.5")});
            districts.Item(
                "  " +
                    Coloured(2, std::string(PlaceAt(seat).name) +
                                    (doctors > 1 ? " " + std::to_string(d + 1) + ". körzet" : "")) +
                    ": ",
                "dr. " + FullNameBorn(rng, 40, 1940, 1965) + ", rendel " + std::string(hours) +
                    " óráig" +
                    (d == 0 && !villages.empty() ? "; kijár: " + villages.substr(2)
                                                 : std::string()) +
                    ".",
                4);
        }
    }
    Block& pharmacies = article.Heading(Prose("public.Health.6"), 1, 0);
    // The rota below takes these in turn by week % 6, so the number of names and that 6 belong
    // together.
    std::vector<std::string> names = {Prose("public.Health.7"),  Prose("public.Health.8"),
                                      Prose("public.Health.9"),  Prose("public.Health.10"),
                                      Prose("public.Health.11"), Prose("public.Health.12")};
    for (const std::string& name : names) pharmacies.Line("  · " + name);
    article.Add(1, 0).Prose(Prose("public.Health.13"));
    for (int week = 1; week <= 52; ++week) {
        // Counts days from 1 January 1998, starting on the 5th, the first Monday. Week 5 gives 33;
        // the loop below takes off the 31 days of January and leaves 2 February.
        int day = 5 + (week - 1) * 7;
        int month = 1;
        // Week 52 gives day 362, still inside the year, so the month never passes 12 and the index
        // into kMonthShort stays valid.
        while (day > DaysInMonth(1998, month)) {
            day -= DaysInMonth(1998, month);
            ++month;
        }
        // The weeks rotate through four priorities, so a shortened rota loses every fourth week
        // first. Each name is cut at " (" to drop the bracketed part; without a bracket find
        // returns npos and substr keeps the whole name.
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

Article Schools(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry, Prose("public.Schools.1"));
    Block& town = article.Heading("Karvonel", 1, 0);
    town.Item("  " + Coloured(2, Prose("public.Schools.2")) + ": ", Prose("public.Schools.3"), 4);
    town.Item("  " + Coloured(2, Prose("public.Schools.4")) + ": ", Prose("public.Schools.5"), 4);
    town.Item("  " + Coloured(2, Prose("public.Schools.6")) + ": ", Prose("public.Schools.7"), 4);
    town.Item("  " + Coloured(2, Prose("public.Schools.8")) + ": ", Prose("public.Schools.9"), 4);
    // The town is skipped because its schools are written out above.
    for (int place = 1; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        if (p.population < 400) continue;
        Rng rng(SeedOf(p.name, "school1997"));
        int pupils = p.population * rng.Range(8, 12) / 100;
        std::vector<Office> teachers = TeachersOf(place);
        // The last teacher in the list is taken as the head. An empty list falls back to a drawn
        // name, since back() on an empty vector is undefined.
        std::string head =
            teachers.empty() ? FullName(rng, Sex::kMale, 1950) : teachers.back().name;
        // One class for 22 pupils and one teacher for 11, with lower limits for small schools: 60
        // pupils give 4 classes and 6 teachers, 200 give 9 and 18.
        std::string text = "Igazgató: " + head + ". " + std::to_string(std::max(4, pupils / 22)) +
                           " osztály, " + std::to_string(pupils) + " tanuló, " +
                           std::to_string(std::max(6, pupils / 11)) + " pedagógus. " +
                           Sentence(Prose("public.Schools.10"), Vars(), rng);
        article.Add(1, place < 15 ? 0 : 1)
            .Item(Coloured(2, std::string(p.name) + Prose("public.Schools.11")) + ": ", text, 4);
    }
    Block& kinder = article.Heading("Óvodák", 1, 1);
    std::string list;
    for (int place = 0; place < kPlaceCount; ++place) {
        // A lower limit than the 400 for schools, so a village of 350 to 399 people has a
        // kindergarten here but no school above. The town is included.
        if (PlaceAt(place).population < 350) continue;
        Rng rng(SeedOf(PlaceAt(place).name, "kindergarten"));
        std::string head = FullName(rng, Sex::kFemale, rng.Range(1945, 1965));
        // Three to five percent of the people, but at least 18: a village of 400 would come to 12
        // to 20, and the low results are raised.
        int children = std::max(18, PlaceAt(place).population * rng.Range(3, 5) / 100);
        list += std::string(list.empty() ? "" : "; ") + PlaceAt(place).name + " (" +
                std::to_string(children) + " gyermek, vezető: " + head + ")";
    }
    kinder.Prose(list + ".");
    AddFooter(article, entry, {"B2-08-04.TXT", "B2-09-09.TXT", "B2-04-04.TXT"});
    return article;
}

Article Societies(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Intro(article, entry, Prose("public.Societies.1"));
    Block& valley = article.Heading(Prose("public.Societies.2"), 1, 0);
    valley.Item("  · ", Prose("public.Societies.3"), 4);
    valley.Item("  · ", Prose("public.Societies.4"), 4);
    valley.Item("  · ", Prose("public.Societies.5"), 4);
    valley.Item("  · ", Prose("public.Societies.6"), 4);
    valley.Item("  · ", Prose("public.Societies.7"), 4);
    valley.Item("  · ", Prose("public.Societies.8"), 4);
    // Nothing is drawn in this article; names, years and leaders come straight from SocietiesOf. A
    // place with no societies still gets its heading.
    for (int place = 0; place < kPlaceCount; ++place) {
        article.Add(1, 0).Line(Coloured(4, UpperCase(PlaceAt(place).name)));
        std::vector<Society> list = SocietiesOf(place);
        for (size_t k = 0; k < list.size(); ++k) {
            const Society& s = list[k];
            // The first three stay at priority 0 and the rest rotate through 1 to 3, so a place
            // with many societies is thinned before it disappears.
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

Article Addresses(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // One generator runs through the churches and then the mayors, so a change to the draws in the
    // first list changes the second.
    Rng rng(SeedOf(entry.name));
    Intro(article, entry, Prose("public.Addresses.1"));
    Block& urgent = article.Heading(Prose("public.Addresses.2"), 1, 0);
    urgent.Line("  Mentők: 104      Tűzoltók: 105      Rendőrség: 107");
    urgent.Line("  Orvosi ügyelet: 312-210       Gázszolgáltató hibabejelentő: 312-880");
    urgent.Line("  Áramszolgáltató hibabejelentő: 312-890      Vízmű: 312-870");
    Block& offices = article.Heading("Hivatalok", 1, 0);
    const std::pair<const char*, const char*> kOffices[] = {
        {Prose("public.Addresses.3"), Prose("public.Addresses.4")},
        {Prose("public.Addresses.5"), Prose("public.Addresses.6")},
        {Prose("public.Addresses.7"), Prose("public.Addresses.8")},
        {"Földhivatal", Prose("public.Addresses.9")},
        {Prose("public.Addresses.10"), Prose("public.Addresses.11")},
        {Prose("public.Addresses.12"), Prose("public.Addresses.13")},
        {Prose("public.Addresses.14"), Prose("public.Addresses.15")},
        {"Közjegyző", Prose("public.Addresses.16")},
        {Prose("public.Addresses.17"), Prose("public.Addresses.18")},
        {Prose("public.Addresses.19"), Prose("public.Addresses.20")},
    };
    for (const auto& [name, where] : kOffices) offices.Line(Columns({{2, name}, {44, where}}));
    Block& churches = article.Heading("Egyházak", 1, 0);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // The last priest in the list is shown, or "-" if there is none. The phone is drawn either
        // way, which keeps the later entries independent of the priests.
        std::vector<Office> priests = PriestsOf(place);
        churches.Item("  " + std::string(p.name) + ": ",
                      std::string(Prose("public.Addresses.21")) + p.patron + "), plébános: " +
                          (priests.empty() ? std::string("-") : priests.back().name) +
                          ", telefon: " + Phone(rng, place),
                      4);
    }
    Block& culture = article.Heading(Prose("public.Addresses.22"), 1, 0);
    const std::pair<const char*, const char*> kCulture[] = {
        {Prose("public.Addresses.23"), Prose("public.Addresses.24")},
        {Prose("public.Addresses.25"), Prose("public.Addresses.26")},
        {Prose("public.Addresses.27"), Prose("public.Addresses.28")},
        {Prose("public.Addresses.29"), Prose("public.Addresses.30")},
        {"Kárva mozi", Prose("public.Addresses.31")},
        {Prose("public.Addresses.32"), Prose("public.Addresses.33")},
    };
    for (const auto& [name, where] : kCulture)
        culture.Item("  " + std::string(name) + ": ", where, 4);
    Block& mayors = article.Heading(Prose("public.Addresses.34"), 1, 1);
    for (int place = 1; place < kPlaceCount; ++place) {
        // Inside braces the parts are evaluated from left to right, so the house number is drawn
        // before the phone without helper variables.
        mayors.Line(Columns({{2, PlaceAt(place).name},
                             {22, "Fő utca " + std::to_string(rng.Range(1, 40)) + ".,"},
                             {36, Phone(rng, place)},
                             {48, MayorOf(place, 1994)}}));
    }
    AddFooter(article, entry, {"B2-05-08.TXT", "B2-05-07.TXT"});
    return article;
}

}  // namespace

// The only way into these builders from outside. The index picks the content while the entry
// supplies the title and often the seed, so the two must belong together. Index 11, like any value
// outside 0 to 10, gives Addresses. The size matters only to Businesses.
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
