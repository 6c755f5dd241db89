// The PC's display timing, as every host shows it: a VGA card refreshes 70 times a second,
// its vertical-retrace bit is set for a short stretch of each refresh, and the text mode's
// cursor and blinking characters follow the refresh count.
#pragma once

#include <cstdint>

namespace karvonel {

inline constexpr uint64_t kRefreshesPerSecond = 70;
inline constexpr uint64_t kRefreshUs = 1000000 / kRefreshesPerSecond;
// How long the retrace bit stays set within a refresh.
inline constexpr uint64_t kRetraceUs = 1100;
// What one read of the input status register costs on a virtual clock (the replay's): enough
// for a retrace wait to see the bit both set and clear.
inline constexpr uint64_t kRetraceReadUs = 100;

// The card toggles the cursor every 8 refreshes and the blinking characters every 16.
inline constexpr uint64_t kCursorBlinkRefreshes = 8;
inline constexpr uint64_t kCharacterBlinkRefreshes = 16;

// The text mode's blinking at one moment: whether the cursor is shown, and whether the
// characters with the blink bit are.
struct TextBlink {
    bool cursor_on = true;
    bool characters_on = true;
    bool operator==(const TextBlink&) const = default;
};

// The refreshes counted since the display started, `us` microseconds ago.
constexpr uint64_t RefreshesAt(uint64_t us) { return us * kRefreshesPerSecond / 1000000; }

// Both shown for the first refreshes after the display started.
constexpr TextBlink TextBlinkAt(uint64_t us) {
    const uint64_t refreshes = RefreshesAt(us);
    return {(refreshes / kCursorBlinkRefreshes) % 2 == 0,
            (refreshes / kCharacterBlinkRefreshes) % 2 == 0};
}

// Microseconds from `us` to the next moment the cursor (and so perhaps the characters) toggles.
constexpr uint64_t UntilTextBlinkChangesUs(uint64_t us) {
    const uint64_t next_refresh =
        (RefreshesAt(us) / kCursorBlinkRefreshes + 1) * kCursorBlinkRefreshes;
    // The first microsecond at which RefreshesAt reaches `next_refresh`.
    const uint64_t at = (next_refresh * 1000000 + kRefreshesPerSecond - 1) / kRefreshesPerSecond;
    return at - us;
}

}  // namespace karvonel
