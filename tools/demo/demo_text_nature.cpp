// Section 3: nature. The land and waters of the valley, the weather of 1997, and the
// valley's plants and animals, species by species.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

struct Species {
    const char* name;
    const char* latin;
    const char* status;
    const char* note;
};

// Where in the valley a species lives, picked from the places of its kind of country.
std::string WhereIn(Rng& rng, std::initializer_list<int> places) {
    std::vector<int> list(places);
    int a = list[static_cast<size_t>(rng.Below(static_cast<int>(list.size())))];
    int b = list[static_cast<size_t>(rng.Below(static_cast<int>(list.size())))];
    std::string out = std::string(PlaceAt(a).adj) + " határban";
    if (b != a) out = std::string(PlaceAt(a).adj) + " és a " + PlaceAt(b).adj + " határban";
    return out;
}

void SpeciesList(Article& article, const std::vector<Species>& list, Rng& rng,
                 std::initializer_list<int> places, const std::vector<std::string_view>& extras) {
    for (size_t k = 0; k < list.size(); ++k) {
        const Species& s = list[k];
        Vars vars;
        vars.Set("hol", WhereIn(rng, places));
        std::string text = std::string("(") + s.latin + ") " + s.status + ". " + s.note;
        Block& block = article.Add(1, k < 12 ? 0 : 1 + static_cast<int>(k % 5));
        block.Item(Coloured(2, s.name) + " ", text, 2);
        if (!extras.empty()) {
            article.Add(0, 6 + static_cast<int>(k % 3))
                .Item("  ", Sentence(rng.Pick(extras), vars, rng), 2);
        }
    }
}

const std::vector<Species> kBirds = {
    {"fehér gólya", "Ciconia ciconia", "fészkelő",
     "A falvak kéményein és villanyoszlopain fészkel; 1997-ben 38 pár költött a völgyben, 81 "
     "fiókát repítve."},
    {"fekete gólya", "Ciconia nigra", "ritka fészkelő, fokozottan védett",
     "A Tölgyszeri-erdő idős tölgyeseiben két pár fészkel; táplálékát a patakokban keresi."},
    {"szürke gém", "Ardea cinerea", "fészkelő",
     "A láposi telepen mintegy negyven pár költ; a Kárva mentén egész évben látható."},
    {"vörös gém", "Ardea purpurea", "ritka fészkelő",
     "A láposi nádas mélyén fészkel, a völgy egyetlen ismert telepén."},
    {"nagy kócsag", "Egretta alba", "rendszeres átvonuló",
     "Ősszel és tavasszal a zsombéki tavakon és a kaszálókon gyakran látni."},
    {"bölömbika", "Botaurus stellaris", "ritka fészkelő",
     "Tavaszi, tompa búgó hangja messze elhallatszik a nádasokból."},
    {"tőkés réce", "Anas platyrhynchos", "gyakori fészkelő",
     "Minden vizes élőhelyen előfordul, télen a Kárva nyílt szakaszain csoportosul."},
    {"böjti réce", "Anas querquedula", "átvonuló",
     "Márciusban a tavaszi áradások vizein tűnik fel."},
    {"barátréce", "Aythya ferina", "fészkelő", "A zsombéki tavakon néhány pár költ."},
    {"nyári lúd", "Anser anser", "ritka fészkelő",
     "Az utóbbi években a halastavakon is megtelepedett."},
    {"vetési lúd", "Anser fabalis", "téli vendég",
     "Telente ezres csapatai a búzavetéseken legelnek."},
    {"egerészölyv", "Buteo buteo", "gyakori fészkelő",
     "A völgy leggyakoribb ragadozómadara; a villanyoszlopokon ülve lesi a pockokat."},
    {"héja", "Accipiter gentilis", "fészkelő",
     "Az erdőkben fészkel; galambászok nem szívesen látják."},
    {"karvaly", "Accipiter nisus", "fészkelő és telelő", "Télen a falvak madáretetőinél vadászik."},
    {"barna rétihéja", "Circus aeruginosus", "fészkelő",
     "A nádasok fölött alacsonyan, lassan repülve vadászik."},
    {"vörös vércse", "Falco tinnunculus", "gyakori fészkelő",
     "Szitálva lesi zsákmányát; a karvoneli templomtoronyban is fészkel."},
    {"kabasólyom", "Falco subbuteo", "fészkelő",
     "Nyári estéken a fecskéket és a szitakötőket üldözi."},
    {"kerecsensólyom", "Falco cherrug", "ritka, fokozottan védett",
     "Egy pár költ a völgy déli részének villanyoszlopán elhelyezett műfészekben."},
    {"rétisas", "Haliaeetus albicilla", "téli vendég",
     "Telente egy-két példány a zsombéki tavaknál halászik."},
    {"darázsölyv", "Pernis apivorus", "fészkelő",
     "A darazsak lárváit ássa ki a földből; a méhészek nem szeretik."},
    {"fácán", "Phasianus colchicus", "gyakori",
     "A mezőgazdasági területeken mindenütt előfordul, vadászható."},
    {"fogoly", "Perdix perdix", "megritkult",
     "A vegyszeres gazdálkodás miatt állománya erősen visszaesett."},
    {"fürj", "Coturnix coturnix", "fészkelő",
     "Jellegzetes \"pitypalatty\" hangja nyári estéken hallható a gabonatáblákból."},
    {"szárcsa", "Fulica atra", "fészkelő", "A halastavak gyakori madara."},
    {"bíbic", "Vanellus vanellus", "fészkelő",
     "A nedves réteken fészkel; tavasszal nászrepülése feltűnő."},
    {"erdei szalonka", "Scolopax rusticola", "átvonuló", "Márciusi húzása a vadászok régi ünnepe."},
    {"dankasirály", "Larus ridibundus", "átvonuló",
     "Tavasszal a szántást követő csapatai a traktorok nyomában keresgélnek."},
    {"balkáni gerle", "Streptopelia decaocto", "gyakori",
     "Az 1930-as években jelent meg a völgyben, ma minden faluban költ."},
    {"vadgerle", "Streptopelia turtur", "fészkelő", "Az erdőszéleken és a ligetekben turbékol."},
    {"kakukk", "Cuculus canorus", "fészkelő",
     "Áprilisban érkezik; tojásait más madarak fészkébe csempészi."},
    {"gyöngybagoly", "Tyto alba", "fészkelő",
     "A templomtornyokban és a padlásokon költ; a völgy tizenegy templomában szerelték fel számára "
     "költőládát."},
    {"macskabagoly", "Strix aluco", "fészkelő",
     "Az idős fák odvaiban költ; éjszakai huhogása az erdők jellegzetes hangja."},
    {"erdei fülesbagoly", "Asio otus", "fészkelő",
     "Télen a karvoneli temető fenyőin akár húsz példány is gyülekezik."},
    {"kuvik", "Athene noctua", "fészkelő",
     "A falvak szélén, a pajtákban és a régi épületekben él."},
    {"uhu", "Bubo bubo", "igen ritka", "A felsőkárvai kőfejtő sziklafalán 1994 óta költ egy pár."},
    {"sarlósfecske", "Apus apus", "fészkelő",
     "Karvonel tornyai és a régi házak eresze alatt költ."},
    {"jégmadár", "Alcedo atthis", "fészkelő",
     "A Kárva partfalaiba vájt üregben költ; villanásszerű repülése felejthetetlen."},
    {"gyurgyalag", "Merops apiaster", "fészkelő", "A somosdi löszfalban telepesen fészkel."},
    {"búbosbanka", "Upupa epops", "fészkelő",
     "A legelőkön és a gyümölcsösökben keresi táplálékát."},
    {"szalakóta", "Coracias garrulus", "ritka fészkelő",
     "Néhány pár a kihelyezett odúkban költ a völgy déli részén."},
    {"zöld küllő", "Picus viridis", "fészkelő",
     "A hangyabolyokat bontogatja a réteken és a kertekben."},
    {"fekete harkály", "Dryocopus martius", "fészkelő",
     "Az idős bükkösök lakója; odúit más madarak is használják."},
    {"nagy fakopáncs", "Dendrocopos major", "gyakori",
     "Erdőkben, parkokban és kertekben egyaránt előfordul."},
    {"mezei pacsirta", "Alauda arvensis", "gyakori fészkelő",
     "Dala a szántóföldek fölött tavasztól nyár végéig szól."},
    {"füsti fecske", "Hirundo rustica", "fészkelő",
     "Az istállókban fészkel; állománya a jószágtartás csökkenésével fogy."},
    {"molnárfecske", "Delichon urbica", "fészkelő", "A házak eresze alá rakja sárfészkét."},
    {"parti fecske", "Riparia riparia", "fészkelő",
     "A Kárva szakadó partfalaiban és a homokbányákban telepesen költ."},
    {"vörösbegy", "Erithacus rubecula", "fészkelő és telelő", "Télen a kertekbe is bejár."},
    {"fülemüle", "Luscinia megarhynchos", "fészkelő",
     "A patak menti bokrosokban dalol, májusi éjszakákon is."},
    {"házi rozsdafarkú", "Phoenicurus ochruros", "fészkelő",
     "A falusi házak fészerében és eresze alatt költ."},
    {"fekete rigó", "Turdus merula", "gyakori",
     "Erdők madarából a kertek és a parkok lakója lett."},
    {"énekes rigó", "Turdus philomelos", "fészkelő",
     "Változatos dalát alkonyatkor az erdőszélen hallhatjuk."},
    {"nádirigó", "Acrocephalus arundinaceus", "fészkelő", "A nádasok hangos, recsegő dalú lakója."},
    {"barátposzáta", "Sylvia atricapilla", "fészkelő", "A ligetekben és a kertekben gyakori."},
    {"széncinege", "Parus major", "gyakori", "Az etetők leggyakoribb vendége."},
    {"kék cinege", "Parus caeruleus", "gyakori", "Télen a széncinegékkel együtt kóborol."},
    {"csuszka", "Sitta europaea", "fészkelő", "Fejjel lefelé is ügyesen mászik a fák törzsén."},
    {"sárgarigó", "Oriolus oriolus", "fészkelő", "Fuvolázó hangja a nyárfásokból hallatszik."},
    {"tövisszúró gébics", "Lanius collurio", "fészkelő", "Zsákmányát a tüskés bokrok ágaira tűzi."},
    {"szajkó", "Garrulus glandarius", "gyakori",
     "Ősszel makkot gyűjt, amelyet elrejt; így ülteti az erdőt."},
    {"holló", "Corvus corax", "ritka fészkelő",
     "Évtizedes hiány után 1989-ben telepedett vissza a Bükkös-tető környékére."},
    {"seregély", "Sturnus vulgaris", "gyakori", "Nyár végén ezres csapatai a szőlőket dézsmálják."},
    {"erdei pinty", "Fringilla coelebs", "gyakori", "Az erdők leggyakoribb énekesmadara."},
    {"tengelic", "Carduelis carduelis", "fészkelő", "Ősszel a bogáncsok magjait csipegeti."},
    {"meggyvágó", "Coccothraustes coccothraustes", "fészkelő",
     "Erős csőrével a cseresznyemagot is feltöri."},
    {"citromsármány", "Emberiza citrinella", "gyakori",
     "Az erdőszélek és a bokros legelők madara."},
    {"fenyőrigó", "Turdus pilaris", "téli vendég",
     "Telente a csipkebogyós bokrokon csapatosan táplálkozik."},
    {"csonttollú", "Bombycilla garrulus", "rendszertelen téli vendég",
     "Egyes teleken nagy csapatokban érkezik északról."},
};

const std::vector<Species> kTrees = ProseTable<Species, 4>("nature.trees");

const std::vector<Species> kPlants = {
    {"tavaszi hérics", "Adonis vernalis", "védett",
     "Márciusban a Somos-tető füves lejtőin aranysárga virágszőnyeget alkot."},
    {"leánykökörcsin", "Pulsatilla grandis", "védett",
     "Lila, szőrös virága a kora tavaszi sztyeprétek dísze."},
    {"hóvirág", "Galanthus nivalis", "védett",
     "A gyertyános-tölgyesek aljában februárban virít; szedése tilos."},
    {"nyári tőzike", "Leucojum aestivum", "védett", "A láposi rétek ártéri ritkasága."},
    {"kockásliliom", "Fritillaria meleagris", "fokozottan védett",
     "A völgy egyetlen termőhelyén, a zsombéki réten mintegy háromezer töve virít áprilisban."},
    {"turbánliliom", "Lilium martagon", "védett", "A bükkösök árnyas aljának nyári virága."},
    {"erdei ciklámen", "Cyclamen purpurascens", "védett",
     "A Bükkös-tető mészkőszikláin, augusztusban illatozik."},
    {"farkasboroszlán", "Daphne mezereum", "védett",
     "Rózsaszín virágai lombfakadás előtt nyílnak; mérgező."},
    {"bíboros kosbor", "Orchis purpurea", "védett",
     "A völgy legnagyobb termetű orchideája, a tölgyesek tisztásain."},
    {"agárkosbor", "Orchis morio", "védett", "A kaszálórétek áprilisi orchideája."},
    {"vitéz kosbor", "Orchis militaris", "védett", "Virága sisakos vitézre emlékeztet."},
    {"kardos madársisak", "Cephalanthera longifolia", "védett", "Hófehér virágú erdei orchidea."},
    {"méhbangó", "Ophrys apifera", "védett",
     "Virága méhet utánoz; a völgyben csak a somosdi löszgyepen ismert."},
    {"pókbangó", "Ophrys sphegodes", "fokozottan védett",
     "Két kis állománya a Somos-tető gyepjeiben él."},
    {"árvalányhaj", "Stipa pennata", "védett", "Ezüstös kalászai a száraz gyepek nyári díszei."},
    {"nagy ezerjófű", "Dictamnus albus", "védett",
     "Illóolaja meleg, szélcsendes estén meggyújtható; innen népi neve, a \"égő csipkebokor\"."},
    {"kornistárnics", "Gentiana cruciata", "védett", "Kék virágú, ritka gyepi növény."},
    {"tarka nőszirom", "Iris variegata", "védett", "A cseres-tölgyesek szélén virít májusban."},
    {"törpe nőszirom", "Iris pumila", "védett",
     "A sziklagyepek apró, lila vagy sárga virágú nőszirma."},
    {"szibériai nőszirom", "Iris sibirica", "védett", "A láprétek júniusi, kék virágú ritkasága."},
    {"fehér tündérrózsa", "Nymphaea alba", "védett",
     "A zsombéki tavak és a holtágak vizén úszó levelű virág."},
    {"kereklevelű harmatfű", "Drosera rotundifolia", "fokozottan védett",
     "Rovarfogó növény; a völgyben csak a láposi tőzegmohás lápfolton él."},
    {"széleslevelű gyapjúsás", "Eriophorum latifolium", "védett",
     "Fehér, gyapjas termése a láprétek jellegzetessége."},
    {"hússzínű ujjaskosbor", "Dactylorhiza incarnata", "védett", "A nedves rétek orchideája."},
    {"tavaszi csillagvirág", "Scilla bifolia", "gyakori",
     "A ligeterdők márciusi kék virágszőnyege."},
    {"odvas keltike", "Corydalis cava", "gyakori",
     "Lila és fehér virágai kora tavasszal borítják az erdők aljnövényzetét."},
    {"medvehagyma", "Allium ursinum", "gyakori",
     "A patak menti ligeterdők fokhagymaszagú növénye; levele salátának való."},
    {"gyöngyvirág", "Convallaria majalis", "gyakori", "Májusi illatos virága mérgező."},
};

const std::vector<Species> kMushrooms = ProseTable<Species, 4>("nature.mushrooms");

const std::vector<Species> kFishes = ProseTable<Species, 4>("nature.fishes");

const std::vector<Species> kMammals = ProseTable<Species, 4>("nature.mammals");

// ---------------------------------------------------------------------------------------

Article Geography(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "A KÁRVA-VÖLGY FÖLDRAJZA"));
    intro.Prose(
        "A Kárva-völgy északról dél felé nyíló, mintegy negyven kilométer hosszú, "
        "helyenként tíz-tizenöt kilométer széles völgy. Északi részét a Bükkös-tető "
        "erdős hegyvidéke zárja le, középső részét szelíd dombok kísérik, déli része "
        "széles, lapos ártérben nyílik a síkság felé. A völgy tengerszint feletti "
        "magassága a zsombéki tavaknál 128 méter, a Bükkös-tető csúcsán 684 méter.");
    static const std::vector<std::pair<const char*, const char*>> kChapters = {
        {"Kőzetek és domborzat",
         "A völgy északi hegyvidéke vulkanikus eredetű: andezit és andezittufa építi fel, "
         "amelyet a felsőkárvai kőfejtőben évszázadok óta bányásznak. A Somos-tető és a "
         "Bükkös-tető déli lejtői mészkőből állnak, itt források és kisebb barlangok is "
         "vannak. A völgy középső és déli részén a dombokat lösz és homok borítja; a löszfalak "
         "a somosdi és a dombszegi határban a legszebbek."},
        {"Talajok",
         "A völgytalpon a patak hordalékán réti talajok és öntéstalajok alakultak ki, a "
         "dombokon barna erdőtalajok és csernozjom jellegű talajok váltakoznak. A "
         "legtermékenyebb földek Pusztakárva és Jegenyés határában vannak, a leggyengébbek a "
         "fenyvesdi homokon és a láposi lápterületen."},
        {"Éghajlat",
         "Az éghajlat mérsékelten meleg, mérsékelten száraz. Az évi középhőmérséklet "
         "Karvonelen 9,8 °C, a januári középhőmérséklet -2,5 °C, a júliusi 21,2 °C. Az évi "
         "csapadék 560-620 milliméter, az északi hegyvidéken 700 milliméter fölött. A "
         "napsütéses órák száma évente 1900-2000. Az uralkodó szélirány északnyugati; "
         "a völgy déli kapuján át nyáron forró, száraz levegő áramlik be."},
        {"Tájegységek",
         "A völgyet a helyiek négy részre osztják: a Felvidékre (a Bükkös-tető és "
         "Felsőkárva környéke), a Hegyaljára (a szőlőhegyek vidéke Ormostól Őrhegyig), a "
         "Középvölgyre (Karvonel és környéke) és az Alvégre (a déli, lapos, vizenyős "
         "terület Alsókárvától Zsombékig). A tájegységek nemcsak a földrajzban, hanem a "
         "népszokásokban és a tájszólásban is különböznek."},
    };
    for (const auto& [title, text] : kChapters) article.Heading(title, 1, 0).Prose(text);
    Block& hills = article.Heading("A völgy nevezetes csúcsai", 1, 0);
    const std::pair<const char*, int> kHills[] = {{"Bükkös-tető (Bükkalja fölött)", 684},
                                                  {"Gyertyános (Gyertyánd fölött)", 542},
                                                  {"Tölgyes-hegy (Tölgyszer fölött)", 498},
                                                  {"Kőhegy (Felsőkárva, kőfejtő)", 471},
                                                  {"Őrhegy (a középkori őrtorony)", 412},
                                                  {"Somos-tető (Somosd fölött)", 356},
                                                  {"Kápolna-domb (Ormos)", 291},
                                                  {"Szőlőhegy (Karvonel)", 265},
                                                  {"Várdomb (Karvonel)", 238}};
    for (const auto& [name, height] : kHills)
        hills.Line("  " + PadTo(name, 40) + PadLeft(std::to_string(height) + " m", 7));
    AddFooter(article, entry, {"B2-03-01.TXT", "B2-03-10.TXT", "B2-01.TXT"});
    return article;
}

Article Waters(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "A KÁRVA ÉS MELLÉKVIZEI"));
    intro.Prose(
        "A Kárva a völgy éltető vize: a Bükkös-tető alatt ered, és hatvannégy "
        "kilométeres útja során öt nagyobb patakot és számtalan kisebb eret gyűjt "
        "össze, mielőtt Zsombék alatt a Nagy-érbe ömlik. Átlagos vízhozama Karvonelnél "
        "másodpercenként 1,8 köbméter, de a tavaszi áradások idején ennek százszorosára is "
        "megnőhet.");
    Block& table = article.Heading("A völgy patakjai", 1, 0);
    Table t{{14, 4, 9, 35}, {0, 1, 1, 0}, 0};
    table.Line(t.Top());
    table.Line(t.Row({"patak", "km", "vízgyűjtő", "forrása"}));
    table.Line(t.Separator());
    for (const Stream& s : Streams()) {
        std::string source = s.source;
        if (Width(source) > 35) source = source.substr(0, source.find(','));
        table.Line(t.Row(
            {s.name, std::to_string(s.length_km), std::to_string(s.basin_km2) + " km²", source}));
    }
    table.Line(t.Bottom());
    for (const Stream& s : Streams()) {
        std::string villages;
        for (int place = 0; place < kPlaceCount; ++place) {
            if (&StreamOf(place) == &s)
                villages += std::string(villages.empty() ? "" : ", ") + PlaceAt(place).name;
        }
        Vars vars;
        vars.Set("nev", s.name)
            .Set("hossz", std::to_string(s.length_km))
            .Set("forras", s.source)
            .Set("falvak", villages);
        Block& block = article.Heading(s.name, 1, 0);
        block.Prose(
            Sentence("A {nev} {forras} ered, [és {hossz} kilométer után|{hossz} kilométeres útja "
                     "után] [ömlik a Kárvába|éri el a völgy főpatakját]. Partján fekvő "
                     "települések: {falvak}. [Medre|Völgye] [a felső szakaszon|a forrásvidéken] "
                     "[köves, gyors folyású|szűk és meredek], [lejjebb|az alsó szakaszon] "
                     "[kanyargós, iszapos|lassú folyású, nádas partú].",
                     vars, rng));
        if (std::string_view(s.name) == "Kárva")
            block.parts.back().text = ToCodePage(
                "A Kárva a Bükkös-tető alatti Kárva-forrásnál, 612 méter magasan ered, és 64 "
                "kilométer után Zsombék alatt ömlik a Nagy-érbe. Partján fekvő települések: " +
                villages +
                ". Felső szakasza gyors, köves medrű hegyi patak, Karvonel alatt "
                "szélesebb, lassúbb folyású, az Alvégen pedig kanyarulatokkal, holtágakkal tagolt "
                "síksági vízfolyás.");
        article.Add(1, 2).Prose(
            Sentence("[A patak vize|Vízminősége] [a legutóbbi vizsgálatok szerint|a "
                     "vízügyi mérések szerint] [tűrhető|jó|kiváló], [a szennyezés "
                     "forrása főként a falvak szennyvize|a mezőgazdasági "
                     "bemosódás rontja]. [Halállománya|Élővilága] [gazdag|"
                     "változatos]; [a horgászok kedvelt helye|a horgászegyesület "
                     "rendszeresen telepíti].",
                     vars, rng));
    }
    Block& mills = article.Heading("Malmok a Kárván", 1, 1);
    mills.Prose(
        "A XIX. század közepén a Kárván és mellékpatakjain harminckét vízimalom "
        "működött. A legtöbb Malomszegen és Kőhídon állt; a hengermalmok megjelenése "
        "után a kis malmok sorra bezártak. Ma a malomszegi Sebők-malom az egyetlen "
        "működőképes vízimalom a völgyben.");
    const int kMillPlaces[] = {17, 17, 17, 15, 15, 0, 13, 1, 7, 12, 21, 26};
    for (int k = 0; k < 12; ++k) {
        int place = kMillPlaces[k];
        article.Add(0, 2).Line(
            "  · " + PadTo(Surname(rng) + "-malom", 22) + PadTo(PlaceAt(place).name, 18) +
            "épült " + std::to_string(rng.Range(1720, 1880)) + ", " +
            std::string(rng.Pick({"lebontották", "lakóház lett", "romos", "működőképes", "műemlék",
                                  "leégett 1944-ben"})));
    }
    Block& levels = article.Heading("Vízállások Karvonelnél (havi közepes, cm)", 1, 2);
    std::string header = "  év    ";
    static const char* const kAbbrev[12] = {"jan", "febr", "márc",  "ápr", "máj", "jún",
                                            "júl", "aug",  "szept", "okt", "nov", "dec"};
    for (int m = 0; m < 12; ++m) header += PadLeft(kAbbrev[m], 5);
    levels.Line(header);
    for (int year = 1988; year <= 1997; ++year) {
        std::string row = "  " + std::to_string(year) + "  ";
        for (int m = 0; m < 12; ++m) {
            static constexpr int kBase[12] = {92, 105, 148, 162, 121, 98, 80, 66, 61, 68, 84, 95};
            row += PadLeft(std::to_string(kBase[m] + rng.Range(-30, 40)), 5);
        }
        levels.Line(row);
    }
    AddFooter(article, entry, {"B2-02-17.TXT", "B2-03-07.TXT", "B2-04-01.TXT"});
    return article;
}

Article Weather1997(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "AZ 1997-ES ÉV IDŐJÁRÁSA KARVONELEN"));
    intro.Prose(
        "A karvoneli meteorológiai állomás napi mérései alapján havonként "
        "összefoglaljuk az elmúlt év időjárását. A táblázatokban a napi legmagasabb és "
        "legalacsonyabb hőmérséklet (°C) és a csapadék (mm) szerepel; a hosszabb "
        "távú adatokat a " +
        Link("B2-09-04.TXT", "kalendárium adattára") + " közli.");
    for (int m = 1; m <= 12; ++m) {
        int days = DaysInMonth(1997, m);
        int high = -1000, low = 1000, rain = 0, rainy = 0, frost = 0, hot = 0;
        long sum = 0;
        for (int d = 1; d <= days; ++d) {
            DayWeather w = WeatherOn(1997, m, d);
            high = std::max(high, w.high);
            low = std::min(low, w.low);
            rain += w.rain;
            rainy += w.rain > 0 ? 1 : 0;
            frost += w.low < 0 ? 1 : 0;
            hot += w.high >= 300 ? 1 : 0;
            sum += (w.high + w.low) / 2;
        }
        Vars vars;
        vars.Set("honap", kMonthNames[m - 1])
            .Set("kozep", Tenths(static_cast<int>(sum / days)))
            .Set("max", Tenths(high))
            .Set("min", Tenths(low))
            .Set("csap", std::to_string(rain / 10))
            .Set("esos", std::to_string(rainy))
            .Set("fagy", std::to_string(frost))
            .Set("hoseg", std::to_string(hot));
        Block& head = article.Heading(Capitalize(kMonthNames[m - 1]), 1, 0);
        std::string text = Sentence(
            "{honap} középhőmérséklete {kozep} °C volt; a legmelegebb napon "
            "{max}, a leghidegebben {min} fokot mértünk. [A hónap|A "
            "hónap során] {esos} napon esett [eső|csapadék], összesen {csap} "
            "milliméter.",
            vars, rng);
        if (frost > 0) text += " " + Sentence("{fagy} fagyos napot jegyeztünk fel.", vars, rng);
        if (hot > 0)
            text +=
                " " + Sentence("{hoseg} napon 30 fok fölé emelkedett a hőmérséklet.", vars, rng);
        head.Prose(text);
        Block& table = article.Add(1, 1);
        std::string line;
        for (int d = 1; d <= days; ++d) {
            DayWeather w = WeatherOn(1997, m, d);
            char cell[40];
            std::snprintf(cell, sizeof cell, "%2d. %5s %5s %4s", d, Tenths(w.high).c_str(),
                          Tenths(w.low).c_str(), w.rain > 0 ? Tenths(w.rain).c_str() : "");
            line += PadTo(cell, 26);
            if (d % 3 == 0 || d == days) {
                table.Line(line);
                line.clear();
            }
        }
    }
    AddFooter(article, entry, {"B2-09-04.TXT", "B2-03-12.TXT"});
    return article;
}

Article SpeciesArticle(const Entry& entry, int index) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, UpperCase(entry.title)));
    static const std::vector<std::string_view> kBirdExtras = {
        "[Legtöbbször|Leggyakrabban] a {hol} [figyelhető meg|látható].",
        "[A Természetbarát Egyesület tagjai|A madárgyűrűzők] [1997-ben|tavaly] [többször|"
        "rendszeresen] [megfigyelték|észlelték] a {hol}.",
        "[Élőhelyének|Költőhelyeinek] védelme [a völgy|a természetvédők] [fontos|kiemelt] "
        "feladata.",
    };
    static const std::vector<std::string_view> kPlantExtras = {
        "[Szép állománya|Nagyobb állománya] a {hol} [ismert|található].",
        "[Termőhelyét|Élőhelyét] [a túrázók|a kirándulók] [kíméljék|óvják], [szedni|gyűjteni] "
        "[tilos|ne szedjük].",
    };
    static const std::vector<std::string_view> kMushroomExtras = {
        "[Jó termőhelye|Gyakori lelőhelye] a {hol} [lévő erdőrész|erdők].",
        "[A gombavizsgáló|A karvoneli piaci gombavizsgáló] [szezonban|ősszel] [naponta|hetente] "
        "[tucatnyi|sok] kosárban [találja|talál] belőle.",
    };
    switch (index) {
        case 3:
            intro.Prose(
                "A völgyben eddig 196 madárfajt figyeltek meg, közülük 118 fészkel is itt. A "
                "jegyzék a leggyakoribb és a legérdekesebb fajokat sorolja fel, a "
                "Kárva-völgyi Természetbarát Egyesület megfigyelései alapján; a fajlista "
                "után az 1997-es év érdekesebb megfigyeléseit közöljük.");
            SpeciesList(article, kBirds, rng, {16, 28, 25, 8, 3, 1, 22, 0}, kBirdExtras);
            article.Heading("Megfigyelések 1997-ben", 1, 0);
            for (size_t k = 0; k < kBirds.size(); ++k) {
                int count = rng.Range(2, 7);
                std::string text;
                for (int i = 0; i < count; ++i) {
                    int month = rng.Range(1, 12);
                    text += (i > 0 ? "; " : "") + std::string(kMonthShort[month - 1]) + " " +
                            std::to_string(rng.Range(1, DaysInMonth(1997, month))) + ". " +
                            PlaceAt(rng.Range(0, kPlaceCount - 1)).name + ", " +
                            std::to_string(rng.Range(1, 40)) + " pd. (" +
                            AnyName(rng, rng.Range(1935, 1980)) + ")";
                }
                article.Add(0, 3 + static_cast<int>(k % 4))
                    .Item("  " + Coloured(2, kBirds[k].name) + ": ", text + ".", 4);
            }
            break;
        case 4:
            intro.Prose(
                "A völgy területének egynegyedét erdő borítja. Északon bükkösök, a "
                "dombokon gyertyános- és cseres-tölgyesek, a patakok mentén fűz-nyár és "
                "éger ligeterdők váltják egymást. A jegyzék az őshonos és a telepített "
                "fákat, valamint a fontosabb cserjéket ismerteti.");
            SpeciesList(article, kTrees, rng, {3, 8, 9, 25, 7, 20, 6}, {});
            break;
        case 5:
            intro.Prose(
                "A völgy flórája mintegy ezerkétszáz fajt számlál, közülük hatvannégy "
                "védett. A legtöbb ritkaság a Somos-tető sziklagyepjein, a láposi lápon és a "
                "Bükkös-tető mészkőszikláin él. Kérjük a kirándulókat, hogy a védett "
                "növényeket ne szedjék!");
            SpeciesList(article, kPlants, rng, {23, 16, 3, 28, 5, 9}, kPlantExtras);
            break;
        case 6:
            intro.Prose(
                "A völgy erdei gombákban gazdagok: nyáron és ősszel a Bükkös-tető "
                "bükköseiben és a tölgyesekben bőven terem a vargánya, a rókagomba és az "
                "őzlábgomba. Gombát csak az ismerje, aki biztosan ismeri! A szedett gombát "
                "a karvoneli piac gombavizsgálójánál (csütörtökön és szombaton 7-11 óra "
                "között) ingyen megvizsgáltathatjuk.");
            SpeciesList(article, kMushrooms, rng, {3, 8, 9, 25, 7}, kMushroomExtras);
            break;
        case 7:
            intro.Prose(
                "A Kárva és mellékvizei, a zsombéki halastavak és a holtágak "
                "harmincnál több halfajnak adnak otthont. Horgászni a Kárva-völgyi "
                "Horgászegyesületek Szövetségének területi jegyével lehet.");
            SpeciesList(article, kFishes, rng, {28, 16, 17, 15, 1}, {});
            {
                Block& rules = article.Heading("Tilalmi idők és méretkorlátozások", 1, 0);
                const char* kRules[][3] = {{"csuka", "febr. 1. - márc. 31.", "40 cm"},
                                           {"süllő", "márc. 1. - ápr. 30.", "30 cm"},
                                           {"ponty", "máj. 2. - máj. 31.", "30 cm"},
                                           {"harcsa", "máj. 2. - jún. 15.", "60 cm"},
                                           {"compó", "máj. 2. - jún. 30.", "25 cm"},
                                           {"márna", "ápr. 15. - máj. 31.", "40 cm"},
                                           {"sebes pisztráng", "okt. 1. - márc. 31.", "22 cm"}};
                for (const auto& rule : kRules) {
                    rules.Line("  " + PadTo(rule[0], 18) + PadTo(rule[1], 24) +
                               "legkisebb méret: " + rule[2]);
                }
                rules.Prose(
                    "A védett halfajok (kövi csík, réti csík, szivárványos ökle) fogása "
                    "egész évben tilos. Naponta legfeljebb három darab nemes hal vihető el.");
            }
            break;
        default:
            intro.Prose(
                "A völgy erdei és mezei vadállománya gazdag: a gímszarvas, az őz és a "
                "vaddisznó mellett ritka ragadozók és kisemlősök is élnek itt. A "
                "vadgazdálkodást öt vadásztársaság végzi.");
            SpeciesList(article, kMammals, rng, {25, 8, 3, 9, 2, 28}, {});
            {
                Block& game = article.Heading("A vadászati szezon terítéke (darab)", 1, 0);
                Table t{{10, 6, 6, 6, 6, 6}, {0, 1, 1, 1, 1, 1}, 2};
                game.Line(t.Top());
                game.Line(t.Row({"vadfaj", "1993", "1994", "1995", "1996", "1997"}));
                game.Line(t.Separator());
                const std::pair<const char*, int> kGame[] = {
                    {"gímszarvas", 140}, {"őz", 320},     {"vaddisznó", 410},
                    {"róka", 260},       {"fácán", 2100}, {"mezei nyúl", 680}};
                for (const auto& [name, base] : kGame) {
                    std::vector<std::string> row = {name};
                    for (int y = 0; y < 5; ++y)
                        row.push_back(std::to_string(base * rng.Range(80, 125) / 100));
                    game.Line(t.Row(row));
                }
                game.Line(t.Bottom());
            }
            break;
    }
    AddFooter(article, entry, {"B2-03-11.TXT", "B2-03-09.TXT"});
    return article;
}

Article Trails(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "TURISTAUTAK A KÁRVA-VÖLGYBEN"));
    intro.Prose(
        "A völgy jelzett turistaútjainak hossza meghaladja a háromszáz kilométert. "
        "Az utakat a Kárva-völgyi Természetbarát Egyesület tagjai tartják karban; a "
        "jelzések festett sávok, keresztek és háromszögek a fák törzsén. A menetidők "
        "átlagos gyalogos tempót, óránként négy kilométert feltételeznek.");
    static const std::vector<std::string_view> kColours = {"kék", "piros", "zöld", "sárga"};
    static const std::vector<std::string_view> kShapes = {"sáv", "kereszt", "háromszög", "kör",
                                                          "négyzet"};
    static const std::vector<std::string_view> kLegs = {
        "Az út [a falu templomától|a buszmegállótól] indul, [és a kertek alatt|a patak mentén] "
        "hamar kiér a határba.",
        "[Szelíd emelkedővel|Meredeken] kapaszkodik fel [a tölgyes|a bükkös|a gyertyános] "
        "erdőbe; [útközben|a gerincen] [szép kilátás nyílik|kitárul a kilátás] a völgyre.",
        "[Egy forrásnál|Egy vadászháznál|Egy régi kőkeresztnél] [pihenőhely várja|padok várják] "
        "[a túrázókat|a vándorokat].",
        "[A gerincen|A dombtetőn] [vezet tovább|halad], majd [a szőlőhegyen át|a kaszálórétek "
        "között] ereszkedik [le a faluba|a völgybe].",
        "[A patak|A Kárva] [gázlóján|fahídján] kel át, [tavasszal|esős időben] [sáros|vizes] "
        "lehet.",
        "[Végig|Szinte végig] árnyas erdőben [halad|vezet]; nyáron is kellemes túra.",
    };
    int trail_no = 0;
    for (int start = 0; start < kPlaceCount; start += 2) {
        std::vector<int> route = {start};
        int current = start;
        for (int leg = 0; leg < 3; ++leg) {
            for (int next : Neighbours(current, 5)) {
                if (std::find(route.begin(), route.end(), next) == route.end()) {
                    route.push_back(next);
                    current = next;
                    break;
                }
            }
        }
        int km = 0;
        std::string way;
        for (size_t k = 0; k < route.size(); ++k) {
            if (k > 0) km += RoadKmBetween(route[k - 1], route[k]);
            way += (k == 0 ? "" : " - ") + std::string(PlaceAt(route[k]).name);
        }
        std::string mark = std::string(kColours[static_cast<size_t>(trail_no % 4)]) + " " +
                           std::string(kShapes[static_cast<size_t>(trail_no / 4 % 5)]);
        Block& block = article.Heading(way, 1, trail_no < 6 ? 0 : 1 + trail_no % 4);
        block.Line("  Jelzés: " + mark + "   Hossz: " + std::to_string(km) + " km   Menetidő: " +
                   std::to_string(km / 4) + " óra " + std::to_string(km % 4 * 15) + " perc");
        Vars vars;
        std::string text;
        for (int k = 0; k < 3; ++k) {
            if (k > 0) text += ' ';
            text += Sentence(rng.Pick(kLegs), vars, rng);
        }
        text += " Útközben: " + std::string(PlaceAt(route[1]).feature);
        block.Prose(text);
        ++trail_no;
    }
    AddFooter(article, entry, {"B2-03-11.TXT", "B2-03-00.TXT"});
    return article;
}

Article Springs(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "FORRÁSOK, BARLANGOK, KŐFEJTŐK"));
    intro.Prose(
        "A völgy forrásai a hegyvidék és a dombvidék találkozásánál fakadnak; a "
        "legtöbb foglalt, kútkávával vagy kőmedencével. A mészkőből álló északi "
        "hegyekben kisebb barlangok is nyílnak, a vulkanikus kőzetekben pedig "
        "évszázados kőfejtők sorakoznak.");
    static const std::vector<std::string_view> kSpringNames = {
        "Csermely-forrás", "Kárva-forrás", "Remete-kút",    "Szent Anna-forrás",
        "Hideg-kút",       "Vadász-kút",   "Pásztor-kút",   "Bükki-forrás",
        "Büdös-kút",       "Szentkút",     "Hármas-forrás", "Rózsa-forrás",
        "Cseppkő-forrás",  "Nyíres-kút",   "Öreg-kút",      "Borvíz-kút"};
    article.Heading("Források", 1, 0);
    for (size_t k = 0; k < kSpringNames.size(); ++k) {
        int place = rng.Range(0, kPlaceCount - 1);
        Vars vars;
        SetPlaceVars(vars, place);
        std::string text = Sentence(
            "{hely} [határában|fölött], [az erdő szélén|egy völgyfőben|a "
            "patak partján] fakad. [Vízhozama|Hozama] percenként {liter} liter, "
            "hőmérséklete [egész évben|nyáron-télen] {fok} fok. [Kőbe|Kútkávába] "
            "foglalták [1890 körül|a húszas években|1963-ban]; [vize iható|"
            "vizét fogyasztás előtt forraljuk fel].",
            vars.Set("liter", std::to_string(rng.Range(4, 160)))
                .Set("fok", std::to_string(rng.Range(9, 13))),
            rng);
        if (k == 0) text = std::string(PlaceAt(4).feature) + " " + text;
        article.Add(1, k < 8 ? 0 : 1 + static_cast<int>(k % 3))
            .Item(Coloured(2, std::string(kSpringNames[k])) + ": ", text, 2);
    }
    article.Heading("Barlangok", 1, 0);
    const std::pair<const char*, const char*> kCaves[] = {
        {"Remete-barlang (Bükkös-tető)",
         "A legnagyobb barlang a völgyben: 112 méter hosszú, "
         "két teremmel. A hagyomány szerint a XVIII. században egy "
         "remete lakott benne. Denevérek telelőhelye, ezért "
         "november és április között nem látogatható."},
        {"Betyár-lyuk (Kőhegy)",
         "Szűk bejáratú, 34 méteres üreg; a monda szerint a "
         "betyárok rejtekhelye volt."},
        {"Csepegő-barlang (Somos-tető)",
         "Kis cseppkőképződményeket rejtő, 19 méteres üreg; "
         "csak barlangász vezetővel járható."},
        {"Róka-lyuk (Gyertyános)", "A löszfalba mosott üreg, rókák és borzok lakják."},
    };
    for (const auto& [name, text] : kCaves)
        article.Add(1, 0).Item(Coloured(2, name) + ": ", text, 2);
    article.Heading("Kőfejtők és bányák", 1, 0);
    const std::pair<const char*, const char*> kQuarries[] = {
        {"Felsőkárvai andezitbánya",
         "A XV. század óta működik; köve a völgy templomaiban és "
         "hídjaiban ma is látható. A felhagyott bányafalon uhu fészkel."},
        {"Somosdi mészkőbánya", "1961-ben hagyták fel; helyén ma ritka gyepi növények élnek."},
        {"Dombszegi homokbánya", "A partfalban parti fecskék és gyurgyalagok fészkelnek."},
        {"Karvoneli agyaggödör",
         "A téglagyár agyagbányája; a vízzel feltelt gödrök ma "
         "horgásztavak."},
    };
    for (const auto& [name, text] : kQuarries)
        article.Add(1, 0).Item(Coloured(2, name) + ": ", text, 2);
    AddFooter(article, entry, {"B2-03-00.TXT", "B2-01-04.TXT", "B2-08-01.TXT"});
    return article;
}

Article Protected(const Entry& entry) {
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "TERMÉSZETVÉDELMI TERÜLETEK"));
    intro.Prose(
        "A völgy hat védett természeti területe összesen 2140 hektár. A területeken "
        "a jelzett utakon szabad járni; a fokozottan védett részekre csak engedéllyel "
        "lehet belépni, ezt a táblák is jelzik (" +
        Link("TILOS.PCX", "ilyen a tábla") + ").");
    const std::pair<const char*, const char*> kAreas[] = {
        {"Láposi-nádas Természetvédelmi Terület (412 ha, 1982)",
         "A völgy legnagyobb összefüggő nádasa és lápja. Itt fészkel a vörös gém, a "
         "bölömbika és a barna rétihéja; a tőzegmohás lápfolton kereklevelű harmatfű él. "
         "A gáton tanösvény vezet, madármegfigyelő toronnyal."},
        {"Tölgyszeri-erdő Természetvédelmi Terület (786 ha, 1978)",
         "Idős kocsányos és kocsánytalan tölgyes, négyszáz éves fákkal. A fekete gólya és "
         "a vadmacska élőhelye. A vadászkastély parkjában faritkaságok is láthatók."},
        {"Bükkös-tető Természetvédelmi Terület (520 ha, 1975)",
         "A völgy legmagasabb pontja, bükkösökkel, mészkőszikla-gyepekkel és a Remete-barlanggal. "
         "A kilátóból az egész völgy belátható."},
        {"Somos-tető sziklagyepjei (96 ha, 1991)",
         "Tavaszi hérics, leánykökörcsin, pókbangó és árvalányhaj él a déli lejtőkön; a "
         "löszfalban gyurgyalagok fészkelnek."},
        {"Zsombéki kockásliliomos rét (38 ha, 1989)",
         "A völgy egyetlen kockásliliom-termőhelye. Áprilisi virágzáskor vezetett sétákat "
         "tartanak."},
        {"Csermely-forrás és környéke (288 ha, 1993)",
         "A vasas forrás és a forráslápok védelmére létesült; a forrásvíz völgyében "
         "égerliget húzódik."},
    };
    for (const auto& [name, text] : kAreas) article.Heading(name, 1, 0).Prose(text);
    Block& rules = article.Heading("A látogatás szabályai", 1, 0);
    for (const char* rule :
         {"A jelzett utakat ne hagyjuk el.", "Növényt szedni, állatot zavarni tilos.",
          "Tüzet rakni csak a kijelölt helyeken szabad.", "A kutyát pórázon vezessük.",
          "A szemetet vigyük haza.",
          "Fokozottan védett részre csak az őr engedélyével léphetünk."}) {
        rules.Line("  · " + std::string(rule));
    }
    rules.Line("  Természetvédelmi őr: Harmat Lajos, Fenyvesd, telefon: 395-118");
    AddFooter(article, entry, {"B2-03-05.TXT", "B2-03-03.TXT", "B2-04-07.TXT"});
    return article;
}

Article Garden(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, "KERTI TEENDŐK HÓNAPRÓL HÓNAPRA"));
    intro.Prose(
        "A völgy éghajlata kedvez a kertészkedésnek, de a késői fagyok és a nyári "
        "aszály próbára teszik a kertészeket. A tanácsokat a Karvoneli Kertbarát Kör "
        "tapasztalt tagjai gyűjtötték össze.");
    struct Task {
        const char* area;
        std::vector<std::string_view> tasks;
    };
    static const std::vector<std::string_view> kWhy = {
        "[Tapasztalt kertészeink szerint|A régi kertészek szerint] [így lesz bő a termés|ez a "
        "biztos siker titka].",
        "[Fontos, hogy|Ügyeljünk arra, hogy] [a munkát száraz időben végezzük|a talaj ne legyen "
        "túl nedves].",
        "[A völgy|A Kárva-völgy] [hűvösebb északi részén|déli, melegebb falvaiban] [egy-két "
        "héttel később|néhány nappal korábban] kezdhetünk.",
    };
    const char* kAreas[] = {"Zöldségeskert", "Gyümölcsös", "Szőlő", "Virágoskert", "Ház körül"};
    for (int m = 1; m <= 12; ++m) {
        Block& head = article.Heading(Capitalize(kMonthNames[m - 1]), 1, 0);
        Vars vars;
        head.Prose(
            Sentence("[{honap} a|{honap}: a] [téli pihenő|várakozás|tervezés|vetés|ültetés|"
                     "ápolás|betakarítás] [ideje|hónapja] a kertben.",
                     vars.Set("honap", Capitalize(kMonthNames[m - 1])), rng));
        for (int a = 0; a < 5; ++a) {
            std::string text;
            int count = rng.Range(2, 3);
            for (int k = 0; k < count; ++k) {
                static const std::vector<std::string_view> kTasks[5] = {
                    {"[Vessük|Vethetjük] a "
                     "[borsót|sárgarépát|petrezselymet|salátát|retket|spenótot].",
                     "[Ültessük ki|Palántázzuk] a [paradicsomot|paprikát|káposztát|karalábét].",
                     "[Kapáljuk|Gyomláljuk] a [sorközöket|ágyásokat] rendszeresen.",
                     "[Öntözzünk|Locsoljunk] [este|kora reggel], [bőven|alaposan].",
                     "[Szedjük fel|Takarítsuk be] a [hagymát|burgonyát|répát] száraz időben.",
                     "[Ássuk fel|Forgassuk át] a [megüresedett|lekerült] ágyásokat."},
                    {"[Metsszük|Ritkítsuk] [az almafákat|a körtefákat|a szilvafákat].",
                     "[Permetezzük|Védjük] a fákat a [varasodás|moniliás betegség|levéltetvek] "
                     "ellen.",
                     "[Szedjük|Gyűjtsük] a [cseresznyét|meggyet|kajszit|szilvát|almát|körtét].",
                     "[Ültessünk|Telepítsünk] új [fákat|bokrokat] lombhullás után.",
                     "[Meszeljük|Kenjük] be a fák törzsét.",
                     "[Kössük fel|Támasszuk alá] a termés alatt roskadozó ágakat."},
                    {"[Metsszük|Vágjuk vissza] a szőlőt rövidcsapra.",
                     "[Kötözzük|Igazítsuk] a hajtásokat a karóhoz.",
                     "[Permetezzünk|Védekezzünk] a peronoszpóra és a lisztharmat ellen.",
                     "[Csonkázzuk|Tetejezzük] a hajtásokat.",
                     "[Készítsük elő|Tisztítsuk ki] a hordókat a szüretre.",
                     "[Takarjuk|Kapáljuk fel] a tőkéket a fagyok előtt."},
                    {"[Ültessük el|Tegyük földbe] a [tulipán|nárcisz|jácint]hagymákat.",
                     "[Vessük|Vethetjük] a [büdöskét|körömvirágot|napraforgót|szalmavirágot].",
                     "[Vágjuk le|Távolítsuk el] az elvirágzott virágokat.",
                     "[Metsszük|Vágjuk vissza] a rózsákat.",
                     "[Osszuk szét|Tőosztással szaporítsuk] az évelőket.",
                     "[Vigyük be|Tegyük fagymentes helyre] a muskátlit és a leandert."},
                    {"[Takarítsuk|Söpörjük] össze a lombot, és [komposztáljuk|tegyük a "
                     "komposztra].",
                     "[Javítsuk meg|Nézzük át] a kerítést és a kerti szerszámokat.",
                     "[Etessük|Itassuk] a madarakat.",
                     "[Szellőztessük|Ellenőrizzük] a pincét és a kamrát.",
                     "[Nyírjuk|Kaszáljuk] a füvet rendszeresen.",
                     "[Tisztítsuk ki|Javítsuk meg] az ereszcsatornát."}};
                if (k > 0) text += ' ';
                text += Sentence(rng.Pick(kTasks[a]), vars, rng);
            }
            if (rng.Chance(35)) {
                text += ' ';
                text += Sentence(rng.Pick(kWhy), vars, rng);
            }
            article.Add(0, a < 2 ? 0 : 1 + a)
                .Item("  " + Coloured(2, std::string(kAreas[a]) + ": "), text, 4);
        }
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-07-03.TXT"});
    return article;
}

}  // namespace

Article NatureArticle(const Entry& entry, int index, uint32_t size) {
    (void)size;
    switch (index) {
        case 0: return Geography(entry);
        case 1: return Waters(entry);
        case 2: return Weather1997(entry);
        case 9: return Trails(entry);
        case 10: return Springs(entry);
        case 11: return Protected(entry);
        case 12: return Garden(entry);
        default: return SpeciesArticle(entry, index);
    }
}

}  // namespace karvonel::demo::text
