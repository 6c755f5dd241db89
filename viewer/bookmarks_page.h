// The bookmarks page: the ten bookmark slots listed as links, written into BOOKMARK.TXT
// every time the reader is about to show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "archive/reader.h"
#include "viewer/bookmark_record.h"

namespace karvonel {

// A page number right-aligned in three characters; wider numbers take the room they need.
std::string PageField(uint16_t page);

// The line of slot `slot` (0 to 9), without its CR LF: the slot number in colour 4 and, for
// a filled slot, a link to the bookmarked page.
std::string BookmarkSlotLine(int slot, const BookmarkRecord& bookmark);

// Writes the page scrambled from the first byte of BOOKMARK.TXT and sets its directory size
// to the bytes written and its pages to 1. Without a BOOKMARK.TXT nothing happens.
void BuildBookmarksPage(Archive& archive, const std::array<BookmarkRecord, 10>& bookmarks);

}  // namespace karvonel
