// The texts of the demo almanac "KARVONEL '98", the yearbook of the Kárva valley: the table
// of contents, the frame every article shares, and the dispatch from an entry name to the
// generator that writes it.
#include <cstdio>

#include "archive/entries.h"
#include "tools/demo/demo.h"
#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo {
namespace text {
namespace {

const std::vector<Entry> kCatalogue = {
    {"B2-00.TXT", "Előszó", 0, "A szerkesztők köszöntője."},
    {"B2-01.TXT", "A Kárva-völgy települései", 1,
     "Karvonel és a völgy huszonnyolc faluja egy pillantásra."},
    // Section 1: the places. Their summaries come from the place data.
    {"B2-01-00.TXT", "Karvonel", 1, ""},
    {"B2-01-01.TXT", "Alsókárva", 1, ""},
    {"B2-01-02.TXT", "Berekszó", 1, ""},
    {"B2-01-03.TXT", "Bükkalja", 1, ""},
    {"B2-01-04.TXT", "Csermely", 1, ""},
    {"B2-01-05.TXT", "Dombszeg", 1, ""},
    {"B2-01-06.TXT", "Égerháza", 1, ""},
    {"B2-01-07.TXT", "Felsőkárva", 1, ""},
    {"B2-01-08.TXT", "Fenyvesd", 1, ""},
    {"B2-01-09.TXT", "Gyertyánd", 1, ""},
    {"B2-01-10.TXT", "Hársfalva", 1, ""},
    {"B2-01-11.TXT", "Irtványos", 1, ""},
    {"B2-01-12.TXT", "Jegenyés", 1, ""},
    {"B2-01-13.TXT", "Kárvaszentmárton", 1, ""},
    {"B2-01-14.TXT", "Kisberek", 1, ""},
    {"B2-01-15.TXT", "Kőhíd", 1, ""},
    {"B2-01-16.TXT", "Lápos", 1, ""},
    {"B2-01-17.TXT", "Malomszeg", 1, ""},
    {"B2-01-18.TXT", "Nyírkút", 1, ""},
    {"B2-01-19.TXT", "Ormos", 1, ""},
    {"B2-01-20.TXT", "Őrhegy", 1, ""},
    {"B2-01-21.TXT", "Pusztakárva", 1, ""},
    {"B2-01-22.TXT", "Rétszeg", 1, ""},
    {"B2-01-23.TXT", "Somosd", 1, ""},
    {"B2-01-24.TXT", "Szilfás", 1, ""},
    {"B2-01-25.TXT", "Tölgyszer", 1, ""},
    {"B2-01-26.TXT", "Újkárva", 1, ""},
    {"B2-01-27.TXT", "Vadalmás", 1, ""},
    {"B2-01-28.TXT", "Zsombék", 1, ""},
    // Section 2: local history.
    {"B2-02.TXT", "Helytörténet - a rovat tartalma", 2,
     "A völgy múltja a kőkortól a rendszerváltásig."},
    {"B2-02-00.TXT", "Régészeti emlékek a Kárva-völgyben", 2,
     "Kőkori telepek, bronzkori kincsek, honfoglalás kori sírok."},
    {"B2-02-01.TXT", "Az Árpád-kor és a középkori falvak", 2,
     "Első okleveles említések, templomok és birtokosok."},
    {"B2-02-02.TXT", "A karvoneli vár és urai", 2,
     "A Várdomb erődítményének építése, ostromai és pusztulása."},
    {"B2-02-03.TXT", "A török kor a Kárva mentén", 2,
     "Hódoltság, kettős adózás és elnéptelenedés 1541 és 1686 között."},
    {"B2-02-04.TXT", "Kurucok és labancok a völgyben", 2,
     "A Rákóczi-szabadságharc eseményei és szereplői."},
    {"B2-02-05.TXT", "Újratelepülés a XVIII. században", 2,
     "Összeírások, telepesek, új falvak és az úrbérrendezés."},
    {"B2-02-06.TXT", "Céhek és mesterek Karvonelen", 2,
     "A karvoneli céhek szabályai, mesterei és pecsétjei."},
    {"B2-02-07.TXT", "1848-49 a Kárva-völgyben", 2,
     "Nemzetőrök, honvédek és a szabadságharc helyi emlékei."},
    {"B2-02-08.TXT", "Megjön a vasút: a kárvavölgyi szárnyvonal", 2,
     "Az 1887-ben megnyílt vonal építése, állomásai és forgalma."},
    {"B2-02-09.TXT", "Az első világháború hősi halottai", 2,
     "A völgy elesett katonáinak névsora településenként."},
    {"B2-02-10.TXT", "A két világháború között", 2,
     "Földreform, egyesületi élet, gazdasági válság 1919 és 1939 között."},
    {"B2-02-11.TXT", "A második világháború és áldozatai", 2,
     "A front átvonulása és a háború áldozatainak névsora."},
    {"B2-02-12.TXT", "Földosztás és szövetkezetek", 2,
     "Az 1945-ös földreformtól a termelőszövetkezetek megalakulásáig."},
    {"B2-02-13.TXT", "1956 Karvonelen és a völgyben", 2,
     "A forradalom napjai, a nemzeti bizottságok és a megtorlás."},
    {"B2-02-14.TXT", "A tanácsrendszer évtizedei", 2,
     "Községi tanácsok, körzetesítés és beruházások 1950 és 1990 között."},
    {"B2-02-15.TXT", "A rendszerváltás évei a völgyben", 2,
     "Új pártok, az első szabad választások és az önkormányzatok."},
    {"B2-02-16.TXT", "Karvonel mezővárosi kiváltságlevelei", 2,
     "Vásártartási jog, pallosjog és a város régi kiváltságai."},
    {"B2-02-17.TXT", "Nagy árvizek és aszályok a Kárva mentén", 2,
     "Az időjárás csapásai a krónikák és a vízügyi iratok tükrében."},
    {"B2-02-18.TXT", "Régi családnevek és eredetük", 2,
     "A völgy régi családjai, nevük jelentése és első előfordulása."},
    {"B2-02-19.TXT", "Helytörténeti kronológia", 2, "Évszámok és események 1247-től 1997-ig."},
    // Section 3: nature.
    {"B2-03.TXT", "Természet - a rovat tartalma", 3,
     "Vizek, erdők, madarak és kertek a Kárva-völgyben."},
    {"B2-03-00.TXT", "A Kárva-völgy földrajza", 3, "Domborzat, kőzetek, talajok és tájegységek."},
    {"B2-03-01.TXT", "A Kárva és mellékvizei", 3,
     "Patakok, vízhozam, malomárkok és a folyószabályozás."},
    {"B2-03-02.TXT", "Az 1997-es év időjárása Karvonelen", 3,
     "Napi mérések és havi összesítések a karvoneli állomásról."},
    {"B2-03-03.TXT", "A völgy madarai", 3,
     "Fészkelő, átvonuló és telelő fajaink jegyzéke leírásokkal."},
    {"B2-03-04.TXT", "Erdeink fái és cserjéi", 3,
     "Tölgyesek, bükkösök, ligeterdők fái és cserjéi."},
    {"B2-03-05.TXT", "Védett és ritka növényeink", 3,
     "Orchideák, lápi növények és a völgy botanikai ritkaságai."},
    {"B2-03-06.TXT", "Gombászok kalauza", 3, "Ehető és mérges gombák, lelőhelyek és gombászidény."},
    {"B2-03-07.TXT", "Halaink és a horgászvizek", 3,
     "Halfajok, horgászhelyek, tilalmi idők és méretkorlátozások."},
    {"B2-03-08.TXT", "Emlősök és vadállomány", 3,
     "Vadfajok, vadászterületek és a vadállomány alakulása."},
    {"B2-03-09.TXT", "Turistautak a Kárva-völgyben", 3,
     "Jelzett túraútvonalak leírása, távolságok és menetidők."},
    {"B2-03-10.TXT", "Források, barlangok, kőfejtők", 3,
     "A völgy forrásai, üregei és régi kőbányái."},
    {"B2-03-11.TXT", "Természetvédelmi területek", 3,
     "Védett területek, tanösvények és látogatási szabályok."},
    {"B2-03-12.TXT", "Kerti teendők hónapról hónapra", 3,
     "Tanácsok kertészeknek a völgy éghajlatához igazítva."},
    // Section 4: people.
    {"B2-04.TXT", "Emberek - beszélgetések, portrék", 4,
     "Beszélgetések a völgy mestereivel, gazdáival és tudósaival."},
    {"B2-04-00.TXT", "A méhész - beszélgetés Bodor Istvánnal", 4,
     "Hatvan év a hársfalvai méhesben."},
    {"B2-04-01.TXT", "A molnár - beszélgetés Sebők Mihállyal", 4,
     "Az utolsó malomszegi vízimolnár emlékei."},
    {"B2-04-02.TXT", "A bába - beszélgetés Gombos Jánosnéval", 4,
     "Kétezer gyermek világra segítése egy élet alatt."},
    {"B2-04-03.TXT", "A lovas - beszélgetés Dévai Ferenccel", 4,
     "A berekszói ménes hagyományai és a lótenyésztés."},
    {"B2-04-04.TXT", "A tanítónő - beszélgetés Hollós Katalinnal", 4,
     "Negyven év a jegenyési iskola katedráján."},
    {"B2-04-05.TXT", "A halász - beszélgetés Nádas Péterrel", 4,
     "Halászat és nádvágás a láposi réteken."},
    {"B2-04-06.TXT", "A fazekas - beszélgetés Kerekes Gyulával", 4,
     "A nyírkúti fazekasság újjáélesztése."},
    {"B2-04-07.TXT", "Az erdész - beszélgetés Harmat Lajossal", 4, "A fenyvesdi erdők gondozója."},
    {"B2-04-08.TXT", "A borász - beszélgetés Ormai Bélával", 4,
     "Szőlő, pince és bor az ormosi dombokon."},
    {"B2-04-09.TXT", "Az edző - beszélgetés Szarka Tiborral", 4,
     "Három évtized a karvoneli futballpályán."},
    {"B2-04-10.TXT", "A doktornő - beszélgetés dr. Mikó Évával", 4,
     "Körorvosi hétköznapok Csermelyen."},
    {"B2-04-11.TXT", "A fafaragó - beszélgetés Tompa Sándorral", 4,
     "Kopjafák, kapuk és szentek a szilfási műhelyből."},
    {"B2-04-12.TXT", "A hagyományőrző - beszélgetés Hauser Annával", 4,
     "Az újkárvai svábok szokásai és nyelve."},
    {"B2-04-13.TXT", "A polgármester - beszélgetés Kántor Zoltánnal", 4,
     "Karvonel gondjai és tervei."},
    {"B2-04-14.TXT", "A kovács - beszélgetés Lovas Mártonnal", 4,
     "Patkó, ekevas és kapuvas: a kőhídi kovácsműhely."},
    // Section 5: economy and public life.
    {"B2-05.TXT", "Gazdaság és közélet - a rovat tartalma", 5,
     "Önkormányzatok, vállalkozások, intézmények és menetrendek."},
    {"B2-05-00.TXT", "Önkormányzataink", 5,
     "A völgy önkormányzatai, polgármesterei és testületei."},
    {"B2-05-01.TXT", "Az 1994-es önkormányzati választások", 5,
     "Eredmények településenként, jelöltek és szavazatok."},
    {"B2-05-02.TXT", "Karvonel város költségvetése 1997", 5,
     "Bevételek, kiadások és fejlesztések a képviselő-testület határozata szerint."},
    {"B2-05-03.TXT", "Mezőgazdaság számokban", 5,
     "Vetésterületek, termésátlagok és állatállomány."},
    {"B2-05-04.TXT", "Szőlő és bor a Kárva-völgyben", 5,
     "Dűlők, fajták, pincék és a borverseny eredményei."},
    {"B2-05-05.TXT", "Vállalkozások címtára", 5,
     "Üzletek, műhelyek és szolgáltatók településenként."},
    {"B2-05-06.TXT", "Ipar és kézművesség a völgyben", 5,
     "Üzemek, műhelyek és a kisipar helyzete."},
    {"B2-05-07.TXT", "Menetrendek: autóbusz és vasút", 5,
     "Az 1997/98-as menetrend járatai Karvonelből és Karvonelbe."},
    {"B2-05-08.TXT", "Egészségügy és szociális ellátás", 5,
     "Orvosi rendelők, gyógyszertárak, ügyeleti rend."},
    {"B2-05-09.TXT", "Iskoláink és óvodáink", 5, "Oktatási intézmények, létszámok és pedagógusok."},
    {"B2-05-10.TXT", "Egyesületek és civil szervezetek", 5,
     "Egyesületek, körök, alapítványok címjegyzéke."},
    {"B2-05-11.TXT", "Hasznos címek és telefonszámok", 5,
     "Hivatalok, intézmények, ügyeletek elérhetősége."},
    // Section 6: sport.
    {"B2-06-00.TXT", "Labdarúgás: völgyi bajnokság 1996/97", 6,
     "A bajnokság minden eredménye, tabellája és góllövőlistája."},
    {"B2-06-01.TXT", "A Karvoneli SE 75 éve", 6,
     "Az 1922-ben alapított egyesület története idényről idényre."},
    {"B2-06-02.TXT", "Kézilabda, kosárlabda, röplabda", 6,
     "A teremsportok eredményei és csapatai."},
    {"B2-06-03.TXT", "Atlétika: a 15. Kárva-futás", 6,
     "A hagyományos futóverseny teljes eredménylistája."},
    {"B2-06-04.TXT", "Sakk: csapatbajnokság és egyéni verseny", 6,
     "Körmérkőzések, tabellák és a városi egyéni bajnokság."},
    {"B2-06-05.TXT", "Horgászversenyek 1997", 6,
     "A völgy horgászversenyeinek eredményei és rekordfogásai."},
    {"B2-06-06.TXT", "Teke, asztalitenisz, lovassport", 6,
     "Kisebb sportágak bajnokságai és versenyei."},
    // Section 7: the kitchen.
    {"B2-07-00.TXT", "Levesek a Kárva-völgyi konyhából", 7,
     "Húslevesek, gyümölcslevesek, böjti levesek."},
    {"B2-07-01.TXT", "Húsételek és főzelékek", 7, "Pörköltek, sültek, töltelékek és főzelékek."},
    {"B2-07-02.TXT", "Sütemények, rétesek, kalácsok", 7,
     "Ünnepi és hétköznapi sütemények a falusi konyhából."},
    {"B2-07-03.TXT", "Befőttek, savanyúságok, italok", 7,
     "Télire eltett gyümölcsök, savanyúságok és házi italok."},
    // Section 8: culture and tradition.
    {"B2-08-00.TXT", "Népszokások az esztendő körében", 8,
     "Farsangtól karácsonyig: a völgy szokásai és ünnepei."},
    {"B2-08-01.TXT", "Mondák és legendák a Kárva mentéről", 8,
     "Kincsek, tündérek, betyárok és szentek történetei."},
    {"B2-08-02.TXT", "Népi mesterségek", 8, "Kovácsok, fazekasok, kosárfonók és takácsok világa."},
    {"B2-08-03.TXT", "Templomaink", 8, "A völgy templomai, kápolnái és harangjai."},
    {"B2-08-04.TXT", "Iskolatörténet: a völgy iskolái", 8,
     "Felekezeti iskolák, tanítók és iskolaépületek."},
    {"B2-08-05.TXT", "Könyvtár és művelődési ház 1998", 8,
     "Programok, szakkörök és rendezvények naptára."},
    {"B2-08-06.TXT", "Kárva-völgyi tájszótár", 8, "A völgy régi szavai és kifejezései."},
    {"B2-08-07.TXT", "Emlékművek és emléktáblák", 8,
     "Szobrok, keresztek, emléktáblák településenként."},
    {"B2-08-08.TXT", "Irodalmi emlékek a völgyben", 8, "Írók, költők és a völgyhöz kötődő művek."},
    {"B2-08-09.TXT", "Népi építészet: házak és porták", 8,
     "Parasztházak, tornácok, pajták és pincék."},
    // Section 9: calendar and reference.
    {"B2-09-00.TXT", "Csillagászati adatok 1998", 9,
     "Holdfázisok, fogyatkozások, évszakok kezdete."},
    {"B2-09-01.TXT", "Ünnepek, vásárok, búcsúk 1998", 9,
     "Munkaszüneti napok, országos vásárok és templombúcsúk."},
    {"B2-09-02.TXT", "Névnapok betűrendben", 9, "Keresztnevek és névnapjaik ábécérendben."},
    {"B2-09-03.TXT", "Kalendárium 1998 - napról napra", 9,
     "Az év minden napja: névnap, napkelte, holdfázis, jeles napok."},
    {"B2-09-04.TXT", "Időjárási adatok 1951-1997", 9,
     "A karvoneli állomás havi mérései négy és fél évtizedből."},
    {"B2-09-05.TXT", "Népszámlálási adattár 1870-1990", 9,
     "Népesség, lakóházak, felekezetek településenként."},
    {"B2-09-06.TXT", "Utcanevek lexikona", 9, "A völgy utcái, tereinek nevei és névadóik."},
    {"B2-09-07.TXT", "Sportarchívum 1946-1997", 9, "A völgyi labdarúgó-bajnokság végeredményei."},
    {"B2-09-08.TXT", "Anyakönyvi krónika 1997", 9, "Születések, házasságkötések és elhalálozások."},
    {"B2-09-09.TXT", "Ballagó osztályok 1951-1997", 9,
     "A karvoneli gimnázium végzős osztályainak névsora."},
    {"B2-09-10.TXT", "Évfordulók naptára 1998", 9, "Kerek évfordulók a völgy történetéből."},
    {"B2-09-11.TXT", "Helytörténeti lexikon A-Z", 9, "Személyek, helyek, intézmények betűrendben."},
    {"B2-09-12.TXT", "Krónika 1997: a völgy egy éve", 9, "Az elmúlt év eseményei napról napra."},
    // The menus and other pages.
    {"FOMENU.TXT", "KARVONEL '98 - Főmenü", 0, ""},
    {"KILEP.TXT", "KARVONEL '98 - A Kárva-völgy évkönyve", 0, ""},
    {"MENU1.TXT", "1. Települések", 1, ""},
    {"MENU2.TXT", "2. Helytörténet", 2, ""},
    {"MENU3.TXT", "3. Természet", 3, ""},
    {"MENU4.TXT", "4. Emberek", 4, ""},
    {"MENU5.TXT", "5. Gazdaság és közélet", 5, ""},
    {"MENU6.TXT", "6. Sport", 6, ""},
    {"MENU7.TXT", "7. Konyha", 7, ""},
    {"MENU8.TXT", "8. Kultúra és hagyomány", 8, ""},
    {"MENU9.TXT", "9. Kalendárium és adattár", 9, ""},
    {"PROGRAM.TXT", "Használati útmutató", 0, ""},
    {"MENU0.TXT", "0. A szerkesztőség", 0, ""},
    {"VALKO.TXT", "Valkó Péter főszerkesztő", 0, ""},
    {"OBRINA.TXT", "Obrina Judit szerkesztő", 0, ""},
};

const char* const kSectionNames[10] = {
    "A szerkesztőség",
    "Települések",
    "Helytörténet",
    "Természet",
    "Emberek",
    "Gazdaság és közélet",
    "Sport",
    "Konyha",
    "Kultúra és hagyomány",
    "Kalendárium és adattár",
};

const std::vector<Editor> kBoard = {
    {"Valkó Péter", "TAG01.PCX", "főszerkesztő"},
    {"Obrina Judit", "TAG02.PCX", "szerkesztő"},
    {"Szalai Gergely", "TAG03.PCX", "a Helytörténet rovat szerkesztője"},
    {"Fenyvesi Anna", "TAG04.PCX", "a Természet rovat szerkesztője"},
    {"Kardos Imre", "TAG05.PCX", "az Emberek rovat szerkesztője"},
    {"Bánki Zsuzsanna", "TAG06.PCX", "a Gazdaság és közélet rovat szerkesztője"},
    {"Rigó Attila", "TAG07.PCX", "a Települések rovat szerkesztője"},
    {"Csordás Béla", "TAG08.PCX", "a Sport rovat szerkesztője"},
    {"Nyári Erzsébet", "TAG09.PCX", "a Konyha rovat szerkesztője"},
    {"Endrődi Márta", "TAG10.PCX", "a Kultúra és hagyomány rovat szerkesztője"},
};

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

const std::vector<Entry>& Catalogue() { return kCatalogue; }

const Entry* FindCatalogueEntry(std::string_view name) {
    for (const Entry& entry : kCatalogue) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

int ArticleNumber(std::string_view name) {
    // B2-0s-nn.TXT
    if (name.size() != 12 || !StartsWith(name, "B2-0") || name[5] != '-') return -1;
    if (name[6] < '0' || name[6] > '9' || name[7] < '0' || name[7] > '9') return -1;
    return (name[6] - '0') * 10 + (name[7] - '0');
}

std::vector<const Entry*> SectionArticles(int section) {
    std::vector<const Entry*> out;
    for (const Entry& entry : kCatalogue) {
        std::string_view name = entry.name;
        if (ArticleNumber(name) >= 0 && name[4] - '0' == section) out.push_back(&entry);
    }
    return out;
}

const char* SectionName(int section) {
    return kSectionNames[section < 0 || section > 9 ? 0 : section];
}

std::string SectionMenu(int section) { return "MENU" + std::to_string(section) + ".TXT"; }

std::string SectionContents(int section) {
    if (section >= 1 && section <= 5) return "B2-0" + std::to_string(section) + ".TXT";
    return SectionMenu(section);
}

const Editor& SectionEditor(int section) {
    static constexpr int kBySection[10] = {0, 6, 2, 3, 4, 5, 7, 8, 9, 1};
    return kBoard[static_cast<size_t>(kBySection[section < 0 || section > 9 ? 0 : section])];
}

const std::vector<Editor>& EditorialBoard() { return kBoard; }

void AddBreadcrumb(Article& article, const Entry& entry) {
    Block& block = article.Add(0);
    std::string line = Link("FOMENU.TXT", "Főmenü") + " » " +
                       Link(SectionMenu(entry.section), SectionName(entry.section));
    if (ArticleNumber(entry.name) >= 0 && entry.section <= 5) {
        line += " » " + Link(SectionContents(entry.section), "Tartalom");
    }
    block.Line(line);
}

void AddFooter(Article& article, const Entry& entry, const std::vector<std::string>& related) {
    Block& block = article.Add(1);
    if (!related.empty()) {
        std::string text = Coloured(2, "Lásd még:");
        for (size_t i = 0; i < related.size(); ++i) {
            const Entry* other = FindCatalogueEntry(related[i]);
            if (other == nullptr) continue;
            text += (i == 0 ? " " : ", ") + Link(other->name, other->title);
        }
        block.Prose(text + ".");
        block.Blank();
    }
    // A contents page leads back to its section's menu, an article to its contents page.
    std::string up = SectionContents(entry.section);
    if (up == entry.name) up = SectionMenu(entry.section);
    block.Line(Link(up, "Vissza: " + std::string(SectionName(entry.section))) + "   " +
               Link("FOMENU.TXT", "Főmenü"));
}

Article MakeArticle(const Entry& entry, uint32_t size) {
    std::string_view name = entry.name;
    int number = ArticleNumber(name);
    if (number >= 0) {
        switch (name[4] - '0') {
            case 1: return PlaceArticle(entry, number, size);
            case 2: return HistoryArticle(entry, number, size);
            case 3: return NatureArticle(entry, number, size);
            case 4: return PeopleArticle(entry, number, size);
            case 5: return PublicArticle(entry, number, size);
            case 6: return SportArticle(entry, number, size);
            case 7: return KitchenArticle(entry, number, size);
            case 8: return CultureArticle(entry, number, size);
            default: return ReferenceArticle(entry, number, size);
        }
    }
    if (name == "B2-01.TXT") return PlacesOverview(entry, size);
    if (name.size() == 9 && StartsWith(name, "B2-0") && name != "B2-00.TXT") {
        return SectionPage(entry, name[4] - '0', size);
    }
    return FixedPage(entry);
}

namespace {

// The two regions the reader writes itself: a title line and nothing else until the reader
// has generated its page there.
std::string RegionPlaceholder(std::string_view title, uint32_t size) {
    std::string out = ToCodePage(title);
    out += "\r\n\x1A";
    if (out.size() > size) out.resize(size);
    out.resize(size, '\0');
    return out;
}

}  // namespace
}  // namespace text

std::string DemoText(std::string_view name, uint32_t size, uint16_t pages) {
    if (name == kBookmarksEntry) return text::RegionPlaceholder("Könyvjelzők", size);
    if (name == kResultsEntry) return text::RegionPlaceholder("Keresés", size);
    const text::Entry* entry = text::FindCatalogueEntry(name);
    if (entry == nullptr) {
        // A name the almanac does not know: an honest empty page of the right size.
        text::Article article;
        article.title = "Üres oldal";
        article.Add(0).Line("Ez az oldal nem tartozik az évkönyvhöz.");
        return text::Compose(article, size, pages);
    }
    return text::Compose(text::MakeArticle(*entry, size), size, pages);
}

}  // namespace karvonel::demo
