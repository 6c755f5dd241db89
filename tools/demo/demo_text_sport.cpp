// Section 6: sport. Results, tables and lists of the 1996/97 season, and the history of the
// Karvonel club; the match results come from a small simulation, so that tables and rounds
// agree with each other.
#include <algorithm>
#include <cstdio>

#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Teams are carried through the code as place indexes, so the same number picks the home town, its
// population and, here, the name of its club.
std::string Club(int place) { return Capitalize(PlaceAt(place).adj) + " SE"; }

// A table row. The team field comes first because rows are made with Standing{t}, which sets that
// one field and leaves the counters at zero. For every row won + drawn + lost equals played, as
// each match adds one to played and one to exactly one of the three.
struct Standing {
    int team = 0;
    int played = 0;
    int won = 0;
    int drawn = 0;
    int lost = 0;
    int goals_for = 0;
    int goals_against = 0;
    int points = 0;
};

// One match between two place indexes. The field order matters, since Fixtures fills it
// positionally as {home, away, 0, 0} and sets the goals later.
struct Match {
    int home = 0;
    int away = 0;
    int home_goals = 0;
    int away_goals = 0;
};

// A double round robin by the circle method: round r pairs the teams so that everyone plays
// everyone twice, once at home.
std::vector<std::vector<Match>> Fixtures(const std::vector<int>& teams, Rng& rng,
                                         int strength_bias) {
    // The pairing relies on an even n: n / 2 pairs are taken from the two ends of the order, so
    // with an odd count the team in the middle would have no partner in that round.
    int n = static_cast<int>(teams.size());
    std::vector<std::vector<Match>> rounds;
    std::vector<int> order(teams.begin(), teams.end());
    for (int r = 0; r < n - 1; ++r) {
        std::vector<Match> round;
        for (int i = 0; i < n / 2; ++i) {
            // Pairs the order from the outside in. With four teams 0 1 2 3 the first round gives 0
            // with 3 and 1 with 2; after the rotations below come 0 with 2 and 3 with 1, then 0
            // with 1 and 2 with 3, which covers all six pairs.
            int a = order[static_cast<size_t>(i)];
            int b = order[static_cast<size_t>(n - 1 - i)];
            // Swaps home and away in a chequered pattern over round and pair. Without it the first
            // team, which never moves in the order, would play the whole first half at home.
            if ((r + i) % 2 == 1) std::swap(a, b);
            round.push_back({a, b, 0, 0});
        }
        rounds.push_back(round);
        // Rotates all but the first team: the last one moves to position 1, so 0 1 2 3 becomes 0 3
        // 1 2. Keeping one team fixed is what makes every pair come up exactly once in n - 1
        // rounds.
        int last = order.back();
        order.pop_back();
        order.insert(order.begin() + 1, last);
    }
    // The second half repeats the first with the grounds exchanged. The bound is n - 1 and not
    // rounds.size(), because rounds grows inside the loop; m refers into rounds only while back is
    // being filled, before push_back can move the storage.
    for (int r = 0; r < n - 1; ++r) {
        std::vector<Match> back;
        for (const Match& m : rounds[static_cast<size_t>(r)])
            back.push_back({m.away, m.home, 0, 0});
        rounds.push_back(back);
    }
    // Goals are drawn only once the whole schedule stands, round by round, so the pairing itself
    // takes nothing from the generator.
    for (std::vector<Match>& round : rounds) {
        for (Match& m : round) {
            // Larger places score more, and the home side starts from 3 where the visitors start
            // from 2. With 5000 inhabitants on both sides and a bias of 1, sa is 14 and sb is 13.
            int sa = PlaceAt(m.home).population / 500 + 3 + strength_bias;
            int sb = PlaceAt(m.away).population / 500 + 2 + strength_bias;
            // Halving keeps the scores low. For sa = 14 this gives 0 to 7, and the extra goal
            // below makes it 0 to 8 for the home side, while the visitors with sb = 13 get 0 to 6.
            int run_of_play = rng.Below(sa + 1) / 2;
            m.home_goals = run_of_play + rng.Below(2);
            m.away_goals = rng.Below(sb + 1) / 2;
        }
    }
    return rounds;
}

// Builds the table by replaying every match once and booking it on both rows, so goals scored and
// conceded balance over the whole table. The rounds must have been made from the same teams.
std::vector<Standing> TableOf(const std::vector<int>& teams,
                              const std::vector<std::vector<Match>>& rounds, int win_points) {
    std::vector<Standing> table;
    for (int t : teams) table.push_back(Standing{t});
    // Looks a row up by its place index. The first row is returned merely so that there is a
    // reference to give back; it is not reached while every match is between listed teams, and
    // otherwise it would collect a stranger's results.
    auto find = [&table](int team) -> Standing& {
        for (Standing& s : table) {
            if (s.team == team) return s;
        }
        return table.front();
    };
    for (const std::vector<Match>& round : rounds) {
        for (const Match& m : round) {
            // Both references stay valid through the loop because the table gets no new rows after
            // the line that fills it, and sorting waits until all matches are booked.
            Standing& h = find(m.home);
            Standing& a = find(m.away);
            h.played++;
            a.played++;
            h.goals_for += m.home_goals;
            h.goals_against += m.away_goals;
            a.goals_for += m.away_goals;
            a.goals_against += m.home_goals;
            if (m.home_goals > m.away_goals) {
                h.won++;
                a.lost++;
                h.points += win_points;
            } else if (m.home_goals < m.away_goals) {
                a.won++;
                h.lost++;
                a.points += win_points;
            } else {
                h.drawn++;
                a.drawn++;
                h.points++;
                a.points++;
            }
        }
    }
    // Ranks by points, then goal difference, then goals scored: at equal points 30-20 stands ahead
    // of 25-15, both being +10. The stable sort leaves teams that are level on all three in the
    // order of the input, so the outcome does not depend on the library.
    std::stable_sort(table.begin(), table.end(), [](const Standing& a, const Standing& b) {
        if (a.points != b.points) return a.points > b.points;
        int da = a.goals_for - a.goals_against;
        int db = b.goals_for - b.goals_against;
        if (da != db) return da > db;
        return a.goals_for > b.goals_for;
    });
    return table;
}

// Prints the rows as they come and takes the rank from the position, so the table must already be
// sorted.
void AddTable(Block& block, const std::vector<Standing>& table) {
    block.Line("      csapat                     M   Gy   D   V    gólok     P");
    for (size_t i = 0; i < table.size(); ++i) {
        const Standing& t = table[i];
        char numbers[64];
        // Goals for are right-aligned and goals against left-aligned, so the dashes stand in one
        // column. The line takes 30 characters as long as each number fits in three digits.
        std::snprintf(numbers, sizeof numbers, "%3d  %3d %3d %3d  %3d-%-3d  %3d", t.played, t.won,
                      t.drawn, t.lost, t.goals_for, t.goals_against, t.points);
        char rank[8];
        // The rank takes six characters, the same as the indent of the header, so club names start
        // right under its first word.
        std::snprintf(rank, sizeof rank, "%3d.  ", static_cast<int>(i + 1));
        block.Line(std::string(rank) + PadTo(Club(t.team), 24) + numbers);
    }
}

// The dates of the rounds: autumn from mid-August, spring from mid-March, on Sundays.
std::string RoundDate(int round, int rounds) {
    // Rounds count from 0. With 26 rounds, 0 to 12 fall in the autumn and 13 to 25 in the spring,
    // matching the two halves that Fixtures builds.
    int half = rounds / 2;
    int month = 8;
    // Day counted from the start of August, without regard to the month's end. Round 4 gives 46,
    // which the loop below turns into 15 September.
    int day = 18 + 7 * round;
    if (round >= half) {
        month = 3;
        day = 16 + 7 * (round - half);
    }
    // Carries the surplus days into the following months. Using 1997 for autumn 1996 does no harm,
    // as the two years differ only in February. The month never wraps round to January, so the
    // autumn half can hold at most 20 rounds, the last of them on 29 December.
    while (day > DaysInMonth(1997, month)) {
        day -= DaysInMonth(1997, month);
        ++month;
    }
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(day) + ".";
}

// Writes one complete league: the rounds, the final table and the scorers. The matches are drawn
// first and the same set feeds both the printed results and the table, which is why the two agree.
// The priorities used run from base_priority to base_priority + 3.
void League(Article& article, const std::string& name, std::vector<int> teams, Rng& rng,
            int base_priority, int bias) {
    std::vector<std::vector<Match>> rounds = Fixtures(teams, rng, bias);
    Block& head = article.Heading(name, 1, base_priority);
    head.Prose(
        Sentence(Prose("sport.League.1"), Vars().Set("n", std::to_string(teams.size())), rng));
    for (size_t r = 0; r < rounds.size(); ++r) {
        // Neighbouring rounds get different priorities: with a base of 0, rounds 1, 4 and 7 get 1,
        // rounds 2, 5 and 8 get 2. Leaving out one level thus thins the season evenly instead of
        // cutting a stretch out of it.
        Block& block = article.Add(1, base_priority + 1 + static_cast<int>(r % 3));
        block.Line(
            Coloured(2, std::to_string(r + 1) + ". forduló, " +
                            RoundDate(static_cast<int>(r), static_cast<int>(rounds.size()))));
        std::string line;
        for (const Match& m : rounds[r]) {
            // The half-time score is drawn from 0 up to the final score, so it can't exceed the
            // result. It is only printed and plays no part in the table.
            int away_half = std::min(m.away_goals, rng.Below(m.away_goals + 1));
            int home_half = std::min(m.home_goals, rng.Below(m.home_goals + 1));
            std::string result = PadTo(Club(m.home) + " - " + Club(m.away), 40) + " " +
                                 std::to_string(m.home_goals) + "-" + std::to_string(m.away_goals) +
                                 " (" + std::to_string(home_half) + "-" +
                                 std::to_string(away_half) + ")";
            block.Line("  " + result);
        }
    }
    // Three points for a win here; HallSports keeps its own tally with two.
    std::vector<Standing> table = TableOf(teams, rounds, 3);
    Block& final_table = article.Add(1, base_priority);
    final_table.Line(Coloured(4, Prose("sport.League.2")));
    AddTable(final_table, table);
    Block& scorers = article.Add(1, base_priority + 1);
    scorers.Line(Coloured(2, Prose("sport.League.3")));
    // The tally starts with the top scorer and can only stay level or fall by one or two per row,
    // so the numbered list is in order without sorting.
    int goals = rng.Range(21, 34);
    for (int k = 0; k < 12; ++k) {
        // Scorers come from the top eight of the sorted table, or from the whole table if it is
        // shorter.
        int team =
            table[static_cast<size_t>(rng.Below(std::min<int>(8, static_cast<int>(table.size()))))]
                .team;
        scorers.Line("  " + PadTo(std::to_string(k + 1) + ".", 5) +
                     PadTo(FullName(rng, Sex::kMale, rng.Range(1966, 1979)), 24) +
                     PadTo(Club(team), 24) + std::to_string(goals));
        goals -= rng.Range(0, 2);
    }
}

Article Football(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    // The generator is seeded from the entry's name and not from the clock or the size, and every
    // draw below depends on the ones before it. Adding or moving a draw changes all the results
    // that follow.
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("sport.Football.1")));
    intro.Prose(Prose("sport.Football.2"));
    // A shuffled list of place indexes, from which both divisions are cut so that no place plays
    // in two of them.
    std::vector<int> order = rng.Shuffled(kPlaceCount);
    std::vector<int> first(order.begin(), order.begin() + 14);
    // Place 0 must play in the first division, so it takes the first seat if the shuffle left it
    // out.
    if (std::find(first.begin(), first.end(), 0) == first.end()) first[0] = 0;
    std::vector<int> second;
    // This has to follow the replacement above. If place 7 had to give up its seat to place 0, it
    // is no longer in first, and being at the head of order it becomes the first team of the
    // second division.
    for (int t : order) {
        if (std::find(first.begin(), first.end(), t) == first.end() && second.size() < 12)
            second.push_back(t);
    }
    // Bases 0, 4 and 8 leave room for the four priorities each league uses, so the ranges 0 to 3,
    // 4 to 7 and 8 to 11 don't overlap. The bias of 1 gives the top division slightly higher
    // scores.
    League(article, "I. osztály", first, rng, 0, 1);
    League(article, "II. osztály", second, rng, 4, 0);
    // Takes ten teams in the order of the draw, not of the final table: League gets its own copy
    // of the list and hands no result back.
    std::vector<int> youth(first.begin(), first.begin() + 10);
    // The youth league is added only while the article is still below the wanted size. It draws
    // last from the generator, so leaving it out doesn't alter the two divisions.
    if (article.Rough() < static_cast<int64_t>(size))
        League(article, Prose("sport.Football.3"), youth, rng, 8, 0);
    AddFooter(article, entry, {"B2-06-01.TXT", "B2-09-07.TXT", "B2-04-09.TXT"});
    return article;
}

// Combines fixed chapters with a generated list of seasons, presidents, coaches and players. The
// seasons have generators of their own, while the people all draw from rng in sequence.
Article ClubHistory(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("sport.ClubHistory.1")));
    intro.Prose(Prose("sport.ClubHistory.2"));
    // Built on the first call and kept from then on. It stores bare pointers, so the texts behind
    // them have to live as long as the program.
    static const std::vector<std::pair<const char*, const char*>> kChapters = {
        {Prose("sport.ClubHistory.3"), Prose("sport.ClubHistory.4")},
        {Prose("sport.ClubHistory.5"), Prose("sport.ClubHistory.6")},
        {Prose("sport.ClubHistory.7"), Prose("sport.ClubHistory.8")},
        {"Napjainkban", Prose("sport.ClubHistory.9")},
    };
    for (const auto& [title, text] : kChapters) article.Heading(title, 1, 0).Prose(text);
    article.Heading(Prose("sport.ClubHistory.10"), 1, 0).Prose(Prose("sport.ClubHistory.11"));
    for (int year = 1922; year <= 1996; ++year) {
        // No league rows for 1940 to 1945, which leaves 69 of the 75 years.
        if (year >= 1940 && year <= 1945) continue;
        // Each season has its own generator, seeded from the entry's name and the year. Changing
        // or removing one season therefore leaves the other seasons and the names drawn later from
        // rng as they were.
        Rng season(SeedOf(entry.name, std::to_string(year)));
        std::string level = year < 1946
                                ? Prose("sport.ClubHistory.12")
                                : (year == 1965 || year == 1966 ? Prose("sport.ClubHistory.13")
                                                                : Prose("sport.ClubHistory.14"));
        // First place is fixed for 1964 and 1966, the seasons right before the two changes of
        // level that the choice above makes in 1965 and 1967. Keep the two conditions in step. In
        // other years the place is drawn from 1 to 9.
        int place = year == 1964 || year == 1966 ? 1 : season.Range(1, 9);
        char line[96];
        std::snprintf(line, sizeof line, "  %d/%02d   %-22s %2d. hely   %2d pont", year,
                      (year + 1) % 100, level.c_str(), place, season.Range(18, 44));
        // Every fourth season has priority 0 and the rest get 1 to 3 by the remainder: 1924 gets
        // 0, while 1925 leaves 2 when divided by three and gets 3. What remains after trimming is
        // thus still spread over the whole period.
        Block& row = article.Add(0, year % 4 == 0 ? 0 : 1 + year % 3);
        row.Line(line);
    }
    Block& people = article.Heading(Prose("sport.ClubHistory.15"), 1, 1);
    std::string presidents, coaches;
    int year = 1922;
    while (year < 1997) {
        // Each term begins in the year the previous one ended, so there are no gaps. Capping at
        // 1997 also ends the loop.
        int until = std::min(1997, year + rng.Range(4, 12));
        // The birth year is set 40 years before the start of the term, which keeps ages plausible
        // in every period. The holder whose term reaches 1997 is printed with an open end, as in
        // "1990-".
        presidents += (presidents.empty() ? "" : "; ") + FullName(rng, Sex::kMale, year - 40) +
                      " (" + std::to_string(year) + "-" +
                      (until >= 1997 ? std::string() : std::to_string(until)) + ")";
        year = until;
    }
    // The variable is reused for the coaches, whose list starts only in 1946. Terms are shorter,
    // and a coach is 38 when he begins.
    year = 1946;
    while (year < 1997) {
        int until = std::min(1997, year + rng.Range(2, 7));
        coaches += (coaches.empty() ? "" : "; ") + FullName(rng, Sex::kMale, year - 38) + " (" +
                   std::to_string(year) + "-" +
                   (until >= 1997 ? std::string() : std::to_string(until)) + ")";
        year = until;
    }
    people.Item(Coloured(2, "Elnökök: "), presidents + ".", 2);
    article.Add(1, 2).Item(Coloured(2, "Edzők: "),
                           coaches + ". A csapat edzője 1988 óta " +
                               Link("B2-04-09.TXT", Prose("sport.ClubHistory.16")) + ".",
                           2);
    std::string legends;
    for (int k = 0; k < 12; ++k) {
        // Both numbers are drawn in statements of their own, ahead of the name, because the order
        // in which operands of + are evaluated is not fixed and the results have to be repeatable.
        int goals = rng.Range(20, 190);
        int matches = rng.Range(180, 420);
        legends += (k == 0 ? "" : "; ") + FullName(rng, Sex::kMale, rng.Range(1905, 1965)) + " (" +
                   std::to_string(matches) + " mérkőzés, " + std::to_string(goals) + " gól)";
    }
    article.Add(1, 3).Item(Coloured(2, "A legtöbbet játszók: "), legends + ".", 2);
    AddFooter(article, entry, {"B2-06-00.TXT", "B2-09-07.TXT"});
    return article;
}

// Plays six small championships in one loop, each with its matches, table and winning squad.
// Results are booked as they are drawn, without Fixtures and TableOf, since the scoring differs
// from sport to sport.
Article HallSports(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("sport.HallSports.1")));
    intro.Prose(Prose("sport.HallSports.2"));
    struct Sport {
        const char* name;
        int teams;
    };
    // The position in this array carries meaning: the index k decides below how scores are drawn,
    // which priorities apply and whether the squad is made up of women. Reordering the rows means
    // changing those conditions as well.
    const Sport sports[] = {{Prose("sport.HallSports.3"), 8}, {Prose("sport.HallSports.4"), 8},
                            {Prose("sport.HallSports.5"), 6}, {Prose("sport.HallSports.6"), 6},
                            {Prose("sport.HallSports.7"), 6}, {Prose("sport.HallSports.8"), 6}};
    for (int k = 0; k < 6; ++k) {
        const Sport& sport = sports[k];
        std::vector<int> teams = rng.Shuffled(kPlaceCount);
        teams.resize(static_cast<size_t>(sport.teams));
        // Place 0 takes part in every sport, replacing the first team if it was not drawn.
        if (std::find(teams.begin(), teams.end(), 0) == teams.end()) teams[0] = 0;
        bool handball = k < 2;
        bool basket = k == 2 || k == 5;
        Block& head = article.Heading(sport.name, 1, k < 2 ? 0 : 2);
        head.Prose(Sentence(Prose("sport.HallSports.9"),
                            Vars().Set("n", std::to_string(sport.teams)), rng));
        std::vector<Standing> table;
        for (int t : teams) table.push_back(Standing{t});
        // Runs over ordered pairs, so each two teams meet twice, once on either ground. Eight
        // teams make 56 matches, 14 for each.
        for (int a = 0; a < sport.teams; ++a) {
            std::string line;
            for (int b = 0; b < sport.teams; ++b) {
                if (a == b) continue;
                int ha = 0, hb = 0;
                if (handball) {
                    // The home side's range lies two above that of the visitors, a slight
                    // advantage. Level scores are possible and bring one point each.
                    ha = rng.Range(14, 32);
                    hb = rng.Range(12, 30);
                } else if (basket) {
                    ha = rng.Range(48, 96);
                    hb = rng.Range(44, 92);
                } else {
                    // Played to three won sets: in 55 of 100 cases the home side gets 3 and the
                    // visitors 0 to 2, otherwise it is the other way round. Exactly one side has
                    // 3, so there are no draws.
                    ha = rng.Chance(55) ? 3 : rng.Range(0, 2);
                    hb = ha == 3 ? rng.Range(0, 2) : 3;
                }
                // Rows are found by position, which works because table was filled in the order of
                // teams and is sorted only after the last match.
                Standing& x = table[static_cast<size_t>(a)];
                Standing& y = table[static_cast<size_t>(b)];
                x.played++;
                y.played++;
                x.goals_for += ha;
                x.goals_against += hb;
                y.goals_for += hb;
                y.goals_against += ha;
                if (ha > hb) {
                    x.won++;
                    y.lost++;
                    x.points += 2;
                } else if (ha < hb) {
                    y.won++;
                    x.lost++;
                    y.points += 2;
                } else {
                    x.drawn++;
                    y.drawn++;
                    x.points++;
                    y.points++;
                }
                // The single matches have priorities 3 to 8, rising with the sport, and so rank
                // behind the headings and final tables, which have 0 or 2.
                article.Add(0, 3 + k).Line("  " +
                                           PadTo(Club(teams[static_cast<size_t>(a)]) + " - " +
                                                     Club(teams[static_cast<size_t>(b)]),
                                                 42) +
                                           std::to_string(ha) + "-" + std::to_string(hb));
            }
        }
        // Only points and goal difference count here; teams level on both stay in the order of the
        // draw.
        std::stable_sort(table.begin(), table.end(), [](const Standing& a, const Standing& b) {
            if (a.points != b.points) return a.points > b.points;
            return a.goals_for - a.goals_against > b.goals_for - b.goals_against;
        });
        Block& final_table = article.Add(1, k < 2 ? 0 : 2);
        final_table.Line(Coloured(2, "Végeredmény:"));
        AddTable(final_table, table);
        std::string squad;
        for (int p = 0; p < 12; ++p) {
            // The squads at positions 0, 3 and 5 are women's teams, the others men's.
            squad += (p == 0 ? "" : ", ") +
                     FullName(rng, k == 0 || k == 3 || k == 5 ? Sex::kFemale : Sex::kMale,
                              rng.Range(1970, 1982));
        }
        // The champion has to be read from the sorted table; teams still holds the order of the
        // draw.
        article.Add(0, 3).Item("  A bajnokcsapat (" + Club(table[0].team) + "): ", squad + ".", 4);
    }
    (void)size;
    AddFooter(article, entry, {"B2-06-01.TXT", "B2-06-06.TXT"});
    return article;
}

// Formats seconds as h:mm:ss. For 4181 the hours are 1, the minutes 69 % 60 = 9 and the seconds
// 41, giving 1:09:41; below an hour the leading 0 remains, as in 0:32:18.
std::string RaceTime(int seconds) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return buffer;
}

Article RunningRace(const Entry& entry, uint32_t size) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("sport.RunningRace.1")));
    intro.Prose(Prose("sport.RunningRace.2"));
    Block& winners = article.Heading("A győztesek", 1, 0);
    // Three names are drawn ahead in separate statements, so the long expression below contains a
    // single draw and the result doesn't depend on the order its operands are evaluated in.
    std::string women_10k = FullName(rng, Sex::kFemale, 1980);
    std::string men_10k = FullName(rng, Sex::kMale, 1978);
    std::string women_half = FullName(rng, Sex::kFemale, 1972);
    // The four times written out here are also the starting values of categories below: 4181,
    // 4867, 1938 and 2275 seconds. Changing one means changing the other.
    winners.Prose("Férfi félmaraton: " + FullName(rng, Sex::kMale, 1969) +
                  " (Karvonel) 1:09:41, pályacsúcs. "
                  "Női félmaraton: " +
                  women_half +
                  " (Malomszeg) 1:21:07. "
                  "Férfi 10 km: " +
                  men_10k + " (Kőhíd) 32:18. Női 10 km: " + women_10k + " (Alsókárva) 37:55.");
    // One starting group of the race. The value best is both the time of the first row and the
    // measure for the gaps between runners, and count is the number of rows printed.
    struct Category {
        const char* name;
        Sex sex;
        int born_from;
        int born_to;
        int best;  // seconds
        int count;
    };
    const Category categories[] = {
        {Prose("sport.RunningRace.3"), Sex::kMale, 1968, 1979, 4181, 189},
        {Prose("sport.RunningRace.4"), Sex::kMale, 1958, 1967, 4320, 229},
        {Prose("sport.RunningRace.5"), Sex::kMale, 1948, 1957, 4560, 202},
        {Prose("sport.RunningRace.6"), Sex::kMale, 1925, 1947, 4980, 148},
        {Prose("sport.RunningRace.7"), Sex::kFemale, 1963, 1979, 4867, 121},
        {Prose("sport.RunningRace.8"), Sex::kFemale, 1930, 1962, 5400, 108},
        {Prose("sport.RunningRace.9"), Sex::kMale, 1940, 1981, 1938, 310},
        {"10 km, nő", Sex::kFemale, 1940, 1981, 2275, 243},
        {Prose("sport.RunningRace.10"), Sex::kMale, 1982, 1986, 610, 148},
        {Prose("sport.RunningRace.11"), Sex::kFemale, 1982, 1986, 680, 135},
        {Prose("sport.RunningRace.12"), Sex::kMale, 1987, 1991, 225, 108},
        {Prose("sport.RunningRace.13"), Sex::kFemale, 1987, 1991, 240, 108},
    };
    int priority_round = 0;
    for (const Category& category : categories) {
        article.Add(1, 0).Line(Coloured(2, category.name));
        int time = category.best;
        for (int k = 0; k < category.count; ++k) {
            // Some 45 of 100 runners come from place 0, the rest evenly from the other places.
            int place = rng.Chance(45) ? 0 : rng.Range(1, kPlaceCount - 1);
            std::string line =
                PadLeft(std::to_string(k + 1) + ".", 5) + "  " +
                PadTo(FullName(rng, category.sex, rng.Range(category.born_from, category.born_to)),
                      26) +
                PadTo(PlaceAt(place).name, 18) + RaceTime(time);
            // The first ten of every category stay; the tail of the field goes first.
            article.Add(0, k < 10 ? 0 : 1 + k / 15).Line(line);
            // The gap is never negative, so times rise with the rank and equal times are possible.
            // It scales with the distance: for a best time of 4181 it is at most 69 seconds among
            // the first runners and at most 92 after the twentieth.
            time += rng.Range(0, category.best / (k < 20 ? 60 : 45));
        }
        ++priority_round;
    }
    (void)size;
    AddFooter(article, entry, {"B2-06-06.TXT", "B2-03-09.TXT"});
    return article;
}

Article Chess(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("sport.Chess.1")));
    intro.Prose(Prose("sport.Chess.2"));
    std::vector<int> teams = rng.Shuffled(kPlaceCount);
    teams.resize(8);
    if (std::find(teams.begin(), teams.end(), 0) == teams.end()) teams[0] = 0;
    // Scores are kept as whole numbers of half points, which makes the sums exact; they become
    // points only when printed through half.
    std::vector<std::vector<int>> points(8, std::vector<int>(8, 0));  // half points
    std::vector<int> total(8, 0);
    for (int a = 0; a < 8; ++a) {
        for (int b = a + 1; b < 8; ++b) {
            // The two sides of a match always share 16 half points. With pa = 5 the first team
            // gets 2½ and the other 11, that is 5½. Filling both mirrored cells at once keeps the
            // cross table consistent.
            int pa = rng.Range(3, 13);  // half points out of 16
            points[static_cast<size_t>(a)][static_cast<size_t>(b)] = pa;
            points[static_cast<size_t>(b)][static_cast<size_t>(a)] = 16 - pa;
            total[static_cast<size_t>(a)] += pa;
            total[static_cast<size_t>(b)] += 16 - pa;
        }
    }
    // Turns half points into text: 6 becomes "3", 5 becomes "2½" and 1 becomes "0½".
    auto half = [](int h) { return std::to_string(h / 2) + (h % 2 ? "½" : ""); };
    Block& cross = article.Heading(Prose("sport.Chess.3"), 1, 0);
    std::string header = PadTo("", 22);
    for (int b = 0; b < 8; ++b) header += PadLeft(std::to_string(b + 1), 5);
    cross.Line(header + "  össz.");
    // Rows stay in the order of the draw and are not sorted by total, because the column numbers
    // refer to the row numbers. Sorting the rows would mean rearranging the columns too.
    for (int a = 0; a < 8; ++a) {
        std::string row =
            PadTo(std::to_string(a + 1) + ". " + PlaceAt(teams[static_cast<size_t>(a)]).name, 22);
        for (int b = 0; b < 8; ++b)
            row += PadLeft(
                a == b ? "x" : half(points[static_cast<size_t>(a)][static_cast<size_t>(b)]), 5);
        cross.Line(row + PadLeft(half(total[static_cast<size_t>(a)]), 7));
    }
    for (int a = 0; a < 8; ++a) {
        std::string names;
        for (int board = 0; board < 8; ++board) {
            // Inside this loop points is one player's result, again in half points, and hides the
            // cross table of the same name.
            int points = rng.Range(2, 13);
            names +=
                (board == 0 ? "" : ", ") + FullNameBorn(rng, 12, 1930, 1984) + " " + half(points);
        }
        article.Add(1, 1).Item(
            Coloured(2, std::string(PlaceAt(teams[static_cast<size_t>(a)]).name) + " csapata: "),
            names + ".", 4);
    }
    Block& single = article.Heading(Prose("sport.Chess.4"), 1, 0);
    std::vector<std::string> players;
    for (int k = 0; k < 12; ++k) players.push_back(FullNameBorn(rng, 15, 1935, 1983));
    std::vector<int> score(12, 0);
    std::vector<std::string> grid(12, std::string(12, '.'));
    for (int a = 0; a < 12; ++a) {
        for (int b = a + 1; b < 12; ++b) {
            // The number r is also what player a earns in half points, and b gets 2 - r. With r =
            // 2 the grid shows 1 for a and 0 for b, and with r = 1 both get the sign for a draw.
            int r = rng.Below(3);  // 0 loss, 1 draw, 2 win for a
            grid[static_cast<size_t>(a)][static_cast<size_t>(b)] = "0=1"[r];
            grid[static_cast<size_t>(b)][static_cast<size_t>(a)] = "1=0"[r];
            score[static_cast<size_t>(a)] += r;
            score[static_cast<size_t>(b)] += 2 - r;
        }
    }
    for (int a = 0; a < 12; ++a) {
        std::string row = PadTo(std::to_string(a + 1) + ". " + players[static_cast<size_t>(a)], 26);
        // The diagonal shows x, as nobody plays himself. The leading blank is made a std::string
        // because adding a char to a literal would move the pointer instead of joining text.
        for (int b = 0; b < 12; ++b)
            row += std::string(" ") +
                   (a == b ? 'x' : grid[static_cast<size_t>(a)][static_cast<size_t>(b)]);
        single.Line(row + "   " + half(score[static_cast<size_t>(a)]));
    }
    single.Line("  (1: győzelem, =: döntetlen, 0: vereség)");
    Block& rating = article.Heading(Prose("sport.Chess.5"), 1, 2);
    for (int k = 0; k < 40; ++k) {
        int place = rng.Range(0, kPlaceCount - 1);
        int elo = 2280 - k * rng.Range(6, 14);
        rating.Line("  " + PadLeft(std::to_string(k + 1) + ".", 4) + "  " +
                    PadTo(FullNameBorn(rng, 12, 1930, 1984), 26) + PadTo(PlaceAt(place).name, 18) +
                    std::to_string(elo));
    }
    AddFooter(article, entry, {"B2-06-06.TXT", "B2-08-05.TXT"});
    return article;
}

Article Fishing(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("sport.Fishing.1")));
    intro.Prose(Prose("sport.Fishing.2"));
    // One contest with its date, the place index of the venue and the number of anglers listed.
    struct Contest {
        const char* name;
        const char* date;
        int place;
        int count;
    };
    // The position matters here too: index 2 gets entrants born from 1980 to 1988, and index 11
    // only women. The loop below runs to a fixed 12, so it has to change along with the number of
    // rows.
    const Contest contests[] = {
        {Prose("sport.Fishing.3"), "április 13.", 28, 40},
        {"Kárva-kupa", "május 18.", 17, 45},
        {Prose("sport.Fishing.4"), "június 8.", 16, 35},
        {Prose("sport.Fishing.5"), "június 29.", 28, 50},
        {Prose("sport.Fishing.6"), "július 26.", 1, 30},
        {Prose("sport.Fishing.7"), Prose("sport.Fishing.8"), 28, 45},
        {Prose("sport.Fishing.9"), Prose("sport.Fishing.10"), 15, 40},
        {Prose("sport.Fishing.11"), "május 1.", 16, 40},
        {Prose("sport.Fishing.12"), "június 14.", 15, 35},
        {Prose("sport.Fishing.13"), "október 5.", 17, 30},
        {Prose("sport.Fishing.14"), Prose("sport.Fishing.15"), 0, 48},
        {Prose("sport.Fishing.16"), "július 6.", 28, 30},
    };
    for (size_t c = 0; c < 12; ++c) {
        const Contest& contest = contests[c];
        Block& head = article.Heading(
            std::string(contest.name) + " - " + contest.date + ", " + PlaceAt(contest.place).name,
            1, 0);
        // The stated number of entrants lies 5 to 30 above the rows printed, so the list reads as
        // the upper part of the field.
        head.Prose(Sentence(Prose("sport.Fishing.17"),
                            Vars()
                                .Set("n", std::to_string(contest.count + rng.Range(5, 30)))
                                .Set("suly", Thousands(rng.Range(18, 96) * 100)),
                            rng));
        // The winner's catch in grams, from 6000 to 14000 in whole hundreds.
        int weight = rng.Range(60, 140) * 100;
        for (int k = 0; k < contest.count; ++k) {
            int place = rng.Range(0, kPlaceCount - 1);
            int born = c == 2 ? rng.Range(1980, 1988) : rng.Range(1930, 1980);
            // Index 11 takes women without a draw. At index 2 women and men are equally likely,
            // and elsewhere a tenth of the entrants are drawn that way, so about one in twenty is
            // a woman. Chance(10) is asked first even at index 2, so swapping the operands would
            // shift all later draws.
            Sex sex = c == 11
                          ? Sex::kFemale
                          : (rng.Chance(10) || c == 2 ? (rng.Chance(50) ? Sex::kFemale : Sex::kMale)
                                                      : Sex::kMale);
            // The first ten have priority 0; from there it rises by one for every ten ranks,
            // starting at 2 for ranks 11 to 20.
            article.Add(0, k < 10 ? 0 : 1 + k / 10)
                .Line("  " + PadLeft(std::to_string(k + 1) + ".", 4) + "  " +
                      PadTo(FullName(rng, sex, born), 26) +
                      PadTo(Capitalize(PlaceAt(place).adj) + " HE", 22) +
                      PadLeft(Thousands(weight) + " g", 10));
            // Catches fall from rank to rank. The floor is needed because 49 steps of up to 400
            // grams could take even 14000 below zero; from there on the rows stay at 100.
            weight = std::max(100, weight - rng.Range(50, 400));
        }
    }
    Block& records = article.Heading(Prose("sport.Fishing.18"), 1, 1);
    const std::pair<const char*, int> kRecords[] = {
        {"ponty", 18400}, {"amur", 21200}, {"harcsa", 46500},     {"csuka", 11800},
        {"süllő", 7300},  {"compó", 2100}, {"dévérkeszeg", 3400}, {"kárász", 1900}};
    for (const auto& [fish, grams] : kRecords) {
        int place = rng.Range(0, kPlaceCount - 1);
        int caught = rng.Range(1968, 1997);
        records.Line("  " + PadTo(fish, 14) + PadLeft(Thousands(grams) + " g", 10) + "   " +
                     PadTo(FullName(rng, Sex::kMale, rng.Range(1930, 1970)), 24) +
                     std::to_string(caught) + ", " + PlaceAt(place).name);
    }
    AddFooter(article, entry, {"B2-03-07.TXT", "B2-04-05.TXT"});
    return article;
}

Article SmallSports(const Entry& entry) {
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("sport.SmallSports.1")));
    intro.Prose(Prose("sport.SmallSports.2"));
    Block& bowling = article.Heading(Prose("sport.SmallSports.3"), 1, 0);
    std::vector<int> teams = rng.Shuffled(kPlaceCount);
    teams.resize(8);
    // The score stands first and the place second, so that the plain comparison of pairs orders by
    // score.
    std::vector<std::pair<int, int>> scores;
    for (int t : teams) {
        int hundreds = rng.Range(40, 60) * 100;
        scores.push_back({hundreds + rng.Range(0, 99), t});
    }
    // Sorting through reverse iterators puts the highest score in front; equal scores are ordered
    // by the higher place index.
    std::sort(scores.rbegin(), scores.rend());
    for (size_t k = 0; k < scores.size(); ++k) {
        // The score, from 4000 to 6099, is used for ranking and turned into the printed average
        // here: 5234 gives 523 + 2000 = 2523. Sorting by it beforehand keeps the averages in
        // falling order.
        bowling.Line("  " + PadLeft(std::to_string(k + 1) + ".", 4) + "  " +
                     PadTo(Club(scores[k].second), 26) +
                     PadLeft(std::to_string(28 - 2 * static_cast<int>(k) + rng.Range(-2, 2)), 4) +
                     " pont, átlag " + std::to_string(scores[k].first / 10 + 2000));
    }
    Block& bowlers = article.Add(1, 1);
    bowlers.Line(Coloured(2, Prose("sport.SmallSports.4")));
    for (int k = 0; k < 30; ++k) {
        int pins = 440 - k * rng.Range(1, 3);
        int team = teams[static_cast<size_t>(rng.Below(8))];
        bowlers.Line("  " + PadLeft(std::to_string(k + 1) + ".", 4) + "  " +
                     PadTo(FullNameBorn(rng, 20, 1935, 1975), 26) + PadTo(Club(team), 24) +
                     std::to_string(pins));
    }
    Block& tennis = article.Heading(Prose("sport.SmallSports.5"), 1, 0);
    for (const char* event :
         {"férfi egyes", "női egyes", "férfi páros", Prose("sport.SmallSports.6"),
          Prose("sport.SmallSports.7"), Prose("sport.SmallSports.8")}) {
        // Whether women play is read from the Hungarian name of the event, by looking for either
        // of two words. An event with neither gets men's names, so a new women's event must
        // contain one of them.
        bool women = std::string_view(event).find("női") != std::string_view::npos ||
                     std::string_view(event).find("leány") != std::string_view::npos;
        // The winner always has 3, so the loser can have 0 to 2.
        int games = rng.Range(0, 2);
        // The runner-up is drawn in a statement of its own, before the winner, so that the order
        // of the two draws is fixed.
        std::string runner_up = FullName(rng, women ? Sex::kFemale : Sex::kMale, 1977);
        tennis.Line("  " + PadTo(event, 22) +
                    FullName(rng, women ? Sex::kFemale : Sex::kMale, 1975) + " - " + runner_up +
                    " 3:" + std::to_string(games));
    }
    Block& horses = article.Heading(Prose("sport.SmallSports.9"), 1, 0);
    horses.Prose(Prose("sport.SmallSports.10"));
    for (const char* event :
         {Prose("sport.SmallSports.11"), Prose("sport.SmallSports.12"), "Kettesfogathajtás",
          "Négyesfogathajtás", Prose("sport.SmallSports.13")}) {
        article.Add(1, 0).Line("  " + Coloured(2, event));
        for (int k = 0; k < 8; ++k) {
            static const std::vector<std::string_view> kHorses = {
                "Betyár", "Csillag", "Fecske", "Villám", "Szellő",  "Bogár",  "Gidrán", "Nónius",
                "Pajkos", "Tündér",  "Sólyom", "Hajnal", "Délibáb", "Kedves", "Rigó",   "Táltos"};
            int faults = rng.Range(0, 12);
            int stable = rng.Range(0, kPlaceCount - 1);
            std::string_view horse = rng.Pick(kHorses);
            // The first four riders of an event have priority 1 and the last four have 2, while
            // the line naming the event has 0.
            article.Add(0, 1 + k / 4)
                .Line("    " + PadLeft(std::to_string(k + 1) + ".", 3) + " " +
                      PadTo(FullNameBorn(rng, 35, 1950, 1984), 24) + PadTo(std::string(horse), 12) +
                      PadTo(PlaceAt(stable).name, 16) + std::to_string(faults) + " hibapont");
        }
    }
    AddFooter(article, entry, {"B2-06-02.TXT", "B2-04-03.TXT"});
    return article;
}

}  // namespace

// The only function of this file visible outside it. The index picks the article, and any value
// other than 0 to 5 gives SmallSports. The size influences only Football, where it decides on the
// youth league.
Article SportArticle(const Entry& entry, int index, uint32_t size) {
    switch (index) {
        case 0: return Football(entry, size);
        case 1: return ClubHistory(entry);
        case 2: return HallSports(entry, size);
        case 3: return RunningRace(entry, size);
        case 4: return Chess(entry);
        case 5: return Fishing(entry);
        default: return SmallSports(entry);
    }
}

}  // namespace karvonel::demo::text
