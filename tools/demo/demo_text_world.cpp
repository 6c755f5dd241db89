/*
 * Supplies a fixed set of places and streams, and draws personal names to go with them. Places are
 * known by their index in one table: PlaceAt is the way into it, and road lengths, directions and
 * neighbour lists are worked out from the kilometre coordinates in its rows, in whole numbers
 * apart from one square root. Names come from word lists chosen by sex and birth year and are
 * picked with the caller's Rng. That generator is the one state these functions change, so the
 * order in which they draw from it is part of their result.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/demo/text/prose.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

using K = PlaceKind;

// The position of a row is its identity: entry names and postal codes are computed from it, so
// inserting or reordering rows changes both for the places behind. Row 0 must stay the town,
// because RoadKm and DirectionFromTown measure from it and its coordinates are 0, 0. The
// coordinates are the two numbers after the first one in each row, x growing to the east and y to
// the north.
const Place kPlaces[kPlaceCount] = {
    {"Karvonel", "Karvonelen", "Karvonelről", "Karvonelre", "karvoneli", 9842, 0, 0, 1247,
     "Karwonel", K::kTown, "a Kárva", Prose("world.kPlaces.1"), 1767, Prose("world.kPlaces.2"),
     Prose("world.kPlaces.3")},
    {"Alsókárva", "Alsókárván", "Alsókárváról", "Alsókárvára", "alsókárvai", 2417, -1, -14, 1299,
     Prose("world.kPlaces.4"), K::kRiver, "a Kárva", Prose("world.kPlaces.5"), 1823,
     Prose("world.kPlaces.6"), Prose("world.kPlaces.7")},
    {"Berekszó", "Berekszón", "Berekszóról", "Berekszóra", "berekszói", 1125, 6, -1, 1332,
     "Berekzow", K::kEstate, Prose("world.kPlaces.8"), Prose("world.kPlaces.9"), 1791,
     Prose("world.kPlaces.10"), Prose("world.kPlaces.11")},
    {"Bükkalja", "Bükkalján", "Bükkaljáról", "Bükkaljára", "bükkaljai", 684, 5, 16, 1341, "Bykalia",
     K::kForest, Prose("world.kPlaces.12"), "Szent Anna", 1812, Prose("world.kPlaces.13"),
     Prose("world.kPlaces.14")},
    {"Csermely", "Csermelyen", "Csermelyről", "Csermelyre", "csermelyi", 903, -8, 6, 1318,
     "Chermel", K::kSpa, Prose("world.kPlaces.15"), Prose("world.kPlaces.16"), 1776,
     Prose("world.kPlaces.17"), Prose("world.kPlaces.18")},
    {"Dombszeg", "Dombszegen", "Dombszegről", "Dombszegre", "dombszegi", 512, -11, -3, 1356,
     "Dombzeg", K::kOrchard, Prose("world.kPlaces.19"), "Szent Márk", 1834,
     Prose("world.kPlaces.20"), Prose("world.kPlaces.21")},
    {"Égerháza", "Égerházán", "Égerházáról", "Égerházára", "égerházai", 437, 9, 5, 1403, "Egerhaza",
     K::kCraft, Prose("world.kPlaces.22"), Prose("world.kPlaces.23"), 1858,
     Prose("world.kPlaces.24"), Prose("world.kPlaces.25")},
    {"Felsőkárva", "Felsőkárván", "Felsőkárváról", "Felsőkárvára", "felsőkárvai", 1368, 0, 14, 1299,
     Prose("world.kPlaces.26"), K::kCraft, "a Kárva", Prose("world.kPlaces.27"), 1749,
     Prose("world.kPlaces.28"), "a kőfaragás"},
    {"Fenyvesd", "Fenyvesden", "Fenyvesdről", "Fenyvesdre", "fenyvesdi", 291, -4, 17, 1389,
     "Fenyuesd", K::kForest, "a Kárva", Prose("world.kPlaces.29"), 1901, Prose("world.kPlaces.30"),
     Prose("world.kPlaces.31")},
    {"Gyertyánd", "Gyertyándon", "Gyertyándról", "Gyertyándra", "gyertyándi", 356, -7, 12, 1336,
     "Gertyand", K::kForest, Prose("world.kPlaces.32"), Prose("world.kPlaces.33"), 1788,
     Prose("world.kPlaces.34"), Prose("world.kPlaces.35")},
    {"Hársfalva", "Hársfalván", "Hársfalváról", "Hársfalvára", "hársfalvai", 1042, 3, 8, 1349,
     "Harsfalua", K::kCraft, Prose("world.kPlaces.36"), Prose("world.kPlaces.37"), 1829,
     Prose("world.kPlaces.38"), "a méhészet"},
    {"Irtványos", "Irtványoson", "Irtványosról", "Irtványosra", "irtványosi", 628, -5, 4, 1467,
     "Irtuanus", K::kEstate, Prose("world.kPlaces.39"), "Szent Orbán", 1807,
     Prose("world.kPlaces.40"), Prose("world.kPlaces.41")},
    {"Jegenyés", "Jegenyésen", "Jegenyésről", "Jegenyésre", "jegenyési", 1573, -3, 9, 1411,
     "Jegenes", K::kEstate, "a Kárva", Prose("world.kPlaces.42"), 1896, Prose("world.kPlaces.43"),
     Prose("world.kPlaces.44")},
    {"Kárvaszentmárton", "Kárvaszentmártonban", "Kárvaszentmártonból", "Kárvaszentmártonba",
     "kárvaszentmártoni", 2088, 4, -5, 1272, "Zenthmarton", K::kRiver, "a Kárva",
     Prose("world.kPlaces.45"), 1483, Prose("world.kPlaces.46"), Prose("world.kPlaces.47")},
    {"Kisberek", "Kisbereken", "Kisberekről", "Kisberekre", "kisbereki", 474, 8, -8, 1392,
     "Kysberek", K::kRiver, Prose("world.kPlaces.48"), Prose("world.kPlaces.49"), 1844,
     Prose("world.kPlaces.50"), Prose("world.kPlaces.51")},
    {"Kőhíd", "Kőhídon", "Kőhídról", "Kőhídra", "kőhídi", 1216, 2, 3, 1315, "Keuhyd", K::kMill,
     "a Kárva", Prose("world.kPlaces.52"), 1789, Prose("world.kPlaces.53"),
     Prose("world.kPlaces.54")},
    {"Lápos", "Láposon", "Láposról", "Láposra", "láposi", 389, -6, -6, 1338, "Lapus", K::kMarsh,
     "a Lápos-ér", Prose("world.kPlaces.55"), 1852, Prose("world.kPlaces.56"),
     Prose("world.kPlaces.57")},
    {"Malomszeg", "Malomszegen", "Malomszegről", "Malomszegre", "malomszegi", 1631, -2, -2, 1366,
     "Malomzeg", K::kMill, "a Kárva", Prose("world.kPlaces.58"), 1774, Prose("world.kPlaces.59"),
     Prose("world.kPlaces.60")},
    {"Nyírkút", "Nyírkúton", "Nyírkútról", "Nyírkútra", "nyírkúti", 795, 10, -4, 1421, "Nyrkut",
     K::kCraft, Prose("world.kPlaces.61"), Prose("world.kPlaces.62"), 1866,
     Prose("world.kPlaces.63"), Prose("world.kPlaces.64")},
    {"Ormos", "Ormoson", "Ormosról", "Ormosra", "ormosi", 702, -9, 0, 1329, "Ormus", K::kVineyard,
     Prose("world.kPlaces.65"), "Szent Donát", 1797, Prose("world.kPlaces.66"),
     Prose("world.kPlaces.67")},
    {"Őrhegy", "Őrhegyen", "Őrhegyről", "Őrhegyre", "őrhegyi", 958, 7, 11, 1297, "Ewrhegh",
     K::kVineyard, Prose("world.kPlaces.68"), "Szent Vince", 1803, Prose("world.kPlaces.69"),
     Prose("world.kPlaces.70")},
    {"Pusztakárva", "Pusztakárván", "Pusztakárváról", "Pusztakárvára", "pusztakárvai", 613, 1, -9,
     1552, "Puztakarua", K::kEstate, "a Kárva", "Jézus Szíve", 1931, Prose("world.kPlaces.71"),
     Prose("world.kPlaces.72")},
    {"Rétszeg", "Rétszegen", "Rétszegről", "Rétszegre", "rétszegi", 548, -4, -11, 1374, "Retzeg",
     K::kRiver, "a Lápos-ér", Prose("world.kPlaces.73"), 1841, Prose("world.kPlaces.74"),
     Prose("world.kPlaces.75")},
    {"Somosd", "Somosdon", "Somosdról", "Somosdra", "somosdi", 867, 12, -10, 1335, "Somosd",
     K::kOrchard, Prose("world.kPlaces.76"), "Szent Egyed", 1785, Prose("world.kPlaces.77"),
     Prose("world.kPlaces.78")},
    {"Szilfás", "Szilfáson", "Szilfásról", "Szilfásra", "szilfási", 322, -9, -12, 1419, "Zilfas",
     K::kCraft, "a Lápos-ér", Prose("world.kPlaces.79"), 1879, Prose("world.kPlaces.80"),
     "a fafaragás"},
    {"Tölgyszer", "Tölgyszeren", "Tölgyszerről", "Tölgyszerre", "tölgyszeri", 247, 13, 2, 1345,
     "Tulgzer", K::kForest, Prose("world.kPlaces.81"), Prose("world.kPlaces.82"), 1908,
     Prose("world.kPlaces.83"), "a vadászat"},
    {"Újkárva", "Újkárván", "Újkárváról", "Újkárvára", "újkárvai", 1187, 3, -13, 1724, "Neu-Karwa",
     K::kVineyard, "a Kárva", Prose("world.kPlaces.84"), 1768, Prose("world.kPlaces.85"),
     Prose("world.kPlaces.86")},
    {"Vadalmás", "Vadalmáson", "Vadalmásról", "Vadalmásra", "vadalmási", 431, -13, -8, 1398,
     "Wadalmas", K::kOrchard, "a Lápos-ér", Prose("world.kPlaces.87"), 1819,
     Prose("world.kPlaces.88"), Prose("world.kPlaces.89")},
    {"Zsombék", "Zsombékon", "Zsombékról", "Zsombékra", "zsombéki", 576, 0, -17, 1364, "Sombek",
     K::kMarsh, "a Kárva", Prose("world.kPlaces.90"), 1862, Prose("world.kPlaces.91"),
     Prose("world.kPlaces.92")},
};

// Returns the root rounded down: 28100 gives 167, since 167 squared is 27889 and 168 squared is
// 28224. The argument must not be negative. The table's coordinates stay within 13 km east or west
// and 17 km north or south, so the largest argument from RoadKmBetween is 100 * (26 * 26 + 34 *
// 34) = 183200, and the squares in the loops stay far inside an int.
int IntSqrt(int n) {
    // The square root is correctly rounded in IEEE arithmetic, so this is exact on every
    // machine; the loops only mend a result one off.
    int r = static_cast<int>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

// These references are bound during static initialisation and copy no list. A static initialiser
// in another source file must not call the name functions, as it could run before the binding.
const std::vector<std::string_view>& kSurnames = ProseItems("world.surnames");

const std::vector<std::string_view>& kGermanSurnames = ProseItems("world.german_surnames");

// The three lists for each sex are age bands that GivenName selects by birth year: before 1930,
// 1930 to 1961, and 1962 onwards.
const std::vector<std::string_view>& kMaleOld = ProseItems("world.male_old");
const std::vector<std::string_view>& kMaleMiddle = ProseItems("world.male_middle");
const std::vector<std::string_view>& kMaleYoung = ProseItems("world.male_young");
const std::vector<std::string_view>& kFemaleOld = ProseItems("world.female_old");
const std::vector<std::string_view>& kFemaleMiddle = ProseItems("world.female_middle");
const std::vector<std::string_view>& kFemaleYoung = ProseItems("world.female_young");

const std::vector<std::string_view>& kOccupations = ProseItems("world.occupations");

}  // namespace

// An index outside the table is clamped, not rejected: -1 gives the town and 99 gives the last
// row. Callers get a reference into the table, so nothing is copied.
const Place& PlaceAt(int index) { return kPlaces[std::clamp(index, 0, kPlaceCount - 1)]; }

// The index is used as given, without the clamping of PlaceAt. Index 7 gives B2-01-07.TXT; the
// zero padding keeps two-digit names in index order when sorted as text. The buffer has room for
// numbers of up to five characters, and snprintf would cut a longer name instead of overrunning
// it.
std::string PlaceEntry(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "B2-01-%02d.TXT", index);
    return name;
}

// The result is the same in both directions. Multiplying the squared distance by 100 before taking
// the root gives the straight line in tenths of a kilometre, so the integer root keeps one decimal
// place.
int RoadKmBetween(int a, int b) {
    const Place& p = PlaceAt(a);
    const Place& q = PlaceAt(b);
    int dx = p.x_km - q.x_km;
    int dy = p.y_km - q.y_km;
    // Roads wind along the valley: about a fifth longer than the straight line.
    int tenths = IntSqrt(100 * (dx * dx + dy * dy));
    // Multiplying by 12 and dividing by 100 adds the fifth and turns tenths into kilometres in one
    // step; the 50 rounds to the nearest. For the town and Bükkalja at 5, 16 the tenths are 167,
    // and (2004 + 50) / 100 is 20 km. The lower bound of 1 also applies when both indexes name the
    // same place.
    return std::max(1, (tenths * 12 + 50) / 100);
}

// The town needs its own case, as RoadKmBetween would answer 1 for the distance from the town to
// itself.
int RoadKm(int index) { return index == 0 ? 0 : RoadKmBetween(index, 0); }

// Returns one of eight literals, so the caller has nothing to free. The slope is compared by
// cross-multiplication, which avoids division by zero on the axes. The town itself, at 0, 0,
// passes the first test and gets the word for east.
const char* DirectionFromTown(int index) {
    const Place& p = PlaceAt(index);
    int dx = p.x_km;
    int dy = p.y_km;
    int ax = dx < 0 ? -dx : dx;
    int ay = dy < 0 ? -dy : dy;
    // Sectors of 45 degrees, split where the slope is tan 22.5 degrees (0.414).
    if (ay * 1000 <= ax * 414) return dx >= 0 ? "keletre" : "nyugatra";
    // Bükkalja at 5, 16 lands here: 5 * 1000 is at most 16 * 414 = 6624, so it counts as north
    // although it lies a little to the east.
    if (ax * 1000 <= ay * 414) return dy >= 0 ? "északra" : "délre";
    // Neither dx nor dy can be zero from here on, because a point on an axis has passed one of the
    // two tests above. The signs alone therefore decide among the four diagonals.
    if (dy > 0) return dx > 0 ? "északkeletre" : "északnyugatra";
    return dx > 0 ? "délkeletre" : "délnyugatra";
}

// Returns the indexes of the other places, nearest first. A count above the number of other places
// returns them all; it must not be negative, since the cast to size_t would turn it into a huge
// length. Neighbours(0, 3) gives 17, 15 and 2, at 3, 4 and 7 km.
std::vector<int> Neighbours(int index, int count) {
    std::vector<int> others;
    for (int i = 0; i < kPlaceCount; ++i) {
        if (i != index) others.push_back(i);
    }
    // The comparison uses whole road kilometres, so ties are common, and the stable sort leaves
    // tied places in table order. From the town, places 11 and 13 are both 8 km away and 11 comes
    // first. An unstable sort could order them differently from one library to another.
    std::stable_sort(others.begin(), others.end(), [index](int a, int b) {
        return RoadKmBetween(index, a) < RoadKmBetween(index, b);
    });
    if (static_cast<int>(others.size()) > count) others.resize(static_cast<size_t>(count));
    return others;
}

// Codes rise with the index, so no two places share one: index 1 gives 3573, 14 gives 3599, 15
// gives 3602 and 28 gives 3628. The extra 1 after index 14 moves the later codes from odd to even
// numbers.
int PostalCode(int index) { return index == 0 ? 3570 : 3571 + index * 2 + (index > 14 ? 1 : 0); }

// The list is built on the first call and then kept until the program ends, so the returned
// reference stays valid and later calls cost nothing.
const std::vector<Stream>& Streams() {
    static const std::vector<Stream> kStreams = {
        {"Kárva", "a Kárvában", 64, 812, Prose("world.Streams.1")},
        {"Szilas-patak", Prose("world.Streams.2"), 21, 96, Prose("world.Streams.3")},
        {"Hársas-patak", Prose("world.Streams.4"), 17, 74, Prose("world.Streams.5")},
        {"Nyíres-patak", Prose("world.Streams.6"), 19, 88, Prose("world.Streams.7")},
        {"Lápos-ér", Prose("world.Streams.8"), 15, 61, Prose("world.Streams.9")},
        {"Bükki-patak", Prose("world.Streams.10"), 11, 39, Prose("world.Streams.11")},
    };
    return kStreams;
}

std::string Surname(Rng& rng) { return std::string(rng.Pick(kSurnames)); }

std::string GermanSurname(Rng& rng) { return std::string(rng.Pick(kGermanSurnames)); }

// The given name is drawn into a local first because C++ does not fix the order in which the
// operands of + are evaluated. Drawing both inside one expression could give different names with
// different compilers. The family name still comes first in the text, as is usual in Hungarian.
std::string GermanFullName(Rng& rng, Sex sex, int birth_year) {
    std::string given = GivenName(rng, sex, birth_year);
    return GermanSurname(rng) + " " + given;
}

// Each call makes exactly one pick, whichever list it uses. The limits belong to the younger band:
// 1929 uses the old list, 1930 the middle one and 1962 the young one.
std::string GivenName(Rng& rng, Sex sex, int birth_year) {
    if (sex == Sex::kMale) {
        if (birth_year < 1930) return std::string(rng.Pick(kMaleOld));
        if (birth_year < 1962) return std::string(rng.Pick(kMaleMiddle));
        return std::string(rng.Pick(kMaleYoung));
    }
    if (birth_year < 1930) return std::string(rng.Pick(kFemaleOld));
    if (birth_year < 1962) return std::string(rng.Pick(kFemaleMiddle));
    return std::string(rng.Pick(kFemaleYoung));
}

// Draws the given name before the surname, for the same reason as GermanFullName.
std::string FullName(Rng& rng, Sex sex, int birth_year) {
    std::string given = GivenName(rng, sex, birth_year);
    return Surname(rng) + " " + given;
}

// The year is drawn before the sex, and FullName then draws the given name and the surname.
// Swapping any of these steps would change the names that follow from the same generator state.
std::string FullNameBorn(Rng& rng, int female_percent, int from, int to) {
    int born = rng.Range(from, to);
    Sex sex = rng.Chance(female_percent) ? Sex::kFemale : Sex::kMale;
    return FullName(rng, sex, born);
}

// Builds the form that names a wife after her husband, with the suffix on his given name. The
// birth year is hers, and he is taken to be three years older: for a woman born in 1932 his name
// comes from the list for 1929, the old one.
std::string MarriedName(Rng& rng, int birth_year) {
    std::string given = GivenName(rng, Sex::kMale, birth_year - 3);
    return Surname(rng) + " " + given + "né";
}

// Half of the names are male. For a birth year before 1950, 55 percent of the female half take the
// married form, which makes 27.5 percent of the total; for later years the second chance is not
// drawn at all, so the number of draws depends on the year.
std::string AnyName(Rng& rng, int birth_year) {
    if (rng.Chance(50)) return FullName(rng, Sex::kMale, birth_year);
    if (birth_year < 1950 && rng.Chance(55)) return MarriedName(rng, birth_year);
    return FullName(rng, Sex::kFemale, birth_year);
}

const std::vector<std::string_view>& Occupations() { return kOccupations; }

}  // namespace karvonel::demo::text
