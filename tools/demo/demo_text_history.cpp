// Section 2: local history. Each article has its own chapters of prose and a data appendix
// of the kind that local historians publish: registers, name lists, tables, chronologies.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// One chapter of an article: a heading and a single paragraph. HistoryArticle walks the chapters
// of the chosen topic in order, gives the heading to Article::Heading and runs the text through
// Sentence with the article's own generator, so the final wording is settled while the article is
// built and not in this table.
struct Chapter {
    // Goes to Article::Heading as written, without passing through Sentence, so a [a|b] choice has
    // no place here.
    const char* heading;
    // One option is taken from a group such as [a|b]. Nothing ties one group to another, so all
    // combinations within a paragraph have to read well together. Letters outside the brackets
    // join whichever option wins: "[határjáró|adomány]levél" gives határjárólevél or adománylevél,
    // so an ending left outside must suit both.
    const char* text;  // a phrase template
};

// The written part of one article. A topic carries no number of its own: its position in kTopics
// is what links it to an entry, to the matching case in Appendix and to the number in the
// "B2-02-NN.TXT" names that RelatedHistory builds.
struct Topic {
    // Passed to Prose unexpanded, unlike the chapter texts, so it holds plain sentences with no
    // [a|b] groups.
    const char* intro;
    // May be empty, as it is for the chronology. HistoryArticle then goes straight from the
    // introduction to the appendix.
    std::vector<Chapter> chapters;
};

// The chapters of the twenty articles, in the order of their entries.
const std::vector<Topic>& Topics() {
    // Built on the first call and kept for the life of the program, so callers get a reference and
    // the strings are not copied per article. Order is the key here: a topic inserted in the
    // middle moves all later ones away from their case in Appendix. A change in the number of
    // topics also touches the 0 to 19 limits in HistoryArticle and RelatedHistory.
    static const std::vector<Topic> kTopics = {
        // 00 archaeology
        {"A Kárva-völgy régészeti kutatása a XIX. század végén kezdődött, amikor a vasút "
         "építésekor Alsókárva határában bronzkori urnasírokra bukkantak. Azóta a völgy "
         "csaknem minden falujának határából kerültek elő leletek: a legrégebbiek hétezer "
         "évesek, a legfiatalabbak a középkori falvak nyomai.",
         {{"A kőkor és a rézkor",
           "A völgy első földművelői az újkőkorban, [mintegy hétezer éve|Kr. e. 5500 körül] "
           "telepedtek meg a Kárva teraszain. [Házaik|Cölöpszerkezetes házaik] nyomait, "
           "[vonaldíszes edényeik|díszített edényeik] cserepeit és [csiszolt kőbaltáikat|"
           "kőeszközeiket] [Malomszeg|Kőhíd] és [Jegenyés|Irtványos] határában tárták fel. A "
           "rézkorból [egy teljes temető|néhány zsugorított sír] ismert [Ormos|Dombszeg] "
           "mellől."},
          {"A bronzkor kincsei",
           "A bronzkor a völgy legjobban kutatott korszaka. [Az urnamezős kultúra|A késő "
           "bronzkori népesség] [népes falvai|települései] sűrűn sorakoztak a patak mentén; "
           "[1912-ben|1936-ban] [egy szántó gazda|a földmérők] Felsőkárva határában [egy "
           "kincsleletet|bronz kardokat, sarlókat és karpereceket rejtő edényt] találtak, amely "
           "ma a Kárva-völgyi Múzeum [legbecsesebb|legismertebb] darabja."},
          {"Kelták, rómaiak, népvándorlás",
           "A vaskorban kelta törzsek éltek a völgyben; [fazekaskorongon készült edényeik|"
           "ezüstpénzeik] [Somosd|Nyírkút] és [Berekszó|Hársfalva] határából kerültek elő. A "
           "római korban a terület a birodalom határán kívül esett, a szarmaták lakták. A "
           "népvándorlás korából [egy avar temető|avar kori sírok] ismert [Kisberek|Lápos] "
           "mellől, [lószerszámokkal és övveretekkel|gazdag mellékletekkel]."},
          {"A honfoglalók",
           "A honfoglaló magyarok [sírjait|temetőjét] [1958-ban|1971-ben] tárták fel a "
           "Várdomb lábánál: [a lovas temetkezések|a lószerszámos sírok] és [egy ezüst "
           "tarsolylemez|az íjcsontok és nyílhegyek] arról tanúskodnak, hogy [a völgy "
           "már a X. században|a X. század elején már] [fontos|lakott] hely volt."}}},
        // 01 Árpád age
        {"Az Árpád-kor évszázadaiban alakult ki a Kárva-völgy településhálózata: a mai "
         "falvak többsége a XIII-XIV. század okleveleiben tűnik fel először. A völgy birtokosai "
         "a király, a kárvai prépostság és néhány nemzetség voltak; a falvak temploma körül "
         "kis, néhány tucat házból álló telepek sorakoztak.",
         {{"Az első oklevelek",
           "Karvonel nevét először egy 1247-es [határjáró|adomány]levél említi, amelyben IV. "
           "Béla a tatárjárás után [megerősítette|újraadományozta] a prépostság birtokait. "
           "[Az oklevél|A határleírás] [halmokat, keresztfákat és patakokat|a Kárva gázlóit "
           "és a régi határjeleket] sorol fel, amelyek közül [néhány|több] ma is "
           "azonosítható."},
          {"A prépostság",
           "A kárvai [Szent Mihály-|premontrei] prépostság [a XII. század végén|1190 körül] "
           "alakult a Várdomb alatt. [A prépostság|A szerzetesek] [hiteleshelyként|"
           "oklevéladó helyként] is működtek: [itt írták|itt pecsételték meg] a környék "
           "birtokügyeinek okleveleit, [ezért|így] a völgy középkori történetéről [sokat|"
           "rengeteget] tudunk."},
          {"Falvak és templomok",
           "A pápai tizedjegyzék (1332-1337) szerint a völgyben [tizennégy|tizenhat] "
           "plébánia működött. [A templomok|A falusi templomok] [többsége|nagy része] kicsi, "
           "[egyhajós|félköríves szentélyű] épület volt; közülük [a kárvaszentmártoni|egyedül "
           "a Szent Márton-templom] őrizte meg [középkori|gótikus] formáját."},
          {"A tatárjárás",
           "1241 tavaszán a tatárok [végigpusztították|felégették] a völgyet. [A krónikák|A "
           "hagyomány] szerint a lakosság [a Bükkös-tető erdeibe|a Várdomb sáncai mögé] "
           "menekült; [a falvak|a települések] [egy része|jó része] elpusztult, és [csak "
           "évtizedek múlva|lassan] népesült be újra."}}},
        // 02 castle
        {"A Várdomb a Kárva-völgy legjellegzetesebb pontja: a város fölött emelkedő, "
         "meredek oldalú dombon a XIII. század végén épült vár háromszáz évig uralta a völgyet. "
         "Ma csak a falmaradványok és a sáncok jelzik a helyét, de a régészeti kutatások "
         "sokat elárultak egykori lakóiról.",
         {{"Az építés",
           "A várat [a tatárjárás után|1270 körül] [a Kárvai nemzetség|a király engedélyével "
           "a prépost] építtette. [Az első vár|A korai erősség] [egy kőtorony és "
           "palánkfal|öregtorony és kőfal] volt; [a XV. században|Hunyadi Mátyás idején] "
           "[kibővítették|külső falövvel és bástyákkal erősítették meg]."},
          {"Urai",
           "A vár [a XIV. századtól|1387-től] [a Rozsnyai család|királyi várnagyok] kezén "
           "volt, [majd|később] [zálogként|adományként] [a Berényiek|a Dévayak] "
           "birtokába került. [A várhoz|Az uradalomhoz] [a völgy tizenkét|huszonegy] "
           "faluja tartozott."},
          {"Ostromok",
           "A törökök [1552-ben|1566-ban] [ostrom alá vették|megtámadták] a várat; a "
           "védők [három hétig|tizenkét napig] tartották magukat, [majd|végül] [szabad "
           "elvonulás fejében|a felmentő sereg elmaradása miatt] feladták. [A vár|Az "
           "erősség] [ezután|1596-ig] török kézen volt, [majd|végül] [a felszabadító "
           "háborúban|1686-ban] [elpusztult|felrobbantották]."},
          {"A romok",
           "A vár köveit [a XVIII. században|az újjáépítés idején] [a város lakói|a "
           "karvoneliek] [széthordták|házépítéshez használták]. [A régészeti feltárás|A "
           "feltárás] [1962-ben|1978-ban] kezdődött, és [azóta|1994-ig] [a falak|a "
           "kapu és a torony alapjai] [nagy részét|egy részét] [kiszabadították|"
           "helyreállították]."}}},
        // 03 Turkish era
        {"A török hódoltság másfél évszázada a völgy történetének legsötétebb korszaka. A "
         "falvak egyszerre két urat szolgáltak: a töröknek és a magyar földesúrnak is "
         "adóztak, a portyázó csapatok pedig mindkét oldalról fosztogattak.",
         {{"A hódoltság kezdete",
           "[Buda eleste (1541) után|1552-től] a völgy [a török és a magyar végvárak "
           "közötti|a két világ határán fekvő] senki földjévé vált. [A falvak|A lakosok] "
           "[hódoltsági|kettős] adózásba kényszerültek, [és sok helyen|sok faluban] "
           "[elnéptelenedtek a házak|elmenekült a lakosság]."},
          {"A defterek tanúsága",
           "A török adóösszeírások, a defterek, [pontosan|névről névre] számba vették az "
           "adózókat. [Az 1570-es|Egy 1590-es] defter szerint a völgy [tizenhat|tizenkilenc] "
           "lakott falujában összesen [alig háromszáz|mintegy négyszáz] adózó ház volt; "
           "[a többi falu|a falvak egyharmada] pusztaként szerepel."},
          {"Menekülés és visszatérés",
           "[A lakosság|A jobbágyok] [a Bükkös-tető erdeibe|a mocsarakba] menekült, [és "
           "ha|amikor] a veszély elmúlt, visszatért. [Sok|Több] faluban [a templom|a "
           "templom erődített kerítése] volt az utolsó menedék."},
          {"A felszabadulás",
           "Buda visszafoglalása (1686) után [a török csapatok|az utolsó török őrségek] "
           "[elhagyták|kivonultak] a völgyből. [A háborúk végére|1690-re] [a völgy|a "
           "terület] [szinte lakatlanná|csaknem néptelenné] vált; [az újratelepítés|az "
           "újjáépítés] [évtizedekig tartott|a XVIII. század első felét kitöltötte]."}}},
        // 04 Rákóczi
        {"A Rákóczi-szabadságharc (1703-1711) idején a Kárva-völgy a kuruc hadak fontos "
         "felvonulási területe volt. A völgy falvaiból sokan álltak Rákóczi zászlaja alá, és "
         "a harcok emlékét számos helyi hagyomány őrzi.",
         {{"A felkelés",
           "1703 [nyarán|őszén] [a kuruc csapatok|Bercsényi Miklós hadai] [elérték|"
           "birtokba vették] a völgyet. [A karvoneli|A völgyi] [jobbágyok|hajdúk] [tömegesen|"
           "százával] [csatlakoztak|álltak be] a felkelőkhöz, [a céhek|a város] pedig "
           "[posztóval és fegyverrel|élelemmel és lovakkal] látta el a sereget."},
          {"Csaták a völgyben",
           "[1706-ban|1708 tavaszán] [a labanc csapatok|a császári sereg] [betört|"
           "előrenyomult] a völgybe; [a Kőhíd melletti|a malomszegi] [ütközetben|"
           "csatározásban] [a kurucok visszaverték|a kurucok megállították] [őket|a "
           "támadókat]. [A hagyomány szerint|A néphagyomány úgy tartja, hogy] [egy kuruc "
           "kapitány|a kuruc vezér] [a Kárva gázlóján|az éj leple alatt] [menekítette ki|"
           "vezette át] [csapatát|embereit]."},
          {"A szatmári béke után",
           "A szatmári béke (1711) után [a kuruc vitézek|a hazatérő katonák] [nagy része|"
           "többsége] [amnesztiát kapott|visszatért falujába]; [néhányan|többen] "
           "[bujdosni kényszerültek|Lengyelországba menekültek]. [Az uradalmak|A "
           "birtokok] [új urakhoz kerültek|gazdát cseréltek]."}}},
        // 05 resettlement
        {"A török kiűzése után a völgy falvai szinte üresen álltak. A XVIII. század első "
         "felében a földesurak telepesek hívásával, adómentesség ígéretével népesítették be "
         "újra a falvakat; az 1715-ös és 1720-as országos összeírás névről névre felsorolja a "
         "visszatért és az újonnan érkezett családfőket.",
         {{"A telepítés",
           "[A Berényi grófok|A földesurak] [a Felvidékről|Nógrádból és Hontból] [magyar "
           "jobbágyokat|szlovák és magyar családokat], [a Rajna-vidékről|Németországból] "
           "[német telepeseket|sváb családokat] [hívtak|telepítettek] a völgybe. A "
           "telepesek [három-hat évi|néhány évi] [adómentességet|szabadságot] kaptak."},
          {"Az összeírások",
           "Az 1715-ös összeírás [a völgy huszonkét|a völgy mindössze tizenkilenc] "
           "lakott helyén [alig ötszáz|mintegy hatszáz] adózó háztartást talált; 1720-ra "
           "[ez a szám|számuk] [csaknem megkétszereződött|másfélszeresére nőtt]. Az "
           "összeírók [a családfők neve mellett|a nevek mellé] [a szántó és a rét "
           "nagyságát|az igásállatok számát] is feljegyezték."},
          {"Az úrbérrendezés",
           "Mária Terézia 1767-es úrbéri rendelete [egységesítette|szabályozta] a "
           "jobbágyok terheit. [A völgyben|A falvakban] [az összeírók|a biztosok] "
           "[1768 és 1772 között|1770 körül] [jegyezték fel|vették számba] a "
           "jobbágytelkeket; [egy egész telek|egy teljes telek] [huszonkét|huszonnégy] hold "
           "szántóból és [nyolc|tíz] kaszás rétből állt."}}},
        // 06 guilds
        {"Karvonel a XVI. századtól a völgy iparos központja volt. Mesterei céhekbe "
         "tömörültek, amelyek szabályozták a tanonc- és legényévet, a mesterremeket, az árakat "
         "és a vásári rendet; a céhládák, pecsétek és céhlevelek egy része ma a Kárva-völgyi "
         "Múzeumban látható.",
         {{"A céhek alapítása",
           "A legrégebbi karvoneli céh, a [csizmadiáké|vargáké], [1563-ban|1598-ban] kapott "
           "[privilégiumot|céhlevelet]; [a XVII-XVIII. században|a következő két "
           "évszázadban] [tizenegy|tizenhárom] további céh alakult. [A mesterek|A céhes "
           "iparosok] [a város lakóinak|a polgárok] [csaknem harmadát|közel egynegyedét] "
           "tették ki."},
          {"Tanonc, legény, mester",
           "[A tanonc|Az inas] [három-négy évig|négy évig] tanult mesterénél, [majd|azután] "
           "legényként [vándorútra indult|bejárta az országot]. Mester csak az lehetett, aki "
           "[elkészítette a mesterremeket|remeket készített], [megfizette a céh "
           "díját|lakomát adott a céhnek], és [karvoneli polgárjogot|polgárjogot] nyert."},
          {"A vásárok",
           "[Az országos vásárokon|A négy országos vásáron] [a céhek|a mesterek] [külön "
           "sátorsorban|a maguk helyén] árultak; [idegen|más városbeli] mesterek csak "
           "[meghatározott|szigorúan szabályozott] feltételekkel árulhattak. [A céhek|A "
           "céhbeliek] [1872-ig|a céhrendszer megszüntetéséig (1872)] őrizték "
           "kiváltságaikat."}}},
        // 07 1848
        {"1848 tavaszán a forradalom híre néhány nap alatt végigfutott a Kárva-völgyön. A "
         "falvakban nemzetőrség alakult, Karvonelen népgyűlés ünnepelte a márciusi "
         "törvényeket, a szabadságharc során pedig a völgy fiai közül sokan harcoltak a "
         "honvédseregben.",
         {{"A márciusi napok",
           "[Március 19-én|Március 20-án] [a karvoneli piactéren|a Fő téren] népgyűlést "
           "tartottak; [a jegyző|a városi tanács] [felolvasta|kihirdette] a tizenkét pontot, "
           "[a polgárok|a lakosok] [kokárdát tűztek|nemzeti színű szalagot tűztek] "
           "[kalapjukra|mellükre]. [Április elején|Áprilisban] megalakult a nemzetőrség."},
          {"A nemzetőrség és a honvédség",
           "[A völgy|A falvak] [összesen|mintegy] [hétszáz|nyolcszáz] nemzetőrt állított ki; "
           "[a karvoneli zászlóalj|a karvoneli század] [1848 őszén|szeptemberben] "
           "[a délvidéki|a dunántúli] harcokba vonult. [A honvédseregben|A honvédek között] "
           "[sokan|többen] [tiszti rangig|századosi rangig] emelkedtek."},
          {"A bukás után",
           "A világosi fegyverletétel után [a volt honvédek|a szabadságharc katonái] közül "
           "[többeket besoroztak|sokakat büntetésből besoroztak] a császári hadseregbe, "
           "[mások|néhányan] [bujdostak|várfogságot szenvedtek]. [A karvoneli temetőben|A "
           "temetőkben] [több honvédsír|honvédsírok] őrzik [emléküket|a szabadságharc "
           "emlékét]."}}},
        // 08 railway
        {"A kárvavölgyi szárnyvonal 1887. október 1-jén nyílt meg. A vasút alapjaiban "
         "változtatta meg a völgy életét: a gabona, a bor és a fa gyorsan eljutott a "
         "piacokra, a városba járó munkások és diákok pedig naponta utazhattak.",
         {{"Az építés",
           "[A vasút építését|A vonal építését] [a völgy birtokosai|a megye és a "
           "földbirtokosok] [1883-ban|1884-ben] [kezdeményezték|határozták el]. [A "
           "munkálatok|Az építkezés] [1885 tavaszán|1886-ban] kezdődtek; [a töltéseket|a "
           "földmunkát] [több száz|mintegy hatszáz] kubikos [végezte|ásta], [a hidakat|a "
           "Kárva-hidat] [felsőkárvai kőből|vasból] építették."},
          {"Állomások és forgalom",
           "A [harmincnyolc|negyvenegy] kilométeres vonalon [kilenc|tíz] állomás és megállóhely "
           "épült. [Az első években|A századfordulón] [naponta három|naponta két] "
           "vonatpár közlekedett; [a teherforgalom|a szállítmányok] [zömét|nagy részét] [a "
           "gabona és a fa|a cukorrépa és a bor] adta."},
          {"A vasút ma",
           "[A vonal|A szárnyvonal] [a hetvenes években|1974-ben] [a megszüntetés|a "
           "bezárás] [szélére került|veszélyébe került], de [a völgy tiltakozására|a "
           "lakosság kérésére] megmaradt. [Ma|Jelenleg] [naponta hét|naponta nyolc] "
           "személyvonat közlekedik rajta."}}},
        // 09 WWI
        {"Az első világháború (1914-1918) a Kárva-völgy minden családját érintette. A völgy "
         "falvaiból mintegy kétezer férfi vonult be; közülük több mint hétszázan nem tértek "
         "haza. Az alábbi névsort a hősi emlékművek tábláiból, az egyházi anyakönyvekből és "
         "a hadisír-nyilvántartásokból állítottuk össze.",
         {{"A bevonulás",
           "[1914. július végén|A mozgósítás napjaiban] [a völgy férfiai|a behívottak] "
           "[a karvoneli állomásról|Alsókárváról] [indultak|vonultak] [a "
           "gyülekezőhelyekre|ezredeikhez]. [A legtöbben|A völgyiek nagy része] a "
           "[10. honvéd|60. gyalog]ezredben szolgált."},
          {"A frontokon",
           "[A völgy katonái|A völgyiek] [Szerbiában, Galíciában és az Isonzónál|az orosz és "
           "az olasz fronton] harcoltak. [A legtöbben|A legsúlyosabb veszteségek] [1915-ben|"
           "1916-ban] [estek el|érték őket], [a Kárpátokban és Doberdónál|Gorlicénél és az "
           "Isonzónál]. [Sokan|Többszázan] [orosz hadifogságba kerültek|fogságba estek], "
           "[ahonnan|és onnan] [csak 1920-21-ben|évek múlva] tértek haza."},
          {"Az emlékművek",
           "[A hősi emlékműveket|Az emlékműveket] [1924 és 1930 között|a húszas években] "
           "[állították|emelték] [szinte minden faluban|a falvak többségében], [a lakosság "
           "adományaiból|közadakozásból]."}}},
        // 10 interwar
        {"A két világháború közötti két évtized a trianoni békeszerződés okozta sokkal "
         "kezdődött, és a gazdasági válság nehéz éveivel folytatódott. A völgyben mégis "
         "élénk egyesületi élet, iskolaépítések és a földreform jelezték a változásokat.",
         {{"A földreform",
           "[Az 1920-as Nagyatádi-féle|A húszas évek] földreform [során|idején] [a "
           "völgyben|a falvakban] [mintegy kétezer|több mint kétezer] holdat [osztottak "
           "ki|juttattak] [a hadirokkantaknak, özvegyeknek és nincsteleneknek|a "
           "földnélkülieknek]; [a juttatott|a kiosztott] [parcellák|földek] [azonban|de] "
           "[kicsik|aprók] voltak."},
          {"Egyesületek, iskolák",
           "[Ekkor|A húszas-harmincas években] alakult [a völgy legtöbb|sok] "
           "[olvasóköre|gazdaköre], [dalárdája|levente egyesülete] és [sportkörre|"
           "sportegyesülete]; [a Klebelsberg-féle|az állami] iskolaépítési program "
           "[keretében|során] [kilenc|tizenegy] új [tanyasi és falusi|népiskola] épült."},
          {"A válság évei",
           "Az 1929-es világgazdasági válság [a völgyet is|a völgy gazdáit is] "
           "[súlyosan|keményen] sújtotta: [a gabona ára|a búza ára] [a felére|harmadára] "
           "esett, [sok gazda|sokan] [eladósodott|elvesztette földjét]. [A "
           "munkanélküliek|Az ínségesek] [ínségmunkán|közmunkán] [építették|javították] "
           "[az utakat|a Kárva gátjait]."}}},
        // 11 WWII
        {"A második világháború a völgy lakosságának minden rétegét sújtotta. A fronton "
         "elesett katonák mellett a polgári lakosság is súlyos áldozatot hozott, 1944 őszén "
         "pedig a front is átvonult a völgyön. A névsorban az elesett katonák és a háború "
         "polgári áldozatai szerepelnek.",
         {{"A fronton",
           "[A völgy katonái|A völgyiek] [1941 nyarától|1942-től] [a keleti fronton|a "
           "Szovjetunióban] harcoltak; [a 2. magyar hadsereg|a doni hadsereg] [1943. januári|"
           "a Don-kanyarban elszenvedett] [katasztrófájában|vereségében] [a völgyből|"
           "közülük] [több százan|sokan] [estek el|tűntek el]."},
          {"A front átvonulása",
           "1944 [novemberében|decemberében] [a front|a harcok] elérte a völgyet. [A "
           "hidakat|A Kárva hídjait] [a visszavonuló csapatok|a német utóvédek] "
           "[felrobbantották|aláaknázták]; [Karvonelért|a városért] [három napig|egy hétig] "
           "folytak a harcok."},
          {"Az áldozatok emléke",
           "[A második világháború áldozatainak|Az áldozatok] [nevét|névsorát] [csak 1989 "
           "után|a rendszerváltás után] [vésték fel|írhatták fel] az emlékművekre; [a "
           "névsor|a lista] [ma sem teljes|kiegészítésre vár]."}}},
        // 12 land reform and co-operatives
        {"Az 1945-ös földreform és a termelőszövetkezetek megszervezése két évtized alatt "
         "gyökeresen átalakította a völgy birtokviszonyait. A nagybirtok eltűnt, a "
         "parasztgazdaságok előbb önállóak lettek, majd a szövetkezetekbe olvadtak.",
         {{"A földosztás",
           "[1945 tavaszán|1945 márciusában] [a falvakban|a községekben] földigénylő "
           "bizottságok alakultak. [A völgyben|A völgy területén] [mintegy tizennégyezer|"
           "több mint tizenkétezer] holdat [osztottak ki|juttattak] [a cselédek, "
           "napszámosok és törpebirtokosok|az igénylők] között; [egy-egy család|az "
           "újgazdák] [átlagosan öt-hat|négy-hét] holdat kapott."},
          {"A beszolgáltatás évei",
           "[Az ötvenes évek elején|1950 és 1953 között] [a kötelező beszolgáltatás|a "
           "beadási kötelezettség] [nyomasztó terhe|súlyos terhei] alatt [sok gazda|sokan] "
           "[feladta|felajánlotta] földjét. [A kuláklistára került|A kuláknak "
           "nyilvánított] [gazdákat|családokat] [meghurcolták|zaklatták]."},
          {"A szövetkezetek",
           "[Az első termelőszövetkezetek|Az első csoportok] [1949-ben|1950-ben] alakultak, "
           "[de a nagy szervezés|a tömeges szervezés] [1959 és 1961 telén|1959-61-ben] "
           "zajlott. [A hetvenes években|1970 és 1977 között] [a szövetkezetek|a kis "
           "szövetkezetek] [összeolvadtak|egyesültek]."}}},
        // 13 1956
        {"1956 októberének és novemberének eseményei a Kárva-völgyben is mély nyomot "
         "hagytak. Karvonelen és több faluban nemzeti bizottság alakult, a forradalom leverése "
         "után pedig a megtorlás a völgy lakóit sem kímélte.",
         {{"A forradalom napjai",
           "[Október 25-én|Október 26-án] [a karvoneli gimnázium diákjai|a karvoneli "
           "fiatalok] [tüntetést szerveztek|felvonultak] a Fő téren. [A tüntetők|A tömeg] "
           "[ledöntötték|eltávolították] [a vörös csillagot|a szovjet emlékművet] [a "
           "tanácsházáról|a térről]; [másnap|néhány nap múlva] megalakult a városi nemzeti "
           "bizottság."},
          {"A nemzeti bizottságok",
           "[A falvakban|A völgy tizenkilenc falujában] [forradalmi|nemzeti] bizottságok "
           "[vették át|irányították] [a közigazgatást|a helyi ügyeket]; [a legtöbb|sok] "
           "helyen [a tanácselnököt|a régi vezetőket] [leváltották|elküldték], [de|és] "
           "[vérontás|erőszak] [nem történt|nem fordult elő]."},
          {"A megtorlás",
           "[November 4. után|A szovjet beavatkozás után] [a nemzeti bizottságok tagjait|a "
           "forradalom helyi vezetőit] [letartóztatták|bíróság elé állították]; [többen|"
           "sokan] [börtönbüntetést kaptak|internálták őket], [a fiatalok közül|mások] "
           "[nyugatra menekültek|elhagyták az országot]."}}},
        // 14 council era
        {"1950-től 1990-ig a községi és városi tanácsok irányították a völgy településeit. "
         "Ezekben az évtizedekben épült ki a villany- és vízhálózat, ekkor épültek a "
         "művelődési házak és az új iskolák, de a körzetesítés sok falut megfosztott önálló "
         "intézményeitől.",
         {{"A tanácsok",
           "[Az 1950-es tanácstörvény|Az első tanácsválasztás (1950)] [után|nyomán] [a "
           "völgy minden faluja|minden község] önálló tanácsot kapott; [a tanácselnököket|"
           "az elnököket] [a párt jelölte ki|felülről nevezték ki]. [1970 után|A hetvenes "
           "években] [a kis falvak|a kisebb községek] [közös tanácsba kerültek|"
           "társközséggé váltak]."},
          {"Beruházások",
           "[A hatvanas-hetvenes években|1960 és 1980 között] [épült ki|készült el] [a "
           "villanyhálózat|a törpevízművek hálózata] [a völgy utolsó falvaiban is|minden "
           "faluban], [és|valamint] [szilárd burkolatot kaptak|aszfaltozták] [a "
           "bekötőutakat|az utakat]. [Karvonelen|A városban] [új kórházszárny|"
           "lakótelep], [gimnázium|sportcsarnok] és [áruház|művelődési központ] épült."},
          {"A körzetesítés",
           "[A hetvenes években|1974 és 1979 között] [a kis falvak iskoláit|a kisiskolákat] "
           "[bezárták|megszüntették], [a gyermekeket|a tanulókat] [körzeti iskolákba|"
           "Karvonelre] [buszoztatták|vitték]. [Ez|A körzetesítés] [sok falu|a kis falvak] "
           "[elnéptelenedését|elöregedését] [gyorsította|siettette]."}}},
        // 15 rendszerváltás
        {"1988 és 1994 között a völgy települései is átélték a rendszerváltás izgalmas "
         "éveit: megalakultak az új pártok és egyesületek, 1990-ben szabad választásokon "
         "választották meg az önkormányzatokat, és a szövetkezetek átalakulása új "
         "gazdálkodókat hozott.",
         {{"Az új pártok",
           "[1988 őszén|1989 tavaszán] [Karvonelen|a városban] [megalakult|létrejött] "
           "[az első ellenzéki kör|a Magyar Demokrata Fórum helyi szervezete]; [hamarosan|"
           "néhány hónap múlva] [más pártok|a többi párt] [helyi csoportjai|szervezetei] "
           "is [követték|megalakultak]."},
          {"Az első szabad választások",
           "Az 1990. [tavaszi|márciusi-áprilisi] országgyűlési választáson [a völgy|a "
           "körzet] [képviselőjét|képviselőjéül] [a második fordulóban|szoros versenyben] "
           "[választották meg|választotta]. [Az őszi|Az 1990. szeptemberi] önkormányzati "
           "választáson [a falvakban|a községekben] [többnyire független|sok független] "
           "jelöltek nyertek."},
          {"A szövetkezetek átalakulása",
           "[A kárpótlási törvények|Az 1991-es kárpótlási és szövetkezeti törvények] "
           "[nyomán|után] [a szövetkezeti földek|a közös földek] [jó része|nagy része] "
           "[magántulajdonba|egyéni gazdákhoz] [került|jutott]; [a szövetkezetek|a "
           "gazdaságok] [egy része|többsége] [szétvált|kft.-vé alakult]."}}},
        // 16 privileges
        {"Karvonel mezővárosi rangját és kiváltságait királyi és földesúri oklevelek "
         "biztosították. A város levéltárában őrzött kiváltságlevelek a vásártartás jogától a "
         "pallosjogig sorolják fel azokat a szabadságokat, amelyekre a város polgárai "
         "évszázadokon át büszkék voltak.",
         {{"A vásártartás joga",
           "[A legrégebbi|Az első ismert] kiváltságlevelet [Zsigmond király|Nagy Lajos] "
           "[1409-ben|1371-ben] adta ki: [heti vásár|hetivásár] és [évi két|két országos] "
           "vásár tartását engedélyezte [Karvonel lakóinak|a karvoneli hospeseknek]. [A "
           "vásárokra|Ide] [messze vidékről|a szomszédos megyékből is] érkeztek "
           "kereskedők."},
          {"Bíráskodás és pallosjog",
           "[A város|A mezőváros] [szabadon választotta|maga választotta] bíráját és "
           "esküdtjeit; [1562-ben|1605-ben] [pallosjogot|a halálos ítélet jogát] is "
           "[elnyerte|megkapta]. [A régi akasztódomb|A vesztőhely] helyét [a "
           "dűlőnevek|a határnevek] őrzik."},
          {"A kiváltságok vége",
           "A mezővárosi kiváltságok [az 1848-as|a jobbágyfelszabadítás utáni] "
           "[törvényekkel|reformokkal] [veszítették értelmüket|szűntek meg]. [1871-ben|Az "
           "1871-es községi törvény után] Karvonel [nagyközség lett|nagyközségi rangot "
           "kapott], [városi rangját|a városi címet] [csak 1970-ben|1970-ben] nyerte vissza."}}},
        // 17 floods
        {"A Kárva szelíd patak, de a tavaszi hóolvadás és a nyári felhőszakadások idején "
         "pusztító árvizeket okozhat. A völgy krónikái, a plébániák historia domusai és a "
         "vízügyi iratok évszázadokra visszamenőleg megőrizték az árvizek és aszályok "
         "emlékét.",
         {{"A nagy árvizek",
           "[A legnagyobb|A krónikák szerint a legpusztítóbb] árvíz [1813 augusztusában|"
           "1845 tavaszán] [söpört végig|vonult le] a völgyön: [a víz|az ár] "
           "[elsodorta|elvitte] [a malmokat és a hidakat|a hidakat és a gátakat], [a "
           "mélyebben fekvő|a patakparti] [házak|falurészek] [összedőltek|romba dőltek]."},
          {"Szabályozás és gátak",
           "[A Kárva szabályozását|A patak szabályozását] [1880 és 1895 között|a XIX. század "
           "végén] [végezték el|hajtották végre]: [kiegyenesítették|átvágták] [a "
           "kanyarulatokat|a medret], [és|valamint] [gátakat emeltek|töltést építettek] "
           "[a falvak mentén|a települések védelmére]."},
          {"Aszályok",
           "[Az aszályos évek|A száraz esztendők] [sem voltak ritkák|is gyakran "
           "előfordultak]: [1863-ban|1904-ben] [és|valamint] [1947-ben|1990-ben] [a "
           "patak|a Kárva] [szinte kiszáradt|alig csordogált], [a termés|a gabona] "
           "[elpusztult|kisült]."}}},
        // 18 family names
        {"A völgy családneveinek jó része évszázadok óta változatlan: az 1715-ös "
         "összeírásban szereplő nevek közül sok ma is él ugyanabban a faluban. Az alábbi "
         "jegyzék a völgy régi családneveit sorolja fel jelentésükkel, első előfordulásuk "
         "helyével és idejével.",
         {{"A nevek eredete",
           "A családnevek [a XIV-XV. században|a késő középkorban] alakultak ki. [A "
           "legtöbb|Sok] név [foglalkozást|mesterséget] jelöl (Kovács, Takács, Molnár), "
           "[mások|más nevek] [a származási helyet|a lakóhelyet] (Kárvai, Rozsnyai), [a "
           "külső tulajdonságot|a testi jegyeket] (Nagy, Fekete, Kis) vagy [az apa "
           "keresztnevét|az apa nevét] (Pál, Antal, Bálint) őrzik."},
          {"Névváltozások",
           "[A XIX. század végén|A század fordulóján] [sokan|számos család] "
           "[magyarosította|magyarosította] [német vagy szlovák|idegen hangzású] nevét; "
           "[Újkárván|a sváb faluban] [azonban|viszont] [a német nevek|a régi német "
           "családnevek] [többsége|nagy része] megmaradt."}}},
        // 19 chronology
        {"Az alábbi kronológia a Kárva-völgy történetének fontosabb eseményeit sorolja fel a "
         "legkorábbi oklevelektől napjainkig. Az adatokat a helytörténeti irodalomból, a "
         "levéltári forrásokból és a falvak krónikáiból gyűjtöttük össze.",
         {}},
    };
    return kTopics;
}

// ---------------------------------------------------------------------------------------
// Appendices

void WarDead(Article& article, bool second_war) {
    // Writes one heading per place, with the number of dead, then one item per name. The names
    // come from WarDeadOf and not from a generator passed in, so this list makes no draws and
    // leaves the article's random sequence as it was.
    for (int place = 0; place < kPlaceCount; ++place) {
        std::vector<std::string> names = WarDeadOf(place, second_war);
        Block& head = article.Add(1, 0);
        // The count is that of the full list, taken before any names give way for lack of room, so
        // it can be higher than the number of names that end up on the page.
        head.Line(Coloured(4, PlaceAt(place).name) + " (" + std::to_string(names.size()) + " név)");
        for (size_t k = 0; k < names.size(); ++k) {
            // The first names of every village stay; the later ones go first when the
            // entry is short of room, so that every village keeps its place.
            article.Add(0, k < 3 ? 0 : static_cast<int>(1 + k / 4)).Item("  ", names[k], 6);
        }
    }
}

// Invents the tax roll of 1715 and 1720 for the places old enough to be in it. All draws come from
// the article's shared generator, so one draw more or less for an early place changes the names of
// all the places after it.
void TaxRoll(Article& article, Rng& rng) {
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // A place first mentioned after 1715 can't stand in a roll of that year. It is skipped
        // before any draw is made for it.
        if (p.first_mention > 1715) continue;
        // The size of the roll is scaled down from the population of 1870, one household for 45 to
        // 70 people, and is at least 3. With 1400 people and a draw of 56 this gives 25; with 100
        // people the division gives 1 or 2 and the floor lifts it to 3.
        int heads = std::max(3, PopulationIn(place, 1870) / rng.Range(45, 70));
        Block& head = article.Add(1, 0);
        // The 1720 figure is 1.3 to 1.9 times that of 1715. The multiplication has to come before
        // the division, because these are integers: 25 * 15 / 10 is 37, while 15 / 10 taken first
        // would be 1 and the growth would vanish.
        head.Line(Coloured(4, p.name) +
                  Coloured(0, " (1715: " + std::to_string(heads) + " háztartás; 1720: " +
                                  std::to_string(heads * rng.Range(13, 19) / 10) + ")"));
        std::string list;
        // Lists half as many names again as there were households in 1715, rounded down: 25
        // households give 37 names. As heads is at least 3, there are at least 4 names and the
        // list is not empty when the full stop is added.
        for (int k = 0; k < heads * 3 / 2; ++k) {
            if (k > 0) list += ", ";
            list += Surname(rng) + " " + GivenName(rng, Sex::kMale, 1680);
            // The trade or status is drawn only when Chance succeeds, so the number of draws
            // differs from name to name. Changing the 15 therefore changes not just how many names
            // carry a tag but also the names that follow.
            if (rng.Chance(15))
                list += " " + std::string(rng.Pick(
                                  {"özv.", "zsellér", "molnár", "kovács", "bíró", "pásztor"}));
        }
        // The names go into a block of their own with value 1, while the heading above has 0. When
        // room is short the names can go and the line with the two household counts still stands.
        article.Add(0, 1).Prose(list + ".");
    }
}

// Prints the members of the national guard of each place as GuardsOf gives them. There is no
// generator among the parameters, so the roll depends on the place alone and any other text that
// calls GuardsOf for the same place can agree with it.
void GuardRoll(Article& article) {
    for (int place = 0; place < kPlaceCount; ++place) {
        std::vector<std::string> guards = GuardsOf(place);
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, PlaceAt(place).name) + " nemzetőrei (" +
                  std::to_string(guards.size()) + " fő)");
        std::string list;
        // The separator goes in front of all names but the first, so there is no trailing comma to
        // remove before the full stop.
        for (size_t k = 0; k < guards.size(); ++k) list += (k > 0 ? ", " : "") + guards[k];
        // The remainder spreads the places over the values 1, 2 and 3: place 0 gets 1, place 1
        // gets 2, place 2 gets 3, place 3 gets 1 again. Shortage of room then thins the rolls
        // evenly across the valley instead of cutting off the last places in the table.
        article.Add(0, 1 + place % 3).Prose(list + ".");
    }
}

// Writes count invented charter summaries dated between from and to, in order of time. Articles 1,
// 2 and 16 share it with different spans and counts. It expects from to be no later than to; a
// count of zero adds nothing.
void Regesta(Article& article, Rng& rng, int from, int to, int count) {
    // Some issuers begin with a lower-case article, such as "a nádor". The entry opens with the
    // issuer, which is why the pick is passed through Capitalize below.
    static const std::vector<std::string_view> kIssuers = {
        "IV. Béla király",   "V. István király", "IV. László király",     "Károly Róbert király",
        "Nagy Lajos király", "Zsigmond király",  "Hunyadi Mátyás király", "II. Ulászló király",
        "a kárvai prépost",  "a kárvai konvent", "a megye nemesi széke",  "a nádor"};
    // Predicates that follow the issuer's name, so they start in lower case and have no full stop.
    // They may use {hely}, {hely2} and {csalad}; any further placeholder has to be set in vars in
    // the loop below.
    static const std::vector<std::string_view> kActs = {
        "megerősíti Karvonel hetivásárának jogát",
        "a kárvai prépostságnak adományozza {hely} falut",
        "elrendeli {hely} és {hely2} határának bejárását",
        "{csalad} családot beiktatja {hely} birtokába",
        "vámmentességet ad a karvoneli kereskedőknek az ország vásárain",
        "a karvoneli polgároknak szabad bíróválasztást engedélyez",
        "eldönti {hely} és {hely2} lakóinak erdőperét",
        "megerősíti a karvoneli csizmadiák céhlevelét",
        "két országos vásár tartását engedélyezi Karvonelnek",
        "{hely} felét zálogba adja {csalad} családnak",
        "bizonyítja, hogy {hely} jobbágyai megfizették a kilencedet",
        "tiltja, hogy idegen kereskedők a karvoneli vásár előtt árusítsanak",
    };
    // The definite article is part of each entry, because it is "a" or "az" depending on the next
    // sound: "az Ormai" but "a Dévay". The templates therefore write {csalad} with no article in
    // front.
    static const std::vector<std::string_view> kFamilies = {"a Kárvai", "a Rozsnyai", "a Dévay",
                                                            "az Ormai", "a Berényi",  "a Csepregi"};
    std::vector<int> years;
    // All the years are drawn before any entry is written, since they have to be sorted first. The
    // same year may come up more than once, and both entries are then kept.
    for (int k = 0; k < count; ++k) years.push_back(rng.Range(from, to));
    // Puts the entries in order of time. It also means that the entries kept longest, the first
    // ones by position, are the oldest charters.
    std::sort(years.begin(), years.end());
    for (int k = 0; k < count; ++k) {
        Vars vars;
        // The range starts at 1, so place 0 is not used for {hely} or {hely2}. All three variables
        // are set for every entry, even if the act picked later uses none of them, so that any act
        // can be expanded.
        vars.Set("hely", PlaceAt(rng.Range(1, kPlaceCount - 1)).name)
            .Set("hely2", PlaceAt(rng.Range(1, kPlaceCount - 1)).name)
            .Set("csalad", std::string(rng.Pick(kFamilies)));
        // Range takes in both ends, so this gives 1 to 12. The month has to be known before the
        // date is put together, because it limits the day.
        int month = rng.Range(1, 12);
        // The day is limited by the length of the month in the fixed year 1500, whatever year the
        // entry itself has. Months are counted from 1 and kMonthNames from 0, hence the minus one.
        std::string date = std::to_string(years[static_cast<size_t>(k)]) + ". " +
                           kMonthNames[month - 1] + " " +
                           std::to_string(rng.Range(1, DaysInMonth(1500, month))) + ".";
        std::string where = std::string(
            rng.Pick({"Buda", "Visegrád", "Karvonel", "Kárva", "Pozsony", "Esztergom", "Eger"}));
        // Joins issuer, act and the note on where the original lies into one sentence. Expand is
        // used and not Sentence, because the act continues a sentence that the issuer has already
        // begun.
        std::string text = Capitalize(std::string(rng.Pick(kIssuers))) + " " +
                           Expand(rng.Pick(kActs), vars, rng) +
                           ". (Eredetije a Karvoneli "
                           "Városi Levéltárban" +
                           (rng.Chance(40) ? ", függőpecséttel" : "") + ".)";
        // Entries 0 to 5 stay. Later ones give way from the end: 6 and 7 get 1, 8 to 15 get 2, and
        // with the 40 entries of article 1 the last one gets 1 + 39 / 8 = 5.
        article.Add(1, k < 6 ? 0 : 1 + k / 8)
            .Item(Coloured(2, date + " " + where + ".") + " ", text, 4);
    }
}

// Prints all places with the year and old form of their first mention, earliest first. It makes no
// draws: the table is read straight from the place data, which Chronology uses too, so the two
// articles give the same years.
void FirstMentions(Article& article) {
    // The first list has one number per column, so it must be as long as the rows passed to Row.
    // In the second list the 1 falls on the column of years and the 0s on the columns of text.
    Table table{{18, 6, 16}, {0, 1, 0}, 2};
    // The whole table is written into one block with value 0, so it is not thinned row by row like
    // the lists. The frame and its rows belong together.
    Block& block = article.Add(1, 0);
    block.Line("Az első okleveles említések:");
    block.Line(table.Top());
    block.Line(table.Row({"település", "év", "névalak"}));
    block.Line(table.Separator());
    std::vector<int> order;
    for (int i = 0; i < kPlaceCount; ++i) order.push_back(i);
    // Sorts indices and leaves the place data alone. Being stable, it keeps places first mentioned
    // in the same year in the order of the place table, so the output doesn't depend on how the
    // library's sort treats equal items.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return PlaceAt(a).first_mention < PlaceAt(b).first_mention;
    });
    for (int i : order) {
        const Place& p = PlaceAt(i);
        block.Line(table.Row({p.name, std::to_string(p.first_mention), p.old_form}));
    }
    block.Line(table.Bottom());
}

// Builds a table of taxed houses for three years from a single base figure per place. The later
// columns are fractions of the first, so a row tends to fall over the century, and a zero is shown
// as a deserted village.
void Defters(Article& article, Rng& rng) {
    Table table{{18, 9, 9, 10}, {0, 1, 1, 1}, 2};
    Block& block = article.Add(1, 0);
    block.Line("Adózó házak a török defterekben:");
    block.Line(table.Top());
    block.Line(table.Row({"település", "1570", "1590", "1660"}));
    block.Line(table.Separator());
    for (int i = 0; i < kPlaceCount; ++i) {
        const Place& p = PlaceAt(i);
        // Places first mentioned after 1550 are left out, as the first column is for 1570. They
        // use up no draws.
        if (p.first_mention > 1550) continue;
        // Turns a count into the text of a cell. Zero is printed as "puszta", whether it was
        // chosen on purpose below or came from rounding down.
        auto cell = [](int base) {
            return base <= 0 ? std::string("puszta") : std::to_string(base);
        };
        // One house for 45 to 90 people of 1870. With 1200 people and a draw of 60 the base is 20.
        // A place with fewer people than the number drawn gets 0 and is shown as deserted in all
        // three columns.
        int base = PopulationIn(i, 1870) / rng.Range(45, 90);
        // The 1590 figure is 0.5 to 1.1 of the base and the 1660 one 0.3 to 0.8, unless Chance
        // makes it zero. A base of 20 with draws 8 and 5 gives 20, 16 and 10. Small bases round
        // away: a base of 1 gives at most 1 * 8 / 10 = 0 in the last column. The cells stand in a
        // braced list, so their draws are made from left to right.
        block.Line(
            table.Row({p.name, cell(base), cell(rng.Chance(30) ? 0 : base * rng.Range(5, 11) / 10),
                       cell(rng.Chance(45) ? 0 : base * rng.Range(3, 8) / 10)}));
    }
    block.Line(table.Bottom());
}

// Fills the time from 1302 to 1552 with castellans, one term after another. The number of entries
// isn't fixed but follows from the lengths drawn: at least 10 and at most 42.
void Castellans(Article& article, Rng& rng) {
    Block& head = article.Add(1, 0);
    head.Line(Coloured(2, "A vár ismert várnagyai"));
    int year = 1302;
    int k = 0;
    // Ends at the siege of 1552, the same year that Chronology gives for the fall of the castle.
    // As a term is at least 6 years long, the year grows on every pass and the loop comes to an
    // end.
    while (year < 1552) {
        // The term isn't cut here but only where it is printed. A term from 1540 to 1560 is shown
        // as 1540-1552, and the uncut 1560 then stops the loop.
        int until = year + rng.Range(6, 24);
        std::string name = Surname(rng) + " " + GivenName(rng, Sex::kMale, 1300);
        // The first four castellans stay, the next four get 2, the four after them 3, and so on.
        // The 13 at the end of the call equals the width of the label: two spaces, nine characters
        // for "1302-1326" and two more spaces.
        article.Add(0, k < 4 ? 0 : 1 + k / 4)
            .Item("  " + std::to_string(year) + "-" + std::to_string(std::min(until, 1552)) + "  ",
                  name + (rng.Chance(30)
                              ? " és " + Surname(rng) + " " + GivenName(rng, Sex::kMale, 1300)
                              : ""),
                  13);
        // Leaves a gap of 0 to 3 years before the next term, so some castellans follow directly
        // and others after a short break. The gap starts from the uncut end of the term.
        year = until + rng.Range(0, 3);
        ++k;
    }
}

// Writes a heading for each guild, with the year of its charter, and then a line of invented
// masters. The guilds are fixed; only the number of masters, their names and their years are
// drawn.
void Guilds(Article& article, Rng& rng) {
    struct Guild {
        const char* name;
        int founded;
    };
    // Listed by year of foundation, and printed in this order because nothing sorts them later.
    // The 1563 of the csizmadiák is also an event in Chronology, so a change of that year has to
    // be made in both places.
    static constexpr Guild kGuilds[] = {
        {"csizmadiák", 1563},
        {"vargák", 1598},
        {"szűcsök", 1612},
        {"szabók", 1627},
        {"kovácsok és lakatosok", 1648},
        {"takácsok", 1661},
        {"molnárok", 1683},
        {"fazekasok", 1702},
        {"mészárosok", 1718},
        {"kőművesek és ácsok", 1741},
        {"gombkötők", 1756},
        {"szíjgyártók", 1769},
        {"kötélverők", 1788},
        {"asztalosok", 1795},
    };
    for (const Guild& guild : kGuilds) {
        Block& block = article.Add(1, 0);
        block.Line(Coloured(4, "A " + std::string(guild.name) + " céhe") +
                   " (céhlevél: " + std::to_string(guild.founded) + ")");
        std::string masters;
        int count = rng.Range(6, 14);
        for (int k = 0; k < count; ++k) {
            if (k > 0) masters += ", ";
            // A master's year lies between 20 years after the charter and 1870, shortly before the
            // guilds end in 1872. For the asztalosok of 1795 that is 1815 to 1870. A guild founded
            // after 1850 would turn the range upside down, so this sets the latest year that fits
            // the table.
            masters += Surname(rng) + " " + GivenName(rng, Sex::kMale, 1750) + " (" +
                       std::to_string(rng.Range(guild.founded + 20, 1870)) + ")";
        }
        article.Add(0, 1).Item("  Ismert mesterei: ", masters + ".", 4);
    }
}

// Writes two things: a table of the stations with invented passenger numbers and a list of fixed
// dates in the life of the line. Only the table uses the generator.
void Stations(Article& article, Rng& rng) {
    // A station is given by its index in the place table, so its name and population come from
    // there and are not repeated here.
    struct Stop {
        int place;
        int km;
    };
    // Distances are counted from place 0, with negative ones in the other direction. The indices
    // are fixed numbers: if the place table is reordered, other villages become stations, and the
    // highest one used, 28, needs more than 28 places to exist.
    static constexpr Stop kStops[] = {{0, 0},  {17, 3},  {13, 7},  {21, 11},  {26, 15},
                                      {1, 17}, {28, 21}, {15, -4}, {12, -10}, {7, -16}};
    Table table{{18, 6, 9, 9}, {0, 1, 1, 1}, 2};
    Block& block = article.Add(1, 0);
    block.Line("A vonal állomásai és utasforgalma:");
    block.Line(table.Top());
    block.Line(table.Row({"állomás", "km", "1913", "1996"}));
    block.Line(table.Separator());
    for (const Stop& stop : kStops) {
        int people = PopulationIn(stop.place, 1910);
        // Adding 16 moves the zero point to the far end of the line, because -16 is the smallest
        // distance in kStops: place 7 is printed as 0, place 0 as 16 and place 28 as 37. A stop
        // beyond -16 would need a larger number here. Both passenger columns are multiples of the
        // same 1910 population, 18 to 30 for 1913 and 9 to 20 for 1996.
        block.Line(table.Row({PlaceAt(stop.place).name, std::to_string(stop.km + 16),
                              Thousands(people * rng.Range(18, 30)),
                              Thousands(people * rng.Range(9, 20))}));
    }
    block.Line(table.Bottom());
    Block& years = article.Add(1, 0);
    years.Line(Coloured(2, "A vasút évszámai"));
    // Years that the article's chapters and Chronology mention as well, such as 1887 for the
    // opening and 1974 for the plan to close the line. Keep them in step when one of them changes.
    const std::pair<int, const char*> kDates[] = {
        {1883, "a vasútépítő bizottság megalakulása Karvonelen"},
        {1885, "megkezdődnek a földmunkák"},
        {1887, "október 1-jén megnyílik a vonal"},
        {1899, "új, kétszintes állomásépület Karvonelen"},
        {1912, "a teherforgalom eléri az évi százezer tonnát"},
        {1944, "a visszavonuló csapatok felrobbantják a Kárva-hidat"},
        {1946, "a forgalom újraindul"},
        {1968, "megérkeznek az első Bz motorkocsik"},
        {1974, "a vonal megszüntetésének terve, a lakosság tiltakozása"},
        {1987, "a vasút századik születésnapja, emlékvonat"},
        {1996, "felújítják a karvoneli állomás váróját"},
    };
    for (const auto& [year, text] : kDates) {
        // All the dates share the value 2, while their heading has 0, so they count as less
        // important than the table but none of them ranks below another. The label is 8 characters
        // wide, the same as the last argument.
        article.Add(0, 2).Item("  " + std::to_string(year) + "  ", text, 8);
    }
}

// Derives the land reform figures of every place from its population in 1941. The rows are drawn
// in the order of the place table, and the whole table is one block that isn't thinned by rows.
void LandReform(Article& article, Rng& rng) {
    Table table{{18, 8, 9, 8}, {0, 1, 1, 1}, 2};
    Block& block = article.Add(1, 0);
    block.Line("Az 1945-ös földosztás településenként:");
    block.Line(table.Top());
    block.Line(table.Row({"település", "igénylő", "kiosztott", "tsz"}));
    // A second heading row that carries the unit and the rest of a long column title. Its empty
    // cells are needed so that the row has four cells like the others.
    block.Line(table.Row({"", "", "hold", "alakult"}));
    block.Line(table.Separator());
    for (int i = 0; i < kPlaceCount; ++i) {
        int people = PopulationIn(i, 1941);
        // One claimant for 9 to 16 people, and 0.3 to 0.9 hold of land per head. With 800 people
        // and draws of 10 and 6 the row shows 80 claimants and 480 hold. The last column is a year
        // from 1949 to 1961, the span in which the chapter text places the founding of the
        // co-operatives.
        block.Line(table.Row({PlaceAt(i).name, std::to_string(people / rng.Range(9, 16)),
                              Thousands(people * rng.Range(3, 9) / 10),
                              std::to_string(rng.Range(1949, 1961))}));
    }
    block.Line(table.Bottom());
}

// Lists the council chairmen of each place with their years in office, one item per place. The
// names come from HeadsOf, so they are the same ones that any other text gets for that place.
void CouncilHeads(Article& article) {
    for (int i = 0; i < kPlaceCount; ++i) {
        std::string list;
        for (const Office& office : HeadsOf(i)) {
            // HeadsOf returns holders of more than one office, so those with another role are
            // passed over here.
            if (office.role != "tanácselnök") continue;
            // Whether a separator is needed is judged by the list itself and not by the position
            // in the loop, because the first offices may have been skipped by the check above.
            if (!list.empty()) list += "; ";
            list += office.name + " (" + std::to_string(office.from) + "-" +
                    std::to_string(office.to) + ")";
        }
        // Places 0 to 5 stay. From there the value rises by one for six places: 6 to 11 get 2, 12
        // to 17 get 3. The last places in the table are the first to go.
        article.Add(1, i < 6 ? 0 : 1 + i / 6)
            .Item(Coloured(4, PlaceAt(i).name) + ": ", list + ".", 4);
    }
}

// Invents the mayoral election of 1990 for each place in three steps: voters and votes from the
// population, a split of the votes among the candidates, and names handed out so that the top
// share belongs to the mayor whom MayorOf gives.
void Elections1990(Article& article, Rng& rng) {
    for (int i = 0; i < kPlaceCount; ++i) {
        // Takes 78 percent of the inhabitants as voters. With 1000 people there are 780, and a
        // turnout of 50 percent gives 390 votes. Both steps round down, so there are never more
        // votes than voters.
        int voters = PopulationIn(i, 1990) * 78 / 100;
        int turnout = rng.Range(38, 71);
        int votes = voters * turnout / 100;
        // Two candidates in a place of fewer than 700 people, one more for each further 700, and
        // five at most, which is reached at 2100.
        int candidates = std::min(5, 2 + PopulationIn(i, 1990) / 700);
        std::vector<int> shares;
        int left = votes;
        for (int c = 0; c < candidates; ++c) {
            // Each candidate takes 30 to 60 percent of the votes still left and the last one takes
            // the rest, so the shares add up to votes exactly, whatever was lost in rounding. With
            // 1000 votes, three candidates and draws of 50 and 40 the shares are 500, 200 and 300.
            int share = c + 1 == candidates ? left : left * rng.Range(30, 60) / 100;
            shares.push_back(share);
            left -= share;
        }
        // Sorting through reverse iterators puts the largest share first. It is needed because the
        // remainder given to the last candidate can be larger than an earlier share, as with 500,
        // 200 and 300, and the code below treats number 0 as the winner.
        std::sort(shares.rbegin(), shares.rend());
        // One block per place, so the heading and the results of its candidates are kept or
        // dropped together. Places 0 to 7 stay, 8 to 15 get 2, 16 to 23 get 3.
        Block& block = article.Add(1, i < 8 ? 0 : 1 + i / 8);
        block.Line(Coloured(4, PlaceAt(i).name) +
                   Coloured(0, " - választópolgár: " + Thousands(voters) +
                                   ", részvétel: " + std::to_string(turnout) + "%"));
        for (int c = 0; c < candidates; ++c) {
            // Candidate 0 has the largest share and takes the name of the real mayor of 1990, so
            // the result agrees with other text that asks MayorOf. Only the losers have drawn
            // names.
            std::string name =
                c == 0 ? MayorOf(i, 1990) : FullName(rng, Sex::kMale, rng.Range(1930, 1960));
            std::string party =
                c == 0
                    ? std::string(rng.Pick({"független", "független", "MDF", "FKGP", "független"}))
                    : std::string(rng.Pick(
                          {"független", "MSZP", "SZDSZ", "Fidesz", "KDNP", "MDF", "FKGP"}));
            block.Line(Columns(
                {{4, name},
                 {34, party},
                 {50, PadLeft(Thousands(shares[static_cast<size_t>(c)]), 6) + " szavazat"}}));
        }
    }
}

// Builds a chronicle of weather and floods from 1700 to 1997. It first fixes the set of years,
// then gives each one a random place and one of the templates.
void FloodChronicle(Article& article, Rng& rng) {
    // Whole sentences, expanded by Sentence. They may use {hely}, {helyen} and {hely2}, which the
    // loop below sets for every entry, and [a|b] groups for the details.
    static const std::vector<std::string_view> kFloods = {
        "A tavaszi hóolvadás után a Kárva kilépett medréből; {hely} és {hely2} között a rétek "
        "[hetekig|egy hónapig] víz alatt álltak.",
        "[Augusztusi|Júliusi] felhőszakadás után [egy éjszaka alatt|néhány óra alatt] "
        "[két métert|másfél métert] emelkedett a patak; {helyen} [elsodorta a hidat|"
        "megrongálta a malmot], [több ház összedőlt|a pincéket elöntötte a víz].",
        "Jeges ár vonult le a Kárván; a jégtorlasz {hely} alatt [gátat képezett|elzárta a "
        "medret], [a víz a falu utcáira zúdult|a víz a rétekre zúdult].",
        "Nagy aszály: [márciustól szeptemberig|tavasztól őszig] alig esett eső, a Kárva "
        "{hely} alatt [kiszáradt|szinte kiszáradt], [a kukorica|a búza] [elsült|kisült].",
        "Aszályos nyár: [a kutak|a források] [elapadtak|kiapadtak], {helyen} [lajtoskocsin "
        "hordták a vizet|a patakból itatták a jószágot].",
        "Jégverés pusztított [a szőlőhegyen|a határban]; {helyen} [a termés|a szőlő] "
        "[nagyobbik része|kétharmada] elpusztult.",
        "[Őszi|Novemberi] árvíz; a víz [áttörte|elmosta] a gátat {hely} [fölött|mellett], "
        "[a lakókat csónakkal mentették ki|a jószágot a dombra hajtották].",
        "Szélvihar [döntötte ki|tépte ki] {helyen} [a templom melletti|a főutca] "
        "[öreg fáit|jegenyéit], [megrongálta a templomtornyot|több háztetőt lesodort].",
        "Kemény tél: [decembertől márciusig|hetekig] [mínusz húsz fok alatt|mínusz huszonöt fokig] "
        "süllyedt a hőmérséklet; a Kárva [fenékig befagyott|teljesen befagyott], [a "
        "gyümölcsfák|a szőlőtőkék] [elfagytak|súlyos fagykárt szenvedtek].",
    };
    std::vector<int> years;
    // The step is drawn anew after each year, so the gaps vary between 3 and 9 years. This gives
    // between 34 and 100 years before the fixed ones are added.
    for (int y = 1700; y <= 1997; y += rng.Range(3, 9)) years.push_back(y);
    // Years that have to be present whatever the draws give. 1813 and 1845 are the great floods
    // named in the chapter text, and 1813 is also in Chronology.
    for (int must : {1813, 1845, 1879, 1913, 1940, 1965}) years.push_back(must);
    std::sort(years.begin(), years.end());
    // A fixed year may already have been drawn. std::unique only removes equal neighbours, so the
    // sort has to come first; erase then cuts off the leftover tail. Without this step 1813 could
    // have two entries.
    years.erase(std::unique(years.begin(), years.end()), years.end());
    for (size_t k = 0; k < years.size(); ++k) {
        Vars vars;
        int place = rng.Range(0, kPlaceCount - 1);
        // Supplies the place forms that the templates use, {hely} and {helyen}. Only the second
        // place has to be set by hand.
        SetPlaceVars(vars, place);
        // The second place is the nearest entry that Neighbours offers, so that a flood "between
        // {hely} and {hely2}" covers adjoining land. The index 0 relies on a place having at least
        // one neighbour.
        vars.Set("hely2", PlaceAt(Neighbours(place, 1)[0]).name);
        // One entry in four stays, which keeps the chronicle spread over all three centuries. The
        // others get 1 to 7 by remainder: entry 1 gets 2, entry 5 gets 6, entry 7 gets 1. Shortage
        // of room thus thins the list instead of cutting off its end.
        article.Add(1, k % 4 == 0 ? 0 : 1 + static_cast<int>(k % 7))
            .Item(Coloured(2, std::to_string(years[k])) + "  ",
                  Sentence(rng.Pick(kFloods), vars, rng), 6);
    }
}

// Explains the family names of the valley. The meanings are fixed; the place and year of the first
// occurrence and the number of families today are drawn for each name.
void FamilyNames(Article& article, Rng& rng) {
    struct Origin {
        const char* pattern;
    };
    // Names and meanings are string views on literals, so comparing a name with == further down
    // compares the text and not an address.
    static const std::vector<std::pair<std::string_view, std::string_view>> kMeanings = {
        {"Nagy", "testi tulajdonságra utaló név: a nagy termetű ember"},
        {"Kovács", "foglalkozásnév: kovácsmester"},
        {"Tóth", "népnév: a szlovák (tót) eredetű ősre utal"},
        {"Szabó", "foglalkozásnév: szabómester"},
        {"Horváth", "népnév: horvát eredetű ős"},
        {"Varga", "foglalkozásnév: lábbeliket készítő mester"},
        {"Kiss", "a kicsi, fiatalabb családtag megkülönböztetése"},
        {"Molnár", "foglalkozásnév: a malom gazdája"},
        {"Németh", "népnév: német eredetű ős"},
        {"Farkas", "régi magyar személynévből, állatnévből"},
        {"Balogh", "a balog, azaz balkezes szóból"},
        {"Papp", "a pap szóból; gyakran a pap szolgálóját jelölte"},
        {"Takács", "foglalkozásnév: szövőmester"},
        {"Juhász", "foglalkozásnév: juhpásztor"},
        {"Mészáros", "foglalkozásnév: hentes, húsvágó"},
        {"Fekete", "testi tulajdonság: fekete hajú, barna bőrű"},
        {"Fehér", "testi tulajdonság: szőke, világos bőrű"},
        {"Szűcs", "foglalkozásnév: prémes ruhák készítője"},
        {"Kocsis", "foglalkozásnév: kocsihajtó"},
        {"Fazekas", "foglalkozásnév: cserépedények készítője"},
        {"Kárvai", "helynévi eredetű: a Kárva mellől származó"},
        {"Rozsnyai", "helynévi eredetű: Rozsnyóról származó"},
        {"Dévai", "helynévi eredetű: Déváról származó"},
        {"Ormai", "helynévi eredetű: Ormosról vagy egy Orma nevű helyről"},
        {"Fenyvesi", "helynévi eredetű: Fenyvesdről vagy egy fenyves mellől"},
        {"Bodor", "a bodor, azaz göndör hajú szóból"},
        {"Csordás", "foglalkozásnév: a község marhacsordájának pásztora"},
        {"Kántor", "foglalkozásnév: egyházi énekvezető"},
        {"Nádas", "lakóhelyre utaló név: a nádas mellett lakó"},
        {"Sebők", "régi magyar becenév, a Sebestyén névből"},
        {"Harmat", "ragadványnévből lett családnév"},
        {"Rigó", "madárnévből lett ragadványnév"},
        {"Csonka", "testi fogyatékosságra utaló ragadványnév"},
        {"Kerekes", "foglalkozásnév: kerékgyártó, bognár"},
        {"Vadász", "foglalkozásnév: az uraság vadásza"},
        {"Halász", "foglalkozásnév: halászember"},
        {"Pásztor", "foglalkozásnév: állatőrző"},
        {"Bognár", "foglalkozásnév: kocsi- és kerékgyártó"},
        {"Szekeres", "foglalkozásnév: fuvaros"},
        {"Lovas", "foglalkozásnév: lovas szolgáló, futár"},
        {"Kardos", "a kardot viselő, fegyveres szolgálóra utal"},
        {"Deák", "írástudó, diák ember"},
        {"Király", "ragadványnév: a pünkösdi király vagy a királyi szolgáló"},
        {"Bíró", "a falu bírájának utódai"},
        {"Katona", "foglalkozásnév: katonáskodó ős"},
        {"Hegedűs", "foglalkozásnév: hegedűs zenész"},
        {"Szarka", "madárnévből lett ragadványnév"},
        {"Galambos", "a galambtartó emberről"},
        {"Mátrai", "helynévi eredetű: a Mátrából jött"},
        {"Hollós", "madárnévből, a holló szóból"},
        {"Pataki", "helynévi eredetű: egy Patak nevű helyről"},
        {"Tarján", "régi magyar törzsnévből"},
        {"Ecsedi", "helynévi eredetű: Ecsedről származó"},
        {"Endrődi", "helynévi eredetű: Endrődről származó"},
        {"Zágoni", "helynévi eredetű: Zágonból származó"},
        {"Hauser", "német családnév: háztulajdonos"},
        {"Mayer", "német családnév: majoros, intéző"},
        {"Schmidt", "német családnév: kovács"},
        {"Ulmann", "német családnév, Újkárva telepeseinek egyik legrégebbi neve"},
    };
    for (size_t k = 0; k < kMeanings.size(); ++k) {
        const auto& [name, meaning] = kMeanings[k];
        int place = rng.Range(0, kPlaceCount - 1);
        // The year is 10 to 120 years after the place's first mention, but not before 1450. For a
        // place first mentioned in 1247 and a draw of 50 the sum is 1297, so 1450 is used.
        int year = std::max(PlaceAt(place).first_mention + rng.Range(10, 120), 1450);
        // The four German names are tied to the settlers: their place is fixed and their year is
        // 1724 to 1736, starting with the year in which Chronology has Újkárva founded. The index
        // 26 is a plain number, so it has to follow if the place table is reordered. The draws
        // above are made for these names too and then replaced.
        if (name == "Hauser" || name == "Mayer" || name == "Schmidt" || name == "Ulmann") {
            place = 26;
            year = 1724 + rng.Range(0, 12);
        }
        // The upper limit of 1780 is applied here, so the printed year lies between 1450 and 1780:
        // a sum of 1800 is shown as 1780. The four German names are well inside these limits and
        // pass unchanged.
        std::string text = std::string(meaning) +
                           ". Első előfordulása a völgyben: " + PlaceAt(place).name + ", " +
                           std::to_string(std::min(year, 1780)) + ". Ma " +
                           std::to_string(rng.Range(3, 60)) + " család viseli.";
        // The first ten names in the table stay, names 10 to 19 get 2, names 20 to 29 get 3, and
        // so on. The common names stand at the top, so they are kept longest.
        article.Add(1, k < 10 ? 0 : 1 + static_cast<int>(k) / 10)
            .Item(Coloured(4, std::string(name)) + "  ", text, 4);
    }
}

// Merges a fixed list of events with those that the world data gives for each place, sorts them by
// year and writes one item for each. Nothing is drawn, so the chronology changes only when the
// events or the world data change.
void Chronology(Article& article, Rng& rng) {
    struct Event {
        int year;
        std::string text;
    };
    // The events of the valley as a whole. New ones can be put anywhere, since the list is sorted
    // later, but among events of the same year the order of insertion decides. These come before
    // the village events because they are added first.
    std::vector<Event> events = {
        {1190, "a kárvai prépostság alapítása a Várdomb alatt (hagyomány szerint)"},
        {1241, "a tatárjárás elpusztítja a völgy falvainak nagy részét"},
        {1247, "Karvonel első írásos említése"},
        {1270, "megkezdődik a karvoneli vár építése"},
        {1332, "a pápai tizedjegyzék a völgy plébániáit sorolja fel"},
        {1371, "Nagy Lajos hetivásár tartását engedélyezi Karvonelnek"},
        {1409, "Zsigmond király két országos vásárt engedélyez"},
        {1483, "felépül a kárvaszentmártoni gótikus templom"},
        {1552, "a török ostromolja és elfoglalja a karvoneli várat"},
        {1563, "a csizmadia céh kiváltságlevele"},
        {1605, "Karvonel pallosjogot nyer"},
        {1686, "Buda visszafoglalása; a török kivonul a völgyből"},
        {1703, "a kuruc csapatok elérik a völgyet"},
        {1715, "országos összeírás"},
        {1724, "német telepesek alapítják Újkárvát"},
        {1754, "felállítják a Szentháromság-szobrot Karvonel Fő terén"},
        {1767, "felépül a karvoneli Szent Mihály-templom"},
        {1787, "megépül a kőhídi kőhíd"},
        {1813, "a század legnagyobb árvize"},
        {1831, "kolerajárvány a völgyben"},
        {1848, "megalakul a nemzetőrség; népgyűlés a karvoneli Fő téren"},
        {1872, "a céhek megszűnése"},
        {1887, "megnyílik a kárvavölgyi vasútvonal"},
        {1896, "millenniumi ünnepségek, jegenyesor ültetése Jegenyésen"},
        {1902, "felépül a tölgyszeri vadászkastély"},
        {1914, "kitör az első világháború"},
        {1928, "Pusztakárva önálló község lesz"},
        {1944, "a front átvonul a völgyön"},
        {1945, "földreform"},
        {1946, "Újkárva német lakosságának kitelepítése"},
        {1950, "megalakulnak a községi tanácsok"},
        {1956, "forradalmi napok Karvonelen"},
        {1961, "befejeződik a termelőszövetkezetek szervezése"},
        {1970, "Karvonel visszanyeri városi rangját"},
        {1987, "a vasútvonal centenáriuma"},
        {1990, "első szabad önkormányzati választások"},
        {1995, "megjelenik az évkönyv első kötete"},
        {1997, "Karvonel 750 éves jubileuma"},
    };
    // Collects what is known of each place: first mention, church, societies, school, electric
    // light, past events and the births of its notable people. The size of the chronology
    // therefore grows with the world data.
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        events.push_back(
            {p.first_mention, std::string(p.name) + " első említése (" + p.old_form + ")"});
        events.push_back({p.church_year, std::string(p.name) + ": felépül a templom"});
        // The same facts the village articles and the calendar tell.
        for (const Society& society : SocietiesOf(place)) {
            events.push_back(
                {society.founded, std::string(p.name) + ": megalakul a " + society.name});
        }
        std::vector<Office> teachers = TeachersOf(place);
        // The opening of the school is taken from the year in which the first teacher listed
        // began, so it relies on TeachersOf returning the earliest one first. The check is needed
        // because calling front on an empty vector is undefined.
        if (!teachers.empty()) {
            events.push_back(
                {teachers.front().from, std::string(p.name) + ": megnyílik az első iskola"});
        }
        events.push_back({LightYearOf(place), std::string(p.name) + ": bevezetik a villanyt"});
        for (const PastEvent& past : PastEventsOf(place)) events.push_back({past.year, past.text});
        for (const Person& person : NotablesOf(place)) {
            events.push_back({person.born, "születik " + std::string(p.in) + " " + person.name +
                                               " " + person.occupation});
        }
    }
    // Stable, so events of one year stay in the order in which they were added: first the fixed
    // ones, then the villages in table order. With a plain sort their order could differ from one
    // standard library to another.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.year < b.year; });
    for (size_t k = 0; k < events.size(); ++k) {
        // One event in three stays, so the whole span of time remains covered. The others get 1 +
        // k % 9: event 1 gets 2, event 2 gets 3, event 4 gets 5, event 8 gets 9. The events with
        // the highest values go first, evenly along the list.
        article.Add(0, k % 3 == 0 ? 0 : 1 + static_cast<int>(k % 9))
            .Item("  " + PadTo(std::to_string(events[k].year), 6), events[k].text, 8);
    }
    (void)rng;
}

// Chooses the data appendix for an article. The case numbers follow the order of Topics, so case 5
// belongs to the topic of resettlement. All cases write straight into the article, and those that
// need chance use the generator that has already produced the chapter texts.
void Appendix(Article& article, int index, Rng& rng) {
    // Shortens the calls below. Section headings get 0 as their last argument, the value that the
    // lists here use for what has to stay.
    auto heading = [&article](std::string_view text) { article.Heading(text, 1, 0); };
    switch (index) {
        case 0: {
            heading("A völgy régészeti lelőhelyei");
            static const std::vector<std::string_view> kPeriods = {
                "újkőkori telep (vonaldíszes kerámia)",
                "rézkori sírok",
                "kora bronzkori telep",
                "késő bronzkori urnamezős temető",
                "kelta telep",
                "szarmata telep",
                "avar kori temető",
                "honfoglalás kori sírok",
                "Árpád-kori falu nyomai",
                "középkori templom alapjai"};
            static const std::vector<std::string_view> kFinds = {
                "cserepek, orsógombok",   "kőbalta, pattintott kőeszközök",
                "bronz karperec",         "urnák, hamvasztásos sírok",
                "vaskés, fibula",         "orsógombok, őrlőkő",
                "övveretek, lószerszám",  "íjcsontok, nyílhegyek",
                "agyagbogrács töredékei", "ezüstpénzek"};
            for (int place = 0; place < kPlaceCount; ++place) {
                // One to three sites for each place, as Below(3) gives 0, 1 or 2.
                int sites = 1 + rng.Below(3);
                for (int s = 0; s < sites; ++s) {
                    std::string text = std::string(rng.Pick(kPeriods)) + "; " +
                                       std::string(rng.Pick(kFinds)) + " (" +
                                       std::to_string(rng.Range(1890, 1996)) + ", " +
                                       std::string(rng.Pick({"szórványlelet", "terepbejárás",
                                                             "leletmentés", "ásatás", "gyűjtés"})) +
                                       ")";
                    // The first site of a place stays, the second gets 2 and the third 3. When
                    // room is short, all places lose their third site before any loses its second.
                    article.Add(0, s == 0 ? 0 : 1 + s)
                        .Item("  " + std::string(PlaceAt(place).name) + ", " +
                                  std::string(
                                      rng.Pick({"Papföld", "Alsó-rét", "Homokos", "Kenderföld",
                                                "Hegyalja", "Irtás", "Kút-dűlő", "Várdomb"})) +
                                  ": ",
                              text, 6);
                }
            }
            break;
        }
        case 1:
            // Stands before the heading because the table has its own title line. The heading that
            // follows belongs to the charter summaries.
            FirstMentions(article);
            heading("Oklevelek kivonatai");
            // Starts in 1247, the year of Karvonel's first mention in the chapter text and in
            // Chronology, so no summary is older than the town's first charter.
            Regesta(article, rng, 1247, 1490, 40);
            break;
        case 2:
            Castellans(article, rng);
            heading("A vár történetének forrásai");
            // The upper year 1552 is the year in which the list of castellans ends as well, so
            // both parts of the appendix cover the time up to the siege.
            Regesta(article, rng, 1280, 1552, 24);
            break;
        case 3: Defters(article, rng); break;
        case 4:
            heading("A völgy kuruc kapitányai és hadnagyai");
            for (int k = 0; k < 40; ++k) {
                int place = rng.Range(0, kPlaceCount - 1);
                // The first eight officers stay, then the value rises by one for every eight: 8 to
                // 15 get 2, and the last group, 32 to 39, gets 5.
                article.Add(0, k < 8 ? 0 : 1 + k / 8)
                    .Item(
                        "  ",
                        Surname(rng) + " " + GivenName(rng, Sex::kMale, 1670) + " (" +
                            PlaceAt(place).name + ") " +
                            std::string(rng.Pick({"kapitány", "hadnagy", "zászlótartó",
                                                  "strázsamester", "ezereskapitány", "tizedes"})) +
                            ", " +
                            std::string(
                                rng.Pick({"a karvoneli hajdúk élén", "Bercsényi ezredében",
                                          "a völgyi lovasszázadban", "a Kárva menti őrségben",
                                          "a tokaji hadjáratban", "a bujdosók között"})),
                        4);
            }
            break;
        case 5:
            heading("Családfők az 1715-ös és 1720-as összeírásban");
            TaxRoll(article, rng);
            heading("Az 1828-as országos összeírás adózói");
            for (int place = 0; place < kPlaceCount; ++place) {
                // A generator of its own, seeded from the name of the place and a key for this
                // list. The roll of a village then doesn't depend on what was drawn before it, so
                // changes to TaxRoll or to the chapters leave it alone. Changing the key string
                // gives all places new names.
                Rng local(SeedOf(PlaceAt(place).name, "conscription1828"));
                // One taxpayer for 8 to 12 people of 1870, and at least 10. A village of 900
                // people with a draw of 9 gets 100 names.
                int count = std::max(10, PopulationIn(place, 1870) / local.Range(8, 12));
                // Only place 0 has an upper limit. Its roll would otherwise grow with its
                // population and push the villages out: 5000 people with a draw of 10 would mean
                // 500 names, which is cut to 260.
                if (place == 0) count = std::min(count, 260);
                std::string list;
                // Repetition sets the odds: three of the eight entries are "jobbágy" and two are
                // "zsellér", so these are the most frequent. The list is static, so it is built
                // once and not for each place.
                static const std::vector<std::string_view> kStatus = {
                    "jobbágy", "jobbágy",          "jobbágy", "zsellér",
                    "zsellér", "házatlan zsellér", "iparos",  "nemes"};
                for (int k = 0; k < count; ++k) {
                    list += (k > 0 ? ", " : "") + Surname(local) + " " +
                            GivenName(local, Sex::kMale, 1790) + " " +
                            std::string(local.Pick(kStatus));
                }
                // None of these rolls has the value 0, so all of them can give way while the
                // heading stays. Places 0 to 3 get 2; from place 4 on the values 3 to 7 alternate,
                // with place 4 getting 7 and place 5 getting 3.
                article.Add(1, place < 4 ? 2 : 3 + place % 5)
                    .Item(Coloured(4, PlaceAt(place).name) + ": ", list + ".", 4);
            }
            break;
        case 6:
            heading("Céhek és mestereik");
            Guilds(article, rng);
            break;
        case 7:
            heading("Nemzetőrök 1848-ban");
            GuardRoll(article);
            heading("A völgy honvédjei 1848-49-ben");
            for (int place = 0; place < kPlaceCount; ++place) {
                // Seeded by place with its own key, as for the roll of 1828. Using a different key
                // keeps the two lists from drawing the same sequence, so the soldiers aren't
                // simply the taxpayers of the same village again.
                Rng local(SeedOf(PlaceAt(place).name, "honved"));
                // One soldier for 60 to 90 people of 1870, and at least 3, so that small villages
                // also have a line. With 1500 people and a draw of 75 there are 20.
                int count = std::max(3, PopulationIn(place, 1870) / local.Range(60, 90));
                std::string list;
                for (int k = 0; k < count; ++k) {
                    list +=
                        (k > 0 ? "; " : "") + Surname(local) + " " +
                        GivenName(local, Sex::kMale, 1825) + ", " +
                        std::string(local.Pick(
                            {"honvéd", "tizedes", "őrmester", "hadnagy", "huszár", "tüzér"})) +
                        " a " + std::to_string(local.Range(9, 65)) + ". honvédzászlóaljban" +
                        (local.Chance(20)
                             ? ", elesett " +
                                   std::string(local.Pick({"Isaszegnél", "Komáromnál", "Budánál",
                                                           "Temesvárnál", "Tápióbicskénél"}))
                             : std::string());
                }
                // Gives the places the values 2 to 5 in turn, so these lists go before the most
                // important parts of the guard roll, whose values are 1 to 3.
                article.Add(1, 2 + place % 4)
                    .Item(Coloured(4, PlaceAt(place).name) + ": ", list + ".", 4);
            }
            break;
        case 8: Stations(article, rng); break;
        case 9:
            heading("Az első világháború hősi halottai településenként");
            WarDead(article, false);
            break;
        case 10:
            heading("Egyesületek alapítása 1919 és 1939 között");
            for (int place = 0; place < kPlaceCount; ++place) {
                std::string text;
                // One to four societies for each place, so that no line is left without an entry.
                int count = 1 + rng.Below(4);
                for (int k = 0; k < count; ++k) {
                    if (k > 0) text += ", ";
                    text += std::string(rng.Pick({"olvasókör", "gazdakör", "levente egyesület",
                                                  "dalárda", "sportkör", "ipartestület",
                                                  "hitelszövetkezet", "Hangya szövetkezet",
                                                  "tejszövetkezet", "polgári lövészegylet"})) +
                            " (" + std::to_string(rng.Range(1919, 1939)) + ")";
                }
                // Places 0 to 9 stay, 10 to 19 get 2 and 20 to 29 get 3.
                article.Add(0, place < 10 ? 0 : 1 + place / 10)
                    .Item("  " + std::string(PlaceAt(place).name) + ": ", text + ".", 4);
            }
            break;
        case 11:
            heading("A második világháború áldozatai településenként");
            WarDead(article, true);
            break;
        case 12:
            LandReform(article, rng);
            heading("Az 1945-ös földigénylők névsora");
            for (int place = 0; place < kPlaceCount; ++place) {
                // Again a separate generator for each place and list. The table above takes its
                // draws from the article's generator, so changes to LandReform don't alter the
                // names listed here.
                Rng local(SeedOf(PlaceAt(place).name, "claimants"));
                // One claimant for 9 to 16 people of 1941, the same ratio as in the table, but
                // with at least 8 names. With 640 people and a draw of 16 there are 40.
                int count = std::max(8, PopulationIn(place, 1941) / local.Range(9, 16));
                // Limits place 0 to 220 names, so that one long list doesn't use up the room of
                // the villages.
                if (place == 0) count = std::min(count, 220);
                std::string list;
                for (int k = 0; k < count; ++k) {
                    list += (k > 0 ? ", " : "") + AnyName(local, local.Range(1880, 1920)) + " " +
                            std::to_string(local.Range(2, 12)) + " hold";
                }
                // Places 0 to 3 stay. The others take the values 1 to 5 in turn: place 4 gets 5,
                // place 5 gets 1, place 6 gets 2.
                article.Add(1, place < 4 ? 0 : 1 + place % 5)
                    .Item(Coloured(4, PlaceAt(place).name) + ": ", list + ".", 4);
            }
            break;
        case 13:
            heading("A forradalom napjai Karvonelen");
            // Counts the days through from October into November, so one loop covers both months:
            // 23 to 31 are in October and 32 to 41 stand for 1 to 10 November. That makes 19
            // entries.
            for (int day = 23; day <= 31 + 10; ++day) {
                int month = day > 31 ? 11 : 10;
                // Takes off the 31 days of October: day 31 is still 31 October, day 32 becomes 1
                // November and day 41 becomes 10 November.
                int d = day > 31 ? day - 31 : day;
                static const std::vector<std::string_view> kDays = {
                    "[A rádió híreit|A pesti híreket] [egész nap|estig] [hallgatták|figyelték] [a "
                    "kocsmákban|a Fő téren]; [a gimnazisták|a fiatalok] [röplapokat|jelszavakat] "
                    "[írtak|ragasztottak ki].",
                    "[Népgyűlés volt|Gyűlést tartottak] [a Fő téren|a moziban]; [a szónokok|a "
                    "felszólalók] [a szovjet csapatok kivonulását|szabad választásokat] "
                    "[követelték|sürgették].",
                    "[A nemzeti bizottság|A forradalmi bizottság] [átvette|irányította] [a "
                    "tanácsháza|a város] ügyeit; [a rendőrség|a rendőrök] [a bizottság "
                    "oldalára állt|együttműködtek].",
                    "[Teherautók|Szekerek] indultak [élelemmel|krumplival és liszttel] [a "
                    "fővárosba|Budapestre] [a völgy falvaiból|a gazdák adományaiból].",
                    "[Csend volt a városban|Nyugalom volt]; [a boltok|az üzletek] [kinyitottak|"
                    "nyitva voltak], [a lakosság|az emberek] [várakozott|a híreket várta].",
                    "[Hajnalban|Reggel] [szovjet páncélosok|tankok] [vonultak át|jelentek meg] a "
                    "városon; [a nemzeti bizottság|a bizottság] [feloszlott|tagjai elbujdostak].",
                };
                // Stays empty, because the templates for these days have only [a|b] groups and no
                // names in braces. A template with {hely} would need the variable to be set here
                // first.
                Vars vars;
                // All nineteen days have the value 0, so the diary isn't thinned and has no gaps
                // between its dates.
                article.Add(1, 0).Item(Coloured(2, std::string(kMonthShort[month - 1]) + " " +
                                                       std::to_string(d) + ".") +
                                           "  ",
                                       Sentence(rng.Pick(kDays), vars, rng), 10);
            }
            heading("A karvoneli nemzeti bizottság tagjai");
            {
                std::string list;
                // The committee has 21 members in a single paragraph. It has the value 0 like the
                // diary, so it is kept or dropped as a whole.
                for (int k = 0; k < 21; ++k) {
                    if (k > 0) list += ", ";
                    list += FullName(rng, rng.Chance(15) ? Sex::kFemale : Sex::kMale,
                                     rng.Range(1905, 1938)) +
                            " " +
                            std::string(rng.Pick({"tanár", "gazdálkodó", "orvos", "gimnazista",
                                                  "munkás", "iparos", "tisztviselő", "kereskedő"}));
                }
                article.Add(1, 0).Prose(list + ".");
            }
            break;
        case 14:
            heading("Tanácselnökök településenként (1950-1990)");
            CouncilHeads(article);
            break;
        case 15:
            heading("Az 1990-es polgármester-választás eredményei");
            Elections1990(article, rng);
            break;
        case 16:
            heading("A kiváltságlevelek kivonatai");
            // The widest span and the longest list of the three uses of Regesta. It begins in
            // 1371, the year in which Chronology has the weekly market granted, and with 48
            // entries the last ones get 1 + 47 / 8 = 6.
            Regesta(article, rng, 1371, 1836, 48);
            break;
        case 17:
            heading("Árvizek, aszályok, viharok krónikája");
            FloodChronicle(article, rng);
            break;
        case 18:
            heading("Családnevek betűrendben");
            FamilyNames(article, rng);
            break;
        // Article 19 ends up here, and so does any index that has no case of its own. A new
        // article therefore shows the chronology until it is given a case.
        default: Chronology(article, rng); break;
    }
}

// Names the entries to offer at the end of an article: the one before, the one after, and the
// chronology as a general way in. Index 5 gives 04, 06 and 19; index 0 has nothing before it and
// gives 01 and 19.
std::vector<std::string> RelatedHistory(int index) {
    std::vector<std::string> related;
    // "B2-02-07.TXT" has 12 characters and a closing zero, so 16 bytes are enough for the
    // two-digit numbers that pass the check below.
    char name[16];
    for (int other : {index - 1, index + 1}) {
        // Leaves out the neighbour that doesn't exist at either end. The 19 is the index of the
        // last topic, the same limit as in HistoryArticle.
        if (other < 0 || other > 19) continue;
        // The number is padded to two digits, as in 07, because the link has to match the entry's
        // name exactly. It is the topic index itself, counted from 0.
        std::snprintf(name, sizeof name, "B2-02-%02d.TXT", other);
        related.push_back(name);
    }
    // The chronology can't point to itself, so for index 19 an entry of another section takes its
    // place.
    related.push_back(index == 19 ? "B2-09-11.TXT" : "B2-02-19.TXT");
    return related;
}

}  // namespace

// Puts an article together in a fixed order: breadcrumb, title and introduction, chapters,
// appendix, sources, footer. The order matters for more than the page, as chapters, appendix and
// sources draw from one generator in turn. A new [a|b] group in a chapter therefore also changes
// the drawn data of that article's appendix.
Article HistoryArticle(const Entry& entry, int index, uint32_t size) {
    Article article;
    article.title = entry.title;
    // Seeded from the entry's name, so the same entry gives the same article whenever it is built,
    // and two entries with different names draw different sequences.
    Rng rng(SeedOf(entry.name));
    const std::vector<Topic>& topics = Topics();
    // Limits the index to the twenty topics, so that a wrong one can't read past the end of the
    // vector. It has to happen before the cast, because a negative number would become a huge
    // size_t.
    const Topic& topic = topics[static_cast<size_t>(std::clamp(index, 0, 19))];
    AddBreadcrumb(article, entry);
    // Title and introduction share one block with the value 0, so they stay together at the head
    // of the article. The block is finished before the next one is added, as is done throughout
    // these functions.
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, UpperCase(entry.title)));
    intro.Blank();
    intro.Prose(topic.intro);
    // Stays empty on purpose: the chapter texts have [a|b] groups but no names in braces. Sentence
    // still needs it as an argument.
    Vars vars;
    for (size_t k = 0; k < topic.chapters.size(); ++k) {
        // Heading returns the block that it has opened, so the paragraph goes into the same block
        // as its heading and the two can't be separated.
        Block& chapter = article.Heading(topic.chapters[k].heading, 1, 0);
        chapter.Prose(Sentence(topic.chapters[k].text, vars, rng));
    }
    // Comes after the chapters and before the sources, both on the page and in the sequence of
    // draws.
    Appendix(article, index, rng);
    Block& sources = article.Add(1, 0);
    sources.Line(Coloured(2, "Források"));
    // The last item of the list is the only draw after the appendix. Its pick therefore depends on
    // how many draws the appendix made, not just on the entry.
    sources.Prose(
        "Karvoneli Városi Levéltár; a Kárva-völgyi Múzeum adattára; a plébániák "
        "anyakönyvei és Historia Domusai; " +
        std::string(rng.Pick({"Valkó Péter gyűjtése", "a Honismereti Egyesület gyűjtése",
                              "Szalai Gergely kutatásai"})) +
        ".");
    sources.Line("Összeállította: " + Link("MENU0.TXT", SectionEditor(2).name));
    // Added last, so the links to the neighbouring entries and the chronology stand below the
    // sources.
    AddFooter(article, entry, RelatedHistory(index));
    (void)size;
    return article;
}

}  // namespace karvonel::demo::text
