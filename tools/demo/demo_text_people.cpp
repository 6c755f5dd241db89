// Section 4: people. Conversations with the masters, farmers, doctors and keepers of
// tradition of the valley, as the section's editor recorded them.
#include <algorithm>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Builds two kinds of page: an interview with one person of the valley, and the contents page of a
// section. For an interview, PeopleArticle picks a row of People, sets that person's own questions
// among the shared ones of kCommon, fills the answers through Vars and Sentence, and adds one
// block for each question. The generator is seeded from the entry's name, so the wording also
// depends on the order in which the talks are walked. SectionPage uses no generator: it puts the
// text from SectionIntro above one row for each article that SectionArticles lists.
struct Talk {
    const char* question;
    const char* answer;
};

// One row of the table below. The strings are bare pointers, so what they point at has to outlive
// the table, which lasts until the program ends. Two fields steer more than the wording: born
// decides which extra questions are asked, and place is the index handed to SetPlaceVars and
// PlaceEntry.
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
    // Built on the first call and shared by later ones. Rows are addressed by position, so a row
    // put in the middle moves everyone after it to another index. There are fifteen, and
    // PeopleArticle has the last index, 14, written into its clamp and into its link to the next
    // person; a change of length has to be made there too.
    static const std::vector<Person4> kPeople = {
        {Prose("people.People.1"),
         1931,
         10,
         "méhész",
         "méhész",
         Prose("people.People.2"),
         {{Prose("people.People.3"), Prose("people.People.4")},
          {Prose("people.People.5"), Prose("people.People.6")},
          {Prose("people.People.7"), Prose("people.People.8")},
          {Prose("people.People.9"), Prose("people.People.10")}}},
        {Prose("people.People.11"),
         1924,
         17,
         "molnár",
         "molnár",
         Prose("people.People.12"),
         {{Prose("people.People.13"), Prose("people.People.14")},
          {Prose("people.People.15"), Prose("people.People.16")},
          {Prose("people.People.17"), Prose("people.People.18")},
          {Prose("people.People.19"), Prose("people.People.20")}}},
        {Prose("people.People.21"),
         1919,
         13,
         "bába",
         "földműves",
         Prose("people.People.22"),
         {{Prose("people.People.23"), Prose("people.People.24")},
          {Prose("people.People.25"), Prose("people.People.26")},
          {Prose("people.People.27"), Prose("people.People.28")}}},
        {Prose("people.People.29"),
         1938,
         2,
         "lótenyésztő",
         "ménesgazda",
         Prose("people.People.30"),
         {{Prose("people.People.31"), Prose("people.People.32")},
          {Prose("people.People.33"), Prose("people.People.34")},
          {Prose("people.People.35"), Prose("people.People.36")}}},
        {Prose("people.People.37"),
         1934,
         12,
         "tanítónő",
         "kántortanító",
         Prose("people.People.38"),
         {{Prose("people.People.39"), Prose("people.People.40")},
          {Prose("people.People.41"), Prose("people.People.42")},
          {Prose("people.People.43"), Prose("people.People.44")}}},
        {"Nádas Péter",
         1945,
         16,
         "halász",
         Prose("people.People.45"),
         Prose("people.People.46"),
         {{Prose("people.People.47"), Prose("people.People.48")},
          {Prose("people.People.49"), Prose("people.People.50")},
          {Prose("people.People.51"), Prose("people.People.52")}}},
        {Prose("people.People.53"),
         1950,
         18,
         "fazekas",
         "fazekas",
         Prose("people.People.54"),
         {{Prose("people.People.55"), Prose("people.People.56")},
          {Prose("people.People.57"), Prose("people.People.58")},
          {Prose("people.People.59"), Prose("people.People.60")}}},
        {Prose("people.People.61"),
         1942,
         8,
         "erdész",
         "erdőőr",
         Prose("people.People.62"),
         {{Prose("people.People.63"), Prose("people.People.64")},
          {Prose("people.People.65"), Prose("people.People.66")},
          {Prose("people.People.67"), Prose("people.People.68")}}},
        {"Ormai Béla",
         1936,
         19,
         "szőlősgazda",
         "szőlősgazda",
         Prose("people.People.69"),
         {{Prose("people.People.70"), Prose("people.People.71")},
          {Prose("people.People.72"), Prose("people.People.73")},
          {Prose("people.People.74"), Prose("people.People.75")}}},
        {Prose("people.People.76"),
         1949,
         0,
         "labdarúgóedző",
         "vasutas",
         Prose("people.People.77"),
         {{Prose("people.People.78"), Prose("people.People.79")},
          {Prose("people.People.80"), Prose("people.People.81")},
          {Prose("people.People.82"), Prose("people.People.83")}}},
        {Prose("people.People.84"),
         1955,
         4,
         "körorvos",
         "tanító",
         Prose("people.People.85"),
         {{Prose("people.People.86"), Prose("people.People.87")},
          {Prose("people.People.88"), Prose("people.People.89")},
          {Prose("people.People.90"), Prose("people.People.91")}}},
        {Prose("people.People.92"),
         1947,
         24,
         "fafaragó",
         "ács",
         Prose("people.People.93"),
         {{Prose("people.People.94"), Prose("people.People.95")},
          {Prose("people.People.96"), Prose("people.People.97")},
          {Prose("people.People.98"), Prose("people.People.99")}}},
        {"Hauser Anna",
         1929,
         26,
         "hagyományőrző",
         "szőlősgazda",
         Prose("people.People.100"),
         {{Prose("people.People.101"), Prose("people.People.102")},
          {Prose("people.People.103"), Prose("people.People.104")},
          {Prose("people.People.105"), Prose("people.People.106")}}},
        {Prose("people.People.107"),
         1953,
         0,
         "polgármester",
         "cipész",
         Prose("people.People.122"),
         {{Prose("people.People.108"), Prose("people.People.109")},
          {Prose("people.People.110"), Prose("people.People.111")},
          {Prose("people.People.112"), Prose("people.People.113")}}},
        {Prose("people.People.114"),
         1928,
         15,
         "kovácsmester",
         "kovács",
         Prose("people.People.115"),
         {{Prose("people.People.116"), Prose("people.People.117")},
          {Prose("people.People.118"), Prose("people.People.119")},
          {Prose("people.People.120"), Prose("people.People.121")}}},
    };
    return kPeople;
}

// PeopleArticle reads positions 0 to 13 by number and without a check, so the table needs at least
// fourteen rows, and their order is part of the code.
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
    // The conversation opens with common questions 0 and 6, goes on to the person's trade, then
    // returns to the shared list out of table order. The order counts twice: the first four talks
    // get priority 0 below, and the answers draw from one generator, so moving a talk can change
    // the wording of those after it.
    talks.push_back(kCommon[0]);
    talks.push_back(kCommon[6]);
    for (const Talk& talk : who.own) talks.push_back(talk);
    talks.push_back(kCommon[7]);
    talks.push_back(kCommon[8]);
    talks.push_back(kCommon[1]);
    talks.push_back(kCommon[2]);
    talks.push_back(kCommon[9]);
    talks.push_back(kCommon[10]);
    // Two limits on the birth year add talks: someone born in 1934 gets this one and common
    // question 5, someone born in 1938 gets question 5 alone, and someone born in 1942 gets
    // neither.
    if (who.born < 1935) {
        talks.push_back({Prose("people.PeopleArticle.1"), Prose("people.PeopleArticle.2")});
    }
    talks.push_back(kCommon[3]);
    talks.push_back(kCommon[4]);
    if (who.born < 1940) talks.push_back(kCommon[5]);
    talks.push_back(kCommon[11]);
    talks.push_back(kCommon[12]);
    talks.push_back(kCommon[13]);
    // Drawn once, before any answer is worded, so that the answers which mention it agree. Born in
    // 1931 with a draw of 24, the person remembers 1955.
    int first_year = who.born + rng.Range(20, 30);
    for (size_t k = 0; k < talks.size(); ++k) {
        std::string answer = talks[k].answer;
        // The birth year and the remembered year with their proper endings.
        size_t at = answer.find("{szulev}-ban/ben");
        // The 16 is the length in bytes of the marker searched for, eight for the braces with
        // their name and eight for the ending, so marker and number must change together. An
        // answer without the marker passes through untouched.
        if (at != std::string::npos) answer.replace(at, 16, YearIn(who.born));
        const std::string remembered = "[{ev1}-ben/ban|régen]";
        at = answer.find(remembered);
        // The new text keeps the brackets and the second alternative, so Sentence still receives a
        // choice between the year and the vaguer word.
        if (at != std::string::npos)
            answer.replace(at, remembered.size(), "[" + YearIn(first_year) + "|régen]");
        // The first four talks and the last one stay at priority 0. Those between get 1 to 3 in
        // turn, k = 4 giving 2, k = 5 giving 3 and k = 6 giving 1, so cuts are scattered through
        // the talk instead of taking one stretch out of it.
        Block& block =
            article.Add(1, k < 4 || k + 1 == talks.size() ? 0 : 1 + static_cast<int>(k % 3));
        block.Prose(Coloured(2, "- " + std::string(talks[k].question)));
        block.Prose("- " + Sentence(answer, vars, rng));
    }
    std::vector<std::string> related = {PlaceEntry(who.place)};
    // The links lead to the neighbours in the table, with the number padded to two digits: index
    // 10 links back to 09 and on to 11. The first person has no link back and the last none
    // forward.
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
        case 2: return Prose("people.SectionIntro.1");
        case 3: return Prose("people.SectionIntro.2");
        case 4: return Prose("people.SectionIntro.3");
        // Any other number, section 1 included, gets this text; it is not treated as an error.
        default: return Prose("people.SectionIntro.4");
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
    // The title is padded to 64 columns first, so the editor's picture starts in the same column
    // whatever the length of the section's name.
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
