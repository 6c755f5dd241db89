/*
 * Supplies the calendar facts of the 1998 almanac: name days and feasts looked up in tables, sun
 * times and moon phases calculated from formulas, and a list of dated events from the valley's
 * past. The astronomical functions work in UT, count days from 1 January as 1, and share
 * SummerTime to decide whether local time is one or two hours ahead. MoonAge builds on the list
 * from MoonPhases1998. ValleyEvents seeds its random dates from names, so the same place data
 * gives the same dates on each run. Nothing here is changed after start-up, so the functions can
 * be called in any order.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/demo/text/almanac.h"
#include "tools/demo/text/prose.h"
#include "tools/demo/text/shared.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {
namespace {

// The name days of the Hungarian calendar, month by month.
const char* const kNameDays[12][31] = {
    {"Fruzsina",
     "Ábel",
     "Genovéva, Benjámin",
     "Titusz, Leona",
     "Simon",
     "Boldizsár",
     "Attila, Ramóna",
     "Gyöngyvér",
     "Marcell",
     "Melánia",
     "Ágota",
     "Ernő",
     "Veronika",
     "Bódog",
     "Lóránt, Loránd",
     "Gusztáv",
     "Antal, Antónia",
     "Piroska",
     "Sára, Márió",
     "Fábián, Sebestyén",
     "Ágnes",
     "Vince, Artúr",
     "Zelma, Rajmund",
     "Timót",
     "Pál",
     "Vanda, Paula",
     "Angelika",
     "Károly, Karola",
     "Adél",
     "Martina, Gerda",
     "Marcella"},
    {"Ignác",
     "Karolina, Aida",
     "Balázs",
     "Ráhel, Csenge",
     "Ágota, Ingrid",
     "Dorottya, Dóra",
     "Tódor, Rómeó",
     "Aranka",
     "Abigél, Alex",
     "Elvira",
     "Bertold, Marietta",
     "Lívia, Lídia",
     "Ella, Linda",
     "Bálint, Valentin",
     "Kolos, Georgina",
     "Julianna, Lilla",
     "Donát",
     "Bernadett",
     "Zsuzsanna",
     "Aladár, Álmos",
     "Eleonóra",
     "Gerzson",
     "Alfréd",
     "Mátyás",
     "Géza",
     "Edina",
     "Ákos, Bátor",
     "Elemér",
     "",
     "",
     ""},
    {"Albin",
     "Lujza",
     "Kornélia",
     "Kázmér",
     "Adorján, Adrián",
     "Leonóra, Inez",
     "Tamás",
     "Zoltán",
     "Franciska, Fanni",
     "Ildikó",
     "Szilárd",
     "Gergely",
     "Krisztián, Ajtony",
     "Matild",
     "Kristóf",
     "Henrietta",
     "Gertrúd, Patrik",
     "Sándor, Ede",
     "József, Bánk",
     "Klaudia",
     "Benedek",
     "Beáta, Izolda",
     "Emőke",
     "Gábor, Karina",
     "Irén, Írisz",
     "Emánuel",
     "Hajnalka",
     "Gedeon, Johanna",
     "Auguszta",
     "Zalán",
     "Árpád"},
    {"Hugó",
     "Áron",
     "Buda, Richárd",
     "Izidor",
     "Vince",
     "Vilmos, Bíborka",
     "Herman",
     "Dénes",
     "Erhard",
     "Zsolt",
     "Leó, Szaniszló",
     "Gyula",
     "Ida",
     "Tibor",
     "Anasztázia, Tas",
     "Csongor",
     "Rudolf",
     "Andrea, Ilma",
     "Emma",
     "Tivadar",
     "Konrád",
     "Csilla, Noémi",
     "Béla",
     "György",
     "Márk",
     "Ervin",
     "Zita",
     "Valéria",
     "Péter",
     "Katalin, Kitti",
     ""},
    {"Fülöp, Jakab",
     "Zsigmond",
     "Tímea, Irma",
     "Mónika, Flórián",
     "Györgyi",
     "Ivett, Frida",
     "Gizella",
     "Mihály",
     "Gergely",
     "Ármin, Pálma",
     "Ferenc",
     "Pongrác",
     "Szervác, Imola",
     "Bonifác",
     "Zsófia, Szonja",
     "Mózes, Botond",
     "Paszkál",
     "Erik, Alexandra",
     "Ivó, Milán",
     "Bernát, Felícia",
     "Konstantin",
     "Júlia, Rita",
     "Dezső",
     "Eszter, Eliza",
     "Orbán",
     "Fülöp, Evelin",
     "Hella",
     "Emil, Csanád",
     "Magdolna",
     "Janka, Zsanett",
     "Angéla, Petronella"},
    {"Tünde",
     "Kármen, Anita",
     "Klotild",
     "Bulcsú",
     "Fatime",
     "Norbert, Cintia",
     "Róbert",
     "Medárd",
     "Félix",
     "Margit, Gréta",
     "Barnabás",
     "Villő",
     "Antal, Anett",
     "Vazul",
     "Jolán, Vid",
     "Jusztin",
     "Laura, Alida",
     "Arnold, Levente",
     "Gyárfás",
     "Rafael",
     "Alajos, Leila",
     "Paulina",
     "Zoltán",
     "Iván",
     "Vilmos",
     "János, Pál",
     "László",
     "Levente, Irén",
     "Péter, Pál",
     "Pál",
     ""},
    {"Tihamér, Annamária",
     "Ottó",
     "Kornél, Soma",
     "Ulrik",
     "Emese, Sarolta",
     "Csaba",
     "Apollónia",
     "Ellák",
     "Lukrécia",
     "Amália",
     "Nóra, Lili",
     "Izabella, Dalma",
     "Jenő",
     "Őrs, Stella",
     "Henrik, Roland",
     "Valter",
     "Endre, Elek",
     "Frigyes",
     "Emília",
     "Illés",
     "Dániel, Daniella",
     "Magdolna",
     "Lenke",
     "Kinga, Kincső",
     "Kristóf, Jakab",
     "Anna, Anikó",
     "Olga, Liliána",
     "Szabolcs",
     "Márta, Flóra",
     "Judit, Xénia",
     "Oszkár"},
    {"Boglárka",
     "Lehel",
     "Hermina",
     "Domonkos, Dominika",
     "Krisztina",
     "Berta, Bettina",
     "Ibolya",
     "László",
     "Emőd",
     "Lőrinc",
     "Zsuzsanna, Tiborc",
     "Klára",
     "Ipoly",
     "Marcell",
     "Mária",
     "Ábrahám",
     "Jácint",
     "Ilona",
     "Huba",
     "István",
     "Sámuel, Hajna",
     "Menyhért, Mirjam",
     "Bence",
     "Bertalan",
     "Lajos, Patrícia",
     "Izsó",
     "Gáspár",
     "Ágoston",
     "Beatrix, Erna",
     "Rózsa",
     "Erika, Bella"},
    {"Egyed, Egon",
     "Rebeka, Dorina",
     "Hilda",
     "Rozália",
     "Viktor, Lőrinc",
     "Zakariás",
     "Regina",
     "Mária, Adrienn",
     "Ádám",
     "Nikolett, Hunor",
     "Teodóra",
     "Mária",
     "Kornél",
     "Szeréna, Roxána",
     "Enikő, Melitta",
     "Edit",
     "Zsófia",
     "Diána",
     "Vilhelmina",
     "Friderika",
     "Máté, Mirella",
     "Móric",
     "Tekla",
     "Gellért, Mercédesz",
     "Eufrozina, Kende",
     "Jusztina",
     "Adalbert",
     "Vencel",
     "Mihály",
     "Jeromos",
     ""},
    {"Malvin",         "Petra",         "Helga",    "Ferenc",
     "Aurél",          "Brúnó, Renáta", "Amália",   "Koppány",
     "Dénes",          "Gedeon",        "Brigitta", "Miksa",
     "Kálmán, Ede",    "Helén",         "Teréz",    "Gál",
     "Hedvig",         "Lukács",        "Nándor",   "Vendel",
     "Orsolya",        "Előd",          "Gyöngyi",  "Salamon",
     "Blanka, Bianka", "Dömötör",       "Szabina",  "Simon, Szimonetta",
     "Nárcisz",        "Alfonz",        "Farkas"},
    {"Marianna",
     "Achilles",
     "Győző",
     "Károly",
     "Imre",
     "Lénárd",
     "Rezső",
     "Zsombor",
     "Tivadar",
     "Réka",
     "Márton",
     "Jónás, Renátó",
     "Szilvia",
     "Aliz",
     "Albert, Lipót",
     "Ödön",
     "Hortenzia, Gergő",
     "Jenő",
     "Erzsébet",
     "Jolán",
     "Olivér",
     "Cecília",
     "Kelemen, Klementina",
     "Emma",
     "Katalin",
     "Virág",
     "Virgil",
     "Stefánia",
     "Taksony",
     "András, Andor",
     ""},
    {"Elza",           "Melinda, Vivien",
     "Ferenc, Olívia", "Borbála, Barbara",
     "Vilma",          "Miklós",
     "Ambrus",         "Mária",
     "Natália",        "Judit",
     "Árpád",          "Gabriella",
     "Luca, Otília",   "Szilárda",
     "Valér",          "Etelka, Aletta",
     "Lázár, Olimpia", "Auguszta",
     "Viola",          "Teofil",
     "Tamás",          "Zénó",
     "Viktória",       "Ádám, Éva",
     "Eugénia",        "István",
     "János",          "Kamilla",
     "Tamás, Tamara",  "Dávid",
     "Szilveszter"},
};

// A row of kFeasts, which FeastName and IsHoliday search from the top. They stop at the first row
// for a date, so a second row for the same day would never be seen. Many dates hang on Easter and
// hold for 1998 only: 12 April is day 102, Farsangvasárnap on 22 February comes 49 days before it
// and Pünkösdvasárnap on 31 May 49 days after.
struct FeastDay {
    int month;
    int day;
    const char* name;
    // Separate from the name because many feasts are listed without being holidays: 6 January has
    // a name and false here.
    bool holiday;
};

// Feasts and holidays of 1998; Easter fell on 12 April.
const FeastDay kFeasts[] = {
    {1, 1, "Újév", true},
    {1, 6, "Vízkereszt", false},
    {2, 2, Prose("almanac.kFeasts.1"), false},
    {2, 22, "Farsangvasárnap", false},
    {2, 24, Prose("almanac.kFeasts.2"), false},
    {2, 25, "Hamvazószerda", false},
    {3, 15, Prose("almanac.kFeasts.3"), true},
    {3, 25, Prose("almanac.kFeasts.4"), false},
    {4, 5, "Virágvasárnap", false},
    {4, 10, "Nagypéntek", false},
    {4, 12, "Húsvétvasárnap", true},
    {4, 13, "Húsvéthétfő", true},
    {5, 1, Prose("almanac.kFeasts.5"), true},
    {5, 3, "Anyák napja", false},
    {5, 21, "Áldozócsütörtök", false},
    {5, 31, "Pünkösdvasárnap", true},
    {6, 1, "Pünkösdhétfő", true},
    {6, 11, "Úrnapja", false},
    {6, 24, Prose("almanac.kFeasts.6"), false},
    {6, 29, Prose("almanac.kFeasts.7"), false},
    {7, 2, Prose("almanac.kFeasts.8"), false},
    {8, 15, "Nagyboldogasszony", false},
    {8, 20, Prose("almanac.kFeasts.9"), true},
    {9, 8, "Kisboldogasszony", false},
    {10, 6, Prose("almanac.kFeasts.10"), false},
    {10, 23, Prose("almanac.kFeasts.11"), true},
    {11, 1, "Mindenszentek", false},
    {11, 2, Prose("almanac.kFeasts.12"), false},
    {11, 11, Prose("almanac.kFeasts.13"), false},
    {11, 29, Prose("almanac.kFeasts.14"), false},
    {12, 6, Prose("almanac.kFeasts.15"), false},
    {12, 13, "Luca napja", false},
    {12, 24, "Szenteste", false},
    {12, 25, "Karácsony", true},
    {12, 26, Prose("almanac.kFeasts.16"), true},
    {12, 31, "Szilveszter", false},
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kLatitude = 47.9;   // Karvonel's main square
// SunAt adds this to the hour angle, so east must be positive. At 4 minutes a degree, 20.1 degrees
// bring the sun about 80 minutes earlier in UT than at Greenwich.
constexpr double kLongitude = 20.1;  // east

// The standard trigonometric functions take radians. Large or negative angles need no reduction
// first, since sine and cosine repeat: MoonPhases1998 passes values such as -754 degrees.
double Radians(double degrees) { return degrees * kPi / 180.0; }

// Summer time in 1998: from 29 March to 25 October (both changes at 01.00 UT).
bool SummerTime(int day_of_year, int minute_ut) {
    // In 1998 these are day 88 and day 298. The days between them are summer time throughout, and
    // only the two change days need the minute.
    int start = DayOfYear(3, 29);
    int end = DayOfYear(10, 25);
    if (day_of_year > start && day_of_year < end) return true;
    // Minute 60 is 01.00 UT, so 59 is still winter time and 60 is already summer time.
    if (day_of_year == start) return minute_ut >= 60;
    // The reverse of the spring change: minute 59 is still summer time and 60 is winter time.
    if (day_of_year == end) return minute_ut < 60;
    return false;
}

}  // namespace

// Gives an empty string for a month or day outside the table. A date such as 30 February passes
// the range test but finds one of the empty cells that fill the short months, so it gives an empty
// string too.
std::string NameDay(int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    return kNameDays[month - 1][day - 1];
}

// An empty string means the day has no feast, which callers can use as the test for an ordinary
// day.
std::string FeastName(int month, int day) {
    for (const FeastDay& feast : kFeasts) {
        if (feast.month == month && feast.day == day) return feast.name;
    }
    return {};
}

// True only for days marked in kFeasts. An ordinary Sunday is not in the table and gives false,
// while Easter Sunday on 12 April gives true.
bool IsHoliday(int month, int day) {
    for (const FeastDay& feast : kFeasts) {
        if (feast.month == month && feast.day == day) return feast.holiday;
    }
    return false;
}

// Returns sunrise and sunset as minutes after local midnight, with summer time included. The day
// of the year gives the equation of time and the sun's declination, these give the half length of
// the day as an angle, and the angle gives the two times.
SunTimes SunAt(int month, int day) {
    // The NOAA approximation; the times are rounded to whole minutes, which hides any
    // difference in the last bits of the arithmetic.
    int n = DayOfYear(month, day);
    // The position in the year as an angle: 0 on 1 January and just short of a full circle on 31
    // December. The divisor fits a year of 365 days, as 1998 was.
    double gamma = 2.0 * kPi / 365.0 * (n - 1);
    // The equation of time in minutes: how far the sundial is ahead of the clock.
    double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(gamma) - 0.032077 * std::sin(gamma) -
                              0.014615 * std::cos(2 * gamma) - 0.040849 * std::sin(2 * gamma));
    // The declination comes out in radians already, so unlike the latitude it must not go through
    // Radians.
    double decl = 0.006918 - 0.399912 * std::cos(gamma) + 0.070257 * std::sin(gamma) -
                  0.006758 * std::cos(2 * gamma) + 0.000907 * std::sin(2 * gamma) -
                  0.002697 * std::cos(3 * gamma) + 0.00148 * std::sin(3 * gamma);
    double lat = Radians(kLatitude);
    // The zenith angle is 90.833 and not 90 degrees because refraction lifts the sun and its upper
    // edge counts, not its centre.
    double cos_ha = std::cos(Radians(90.833)) / (std::cos(lat) * std::cos(decl)) -
                    std::tan(lat) * std::tan(decl);
    // acos gives NaN outside -1 to 1, so the clamp covers places where the sun does not rise or
    // set. At latitude 47.9 it changes nothing: at midsummer cos_ha is about -0.50 and ha about
    // 120 degrees, a day of some 16 hours.
    double ha = std::acos(std::clamp(cos_ha, -1.0, 1.0)) * 180.0 / kPi;
    // Counted from noon UT at 4 minutes a degree. With ha 90 and eqtime 0 the rise is 720 - 440.4
    // = 279.6 and the set 999.6. Rounded and with the winter hour added, they become 340 and 1060,
    // or 5.40 and 17.40.
    double rise_ut = 720.0 - 4.0 * (kLongitude + ha) - eqtime;
    double set_ut = 720.0 - 4.0 * (kLongitude - ha) - eqtime;
    // One offset serves both times. Here the sun rises after 01.00 UT all year, so on the two
    // change days the clocks have already been moved by sunrise.
    int offset = SummerTime(n, static_cast<int>(rise_ut)) ? 120 : 60;
    SunTimes times;
    times.rise = static_cast<int>(std::lround(rise_ut)) + offset;
    times.set = static_cast<int>(std::lround(set_ut)) + offset;
    return times;
}

// Writes the hour without a leading zero and the minutes with one: 340 gives "5.40" and 65 gives
// "1.05".
std::string ClockText(int minutes) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d.%02d", minutes / 60, minutes % 60);
    return buffer;
}

// Lists the four main phases that fall in 1998, in local time and in order. Each candidate starts
// from the mean time of its phase, is corrected by a series of sine terms, moved to UT and then to
// local time, and at last split into month and day.
std::vector<MoonEvent> MoonPhases1998() {
    // Meeus, Astronomical Algorithms, chapter 49, with the main periodic terms: good to a
    // few minutes, and again rounded to the minute.
    std::vector<MoonEvent> events;
    const double jd_1998 = 2450814.5;  // 1998-01-01 00.00 UT
    // Lunations are counted from the new moon of January 2000. From -26 to -11 they run from late
    // 1997 into early 1999, more than the year needs, and the range tests below drop the rest.
    for (int k0 = -26; k0 <= -11; ++k0) {
        for (int q = 0; q < 4; ++q) {
            // The formulas need k in exact quarters: whole for a new moon, .25 for the first
            // quarter, .5 for the full moon and .75 for the last quarter.
            double k = k0 + q * 0.25;
            double t = k / 1236.85;
            double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t * t;
            // Scales the terms that contain the sun's anomaly m, once for m and twice for 2 * m,
            // which is why some lines below have e * e.
            double e = 1.0 - 0.002516 * t - 0.0000074 * t * t;
            // The four angles are computed in degrees and converted at once, since everything
            // below feeds them to sine and cosine.
            double m = Radians(2.5534 + 29.10535670 * k);
            double mp = Radians(201.5643 + 385.81693528 * k + 0.0107582 * t * t);
            double f = Radians(160.7108 + 390.67050284 * k - 0.0016118 * t * t);
            double om = Radians(124.7746 - 1.56375588 * k);
            double c = 0;
            // New and full moons share one series with slightly different leading factors, while
            // the quarters need a series of their own.
            if (q == 0 || q == 2) {
                bool full = q == 2;
                c = (full ? -0.40614 : -0.40720) * std::sin(mp) +
                    (full ? 0.17302 : 0.17241) * e * std::sin(m) +
                    (full ? 0.01614 : 0.01608) * std::sin(2 * mp) +
                    (full ? 0.01043 : 0.01039) * std::sin(2 * f) +
                    (full ? 0.00734 : 0.00739) * e * std::sin(mp - m) -
                    (full ? 0.00515 : 0.00514) * e * std::sin(mp + m) +
                    (full ? 0.00209 : 0.00208) * e * e * std::sin(2 * m) -
                    0.00111 * std::sin(mp - 2 * f) - 0.00057 * std::sin(mp + 2 * f) +
                    0.00056 * e * std::sin(2 * mp + m) - 0.00042 * std::sin(3 * mp) +
                    0.00042 * e * std::sin(m + 2 * f) + 0.00038 * e * std::sin(m - 2 * f) -
                    0.00024 * e * std::sin(2 * mp - m) - 0.00017 * std::sin(om);
            } else {
                c = -0.62801 * std::sin(mp) + 0.17172 * e * std::sin(m) -
                    0.01183 * e * std::sin(mp + m) + 0.00862 * std::sin(2 * mp) +
                    0.00804 * std::sin(2 * f) + 0.00454 * e * std::sin(mp - m) +
                    0.00204 * e * e * std::sin(2 * m) - 0.00180 * std::sin(mp - 2 * f) -
                    0.00070 * std::sin(mp + 2 * f) - 0.00040 * std::sin(3 * mp) -
                    0.00034 * e * std::sin(2 * mp - m) + 0.00032 * e * std::sin(m + 2 * f) +
                    0.00032 * e * std::sin(m - 2 * f) - 0.00028 * e * e * std::sin(mp + 2 * m) +
                    0.00027 * e * std::sin(2 * mp + m) - 0.00017 * std::sin(om);
                // An extra term that only the quarters have. It is about 0.003 of a day, some four
                // minutes, and is added for the first quarter and subtracted for the last.
                double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mp) -
                           0.00002 * std::cos(mp - m) + 0.00002 * std::cos(mp + m) +
                           0.00002 * std::cos(2 * f);
                c += q == 1 ? w : -w;
            }
            double jd_ut = jde + c - 63.0 / 86400.0;  // TT to UT
            double days = jd_ut - jd_1998;
            // The first range test is made in UT, before any rounding or change to local time.
            if (days < 0 || days >= 365) continue;
            int day_index = static_cast<int>(std::floor(days));
            int minute_ut = static_cast<int>(std::lround((days - day_index) * 1440.0));
            // Rounding can reach a full day. With days at 41.9999 the minutes round to 1440, which
            // must become minute 0 of day index 42.
            if (minute_ut >= 1440) {
                minute_ut -= 1440;
                ++day_index;
            }
            // day_index starts at 0 but SummerTime counts from 1, hence the + 1.
            int offset = SummerTime(day_index + 1, minute_ut) ? 120 : 60;
            int local = minute_ut + offset;
            // Local time can pass midnight as well: 23.30 UT in winter is 1410 + 60 = 1470, which
            // becomes 0.30 on the next day.
            if (local >= 1440) {
                local -= 1440;
                ++day_index;
            }
            // Tested again because the step to local time may have carried a phase from the
            // evening of 31 December into 1999. Without it the month loop would run past December.
            if (day_index >= 365) continue;
            int month = 1;
            int day = day_index + 1;
            // Takes off whole months until the day fits. Day index 58 starts as day 59, loses the
            // 31 days of January and ends as 28 February.
            while (day > DaysInMonth(1998, month)) {
                day -= DaysInMonth(1998, month);
                ++month;
            }
            // The cast needs MoonPhase to number its values in the order of q: new, first quarter,
            // full, last quarter.
            events.push_back(MoonEvent{static_cast<MoonPhase>(q), month, day, local});
        }
    }
    // Day and minute are joined into one number for the comparison: 0.30 on 2 January is 2 * 1440
    // + 30 = 2910.
    std::sort(events.begin(), events.end(), [](const MoonEvent& a, const MoonEvent& b) {
        int da = DayOfYear(a.month, a.day) * 1440 + a.minutes;
        int db = DayOfYear(b.month, b.day) * 1440 + b.minutes;
        return da < db;
    });
    return events;
}

// The last quarter has no case of its own and takes the default, as would any value outside the
// enum.
const char* PhaseName(MoonPhase phase) {
    switch (phase) {
        case MoonPhase::kNew: return "újhold";
        case MoonPhase::kFirstQuarter: return "első negyed";
        case MoonPhase::kFull: return "telihold";
        default: return Prose("almanac.PhaseName.1");
    }
}

// Whole calendar days since the latest new moon, so the day of a new moon itself gives 0, whatever
// the hour.
int MoonAge(int month, int day) {
    int today = DayOfYear(month, day);
    // The start value covers the days before the first new moon of 1998: 1 January gives 1 - (-2)
    // = 3.
    int last_new = -2;  // the new moon of 29 December 1997, counted from 1 January as 1
    // The last match wins, which is right only because the events come sorted by time. The whole
    // list is calculated again on each call, which matters to a caller that goes through the year
    // day by day.
    for (const MoonEvent& event : MoonPhases1998()) {
        int at = DayOfYear(event.month, event.day);
        if (event.phase == MoonPhase::kNew && at <= today) last_new = at;
    }
    return today - last_new;
}

// Gathers births, deaths, church consecrations, foundings and other events of each place, adds the
// fixed events of the valley and sorts them by calendar day. Where the data gives only a year, the
// month and day are drawn from a seeded generator.
std::vector<Dated> ValleyEvents() {
    std::vector<Dated> events;
    for (int place = 0; place < kPlaceCount; ++place) {
        const Place& p = PlaceAt(place);
        for (const Person& person : NotablesOf(place)) {
            // Each person has a separate generator seeded by name, so adding or removing someone
            // leaves the other people's dates alone.
            Rng rng(SeedOf(person.name, "days"));
            int month = rng.Range(1, 12);
            // The month is drawn first because it sets the limit for the day. The lengths are
            // those of 1998 whatever the year of the event, so 29 February never comes up here.
            int day = rng.Range(1, DaysInMonth(1998, month));
            events.push_back({person.born, month, day,
                              std::string("Született ") + p.in + " " + person.name + " " +
                                  person.occupation + ".",
                              place});
            // A year of 0 means no death is recorded. These draws come after those for the birth,
            // so the birth date is the same either way.
            if (person.died != 0) {
                int dm = rng.Range(1, 12);
                int dd = rng.Range(1, DaysInMonth(1998, dm));
                events.push_back({person.died, dm, dd,
                                  "Meghalt " + person.name + " " + person.occupation + ", " +
                                      p.adj + " születésű.",
                                  place});
            }
        }
        // One generator serves the rest of the place's drawn dates, in this order. An extra
        // society or a new draw in between shifts the days that follow, those of the school and
        // the lamps.
        Rng rng(SeedOf(p.name, "dated"));
        Feast feast = FeastOf(place);
        // The date is not drawn: the consecration is put on the day of the place's own feast.
        events.push_back({p.church_year, feast.month, feast.day,
                          std::string("Felszentelték ") + p.in + " a " + p.patron +
                              " tiszteletére épült templomot.",
                          place});
        for (const Society& society : SocietiesOf(place)) {
            int month = rng.Range(1, 12);
            events.push_back({society.founded, month, rng.Range(1, DaysInMonth(1998, month)),
                              "Megalakult a " + society.name + ".", place});
        }
        std::vector<Office> teachers = TeachersOf(place);
        // front() must not be called on an empty list, so a place without teachers gets no school
        // event. Otherwise the first teacher's starting year is taken as the year the school
        // opened.
        if (!teachers.empty()) {
            events.push_back({teachers.front().from, 9, rng.Range(1, 15),
                              std::string("Megnyílt ") + p.in + " az első iskola.", place});
        }
        int light = LightYearOf(place);
        int lm = rng.Range(1, 12);
        // A limit of 28 fits every month, so the month's length need not be looked up.
        events.push_back({light, lm, rng.Range(1, 28),
                          std::string("Kigyulladtak ") + p.in + " az első villanylámpák.", place});
        // These bring their own month and day and use no random draws.
        for (const PastEvent& past : PastEventsOf(place)) {
            events.push_back({past.year, past.month, past.day, past.text, place});
        }
    }
    // Events with fixed dates. The last number is the place index, counted as in the loop above.
    const Dated kValley[] = {
        {1247, 5, 18, Prose("almanac.ValleyEvents.1"), 0},
        {1552, 9, 3, Prose("almanac.ValleyEvents.2"), 0},
        {1686, 9, 2, Prose("almanac.ValleyEvents.3"), 0},
        {1724, 4, 23, Prose("almanac.ValleyEvents.4"), 26},
        {1754, 8, 29, Prose("almanac.ValleyEvents.5"), 0},
        {1787, 10, 4, Prose("almanac.ValleyEvents.6"), 15},
        {1813, 8, 14, Prose("almanac.ValleyEvents.7"), 0},
        {1848, 3, 19, Prose("almanac.ValleyEvents.8"), 0},
        {1848, 4, 9, Prose("almanac.ValleyEvents.9"), 0},
        {1887, 10, 1, Prose("almanac.ValleyEvents.10"), 0},
        {1896, 5, 10, Prose("almanac.ValleyEvents.11"), 12},
        {1902, 9, 15, Prose("almanac.ValleyEvents.12"), 25},
        {1922, 6, 11, Prose("almanac.ValleyEvents.13"), 0},
        {1928, 1, 1, Prose("almanac.ValleyEvents.14"), 21},
        {1944, 12, 4, Prose("almanac.ValleyEvents.15"), 0},
        {1945, 3, 29, Prose("almanac.ValleyEvents.16"), 0},
        {1956, 10, 26, Prose("almanac.ValleyEvents.17"), 0},
        {1970, 4, 1, Prose("almanac.ValleyEvents.18"), 0},
        {1973, 9, 1, Prose("almanac.ValleyEvents.19"), 0},
        {1978, 5, 20, Prose("almanac.ValleyEvents.20"), 0},
        {1988, 10, 15, Prose("almanac.ValleyEvents.21"), 0},
        {1990, 9, 30, Prose("almanac.ValleyEvents.22"), 0},
    };
    for (const Dated& d : kValley) events.push_back(d);
    // The calendar day comes before the year, so 29 March 1945 stands ahead of 4 December 1944,
    // and the year only orders events that share a day. The stable sort keeps events with the same
    // full date in the order they were added, so the list comes out the same each time.
    std::stable_sort(events.begin(), events.end(), [](const Dated& a, const Dated& b) {
        if (a.month != b.month) return a.month < b.month;
        if (a.day != b.day) return a.day < b.day;
        return a.year < b.year;
    });
    return events;
}

}  // namespace karvonel::demo::text
