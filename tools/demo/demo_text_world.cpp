#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/demo/text/prose.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

using K = PlaceKind;

const Place kPlaces[kPlaceCount] = {
    {"Karvonel", "Karvonelen", "Karvonelről", "Karvonelre", "karvoneli", 9842, 0, 0, 1247,
     "Karwonel", K::kTown, "a Kárva", "Szent Mihály arkangyal", 1767,
     "A Fő tér közepén álló Szentháromság-szobrot 1754-ben emeltették a város polgárai a "
     "pestisjárvány elmúltának emlékére.",
     "a vásárai és a céhes mesterségei"},
    {"Alsókárva", "Alsókárván", "Alsókárváról", "Alsókárvára", "alsókárvai", 2417, -1, -14, 1299,
     "Karua inferior", K::kRiver, "a Kárva", "Szent István király", 1823,
     "A falu vasútállomása 1887 óta köti össze a völgyet a nagyvilággal; a régi állomásépület "
     "ma helytörténeti gyűjteménynek ad otthont.",
     "a vasútállomása és a gabonatermesztés"},
    {"Berekszó", "Berekszón", "Berekszóról", "Berekszóra", "berekszói", 1125, 6, -1, 1332,
     "Berekzow", K::kEstate, "a Hársas-patak", "Szent György", 1791,
     "A berekszói ménest a XIX. század közepén alapította a Dévay család, és a lótenyésztés "
     "hagyománya ma is él a faluban.",
     "a lótenyésztés"},
    {"Bükkalja", "Bükkalján", "Bükkaljáról", "Bükkaljára", "bükkaljai", 684, 5, 16, 1341, "Bykalia",
     K::kForest, "a Bükki-patak", "Szent Anna", 1812,
     "A falu fölé magasodó Bükkös-tető kilátójából tiszta időben az egész Kárva-völgy "
     "belátható.",
     "a gombászat és a turizmus"},
    {"Csermely", "Csermelyen", "Csermelyről", "Csermelyre", "csermelyi", 903, -8, 6, 1318,
     "Chermel", K::kSpa, "a Szilas-patak", "Keresztelő Szent János", 1776,
     "A Csermely-forrás vasas vizét már a XVIII. században gyógyvízként árulták a karvoneli "
     "vásárokon.",
     "a forrásvize"},
    {"Dombszeg", "Dombszegen", "Dombszegről", "Dombszegre", "dombszegi", 512, -11, -3, 1356,
     "Dombzeg", K::kOrchard, "a Szilas-patak", "Szent Márk", 1834,
     "Dombszeg gyümölcsösei, különösen a kajszibarackosok, a völgy legkorábban virágzó "
     "kertjei.",
     "a kajszibarack"},
    {"Égerháza", "Égerházán", "Égerházáról", "Égerházára", "égerházai", 437, 9, 5, 1403, "Egerhaza",
     K::kCraft, "a Hársas-patak", "Szent Flórián", 1858,
     "Az égerházi kosárfonók füzesei a Hársas-patak árterén húzódnak, és a mesterség ma is "
     "három családot tart el.",
     "a kosárfonás"},
    {"Felsőkárva", "Felsőkárván", "Felsőkárváról", "Felsőkárvára", "felsőkárvai", 1368, 0, 14, 1299,
     "Karua superior", K::kCraft, "a Kárva", "Szent László király", 1749,
     "A Kárva forrásvidékén fekvő falu kőfejtőjéből került ki a karvoneli templom és a kőhídi "
     "híd faragott köve is.",
     "a kőfaragás"},
    {"Fenyvesd", "Fenyvesden", "Fenyvesdről", "Fenyvesdre", "fenyvesdi", 291, -4, 17, 1389,
     "Fenyuesd", K::kForest, "a Kárva", "Árpád-házi Szent Erzsébet", 1901,
     "Fenyvesd a völgy legmagasabban fekvő települése; a régi szénégetők boksáinak helyét ma "
     "is őrzik az erdei tisztások.",
     "a fakitermelés"},
    {"Gyertyánd", "Gyertyándon", "Gyertyándról", "Gyertyándra", "gyertyándi", 356, -7, 12, 1336,
     "Gertyand", K::kForest, "a Szilas-patak", "Szent Péter és Pál apostolok", 1788,
     "A gyertyándi erdészház mellett álló hatalmas gyertyánfát a környék legidősebb fájaként "
     "tartják számon.",
     "az erdőgazdálkodás"},
    {"Hársfalva", "Hársfalván", "Hársfalváról", "Hársfalvára", "hársfalvai", 1042, 3, 8, 1349,
     "Harsfalua", K::kCraft, "a Hársas-patak", "Szent Ambrus", 1829,
     "Hársfalva hársfasorai alatt minden nyáron méhészvásárt tartanak, ahol a völgy legjobb "
     "mézeit díjazzák.",
     "a méhészet"},
    {"Irtványos", "Irtványoson", "Irtványosról", "Irtványosra", "irtványosi", 628, -5, 4, 1467,
     "Irtuanus", K::kEstate, "a Szilas-patak", "Szent Orbán", 1807,
     "Irtványost a XV. században erdőirtással nyert földeken alapították, erre utal a neve "
     "is.",
     "a burgonyatermesztés"},
    {"Jegenyés", "Jegenyésen", "Jegenyésről", "Jegenyésre", "jegenyési", 1573, -3, 9, 1411,
     "Jegenes", K::kEstate, "a Kárva", "Szent Imre herceg", 1896,
     "A falu bejáratánál álló jegenyesort 1896-ban, a millennium évében ültették a helyi "
     "iskolások.",
     "a dohánytermesztés"},
    {"Kárvaszentmárton", "Kárvaszentmártonban", "Kárvaszentmártonból", "Kárvaszentmártonba",
     "kárvaszentmártoni", 2088, 4, -5, 1272, "Zenthmarton", K::kRiver, "a Kárva", "Szent Márton",
     1483,
     "A középkori eredetű Szent Márton-templom búcsújára ma is több ezren zarándokolnak el "
     "november közepén.",
     "a búcsújáróhelye"},
    {"Kisberek", "Kisbereken", "Kisberekről", "Kisberekre", "kisbereki", 474, 8, -8, 1392,
     "Kysberek", K::kRiver, "a Nyíres-patak", "Szent Kelemen", 1844,
     "A kisbereki tejcsarnok sajtjai a megyei mezőgazdasági kiállításon többször is díjat "
     "nyertek.",
     "a sajtkészítés"},
    {"Kőhíd", "Kőhídon", "Kőhídról", "Kőhídra", "kőhídi", 1216, 2, 3, 1315, "Keuhyd", K::kMill,
     "a Kárva", "Nepomuki Szent János", 1789,
     "A falu névadó kőhídját 1787-ben építették a Kárva fölé, és ma is ezen vezet át a "
     "Karvonelbe tartó út.",
     "a kőhídja és a malmai"},
    {"Lápos", "Láposon", "Láposról", "Láposra", "láposi", 389, -6, -6, 1338, "Lapus", K::kMarsh,
     "a Lápos-ér", "Szent András apostol", 1852,
     "A láposi nádasokban fészkel a völgy egyetlen vörösgém-telepe.", "a nádvágás és a halászat"},
    {"Malomszeg", "Malomszegen", "Malomszegről", "Malomszegre", "malomszegi", 1631, -2, -2, 1366,
     "Malomzeg", K::kMill, "a Kárva", "Szent Miklós püspök", 1774,
     "Malomszegen egykor hét vízimalom őrölt a Kárván; közülük a Sebők-malom gépezete ma is "
     "működőképes.",
     "a vízimalmok"},
    {"Nyírkút", "Nyírkúton", "Nyírkútról", "Nyírkútra", "nyírkúti", 795, 10, -4, 1421, "Nyrkut",
     K::kCraft, "a Nyíres-patak", "Szent Borbála", 1866,
     "A nyírkúti fazekasok mázas korsóit és tálait a XIX. században messze vidékre "
     "elszállították.",
     "a fazekasság"},
    {"Ormos", "Ormoson", "Ormosról", "Ormosra", "ormosi", 702, -9, 0, 1329, "Ormus", K::kVineyard,
     "a Szilas-patak", "Szent Donát", 1797,
     "Az ormosi pincesor hatvan pincéje a domboldalba vájva, két utcában sorakozik.",
     "a pincesor és a bor"},
    {"Őrhegy", "Őrhegyen", "Őrhegyről", "Őrhegyre", "őrhegyi", 958, 7, 11, 1297, "Ewrhegh",
     K::kVineyard, "a Bükki-patak", "Szent Vince", 1803,
     "A falu fölötti dombon a középkori őrtorony maradványai láthatók; innen kapta nevét a "
     "település.",
     "a szőlőművelés"},
    {"Pusztakárva", "Pusztakárván", "Pusztakárváról", "Pusztakárvára", "pusztakárvai", 613, 1, -9,
     1552, "Puztakarua", K::kEstate, "a Kárva", "Jézus Szíve", 1931,
     "Pusztakárva a XIX. század végéig a Berényi-uradalom majorsága volt, önálló községgé "
     "csak 1928-ban vált.",
     "a nagyüzemi gazdálkodás"},
    {"Rétszeg", "Rétszegen", "Rétszegről", "Rétszegre", "rétszegi", 548, -4, -11, 1374, "Retzeg",
     K::kRiver, "a Lápos-ér", "Szent Vendel", 1841,
     "A rétszegi legelőkön legelő szürkemarha-gulya a völgy egyik legkedveltebb "
     "látványossága.",
     "az állattartás"},
    {"Somosd", "Somosdon", "Somosdról", "Somosdra", "somosdi", 867, 12, -10, 1335, "Somosd",
     K::kOrchard, "a Nyíres-patak", "Szent Egyed", 1785,
     "Somosd a somfáiról kapta nevét; a somlekvár és a sompálinka ma is a falu büszkesége.",
     "a sompálinka"},
    {"Szilfás", "Szilfáson", "Szilfásról", "Szilfásra", "szilfási", 322, -9, -12, 1419, "Zilfas",
     K::kCraft, "a Lápos-ér", "Szent József", 1879,
     "A szilfási fafaragók munkái a völgy szinte minden templomában és temetőjében "
     "megtalálhatók.",
     "a fafaragás"},
    {"Tölgyszer", "Tölgyszeren", "Tölgyszerről", "Tölgyszerre", "tölgyszeri", 247, 13, 2, 1345,
     "Tulgzer", K::kForest, "a Nyíres-patak", "Szent Hubertusz", 1908,
     "A Tölgyszer feletti erdőben álló vadászkastélyt 1902-ben építtette gróf Berényi "
     "Aladár.",
     "a vadászat"},
    {"Újkárva", "Újkárván", "Újkárváról", "Újkárvára", "újkárvai", 1187, 3, -13, 1724, "Neu-Karwa",
     K::kVineyard, "a Kárva", "Szent Sebestyén", 1768,
     "Újkárvát 1724-ben német telepesek alapították; a sváb hagyományokat a falu német "
     "nemzetiségi egyesülete ápolja.",
     "a sváb hagyományai"},
    {"Vadalmás", "Vadalmáson", "Vadalmásról", "Vadalmásra", "vadalmási", 431, -13, -8, 1398,
     "Wadalmas", K::kOrchard, "a Lápos-ér", "Szent Lőrinc", 1819,
     "A vadalmási határban több száz éves vadalmafák állnak, amelyek tavaszi virágzása "
     "különleges látvány.",
     "a gyümölcstermesztés"},
    {"Zsombék", "Zsombékon", "Zsombékról", "Zsombékra", "zsombéki", 576, 0, -17, 1364, "Sombek",
     K::kMarsh, "a Kárva", "Páduai Szent Antal", 1862,
     "A zsombéki halastavak a XX. század elején épültek a Kárva egykori mocsaras árterén.",
     "a halastavai"},
};

int IntSqrt(int n) {
    // The square root is correctly rounded in IEEE arithmetic, so this is exact on every
    // machine; the loops only mend a result one off.
    int r = static_cast<int>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

const std::vector<std::string_view>& kSurnames = ProseItems("world.surnames");

const std::vector<std::string_view>& kGermanSurnames = ProseItems("world.german_surnames");

const std::vector<std::string_view>& kMaleOld = ProseItems("world.male_old");
const std::vector<std::string_view>& kMaleMiddle = ProseItems("world.male_middle");
const std::vector<std::string_view>& kMaleYoung = ProseItems("world.male_young");
const std::vector<std::string_view>& kFemaleOld = ProseItems("world.female_old");
const std::vector<std::string_view>& kFemaleMiddle = ProseItems("world.female_middle");
const std::vector<std::string_view>& kFemaleYoung = ProseItems("world.female_young");

const std::vector<std::string_view>& kOccupations = ProseItems("world.occupations");

}  // namespace

const Place& PlaceAt(int index) { return kPlaces[std::clamp(index, 0, kPlaceCount - 1)]; }

std::string PlaceEntry(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "B2-01-%02d.TXT", index);
    return name;
}

int RoadKmBetween(int a, int b) {
    const Place& p = PlaceAt(a);
    const Place& q = PlaceAt(b);
    int dx = p.x_km - q.x_km;
    int dy = p.y_km - q.y_km;
    // Roads wind along the valley: about a fifth longer than the straight line.
    int tenths = IntSqrt(100 * (dx * dx + dy * dy));
    return std::max(1, (tenths * 12 + 50) / 100);
}

int RoadKm(int index) { return index == 0 ? 0 : RoadKmBetween(index, 0); }

const char* DirectionFromTown(int index) {
    const Place& p = PlaceAt(index);
    int dx = p.x_km;
    int dy = p.y_km;
    int ax = dx < 0 ? -dx : dx;
    int ay = dy < 0 ? -dy : dy;
    // Sectors of 45 degrees, split where the slope is tan 22.5 degrees (0.414).
    if (ay * 1000 <= ax * 414) return dx >= 0 ? "keletre" : "nyugatra";
    if (ax * 1000 <= ay * 414) return dy >= 0 ? "északra" : "délre";
    if (dy > 0) return dx > 0 ? "északkeletre" : "északnyugatra";
    return dx > 0 ? "délkeletre" : "délnyugatra";
}

std::vector<int> Neighbours(int index, int count) {
    std::vector<int> others;
    for (int i = 0; i < kPlaceCount; ++i) {
        if (i != index) others.push_back(i);
    }
    std::stable_sort(others.begin(), others.end(), [index](int a, int b) {
        return RoadKmBetween(index, a) < RoadKmBetween(index, b);
    });
    if (static_cast<int>(others.size()) > count) others.resize(static_cast<size_t>(count));
    return others;
}

int PostalCode(int index) { return index == 0 ? 3570 : 3571 + index * 2 + (index > 14 ? 1 : 0); }

const std::vector<Stream>& Streams() {
    static const std::vector<Stream> kStreams = {
        {"Kárva", "a Kárvában", 64, 812, "a Bükkös-tető alatti Kárva-forrásnál, 612 méter magasan"},
        {"Szilas-patak", "a Szilas-patakban", 21, 96, "a Gyertyándi-erdő forrásaiban"},
        {"Hársas-patak", "a Hársas-patakban", 17, 74, "az Őrhegy keleti lejtőjén"},
        {"Nyíres-patak", "a Nyíres-patakban", 19, 88, "a Tölgyszeri-erdő forrásaiban"},
        {"Lápos-ér", "a Lápos-érben", 15, 61, "a láposi rétek forráslápjaiban"},
        {"Bükki-patak", "a Bükki-patakban", 11, 39, "a Bükkös-tető déli oldalán"},
    };
    return kStreams;
}

std::string Surname(Rng& rng) { return std::string(rng.Pick(kSurnames)); }

std::string GermanSurname(Rng& rng) { return std::string(rng.Pick(kGermanSurnames)); }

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

std::string FullName(Rng& rng, Sex sex, int birth_year) {
    return Surname(rng) + " " + GivenName(rng, sex, birth_year);
}

std::string MarriedName(Rng& rng, int birth_year) {
    return Surname(rng) + " " + GivenName(rng, Sex::kMale, birth_year - 3) + "né";
}

std::string AnyName(Rng& rng, int birth_year) {
    if (rng.Chance(50)) return FullName(rng, Sex::kMale, birth_year);
    if (birth_year < 1950 && rng.Chance(55)) return MarriedName(rng, birth_year);
    return FullName(rng, Sex::kFemale, birth_year);
}

const std::vector<std::string_view>& Occupations() { return kOccupations; }

}  // namespace karvonel::demo::text
