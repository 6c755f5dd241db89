// Facts about the places that several articles tell: who was born where, the streets, the
// feasts, the news of 1997. Each is generated from a seed of its own, so that the village
// article, the lexicon and the chronicle tell the same story.
#pragma once

#include <string>
#include <vector>

#include "tools/demo/text/kit.h"
#include "tools/demo/text/world.h"

namespace karvonel::demo::text {

// The place's variables for phrase templates: {hely}, {helyen}, {helyrol}, {helyre},
// {helyi}, {patak}, {vedoszent}, {megye_tav} and so on.
void SetPlaceVars(Vars& vars, int place);
const Stream& StreamOf(int place);

struct Person {
    std::string name;
    Sex sex = Sex::kMale;
    int born = 1900;
    int died = 0;  // 0: living
    int place = 0;
    std::string occupation;  // nominative
    std::string deeds;       // a sentence or two, UTF-8
};
// The notable natives of a place, oldest first.
std::vector<Person> NotablesOf(int place);

// "a Petőfi Sándor utcában": where a thing happens in a street.
std::string StreetIn(std::string_view street);
// Street names of a place, the main street first.
std::vector<std::string> StreetsOf(int place);
// Why a street bears its name, one sentence (for the street lexicon).
std::string StreetStory(int place, const std::string& street, Rng& rng);

struct NewsItem {
    int month = 1;
    int day = 1;
    int place = 0;
    std::string text;  // UTF-8, complete sentences
};
// What happened in a place in a year (1990 to 1997), in date order.
std::vector<NewsItem> NewsOf(int place, int year = 1997);

// The feast of the place's patron in 1998, and the Sunday its fair is held.
struct Feast {
    int month = 1;
    int day = 1;
    int fair_month = 1;
    int fair_day = 1;
};
Feast FeastOf(int place);

// People who held an office in a place: parish priests, teachers, village judges and
// council chairmen, in the order of their terms.
struct Office {
    std::string name;
    int from = 0;
    int to = 0;
    std::string role;  // plébános, kántortanító, bíró, tanácselnök, polgármester
};
std::vector<Office> PriestsOf(int place);
std::vector<Office> TeachersOf(int place);
std::vector<Office> HeadsOf(int place);

// The names of the fields of a place's land, with what they mean.
struct FieldName {
    std::string name;
    std::string meaning;
};
std::vector<FieldName> FieldsOf(int place);

// The societies of a place as they stand in 1997.
struct Society {
    std::string name;  // Alsókárvai Önkéntes Tűzoltó Egyesület
    int founded = 0;
    std::string leader;
    std::string text;  // what they do, a sentence
};
std::vector<Society> SocietiesOf(int place);

// Events of the years before 1997, for the anniversary pages: year, month, day and text.
struct PastEvent {
    int year = 0;
    int month = 1;
    int day = 1;
    std::string text;
};
std::vector<PastEvent> PastEventsOf(int place);

// The weather of a day at the Karvonel station: the highest and lowest temperature in
// tenths of a degree, and the rain in tenths of a millimetre.
struct DayWeather {
    int high = 0;
    int low = 0;
    int rain = 0;
};
DayWeather WeatherOn(int year, int month, int day);

// Name lists of a place: the dead of the two world wars (name, birth year, rank, where
// and when they fell), and the national guards of 1848.
std::vector<std::string> WarDeadOf(int place, bool second_war);
std::vector<std::string> GuardsOf(int place);
// The householders of a place in a census year, house by house ("Fő utca 12.", "Kovács
// János gazdálkodó").
std::vector<std::pair<std::string, std::string>> HouseholdersOf(int place, int year);
// Old families of a place, each with a short history.
std::vector<std::pair<std::string, std::string>> FamiliesOf(int place);
// Stories told about a place, with a title each.
std::vector<std::pair<std::string, std::string>> AnecdotesOf(int place);
// Captions of old photographs kept in the place's homes.
std::vector<std::string> PhotographsOf(int place);

// The year the electric light came to a place.
int LightYearOf(int place);

// The mayors: the one elected in 1990 and the one in office since 1994.
std::string MayorOf(int place, int year);
// The name of the place's farming co-operative (1950s to 1990s).
std::string CooperativeOf(int place);
// Census figures: population in the given census year (1870 .. 1990) and in 1997.
int PopulationIn(int place, int year);
extern const int kCensusYears[13];

}  // namespace karvonel::demo::text
