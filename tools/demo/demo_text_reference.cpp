// Section 9: the calendar of 1998 and the data banks: name days, the day-by-day calendar,
// weather and census records, street names, sports tables, registers, the lexicon and the
// chronicle of 1997.
#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/demo/text/almanac.h"
#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

const char* const kOldMonthNames[12] = {
    "Boldogasszony hava", "Böjtelő hava",    "Böjtmás hava",      "Szent György hava",
    "Pünkösd hava",       "Szent Iván hava", "Szent Jakab hava",  "Kisasszony hava",
    "Szent Mihály hava",  "Mindszent hava",  "Szent András hava", "Karácsony hava"};

const char* const kZodiac[12] = {"Vízöntő",  "Halak", "Kos",    "Bika",    "Ikrek",  "Rák",
                                 "Oroszlán", "Szűz",  "Mérleg", "Skorpió", "Nyilas", "Bak"};
constexpr int kZodiacDay[12] = {20, 19, 21, 20, 21, 21, 23, 23, 23, 23, 22, 22};

std::string DateText(int month, int day) {
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(day) + ".";
}

// The custom of a red-letter day, in a few sentences.
std::string CustomOf(int month, int day) {
    struct Custom {
        int month;
        int day;
        const char* text;
    };
    static constexpr Custom kCustoms[] = {
        {1, 1,
         "Újév napján a régi hit szerint nem volt szabad kölcsönadni, mert aki az év "
         "első napján ad, egész évben adni fog. Ebédre lencse vagy bab került az asztalra, "
         "hogy sok pénz legyen az újesztendőben; baromfit nem ettek, mert az elkaparja a "
         "szerencsét."},
        {1, 6,
         "Vízkeresztkor szentelt vizet vittek haza a templomból, a pap pedig "
         "megkezdte a házszentelést: az ajtó fölé krétával felírta az évszámot és a "
         "háromkirályok nevének kezdőbetűit. Vízkereszttől hamvazószerdáig tart a farsang."},
        {1, 20,
         "Fábián és Sebestyén napján a hagyomány szerint megindul a fák nedve; a "
         "gazdák ilyenkor metszették a gyümölcsfákat."},
        {1, 22,
         "Vince napja a szőlősgazdák jeles napja: ha ezen a napon süt a nap, jó lesz "
         "a bortermés. \"Ha fénylik Vince, megtelik a pince.\" Az ormosi gazdák ilyenkor "
         "vesszőt metszettek, és a meleg szobában kihajtatták: a rügyekből jósoltak."},
        {1, 25,
         "Pál fordulása: \"Pál fordulás, fél tél múlás.\" A hagyomány szerint ezen a "
         "napon fordul a tél, a medve is megfordul a barlangjában."},
        {2, 2,
         "Gyertyaszentelő Boldogasszony napján szentelt gyertyát vittek haza, amelyet "
         "vihar idején és a haldoklók ágya mellett gyújtottak meg. Ha a medve ilyenkor "
         "kijön a barlangjából, és meglátja az árnyékát, visszamegy, és még negyven "
         "napig tart a hideg."},
        {2, 3,
         "Balázs napján a templomban balázsolást tartanak: a pap két keresztbe tett "
         "gyertyát tart a hívek álla alá, és Szent Balázs közbenjárását kéri a "
         "torokbajok ellen. Régen ezen a napon járták a diákok a balázsjárást."},
        {2, 24,
         "Mátyás a tél végét jelzi: \"Mátyás ha jeget talál, töri, ha nem talál, "
         "csinál.\" A lányok ezen a napon álmukban a jövendőbelijüket remélték látni."},
        {3, 12,
         "Gergely napján régen az iskolás gyerekek gergelyjárást tartottak: "
         "házról házra járva verseket mondtak, és adományt gyűjtöttek a tanítónak. "
         "\"Ha Gergely napján fagy, még negyven napig fagy.\""},
        {3, 15,
         "Az 1848-as forradalom évfordulóján a völgy minden településén ünnepséget "
         "tartanak; Karvonelen a Fő téren, a Petőfi-emléktáblánál koszorúznak."},
        {3, 21,
         "\"Sándor, József, Benedek zsákban hoznak meleget.\" Benedek napja a tavasz "
         "kezdete; a gazdák ilyenkor vetették a borsót és a hagymát."},
        {3, 25,
         "Gyümölcsoltó Boldogasszony napja: a gyümölcsfák oltásának, szemzésének "
         "ideje. A hagyomány szerint az ezen a napon oltott fa bőven terem."},
        {4, 24,
         "Szent György napján hajtották ki először a jószágot a legelőre; a pásztorok "
         "ekkor szegődtek, és a gazdák ekkor fogadták fel a csordást és a kondást. A "
         "hajnali harmatnak gyógyító erőt tulajdonítottak."},
        {4, 25,
         "Márk napján búzaszentelést tartanak: a hívek körmenetben vonulnak ki a "
         "határba, ahol a pap megáldja a vetést, és a szentelt búzaszálakat hazaviszik."},
        {5, 1,
         "Május elsején reggelre a legények májusfát állítottak a lányos házak elé, "
         "szalagokkal és kendőkkel feldíszítve; a májusfát május végén táncos mulatsággal "
         "\"kitáncolták\"."},
        {5, 12,
         "Pongrác, Szervác és Bonifác a fagyosszentek: napjaikon a késői fagy még "
         "elpusztíthatja a virágzó szőlőt és gyümölcsöt. A kertészek ezek után ültetik "
         "ki a palántákat."},
        {5, 25,
         "Orbán a szőlő védőszentje és az utolsó fagyos szent. \"Ha Orbán napján "
         "szép idő van, bő lesz a bortermés.\" Ormoson ilyenkor misét mondanak a "
         "szőlőhegyi kápolnában."},
        {6, 8,
         "\"Ha Medárd napján esik, negyven napig esik.\" A régiek ezen a napon "
         "figyelték legjobban az eget, mert az aratás sikere függött tőle."},
        {6, 24,
         "Szent Iván éjszakáján, az év legrövidebb éjjelén tüzet raktak, és a "
         "fiatalok párban ugrották át. A lányok virágkoszorút dobtak a tűzön át, a "
         "hamut a kertbe szórták a férgek ellen."},
        {6, 29,
         "Péter és Pál napja az aratás hagyományos kezdete: \"Péter-Pál, kettéhasad "
         "a búza töve.\" Ezen a napon szentelték meg a kaszákat is."},
        {7, 2,
         "Sarlós Boldogasszony napján a régi hagyomány szerint az aratók sarlóval "
         "a kezükben mentek misére; ezen a napon nem volt szabad dolgozni a földeken."},
        {8, 10,
         "Lőrinc napja után a hagyomány szerint a dinnye már nem jó, mert Lőrinc "
         "\"beléjük pisil\". A nyár delelője: a gazdák ilyenkor kezdték a tarlóhántást."},
        {8, 15,
         "Nagyboldogasszony napja Mária mennybevételének ünnepe; virágot, "
         "gyógyfüvet szenteltek, és ilyenkor kezdődtek a nagy búcsújárások."},
        {8, 20,
         "Szent István ünnepén a völgy templomaiban megszentelik az új kenyeret. A "
         "Karvonel Fő téren tartott ünnepségen a búzatermés legszebb kalászaiból font "
         "koszorút ajánlják fel."},
        {9, 8,
         "Kisboldogasszony napján indulnak útnak a fecskék: \"Kisasszony napján "
         "elmennek a fecskék.\" A szőlőhegyeken ilyenkor kezdődik a csőszködés."},
        {9, 29,
         "Mihály napja a gazdasági év fordulója: a pásztorok ekkor hajtották be a "
         "jószágot a legelőről, és ekkor fizették ki a bérüket. A karvoneli Mihály-napi "
         "vásár a völgy legnagyobb őszi vására."},
        {10, 20,
         "Vendel a pásztorok és a jószág védőszentje; ilyenkor a pásztorok ünnepet "
         "tartottak, és a gazdáktól kalácsot, bort kaptak."},
        {10, 23,
         "Az 1956-os forradalom évfordulója nemzeti ünnep; a völgy településein "
         "koszorúzással és gyertyagyújtással emlékeznek."},
        {10, 26,
         "Dömötör a juhászok napja: a juhászok ilyenkor számoltak el a gazdákkal, "
         "és bárányt vagy birkapörköltet főztek a közös lakomára."},
        {11, 1,
         "Mindenszentek napján és halottak napján a család közösen keresi fel a "
         "temetőt, gyertyát gyújt és virágot visz a sírokra."},
        {11, 11,
         "Márton napja a libavacsora ideje: \"Aki Márton napján libát nem eszik, "
         "egész évben éhezik.\" \"Ha Márton fehér lovon jön, enyhe lesz a tél.\" A "
         "kárvaszentmártoni búcsú ilyenkor tízezreket vonz."},
        {11, 25,
         "\"Ha Katalin kopog, karácsony locsog\": ha Katalin napján fagy, "
         "karácsonykor enyhe, sáros idő lesz. Katalin-napi bál zárja az őszi "
         "mulatságokat az advent előtt."},
        {11, 30,
         "András napján a lányok böjtöltek, és éjfélkor ólmot öntöttek, hogy "
         "megtudják, milyen mesterségű lesz a jövendőbelijük."},
        {12, 4,
         "Borbála napján cseresznyeágat vágnak, és vízbe teszik: ha karácsonyra "
         "kivirágzik, a ház lánya hamarosan férjhez megy."},
        {12, 6,
         "Miklós napján a gyerekek kitisztított cipőjükbe ajándékot kapnak; a "
         "Mikulás a völgy óvodáit és iskoláit is felkeresi."},
        {12, 13,
         "Luca napján kezdik faragni a Luca-széket, amely karácsonyra készül el; aki "
         "az éjféli misén ráállt, meglátta a boszorkányokat. Ilyenkor vetik tányérba "
         "a karácsonyi búzát is."},
        {12, 21,
         "Tamás napja a disznóvágások ideje: \"Tamás, a disznóölés napja.\" A "
         "falvakban a disznótor a rokonság és a szomszédok közös ünnepe."},
        {12, 24,
         "Szenteste a család együtt díszíti a karácsonyfát; a vacsorán mákos guba, "
         "hal és bab kerül az asztalra. Éjfélkor a templomokban éjféli misét tartanak."},
        {12, 26,
         "Karácsony másnapján, István napján jártak a regölők: a legények "
         "láncos bottal házról házra jártak, és bőséget, párválasztást kívántak."},
        {12, 28,
         "Aprószentek napján a fiúk vesszővel \"megsuhogtatták\" a lányokat és a "
         "háziakat, hogy egészségesek legyenek az új esztendőben."},
        {12, 31,
         "Szilveszter éjjelén zajjal, kolompolással és pattogtatással űzték el az "
         "óévet; éjfélkor a templomban hálaadó istentiszteletet tartanak."},
    };
    for (const Custom& c : kCustoms) {
        if (c.month == month && c.day == day) return c.text;
    }
    return {};
}

const std::vector<std::string_view>& kProverbs = ProseItems("reference.proverbs");

// Advice for the garden and the household, month by month.
const std::vector<std::string_view>& TipsOf(int month) {
    static const std::vector<std::string_view> kTips[12] = {
        {"Ellenőrizzük a vermelt zöldséget és a pincében tárolt almát; a romlásnak indult "
         "darabokat válogassuk ki.",
         "Havas, száraz napokon szórjuk ki a fahamut a gyümölcsfák alá.",
         "A gyümölcsfák törzsét meszeljük be a fagyrepedések ellen.",
         "Rendeljük meg a vetőmagot; nézzük át és élezzük meg a kerti szerszámokat.",
         "Etessük rendszeresen a madarakat; az etetőbe napraforgó és faggyú kerüljön.",
         "A szobanövényeket ritkábban öntözzük, de tartsuk világos helyen őket."},
        {"Fagymentes napokon kezdjük meg a gyümölcsfák metszését, az almával és a körtével.",
         "Hidegágyba vethetünk salátát, retket és korai káposztát.",
         "Szellőztessük a pincét, ha odakint fagypont fölött van a hőmérséklet.",
         "A krumplit csíráztatásra tegyük világos, hűvös helyre.",
         "Ellenőrizzük a ribiszke- és egresbokrokat, vágjuk ki az öreg ágakat.",
         "A szőlő metszését enyhe időben már megkezdhetjük."},
        {"Vessük el a borsót, a hagymát, a petrezselymet és a sárgarépát.",
         "Rügyfakadás előtt permetezzük le a gyümölcsfákat lemosó szerrel.",
         "Ültessük el a gyümölcsfa-csemetéket és a bogyós bokrokat.",
         "Ássuk fel a kert őszi ásásból kimaradt részeit, dolgozzuk be az érett trágyát.",
         "Metsszük meg a rózsákat, amikor a rügyek duzzadni kezdenek.",
         "Tavaszi nagytakarítás: a téli kabátokat molyirtóval tegyük el."},
        {"Ültessük a korai burgonyát; vessünk babot a hónap végén, ha a talaj felmelegedett.",
         "A fagyveszély miatt a palántákat még takarjuk éjszakára.",
         "Gyomláljuk a hagyma- és a répaágyásokat, kapáljuk meg a sorközöket.",
         "Virágzáskor ne permetezzünk rovarölő szerrel, kíméljük a méheket.",
         "Vessük el a nyári virágokat: a büdöskét, a kerti porcsinrózsát, a napraforgót.",
         "A gyepet hengereljük le, és vessük fel a kiritkult foltokat."},
        {"A fagyosszentek után ültessük ki a paradicsom-, paprika- és uborkapalántákat.",
         "Kötözzük fel a szőlő hajtásait, és végezzük el az első permetezést.",
         "Rendszeresen öntözzük a frissen ültetett palántákat, lehetőleg este.",
         "Ritkítsuk a sárgarépát és a petrezselymet.",
         "Szedjük a spárgát és a rebarbarát; a salátát folyamatosan vessük.",
         "A cseresznyefákra tegyünk madárriasztót."},
        {"Szedjük a cseresznyét, a korai meggyet és az epret; készítsünk befőttet.",
         "A paradicsomot kacsozzuk, és kötözzük karóhoz.",
         "Kaszáljuk le a rétet, amíg a fű virágzik: ilyenkor a legjobb a széna.",
         "A burgonyát töltögessük, és figyeljük a burgonyabogarat.",
         "Permetezzük a szőlőt a peronoszpóra ellen, különösen esős idő után.",
         "Vessünk másodvetésként babot, uborkát és karalábét."},
        {"Aratás ideje: a gabonát tiszta, száraz időben takarítsuk be.",
         "Szedjük a kajszit, a meggyet és a ribiszkét; főzzünk lekvárt.",
         "Öntözzünk reggel vagy este, a déli hőségben soha.",
         "A hagymát szedjük fel, ha a szára lefeküdt, és szárítsuk meg.",
         "Vágjuk vissza a levendulát és az elvirágzott évelőket.",
         "Kaszálás után a tarlót hántsuk le, hogy megőrizze nedvességét."},
        {"Szedjük a szilvát, a korai almát és a körtét; aszaljunk gyümölcsöt.",
         "Vessük el az őszi salátát, a spenótot és a téli retket.",
         "A paradicsomot és a paprikát folyamatosan szedjük; savanyítsunk uborkát.",
         "Szemezzük a rózsákat és a gyümölcsfákat alvó rüggyel.",
         "A szamócát most telepíthetjük: válasszunk erős, egészséges töveket.",
         "Készítsük elő a hordókat és a présházat a szüretre."},
        {"Szüret: a szőlőt száraz időben szedjük, a mustot tiszta edényben erjesszük.",
         "Szedjük a téli almát és körtét, óvatosan, hogy ne sérüljön.",
         "Vessük el a rozsot és az őszi árpát; készítsük elő a búza helyét.",
         "Ültessük el a tavaszi virághagymákat: a tulipánt, a nárciszt, a jácintot.",
         "Gyűjtsük a diót és a mogyorót, és szárítsuk meg szellős helyen.",
         "A muskátlit és a leandert vigyük fagymentes helyre."},
        {"Vessük el a búzát; a hónap közepéig a legjobb a vetés ideje.",
         "Szedjük fel a sárgarépát, a céklát és a zellert, és vermeljük el.",
         "Ültessük a gyümölcsfákat és a díszcserjéket lombhullás után.",
         "Gereblyézzük össze a lombot, és tegyük komposztba.",
         "A szőlőt takarjuk be földdel a fagyok előtt.",
         "Tisztítsuk ki az ereszcsatornát és a kutat a téli esők előtt."},
        {"Ássuk fel a kertet nagy rögökben: a fagy majd szétporlasztja.",
         "A rózsákat töltögessük fel, és takarjuk fenyőgallyal.",
         "A kerti szerszámokat tisztítsuk meg, olajozzuk be, és tegyük el.",
         "Ellenőrizzük a pincében a bort; a forrásban lévő újbort ne zárjuk le szorosan.",
         "A gyümölcsfák törzsét védjük a nyulak ellen hálóval vagy náddal.",
         "Vágjuk a disznót hideg, száraz időben; a húst jól hűtsük ki."},
        {"Vágjunk cseresznyeágat Borbála napján, és tegyük vízbe.",
         "A karácsonyfát vegyük gyökeresen, és tavasszal ültessük ki a kertbe.",
         "Szórjunk hamut és homokot a jeges járdára, sót ne, mert árt a növényeknek.",
         "Ellenőrizzük a tárolt gyümölcsöt és zöldséget, a pince ne fagyjon be.",
         "A szobanövényeket tartsuk távol a fűtőtesttől.",
         "Tervezzük meg a jövő évi vetést: a növények helyét évente cseréljük."},
    };
    return kTips[std::clamp(month, 1, 12) - 1];
}

// ---------------------------------------------------------------------------------------
// The day-by-day calendar

Article DayByDay(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    article.width = 74;
    Rng rng(SeedOf(entry.name));
    std::string self = entry.name;
    AddBreadcrumb(article, entry);
    Block& index = article.Add(1, 0);
    index.Line(Coloured(4, "KALENDÁRIUM 1998"));
    index.Prose(
        "Az év minden napja a névnapokkal, a Nap kelésével és nyugvásával (Karvonel, "
        "közép-európai idő, nyári időszámítás március 29-től október 25-ig), a Hold "
        "fázisaival, jeles napokkal, évfordulókkal és tanácsokkal. A hónap nevére "
        "lépve a hónap első lapjára jut:");
    std::string line;
    for (int m = 1; m <= 12; ++m) {
        std::string piece = LinkToAnchor(self, m, Capitalize(kMonthNames[m - 1]));
        line += (m == 1 || m == 7 ? "  " : "  ·  ") + piece;
        if (m == 6 || m == 12) {
            index.Line(line);
            line.clear();
        }
    }
    std::vector<MoonEvent> moons = MoonPhases1998();
    std::vector<Dated> events = ValleyEvents();
    std::vector<int> proverb_order = rng.Shuffled(static_cast<int>(kProverbs.size()));
    size_t proverb_next = 0;
    for (int month = 1; month <= 12; ++month) {
        SunTimes first = SunAt(month, 1);
        SunTimes last = SunAt(month, DaysInMonth(1998, month));
        Block& head = article.Add(1, 0);
        head.anchor = month;
        head.Line(Centred(
            Coloured(4, UpperCase(kMonthNames[month - 1]) + "  -  " + kOldMonthNames[month - 1])));
        Vars vars;
        int change = (last.set - last.rise) - (first.set - first.rise);
        vars.Set("jegy", kZodiac[month - 1])
            .Set("jegynap", DayOn(kZodiacDay[month - 1]))
            .Set("napok", std::to_string(DaysInMonth(1998, month)))
            .Set("valtozas", std::to_string(change < 0 ? -change : change))
            .Set("irany", change >= 0 ? "nő" : "csökken");
        head.Prose(
            Sentence("A hónap {napok} napos. A Nap {jegynap} lép a {jegy} jegyébe; a "
                     "nappalok hossza a hónap folyamán {valtozas} perccel {irany}.",
                     vars, rng));
        // The month's garden work, kept if there is room.
        std::string tips;
        for (std::string_view tip : TipsOf(month)) tips += std::string(tip) + " ";
        article.Add(1, 6).Item(Coloured(2, "A hónap kerti munkái:") + " ", tips, 2);
        for (int day = 1; day <= DaysInMonth(1998, month); ++day) {
            int weekday = Weekday(1998, month, day);
            SunTimes sun = SunAt(month, day);
            std::string feast = FeastName(month, day);
            // Days follow one another without a blank line; the coloured date line parts them.
            Block& d = article.Add(day == 1 ? 1 : 0, 0);
            std::string date = UpperCase(std::to_string(day) + ". " + kWeekdayNames[weekday]);
            int ink = IsHoliday(month, day) || weekday == 6 ? 1 : 4;
            std::string left = Coloured(ink, date);
            if (!feast.empty()) left += "  " + Coloured(2, feast);
            std::string names = NameDay(month, day);
            if (Width(left) + 2 + Width(names) <= kScreenColumns) {
                d.Line(Columns({{0, left}, {std::max(48, Width(left) + 2), names}}));
            } else {
                d.Line(left);
                d.Line(PadLeft(names, kScreenColumns));
            }
            int length = sun.set - sun.rise;
            std::string moon_text;
            for (const MoonEvent& m : moons) {
                if (m.month == month && m.day == day) {
                    moon_text = Coloured(
                        3, Capitalize(PhaseName(m.phase)) + " " + ClockText(m.minutes) + "-kor");
                }
            }
            if (moon_text.empty()) {
                int age = MoonAge(month, day);
                moon_text = "a Hold " + std::to_string(age) + " napos";
            }
            d.Line("  Nap: kel " + ClockText(sun.rise) + ", nyugszik " + ClockText(sun.set) + " (" +
                   std::to_string(length / 60) + " óra " + std::to_string(length % 60) +
                   " perc); " + moon_text + ".");
            std::string custom = CustomOf(month, day);
            if (!custom.empty()) article.Add(0, 1).Item("  ", custom, 2);
            int others = 0;
            for (const Dated& event : events) {
                if (event.month != month || event.day != day || event.year >= 1998) continue;
                int years = 1998 - event.year;
                bool round = years % 10 == 0 || years % 25 == 0;
                if (!round && ++others > 2) continue;
                // The event's own sentence keeps its capital: it may begin with a name.
                std::string text = std::to_string(years) + " éve (" + std::to_string(event.year) +
                                   "): " + event.text;
                article.Add(0, round ? 2 : 6 + others)
                    .Item("  " + Coloured(3, "Évforduló:") + " ", text, 4);
            }
            {
                // The records of the day at the Karvonel station.
                int warmest = -1000, coldest = 1000, warm_year = 0, cold_year = 0;
                for (int year = 1951; year <= 1997; ++year) {
                    DayWeather w = WeatherOn(year, month, day);
                    if (w.high > warmest) {
                        warmest = w.high;
                        warm_year = year;
                    }
                    if (w.low < coldest) {
                        coldest = w.low;
                        cold_year = year;
                    }
                }
                auto degrees = [](int t) {
                    int a = t < 0 ? -t : t;
                    return std::string(t < 0 ? "-" : "") + std::to_string(a / 10) + "," +
                           std::to_string(a % 10) + " °C";
                };
                article.Add(0, 3).Item("  " + Coloured(2, "Időjárás:") + " ",
                                       "1951 óta ezen a napon " + YearIn(warm_year) +
                                           " volt a legmelegebb (" + degrees(warmest) + "), " +
                                           YearIn(cold_year) + " a leghidegebb (" +
                                           degrees(coldest) + ").",
                                       4);
            }
            if (rng.Chance(75)) {
                const std::vector<std::string_view>& tips_of_month = TipsOf(month);
                article.Add(0, 4).Item("  " + Coloured(2, "Tanács:") + " ",
                                       std::string(tips_of_month[static_cast<size_t>(
                                           rng.Below(static_cast<int>(tips_of_month.size())))]),
                                       4);
            }
            if (proverb_next >= proverb_order.size()) proverb_next = 0;
            if (weekday == 6 || rng.Chance(30)) {
                article.Add(0, 3).Item(
                    "  " + Coloured(2, "Közmondás:") + " ",
                    std::string(kProverbs[static_cast<size_t>(proverb_order[proverb_next++])]), 4);
            }
            if (weekday == 6) {
                static const std::vector<std::pair<const char*, const char*>> kSunday = {
                    {"B2-07-00.TXT", "húsleves csigatésztával"},
                    {"B2-07-01.TXT", "csirkepaprikás galuskával"},
                    {"B2-07-02.TXT", "diós-mákos kalács"},
                    {"B2-07-00.TXT", "gulyásleves"},
                    {"B2-07-01.TXT", "töltött káposzta"},
                    {"B2-07-02.TXT", "almás rétes"},
                    {"B2-07-03.TXT", "házi szörp és befőtt"},
                    {"B2-07-01.TXT", "rakott krumpli"},
                };
                const auto& [where, dish] =
                    kSunday[static_cast<size_t>(rng.Below(static_cast<int>(kSunday.size())))];
                article.Add(0, 5).Item("  " + Coloured(2, "Vasárnapi ebéd:") + " ",
                                       std::string(dish) + " (" + Link(where, "receptek") + ")", 4);
            }
        }
    }
    (void)size;
    AddFooter(article, entry, {"B2-09-00.TXT", "B2-09-01.TXT", "B2-09-02.TXT", "B2-09-10.TXT"});
    return article;
}

// ---------------------------------------------------------------------------------------
// Short reference pages

Article Astronomy(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "CSILLAGÁSZATI ADATOK 1998"));
    intro.Prose(
        "Az időpontok Karvonelre vonatkoznak, közép-európai időben; március 29. és "
        "október 25. között nyári időszámítás szerint (a közép-európai időhöz egy "
        "órát kell adni).");
    Block& seasons = article.Heading("Az évszakok kezdete", 1, 0);
    seasons.Line("  Tavasz:  március 20., 20.55     (tavaszi napéjegyenlőség)");
    seasons.Line("  Nyár:    június 21., 16.03      (nyári napforduló)");
    seasons.Line("  Ősz:     szeptember 23., 7.37   (őszi napéjegyenlőség)");
    seasons.Line("  Tél:     december 22., 2.56     (téli napforduló)");
    Block& eclipses = article.Heading("Fogyatkozások", 1, 0);
    eclipses.Item(" · ",
                  "Február 26.: teljes napfogyatkozás; Magyarországról nem látható, a "
                  "Csendes-óceán és a Karib-tenger térségében figyelhető meg.",
                  3);
    eclipses.Item(" · ",
                  "Március 13.: félárnyékos holdfogyatkozás; hazánkból a Hold lenyugvása "
                  "előtt, hajnalban alig észrevehető.",
                  3);
    eclipses.Item(" · ",
                  "Augusztus 8.: félárnyékos holdfogyatkozás; szabad szemmel alig "
                  "érzékelhető.",
                  3);
    eclipses.Item(" · ",
                  "Augusztus 22.: gyűrűs napfogyatkozás az Indiai- és a Csendes-óceán "
                  "térségében; tőlünk nem látható.",
                  3);
    eclipses.Item(" · ", "Szeptember 6.: félárnyékos holdfogyatkozás; hazánkból nem látható.", 3);
    Block& moon = article.Heading("A Hold fázisai", 1, 0);
    Table table{{14, 12, 14, 12}, {0, 1, 0, 1}, 2};
    moon.Line(table.Top());
    moon.Line(table.Row({"fázis", "nap, óra", "fázis", "nap, óra"}));
    moon.Line(table.Separator());
    std::vector<MoonEvent> phases = MoonPhases1998();
    for (size_t i = 0; i + 1 < phases.size(); i += 2) {
        auto cell = [](const MoonEvent& e) {
            return std::string(kMonthShort[e.month - 1]) + " " + std::to_string(e.day) + ". " +
                   ClockText(e.minutes);
        };
        moon.Line(table.Row({PhaseName(phases[i].phase), cell(phases[i]),
                             PhaseName(phases[i + 1].phase), cell(phases[i + 1])}));
    }
    moon.Line(table.Bottom());
    Block& sun = article.Heading("A Nap kelte és nyugta (Karvonel)", 1, 0);
    Table t2{{10, 7, 7, 7, 7, 7, 7}, {0, 1, 1, 1, 1, 1, 1}, 0};
    sun.Line(t2.Top());
    sun.Line(t2.Row({"", "1. kel", "nyugszik", "11. kel", "nyugszik", "21. kel", "nyugszik"}));
    sun.Line(t2.Separator());
    for (int m = 1; m <= 12; ++m) {
        std::vector<std::string> row = {kMonthNames[m - 1]};
        for (int d : {1, 11, 21}) {
            SunTimes s = SunAt(m, d);
            row.push_back(ClockText(s.rise));
            row.push_back(ClockText(s.set));
        }
        sun.Line(t2.Row(row));
    }
    sun.Line(t2.Bottom());
    Block& zodiac = article.Heading("A Nap belépése az állatövi jegyekbe", 1, 0);
    for (int m = 0; m < 12; ++m) {
        zodiac.Line("  " + PadTo(kZodiac[m], 12) + DateText(m + 1, kZodiacDay[m]));
    }
    Block& planets = article.Heading("A bolygók láthatósága", 1, 1);
    Vars vars;
    planets.Prose(
        Sentence("A Vénusz az év elején [esthajnalcsillagként|az esti égen] ragyog "
                 "[a délnyugati|a nyugati] égen, tavasszal [hajnalcsillag lesz|a "
                 "hajnali égre kerül]. A Jupiter [ősszel|az év második felében] "
                 "egész éjszaka látható, a Szaturnusz [az őszi hónapokban|késő "
                 "ősszel] kerül szembenállásba. A Mars [az év nagy részében|tavasszal "
                 "és nyáron] a Nap közelsége miatt [nehezen figyelhető meg|alig "
                 "látható].",
                 vars, rng));
    planets.Prose(
        "A Leonidák meteorraj november 17-18-án a szokásosnál gazdagabb hullást "
        "ígér; a Perseidák augusztus 12-e körül hullanak a legsűrűbben.");
    Block& feasts = article.Heading("Mozgó ünnepek 1998-ban", 1, 0);
    feasts.Line("  Hamvazószerda: február 25.      Húsvét: április 12.");
    feasts.Line("  Áldozócsütörtök: május 21.      Pünkösd: május 31.");
    feasts.Line("  Úrnapja: június 11.             Advent első vasárnapja: november 29.");
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-09-01.TXT"});
    return article;
}

Article Feasts(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& head = article.Heading("Munkaszüneti napok 1998-ban", 1, 0);
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= DaysInMonth(1998, m); ++d) {
            if (!IsHoliday(m, d)) continue;
            head.Line("  " + PadTo(DateText(m, d) + " " + kWeekdayNames[Weekday(1998, m, d)], 26) +
                      FeastName(m, d));
        }
    }
    Block& fairs = article.Heading("Karvonel országos vásárai", 1, 0);
    fairs.Prose(
        "Karvonelen minden csütörtökön hetivásár, minden hónap első vasárnapján "
        "állat- és kirakodóvásár van a Vásártéren. Az országos vásárok:");
    fairs.Line("  Gergely-napi vásár:     március 12-15.");
    fairs.Line("  Medárd-napi vásár:      június 6-8.");
    fairs.Line("  Mihály-napi vásár:      szeptember 26-29.");
    fairs.Line("  Katalin-napi vásár:     november 21-25.");
    article.Heading("Templombúcsúk a völgyben", 1, 0)
        .Prose(
            "A búcsút a templom védőszentjének ünnepéhez legközelebb eső vasárnapon tartják. "
            "Az alábbi jegyzék 1998 búcsúnapjait sorolja fel időrendben.");
    std::vector<int> order;
    for (int i = 0; i < kPlaceCount; ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        Feast fa = FeastOf(a);
        Feast fb = FeastOf(b);
        return DayOfYear(fa.fair_month, fa.fair_day) < DayOfYear(fb.fair_month, fb.fair_day);
    });
    for (int i : order) {
        Feast f = FeastOf(i);
        const Place& p = PlaceAt(i);
        article.Add(0, 0).Item(
            "  " + PadTo(DateText(f.fair_month, f.fair_day), 18),
            Link(PlaceEntry(i), p.name) + ": " + p.patron + " (" + DateText(f.month, f.day) + ")",
            20);
    }
    article.Heading("Falunapok és egyéb rendezvények", 1, 0);
    static const std::vector<std::string_view> kEvents = {"falunap főzőversennyel",
                                                          "szüreti felvonulás és bál",
                                                          "aratóünnep",
                                                          "pünkösdi majális",
                                                          "nyárbúcsúztató",
                                                          "lovasnap",
                                                          "halászléfőző verseny",
                                                          "méhészvásár",
                                                          "borverseny",
                                                          "hagyományőrző fesztivál",
                                                          "Márton-napi libavacsora",
                                                          "sportnap",
                                                          "kézműves vásár"};
    for (int i = 0; i < kPlaceCount; ++i) {
        int month = rng.Range(5, 10);
        int day = rng.Range(1, 28);
        while (Weekday(1998, month, day) != 5) ++day;  // Saturdays
        if (day > DaysInMonth(1998, month)) day -= 7;
        article.Add(0, 1 + i / 7)
            .Item("  " + PadTo(DateText(month, day), 18),
                  std::string(PlaceAt(i).name) + ": " + std::string(rng.Pick(kEvents)), 20);
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-08-00.TXT"});
    return article;
}

Article NameDays(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& head = article.Add(1, 0);
    head.Line(Coloured(4, "NÉVNAPOK BETŰRENDBEN"));
    head.Prose(
        "A jegyzék a magyar névnaptár neveit sorolja fel ábécérendben, minden név "
        "mellett azokkal a napokkal, amelyeken ünnepelni lehet. Ahol a név több napon "
        "is szerepel, a viselője maga választhatja ki a neki kedves napot; a völgyben "
        "általában a védőszent ünnepe a szokásos.");
    std::map<std::string, std::vector<std::pair<int, int>>> names;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= DaysInMonth(1998, m); ++d) {
            std::string list = NameDay(m, d);
            size_t start = 0;
            while (start < list.size()) {
                size_t comma = list.find(", ", start);
                std::string name = list.substr(
                    start, comma == std::string::npos ? std::string::npos : comma - start);
                names[name].emplace_back(m, d);
                if (comma == std::string::npos) break;
                start = comma + 2;
            }
        }
    }
    // Hungarian order: the accented vowels sort with their plain partners; the map's byte
    // order puts them last, so sort again by a folded key.
    std::vector<std::string> sorted;
    for (const auto& item : names) sorted.push_back(item.first);
    auto fold = [](const std::string& s) {
        std::string cp = ToCodePage(s);
        std::string key;
        for (char c : cp) {
            unsigned char b = static_cast<unsigned char>(c);
            switch (b) {
                case 0xA0:
                case 0x8F: key += 'a'; break;
                case 0x82:
                case 0x90: key += 'e'; break;
                case 0xA1:
                case 0x8D: key += 'i'; break;
                case 0xA2:
                case 0x95:
                    key += 'o';
                    key += '\x01';
                    break;
                case 0x94:
                case 0x99:
                case 0x93:
                case 0xA7:
                    key += 'o';
                    key += '\x02';
                    break;
                case 0xA3:
                case 0x97:
                    key += 'u';
                    key += '\x01';
                    break;
                case 0x81:
                case 0x9A:
                case 0x96:
                case 0x98:
                    key += 'u';
                    key += '\x02';
                    break;
                default: key += static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); break;
            }
        }
        return key;
    };
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [&fold](const std::string& a, const std::string& b) { return fold(a) < fold(b); });
    std::string letter;
    for (const std::string& name : sorted) {
        std::string first =
            UpperCase(name.substr(0, (static_cast<unsigned char>(name[0]) < 0x80) ? 1 : 2));
        std::string initial = ToCodePage(first).substr(0, 1);
        std::string folded = fold(first).substr(0, 1);
        if (folded != letter) {
            letter = folded;
            article.Add(1, 0).Line(Coloured(4, UpperCase(first)));
        }
        std::string days;
        const auto& list = names[name];
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) days += ", ";
            days += std::string(kMonthNames[list[i].first - 1]) + " " +
                    std::to_string(list[i].second) + ".";
        }
        article.Add(0, 0).Item("  " + PadTo(name, 14), days, 16);
        (void)initial;
    }
    AddFooter(article, entry, {"B2-09-03.TXT"});
    return article;
}

// ---------------------------------------------------------------------------------------
// Data banks

Article WeatherRecords(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "A KARVONELI MÉRŐÁLLOMÁS ADATAI 1951-1997"));
    intro.Prose(
        "A karvoneli meteorológiai állomás 1951 óta működik a gimnázium kertjében, "
        "192 méter magasan. Az első rész évenként a havi középhőmérsékletet, a havi "
        "legmagasabb és legalacsonyabb hőmérsékletet, a csapadék összegét és a "
        "napsütéses órák számát közli; a második rész 1961-től a napi "
        "méréseket. Az adatokat az állomás önkéntes megfigyelői, 1951 és 1974 között "
        "Harmat József, 1975 óta Fenyvesi Anna gyűjtötték.");
    static constexpr int kSun[12] = {62, 88, 140, 185, 235, 250, 275, 255, 195, 150, 70, 50};
    static const std::vector<std::string_view> kNotes = {
        "[enyhe|szokatlanul enyhe], [csapadékszegény|száraz] hónap.",
        "[kemény fagyok|tartós hideg] [a hónap közepén|az utolsó héten].",
        "[bőséges|sok] csapadék, [a Kárva kiáradt|a rétek víz alá kerültek].",
        "[aszályos|rendkívül száraz] időszak, [a kukorica|a vetés] [megsínylette|szenvedett].",
        "[jégeső|heves zivatar] [pusztított|vonult át] a völgy [déli|északi] részén.",
        "[ködös, borongós|szürke, napfénytelen] hetek.",
        "[késői fagy|váratlan fagy] [károsította|megtizedelte] a virágzást.",
        "[szép, napos|verőfényes], [kellemes|szelíd] időjárás.",
    };
    for (int year = 1951; year <= 1997; ++year) {
        Rng local(SeedOf(entry.name, std::to_string(year)));
        Block& head = article.Add(1, 0);
        Table table{{6, 6, 6, 7, 7, 7}, {0, 1, 1, 1, 1, 1}, 2};
        head.Line(Coloured(4, std::to_string(year)));
        head.Line(table.Top());
        head.Line(table.Row({"hónap", "közép", "max.", "min.", "csap.", "napf."}));
        head.Line(table.Row({"", "°C", "°C", "°C", "mm", "óra"}));
        head.Line(table.Separator());
        long year_mean = 0;
        int year_rain = 0;
        int year_sun = 0;
        std::vector<std::string> notes;
        for (int m = 1; m <= 12; ++m) {
            int days = DaysInMonth(year, m);
            long sum = 0;
            int high = -1000, low = 1000, rain = 0;
            for (int d = 1; d <= days; ++d) {
                DayWeather w = WeatherOn(year, m, d);
                sum += (w.high + w.low) / 2;
                high = std::max(high, w.high);
                low = std::min(low, w.low);
                rain += w.rain;
            }
            int mean = static_cast<int>(sum / days);
            int sun = kSun[m - 1] * local.Range(75, 125) / 100;
            year_mean += mean;
            year_rain += rain;
            year_sun += sun;
            head.Line(table.Row({kMonthShort[m - 1], Tenths(mean), Tenths(high), Tenths(low),
                                 std::to_string(rain / 10), std::to_string(sun)}));
            if (local.Chance(30)) {
                Vars vars;
                notes.push_back(Capitalize(kMonthNames[m - 1]) + ": " +
                                Expand(local.Pick(kNotes), vars, local));
            }
        }
        head.Line(table.Bottom());
        head.Line("  Évi középhőmérséklet " + Tenths(static_cast<int>(year_mean / 12)) +
                  " °C, csapadék " + std::to_string(year_rain / 10) + " mm, napfény " +
                  Thousands(year_sun) + " óra.");
        for (size_t k = 0; k < notes.size(); ++k) {
            article.Add(0, static_cast<int>(1 + k)).Item("  · ", notes[k], 4);
        }
    }
    article.Heading("Napi adatok 1961-1997", 1, 0)
        .Prose(
            "A napi legmagasabb és legalacsonyabb hőmérséklet (°C) és a csapadék (mm); "
            "a csapadékos napokat a csapadék összege jelzi.");
    for (int year = 1997; year >= 1961; --year) {
        for (int m = 1; m <= 12; ++m) {
            // The most recent years go last when the room runs out.
            Block& block = article.Add(1, 1 + (1997 - year));
            block.Line(Coloured(2, std::to_string(year) + ". " + kMonthNames[m - 1]));
            std::string line;
            int days = DaysInMonth(year, m);
            for (int d = 1; d <= days; ++d) {
                DayWeather w = WeatherOn(year, m, d);
                char cell[40];
                std::snprintf(cell, sizeof cell, "%2d. %5s %5s %4s", d, Tenths(w.high).c_str(),
                              Tenths(w.low).c_str(), w.rain > 0 ? Tenths(w.rain).c_str() : "");
                line += PadTo(cell, 26);
                if (d % 3 == 0 || d == days) {
                    block.Line(line);
                    line.clear();
                }
            }
        }
    }
    AddFooter(article, entry, {"B2-03-02.TXT", "B2-02-17.TXT"});
    return article;
}

Article Census(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "NÉPSZÁMLÁLÁSI ADATTÁR"));
    intro.Prose(
        "Az adattár a völgy településeinek népszámlálási adatait közli 1870-től "
        "1990-ig, a mai közigazgatási határok szerint. A felekezeti és anyanyelvi "
        "adatok az egykorú kiadványokból származnak; 1949 és 1990 között felekezeti "
        "adatot nem gyűjtöttek, ezért ezek a rovatok üresen maradnak.");
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "census-table"));
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, UpperCase(p.name)) + "  (" + Link(PlaceEntry(place), "a falurajz") +
                  ")");
        Table table{{5, 7, 7, 7, 7, 7, 7}, {0, 1, 1, 1, 1, 1, 1}, 0};
        head.Line(table.Top());
        head.Line(table.Row({"év", "összes", "férfi", "nő", "r. kat.", "ref.", "egyéb"}));
        head.Line(table.Separator());
        int catholic = place == 26 ? rng.Range(80, 92) : rng.Range(55, 88);
        int reformed = (100 - catholic) * rng.Range(55, 80) / 100;
        for (int year : kCensusYears) {
            int people = PopulationIn(place, year);
            int men = people * rng.Range(470, 505) / 1000;
            bool faith = year <= 1941;
            int c = people * (catholic + rng.Range(-3, 3)) / 100;
            int r = people * (reformed + rng.Range(-2, 2)) / 100;
            head.Line(table.Row({std::to_string(year), Thousands(people), Thousands(men),
                                 Thousands(people - men), faith ? Thousands(c) : "",
                                 faith ? Thousands(r) : "",
                                 faith ? Thousands(std::max(0, people - c - r)) : ""}));
        }
        head.Line(table.Bottom());
        int people = PopulationIn(place, 1990);
        // Earners by branch in four censuses.
        Block& work = article.Add(1, 1);
        Table t3{{24, 6, 6, 6, 6}, {0, 1, 1, 1, 1}, 0};
        work.Line("  Keresők nemzetgazdasági ágak szerint:");
        work.Line(t3.Top());
        work.Line(t3.Row({"ág", "1900", "1930", "1960", "1990"}));
        work.Line(t3.Separator());
        struct Branch {
            const char* name;
            int shares[4];  // thousandths in 1900, 1930, 1960, 1990
        };
        const Branch branches[] = {
            {"mezőgazdaság", {780, 720, 560, 210}}, {"ipar, építőipar", {90, 120, 230, 380}},
            {"kereskedelem", {25, 35, 50, 90}},     {"közlekedés", {15, 25, 45, 70}},
            {"közszolgálat", {30, 40, 60, 130}},    {"egyéb", {60, 60, 55, 120}}};
        const int years[4] = {1900, 1930, 1960, 1990};
        for (const Branch& branch : branches) {
            std::vector<std::string> row = {branch.name};
            for (int k = 0; k < 4; ++k) {
                int share = branch.shares[k];
                if (place == 0)
                    share = k == 0 || std::string_view(branch.name) != "mezőgazdaság" ? share
                                                                                      : share / 3;
                int earners = PopulationIn(place, years[k]) * rng.Range(40, 46) / 100;
                row.push_back(Thousands(earners * (share + rng.Range(-15, 15)) / 1000));
            }
            work.Line(t3.Row(row));
        }
        work.Line(t3.Bottom());
        Block& age = article.Add(1, 2);
        Table t2{{14, 7, 6}, {0, 1, 1}, 2};
        age.Line("  Korcsoportok 1990-ben:");
        age.Line(t2.Top());
        const std::pair<const char*, int> kGroups[] = {
            {"0-14 év", 190}, {"15-39 év", 330}, {"40-59 év", 250}, {"60 év felett", 230}};
        for (const auto& [group, share] : kGroups) {
            int v = share + rng.Range(-40, 40);
            age.Line(t2.Row({group, Thousands(people * v / 1000), std::to_string(v / 10) + "%"}));
        }
        age.Line(t2.Bottom());
        Block& homes = article.Add(1, 3);
        Table t4{{26, 6, 6, 6, 6}, {0, 1, 1, 1, 1}, 0};
        homes.Line("  Lakások és felszereltségük:");
        homes.Line(t4.Top());
        homes.Line(t4.Row({"", "1960", "1970", "1980", "1990"}));
        homes.Line(t4.Separator());
        std::vector<std::string> count = {"lakások száma"}, water = {"vezetékes vízzel, %"},
                                 bath = {"fürdőszobával, %"}, rooms = {"egy lakásra jutó szoba"};
        for (int k = 0; k < 4; ++k) {
            int year = 1960 + 10 * k;
            count.push_back(Thousands(PopulationIn(place, year) * 10 / (36 - k * 2)));
            water.push_back(
                std::to_string(std::min(98, (place == 0 ? 30 : 5) + k * rng.Range(18, 28))));
            bath.push_back(
                std::to_string(std::min(95, (place == 0 ? 18 : 3) + k * rng.Range(14, 25))));
            rooms.push_back(Tenths(16 + k * rng.Range(2, 4)));
        }
        homes.Line(t4.Row(count));
        homes.Line(t4.Row(water));
        homes.Line(t4.Row(bath));
        homes.Line(t4.Row(rooms));
        homes.Line(t4.Bottom());
        Block& moves = article.Add(1, 4);
        moves.Line("  Születések és halálozások 1981-1996:");
        std::string births, deaths;
        for (int year = 1981; year <= 1996; ++year) {
            int b = std::max(0, people * rng.Range(8, 14) / 1000);
            int d = std::max(0, people * rng.Range(11, 17) / 1000);
            births += (year == 1981 ? "" : ", ") + std::to_string(year) + ": " + std::to_string(b);
            deaths += (year == 1981 ? "" : ", ") + std::to_string(year) + ": " + std::to_string(d);
        }
        moves.Item("    született: ", births + ".", 6);
        moves.Item("    elhunyt: ", deaths + ".", 6);
        Block& mother = article.Add(0, 5);
        int hungarian = place == 26 ? rng.Range(55, 70) : rng.Range(96, 99);
        mother.Item("  ",
                    "Anyanyelv 1930-ban: magyar " + std::to_string(hungarian) + "%, német " +
                        std::to_string(place == 26 ? 100 - hungarian - 1 : rng.Range(0, 2)) +
                        "%, szlovák és egyéb " + std::to_string(place == 26 ? 1 : rng.Range(0, 2)) +
                        "%. Naponta ingázik 1990-ben: " +
                        Thousands(people * rng.Range(8, 20) / 100) + " fő.",
                    2);
        // The parish registers' counts before the war, five years to a line.
        Block& registers = article.Add(0, 6);
        registers.Line("  Népmozgalom az anyakönyvek szerint (születés / halálozás / házasság):");
        for (int from = 1901; from <= 1937; from += 4) {
            std::string line = "    ";
            for (int year = from; year < from + 4; ++year) {
                int base = PopulationIn(place, 1910);
                line += std::to_string(year) + ": " +
                        std::to_string(base * rng.Range(28, 40) / 1000) + "/" +
                        std::to_string(base * rng.Range(20, 30) / 1000) + "/" +
                        std::to_string(base * rng.Range(7, 10) / 1000) +
                        (year + 1 < from + 4 ? "   " : "");
            }
            registers.Line(line);
        }
        Block& schooling = article.Add(0, 7);
        int primary = rng.Range(40, 60);
        int secondary = rng.Range(22, 35);
        schooling.Item("  ",
                       "A 7 évesnél idősebb népesség iskolai végzettsége 1990-ben: nyolc "
                       "általánosnál kevesebb " +
                           std::to_string(100 - primary - secondary - 6) + "%, általános iskola " +
                           std::to_string(primary) + "%, középiskola " + std::to_string(secondary) +
                           "%, felsőfokú " + std::to_string(6) +
                           "%. Háztartások száma: " + Thousands(people * 10 / 28) +
                           ", egyszemélyes háztartás " + std::to_string(rng.Range(18, 32)) + "%.",
                       2);
    }
    AddFooter(article, entry, {"B2-01.TXT", "B2-09-08.TXT"});
    return article;
}

Article StreetLexicon(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "UTCANEVEK LEXIKONA"));
    intro.Prose(
        "A lexikon a völgy településeinek utca- és térneveit sorolja fel, "
        "településenként a főutcával kezdve. A névadók rövid ismertetése mellett közli "
        "az utca korábbi neveit és nevezetességeit is, ahol ezek ismertek. Az adatokat "
        "a polgármesteri hivatalok és Valkó Péter Karvonel utcanevei című könyve "
        "alapján állítottuk össze.");
    static const std::vector<std::string_view> kMore = {
        "[Kétoldalt|Az út mentén] [hársfasor|akácsor|gesztenyesor] [szegélyezi|árnyékolja], "
        "amelyet [az 1930-as években|a hatvanas években|1975-ben] ültettek.",
        "[Aszfaltburkolatot|Szilárd burkolatot] [1968-ban|1974-ben|1981-ben|1986-ban] kapott, "
        "járdáját [1992-ben|1995-ben] újították fel.",
        "[Itt áll|Az utcában áll] [a falu egyik legrégebbi|egy műemlék jellegű] [lakóháza|"
        "parasztháza], [tornácos|oszlopos tornácú] [homlokzattal|oromfallal].",
        "[A vezetékes gáz|A gázhálózat] [1994-ben|1995-ben|1996-ban|1997-ben] érte el.",
        "[Az utca végén|A sarkon] [egy útszéli kereszt|egy régi kút|egy buszváró] áll.",
        "[Régen|A század elején] [iparosok|gazdák|zsellérek] lakták; [a kovácsműhely|a "
        "szatócsbolt|a kocsma] [helye ma is ismert|épülete ma is áll].",
        "[Csendes|Forgalmas] [lakóutca|utca], [jórészt|többnyire] [új|hetvenes években "
        "épült] [családi házakkal|kockaházakkal].",
    };
    for (int place = 0; place < kPlaceCount; ++place) {
        Rng rng(SeedOf(PlaceAt(place).name, "street-lexicon"));
        std::vector<std::string> streets = StreetsOf(place);
        article.Add(1, 0).Line(Coloured(4, UpperCase(PlaceAt(place).name)) + " (" +
                               std::to_string(streets.size()) + " közterület)");
        for (size_t k = 0; k < streets.size(); ++k) {
            std::string text = StreetStory(place, streets[k], rng);
            int houses = rng.Range(6, place == 0 ? 140 : 60);
            text += " Házszámok: 1-" + std::to_string(houses) + ".";
            article.Add(0, k < 3 ? 0 : 1 + static_cast<int>(k % 5))
                .Item("  " + Coloured(2, streets[k]) + ": ", text, 4);
            Vars vars;
            article.Add(0, 6 + static_cast<int>(k % 4))
                .Item("    ", Sentence(rng.Pick(kMore), vars, rng), 4);
            article.Add(0, 9 + static_cast<int>(k % 2))
                .Item("    ", Sentence(kMore[(k * 3 + 1) % kMore.size()], vars, rng), 4);
            article.Add(0, 8 + static_cast<int>(k % 3))
                .Item("    ",
                      "Lakóházak száma 1997-ben " +
                          std::to_string(houses * rng.Range(80, 100) / 100) +
                          ", lakóinak száma mintegy " +
                          std::to_string(houses * rng.Range(22, 32) / 10) +
                          (rng.Chance(40) ? "; az utcában " +
                                                std::string(rng.Pick({"bolt", "kocsma", "fodrászat",
                                                                      "buszmegálló", "telefonfülke",
                                                                      "vegyesbolt"})) +
                                                " is van."
                                          : "."),
                      4);
        }
    }
    AddFooter(article, entry, {"B2-01-00.TXT", "B2-09-11.TXT"});
    return article;
}

struct TeamSeason {
    int team;
    int played;
    int won;
    int drawn;
    int lost;
    int goals_for;
    int goals_against;
    int points;
};

Article SportArchive(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "A KÁRVA-VÖLGYI LABDARÚGÓ-BAJNOKSÁG VÉGEREDMÉNYEI"));
    intro.Prose(
        "A völgyi bajnokságot 1946 óta rendezik meg. A táblázatok a végeredményt "
        "közlik: a lejátszott mérkőzések, a győzelmek, a döntetlenek, a vereségek "
        "száma, a gólarány és a pontszám (1994 előtt a győzelemért két, azóta három "
        "pont jár). Minden idény után a bajnokcsapat keretét és a Karvoneli SE "
        "eredményeit is közöljük. Az adatokat Csordás Béla gyűjtötte a Kárva-völgyi "
        "Hírmondó évfolyamaiból.");
    for (int year = 1946; year <= 1996; ++year) {
        Rng rng(SeedOf(entry.name, std::to_string(year)));
        int teams = year < 1960 ? 10 : (year < 1975 ? 12 : 14);
        std::vector<int> clubs = rng.Shuffled(kPlaceCount);
        clubs.resize(static_cast<size_t>(teams));
        if (std::find(clubs.begin(), clubs.end(), 0) == clubs.end()) clubs[0] = 0;
        std::vector<TeamSeason> table;
        for (int club : clubs) table.push_back({club, 0, 0, 0, 0, 0, 0, 0});
        int win_points = year >= 1994 ? 3 : 2;
        std::string karvonel_results;
        for (int a = 0; a < teams; ++a) {
            for (int b = 0; b < teams; ++b) {
                if (a == b) continue;
                int strength_a = PlaceAt(table[static_cast<size_t>(a)].team).population / 400 + 3;
                int strength_b = PlaceAt(table[static_cast<size_t>(b)].team).population / 400 + 3;
                int ga = rng.Below(strength_a + 2) / 2 + rng.Below(2);
                int gb = rng.Below(strength_b + 1) / 2;
                TeamSeason& x = table[static_cast<size_t>(a)];
                TeamSeason& y = table[static_cast<size_t>(b)];
                x.played++;
                y.played++;
                x.goals_for += ga;
                x.goals_against += gb;
                y.goals_for += gb;
                y.goals_against += ga;
                if (ga > gb) {
                    x.won++;
                    y.lost++;
                    x.points += win_points;
                } else if (ga < gb) {
                    y.won++;
                    x.lost++;
                    y.points += win_points;
                } else {
                    x.drawn++;
                    y.drawn++;
                    x.points++;
                    y.points++;
                }
                if (x.team == 0 || y.team == 0) {
                    if (!karvonel_results.empty()) karvonel_results += ", ";
                    karvonel_results += PlaceAt(x.team == 0 ? y.team : x.team).name +
                                        std::string(x.team == 0 ? " (o) " : " (i) ") +
                                        std::to_string(x.team == 0 ? ga : gb) + "-" +
                                        std::to_string(x.team == 0 ? gb : ga);
                }
            }
        }
        std::stable_sort(table.begin(), table.end(), [](const TeamSeason& a, const TeamSeason& b) {
            if (a.points != b.points) return a.points > b.points;
            return a.goals_for - a.goals_against > b.goals_for - b.goals_against;
        });
        Block& block = article.Add(1, 0);
        char season[16];
        std::snprintf(season, sizeof season, "%d/%02d", year, (year + 1) % 100);
        block.Line(Coloured(4, season));
        for (size_t i = 0; i < table.size(); ++i) {
            const TeamSeason& t = table[i];
            char row[16];
            std::snprintf(row, sizeof row, "%2d.  ", static_cast<int>(i + 1));
            std::string name = Capitalize(PlaceAt(t.team).adj) + " SE";
            char numbers[80];
            std::snprintf(numbers, sizeof numbers, "%3d %3d %3d %3d  %3d-%-3d %3d", t.played, t.won,
                          t.drawn, t.lost, t.goals_for, t.goals_against, t.points);
            block.Line(std::string(row) + PadTo(name, 24) + numbers);
        }
        Rng scorer(SeedOf(entry.name, "scorer" + std::to_string(year)));
        std::string scorers;
        int goals = scorer.Range(22, 38);
        for (int k = 0; k < 5; ++k) {
            if (k > 0) scorers += ", ";
            scorers += FullName(scorer, Sex::kMale, year - scorer.Range(19, 30)) + " (" +
                       Capitalize(PlaceAt(table[static_cast<size_t>(scorer.Below(6))].team).adj) +
                       " SE) " + std::to_string(goals);
            goals -= scorer.Range(1, 4);
        }
        article.Add(0, 1).Item("  Góllövőlista: ", scorers + ".", 4);
        std::string squad;
        for (int k = 0; k < 14; ++k) {
            if (k > 0) squad += ", ";
            squad += FullName(scorer, Sex::kMale, year - scorer.Range(18, 32));
        }
        article.Add(0, 2).Item(
            "  A bajnokcsapat (" + Capitalize(PlaceAt(table[0].team).adj) + " SE): ",
            squad + "; edző: " + FullName(scorer, Sex::kMale, year - scorer.Range(35, 55)) + ".",
            4);
        article.Add(0, 3).Item("  A Karvoneli SE mérkőzései: ", karvonel_results + ".", 4);
        if (year >= 1960) {
            // The second division: the teams left out of the first, with their points.
            std::vector<int> rest;
            for (int club : clubs) (void)club;
            for (int place = 0; place < kPlaceCount; ++place) {
                bool in_first = false;
                for (const TeamSeason& t : table) in_first = in_first || t.team == place;
                if (!in_first) rest.push_back(place);
            }
            std::string second;
            std::vector<std::pair<int, int>> points;
            for (int place : rest) points.push_back({scorer.Range(8, 40), place});
            std::sort(points.rbegin(), points.rend());
            for (size_t k = 0; k < points.size(); ++k) {
                second += (k > 0 ? ", " : "") + std::to_string(k + 1) + ". " +
                          Capitalize(PlaceAt(points[k].second).adj) + " SE " +
                          std::to_string(points[k].first);
            }
            article.Add(0, 4).Item("  II. osztály: ", second + ".", 4);
            article.Add(0, 5).Item(
                "  Völgyi kupa, döntő: ",
                Capitalize(PlaceAt(table[static_cast<size_t>(scorer.Below(3))].team).adj) +
                    " SE - " + Capitalize(PlaceAt(points.front().second).adj) + " SE " +
                    std::to_string(scorer.Range(1, 4)) + "-" + std::to_string(scorer.Range(0, 2)) +
                    " (Karvonel, " + std::to_string(scorer.Range(1000, 3000)) + " néző).",
                4);
        }
    }
    AddFooter(article, entry, {"B2-06-00.TXT", "B2-06-01.TXT"});
    return article;
}

Article VitalRecords(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "ANYAKÖNYVI KRÓNIKA 1997"));
    intro.Prose(
        "Az anyakönyvi krónika a völgy településeinek 1997. évi születéseit, "
        "házasságkötéseit és elhalálozásait sorolja fel az anyakönyvvezetők "
        "adatszolgáltatása alapján. Gratulálunk az újszülöttek szüleinek és az "
        "ifjú házasoknak; az elhunytak hozzátartozóinak őszinte részvétünket fejezzük ki.");
    static const std::vector<std::string_view> kWork = {
        "nyugalmazott tanító", "nyugdíjas gazdálkodó",    "nyugdíjas vasutas",
        "volt tsz-tag",        "nyugdíjas bolti eladó",   "nyugalmazott postamester",
        "nyugdíjas kőműves",   "háztartásbeli",           "nyugdíjas traktoros",
        "nyugdíjas ápolónő",   "nyugdíjas asztalos",      "nyugdíjas könyvelő",
        "volt kántor",         "nyugdíjas gépkocsivezető"};
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "vital1997"));
        int births = std::max(1, p.population * rng.Range(8, 12) / 1000);
        int weddings = std::max(1, p.population * rng.Range(4, 7) / 1000);
        int deaths = std::max(1, p.population * rng.Range(12, 17) / 1000);
        article.Add(1, 0).Line(Coloured(4, UpperCase(p.name)) +
                               Coloured(0, "  - született " + std::to_string(births) +
                                               ", házasságot kötött " + std::to_string(weddings) +
                                               " pár, elhunyt " + std::to_string(deaths)));
        auto date = [&rng]() {
            int m = rng.Range(1, 12);
            return std::string(kMonthShort[m - 1]) + " " +
                   std::to_string(rng.Range(1, DaysInMonth(1997, m))) + ".";
        };
        article.Add(0, 0).Line("  " + Coloured(2, "Születések"));
        for (int k = 0; k < births; ++k) {
            Sex sex = rng.Chance(51) ? Sex::kMale : Sex::kFemale;
            std::string father_surname = Surname(rng);
            std::string text = father_surname + " " + GivenName(rng, sex, 1995) + " (" + date() +
                               ", " + Thousands(rng.Range(26, 42) * 100 + rng.Range(0, 9) * 10) +
                               " g); szülei: " + father_surname + " " +
                               GivenName(rng, Sex::kMale, 1968) + " és " +
                               FullName(rng, Sex::kFemale, 1970) + ".";
            article.Add(0, k < 2 ? 0 : 1 + k % 4).Item("    ", text, 6);
        }
        article.Add(0, 0).Line("  " + Coloured(2, "Házasságkötések"));
        for (int k = 0; k < weddings; ++k) {
            std::string text = FullName(rng, Sex::kMale, rng.Range(1960, 1974)) + " és " +
                               FullName(rng, Sex::kFemale, rng.Range(1963, 1977)) + " (" + date() +
                               ")";
            article.Add(0, k < 1 ? 0 : 1 + k % 4).Item("    ", text + ".", 6);
        }
        article.Add(0, 0).Line("  " + Coloured(2, "Elhunytak"));
        for (int k = 0; k < deaths; ++k) {
            int age = rng.Range(52, 97);
            std::string born_in =
                PlaceAt(rng.Chance(60) ? place : rng.Range(0, kPlaceCount - 1)).name;
            std::string text = AnyName(rng, 1997 - age) + " " + std::string(rng.Pick(kWork)) +
                               " (" + std::to_string(age) + " éves, szül. " + born_in + ", " +
                               date() + ")";
            article.Add(0, k < 2 ? 0 : 1 + k % 4).Item("    ", text + ".", 6);
        }
        if (p.population > 600) {
            std::string couples;
            int count = rng.Range(1, 3 + p.population / 1500);
            for (int k = 0; k < count; ++k) {
                if (k > 0) couples += "; ";
                couples +=
                    FullName(rng, Sex::kMale, 1922) + " és " + FullName(rng, Sex::kFemale, 1926);
            }
            article.Add(0, 2).Item("  " + Coloured(2, "Aranylakodalom:") + " ", couples + ".", 4);
            std::string old;
            int oldest = rng.Range(1, 2 + p.population / 600);
            for (int k = 0; k < oldest; ++k) {
                int age = rng.Range(90, 101);
                old += (k > 0 ? "; " : "") + AnyName(rng, 1997 - age) + " (" + std::to_string(age) +
                       " éves)";
            }
            article.Add(0, 3).Item("  " + Coloured(2, "Szépkorúak:") + " ", old + ".", 4);
        }
    }
    AddFooter(article, entry, {"B2-09-05.TXT", "B2-09-12.TXT"});
    return article;
}

Article Graduates(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "A VÖRÖSMARTY MIHÁLY GIMNÁZIUM BALLAGÓ OSZTÁLYAI"));
    intro.Prose(
        "A karvoneli gimnázium 1947-ben nyílt meg; az első osztály 1951-ben "
        "érettségizett. A névsorok az iskola évkönyveiből és a tablókról származnak; "
        "minden osztálynál az osztályfőnök neve és a tabló jelmondata áll elöl. A "
        "hiányzó vagy hibás adatokat kérjük, jelezzék a szerkesztőségnek.");
    static const std::vector<std::string_view> kFaculty = {"általános tantervű", "reál", "humán",
                                                           "közgazdasági", "nyelvi"};
    for (int year = 1951; year <= 1997; ++year) {
        Rng rng(SeedOf(entry.name, std::to_string(year)));
        int classes = year < 1962 ? 2 : (year < 1975 ? 3 : 4);
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, std::to_string(year)));
        for (int c = 0; c < classes; ++c) {
            int pupils = rng.Range(26, 36);
            std::vector<std::string> names;
            for (int k = 0; k < pupils; ++k) {
                names.push_back(
                    FullName(rng, rng.Chance(55) ? Sex::kFemale : Sex::kMale, year - 18));
            }
            std::sort(names.begin(), names.end());
            std::string list;
            for (size_t k = 0; k < names.size(); ++k) list += (k > 0 ? ", " : "") + names[k];
            std::string label =
                "4. " + std::string(1, static_cast<char>('a' + c)) + " (" +
                std::string(kFaculty[static_cast<size_t>(c == 0 ? 0 : 1 + rng.Below(4))]) +
                "; osztályfőnök: " +
                FullName(rng, rng.Chance(45) ? Sex::kFemale : Sex::kMale,
                         year - rng.Range(28, 55)) +
                ")";
            Block& group = article.Add(0, c == 0 ? 0 : c);
            group.Item("  " + Coloured(2, label) + ": ", list + ".", 4);
            group.Item("    Jelmondat: ",
                       "\"" +
                           std::string(kProverbs[static_cast<size_t>(
                               rng.Below(static_cast<int>(kProverbs.size())))]) +
                           "\"",
                       6);
            std::string best;
            int honours = rng.Range(1, 4);
            for (int k = 0; k < honours; ++k) {
                best += (k > 0 ? ", " : "") + names[static_cast<size_t>(rng.Below(pupils))];
            }
            article.Add(0, 3 + c).Item("    ",
                                       "Kitűnő érettségi: " + best + ". Továbbtanult " +
                                           std::to_string(rng.Range(pupils / 4, pupils / 2)) +
                                           " tanuló, közülük egyetemen " +
                                           std::to_string(rng.Range(2, pupils / 5 + 2)) +
                                           ", főiskolán a többiek.",
                                       6);
        }
    }
    AddFooter(article, entry, {"B2-05-09.TXT", "B2-08-04.TXT"});
    return article;
}

Article Anniversaries(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "ÉVFORDULÓK NAPTÁRA 1998"));
    intro.Prose(
        "A völgy történetének eseményei és nevezetes szülötteinek évfordulói 1998 "
        "napjai szerint. A kerek, tíz, huszonöt, ötven vagy száz éves évfordulókat "
        "sárga szín jelzi; ezekre a falvak ünnepségekkel is emlékeznek.");
    std::vector<Dated> events = ValleyEvents();
    std::vector<std::vector<Person>> notables;
    for (int place = 0; place < kPlaceCount; ++place) notables.push_back(NotablesOf(place));
    int month = 0;
    int day = 0;
    for (const Dated& event : events) {
        int years = 1998 - event.year;
        if (years <= 0) continue;
        bool round = years % 10 == 0 || years % 25 == 0;
        if (event.month != month) {
            month = event.month;
            day = 0;
            article.Add(1, 0).Line(Centred(Coloured(4, UpperCase(kMonthNames[month - 1]))));
        }
        if (event.day != day) {
            day = event.day;
            article.Add(0, 0).Line(
                Coloured(2, std::string(kMonthNames[month - 1]) + " " + std::to_string(day) + "."));
        }
        std::string text = Coloured(round ? 4 : 0, std::to_string(years) + " éve") + " (" +
                           std::to_string(event.year) + "): " + event.text;
        article.Add(0, round ? 0 : 1).Item("  · ", text, 4);
        if (round) {
            // A round anniversary also tells what the chronicles add.
            Vars vars;
            SetPlaceVars(vars, event.place);
            article.Add(0, 3).Item("    ",
                                   Sentence("[Az évfordulóról|Erről az eseményről] {hely} "
                                            "[ünnepséggel|megemlékezéssel|kiállítással] "
                                            "[emlékezik meg|készül megemlékezni] 1998-ban; "
                                            "[a részletekről|a programról] a polgármesteri "
                                            "hivatal ad tájékoztatást.",
                                            vars, rng),
                                   4);
        }
        for (const Person& person : notables[static_cast<size_t>(event.place)]) {
            if (event.text.find(person.name) != std::string::npos &&
                event.text.rfind("Született", 0) == 0) {
                article.Add(0, 2).Item("    ", person.deeds, 4);
            }
        }
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-09-11.TXT"});
    return article;
}

Article Chronicle(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "KRÓNIKA 1997"));
    intro.Prose(
        "A völgy 1997-es esztendeje napról napra, a polgármesteri hivatalok, az "
        "egyesületek és tudósítóink beszámolói alapján. A település nevére lépve a "
        "falurajz olvasható.");
    std::vector<NewsItem> all;
    for (int place = 0; place < kPlaceCount; ++place) {
        for (NewsItem& item : NewsOf(place)) all.push_back(std::move(item));
    }
    std::stable_sort(all.begin(), all.end(), [](const NewsItem& a, const NewsItem& b) {
        return a.month != b.month ? a.month < b.month : a.day < b.day;
    });
    int month = 0;
    int n = static_cast<int>(all.size());
    for (int k = 0; k < n; ++k) {
        const NewsItem& item = all[static_cast<size_t>(k)];
        if (item.month != month) {
            month = item.month;
            Block& head = article.Add(1, 0);
            head.anchor = month;
            head.Line(Coloured(4, UpperCase(kMonthNames[month - 1])));
        }
        std::string date = std::to_string(item.day) + ".";
        std::string text =
            Link(PlaceEntry(item.place), PlaceAt(item.place).name) + ". " + item.text;
        article.Add(0, 1 + (k * 7 % n) * 5 / n).Item(Coloured(2, PadTo(date, 4)), text, 4);
    }
    AddFooter(article, entry, {"B2-09-08.TXT", "B2-01.TXT"});
    return article;
}

// The lexicon: people, places, streams and terms in one alphabet.
Article Lexicon(const Entry& entry) {
    Article article;
    article.title = entry.title;
    article.width = 72;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "HELYTÖRTÉNETI LEXIKON"));
    intro.Prose(
        "A lexikon a Kárva-völgy nevezetes személyeit, településeit, vizeit, "
        "intézményeit és a helytörténeti irodalom gyakori fogalmait foglalja össze "
        "betűrendben. A dőlt betűs utalások helyett a kapcsolódó cikkekre mutató "
        "hivatkozások segítik a tájékozódást.");
    struct Headword {
        std::string key;   // folded, for sorting
        std::string word;  // shown
        std::string text;
        int priority;
    };
    std::vector<Headword> words;
    auto fold = [](const std::string& s) {
        std::string cp = ToCodePage(s);
        std::string key;
        for (char c : cp) {
            unsigned char b = static_cast<unsigned char>(c);
            switch (b) {
                case 0xA0:
                case 0x8F: key += 'a'; break;
                case 0x82:
                case 0x90: key += 'e'; break;
                case 0xA1:
                case 0x8D: key += 'i'; break;
                case 0xA2:
                case 0x95: key += 'o'; break;
                case 0x94:
                case 0x99:
                case 0x93:
                case 0xA7: key += "o~"; break;
                case 0xA3:
                case 0x97: key += 'u'; break;
                case 0x81:
                case 0x9A:
                case 0x96:
                case 0x98: key += "u~"; break;
                default: key += static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); break;
            }
        }
        return key;
    };
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "lexicon"));
        Vars vars;
        SetPlaceVars(vars, place);
        std::string text = Sentence(
            "{hely} [község|település] a Kárva-völgyben, Karvoneltől {tav} km-re {irany}, "
            "{patak} mentén; lakóinak száma {lakos} (1997). Első említése {elso} ({regi}). "
            "Temploma {templomban} épült; védőszentje {vedoszent}. Híre: {hirnev}.",
            vars, rng);
        if (place == 0) {
            text =
                "Karvonel város, a Kárva-völgy központja, a Kárva két partján; lakóinak "
                "száma 9 842 (1997). Első említése 1247 (Karwonel). Mezővárosi kiváltságait "
                "a XIV-XVII. században nyerte; 1871-ben nagyközség, 1970 óta ismét város. "
                "Nevezetességei a Várdomb romjai, a barokk Szent Mihály-templom és a "
                "Szentháromság-szobor.";
        }
        words.push_back(
            {fold(p.name), p.name, text + " " + Link(PlaceEntry(place), "A falurajz") + ".", 0});
        for (const Person& person : NotablesOf(place)) {
            std::string years =
                "(" + std::string(p.name) + ", " + std::to_string(person.born) +
                (person.died != 0 ? " - " + std::to_string(person.died) : std::string(" -")) + ")";
            words.push_back({fold(person.name), person.name,
                             years + " " + person.occupation + ". " + person.deeds, 0});
        }
        // The people who run the place today and ran it before.
        words.push_back({fold(MayorOf(place, 1994)), MayorOf(place, 1994),
                         std::string(p.name) + " polgármestere " +
                             (MayorOf(place, 1990) == MayorOf(place, 1994) ? "1990" : "1994") +
                             " óta.",
                         2});
        for (const std::string& street : StreetsOf(place)) {
            if (place != 0) continue;
            words.push_back(
                {fold(street), street + " (Karvonel)", StreetStory(place, street, rng), 3});
        }
        for (const Society& society : SocietiesOf(place)) {
            words.push_back({fold(society.name), society.name,
                             "Alapítva " + std::to_string(society.founded) + "; elnöke " +
                                 society.leader + ". " + society.text,
                             2});
        }
        std::string church = Capitalize(p.adj) + " " + p.patron + "-templom";
        words.push_back({fold(church), church,
                         std::string(p.name) + " római katolikus temploma, épült " +
                             YearIn(p.church_year) + ". A búcsút " + p.patron +
                             " ünnepéhez legközelebb eső vasárnapon tartják. " +
                             Link("B2-08-03.TXT", "Templomaink") + ".",
                         1});
        // The holders of the place's offices and the names of its fields, each list as one
        // entry that follows the place's own.
        auto offices = [&](const std::vector<Office>& list, const std::string& title,
                           int priority) {
            std::string text;
            for (size_t k = 0; k < list.size(); ++k) {
                const Office& office = list[k];
                if (k > 0) text += "; ";
                text += office.name + " " + office.role + " (" + std::to_string(office.from) + "-" +
                        (office.to >= 1998 ? std::string() : std::to_string(office.to)) + ")";
            }
            words.push_back({fold(std::string(p.name)) + "~" + title,
                             std::string(p.name) + " " + title, text + ".", priority});
        };
        offices(HeadsOf(place), "elöljárói", 6);
        // Priests and teachers each have an entry of their own.
        static const std::vector<std::string_view> kBorn = {
            "Eger",     "Miskolc",          "Vác",        "Buda",
            "Pest",     "Gyöngyös",         "Jászberény", "Kassa",
            "Rozsnyó",  "Debrecen",         "Szeged",     "Győr",
            "Karvonel", "Kárvaszentmárton", "Alsókárva",  "Felsőkárva",
            "Jegenyés", "Malomszeg"};
        static const std::vector<std::string_view> kPriestDeeds = {
            "Szolgálata alatt [felújíttatta a templomot|új harangot öntetett|rendbe hozta a "
            "plébánia levéltárát|megalapította az egyházi énekkart|kibővíttette a temetőt]; "
            "[a falu népe szeretettel emlegeti|a hívek ma is tisztelettel őrzik emlékét].",
            "[Gondos|Buzgó] lelkipásztor volt, [különösen|nagy gonddal] [a gyermekek "
            "hitoktatását|a szegények gondozását] [tartotta szívügyének|tekintette "
            "feladatának]; [feljegyzései|a Historia Domusba írt sorai] [fontos forrásai|becses "
            "emlékei] a falu történetének.",
            "[Idejében|Plébánossága alatt] [épült a plébánia új épülete|készült az új "
            "főoltár|alakult meg a rózsafüzér-társulat|szentelték fel a temetőkápolnát]; "
            "[később|élete végén] [Egerbe|Karvonelre] [helyezték|került].",
        };
        static const std::vector<std::string_view> kTeacherDeeds = {
            "[Fáradhatatlan|Lelkes] [népművelő|pedagógus] volt: [olvasókört|dalárdát|"
            "iskolai könyvtárat] [alapított|szervezett], és [esténként|télen] [a felnőtteket|"
            "az ismétlő iskolásokat] is tanította.",
            "[Keze alatt|Vezetése alatt] [bővült az iskola|új tanterem épült|megnyílt az "
            "iskolakert|indult a napközi]; [tanítványai közül|diákjai közül] [sokan|többen] "
            "[tanítók|tanárok, orvosok] lettek.",
            "[Szigorú, de igazságos|Szelíd és türelmes] tanító volt; [a falu|a község] "
            "[iskolatörténetét|krónikáját] [ő kezdte el írni|ő jegyezte fel elsőként].",
        };
        auto persons = [&](const std::vector<Office>& list,
                           const std::vector<std::string_view>& deeds, const char* what,
                           int priority) {
            for (const Office& office : list) {
                int born = office.from - rng.Range(26, 38);
                int died = office.to + rng.Range(3, 22);
                std::string life =
                    "(" + std::string(rng.Pick(kBorn)) + ", " + std::to_string(born) +
                    (died < 1997 ? " - " + std::to_string(died) : std::string(" -")) + ")";
                std::string text =
                    life + " " + office.role + " " + p.in + " " + std::to_string(office.from) +
                    "-" + (office.to >= 1998 ? std::string("") : std::to_string(office.to)) + ". " +
                    Sentence(rng.Pick(deeds), vars, rng);
                words.push_back({fold(office.name), office.name, text, priority});
            }
            (void)what;
        };
        persons(PriestsOf(place), kPriestDeeds, "plébános", 4);
        persons(TeachersOf(place), kTeacherDeeds, "tanító", 5);
        std::string fields;
        for (const FieldName& field : FieldsOf(place)) {
            fields += (fields.empty() ? "" : "; ") + field.name + ": " + field.meaning;
        }
        words.push_back({fold(std::string(p.name)) + "~~", std::string(p.name) + " dűlőnevei",
                         fields + ".", 7});
    }
    for (const Stream& s : Streams()) {
        words.push_back({fold(s.name), s.name,
                         std::string("A Kárva-völgy ") +
                             (std::string_view(s.name) == "Kárva" ? "főpatakja" : "vízfolyása") +
                             "; hossza " + std::to_string(s.length_km) +
                             " km, vízgyűjtő területe " + std::to_string(s.basin_km2) +
                             " km². Forrása " + s.source + ". " +
                             Link("B2-03-01.TXT", "A patakokról bővebben") + ".",
                         0});
    }
    static const std::vector<std::pair<std::string_view, std::string_view>> kTerms = {
        {"úrbér",
         "A jobbágyok földesúri szolgáltatásainak összessége; Mária Terézia 1767-es "
         "rendelete szabályozta, az 1848-as törvények szüntették meg."},
        {"jobbágytelek",
         "A jobbágy használatában lévő belsőség, szántó és rét egysége; a "
         "völgyben egy egész telek 22-24 hold szántóból és 8-10 kaszás rétből állt."},
        {"zsellér",
         "Telek nélküli vagy csak házzal rendelkező jobbágy; napszámból, "
         "kézművességből élt."},
        {"kilenced",
         "A jobbágy terményeinek kilencedik része, amelyet a földesúrnak "
         "fizetett a tized után."},
        {"tized", "Az egyháznak járó terményadó: a termés tizedrésze."},
        {"defter", "Török adóösszeírás, amely névről névre számba vette az adózókat."},
        {"céh",
         "Az azonos mesterséget űző iparosok érdekvédelmi és szakmai szervezete; "
         "Magyarországon 1872-ben szűnt meg."},
        {"mezőváros",
         "Földesúri joghatóság alatt álló, de vásártartási és egyéb "
         "kiváltságokkal rendelkező település."},
        {"hiteleshely",
         "Oklevelek kiállítására és megőrzésére jogosult egyházi testület; a "
         "völgyben a kárvai prépostság működött hiteleshelyként."},
        {"historia domus",
         "A plébániák krónikája, amelybe a plébánosok a község és az "
         "egyházközség eseményeit jegyezték fel."},
        {"hegyközség",
         "A szőlőbirtokosok önkormányzati testülete; a szőlőhegy rendjét, "
         "a csőszök fogadását és a szüret idejét szabályozta."},
        {"tagosítás",
         "A szétszórt földdarabok egy tagba vonása; a völgyben a XIX. század "
         "második felében zajlott."},
        {"dűlő",
         "A határ egy-egy nevet viselő része; a dűlőnevek a határ régi "
         "használatáról tanúskodnak."},
        {"puszta",
         "Elhagyott, lakatlan falu határa, amelyet majorként vagy legelőként "
         "hasznosítottak."},
        {"levente",
         "A két világháború közötti kötelező ifjúsági testnevelési és katonai "
         "előképző szervezet."},
        {"kulák",
         "Az 1950-es években a módosabb parasztokra alkalmazott megbélyegző "
         "elnevezés; a kuláklistára kerülteket súlyos terhekkel sújtották."},
        {"körzetesítés",
         "A kistelepülési intézmények, főként iskolák összevonása a "
         "hetvenes években."},
        {"búcsú", "A templom védőszentjének ünnepe, egyben vásári és családi ünnep."},
        {"fonó",
         "A téli esték közös fonó-munkája, a falusi fiatalság társas "
         "összejöveteleinek színhelye."},
        {"kaláka", "Kölcsönös segítségen alapuló közös munka (házépítés, kukoricafosztás)."},
    };
    for (const auto& [term, text] : kTerms) {
        words.push_back({fold(std::string(term)), std::string(term), std::string(text), 1});
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const Headword& a, const Headword& b) { return a.key < b.key; });
    char letter = 0;
    for (const Headword& w : words) {
        char first = w.key.empty() ? ' ' : w.key[0];
        if (first != letter) {
            letter = first;
            article.Add(1, 0).Line(
                Coloured(4, std::string(1, static_cast<char>(first - 'a' + 'A'))));
        }
        article.Add(0, w.priority).Item(Coloured(2, w.word) + "  ", w.text, 2);
    }
    AddFooter(article, entry, {"B2-02-19.TXT", "B2-09-06.TXT"});
    return article;
}

}  // namespace

Article ReferenceArticle(const Entry& entry, int index, uint32_t size) {
    switch (index) {
        case 0: return Astronomy(entry);
        case 1: return Feasts(entry);
        case 2: return NameDays(entry);
        case 3: return DayByDay(entry, size);
        case 4: return WeatherRecords(entry);
        case 5: return Census(entry);
        case 6: return StreetLexicon(entry);
        case 7: return SportArchive(entry);
        case 8: return VitalRecords(entry);
        case 9: return Graduates(entry);
        case 10: return Anniversaries(entry);
        case 11: return Lexicon(entry);
        default: return Chronicle(entry);
    }
}

}  // namespace karvonel::demo::text
