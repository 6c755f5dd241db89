// The places the reader has left, most recent on top, for Back and for the navigation loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace karvonel {

struct HistoryEntry {
    std::string name;  // at most 12 characters
    uint16_t page = 0;
    uint8_t link = 0;
};

struct History {
    static constexpr uint8_t kSlots = 20;
    std::array<HistoryEntry, kSlots> slots{};  // slot 1 is slots[0]
    uint8_t depth = 0;
};

// A full history drops its oldest place. Repeats are kept.
void PushHistory(History& history, const std::string& name, uint16_t page, uint8_t link);
// Takes the top place into `name`, `page` and `link`. Only called with a place to pop.
void PopHistory(History& history, std::string& name, uint16_t& page, uint16_t& link);

}  // namespace karvonel
