#include "tools/editions/edition_date.h"

#include <cstdlib>

#include "pc/messages.h"

namespace karvonel::editions {

EditionDate EditionDateFrom(const char* value, std::time_t now) {
    EditionDate date;
    if (value == nullptr) {
        date.seconds = now;
        return date;
    }
    const std::string text(value);
    int64_t seconds = 0;
    bool digits = !text.empty();
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            digits = false;
            break;
        }
        // Past the last date the value only grows: stop counting before it could overflow.
        if (seconds <= kLastBookSecond) seconds = seconds * 10 + (ch - '0');
    }
    if (!digits) {
        // The value is not echoed: it may hold anything, control characters included.
        date.error =
            // xgettext:no-c-format (the %s is date's)
            Tr("SOURCE_DATE_EPOCH is set but is not a number of seconds since 1970 (as date +%s "
               "prints it)");
    } else if (seconds > kLastBookSecond) {
        date.error =
            Tr("SOURCE_DATE_EPOCH {1} lies beyond 9999-12-31T23:59:59Z, the last date a "
               "book can state",
               {text});
    } else {
        date.seconds = static_cast<std::time_t>(seconds);
    }
    return date;
}

EditionDate EditionDateNow() {
    return EditionDateFrom(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr));
}

std::string IsoDate(std::time_t seconds) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace karvonel::editions
