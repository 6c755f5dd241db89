// What the reader remembers between runs: the intro flag, the text brightness and the ten
// bookmarks. Loaded and saved by the shell; changed by the intro, the brightness keys and
// the bookmark commands.
#pragma once

#include <array>
#include <cstdint>

#include "viewer/bookmark_record.h"

namespace karvonel {

struct SettingsRecord {
    uint8_t intro_flag = 0;
    uint8_t text_brightness = 0;
    std::array<BookmarkRecord, 10> bookmarks{};
};

}  // namespace karvonel
