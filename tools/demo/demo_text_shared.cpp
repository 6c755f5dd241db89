#include <algorithm>
#include <cstdio>

#include "tools/demo/text/shared.h"

namespace karvonel::demo::text {

const int kCensusYears[13] = {1870, 1880, 1890, 1900, 1910, 1920, 1930,
                              1941, 1949, 1960, 1970, 1980, 1990};

namespace {

struct PatronDay {
    const char* patron;
    int month;
    int day;
};

// Feast days of the patrons of the valley's churches; the Sacred Heart falls on the Friday
// after the second Sunday after Pentecost, in 1998 on 19 June.
constexpr PatronDay kPatronDays[] = {
    {"Szent Mihály arkangyal", 9, 29}, {"Szent István király", 8, 20},
    {"Szent György", 4, 24},           {"Szent Anna", 7, 26},
    {"Keresztelő Szent János", 6, 24}, {"Szent Márk", 4, 25},
    {"Szent Flórián", 5, 4},           {"Szent László király", 6, 27},
    {"Árpád-házi Szent Erzsébet", 11, 19}, {"Szent Péter és Pál apostolok", 6, 29},
    {"Szent Ambrus", 12, 7},           {"Szent Orbán", 5, 25},
    {"Szent Imre herceg", 11, 5},      {"Szent Márton", 11, 11},
    {"Szent Kelemen", 11, 23},         {"Nepomuki Szent János", 5, 16},
    {"Szent András apostol", 11, 30},  {"Szent Miklós püspök", 12, 6},
    {"Szent Borbála", 12, 4},          {"Szent Donát", 8, 7},
    {"Szent Vince", 1, 22},            {"Jézus Szíve", 6, 19},
    {"Szent Vendel", 10, 20},          {"Szent Egyed", 9, 1},
    {"Szent József", 3, 19},           {"Szent Hubertusz", 11, 3},
    {"Szent Sebestyén", 1, 20},        {"Szent Lőrinc", 8, 10},
    {"Páduai Szent Antal", 6, 13},
};

// Population relative to 1997, in thousandths, for each census year.
constexpr int kTownCurve[13] = {520, 560, 600, 660, 720, 740, 790, 830, 800, 860, 920, 980, 1010};
constexpr int kVillageCurve[13] = {950,  1000, 1060, 1120, 1180, 1170, 1240,
                                   1280, 1200, 1220, 1140, 1070, 1020};
// Újkárva lost most of its German families in 1946.
constexpr int kSettlerCurve[13] = {1180, 1260, 1330, 1400, 1470, 1490, 1560,
                                   1650, 1050, 1130, 1110, 1060, 1010};

int CurveIndex(int year) {
    for (int i = 0; i < 13; ++i) {
        if (kCensusYears[i] == year) return i;
    }
    return -1;
}

const std::vector<std::string_view> kCommonStreets = {
    "Petőfi Sándor utca",  "Kossuth Lajos utca",  "Rákóczi Ferenc utca", "Dózsa György utca",
    "Arany János utca",    "Jókai Mór utca",      "Széchenyi István utca", "Ady Endre utca",
    "Béke utca",           "Temető utca",         "Kert utca",           "Rózsa utca",
    "Iskola utca",         "Templom utca",        "Hunyadi János utca",  "Bem József utca",
    "Táncsics Mihály utca", "Vörösmarty Mihály utca", "Mátyás király utca", "Deák Ferenc utca",
    "Liget utca",          "Patak utca",          "Hegy utca",           "Erdő sor",
    "Árpád utca",          "Bartók Béla utca",    "Kodály Zoltán utca",  "József Attila utca",
    "Móricz Zsigmond utca", "Damjanich János utca", "Szent István utca", "Zrínyi Miklós utca",
    "Bercsényi Miklós utca", "Eötvös József utca", "Batthyány Lajos utca", "Kölcsey Ferenc utca",
    "Mikszáth Kálmán utca", "Gárdonyi Géza utca",  "Munkácsy Mihály utca", "Liszt Ferenc utca",
    "Semmelweis Ignác utca", "Virág utca",        "Tavasz utca",         "Ősz utca",
    "Akácfa utca",         "Diófa utca",          "Hársfa utca",         "Nyárfa utca",
    "Fűzfa utca",          "Tölgyfa utca",        "Kórház utca",         "Posta utca",
    "Vásártér",            "Piac utca",           "Sport utca",          "Gyöngyvirág utca",
    "Ibolya utca",         "Nefelejcs utca",      "Jegenye sor",         "Rét utca",
    "Csillag utca",        "Nap utca",            "Hold utca",           "Új utca",
    "Köztársaság utca",    "Alkotmány utca",      "Bajcsy-Zsilinszky utca", "Wesselényi utca",
};

struct StreetNote {
    const char* prefix;
    const char* story;
};

// The people that streets are named after, with what the name board's small print says.
constexpr StreetNote kStreetNotes[] = {
    {"Petőfi Sándor", "Petőfi Sándor (1823-1849) költő, az 1848-as forradalom vezéralakja"},
    {"Kossuth Lajos", "Kossuth Lajos (1802-1894) államférfi, 1848-49 kormányzó-elnöke"},
    {"Rákóczi Ferenc", "II. Rákóczi Ferenc (1676-1735) erdélyi fejedelem, a szabadságharc vezére"},
    {"Dózsa György", "Dózsa György (1470 k.-1514), az 1514-es parasztháború vezére"},
    {"Arany János", "Arany János (1817-1882) költő"},
    {"Jókai Mór", "Jókai Mór (1825-1904) író"},
    {"Széchenyi István", "gróf Széchenyi István (1791-1860), \"a legnagyobb magyar\""},
    {"Ady Endre", "Ady Endre (1877-1919) költő"},
    {"Hunyadi János", "Hunyadi János (1407 k.-1456) hadvezér, kormányzó"},
    {"Bem József", "Bem József (1794-1850) altábornagy, az erdélyi hadsereg parancsnoka"},
    {"Táncsics Mihály", "Táncsics Mihály (1799-1884) író, politikus"},
    {"Vörösmarty Mihály", "Vörösmarty Mihály (1800-1855) költő, a Szózat szerzője"},
    {"Mátyás király", "Hunyadi Mátyás (1443-1490) magyar király"},
    {"Deák Ferenc", "Deák Ferenc (1803-1876) államférfi, \"a haza bölcse\""},
    {"Bartók Béla", "Bartók Béla (1881-1945) zeneszerző, népdalgyűjtő"},
    {"Kodály Zoltán", "Kodály Zoltán (1882-1967) zeneszerző, zenepedagógus"},
    {"József Attila", "József Attila (1905-1937) költő"},
    {"Móricz Zsigmond", "Móricz Zsigmond (1879-1942) író"},
    {"Damjanich János", "Damjanich János (1804-1849) honvédtábornok, aradi vértanú"},
    {"Szent István", "Szent István (975 k.-1038), az első magyar király"},
    {"Zrínyi Miklós", "Zrínyi Miklós (1508-1566), Szigetvár hős védője"},
    {"Bercsényi Miklós", "Bercsényi Miklós (1665-1725), Rákóczi fővezére"},
    {"Eötvös József", "báró Eötvös József (1813-1871) író, kultuszminiszter"},
    {"Batthyány Lajos", "gróf Batthyány Lajos (1807-1849), az első felelős magyar kormány feje"},
    {"Kölcsey Ferenc", "Kölcsey Ferenc (1790-1838) költő, a Himnusz szerzője"},
    {"Mikszáth Kálmán", "Mikszáth Kálmán (1847-1910) író"},
    {"Gárdonyi Géza", "Gárdonyi Géza (1863-1922) író, tanító"},
    {"Munkácsy Mihály", "Munkácsy Mihály (1844-1900) festőművész"},
    {"Liszt Ferenc", "Liszt Ferenc (1811-1886) zeneszerző, zongoraművész"},
    {"Semmelweis Ignác", "Semmelweis Ignác (1818-1865) orvos, \"az anyák megmentője\""},
    {"Bajcsy-Zsilinszky", "Bajcsy-Zsilinszky Endre (1886-1944) politikus, az ellenállás vértanúja"},
    {"Wesselényi", "báró Wesselényi Miklós (1796-1850) politikus, \"az árvízi hajós\""},
    {"Árpád", "Árpád fejedelem, a honfoglaló magyarok vezére"},
};

const std::vector<std::string_view> kCooperatives = {
    "Vörös Csillag", "Új Élet",  "Béke",       "Petőfi",   "Kossuth",     "Szabadság",
    "Haladás",       "Rákóczi",  "Dózsa",      "Egyetértés", "Aranykalász", "Előre",
    "Zöld Mező",     "Búzakalász", "Március 15.", "Táncsics",
};

std::string Occupational(PlaceKind kind, Rng& rng) {
    switch (kind) {
        case PlaceKind::kVineyard: return std::string(rng.Pick({"szőlősgazda", "kádármester", "borász"}));
        case PlaceKind::kForest: return std::string(rng.Pick({"erdész", "favágó", "szénégető"}));
        case PlaceKind::kMill: return std::string(rng.Pick({"molnár", "malomépítő", "ácsmester"}));
        case PlaceKind::kMarsh: return std::string(rng.Pick({"halász", "nádvágó", "kosárfonó"}));
        case PlaceKind::kOrchard: return std::string(rng.Pick({"kertész", "gyümölcsész", "pálinkafőző"}));
        default: return std::string(rng.Pick(Occupations()));
    }
}

// Kinds of notable people and what an encyclopaedia says of them.
struct Fame {
    const char* occupation;
    const char* male_only;  // "" when women too
    std::vector<std::string_view> deeds;
};

const std::vector<Fame> kFames = {
    {"tanító, népdalgyűjtő", "",
     {"Több mint négyszáz népdalt jegyzett le a völgy falvaiban; gyűjteménye {ev1} "
      "jelent meg nyomtatásban.",
      "Negyven évig tanított szülőfalujában, és közben a völgy népdalait, meséit és "
      "szokásait gyűjtötte; kéziratait a Kárva-völgyi Múzeum őrzi."}},
    {"festőművész", "",
     {"Tájképein a Kárva-völgy falvait, malmait és erdeit örökítette meg; {ev1} a "
      "fővárosi Műcsarnokban is kiállított.",
      "A nagybányai festőiskola tanítványa volt; képeinek nagy részét a karvoneli múzeum "
      "őrzi, szülőházán emléktábla áll."}},
    {"költő, újságíró", "",
     {"Első verseskötete {ev1} jelent meg; verseiben gyakran visszatér a Kárva-völgy "
      "tája. A karvoneli Hírmondó alapító szerkesztője volt.",
      "Verseit a korabeli folyóiratok közölték; a völgyről írt elégiáit ma is szavalják "
      "az iskolai ünnepségeken."}},
    {"orvos", "",
     {"{ev1} megnyitotta a völgy első kórházát Karvonelen, és haláláig vezette; a "
      "kolerajárvány idején fáradhatatlanul gyógyította a betegeket.",
      "Körorvosként harminc évig járta a völgy falvait; az egészséges ivóvízért folytatott "
      "küzdelméről máig emlegetik."}},
    {"honvédtiszt", "férfi",
     {"Az 1848-49-es szabadságharcban századosként harcolt; a világosi fegyverletétel után "
      "évekig várfogságban raboskodott.",
      "A karvoneli nemzetőrség szervezője volt 1848-ban, később a honvédseregben őrnagyi "
      "rangig vitte."}},
    {"mérnök", "",
     {"Ő tervezte a Kárva szabályozását és a völgy első vashídját; {ev1} "
      "állami kitüntetést kapott.",
      "A kárvavölgyi vasútvonal építésének vezető mérnöke volt; nevéhez fűződik az "
      "alsókárvai állomásépület is."}},
    {"gazdálkodó, országgyűlési képviselő", "férfi",
     {"A völgy gazdáinak szószólója volt az országgyűlésben; kezdeményezésére alakult meg "
      "{ev1} a Kárva-völgyi Hitelszövetkezet.",
      "Mintagazdaságát a megye legjobbjai között tartották számon; két cikluson át "
      "képviselte a kerületet a parlamentben."}},
    {"néprajzkutató", "",
     {"A völgy népi építészetéről és viseletéről írt monográfiája {ev1} jelent meg, és "
      "ma is alapműnek számít.",
      "Fáradhatatlanul gyűjtötte a régi tárgyakat; gyűjteménye lett a Kárva-völgyi Múzeum "
      "néprajzi anyagának alapja."}},
    {"író", "",
     {"Regényei és elbeszélései a völgy parasztságának életét mutatják be; legismertebb "
      "műve {ev1} jelent meg.",
      "Novelláiban szülőfaluja alakjai elevenednek meg; a falu iskolája ma az ő nevét "
      "viseli."}},
    {"birkózó, Európa-bajnok", "férfi",
     {"{ev1} Európa-bajnokságot nyert kötöttfogásban; visszavonulása után a karvoneli "
      "birkózószakosztály edzője lett.",
      "A völgy legsikeresebb sportolója: háromszoros magyar bajnok és Európa-bajnok."}},
    {"operaénekes", "",
     {"A budapesti Operaház magánénekeseként több mint hatvan szerepet énekelt; {ev1} "
      "Liszt-díjat kapott.",
      "Pályáját a karvoneli templom kórusában kezdte; később Bécsben és Milánóban is "
      "fellépett."}},
    {"lelkész, történetíró", "férfi",
     {"Plébánosként megírta a völgy egyházközségeinek történetét; kézirata {ev1} "
      "jelent meg nyomtatásban.",
      "Negyven évig szolgált a völgyben; a templomok levéltárait ő rendezte el elsőként."}},
    {"botanikus", "",
     {"A völgy flórájának első tudományos leírója; herbáriuma több mint hatezer lapot "
      "számlál.",
      "Nevét egy ritka orchideafaj helyi változata őrzi, amelyet {ev1} ő írt le "
      "elsőként."}},
    {"iparos, feltaláló", "férfi",
     {"Az általa szerkesztett szecskavágó gépet az 1900-as párizsi világkiállításon "
      "bronzéremmel jutalmazták.",
      "Malmok és gazdasági gépek tervezésével foglalkozott; több szabadalma is volt."}},
    {"színésznő", "nő",
     {"A Nemzeti Színház tagjaként a magyar drámairodalom nagy női szerepeit játszotta; "
      "{ev1} Kossuth-díjat kapott.",
      "Vándortársulatokban kezdte pályáját; később a fővárosi színpadok ünnepelt "
      "csillaga lett."}},
    {"tanítónő, iskolaalapító", "nő",
     {"{ev1} megalapította a völgy első leányiskoláját, és harminc évig vezette.",
      "A falusi lányok taníttatásáért küzdött; emlékét a karvoneli leánykollégium neve "
      "őrzi."}},
};

struct Lifetime {
    int born_from;
    int born_to;
    int event_from;  // the year before which the deed could not have happened
};

// When people of each kind of fame can have lived, so that nobody wins a prize that did not
// exist yet.
Lifetime LifetimeOf(std::string_view occupation) {
    if (occupation == "tanító, népdalgyűjtő") return {1840, 1930, 0};
    if (occupation == "festőművész") return {1865, 1900, 0};
    if (occupation == "költő, újságíró") return {1800, 1945, 0};
    if (occupation == "orvos") return {1800, 1845, 0};
    if (occupation == "honvédtiszt") return {1805, 1828, 0};
    if (occupation == "mérnök") return {1830, 1860, 0};
    if (occupation == "gazdálkodó, országgyűlési képviselő") return {1820, 1900, 0};
    if (occupation == "néprajzkutató") return {1860, 1940, 0};
    if (occupation == "író") return {1790, 1945, 0};
    if (occupation == "birkózó, Európa-bajnok") return {1900, 1950, 0};
    if (occupation == "operaénekes") return {1915, 1950, 1953};
    if (occupation == "lelkész, történetíró") return {1780, 1920, 0};
    if (occupation == "botanikus") return {1800, 1930, 0};
    if (occupation == "iparos, feltaláló") return {1840, 1868, 0};
    if (occupation == "színésznő") return {1905, 1935, 1949};
    return {1820, 1880, 0};  // tanítónő, iskolaalapító
}

}  // namespace

const Stream& StreamOf(int place) {
    std::string_view stream = PlaceAt(place).stream;
    if (stream.substr(0, 2) == "a ") stream.remove_prefix(2);
    for (const Stream& s : Streams()) {
        if (stream == s.name) return s;
    }
    return Streams().front();
}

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
        .Set("tav", std::to_string(RoadKm(place)))
        .Set("irany", DirectionFromTown(place))
        .Set("lakos", Thousands(p.population))
        .Set("elso", std::to_string(p.first_mention))
        .Set("regi", p.old_form)
        .Set("hirnev", p.craft);
}

int PopulationIn(int place, int year) {
    const Place& p = PlaceAt(place);
    if (year >= 1997) return p.population;
    int index = CurveIndex(year);
    if (index < 0) return p.population;
    const int* curve = place == 0 ? kTownCurve : (place == 26 ? kSettlerCurve : kVillageCurve);
    Rng rng(SeedOf(p.name, "census" + std::to_string(year)));
    int jitter = rng.Range(-30, 30);
    return p.population * (curve[index] + jitter) / 1000;
}

std::vector<std::string> StreetsOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "streets"));
    std::vector<std::string> out;
    if (place == 0) {
        out = {"Fő tér", "Fő utca", "Vár utca", "Malom utca", "Vásártér", "Piac tér",
               "Kórház utca", "Vasút utca", "Posta utca", "Gimnázium utca", "Céh utca",
               "Szentháromság tér", "Várdomb sor", "Kárva-part"};
    } else {
        out.push_back("Fő utca");
        switch (p.kind) {
            case PlaceKind::kVineyard: out.push_back("Pince sor"); out.push_back("Szőlőhegy utca"); break;
            case PlaceKind::kMill: out.push_back("Malom utca"); out.push_back("Zsilip utca"); break;
            case PlaceKind::kForest: out.push_back("Erdészház utca"); break;
            case PlaceKind::kMarsh: out.push_back("Halász utca"); out.push_back("Nádas sor"); break;
            case PlaceKind::kOrchard: out.push_back("Gyümölcsös utca"); break;
            case PlaceKind::kEstate: out.push_back("Kastély utca"); out.push_back("Major utca"); break;
            case PlaceKind::kSpa: out.push_back("Forrás utca"); break;
            default: break;
        }
        if (place == 1) out.push_back("Vasút utca");
    }
    int wanted = place == 0 ? 96 : std::min(34, 7 + p.population / 90);
    std::vector<int> order = rng.Shuffled(static_cast<int>(kCommonStreets.size()));
    for (int index : order) {
        if (static_cast<int>(out.size()) >= wanted) break;
        std::string street(kCommonStreets[static_cast<size_t>(index)]);
        if (std::find(out.begin(), out.end(), street) == out.end()) out.push_back(street);
    }
    // Streets named after the place's own notable people.
    if (place == 0) {
        for (const Person& person : NotablesOf(place)) {
            if (static_cast<int>(out.size()) >= wanted + 6) break;
            if (person.died != 0) out.push_back(person.name + " utca");
        }
        const char* more[] = {"Dévay utca", "Berényi sor", "Kárvai köz", "Takács köz",
                              "Tímár utca", "Kovács köz", "Csizmadia sor", "Fazekas utca",
                              "Szíjgyártó köz", "Gombkötő utca", "Lakatos köz", "Kötél utca"};
        for (const char* street : more) {
            if (static_cast<int>(out.size()) >= 120) break;
            out.push_back(street);
        }
    }
    return out;
}

std::string StreetStory(int place, const std::string& street, Rng& rng) {
    for (const StreetNote& note : kStreetNotes) {
        if (street.rfind(note.prefix, 0) == 0) {
            Vars vars;
            vars.Set("ki", note.story);
            return Sentence(
                "[Nevét {ki} emlékére kapta|Névadója {ki}|{ki} nevét viseli]"
                "[ |, ][1948 óta|1949-ben kapta mai nevét|az 1890-es évek óta|1957-ben "
                "nevezték el így|1906-ban, a képviselő-testület határozatával nevezték el]. "
                "[Korábban|Azelőtt|A régi térképeken] [Felső utca|Alsó utca|Széles utca|"
                "Kis utca|Sáros utca|Új sor|Hosszú utca] volt a neve.",
                vars, rng);
        }
    }
    for (const Person& person : NotablesOf(place)) {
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
        return Sentence("{hely} [legrégebbi|legforgalmasabb] utcája, [a település gerince|a falu "
                        "tengelye]; [itt áll|itt találjuk] a templom és a [községháza|"
                        "polgármesteri hivatal]. 1949 és 1990 között [Tanács utca|Felszabadulás "
                        "utca|Lenin utca] volt a neve.",
                        vars, rng);
    }
    return Sentence("[Nevét|Elnevezését] [a régi szokás szerint|a helyi hagyomány szerint|"
                    "a lakosság javaslatára] [kapta|nyerte]: [az egykori|a régi] "
                    "[határrészről|dűlőről|épületről|mesterségről] [emlékezik meg|őrzi az "
                    "emlékét]. [Hossza|Teljes hossza] mintegy [{h1}|{h2}] méter.",
                    vars.Set("h1", std::to_string(rng.Range(2, 9) * 50))
                        .Set("h2", std::to_string(rng.Range(3, 14) * 40)),
                    rng);
}

std::vector<Person> NotablesOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "notables"));
    int count = place == 0 ? 14 : 2 + p.population / 500;
    std::vector<Person> people;
    std::vector<int> fames = rng.Shuffled(static_cast<int>(kFames.size()));
    for (int k = 0; k < count; ++k) {
        const Fame& fame = kFames[static_cast<size_t>(fames[static_cast<size_t>(k) % fames.size()])];
        Person person;
        std::string_view only = fame.male_only;
        person.sex = only == "férfi" ? Sex::kMale
                     : only == "nő"  ? Sex::kFemale
                     : rng.Chance(70) ? Sex::kMale
                                      : Sex::kFemale;
        Lifetime life = LifetimeOf(fame.occupation);
        person.born = rng.Range(life.born_from, life.born_to);
        if (person.born < 1925 || rng.Chance(25)) {
            person.died = std::min(1996, person.born + rng.Range(52, 91));
        }
        person.name = place == 26 && rng.Chance(50)
                          ? GermanSurname(rng) + " " + GivenName(rng, person.sex, person.born)
                          : FullName(rng, person.sex, person.born);
        person.place = place;
        person.occupation = fame.occupation;
        Vars vars;
        SetPlaceVars(vars, place);
        int active = std::max(person.born + rng.Range(28, 45), life.event_from + rng.Range(0, 8));
        if (person.died != 0) active = std::min(active, person.died - 2);
        if (person.died != 0 && person.died < life.event_from + 2) person.died = life.event_from + rng.Range(3, 20);
        vars.Set("ev1", YearIn(std::min(active, 1996)));
        person.deeds = Sentence(rng.Pick(fame.deeds), vars, rng);
        people.push_back(std::move(person));
    }
    std::stable_sort(people.begin(), people.end(),
                     [](const Person& a, const Person& b) { return a.born < b.born; });
    return people;
}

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
    int shift = weekday == 6 ? 0 : (weekday < 3 ? -(weekday + 1) : 6 - weekday);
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

std::string MayorOf(int place, int year) {
    const Place& p = PlaceAt(place);
    Rng first(SeedOf(p.name, "mayor1990"));
    Sex sex = first.Chance(18) ? Sex::kFemale : Sex::kMale;
    std::string elected_1990 = FullName(first, sex, first.Range(1935, 1958));
    if (place == 0) elected_1990 = "dr. Zágoni Ferenc";
    if (year < 1994) return elected_1990;
    if (place == 0) return "Kántor Zoltán";
    Rng second(SeedOf(p.name, "mayor1994"));
    if (second.Chance(55)) return elected_1990;
    sex = second.Chance(22) ? Sex::kFemale : Sex::kMale;
    return FullName(second, sex, second.Range(1940, 1965));
}

std::string CooperativeOf(int place) {
    Rng rng(SeedOf(PlaceAt(place).name, "tsz"));
    return std::string(rng.Pick(kCooperatives)) + " Termelőszövetkezet";
}

std::string StreetIn(std::string_view street) {
    auto ends = [&street](std::string_view tail) {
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

struct NewsPattern {
    int first_month;
    int last_month;
    int fixed_day;  // 0: any day
    int kind;       // -1 any place, otherwise a PlaceKind, 100 town, 101 places with a school
    const char* text;
};

constexpr int kAny = -1;
constexpr int kTownOnly = 100;
constexpr int kWithSchool = 101;

const std::vector<NewsPattern> kNews = {
    {1, 3, 0, kAny,
     "A képviselő-testület [ülésén|soros ülésén] [elfogadta|jóváhagyta] az önkormányzat 1997. "
     "évi költségvetését. [A döntést|A határozatot] {szavazat} igen szavazattal hozták meg; "
     "[a legnagyobb tétel|a fő kiadás] [az iskola fenntartása|az utak javítása|a "
     "közvilágítás korszerűsítése|a szociális segélyek] lesz."},
    {1, 12, 0, kAny,
     "Átadták a felújított [orvosi rendelőt|óvodát|ravatalozót|művelődési házat|"
     "tűzoltószertárat|polgármesteri hivatalt]. A munkálatok {osszeg} forintba kerültek, "
     "[amelynek nagyobbik részét pályázaton nyerte el az önkormányzat|amelyhez a megyei "
     "területfejlesztési tanács is hozzájárult|amelyet az önkormányzat saját erőből fedezett]."},
    {1, 12, 0, kAny,
     "{nevregi} [ünnepelte|ünnepelhette] {kor100}. születésnapját; [a falu|a község] "
     "[legidősebb lakóját|szépkorú lakóját] a polgármester [virágcsokorral|ajándékkosárral] "
     "köszöntötte."},
    {1, 12, 0, kAny,
     "Aranylakodalmát ünnepelte {ferj} és felesége, {feleseg}; a házaspár 1947-ben kötött "
     "házasságot [a falu templomában|{helyen}]. [Gyermekeik, unokáik|Népes családjuk] "
     "körében [adtak hálát|ünnepeltek]."},
    {1, 12, 0, kAny,
     "Véradást szervezett a Vöröskereszt helyi szervezete; {szam30} véradó jelent meg, "
     "közülük {szam5} [először|első alkalommal]. [Köszönet minden résztvevőnek!|A szervezők "
     "ősszel újabb véradást terveznek.]"},
    {1, 12, 0, kAny,
     "{szam200} [előfizető|család|háztartás] kapott új telefonvonalat, miután [üzembe helyezték|"
     "átadták] az új [digitális|automata] telefonközpontot. [A várakozók listája ezzel "
     "jelentősen rövidült.|Az év végére minden igénylő vonalat kaphat.]"},
    {1, 12, 0, kAny,
     "Elhunyt {nevregi} ({szulev}-1997), [a falu|a község] egykori {foglalkozas}. [Temetésén "
     "sokan vettek részt.|Emlékét kegyelettel őrizzük.|Sokan kísérték utolsó útjára.]"},
    {1, 12, 0, kAny,
     "A tűzoltók [egy pajtatüzet|egy kazaltüzet|egy kéménytüzet|egy lakástüzet] oltottak el a "
     "{utcaban}; [személyi sérülés nem történt|a kár jelentős|a gyors beavatkozásnak "
     "köszönhetően a ház megmenekült]."},
    {1, 12, 0, kAny,
     "Kiállítás nyílt a [művelődési házban|könyvtárban|községházán] {nev} [festményeiből|"
     "fafaragásaiból|fényképeiből|kézimunkáiból|régiséggyűjteményéből]; a tárlat [egy hónapig|"
     "két hétig|a hónap végéig] látogatható."},
    {1, 12, 0, kAny,
     "[Sikeres pályázat:|Pályázati siker:] {osszeg} forintot nyert [a község|az önkormányzat] "
     "[a járdaépítés|a csapadékvíz-elvezetés|a szelektív hulladékgyűjtés|a ravatalozó "
     "bővítése|a falugondnoki szolgálat|a közvilágítás] céljára."},
    {1, 12, 0, kAny,
     "Lakossági fórumot tartottak [a szennyvízcsatorna-hálózat kiépítéséről|a gázbevezetésről|"
     "a szeméttelep bezárásáról|a buszmenetrend változásáról|az iskola jövőjéről]; [a "
     "résztvevők többsége támogatta a terveket|heves vita alakult ki|a lakók "
     "aláírásgyűjtésbe kezdtek]."},
    {1, 12, 0, kAny,
     "A polgárőrség [megkezdte éjszakai járőrözését|{szam20} taggal alakult meg|új gépkocsit "
     "kapott]; [vezetőjük|parancsnokuk] {nevf}. [Azóta csökkent a betörések száma.|Várják az "
     "újabb jelentkezőket.]"},
    {1, 12, 0, kAny,
     "Új [élelmiszerbolt|zöldséges|virágbolt|fodrászat|cukrászda|gazdabolt|presszó|autószerelő "
     "műhely] nyílt a {utcaban}; [tulajdonosa|üzemeltetője] {nev}."},
    {2, 5, 0, kWithSchool,
     "{szam12} tanuló vett részt a [megyei|körzeti] [szavalóversenyen|matematikaversenyen|"
     "népdaléneklési versenyen|helyesírási versenyen]; {nevgy} [első|második|harmadik] "
     "helyezést ért el."},
    {1, 2, 0, kAny,
     "[Bőséges|Kiadós|Váratlanul nagy] havazás [bénította meg|nehezítette] a közlekedést; [a "
     "falut|a települést] [egy napig|két napig|órákig] csak traktorral lehetett megközelíteni."},
    {1, 3, 0, kAny,
     "A nyugdíjasklub [farsangi|disznótoros|évnyitó] összejövetelén {szam50} [tag|vendég] vett "
     "részt; [a jó hangulatról|a muzsikáról] {egyuttes} gondoskodott."},
    {1, 3, 0, kAny,
     "Farsangi bált rendezett [az iskola szülői munkaközössége|a sportegyesület|a tűzoltó "
     "egyesület]; a bevételt [az iskola|a gyermekek kirándulása|a sportpálya felújítása] "
     "javára fordították."},
    {12, 12, 0, kAny,
     "Karácsonyi ünnepséget tartottak [az iskolában|a művelődési házban|a templomban]; [a "
     "gyerekek betlehemes játékot adtak elő|az idősek ajándékcsomagot kaptak|az óvodások "
     "műsora meghatotta a közönséget]."},
    {12, 12, 6, kAny,
     "Mikulásünnepség volt [az óvodában|az iskolában|a művelődési házban]; [a gyerekeket|a "
     "kicsiket] a [polgármester|tűzoltó egyesület|szülői munkaközösség] ajándékozta meg."},
    {3, 3, 15, kAny,
     "Nemzeti ünnepünkön [koszorút helyeztek el|ünnepi megemlékezést tartottak] [a hősi "
     "emlékműnél|a templomkertben|a községháza előtt]; [ünnepi beszédet|beszédet] {nev} "
     "[mondott|tartott], [az iskolások|a kórus] műsorral [emlékezett|készült]."},
    {3, 4, 0, kAny,
     "Faültetési napot tartottak: [a diákok|az önkéntesek|a nyugdíjasok] {szam100} [fát|"
     "facsemetét|hársfát|gyümölcsfát] ültettek [a {utcaban}|a temető mellett|az iskola "
     "udvarán|a patakparton]."},
    {4, 4, 0, kAny,
     "Szemétszedési akciót szerveztek: {szam50} önkéntes {szam20} zsák hulladékot gyűjtött "
     "össze [a falu határában|a patak mentén|az erdőszélen]."},
    {4, 4, 0, kAny,
     "[Húsvéti|Húsvét hétfői] [locsolóbál|tojásfestő délután|tojáskeresés] volt [a "
     "művelődési házban|a faluházban|a plébániakertben]; [sokan eljöttek|telt ház volt]."},
    {4, 5, 0, kAny,
     "Májusfát állítottak [a falu főterén|a templom előtt|a kultúrház előtt]; [a legények|a "
     "tűzoltók] [a régi szokás szerint|hagyományosan] [éjszaka|május elsején hajnalban] "
     "állították fel."},
    {5, 5, 0, kAny,
     "[Anyák napi|Pünkösdi] műsorral [köszöntötték|lepték meg] [az édesanyákat|a nagymamákat] "
     "[az óvodások|az iskolások]."},
    {4, 6, 0, kAny,
     "[Elsőáldozás|Bérmálás] volt a templomban; {szam20} gyermek [járult először "
     "szentáldozáshoz|részesült a bérmálás szentségében]."},
    {6, 6, 0, kWithSchool,
     "{szam30} nyolcadikos ballagott el az általános iskolából; [közülük|a végzősök közül] "
     "{szam20} [a karvoneli gimnáziumban|szakközépiskolában] folytatja tanulmányait."},
    {6, 8, 0, kAny,
     "[Falunapot|Falunapot és búcsút|Nyári fesztivált] rendeztek {szam1000} [vendég|látogató] "
     "részvételével; fellépett {egyuttes}, [este|majd] [utcabál|tűzijáték|bál] zárta a napot."},
    {5, 8, 0, kAny,
     "Heves [zivatar|jégeső|vihar] [söpört végig|vonult át] a településen: [fák dőltek ki|"
     "háztetők rongálódtak meg|megáradt a patak], [a kár|a károk] [felmérése folyik|több "
     "millió forintra rúg]."},
    {7, 7, 0, kAny,
     "[Nyári tábort|Olvasótábort|Kézműves tábort] szervezett [az iskola|a könyvtár|a "
     "plébánia]; {szam30} gyermek [töltött el egy hetet|vett részt a foglalkozásokon]."},
    {7, 7, 0, kAny,
     "Megkezdődött az aratás; [a búza|az őszi búza] átlagtermése {termes} tonna hektáronként, "
     "[ami jobb a tavalyinál|ami elmarad a tavalyitól|ami megfelel a várakozásoknak]."},
    {8, 8, 20, kAny,
     "Szent István ünnepén [új kenyeret szenteltek|ünnepi szentmisét tartottak|ünnepi "
     "műsorral emlékeztek az államalapításra] [a templomban|a főtéren]."},
    {6, 7, 0, kAny,
     "{hely} labdarúgócsapata a bajnokság {helyezes}. helyén végzett; [a gólkirály|a "
     "legeredményesebb játékos] {nevfiatal} lett {golok} góllal."},
    {9, 9, 1, kWithSchool,
     "Becsengettek: {szam30} első osztályos kezdte meg tanulmányait az általános iskolában."},
    {9, 10, 0, kAny,
     "Szüreti felvonulást és bált rendeztek; [a menetet|a felvonulást] [lovas kocsik|díszbe "
     "öltözött lovasok] vezették, [este|a felvonulás után] bál volt [a kultúrházban|a "
     "művelődési házban]."},
    {10, 10, 0, kAny,
     "Az idősek világnapja alkalmából [ünnepséget rendeztek|ebéddel vendégelték meg] a "
     "község {szam100} nyugdíjasát."},
    {10, 10, 23, kAny,
     "[Koszorúzással|Gyertyagyújtással|Ünnepi műsorral] emlékeztek az 1956-os forradalomra; "
     "[beszédet mondott|az ünnepi beszédet tartotta] {nev}."},
    {11, 11, 1, kAny,
     "Mindenszentekkor [a temetőben|a hősi emlékműnél] [gyertyát gyújtottak|közös imádság "
     "volt] [a háborúk áldozataiért|az elhunytakért]."},
    {11, 11, 0, kAny,
     "[Márton-napi|Katalin-napi] [bál|vigadalom|libavacsora] volt [a művelődési házban|a "
     "vendéglőben]; [a bevételt|a jövedelmet] [a templom felújítására|a tűzoltók "
     "felszerelésére|az iskola alapítványának] fordították."},
    {9, 11, 0, kAny,
     "Befejeződött a [gázvezeték-hálózat|vízvezeték-hálózat|járda|buszforduló|temetői út] "
     "építése [a {utcaban}|a falu déli részén|a falu északi részén]; [a beruházás|a munka] "
     "{osszeg} forintba került."},
    {9, 12, 0, kAny,
     "A [vadásztársaság|horgászegyesület] [közgyűlésén|évzáró ünnepségén] [új vezetőséget "
     "választottak|{nev} lett az elnök|beszámoltak az idény eredményeiről]."},
    {1, 12, 0, kAny,
     "[A könyvtár|A művelődési ház] {szam100} [új könyvvel|új kötettel] gazdagodott; [az "
     "olvasók száma egyre nő|egyre többen iratkoznak be]."},
    {1, 12, 0, kAny,
     "{nev}, [a község|a falu] szülötte könyvet jelentetett meg [a falu történetéről|a régi "
     "szokásokról|gyermekkori emlékeiről]; a kötetet [a művelődési házban|a könyvtárban] "
     "mutatták be."},
    {3, 10, 0, kAny,
     "[Új|Felújított] [buszváró|játszótér|kispálya|pihenőpark] [épült|készült] [a "
     "{utcaban}|a falu központjában|az iskola mellett]; [a munkákban a lakók is részt "
     "vettek|társadalmi munkában sokan segítettek]."},
    {1, 12, 0, kAny,
     "Megalakult a [Nyugdíjasklub|Ifjúsági Klub|Gazdakör|Népdalkör|Asszonykórus|Faluszépítő "
     "Egyesület]; [az első összejövetelen|az alakuló ülésen] {szam30} [tag|fő] jelent meg, "
     "[elnökük|vezetőjük] {nev}."},
    {1, 12, 0, kAny,
     "[A tűzoltó egyesület|A sportegyesület|A horgászegyesület] [megünnepelte|ünnepelte] "
     "fennállásának {evf}. évfordulóját; [az ünnepségen|a jubileumi közgyűlésen] "
     "[emlékérmeket adtak át|a régi tagokat köszöntötték]."},
    {1, 3, 0, kAny,
     "Influenzajárvány miatt [egy hétre bezárt az iskola|a szokásosnál jóval több beteget "
     "látott el az orvos|elmaradt a farsangi bál]."},
    {1, 12, 0, kAny,
     "Gazdafórumot tartottak [a földprivatizációról|az agrártámogatásokról|a "
     "termékértékesítésről|a falusi turizmusról]; [előadást tartott|a kérdésekre válaszolt] "
     "{nev}, [a megyei agrárkamara munkatársa|a falugazdász]."},
    {1, 12, 0, kAny,
     "[Ünnepélyesen|Szentmise keretében] [megáldották|felszentelték] a [felújított "
     "templomtornyot|új harangot|restaurált oltárképet|felújított útszéli keresztet]; a "
     "költségeket [a hívek adományaiból|gyűjtésből] fedezték."},
    {9, 10, 0, static_cast<int>(PlaceKind::kVineyard),
     "A szüret [jól sikerült|gyengébb volt a vártnál|közepes termést hozott]: a must "
     "cukorfoka {mustfok} fok körül alakult, [a fürtök egészségesek voltak|a késői fagy "
     "nyomai meglátszottak a termésen]."},
    {3, 5, 0, static_cast<int>(PlaceKind::kVineyard),
     "Borversenyt rendeztek {szam50} minta részvételével; a nagy aranyérmet {nevf} "
     "[olaszrizlingje|kékfrankosa|rizlingszilvánija|zöldveltelinije] nyerte."},
    {4, 10, 0, static_cast<int>(PlaceKind::kForest),
     "Erdei [tanösvényt|iskolát|pihenőhelyet] [avattak|adtak át] a falu határában; a "
     "[táblákat|padokat] [az erdészet|a diákok] készítették."},
    {5, 9, 0, static_cast<int>(PlaceKind::kMarsh),
     "Halászlé-főző versenyt rendeztek {szam20} bogrács részvételével; az első díjat {nevf} "
     "[csapata|brigádja] nyerte."},
    {5, 8, 0, static_cast<int>(PlaceKind::kOrchard),
     "A [cseresznye|meggy|kajszi|szilva] termés [bőséges|közepes|a tavaszi fagyok miatt "
     "gyenge] volt; a felvásárlók kilogrammonként {ar} forintot fizettek."},
    {1, 12, 0, static_cast<int>(PlaceKind::kMill),
     "A malom [műemléki felújítása|vízikerekének javítása|tetőszerkezetének cseréje] "
     "befejeződött; [az épületet|a malmot] [ezentúl a látogatók is megtekinthetik|"
     "szombatonként nyitva tartják]."},
    {5, 9, 0, static_cast<int>(PlaceKind::kCraft),
     "[Kézműves vásárt|Mesterségek napját] rendeztek; {hely} [híres|régi] mesterségét, "
     "{hirnev} [titkait|fogásait] a [fiatalok|gyerekek] is kipróbálhatták."},
    {1, 12, 0, static_cast<int>(PlaceKind::kSpa),
     "A forrás vizét [bevizsgálta|ismét bevizsgálta] a közegészségügyi állomás; [a víz|az "
     "ivóvíz] [kifogástalan minőségű|továbbra is gyógyvíznek minősül]."},
    {1, 12, 0, static_cast<int>(PlaceKind::kEstate),
     "A helyi [mezőgazdasági kft.|gazdasági társaság|szövetkezet] [új gépsort|szárítóüzemet|"
     "magtárat] [vásárolt|helyezett üzembe]; [a beruházás|a fejlesztés] {szam20} embernek "
     "ad munkát."},
    {1, 12, 0, kTownOnly,
     "A gimnázium [diákjai|tanulói] [a megyei tanulmányi versenyeken|az országos "
     "versenyeken] {szam12} [dobogós|első helyezést|díjazott] [eredményt|helyet] értek el."},
    {1, 12, 0, kTownOnly,
     "A városi kórház [új röntgenkészüléket|új mentőautót|korszerű laboreszközöket] kapott "
     "[alapítványi támogatásból|a megyei önkormányzattól]."},
    {1, 12, 0, kTownOnly,
     "A hetivásáron [a szokásosnál többen voltak|sok áru gazdát cserélt]; [a malac párja|a "
     "tojás darabja|a burgonya kilója] {ar} forint volt."},
    {1, 12, 0, kTownOnly,
     "A Városi Könyvtár [író-olvasó találkozót|helytörténeti előadást|diavetítést] rendezett; "
     "[vendége|előadója] {nev} volt."},
    {1, 12, 0, kTownOnly,
     "A képviselő-testület [döntött|határozott] [a Fő tér felújításáról|az új buszpályaudvar "
     "helyéről|a piaccsarnok bővítéséről|a városi uszoda terveiről|a Vár utca "
     "forgalomcsillapításáról]."},
};

std::string Money(Rng& rng) {
    if (rng.Chance(40)) return std::to_string(rng.Range(2, 9) * 100) + " ezer";
    int tenths = rng.Range(11, 98);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " millió";
}

void SetNewsVars(Vars& vars, int place, Rng& rng) {
    const Place& p = PlaceAt(place);
    std::vector<std::string> streets = StreetsOf(place);
    std::string street = streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))];
    int born = rng.Range(1905, 1930);
    vars.Set("utcaban", StreetIn(street))
        .Set("nev", AnyName(rng, rng.Range(1930, 1965)))
        .Set("nevf", FullName(rng, Sex::kMale, rng.Range(1935, 1968)))
        .Set("nevregi", AnyName(rng, born))
        .Set("szulev", std::to_string(born))
        .Set("nevgy", FullName(rng, rng.Chance(50) ? Sex::kMale : Sex::kFemale, rng.Range(1983, 1989)))
        .Set("nevfiatal", FullName(rng, Sex::kMale, rng.Range(1970, 1979)))
        .Set("ferj", FullName(rng, Sex::kMale, 1922))
        .Set("feleseg", FullName(rng, Sex::kFemale, 1926))
        .Set("foglalkozas", Occupational(p.kind, rng))
        .Set("kor100", std::to_string(rng.Range(90, 101)))
        .Set("szavazat", std::to_string(rng.Range(5, 9)))
        .Set("osszeg", Money(rng))
        .Set("szam5", std::to_string(rng.Range(2, 8)))
        .Set("szam12", std::to_string(rng.Range(3, 14)))
        .Set("szam20", std::to_string(rng.Range(6, 24)))
        .Set("szam30", std::to_string(rng.Range(9, 36)))
        .Set("szam50", std::to_string(rng.Range(25, 70)))
        .Set("szam100", std::to_string(rng.Range(40, 160)))
        .Set("szam200", std::to_string(rng.Range(60, 280)))
        .Set("szam1000", std::to_string(rng.Range(3, 30) * 100))
        .Set("termes", "[4|5],[1|3|4|6|8]")
        .Set("mustfok", std::to_string(rng.Range(15, 20)))
        .Set("ar", std::to_string(rng.Range(4, 60) * 5))
        .Set("helyezes", std::to_string(rng.Range(1, 12)))
        .Set("golok", std::to_string(rng.Range(9, 31)))
        .Set("evf", "[25|40|50|60|75|90|100|110|120]")
        .Set("egyuttes", "[a Kárvamenti Fúvószenekar|a karvoneli Rozmaring néptáncegyüttes|a "
                         "Kőhídi Asszonykórus|a Fehér Akác Népdalkör|a Malomszegi "
                         "Citerazenekar|a Hársfa Nyugdíjas Dalkör|a karvoneli Muskátli "
                         "Néptánccsoport]");
}

bool PatternFits(const NewsPattern& pattern, int place) {
    const Place& p = PlaceAt(place);
    if (pattern.kind == kAny) return true;
    if (pattern.kind == kTownOnly) return place == 0;
    if (pattern.kind == kWithSchool) return p.population >= 400;
    return static_cast<int>(p.kind) == pattern.kind;
}

}  // namespace

std::vector<NewsItem> NewsOf(int place) {
    const Place& p = PlaceAt(place);
    Rng rng(SeedOf(p.name, "news1997"));
    std::vector<int> usable;
    for (size_t i = 0; i < kNews.size(); ++i) {
        if (PatternFits(kNews[i], place)) usable.push_back(static_cast<int>(i));
    }
    int count = place == 0 ? 90 : 14 + p.population / 60;
    std::vector<NewsItem> items;
    std::vector<int> order;
    for (int k = 0; k < count; ++k) {
        if (order.empty()) {
            order = usable;
            for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
                std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(rng.Below(i + 1))]);
            }
        }
        const NewsPattern& pattern = kNews[static_cast<size_t>(order.back())];
        order.pop_back();
        NewsItem item;
        item.place = place;
        item.month = rng.Range(pattern.first_month, pattern.last_month);
        item.day = pattern.fixed_day != 0 ? pattern.fixed_day
                                          : rng.Range(1, DaysInMonth(1997, item.month));
        Vars vars;
        SetPlaceVars(vars, place);
        SetNewsVars(vars, place, rng);
        item.text = Sentence(pattern.text, vars, rng);
        items.push_back(std::move(item));
    }
    std::stable_sort(items.begin(), items.end(), [](const NewsItem& a, const NewsItem& b) {
        return a.month != b.month ? a.month < b.month : a.day < b.day;
    });
    return items;
}

}  // namespace karvonel::demo::text
