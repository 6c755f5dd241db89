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
// What happened in a place in 1997, in date order.
std::vector<NewsItem> NewsOf(int place);

// The feast of the place's patron in 1998, and the Sunday its fair is held.
struct Feast {
    int month = 1;
    int day = 1;
    int fair_month = 1;
    int fair_day = 1;
};
Feast FeastOf(int place);

// The mayors: the one elected in 1990 and the one in office since 1994.
std::string MayorOf(int place, int year);
// The name of the place's farming co-operative (1950s to 1990s).
std::string CooperativeOf(int place);
// Census figures: population in the given census year (1870 .. 1990) and in 1997.
int PopulationIn(int place, int year);
extern const int kCensusYears[13];

}  // namespace karvonel::demo::text
