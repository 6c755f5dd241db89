// The entries the reader names itself: the pages its keys open, the exit text, and the two
// regions it writes into the archive, the bookmarks page and the search results.
#pragma once

#include <string_view>

namespace karvonel {

inline constexpr char kMainMenuEntry[] = "FOMENU.TXT";
inline constexpr char kExitTextEntry[] = "KILEP.TXT";
inline constexpr char kHelpEntry[] = "PROGRAM.TXT";
inline constexpr char kBookmarksEntry[] = "BOOKMARK.TXT";
inline constexpr char kResultsEntry[] = "SEARCH.TXT";

// Whether the reader itself writes the entry (the bookmarks page when it is opened, the
// results after a search): what the archive holds there is not the almanac's own text.
inline bool IsRegion(std::string_view name) {
    return name == kBookmarksEntry || name == kResultsEntry;
}

}  // namespace karvonel
