/*
 * Builds the written life of the valley's places: streets, notable people, feasts, officials,
 * news, societies, weather and war dead. Each generator seeds its random source from a fixed name
 * and a topic label, so a repeated call gives the same result and one list can be rebuilt inside
 * another, as the street list does with the notables. Wording comes from Prose templates, which
 * Sentence fills from a Vars set. The order of draws is part of the result: adding, removing or
 * moving one changes everything drawn after it. Place 0 is the town, and place 26 is the settlers'
 * village, where German names are mixed in.
 */
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"

namespace karvonel::demo::text {

// The position in this array is the key to the population curves below, so all of them need the
// same thirteen entries in the same order. The years are not evenly spaced (1930, 1941, 1949,
// 1960), which is why an index is looked up and not computed from the year.
const int kCensusYears[13] = {1870, 1880, 1890, 1900, 1910, 1920, 1930,
                              1941, 1949, 1960, 1970, 1980, 1990};

namespace {

// Links a patron's name to a calendar date without a year. FeastOf compares the name with the
// place's patron as text, so the spelling here must equal the one in the place data.
struct PatronDay {
    const char* patron;
    int month;
    int day;
};

// Feast days of the patrons of the valley's churches; the Sacred Heart falls on the Friday
// after the second Sunday after Pentecost, in 1998 on 19 June.
const PatronDay kPatronDays[] = {
    {Prose("shared.kPatronDays.1"), 9, 29},
    {Prose("shared.kPatronDays.2"), 8, 20},
    {Prose("shared.kPatronDays.3"), 4, 24},
    {"Szent Anna", 7, 26},
    {Prose("shared.kPatronDays.4"), 6, 24},
    {"Szent Márk", 4, 25},
    {Prose("shared.kPatronDays.5"), 5, 4},
    {Prose("shared.kPatronDays.6"), 6, 27},
    {Prose("shared.kPatronDays.7"), 11, 19},
    {Prose("shared.kPatronDays.8"), 6, 29},
    {Prose("shared.kPatronDays.9"), 12, 7},
    {"Szent Orbán", 5, 25},
    {Prose("shared.kPatronDays.10"), 11, 5},
    {Prose("shared.kPatronDays.11"), 11, 11},
    {Prose("shared.kPatronDays.12"), 11, 23},
    {Prose("shared.kPatronDays.13"), 5, 16},
    {Prose("shared.kPatronDays.14"), 11, 30},
    {Prose("shared.kPatronDays.15"), 12, 6},
    {Prose("shared.kPatronDays.16"), 12, 4},
    {"Szent Donát", 8, 7},
    {"Szent Vince", 1, 22},
    {"Jézus Szíve", 6, 19},
    {Prose("shared.kPatronDays.17"), 10, 20},
    {"Szent Egyed", 9, 1},
    {Prose("shared.kPatronDays.18"), 3, 19},
    {Prose("shared.kPatronDays.19"), 11, 3},
    {Prose("shared.kPatronDays.20"), 1, 20},
    {Prose("shared.kPatronDays.21"), 8, 10},
    {Prose("shared.kPatronDays.22"), 6, 13},
};

// Population relative to 1997, in thousandths, for each census year.
constexpr int kTownCurve[13] = {520, 560, 600, 660, 720, 740, 790, 830, 800, 860, 920, 980, 1010};
// Used for every place except 0 and 26. The entry for 1941, for example, is 1280, which means 28
// percent more people than in 1997.
constexpr int kVillageCurve[13] = {950,  1000, 1060, 1120, 1180, 1170, 1240,
                                   1280, 1200, 1220, 1140, 1070, 1020};
// Újkárva lost most of its German families in 1946.
constexpr int kSettlerCurve[13] = {1180, 1260, 1330, 1400, 1470, 1490, 1560,
                                   1650, 1050, 1130, 1110, 1060, 1010};

// Gives the position of a census year, or -1 for a year without a census. Callers must test for -1
// before they index a curve with it.
int CurveIndex(int year) {
    for (int i = 0; i < 13; ++i) {
        if (kCensusYears[i] == year) return i;
    }
    return -1;
}

// Bound while namespace-scope objects are initialised, so ProseItems has to work at that stage and
// the vector it refers to must last as long as the program. StreetsOf draws from it through a
// shuffled list of indices.
const std::vector<std::string_view>& kCommonStreets = ProseItems("shared.common_streets");

// Pairs the beginning of a street name with the text told about it. StreetStory takes the first
// entry that matches, so a longer prefix has to stand before a shorter one that it begins with.
struct StreetNote {
    const char* prefix;
    const char* story;
};

// The people that streets are named after, with what the name board's small print says.
const StreetNote kStreetNotes[] = {
    {Prose("shared.kStreetNotes.1"), Prose("shared.kStreetNotes.2")},
    {Prose("shared.kStreetNotes.3"), Prose("shared.kStreetNotes.4")},
    {Prose("shared.kStreetNotes.5"), Prose("shared.kStreetNotes.6")},
    {Prose("shared.kStreetNotes.7"), Prose("shared.kStreetNotes.8")},
    {"Arany János", Prose("shared.kStreetNotes.9")},
    {"Jókai Mór", Prose("shared.kStreetNotes.10")},
    {Prose("shared.kStreetNotes.11"), Prose("shared.kStreetNotes.12")},
    {"Ady Endre", Prose("shared.kStreetNotes.13")},
    {Prose("shared.kStreetNotes.14"), Prose("shared.kStreetNotes.15")},
    {"Bem József", Prose("shared.kStreetNotes.16")},
    {Prose("shared.kStreetNotes.17"), Prose("shared.kStreetNotes.18")},
    {Prose("shared.kStreetNotes.19"), Prose("shared.kStreetNotes.20")},
    {Prose("shared.kStreetNotes.21"), Prose("shared.kStreetNotes.22")},
    {"Deák Ferenc", Prose("shared.kStreetNotes.23")},
    {"Bartók Béla", Prose("shared.kStreetNotes.24")},
    {Prose("shared.kStreetNotes.25"), Prose("shared.kStreetNotes.26")},
    {Prose("shared.kStreetNotes.27"), Prose("shared.kStreetNotes.28")},
    {Prose("shared.kStreetNotes.29"), Prose("shared.kStreetNotes.30")},
    {Prose("shared.kStreetNotes.31"), Prose("shared.kStreetNotes.32")},
    {Prose("shared.kStreetNotes.33"), Prose("shared.kStreetNotes.34")},
    {Prose("shared.kStreetNotes.35"), Prose("shared.kStreetNotes.36")},
    {Prose("shared.kStreetNotes.37"), Prose("shared.kStreetNotes.38")},
    {Prose("shared.kStreetNotes.39"), Prose("shared.kStreetNotes.40")},
    {Prose("shared.kStreetNotes.41"), Prose("shared.kStreetNotes.42")},
    {Prose("shared.kStreetNotes.43"), Prose("shared.kStreetNotes.44")},
    {Prose("shared.kStreetNotes.45"), Prose("shared.kStreetNotes.46")},
    {Prose("shared.kStreetNotes.47"), Prose("shared.kStreetNotes.48")},
    {Prose("shared.kStreetNotes.49"), Prose("shared.kStreetNotes.50")},
    {Prose("shared.kStreetNotes.51"), Prose("shared.kStreetNotes.52")},
    {Prose("shared.kStreetNotes.53"), Prose("shared.kStreetNotes.54")},
    {"Bajcsy-Zsilinszky", Prose("shared.kStreetNotes.55")},
    {"Wesselényi", Prose("shared.kStreetNotes.56")},
    {"Árpád", Prose("shared.kStreetNotes.57")},
};

// CooperativeOf picks one entry and adds the word for a farming cooperative, so the entries must
// not contain that word themselves.
const std::vector<std::string_view>& kCooperatives = ProseItems("shared.cooperatives");

// Each branch makes exactly one pick, so the kind of place changes the word but not the number of
// picks. Kinds without trades of their own fall back to the general Occupations list.
std::string Occupational(PlaceKind kind, Rng& rng) {
    switch (kind) {
        case PlaceKind::kVineyard:
            return std::string(rng.Pick({"szőlősgazda", "kádármester", "borász"}));
        case PlaceKind::kForest: return std::string(rng.Pick({"erdész", "favágó", "szénégető"}));
        case PlaceKind::kMill: return std::string(rng.Pick({"molnár", "malomépítő", "ácsmester"}));
        case PlaceKind::kMarsh: return std::string(rng.Pick({"halász", "nádvágó", "kosárfonó"}));
        case PlaceKind::kOrchard:
            return std::string(rng.Pick({"kertész", "gyümölcsész", "pálinkafőző"}));
        default: return std::string(rng.Pick(Occupations()));
    }
}

// Kinds of notable people and what an encyclopaedia says of them.
struct Fame {
    // Also the key for LifetimeOf, which compares it as text. Rewording an occupation in only one
    // of the two places sends it to the default lifetime.
    const char* occupation;
    // Holds a restriction to either sex, not just to men: "férfi" forces a man, "nő" forces a
    // woman, and the empty string leaves it to a draw that gives a man 70 times in 100.
    const char* male_only;  // "" when women too
    // NotablesOf picks one of these templates for each person, so the list must not be empty. They
    // can use the place variables and {ev1}, the year of the deed.
    std::vector<std::string_view> deeds;
};

// NotablesOf shuffles the indices of this list and walks through them, so a place gets a kind of
// fame twice only when it has more notables than there are entries here.
const std::vector<Fame> kFames = {
    {Prose("shared.kFames.1"), "", {Prose("shared.kFames.2"), Prose("shared.kFames.3")}},
    {"festőművész", "", {Prose("shared.kFames.4"), Prose("shared.kFames.5")}},
    {Prose("shared.kFames.6"), "", {Prose("shared.kFames.7"), Prose("shared.kFames.8")}},
    {"orvos", "", {Prose("shared.kFames.9"), Prose("shared.kFames.10")}},
    {"honvédtiszt", "férfi", {Prose("shared.kFames.11"), Prose("shared.kFames.12")}},
    {"mérnök", "", {Prose("shared.kFames.13"), Prose("shared.kFames.14")}},
    {Prose("shared.kFames.15"), "férfi", {Prose("shared.kFames.16"), Prose("shared.kFames.17")}},
    {"néprajzkutató", "", {Prose("shared.kFames.18"), Prose("shared.kFames.19")}},
    {"író", "", {Prose("shared.kFames.20"), Prose("shared.kFames.21")}},
    {Prose("shared.kFames.22"), "férfi", {Prose("shared.kFames.23"), Prose("shared.kFames.24")}},
    {"operaénekes", "", {Prose("shared.kFames.25"), Prose("shared.kFames.26")}},
    {Prose("shared.kFames.27"), "férfi", {Prose("shared.kFames.28"), Prose("shared.kFames.29")}},
    {"botanikus", "", {Prose("shared.kFames.30"), Prose("shared.kFames.31")}},
    {Prose("shared.kFames.32"), "férfi", {Prose("shared.kFames.33"), Prose("shared.kFames.34")}},
    {"színésznő", "nő", {Prose("shared.kFames.35"), Prose("shared.kFames.36")}},
    {Prose("shared.kFames.37"), "nő", {Prose("shared.kFames.38"), Prose("shared.kFames.39")}},
};

// Bounds for a random birth year, plus an earliest year for the deed. An event_from of 0 means
// that the deed is limited by the person's age alone.
struct Lifetime {
    int born_from;
    int born_to;
    int event_from;  // the year before which the deed could not have happened
};

// When people of each kind of fame can have lived, so that nobody wins a prize that did not
// exist yet.
Lifetime LifetimeOf(std::string_view occupation) {
    // The occupation is compared with Prose texts stored under other keys than those in kFames, so
    // both keys must yield the same wording for a branch to match.
    if (occupation == Prose("shared.LifetimeOf.1")) return {1840, 1930, 0};
    if (occupation == "festőművész") return {1865, 1900, 0};
    if (occupation == Prose("shared.LifetimeOf.2")) return {1800, 1945, 0};
    if (occupation == "orvos") return {1800, 1845, 0};
    if (occupation == "honvédtiszt") return {1805, 1828, 0};
    if (occupation == "mérnök") return {1830, 1860, 0};
    if (occupation == Prose("shared.LifetimeOf.3")) return {1820, 1900, 0};
    if (occupation == "néprajzkutató") return {1860, 1940, 0};
    if (occupation == "író") return {1790, 1945, 0};
    if (occupation == Prose("shared.LifetimeOf.4")) return {1900, 1950, 0};
    if (occupation == "operaénekes") return {1915, 1950, 1953};
    if (occupation == Prose("shared.LifetimeOf.5")) return {1780, 1920, 0};
    if (occupation == "botanikus") return {1800, 1930, 0};
    if (occupation == Prose("shared.LifetimeOf.6")) return {1840, 1868, 0};
    if (occupation == "színésznő") return {1905, 1935, 1949};
    // Reached by any occupation that no branch above matches, so a new kind of fame without its
    // own line gets births from 1820 to 1880 and no limit on the deed.
    return {1820, 1880, 0};  // tanítónő, iskolaalapító
}

}  // namespace

// Finds the stream record that belongs to a place. The place data may write the stream with the
// article "a " in front, while the comparison needs the bare name, so the article is cut off
// first.
const Stream& StreamOf(int place) {
    std::string_view stream = PlaceAt(place).stream;
    if (stream.substr(0, 2) == "a ") stream.remove_prefix(2);
    for (const Stream& s : Streams()) {
        if (stream == s.name) return s;
    }
    // A stream name with no match yields the first record, so the caller always gets a usable
    // reference. This needs Streams() to hold at least one entry.
    return Streams().front();
}

// Sets the variables that describe a place, for use in templates. It draws nothing at random, so
// it can be called at any point without disturbing a generator's sequence. The keys are the names
// used between braces in the templates; renaming one here means changing the texts as well.
void SetPlaceVars(Vars& vars, int place) {
    const Place& p = PlaceAt(place);
    vars.Set("hely", p.name)
        .Set("helyen", p.in)
        .Set("helyrol", p.from)
        .Set("helyre", p.to)
        .Set("helyi", p.adj)
        .Set("patak", p.stream)
        .Set("patakban", StreamOf(place).in)
        .Set("vedoszent", p.patron)
        .Set("templomev", std::to_string(p.church_year))
        .Set("templomban", YearIn(p.church_year))
        .Set("tav", std::to_string(RoadKm(place)))
        .Set("irany", DirectionFromTown(place))
        .Set("lakos", Thousands(p.population))
        .Set("elso", std::to_string(p.first_mention))
        .Set("regi", p.old_form)
        .Set("hirnev", p.craft);
}

// Estimates the population in an earlier census year by scaling the 1997 figure. From 1997 on, and
// for any year without a census, it returns the present figure unchanged, so callers that want a
// historical number must pass a year from kCensusYears.
int PopulationIn(int place, int year) {
    const Place& p = PlaceAt(place);
    if (year >= 1997) return p.population;
    int index = CurveIndex(year);
    if (index < 0) return p.population;
    const int* curve = place == 0 ? kTownCurve : (place == 26 ? kSettlerCurve : kVillageCurve);
    // The year is part of the seed, so every census has its own deviation, yet asking again for
    // the same census gives the same number. The callers in the rest of the code therefore agree
    // with each other.
    Rng rng(SeedOf(p.name, "census" + std::to_string(year)));
    int jitter = rng.Range(-30, 30);
    // For a place of 20000 with the curve at 660 and a jitter of 10, this gives 20000 * 670 / 1000
    // = 13400. Multiplying first keeps the precision that an early integer division would lose.
    // With the largest factor of 1680 the product fits a 32-bit int up to about 1.2 million
    // people.
    return p.population * (curve[index] + jitter) / 1000;
}

// Collects street names in stages: fixed ones first, then common ones in shuffled order, and for
// the town also streets named after its dead notables and a closing set. The fixed names come
// first so that the size limit can never push them out. The result has at least one entry, which
// SetNewsVars relies on when it picks a street.
std::vector<std::string> StreetsOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "streets"));
    std::vector<std::string> out;
    if (place == 0) {
        out = {"Fő tér",      "Fő utca",
               "Vár utca",    "Malom utca",
               "Vásártér",    "Piac tér",
               "Kórház utca", "Vasút utca",
               "Posta utca",  Prose("shared.StreetsOf.1"),
               "Céh utca",    Prose("shared.StreetsOf.2"),
               "Várdomb sor", "Kárva-part"};
    } else {
        out.push_back("Fő utca");
        switch (p.kind) {
            case PlaceKind::kVineyard:
                out.push_back("Pince sor");
                out.push_back(Prose("shared.StreetsOf.3"));
                break;
            case PlaceKind::kMill:
                out.push_back("Malom utca");
                out.push_back("Zsilip utca");
                break;
            case PlaceKind::kForest: out.push_back(Prose("shared.StreetsOf.4")); break;
            case PlaceKind::kMarsh:
                out.push_back("Halász utca");
                out.push_back("Nádas sor");
                break;
            case PlaceKind::kOrchard: out.push_back(Prose("shared.StreetsOf.5")); break;
            case PlaceKind::kEstate:
                out.push_back(Prose("shared.StreetsOf.6"));
                out.push_back("Major utca");
                break;
            case PlaceKind::kSpa: out.push_back("Forrás utca"); break;
            default: break;
        }
        if (place == 1) out.push_back("Vasút utca");
    }
    // A village of 900 people wants 7 + 900 / 90 = 17 streets, and from 2430 people on the limit
    // of 34 applies. The town's 96 covers the fixed and the common streets only; the later stages
    // go beyond it.
    int wanted = place == 0 ? 96 : std::min(34, 7 + p.population / 90);
    std::vector<int> order = rng.Shuffled(static_cast<int>(kCommonStreets.size()));
    for (int index : order) {
        if (static_cast<int>(out.size()) >= wanted) break;
        std::string street(kCommonStreets[static_cast<size_t>(index)]);
        // A common street may already be among the fixed ones, so it is added only if it is new. A
        // skipped name does not count towards the wanted number, and the loop goes on to the next
        // index.
        if (std::find(out.begin(), out.end(), street) == out.end()) out.push_back(street);
    }
    // Streets named after the place's own notable people.
    if (place == 0) {
        // NotablesOf uses its own seed, so calling it here leaves this function's generator alone
        // and yields the same people that StreetStory will look for later.
        for (const Person& person : NotablesOf(place)) {
            if (static_cast<int>(out.size()) >= wanted + 6) break;
            // A death year of 0 marks someone without a recorded death, and such people get no
            // street.
            if (person.died != 0) out.push_back(person.name + " utca");
        }
        const char* more[] = {"Dévay utca",
                              "Berényi sor",
                              "Kárvai köz",
                              "Takács köz",
                              "Tímár utca",
                              "Kovács köz",
                              Prose("shared.StreetsOf.7"),
                              Prose("shared.StreetsOf.8"),
                              Prose("shared.StreetsOf.9"),
                              Prose("shared.StreetsOf.10"),
                              "Lakatos köz",
                              "Kötél utca"};
        for (const char* street : more) {
            if (static_cast<int>(out.size()) >= 120) break;
            out.push_back(street);
        }
    }
    return out;
}

// Explains a street's name by trying the sources in order: the table of well-known names, then the
// town's own notables, then the main street or square, and at last a general text. The first hit
// returns, so the order decides when several would fit. The generator belongs to the caller, and
// the number of draws depends on the branch taken.
std::string StreetStory(int place, const std::string& street, Rng& rng) {
    for (const StreetNote& note : kStreetNotes) {
        // Calling rfind with position 0 can only match at the very start, so this is a test for a
        // prefix. A name board like "Ady Endre utca" thus matches the entry "Ady Endre".
        if (street.rfind(note.prefix, 0) == 0) {
            Vars vars;
            vars.Set("ki", note.story);
            return Sentence(Prose("shared.StreetStory.1"), vars, rng);
        }
    }
    // Only the town names streets after its own people.
    for (const Person& person : place == 0 ? NotablesOf(place) : std::vector<Person>()) {
        // Works because StreetsOf builds these streets as the person's name followed by " utca",
        // and both functions get identical people from NotablesOf.
        if (street.rfind(person.name, 0) == 0) {
            return person.name + " (" + std::to_string(person.born) + "-" +
                   std::to_string(person.died) + ") " + person.occupation +
                   ", a város szülötte emlékére nevezték el " +
                   YearIn(std::max(person.died + 5, 1948)) + ".";
        }
    }
    Vars vars;
    SetPlaceVars(vars, place);
    vars.Set("utca", street);
    if (street == "Fő utca" || street == "Fő tér") {
        return Sentence(Prose("shared.StreetStory.2"), vars, rng);
    }
    // The two numbers come out as multiples of 50 from 100 to 450 and of 40 from 120 to 560. The
    // chained calls run from left to right under C++17 rules, so h1 is always drawn before h2.
    return Sentence(Prose("shared.StreetStory.3"),
                    vars.Set("h1", std::to_string(rng.Range(2, 9) * 50))
                        .Set("h2", std::to_string(rng.Range(3, 14) * 40)),
                    rng);
}

// Draws the notable people of a place, sorted by birth. Each person is built in dependent steps:
// kind of fame, sex, birth, death, name, then a year for the deed that fits the life. StreetsOf
// and StreetStory call this again and count on getting the same list.
std::vector<Person> NotablesOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "notables"));
    // The town has 14 notables; a village of 1800 people has 2 + 1800 / 500 = 5.
    int count = place == 0 ? 14 : 2 + p.population / 500;
    std::vector<Person> people;
    std::vector<int> fames = rng.Shuffled(static_cast<int>(kFames.size()));
    for (int k = 0; k < count; ++k) {
        const Fame& fame =
            kFames[static_cast<size_t>(fames[static_cast<size_t>(k) % fames.size()])];
        Person person;
        std::string_view only = fame.male_only;
        // The last case draws only for occupations open to both sexes, so giving an entry in
        // kFames a restriction also shifts all the later draws for that place.
        person.sex = only == "férfi"  ? Sex::kMale
                     : only == "nő"   ? Sex::kFemale
                     : rng.Chance(70) ? Sex::kMale
                                      : Sex::kFemale;
        Lifetime life = LifetimeOf(fame.occupation);
        person.born = rng.Range(life.born_from, life.born_to);
        // Everyone born before 1925 gets a death year, later ones only in a quarter of cases. The
        // year is capped at 1996: a birth in 1920 and a drawn age of 91 would give 2011 and become
        // 1996.
        if (person.born < 1925 || rng.Chance(25)) {
            person.died = std::min(1996, person.born + rng.Range(52, 91));
        }
        person.name = place == 26 && rng.Chance(50) ? GermanFullName(rng, person.sex, person.born)
                                                    : FullName(rng, person.sex, person.born);
        person.place = place;
        person.occupation = fame.occupation;
        Vars vars;
        SetPlaceVars(vars, place);
        // With an event_from of 0 this is at most 8, so the age term always wins in the next step.
        // It matters only for the occupations with a real starting year.
        int late = life.event_from + rng.Range(0, 8);
        // The deed happens at the age of 28 to 45 or when it first became possible, whichever is
        // later. An opera singer born in 1915 reaches 28 in 1943, but with a draw of 4 the
        // earliest year is 1953 + 4 = 1957, so 1957 is used.
        int active = std::max(person.born + rng.Range(28, 45), late);
        // Keeps the deed at least two years before the death.
        if (person.died != 0) active = std::min(active, person.died - 2);
        if (person.died != 0 && person.died < life.event_from + 2)
            person.died = life.event_from + rng.Range(3, 20);
        vars.Set("ev1", YearIn(std::min(active, 1996)));
        person.deeds = Sentence(rng.Pick(fame.deeds), vars, rng);
        people.push_back(std::move(person));
    }
    // A stable sort keeps people with the same birth year in the order in which they were drawn.
    std::stable_sort(people.begin(), people.end(),
                     [](const Person& a, const Person& b) { return a.born < b.born; });
    return people;
}

// Finds the patron's date and moves the fair to a Sunday in 1998. The loop does not stop at a
// match, so if a patron were listed twice the later entry would win; a patron missing from the
// table leaves the month and day at the Feast type's initial values.
Feast FeastOf(int place) {
    const Place& p = PlaceAt(place);
    Feast feast;
    for (const PatronDay& patron : kPatronDays) {
        if (std::string_view(patron.patron) == p.patron) {
            feast.month = patron.month;
            feast.day = patron.day;
        }
    }
    // The fair is held on the Sunday nearest to the feast.
    int weekday = Weekday(1998, feast.month, feast.day);  // 0 Monday .. 6 Sunday
    // Monday to Wednesday go back to the Sunday before, Thursday to Saturday go on to the next, so
    // the shift is at most three days. 29 September 1998 was a Tuesday (1), which gives a shift of
    // -2 and a fair on the 27th.
    int shift = weekday == 6 ? 0 : (weekday < 3 ? -(weekday + 1) : 6 - weekday);
    // Shifting the day of the year instead of the day of the month lets the date cross into a
    // neighbouring month. 1 September is day 244; with a shift of -2 it becomes 242, and taking
    // off the 212 days from January to July leaves 30 August.
    int day_of_year = DayOfYear(feast.month, feast.day) + shift;
    int month = 1;
    while (day_of_year > DaysInMonth(1998, month)) {
        day_of_year -= DaysInMonth(1998, month);
        ++month;
    }
    if (day_of_year < 1) {
        --month;
        day_of_year += DaysInMonth(1998, month);
    }
    feast.fair_month = month;
    feast.fair_day = day_of_year;
    return feast;
}

// Gives the mayor's name for a year, treating 1990 and 1994 as the two points where the office can
// change hands. HeadsOf compares the two results as text to see whether one person stayed, so a
// re-elected mayor must come back with exactly the same name.
std::string MayorOf(int place, int year) {
    const Place& p = PlaceAt(place);
    // Each election has its own seed, so the mayor of 1990 can be rebuilt unchanged even when the
    // question is about a later year.
    Rng first(SeedOf(p.name, "mayor1990"));
    Sex sex = first.Chance(18) ? Sex::kFemale : Sex::kMale;
    std::string elected_1990 = FullName(first, sex, first.Range(1935, 1958));
    if (place == 0) elected_1990 = Prose("shared.MayorOf.1");
    if (year < 1994) return elected_1990;
    if (place == 0) return Prose("shared.MayorOf.2");
    Rng second(SeedOf(p.name, "mayor1994"));
    // In 55 of 100 cases the mayor of 1990 stays on; otherwise a new sex, birth year and name are
    // drawn from the second generator.
    if (second.Chance(55)) return elected_1990;
    sex = second.Chance(22) ? Sex::kFemale : Sex::kMale;
    return FullName(second, sex, second.Range(1940, 1965));
}

std::string CooperativeOf(int place) {
    Rng rng(SeedOf(PlaceAt(place).name, "tsz"));
    return std::string(rng.Pick(kCooperatives)) + " Termelőszövetkezet";
}

// Adds the case ending that turns a street name into "in the street" or "on the street", chosen by
// the last part of the name. "Pince sor" becomes "Pince soron" and "Kárvai köz" becomes "Kárvai
// közben".
std::string StreetIn(std::string_view street) {
    auto ends = [&street](std::string_view tail) {
        // The length is compared first because the subtraction is unsigned: for a street shorter
        // than the tail it would wrap to a huge position and substr would throw.
        return street.size() >= tail.size() && street.substr(street.size() - tail.size()) == tail;
    };
    std::string s(street);
    if (ends("utca")) return s + "ban";
    if (ends("sor")) return s + "on";
    if (ends("tér")) return s.substr(0, s.size() - 3) + "téren";
    if (ends("köz")) return s + "ben";
    if (ends("part")) return s + "on";
    if (ends("út")) return s.substr(0, s.size() - 2) + "úton";
    return s + "ban";
}

namespace {

// One kind of news item: when in the year it can happen, which places it suits, and its template.
// Both month limits are included, and a range cannot run over the end of the year because the
// first month must not exceed the last.
struct NewsPattern {
    int first_month;
    int last_month;
    // A fixed day is taken as it stands, without a check against the month's length, so it should
    // be used with month limits for which that date exists.
    int fixed_day;  // 0: any day
    int kind;       // -1 any place, otherwise a PlaceKind, 100 town, 101 places with a school
    const char* text;
};

// These values share a field with PlaceKind numbers that are cast to int, so they must stay
// outside the range of that enum. PatternFits tests them before it compares kinds.
constexpr int kAny = -1;
constexpr int kTownOnly = 100;
constexpr int kWithSchool = 101;

const std::vector<NewsPattern> kNews = {
    {1, 3, 0, kAny, Prose("shared.kNews.1")},
    {1, 12, 0, kAny, Prose("shared.kNews.2")},
    {1, 12, 0, kAny, Prose("shared.kNews.3")},
    {1, 12, 0, kAny, Prose("shared.kNews.4")},
    {1, 12, 0, kAny, Prose("shared.kNews.5")},
    {1, 12, 0, kAny, Prose("shared.kNews.6")},
    {1, 12, 0, kAny, Prose("shared.kNews.7")},
    {1, 12, 0, kAny, Prose("shared.kNews.8")},
    {1, 12, 0, kAny, Prose("shared.kNews.9")},
    {1, 12, 0, kAny, Prose("shared.kNews.10")},
    {1, 12, 0, kAny, Prose("shared.kNews.11")},
    {1, 12, 0, kAny, Prose("shared.kNews.12")},
    {1, 12, 0, kAny, Prose("shared.kNews.13")},
    {2, 5, 0, kWithSchool, Prose("shared.kNews.14")},
    {1, 2, 0, kAny, Prose("shared.kNews.15")},
    {1, 3, 0, kAny, Prose("shared.kNews.16")},
    {1, 3, 0, kAny, Prose("shared.kNews.17")},
    {12, 12, 0, kAny, Prose("shared.kNews.18")},
    {12, 12, 6, kAny, Prose("shared.kNews.19")},
    {3, 3, 15, kAny, Prose("shared.kNews.20")},
    {3, 4, 0, kAny, Prose("shared.kNews.21")},
    {4, 4, 0, kAny, Prose("shared.kNews.22")},
    {4, 4, 0, kAny, Prose("shared.kNews.23")},
    {4, 5, 0, kAny, Prose("shared.kNews.24")},
    {5, 5, 0, kAny, Prose("shared.kNews.25")},
    {4, 6, 0, kAny, Prose("shared.kNews.26")},
    {6, 6, 0, kWithSchool, Prose("shared.kNews.27")},
    {6, 8, 0, kAny, Prose("shared.kNews.28")},
    {5, 8, 0, kAny, Prose("shared.kNews.29")},
    {7, 7, 0, kAny, Prose("shared.kNews.30")},
    {7, 7, 0, kAny, Prose("shared.kNews.31")},
    {8, 8, 20, kAny, Prose("shared.kNews.32")},
    {6, 7, 0, kAny, Prose("shared.kNews.33")},
    {9, 9, 1, kWithSchool, Prose("shared.kNews.34")},
    {9, 10, 0, kAny, Prose("shared.kNews.35")},
    {10, 10, 0, kAny, Prose("shared.kNews.36")},
    {10, 10, 23, kAny, Prose("shared.kNews.37")},
    {11, 11, 1, kAny, Prose("shared.kNews.38")},
    {11, 11, 0, kAny, Prose("shared.kNews.39")},
    {9, 11, 0, kAny, Prose("shared.kNews.40")},
    {9, 12, 0, kAny, Prose("shared.kNews.41")},
    {1, 12, 0, kAny, Prose("shared.kNews.42")},
    {1, 12, 0, kAny, Prose("shared.kNews.43")},
    {3, 10, 0, kAny, Prose("shared.kNews.44")},
    {1, 12, 0, kAny, Prose("shared.kNews.45")},
    {1, 12, 0, kAny, Prose("shared.kNews.46")},
    {1, 3, 0, kAny, Prose("shared.kNews.47")},
    {1, 12, 0, kAny, Prose("shared.kNews.48")},
    {1, 12, 0, kAny, Prose("shared.kNews.49")},
    {9, 10, 0, static_cast<int>(PlaceKind::kVineyard), Prose("shared.kNews.50")},
    {3, 5, 0, static_cast<int>(PlaceKind::kVineyard), Prose("shared.kNews.51")},
    {4, 10, 0, static_cast<int>(PlaceKind::kForest), Prose("shared.kNews.52")},
    {5, 9, 0, static_cast<int>(PlaceKind::kMarsh), Prose("shared.kNews.53")},
    {5, 8, 0, static_cast<int>(PlaceKind::kOrchard), Prose("shared.kNews.54")},
    {1, 12, 0, static_cast<int>(PlaceKind::kMill), Prose("shared.kNews.55")},
    {5, 9, 0, static_cast<int>(PlaceKind::kCraft), Prose("shared.kNews.56")},
    {1, 12, 0, static_cast<int>(PlaceKind::kSpa), Prose("shared.kNews.57")},
    {1, 12, 0, static_cast<int>(PlaceKind::kEstate), Prose("shared.kNews.58")},
    {1, 12, 0, kTownOnly, Prose("shared.kNews.59")},
    {1, 12, 0, kTownOnly, Prose("shared.kNews.60")},
    {1, 12, 0, kTownOnly, Prose("shared.kNews.61")},
    {1, 12, 0, kTownOnly, Prose("shared.kNews.62")},
    {1, 12, 0, kTownOnly, Prose("shared.kNews.63")},
};

// Writes a sum in words and digits: in 40 of 100 cases a round 200 to 900 thousand, otherwise 1,1
// to 9,8 million. The tenths are kept as an integer so that the Hungarian decimal comma can be
// placed by hand: 47 becomes "4,7 millió".
std::string Money(Rng& rng) {
    if (rng.Chance(40)) return std::to_string(rng.Range(2, 9) * 100) + " ezer";
    int tenths = rng.Range(11, 98);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " millió";
}

// Sets the variables the pattern uses, and only those: names are dear to make, and a news
// item names two people at most.
void SetNewsVars(Vars& vars, std::string_view pattern, int place, int year,
                 const std::vector<std::string>& streets, Rng& rng) {
    // Since only used variables are drawn, the placeholders in a template decide how many draws an
    // item takes. Adding {nev} to one text therefore changes that item and the later items of the
    // same list.
    const Place& p = PlaceAt(place);
    auto uses = [&pattern](std::string_view key) {
        // The closing brace is part of the search, so "nev" does not match inside {nevf} or
        // {nevregi}, nor "szam5" inside {szam50}.
        std::string braced = "{" + std::string(key) + "}";
        return pattern.find(braced) != std::string_view::npos;
    };
    vars.Set("ev", std::to_string(year)).Set("ev50", YearIn(year - 50));
    if (uses("utcaban")) {
        // Needs a list with at least one street; NewsOf passes the result of StreetsOf, which
        // fulfils this.
        const std::string& street =
            streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))];
        vars.Set("utcaban", StreetIn(street));
    }
    if (uses("nev")) vars.Set("nev", AnyName(rng, rng.Range(1930, 1965)));
    if (uses("nevf")) vars.Set("nevf", FullName(rng, Sex::kMale, rng.Range(1935, 1968)));
    // The birth year goes into the name and into {szulev}, so both tell of the same person. A
    // template that uses {szulev} without {nevregi} gets no value for it, because only this branch
    // sets it.
    if (uses("nevregi")) {
        int born = rng.Range(year - 92, year - 67);
        vars.Set("nevregi", AnyName(rng, born)).Set("szulev", std::to_string(born));
    }
    if (uses("nevgy")) {
        int born = rng.Range(1983, 1989);
        vars.Set("nevgy", FullName(rng, rng.Chance(50) ? Sex::kMale : Sex::kFemale, born));
    }
    if (uses("nevfiatal")) vars.Set("nevfiatal", FullName(rng, Sex::kMale, rng.Range(1970, 1979)));
    // The couple is always set together, and the husband's key stands for both: a template with
    // {feleseg} must also contain {ferj}. In 1997 their birth years are 1922 and 1926.
    if (uses("ferj")) {
        vars.Set("ferj", FullName(rng, Sex::kMale, year - 75))
            .Set("feleseg", FullName(rng, Sex::kFemale, year - 71));
    }
    if (uses("foglalkozas")) vars.Set("foglalkozas", Occupational(p.kind, rng));
    if (uses("osszeg")) vars.Set("osszeg", Money(rng));
    struct Number {
        const char* key;
        int lo;
        int hi;
        // Multiplies the drawn number to get round values: {szam1000} draws 3 to 30 and yields 300
        // to 3000 in hundreds, {ar} draws 4 to 60 and yields 20 to 300 in fives.
        int scale;
    };
    static const Number kNumbers[] = {
        {"kor100", 90, 101, 1},   {"szavazat", 5, 9, 1},   {"szam5", 2, 8, 1},
        {"szam12", 3, 14, 1},     {"szam20", 6, 24, 1},    {"szam30", 9, 36, 1},
        {"szam50", 25, 70, 1},    {"szam100", 40, 160, 1}, {"szam200", 60, 280, 1},
        {"szam1000", 3, 30, 100}, {"mustfok", 15, 20, 1},  {"ar", 4, 60, 5},
        {"helyezes", 1, 12, 1},   {"golok", 9, 31, 1},
    };
    for (const Number& number : kNumbers) {
        if (uses(number.key))
            vars.Set(number.key, std::to_string(rng.Range(number.lo, number.hi) * number.scale));
    }
    // The first two values are bracketed lists of alternatives, stored as they are, so nothing is
    // drawn at this point whether the template uses them or not.
    vars.Set("termes", "[4|5],[1|3|4|6|8]")
        .Set("evf", "[25|40|50|60|75|90|100|110|120]")
        .Set("egyuttes", Prose("shared.SetNewsVars.1"));
}

// Decides whether a template suits a place. A school is not looked up anywhere: a place counts as
// having one from 400 inhabitants on.
bool PatternFits(const NewsPattern& pattern, int place) {
    const Place& p = PlaceAt(place);
    if (pattern.kind == kAny) return true;
    if (pattern.kind == kTownOnly) return place == 0;
    if (pattern.kind == kWithSchool) return p.population >= 400;
    return static_cast<int>(p.kind) == pattern.kind;
}

}  // namespace

// Produces a year's news for a place in order of date. It first collects the templates that suit
// the place and the year, then deals them out like a pack of cards, and fills each one with its
// own date, names and numbers.
std::vector<NewsItem> NewsOf(int place, int year) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, year == 1997 ? std::string("news1997") : "news" + std::to_string(year)));
    // Must not end up empty, because the loop below takes the last element of a copy of it. The
    // templates marked kAny that do not mention telephones guarantee this for every place and
    // year.
    std::vector<int> usable;
    for (size_t i = 0; i < kNews.size(); ++i) {
        // The telephone exchanges and the gas network came in the nineties.
        if (year < 1994 &&
            std::string_view(kNews[i].text).find("telefon") != std::string_view::npos)
            continue;
        if (PatternFits(kNews[i], place)) usable.push_back(static_cast<int>(i));
    }
    // A village of 900 people gets 24 + 900 / 30 = 54 items. That is more than the number of
    // templates that suit it once, or nearly so, which is why the pack is refilled when it runs
    // out.
    int count = place == 0 ? 150 : 24 + p.population / 30;
    std::vector<std::string> streets = StreetsOf(place);
    Vars place_vars;
    SetPlaceVars(place_vars, place);
    std::vector<NewsItem> items;
    std::vector<int> order;
    for (int k = 0; k < count; ++k) {
        // An empty pack is filled again and shuffled by swapping each position, from the end down,
        // with a random one at or below it. No template comes back before all the usable ones have
        // been dealt, so the news stays varied.
        if (order.empty()) {
            order = usable;
            for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
                std::swap(order[static_cast<size_t>(i)],
                          order[static_cast<size_t>(rng.Below(i + 1))]);
            }
        }
        // The reference points into kNews and not into the pack, so it stays valid after pop_back
        // removes the index.
        const NewsPattern& pattern = kNews[static_cast<size_t>(order.back())];
        order.pop_back();
        NewsItem item;
        item.place = place;
        // The month has to be drawn before the day, because the upper limit for the day depends on
        // it and on the year, as with February in leap years.
        item.month = rng.Range(pattern.first_month, pattern.last_month);
        item.day = pattern.fixed_day != 0 ? pattern.fixed_day
                                          : rng.Range(1, DaysInMonth(year, item.month));
        // Each item gets fresh variables on top of the shared place variables, which are thus set
        // only once for the whole list. Since only their address is passed, place_vars has to
        // outlive every item's set.
        Vars vars(&place_vars);
        SetNewsVars(vars, pattern.text, place, year, streets, rng);
        item.text = Sentence(pattern.text, vars, rng);
        items.push_back(std::move(item));
    }
    // Items of the same date stay in the order in which they were dealt.
    std::stable_sort(items.begin(), items.end(), [](const NewsItem& a, const NewsItem& b) {
        return a.month != b.month ? a.month < b.month : a.day < b.day;
    });
    return items;
}

}  // namespace karvonel::demo::text

namespace karvonel::demo::text {
namespace {

// A term of office: the next term begins where the last one ended.
std::vector<Office> Terms(Rng& rng, int from, int to, int shortest, int longest,
                          const std::string& role, int place, bool may_be_woman) {
    // Fills the span from the first to the last year without a gap. If from is not before to, the
    // list is empty. The shortest term must be at least 1, otherwise the year might not advance
    // and the loop would not end.
    std::vector<Office> terms;
    int year = from;
    while (year < to) {
        // The last term is cut off at the end of the span and can be shorter than the shortest
        // length: from 1890 with a draw of 28 and a limit of 1900, it ends in 1900. The final
        // entry's end is therefore always exactly the limit, which lets callers join another span
        // to it.
        int until = std::min(to, year + rng.Range(shortest, longest));
        // Before 1946 the chance is 0, so women appear only in terms that begin later, and only in
        // offices that allow them. Where they are not allowed, the whole draw is skipped.
        Sex sex = may_be_woman && rng.Chance(year > 1945 ? 40 : 0) ? Sex::kFemale : Sex::kMale;
        std::string name = place == 26 && year < 1946 && rng.Chance(60)
                               ? GermanFullName(rng, sex, year - 35)
                               : FullName(rng, sex, year - rng.Range(28, 40));
        terms.push_back({name, year, until, role});
        year = until;
    }
    return terms;
}

// Has its own seed, so the founding year can be asked for anywhere without being stored or passed
// along. The town's year is fixed.
int SchoolYearOf(int place) {
    Rng rng(SeedOf(PlaceAt(place).name, "school"));
    return place == 0 ? 1712 : rng.Range(1770, 1845);
}

}  // namespace

std::vector<Office> PriestsOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "priests"));
    // The first term begins between 1770 and 1800: a church from 1745 gives 1770, one from 1785
    // gives 1785, and one from 1890 gives 1800. The last priest's term runs to 1998.
    return Terms(rng, std::max(1770, std::min(p.church_year, 1800)), 1998, 7, 31, "plébános", place,
                 false);
}

// Joins two runs of terms from one generator: cantor-teachers from the school's founding to 1900,
// then teaching heads to 1998, a post that women can hold as well.
std::vector<Office> TeachersOf(int place) {
    Rng rng(SeedOf(PlaceAt(place).name, "teachers"));
    std::vector<Office> early =
        Terms(rng, SchoolYearOf(place), 1900, 6, 28, "kántortanító", place, false);
    // Starting at the end of the last early term keeps the chain unbroken. Both runs use the same
    // generator, so the second depends on how many draws the first has made.
    std::vector<Office> late = Terms(rng, early.empty() ? 1900 : early.back().to, 1998, 5, 22,
                                     "igazgató-tanító", place, true);
    for (Office& office : late) {
        // The title depends on the year in which the term began, so someone appointed in 1948
        // keeps the older title to the end of the term.
        if (office.from >= 1950) office.role = "iskolaigazgató";
        early.push_back(office);
    }
    return early;
}

// Strings together three systems of local government: magistrates from 1850 to 1950, council
// chairmen to 1990, and mayors to 1998. The spans meet at the same years, so the list has no gaps.
std::vector<Office> HeadsOf(int place) {
    Rng rng(SeedOf(PlaceAt(place).name, "heads"));
    std::vector<Office> heads =
        Terms(rng, 1850, 1950, 3, 12, place == 0 ? "főbíró" : "bíró", place, false);
    std::vector<Office> council = Terms(rng, 1950, 1990, 4, 14, "tanácselnök", place, true);
    heads.insert(heads.end(), council.begin(), council.end());
    std::string first = MayorOf(place, 1990);
    std::string second = MayorOf(place, 1994);
    // Equal names mean that the mayor was re-elected, and the two terms become one entry from 1990
    // to 1998 instead of two entries for one person.
    if (first == second) {
        heads.push_back({first, 1990, 1998, "polgármester"});
    } else {
        heads.push_back({first, 1990, 1994, "polgármester"});
        heads.push_back({second, 1994, 1998, "polgármester"});
    }
    return heads;
}

// Takes the first few entries of a shuffled table, so no field name appears twice in one place.
// The table is built on the first call and kept; it holds views, so the texts from Prose must stay
// valid for the whole run.
std::vector<FieldName> FieldsOf(int place) {
    static const std::vector<std::pair<std::string_view, std::string_view>> kFields = {
        {"Alsó-rét", Prose("shared.FieldsOf.1")},
        {"Felső-dűlő", Prose("shared.FieldsOf.2")},
        {"Papföld", Prose("shared.FieldsOf.3")},
        {"Kenderföld", Prose("shared.FieldsOf.4")},
        {"Öreg-szőlő", Prose("shared.FieldsOf.5")},
        {"Kút-dűlő", Prose("shared.FieldsOf.6")},
        {"Hosszú-föld", Prose("shared.FieldsOf.7")},
        {"Akasztó-domb", Prose("shared.FieldsOf.8")},
        {"Malom-dűlő", Prose("shared.FieldsOf.9")},
        {"Csonka-kereszt", Prose("shared.FieldsOf.10")},
        {"Tüskés", Prose("shared.FieldsOf.11")},
        {"Bánya-dűlő", Prose("shared.FieldsOf.12")},
        {"Irtás", Prose("shared.FieldsOf.13")},
        {"Nyárfás", Prose("shared.FieldsOf.14")},
        {"Cserepes", Prose("shared.FieldsOf.15")},
        {"Téglaház", Prose("shared.FieldsOf.16")},
        {"Kápolna-domb", Prose("shared.FieldsOf.17")},
        {"Ökörjárás", Prose("shared.FieldsOf.18")},
        {"Lapos", Prose("shared.FieldsOf.19")},
        {"Homokos", Prose("shared.FieldsOf.20")},
        {"Szállás-dűlő", Prose("shared.FieldsOf.21")},
        {"Zsellérföld", Prose("shared.FieldsOf.22")},
        {"Kertek alja", Prose("shared.FieldsOf.23")},
        {"Hegyalja", Prose("shared.FieldsOf.24")},
        {"Veres-part", Prose("shared.FieldsOf.25")},
        {"Sás-rét", Prose("shared.FieldsOf.26")},
        {"Kaszáló", Prose("shared.FieldsOf.27")},
        {"Templom-dűlő", Prose("shared.FieldsOf.28")},
        {"Határhalom", Prose("shared.FieldsOf.29")},
        {"Cigánykút", Prose("shared.FieldsOf.30")},
    };
    Rng rng(SeedOf(PlaceAt(place).name, "fields"));
    std::vector<int> order = rng.Shuffled(static_cast<int>(kFields.size()));
    // The town has 18 fields and a village 9 to 17, since Below(9) yields 0 to 8. Both are under
    // the table's thirty entries; the second condition in the loop matters only if the table
    // becomes shorter than the count.
    int count = place == 0 ? 18 : 9 + rng.Below(9);
    std::vector<FieldName> out;
    for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) {
        const auto& field = kFields[static_cast<size_t>(order[static_cast<size_t>(k)])];
        out.push_back({std::string(field.first), std::string(field.second)});
    }
    return out;
}

// Puts together the kinds of society that suit the place, shuffles them and gives each a founding
// year, a leader and a text. Unlike the fields, all the entries of the list are used, so the
// shuffle only changes their order and the order of the draws.
std::vector<Society> SocietiesOf(int place) {
    const Place& p = PlaceAt(place);
    struct Kind {
        const char* name;
        // The two years bound the founding date, not the life of the society. Equal values fix it,
        // as with the beekeepers of 1896.
        int from;
        int to;
        const char* what;
    };
    // Not static, because entries that depend on the place are added below, and they must not
    // remain for the next place.
    std::vector<Kind> list = {
        {Prose("shared.SocietiesOf.1"), 1880, 1908, Prose("shared.SocietiesOf.2")},
        {"SE", 1924, 1975, Prose("shared.SocietiesOf.3")},
        {"Nyugdíjasklub", 1975, 1992, Prose("shared.SocietiesOf.4")},
        {Prose("shared.SocietiesOf.5"), 1991, 1996, Prose("shared.SocietiesOf.6")},
        {Prose("shared.SocietiesOf.7"), 1950, 1970, Prose("shared.SocietiesOf.8")},
        {"Gazdakör", 1990, 1995, Prose("shared.SocietiesOf.9")},
        {Prose("shared.SocietiesOf.10"), 1985, 1996, Prose("shared.SocietiesOf.11")},
    };
    Rng rng(SeedOf(p.name, "societies"));
    // A forest place always has hunters, and because the condition stops there, no draw is made
    // for it. Other places have them in 40 of 100 cases.
    if (p.kind == PlaceKind::kForest || rng.Chance(40)) {
        list.push_back({"Vadásztársaság", 1948, 1970, Prose("shared.SocietiesOf.12")});
    }
    if (p.kind == PlaceKind::kRiver || p.kind == PlaceKind::kMarsh || p.kind == PlaceKind::kMill) {
        list.push_back({"Horgászegyesület", 1955, 1980, Prose("shared.SocietiesOf.13")});
    }
    if (p.kind == PlaceKind::kVineyard) {
        list.push_back({"Hegyközség", 1992, 1995, Prose("shared.SocietiesOf.14")});
    }
    if (place == 26) {
        list.push_back(
            {Prose("shared.SocietiesOf.15"), 1989, 1990, Prose("shared.SocietiesOf.16")});
    }
    if (place == 10) {
        list.push_back({"Méhészegyesület", 1896, 1896, Prose("shared.SocietiesOf.17")});
    }
    std::vector<int> order = rng.Shuffled(static_cast<int>(list.size()));
    std::vector<Society> out;
    // Left empty on purpose of the loop below: the society texts get no place variables, so a
    // template here cannot use {hely} or the like.
    Vars vars;
    for (int index : order) {
        const Kind& kind = list[static_cast<size_t>(index)];
        Society s;
        s.name = Capitalize(p.adj) + " " + kind.name;
        s.founded = rng.Range(kind.from, kind.to);
        s.leader = AnyName(rng, rng.Range(1935, 1965));
        s.text = Sentence(kind.what, vars, rng);
        out.push_back(std::move(s));
    }
    return out;
}

// Mixes events of random dates from 1946 to 1996 with the arrival of each new priest. The list is
// not sorted: the random events come first, in the order drawn, and the priests follow, so a
// caller that needs a chronology has to sort it.
std::vector<PastEvent> PastEventsOf(int place) {
    static const std::vector<std::string_view> kPast = {
        Prose("shared.PastEventsOf.1"),  Prose("shared.PastEventsOf.2"),
        Prose("shared.PastEventsOf.3"),  Prose("shared.PastEventsOf.4"),
        Prose("shared.PastEventsOf.5"),  Prose("shared.PastEventsOf.6"),
        Prose("shared.PastEventsOf.7"),  Prose("shared.PastEventsOf.8"),
        Prose("shared.PastEventsOf.9"),  Prose("shared.PastEventsOf.10"),
        Prose("shared.PastEventsOf.11"), Prose("shared.PastEventsOf.12"),
        Prose("shared.PastEventsOf.13"), Prose("shared.PastEventsOf.14"),
        Prose("shared.PastEventsOf.15"), Prose("shared.PastEventsOf.16"),
        Prose("shared.PastEventsOf.17"), Prose("shared.PastEventsOf.18"),
        Prose("shared.PastEventsOf.19"), Prose("shared.PastEventsOf.20"),
        Prose("shared.PastEventsOf.21"), Prose("shared.PastEventsOf.22"),
        Prose("shared.PastEventsOf.23"), Prose("shared.PastEventsOf.24"),
        Prose("shared.PastEventsOf.25"), Prose("shared.PastEventsOf.26"),
        Prose("shared.PastEventsOf.27"), Prose("shared.PastEventsOf.28"),
        Prose("shared.PastEventsOf.29"), Prose("shared.PastEventsOf.30"),
        Prose("shared.PastEventsOf.31"), Prose("shared.PastEventsOf.32"),
        Prose("shared.PastEventsOf.33"), Prose("shared.PastEventsOf.34"),
        Prose("shared.PastEventsOf.35"), Prose("shared.PastEventsOf.36"),
        Prose("shared.PastEventsOf.37"), Prose("shared.PastEventsOf.38"),
        Prose("shared.PastEventsOf.39"),
    };
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "past"));
    // The templates are drawn with replacement, so a text can occur several times with other dates
    // and choices. A village of 1500 people gets 40 + 1500 / 50 = 70 events.
    int count = place == 0 ? 150 : 40 + p.population / 50;
    std::vector<PastEvent> events;
    std::vector<int> near = Neighbours(place, 2);
    for (int k = 0; k < count; ++k) {
        Vars vars;
        SetPlaceVars(vars, place);
        // The index is 0 or 1, so Neighbours has to return two places for the two that are asked
        // for.
        vars.Set("hely2", PlaceAt(near[static_cast<size_t>(rng.Below(2))]).name);
        PastEvent event;
        event.year = rng.Range(1946, 1996);
        event.month = rng.Range(1, 12);
        event.day = rng.Range(1, DaysInMonth(event.year, event.month));
        event.text = Sentence(kPast[static_cast<size_t>(rng.Below(static_cast<int>(kPast.size())))],
                              vars, rng);
        events.push_back(std::move(event));
    }
    // The priests are rebuilt from their own seed and so match the list that PriestsOf gives
    // elsewhere. Terms that began before 1946 are left out to stay within the period of the other
    // events.
    for (const Office& priest : PriestsOf(place)) {
        if (priest.from < 1946) continue;
        // The day stops at 28, which exists in every month, so no month length is needed. The
        // braces guarantee evaluation from left to right, so the month is drawn before the day.
        events.push_back({priest.from, rng.Range(7, 9), rng.Range(1, 28),
                          std::string(p.name) + " új plébánosa " + priest.name + " lett."});
    }
    return events;
}

// A single draw from its own seed, so the year is the same wherever it is mentioned.
int LightYearOf(int place) { return Rng(SeedOf(PlaceAt(place).name, "light")).Range(1928, 1956); }

// Weather for the whole valley: no place enters the seeds, so every place has the same weather on
// a given day. The month must be from 1 to 12, since it indexes the tables.
DayWeather WeatherOn(int year, int month, int day) {
    // A mean that follows the seasons, a warmer or colder spell for each month, and the
    // day's own deviation.
    static constexpr int kMean[12] = {-25, -4, 45, 108, 158, 193, 212, 205, 163, 106, 44, 0};
    static constexpr int kRainChance[12] = {30, 28, 30, 35, 40, 40, 33, 30, 28, 27, 38, 36};
    // The month's seed number has six digits (199704) and the day's has eight (19970412), so they
    // cannot coincide. All the days of a month rebuild the same spell, and each day can be asked
    // for by itself, in any order.
    Rng month_rng(SeedOf("Karvonel-meteo", std::to_string(year * 100 + month)));
    int spell = month_rng.Range(-30, 30);
    Rng rng(SeedOf("Karvonel-meteo", std::to_string(year * 10000 + month * 100 + day)));
    // The tables start at 0, so kMean[month] is already the following month; December has to wrap
    // round to January.
    int next = month == 12 ? kMean[0] : kMean[month];
    // The table value applies to the 15th, and the other days move along the slope to the next
    // month. For 30 April that is 108 + (158 - 108) * 15 / 30 = 133, before the spell and the
    // day's deviation of up to 45 either way.
    int mean =
        kMean[month - 1] + (next - kMean[month - 1]) * (day - 15) / 30 + spell + rng.Range(-45, 45);
    int spread = month >= 4 && month <= 9 ? rng.Range(45, 70) : rng.Range(25, 50);
    DayWeather w;
    w.high = mean + spread;
    // The extra draw of up to 10 makes the day's range uneven but can never turn it round: the
    // smallest spread is 25, so the high stays at least 25 + 25 - 10 = 40 above the low.
    w.low = mean - spread + rng.Range(-10, 10);
    // Without rain the field keeps the initial value of DayWeather. With rain, the product of two
    // draws gives 1 to 360, with small amounts more frequent than large ones.
    if (rng.Chance(kRainChance[month - 1])) {
        int days = rng.Range(1, 30);
        w.rain = days * rng.Range(1, 12);
    }
    return w;
}

}  // namespace karvonel::demo::text

namespace karvonel::demo::text {
namespace {

// Where the valley's soldiers fell, and the years in which fighting went on there.
struct Front {
    // Printed as the place of death. It need not be a battlefield: "hadifogság" means captivity,
    // which is why its years reach beyond the end of the war.
    const char* where;
    int from;
    int to;
};
const Front kFronts1[] = {
    {"Szerbia", 1914, 1915},  {"Galícia", 1914, 1916}, {"Kárpátok", 1914, 1915},
    {"Przemysl", 1914, 1915}, {"Gorlice", 1915, 1915}, {"Doberdó", 1915, 1916},
    {"Isonzó", 1915, 1917},   {"Piave", 1918, 1918},   {"Volhínia", 1915, 1916},
    {"Bukovina", 1914, 1917}, {"Albánia", 1916, 1918}, {"Asiago", 1916, 1918},
    {"Uzsok", 1914, 1915},    {"Limanowa", 1914, 1914}};
const Front kFronts2[] = {{"Don-kanyar", 1943, 1943},
                          {"Uriv", 1942, 1943},
                          {"Voronyezs", 1942, 1943},
                          {"Kárpátok", 1944, 1944},
                          {"Budapest", 1944, 1945},
                          {"Ukrajna", 1941, 1944},
                          {"hadifogság", 1945, 1947},
                          {"Erdély", 1944, 1944},
                          {"Székesfehérvár", 1944, 1945},
                          {"Korotojak", 1942, 1943},
                          {Prose("shared.kFronts2.1"), 1942, 1943},
                          {"Dunántúl", 1945, 1945}};
// WarDeadOf picks from these lists and from the fronts with literal sizes: 8 for both rank lists,
// 14 and 12 for the fronts. Adding or removing an entry means changing the number there as well.
const char* const kRanks1[] = {"honvéd",        "gyalogos", "tizedes", "őrvezető",
                               "szakaszvezető", "huszár",   "tüzér",   "népfelkelő"};
const char* const kRanks2[] = {"honvéd", "őrvezető",         "tizedes",  "szakaszvezető",
                               "tüzér",  "munkaszolgálatos", "páncélos", "határvadász"};

}  // namespace

// Lists the fallen of one of the two wars, one line each with name, birth year, rank, place and
// year of death. The two wars have separate seeds, so neither list affects the other.
std::vector<std::string> WarDeadOf(int place, bool second_war) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, second_war ? "dead2" : "dead1"));
    // The number follows the population at the census nearest in time, 1910 or 1941. With 1320
    // people in 1910 and a divisor of 33 there are 40 names. Small places have at least 4, and the
    // town stops at 150.
    int count = std::max(4, PopulationIn(place, second_war ? 1941 : 1910) /
                                rng.Range(second_war ? 40 : 30, second_war ? 60 : 44));
    if (place == 0) count = std::min(count, 150);
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        int born = second_war ? rng.Range(1900, 1925) : rng.Range(1872, 1899);
        // Only the second war has civilian dead, about 12 in 100. For the first war the condition
        // stops early and draws nothing, and women appear only among the civilians.
        bool civilian = second_war && rng.Chance(12);
        Sex sex = civilian && rng.Chance(50) ? Sex::kFemale : Sex::kMale;
        std::string name = place == 26 && rng.Chance(60) ? GermanFullName(rng, sex, born)
                                                         : FullName(rng, sex, born);
        std::string rank = civilian     ? Prose("shared.WarDeadOf.1")
                           : second_war ? kRanks2[rng.Below(8)]
                                        : kRanks1[rng.Below(8)];
        // A front is drawn for civilians too, although their place and year of death are then
        // taken from elsewhere. Skipping it for them would shift the draws for everyone after
        // them.
        const Front& front = second_war ? kFronts2[rng.Below(12)] : kFronts1[rng.Below(14)];
        // Civilians died when the front passed through the valley in the winter of 1944-45.
        int died = civilian ? rng.Range(1944, 1945) : rng.Range(front.from, front.to);
        std::string where = civilian ? std::string(p.name) : std::string(front.where);
        names.push_back(name + " (" + std::to_string(born) + ") " + rank + ", " + where + ", " +
                        std::to_string(died));
    }
    // Every line begins with the name, so this sorts by name and, for people of the same name, by
    // birth year.
    std::sort(names.begin(), names.end());
    return names;
}

// Lists the national guards. The first name is the captain and the second the lieutenant, so the
// order carries meaning and the list must not be sorted. The minimum of 6 ensures that both ranks
// are filled and some men are left.
std::vector<std::string> GuardsOf(int place) {
    Rng rng(SeedOf(PlaceAt(place).name, "guards1848"));
    int guards = place == 0 ? 96 : std::max(6, PopulationIn(place, 1870) / rng.Range(45, 70));
    std::vector<std::string> list;
    for (int k = 0; k < guards; ++k) {
        std::string name = FullName(rng, Sex::kMale, 1820);
        if (k == 0)
            name += " százados";
        else if (k == 1)
            name += " hadnagy";
        else if (rng.Chance(8))
            name += " (honvéd lett)";
        list.push_back(name);
    }
    return list;
}

// Makes a list of house addresses and heads of household for a given year. The size rests on
// PopulationIn, so a year without a census would give the number of houses for the present
// population.
std::vector<std::pair<std::string, std::string>> HouseholdersOf(int place, int year) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "houses" + std::to_string(year)));
    // The street names of the old days: rows and ends rather than famous men.
    static const std::vector<std::string_view> kOldStreets = {
        "Fő utca",     "Felszeg",    "Alszeg", "Kisutca",    "Templomsor", "Kertek alja",
        "Hosszú utca", "Patak utca", "Újsor",  "Zsellérsor", "Malomsor",   "Temető utca"};
    static const std::vector<std::pair<std::string_view, int>> kTrades = {
        {"gazdálkodó", 44}, {"zsellér", 12},
        {"napszámos", 10},  {"kovács", 2},
        {"bognár", 2},      {"csizmadia", 2},
        {"szabó", 2},       {"molnár", 1},
        {"kőműves", 2},     {"ács", 2},
        {"szatócs", 2},     {"kocsmáros", 1},
        {"özvegy", 8},      {Prose("shared.HouseholdersOf.1"), 5},
        {"pásztor", 2},     {"kántortanító", 1},
        {"vasutas", 2},
    };
    // The weights are added up here so that the table can be changed without keeping a total in
    // step. At present they come to 100, so each weight is also a percentage.
    int total_weight = 0;
    for (const auto& trade : kTrades) total_weight += trade.second;
    // Reckons 4.6 people to a house before 1920 and 4 after, in tenths to stay with integers: 920
    // people in 1910 make 9200 / 46 = 200 houses.
    int houses = std::max(20, PopulationIn(place, year) * 10 / (year < 1920 ? 46 : 40));
    if (place == 0) houses = std::min(houses, 700);
    // At least 3 streets, and never more than there are old names. 200 houses give 200 / 45 + 2 =
    // 6 streets.
    int streets = std::clamp(houses / 45 + 2, 3, static_cast<int>(kOldStreets.size()));
    std::vector<std::pair<std::string, std::string>> list;
    int number = 0;
    int street = 0;
    // Adding one makes up for the rounding down, so the streets have room for all the houses: with
    // 200 houses in 6 streets, 34 fit in each, five streets are filled and the last one gets 30.
    int per_street = houses / streets + 1;
    for (int k = 0; k < houses; ++k) {
        // House numbers start again at 1 in each street. The second condition keeps the index
        // within the streets chosen, even if the last one had to take more houses.
        if (number >= per_street && street + 1 < streets) {
            ++street;
            number = 0;
        }
        ++number;
        int pick = rng.Below(total_weight);
        std::string trade;
        for (const auto& t : kTrades) {
            // A weighted choice: the weights are taken off one by one, and the entry that brings
            // the number below zero wins. A pick of 60 goes to 16 after the farmers, to 4 after
            // the cotters and to -6 at the day labourers, who are chosen.
            pick -= t.second;
            if (pick < 0) {
                trade = std::string(t.first);
                break;
            }
        }
        // The widow's entry is told apart by its text, which must match the one in kTrades. She is
        // listed under a married name and is 45 to 75 years old; other heads are men of 28 to 65,
        // or of 40 if the name is German.
        std::string name = trade == "özvegy"
                               ? "özv. " + MarriedName(rng, year - rng.Range(45, 75))
                               : (place == 26 && year < 1946 && rng.Chance(70)
                                      ? GermanFullName(rng, Sex::kMale, year - 40)
                                      : FullName(rng, Sex::kMale, year - rng.Range(28, 65)));
        std::string who = trade == "özvegy" ? name : name + " " + trade;
        list.push_back({std::string(kOldStreets[static_cast<size_t>(street)]) + " " +
                            std::to_string(number) + ".",
                        who});
    }
    return list;
}

// Describes the families of a place, each with a story and a line on one of its members.
std::vector<std::pair<std::string, std::string>> FamiliesOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "families"));
    static const std::vector<std::string_view> kStories = {
        Prose("shared.FamiliesOf.1"), Prose("shared.FamiliesOf.2"), Prose("shared.FamiliesOf.3"),
        Prose("shared.FamiliesOf.4"), Prose("shared.FamiliesOf.5"), Prose("shared.FamiliesOf.6"),
    };
    int count = place == 0 ? 16 : 4 + p.population / 300;
    std::vector<std::pair<std::string, std::string>> list;
    std::vector<std::string> used;
    for (int k = 0; k < count; ++k) {
        std::string family = place == 26 && rng.Chance(50) ? GermanSurname(rng) : Surname(rng);
        // A surname that comes up again is skipped without another try, so the list can be shorter
        // than count. That keeps the number of rounds fixed.
        if (std::find(used.begin(), used.end(), family) != used.end()) continue;
        used.push_back(family);
        Vars vars;
        SetPlaceVars(vars, place);
        Sex sex = rng.Chance(35) ? Sex::kFemale : Sex::kMale;
        std::string member = family + " " + GivenName(rng, sex, rng.Range(1910, 1950));
        // The line is put together as a template and only then resolved, so the member's name
        // becomes part of the template text. The last bracket closes a list of choices that one of
        // the Prose texts has to open; the sex decides which ending goes into it.
        std::string member_line = Sentence(
            "[Legismertebb tagja|Büszkesége|Ma a család legidősebb tagja] " + member +
                Prose("shared.FamiliesOf.7") +
                (sex == Sex::kMale ? Prose("shared.FamiliesOf.8") : Prose("shared.FamiliesOf.9")) +
                "].",
            vars, rng);
        // The member's line stands last in the text but was resolved first, so its draws come
        // before the choice of the story.
        std::string text = Sentence(rng.Pick(kStories), vars, rng) + " " + member_line;
        list.push_back({"A " + family + " család", text});
    }
    return list;
}

// Tells a few stories without repeats, by walking through a shuffled table. The count grows by one
// for every 500 people, and from 4000 on it exceeds the ten stories, so the loop also stops at the
// end of the table.
std::vector<std::pair<std::string, std::string>> AnecdotesOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "anecdotes"));
    struct Story {
        const char* title;
        const char* text;
    };
    static const std::vector<Story> kStories = {
        {Prose("shared.AnecdotesOf.1"), Prose("shared.AnecdotesOf.14")},
        {Prose("shared.AnecdotesOf.2"), Prose("shared.AnecdotesOf.15")},
        {Prose("shared.AnecdotesOf.3"), Prose("shared.AnecdotesOf.16")},
        {Prose("shared.AnecdotesOf.4"), Prose("shared.AnecdotesOf.17")},
        {Prose("shared.AnecdotesOf.5"), Prose("shared.AnecdotesOf.6")},
        {Prose("shared.AnecdotesOf.7"), Prose("shared.AnecdotesOf.18")},
        {Prose("shared.AnecdotesOf.8"), Prose("shared.AnecdotesOf.19")},
        {Prose("shared.AnecdotesOf.9"), Prose("shared.AnecdotesOf.20")},
        {Prose("shared.AnecdotesOf.10"), Prose("shared.AnecdotesOf.11")},
        {Prose("shared.AnecdotesOf.12"), Prose("shared.AnecdotesOf.13")},
    };
    int count = place == 0 ? 8 : 3 + p.population / 500;
    std::vector<int> order = rng.Shuffled(static_cast<int>(kStories.size()));
    std::vector<std::pair<std::string, std::string>> list;
    for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) {
        const Story& story = kStories[static_cast<size_t>(order[static_cast<size_t>(k)])];
        Vars vars;
        SetPlaceVars(vars, place);
        list.push_back({story.title, Sentence(story.text, vars, rng)});
    }
    return list;
}

// Makes captions for old photographs, each with an approximate year and the owner of the
// collection. Captions are drawn with replacement, so one template can appear more than once with
// another year and owner.
std::vector<std::string> PhotographsOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "photographs"));
    static const std::vector<std::string_view> kCaptions = {
        Prose("shared.PhotographsOf.1"),  Prose("shared.PhotographsOf.2"),
        Prose("shared.PhotographsOf.3"),  Prose("shared.PhotographsOf.4"),
        Prose("shared.PhotographsOf.5"),  Prose("shared.PhotographsOf.6"),
        Prose("shared.PhotographsOf.7"),  Prose("shared.PhotographsOf.8"),
        Prose("shared.PhotographsOf.9"),  Prose("shared.PhotographsOf.10"),
        Prose("shared.PhotographsOf.11"), Prose("shared.PhotographsOf.12"),
        Prose("shared.PhotographsOf.13"), Prose("shared.PhotographsOf.14"),
        Prose("shared.PhotographsOf.15"), Prose("shared.PhotographsOf.16"),
    };
    int count = place == 0 ? 24 : 8 + p.population / 250;
    std::vector<std::string> list;
    for (int k = 0; k < count; ++k) {
        Vars vars;
        SetPlaceVars(vars, place);
        int year = rng.Range(1905, 1968);
        std::string owner = AnyName(rng, rng.Range(1920, 1950));
        list.push_back(
            std::to_string(year) + " körül: " +
            LowerFirst(Sentence(
                kCaptions[static_cast<size_t>(rng.Below(static_cast<int>(kCaptions.size())))], vars,
                rng)) +
            " (" + owner + " gyűjteményéből)");
    }
    // Every entry starts with a four-digit year, so sorting the plain text also puts the
    // photographs in order of time.
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace karvonel::demo::text
