// Section 8: culture and tradition. Customs, legends, crafts, churches, schools, the
// programme of 1998, the valley's old words, monuments, literature and folk building.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Turns an Entry into a finished Article on one of ten cultural topics. CultureArticle picks a
// builder by index; the builder sets the title, calls Opening for the breadcrumb and introduction,
// appends headings and blocks, and ends with AddFooter and its related pages. Most wording is
// looked up by key through Prose, and templates are filled from a Vars set and a random generator.
// The builders that draw at random seed either one generator from the entry name or a fresh one
// per place, so the order of draws is part of the result: an added or moved draw changes what
// follows it.
void Opening(Article& article, const Entry& entry, std::string_view text, bool with_editor) {
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    // Customs is the one builder that passes true, so the editor's picture and the linked byline
    // appear on that page alone.
    if (with_editor) {
        const Editor& editor = SectionEditor(8);
        // The title is padded to 64 before the picture is appended, so the picture starts at the
        // same column however short the title is.
        intro.Line(PadTo(Coloured(4, UpperCase(entry.title)), 64) + InlinePicture(editor.picture));
        intro.Blank();
        intro.Narrow(text, 11, 62);
        intro.Line("Írta: " + Link("MENU0.TXT", editor.name));
    } else {
        intro.Line(Coloured(4, UpperCase(entry.title)));
        intro.Prose(text);
    }
}

// Goes through a fixed table of feasts and occasions, giving each its general text and then six
// one-line local variants set in different places.
Article Customs(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // One generator serves the whole article, so an extra draw in an early season changes the
    // places and sentences of the later ones.
    Rng rng(SeedOf(entry.name));
    Opening(article, entry, Prose("culture.Customs.1"), true);
    // The title and text are printed as they stand; the strings in local are templates, expanded
    // for a place each time one is picked.
    struct Season {
        const char* title;
        const char* text;
        // Must hold at least one entry, because Pick draws from it for every item. With one to
        // three templates for six items, sentences recur and differ by their place variables.
        std::vector<std::string_view> local;
    };
    // Built once, on the first call, and kept for the life of the program. The rows hold bare
    // pointers and views, so the text returned by Prose has to stay alive just as long.
    static const std::vector<Season> kSeasons = {
        {"Farsang",
         Prose("culture.Customs.29"),
         {Prose("culture.Customs.2"), Prose("culture.Customs.3"), Prose("culture.Customs.4")}},
        {Prose("culture.Customs.5"),
         Prose("culture.Customs.6"),
         {Prose("culture.Customs.7"), Prose("culture.Customs.8"), Prose("culture.Customs.9")}},
        {Prose("culture.Customs.10"),
         Prose("culture.Customs.30"),
         {Prose("culture.Customs.11"), Prose("culture.Customs.12")}},
        {Prose("culture.Customs.13"),
         Prose("culture.Customs.14"),
         {Prose("culture.Customs.15"), Prose("culture.Customs.16")}},
        {Prose("culture.Customs.17"),
         Prose("culture.Customs.18"),
         {Prose("culture.Customs.19"), Prose("culture.Customs.20")}},
        {Prose("culture.Customs.21"),
         Prose("culture.Customs.22"),
         {Prose("culture.Customs.23"), Prose("culture.Customs.24")}},
        {"A lakodalom",
         Prose("culture.Customs.25"),
         {Prose("culture.Customs.26"), Prose("culture.Customs.27")}},
        {"Disznótor", Prose("culture.Customs.31"), {Prose("culture.Customs.28")}},
    };
    for (size_t k = 0; k < kSeasons.size(); ++k) {
        const Season& season = kSeasons[k];
        article.Heading(season.title, 1, 0).Prose(season.text);
        // A fresh shuffle per season means the six places taken from its front are distinct within
        // the season, yet may come up again in the next. This needs kPlaceCount to be at least 6.
        std::vector<int> places = rng.Shuffled(kPlaceCount);
        int count = 6;
        for (int i = 0; i < count; ++i) {
            Vars vars;
            SetPlaceVars(vars, places[static_cast<size_t>(i)]);
            // The second argument is 0 for the first two items and then cycles: i = 2, 3, 4, 5
            // gives 3, 1, 2, 3.
            article.Add(0, i < 2 ? 0 : 1 + i % 3)
                .Item("  · ", Sentence(rng.Pick(season.local), vars, rng), 4);
        }
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-08-01.TXT", "B2-04-12.TXT"});
    return article;
}

// Writes as many legends as there are places, walking a shuffled list of places while cycling
// through the motifs. Each legend gets an invented teller whose name and age go into the same
// variables as the place.
Article Legends(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Opening(article, entry, Prose("culture.Legends.1"), false);
    struct Motif {
        const char* title;
        const char* text;
    };
    // Both fields are templates. The row count sets the cycle length below, and the 10 in the
    // Heading call matches it, so change the two together.
    static const std::vector<Motif> kMotifs = {
        {Prose("culture.Legends.2"), Prose("culture.Legends.3")},
        {Prose("culture.Legends.4"), Prose("culture.Legends.5")},
        {Prose("culture.Legends.6"), Prose("culture.Legends.7")},
        {Prose("culture.Legends.8"), Prose("culture.Legends.9")},
        {Prose("culture.Legends.10"), Prose("culture.Legends.11")},
        {Prose("culture.Legends.12"), Prose("culture.Legends.13")},
        {Prose("culture.Legends.14"), Prose("culture.Legends.15")},
        {Prose("culture.Legends.16"), Prose("culture.Legends.17")},
        {Prose("culture.Legends.18"), Prose("culture.Legends.19")},
        {Prose("culture.Legends.20"), Prose("culture.Legends.21")},
    };
    static const std::vector<std::string_view> kTellers = {Prose("culture.Legends.22"),
                                                           Prose("culture.Legends.23")};
    std::vector<int> places = rng.Shuffled(kPlaceCount);
    for (size_t k = 0; k < places.size(); ++k) {
        // The modulus reuses motifs once the table runs out: with ten rows, k = 0 and k = 10 share
        // a motif but are told with different variables.
        const Motif& motif = kMotifs[k % kMotifs.size()];
        int place = places[k];
        // A motif with Márton in its title is tied to place 13, whatever the shuffle gave. The
        // test reads the unexpanded template, so the name has to be written out there and not come
        // from a variable.
        if (std::string_view(motif.title).find("Márton") != std::string_view::npos) place = 13;
        Vars vars;
        SetPlaceVars(vars, place);
        // The age also fixes the birth year used for the name, counted back from 1997: a teller
        // aged 80 is named as someone born in 1917, and the full range covers 1904 to 1927.
        int age = rng.Range(70, 93);
        vars.Set("nev", AnyName(rng, 1997 - age)).Set("kor", std::to_string(age));
        // Expansion comes before capitalising, so a title that begins with a substituted word
        // still gets its capital letter.
        std::string title = Capitalize(Expand(motif.title, vars, rng));
        // The first ten legends, one full round of motifs, get 0. Later ones cycle through 1 to 4:
        // k = 10 gives 3, k = 11 gives 4, k = 12 gives 1.
        Block& block = article.Heading(title, 1, k < 10 ? 0 : 1 + static_cast<int>(k % 4));
        block.Prose(Sentence(motif.text, vars, rng));
        // The teller's line is expanded with the variables of this legend, so it can refer to the
        // same place, name and age, and is then set flush right two columns short of the screen
        // width.
        block.Line(PadLeft("(" + Expand(rng.Pick(kTellers), vars, rng) + ")", kScreenColumns - 2));
    }
    AddFooter(article, entry, {"B2-08-00.TXT", "B2-02-02.TXT"});
    return article;
}

// Prints a fixed description for each craft, followed by a generated list of masters. No Vars are
// needed here, since the names, places and years are joined directly into one string.
Article Crafts(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Opening(article, entry, Prose("culture.Crafts.1"), false);
    struct Craft {
        const char* name;
        const char* text;
        // Index of the craft's home place, which is favoured when masters are placed. It goes
        // straight to PlaceAt, so it must stay below kPlaceCount; the highest one in the table is
        // 24.
        int place;
    };
    static const std::vector<Craft> kCrafts = {
        {"A kovács", Prose("culture.Crafts.2"), 15},
        {"A bognár", Prose("culture.Crafts.3"), 2},
        {"A fazekas", Prose("culture.Crafts.4"), 18},
        {"A kosárfonó", Prose("culture.Crafts.5"), 6},
        {"A takács", Prose("culture.Crafts.6"), 0},
        {"A kádár", Prose("culture.Crafts.7"), 19},
        {"A kőfaragó", Prose("culture.Crafts.8"), 7},
        {"A fafaragó", Prose("culture.Crafts.9"), 24},
        {"A molnár", Prose("culture.Crafts.10"), 17},
        {"A szénégető", Prose("culture.Crafts.11"), 8},
        {"A méhész", Prose("culture.Crafts.12"), 10},
        {"A csizmadia", Prose("culture.Crafts.13"), 0},
    };
    for (size_t k = 0; k < kCrafts.size(); ++k) {
        const Craft& craft = kCrafts[k];
        Block& block = article.Heading(craft.name, 1, 0);
        block.Prose(craft.text);
        std::string masters;
        int count = rng.Range(5, 10);
        for (int i = 0; i < count; ++i) {
            // About half the masters land in the home place outright. The others are drawn from
            // all places, the home one included, so its real share is slightly above half. The
            // second draw happens only when the first fails.
            int place = rng.Chance(50) ? craft.place : rng.Range(0, kPlaceCount - 1);
            int born = rng.Range(1850, 1935);
            // Lifespans run from 55 to 88 years, and the cap keeps late births from dying after
            // 1996: born 1935 with 70 years would give 2005 and is printed as 1996.
            int died = std::min(1996, born + rng.Range(55, 88));
            masters += (i == 0 ? "" : "; ") + FullName(rng, Sex::kMale, born) + " (" +
                       PlaceAt(place).name + ", " + std::to_string(born) + "-" +
                       std::to_string(died) + ")";
        }
        // At least five masters are drawn, so the list is never empty and the closing full stop
        // always follows a name.
        article.Add(0, 1).Item("  Ismert mesterei: ", masters + ".", 4);
    }
    AddFooter(article, entry, {"B2-05-06.TXT", "B2-04-06.TXT", "B2-04-14.TXT"});
    return article;
}

// Gives every place a heading with its patron, a description, a second paragraph, the list of its
// priests and sometimes a further paragraph. Priests and feast come from the shared lookups by
// place, not from draws made here.
Article Churches(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry, Prose("culture.Churches.1"), false);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // Seeding from the place name keeps places independent: a change in the draws for one
        // leaves the others as they were. The tag gives this article a sequence apart from others
        // seeded with the same name.
        Rng rng(SeedOf(p.name, "church"));
        Vars vars;
        SetPlaceVars(vars, place);
        Feast feast = FeastOf(place);
        // The tests run from oldest to newest and each bound is exclusive, so their order matters:
        // 1779 gives barokk, 1780 gives klasszicista, and 1900 or later falls through to
        // eklektikus.
        std::string style = p.church_year < 1530   ? "gótikus"
                            : p.church_year < 1780 ? "barokk"
                            : p.church_year < 1850 ? "klasszicista"
                            : p.church_year < 1900 ? "romantikus"
                                                   : "eklektikus";
        // Feast months count from 1 while kMonthNames is indexed from 0, hence the subtraction.
        vars.Set("stilus", style)
            .Set("unnep", std::string(kMonthNames[feast.month - 1]) + " " + DayOn(feast.day));
        Block& block = article.Heading(std::string(p.name) + ": " + p.patron + "-templom", 1, 0);
        block.Prose(Sentence(Prose("culture.Churches.2"), vars, rng));
        article.Add(0, 1).Prose(Sentence(Prose("culture.Churches.3"), vars, rng));
        std::string priests;
        // An end year of 1998 or later counts as still in office and is left blank, so a term
        // begun in 1985 prints as (1985-).
        for (const Office& office : PriestsOf(place)) {
            priests += (priests.empty() ? "" : "; ") + office.name + " (" +
                       std::to_string(office.from) + "-" +
                       (office.to >= 1998 ? std::string() : std::to_string(office.to)) + ")";
        }
        article.Add(0, 2).Item("  Plébánosai: ", priests + ".", 4);
        // This is the last draw for the place, so whether the paragraph appears does not affect
        // anything printed before it.
        if (rng.Chance(60)) {
            article.Add(0, 3).Prose(Sentence(Prose("culture.Churches.4"), vars, rng));
        }
    }
    AddFooter(article, entry, {"B2-08-07.TXT", "B2-09-01.TXT"});
    return article;
}

// Builds each place's school history from its list of teachers, which supplies both the founding
// year in the text and the names printed below, and then estimates pupil numbers from the
// population.
Article SchoolHistory(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry, Prose("culture.SchoolHistory.1"), false);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "schoolhistory"));
        // Must not come back empty, since front() is read a few lines down. The first entry has to
        // be the earliest one, because its start year is what fills alapitas.
        std::vector<Office> teachers = TeachersOf(place);
        Vars vars;
        SetPlaceVars(vars, place);
        vars.Set("alapitas", YearIn(teachers.front().from))
            .Set("uj", YearIn(rng.Range(1896, 1938)))
            .Set("kor", YearIn(rng.Range(1972, 1979)));
        Block& block = article.Heading(p.name, 1, 0);
        std::string text = Sentence(Prose("culture.SchoolHistory.2"), vars, rng);
        // The same limit of 400 turns the 1980 and 1997 pupil counts into dashes below. Change
        // both together, or the text and the figures will disagree.
        if (p.population < 400) {
            text += " " + Sentence(Prose("culture.SchoolHistory.3"), vars, rng);
        }
        block.Prose(text);
        std::string list;
        for (const Office& office : teachers) {
            list += (list.empty() ? "" : "; ") + office.name + " " + office.role + " (" +
                    std::to_string(office.from) + "-" +
                    (office.to >= 1998 ? std::string() : std::to_string(office.to)) + ")";
        }
        article.Add(0, 1).Item("  Tanítói és igazgatói: ", list + ".", 4);
        std::string pupils = "  Tanulók száma: ";
        // The last year in this list is also tested by value when the separator is added, so a new
        // final year has to be changed there too.
        for (int year : {1880, 1910, 1938, 1960, 1980, 1997}) {
            // Pupils are 12 to 18 per cent of the population, multiplied before dividing so the
            // integer percentage is not lost: 1000 people at 15 gives 150. For 1997 the population
            // of 1990 is used, because the year is capped. Small places get 0 from 1980 on,
            // without a draw.
            int count = p.population < 400 && year >= 1980
                            ? 0
                            : PopulationIn(place, std::min(year, 1990)) * rng.Range(12, 18) / 100;
            // A zero prints as a dash, whether it comes from the small-place rule or from a tiny
            // population rounded down.
            pupils += std::to_string(year) + ": " +
                      (count == 0 ? std::string("-") : std::to_string(count)) +
                      (year == 1997 ? "" : ", ");
        }
        // The label is already part of the string, so the label argument is left empty.
        article.Add(0, 2).Item("", pupils, 4);
    }
    AddFooter(article, entry, {"B2-05-09.TXT", "B2-09-09.TXT"});
    return article;
}

// Lists the standing clubs first, then a calendar with one heading per month whose events are
// drawn from a common pool of templates.
Article Programme(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Opening(article, entry, Prose("culture.Programme.1"), false);
    // Any event can fall in any month, because the pick ignores the date; wording tied to one
    // season would turn up out of place.
    static const std::vector<std::string_view> kEvents = {
        Prose("culture.Programme.2"),  Prose("culture.Programme.3"),  Prose("culture.Programme.4"),
        Prose("culture.Programme.5"),  Prose("culture.Programme.6"),  Prose("culture.Programme.7"),
        Prose("culture.Programme.8"),  Prose("culture.Programme.9"),  Prose("culture.Programme.10"),
        Prose("culture.Programme.11"), Prose("culture.Programme.12"), Prose("culture.Programme.13"),
    };
    static const std::vector<std::string_view> kClubs = {
        Prose("culture.Programme.14"), Prose("culture.Programme.15"), Prose("culture.Programme.16"),
        Prose("culture.Programme.17"), Prose("culture.Programme.18"), Prose("culture.Programme.19"),
        Prose("culture.Programme.20"), Prose("culture.Programme.21"), Prose("culture.Programme.22"),
        Prose("culture.Programme.23"),
    };
    Block& clubs = article.Heading(Prose("culture.Programme.24"), 1, 0);
    for (std::string_view club : kClubs) clubs.Line("  · " + std::string(club));
    for (int m = 1; m <= 12; ++m) {
        article.Heading(Capitalize(kMonthNames[m - 1]), 1, 0);
        // July and August get five events and the other months ten, which makes 110 for the year.
        int count = m == 7 || m == 8 ? 5 : 10;
        std::vector<int> days;
        // Days are drawn independently, so two events may share a date. The bound comes from the
        // length of the month, which keeps dates such as 30 February out.
        for (int k = 0; k < count; ++k) days.push_back(rng.Range(1, DaysInMonth(1998, m)));
        // All days are drawn and sorted before any event is written, so that the month reads in
        // date order. Drawing each day inside the next loop would lose that.
        std::sort(days.begin(), days.end());
        for (int k = 0; k < count; ++k) {
            Vars vars;
            vars.Set("nev", FullNameBorn(rng, 40, 1930, 1970));
            int d = days[static_cast<size_t>(k)];
            // The weekday is worked out from the full date, so it agrees with the 1998 calendar;
            // the hour is a separate draw from 10 to 19.
            std::string when = std::to_string(d) + ". " + kWeekdayNames[Weekday(1998, m, d)] +
                               ", " + std::to_string(rng.Range(10, 19)) + " óra";
            // The first four events get 0 and the rest cycle through 1 to 3: k = 4 gives 2, k = 5
            // gives 3, k = 6 gives 1. In the two summer months just the fifth event is affected.
            article.Add(0, k < 4 ? 0 : 1 + k % 3)
                .Item("  " + Coloured(2, when) + ": ", Sentence(rng.Pick(kEvents), vars, rng), 4);
        }
    }
    AddFooter(article, entry, {"B2-09-01.TXT", "B2-05-10.TXT"});
    return article;
}

// Prints the word list straight from its table, with no random draws, so the output depends on the
// rows and their order alone.
Article Dialect(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry, Prose("culture.Dialect.1"), false);
    // Rows are printed in the order written here, without sorting. Position also decides which
    // words fall among the first 40 treated differently below, so a row inserted near the top
    // pushes another out of that group. Meanings are stored without a final full stop, which is
    // added on output.
    static const std::vector<std::pair<std::string_view, std::string_view>> kWords = {
        {"bakhát", Prose("culture.Dialect.2")},
        {"bugyelláris", "pénztárca"},
        {"cibere", Prose("culture.Dialect.3")},
        {"csalitos", Prose("culture.Dialect.4")},
        {"csutora", Prose("culture.Dialect.5")},
        {"dikó", Prose("culture.Dialect.6")},
        {"dunyha", Prose("culture.Dialect.7")},
        {"ganaj", "trágya"},
        {"góré", Prose("culture.Dialect.8")},
        {"gönc", Prose("culture.Dialect.9")},
        {"hombár", Prose("culture.Dialect.10")},
        {"hijú", "padlás"},
        {"katrinc", "kötény"},
        {"kobak", Prose("culture.Dialect.11")},
        {"kuckó", Prose("culture.Dialect.12")},
        {"laska", Prose("culture.Dialect.13")},
        {"lebbencs", Prose("culture.Dialect.14")},
        {"lóca", Prose("culture.Dialect.15")},
        {"málé", Prose("culture.Dialect.16")},
        {"mácsik", Prose("culture.Dialect.17")},
        {"paszuly", "bab"},
        {"pitar", Prose("culture.Dialect.18")},
        {"prósza", "kukoricaliszt-lepény"},
        {"slambuc", Prose("culture.Dialect.19")},
        {"sparhelt", "takaréktűzhely"},
        {"szakajtó", Prose("culture.Dialect.20")},
        {"szűr", Prose("culture.Dialect.21")},
        {"tengeri", "kukorica"},
        {"tornác", Prose("culture.Dialect.22")},
        {"vájling", Prose("culture.Dialect.23")},
        {"vakablak", Prose("culture.Dialect.24")},
        {"zsámoly", Prose("culture.Dialect.25")},
        {"zsombék", Prose("culture.Dialect.26")},
        {"csöröge", Prose("culture.Dialect.27")},
        {"herőce", "csöröge"},
        {"derelye", Prose("culture.Dialect.28")},
        {"kőttes", "kelt tészta"},
        {"pogácsa", Prose("culture.Dialect.29")},
        {"bornyú", "borjú"},
        {"üsző", Prose("culture.Dialect.30")},
        {"tinó", "fiatal ökör"},
        {"jerke", Prose("culture.Dialect.31")},
        {"ürü", "herélt kos"},
        {"süldő", Prose("culture.Dialect.32")},
        {"kotló", Prose("culture.Dialect.33")},
        {"csibe", "kiscsirke"},
        {"gúnár", "hím lúd"},
        {"gácsér", "hím kacsa"},
        {"kanca", "nőstény ló"},
        {"csődör", "mén, hím ló"},
        {"járom", Prose("culture.Dialect.34")},
        {"saroglya", Prose("culture.Dialect.35")},
        {"oldalas", Prose("culture.Dialect.36")},
        {"rúd", Prose("culture.Dialect.37")},
        {"kasza", Prose("culture.Dialect.38")},
        {"sarló", Prose("culture.Dialect.39")},
        {"markolás", Prose("culture.Dialect.40")},
        {"kalangya", Prose("culture.Dialect.41")},
        {"asztag", Prose("culture.Dialect.42")},
        {"cséplés", Prose("culture.Dialect.43")},
        {"nyomtatás", Prose("culture.Dialect.44")},
        {"szérű", Prose("culture.Dialect.45")},
        {"pajta", Prose("culture.Dialect.46")},
        {"ól", Prose("culture.Dialect.47")},
        {"góc", Prose("culture.Dialect.48")},
        {"pest", Prose("culture.Dialect.49")},
        {"kemence", Prose("culture.Dialect.50")},
        {"katlan", Prose("culture.Dialect.51")},
        {"bödön", Prose("culture.Dialect.52")},
        {"köcsög", Prose("culture.Dialect.53")},
        {"szilke", Prose("culture.Dialect.54")},
        {"csupor", "kis bögre"},
        {"tészta-szaggató", "pogácsaszaggató"},
        {"mángorló", Prose("culture.Dialect.55")},
        {"guzsaly", Prose("culture.Dialect.56")},
        {"orsó", Prose("culture.Dialect.57")},
        {"motolla", "fonalgombolyító"},
        {"szövőszék", Prose("culture.Dialect.58")},
        {"vászon", Prose("culture.Dialect.59")},
        {"pendely", Prose("culture.Dialect.60")},
        {"gatya", Prose("culture.Dialect.61")},
        {"ködmön", Prose("culture.Dialect.62")},
        {"bekecs", Prose("culture.Dialect.63")},
        {"kalap", Prose("culture.Dialect.64")},
        {"pruszlik", "mellény"},
        {"kaláka", Prose("culture.Dialect.65")},
        {"fonó", Prose("culture.Dialect.66")},
        {"kukoricafosztás", Prose("culture.Dialect.67")},
        {"lagzi", "lakodalom"},
        {"vőfély", Prose("culture.Dialect.68")},
        {"násznagy", Prose("culture.Dialect.69")},
        {"hozomány", Prose("culture.Dialect.70")},
        {"kelengye", Prose("culture.Dialect.71")},
        {"komaasszony", Prose("culture.Dialect.72")},
        {"koma", Prose("culture.Dialect.73")},
        {"ángy", Prose("culture.Dialect.74")},
        {"ipa", "após"},
        {"napa", "anyós"},
        {"öregapám", "nagyapám"},
        {"öreganyám", "nagyanyám"},
        {"ükapa", Prose("culture.Dialect.75")},
        {"tavaszi", Prose("culture.Dialect.76")},
        {"tarló", Prose("culture.Dialect.77")},
        {"ugar", Prose("culture.Dialect.78")},
        {"dűlő", Prose("culture.Dialect.79")},
        {"nyomás", Prose("culture.Dialect.80")},
        {"tag", Prose("culture.Dialect.81")},
        {"kert alja", Prose("culture.Dialect.82")},
        {"porta", Prose("culture.Dialect.83")},
        {"szín", Prose("culture.Dialect.84")},
        {"gémeskút", Prose("culture.Dialect.85")},
        {"kútkáva", Prose("culture.Dialect.86")},
        {"vályú", Prose("culture.Dialect.87")},
        {"csorda", Prose("culture.Dialect.88")},
        {"konda", Prose("culture.Dialect.89")},
        {"csordás", Prose("culture.Dialect.90")},
        {"kondás", Prose("culture.Dialect.91")},
        {"kisbíró", Prose("culture.Dialect.92")},
        {"csősz", Prose("culture.Dialect.93")},
    };
    char letter = 0;
    for (size_t k = 0; k < kWords.size(); ++k) {
        (void)letter;
        // Words 0 to 39 get 0; after that the value cycles through 1 to 4, so k = 40 gives 1 and k
        // = 43 gives 4.
        article.Add(0, k < 40 ? 0 : 1 + static_cast<int>(k % 4))
            .Item("  " + Coloured(2, std::string(kWords[k].first)) + ": ",
                  std::string(kWords[k].second) + ".", 4);
    }
    AddFooter(article, entry, {"B2-08-02.TXT", "B2-08-09.TXT"});
    return article;
}

// For each place, writes a war memorial, plaques for some of its notable dead, and by chance a
// cross and one further item. The first is present for every place, so no heading is left empty.
Article Monuments(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry, Prose("culture.Monuments.1"), false);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // A separate generator per place, so that a different number of notables in one village
        // does not shift the monuments of the next.
        Rng rng(SeedOf(p.name, "monuments"));
        // Left without place variables: names and years are joined into the text as strings, and
        // Expand is there to choose among bracketed alternatives.
        Vars vars;
        Block& block = article.Heading(p.name, 1, 0);
        std::string plaques = YearIn(rng.Range(1989, 1994));
        // A birth year between 1880 and 1900 makes the sculptor 24 to 50 years old when the
        // memorial is raised between 1924 and 1930.
        std::string sculptor = FullName(rng, Sex::kMale, rng.Range(1880, 1900));
        std::string raised = YearIn(rng.Range(1924, 1930));
        // The whole sentence is assembled before Expand runs, and one of the three locations
        // separated by bars is chosen from the generator.
        block.Item("  · ",
                   Expand("Hősi emlékmű: [a templomkertben|a főutcán|a községháza előtt], "
                          "állíttatta a község " +
                              raised + "; " + sculptor +
                              " alkotása. A második világháború áldozatainak névtábláit " +
                              plaques + " avatták.",
                          vars, rng),
                   4);
        for (const Person& person : NotablesOf(place)) {
            // A death year of 0 marks someone still living, who gets no plaque. That test comes
            // first, so the living use up no draw; of the others about 40 per cent are skipped.
            if (person.died == 0 || rng.Chance(40)) continue;
            article.Add(0, 1).Item("  · ",
                                   "Emléktábla " + person.name + " " + person.occupation +
                                       " szülőházán (" + std::to_string(person.born) + "-" +
                                       std::to_string(person.died) + "), avatták " +
                                       YearIn(std::min(1996, person.died + rng.Range(5, 60))) + ".",
                                   4);
        }
        if (rng.Chance(70)) {
            std::string year = YearIn(rng.Range(1850, 1910));
            std::string donor = AnyName(rng, 1840);
            std::string_view cross =
                rng.Pick({"Kőkereszt", "Feszület", Prose("culture.Monuments.2")});
            article.Add(0, 2).Item(
                "  · ",
                Expand(std::string(cross) +
                           " a falu [bejáratánál|határában|temetőjében], állíttatta " + donor +
                           " " + year + ".",
                       vars, rng),
                4);
        }
        // Place 0 gets this item every time and skips the draw; the others have a 35 per cent
        // chance. Being the last decision for the place, it does not disturb earlier text.
        if (place == 0 || rng.Chance(35)) {
            article.Add(0, 3).Item("  · ", Expand(Prose("culture.Monuments.3"), vars, rng), 4);
        }
    }
    AddFooter(article, entry, {"B2-02-09.TXT", "B2-02-11.TXT", "B2-08-03.TXT"});
    return article;
}

// Has two parts, both without random draws: notables of all places filtered by occupation, then a
// fixed set of poems.
Article Literature(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry, Prose("culture.Literature.1"), false);
    for (int place = 0; place < kPlaceCount; ++place) {
        for (const Person& person : NotablesOf(place)) {
            // The match is on substrings, so compounds count as well: tanítónő passes because it
            // contains tanító. It is also case-sensitive, so an occupation written with a capital
            // first letter would be missed.
            if (person.occupation.find("költő") == std::string::npos &&
                person.occupation.find("író") == std::string::npos &&
                person.occupation.find("tanító") == std::string::npos)
                continue;
            // Someone with a death year of 0 gets an open dash, as in 1940 -, while the others
            // show both years, as in 1900-1970.
            article.Add(1, 0).Item(
                Coloured(2, person.name) + " ",
                std::string("(") + PlaceAt(place).name + ", " + std::to_string(person.born) +
                    (person.died ? "-" + std::to_string(person.died) : std::string(" -")) + ") " +
                    person.occupation + ". " + person.deeds,
                2);
        }
    }
    struct Poem {
        const char* title;
        const char* author;
        // One entry per printed line, so the line breaks of a poem are exactly those of the table.
        std::vector<const char*> lines;
    };
    static const std::vector<Poem> kPoems = {
        {Prose("culture.Literature.2"),
         Prose("culture.Literature.3"),
         {Prose("culture.Literature.4"), Prose("culture.Literature.5"),
          Prose("culture.Literature.6"), Prose("culture.Literature.7"), "",
          Prose("culture.Literature.8"), Prose("culture.Literature.9"),
          Prose("culture.Literature.10"), Prose("culture.Literature.11")}},
        {Prose("culture.Literature.12"),
         Prose("culture.Literature.13"),
         {Prose("culture.Literature.14"), Prose("culture.Literature.15"),
          Prose("culture.Literature.16"), Prose("culture.Literature.17")}},
        {"Téli este",
         Prose("culture.Literature.18"),
         {Prose("culture.Literature.19"), Prose("culture.Literature.20"),
          Prose("culture.Literature.21"), Prose("culture.Literature.22")}},
    };
    for (const Poem& poem : kPoems) {
        Block& block = article.Heading(poem.title, 1, 1);
        for (const char* line : poem.lines) block.Line("      " + std::string(line));
        // The author's name is aligned to end at column 60, a fixed position that does not follow
        // kScreenColumns.
        block.Line(PadLeft(poem.author, 60));
    }
    AddFooter(article, entry, {"B2-08-05.TXT", "B2-09-11.TXT"});
    return article;
}

// Prints fixed chapters on building, then one closing section that lists sample houses from every
// place under a single heading.
Article Architecture(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // Unlike the articles that reseed for each place, this one runs a single generator through the
    // whole list, so a change in one place's draws alters all the places after it.
    Rng rng(SeedOf(entry.name));
    Opening(article, entry, Prose("culture.Architecture.1"), false);
    static const std::vector<std::pair<const char*, const char*>> kChapters = {
        {Prose("culture.Architecture.2"), Prose("culture.Architecture.3")},
        {Prose("culture.Architecture.4"), Prose("culture.Architecture.5")},
        {"A tornác", Prose("culture.Architecture.6")},
        {"Melléképületek", Prose("culture.Architecture.7")},
    };
    for (const auto& [title, text] : kChapters) article.Heading(title, 1, 0).Prose(text);
    article.Heading(Prose("culture.Architecture.8"), 1, 0);
    for (int place = 0; place < kPlaceCount; ++place) {
        Vars vars;
        SetPlaceVars(vars, place);
        // One to three houses per place, so each place is represented at least once.
        int count = rng.Range(1, 3);
        for (int k = 0; k < count; ++k) {
            std::vector<std::string> streets = StreetsOf(place);
            // The index is drawn below the list size, which needs StreetsOf to return at least one
            // street. Draws are independent, so two houses of a place may stand in the same
            // street.
            std::string street =
                streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))];
            std::string note = Sentence(Prose("culture.Architecture.9"), vars, rng);
            int number = rng.Range(1, 60);
            // The first house gets 0, the second 2 and the third 3; the value 1 does not occur
            // here.
            article.Add(0, k == 0 ? 0 : 1 + k)
                .Item("  · ",
                      std::string(PlaceAt(place).name) + ", " + street + " " +
                          std::to_string(number) + ".: " + note,
                      4);
        }
    }
    AddFooter(article, entry, {"B2-08-02.TXT", "B2-08-06.TXT"});
    return article;
}

}  // namespace

// The sole entry point outside the anonymous namespace. The index is the topic's position within
// the section, and size has no influence on the article that is built.
Article CultureArticle(const Entry& entry, int index, uint32_t size) {
    (void)size;
    switch (index) {
        case 0: return Customs(entry);
        case 1: return Legends(entry);
        case 2: return Crafts(entry);
        case 3: return Churches(entry);
        case 4: return SchoolHistory(entry);
        case 5: return Programme(entry);
        case 6: return Dialect(entry);
        case 7: return Monuments(entry);
        case 8: return Literature(entry);
        // Index 9 lands here, but so does any other value outside 0 to 8, negative ones included.
        // A new topic therefore needs its own case, or it will silently show the architecture
        // article.
        default: return Architecture(entry);
    }
}

}  // namespace karvonel::demo::text
