// Section 7: the kitchen. Recipes as readers of the valley sent them in, each with the
// sender's name and village and, now and then, a good piece of advice.
#include <algorithm>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Builds one recipe page: KitchenArticle hands the entry to RecipeArticle, which uses the index to
// pick one of four recipe tables and an introduction, then adds a heading, ingredients, method and
// sender line for each recipe. The tables are filled during static initialisation and only read
// afterwards. Sender names, villages and the occasional tip come from a generator local to the
// call and seeded from the entry's name, so the order of draws decides what the page says.
struct Recipe {
    const char* name;
    const char* ingredients;
    const char* method;
};

// The 3 matches the three text fields of Recipe, so a new field means changing it in all four
// tables.
const std::vector<Recipe> kSoups = ProseTable<Recipe, 3>("kitchen.soups");

const std::vector<Recipe> kMains = ProseTable<Recipe, 3>("kitchen.mains");

const std::vector<Recipe> kSweets = ProseTable<Recipe, 3>("kitchen.sweets");

const std::vector<Recipe> kPreserves = ProseTable<Recipe, 3>("kitchen.preserves");

const std::vector<std::string_view>& kAdvice = ProseItems("kitchen.advice");

Article RecipeArticle(const Entry& entry, int index) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    const Editor& editor = SectionEditor(7);
    static const char* const kIntros[4] = {
        Prose("kitchen.RecipeArticle.1"),
        Prose("kitchen.RecipeArticle.2"),
        Prose("kitchen.RecipeArticle.3"),
        Prose("kitchen.RecipeArticle.4"),
    };
    Block& intro = article.Add(1, 0);
    intro.Line(PadTo(Coloured(4, UpperCase(entry.title)), 64) + InlinePicture(editor.picture));
    intro.Blank();
    intro.Narrow(kIntros[std::clamp(index, 0, 3)], 11, 62);
    intro.Line("Összeállította: " + Link("MENU0.TXT", editor.name));
    // Index 3 and above gives the preserves, in step with the clamp above that picks the fourth
    // introduction.
    const std::vector<Recipe>& recipes = index == 0   ? kSoups
                                         : index == 1 ? kMains
                                         : index == 2 ? kSweets
                                                      : kPreserves;
    for (size_t k = 0; k < recipes.size(); ++k) {
        const Recipe& recipe = recipes[k];
        int place = rng.Range(0, kPlaceCount - 1);
        // The first six recipes have priority 0 and later ones cycle through 1 to 4: k = 6 gives 1
        // + 2 = 3.
        int priority = k < 6 ? 0 : 1 + static_cast<int>(k % 4);
        Block& block = article.Heading(recipe.name, 2, priority);
        block.Item(Coloured(2, "Hozzávalók: "), recipe.ingredients, 2);
        block.Prose(recipe.method);
        block.Line(
            PadLeft("Beküldte: " + AnyName(rng, rng.Range(1920, 1960)) + ", " + PlaceAt(place).name,
                    kScreenColumns - 2));
        if (rng.Chance(45)) {
            Vars vars;
            article.Add(0, 5).Item(Coloured(3, "Jó tanács: "),
                                   Sentence(rng.Pick(kAdvice), vars, rng), 2);
        }
    }
    std::vector<std::string> related;
    for (int other = 0; other < 4; ++other) {
        // A page does not link to itself: index 1 lists 00, 02 and 03.
        if (other != index) related.push_back("B2-07-0" + std::to_string(other) + ".TXT");
    }
    AddFooter(article, entry, related);
    return article;
}

}  // namespace

Article KitchenArticle(const Entry& entry, int index, uint32_t size) {
    (void)size;
    return RecipeArticle(entry, index);
}

}  // namespace karvonel::demo::text
