// The world of the demo almanac: the Kárva valley, its town Karvonel and the villages around
// it, the streams, and the names of the people who live there. Every article draws on the
// same facts, so that they agree with one another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/demo/text/kit.h"

namespace karvonel::demo::text {

enum class PlaceKind {
    kTown,      // the market town
    kVineyard,  // vines on the slopes
    kForest,    // woodcutters, charcoal burners
    kRiver,     // meadows along the Kárva, fishing
    kMill,      // mills on the stream
    kOrchard,   // fruit and brandy
    kEstate,    // a former manor estate, large fields
    kMarsh,     // reeds, fishponds
    kCraft,     // a village of one craft
    kSpa,       // springs
};

struct Place {
    const char* name;      // Alsókárva
    const char* in;        // Alsókárván
    const char* from;      // Alsókárváról
    const char* to;        // Alsókárvára
    const char* adj;       // alsókárvai
    int population;        // 1997
    int x_km;              // east of Karvonel's main square
    int y_km;              // north of it
    int first_mention;     // year of the first written record
    const char* old_form;  // the name as that record spells it
    PlaceKind kind;
    const char* stream;   // the stream it lies on, in the nominative: "a Kárva"
    const char* patron;   // the patron saint of its church (nominative)
    int church_year;      // when the present church was built
    const char* feature;  // one sentence of its own
    const char* craft;    // what it is known for, as a noun phrase
};

inline constexpr int kPlaceCount = 29;
// 0 is Karvonel; 1..28 the villages in alphabetical order, as their articles are numbered.
const Place& PlaceAt(int index);
std::string PlaceEntry(int index);  // B2-01-07.TXT
// Road distance from Karvonel in km, and the direction from it ("északkeletre").
int RoadKm(int index);
int RoadKmBetween(int a, int b);
const char* DirectionFromTown(int index);
// The nearest places, nearest first, without the place itself.
std::vector<int> Neighbours(int index, int count);
int PostalCode(int index);

// Streams of the valley.
struct Stream {
    const char* name;  // Szilas-patak
    const char* in;    // a Szilas-patakban
    int length_km;
    int basin_km2;
    const char* source;  // where it rises, a phrase
};
const std::vector<Stream>& Streams();

// ---------------------------------------------------------------------------------------
// People

enum class Sex { kMale, kFemale };

std::string Surname(Rng& rng);
// A given name fashionable in the years around birth_year.
std::string GivenName(Rng& rng, Sex sex, int birth_year);
std::string FullName(Rng& rng, Sex sex, int birth_year);
// Someone born between from and to, a woman with the chance female_percent.
std::string FullNameBorn(Rng& rng, int female_percent, int from, int to);
// An older married woman as the village calls her: Kovács Jánosné.
std::string MarriedName(Rng& rng, int birth_year);
// Anyone, with an even chance of sex; older women often by their married name.
std::string AnyName(Rng& rng, int birth_year);
// A German family name of Újkárva's settlers.
std::string GermanSurname(Rng& rng);
// A settler's descendant: a German family name before the given name.
std::string GermanFullName(Rng& rng, Sex sex, int birth_year);

// Occupations of the valley, as nouns in the nominative (tanító, kovácsmester).
const std::vector<std::string_view>& Occupations();

}  // namespace karvonel::demo::text
