#include "viewer/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "archive/directory.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvonel {
namespace {

constexpr char kResultsName[] = "SEARCH.TXT";
constexpr char kExitTextName[] = "KILEP.TXT";
// "Keresés: " in the code page (é is 0x82).
constexpr std::string_view kSearchLabel = "Keres\x82s: ";
constexpr int kLinesPerPage = 18;

using HitTable = std::array<uint16_t, kHitTablePages>;

uint8_t UpperCaseByte(uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

// The page on which line end count `lines` puts a byte: lines 1 to 18 are page 1. The title
// line (0 line ends seen) belongs to no page.
int PageOfLine(int32_t lines) { return lines / kLinesPerPage + (lines % kLinesPerPage != 0); }

// Finding where a match can begin: a byte that is the word's first in either case.
struct StartTest {
    std::array<bool, 256> starts{};
#if defined(__SSE2__)
    __m128i line_end{};
    __m128i first{};
    __m128i first_lower{};
#endif
};

StartTest MakeStartTest(uint8_t first) {
    StartTest test;
    for (int b = 0; b < 256; ++b) {
        test.starts[static_cast<size_t>(b)] = UpperCaseByte(static_cast<uint8_t>(b)) == first;
    }
#if defined(__SSE2__)
    const uint8_t lower = first >= 'A' && first <= 'Z' ? static_cast<uint8_t>(first + 32) : first;
    test.line_end = _mm_set1_epi8('\r');
    test.first = _mm_set1_epi8(static_cast<char>(first));
    test.first_lower = _mm_set1_epi8(static_cast<char>(lower));
#endif
    return test;
}

// Set bits of a 16-bit mask, by table: the baseline x86-64 has no population count
// instruction, and the library's fallback is slower than this.
constexpr std::array<uint8_t, 256> kBitsSet = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] =
            static_cast<uint8_t>(std::popcount(static_cast<unsigned>(i)));
    return table;
}();
inline int BitsSet16(unsigned mask) { return kBitsSet[mask & 0xFF] + kBitsSet[(mask >> 8) & 0xFF]; }

// The index of the first byte from `i` on that can begin a match, or `run`, with the line
// ends before it added to `lines`: with no match under way and the title line behind, the
// bytes passed over change nothing else.
int32_t SkipToStart(const uint8_t* window, int32_t i, int32_t run, const StartTest& test,
                    int32_t& lines) {
#if defined(__SSE2__)
    while (i + 16 <= run) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + i));
        const auto ends =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, test.line_end)));
        const auto starts = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(bytes, test.first), _mm_cmpeq_epi8(bytes, test.first_lower))));
        if (starts != 0) {
            const int at = std::countr_zero(starts);
            lines += BitsSet16(ends & ((1u << at) - 1u));
            return i + at;
        }
        lines += BitsSet16(ends);
        i += 16;
    }
#endif
    while (i < run && !test.starts[window[i]]) {
        if (window[i] == '\r') ++lines;
        ++i;
    }
    return i;
}

// A hit belongs to the page of its last byte; hits on the title line are not counted. Pages
// beyond the table are not counted either.
void CountHit(HitTable& hits, int32_t lines) {
    const int page = PageOfLine(lines);
    if (page >= 1 && page <= kHitTablePages) {
        uint16_t& counter = hits[static_cast<size_t>(page - 1)];
        if (counter < std::numeric_limits<uint16_t>::max()) ++counter;
    }
}

// Walks entry `number` from its first byte to its last (or to the end of the file when the
// archive is shorter than its directory says), counting the hits of `word` per page and
// keeping the raw title line. `word` is upper case and not empty.
void ScanEntry(Archive& archive, int number, const std::string& word, HitTable& hits,
               std::string& title) {
    hits.fill(0);
    title.clear();
    ReadingPosition position;
    LoadFirstWindow(archive, number, position);
    const int32_t end = AvailableSize(archive, number);
    int32_t lines = 0;
    size_t k = 0;  // index in `word` of the next character to match
    bool in_title = true;
    // The bytes already in the window are scanned in one run, and the window is reloaded
    // only at its end: the same steps as walking byte by byte, without a call per byte.
    const uint8_t* upper_word = reinterpret_cast<const uint8_t*>(word.data());
    // Behind the title line and with no match under way, the walk goes straight to the next
    // byte that can begin a match, counting the line ends on the way.
    const StartTest start = MakeStartTest(upper_word[0]);
    const auto length = static_cast<int32_t>(word.size());
    while (position.entry <= end) {
        const int32_t run = std::min(kWindowSize - position.window + 1, end - position.entry + 1);
        const uint8_t* window = archive.entry_window.data() + (position.window - 1);
        for (int32_t i = 0; i < run; ++i) {
            if (k == 0 && !in_title) {
                i = SkipToStart(window, i, run, start, lines);
                if (i == run) break;
                if (i + length <= run) {
                    // The whole word fits in the window from here: tried at once, with the
                    // steps the walk takes byte by byte. A mismatch ends the try on the byte
                    // that broke it, which is not tried again as a start.
                    int32_t matched = 1;
                    while (matched < length &&
                           UpperCaseByte(window[i + matched]) == upper_word[matched]) {
                        ++matched;
                    }
                    const int32_t taken = matched < length ? matched + 1 : length;
                    for (int32_t t = 0; t < taken; ++t) lines += window[i + t] == '\r';
                    if (matched == length) CountHit(hits, lines);
                    i += taken - 1;
                    continue;
                }
            }
            const uint8_t b = window[i];
            const uint8_t c = UpperCaseByte(b);
            if (c == '\r') {
                ++lines;
                in_title = false;
            } else if (in_title && title.size() < kTitleMax) {
                title += static_cast<char>(b);
            }
            if (c == upper_word[k]) {
                if (k + 1 == word.size()) {
                    CountHit(hits, lines);
                    k = 0;
                } else {
                    ++k;
                }
            } else {
                // The byte that broke a partial match is not tried again as the start of a new
                // one: AB is not found in AAB. The reader has always searched this way and the
                // results pages it gives are the ones users know, so keep it.
                k = 0;
            }
        }
        position.entry += run;
        position.window += run;
        RefillWindow(archive, position.entry, position.window);
    }
}

bool IsSearched(const DirectoryRecord& record) {
    return EntryExtension(record.name) == "TXT" && record.name != kResultsName &&
           record.name != kExitTextName;
}

}  // namespace

std::string CentredTitle(std::string_view title) {
    title = title.substr(0, std::min(title.size(), kTitleColumns));
    const size_t pad = (kTitleColumns - title.size()) / 2;
    std::string centred(pad, ' ');
    centred += title;
    centred.append(pad, ' ');
    if (title.size() % 2 != 0) centred += ' ';
    return centred;
}

std::string HitLine(std::string_view name, std::string_view centred_title, int page,
                    int hit_count) {
    const std::string page_text = std::to_string(page);
    std::string line = "\x01'";
    line += name;
    line += ':';
    line += page_text;
    line += '\'';
    line += centred_title;
    line += "  ";
    line += page_text;
    line += ".OLDAL\x01\x01: ";
    line += std::to_string(hit_count);
    line += " tal\xA0lat";  // "találat" (hits), á is 0xA0
    return line;
}

void SearchArchive(Archive& archive, std::string_view typed) {
    const int results = FindEntry(archive.directory, kResultsName);
    if (results == 0) return;
    const std::string_view as_typed = typed.substr(0, std::min(typed.size(), kSearchWordMax));
    const int64_t results_offset = archive.directory[results].offset;

    KeepUntouchedCopy(archive);
    archive.page_byte_count = 0;
    archive.file.Seek(static_cast<uint64_t>(results_offset));
    std::string title_line(kSearchLabel);
    title_line += as_typed;
    WriteScrambledLine(archive, title_line);
    // The heading's own CR LF and the one the writer appends make the blank line below it.
    std::string heading(32, ' ');
    heading +=
        "\x01"
        "4";
    heading += title_line;
    heading +=
        "\x01"
        "0\r\n";
    WriteScrambledLine(archive, heading);

    std::string word(as_typed);
    UpperCaseName(word);
    uint32_t hit_lines = 0;
    // An empty word can match nothing; with no hits there is no entry worth walking.
    if (!word.empty()) {
        HitTable hits{};
        std::string title;
        std::string lines_out;
        for (int n = 1; n <= archive.directory.Count(); ++n) {
            if (!IsSearched(archive.directory[n])) continue;
            ScanEntry(archive, n, word, hits, title);
            const DirectoryRecord& record = archive.directory[n];
            // The walk moved the file; the results continue behind the last line written.
            archive.file.Seek(static_cast<uint64_t>(results_offset + archive.page_byte_count));
            const int last_page = std::min<int>(record.pages, kHitTablePages);
            const std::string centred = CentredTitle(title);
            // The entry's hit lines go out in one write.
            lines_out.clear();
            for (int page = 1; page <= last_page; ++page) {
                const uint16_t count = hits[static_cast<size_t>(page - 1)];
                if (count == 0) continue;
                ScrambleLine(archive, HitLine(record.name, centred, page, count), lines_out);
                ++hit_lines;
            }
            if (!lines_out.empty()) archive.file.Write(lines_out.data(), lines_out.size());
        }
    }

    DirectoryRecord& record = archive.directory[results];
    record.size = archive.page_byte_count;
    const uint32_t lines = 2 + hit_lines;
    const uint32_t pages = lines / kLinesPerPage + (lines % kLinesPerPage != 0);
    record.pages = static_cast<uint16_t>(std::min<uint32_t>(pages, 0xFFFF));
}

}  // namespace karvonel
