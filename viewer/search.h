// The search: one pass over every text page of the archive for one word, and the results
// page it writes into SEARCH.TXT, one link for every page of every entry where the word
// occurs, with the number of occurrences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/page_markup.h"
#include "archive/reader.h"

namespace karvonel {

// The prompt takes at most this many characters; a longer word is cut to it.
inline constexpr size_t kSearchWordMax = 50;
// One hit counter for each page 1 to 1000 of the entry being scanned.
inline constexpr int kHitTablePages = 1000;
// A title line keeps at most this many of its raw bytes.
inline constexpr size_t kTitleMax = kTitleLineMax;
// Width of the column in which a hit line shows its entry's title.
inline constexpr size_t kTitleColumns = 52;

// The title centred in 52 columns: (52 - length) div 2 spaces either side and one more space
// behind a title of odd length. A longer title is cut to its first 52 characters, so that a
// hit line always keeps its target, page, link end and count.
std::string CentredTitle(std::string_view title);

// One line of the results page, without its CR LF: a link to `name` at `page` whose visible
// text is the centred title and the page number, followed by the number of hits.
std::string HitLine(std::string_view name, std::string_view centred_title, int page, int hit_count);

// How many bytes the search compares at once: as many as the processor can (the program's
// choice), 16 (what every x86-64 processor can), or one at a time. The results are the same;
// the tests walk every way.
enum class SearchWidth { kWidest, k16, kByteByByte };

// Searches every text entry but SEARCH.TXT and KILEP.TXT for `word` (letters a to z without
// regard to case, every other byte only itself) and writes the results page scrambled from
// the first byte of SEARCH.TXT, setting its directory size and pages. The file grows when the
// page outruns the region. The window and the current entry hold nothing useful afterwards.
// Without a SEARCH.TXT in the directory nothing happens.
void SearchArchive(Archive& archive, std::string_view word,
                   SearchWidth width = SearchWidth::kWidest);

}  // namespace karvonel
