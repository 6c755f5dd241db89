// The pages written by hand: the main menu, the section menus, the help page, the exit text,
// the foreword and the pages about the editors.
#include <algorithm>

#include "archive/entries.h"
#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

Article MainMenu(const Entry& entry) {
    struct Row {
        const char* target;
        const char* label;
        const char* note;
    };
    static constexpr Row kRows[] = {
        {"B2-00.TXT", "Előszó", "a szerkesztők köszöntője"},
        {"MENU1.TXT", "1. Települések", "Karvonel és a 28 falu"},
        {"MENU2.TXT", "2. Helytörténet", "a kőkortól 1990-ig"},
        {"MENU3.TXT", "3. Természet", "vizek, erdők, madarak"},
        {"MENU4.TXT", "4. Emberek", "beszélgetések"},
        {"MENU5.TXT", "5. Gazdaság és közélet", "intézmények, címek"},
        {"MENU6.TXT", "6. Sport", "bajnokságok, eredmények"},
        {"MENU7.TXT", "7. Konyha", "a völgy receptjei"},
        {"MENU8.TXT", "8. Kultúra és hagyomány", "szokások, mondák"},
        {"MENU9.TXT", "9. Kalendárium és adattár", "1998 napról napra"},
        {"MENU0.TXT", "0. A szerkesztőség", "munkatársaink"},
    };
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Blank();
    block.Line(Centred(Coloured(4, "K A R V O N E L   ' 9 8")));
    block.Line(Centred("A Kárva-völgy évkönyve"));
    block.Blank();
    for (const Row& row : kRows) {
        block.Line(Columns({{6, Link(row.target, row.label)}, {34, row.note}}));
    }
    block.Blank();
    block.Line(Columns({{6, Link("PROGRAM.TXT", "Használati útmutató")},
                        {34, Link("BOOKMARK.TXT", "Könyvjelzők")}}));
    return article;
}

Article ExitText(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // The console prints it byte for byte: no markup, no end mark, and few enough lines
    // that the title stays on the 25-line screen.
    article.end_mark = false;
    Block& block = article.Add(0);
    block.Lines({
        "  ╔════════════════════════════════════════════════════════════════════════╗",
        "  ║            KARVONEL '98  -  A KÁRVA-VÖLGY ÉVKÖNYVE  -  1998            ║",
        "  ╚════════════════════════════════════════════════════════════════════════╝",
        "",
        "  Köszönjük, hogy a KARVONEL '98 elektronikus évkönyvet olvasta!",
        "  ──────────────────────────────────────────────────────────────────────────",
        "  Az évkönyv a Kárva-völgy huszonkilenc településének múltjáról, természeti",
        "  kincseiről és mindennapjairól szól: falurajzok, beszélgetések, történeti",
        "  források, receptek, sporteredmények és egy teljes kalendárium az 1998-as",
        "  esztendőre. Reméljük, hogy kedves Olvasóink jövőre is velünk tartanak, és",
        "  az évkönyv a családi könyvespolcon is megtalálja a helyét.",
        "",
        "  Kiadja:        Karvoneli Honismereti Egyesület, 3570 Karvonel, Fő tér 4.",
        "  Telefon:       (47) 312-405            Fax: (47) 312-406",
        "  Főszerkesztő:  Valkó Péter             Szerkesztő: Obrina Judit",
        "",
        "  Az 1999-es kötethez várjuk írásaikat, régi fényképeiket, családi emlékeiket",
        "  és észrevételeiket a fenti címre. A beküldött anyagokat gondosan megőrizzük,",
        "  és kérésre visszaküldjük. Az évkönyv nyomtatott változata a Városi",
        "  Könyvtárban és a falvak polgármesteri hivatalaiban is megvásárolható.",
        "  ──────────────────────────────────────────────────────────────────────────",
        "  (c) 1997 Karvoneli Honismereti Egyesület                   Viszontlátásra!",
    });
    return article;
}

Article HelpPage(const Entry& entry) {
    Article article;
    article.title = entry.title;
    auto key = [](std::string_view keys, std::string_view what) {
        return Columns({{2, Coloured(4, keys)}, {22, std::string(what)}});
    };
    auto more = [](std::string_view what) { return Columns({{22, std::string(what)}}); };
    Block& intro = article.Add(0);
    intro.Line(Link("FOMENU.TXT", "Főmenü"));
    intro.Blank();
    intro.Prose(
        "Az oldalak hivatkozásokkal kapcsolódnak egymáshoz; a kiválasztott hivatkozás "
        "kiemelt háttérrel látszik. Minden oldal 18 soros lapokra oszlik, a jobb "
        "felső sarokban a lap és a lapok száma olvasható (például 003/012).");
    intro.Blank();
    intro.Line(Coloured(2, "Lapozás"));
    intro.Line(key("PgDn, jobbra nyíl", "a következő lap"));
    intro.Line(key("PgUp, balra nyíl", "az előző lap"));
    intro.Line(key("Home", "a cikk első lapja"));
    intro.Line(key("End", "a cikk utolsó lapja"));
    intro.Line(key("U", "ugrás lapra: a lap száma, majd Enter"));
    intro.Blank();
    intro.Line(Coloured(2, "Hivatkozások"));
    intro.Line(key("le, fel nyíl", "a következő, illetve az előző hivatkozás;"));
    intro.Line(more("a lap utolsó, illetve első hivatkozása után lapoz"));
    intro.Line(key("Enter", "a kiválasztott hivatkozás követése"));
    intro.Line(key("Backspace", "vissza az előző helyre (az utolsó 20 helyet"));
    intro.Line(more("őrzi meg a program)"));
    intro.Line(key("F", "a főmenü"));
    intro.Line(key("F1", "ez az útmutató"));
    intro.Blank();
    intro.Line(Coloured(2, "Keresés és könyvjelzők"));
    intro.Line(key("K", "keresés: a keresett szó, majd Enter (Esc: mégse);"));
    intro.Line(more("a találatok oldala minden lapot felsorol,"));
    intro.Line(more("amelyen a szó előfordul"));
    intro.Line(key("Alt+0 ... Alt+9", "könyvjelző elhelyezése az aktuális lapon"));
    intro.Line(key("0 ... 9", "ugrás a könyvjelzőhöz"));
    intro.Line(key("` (visszafelé ékezet)", "a könyvjelzők oldala"));
    intro.Line(more("A könyvjelzőket a KARVONEL.CFG fájl őrzi meg."));
    intro.Blank();
    intro.Line(Coloured(2, "Egyéb billentyűk"));
    intro.Line(key("F2", "a cikk mentése szövegfájlba, képeivel együtt;"));
    intro.Line(more("teljes képernyős képnél a kép mentése"));
    intro.Line(key("[ és ]", "a betűk sötétítése, illetve világosítása"));
    intro.Line(key("F10", "főnökgomb: egy fájlkezelőt mutat, amíg az"));
    intro.Line(more("Esc billentyűt meg nem nyomja"));
    intro.Line(key("Esc", "kilépés a programból, megerősítés után"));
    intro.Blank();
    intro.Line(Coloured(2, "Egér"));
    intro.Line(key("bal gomb", "a hivatkozás követése, a gombok használata"));
    intro.Line(key("jobb gomb", "vissza az előző helyre"));
    intro.Prose(
        "A képernyő bal és jobb széle visszafelé, illetve előre lapoz. A fejlécre "
        "kattintva keresni lehet, a lapszámra kattintva lapra ugrani. Az eszköztár "
        "gombjai: Vissza, Főmenü, Előző és Következő lap (jobb gombbal az első, "
        "illetve az utolsó lap), Mentés, Kilépés.");
    intro.Blank();
    intro.Prose(
        "A KARVONEL /KIMENT paranccsal indítva a program minden cikket szövegfájlba "
        "ment az aktuális könyvtárba, majd kilép.");
    intro.Blank();
    intro.Line(Link("FOMENU.TXT", "Vissza a főmenübe"));
    return article;
}

Article Foreword(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Line(Link("FOMENU.TXT", "Főmenü"));
    block.Line(Coloured(4, "Kedves Olvasó!"));
    block.Blank();
    block.Prose(
        "Harmadik évfolyamához érkezett a Kárva-völgy évkönyve, és most először jelenik "
        "meg számítógépen is. A KARVONEL '98 a völgy huszonkilenc településének "
        "krónikáját, múltját, természeti kincseit és mindennapjait gyűjti egybe: "
        "falurajzokat, beszélgetéseket, helytörténeti forrásokat, recepteket, "
        "sporteredményeket és egy teljes kalendáriumot az 1998-as esztendőre. A "
        "hivatkozásokon át a cikkek között szabadon járhatunk, a keresővel pedig "
        "bármely szót, nevet vagy évszámot megkereshetünk az egész évkönyvben.");
    block.Blank();
    block.Prose(
        "Köszönjük mindazoknak, akik írásaikkal, emlékeikkel, fényképeikkel és "
        "adataikkal segítették munkánkat. Jó böngészést kívánunk!");
    block.Blank();
    block.Line("A szerkesztők: " + Link("VALKO.TXT", "Valkó Péter") + " és " +
               Link("OBRINA.TXT", "Obrina Judit") + " (Karvonel, 1997. december)");
    block.Blank();
    block.Line(Link("ZKARV.PCX", "Az évkönyv címképe") + "   " +
               Link("PROGRAM.TXT", "Használati útmutató") + "   " +
               Link("MENU0.TXT", "A szerkesztőség"));
    return article;
}

struct MenuPlan {
    const char* intro;
    std::vector<int> featured;  // article numbers; empty lists the whole section
};

MenuPlan PlanOf(int section) {
    switch (section) {
        case 1:
            return {
                "Karvonel mezőváros és a völgy huszonnyolc faluja: fekvésük, múltjuk, "
                "nevezetességeik és az elmúlt év eseményei.",
                {}};
        case 2:
            return {
                "A völgy története a régészeti leletektől a rendszerváltásig, "
                "névsorokkal, kiváltságlevelekkel és kronológiával.",
                {2, 3, 7, 9, 11, 13, 18, 19}};
        case 3:
            return {
                "Patakok és források, erdők és rétek, madarak és gombák, turistautak "
                "és kerti tanácsok.",
                {0, 1, 2, 3, 6, 9, 11, 12}};
        case 4:
            return {
                "A völgy mesterei, gazdái, orvosai és hagyományőrzői mesélnek "
                "életükről és munkájukról.",
                {0, 1, 2, 3, 5, 6, 8, 12}};
        case 5:
            return {
                "Önkormányzatok és választások, vállalkozások és egyesületek, "
                "menetrendek és hasznos címek.",
                {0, 1, 2, 5, 7, 8, 10, 11}};
        case 6:
            return {
                "A völgy sportéletének 1996/97-es idénye: bajnokságok, versenyek, "
                "eredmények.",
                {}};
        case 7:
            return {
                "A Kárva-völgyi konyha receptjei, ahogy olvasóink beküldték őket: "
                "levesek, húsételek, főzelékek, sütemények, befőttek és italok, "
                "mindegyik mellett a beküldő nevével és egy-egy jó tanáccsal.",
                {}};
        case 8: return {"Szokások, mondák, mesterségek, templomok, iskolák és emlékművek.", {}};
        default: return {"Napról napra 1998, adattárak és lexikon.", {}};
    }
}

Article SectionMenuPage(const Entry& entry) {
    int section = entry.section;
    MenuPlan plan = PlanOf(section);
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    bool tight = section >= 8;
    if (!tight) block.Blank();
    block.Line(Centred(Coloured(4, UpperCase(SectionName(section)))));
    block.Blank();
    block.Prose(plan.intro);
    if (!tight) block.Blank();
    if (section == 1) {
        block.Line("   " + Link("B2-01.TXT", "Minden település egy pillantásra"));
        block.Blank();
        // The places in three columns, in alphabetical order down the columns.
        int rows = (kPlaceCount + 2) / 3;
        for (int r = 0; r < rows; ++r) {
            std::vector<std::pair<int, std::string>> cells;
            for (int c = 0; c < 3; ++c) {
                int i = r + c * rows;
                if (i < kPlaceCount)
                    cells.push_back({3 + 25 * c, Link(PlaceEntry(i), PlaceAt(i).name)});
            }
            block.Line(Columns(cells));
        }
    } else {
        if (section <= 5) {
            block.Line("   " + Link(SectionContents(section), "A rovat teljes tartalma"));
            block.Blank();
        }
        bool with_summaries = section == 6 || section == 7;
        for (const Entry* article_entry : SectionArticles(section)) {
            block.Line("   " + Link(article_entry->name, article_entry->title));
            if (with_summaries) block.Line("      " + std::string(article_entry->summary));
        }
    }
    if (!tight) block.Blank();
    block.Line(Link("FOMENU.TXT", "Vissza a főmenübe"));
    return article;
}

Article BoardPage(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Line(Link("FOMENU.TXT", "Főmenü"));
    block.Blank();
    block.Line(Centred(Coloured(4, "A SZERKESZTŐSÉG")));
    block.Blank();
    block.Prose(
        "Az évkönyvet a Karvoneli Honismereti Egyesület szerkesztőbizottsága "
        "készítette. A rovatok nevére lépve a rovat tartalma olvasható.");
    block.Blank();
    const std::vector<Editor>& board = EditorialBoard();
    for (size_t i = 0; i < board.size(); ++i) {
        const Editor& editor = board[i];
        std::string role = editor.role;
        if (i == 0) role = Link("VALKO.TXT", "főszerkesztő");
        if (i == 1) role = Link("OBRINA.TXT", "szerkesztő");
        for (int section = 1; section <= 9 && i >= 2; ++section) {
            if (std::string_view(SectionEditor(section).picture) == editor.picture) {
                role = Link(SectionContents(section), editor.role);
            }
        }
        block.Line(Columns({{3, Coloured(2, editor.name)}, {22, role}}));
    }
    Block& publisher = article.Add(1);
    publisher.Line(Coloured(2, "A kiadó"));
    publisher.Line("   Karvoneli Honismereti Egyesület, 3570 Karvonel, Fő tér 4.");
    publisher.Line("   Telefon: (47) 312-405, fax: (47) 312-406");
    publisher.Line("   Elnök: dr. Zágoni Ferenc, titkár: Pataki Ágnes");
    publisher.Blank();
    publisher.Line(Coloured(2, "Köszönet"));
    publisher.Prose(
        "Írásaikkal, adataikkal és fényképeikkel segítették munkánkat: a Karvoneli "
        "Városi Levéltár, a Kárva-völgyi Múzeum, a falvak polgármesteri hivatalai, "
        "iskolái és plébániái, valamint sok-sok olvasónk, akiknek nevét a cikkek "
        "végén soroljuk fel.");
    publisher.Blank();
    publisher.Line(Coloured(2, "Adatközlőink és fotósaink"));
    publisher.Prose(
        "Bodor István, Csepregi Géza, Dévai Ferenc, Ecsedi Margit, Fodor Antal, "
        "Gombos Jánosné, Harmat József, Hauser Anna, Hollós Katalin, Kántor "
        "Ilona, Kerekes Gyula, Lovas Márton, Madár Sándorné, Nádas Péter, Nyári "
        "Lajos, Ormai Béla, Rozsnyai Endre, Sallai Irén, Sebők Mihály, Tarján "
        "Gáborné, Tompa Sándor, Ujvári Katalin, Vámos Jenő és Zsigmond Erzsébet.");
    publisher.Blank();
    publisher.Line(Link("OB-VT.PCX", "A szerkesztőség csoportképe") + "   " +
                   Link("ZKARV.PCX", "Az évkönyv címképe"));
    publisher.Line(Link("FOMENU.TXT", "Vissza a főmenübe"));
    return article;
}

struct Portrait {
    const char* picture;
    const char* name;
    const char* role;
    const char* first;  // beside the picture
    const char* rest;   // under it
    std::vector<std::string> works;
    std::string links;  // the articles written for this almanac
};

Article EditorPage(const Entry& entry, const Portrait& who) {
    Article article;
    article.title = entry.title;
    Block& block = article.Add(0);
    block.Line(Link("FOMENU.TXT", "Főmenü") + " » " + Link("MENU0.TXT", "A szerkesztőség"));
    // The portrait stands at the right edge from the second row: about 14 columns wide
    // and 13 rows high, so the text beside it keeps to 62 columns.
    block.Line(PadTo(Coloured(4, who.name), 64) + InlinePicture(who.picture));
    block.Line(who.role);
    block.Blank();
    block.Narrow(who.first, 11, 62);
    Block& rest = article.Add(1);
    rest.Prose(who.rest);
    rest.Blank();
    rest.Prose(who.links);
    rest.Blank();
    rest.Prose(who.links);
    rest.Blank();
    rest.Line(Coloured(2, "Írásai az évkönyvben és más kiadványokban"));
    for (const std::string& work : who.works) rest.Item("  · ", work, 4);
    rest.Blank();
    rest.Line(Link("MENU0.TXT", "Vissza: A szerkesztőség") + "   " + Link("FOMENU.TXT", "Főmenü"));
    return article;
}

Article ValkoPage(const Entry& entry) {
    return EditorPage(
        entry,
        {"TAG01.PCX",
         "Valkó Péter",
         "főszerkesztő",
         "1941-ben született Karvonelen, a Malom utcai szülői házban, ahol ma is él. "
         "A karvoneli gimnázium után az egri tanárképző főiskolán szerzett történelem-földrajz "
         "szakos tanári oklevelet. Harmincnégy évig tanított a jegenyési, majd a karvoneli "
         "általános iskolában; tanítványai közül sokan ma a Honismereti Egyesület tagjai. "
         "1972-ben alapította az iskolai helytörténeti szakkört, amelynek gyűjtéséből nőtt ki "
         "a Kárva-völgyi Múzeum.",
         "Nyugdíjba vonulása óta minden idejét a völgy múltjának kutatására fordítja: a "
         "levéltárakban a régi összeírásokat és anyakönyveket böngészi, a falvakban az idős "
         "emberek emlékeit jegyzi le. Az évkönyvet 1995-ben indította útjára; a kalendárium "
         "és a helytörténeti lexikon az ő munkája. "
         "\"Minden falu egy könyvtár\", szokta mondani, \"csak meg kell tanulni olvasni "
         "benne: a dűlőnevekben, a sírkövekben, a régi házak oromfalán és az öregek "
         "emlékezetében.\" Feleségével, Valkó Ilonával, aki maga is tanítónő volt, két "
         "gyermeket neveltek fel; négy unokája közül a legidősebb már a helytörténeti "
         "szakkörbe jár.",
         {"A karvoneli céhek története (1984)", "Malmok a Kárván (1991)",
          "Karvonel utcanevei (1995)", "Helytörténeti kronológia, 1247-1997 (1997)"},
         "Az idei évkönyvben ő írta a " + Link("B2-09-03.TXT", "kalendáriumot") + ", a " +
             Link("B2-09-11.TXT", "helytörténeti lexikont") + " és a " +
             Link("B2-02-19.TXT", "kronológiát") + ", ő gyűjtötte a " +
             Link("B2-02-05.TXT", "XVIII. századi összeírások") + " és a " +
             Link("B2-02-06.TXT", "céhek") + " adatait, és ő válogatta a " +
             Link("B2-09-10.TXT", "évfordulók naptárát") + "."});
}

Article ObrinaPage(const Entry& entry) {
    return EditorPage(
        entry,
        {"TAG02.PCX",
         "Obrina Judit",
         "szerkesztő",
         "1962-ben született Kőhídon. Könyvtár-magyar szakos diplomáját Debrecenben szerezte, "
         "azóta a karvoneli Városi Könyvtár munkatársa, 1990 óta igazgatója. Az ő "
         "kezdeményezésére indult a könyvtár helyismereti gyűjteménye, amely ma több mint "
         "négyezer kötetet, kéziratot és fényképet őriz. Rendszeresen ír a Kárva-völgyi "
         "Hírmondóba, és vezeti a könyvtár olvasókörét.",
         "Az évkönyv szerkesztésében a beszélgetések, a gazdasági rovat és az adattárak "
         "gondozása tartozik hozzá; ő felelt azért is, hogy az évkönyv most először "
         "számítógépen is olvasható legyen. Két gyermek édesanyja, szabad idejében kertészkedik "
         "és a völgy turistaútjait járja. A könyvtárban kéthetente tartott helyismereti "
         "délutánjain idős emberek mesélnek a régi időkről; a beszélgetésekről készült "
         "hangfelvételek ma már több mint kétszáz órát tesznek ki, és sok évkönyvbeli írás "
         "alapjául szolgáltak. \"A számítógép nem veszi el a könyv helyét\", mondja, "
         "\"csak több emberhez juttatja el azt, amit a völgy tud magáról.\"",
         {"A Kárva-völgy helyismereti bibliográfiája (1993)",
          "Beszélgetések a völgyben (interjúkötet, 1996)", "A karvoneli könyvtár száz éve (1997)",
          "Mesék és mondák a Kárva mentéről (gyűjtés, 1994)"},
         "Az idei évkönyvben ő gondozta az " + Link("B2-04.TXT", "Emberek") + " és a " +
             Link("B2-05.TXT", "Gazdaság és közélet") + " rovatot, ő állította össze a " +
             Link("B2-05-11.TXT", "hasznos címeket") + ", a " +
             Link("B2-08-05.TXT", "könyvtári programokat") + " és az " +
             Link("B2-09-08.TXT", "anyakönyvi krónikát") + ", és ő szerkesztette a " +
             Link("B2-08-01.TXT", "mondák") + " gyűjteményét."});
}

}  // namespace

Article FixedPage(const Entry& entry) {
    std::string_view name = entry.name;
    if (name == kMainMenuEntry) return MainMenu(entry);
    if (name == kExitTextEntry) return ExitText(entry);
    if (name == kHelpEntry) return HelpPage(entry);
    if (name == "B2-00.TXT") return Foreword(entry);
    if (name == "MENU0.TXT") return BoardPage(entry);
    if (name == "VALKO.TXT") return ValkoPage(entry);
    if (name == "OBRINA.TXT") return ObrinaPage(entry);
    return SectionMenuPage(entry);
}

}  // namespace karvonel::demo::text
