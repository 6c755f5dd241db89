// When an edition says it was made. SOURCE_DATE_EPOCH (seconds since 1970, UTC, as
// `date +%s` prints them) fixes it, so that the same almanac gives the same book; a value that
// gives no date the book can state is refused rather than taken for another date.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace karvonel::editions {

// The last second a book's date can state: 9999-12-31T23:59:59Z (its year has four digits).
inline constexpr int64_t kLastBookSecond = 253402300799;

struct EditionDate {
    std::time_t seconds = 0;
    // Why the variable gives no date; empty when `seconds` holds one.
    std::string error;
};

// `value` is SOURCE_DATE_EPOCH's text, or null when it is not set (then `now`): decimal
// digits only, from 0 to kLastBookSecond.
EditionDate EditionDateFrom(const char* value, std::time_t now);
// The same from the environment and the clock.
EditionDate EditionDateNow();

// "2023-11-14T22:13:20Z".
std::string IsoDate(std::time_t seconds);

}  // namespace karvonel::editions
