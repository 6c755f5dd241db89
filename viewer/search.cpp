#include "viewer/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "archive/directory.h"
#include "archive/entries.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace karvonel {
namespace {

// "Keresés: " in the code page (é is 0x82).
constexpr std::string_view kSearchLabel = "Keres\x82s: ";
// The results page and the hits are cut into pages as the viewer cuts every text.
constexpr int kLinesPerPage = kRowsPerPage;

using HitTable = std::array<uint16_t, kHitTablePages>;

// The page on which line end count `lines` puts a byte: lines 1 to 18 are page 1. The title
// line (0 line ends seen) belongs to no page.
int PageOfLine(int32_t lines) { return lines / kLinesPerPage + (lines % kLinesPerPage != 0); }

// A hit belongs to the page of its last byte; hits on the title line are not counted. Pages
// beyond the table are not counted either.
void CountHit(HitTable& hits, int32_t lines) {
    const int page = PageOfLine(lines);
    if (page >= 1 && page <= kHitTablePages) {
        uint16_t& counter = hits[static_cast<size_t>(page - 1)];
        if (counter < std::numeric_limits<uint16_t>::max()) ++counter;
    }
}

// ---- The walk over an entry, done on its stored bytes.
//
// The result is the one walking the entry byte by byte through the window gives; only the way
// there differs. The bytes come in big blocks straight from the file into a buffer of the
// search's own and are compared in their stored (scrambled) form. Most of them can be passed
// over in wide steps: a hit can only begin where the word's first, second and last characters
// all stand at the right distance, so only those places are looked at closely. Whether such a
// place really begins a match depends on the bytes before it (the walk never restarts a match
// on the byte that broke one), so the walk is taken up, exactly, from the nearest place before
// it where no match can be under way.

// Starts are decided a chunk of the entry at a time. The buffer keeps a margin of bytes in
// front of the chunk (to look back from a possible start) and behind it (to see a whole word
// that begins near the chunk's end).
constexpr int32_t kChunk = 1 << 16;
constexpr int32_t kMargin = 64;
constexpr int32_t kBlock = 64;
static_assert(kMargin > static_cast<int32_t>(kSearchWordMax) && kChunk % kBlock == 0);
constexpr size_t kScanBufferSize = kMargin + kChunk + kMargin;

// One character of the word as compared with a stored byte: a letter a to z matches in either
// case, so the case bit is set on both sides before comparing; any other byte only itself.
// Setting that bit commutes with the scrambling, so no byte needs unscrambling first.
struct StoredChar {
    uint8_t fold = 0;
    uint8_t value = 0;
};

StoredChar MakeStoredChar(uint8_t upper, uint8_t key) {
    if (upper >= 'A' && upper <= 'Z') return {0x20, static_cast<uint8_t>((upper ^ key) | 0x20)};
    return {0, static_cast<uint8_t>(upper ^ key)};
}

inline bool Matches(StoredChar c, uint8_t stored) { return (stored | c.fold) == c.value; }

struct StoredWord {
    std::array<StoredChar, kSearchWordMax> chars{};
    int32_t length = 0;
    int32_t line_ends = 0;  // CRs in the word: a hit's own bytes hold just these
    uint8_t stored_cr = 0;
    uint8_t key = 0;
};

// `word` is upper case, 1 to 50 characters.
StoredWord MakeStoredWord(const std::string& word, uint8_t key) {
    StoredWord stored;
    stored.length = static_cast<int32_t>(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<uint8_t>(word[i]);
        stored.chars[i] = MakeStoredChar(c, key);
    }
    stored.stored_cr = StoredLineEnd(key);
    for (size_t i = 0; i < word.size(); ++i) {
        stored.line_ends += static_cast<uint8_t>(word[i] ^ key) == stored.stored_cr;
    }
    stored.key = key;
    return stored;
}

// The walk's state within one entry. Entry positions count from 0 here.
struct EntryScan {
    const StoredWord& word;
    HitTable& hits;
    uint8_t* buffer = nullptr;  // buffer[0] holds entry position `front`
    int32_t front = 0;
    int32_t end = 0;     // the entry's bytes that the file holds
    int32_t resume = 0;  // every start before it is decided, and no match is under way there
    SearchWidth width = SearchWidth::kWidest;

    uint8_t At(int32_t position) const { return buffer[position - front]; }
    bool IsLineEnd(int32_t position) const { return At(position) == word.stored_cr; }
    // The line ends in `from` .. `to` - 1.
    int32_t LineEndsIn(int32_t from, int32_t to) const {
        int32_t n = 0;
        for (int32_t i = from; i < to; ++i) n += IsLineEnd(i);
        return n;
    }
};

// How many of the word's characters match from `start` on, up to its length.
int32_t MatchedFrom(const EntryScan& scan, int32_t start) {
    const StoredWord& word = scan.word;
    int32_t m = 0;
    while (m < word.length && start + m < scan.end && Matches(word.chars[m], scan.At(start + m))) {
        ++m;
    }
    return m;
}

// A position at or before `at` (and not before `resume`) where the walk can be taken up with
// no match under way: a match lasts at most the word's length, so none is under way where no
// byte that can begin one lies within that distance before.
int32_t PlaceWithoutMatch(const EntryScan& scan, int32_t at) {
    const StoredChar first = scan.word.chars[0];
    for (;;) {
        int32_t j = std::max(scan.resume, at - scan.word.length + 1);
        while (j < at && !Matches(first, scan.At(j))) ++j;
        if (j == at) return at;
        at = j;
    }
}

// The walk byte by byte from `from`, where no match is under way, until every start up to
// `through` is decided. `lines_before(p)` gives the line ends in front of entry position p.
template <typename LinesBefore>
void WalkThrough(EntryScan& scan, int32_t from, int32_t through, LinesBefore lines_before) {
    const StoredWord& word = scan.word;
    int32_t at = from;
    while (at <= through && at < scan.end) {
        if (!Matches(word.chars[0], scan.At(at))) {
            ++at;
            continue;
        }
        const int32_t matched = MatchedFrom(scan, at);
        if (matched == word.length) {
            CountHit(scan.hits, lines_before(at) + word.line_ends);
            at += word.length;
        } else {
            // The byte that broke a partial match is not tried again as the start of a new
            // one: AB is not found in AAB. The reader has always searched this way and the
            // results pages it gives are the ones users know, so keep it.
            at += matched + 1;
        }
    }
    scan.resume = std::max(scan.resume, at);
}

// Decides the possible starts in `candidates` (bit i: position `block` + i) in order. The line
// ends in front of `block` are `lines`; those of the block's first `covered` bytes are the bits
// of `line_ends`.
void DecideCandidates(EntryScan& scan, int32_t block, uint64_t candidates, int32_t lines,
                      uint64_t line_ends, int32_t covered) {
    const auto lines_before = [&](int32_t p) {
        const int32_t d = p - block;
        if (d >= 0 && d < covered) {
            return lines + std::popcount(line_ends & ((uint64_t{1} << d) - 1));
        }
        return d >= 0 ? lines + scan.LineEndsIn(block, p) : lines - scan.LineEndsIn(p, block);
    };
    while (candidates != 0) {
        const int32_t at = block + std::countr_zero(candidates);
        candidates &= candidates - 1;
        if (at < scan.resume) continue;
        WalkThrough(scan, PlaceWithoutMatch(scan, at), at, lines_before);
    }
}

// Possible starts by the scalar rule, for the bytes the wide steps cannot cover.
void ScanNarrow(EntryScan& scan, int32_t from, int32_t to, int32_t& lines) {
    while (from < to) {
        const int32_t n = std::min(kBlock, to - from);
        uint64_t candidates = 0;
        uint64_t line_ends = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (MatchedFrom(scan, from + i) == scan.word.length) candidates |= uint64_t{1} << i;
            if (scan.IsLineEnd(from + i)) line_ends |= uint64_t{1} << i;
        }
        if (candidates != 0) DecideCandidates(scan, from, candidates, lines, line_ends, n);
        lines += std::popcount(line_ends);
        from += n;
    }
}

#if defined(__SSE2__)
struct WideWord {
    __m128i fold[3];
    __m128i value[3];
    __m128i cr;
    int32_t last = 0;
};

WideWord MakeWideWord(const StoredWord& word) {
    WideWord wide;
    const std::array<StoredChar, 3> compared = {
        word.chars[0], word.chars[std::min(word.length - 1, 1)], word.chars[word.length - 1]};
    for (size_t i = 0; i < 3; ++i) {
        wide.fold[i] = _mm_set1_epi8(static_cast<char>(compared[i].fold));
        wide.value[i] = _mm_set1_epi8(static_cast<char>(compared[i].value));
    }
    wide.cr = _mm_set1_epi8(static_cast<char>(word.stored_cr));
    wide.last = word.length - 1;
    return wide;
}

inline __m128i MatchVector(const uint8_t* p, const WideWord& wide, int i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_cmpeq_epi8(_mm_or_si128(bytes, wide.fold[i]), wide.value[i]);
}

// Bytes 0 to 15 of the possible starts from `p`: the word's first, second and last characters
// at their places (as many of them as the word has).
template <int kCompared>
inline __m128i Candidates16(const uint8_t* p, const WideWord& wide) {
    __m128i m = MatchVector(p, wide, 0);
    if constexpr (kCompared >= 2) m = _mm_and_si128(m, MatchVector(p + 1, wide, 1));
    if constexpr (kCompared >= 3) m = _mm_and_si128(m, MatchVector(p + wide.last, wide, 2));
    return m;
}

inline uint64_t Mask64(__m128i a, __m128i b, __m128i c, __m128i d) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(a))) |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(b))) << 16 |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(c))) << 32 |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(d))) << 48;
}

inline int32_t SumBytes(__m128i counts) {
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
}

// Blocks of 64 bytes from `from` while a whole block fits before `stop`; returns where it
// stopped. Line ends are counted 16 bytes at a time in byte-wide counters, added up every 63
// blocks before any of them can overflow.
template <int kCompared>
int32_t ScanWide(EntryScan& scan, const WideWord& wide, int32_t from, int32_t stop,
                 int32_t& lines) {
    int32_t block = from;
    while (block + kBlock <= stop) {
        const int32_t group_stop = std::min(stop, block + 63 * kBlock);
        __m128i counts = _mm_setzero_si128();
        for (; block + kBlock <= group_stop; block += kBlock) {
            const uint8_t* p = scan.buffer + (block - scan.front);
            const __m128i m0 = Candidates16<kCompared>(p, wide);
            const __m128i m1 = Candidates16<kCompared>(p + 16, wide);
            const __m128i m2 = Candidates16<kCompared>(p + 32, wide);
            const __m128i m3 = Candidates16<kCompared>(p + 48, wide);
            const __m128i e0 =
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), wide.cr);
            const __m128i e1 =
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), wide.cr);
            const __m128i e2 =
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)), wide.cr);
            const __m128i e3 =
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)), wide.cr);
            const __m128i any = _mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3));
            if (_mm_movemask_epi8(any) != 0) [[unlikely]] {
                DecideCandidates(scan, block, Mask64(m0, m1, m2, m3), lines + SumBytes(counts),
                                 Mask64(e0, e1, e2, e3), kBlock);
            }
            // A comparison's true is all ones, so subtracting it counts one.
            counts = _mm_sub_epi8(counts, _mm_add_epi8(_mm_add_epi8(e0, e1), _mm_add_epi8(e2, e3)));
        }
        lines += SumBytes(counts);
    }
    return block;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KARVONEL_SEARCH_AVX2 1
#define KARVONEL_AVX2 __attribute__((target("avx2")))
// The same blocks 32 bytes at a time, on processors that have the instructions for it (most
// do; the program itself is built for the baseline and asks at run time).
struct WideWord256 {
    __m256i fold[3];
    __m256i value[3];
    __m256i cr;
    int32_t last = 0;
};

KARVONEL_AVX2 inline __m256i Load256(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

KARVONEL_AVX2 inline __m256i MatchVector256(const uint8_t* p, const WideWord256& wide, int i) {
    return _mm256_cmpeq_epi8(_mm256_or_si256(Load256(p), wide.fold[i]), wide.value[i]);
}

template <int kCompared>
KARVONEL_AVX2 inline __m256i Candidates32(const uint8_t* p, const WideWord256& wide) {
    __m256i m = MatchVector256(p, wide, 0);
    if constexpr (kCompared >= 2) m = _mm256_and_si256(m, MatchVector256(p + 1, wide, 1));
    if constexpr (kCompared >= 3) {
        m = _mm256_and_si256(m, MatchVector256(p + wide.last, wide, 2));
    }
    return m;
}

KARVONEL_AVX2 inline uint64_t Mask64(__m256i low, __m256i high) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(low))) |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(high))) << 32;
}

KARVONEL_AVX2 inline int32_t SumBytes(__m256i counts) {
    const __m256i sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
    const __m128i both =
        _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return _mm_cvtsi128_si32(both) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(both, both));
}

template <int kCompared>
KARVONEL_AVX2 int32_t ScanWideAvx2(EntryScan& scan, int32_t from, int32_t stop, int32_t& lines) {
    const StoredWord& word = scan.word;
    const std::array<StoredChar, 3> compared = {
        word.chars[0], word.chars[std::min(word.length - 1, 1)], word.chars[word.length - 1]};
    WideWord256 wide;
    for (size_t i = 0; i < 3; ++i) {
        wide.fold[i] = _mm256_set1_epi8(static_cast<char>(compared[i].fold));
        wide.value[i] = _mm256_set1_epi8(static_cast<char>(compared[i].value));
    }
    wide.cr = _mm256_set1_epi8(static_cast<char>(word.stored_cr));
    wide.last = word.length - 1;
    int32_t block = from;
    while (block + kBlock <= stop) {
        const int32_t group_stop = std::min(stop, block + 63 * kBlock);
        __m256i counts = _mm256_setzero_si256();
        for (; block + kBlock <= group_stop; block += kBlock) {
            const uint8_t* p = scan.buffer + (block - scan.front);
            const __m256i m0 = Candidates32<kCompared>(p, wide);
            const __m256i m1 = Candidates32<kCompared>(p + 32, wide);
            const __m256i e0 = _mm256_cmpeq_epi8(Load256(p), wide.cr);
            const __m256i e1 = _mm256_cmpeq_epi8(Load256(p + 32), wide.cr);
            const __m256i any = _mm256_or_si256(m0, m1);
            if (!_mm256_testz_si256(any, any)) [[unlikely]] {
                DecideCandidates(scan, block, Mask64(m0, m1), lines + SumBytes(counts),
                                 Mask64(e0, e1), kBlock);
            }
            counts = _mm256_sub_epi8(counts, _mm256_add_epi8(e0, e1));
        }
        lines += SumBytes(counts);
    }
    return block;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Positions `from` .. `to` - 1 of the chunk in the buffer; bytes up to `valid` are there.
void ScanChunk(EntryScan& scan, int32_t from, int32_t to, int32_t valid, int32_t& lines) {
    // A block's last possible start needs the word's length in bytes from it. (Only the wide
    // scans look at it; a processor without them has none.)
    [[maybe_unused]] const int32_t stop = std::min(to, valid - (scan.word.length - 1));
#if defined(KARVONEL_SEARCH_AVX2)
    if (scan.width == SearchWidth::kWidest && HasAvx2()) {
        switch (scan.word.length) {
            case 1: from = ScanWideAvx2<1>(scan, from, stop, lines); break;
            case 2: from = ScanWideAvx2<2>(scan, from, stop, lines); break;
            default: from = ScanWideAvx2<3>(scan, from, stop, lines); break;
        }
    }
#endif
#if defined(__SSE2__)
    const WideWord wide = MakeWideWord(scan.word);
    if (scan.width != SearchWidth::kByteByByte) switch (scan.word.length) {
            case 1: from = ScanWide<1>(scan, wide, from, stop, lines); break;
            case 2: from = ScanWide<2>(scan, wide, from, stop, lines); break;
            default: from = ScanWide<3>(scan, wide, from, stop, lines); break;
        }
#endif
    ScanNarrow(scan, from, to, lines);
}

// Reads the stored bytes from archive byte `start` on into `out`. What the file does not hold
// (in front of its start, behind its end) reads as a zero byte, as through the window; it is
// kept here in its stored form, the key.
void ReadStored(Archive& archive, int64_t start, uint8_t* out, size_t count, int64_t& file_at) {
    size_t done = 0;
    if (start < 0) {
        done = static_cast<size_t>(std::min<int64_t>(-start, static_cast<int64_t>(count)));
        std::memset(out, archive.directory.key, done);
    }
    if (done < count) {
        const int64_t from = start + static_cast<int64_t>(done);
        if (from != file_at) archive.file.Seek(static_cast<uint64_t>(from));
        const size_t got = archive.file.Read(out + done, count - done);
        file_at = from + static_cast<int64_t>(got);
        std::memset(out + done + got, archive.directory.key, count - done - got);
    }
}

// Walks entry `number` from its first byte to its `held` bytes (fewer than its size when the
// archive is shorter than its directory says), counting the hits of `word` per page and
// keeping the raw title line.
void ScanEntry(Archive& archive, int number, const StoredWord& word, int32_t held,
               SearchWidth width, std::vector<uint8_t>& buffer, int64_t& file_at, HitTable& hits,
               std::string& title) {
    hits.fill(0);
    title.clear();
    archive.current_entry = static_cast<uint16_t>(number);
    const int64_t offset = archive.directory[number].offset;
    EntryScan scan{word, hits, buffer.data(), -kMargin, held, 0, width};
    std::memset(buffer.data(), word.key, kMargin);
    int32_t valid = std::min(scan.end, kChunk + kMargin);
    ReadStored(archive, offset, buffer.data() + kMargin, static_cast<size_t>(valid), file_at);

    // The title line: the raw bytes in front of the first line end.
    for (int32_t i = 0; i < valid && static_cast<size_t>(i) < kTitleMax && !scan.IsLineEnd(i);
         ++i) {
        title += static_cast<char>(scan.At(i) ^ word.key);
    }

    int32_t lines = 0;
    for (int32_t chunk = 0; chunk < scan.end; chunk += kChunk) {
        const int32_t chunk_end = std::min(scan.end - chunk, kChunk) + chunk;
        ScanChunk(scan, chunk, chunk_end, valid, lines);
        if (chunk_end == scan.end) break;
        // The next chunk keeps only a margin in front of it: the walk is brought up to there.
        const int32_t next = chunk + kChunk;
        const int32_t kept = next - kMargin;
        if (scan.resume < kept) {
            const int32_t place = PlaceWithoutMatch(scan, next);
            if (place >= kept) {
                scan.resume = place;
            } else {
                WalkThrough(scan, place, kept - 1, [&](int32_t p) {
                    return p <= chunk_end ? lines - scan.LineEndsIn(p, chunk_end)
                                          : lines + scan.LineEndsIn(chunk_end, p);
                });
            }
        }
        std::memmove(buffer.data(), buffer.data() + (kept - scan.front),
                     static_cast<size_t>(valid - kept));
        scan.front = kept;
        const auto more =
            static_cast<int32_t>(std::min<int64_t>(scan.end, int64_t{next} + kChunk + kMargin));
        ReadStored(archive, offset + valid, buffer.data() + (valid - kept),
                   static_cast<size_t>(more - valid), file_at);
        valid = more;
    }
}

bool IsSearched(const DirectoryRecord& record) {
    return EntryExtension(record.name) == "TXT" && record.name != kResultsEntry &&
           record.name != kExitTextEntry;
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

namespace {

void AppendNumber(std::string& out, int value) {
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

// HitLine's bytes, appended to `out`.
void AppendHitLine(std::string& out, std::string_view name, std::string_view centred_title,
                   int page, int hit_count) {
    out += "\x01'";
    out += name;
    out += ':';
    AppendNumber(out, page);
    out += '\'';
    out += centred_title;
    out += "  ";
    AppendNumber(out, page);
    out += ".OLDAL\x01\x01: ";
    AppendNumber(out, hit_count);
    out += " tal\xA0lat";  // "találat" (hits), á is 0xA0
}

}  // namespace

std::string HitLine(std::string_view name, std::string_view centred_title, int page,
                    int hit_count) {
    std::string line;
    AppendHitLine(line, name, centred_title, page, hit_count);
    return line;
}

void SearchArchive(Archive& archive, std::string_view typed, SearchWidth width) {
    const int results = FindEntry(archive.directory, kResultsEntry);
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
    // The hit lines are collected and written at once. They would have gone out entry by
    // entry, so a text that lies where they go (or behind the file's end, which they move) is
    // only walked once the lines before it are in the file.
    std::string pending;
    int32_t written = archive.page_byte_count;
    uint64_t file_length = archive.file.Length();
    const auto write_pending = [&] {
        archive.file.Seek(static_cast<uint64_t>(results_offset + written));
        // Nothing to write is no write: the page's lines went out one by one, none when empty.
        if (!pending.empty()) archive.file.Write(pending.data(), pending.size());
        written = archive.page_byte_count;
        file_length = std::max(file_length, static_cast<uint64_t>(results_offset + written));
        pending.clear();
    };
    // An empty word can match nothing; with no hits there is no entry worth walking.
    if (!word.empty()) {
        HitTable hits{};
        std::string title;
        std::string line;
        const StoredWord stored = MakeStoredWord(word, archive.directory.key);
        std::vector<uint8_t> buffer(kScanBufferSize);
        int64_t file_at = -1;  // where the file stands, as far as the walk knows
        for (int n = 1; n <= archive.directory.Count(); ++n) {
            const DirectoryRecord& record = archive.directory[n];
            if (!IsSearched(record)) continue;
            if (!pending.empty()) {
                const int64_t from =
                    std::min(results_offset + written, static_cast<int64_t>(file_length));
                const int64_t to = results_offset + archive.page_byte_count;
                const int64_t offset = record.offset;
                if (offset < to && offset + std::max(record.size, 0) > from) {
                    write_pending();
                    file_at = -1;
                }
            }
            ScanEntry(archive, n, stored, HeldBytes(record, file_length), width, buffer, file_at,
                      hits, title);
            const int last_page = std::min<int>(record.pages, kHitTablePages);
            const std::string centred = CentredTitle(title);
            for (int page = 1; page <= last_page; ++page) {
                const uint16_t count = hits[static_cast<size_t>(page - 1)];
                if (count == 0) continue;
                line.clear();
                AppendHitLine(line, record.name, centred, page, count);
                ScrambleLine(archive, line, pending);
                ++hit_lines;
            }
        }
    }
    // The file is left behind the page's last line, wherever the walk took it.
    write_pending();

    DirectoryRecord& record = archive.directory[results];
    record.size = archive.page_byte_count;
    const uint32_t lines = 2 + hit_lines;
    const uint32_t pages = lines / kLinesPerPage + (lines % kLinesPerPage != 0);
    record.pages = static_cast<uint16_t>(std::min<uint32_t>(pages, 0xFFFF));
}

}  // namespace karvonel
