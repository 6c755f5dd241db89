// Section 9: the calendar of 1998 and the data banks: name days, the day-by-day calendar,
// weather and census records, street names, sports tables, registers, the lexicon and the
// chronicle of 1997.
#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/demo/text/almanac.h"
#include "tools/demo/text/catalogue.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// Indexed by month number minus one, as with kMonthNames, so entry 0 belongs to January. The order
// has to stay as it is, because DayByDay joins the old name to the modern one of the same month in
// its heading without any further check.
const char* const kOldMonthNames[12] = {
    "Boldogasszony hava", "Böjtelő hava",    "Böjtmás hava",      "Szent György hava",
    "Pünkösd hava",       "Szent Iván hava", "Szent Jakab hava",  "Kisasszony hava",
    "Szent Mihály hava",  "Mindszent hava",  "Szent András hava", "Karácsony hava"};

// Each sign stands at the month in which it begins, not the month it mostly covers. Index 0 is
// therefore the sign that starts in January, and index 11 the one that starts in December.
const char* const kZodiac[12] = {"Vízöntő",  "Halak", "Kos",    "Bika",    "Ikrek",  "Rák",
                                 "Oroszlán", "Szűz",  "Mérleg", "Skorpió", "Nyilas", "Bak"};
// First day of the sign at the same index of kZodiac, in the month index + 1. Index 2 holds 21, so
// Kos begins on March 21. The two arrays must be changed together, since DayByDay and Astronomy
// read both with one index.
constexpr int kZodiacDay[12] = {20, 19, 21, 20, 21, 21, 23, 23, 23, 23, 22, 22};

// Takes month from 1 to 12 and does not check it; 0 or 13 would read outside kMonthNames.
// DateText(3, 15) gives kMonthNames[2] followed by " 15.". The day is printed as passed, with no
// test against the length of the month.
std::string DateText(int month, int day) {
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(day) + ".";
}

// The custom of a red-letter day, in a few sentences.
std::string CustomOf(int month, int day) {
    // One row ties a calendar date to its text. The text is held as a bare pointer, so whatever it
    // points at must live as long as the table, which is static and is never rebuilt.
    struct Custom {
        int month;
        int day;
        const char* text;
    };
    // The dates are unique and in calendar order. The lookup does not depend on the order, but it
    // does stop at the first match, so a second row for the same date would never be shown.
    static const Custom kCustoms[] = {
        {1, 1, Prose("reference.CustomOf.1")},    {1, 6, Prose("reference.CustomOf.2")},
        {1, 20, Prose("reference.CustomOf.3")},   {1, 22, Prose("reference.CustomOf.4")},
        {1, 25, Prose("reference.CustomOf.5")},   {2, 2, Prose("reference.CustomOf.6")},
        {2, 3, Prose("reference.CustomOf.7")},    {2, 24, Prose("reference.CustomOf.8")},
        {3, 12, Prose("reference.CustomOf.9")},   {3, 15, Prose("reference.CustomOf.10")},
        {3, 21, Prose("reference.CustomOf.11")},  {3, 25, Prose("reference.CustomOf.12")},
        {4, 24, Prose("reference.CustomOf.13")},  {4, 25, Prose("reference.CustomOf.14")},
        {5, 1, Prose("reference.CustomOf.15")},   {5, 12, Prose("reference.CustomOf.16")},
        {5, 25, Prose("reference.CustomOf.17")},  {6, 8, Prose("reference.CustomOf.18")},
        {6, 24, Prose("reference.CustomOf.19")},  {6, 29, Prose("reference.CustomOf.20")},
        {7, 2, Prose("reference.CustomOf.21")},   {8, 10, Prose("reference.CustomOf.22")},
        {8, 15, Prose("reference.CustomOf.23")},  {8, 20, Prose("reference.CustomOf.24")},
        {9, 8, Prose("reference.CustomOf.25")},   {9, 29, Prose("reference.CustomOf.26")},
        {10, 20, Prose("reference.CustomOf.27")}, {10, 23, Prose("reference.CustomOf.28")},
        {10, 26, Prose("reference.CustomOf.29")}, {11, 1, Prose("reference.CustomOf.30")},
        {11, 11, Prose("reference.CustomOf.31")}, {11, 25, Prose("reference.CustomOf.32")},
        {11, 30, Prose("reference.CustomOf.33")}, {12, 4, Prose("reference.CustomOf.34")},
        {12, 6, Prose("reference.CustomOf.35")},  {12, 13, Prose("reference.CustomOf.36")},
        {12, 21, Prose("reference.CustomOf.37")}, {12, 24, Prose("reference.CustomOf.38")},
        {12, 26, Prose("reference.CustomOf.39")}, {12, 28, Prose("reference.CustomOf.40")},
        {12, 31, Prose("reference.CustomOf.41")},
    };
    // A plain linear search is enough for 41 rows. DayByDay runs it once for each day of the year.
    for (const Custom& c : kCustoms) {
        if (c.month == month && c.day == day) return c.text;
    }
    // An empty string means that the day has no custom. DayByDay tests for this and then adds no
    // block, so a real row must not have an empty text.
    return {};
}

// This reference is bound while the program's static objects are being set up, so ProseItems has
// to work at that early stage, whatever other source files have initialised by then. The list must
// hold at least one proverb: DayByDay indexes it after a wrap to 0, and Graduates draws from it.
const std::vector<std::string_view>& kProverbs = ProseItems("reference.proverbs");

// Advice for the garden and the household, month by month.
const std::vector<std::string_view>& TipsOf(int month) {
    // Six tips for each month, in month order, so tip number n belongs to month (n - 1) / 6 + 1:
    // tip 13 opens March. DayByDay uses a row in two ways, joined into one paragraph at the head
    // of the month and as single tips drawn for some of the days.
    static const std::vector<std::string_view> kTips[12] = {
        {Prose("reference.TipsOf.1"), Prose("reference.TipsOf.2"), Prose("reference.TipsOf.3"),
         Prose("reference.TipsOf.4"), Prose("reference.TipsOf.5"), Prose("reference.TipsOf.6")},
        {Prose("reference.TipsOf.7"), Prose("reference.TipsOf.8"), Prose("reference.TipsOf.9"),
         Prose("reference.TipsOf.10"), Prose("reference.TipsOf.11"), Prose("reference.TipsOf.12")},
        {Prose("reference.TipsOf.13"), Prose("reference.TipsOf.14"), Prose("reference.TipsOf.15"),
         Prose("reference.TipsOf.16"), Prose("reference.TipsOf.17"), Prose("reference.TipsOf.18")},
        {Prose("reference.TipsOf.19"), Prose("reference.TipsOf.20"), Prose("reference.TipsOf.21"),
         Prose("reference.TipsOf.22"), Prose("reference.TipsOf.23"), Prose("reference.TipsOf.24")},
        {Prose("reference.TipsOf.25"), Prose("reference.TipsOf.26"), Prose("reference.TipsOf.27"),
         Prose("reference.TipsOf.28"), Prose("reference.TipsOf.29"), Prose("reference.TipsOf.30")},
        {Prose("reference.TipsOf.31"), Prose("reference.TipsOf.32"), Prose("reference.TipsOf.33"),
         Prose("reference.TipsOf.34"), Prose("reference.TipsOf.35"), Prose("reference.TipsOf.36")},
        {Prose("reference.TipsOf.37"), Prose("reference.TipsOf.38"), Prose("reference.TipsOf.39"),
         Prose("reference.TipsOf.40"), Prose("reference.TipsOf.41"), Prose("reference.TipsOf.42")},
        {Prose("reference.TipsOf.43"), Prose("reference.TipsOf.44"), Prose("reference.TipsOf.45"),
         Prose("reference.TipsOf.46"), Prose("reference.TipsOf.47"), Prose("reference.TipsOf.48")},
        {Prose("reference.TipsOf.49"), Prose("reference.TipsOf.50"), Prose("reference.TipsOf.51"),
         Prose("reference.TipsOf.52"), Prose("reference.TipsOf.53"), Prose("reference.TipsOf.54")},
        {Prose("reference.TipsOf.55"), Prose("reference.TipsOf.56"), Prose("reference.TipsOf.57"),
         Prose("reference.TipsOf.58"), Prose("reference.TipsOf.59"), Prose("reference.TipsOf.60")},
        {Prose("reference.TipsOf.61"), Prose("reference.TipsOf.62"), Prose("reference.TipsOf.63"),
         Prose("reference.TipsOf.64"), Prose("reference.TipsOf.65"), Prose("reference.TipsOf.66")},
        {Prose("reference.TipsOf.67"), Prose("reference.TipsOf.68"), Prose("reference.TipsOf.69"),
         Prose("reference.TipsOf.70"), Prose("reference.TipsOf.71"), Prose("reference.TipsOf.72")},
    };
    // A month outside the range is pulled to the nearest end, so 0 reads January and 13 reads
    // December. The returned reference points into the static table and stays valid after the
    // call.
    return kTips[std::clamp(month, 1, 12) - 1];
}

// ---------------------------------------------------------------------------------------
// The day-by-day calendar

Article DayByDay(const Entry& entry, uint32_t size) {
    // Builds the year from top to bottom: an index of months, then for each month a heading, its
    // tips and one group of blocks for each day. In the calls to Add the first number is the blank
    // lines before the block and the second its rank. Rank 0 is the core of the page, and higher
    // ranks are the first to go when room runs out.
    Article article;
    article.title = entry.title;
    article.width = 74;
    // One generator, seeded from the entry name, serves the whole page. The draws follow one
    // another through all twelve months, so a draw added or removed in January changes the tips,
    // proverbs and dishes of the days after it.
    Rng rng(SeedOf(entry.name));
    std::string self = entry.name;
    AddBreadcrumb(article, entry);
    Block& index = article.Add(1, 0);
    index.Line(Coloured(4, Prose("reference.DayByDay.1")));
    index.Prose(Prose("reference.DayByDay.2"));
    std::string line;
    // Lays the twelve links out as two lines of six. Months 1 and 7 open a line with an indent,
    // the others get a separating dot, and the line is written out and cleared after months 6 and
    // 12. The link target m must equal the anchor that the month's heading block sets further
    // down.
    for (int m = 1; m <= 12; ++m) {
        std::string piece = LinkToAnchor(self, m, Capitalize(kMonthNames[m - 1]));
        line += (m == 1 || m == 7 ? "  " : "  ·  ") + piece;
        if (m == 6 || m == 12) {
            index.Line(line);
            line.clear();
        }
    }
    // Both lists are fetched once, ahead of the loops, and then scanned again for each day. That
    // keeps the day loop free of repeated building and needs no particular order in either list.
    std::vector<MoonEvent> moons = MoonPhases1998();
    std::vector<Dated> events = ValleyEvents();
    // A shuffled list of indices rather than a fresh draw each time, so no proverb comes back
    // until the whole list has been used. proverb_next is the position in this order and runs on
    // across the months.
    std::vector<int> proverb_order = rng.Shuffled(static_cast<int>(kProverbs.size()));
    size_t proverb_next = 0;
    for (int month = 1; month <= 12; ++month) {
        // Sunrise and sunset of the first and last day are needed only for the sentence on how
        // much the days lengthen or shorten during the month.
        SunTimes first = SunAt(month, 1);
        SunTimes last = SunAt(month, DaysInMonth(1998, month));
        Block& head = article.Add(1, 0);
        // The target of the links in the index at the top; both sides use the month number from 1
        // to 12.
        head.anchor = month;
        head.Line(Centred(
            Coloured(4, UpperCase(kMonthNames[month - 1]) + "  -  " + kOldMonthNames[month - 1])));
        Vars vars;
        // Day length at the end of the month minus that at its start, in minutes. With a rise at
        // 450 and a set at 960 on the first, and 430 and 1000 on the last, this is 570 - 510 = 60.
        // The sign goes into the verb and the size into the number, so the text never shows a
        // minus; zero counts as growing.
        int change = (last.set - last.rise) - (first.set - first.rise);
        vars.Set("jegy", kZodiac[month - 1])
            .Set("jegynap", DayOn(kZodiacDay[month - 1]))
            .Set("napok", std::to_string(DaysInMonth(1998, month)))
            .Set("valtozas", std::to_string(change < 0 ? -change : change))
            .Set("irany", change >= 0 ? "nő" : "csökken");
        head.Prose(Sentence(Prose("reference.DayByDay.3"), vars, rng));
        // The month's garden work, kept if there is room.
        std::string tips;
        // TipsOf gives string views, so each is copied into a string before the space is added.
        for (std::string_view tip : TipsOf(month)) tips += std::string(tip) + " ";
        article.Add(1, 6).Item(Coloured(2, Prose("reference.DayByDay.4")) + " ", tips, 2);
        for (int day = 1; day <= DaysInMonth(1998, month); ++day) {
            // Weekdays count from 0 for Monday, so 6 is Sunday. The same number picks the name in
            // kWeekdayNames, colours the date line and decides about the Sunday dish and proverb.
            int weekday = Weekday(1998, month, day);
            SunTimes sun = SunAt(month, day);
            std::string feast = FeastName(month, day);
            // Days follow one another without a blank line; the coloured date line parts them.
            Block& d = article.Add(day == 1 ? 1 : 0, 0);
            std::string date = UpperCase(std::to_string(day) + ". " + kWeekdayNames[weekday]);
            // Holidays and Sundays share ink 1, other days get ink 4. The test is on IsHoliday and
            // not on the feast name, because a day may have a name to show without being a
            // holiday.
            int ink = IsHoliday(month, day) || weekday == 6 ? 1 : 4;
            std::string left = Coloured(ink, date);
            if (!feast.empty()) left += "  " + Coloured(2, feast);
            std::string names = NameDay(month, day);
            // The date and feast share a line with the name days when both fit with a gap of two
            // columns. The names start at column 48, or further right when the left part is long:
            // a left part 50 wide puts them at 52. Otherwise they take a line of their own, set to
            // the right edge.
            if (Width(left) + 2 + Width(names) <= kScreenColumns) {
                d.Line(Columns({{0, left}, {std::max(48, Width(left) + 2), names}}));
            } else {
                d.Line(left);
                d.Line(PadLeft(names, kScreenColumns));
            }
            // Rise and set are minutes, so the difference splits into hours and minutes: 510
            // becomes 8 óra 30 perc.
            int length = sun.set - sun.rise;
            std::string moon_text;
            // Looks for a phase that falls on this very day. The scan does not stop at a hit, so
            // if two events shared a date the later one in the list would be shown.
            for (const MoonEvent& m : moons) {
                if (m.month == month && m.day == day) {
                    moon_text = Coloured(
                        3, Capitalize(PhaseName(m.phase)) + " " + ClockText(m.minutes) + "-kor");
                }
            }
            // On days without a phase the line falls back to the age of the moon in days, so the
            // sentence built below has a moon part in both cases.
            if (moon_text.empty()) {
                int age = MoonAge(month, day);
                moon_text = "a Hold " + std::to_string(age) + " napos";
            }
            // This is the last use of d in the day. The blocks on this page are filled before the
            // next one is added, so no block reference is used after a later Add; keep to that
            // order when adding lines.
            d.Line("  Nap: kel " + ClockText(sun.rise) + ", nyugszik " + ClockText(sun.set) + " (" +
                   std::to_string(length / 60) + " óra " + std::to_string(length % 60) +
                   " perc); " + moon_text + ".");
            std::string custom = CustomOf(month, day);
            if (!custom.empty()) article.Add(0, 1).Item("  ", custom, 2);
            // Counts the anniversaries that are not round. Round ones are shown without a limit,
            // the others at most two a day, so that a date with many events does not swamp the
            // calendar.
            int others = 0;
            for (const Dated& event : events) {
                // Events of 1998 or later are left out, so the number of years below is at least
                // 1.
                if (event.month != month || event.day != day || event.year >= 1998) continue;
                int years = 1998 - event.year;
                // Round means a multiple of 10 or of 25. The second test adds 25, 75, 125 and so
                // on: an event of 1973 is 25 years old and counts, while one of 1975, 23 years
                // old, does not.
                bool round = years % 10 == 0 || years % 25 == 0;
                // The counter goes up only for events that are not round, because the right side
                // of the && is not evaluated otherwise. The third such event makes it 3 and is
                // skipped.
                if (!round && ++others > 2) continue;
                // The event's own sentence keeps its capital: it may begin with a name.
                std::string text = std::to_string(years) + " éve (" + std::to_string(event.year) +
                                   "): " + event.text;
                // Round anniversaries have rank 2. The first other one gets rank 7 and the second
                // rank 8, as others has already been raised to 1 or 2 by the test above.
                article.Add(0, round ? 2 : 6 + others)
                    .Item("  " + Coloured(3, "Évforduló:") + " ", text, 4);
            }
            {
                // The records of the day at the Karvonel station.
                int warmest = -1000, coldest = 1000, warm_year = 0, cold_year = 0;
                // Asks WeatherOn for the same date in 47 years, which makes 17155 calls for the
                // whole calendar; its cost matters here. The date comes from 1998, so February 29
                // is never asked for.
                for (int year = 1951; year <= 1997; ++year) {
                    DayWeather w = WeatherOn(year, month, day);
                    // The comparison is strict, so when two years share a record the earlier one
                    // is named. The same holds for the coldest year below.
                    if (w.high > warmest) {
                        warmest = w.high;
                        warm_year = year;
                    }
                    if (w.low < coldest) {
                        coldest = w.low;
                        cold_year = year;
                    }
                }
                // The sign is written apart from the digits because integer division would lose it
                // for small values: -5 / 10 is 0, yet the text has to read -0,5. In the same way
                // -123 becomes -12,3.
                auto degrees = [](int t) {
                    int a = t < 0 ? -t : t;
                    return std::string(t < 0 ? "-" : "") + std::to_string(a / 10) + "," +
                           std::to_string(a % 10) + " °C";
                };
                article.Add(0, 3).Item("  " + Coloured(2, "Időjárás:") + " ",
                                       "1951 óta ezen a napon " + YearIn(warm_year) +
                                           " volt a legmelegebb (" + degrees(warmest) + "), " +
                                           YearIn(cold_year) + " a leghidegebb (" +
                                           degrees(coldest) + ").",
                                       4);
            }
            // The tip itself is drawn only when the chance succeeds, so the outcome also decides
            // how many numbers the generator has used by the next step. The tip comes from the
            // same list as the month's paragraph and may repeat within the month.
            if (rng.Chance(75)) {
                const std::vector<std::string_view>& tips_of_month = TipsOf(month);
                article.Add(0, 4).Item("  " + Coloured(2, "Tanács:") + " ",
                                       std::string(tips_of_month[static_cast<size_t>(
                                           rng.Below(static_cast<int>(tips_of_month.size())))]),
                                       4);
            }
            // Goes back to the start of the shuffled order once all proverbs have been used. It
            // has to stand before the indexing below, which raises proverb_next after reading and
            // so can leave it one past the end.
            if (proverb_next >= proverb_order.size()) proverb_next = 0;
            // Sundays get a proverb without a draw, because the || stops at its left side. On
            // other days one number is spent, whether or not a proverb follows.
            if (weekday == 6 || rng.Chance(30)) {
                article.Add(0, 3).Item(
                    "  " + Coloured(2, "Közmondás:") + " ",
                    std::string(kProverbs[static_cast<size_t>(proverb_order[proverb_next++])]), 4);
            }
            if (weekday == 6) {
                // Pairs a dish with the page that its link leads to. A page name occurs more than
                // once because several dishes point to the same page, so the pair must be kept
                // whole when rows are added.
                static const std::vector<std::pair<const char*, const char*>> kSunday = {
                    {"B2-07-00.TXT", Prose("reference.DayByDay.5")},
                    {"B2-07-01.TXT", Prose("reference.DayByDay.6")},
                    {"B2-07-02.TXT", Prose("reference.DayByDay.7")},
                    {"B2-07-00.TXT", "gulyásleves"},
                    {"B2-07-01.TXT", Prose("reference.DayByDay.8")},
                    {"B2-07-02.TXT", "almás rétes"},
                    {"B2-07-03.TXT", Prose("reference.DayByDay.9")},
                    {"B2-07-01.TXT", Prose("reference.DayByDay.10")},
                };
                // One draw picks the row, which keeps the dish and its page together. The two
                // names are bound by reference into the static table, so nothing is copied.
                const auto& [where, dish] =
                    kSunday[static_cast<size_t>(rng.Below(static_cast<int>(kSunday.size())))];
                article.Add(0, 5).Item("  " + Coloured(2, Prose("reference.DayByDay.11")) + " ",
                                       std::string(dish) + " (" + Link(where, "receptek") + ")", 4);
            }
        }
    }
    (void)size;
    AddFooter(article, entry, {"B2-09-00.TXT", "B2-09-01.TXT", "B2-09-02.TXT", "B2-09-10.TXT"});
    return article;
}

// ---------------------------------------------------------------------------------------
// Short reference pages

Article Astronomy(const Entry& entry) {
    // Mixes lines typed in for 1998 with tables worked out from MoonPhases1998 and SunAt. The
    // fixed lines do not follow the functions, so a change of year would need both to be changed.
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.Astronomy.1")));
    intro.Prose(Prose("reference.Astronomy.2"));
    Block& seasons = article.Heading(Prose("reference.Astronomy.3"), 1, 0);
    seasons.Line("  Tavasz:  március 20., 20.55     (tavaszi napéjegyenlőség)");
    seasons.Line("  Nyár:    június 21., 16.03      (nyári napforduló)");
    seasons.Line("  Ősz:     szeptember 23., 7.37   (őszi napéjegyenlőség)");
    seasons.Line("  Tél:     december 22., 2.56     (téli napforduló)");
    Block& eclipses = article.Heading("Fogyatkozások", 1, 0);
    eclipses.Item(" · ", Prose("reference.Astronomy.4"), 3);
    eclipses.Item(" · ", Prose("reference.Astronomy.5"), 3);
    eclipses.Item(" · ", Prose("reference.Astronomy.6"), 3);
    eclipses.Item(" · ", Prose("reference.Astronomy.7"), 3);
    eclipses.Item(" · ", Prose("reference.Astronomy.8"), 3);
    Block& moon = article.Heading(Prose("reference.Astronomy.9"), 1, 0);
    // Four widths, four alignment flags and four cells to a row: two phases side by side, each
    // with its name and its time. The three counts have to agree.
    Table table{{14, 12, 14, 12}, {0, 1, 0, 1}, 2};
    moon.Line(table.Top());
    moon.Line(table.Row({"fázis", "nap, óra", "fázis", "nap, óra"}));
    moon.Line(table.Separator());
    std::vector<MoonEvent> phases = MoonPhases1998();
    // Takes the phases two at a time. Testing i + 1 against the size keeps phases[i + 1] inside
    // the list, and unlike size() - 1 it does not wrap around when the list is empty. An odd last
    // phase gets no row.
    for (size_t i = 0; i + 1 < phases.size(); i += 2) {
        auto cell = [](const MoonEvent& e) {
            return std::string(kMonthShort[e.month - 1]) + " " + std::to_string(e.day) + ". " +
                   ClockText(e.minutes);
        };
        moon.Line(table.Row({PhaseName(phases[i].phase), cell(phases[i]),
                             PhaseName(phases[i + 1].phase), cell(phases[i + 1])}));
    }
    moon.Line(table.Bottom());
    Block& sun = article.Heading(Prose("reference.Astronomy.10"), 1, 0);
    // One column for the month and two for each of the three sample days, seven in all. The header
    // row, the widths and the loop over days must stay in step.
    Table t2{{10, 7, 7, 7, 7, 7, 7}, {0, 1, 1, 1, 1, 1, 1}, 0};
    sun.Line(t2.Top());
    sun.Line(t2.Row({"", "1. kel", "nyugszik", "11. kel", "nyugszik", "21. kel", "nyugszik"}));
    sun.Line(t2.Separator());
    for (int m = 1; m <= 12; ++m) {
        std::vector<std::string> row = {kMonthNames[m - 1]};
        // The same days, in the same order, as the header names them: 1, 11 and 21. Each adds two
        // cells, rise before set, so a row ends with seven cells like the header.
        for (int d : {1, 11, 21}) {
            SunTimes s = SunAt(m, d);
            row.push_back(ClockText(s.rise));
            row.push_back(ClockText(s.set));
        }
        sun.Line(t2.Row(row));
    }
    sun.Line(t2.Bottom());
    Block& zodiac = article.Heading(Prose("reference.Astronomy.11"), 1, 0);
    for (int m = 0; m < 12; ++m) {
        // Here the month counts from 0 for the arrays, while DateText expects it from 1, hence the
        // m + 1.
        zodiac.Line("  " + PadTo(kZodiac[m], 12) + DateText(m + 1, kZodiacDay[m]));
    }
    Block& planets = article.Heading(Prose("reference.Astronomy.12"), 1, 1);
    // Nothing is set in it; Sentence takes a set of variables as an argument even for a text that
    // is given none.
    Vars vars;
    planets.Prose(Sentence(Prose("reference.Astronomy.13"), vars, rng));
    planets.Prose(Prose("reference.Astronomy.14"));
    Block& feasts = article.Heading(Prose("reference.Astronomy.15"), 1, 0);
    // These dates hang on Easter, April 12 in 1998: Ash Wednesday is 46 days before it, Ascension
    // 39 days after, Pentecost 49 and Corpus Christi 60. Advent does not move with Easter; it
    // begins on the fourth Sunday before Christmas, here November 29.
    feasts.Line("  Hamvazószerda: február 25.      Húsvét: április 12.");
    feasts.Line("  Áldozócsütörtök: május 21.      Pünkösd: május 31.");
    feasts.Line("  Úrnapja: június 11.             Advent első vasárnapja: november 29.");
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-09-01.TXT"});
    return article;
}

Article Feasts(const Entry& entry) {
    // Has four parts: public holidays, the big fairs, the patron feasts of the places and a
    // Saturday event for each place. Only the last uses the generator, so changes in the first
    // three leave its dates as they are.
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& head = article.Heading(Prose("reference.Feasts.1"), 1, 0);
    for (int m = 1; m <= 12; ++m) {
        // Walks through the whole year and keeps the days that IsHoliday accepts, so the list is
        // in date order and agrees with the red days of DayByDay, which asks the same function.
        for (int d = 1; d <= DaysInMonth(1998, m); ++d) {
            if (!IsHoliday(m, d)) continue;
            head.Line("  " + PadTo(DateText(m, d) + " " + kWeekdayNames[Weekday(1998, m, d)], 26) +
                      FeastName(m, d));
        }
    }
    Block& fairs = article.Heading(Prose("reference.Feasts.2"), 1, 0);
    fairs.Prose(Prose("reference.Feasts.3"));
    fairs.Line("  Gergely-napi vásár:     március 12-15.");
    fairs.Line("  Medárd-napi vásár:      június 6-8.");
    fairs.Line("  Mihály-napi vásár:      szeptember 26-29.");
    fairs.Line("  Katalin-napi vásár:     november 21-25.");
    article.Heading(Prose("reference.Feasts.4"), 1, 0).Prose(Prose("reference.Feasts.5"));
    // Place indices are sorted instead of the places themselves, because the index is what
    // FeastOf, PlaceAt and PlaceEntry take.
    std::vector<int> order;
    for (int i = 0; i < kPlaceCount; ++i) order.push_back(i);
    // The sort is stable, so places with their fair on the same day stay in index order. FeastOf
    // is called again for each comparison and must give the same answer for a place each time, or
    // the comparison would no longer be a valid ordering.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        Feast fa = FeastOf(a);
        Feast fb = FeastOf(b);
        return DayOfYear(fa.fair_month, fa.fair_day) < DayOfYear(fb.fair_month, fb.fair_day);
    });
    for (int i : order) {
        Feast f = FeastOf(i);
        const Place& p = PlaceAt(i);
        // The hanging indent of 20 is the two leading blanks plus the date field of 18, so a
        // wrapped line starts under the place name.
        article.Add(0, 0).Item(
            "  " + PadTo(DateText(f.fair_month, f.fair_day), 18),
            Link(PlaceEntry(i), p.name) + ": " + p.patron + " (" + DateText(f.month, f.day) + ")",
            20);
    }
    article.Heading(Prose("reference.Feasts.6"), 1, 0);
    static const std::vector<std::string_view> kEvents = {Prose("reference.Feasts.7"),
                                                          Prose("reference.Feasts.8"),
                                                          "aratóünnep",
                                                          Prose("reference.Feasts.9"),
                                                          "nyárbúcsúztató",
                                                          "lovasnap",
                                                          Prose("reference.Feasts.10"),
                                                          "méhészvásár",
                                                          "borverseny",
                                                          Prose("reference.Feasts.11"),
                                                          Prose("reference.Feasts.12"),
                                                          "sportnap",
                                                          Prose("reference.Feasts.13")};
    // One event for each place, in the order of the places and not by date. The months run from
    // May to October, which have 30 or 31 days; the step back below counts on that.
    for (int i = 0; i < kPlaceCount; ++i) {
        int month = rng.Range(5, 10);
        // The day starts at 28 or less and then moves forward to a Saturday, by six days at most,
        // so it can reach 34. Weekday must therefore accept days past the end of the month and go
        // on counting.
        int day = rng.Range(1, 28);
        while (Weekday(1998, month, day) != 5) ++day;  // Saturdays
        // One step back of a week is enough and keeps the Saturday. For June 28, a Sunday in 1998,
        // the search stops at 34; June has 30 days, so the event lands on June 27.
        if (day > DaysInMonth(1998, month)) day -= 7;
        // The rank grows by one for every seven places, so places further down the list lose their
        // event first when space is short.
        article.Add(0, 1 + i / 7)
            .Item("  " + PadTo(DateText(month, day), 18),
                  std::string(PlaceAt(i).name) + ": " + std::string(rng.Pick(kEvents)), 20);
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-08-00.TXT"});
    return article;
}

Article NameDays(const Entry& entry) {
    // Turns the calendar around: NameDay gives the names of a date, and this page needs the dates
    // of a name. It collects them in a map, sorts the names in alphabetical order and prints them
    // under letter headings.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& head = article.Add(1, 0);
    head.Line(Coloured(4, Prose("reference.NameDays.1")));
    head.Prose(Prose("reference.NameDays.2"));
    // Each name maps to its pairs of month and day. The loops below run in calendar order, so the
    // dates of a name are already sorted when they are printed.
    std::map<std::string, std::vector<std::pair<int, int>>> names;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= DaysInMonth(1998, m); ++d) {
            std::string list = NameDay(m, d);
            size_t start = 0;
            // Cuts the list at each comma and blank. In "Anna, Béla" the comma is at 4, so the
            // first name is the first four bytes and the next search starts at 6. An empty list
            // does not enter the loop, and so adds no nameless entry.
            while (start < list.size()) {
                size_t comma = list.find(", ", start);
                std::string name = list.substr(
                    start, comma == std::string::npos ? std::string::npos : comma - start);
                names[name].emplace_back(m, d);
                // The last name has no comma after it and must leave the loop here. Going on would
                // add 2 to npos, which wraps around to 1, and the loop would start over near the
                // front of the list.
                if (comma == std::string::npos) break;
                start = comma + 2;
            }
        }
    }
    // Hungarian order: the accented vowels sort with their plain partners; the map's byte
    // order puts them last, so sort again by a folded key.
    std::vector<std::string> sorted;
    for (const auto& item : names) sorted.push_back(item.first);
    // Builds the sort key from the code page form, where a letter takes one byte and can be tested
    // in a switch. Accented forms turn into their base letter. Those of the o and u groups also
    // get a marker byte after it, so they differ from the plain letter, while the first byte of
    // the key remains the letter under which the name is filed.
    auto fold = [](const std::string& s) {
        std::string cp = ToCodePage(s);
        std::string key;
        for (char c : cp) {
            // Plain char may be signed, in which case bytes from 0x80 up would be negative and
            // match none of the labels below.
            unsigned char b = static_cast<unsigned char>(c);
            switch (b) {
                case 0xA0:
                case 0x8F: key += 'a'; break;
                case 0x82:
                case 0x90: key += 'e'; break;
                case 0xA1:
                case 0x8D: key += 'i'; break;
                case 0xA2:
                case 0x95:
                    key += 'o';
                    key += '\x01';
                    break;
                case 0x94:
                case 0x99:
                case 0x93:
                case 0xA7:
                    key += 'o';
                    key += '\x02';
                    break;
                case 0xA3:
                case 0x97:
                    key += 'u';
                    key += '\x01';
                    break;
                case 0x81:
                case 0x9A:
                case 0x96:
                case 0x98:
                    key += 'u';
                    key += '\x02';
                    break;
                // ASCII capitals become small letters, so case does not affect the order: 'B'
                // gives 'b'. Any other byte goes into the key unchanged.
                default: key += static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); break;
            }
        }
        return key;
    };
    // Names with equal keys stay in the byte order of the map, so the result does not vary. The
    // keys are worked out afresh in each comparison, which is acceptable for a list of this
    // length.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [&fold](const std::string& a, const std::string& b) { return fold(a) < fold(b); });
    std::string letter;
    for (const std::string& name : sorted) {
        // Cuts off the first letter whole. An ASCII letter is one byte of UTF-8 and an accented
        // Hungarian letter is two; taking one byte of the latter would leave half a character in
        // the heading.
        std::string first =
            UpperCase(name.substr(0, (static_cast<unsigned char>(name[0]) < 0x80) ? 1 : 2));
        std::string initial = ToCodePage(first).substr(0, 1);
        // Headings go by the folded letter, so accented and plain forms of a vowel share one. As
        // letter starts out empty, the first name opens a heading without a special case.
        std::string folded = fold(first).substr(0, 1);
        if (folded != letter) {
            letter = folded;
            article.Add(1, 0).Line(Coloured(4, UpperCase(first)));
        }
        std::string days;
        // The name came from the keys of this map, so the lookup finds it and does not insert a
        // new, empty entry.
        const auto& list = names[name];
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) days += ", ";
            days += std::string(kMonthNames[list[i].first - 1]) + " " +
                    std::to_string(list[i].second) + ".";
        }
        article.Add(0, 0).Item("  " + PadTo(name, 14), days, 16);
        (void)initial;
    }
    AddFooter(article, entry, {"B2-09-03.TXT"});
    return article;
}

// ---------------------------------------------------------------------------------------
// Data banks

Article WeatherRecords(const Entry& entry) {
    // Writes a table of monthly figures for each year from 1951, then a day-by-day listing that
    // runs back from 1997 to 1961. Both call WeatherOn, as DayByDay does for its records, so the
    // three agree on what the weather was.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.WeatherRecords.1")));
    intro.Prose(Prose("reference.WeatherRecords.2"));
    // Typical hours of sunshine for each month, January first. WeatherOn supplies no sunshine to
    // this table, so each year's figure is this value times a random 75 to 125 percent: January's
    // 62 gives from 46 to 77 hours.
    static constexpr int kSun[12] = {62, 88, 140, 185, 235, 250, 275, 255, 195, 150, 70, 50};
    static const std::vector<std::string_view> kNotes = {
        Prose("reference.WeatherRecords.3"), Prose("reference.WeatherRecords.4"),
        Prose("reference.WeatherRecords.5"), Prose("reference.WeatherRecords.6"),
        Prose("reference.WeatherRecords.7"), Prose("reference.WeatherRecords.8"),
        Prose("reference.WeatherRecords.9"), Prose("reference.WeatherRecords.10"),
    };
    for (int year = 1951; year <= 1997; ++year) {
        // Each year has its own generator, seeded from the entry and the year. A change to the
        // draws of one year therefore leaves the sunshine and notes of the others as they were.
        Rng local(SeedOf(entry.name, std::to_string(year)));
        Block& head = article.Add(1, 0);
        Table table{{6, 6, 6, 7, 7, 7}, {0, 1, 1, 1, 1, 1}, 2};
        head.Line(Coloured(4, std::to_string(year)));
        head.Line(table.Top());
        head.Line(table.Row({"hónap", "közép", "max.", "min.", "csap.", "napf."}));
        head.Line(table.Row({"", "°C", "°C", "°C", "mm", "óra"}));
        head.Line(table.Separator());
        long year_mean = 0;
        int year_rain = 0;
        int year_sun = 0;
        // The notes are gathered while the table is being written and added after it, since the
        // rows all belong to the one block and must not be broken up by other blocks.
        std::vector<std::string> notes;
        for (int m = 1; m <= 12; ++m) {
            int days = DaysInMonth(year, m);
            long sum = 0;
            int high = -1000, low = 1000, rain = 0;
            for (int d = 1; d <= days; ++d) {
                DayWeather w = WeatherOn(year, m, d);
                // The mean of a day is halfway between its high and low, in whole tenths: 251 and
                // 120 give 185. The month divides the sum by its real number of days, so February
                // and leap years come out right.
                sum += (w.high + w.low) / 2;
                high = std::max(high, w.high);
                low = std::min(low, w.low);
                rain += w.rain;
            }
            int mean = static_cast<int>(sum / days);
            int sun = kSun[m - 1] * local.Range(75, 125) / 100;
            year_mean += mean;
            year_rain += rain;
            year_sun += sun;
            // Temperatures stay in tenths, and Tenths puts in the decimal sign. Rain is also
            // counted in tenths, but of a millimetre, and is cut to whole millimetres: a sum of
            // 437 prints as 43.
            head.Line(table.Row({kMonthShort[m - 1], Tenths(mean), Tenths(high), Tenths(low),
                                 std::to_string(rain / 10), std::to_string(sun)}));
            if (local.Chance(30)) {
                Vars vars;
                notes.push_back(Capitalize(kMonthNames[m - 1]) + ": " +
                                Expand(local.Pick(kNotes), vars, local));
            }
        }
        head.Line(table.Bottom());
        // The yearly mean is the average of the twelve monthly means, with each month counting the
        // same whatever its length. Rain is added up in tenths and divided once here, so the total
        // can be higher than the sum of the rounded monthly cells above it.
        head.Line("  Évi középhőmérséklet " + Tenths(static_cast<int>(year_mean / 12)) +
                  " °C, csapadék " + std::to_string(year_rain / 10) + " mm, napfény " +
                  Thousands(year_sun) + " óra.");
        // The first note of a year has rank 1 and each later one a rank more, so when space is
        // short a year loses its December notes before its January ones.
        for (size_t k = 0; k < notes.size(); ++k) {
            article.Add(0, static_cast<int>(1 + k)).Item("  · ", notes[k], 4);
        }
    }
    article.Heading(Prose("reference.WeatherRecords.11"), 1, 0)
        .Prose(Prose("reference.WeatherRecords.12"));
    for (int year = 1997; year >= 1961; --year) {
        for (int m = 1; m <= 12; ++m) {
            // The most recent years go last when the room runs out.
            Block& block = article.Add(1, 1 + (1997 - year));
            block.Line(Coloured(2, std::to_string(year) + ". " + kMonthNames[m - 1]));
            std::string line;
            int days = DaysInMonth(year, m);
            for (int d = 1; d <= days; ++d) {
                DayWeather w = WeatherOn(year, m, d);
                // The format takes 20 columns as long as the values fit their fields, well inside
                // the buffer, and snprintf would cut off anything longer. The rain field stays
                // blank on dry days, but keeps its width so the columns line up.
                char cell[40];
                std::snprintf(cell, sizeof cell, "%2d. %5s %5s %4s", d, Tenths(w.high).c_str(),
                              Tenths(w.low).c_str(), w.rain > 0 ? Tenths(w.rain).c_str() : "");
                // Three cells of 26 columns make a line of 78.
                line += PadTo(cell, 26);
                // Writes a line after every third day and after the last one. A month of 31 days
                // gives ten full lines and one with a single day; with 30 days both conditions
                // hold on the last day, and the line is still written once.
                if (d % 3 == 0 || d == days) {
                    block.Line(line);
                    line.clear();
                }
            }
        }
    }
    AddFooter(article, entry, {"B2-03-02.TXT", "B2-02-17.TXT"});
    return article;
}

Article Census(const Entry& entry) {
    // Goes through the places one by one and gives each the same set of blocks. The yearly totals
    // table has rank 0; branches of work, age groups, dwellings, births and deaths, mother tongue,
    // registers and schooling follow with ranks 1 to 7, so the later topics are dropped first
    // throughout the page.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.Census.1")));
    intro.Prose(Prose("reference.Census.2"));
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // Seeded from the place name and a fixed word, so the figures of one place do not depend
        // on the others or on the order of the loop. Within a place the blocks share the
        // generator, so a new draw changes the blocks below it.
        Rng rng(SeedOf(p.name, "census-table"));
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, UpperCase(p.name)) + "  (" + Link(PlaceEntry(place), "a falurajz") +
                  ")");
        Table table{{5, 7, 7, 7, 7, 7, 7}, {0, 1, 1, 1, 1, 1, 1}, 0};
        head.Line(table.Top());
        head.Line(table.Row({"év", "összes", "férfi", "nő", "r. kat.", "ref.", "egyéb"}));
        head.Line(table.Separator());
        // Place 26 has its own population mix and differs again at the mother tongue below. The
        // reformed share is taken out of what the Catholics leave: 70 percent Catholic and a draw
        // of 60 give 30 * 60 / 100 = 18, which leaves 12 for the rest.
        int catholic = place == 26 ? rng.Range(80, 92) : rng.Range(55, 88);
        int reformed = (100 - catholic) * rng.Range(55, 80) / 100;
        for (int year : kCensusYears) {
            int people = PopulationIn(place, year);
            // Men are 47 to 50.5 percent of the people, and women are printed as the remainder, so
            // the two columns add up to the total exactly.
            int men = people * rng.Range(470, 505) / 1000;
            // Religion is shown up to the census of 1941. Later years get empty cells, so the row
            // keeps its seven columns, and the two shares are still drawn for them, so the
            // generator moves on in the same way for each year.
            bool faith = year <= 1941;
            int c = people * (catholic + rng.Range(-3, 3)) / 100;
            int r = people * (reformed + rng.Range(-2, 2)) / 100;
            // The remainder is held at 0 because the yearly shifts can push the two shares over
            // 100 percent. With 92 and 6 percent, shifted by 3 and 2, a place of 1000 gets 950 and
            // 80, and the rest would be -30.
            head.Line(table.Row({std::to_string(year), Thousands(people), Thousands(men),
                                 Thousands(people - men), faith ? Thousands(c) : "",
                                 faith ? Thousands(r) : "",
                                 faith ? Thousands(std::max(0, people - c - r)) : ""}));
        }
        head.Line(table.Bottom());
        // The population of 1990 is the base for the age groups, births, deaths, commuters and
        // households below. The branch and dwelling tables ask for their own years instead.
        int people = PopulationIn(place, 1990);
        // Earners by branch in four censuses.
        Block& work = article.Add(1, 1);
        Table t3{{24, 6, 6, 6, 6}, {0, 1, 1, 1, 1}, 0};
        work.Line("  Keresők nemzetgazdasági ágak szerint:");
        work.Line(t3.Top());
        work.Line(t3.Row({"ág", "1900", "1930", "1960", "1990"}));
        work.Line(t3.Separator());
        struct Branch {
            const char* name;
            int shares[4];  // thousandths in 1900, 1930, 1960, 1990
        };
        // Each of the four columns adds up to 1000 over the six branches; keep that when changing
        // a figure. The random shift applied to each cell further down means that the printed
        // numbers add up only roughly.
        const Branch branches[] = {{"mezőgazdaság", {780, 720, 560, 210}},
                                   {Prose("reference.Census.3"), {90, 120, 230, 380}},
                                   {"kereskedelem", {25, 35, 50, 90}},
                                   {"közlekedés", {15, 25, 45, 70}},
                                   {"közszolgálat", {30, 40, 60, 130}},
                                   {"egyéb", {60, 60, 55, 120}}};
        const int years[4] = {1900, 1930, 1960, 1990};
        for (const Branch& branch : branches) {
            std::vector<std::string> row = {branch.name};
            for (int k = 0; k < 4; ++k) {
                // For place 0 the farming share is cut to a third from 1930 on, so 720, 560 and
                // 210 become 240, 186 and 70, while 1900 keeps its 780. The name is compared
                // through a string_view, because comparing two char pointers would compare
                // addresses and not text.
                int share = branch.shares[k];
                if (place == 0)
                    share = k == 0 || std::string_view(branch.name) != "mezőgazdaság" ? share
                                                                                      : share / 3;
                // Earners are 40 to 46 percent of the people, drawn anew for each cell. With 1000
                // people, 43 percent and a share of 210 moved up to 215, the cell shows 430 * 215
                // / 1000 = 92.
                int earners = PopulationIn(place, years[k]) * rng.Range(40, 46) / 100;
                row.push_back(Thousands(earners * (share + rng.Range(-15, 15)) / 1000));
            }
            work.Line(t3.Row(row));
        }
        work.Line(t3.Bottom());
        Block& age = article.Add(1, 2);
        Table t2{{14, 7, 6}, {0, 1, 1}, 2};
        age.Line("  Korcsoportok 1990-ben:");
        age.Line(t2.Top());
        // The groups add up to 1000 thousandths before each is shifted by up to 40. The number of
        // people and the percentage come from the same shifted value: 215 gives 215 people in a
        // thousand and prints as 21%.
        const std::pair<const char*, int> kGroups[] = {{"0-14 év", 190},
                                                       {"15-39 év", 330},
                                                       {"40-59 év", 250},
                                                       {Prose("reference.Census.4"), 230}};
        for (const auto& [group, share] : kGroups) {
            int v = share + rng.Range(-40, 40);
            age.Line(t2.Row({group, Thousands(people * v / 1000), std::to_string(v / 10) + "%"}));
        }
        age.Line(t2.Bottom());
        Block& homes = article.Add(1, 3);
        Table t4{{26, 6, 6, 6, 6}, {0, 1, 1, 1, 1}, 0};
        homes.Line("  Lakások és felszereltségük:");
        homes.Line(t4.Top());
        homes.Line(t4.Row({"", "1960", "1970", "1980", "1990"}));
        homes.Line(t4.Separator());
        // Each row starts with its label and then gets four figures from the loop below, which
        // matches the five columns of the table.
        std::vector<std::string> count = {Prose("reference.Census.5")},
                                 water = {Prose("reference.Census.6")},
                                 bath = {Prose("reference.Census.7")},
                                 rooms = {Prose("reference.Census.8")};
        for (int k = 0; k < 4; ++k) {
            int year = 1960 + 10 * k;
            // Dwellings follow from the people in each: 3.6 in 1960, then 3.4, 3.2 and 3.0 in
            // 1990. Both sides are multiplied by 10 to stay in whole numbers, so 1000 people have
            // 277 dwellings in 1960 and 333 in 1990.
            count.push_back(Thousands(PopulationIn(place, year) * 10 / (36 - k * 2)));
            // In 1960 k is 0, so the share is exactly 30 for place 0 and 5 elsewhere, although a
            // number is drawn all the same. The cap is needed for the former: 30 + 3 * 28 would be
            // 114 percent.
            water.push_back(
                std::to_string(std::min(98, (place == 0 ? 30 : 5) + k * rng.Range(18, 28))));
            bath.push_back(
                std::to_string(std::min(95, (place == 0 ? 18 : 3) + k * rng.Range(14, 25))));
            // Counted in tenths of a room: 1.6 in 1960, and between 2.2 and 2.8 in 1990.
            rooms.push_back(Tenths(16 + k * rng.Range(2, 4)));
        }
        homes.Line(t4.Row(count));
        homes.Line(t4.Row(water));
        homes.Line(t4.Row(bath));
        homes.Line(t4.Row(rooms));
        homes.Line(t4.Bottom());
        Block& moves = article.Add(1, 4);
        moves.Line("  Születések és halálozások 1981-1996:");
        std::string births, deaths;
        for (int year = 1981; year <= 1996; ++year) {
            int b = std::max(0, people * rng.Range(8, 14) / 1000);
            int d = std::max(0, people * rng.Range(11, 17) / 1000);
            if (year != 1981) {
                births += ", ";
                deaths += ", ";
            }
            births += std::to_string(year) + ": " + std::to_string(b);
            deaths += std::to_string(year) + ": " + std::to_string(d);
        }
        moves.Item("    született: ", births + ".", 6);
        moves.Item("    elhunyt: ", deaths + ".", 6);
        Block& mother = article.Add(0, 5);
        // Place 26 has a German minority, which takes what is left after the Hungarian share and a
        // fixed 1 percent: with 60 percent Hungarian it is 39. In the other places the small
        // shares are drawn separately.
        int hungarian = place == 26 ? rng.Range(55, 70) : rng.Range(96, 99);
        int commuters = people * rng.Range(8, 20) / 100;
        int slovak = place == 26 ? 1 : rng.Range(0, 2);
        int german = place == 26 ? 100 - hungarian - 1 : rng.Range(0, 2);
        mother.Item("  ",
                    "Anyanyelv 1930-ban: magyar " + std::to_string(hungarian) + "%, német " +
                        std::to_string(german) + "%, szlovák és egyéb " + std::to_string(slovak) +
                        "%. Naponta ingázik 1990-ben: " + Thousands(commuters) + " fő.",
                    2);
        // The parish registers' counts before the war, five years to a line.
        Block& registers = article.Add(0, 6);
        registers.Line("  Népmozgalom az anyakönyvek szerint (születés / halálozás / házasság):");
        // Ten lines of four years each, from 1901-1904 to 1937-1940.
        for (int from = 1901; from <= 1937; from += 4) {
            std::string line = "    ";
            for (int year = from; year < from + 4; ++year) {
                int base = PopulationIn(place, 1910);
                // The figures are drawn into named variables and only then put together. The order
                // in which the operands of one long + expression are evaluated is not fixed by the
                // language, so draws made inside it could fall differently from one compiler to
                // another.
                int marriages = base * rng.Range(7, 10) / 1000;
                int deaths = base * rng.Range(20, 30) / 1000;
                int births = base * rng.Range(28, 40) / 1000;
                line += std::to_string(year) + ": " + std::to_string(births) + "/" +
                        std::to_string(deaths) + "/" + std::to_string(marriages) +
                        (year + 1 < from + 4 ? "   " : "");
            }
            registers.Line(line);
        }
        Block& schooling = article.Add(0, 7);
        int primary = rng.Range(40, 60);
        int secondary = rng.Range(22, 35);
        schooling.Item("  ",
                       "A 7 évesnél idősebb népesség iskolai végzettsége 1990-ben: nyolc "
                       "általánosnál kevesebb " +
                           std::to_string(100 - primary - secondary - 6) + "%, általános iskola " +
                           std::to_string(primary) + "%, középiskola " + std::to_string(secondary) +
                           "%, felsőfokú " + std::to_string(6) +
                           "%. Háztartások száma: " + Thousands(people * 10 / 28) +
                           ", egyszemélyes háztartás " + std::to_string(rng.Range(18, 32)) + "%.",
                       2);
    }
    AddFooter(article, entry, {"B2-01.TXT", "B2-09-08.TXT"});
    return article;
}

Article StreetLexicon(const Entry& entry) {
    // Gives each street a story and then up to three extra lines with rising ranks. As space gets
    // short the extra lines go first, and later some of the stories, while the place headings and
    // the first three streets of each place have rank 0.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.StreetLexicon.1")));
    intro.Prose(Prose("reference.StreetLexicon.2"));
    static const std::vector<std::string_view> kMore = {
        Prose("reference.StreetLexicon.3"), Prose("reference.StreetLexicon.4"),
        Prose("reference.StreetLexicon.5"), Prose("reference.StreetLexicon.6"),
        Prose("reference.StreetLexicon.7"), Prose("reference.StreetLexicon.8"),
        Prose("reference.StreetLexicon.9"),
    };
    for (int place = 0; place < kPlaceCount; ++place) {
        Rng rng(SeedOf(PlaceAt(place).name, "street-lexicon"));
        std::vector<std::string> streets = StreetsOf(place);
        article.Add(1, 0).Line(Coloured(4, UpperCase(PlaceAt(place).name)) + " (" +
                               std::to_string(streets.size()) + " közterület)");
        for (size_t k = 0; k < streets.size(); ++k) {
            std::string text = StreetStory(place, streets[k], rng);
            // The upper limit for house numbers is 140 in place 0 and 60 elsewhere. The same
            // number is used again below for the dwellings and the people living there, so the
            // lines about a street fit together.
            int houses = rng.Range(6, place == 0 ? 140 : 60);
            text += " Házszámok: 1-" + std::to_string(houses) + ".";
            // From the fourth street on the rank runs through 1 to 5 in turn, starting with 4 for
            // k = 3. When a rank is dropped, the gaps are spread over the whole list and the
            // streets at its end do not all vanish together.
            article.Add(0, k < 3 ? 0 : 1 + static_cast<int>(k % 5))
                .Item("  " + Coloured(2, streets[k]) + ": ", text, 4);
            Vars vars;
            article.Add(0, 6 + static_cast<int>(k % 4))
                .Item("    ", Sentence(rng.Pick(kMore), vars, rng), 4);
            // The sentence is chosen by position and not by a draw. With seven texts a step of 3
            // visits them all before repeating: streets 0 to 6 take texts 1, 4, 0, 3, 6, 2 and 5.
            // Adding texts until the count is a multiple of 3 would break this.
            article.Add(0, 9 + static_cast<int>(k % 2))
                .Item("    ", Sentence(kMore[(k * 3 + 1) % kMore.size()], vars, rng), 4);
            // Both branches end the sentence themselves, so the line built from this below must
            // not add a full stop.
            std::string shop =
                rng.Chance(40)
                    ? "; az utcában " +
                          std::string(rng.Pick({"bolt", "kocsma", "fodrászat", "buszmegálló",
                                                "telefonfülke", "vegyesbolt"})) +
                          " is van."
                    : ".";
            // Reckons 2.2 to 3.2 people to a house number, while 80 to 100 percent of the numbers
            // count as homes. Fifty houses with draws of 27 and 90 give 135 people in 45 homes.
            int dwellers = houses * rng.Range(22, 32) / 10;
            int homes = houses * rng.Range(80, 100) / 100;
            article.Add(0, 8 + static_cast<int>(k % 3))
                .Item("    ",
                      "Lakóházak száma 1997-ben " + std::to_string(homes) +
                          ", lakóinak száma mintegy " + std::to_string(dwellers) + shop,
                      4);
        }
    }
    AddFooter(article, entry, {"B2-01-00.TXT", "B2-09-11.TXT"});
    return article;
}

// One row of a league table. The team is a place index, not a position in the table, so the row
// still knows its club after sorting. Played equals won plus drawn plus lost. SportArchive fills
// the rows with positional braces, so the order of the fields matters.
struct TeamSeason {
    int team;
    int played;
    int won;
    int drawn;
    int lost;
    int goals_for;
    int goals_against;
    int points;
};

Article SportArchive(const Entry& entry) {
    // Plays each season through match by match, so that the tables, goals and results agree with
    // each other. Scorers, squad, second division and cup are then drawn separately, using the
    // final order of the table.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.SportArchive.1")));
    intro.Prose(Prose("reference.SportArchive.2"));
    for (int year = 1946; year <= 1996; ++year) {
        Rng rng(SeedOf(entry.name, std::to_string(year)));
        int teams = year < 1960 ? 10 : (year < 1975 ? 12 : 14);
        // Takes the first clubs of a shuffled list, which gives distinct places. There must be at
        // least as many places as teams, because resize would otherwise fill up with zeros and so
        // repeat place 0.
        std::vector<int> clubs = rng.Shuffled(kPlaceCount);
        clubs.resize(static_cast<size_t>(teams));
        // Place 0 plays in the first division in each season, because its results get a line of
        // their own. If the draw left it out, it takes the first slot, and the club removed there
        // turns up in the second division below.
        if (std::find(clubs.begin(), clubs.end(), 0) == clubs.end()) clubs[0] = 0;
        std::vector<TeamSeason> table;
        for (int club : clubs) table.push_back({club, 0, 0, 0, 0, 0, 0, 0});
        // A win is worth three points from the season beginning in 1994 and two before that; a
        // draw brings one in either case.
        int win_points = year >= 1994 ? 3 : 2;
        std::string karvonel_results;
        // Goes over ordered pairs, a being the home side, so each two teams meet twice. Fourteen
        // teams play 182 matches, 26 for each; ten teams play 90, 18 for each.
        for (int a = 0; a < teams; ++a) {
            for (int b = 0; b < teams; ++b) {
                if (a == b) continue;
                // Strength grows with the size of the place: 2000 people give 2000 / 400 + 3 = 8.
                // The 3 leaves even the smallest place able to score.
                int strength_a = PlaceAt(table[static_cast<size_t>(a)].team).population / 400 + 3;
                int strength_b = PlaceAt(table[static_cast<size_t>(b)].team).population / 400 + 3;
                // The home side has the better odds. With both strengths at 8 it gets 0 to 4 goals
                // from this draw and 0 or 1 from the next, while the visitors get 0 to 4 in all.
                int run_of_play = rng.Below(strength_a + 2) / 2;
                int ga = run_of_play + rng.Below(2);
                int gb = rng.Below(strength_b + 1) / 2;
                // Two different rows, since a team is not matched with itself. The references hold
                // because the table does not grow during the season.
                TeamSeason& x = table[static_cast<size_t>(a)];
                TeamSeason& y = table[static_cast<size_t>(b)];
                x.played++;
                y.played++;
                x.goals_for += ga;
                x.goals_against += gb;
                y.goals_for += gb;
                y.goals_against += ga;
                if (ga > gb) {
                    x.won++;
                    y.lost++;
                    x.points += win_points;
                } else if (ga < gb) {
                    y.won++;
                    x.lost++;
                    y.points += win_points;
                } else {
                    x.drawn++;
                    y.drawn++;
                    x.points++;
                    y.points++;
                }
                // Results of place 0 are told from its own side: (o) marks a home match and (i) an
                // away one, and its own goals come first. An away match that the home side wins
                // 3-1 is therefore written as 1-3.
                if (x.team == 0 || y.team == 0) {
                    if (!karvonel_results.empty()) karvonel_results += ", ";
                    karvonel_results += PlaceAt(x.team == 0 ? y.team : x.team).name +
                                        std::string(x.team == 0 ? " (o) " : " (i) ") +
                                        std::to_string(x.team == 0 ? ga : gb) + "-" +
                                        std::to_string(x.team == 0 ? gb : ga);
                }
            }
        }
        // Points decide, then goal difference. Teams level on both keep the order of the shuffled
        // draw, which the stable sort preserves. From here on, index 0 is the champion.
        std::stable_sort(table.begin(), table.end(), [](const TeamSeason& a, const TeamSeason& b) {
            if (a.points != b.points) return a.points > b.points;
            return a.goals_for - a.goals_against > b.goals_for - b.goals_against;
        });
        Block& block = article.Add(1, 0);
        char season[16];
        // The remainder keeps the second year to two digits: 1946 gives 1946/47.
        std::snprintf(season, sizeof season, "%d/%02d", year, (year + 1) % 100);
        block.Line(Coloured(4, season));
        for (size_t i = 0; i < table.size(); ++i) {
            const TeamSeason& t = table[i];
            char row[16];
            std::snprintf(row, sizeof row, "%2d.  ", static_cast<int>(i + 1));
            std::string name = Capitalize(PlaceAt(t.team).adj) + " SE";
            char numbers[80];
            // The goals conceded are set to the left after the dash, so the dashes of all rows
            // stand in one column.
            std::snprintf(numbers, sizeof numbers, "%3d %3d %3d %3d  %3d-%-3d %3d", t.played, t.won,
                          t.drawn, t.lost, t.goals_for, t.goals_against, t.points);
            block.Line(std::string(row) + PadTo(name, 24) + numbers);
        }
        // A separate generator for names and extras, so a change in how matches are played does
        // not rename the players, and a change here does not alter the results.
        Rng scorer(SeedOf(entry.name, "scorer" + std::to_string(year)));
        std::string scorers;
        int goals = scorer.Range(22, 38);
        for (int k = 0; k < 5; ++k) {
            if (k > 0) scorers += ", ";
            // Scorers come from the top six of the sorted table, which has at least ten rows.
            // Their goals fall by 1 to 4 from one man to the next, so the list is in descending
            // order and stays above zero: 22 - 4 * 4 is 6.
            int club = table[static_cast<size_t>(scorer.Below(6))].team;
            scorers += FullName(scorer, Sex::kMale, year - scorer.Range(19, 30)) + " (" +
                       Capitalize(PlaceAt(club).adj) + " SE) " + std::to_string(goals);
            goals -= scorer.Range(1, 4);
        }
        article.Add(0, 1).Item("  Góllövőlista: ", scorers + ".", 4);
        std::string squad;
        for (int k = 0; k < 14; ++k) {
            if (k > 0) squad += ", ";
            squad += FullName(scorer, Sex::kMale, year - scorer.Range(18, 32));
        }
        article.Add(0, 2).Item(
            "  A bajnokcsapat (" + Capitalize(PlaceAt(table[0].team).adj) + " SE): ",
            squad + "; edző: " + FullName(scorer, Sex::kMale, year - scorer.Range(35, 55)) + ".",
            4);
        article.Add(0, 3).Item("  A Karvoneli SE mérkőzései: ", karvonel_results + ".", 4);
        if (year >= 1960) {
            // The second division: the teams left out of the first, with their points.
            std::vector<int> rest;
            for (int club : clubs) (void)club;
            // Looks at what is in the table and not at the shuffled list, and so also finds the
            // club that gave up its slot to place 0.
            for (int place = 0; place < kPlaceCount; ++place) {
                bool in_first = false;
                for (const TeamSeason& t : table) in_first = in_first || t.team == place;
                if (!in_first) rest.push_back(place);
            }
            std::string second;
            std::vector<std::pair<int, int>> points;
            for (int place : rest) points.push_back({scorer.Range(8, 40), place});
            // Sorting through reverse iterators puts the highest points first. On equal points the
            // place with the higher index comes first, as the pair compares its second member
            // next.
            std::sort(points.rbegin(), points.rend());
            for (size_t k = 0; k < points.size(); ++k) {
                second += (k > 0 ? ", " : "") + std::to_string(k + 1) + ". " +
                          Capitalize(PlaceAt(points[k].second).adj) + " SE " +
                          std::to_string(points[k].first);
            }
            article.Add(0, 4).Item("  II. osztály: ", second + ".", 4);
            int crowd = scorer.Range(1000, 3000);
            int runner_up_goals = scorer.Range(0, 2);
            int winner_goals = scorer.Range(1, 4);
            // The cup winner is one of the top three of the first division, and the opponent is
            // the leader of the second. This needs at least one place outside the first division,
            // or front() would be called on an empty list.
            int winner = table[static_cast<size_t>(scorer.Below(3))].team;
            article.Add(0, 5).Item("  Völgyi kupa, döntő: ",
                                   Capitalize(PlaceAt(winner).adj) + " SE - " +
                                       Capitalize(PlaceAt(points.front().second).adj) + " SE " +
                                       std::to_string(winner_goals) + "-" +
                                       std::to_string(runner_up_goals) + " (Karvonel, " +
                                       std::to_string(crowd) + " néző).",
                                   4);
        }
    }
    AddFooter(article, entry, {"B2-06-00.TXT", "B2-06-01.TXT"});
    return article;
}

Article VitalRecords(const Entry& entry) {
    // Derives the year's births, weddings and deaths from the population of each place, and then
    // writes out as many entries. The headline counts and the lists below them share the same
    // variables, so they agree unless entries are dropped for lack of room.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.VitalRecords.1")));
    intro.Prose(Prose("reference.VitalRecords.2"));
    static const std::vector<std::string_view> kWork = {Prose("reference.VitalRecords.3"),
                                                        Prose("reference.VitalRecords.4"),
                                                        Prose("reference.VitalRecords.5"),
                                                        Prose("reference.VitalRecords.6"),
                                                        Prose("reference.VitalRecords.7"),
                                                        Prose("reference.VitalRecords.8"),
                                                        Prose("reference.VitalRecords.9"),
                                                        "háztartásbeli",
                                                        Prose("reference.VitalRecords.10"),
                                                        Prose("reference.VitalRecords.11"),
                                                        Prose("reference.VitalRecords.12"),
                                                        Prose("reference.VitalRecords.13"),
                                                        "volt kántor",
                                                        Prose("reference.VitalRecords.14")};
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        Rng rng(SeedOf(p.name, "vital1997"));
        // Between 8 and 12 births for 1000 people: 2000 people with a draw of 10 give 20. The
        // lower limit of 1 matters in small places, where the division comes to 0, so that no list
        // is left empty under its heading.
        int births = std::max(1, p.population * rng.Range(8, 12) / 1000);
        int weddings = std::max(1, p.population * rng.Range(4, 7) / 1000);
        int deaths = std::max(1, p.population * rng.Range(12, 17) / 1000);
        article.Add(1, 0).Line(Coloured(4, UpperCase(p.name)) +
                               Coloured(0, "  - született " + std::to_string(births) +
                                               ", házasságot kötött " + std::to_string(weddings) +
                                               " pár, elhunyt " + std::to_string(deaths)));
        // Draws the month first, as the range of the day depends on it, so February 30 cannot come
        // up. It shares the generator of the place, and dates come out in the order drawn, not
        // sorted.
        auto date = [&rng]() {
            int m = rng.Range(1, 12);
            return std::string(kMonthShort[m - 1]) + " " +
                   std::to_string(rng.Range(1, DaysInMonth(1997, m))) + ".";
        };
        article.Add(0, 0).Line("  " + Coloured(2, "Születések"));
        for (int k = 0; k < births; ++k) {
            Sex sex = rng.Chance(51) ? Sex::kMale : Sex::kFemale;
            // The surname is drawn once and used for both child and father, while the mother has a
            // full name of her own. These parts are fetched in separate statements, so the order
            // of the draws does not hang on how the long expression below is evaluated.
            std::string father_surname = Surname(rng);
            std::string mother = FullName(rng, Sex::kFemale, 1970);
            std::string father = GivenName(rng, Sex::kMale, 1968);
            int kilos = rng.Range(26, 42);
            // Hundreds of grams plus tens, so weights run from 2600 to 4290 g and end in 0.
            int grams = kilos * 100 + rng.Range(0, 9) * 10;
            std::string day = date();
            std::string text = father_surname + " " + GivenName(rng, sex, 1995) + " (" + day +
                               ", " + Thousands(grams) + " g); szülei: " + father_surname + " " +
                               father + " és " + mother + ".";
            // The first two births have rank 0, and the others take ranks 1 to 4 in turn. A place
            // thus keeps a few entries under the heading even when most are dropped. Weddings do
            // the same with one, deaths with two.
            article.Add(0, k < 2 ? 0 : 1 + k % 4).Item("    ", text, 6);
        }
        article.Add(0, 0).Line("  " + Coloured(2, "Házasságkötések"));
        for (int k = 0; k < weddings; ++k) {
            std::string day = date();
            std::string bride = FullName(rng, Sex::kFemale, rng.Range(1963, 1977));
            std::string text = FullName(rng, Sex::kMale, rng.Range(1960, 1974)) + " és " + bride +
                               " (" + day + ")";
            article.Add(0, k < 1 ? 0 : 1 + k % 4).Item("    ", text + ".", 6);
        }
        article.Add(0, 0).Line("  " + Coloured(2, "Elhunytak"));
        for (int k = 0; k < deaths; ++k) {
            int age = rng.Range(52, 97);
            // Most people were born where they died; the others get a place drawn from the whole
            // list, which may turn out to be the same one again.
            std::string born_in =
                PlaceAt(rng.Chance(60) ? place : rng.Range(0, kPlaceCount - 1)).name;
            std::string day = date();
            std::string_view work = rng.Pick(kWork);
            std::string text = AnyName(rng, 1997 - age) + " " + std::string(work) + " (" +
                               std::to_string(age) + " éves, szül. " + born_in + ", " + day + ")";
            article.Add(0, k < 2 ? 0 : 1 + k % 4).Item("    ", text + ".", 6);
        }
        // Golden weddings and the very old are listed only for places with more than 600 people.
        // The possible number rises with size: 3000 people allow up to 3 + 3000 / 1500 = 5 couples
        // and up to 2 + 3000 / 600 = 7 old people.
        if (p.population > 600) {
            std::string couples;
            int count = rng.Range(1, 3 + p.population / 1500);
            for (int k = 0; k < count; ++k) {
                if (k > 0) couples += "; ";
                std::string wife = FullName(rng, Sex::kFemale, 1926);
                couples += FullName(rng, Sex::kMale, 1922) + " és " + wife;
            }
            article.Add(0, 2).Item("  " + Coloured(2, "Aranylakodalom:") + " ", couples + ".", 4);
            std::string old;
            int oldest = rng.Range(1, 2 + p.population / 600);
            for (int k = 0; k < oldest; ++k) {
                int age = rng.Range(90, 101);
                old += (k > 0 ? "; " : "") + AnyName(rng, 1997 - age) + " (" + std::to_string(age) +
                       " éves)";
            }
            article.Add(0, 3).Item("  " + Coloured(2, "Szépkorúak:") + " ", old + ".", 4);
        }
    }
    AddFooter(article, entry, {"B2-09-05.TXT", "B2-09-12.TXT"});
    return article;
}

Article Graduates(const Entry& entry) {
    // Writes the leaving classes of each year from 1951 to 1997. As in the weather and sport
    // archives, a year has its own generator, so its names do not depend on the years before it.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.Graduates.1")));
    intro.Prose(Prose("reference.Graduates.2"));
    static const std::vector<std::string_view> kFaculty = {Prose("reference.Graduates.3"), "reál",
                                                           "humán", "közgazdasági", "nyelvi"};
    for (int year = 1951; year <= 1997; ++year) {
        Rng rng(SeedOf(entry.name, std::to_string(year)));
        // The school grows from two classes to three in 1962 and to four in 1975, which the
        // letters a to d then label.
        int classes = year < 1962 ? 2 : (year < 1975 ? 3 : 4);
        Block& head = article.Add(1, 0);
        head.Line(Coloured(4, std::to_string(year)));
        for (int c = 0; c < classes; ++c) {
            int pupils = rng.Range(26, 36);
            std::vector<std::string> names;
            for (int k = 0; k < pupils; ++k) {
                // The birth year passed on is 18 years before leaving school, so that a name is
                // asked for the right generation; the class teacher below is 28 to 55 years old in
                // the same way.
                names.push_back(
                    FullName(rng, rng.Chance(55) ? Sex::kFemale : Sex::kMale, year - 18));
            }
            std::sort(names.begin(), names.end());
            std::string list;
            for (size_t k = 0; k < names.size(); ++k) list += (k > 0 ? ", " : "") + names[k];
            int teacher_age = rng.Range(28, 55);
            std::string teacher =
                FullName(rng, rng.Chance(45) ? Sex::kFemale : Sex::kMale, year - teacher_age);
            // Class a takes the first faculty without a draw, and the other classes take one of
            // the remaining four, so two of them may share a faculty. The class letter comes from
            // adding the class number to 'a'.
            std::string label =
                "4. " + std::string(1, static_cast<char>('a' + c)) + " (" +
                std::string(kFaculty[static_cast<size_t>(c == 0 ? 0 : 1 + rng.Below(4))]) +
                "; osztályfőnök: " + teacher + ")";
            // The first class of a year has rank 0 and each later one its own number, so class d
            // goes before class b. The line of results gets 3 more than that and is dropped ahead
            // of the class it belongs to, or at the latest with it for class a.
            Block& group = article.Add(0, c == 0 ? 0 : c);
            group.Item("  " + Coloured(2, label) + ": ", list + ".", 4);
            group.Item("    Jelmondat: ",
                       "\"" +
                           std::string(kProverbs[static_cast<size_t>(
                               rng.Below(static_cast<int>(kProverbs.size())))]) +
                           "\"",
                       6);
            std::string best;
            int honours = rng.Range(1, 4);
            for (int k = 0; k < honours; ++k) {
                best += (k > 0 ? ", " : "") + names[static_cast<size_t>(rng.Below(pupils))];
            }
            int university = rng.Range(2, pupils / 5 + 2);
            int studying = rng.Range(pupils / 4, pupils / 2);
            article.Add(0, 3 + c).Item(
                "    ",
                "Kitűnő érettségi: " + best + ". Továbbtanult " + std::to_string(studying) +
                    " tanuló, közülük egyetemen " + std::to_string(university) +
                    Prose("reference.Graduates.4"),
                6);
        }
    }
    AddFooter(article, entry, {"B2-05-09.TXT", "B2-08-04.TXT"});
    return article;
}

Article Anniversaries(const Entry& entry) {
    // Lists the valley's events by day of the year with their age in 1998, using the same rule for
    // round numbers as DayByDay, but without its limit of two others a day.
    Article article;
    article.title = entry.title;
    Rng rng(SeedOf(entry.name));
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.Anniversaries.1")));
    intro.Prose(Prose("reference.Anniversaries.2"));
    std::vector<Dated> events = ValleyEvents();
    std::vector<std::vector<Person>> notables;
    // Filled in place order, so the index in this list is the place number, and event.place can be
    // used to look it up below.
    for (int place = 0; place < kPlaceCount; ++place) notables.push_back(NotablesOf(place));
    int month = 0;
    int day = 0;
    // Headings are written when the month or day differs from the one before, so the events have
    // to arrive sorted by month and day. Out of order, the same heading would appear several
    // times.
    for (const Dated& event : events) {
        int years = 1998 - event.year;
        // Drops events of 1998 and later, which have no anniversary yet.
        if (years <= 0) continue;
        bool round = years % 10 == 0 || years % 25 == 0;
        if (event.month != month) {
            month = event.month;
            // Without this reset an event on April 5 that follows one on March 5 would get no date
            // line, because the number of the day would look unchanged.
            day = 0;
            article.Add(1, 0).Line(Centred(Coloured(4, UpperCase(kMonthNames[month - 1]))));
        }
        if (event.day != day) {
            day = event.day;
            article.Add(0, 0).Line(
                Coloured(2, std::string(kMonthNames[month - 1]) + " " + std::to_string(day) + "."));
        }
        std::string text = Coloured(round ? 4 : 0, std::to_string(years) + " éve") + " (" +
                           std::to_string(event.year) + "): " + event.text;
        article.Add(0, round ? 0 : 1).Item("  · ", text, 4);
        if (round) {
            // A round anniversary also tells what the chronicles add.
            Vars vars;
            SetPlaceVars(vars, event.place);
            article.Add(0, 3).Item("    ", Sentence(Prose("reference.Anniversaries.3"), vars, rng),
                                   4);
        }
        for (const Person& person : notables[static_cast<size_t>(event.place)]) {
            // The person's deeds are added only to the entry for their birth. The text must
            // contain the name and also begin with "Született"; rfind with position 0 can match
            // only at the very start, so it serves as a test for a prefix.
            if (event.text.find(person.name) != std::string::npos &&
                event.text.rfind("Született", 0) == 0) {
                article.Add(0, 2).Item("    ", person.deeds, 4);
            }
        }
    }
    AddFooter(article, entry, {"B2-09-03.TXT", "B2-09-11.TXT"});
    return article;
}

Article Chronicle(const Entry& entry) {
    // Merges the news of all places into one run by date, with a heading for each month.
    Article article;
    article.title = entry.title;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.Chronicle.1")));
    intro.Prose(Prose("reference.Chronicle.2"));
    std::vector<NewsItem> all;
    for (int place = 0; place < kPlaceCount; ++place) {
        // The items are moved and not copied, which empties the strings in the list they come
        // from. That list must therefore belong to this call and not be a store that NewsOf hands
        // out again.
        for (NewsItem& item : NewsOf(place)) all.push_back(std::move(item));
    }
    // Sorted by month and then day. News of the same day stays in the order of the places, because
    // the sort is stable and they were collected that way.
    std::stable_sort(all.begin(), all.end(), [](const NewsItem& a, const NewsItem& b) {
        return a.month != b.month ? a.month < b.month : a.day < b.day;
    });
    int month = 0;
    int n = static_cast<int>(all.size());
    for (int k = 0; k < n; ++k) {
        const NewsItem& item = all[static_cast<size_t>(k)];
        if (item.month != month) {
            month = item.month;
            Block& head = article.Add(1, 0);
            // Numbers the month headings from 1 to 12, as DayByDay does, so that links can lead to
            // a month.
            head.anchor = month;
            head.Line(Coloured(4, UpperCase(kMonthNames[month - 1])));
        }
        std::string date = std::to_string(item.day) + ".";
        std::string text =
            Link(PlaceEntry(item.place), PlaceAt(item.place).name) + ". " + item.text;
        // Spreads the ranks 1 to 5 over the year, so that a dropped rank thins out all months and
        // does not cut off the end. With 100 items, item 10 has 70 * 5 / 100 = 3 and so rank 4,
        // while item 15 wraps around to 5 and gets rank 1. With no items the loop does not run, so
        // there is no division by zero.
        article.Add(0, 1 + (k * 7 % n) * 5 / n).Item(Coloured(2, PadTo(date, 4)), text, 4);
    }
    AddFooter(article, entry, {"B2-09-08.TXT", "B2-01.TXT"});
    return article;
}

// The lexicon: people, places, streams and terms in one alphabet.
Article Lexicon(const Entry& entry) {
    // Collects headwords from all sources into one list, whatever their order, and sorts and
    // prints them at the end. New kinds of entry therefore only need to be pushed with a folded
    // key and a priority before the sort.
    Article article;
    article.title = entry.title;
    article.width = 72;
    AddBreadcrumb(article, entry);
    Block& intro = article.Add(1, 0);
    intro.Line(Coloured(4, Prose("reference.Lexicon.1")));
    intro.Prose(Prose("reference.Lexicon.2"));
    // The key decides the place in the alphabet and the heading letter, and is never printed. The
    // priority becomes the rank of the block: 0 for places, notable people and streams, up to 7
    // for field names.
    struct Headword {
        std::string key;   // folded, for sorting
        std::string word;  // shown
        std::string text;
        int priority;
    };
    std::vector<Headword> words;
    // Differs from the key in NameDays: some accented forms of o and u are marked with a tilde
    // after the letter. The tilde sorts after z in ASCII, so "o~" follows "oz" and such words come
    // after all the plain ones, yet stay under the same heading letter.
    auto fold = [](const std::string& s) {
        std::string cp = ToCodePage(s);
        std::string key;
        for (char c : cp) {
            unsigned char b = static_cast<unsigned char>(c);
            switch (b) {
                case 0xA0:
                case 0x8F: key += 'a'; break;
                case 0x82:
                case 0x90: key += 'e'; break;
                case 0xA1:
                case 0x8D: key += 'i'; break;
                case 0xA2:
                case 0x95: key += 'o'; break;
                case 0x94:
                case 0x99:
                case 0x93:
                case 0xA7: key += "o~"; break;
                case 0xA3:
                case 0x97: key += 'u'; break;
                case 0x81:
                case 0x9A:
                case 0x96:
                case 0x98: key += "u~"; break;
                default: key += static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); break;
            }
        }
        return key;
    };
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        // One generator for all entries of a place. Streets, priests and teachers draw from it one
        // after another, so the order of these sections affects what they say.
        Rng rng(SeedOf(p.name, "lexicon"));
        Vars vars;
        SetPlaceVars(vars, place);
        std::string text = Sentence(Prose("reference.Lexicon.3"), vars, rng);
        // Place 0 gets a text of its own, but only after Sentence has run, so whatever that call
        // drew from the generator is used up here as for the other places.
        if (place == 0) {
            text = Prose("reference.Lexicon.4");
        }
        words.push_back(
            {fold(p.name), p.name, text + " " + Link(PlaceEntry(place), "A falurajz") + ".", 0});
        for (const Person& person : NotablesOf(place)) {
            // A year of death of 0 stands for a living person and leaves the dash open.
            std::string years =
                "(" + std::string(p.name) + ", " + std::to_string(person.born) +
                (person.died != 0 ? " - " + std::to_string(person.died) : std::string(" -")) + ")";
            words.push_back({fold(person.name), person.name,
                             years + " " + person.occupation + ". " + person.deeds, 0});
        }
        // The people who run the place today and ran it before.
        words.push_back({fold(MayorOf(place, 1994)), MayorOf(place, 1994),
                         std::string(p.name) + " polgármestere " +
                             (MayorOf(place, 1990) == MayorOf(place, 1994) ? "1990" : "1994") +
                             " óta.",
                         2});
        for (const std::string& street : StreetsOf(place)) {
            // Only the streets of place 0 are included; those of the other places are left to
            // StreetLexicon.
            if (place != 0) continue;
            words.push_back(
                {fold(street), street + " (Karvonel)", StreetStory(place, street, rng), 3});
        }
        for (const Society& society : SocietiesOf(place)) {
            words.push_back({fold(society.name), society.name,
                             "Alapítva " + std::to_string(society.founded) + "; elnöke " +
                                 society.leader + ". " + society.text,
                             2});
        }
        std::string church = Capitalize(p.adj) + " " + p.patron + "-templom";
        words.push_back({fold(church), church,
                         std::string(p.name) + " római katolikus temploma, épült " +
                             YearIn(p.church_year) + ". A búcsút " + p.patron +
                             " ünnepéhez legközelebb eső vasárnapon tartják. " +
                             Link("B2-08-03.TXT", "Templomaink") + ".",
                         1});
        // The holders of the place's offices and the names of its fields, each list as one
        // entry that follows the place's own.
        auto offices = [&](const std::vector<Office>& list, const std::string& title,
                           int priority) {
            std::string text;
            for (size_t k = 0; k < list.size(); ++k) {
                const Office& office = list[k];
                if (k > 0) text += "; ";
                text += office.name + " " + office.role + " (" + std::to_string(office.from) + "-" +
                        (office.to >= 1998 ? std::string() : std::to_string(office.to)) + ")";
            }
            // The tilde sorts after the letters, so this entry comes after the place itself and
            // after longer words that begin with its name. The field names use two tildes and thus
            // come after the office holders, whose title follows the first tilde with a letter.
            words.push_back({fold(std::string(p.name)) + "~" + title,
                             std::string(p.name) + " " + title, text + ".", priority});
        };
        offices(HeadsOf(place), "elöljárói", 6);
        // Priests and teachers each have an entry of their own.
        static const std::vector<std::string_view> kBorn = {
            "Eger",     "Miskolc",          "Vác",        "Buda",
            "Pest",     "Gyöngyös",         "Jászberény", "Kassa",
            "Rozsnyó",  "Debrecen",         "Szeged",     "Győr",
            "Karvonel", "Kárvaszentmárton", "Alsókárva",  "Felsőkárva",
            "Jegenyés", "Malomszeg"};
        static const std::vector<std::string_view> kPriestDeeds = {
            Prose("reference.Lexicon.5"),
            Prose("reference.Lexicon.6"),
            Prose("reference.Lexicon.7"),
        };
        static const std::vector<std::string_view> kTeacherDeeds = {
            Prose("reference.Lexicon.8"),
            Prose("reference.Lexicon.9"),
            Prose("reference.Lexicon.10"),
        };
        // Unlike the list of offices above, this makes a separate entry for each person and
        // invents a life around the years of service.
        auto persons = [&](const std::vector<Office>& list,
                           const std::vector<std::string_view>& deeds, const char* what,
                           int priority) {
            for (const Office& office : list) {
                // Office starts at the age of 26 to 38, and death comes 3 to 22 years after it
                // ends. Someone who served from 1950 to 1970 was born between 1912 and 1924 and
                // died between 1973 and 1992.
                int born = office.from - rng.Range(26, 38);
                int died = office.to + rng.Range(3, 22);
                // A death that would fall in 1997 or later is not printed, and the person counts
                // as living. That also covers those still in office, whose end year of 1998 or
                // more puts the drawn death beyond the limit.
                std::string life =
                    "(" + std::string(rng.Pick(kBorn)) + ", " + std::to_string(born) +
                    (died < 1997 ? " - " + std::to_string(died) : std::string(" -")) + ")";
                std::string text =
                    life + " " + office.role + " " + p.in + " " + std::to_string(office.from) +
                    "-" + (office.to >= 1998 ? std::string("") : std::to_string(office.to)) + ". " +
                    Sentence(rng.Pick(deeds), vars, rng);
                words.push_back({fold(office.name), office.name, text, priority});
            }
            (void)what;
        };
        persons(PriestsOf(place), kPriestDeeds, "plébános", 4);
        persons(TeachersOf(place), kTeacherDeeds, "tanító", 5);
        // Puts all field names of the place into one entry with the highest rank, so it is the
        // first to go when the lexicon has to shrink.
        std::string fields;
        for (const FieldName& field : FieldsOf(place)) {
            fields += (fields.empty() ? "" : "; ") + field.name + ": " + field.meaning;
        }
        words.push_back({fold(std::string(p.name)) + "~~", std::string(p.name) + " dűlőnevei",
                         fields + ".", 7});
    }
    for (const Stream& s : Streams()) {
        words.push_back({fold(s.name), s.name,
                         std::string("A Kárva-völgy ") +
                             (std::string_view(s.name) == "Kárva" ? "főpatakja" : "vízfolyása") +
                             "; hossza " + std::to_string(s.length_km) +
                             " km, vízgyűjtő területe " + std::to_string(s.basin_km2) +
                             " km². Forrása " + s.source + ". " +
                             Link("B2-03-01.TXT", Prose("reference.Lexicon.11")) + ".",
                         0});
    }
    // General terms that belong to no place. The list need not be alphabetical, as the words are
    // folded and sorted with the rest.
    static const std::vector<std::pair<std::string_view, std::string_view>> kTerms = {
        {"úrbér", Prose("reference.Lexicon.12")},
        {"jobbágytelek", Prose("reference.Lexicon.13")},
        {"zsellér", Prose("reference.Lexicon.14")},
        {"kilenced", Prose("reference.Lexicon.15")},
        {"tized", Prose("reference.Lexicon.16")},
        {"defter", Prose("reference.Lexicon.17")},
        {"céh", Prose("reference.Lexicon.18")},
        {"mezőváros", Prose("reference.Lexicon.19")},
        {"hiteleshely", Prose("reference.Lexicon.20")},
        {Prose("reference.Lexicon.21"), Prose("reference.Lexicon.22")},
        {"hegyközség", Prose("reference.Lexicon.23")},
        {"tagosítás", Prose("reference.Lexicon.24")},
        {"dűlő", Prose("reference.Lexicon.25")},
        {"puszta", Prose("reference.Lexicon.26")},
        {"levente", Prose("reference.Lexicon.27")},
        {"kulák", Prose("reference.Lexicon.28")},
        {"körzetesítés", Prose("reference.Lexicon.29")},
        {"búcsú", Prose("reference.Lexicon.30")},
        {"fonó", Prose("reference.Lexicon.31")},
        {"kaláka", Prose("reference.Lexicon.32")},
    };
    for (const auto& [term, text] : kTerms) {
        words.push_back({fold(std::string(term)), std::string(term), std::string(text), 1});
    }
    // Stable, so entries with equal keys stay as they were pushed: the lower place number first,
    // and within a place people before mayors and offices.
    std::stable_sort(words.begin(), words.end(),
                     [](const Headword& a, const Headword& b) { return a.key < b.key; });
    char letter = 0;
    for (const Headword& w : words) {
        // A new heading starts when the first byte of the key changes. The marks that fold adds
        // come after the letter, so accented words do not open a second heading.
        char first = w.key.empty() ? ' ' : w.key[0];
        if (first != letter) {
            letter = first;
            // Turns a small letter into its capital: 'k' - 'a' + 'A' is 'K'. This holds for a to z
            // only, so keys should begin with such a letter, as they do when fold meets an ASCII
            // letter or a vowel it knows.
            article.Add(1, 0).Line(
                Coloured(4, std::string(1, static_cast<char>(first - 'a' + 'A'))));
        }
        article.Add(0, w.priority).Item(Coloured(2, w.word) + "  ", w.text, 2);
    }
    AddFooter(article, entry, {"B2-02-19.TXT", "B2-09-06.TXT"});
    return article;
}

}  // namespace

// The one way into this file's pages from outside: index picks the builder, and the numbers must
// match those the caller gives its entries. Anything outside 0 to 11, negative numbers included,
// yields the chronicle, so a wrong index shows a page and no error. The size is passed on to
// DayByDay alone.
Article ReferenceArticle(const Entry& entry, int index, uint32_t size) {
    switch (index) {
        case 0: return Astronomy(entry);
        case 1: return Feasts(entry);
        case 2: return NameDays(entry);
        case 3: return DayByDay(entry, size);
        case 4: return WeatherRecords(entry);
        case 5: return Census(entry);
        case 6: return StreetLexicon(entry);
        case 7: return SportArchive(entry);
        case 8: return VitalRecords(entry);
        case 9: return Graduates(entry);
        case 10: return Anniversaries(entry);
        case 11: return Lexicon(entry);
        default: return Chronicle(entry);
    }
}

}  // namespace karvonel::demo::text
