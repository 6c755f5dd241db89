// Section 7: the kitchen. Recipes as readers of the valley sent them in, each with the
// sender's name and village and, now and then, a good piece of advice.
#include <algorithm>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Turns four fixed tables of recipes into four article pages, one page per table. KitchenArticle
// is the way in and hands its index to RecipeArticle, which uses that number to choose the intro
// text, the table, and the three sibling pages to link to. Recipe wording is copied from the
// tables as it stands, while senders, villages and tips are drawn from one generator seeded by the
// entry's name. That generator is shared by the whole page, so the order of the draws is part of
// the result. Recipe rows are plain pointers to string literals, which live as long as the
// program, so nothing here has to be freed.
struct Recipe {
    // Used as the heading of the recipe's block. Rows are filled by position, and all three
    // members have the same type, so swapping two of them in a row still compiles and shows up as
    // misplaced text on the page.
    const char* name;
    // One running text, not a list: amounts and items are separated by commas, and a semicolon
    // sets off a second group, such as what goes into the dumplings or the filling. Nothing here
    // parses the amounts, so they can be worded freely.
    const char* ingredients;
    // Goes to Prose without passing through Sentence, unlike the tips in kAdvice. Square brackets
    // and bars therefore have no special role in this text and are not used in it.
    const char* method;
};

// Table for index 0, with 16 rows. Row order matters twice: it is the order on the page, and the
// first six rows get priority 0 in RecipeArticle. Long texts are split into adjacent literals that
// the compiler joins, so the space at the end of a piece is what keeps two words apart, and a
// comma dropped between two fields would merge them and leave the last member null. The intro for
// this page promises meat soup, summer fruit soups and simple fasting-day soups, so keep rows of
// those kinds.
const std::vector<Recipe> kSoups = {
    {"Tyúkhúsleves csigatésztával",
     "1 kisebb tyúk, 2 sárgarépa, 2 fehérrépa, 1 zellergumó fele, 1 fej vöröshagyma, 1 "
     "paradicsom, 1 zöldpaprika, 10 szem egész bors, só, csigatészta",
     "A megtisztított tyúkot hideg vízben feltesszük, és lassú tűzön, lassan forralva "
     "főzzük; a habját leszedjük. Másfél óra múlva hozzáadjuk a megtisztított zöldségeket, a "
     "hagymát, a paradicsomot, a paprikát és a borsot, és addig főzzük, amíg a hús puha lesz. "
     "A levet leszűrjük, a húst és a zöldséget tálra szedjük. A csigatésztát külön, sós "
     "vízben főzzük ki, és a tányérba szedve öntjük rá a forró levest."},
    {"Gulyásleves",
     "50 dkg marhalábszár, 2 fej vöröshagyma, 3 evőkanál zsír, 1 evőkanál pirospaprika, 1 "
     "teáskanál őrölt kömény, 2 gerezd fokhagyma, 60 dkg burgonya, 2 sárgarépa, 1 "
     "fehérrépa, 1 zöldpaprika, 1 paradicsom, só, csipetke",
     "A zsíron megfonnyasztjuk az apróra vágott hagymát, hozzáadjuk a kockára vágott húst, "
     "és fehéredésig pirítjuk. Lehúzzuk a tűzről, megszórjuk pirospaprikával, köménnyel, "
     "hozzáadjuk a zúzott fokhagymát, és kevés vízzel felöntve puhulásig pároljuk. Ekkor "
     "beletesszük a kockára vágott zöldségeket és a burgonyát, felöntjük vízzel, és készre "
     "főzzük. A végén belecsipkedjük a tojásos tésztából szaggatott csipetkét."},
    {"Babgulyás füstölt csülökkel",
     "30 dkg tarkabab, 1 füstölt csülök, 1 fej vöröshagyma, 2 evőkanál zsír, 1 evőkanál "
     "pirospaprika, 2 sárgarépa, 1 fehérrépa, 3 burgonya, babérlevél, só, bors",
     "A babot előző este beáztatjuk. A csülköt külön megfőzzük, a levét félretesszük. A "
     "zsíron megpirítjuk a hagymát, megszórjuk pirospaprikával, felöntjük a csülök levével, "
     "és beletesszük a babot meg a babérlevelet. Amikor a bab félpuha, hozzáadjuk a "
     "zöldségeket, a burgonyát és a felkockázott csülökhúst, és készre főzzük."},
    {"Palócleves",
     "40 dkg birkahús vagy sertéslapocka, 1 fej hagyma, 2 evőkanál zsír, 1 teáskanál "
     "pirospaprika, 30 dkg zöldbab, 40 dkg burgonya, babérlevél, kömény, 2 dl tejföl, 1 "
     "evőkanál liszt, kapor",
     "A hagymát a zsíron megfonnyasztjuk, hozzáadjuk a kockára vágott húst, megszórjuk "
     "paprikával, köménnyel, és kevés vízzel puhára pároljuk. Közben külön megfőzzük a "
     "zöldbabot és a burgonyát. A hús mellé öntjük őket a főzőlevükkel együtt, majd a "
     "liszttel elkevert tejföllel behabarjuk, és bő kaporral ízesítjük."},
    {"Korhelyleves",
     "50 dkg savanyú káposzta, 20 dkg füstölt kolbász, 2 evőkanál zsír, 1 fej hagyma, 1 "
     "evőkanál liszt, 1 teáskanál pirospaprika, 2 dl tejföl, babérlevél, bors",
     "A savanyú káposztát, ha nagyon savanyú, átmossuk, és a karikára vágott kolbásszal "
     "együtt vízben feltesszük főni. A zsíron világos rántást készítünk, megpirítjuk benne a "
     "hagymát, megszórjuk paprikával, és a levesbe keverjük. Tejföllel tálaljuk; újév "
     "reggelén a völgyben sok házban ez a reggeli."},
    {"Meggyleves",
     "50 dkg meggy, 1 liter víz, 10 dkg cukor, 1 rúd fahéj, 3-4 szegfűszeg, 2 dl tejföl, 1 "
     "evőkanál liszt, csipet só",
     "A kimagozott meggyet a fűszerekkel és a cukorral vízben felforraljuk. A tejfölt a "
     "liszttel simára keverjük, kevés forró levet adunk hozzá, majd a levesbe öntjük, és még "
     "egyszer felforraljuk. Hidegen tálaljuk; nyáron a völgy kedvelt előétele."},
    {"Almaleves",
     "4 savanykás alma, 1 liter víz, 8 dkg cukor, fél citrom héja, fahéj, szegfűszeg, 1 dl "
     "tejszín, 1 evőkanál liszt",
     "Az almát meghámozzuk, felszeleteljük, és a fűszerekkel, a cukorral és a citromhéjjal "
     "vízben puhára főzzük. A tejszínt a liszttel elkeverjük, és behabarjuk vele a levest. "
     "Langyosan vagy hidegen kínáljuk."},
    {"Köménymagos leves",
     "3 evőkanál zsír, 3 evőkanál liszt, 1 teáskanál köménymag, 1,5 liter víz, 1 tojás, só, "
     "pirított kenyérkocka",
     "A zsíron barnás rántást készítünk, beleszórjuk a köménymagot, és egy percig pirítjuk. "
     "Hideg vízzel felöntjük, csomómentesre keverjük, sózzuk, és negyedóráig főzzük. A végén "
     "a felvert tojást vékony sugárban a levesbe csorgatjuk. Pirított kenyérkockával "
     "tálaljuk; böjti napokon és gyomorrontáskor a nagyanyák orvossága volt."},
    {"Savanyú tojásleves",
     "2 evőkanál zsír, 2 evőkanál liszt, 1 teáskanál pirospaprika, babérlevél, 1 evőkanál "
     "ecet, 4 tojás, 2 dl tejföl, só",
     "Rántást készítünk, megszórjuk pirospaprikával, felöntjük vízzel, és a babérlevéllel "
     "felforraljuk. Ecettel, sóval ízesítjük. A tojásokat egyenként a gyöngyöző levesbe "
     "ütjük, és három percig főzzük, hogy a sárgájuk lágy maradjon. Tejföllel tálaljuk."},
    {"Zöldborsóleves galuskával",
     "50 dkg zöldborsó, 1 sárgarépa, 1 fehérrépa, 2 evőkanál vaj, 1 evőkanál liszt, "
     "petrezselyemzöld, só, cukor; a galuskához 1 tojás és 5 dkg liszt",
     "A vajon megpároljuk a karikára vágott répákat és a borsót, megszórjuk liszttel, "
     "felöntjük vízzel, sóval és csipet cukorral ízesítjük. A tojást a liszttel sűrű "
     "galuskatésztává keverjük, és kiskanállal a forrásban lévő levesbe szaggatjuk. Bő "
     "petrezselyemzölddel tálaljuk."},
    {"Gombaleves tejföllel",
     "40 dkg vegyes erdei gomba, 1 fej hagyma, 2 evőkanál zsír, 1 evőkanál liszt, 1 "
     "teáskanál pirospaprika, 2 dl tejföl, kapor, só, bors",
     "A gombát megtisztítjuk, felszeleteljük. A hagymát a zsíron megpirítjuk, hozzáadjuk a "
     "gombát, és saját levében puhára pároljuk. Megszórjuk liszttel és paprikával, felöntjük "
     "vízzel, és tíz percig főzzük. Tejföllel behabarjuk, kaporral ízesítjük. A bükkaljai "
     "gombászok szerint a vargánya és a rókagomba adja a legjobb ízt."},
    {"Lencseleves füstölt hússal",
     "30 dkg lencse, 20 dkg füstölt oldalas, 1 sárgarépa, 1 fej hagyma, babérlevél, 2 "
     "evőkanál zsír, 1 evőkanál liszt, 1 evőkanál ecet, mustár",
     "A beáztatott lencsét a füstölt oldalassal és a babérlevéllel puhára főzzük. Közben a "
     "zsíron rántást készítünk, megpirítjuk benne a reszelt hagymát, és a levesbe keverjük. "
     "Ecettel és egy kevés mustárral savanykásra ízesítjük. Szilveszterkor sok háznál ez a "
     "vacsora, hogy pénz legyen az új évben."},
    {"Halászlé a zsombéki tavakról",
     "1,5 kg vegyes hal (ponty, harcsa, keszeg), 3 fej vöröshagyma, 2 evőkanál "
     "pirospaprika, 1 zöldpaprika, 1 paradicsom, só, erős paprika",
     "A halakat megtisztítjuk; a fejét, farkát és az apróhalat a hagymával együtt vízben "
     "egy órán át főzzük, majd átpasszírozzuk. Az így kapott sűrű lébe tesszük a "
     "felszeletelt halat, a paprikát és a paradicsomot, megszórjuk pirospaprikával, és "
     "keverés nélkül, csak az edényt rázogatva negyedóráig főzzük. Bográcsban, szabad tűzön "
     "a legjobb."},
    {"Tarhonyaleves",
     "2 evőkanál zsír, 15 dkg tarhonya, 1 fej hagyma, 1 teáskanál pirospaprika, 2 "
     "burgonya, só, petrezselyemzöld",
     "A tarhonyát a zsíron aranysárgára pirítjuk, hozzáadjuk a hagymát, megszórjuk "
     "paprikával, és felöntjük vízzel. Beletesszük a kockára vágott burgonyát, és puhára "
     "főzzük. Petrezselyemzölddel tálaljuk. A régi aratók kedvelt levese volt."},
    {"Tökleves kaporral",
     "1 kisebb főzőtök, 2 evőkanál zsír, 1 evőkanál liszt, 1 teáskanál pirospaprika, 2 dl "
     "tejföl, 1 evőkanál ecet, kapor, só",
     "A tököt meghámozzuk, és vékony csíkokra gyaluljuk; besózzuk, fél óra múlva "
     "kinyomkodjuk. Világos rántást készítünk, megszórjuk paprikával, hozzáadjuk a tököt, és "
     "felöntjük vízzel. Tíz percig főzzük, majd tejföllel, ecettel és bő kaporral ízesítjük."},
    {"Májgaluska-leves",
     "20 dkg sertésmáj, 1 zsemle, 1 tojás, fél fej hagyma, petrezselyemzöld, morzsa, só, "
     "bors, majoránna, 1,5 liter húsleves",
     "A májat a beáztatott, kinyomkodott zsemlével és a hagymával ledaráljuk, hozzáadjuk a "
     "tojást, a fűszereket és annyi morzsát, hogy formázható legyen. Vizes kézzel kis "
     "gombócokat formázunk belőle, és a forrásban lévő húslevesben tíz percig főzzük."},
};

// Table for index 1, also 16 rows. Its intro tells readers that the amounts serve four to six and
// mentions slow-braised meats and vegetable stews, so a new row should be scaled to that and rows
// of both kinds should remain. Rows carry no sender, because RecipeArticle draws one while
// building the page.
const std::vector<Recipe> kMains = {
    {"Csirkepaprikás galuskával",
     "1 csirke, 2 fej hagyma, 3 evőkanál zsír, 1 evőkanál pirospaprika, 1 zöldpaprika, 1 "
     "paradicsom, 3 dl tejföl, 1 evőkanál liszt, só; a galuskához 40 dkg liszt, 2 tojás",
     "A hagymát a zsíron üvegesre pároljuk, lehúzzuk a tűzről, megszórjuk paprikával, és "
     "rátesszük a feldarabolt csirkét. Sózzuk, hozzáadjuk a paprikát és a paradicsomot, "
     "kevés vizet öntünk alá, és fedő alatt puhára pároljuk. A tejfölt a liszttel elkeverjük, "
     "és behabarjuk vele a paprikást. A galuskát sós vízben kifőzzük, és a paprikás mellé "
     "tálaljuk."},
    {"Marhapörkölt",
     "1 kg marhalábszár, 3 fej hagyma, 3 evőkanál zsír, 1,5 evőkanál pirospaprika, 2 gerezd "
     "fokhagyma, 1 zöldpaprika, 1 paradicsom, só, kömény",
     "A sok hagymát a zsíron lassan, üvegesre pároljuk, majd rátesszük a kockára vágott "
     "húst, és fehéredésig sütjük. Megszórjuk paprikával, köménnyel, fokhagymával, sózzuk, "
     "és kevés vizet öntve alá, lassú tűzön, időnként megkeverve két-három óra alatt puhára "
     "pároljuk. Főtt burgonyával vagy tarhonyával tálaljuk."},
    {"Töltött káposzta",
     "1 fej savanyú káposzta levelei, 1 kg savanyú káposzta, 60 dkg darált sertéshús, 15 dkg "
     "rizs, 1 fej hagyma, 2 tojás, pirospaprika, bors, só, 20 dkg füstölt kolbász, 3 dl "
     "tejföl",
     "A darált húst összekeverjük a megmosott rizzsel, a megpirított hagymával, a "
     "tojásokkal és a fűszerekkel. A káposztaleveleket megtöltjük, és szorosan feltekerjük. "
     "A lábas aljára savanyú káposztát terítünk, rá sorakoztatjuk a töltelékeket, közéjük "
     "kolbászt teszünk, és a maradék káposztával befedjük. Vízzel felöntjük, és lassú tűzön "
     "három órán át főzzük. Tejföllel tálaljuk; másnap melegítve még finomabb."},
    {"Rakott krumpli", "1 kg burgonya, 6 tojás, 20 dkg füstölt kolbász, 4 dl tejföl, 5 dkg vaj, só",
     "A burgonyát héjában megfőzzük, meghámozzuk és felkarikázzuk; a tojásokat keményre "
     "főzzük. Kivajazott tűzálló tálba rétegezzük a burgonyát, a tojáskarikákat és a "
     "kolbászt, minden réteget megsózunk és tejföllel meglocsolunk. A tetejére burgonya és "
     "tejföl kerül; forró sütőben pirosra sütjük."},
    {"Lecsó kolbásszal",
     "1 kg lecsópaprika, 50 dkg paradicsom, 2 fej hagyma, 3 evőkanál zsír, 20 dkg "
     "kolbász, 1 teáskanál pirospaprika, só, 3 tojás",
     "A zsíron megpirítjuk a karikára vágott kolbászt és a hagymát, hozzáadjuk a "
     "felcsíkozott paprikát, és néhány percig pároljuk. Beletesszük a darabolt "
     "paradicsomot, megszórjuk pirospaprikával, sózzuk, és addig főzzük, amíg a leve "
     "elfő. A végén a felvert tojást hozzákeverjük."},
    {"Sült csülök párolt káposztával",
     "2 hátsó sertéscsülök, 4 gerezd fokhagyma, só, bors, kömény; a káposztához 1 kg "
     "savanyú káposzta, 1 fej hagyma, 2 evőkanál zsír, 1 teáskanál kömény",
     "A csülköt megmossuk, besózzuk, fokhagymával és köménnyel bedörzsöljük, és egy éjszakán "
     "át pihentetjük. Tepsibe tesszük, kevés vizet öntünk alá, lefedve két órán át sütjük, "
     "majd fedő nélkül ropogósra pirítjuk. A savanyú káposztát a zsíron megpirított "
     "hagymával és a köménnyel puhára pároljuk, és a csülök mellé adjuk."},
    {"Vadpörkölt a tölgyszeri erdőből",
     "1 kg vaddisznó- vagy szarvashús, 3 fej hagyma, 10 dkg füstölt szalonna, 1 evőkanál "
     "pirospaprika, 2 dl vörösbor, 5 szem borókabogyó, babérlevél, só, bors",
     "A húst egy éjszakára borókás, babérleveles, ecetes vízbe áztatjuk. A szalonnát "
     "kockára vágva kisütjük, a zsírjában megpirítjuk a hagymát, rátesszük a húst, és "
     "fehéredésig pirítjuk. Megszórjuk paprikával, hozzáadjuk a fűszereket és a vörösbort, "
     "és lassú tűzön puhára pároljuk. Galuskával vagy burgonyafánkkal kínáljuk."},
    {"Paprikás krumpli",
     "1 kg burgonya, 2 fej hagyma, 2 evőkanál zsír, 1 evőkanál pirospaprika, 2 virsli vagy "
     "20 dkg kolbász, 1 zöldpaprika, 1 paradicsom, só, kömény",
     "A hagymát a zsíron megfonnyasztjuk, hozzáadjuk a karikára vágott kolbászt, "
     "megszórjuk paprikával, és rátesszük a cikkekre vágott burgonyát. Sózzuk, köménnyel "
     "ízesítjük, hozzáadjuk a paprikát és a paradicsomot, és annyi vizet öntünk rá, hogy "
     "éppen ellepje. Addig főzzük, amíg a burgonya szétesni kezd, és a leve besűrűsödik."},
    {"Tökfőzelék kaporral",
     "1 közepes főzőtök, 2 evőkanál zsír, 1 evőkanál liszt, 1 teáskanál pirospaprika, 2 dl "
     "tejföl, 1 evőkanál ecet, kapor, só, cukor",
     "A tököt meghámozzuk, lereszeljük, besózzuk, és fél óra múlva kinyomkodjuk. Világos "
     "rántást készítünk, meghintjük paprikával, rátesszük a tököt, kevés vizet öntünk "
     "hozzá, és puhára pároljuk. Tejföllel, ecettel, csipet cukorral és sok kaporral "
     "ízesítjük. Fasírt illik hozzá."},
    {"Zöldbabfőzelék",
     "60 dkg zöldbab, 2 evőkanál zsír, 1 evőkanál liszt, 1 kis fej hagyma, 2 dl tejföl, 1 "
     "evőkanál ecet, kapor, só, csipet cukor",
     "A megtisztított, felvágott zöldbabot sós vízben puhára főzzük. Világos rántást "
     "készítünk, megpirítjuk benne a reszelt hagymát, felöntjük a bab főzőlevével, és a "
     "babot beleöntjük. Tejföllel, ecettel, cukorral, kaporral ízesítjük, és még egyszer "
     "felforraljuk."},
    {"Lencsefőzelék",
     "40 dkg lencse, babérlevél, 2 evőkanál zsír, 1 evőkanál liszt, 1 kis fej hagyma, 1 "
     "evőkanál ecet, 1 teáskanál mustár, só, cukor",
     "A beáztatott lencsét babérlevéllel puhára főzzük. A zsíron barnás rántást "
     "készítünk, megpirítjuk benne a hagymát, és a lencséhez keverjük. Ecettel, "
     "mustárral, sóval és kevés cukorral savanykás-édesre ízesítjük. Sült kolbásszal "
     "tálaljuk."},
    {"Sólet füstölt libacombbal",
     "50 dkg szárazbab, 2 füstölt libacomb, 2 fej hagyma, 3 gerezd fokhagyma, 1 evőkanál "
     "pirospaprika, 1 evőkanál liszt, 4 tojás, só, bors",
     "A babot egy éjszakán át áztatjuk. Egy cserépedénybe tesszük a babot, a libacombokat, "
     "a megpirított hagymát, a fokhagymát és a fűszereket, megszórjuk liszttel, hozzáadjuk a "
     "héjas tojásokat, és annyi vizet öntünk rá, hogy két ujjnyira ellepje. Lefedve, lassú "
     "sütőben öt-hat órán át sütjük."},
    {"Túrós csusza",
     "50 dkg széles metélt tészta, 50 dkg tehéntúró, 4 dl tejföl, 15 dkg füstölt szalonna, "
     "só",
     "A tésztát sós vízben kifőzzük, leszűrjük. A szalonnát kockára vágjuk, és ropogósra "
     "sütjük. A tésztát összeforgatjuk a szalonna zsírjával, tálra szedjük, megszórjuk a "
     "túróval, meglocsoljuk tejföllel, és a tetejére szórjuk a pörcöt."},
    {"Rántott ponty", "1 kg pontyszelet, 2 tojás, liszt, zsemlemorzsa, só, olaj a sütéshez, citrom",
     "A pontyszeleteket bevagdossuk, hogy a szálkák átsüljenek, besózzuk, és fél órát "
     "pihentetjük. Lisztbe, felvert tojásba, majd morzsába forgatjuk, és bő, forró olajban "
     "mindkét oldalát pirosra sütjük. Burgonyasalátával és citrommal tálaljuk; a völgyben "
     "karácsony estéjén ez a hagyományos vacsora."},
    {"Töltött paprika",
     "10 zöldpaprika, 50 dkg darált sertéshús, 10 dkg rizs, 1 tojás, 1 fej hagyma, só, bors; "
     "a mártáshoz 1 liter paradicsomlé, 2 evőkanál zsír, 2 evőkanál liszt, cukor",
     "A darált húst összegyúrjuk a rizzsel, a tojással, a megpirított hagymával és a "
     "fűszerekkel, és megtöltjük vele a kicsumázott paprikákat. Rántásból és "
     "paradicsomléből mártást főzünk, cukorral, sóval ízesítjük, belerakjuk a paprikákat, "
     "és lassú tűzön egy órán át főzzük."},
    {"Székelykáposzta",
     "60 dkg sertéslapocka, 1 kg savanyú káposzta, 2 fej hagyma, 3 evőkanál zsír, 1 evőkanál "
     "pirospaprika, kömény, 3 dl tejföl, 1 evőkanál liszt",
     "A hagymából, a zsírból, a paprikából és a kockára vágott húsból pörköltet készítünk. "
     "Amikor a hús félig puha, hozzáadjuk a savanyú káposztát, felöntjük vízzel, és együtt "
     "puhára főzzük. A liszttel elkevert tejföllel behabarjuk."},
};

// Table for index 2, with 13 rows. The rows are not fully independent: the curd cheese strudel
// gives its dough as being like that of the apple strudel, which stands just before it. Removing
// or moving the apple row would leave that reference pointing at nothing nearby. Both rows are
// among the first six and so share priority 0.
const std::vector<Recipe> kSweets = {
    {"Diós és mákos bejgli",
     "1 kg liszt, 30 dkg vaj, 3 dkg élesztő, 2 dl tej, 3 tojássárgája, 10 dkg cukor, csipet "
     "só; a töltelékhez 50 dkg darált dió vagy mák, 40 dkg cukor, 2 dl tej, citromhéj, "
     "mazsola",
     "A lisztet elmorzsoljuk a vajjal, hozzáadjuk a langyos tejben felfuttatott élesztőt, a "
     "tojássárgákat, a cukrot és a sót, és rugalmas tésztát gyúrunk. Négy részre osztjuk, "
     "téglalappá nyújtjuk, megkenjük a forró tejjel leforrázott diós vagy mákos "
     "töltelékkel, és feltekerjük. Tojássárgájával kétszer lekenjük, hogy márványos legyen "
     "a teteje, és közepes sütőben szép pirosra sütjük."},
    {"Almás rétes",
     "50 dkg rétesliszt, 1 tojás, 1 evőkanál olaj, csipet só, langyos víz; a töltelékhez 2 "
     "kg savanykás alma, 20 dkg cukor, fahéj, 10 dkg zsemlemorzsa, 10 dkg vaj",
     "A lisztből, a tojásból, az olajból, a sóból és langyos vízből hólyagosra dagasztott "
     "tésztát készítünk, és meleg helyen fél órát pihentetjük. Abroszon hajszálvékonyra "
     "húzzuk, meglocsoljuk olvasztott vajjal, megszórjuk vajon pirított morzsával, rászórjuk "
     "a reszelt, cukros, fahéjas almát, és az abrosz segítségével feltekerjük. Vajjal "
     "lekenve pirosra sütjük."},
    {"Túrós rétes",
     "rétestészta (az almás réteshez hasonlóan); a töltelékhez 1 kg tehéntúró, 4 tojás, 20 "
     "dkg cukor, 2 dl tejföl, 1 citrom héja, mazsola, vaníliás cukor",
     "A túrót áttörjük, elkeverjük a tojássárgákkal, a cukorral, a tejföllel, a "
     "citromhéjjal és a mazsolával, végül a tojások kemény habját is óvatosan beleforgatjuk. "
     "A kihúzott tésztát megkenjük olvasztott vajjal, rásimítjuk a tölteléket, feltekerjük, "
     "és közepes sütőben megsütjük."},
    {"Somosdi somlekváros kifli",
     "50 dkg liszt, 25 dkg vaj, 2 dkg élesztő, 1 dl tejföl, 2 tojássárgája, csipet só; a "
     "töltelékhez sűrű somlekvár; a tetejére porcukor",
     "A lisztet elmorzsoljuk a vajjal, hozzáadjuk a tejfölben felfuttatott élesztőt, a "
     "tojássárgákat és a sót, és sima tésztát gyúrunk. Vékonyra nyújtjuk, háromszögekre "
     "vágjuk, mindegyik szélesebb végére kevés somlekvárt teszünk, és kiflivé tekerjük. "
     "Pirosra sütjük, és még melegen porcukorba forgatjuk."},
    {"Kalács fonott tetővel",
     "1 kg liszt, 5 dkg élesztő, 4 dl tej, 15 dkg vaj, 15 dkg cukor, 3 tojás, csipet só, "
     "reszelt citromhéj",
     "Az élesztőt a langyos, cukros tejben felfuttatjuk, hozzáadjuk a liszthez a tojásokkal, "
     "az olvasztott vajjal, a sóval és a citromhéjjal, és hólyagosra dagasztjuk. Meleg "
     "helyen a duplájára kelesztjük, majd három szálból fonatot készítünk belőle. Még egyszer "
     "kelesztjük, tojással lekenjük, és közepes sütőben pirosra sütjük. Húsvétkor és "
     "karácsonykor nem hiányozhat az asztalról."},
    {"Zserbó",
     "50 dkg liszt, 25 dkg vaj, 2 dkg élesztő, 1 dl tej, 1 tojás, 5 dkg cukor; a "
     "töltelékhez 30 dkg darált dió, 20 dkg cukor, 30 dkg sárgabaracklekvár; a tetejére 15 "
     "dkg csokoládé",
     "A tésztát a szokásos módon összegyúrjuk, és négy egyenlő részre osztjuk. Az első "
     "lapot tepsibe fektetjük, megkenjük lekvárral, megszórjuk cukros dióval, és így "
     "folytatjuk a rétegezést. Megsütjük, kihűtjük, a tetejét olvasztott csokoládéval "
     "bevonjuk, és kockákra vágjuk."},
    {"Kőhídi mákos guba",
     "8 kifli vagy tejes kalács, 5 dl tej, 20 dkg darált mák, 15 dkg porcukor, vaníliás "
     "cukor, 5 dkg vaj",
     "A kiflit karikákra vágjuk, tálba tesszük, és leöntjük a vaníliás cukorral forralt "
     "tejjel. Amikor megszívta magát, rétegenként megszórjuk a porcukros mákkal, a tetejét "
     "olvasztott vajjal meglocsoljuk. Karácsony estéjén a völgyben sok helyen ez az első "
     "fogás a böjti vacsorán."},
    {"Lekváros bukta",
     "50 dkg liszt, 3 dkg élesztő, 2,5 dl tej, 8 dkg vaj, 2 tojássárgája, 5 dkg cukor, só; "
     "a töltelékhez szilvalekvár",
     "A kelt tésztát összegyúrjuk, és a duplájára kelesztjük. Ujjnyi vastagra nyújtjuk, "
     "négyzetekre vágjuk, mindegyik közepére lekvárt teszünk, és a sarkait összehajtjuk. "
     "Olvasztott vajba mártva szorosan egymás mellé rakjuk a tepsibe, és pirosra sütjük."},
    {"Hájas tészta",
     "50 dkg liszt, 35 dkg sertésháj, 1 tojás, 1 evőkanál ecet, 1 dl fehérbor, só; a "
     "töltelékhez baracklekvár",
     "A hájat megtisztítjuk a hártyáktól, és kevés liszttel simára dolgozzuk. A lisztből, "
     "a tojásból, a borból, az ecetből és a sóból tésztát gyúrunk, kinyújtjuk, rákenjük a "
     "háj harmadát, és háromrét hajtjuk. Ezt háromszor megismételjük, közben hideg helyen "
     "pihentetjük. Vékonyra nyújtjuk, négyzetekre vágjuk, lekvárral töltjük, és forró "
     "sütőben leveles-ropogósra sütjük."},
    {"Pogácsa töpörtyűvel",
     "50 dkg liszt, 25 dkg darált töpörtyű, 2 dkg élesztő, 1 dl tej, 1 dl tejföl, 1 tojás, "
     "só, bors",
     "A lisztet elmorzsoljuk a töpörtyűvel, hozzáadjuk a tejben felfuttatott élesztőt, a "
     "tejfölt, a sót és a borsot, és puha tésztát gyúrunk. Kinyújtjuk, többször "
     "összehajtogatjuk, majd ujjnyi vastagra nyújtva a tetejét rácsosan bevagdossuk. "
     "Kiszaggatjuk, tojással lekenjük, és forró sütőben megsütjük."},
    {"Hársfalvai mézes puszedli",
     "50 dkg liszt, 20 dkg méz, 15 dkg cukor, 2 tojás, 1 teáskanál szódabikarbóna, "
     "mézeskalács-fűszer, a díszítéshez tojásfehérje és porcukor",
     "A mézet a cukorral langyosra melegítjük, és hozzáadjuk a liszthez a tojásokkal, a "
     "szódabikarbónával és a fűszerekkel. Jól összegyúrjuk, és egy napig pihentetjük. Kis "
     "golyókat formázunk belőle, és közepes sütőben megsütjük. Kihűlve cukormázzal "
     "díszítjük. A hársfalvai méhészvásáron minden évben ebből a legtöbb fogy."},
    {"Krumplis pogácsa",
     "50 dkg liszt, 30 dkg főtt burgonya, 20 dkg vaj, 2 dkg élesztő, 1 dl tejföl, 1 tojás, "
     "só",
     "A lisztet elmorzsoljuk a vajjal, hozzáadjuk az áttört burgonyát, a tejfölben "
     "felfuttatott élesztőt és a sót, és sima tésztát gyúrunk. Háromszor "
     "összehajtogatjuk, közben pihentetjük. Kiszaggatjuk, tojással lekenjük, és forró "
     "sütőben pirosra sütjük."},
    {"Szilvás gombóc",
     "1 kg burgonya, 25-30 dkg liszt, 1 tojás, 3 dkg vaj, só; a töltelékhez 20 szem "
     "kimagozott szilva, fahéjas cukor; a forgatáshoz 15 dkg zsemlemorzsa és 8 dkg vaj",
     "A héjában főtt burgonyát áttörjük, hozzágyúrjuk a lisztet, a tojást, a vajat és a "
     "sót. A tésztát kinyújtjuk, négyzetekre vágjuk, mindegyikbe egy szilvát és kevés "
     "fahéjas cukrot teszünk, és gombóccá formázzuk. Sós vízben kifőzzük, majd vajon "
     "pirított morzsába forgatjuk."},
};

// Table for index 3, with 12 rows, and also the table used for an index above 3. Its intro names
// jams, bottled fruit, pickles and home-made drinks, and the rows cover each of these. With 12
// rows the last one has k = 11 and gets priority 4.
const std::vector<Recipe> kPreserves = {
    {"Somlekvár", "2 kg érett som, 1 kg cukor, 2 dl víz",
     "A somot megmossuk, kevés vízzel puhára főzzük, majd szitán áttörjük, hogy a "
     "magjától megszabaduljunk. A pürét a cukorral, állandó keverés mellett sűrűre főzzük, "
     "forrón üvegekbe töltjük, és száraz dunsztba tesszük. A somosdiak szerint a lekvár akkor "
     "jó, ha a fakanál nyoma megmarad benne."},
    {"Szilvalekvár üstben", "10 kg érett, magvaváló szilva, cukor nem kell",
     "A kimagozott szilvát rézüstbe tesszük, és szabad tűzön, folytonos kevergetés mellett "
     "egy egész napon át főzzük, amíg sötétbarna, sűrű lekvár lesz belőle. A keverést "
     "egyetlen percre sem szabad abbahagyni, különben leég. Cserépbödönbe töltjük, a "
     "tetejét papírral lekötjük. Ősszel a falvakban ma is közös munka a lekvárfőzés."},
    {"Meggybefőtt",
     "3 kg meggy, a sziruphoz 1 liter víz és 40 dkg cukor, szalicil vagy tartósítószer",
     "A meggyet megmossuk, kimagozzuk vagy szárastul hagyjuk, és szorosan üvegekbe rakjuk. "
     "A vízből és a cukorból szirupot főzünk, kihűtjük, és ráöntjük a gyümölcsre. Az "
     "üvegeket lekötjük, és gőzben negyedóráig forraljuk, majd dunsztban hagyjuk kihűlni."},
    {"Kovászos uborka",
     "2 kg kisebb uborka, 1 csokor kapor, 5 gerezd fokhagyma, 2 szelet kenyér, 2 liter víz, "
     "4 evőkanál só",
     "Az uborkák két végét levágjuk, oldalukat bevágjuk, és nagy üvegbe rakjuk a kaporral "
     "és a fokhagymával. A sós vizet felforraljuk, ráöntjük, a tetejére kenyérszeleteket "
     "teszünk, és lefedve a napra állítjuk. Három-négy nap múlva, amikor a lé megzavarosodik "
     "és az uborka megsavanyodik, hűvös helyre tesszük."},
    {"Savanyú káposzta hordóban",
     "50 kg fejes káposzta, 1 kg só, kömény, bors, babérlevél, néhány birsalma",
     "A káposztát legyaluljuk, a torzsát kivágjuk. A hordó aljára egész leveleket teszünk, "
     "majd rétegenként rakjuk bele a gyalult káposztát, minden réteget megszórunk sóval és "
     "fűszerekkel, és erősen letapossuk. Közé néhány egész fej káposztát is teszünk a "
     "töltelékhez. A tetejét levelekkel befedjük, deszkát és nehezéket teszünk rá. Négy-öt "
     "hét múlva fogyasztható."},
    {"Csalamádé",
     "1 kg uborka, 1 kg káposzta, 1 kg paprika, 50 dkg vöröshagyma, 50 dkg sárgarépa; a "
     "léhez 1 liter víz, 3 dl ecet, 25 dkg cukor, 4 evőkanál só, tartósítószer",
     "A zöldségeket vékony csíkokra vágjuk, összekeverjük, és besózva egy éjszakán át "
     "állni hagyjuk. Kinyomkodjuk, üvegekbe töltjük, és leöntjük a felforralt, majd "
     "kihűtött ecetes lével. Lekötve hűvös helyen tároljuk."},
    {"Bodzaszörp", "30 fürt bodzavirág, 3 citrom, 3 kg cukor, 3 liter víz, 5 dkg citromsav",
     "A bodzavirágot nem mossuk meg, csak kirázogatjuk. Nagy edénybe tesszük a karikára "
     "vágott citrommal, felöntjük a vízzel, és két napig hűvös helyen állni hagyjuk, "
     "naponta megkeverve. Leszűrjük, hozzáadjuk a cukrot és a citromsavat, és addig "
     "keverjük, amíg a cukor elolvad. Üvegekbe töltjük; hígítva nyáron üdítő ital."},
    {"Vörösborból forralt bor",
     "1 liter vörösbor, 2 dl víz, 15 dkg cukor, 1 rúd fahéj, 5 szegfűszeg, 1 narancs héja",
     "A bort a vízzel, a cukorral és a fűszerekkel lassan, forrás nélkül felmelegítjük, és "
     "negyedóráig állni hagyjuk, hogy átjárják a fűszerek. Forrón, bögrében kínáljuk; a "
     "karvoneli karácsonyi vásáron nélküle nem telne el este."},
    {"Diólikőr",
     "30 zöld dió (június végén szedve), 1 liter gyümölcspálinka, 50 dkg cukor, 1 rúd "
     "fahéj, néhány szegfűszeg",
     "A zöld diót negyedekre vágjuk, üvegbe tesszük a fűszerekkel, és felöntjük a "
     "pálinkával. Hat hétig a napon érleljük, majd leszűrjük, és a vízzel felfőzött "
     "cukorsziruppal elkeverjük. Palackozva legalább fél évig érleljük."},
    {"Aszalt szilva", "érett, édes szilva",
     "A szilvát megmossuk, és egész szemenként aszalólécekre vagy tepsire rakjuk. Kemence "
     "utómelegében vagy langyos sütőben, résnyire nyitott ajtónál két-három nap alatt "
     "aszaljuk, naponta megforgatva. Vászonzacskóban, száraz helyen tartjuk; télen "
     "kompótnak főzzük, vagy így eszik a gyerekek."},
    {"Paradicsomlé", "10 kg érett paradicsom, 10 dkg só, 5 dkg cukor, tartósítószer",
     "A paradicsomot megmossuk, feldaraboljuk, és saját levében puhára főzzük. Szitán vagy "
     "paradicsompasszírozón áttörjük, a levét sóval és cukorral ízesítjük, és felforraljuk. "
     "Forrón üvegekbe töltjük, lezárjuk, és száraz dunsztban hagyjuk kihűlni."},
    {"Birsalmasajt", "2 kg birsalma, 1 kg cukor, 1 citrom leve, dió a díszítéshez",
     "A birsalmát megmossuk, a szöszét ledörzsöljük, és héjastul, feldarabolva puhára "
     "főzzük. Áttörjük, hozzáadjuk a cukrot és a citromlevet, és állandó keverés mellett "
     "addig főzzük, amíg sűrű, fényes massza lesz belőle. Olajjal kikent formába töltjük, "
     "a tetejét dióval díszítjük, és néhány napig szárítjuk."},
};

// Tips that may follow a recipe on any of the four pages, so none of them should depend on a
// particular dish. Square brackets hold alternative wordings split by a bar, and each alternative
// has to fit the rest of its sentence. The tip on preparing the day before has two such groups of
// two, which gives 2 x 2 = 4 combinations. The views point at string literals and stay valid for
// the whole run. A missing comma between two tips would silently join them into one.
const std::vector<std::string_view> kAdvice = {
    "A [hagymát|rántást] sose pirítsuk túl, mert keserű lesz tőle az étel.",
    "[A pirospaprikát|A paprikát] mindig lehúzott edényben tegyük az ételbe, mert a forró "
    "zsírban megég és keserűvé válik.",
    "Ha a leves túl sós lett, egy nyers burgonyát főzzünk bele, az magába szívja a sót.",
    "A tésztához mindig langyos tejet használjunk, és huzattól védett helyen kelesszük.",
    "A lekvárt fakanállal keverjük, és ne sajnáljuk rá az időt.",
    "A [befőttesüvegeket|üvegeket] töltés előtt forró vízzel öblítsük ki, hogy ne pattanjanak "
    "szét.",
    "[A régi háziasszonyok|Nagyanyáink] szerint minden étel annyit ér, amennyi szeretettel "
    "főzik.",
    "A maradékot se dobjuk ki: másnap [rakott ételnek|töltelékbe] kiválóan felhasználható.",
    "[Vasárnapi ebédre|Ünnepre] a [húst|tésztát] előző este készítsük elő.",
    "A sütőt mindig melegítsük elő, mielőtt a tésztát betesszük.",
};

// Builds a whole page in reading order: breadcrumb, intro block, one block per recipe with an
// occasional tip after it, then the footer. The index is expected to be 0 to 3, in the order
// soups, mains, sweets, preserves. Four places rely on that range: kIntros, its clamp, the choice
// of table and the loop over sibling pages. A fifth chapter would need a change in each of them,
// besides its own table.
Article RecipeArticle(const Entry& entry, int index) {
    Article article;
    // The plain title is stored here, while the intro below shows an upper-case, coloured form of
    // it. Keeping the two apart leaves the stored title free of display changes.
    article.title = entry.title;
    // The seed comes from the entry's name and from nothing like the clock or a shared generator,
    // so building other pages first does not disturb this one. All later draws come from this one
    // object in a fixed order. An added, removed or reordered draw shifts the ones after it, so
    // senders and tips further down the page can change even where their recipes did not.
    Rng rng(SeedOf(entry.name));
    // Called before any block is added here, so that the breadcrumb comes ahead of the intro.
    AddBreadcrumb(article, entry);
    // The 7 is this section's number, the same one that appears as 07 in the sibling file names
    // further down. One editor record supplies both the picture and the name in the intro, so the
    // two always belong together.
    const Editor& editor = SectionEditor(7);
    // Order must match the choice of table below: 0 soups, 1 mains, 2 sweets, 3 preserves. Nothing
    // ties the two together in code, so reordering one without the other would put, say, the
    // pickling intro above the cakes. The array is static, so it is set up once and not on each
    // call.
    static const char* const kIntros[4] = {
        "Levesek nélkül a Kárva-völgyben nincs rendes ebéd. Ebben a fejezetben olvasóink "
        "legkedvesebb leveseit gyűjtöttük össze: a vasárnapi húslevestől a nyári "
        "gyümölcslevesekig és a böjti napok egyszerű, de tápláló leveseiig.",
        "A völgy konyhája a paraszti konyha hagyományait őrzi: sok hagyma, pirospaprika, "
        "zsír és tejföl, lassan párolt húsok és laktató főzelékek. Az alábbi recepteket "
        "olvasóink küldték be; a mennyiségek négy-hat személyre szólnak.",
        "Ünnepen és hétköznap, lakodalomra és disznótorra: a sütemények a völgy minden "
        "családjának büszkeségei. A receptek többsége nagyanyáink kézzel írt "
        "receptfüzeteiből származik.",
        "Ősszel a kamrák polcai megtelnek: lekvárok, befőttek, savanyúságok és házi italok "
        "várják a telet. Ebben a fejezetben a télire eltevés bevált módszereit gyűjtöttük "
        "össze.",
    };
    // The intro block is completed before the loop adds further blocks. Keep it that way: whether
    // this reference stays usable after another Add or Heading depends on how Article stores its
    // blocks.
    Block& intro = article.Add(1, 0);
    // Upper-casing is done first, inside Coloured, so it works on the bare title and not on
    // anything Coloured puts around it. The title is padded before the picture is appended, which
    // makes the picture start at the same place on all four pages although their titles differ in
    // length.
    intro.Line(PadTo(Coloured(4, UpperCase(entry.title)), 64) + InlinePicture(editor.picture));
    intro.Blank();
    // The clamp keeps the array access inside its four elements whatever the caller passes. An
    // index of 2 stays 2 and selects the cake intro, while 9 becomes 3 and selects the preserves
    // intro, which agrees with the table chosen below for 9.
    intro.Narrow(kIntros[std::clamp(index, 0, 3)], 11, 62);
    // The link goes to one fixed menu file, with the editor's name as its text, so a different
    // editor changes the wording but not the target.
    intro.Line("Összeállította: " + Link("MENU0.TXT", editor.name));
    // All arms name vectors of the same const type, so the conditional yields the table itself and
    // the reference binds to it without copying a row. The last arm has no test of its own and
    // takes whatever is not 0, 1 or 2. A new table needs its own test ahead of that arm.
    const std::vector<Recipe>& recipes = index == 0   ? kSoups
                                         : index == 1 ? kMains
                                         : index == 2 ? kSweets
                                                      : kPreserves;
    // Walks the whole table, so the page grows with the rows and needs no count kept elsewhere. An
    // empty table would give a page with the intro and the footer and no recipes between them.
    for (size_t k = 0; k < recipes.size(); ++k) {
        const Recipe& recipe = recipes[k];
        // Drawn before the sender's name, although it is printed after it. Moving this call down
        // next to its use would change the order of draws and with it the names on existing pages.
        // The upper bound is kPlaceCount - 1, so the result is a valid place index even when the
        // bound itself is drawn.
        int place = rng.Range(0, kPlaceCount - 1);
        // The first six recipes get 0, and the rest cycle through 1 to 4 by position. For k = 6
        // the remainder is 2 and the value 3, k = 7 gives 4, k = 8 gives 1, k = 9 gives 2, and k =
        // 10 starts again at 3. High and low values are thus spread over the rest of the page
        // instead of rising towards its end. The value depends on position alone, so inserting a
        // row early in a table moves a later recipe to another value.
        int priority = k < 6 ? 0 : 1 + static_cast<int>(k % 4);
        // Opens the block that the ingredients, the method and the sender's line all go into, so
        // the three share this heading and this priority. The reference is used for nothing after
        // the sender's line, before the next block is added.
        Block& block = article.Heading(recipe.name, 2, priority);
        // The label is passed apart from the ingredients so that it alone is coloured. Its
        // trailing space is part of the label text.
        block.Item(Coloured(2, "Hozzávalók: "), recipe.ingredients, 2);
        block.Prose(recipe.method);
        // Padding on the left pushes the signature towards the right edge, stopping two columns
        // short of the full width; with 80 columns the line would be padded to 78. The number from
        // 1920 to 1960 is an argument of AnyName, so it is drawn before AnyName itself runs.
        // Sender and village belong to the position on the page and not to the recipe: swapping
        // two rows swaps the recipes but leaves the signatures where they were.
        block.Line(
            PadLeft("Beküldte: " + AnyName(rng, rng.Range(1920, 1960)) + ", " + PlaceAt(place).name,
                    kScreenColumns - 2));
        // This draw is made for each recipe, whether or not a tip follows. When it succeeds,
        // picking and wording the tip come before the next recipe's place is drawn, so changing
        // the 45 can alter the senders further down as well as the number of tips.
        if (rng.Chance(45)) {
            // Declared inside the branch so that each tip starts with a fresh set and nothing
            // carries over from an earlier one.
            Vars vars;
            // The tip becomes a block of its own and not another line of the recipe. Its second
            // argument is 5, one above the highest value the priority formula can give. Pick
            // chooses from the full const list each time and nothing is crossed off, so the same
            // tip can turn up twice on a page. The choice is made before Sentence starts, and
            // Sentence receives the same generator for the wording.
            article.Add(0, 5).Item(Coloured(3, "Jó tanács: "),
                                   Sentence(rng.Pick(kAdvice), vars, rng), 2);
        }
    }
    // Collects the file names of the other chapters for the footer. They are spelled out here and
    // not looked up, so renaming the kitchen pages means changing this pattern too.
    std::vector<std::string> related;
    // Runs over the four chapters in ascending order, which fixes the order of the links. The
    // bound has to grow along with the number of tables.
    for (int other = 0; other < 4; ++other) {
        // Leaves out the page being built, so that it does not link to itself. For index 1 the
        // list is B2-07-00.TXT, B2-07-02.TXT and B2-07-03.TXT. The zero before the number is
        // written by hand, so the two-digit form holds for chapter numbers 0 to 9.
        if (other != index) related.push_back("B2-07-0" + std::to_string(other) + ".TXT");
    }
    // Comes after the loop so that the footer follows the last recipe and its tip. It needs the
    // finished list of related names, which is why that is built first.
    AddFooter(article, entry, related);
    return article;
}

}  // namespace

// Entry point of the section and the one function here visible outside the file, since the tables
// and RecipeArticle sit in the unnamed namespace. The size argument has no influence on the page:
// the length follows from the chosen table and from how many tips are drawn. The cast to void
// marks the parameter as deliberately unused and keeps the compiler from warning about it.
Article KitchenArticle(const Entry& entry, int index, uint32_t size) {
    (void)size;
    // The index is passed on unchecked, so the 0 to 3 range described at RecipeArticle applies to
    // callers of this function too.
    return RecipeArticle(entry, index);
}

}  // namespace karvonel::demo::text
