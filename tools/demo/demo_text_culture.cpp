// Section 8: culture and tradition. Customs, legends, crafts, churches, schools, the
// programme of 1998, the valley's old words, monuments, literature and folk building.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Starts an article for the section functions below, so it has to run before they add headings of
// their own. It writes the breadcrumb first and then one block with the title and introduction.
// With with_editor true, which only Customs passes, the title shares its line with the editor's
// picture, the text is set narrower and a signature line follows. With false, the block is just
// the title and ordinary prose. The text is printed as given, without template expansion.
void Opening(Article& article, const Entry& entry, std::string_view text, bool with_editor) {
    AddBreadcrumb(article, entry);
    // The block is held by reference and is completely filled before anything else is added to the
    // article. The section functions follow the same pattern: they finish with the block from one
    // Heading or Add call before making the next. Keep to it when inserting lines, because a
    // reference held across later additions would depend on how Article stores its blocks.
    Block& intro = article.Add(1, 0);
    if (with_editor) {
        // The section number is fixed at 8 because this code builds articles for section 8 alone.
        // The editor's picture and name both come from this one record, so the portrait and the
        // signature below the introduction belong to the same person.
        const Editor& editor = SectionEditor(8);
        // The title is upper-cased first, then coloured, and padded to 64 last, before the picture
        // is appended. The padding puts the picture at the same position for short titles of
        // different lengths. Padding before colouring would hand PadTo a different string, since
        // it now receives the text together with whatever Coloured adds.
        intro.Line(PadTo(Coloured(4, UpperCase(entry.title)), 64) + InlinePicture(editor.picture));
        intro.Blank();
        intro.Narrow(text, 11, 62);
        intro.Line("Írta: " + Link("MENU0.TXT", editor.name));
    } else {
        intro.Line(Coloured(4, UpperCase(entry.title)));
        intro.Prose(text);
    }
}

// Builds the customs article from a fixed table of seasons. A season contributes a heading, its
// fixed general description and six generated remarks, each tied to a different village. The
// seasons come out in table order, which follows the year from carnival to Christmas and ends with
// the wedding and the pig killing, so a new entry belongs where it should be read.
Article Customs(const Entry& entry) {
    Article article;
    article.title = entry.title;
    // One generator, seeded from the entry's name, drives the whole article, so the same entry
    // starts from the same random stream each time. The seasons share that stream: adding,
    // removing or moving a draw in an early season changes the villages and wordings picked in the
    // later ones too.
    Rng rng(SeedOf(entry.name));
    Opening(article, entry,
            "A Kárva-völgy népszokásai a paraszti év rendjét követik: a téli pihenő farsangi "
            "mulatságait, a tavaszi munkák kezdetének hiedelmeit, a nyári aratás és az őszi "
            "szüret ünnepeit, végül a karácsonyi ünnepkör gazdag szokásvilágát. Sok szokás "
            "mára csak az idősek emlékezetében él, másokat a hagyományőrző egyesületek "
            "elevenítettek fel. Az alábbiakban az év rendjében mutatjuk be őket, falvanként "
            "is megemlítve a helyi változatokat.",
            true);
    // One season of the table. The title and text are printed as they stand, while the strings in
    // local are templates filled in for a village. Braces or brackets put into title or text would
    // therefore reach the reader literally.
    struct Season {
        const char* title;
        const char* text;
        // Templates for village remarks, in which {helyen} is replaced from the place variables
        // and a group such as [a|b] offers alternatives. The list needs at least one entry because
        // the loop picks from it six times. One entry is enough but repeats: the last season has a
        // single template with two groups of two, hence four wordings for six villages, so at
        // least two villages share a wording.
        std::vector<std::string_view> local;
    };
    // Built once, on the first call, and reused afterwards. The string views point at literals,
    // which live as long as the program, so the table owns no text. Neighbouring literals without
    // a comma join into one string, which is why an alternative group may break across source
    // lines. A comma lost between two templates would silently merge them into one.
    static const std::vector<Season> kSeasons = {
        {"Farsang",
         "Vízkereszttől hamvazószerdáig tart a farsang, a bálok, a lakodalmak és a "
         "tréfás alakoskodás ideje. A farsangi bálokat a legényegyletek rendezték, a zenét "
         "cigányzenészek vagy a falu fúvószenekara adta. Farsang farkán, a böjt előtti "
         "utolsó napokon maskarás menet járta végig a falut: a legények asszonynak, "
         "koldusnak, medvének öltöztek, és a háziaktól ételt, italt kaptak. A "
         "\"farsangtemetés\" szalmabábuját a falu végén elégették.",
         {"{helyen} a maskarások [lóháton|lovas szekéren] járták a falut, és [kolbászt|"
          "szalonnát] tűztek a nyársukra.",
          "{helyen} a farsangi bál [hajnalig|másnap délig] tartott, és a zenészeket "
          "[kaláccsal|borral] fizették.",
          "{helyen} a [fiatal asszonyok|lányok] a farsangi bálon [táncoltatták meg|hívták "
          "táncba] a legényeket, akik [ezt|a meghívást] nem utasíthatták vissza."}},
        {"Böjt és húsvét",
         "Hamvazószerdától negyven napig tartott a nagyböjt; ilyenkor nem tartottak "
         "mulatságot, és a konyhában a zsírt olajjal vagy vajjal helyettesítették. "
         "Virágvasárnap barkát szenteltek, nagypénteken a hívek elzarándokoltak a "
         "kálváriára. Húsvét hétfőn a legények locsolni jártak: régen a kútnál vödörrel "
         "öntötték le a lányokat, ma kölnivel és verssel köszöntik őket, és piros tojást "
         "kapnak cserébe.",
         {"{helyen} a húsvéti körmenet [a templomtól a temetőig|a falu határáig] vonult.",
          "{helyen} a lányok [hagymahéjjal|tojásfestő viasszal] díszített tojásait a "
          "[legszebbnek|legmívesebbnek] tartották a völgyben.",
          "{helyen} húsvét hajnalán a [legények|fiatalok] [tüzet gyújtottak|harangoztak] "
          "a templomdombon."}},
        {"Május és pünkösd",
         "Május elsején reggelre a legények májusfát állítottak szeretőjük háza elé, a "
         "hónap végén pedig nagy mulatsággal \"kitáncolták\". Pünkösdkor régen "
         "pünkösdi királyt választottak: a legények lóversenyen vagy ügyességi próbán "
         "mérték össze erejüket, és a győztes egy évig a falu legények vezetője volt. "
         "A lányok pünkösdi királynét járattak: a legkisebb lányt virággal díszítve "
         "vezették házról házra.",
         {"{helyen} a májusfát [a templom elé|a kocsma elé] is felállították, a falu "
          "közös fájaként.",
          "{helyen} a pünkösdi királyválasztást [1994-ben|1996-ban] [felújította|újra "
          "megrendezte] a hagyományőrző egyesület."}},
        {"Nyár: Szent Iván és aratás",
         "Szent Iván éjszakáján, június 24-én tüzet raktak a domboldalon, és a fiatalok "
         "párban ugrották át. Az aratás Péter-Pál napján kezdődött: a gazda az első "
         "rendet maga vágta, és keresztet vetett rá. Az aratás végén a lányok "
         "búzakalászból koszorút fontak, és énekszóval vitték a gazda házához, ahol "
         "aratóbál várta a munkásokat.",
         {"{helyen} az aratókoszorút [a templomba vitték|a gazda kapujára akasztották], "
          "és [egy évig|a következő aratásig] ott maradt.",
          "{helyen} az aratóbálon a [legjobb marokszedő lányt|legügyesebb kaszást] "
          "[megkoszorúzták|külön köszöntötték]."}},
        {"Ősz: szüret és búcsúk",
         "Az ősz a szüret és a vásárok ideje. A szőlőhegyeken hetekig tartott a "
         "szedés és a préselés; a szüret végén szüreti felvonulást rendeztek, amelyen a "
         "bíró, a bíróné, a csőszök és a csőszlányok lovas szekéren vonultak végig a "
         "falun, este pedig szüreti bál volt. Ekkor tartották a legtöbb falu búcsúját is: "
         "a Mihály-napi és a Márton-napi búcsún a völgy apraja-nagyja összegyűlt.",
         {"{helyen} a szüreti bálon [szőlőfürtöket akasztottak a mennyezetre|szőlővel "
          "díszítették a termet], és aki [leszakított egyet|lopott belőle], [büntetést "
          "fizetett|zálogot adott].",
          "{helyen} a szüreti felvonulásra [a szomszéd falvakból is|messziről is] "
          "[eljöttek|érkeztek] a vendégek."}},
        {"Advent és karácsony",
         "Advent a várakozás ideje: a hajnali misékre, a roráté misékre a falu apraja-nagyja "
         "eljárt. Luca napján a lányok búzát vetettek tányérba, a fiúk Luca-széket kezdtek "
         "faragni. Karácsony előtt betlehemesek járták a falut, szenteste a család együtt "
         "vacsorázott, és éjfélkor mindenki az éjféli misére ment. István napján a regölők "
         "bőséget és szerencsét kívántak a házaknak.",
         {"{helyen} a betlehemesek [papírból készült templomot|fából faragott jászlat] "
          "vittek magukkal, és [régi|századeleji] szöveg szerint [játszottak|énekeltek].",
          "{helyen} szenteste [a gazda almát vágott ketté|a háziasszony fokhagymát tett az "
          "asztalra], [hogy megtudják, egészséges lesz-e a család|a betegség ellen]."}},
        {"A lakodalom",
         "A lakodalom a falu legnagyobb ünnepe volt. A kérőket a vőlegény apja és a "
         "násznagy vezette; a menyasszonyt a vőfély rigmusokkal kérte ki a szülői háztól. "
         "A lakodalom két-három napig tartott, a vendégek száma nem ritkán a százat is "
         "elérte. Éjfélkor következett a menyasszonytánc, amikor mindenki pénzért "
         "táncolhatott a menyasszonnyal.",
         {"{helyen} a menyasszony [párnáit és ládáját|kelengyéjét] [feldíszített "
          "szekéren|énekszóval] vitték az új otthonba.",
          "{helyen} a vőfély [bokrétás pálcával|szalagos botjával] kopogtatott minden "
          "ajtón, amikor a vendégeket hívta."}},
        {"Disznótor",
         "A disznóvágás a téli hónapok nagy munkája és egyben ünnepe. Hajnalban kezdték, "
         "a rokonok és a szomszédok segítettek; az asszonyok a hurkát és a kolbászt "
         "töltötték, a férfiak a húst darabolták és a szalonnát sózták. Este disznótoros "
         "vacsora volt, amelyre a segítők mellett a pap és a tanító is hivatalos volt; a "
         "szomszédoknak \"kóstolót\" küldtek.",
         {"{helyen} a disznótoros vacsorára [maskarások|alakoskodók] is érkeztek, akik "
          "[nyárson|kosárban] kérték a kóstolót."}},
    };
    for (size_t k = 0; k < kSeasons.size(); ++k) {
        const Season& season = kSeasons[k];
        article.Heading(season.title, 1, 0).Prose(season.text);
        // Taking the front of a shuffled list of place indices gives six different villages
        // without any check for duplicates. The list is reshuffled for each season, so a village
        // can turn up again under another heading. The loop below reads six entries
        // unconditionally, so kPlaceCount must be at least 6.
        std::vector<int> places = rng.Shuffled(kPlaceCount);
        int count = 6;
        for (int i = 0; i < count; ++i) {
            Vars vars;
            SetPlaceVars(vars, places[static_cast<size_t>(i)]);
            // The first two remarks pass 0 as the second argument and the others cycle through 1
            // to 3 by index. For i from 0 to 5 the values are 0, 0, 3, 1, 2, 3: for example i = 2
            // gives 1 + 2 % 3 = 3.
            article.Add(0, i < 2 ? 0 : 1 + i % 3)
                .Item("  · ", Sentence(rng.Pick(season.local), vars, rng), 4);
        }
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-08-01.TXT", "B2-04-12.TXT"});
    return article;
}

// Builds the legends article by walking once through all places in random order and giving each
// step the next motif of the table. Title, story and teller's signature are expanded with the same
// set of variables, so the village named in the heading is also the one in the story and in the
// signature.
Article Legends(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Opening(article, entry,
            "A Kárva-völgy mondái a várakról és a kincsekről, a tündérekről és a "
            "boszorkányokról, a betyárokról és a szentekről szólnak. Az alábbi történeteket "
            "a völgy idős lakóitól gyűjtöttük; a mesélők nevét minden monda végén közöljük.",
            false);
    // A story pattern. Unlike the seasons in Customs, both members are templates: the title may
    // contain {helyi}, and the story mixes place variables with groups of alternatives. The title
    // is also searched for a name when the place is chosen, so its wording affects more than the
    // heading.
    struct Motif {
        const char* title;
        const char* text;
    };
    // The order matters because motifs are dealt out by position. Stories that are tied to one
    // spot, such as the castle ghost, are still reused for later places, with other alternatives
    // drawn and another teller. Adding a motif changes which story most villages receive and also
    // shifts the cycle in relation to the fixed limit of 10 used in the loop.
    static const std::vector<Motif> kMotifs = {
        {"A {helyi} kincs",
         "{hely} határában, [a Kápolna-dombon|egy öreg tölgy alatt|a régi templomhely "
         "mellett], a hagyomány szerint kincs rejtőzik. [A török elől menekülő|A tatárok "
         "elől futó] [pap|földesúr] ásta el [a templom kincseit|a család aranyát], és mielőtt "
         "[elfogták|meghalt], [csak a fiának|csak egy szolgájának] árulta el a helyét. Azt "
         "mondják, [nagypénteken éjfélkor|Szent György éjszakáján] kék láng lobban a kincs "
         "fölött, de aki ásni kezd, azt [fekete kutya|egy fehér ruhás asszony] kergeti el. "
         "Sokan próbálkoztak, de a kincset máig sem találta meg senki."},
        {"A {helyi} tündérforrás",
         "Régen, amikor még tündérek laktak a völgyben, {hely} fölött egy tündérlány "
         "élt a [forrás|patak] mellett. Egy [szegény pásztorlegény|molnárlegény] "
         "beleszeretett, és a tündér [hét évig|három évig] vele élt, azzal a feltétellel, "
         "hogy a legény soha nem kérdezi meg a nevét. A hetedik év végén a legény nem bírta "
         "tovább, és megkérdezte. A tündér sírva fakadt, könnyeiből forrás fakadt, ő maga "
         "pedig [köddé vált|fehér galambbá változott]. A forrás vize azóta gyógyítja a "
         "szembetegségeket."},
        {"A betyár rejteke",
         "[Sobri|Vidróczki|Angyal Bandi] betyár, vagy ahogy a völgyben hívták, [Kárvai "
         "Jóska|a Fekete Pista], a [Kőhegy|Bükkös-tető] egyik barlangjában rejtőzött. A "
         "gazdagoktól elvett pénzt a szegények között osztotta szét; {helyen} egy özvegy "
         "asszony tehenét is ő vette vissza a végrehajtótól. A pandúrok [egy "
         "árulás|egy lakodalom] után fogták el {helyen}, de a monda szerint [a börtönből "
         "is megszökött|sosem találták meg a kincseit]."},
        {"A süllyedt harang",
         "{hely} régi templomának harangját a török elől [a patakba|a mocsárba] süllyesztették "
         "a falu lakói. A harang ma is ott fekszik [a víz mélyén|az iszapban], és az idősek "
         "szerint [karácsony éjjelén|nagy ünnepeken] hallani, amint [halkan szól|a víz alól "
         "megkondul]. Egyszer [hat ökörrel|tizenkét emberrel] próbálták kihúzni, de amikor "
         "már a felszínen volt, [valaki káromkodott|egy legény elnevette magát], és a harang "
         "visszazuhant a mélybe."},
        {"A vár kísértete",
         "A karvoneli vár romjai között [holdvilágos éjszakán|minden év november "
         "elején] egy [fehér ruhás|fekete fátylas] asszony jár. A monda szerint ő a várúr "
         "lánya, aki a török ostrom alatt [inkább a mélybe vetette magát|a kútba ugrott], "
         "semhogy a pasa háremébe kerüljön. Aki meglátja, [annak egy évig szerencséje "
         "lesz|annak a családjában hamarosan lakodalom lesz]."},
        {"Szent Márton köpenye",
         "A kárvaszentmártoni hagyomány szerint Szent Márton maga járt a völgyben, egy "
         "[hideg novemberi napon|viharos éjszakán]. Egy {helyi} [koldus|beteg öregember] "
         "kért tőle segítséget, és a szent kettévágta köpenyét, felét odaadta neki. Ahol "
         "a köpeny a földre hullott, ott épült fel később a templom, és a falu lakói azóta "
         "is minden Márton-napon [kenyeret osztanak a szegényeknek|libát sütnek a vándoroknak]."},
        {"Az ördög hídja",
         "A régi hagyomány szerint a Kárva fölötti első hidat {hely} mellett az ördög "
         "építette egyetlen éjszaka alatt. Cserébe azt kérte, hogy övé legyen az első "
         "lélek, aki átmegy rajta. A [furfangos molnár|okos bíró] azonban egy [kakast|"
         "kecskét] kergetett át a hídon elsőként, és az ördög dühében [egy követ "
         "kitört|egy sarkot letört] a hídból. A hiányzó kő helye a régiek szerint ma is "
         "látszik."},
        {"A boszorkány tehene",
         "{helyen} élt egy asszony, akiről azt tartották, hogy boszorkány: az ő tehene "
         "adott a faluban a legtöbb tejet, a szomszédoké pedig [elapadt|véres tejet adott]. "
         "[Szent György éjszakáján|Luca napján] a gazdák [a kapura tüskés ágat tettek|"
         "fokhagymával kenték be az istállóajtót], hogy a boszorkány ne árthasson. Egyszer "
         "egy legény [a Luca-székről|a templomtoronyból] meglátta, amint [lóháton|seprűn] "
         "repül a [Kőhegy|Várdomb] felé."},
        {"A molnár és a vízi ember",
         "A {helyi} malomgátban vízi ember lakott, zöld hajú, békalábú öregember. Minden "
         "évben [egy embert|egy állatot] követelt magának a Kárvától. Egy [öreg molnár|"
         "ügyes molnárlegény] megbarátkozott vele, és [pálinkával|dohánnyal] kínálta; "
         "azóta a vízi ember nem bántotta a molnárokat, de [figyelmeztette őket|hírt adott], "
         "ha árvíz közeledett."},
        {"A török pasa kútja",
         "{hely} határában egy [kiszáradt|betemetett] kút áll, amelyet a nép "
         "[Pasa-kútnak|Török-kútnak] nevez. A monda szerint [egy török pasa|a török "
         "sereg vezére] itatta itt a lovát, és [aranyat|gyűrűjét] ejtette a kútba. Aki "
         "[Szent Iván éjjelén|újhold éjjelén] belenéz, meglátja a jövendőbelijét a víz "
         "tükrében."},
    };
    // The two signature forms use nev, kor and hely. The place variables and the teller's name and
    // age must be set before one of these is expanded. The parentheses around the whole signature
    // are added at the point of use, so they do not belong in these strings.
    static const std::vector<std::string_view> kTellers = {"{nev} ({kor} éves, {hely})",
                                                           "elmondta {nev} ({hely}, {kor} éves)"};
    std::vector<int> places = rng.Shuffled(kPlaceCount);
    for (size_t k = 0; k < places.size(); ++k) {
        // The modulo starts the motif table again when it runs out, so there may be more places
        // than motifs. With ten motifs, k = 3 and k = 13 both tell the sunken bell story, but for
        // different villages and with freshly drawn details.
        const Motif& motif = kMotifs[k % kMotifs.size()];
        int place = places[k];
        // The Saint Martin story names its village outright, so the shuffled place is replaced by
        // index 13. Without this, {helyi} in the story and {hely} in the signature could name some
        // other village. The match is on the text of the title, so renaming that motif would
        // switch the rule off, and reordering the place table would make 13 point elsewhere. The
        // motif sits at index 5, so this applies at k = 5, 15, 25; the place drawn there is not
        // used for that step.
        if (std::string_view(motif.title).find("Márton") != std::string_view::npos) place = 13;
        Vars vars;
        SetPlaceVars(vars, place);
        int age = rng.Range(70, 93);
        // The name is drawn for a birth year worked out from the age, which keeps the two
        // consistent: 70 gives 1927 and 93 gives 1904. Both values go into the variables before
        // the signature template is expanded, and the story text can use them as well.
        vars.Set("nev", AnyName(rng, 1997 - age)).Set("kor", std::to_string(age));
        std::string title = Capitalize(Expand(motif.title, vars, rng));
        // The first ten legends, one full round of the motif table, pass 0 as the last argument.
        // Later ones cycle through 1 to 4 by k % 4: k = 10 gives 3, 11 gives 4, 12 gives 1 and 13
        // gives 2.
        Block& block = article.Heading(title, 1, k < 10 ? 0 : 1 + static_cast<int>(k % 4));
        block.Prose(Sentence(motif.text, vars, rng));
        // The signature is expanded and put in parentheses before it is padded, because its length
        // depends on the name, the village and the form picked. Padding on the left to two less
        // than the screen width sets it against the right side with a small margin.
        block.Line(PadLeft("(" + Expand(rng.Pick(kTellers), vars, rng) + ")", kScreenColumns - 2));
    }
    AddFooter(article, entry, {"B2-08-00.TXT", "B2-02-02.TXT"});
    return article;
}

// Combines fixed descriptions of the trades with generated lists of their masters. The random
// stream is shared by the whole article, and both the number of masters and the number of draws
// for each one vary, so a change to one trade's list affects the lists of the trades after it.
Article Crafts(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Opening(article, entry,
            "A völgy falvaiban a földművelés mellett szinte minden családban űztek valamilyen "
            "mesterséget. A kovács, a bognár és a molnár minden faluban megtalálható volt, más "
            "mesterségek egy-egy faluhoz kötődtek: Nyírkút a fazekasairól, Égerháza a "
            "kosárfonóiról, Szilfás a fafaragóiról, Felsőkárva a kőfaragóiról volt híres.",
            false);
    // One trade of the table. The description is printed unchanged, so it cannot contain
    // placeholders. Where it speaks of the craftsmen of a particular village, place has to be kept
    // in agreement with it by hand, as nothing ties the two together.
    struct Craft {
        const char* name;
        const char* text;
        // Index of the trade's home village as PlaceAt expects it, so reordering the place table
        // would move the trade. It is a weighting and not a restriction: masters from other
        // villages are listed too.
        int place;
    };
    static const std::vector<Craft> kCrafts = {
        {"A kovács",
         "A kovácsműhely a falu szíve volt: itt patkolták a lovakat, itt "
         "készültek az ekevasak, a szekérabroncsok, a kapuvasalások és a "
         "konyhai eszközök. A mester mellett egy-két segéd és inas dolgozott; a "
         "fújtatót gyakran a falu gyerekei húzták. A hatvanas évekig minden "
         "faluban volt kovács, ma a völgyben mindössze három műhely működik.",
         15},
        {"A bognár",
         "A bognár kocsit, szekeret, kereket, talyigát és gazdasági "
         "eszközöket készített. A kerékhez kőrisfát, az agyhoz szilfát, a "
         "küllőkhöz akácot használt; a fát évekig szárította a műhely padlásán. "
         "A kerék abroncsát a kováccsal együtt húzták fel, tűzben.",
         2},
        {"A fazekas",
         "A nyírkúti fazekasok a falu határában bányászott agyagból "
         "dolgoztak. Korongon formálták a köcsögöket, tálakat, korsókat és "
         "fazekakat, majd szárítás után kemencében égették ki őket. A nyírkúti "
         "edények jellegzetessége a barna alapon fehér és zöld virágmintás "
         "mázas díszítés.",
         18},
        {"A kosárfonó",
         "Az égerházi kosárfonók a Hársas-patak partján nevelt "
         "fűzvesszőből fontak kosarakat, szakajtókat, méhkasokat és bútorokat. "
         "A vesszőt tavasszal vágták, hántották, és napon szárították. Egy "
         "ügyes fonó naponta négy-öt nagy kosarat is elkészített.",
         6},
        {"A takács",
         "A kendert a falu határában termesztették, áztatták, törték és "
         "fésülték; a fonás az asszonyok téli munkája volt. A takács "
         "szövőszéken szőtte a vásznat: abroszt, lepedőt, törülközőt, "
         "zsákot. A XX. század közepéig szinte minden faluban dolgozott takács.",
         0},
        {"A kádár",
         "A kádár hordókat, dézsákat, sajtárokat és kádakat készített "
         "tölgy- és akácfából. A szőlővidéken, Ormoson és Őrhegyen a "
         "kádárok voltak a legmegbecsültebb mesterek: egy jó hordó száz évig "
         "is kitart.",
         19},
        {"A kőfaragó",
         "A felsőkárvai kőfaragók az andezitbányából kitermelt kőből "
         "sírköveket, lépcsőket, ablak- és ajtókereteket, útszéli kereszteket "
         "faragtak. A mesterség apáról fiúra szállt; a völgy templomaiban és "
         "temetőiben ma is láthatók munkáik.",
         7},
        {"A fafaragó",
         "A szilfási fafaragók pásztorbotokat, mángorlókat, guzsalyakat, "
         "sótartókat és kapukat faragtak, később szobrokat és kopjafákat is. A "
         "falu templomának szószékét és padjait is helyi mesterek készítették.",
         24},
        {"A molnár",
         "A Kárván és mellékpatakjain harminckét vízimalom működött a XIX. "
         "században. A molnár megbecsült, tehetős ember volt; a vámot, a "
         "gabona egy részét őrlés fejében kapta. A malom a hírek és a beszélgetések "
         "helye is volt, ahol a gazdák a sorukra várva megvitatták a falu ügyeit.",
         17},
        {"A szénégető",
         "A fenyvesdi és a bükkaljai erdőkben a szénégetők boksákban "
         "égették a faszenet: a fahasábokat kúp alakban rakták össze, földdel "
         "fedték be, és napokig lassan égették. A faszenet a kovácsok és a "
         "városi háztartások vásárolták.",
         8},
        {"A méhész",
         "A hársfalvai méhészek régen szalmakasokban, ma kaptárakban tartják "
         "méheiket. Tavasszal az akácosokba, nyáron a hársasokba vándorolnak; a "
         "völgy méze, különösen a hársméz, országszerte keresett.",
         10},
        {"A csizmadia",
         "A karvoneli csizmadiák céhe a város legrégebbi céhe volt. A "
         "csizmát kordovánbőrből varrták, a sarkát fasöggel erősítették meg; "
         "egy pár ünnepi csizma ára egy borjúéval volt egyenlő.",
         0},
    };
    for (size_t k = 0; k < kCrafts.size(); ++k) {
        const Craft& craft = kCrafts[k];
        Block& block = article.Heading(craft.name, 1, 0);
        block.Prose(craft.text);
        std::string masters;
        int count = rng.Range(5, 10);
        for (int i = 0; i < count; ++i) {
            // About half of the masters are put in the trade's home village and the rest are
            // spread evenly over all places. The home village is also part of that second range,
            // so its real share is slightly above one half. The range is inclusive, hence the - 1
            // on the upper end.
            int place = rng.Chance(50) ? craft.place : rng.Range(0, kPlaceCount - 1);
            int born = rng.Range(1850, 1935);
            // The years are kept plausible by deriving death from birth: 55 to 88 years are added
            // and the result is capped at 1996. Someone born in 1900 who gets 70 years is shown as
            // 1900-1970, while 1930 plus 80 would be 2010 and becomes 1996. Birth years end at
            // 1935, so even a capped life lasts at least 61 years. The separator is left out
            // before the first name.
            masters += (i == 0 ? "" : "; ") + FullName(rng, Sex::kMale, born) + " (" +
                       PlaceAt(place).name + ", " + std::to_string(born) + "-" +
                       std::to_string(std::min(1996, born + rng.Range(55, 88))) + ")";
        }
        article.Add(0, 1).Item("  Ismert mesterei: ", masters + ".", 4);
    }
    AddFooter(article, entry, {"B2-05-06.TXT", "B2-04-06.TXT", "B2-04-14.TXT"});
    return article;
}

// Goes through the places in index order and writes a heading, the building's history, its
// furnishings and the list of priests, sometimes followed by a chapel. The facts come from the
// place record and its helpers; the generator fills in the details those do not give. Style and
// feast day are worked out here and handed to the templates as variables.
Article Churches(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry,
            "A völgy huszonkilenc településének mindegyikében áll templom; a legrégebbi a "
            "kárvaszentmártoni gótikus templom, a legújabb a pusztakárvai Jézus Szíve-templom. "
            "Az alábbiakban településenként ismertetjük a templomokat, kápolnákat és "
            "harangjaikat, valamint a plébánosok névsorát.",
            false);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // Each place gets its own generator, seeded from its name and the word \"church\". A
        // change in the number of draws for one village therefore leaves the text of the others
        // alone. The extra word gives this article a seed of its own, apart from the school and
        // monument articles, which seed from the same place names.
        Rng rng(SeedOf(p.name, "church"));
        Vars vars;
        SetPlaceVars(vars, place);
        Feast feast = FeastOf(place);
        // The limits are tested from the earliest up and the first match wins, so they must stay
        // in ascending order. They are exclusive: a church of 1779 is called \"barokk\", one of
        // 1780 \"klasszicista\", and anything from 1900 on falls through to the last style.
        std::string style = p.church_year < 1530   ? "gótikus"
                            : p.church_year < 1780 ? "barokk"
                            : p.church_year < 1850 ? "klasszicista"
                            : p.church_year < 1900 ? "romantikus"
                                                   : "eklektikus";
        // Months are counted from 1 in the feast record and from 0 in the name table, hence the -
        // 1; the month must be in 1 to 12. These two values complete the place variables. The
        // template below also uses {templomban} and {vedoszent}, which are not set here and so
        // have to come from SetPlaceVars.
        vars.Set("stilus", style)
            .Set("unnep", std::string(kMonthNames[feast.month - 1]) + " " + DayOn(feast.day));
        Block& block = article.Heading(std::string(p.name) + ": " + p.patron + "-templom", 1, 0);
        // The first group ends with an empty alternative, which drops the remark about an earlier
        // building altogether. The leading comma sits inside the other alternatives, so leaving
        // the remark out does not leave a stray comma before the full stop.
        block.Prose(
            Sentence("A templom {templomban} épült {stilus} stílusban[, egy régebbi, "
                     "fatemplom helyén|, a középkori templom alapjain|]. [Egyhajós|Egyhajós, "
                     "homlokzati tornyos] épület, [félköríves|egyenes záródású] "
                     "szentéllyel. Védőszentje {vedoszent}, ünnepe {unnep}.",
                     vars, rng));
        article.Add(0, 1).Prose(
            Sentence("[A főoltár|Az oltárkép] [a XIX. század elején|1870 körül|a "
                     "két világháború között] készült; [a szószék|a keresztelőkút] "
                     "[helyi kőfaragó munkája|szilfási fafaragók munkája]. [Orgonáját|Az "
                     "orgonát] [1896-ban|1912-ben|1936-ban] építették, [húsz|tizenkét] "
                     "regiszterrel. A tornyában [két|három] harang [lakik|szól]: [a "
                     "nagyobbikat|a legnagyobbat] [1923-ban|1925-ben|1948-ban] öntötték, "
                     "mert a régit [az első világháborúban|a háborúban] elvitték "
                     "ágyúnak.",
                     vars, rng));
        std::string priests;
        // Joins the priests into one line separated by semicolons. A term whose end is 1998 or
        // later is printed with its end open, to show that it is still running: a priest from 1987
        // who is in office appears as \"1987-\", an earlier one as \"1975-1987\". SchoolHistory
        // uses the same convention for teachers.
        for (const Office& office : PriestsOf(place)) {
            priests += (priests.empty() ? "" : "; ") + office.name + " (" +
                       std::to_string(office.from) + "-" +
                       (office.to >= 1998 ? std::string() : std::to_string(office.to)) + ")";
        }
        article.Add(0, 2).Item("  Plébánosai: ", priests + ".", 4);
        // Roughly six villages in ten get a chapel paragraph. This is the last use of the place's
        // own generator, so whether the paragraph appears has no effect on other text.
        if (rng.Chance(60)) {
            article.Add(0, 3).Prose(
                Sentence("[A falu határában|A temetőben] [egy kis kápolna|a Szent "
                         "Rókus-kápolna|a Szent Vendel-kápolna] áll, amelyet [pestis|"
                         "kolera] idején [fogadalomból|hálából] építettek.",
                         vars, rng));
        }
    }
    AddFooter(article, entry, {"B2-08-07.TXT", "B2-09-01.TXT"});
    return article;
}

// Writes, for each place, the school's founding and rebuilding, its teachers and its pupil numbers
// over time. The parts have to agree with each other: the founding year comes from the teachers'
// list, and the closing sentence and the pupil figures apply the same population limit. Every
// place has its own generator, as in Churches.
Article SchoolHistory(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry,
            "A völgy első iskoláit az egyházközségek tartották fenn: a kántortanító a "
            "templom melletti tanítólakban egyetlen tanteremben tanította a falu összes "
            "gyermekét. A XIX. század végén és a két világháború között sorra épültek az új "
            "iskolaépületek, a hetvenes években pedig a körzetesítés sok kis iskolát "
            "megszüntetett.",
            false);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "schoolhistory"));
        std::vector<Office> teachers = TeachersOf(place);
        Vars vars;
        SetPlaceVars(vars, place);
        // The founding year is the first teacher's starting year, so the story and the list below
        // it cannot contradict each other. That needs a list which is not empty, since front() on
        // an empty vector is undefined, and which begins with the earliest teacher. In the
        // templates these years stand without a suffix, so YearIn has to deliver the inflected
        // form. Here kor is the year of the closure, not an age as in Legends. It is drawn for
        // large villages as well, which keeps the following draws in the same position.
        vars.Set("alapitas", YearIn(teachers.front().from))
            .Set("uj", YearIn(rng.Range(1896, 1938)))
            .Set("kor", YearIn(rng.Range(1972, 1979)));
        Block& block = article.Heading(p.name, 1, 0);
        std::string text = Sentence(
            "Az első iskola {alapitas} nyílt meg [a templom mellett|a "
            "tanítólakban|egy parasztházban]. [Új iskolaépület|A mai "
            "iskolaépület] {uj} épült [két|három|négy] tanteremmel.",
            vars, rng);
        // Villages with fewer than 400 people lost their school in the merging of the 1970s. The
        // closing year lies between 1972 and 1979, and the pupil figures below drop to nothing
        // from 1980 for the same villages. Changing this limit or that range means changing the
        // other place as well.
        if (p.population < 400) {
            text +=
                " " + Sentence(
                          "A körzetesítés során, {kor} az iskola [megszűnt|bezárt], a gyermekek "
                          "azóta a szomszéd faluba járnak.",
                          vars, rng);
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
        for (int year : {1880, 1910, 1938, 1960, 1980, 1997}) {
            // The && is evaluated as a whole before the ?:, so a small village has no pupils from
            // 1980 on. Otherwise 12 to 18 percent of the population of that year is taken, with
            // population figures asked for no later than 1990, so 1997 is based on 1990.
            // Multiplying before dividing keeps the precision of integer arithmetic: 850 people at
            // 15 percent give 12750 / 100 = 127. Dividing first would give 8 * 15 = 120.
            int count = p.population < 400 && year >= 1980
                            ? 0
                            : PopulationIn(place, std::min(year, 1990)) * rng.Range(12, 18) / 100;
            // A count of zero is shown as a dash, for a closed school and also where a tiny
            // population rounds down to nothing. The comma is suppressed by comparing with 1997,
            // so that year must remain the last in the list; a year added after it would be joined
            // on without a separator.
            pupils += std::to_string(year) + ": " +
                      (count == 0 ? std::string("-") : std::to_string(count)) +
                      (year == 1997 ? "" : ", ");
        }
        article.Add(0, 2).Item("", pupils, 4);
    }
    AddFooter(article, entry, {"B2-05-09.TXT", "B2-09-09.TXT"});
    return article;
}

// Prints the regular clubs as a fixed list and then twelve months of generated events. For each
// month the days are drawn and sorted first, and the name, hour and event are drawn afterwards
// while printing. The single generator runs through the whole year, so altering one month's draws
// changes the months after it.
Article Programme(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Opening(article, entry,
            "A Városi Könyvtár és a Városi Művelődési Központ 1998-as programjaiból "
            "válogattunk. A rendezvények többsége ingyenes; a belépőjegyes előadásokra a "
            "jegyek a művelődési központ pénztárában kaphatók. A változtatás jogát a "
            "szervezők fenntartják.",
            false);
    // Event templates, whose one variable is {nev}; everything else varies through alternative
    // groups. An empty alternative, as in [és vendégei|], leaves the words out. A template that
    // uses another placeholder would need that variable set in the month loop as well, since the
    // place variables are not loaded there.
    static const std::vector<std::string_view> kEvents = {
        "Író-olvasó találkozó: vendégünk {nev} [író|költő|helytörténész].",
        "[Kiállítás|Tárlat] nyílik {nev} [festményeiből|fotóiból|fafaragásaiból|kerámiáiból].",
        "A Kárvamenti Fúvószenekar [tavaszi|nyári|őszi|újévi] hangversenye.",
        "[Néptánc-gála|Néptáncest] a Rozmaring néptáncegyüttes [és vendégei|] fellépésével.",
        "[Diavetítéses előadás|Előadás]: [Erdélyi utazások|A Kárva-völgy madarai|Régi "
        "karvoneli fényképek|A völgy népi építészete|Gombászat kezdőknek].",
        "[Bábszínházi előadás|Gyermekszínház] [óvodásoknak|kisiskolásoknak].",
        "Helytörténeti előadás: [a karvoneli céhek|a vár története|a völgy malmai|a régi "
        "vásárok|az 1848-as nemzetőrség] ([előadó|tartja]: {nev}).",
        "[Operettest|Nótaest|Dalest] a [megyei színház|Kőhídi Asszonykórus|Hársfa Dalkör] "
        "közreműködésével.",
        "Kézműves foglalkozás gyerekeknek: [nemezelés|gyöngyfűzés|agyagozás|csuhézás|"
        "tojásfestés].",
        "[Mozi|Filmklub]: [klasszikus magyar filmek|mesefilmek|dokumentumfilmek a völgyről].",
        "Könyvtári vetélkedő [általános iskolásoknak|középiskolásoknak].",
        "[Bál|Jótékonysági bál] a [művelődési központ|gimnázium] [javára|alapítványa javára].",
    };
    static const std::vector<std::string_view> kClubs = {
        "Honismereti szakkör: minden hónap első keddjén 17 órakor.",
        "Nyugdíjasklub: csütörtökönként 15 órától.",
        "Kertbarát kör: minden hónap utolsó szerdáján 18 órakor.",
        "Sakk-kör: hétfőn és pénteken 16-20 óráig.",
        "Foltvarró kör: szerdánként 14 órától.",
        "Bélyeggyűjtők köre: minden hónap második vasárnapján 9 órakor.",
        "Számítógépes tanfolyam kezdőknek: kedden és csütörtökön 17 órától.",
        "Angol és német nyelvtanfolyam: hétfőn és szerdán 17 és 18.30 órakor.",
        "Jóga és torna: kedden 18 órakor.",
        "Rozmaring néptáncegyüttes próbái: pénteken 17 órától.",
    };
    Block& clubs = article.Heading("Állandó szakkörök és klubok", 1, 0);
    // Club entries are printed as they are, without expansion. The conversion to std::string is
    // needed because a string_view cannot be joined to a literal with +.
    for (std::string_view club : kClubs) clubs.Line("  · " + std::string(club));
    for (int m = 1; m <= 12; ++m) {
        article.Heading(Capitalize(kMonthNames[m - 1]), 1, 0);
        // July and August get half as many events as the other months. Over the year this comes to
        // 10 * 10 + 2 * 5 = 110 events.
        int count = m == 7 || m == 8 ? 5 : 10;
        std::vector<int> days;
        // All days of the month are drawn before any event is printed, so that they can be sorted
        // and the programme reads in calendar order. The upper limit comes from the real length of
        // the month in 1998, for example 28 in February. Duplicates are kept, so a day may have
        // more than one event.
        for (int k = 0; k < count; ++k) days.push_back(rng.Range(1, DaysInMonth(1998, m)));
        std::sort(days.begin(), days.end());
        for (int k = 0; k < count; ++k) {
            Vars vars;
            // A name is drawn for every event, even though just some of the templates mention one,
            // because the template is picked later. Four in ten are women, and birth years from
            // 1930 to 1970 make the guests 28 to 68 years old in 1998.
            vars.Set("nev", FullName(rng, rng.Chance(40) ? Sex::kFemale : Sex::kMale,
                                     rng.Range(1930, 1970)));
            int d = days[static_cast<size_t>(k)];
            // The weekday is calculated from the actual date, so it agrees with a 1998 calendar:
            // 15 March comes out as a Sunday. The year is repeated here and in the month length
            // above, and both must change together if the programme is moved to another year. The
            // hour is drawn separately and lies between 10 and 19.
            std::string when = std::to_string(d) + ". " + kWeekdayNames[Weekday(1998, m, d)] +
                               ", " + std::to_string(rng.Range(10, 19)) + " óra";
            // The first four events of a month pass 0 as the second argument, the rest cycle
            // through 1 to 3. For k = 4 to 9 the values are 2, 3, 1, 2, 3, 1, so a summer month
            // with five events has four at 0 and one at 2.
            article.Add(0, k < 4 ? 0 : 1 + k % 3)
                .Item("  " + Coloured(2, when) + ": ", Sentence(rng.Pick(kEvents), vars, rng), 4);
        }
    }
    AddFooter(article, entry, {"B2-09-01.TXT", "B2-05-10.TXT"});
    return article;
}

// Prints a glossary from a fixed table. Nothing here is random and no template is expanded, so the
// output follows directly from the table and its order.
Article Dialect(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry,
            "A völgy idősebb lakói ma is sok olyan szót használnak, amelyet a fiatalok már "
            "alig értenek. Az alábbi szójegyzék a völgy tájnyelvének jellegzetes szavait "
            "gyűjti össze; a gyűjtést a gimnázium diákjai végezték a honismereti szakkör "
            "keretében.",
            false);
    // Pairs of a word and its meaning, printed in this order without sorting; an addition has to
    // be inserted where it should appear. The meanings carry no closing full stop because the loop
    // adds one.
    static const std::vector<std::pair<std::string_view, std::string_view>> kWords = {
        {"bakhát", "két barázda közötti kiemelkedő földsáv"},
        {"bugyelláris", "pénztárca"},
        {"cibere", "savanyú leves, régen korpából erjesztve"},
        {"csalitos", "bokros, cserjés erdőrész"},
        {"csutora", "fából esztergált kulacs"},
        {"dikó", "deszkából ácsolt fekhely, priccs"},
        {"dunyha", "tollal töltött vastag takaró"},
        {"ganaj", "trágya"},
        {"góré", "lécből ácsolt kukoricatároló"},
        {"gönc", "ruha, holmi (tréfásan)"},
        {"hombár", "gabonatároló láda vagy verem"},
        {"hijú", "padlás"},
        {"katrinc", "kötény"},
        {"kobak", "tök; tréfásan fej"},
        {"kuckó", "a kemence és a fal közötti meleg zug"},
        {"laska", "vékonyra nyújtott tészta"},
        {"lebbencs", "szárított, tört tésztalap; belőle készül a lebbencsleves"},
        {"lóca", "támla nélküli hosszú pad"},
        {"málé", "kukoricalisztből sütött lepény"},
        {"mácsik", "krumplis lepény"},
        {"paszuly", "bab"},
        {"pitar", "pitvar, a ház előtere"},
        {"prósza", "kukoricaliszt-lepény"},
        {"slambuc", "krumplis tarhonya, a pásztorok étele"},
        {"sparhelt", "takaréktűzhely"},
        {"szakajtó", "szalmából font kenyérkelesztő kosár"},
        {"szűr", "posztóból készült felsőkabát"},
        {"tengeri", "kukorica"},
        {"tornác", "oszlopos, fedett folyosó a ház udvari oldalán"},
        {"vájling", "lavór, mosdótál"},
        {"vakablak", "a falba mélyített fülke"},
        {"zsámoly", "kis szék, lábtartó"},
        {"zsombék", "a mocsári sás csomós töve"},
        {"csöröge", "farsangi, zsírban sült tésztafélé"},
        {"herőce", "csöröge"},
        {"derelye", "lekvárral töltött főtt tészta"},
        {"kőttes", "kelt tészta"},
        {"pogácsa", "sós, kerek sütemény"},
        {"bornyú", "borjú"},
        {"üsző", "fiatal nőstény szarvasmarha"},
        {"tinó", "fiatal ökör"},
        {"jerke", "egyéves nőstény bárány"},
        {"ürü", "herélt kos"},
        {"süldő", "fiatal disznó"},
        {"kotló", "tojáson ülő tyúk"},
        {"csibe", "kiscsirke"},
        {"gúnár", "hím lúd"},
        {"gácsér", "hím kacsa"},
        {"kanca", "nőstény ló"},
        {"csődör", "mén, hím ló"},
        {"járom", "az ökrök nyakára tett fa iga"},
        {"saroglya", "a szekér hátsó, rácsos része"},
        {"oldalas", "a szekér oldaldeszkája; disznóhúsnál a borda"},
        {"rúd", "a szekér elejéhez erősített hosszú fa"},
        {"kasza", "fűkaszáló, gabonavágó eszköz"},
        {"sarló", "kézi aratóeszköz"},
        {"markolás", "a lekaszált gabona marokba szedése"},
        {"kalangya", "kévékből rakott kereszt a tarlón"},
        {"asztag", "nagy gabonarakás"},
        {"cséplés", "a gabona kiverése a kalászból"},
        {"nyomtatás", "a gabona kitaposása lovakkal"},
        {"szérű", "a cséplés helye"},
        {"pajta", "gazdasági épület a takarmánynak"},
        {"ól", "disznók, baromfik helye"},
        {"góc", "a kemence melletti padka"},
        {"pest", "a kemence szája"},
        {"kemence", "agyagból rakott sütő- és fűtőalkalmatosság"},
        {"katlan", "üstnek épített tűzhely"},
        {"bödön", "zsírtároló edény"},
        {"köcsög", "tejes cserépedény"},
        {"szilke", "kis cserépfazék"},
        {"csupor", "kis bögre"},
        {"tészta-szaggató", "pogácsaszaggató"},
        {"mángorló", "fából faragott ruhasimító eszköz"},
        {"guzsaly", "fonáshoz használt rúd, amelyre a kenderszálat kötötték"},
        {"orsó", "a fonal felcsavarására szolgáló fa eszköz"},
        {"motolla", "fonalgombolyító"},
        {"szövőszék", "a vászon szövésére szolgáló állvány"},
        {"vászon", "kenderből szőtt anyag"},
        {"pendely", "vászonból készült alsószoknya"},
        {"gatya", "bő vászonnadrág"},
        {"ködmön", "rövid bőrkabát"},
        {"bekecs", "prémes, rövid télikabát"},
        {"kalap", "fejfedő; a legények kalapjukon bokrétát hordtak"},
        {"pruszlik", "mellény"},
        {"kaláka", "kölcsönös segítségen alapuló közös munka"},
        {"fonó", "téli esti közös fonás"},
        {"kukoricafosztás", "a kukoricacső héjának lefejtése, közös munka"},
        {"lagzi", "lakodalom"},
        {"vőfély", "a lakodalom szertartásmestere"},
        {"násznagy", "a menyasszony vagy a vőlegény tanúja"},
        {"hozomány", "a menyasszony vagyona"},
        {"kelengye", "a menyasszony ágyneműje, ruhái"},
        {"komaasszony", "keresztanya; megszólításként barátnő"},
        {"koma", "keresztapa; tréfás megszólításként barát"},
        {"ángy", "sógornő, bátyja felesége"},
        {"ipa", "após"},
        {"napa", "anyós"},
        {"öregapám", "nagyapám"},
        {"öreganyám", "nagyanyám"},
        {"ükapa", "a dédapa apja"},
        {"tavaszi", "tavasszal vetett gabona"},
        {"tarló", "a learatott gabona szárának maradéka"},
        {"ugar", "bevetetlenül hagyott szántóföld"},
        {"dűlő", "a határ egy-egy része"},
        {"nyomás", "a háromnyomásos gazdálkodás egy-egy határrésze"},
        {"tag", "egybefüggő földbirtok"},
        {"kert alja", "a kert végében húzódó keskeny föld"},
        {"porta", "a ház és az udvar együtt"},
        {"szín", "fedett, oldalt nyitott épület a szekérnek"},
        {"gémeskút", "hosszú gémmel felszerelt kút"},
        {"kútkáva", "a kút kiemelkedő, kőből vagy fából rakott pereme"},
        {"vályú", "itatóedény a jószágnak"},
        {"csorda", "a falu szarvasmarháinak közös nyája"},
        {"konda", "a falu disznóinak közös nyája"},
        {"csordás", "a csorda pásztora"},
        {"kondás", "a konda pásztora"},
        {"kisbíró", "a községi hirdetmények kidobolója"},
        {"csősz", "a határ és a szőlők őre"},
    };
    char letter = 0;
    for (size_t k = 0; k < kWords.size(); ++k) {
        (void)letter;
        // The first 40 words pass 0 and the rest cycle through 1 to 4: k = 40 gives 1, 41 gives 2,
        // 43 gives 4 and 44 gives 1 again. The value depends on position alone, so inserting a
        // word near the top changes it for later ones and pushes one word out of the first 40.
        article.Add(0, k < 40 ? 0 : 1 + static_cast<int>(k % 4))
            .Item("  " + Coloured(2, std::string(kWords[k].first)) + ": ",
                  std::string(kWords[k].second) + ".", 4);
    }
    AddFooter(article, entry, {"B2-08-02.TXT", "B2-08-09.TXT"});
    return article;
}

// Lists the memorials of each village: a war memorial in every one, then plaques for notable
// people, a wayside cross and an 1848 monument where the conditions or the draw allow. The order
// of these steps is also the order in which the place's generator is used, so moving a step
// changes the results of those behind it.
Article Monuments(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry,
            "A völgy emlékművei, szobrai és emléktáblái településenként. A hősi emlékművek "
            "többségét a két világháború között állították, a második világháború áldozatainak "
            "neve 1989 után került fel rájuk. Az emléktáblák a völgy nevezetes szülötteinek "
            "emlékét őrzik.",
            false);
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "monuments"));
        // The set stays empty because the templates in this function have no placeholders. It is
        // there for Expand, which is used here just to choose between alternatives. A placeholder
        // added to one of these texts would first need SetPlaceVars, as in Churches.
        Vars vars;
        Block& block = article.Heading(p.name, 1, 0);
        // Names and years are joined into the text before Expand runs, so they pass through the
        // template step too and must not contain its bracket or brace characters. The ranges fit
        // together: a sculptor born between 1880 and 1900 is 24 to 50 years old when the memorial
        // is put up between 1924 and 1930.
        block.Item("  · ",
                   Expand("Hősi emlékmű: [a templomkertben|a főutcán|a községháza előtt], "
                          "állíttatta a község " +
                              YearIn(rng.Range(1924, 1930)) + "; " +
                              FullName(rng, Sex::kMale, rng.Range(1880, 1900)) +
                              " alkotása. A második világháború áldozatainak névtábláit " +
                              YearIn(rng.Range(1989, 1994)) + " avatták.",
                          vars, rng),
                   4);
        for (const Person& person : NotablesOf(place)) {
            // A death year of 0 marks someone still alive, who gets no plaque. That test comes
            // first, so living people use up no random draw. Of the dead, about four in ten are
            // left out.
            if (person.died == 0 || rng.Chance(40)) continue;
            // The unveiling is placed 5 to 60 years after the death and capped at 1996, so that no
            // plaque lies in the future of the text. A death in 1930 plus 20 gives 1950; a death
            // in 1960 plus 50 would be 2010 and becomes 1996.
            article.Add(0, 1).Item("  · ",
                                   "Emléktábla " + person.name + " " + person.occupation +
                                       " szülőházán (" + std::to_string(person.born) + "-" +
                                       std::to_string(person.died) + "), avatták " +
                                       YearIn(std::min(1996, person.died + rng.Range(5, 60))) + ".",
                                   4);
        }
        // About seven villages in ten have a cross. Its kind is picked separately and placed in
        // front of the template, while its location is chosen by the group inside it. The explicit
        // std::string makes the picked word joinable with + to the literal that follows.
        if (rng.Chance(70)) {
            article.Add(0, 2).Item(
                "  · ",
                Expand(std::string(rng.Pick({"Kőkereszt", "Feszület", "Útszéli kereszt"})) +
                           " a falu [bejáratánál|határában|temetőjében], állíttatta " +
                           AnyName(rng, 1840) + " " + YearIn(rng.Range(1850, 1910)) + ".",
                       vars, rng),
                4);
        }
        // Place 0 gets this monument without a draw, because the || stops at its first operand;
        // other places have a chance of 35 percent. Since it is the last decision for the place,
        // the skipped draw has no effect on other text.
        if (place == 0 || rng.Chance(35)) {
            article.Add(0, 3).Item("  · ",
                                   Expand("1848-as emlékmű [kopjafa|emlékkő] formájában; a "
                                          "község a forradalom 150. évfordulójára, 1998 "
                                          "tavaszára állíttatja fel.",
                                          vars, rng),
                                   4);
        }
    }
    AddFooter(article, entry, {"B2-02-09.TXT", "B2-02-11.TXT", "B2-08-03.TXT"});
    return article;
}

// Gathers the writers from the lists of notable people, village by village, and then prints a few
// fixed poems. It uses no random generator of its own, so its content comes from the people data
// and the poem table.
Article Literature(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Opening(article, entry,
            "A Kárva-völgy szülöttei között költők, írók és újságírók is akadnak; a völgy "
            "tája, falvai és emberei több regény és versciklus ihletője voltak. Az alábbiakban "
            "a völgyhöz kötődő írókat mutatjuk be, és közlünk néhány verset is a Kárva-völgyi "
            "Hírmondó régi számaiból.",
            false);
    for (int place = 0; place < kPlaceCount; ++place) {
        for (const Person& person : NotablesOf(place)) {
            // The occupation is searched for parts of words, so compounds count as well:
            // \"újságíró\" passes because it contains \"író\". Teachers are let through along with
            // the authors. The comparison is byte by byte and sensitive to case, so an occupation
            // written with a capital first letter would be skipped unless another of the words
            // matches.
            if (person.occupation.find("költő") == std::string::npos &&
                person.occupation.find("író") == std::string::npos &&
                person.occupation.find("tanító") == std::string::npos)
                continue;
            // The life dates depend on whether a death year is known: 1893 and 1961 give
            // \"1893-1961\", while a death year of 0 gives an open \"1931 -\". The first literal
            // is wrapped in std::string so that the following + operations join text instead of
            // working on pointers.
            article.Add(1, 0).Item(
                Coloured(2, person.name) + " ",
                std::string("(") + PlaceAt(place).name + ", " + std::to_string(person.born) +
                    (person.died ? "-" + std::to_string(person.died) : std::string(" -")) + ") " +
                    person.occupation + ". " + person.deeds,
                2);
        }
    }
    // A poem kept as separate verse lines, because its line breaks are part of the text. The
    // author string already includes the year and is printed unchanged.
    struct Poem {
        const char* title;
        const char* author;
        std::vector<const char*> lines;
    };
    static const std::vector<Poem> kPoems = {
        {"A Kárva partján",
         "Harmat Géza (1903)",
         {"Lassan folyik a Kárva, csendes, szürke víz,", "fűzek hajolnak rá, mint régi, hű barát,",
          "a malom kerekén a hab még most is visz", "egy elfeledett nyár aranyló sugarát.", "",
          "Itt nőttem fel, e parton, tarló és rét között,",
          "itt tanultam meg, mit ér a kenyér, a só,", "és bárhová vetett a sors, a messzi köd,",
          "ez a víz szól álmomban: maradj, ez a jó."}},
        {"Szüret Ormoson",
         "Kántor Ilona (1958)",
         {"Csörög a puttony, nevet a lány,", "mustos a csizma, piros a szám,",
          "a domb fölött ül a délután,", "és hallgatja, mit dalol a prés."}},
        {"Téli este",
         "Fodor Antal (1971)",
         {"Hó hull a völgyre, hallgat a határ,", "a kémény füstje kék fonál az égen,",
          "a tornác alján alszik a szamár,", "s a nagyanyám mesél, mint hajdanában, régen."}},
    };
    for (const Poem& poem : kPoems) {
        Block& block = article.Heading(poem.title, 1, 1);
        // Verses are written with Line, one call for each, so that the breaks in the table are
        // kept; passing them to Prose as one text would give that up. Six spaces set them in from
        // the surrounding text.
        for (const char* line : poem.lines) block.Line("      " + std::string(line));
        // The author is padded on the left to a width of 60, so names of different lengths end at
        // the same position below the poem. This is a fixed width, unlike the signatures in
        // Legends, which follow the screen width.
        block.Line(PadLeft(poem.author, 60));
    }
    AddFooter(article, entry, {"B2-08-05.TXT", "B2-09-11.TXT"});
    return article;
}

// Puts fixed chapters on building methods in front of a generated list of old houses. The
// generator is used only for the list, so the chapters can be edited, added or reordered without
// changing which houses appear.
Article Architecture(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    Opening(article, entry,
            "A völgy falvainak régi házai a XIX. század második felében és a XX. század "
            "elején épültek: vályogból vagy kőből rakott, fehérre meszelt, nádfedeles vagy "
            "cserepes hosszúházak, utcára néző oromfallal és az udvar felől tornáccal. A "
            "hatvanas-hetvenes évek kockaházai sok régi házat kiszorítottak, de a tájházak és a "
            "gondos gazdák ma is őrzik a régi formákat.",
            false);
    static const std::vector<std::pair<const char*, const char*>> kChapters = {
        {"A ház beosztása",
         "A hosszúház három helyiségből állt: az utcai tisztaszobából, a középső "
         "konyhából a kemence szájával és a hátsó kamrából. A tisztaszobában állt a "
         "tulipános láda, a vetett ágy a magasra rakott párnákkal, az asztal a sarokpaddal; "
         "itt fogadták a vendégeket és tartották a családi ünnepeket. A mindennapi élet a "
         "konyhában és a hátsó szobában zajlott."},
        {"Falak és tetők",
         "A falakat a völgy déli részén vályogból vagy döngölt földből, északon kőből "
         "rakták. A tetőt régen nádból vagy zsúpból kötötték, a XX. század elejétől "
         "cserép került rájuk. Az oromfalat deszkával borították, és fűrészelt díszekkel, "
         "napsugaras mintával ékesítették."},
        {"A tornác",
         "A tornác a ház udvari oldalán végighúzódó fedett folyosó, faoszlopokkal vagy "
         "falazott pillérekkel. Nyáron itt dolgoztak, pihentek, itt száradt a paprika és a "
         "kukorica. A módosabb gazdák házán az oszlopokat faragással díszítették."},
        {"Melléképületek",
         "A porta hátsó részén állt az istálló, az ól, a góré, a pajta és a szín; a "
         "szőlővidéken a présház és a pince. A pincéket a domboldalba vájták, "
         "boltozatukat téglából rakták, homlokzatukat egyszerű oromfal díszíti."},
    };
    for (const auto& [title, text] : kChapters) article.Heading(title, 1, 0).Prose(text);
    article.Heading("Nevezetes régi házak", 1, 0);
    for (int place = 0; place < kPlaceCount; ++place) {
        Vars vars;
        SetPlaceVars(vars, place);
        // Every village gets at least one house and at most three. Houses are drawn independently,
        // so two of them in the same village can share a street.
        int count = rng.Range(1, 3);
        for (int k = 0; k < count; ++k) {
            std::vector<std::string> streets = StreetsOf(place);
            // Below is given the number of streets, so the index runs from 0 to one less than
            // that. A place must therefore have at least one street. The casts are needed because
            // Below works with int while vector sizes and indices are size_t.
            std::string street =
                streets[static_cast<size_t>(rng.Below(static_cast<int>(streets.size())))];
            // The second argument is 0 for the first house, 2 for the second and 3 for the third;
            // 1 does not occur. Village, street and number are joined on outside the Sentence
            // call, so just the description is treated as a template. Its six groups have 3, 3, 6,
            // 2, 3 and 4 alternatives, which allows 1296 different descriptions. The building
            // years carry their endings inside the group, so no YearIn call is needed.
            article.Add(0, k == 0 ? 0 : 1 + k)
                .Item("  · ",
                      std::string(PlaceAt(place).name) + ", " + street + " " +
                          std::to_string(rng.Range(1, 60)) + ".: " +
                          Sentence(
                              "[tornácos|oszlopos tornácú|kontyolt tetős] [parasztház|gazdaház|"
                              "kúria], épült "
                              "[1861-ben|1874-ben|1889-ben|1902-ben|1910-ben|1925-ben]. "
                              "[Homlokzatán|Oromfalán] [napsugaras díszítés|fűrészelt deszkadísz|"
                              "a gazda nevének kezdőbetűje] látható. [Ma tájház.|Gondosan "
                              "felújították.|Helyreállításra vár.|Műemlék jellegű.]",
                              vars, rng),
                      4);
        }
    }
    AddFooter(article, entry, {"B2-08-02.TXT", "B2-08-06.TXT"});
    return article;
}

}  // namespace

// The one function visible outside this source, through which all the articles above are reached.
// It selects a builder by the entry's position in the section and returns the finished article by
// value. The requested size is accepted but has no influence here, so the same entry and index
// lead to the same call whatever size is passed.
Article CultureArticle(const Entry& entry, int index, uint32_t size) {
    (void)size;
    // The numbers must match the order of the section's entries in the catalogue; swapping two
    // entries there without changing the cases would put the wrong text under a title, because the
    // title comes from the entry and the body from the index. Architecture is the tenth article,
    // index 9, and as the default it also receives any value outside 0 to 8, including negative
    // ones.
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
        default: return Architecture(entry);
    }
}

}  // namespace karvonel::demo::text
