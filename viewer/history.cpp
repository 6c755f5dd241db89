#include "viewer/history.h"

#include <algorithm>

namespace karvonel {

void PushHistory(History& history, const std::string& name, uint16_t page, uint8_t link) {
    if (history.depth < History::kSlots) {
        ++history.depth;
    } else {
        std::move(history.slots.begin() + 1, history.slots.end(), history.slots.begin());
    }
    history.slots[history.depth - 1] = HistoryEntry{name.substr(0, 12), page, link};
}

void PopHistory(History& history, std::string& name, uint16_t& page, uint16_t& link) {
    // Callers pop only after a push; an empty history leaves the place as it is.
    if (history.depth == 0) return;
    const HistoryEntry& top = history.slots[history.depth - 1];
    name = top.name;
    page = top.page;
    link = top.link;
    --history.depth;
}

}  // namespace karvonel
