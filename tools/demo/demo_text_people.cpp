// Section 4: people. Conversations with the masters, farmers, doctors and keepers of
// tradition of the valley, as the section's editor recorded them.
#include <algorithm>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

struct Talk {
    const char* question;
    const char* answer;
};

struct Person4 {
    const char* name;
    int born;
    int place;
    const char* occupation;  // nominative, as the intro says it
    const char* father;      // the father's trade
    const char* intro;       // the interviewer's words before the first question
    std::vector<Talk> own;   // questions of the trade
};

const std::vector<Person4>& People() {
    static const std::vector<Person4> kPeople = {
        {"Bodor István",
         1931,
         10,
         "méhész",
         "méhész",
         "Hársfalva szélén, a hársfasor végén áll Bodor István háza; a kertben hatvan kaptár "
         "sorakozik, a levegő méztől illatos. A völgy legidősebb méhésze nyolcvan esztendő "
         "közelében is minden reggel kimegy a méhesbe.",
         {{"Mikor kezdett méhészkedni?",
           "Tízéves voltam, amikor apám nekem adta az első kast. Akkor még szalmakasokban "
           "tartottuk a méheket, és ősszel a mézzel együtt a méhcsaládot is el kellett "
           "pusztítani. A keretes kaptár csak a háború után terjedt el nálunk; én 1952-ben "
           "ácsoltam az első tíz kaptáramat, a mai napig megvannak."},
          {"Hová viszi a méheket?",
           "Áprilisban a repcére, májusban az akácosba, júniusban itthon vannak a hársak "
           "között, nyáron pedig napraforgóra vándorolunk. Régen lovas kocsival, éjszaka "
           "vittük a kaptárakat, hogy a méhek nyugton legyenek; ma már teherautóval megy, "
           "de a szakma lényege nem változott."},
          {"Melyik a legjobb méz?",
           "A hársméz, természetesen. Világos, kicsit mentolos ízű, és gyógyít: meghűlésre, "
           "köhögésre nincs jobb. Az akácméz a legkeresettebb, mert sosem kristályosodik, "
           "de a hársat senki nem tudja utánozni. A méhészvásáron minden évben a hársmézek "
           "versenyét várom a legjobban."},
          {"Mi a legnagyobb gond ma?",
           "Az atka. A hetvenes évek végén jött be, és azóta minden ősszel kezelni kell a "
           "családokat. Meg a permetezés: ha a gazda virágzáskor permetez, egyetlen nap alatt "
           "kipusztulhat egy egész méhes. Ezért mondom mindig: beszéljünk egymással, "
           "szomszédok vagyunk."}}},
        {"Sebők Mihály",
         1924,
         17,
         "molnár",
         "molnár",
         "A malomszegi Sebők-malom 1858 óta áll a Kárva partján, és a völgy egyetlen "
         "működőképes vízimalma. Sebők Mihály ötödik nemzedéke a molnárcsaládnak; a malom "
         "ma műemlék, de a kerék kérésre ma is forog.",
         {{"Hogyan működik a malom?",
           "A víz a malomárokból a zsilipen át a kerékre zúdul, a kerék forgatja a tengelyt, "
           "a tengely a fogaskerekeken át a köveket. A felső kő forog, az alsó áll; a gabona "
           "a kettő között őrlődik. A jó molnár a hangjáról hallja, ha valami nincs rendben: "
           "ha a kő nem jól jár, másképp zúg a malom."},
          {"Mennyit őröltek egy nap?",
           "Aratás után, amikor a gazdák sorban álltak, éjjel-nappal jártak a kövek. Egy nap "
           "harminc-negyven mázsát is megőröltünk. A vámot, vagyis a gabona tizenhatod részét "
           "tartottuk meg, abból élt a család."},
          {"Mi lett a malommal az államosítás után?",
           "1951-ben elvették. Egy ideig még dolgoztam benne mint alkalmazott, aztán 1963-ban "
           "leállították, és raktár lett belőle. 1989-ben kaptam vissza, romos állapotban. "
           "Két évig javítottam a fiammal, kicseréltük a kereket és a zsilipet, és 1991 "
           "nyarán újra megindult. Azt hiszem, az volt életem legboldogabb napja."},
          {"Ki viszi tovább?",
           "Az unokám, Sebők Dániel. Tizenhét éves, gépésznek tanul Karvonelen, de minden "
           "szombaton itt van velem. Ő már tudja, hogyan kell a követ élezni, és hallja, "
           "ha a kerék panaszkodik."}}},
        {"Gombos Jánosné",
         1919,
         13,
         "bába",
         "földműves",
         "Gombos Jánosné, ahogy a faluban mindenki ismeri, Ilonka néni, negyvenhárom évig "
         "volt Kárvaszentmárton és a környező falvak bábája. Becslése szerint több mint "
         "kétezer gyermeket segített a világra; a faluban alig van család, amelynek ne lenne "
         "valamilyen emléke róla.",
         {{"Hogyan lett bába?",
           "Anyám testvére is bába volt, ő vitt magával először egy szüléshez, tizenhat éves "
           "koromban. Aztán 1938-ban elvégeztem a bábaképzőt Debrecenben, és hazajöttem. "
           "Akkor még nem volt kórház a közelben, minden asszony otthon szült."},
          {"Melyik szülésre emlékszik a legjobban?",
           "1947 telére. Nagy hó volt, a Berekszóra vezető utat betemette. Éjfélkor jöttek "
           "értem szánkóval, három órát mentünk a hóban. Ikrek születtek, két fiú, "
           "egészségesek. Azóta mindketten nagyapák, és minden karácsonykor meglátogatnak."},
          {"Hogyan változott a szülés?",
           "A hatvanas évektől már kórházba mentek az asszonyok, és ez jól is van így. De "
           "valami elveszett: régen az egész család ott volt, a nagymama főzte a "
           "gyermekágyas asszony levesét, a szomszédasszonyok hordták a komatálat. Ma "
           "minden gyorsabb és biztonságosabb, de magányosabb is."}}},
        {"Dévai Ferenc",
         1938,
         2,
         "lótenyésztő",
         "ménesgazda",
         "A berekszói ménes a XIX. század közepe óta neveli a völgy lovait. Dévai Ferenc "
         "harmincöt évig volt a ménes vezetője, ma nyugdíjasként is naponta kijár a "
         "legelőre, ahol a csikók futkároznak.",
         {{"Milyen lovakat tenyésztenek?",
           "Nóniuszt és gidránt, a két régi magyar fajtát. A nónius erős, nyugodt igásló, "
           "a gidrán tüzes, gyors hátasló. A háború előtt a ménes lovai a huszárezredekhez "
           "kerültek, ma sportlovakat és fogatlovakat nevelünk."},
          {"Mi a jó lovas titka?",
           "A türelem. A ló megérzi, ha ideges vagy, ha kapkodsz. Apám mindig azt mondta: a "
           "lovat nem betörni kell, hanem megnyerni. Egy csikóval egy évig is foglalkozni "
           "kell, mire igazán megbízik benned."},
          {"Hogyan élte túl a ménes a nehéz éveket?",
           "1945-ben a lovak nagy részét elhajtották, mindössze tizenkét kanca maradt. "
           "Azokból építettük újra az állományt. A hetvenes években majdnem megszüntették, "
           "mert a traktor korában nem kellett ló. A lovassport mentett meg minket: a "
           "berekszói lovasnap ma háromezer nézőt vonz."}}},
        {"Hollós Katalin",
         1934,
         12,
         "tanítónő",
         "kántortanító",
         "Hollós Katalin negyven évig tanított a jegenyési iskolában; a falu felnőtt "
         "lakóinak fele az ő tanítványa volt. Nyugdíjas éveiben a falu krónikáját írja, és "
         "vezeti a hagyományőrző egyesület gyermekcsoportját.",
         {{"Milyen volt az iskola, amikor kezdett?",
           "1954 szeptemberében kezdtem, húszévesen. Az iskolában két tanterem volt, "
           "mindegyikben három osztály tanult együtt. Fával fűtöttünk, a gyerekek reggelente "
           "egy-egy hasábot hoztak magukkal. Télen sokan azért jöttek iskolába, mert ott "
           "meleg volt."},
          {"Mire a legbüszkébb?",
           "Arra, hogy a tanítványaim közül tizennégyen lettek tanítók és tanárok. És arra, "
           "hogy a falu minden gyereke megtanult olvasni. Ez ma természetesnek tűnik, de "
           "akkor nem volt az: sok szülő inkább a földeken látta szívesen a gyermekét."},
          {"Mit ad a ma gyerekeinek a régi iskola?",
           "A figyelmet. Régen egy tanító ismerte minden gyerek családját, tudta, ki miért "
           "álmos reggel, ki miért nem hozott tízórait. A mai iskolák nagyobbak és jobban "
           "felszereltek, de a gyereknek ugyanúgy szüksége van arra, hogy valaki odafigyeljen "
           "rá."}}},
        {"Nádas Péter",
         1945,
         16,
         "halász",
         "halász és nádvágó",
         "A láposi nádas szélén, a gáton áll Nádas Péter háza. A völgy utolsó hivatásos "
         "halásza ma is ladikkal jár ki a holtágra, télen pedig, ahogy a nagyapja is, nádat "
         "vág.",
         {{"Hogyan halásztak régen?",
           "Varsával, húzóhálóval, télen léken át. A nagyapám még kézzel fogta a csíkot az "
           "iszapban. Akkor annyi hal volt a lápban, hogy a piacon szekérszámra árulták. Ma "
           "a halgazdaság tavaiból jön a hal, a vadvízben egyre kevesebb van."},
          {"Mire jó a nád?",
           "Régen mindenre. Nádból volt a tető, a kerítés, a kamrafal, a tüzelő. Télen, "
           "amikor befagy a láp, vágjuk, kévékbe kötjük, és eladjuk tetőfedésre. Ma a "
           "nádtető divat lett a városiak körében, úgyhogy megint van keletje."},
          {"Hogyan változott a láp?",
           "A hetvenes években le akarták csapolni, szántót akartak csinálni belőle. "
           "Szerencsére nem sikerült, 1982-ben védetté nyilvánították. Azóta visszajöttek a "
           "gémek, a bölömbika, sőt a vidra is. Néha hajnalban ülök a ladikban, és úgy érzem, "
           "minden olyan, mint gyerekkoromban."}}},
        {"Kerekes Gyula",
         1950,
         18,
         "fazekas",
         "fazekas",
         "Nyírkút fazekasainak utolsó nagy nemzedéke az ötvenes években hagyta abba a "
         "mesterséget. Kerekes Gyula a nagyapja korongját kereste elő a padlásról, és húsz "
         "éve újra megtanította a falut a nyírkúti edények készítésére.",
         {{"Hogyan kezdte újra a mesterséget?",
           "1976-ban a padláson megtaláltam nagyapám korongját és néhány törött tálat. "
           "Felvittem őket Budapestre a Néprajzi Múzeumba, ott mondták meg, milyen különleges "
           "a nyírkúti díszítés. Elmentem Mezőtúrra tanulni, és amikor hazajöttem, "
           "megépítettem az első kemencét."},
          {"Mi a nyírkúti kerámia titka?",
           "Az agyag és a máz. A falu határában, a Cserepes-dűlőben bányásszuk az agyagot, "
           "és a régi receptek szerint készítjük a mázat. A barna alapra fehér és zöld "
           "virágokat festünk, tulipánt, rozmaringot, madarat. Minden mintának jelentése "
           "van."},
          {"Van utánpótlás?",
           "Minden nyáron fazekastábort tartunk, harminc-negyven gyerekkel. Ketten már "
           "komolyan is csinálják: az egyik lányom és egy fiú a szomszéd utcából. Ha ők "
           "folytatják, a nyírkúti fazekasság újra élni fog."}}},
        {"Harmat Lajos",
         1942,
         8,
         "erdész",
         "erdőőr",
         "A fenyvesdi erdészházban lakik Harmat Lajos, aki harmincöt éve vigyázza a völgy "
         "északi erdeit. Ma a természetvédelmi területek őre is; kevesen ismerik nála jobban "
         "a Bükkös-tető minden ösvényét.",
         {{"Milyen egy erdész napja?",
           "Hajnalban indulok, sokszor még sötétben. Megnézem a vágásokat, a csemetekertet, "
           "a vadetetőket. Nyáron a tűzveszély a legnagyobb gond, télen a falopás. Évente "
           "háromezer kilométert gyalogolok az erdőben, ezt egyszer kiszámoltam."},
          {"Mit ültetnek a kivágott fák helyére?",
           "Régen sok fenyőt és akácot ültettek, mert gyorsan nő. Ma már tudjuk, hogy az "
           "erdő akkor egészséges, ha olyan fák nőnek benne, amelyek ide valók: tölgy, bükk, "
           "gyertyán. A fenyvesdi fenyőket is lassan tölgyesre cseréljük, de egy erdő "
           "megújulása száz év."},
          {"Mi a legszebb élménye?",
           "1989 tavaszán láttam meg újra a hollót a Bükkös-tető felett, ötven év után. "
           "Álltam a tisztáson, és sírtam. A feleségem azt mondta, bolond vagyok, de ő is "
           "sírt, amikor elmondtam neki."}}},
        {"Ormai Béla",
         1936,
         19,
         "szőlősgazda",
         "szőlősgazda",
         "Az ormosi pincesor végén, a Kápolna-domb alatt áll Ormai Béla présháza. A "
         "család ötödik nemzedéke műveli itt a szőlőt; az 1997-es borversenyen az ő "
         "olaszrizlingje nyerte a nagy aranyérmet.",
         {{"Mi kell a jó borhoz?",
           "Jó föld, jó fajta, jó év és sok munka. A földet és az évet nem mi választjuk, "
           "a munkát igen. Egy tőkét évente tizenötször meg kell fogni: metszés, kötözés, "
           "kapálás, permetezés, csonkázás. Aki a szőlőt szereti, az nem számolja az órákat."},
          {"Milyen volt az 1997-es évjárat?",
           "Kevés, de nagyon jó. A májusi fagy elvitte a termés egyharmadát, de a nyár "
           "meleg volt és száraz, az ősz napos. A must cukorfoka a tizennyolcat is elérte. "
           "Ilyen évjárat tíz évben egyszer van."},
          {"Mi a pince titka?",
           "A csend és a hűvös. A mi pincénk száz méter mélyen fut a dombba, nyáron-télen "
           "tizenkét fok van benne. A bor ott érik, a tölgyfahordóban, lassan, ahogy az "
           "ember is. Nem szabad siettetni."}}},
        {"Szarka Tibor",
         1949,
         0,
         "labdarúgóedző",
         "vasutas",
         "Szarka Tibor 1967-ben mutatkozott be a Karvoneli SE csapatában, 1988 óta a "
         "csapat edzője. Vezetésével a karvoneliek három völgyi bajnokságot nyertek, és "
         "az ifjúsági csapatból két játékos jutott el az első osztályba.",
         {{"Milyen volt játékosként?",
           "Csatár voltam, nem túl gyors, de jól fejeltem. A legemlékezetesebb meccsem a "
           "hetvenegyes kupadöntő volt Alsókárva ellen: két gólt lőttem, és az utolsó "
           "percben nyertünk. Azóta is, ha Alsókárván járok, valaki mindig emlegeti."},
          {"Hogyan lehet falusi csapattal eredményt elérni?",
           "Közösséggel. A mi játékosaink nem kapnak fizetést, munka után jönnek edzésre. "
           "Akkor jönnek, ha jól érzik magukat, ha barátok. Az én dolgom, hogy ezt a "
           "légkört megteremtsem; a taktika csak ezután következik."},
          {"Mire büszke edzőként?",
           "Az utánpótlásra. Százötven gyerek jár hozzánk focizni, és ha közülük csak "
           "kevesen lesznek is jó játékosok, mindegyikből rendes ember lesz. Ez fontosabb "
           "minden bajnoki címnél."}}},
        {"dr. Mikó Éva",
         1955,
         4,
         "körorvos",
         "tanító",
         "Dr. Mikó Éva 1982 óta Csermely és a környező négy falu háziorvosa. Rendelője a "
         "régi jegyzőlakban van; hetente háromszor a szomszéd falvakban is rendel, és "
         "éjjel-nappal hívható.",
         {{"Miért választotta a falusi orvoslást?",
           "Debrecenben végeztem, és a kórházban maradhattam volna. De egy nyári gyakorlaton "
           "egy falusi orvos mellett dolgoztam, és láttam, hogy ott az orvos nemcsak "
           "betegeket gyógyít, hanem családokat ismer. Ezt akartam."},
          {"Milyenek a betegei?",
           "Idősek, többségük hetven év fölött. Szívbetegség, magas vérnyomás, a kemény "
           "fizikai munka nyomai. Sokan egyedül élnek, a gyerekeik a városban. Gyakran nem "
           "is gyógyszer kell nekik, hanem valaki, aki meghallgatja őket."},
          {"Mi a legnehezebb?",
           "Az éjszakai hívások télen, amikor a hóban kell átmenni Irtványosra. És az, "
           "hogy nincs kihez fordulni: a legközelebbi kórház Karvonelen van, a mentő húsz "
           "perc. Egy falusi orvosnak mindenhez értenie kell egy kicsit."}}},
        {"Tompa Sándor",
         1947,
         24,
         "fafaragó",
         "ács",
         "A szilfási fafaragók hagyományát Tompa Sándor viszi tovább. Műhelyéből kopjafák, "
         "faragott kapuk, templomi szobrok és játékok kerülnek ki; munkái a völgy szinte "
         "minden falujában megtalálhatók.",
         {{"Milyen fával dolgozik?",
           "Tölggyel, hárssal, dióval. A kapuhoz és a kopjafához tölgy kell, az áll az "
           "időnek. A szobrokhoz a hárs a legjobb, puha, egyenletes, nem reped. A dió a "
           "legszebb, de drága és nehéz faragni."},
          {"Mi volt a legnagyobb munkája?",
           "A kárvaszentmártoni templom Szent Márton-szobra, 1992-ben. Két és fél méter "
           "magas, egyetlen tölgytönkből faragtam, fél évig. Amikor a búcsún felszentelték, "
           "a falu népe megtapsolta; ilyet templomban még nem láttam."},
          {"Honnan veszi a mintákat?",
           "A régiektől. Végigjártam a völgy temetőit, lerajzoltam a régi fejfákat, kapukat. "
           "Minden faluban más a minta: a szilfási tulipán, a kőhídi napsugár, az ormosi "
           "szőlőfürt. Ezeket nem szabad elfelejteni."}}},
        {"Hauser Anna",
         1929,
         26,
         "hagyományőrző",
         "szőlősgazda",
         "Hauser Anna egész életét Újkárván élte le; 1946-ban a családja azon kevesek közé "
         "tartozott, akiket nem telepítettek ki. Ma a német nemzetiségi egyesület alapító "
         "tagja, és a sváb dalok, szokások legjobb ismerője a völgyben.",
         {{"Mit jelentett a kitelepítés a falunak?",
           "1946 tavaszán a falu háromnegyedét vagonokba rakták, és Németországba vitték. "
           "Tizenhét éves voltam. A barátnőim, a rokonaim mind elmentek. Apám azért "
           "maradhatott, mert magyar katona volt a háborúban. A falu üres lett, aztán jöttek "
           "a felvidéki magyarok, és lassan megtanultunk együtt élni."},
          {"Milyen sváb szokások élnek ma?",
           "A búcsú, a Kirchweih, amikor a legények a bokrétás kalapjukkal táncolnak. A "
           "karácsonyi Christkindl-járás. És a konyha: a strudli, a krumplis nudli, a "
           "savanyú krumplileves. A nyelvet már kevesen beszélik, de a dalokat a gyerekek "
           "is tanulják."},
          {"Tartják a kapcsolatot az elszármazottakkal?",
           "Igen, és ez nagy öröm. 1990 óta minden évben jön egy busz Németországból a "
           "régi újkárvaiakkal és a gyerekeikkel. Eljönnek a temetőbe, megnézik a régi "
           "házukat, és a búcsún együtt énekelünk. Ilyenkor sírunk is, nevetünk is."}}},
        {"Kántor Zoltán",
         1953,
         0,
         "polgármester",
         "cipész",
         "Kántor Zoltán 1994 óta Karvonel polgármestere. Korábban a gimnázium "
         "matematikatanára volt; a városban sokan ma is \"tanár úrnak\" szólítják.",
         {{"Mi a város legnagyobb gondja?",
           "A munkahelyek. A rendszerváltás után bezárt a konzervgyár, leépült a "
           "téglagyár, a fiatalok közül sokan elmentek. Most a kisvállalkozásokban bízunk: "
           "ipari területet jelöltünk ki, és kedvezményeket adunk annak, aki itt teremt "
           "munkahelyet."},
          {"Mit valósítottak meg az elmúlt években?",
           "Elkészült a gázhálózat, megújult a kórház két osztálya, felújítottuk az "
           "iskolákat. Idén kezdjük a Fő tér rendbetételét és a Kertváros csatornázását. "
           "Nem látványos dolgok ezek, de ettől lesz élhető egy város."},
          {"Mit jelent Karvonelnek a völgy?",
           "Mindent. Karvonel a völgy piaca, iskolája, kórháza. Ha a falvak elnéptelenednek, "
           "a város is elszegényedik. Ezért dolgozunk együtt a falvak polgármestereivel, a "
           "buszjáratoktól a hulladékszállításig."}}},
        {"Lovas Márton",
         1928,
         15,
         "kovácsmester",
         "kovács",
         "A kőhídi kovácsműhely a híd mellett áll, és a tűz benne 1886 óta nem aludt ki. "
         "Lovas Márton hetven éve áll az üllő mellett; ma már inkább kapukat, kerítéseket "
         "és díszeket kovácsol, de ha ló kerül a műhely elé, ma is megpatkolja.",
         {{"Hogyan tanulta a mesterséget?",
           "Apámtól, tizenkét éves koromtól. Először csak a fújtatót húztam, aztán a "
           "kalapácsot foghattam. Tizennyolc évesen már magam patkoltam, és a háború után, "
           "amikor apám meghalt, én vittem tovább a műhelyt."},
          {"Mit készített régen, és mit ma?",
           "Régen patkót, ekevasat, szekérabroncsot, kaszát, kapát, minden szerszámot. "
           "Egy nap tíz-tizenkét lovat is megpatkoltam. Ma kapukat, korlátokat, "
           "kandallószerszámot, díszeket kérnek. A városiak szeretik a kézzel kovácsolt "
           "dolgokat."},
          {"Mi a kovács büszkesége?",
           "Hogy amit csinál, az kitart. Az én kapuim száz év múlva is állni fognak. A "
           "kőhídi templom kerítését 1956-ban kovácsoltam, és ma is olyan, mint új. Erre "
           "büszke vagyok."}}},
    };
    return kPeople;
}

const std::vector<Talk> kCommon = ProseTable<Talk, 2>("people.common");

}  // namespace

Article PeopleArticle(const Entry& entry, int index, uint32_t size) {
    (void)size;
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    const Person4& who = People()[static_cast<size_t>(std::clamp(index, 0, 14))];
    const Editor& editor = SectionEditor(4);
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, UpperCase(entry.title)));
    intro.Blank();
    intro.Prose(who.intro);
    intro.Line(PadLeft("Kérdezett: " + Link("MENU0.TXT", editor.name), kScreenColumns - 2));
    Vars vars;
    SetPlaceVars(vars, who.place);
    vars.Set("apafog", who.father);
    std::vector<Talk> talks;
    talks.push_back(kCommon[0]);
    talks.push_back(kCommon[6]);
    for (const Talk& talk : who.own) talks.push_back(talk);
    talks.push_back(kCommon[7]);
    talks.push_back(kCommon[8]);
    talks.push_back(kCommon[1]);
    talks.push_back(kCommon[2]);
    talks.push_back(kCommon[9]);
    talks.push_back(kCommon[10]);
    if (who.born < 1935) {
        talks.push_back({"Emlékszik a háborúra?",
                         "[Hogyne emlékeznék|Sosem felejtem el]. 1944 [telén|decemberében] a front "
                         "átvonult a falun, [napokig a pincében laktunk|a házunkban katonák "
                         "voltak beszállásolva]. [Apámat|A bátyámat] elvitték [a frontra|"
                         "fogságba], [csak 1947-ben|három év múlva] jött haza. [Utána|Aztán] "
                         "mindent újra kellett kezdeni."});
    }
    talks.push_back(kCommon[3]);
    talks.push_back(kCommon[4]);
    if (who.born < 1940) talks.push_back(kCommon[5]);
    talks.push_back(kCommon[11]);
    talks.push_back(kCommon[12]);
    talks.push_back(kCommon[13]);
    int first_year = who.born + rng.Range(20, 30);
    for (size_t k = 0; k < talks.size(); ++k) {
        std::string answer = talks[k].answer;
        // The birth year and the remembered year with their proper endings.
        size_t at = answer.find("{szulev}-ban/ben");
        if (at != std::string::npos) answer.replace(at, 16, YearIn(who.born));
        const std::string remembered = "[{ev1}-ben/ban|régen]";
        at = answer.find(remembered);
        if (at != std::string::npos)
            answer.replace(at, remembered.size(), "[" + YearIn(first_year) + "|régen]");
        Block& block =
            article.Add(1, k < 4 || k + 1 == talks.size() ? 0 : 1 + static_cast<int>(k % 3));
        block.Prose(Coloured(2, "- " + std::string(talks[k].question)));
        block.Prose("- " + Sentence(answer, vars, rng));
    }
    std::vector<std::string> related = {PlaceEntry(who.place)};
    if (index > 0)
        related.push_back("B2-04-" + std::string(index - 1 < 10 ? "0" : "") +
                          std::to_string(index - 1) + ".TXT");
    if (index < 14)
        related.push_back("B2-04-" + std::string(index + 1 < 10 ? "0" : "") +
                          std::to_string(index + 1) + ".TXT");
    AddFooter(article, entry, related);
    return article;
}

namespace {

// What the section pages say about their section before the list of articles.
const char* SectionIntro(int section) {
    switch (section) {
        case 2:
            return "A helytörténeti rovat a völgy múltját mutatja be a régészeti leletektől a "
                   "rendszerváltásig. A cikkek mellett forrásokat is közlünk: összeírásokat, "
                   "névsorokat, oklevelek kivonatait, hogy olvasóink maguk is kutathassák "
                   "családjuk és falujuk történetét. Kérjük, ha régi iratot, fényképet vagy "
                   "levelet őriznek, mutassák meg nekünk!";
        case 3:
            return "A természet rovat a völgy vizeit, erdeit, növényeit és állatait mutatja be, "
                   "és tanácsokat ad kirándulóknak, gombászoknak, horgászoknak és kertészeknek. "
                   "Az adatokat a Kárva-völgyi Természetbarát Egyesület tagjai gyűjtötték; "
                   "megfigyeléseiket olvasóink is beküldhetik.";
        case 4:
            return "Beszélgetések a völgy mestereivel, gazdáival, orvosaival és "
                   "hagyományőrzőivel. Az interjúkat egy év alatt készítettük a "
                   "beszélgetőtársak otthonában, műhelyében, rendelőjében; a szöveget ők maguk "
                   "is átnézték. Köszönjük türelmüket és vendégszeretetüket!";
        default:
            return "Önkormányzatok, választások, vállalkozások, iskolák és egyesületek: a "
                   "völgy közéletének és gazdaságának adatai egy helyen. A címtárakat és a "
                   "menetrendeket évente frissítjük; a változásokat kérjük, jelezzék a "
                   "szerkesztőségnek.";
    }
}

}  // namespace

Article SectionPage(const Entry& entry, int section, uint32_t size) {
    (void)size;
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    const Editor& editor = SectionEditor(section);
    Block& intro = article.Add(0, 0);
    intro.Line(PadTo(Coloured(4, UpperCase(SectionName(section))), 64) +
               InlinePicture(editor.picture));
    intro.Blank();
    intro.Narrow(SectionIntro(section), 12, 62);
    intro.Blank();
    intro.Line("A rovatot szerkesztette: " + Link("MENU0.TXT", editor.name));
    for (const Entry* article_entry : SectionArticles(section)) {
        Block& row = article.Add(1, 0);
        row.Line(Link(article_entry->name, article_entry->title));
        row.Item("   ", article_entry->summary, 3);
    }
    AddFooter(article, entry, {});
    return article;
}

}  // namespace karvonel::demo::text
