// The calendar facts of 1998 for the valley: name days, feasts, the sun and the moon over
// Karvonel, and the dated events of the valley's past that the calendar pages recall.
#pragma once

#include <string>
#include <vector>

namespace karvonel::demo::text {

// The name day names of a date (the official Hungarian calendar), "Fruzsina" or
// "Genovéva, Benjámin".
std::string NameDay(int month, int day);

// Feast or holiday of a date in 1998, empty when none.
std::string FeastName(int month, int day);
bool IsHoliday(int month, int day);  // a day off work in 1998

// Sunrise and sunset at Karvonel in local civil time (CET, or CEST from 29 March to
// 25 October 1998), in minutes after midnight, rounded to the minute.
struct SunTimes {
    int rise = 0;
    int set = 0;
};
SunTimes SunAt(int month, int day);
std::string ClockText(int minutes);  // 7.32

enum class MoonPhase { kNew, kFirstQuarter, kFull, kLastQuarter };
struct MoonEvent {
    MoonPhase phase = MoonPhase::kNew;
    int month = 1;
    int day = 1;
    int minutes = 0;  // local civil time
};
// The principal moon phases of 1998 in date order.
std::vector<MoonEvent> MoonPhases1998();
const char* PhaseName(MoonPhase phase);  // újhold ...
// Days since the last new moon at noon of the date.
int MoonAge(int month, int day);

// A dated event of the valley's past, for the anniversary pages.
struct Dated {
    int year = 0;
    int month = 1;
    int day = 1;
    std::string text;  // what happened, as a sentence without the date
    int place = 0;
};
std::vector<Dated> ValleyEvents();

}  // namespace karvonel::demo::text
