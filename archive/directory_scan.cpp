#include "archive/directory_scan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "archive/directory_compiled.h"
#include "archive/entries.h"
#include "archive/page_markup.h"
#include "archive/pcx_header.h"
#include "pc/messages.h"
#include "pc/pc.h"

namespace karvonel {

const FixedRow kFixedRows[12] = {
    {"B2-00.TXT", 1222587, 961, 1},         {"B2-01.TXT", 1223548, 6993, 6},
    {"B2-09-03.TXT", 5277738, 225866, 215}, {"B2-09-11.TXT", 6515282, 223530, 221},
    {"FOMENU.TXT", 6898801, 1012, 1},       {"KILEP.TXT", 6899813, 1454, 2},
    {"PROGRAM.TXT", 6910336, 2365, 3},      {"MENUKEP.PCX", 6918859, 111628, 0},
    {"BOOKMARK.TXT", 7220824, 10000, 0},    {"TILOS.PCX", 7230824, 67750, 0},
    {"BIZTOS.PCX", 7477773, 15079, 0},      {"SEARCH.TXT", 7492852, 10000, 0},
};

namespace {

// Keeps the search for a split of a run of texts within bounds whatever the bytes hold:
// (texts + 1) x (end marks + 2) reachability flags.
constexpr size_t kMaxSplitTable = size_t{1} << 25;

std::string Pages(int count) {
    return count == 1 ? Tr("{1} page", {std::to_string(count)})
                      : Tr("{1} pages", {std::to_string(count)});
}

std::string Hex(uint8_t value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "0x%02X", value);
    return digits;
}

// Every position of `value` in [from, to), ascending.
void FindAll(std::string_view bytes, size_t from, size_t to, uint8_t value,
             std::vector<size_t>& out) {
    const char* base = bytes.data();
    const char* p = base + from;
    const char* end = base + to;
    while (p < end) {
        const void* hit = std::memchr(p, value, static_cast<size_t>(end - p));
        if (hit == nullptr) break;
        const char* at = static_cast<const char*>(hit);
        out.push_back(static_cast<size_t>(at - base));
        p = at + 1;
    }
}

// How often `value` occurs in `bytes`: in blocks of 255 with a byte-wide counter, which the
// compiler turns into a compare and subtract over sixteen or more bytes at a time.
size_t CountByte(std::string_view bytes, uint8_t value) {
    size_t total = 0;
    const char target = static_cast<char>(value);
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const size_t block = std::min<size_t>(255, bytes.size() - at);
        const char* p = bytes.data() + at;
        uint8_t count = 0;
        for (size_t i = 0; i < block; ++i) count = static_cast<uint8_t>(count + (p[i] == target));
        total += count;
    }
    return total;
}

// Where the bytes that shape a text stand in the stored bytes [from, to) of the archive, as
// seen under one key: every CR, every end mark, and every CR or LF that is not part of a CR
// LF pair within the span. Positions are absolute.
struct TextMarks {
    std::string_view bytes;
    size_t from = 0, to = 0;
    uint8_t cr = 0, lf = 0;
    std::vector<size_t> crs, ends, faults;

    TextMarks(std::string_view archive, size_t first, size_t last, uint8_t key)
        : bytes(archive), from(first), to(last), cr(kCarriageReturn ^ key), lf(kLineFeed ^ key) {
        FindAll(bytes, from, to, cr, crs);
        FindAll(bytes, from, to, static_cast<uint8_t>(kEndOfText ^ key), ends);
        std::vector<size_t> lone_crs, lone_lfs;
        size_t pairs = 0;
        for (size_t i : crs) {
            if (i + 1 >= to || Byte(i + 1) != lf) {
                lone_crs.push_back(i);
            } else {
                ++pairs;
            }
        }
        // Every LF of a sound text follows a CR: when the span holds no more LFs than CR LF
        // pairs, none stands alone and their places are not needed.
        if (CountByte(std::string_view(bytes).substr(from, to - from), lf) != pairs) {
            std::vector<size_t> lfs;
            FindAll(bytes, from, to, lf, lfs);
            for (size_t i : lfs) {
                if (i == from || Byte(i - 1) != cr) lone_lfs.push_back(i);
            }
        }
        faults.resize(lone_crs.size() + lone_lfs.size());
        std::merge(lone_crs.begin(), lone_crs.end(), lone_lfs.begin(), lone_lfs.end(),
                   faults.begin());
    }

    uint8_t Byte(size_t i) const { return static_cast<uint8_t>(bytes[i]); }

    // Why the piece [a, b) is not a page of CR LF lines under a title line; empty when it is
    // one. Within the piece a fault is what it is in the span, except at its two ends: an LF
    // at its first byte, a CR at its last.
    std::string Misfit(size_t a, size_t b) const {
        if (a >= b) return Tr("it is empty");
        if (Byte(a) == cr) return Tr("its title line is empty");
        auto first_cr = std::lower_bound(crs.begin(), crs.end(), a);
        if (first_cr == crs.end() || *first_cr >= b) {
            return Tr("it has no title line ending in CR LF");
        }
        size_t fault = b;
        if (Byte(a) == lf) {
            fault = a;
        } else {
            auto f = std::lower_bound(faults.begin(), faults.end(), a + 1);
            if (f != faults.end() && *f < b) fault = *f;
            if (fault == b && Byte(b - 1) == cr) fault = b - 1;
        }
        if (fault == b) return "";
        return Byte(fault) == cr ? Tr("a CR without its LF at byte {1}", {std::to_string(fault)})
                                 : Tr("an LF without its CR at byte {1}", {std::to_string(fault)});
    }

    // The viewer's page count of the piece [a, b): one page, and one more behind every 18th
    // body line whose CR LF has a byte behind it.
    int PageCount(size_t a, size_t b) const {
        auto title = std::lower_bound(crs.begin(), crs.end(), a);
        if (title == crs.end() || *title >= b) return 1;
        auto first = std::lower_bound(crs.begin(), crs.end(), *title + 2);
        auto last = std::lower_bound(crs.begin(), crs.end(), b);
        if (first >= last) return 1;
        const size_t rows = static_cast<size_t>(last - first);
        int pages = 1 + static_cast<int>(rows / kRowsPerPage);
        // Only a CR in the last two bytes has no byte behind its LF.
        for (auto it = std::max(first, std::lower_bound(first, last, b >= 2 ? b - 2 : 0));
             it < last; ++it) {
            if ((static_cast<size_t>(it - first) + 1) % kRowsPerPage == 0) --pages;
        }
        return pages;
    }
};

struct PictureEnd {
    size_t size = 0;
    std::string misfit;  // empty when the picture was read to its end
};

// Reads the picture that begins at `start` and must end by `limit`: its header gives the
// pixels, its stream is decoded until they are all there, and the palette marker must stand
// right behind the stream.
PictureEnd ReadPicture(std::string_view archive, size_t start, size_t limit) {
    PictureEnd end;
    limit = std::min(limit, archive.size());
    if (start > limit || limit - start < kPcxHeaderSize + kPcxPaletteTrailer) {
        end.misfit = Tr("no room for a picture between byte {1} and byte {2}",
                        {std::to_string(start), std::to_string(limit)});
        return end;
    }
    std::string_view entry = archive.substr(start, limit - start);
    const std::optional<PcxInfo> header =
        ReadPcxHeader(std::span(reinterpret_cast<const uint8_t*>(entry.data()), kPcxHeaderSize));
    if (!header || !header->IsRunLength256()) {
        end.misfit =
            Tr("no 8-bit single-plane run-length PCX header at byte {1}", {std::to_string(start)});
        return end;
    }
    const int width = header->Width();
    const int height = header->Height();
    if (width < 1 || width > kScreenWidth || height < 1 || height > kScreenHeight) {
        end.misfit = Tr("the PCX header at byte {1} gives a size of {2}x{3}",
                        {std::to_string(start), std::to_string(width), std::to_string(height)});
        return end;
    }
    std::string_view stream =
        entry.substr(kPcxHeaderSize, entry.size() - kPcxHeaderSize - kPcxPaletteTrailer);
    PixelStreamEnd decoded = MeasurePixelStream(stream, width, height);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string stream_start = std::to_string(start + kPcxHeaderSize);
    if (decoded.ended_early) {
        end.misfit = Tr("its {1} pixel stream from byte {2} does not end before byte {3}",
                        {size, stream_start, std::to_string(limit)});
        return end;
    }
    const size_t marker = start + kPcxHeaderSize + decoded.bytes_consumed;
    if (static_cast<uint8_t>(archive[marker]) != kPcxPaletteMarker) {
        end.misfit =
            Tr("its {1} pixel stream from byte {2} ends at byte {3}, where no palette "
               "marker 0Ch stands",
               {size, stream_start, std::to_string(marker)});
        return end;
    }
    end.size = marker + kPcxPaletteTrailer - start;
    return end;
}

// Why an entry does not fit its bytes: `key` unscrambles texts.
std::string EntryMisfit(std::string_view archive, const DirectoryRecord& record, uint8_t key) {
    const std::string kind = EntryExtension(record.name);
    if (kind == "TXT" && IsRegion(record.name)) return "";
    if (record.offset < 0 || record.size < 0) return Tr("its offset or size is negative");
    const size_t from = static_cast<size_t>(record.offset);
    const size_t to = from + static_cast<size_t>(record.size);
    if (to > archive.size()) {
        return Tr("the file ends at byte {1}", {std::to_string(archive.size())});
    }
    if (kind == "TXT") {
        TextMarks marks(archive, from, to, key);
        std::string misfit = marks.Misfit(from, to);
        if (!misfit.empty()) return misfit;
        int pages = marks.PageCount(from, to);
        if (pages != record.pages) {
            return Tr("it fills {1}, not {2}", {Pages(pages), std::to_string(record.pages)});
        }
        return "";
    }
    if (kind == "PCX") {
        PictureEnd end = ReadPicture(archive, from, to);
        if (!end.misfit.empty()) return end.misfit;
        if (end.size != static_cast<size_t>(record.size)) {
            return Tr("its picture ends after {1} bytes, not {2}",
                      {std::to_string(end.size), std::to_string(record.size)});
        }
    }
    return "";
}

// The state of one scan: what is settled so far and what is left open.
struct Scan {
    std::string_view archive;
    std::vector<std::string> names = std::vector<std::string>(1);  // by directory number
    std::vector<int32_t> sizes;
    std::vector<uint16_t> pages;
    std::vector<bool> settled;
    std::vector<bool> refused;
    std::vector<ScanProblem> problems;
    bool key_settled = false;
    uint8_t key = 0;

    explicit Scan(std::string_view bytes) : archive(bytes) {
        names.reserve(kEntryCount + 1);
        for (const CompiledRow& row : kCompiledRows) names.emplace_back(row.name);
        sizes.assign(names.size(), 0);
        pages.assign(names.size(), 0);
        settled.assign(names.size(), false);
        refused.assign(names.size(), false);
    }

    int Count() const { return static_cast<int>(names.size()) - 1; }
    int Row(std::string_view name) const {
        for (int n = 1; n <= Count(); ++n) {
            if (names[static_cast<size_t>(n)] == name) return n;
        }
        return 0;
    }
    std::string Kind(int row) const { return EntryExtension(names[static_cast<size_t>(row)]); }

    void Settle(int row, size_t size, int page_count) {
        if (refused[static_cast<size_t>(row)]) return;
        sizes[static_cast<size_t>(row)] = static_cast<int32_t>(size);
        pages[static_cast<size_t>(row)] = static_cast<uint16_t>(page_count);
        settled[static_cast<size_t>(row)] = true;
    }
    // A text's size is settled; its pages are the viewer's count, which the row must hold.
    void SettleText(int row, const TextMarks& marks, size_t a, size_t b) {
        const int page_count = marks.PageCount(a, b);
        if (page_count > 0xFFFF) {
            Refuse({row}, Tr("its text fills {1} pages, more than a directory row can hold",
                             {std::to_string(page_count)}));
            return;
        }
        Settle(row, b - a, page_count);
    }
    void Refuse(std::vector<int> rows, std::string reason) {
        for (int row : rows) {
            refused[static_cast<size_t>(row)] = true;
            settled[static_cast<size_t>(row)] = false;
        }
        problems.push_back(ScanProblem{std::move(rows), std::move(reason)});
    }
    static std::vector<int> Rows(int first, int last) {
        std::vector<int> rows;
        for (int n = first; n <= last; ++n) rows.push_back(n);
        return rows;
    }

    ScanResult Result() const {
        ScanResult result;
        result.directory.key = key;
        result.key_settled = key_settled;
        result.row_settled = settled;
        result.problems = problems;
        result.directory.records.reserve(names.size());
        for (int n = 1; n <= Count(); ++n) {
            result.directory.Append(names[static_cast<size_t>(n)], sizes[static_cast<size_t>(n)],
                                    pages[static_cast<size_t>(n)]);
        }
        return result;
    }

    void FindKey(const std::vector<std::pair<int, const FixedRow*>>& fixed);
    void CheckFixedRow(int row, const FixedRow& fixed);
    void ScanTextRun(int first, int last, size_t from, size_t to);
    void ScanPictureRun(int first, int last, size_t from, size_t to);
    void ScanGap(int first, int last, size_t from, size_t to);
};

// The key is the one byte under which every fixed text is CR LF lines with its page count.
// The byte of a CR and the byte of an LF must occur equally often for that, which rules out
// almost every candidate before any text is looked at closely.
void Scan::FindKey(const std::vector<std::pair<int, const FixedRow*>>& fixed) {
    struct Sample {
        const FixedRow* row;
        std::array<size_t, 256> counts{};
    };
    std::vector<Sample> samples;
    std::string rows_text;
    for (const auto& [row, f] : fixed) {
        if (Kind(row) != "TXT" || IsRegion(f->name)) continue;
        const size_t from = static_cast<size_t>(f->offset),
                     to = from + static_cast<size_t>(f->size);
        if (to > archive.size()) continue;
        Sample sample{f, {}};
        for (size_t i = from; i < to; ++i) ++sample.counts[static_cast<uint8_t>(archive[i])];
        samples.push_back(sample);
        rows_text += (rows_text.empty() ? "" : ", ") + std::string(f->name);
    }
    int best_score = 0;
    std::vector<uint8_t> best;
    for (int k = 0; k < 256; ++k) {
        const uint8_t cr = static_cast<uint8_t>(k ^ kCarriageReturn),
                      lf = static_cast<uint8_t>(k ^ kLineFeed);
        int score = 0;
        for (const Sample& sample : samples) {
            if (sample.counts[cr] == 0 || sample.counts[cr] != sample.counts[lf]) continue;
            const size_t from = static_cast<size_t>(sample.row->offset);
            const size_t to = from + static_cast<size_t>(sample.row->size);
            TextMarks marks(archive, from, to, static_cast<uint8_t>(k));
            if (marks.Misfit(from, to).empty() && marks.PageCount(from, to) == sample.row->pages)
                ++score;
        }
        if (score == 0 || score < best_score) continue;
        if (score > best_score) best.clear();
        best_score = score;
        best.push_back(static_cast<uint8_t>(k));
    }
    if (best.size() == 1) {
        key_settled = true;
        key = best[0];
        return;
    }
    std::vector<int> texts;
    for (int n = 1; n <= Count(); ++n) {
        if (Kind(n) == "TXT" && !IsRegion(names[static_cast<size_t>(n)])) texts.push_back(n);
    }
    std::string reason;
    if (samples.empty()) {
        reason = Tr("the scramble key: none of the fixed texts lies within the file");
    } else if (best.empty()) {
        reason =
            Tr("the scramble key: no key byte makes the fixed texts ({1}) CR LF lines with "
               "their page counts",
               {rows_text});
    } else {
        std::string keys;
        for (uint8_t k : best) keys.append(" ").append(Hex(k));
        reason =
            Tr("the scramble key: the key bytes{1} each make the same fixed texts CR LF lines "
               "with their page counts",
               {keys});
    }
    Refuse(texts, reason);
}

void Scan::CheckFixedRow(int row, const FixedRow& fixed) {
    const std::string kind = Kind(row);
    DirectoryRecord record{fixed.name, fixed.offset, fixed.size, fixed.pages};
    if (kind == "TXT" && !IsRegion(fixed.name) && !key_settled) return;  // refused with the key
    std::string misfit = EntryMisfit(archive, record, key);
    if (!misfit.empty()) {
        Refuse({row}, Tr("its fixed place (byte {1}, {2} bytes, {3}) does not hold it: {4}",
                         {std::to_string(fixed.offset), std::to_string(fixed.size),
                          Pages(fixed.pages), misfit}));
        return;
    }
    Settle(row, static_cast<size_t>(fixed.size), fixed.pages);
}

// A run of texts between two known places. Every text but the last ends with the end mark,
// so the places where one can end are the bytes behind end marks; a split is a choice of one
// such place per text, each piece a page of CR LF lines under a title. A row is settled when
// every split there is gives it the same bytes.
void Scan::ScanTextRun(int first, int last, size_t from, size_t to) {
    const int n = last - first + 1;
    const TextMarks marks(archive, from, to, key);
    if (n == 1) {
        std::string misfit = marks.Misfit(from, to);
        if (misfit.empty()) {
            SettleText(first, marks, from, to);
        } else {
            Refuse({first}, Tr("bytes {1} to {2} are not one text: {3}",
                               {std::to_string(from), std::to_string(to), misfit}));
        }
        return;
    }
    // Places where a piece can begin or end: the run's ends and the bytes behind end marks
    // (an end mark in the run's last byte ends the last text).
    std::vector<size_t> places{from};
    for (size_t e : marks.ends) {
        if (e + 1 < to) places.push_back(e + 1);
    }
    places.push_back(to);
    const size_t count = places.size();
    const size_t end_marks = count - 2;
    const std::string span = Tr("bytes {1} to {2}", {std::to_string(from), std::to_string(to)});
    if (static_cast<size_t>(n + 1) * count > kMaxSplitTable) {
        Refuse(Rows(first, last),
               Tr("{1} hold {2} end marks (0x1A), too many to tell where each text ends",
                  {span, std::to_string(end_marks)}));
        return;
    }
    const std::vector<size_t>& crs = marks.crs;
    const std::vector<size_t>& faults = marks.faults;
    // For a piece beginning at place i, the places where it can end form one range: behind
    // the LF of its title line, and before the first CR or LF that is not part of a pair.
    std::vector<size_t> lo(count, 1), hi(count, 0);
    for (size_t i = 0; i + 1 < count; ++i) {
        const size_t start = places[i];
        if (marks.Byte(start) == marks.cr) continue;  // an empty title line
        auto cr = std::lower_bound(crs.begin(), crs.end(), start);
        if (cr == crs.end()) continue;
        auto fault = std::lower_bound(faults.begin(), faults.end(), start);
        const size_t limit = fault == faults.end() ? to : *fault;
        lo[i] = static_cast<size_t>(std::lower_bound(places.begin(), places.end(), *cr + 2) -
                                    places.begin());
        hi[i] = static_cast<size_t>(std::upper_bound(places.begin(), places.end(), limit) -
                                    places.begin());
        if (hi[i] == 0 || lo[i] >= hi[i]) {
            lo[i] = 1;
            hi[i] = 0;
        } else {
            --hi[i];
        }
    }
    // reach[j][i]: the first j texts can end exactly at place i; finish[j][i]: from place i
    // the remaining n - j texts can end exactly at the run's end.
    std::vector<std::vector<uint8_t>> reach(static_cast<size_t>(n) + 1,
                                            std::vector<uint8_t>(count, 0));
    std::vector<std::vector<uint8_t>> finish = reach;
    reach[0][0] = 1;
    std::vector<int> cover(count + 1);
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
        std::fill(cover.begin(), cover.end(), 0);
        for (size_t i = 0; i < count; ++i) {
            if (!reach[j][i] || lo[i] > hi[i]) continue;
            ++cover[lo[i]];
            --cover[hi[i] + 1];
        }
        int running = 0;
        for (size_t i = 0; i < count; ++i) {
            running += cover[i];
            reach[j + 1][i] = running > 0;
        }
    }
    finish[static_cast<size_t>(n)][count - 1] = 1;
    std::vector<int> sum(count + 1);
    for (size_t j = static_cast<size_t>(n); j-- > 0;) {
        sum[0] = 0;
        for (size_t i = 0; i < count; ++i) sum[i + 1] = sum[i] + finish[j + 1][i];
        for (size_t i = 0; i < count; ++i) {
            finish[j][i] = lo[i] <= hi[i] && sum[hi[i] + 1] - sum[lo[i]] > 0;
        }
    }

    if (!reach[static_cast<size_t>(n)][count - 1]) {
        const std::string texts = std::to_string(n);
        if (end_marks + 1 < static_cast<size_t>(n)) {
            Refuse(Rows(first, last),
                   end_marks == 1
                       ? Tr("{1} must hold {2} texts, but only one end mark (0x1A) lies inside "
                            "them, and all but the last text end with one",
                            {span, texts})
                       : Tr("{1} must hold {2} texts, but only {3} end marks (0x1A) lie inside "
                            "them, and all but the last text end with one",
                            {span, texts, std::to_string(end_marks)}));
        } else if (end_marks + 1 == static_cast<size_t>(n)) {
            // Only one way to cut at the end marks: the texts that are not CR LF pages are
            // damaged, the others stand.
            for (int t = 0; t < n; ++t) {
                const size_t a = places[static_cast<size_t>(t)];
                const size_t b = places[static_cast<size_t>(t) + 1];
                std::string misfit = marks.Misfit(a, b);
                if (misfit.empty()) {
                    SettleText(first + t, marks, a, b);
                } else {
                    Refuse({first + t}, Tr("its text, bytes {1} to {2}, is damaged: {3}",
                                           {std::to_string(a), std::to_string(b), misfit}));
                }
            }
        } else {
            Refuse(Rows(first, last),
                   Tr("{1} cannot be cut at their {2} end marks (0x1A) into {3} texts of CR LF "
                      "lines under a title line",
                      {span, std::to_string(end_marks), texts}));
        }
        return;
    }
    std::vector<size_t> ends(static_cast<size_t>(n) + 1, from);
    std::vector<bool> fixed_end(static_cast<size_t>(n) + 1, true);
    ends[static_cast<size_t>(n)] = to;
    for (size_t j = 1; j < static_cast<size_t>(n); ++j) {
        int ways = 0;
        for (size_t i = 0; i < count; ++i) {
            if (reach[j][i] && finish[j][i]) {
                ends[j] = places[i];
                ++ways;
            }
        }
        fixed_end[j] = ways == 1;
    }
    std::vector<int> open;
    for (size_t t = 1; t <= static_cast<size_t>(n); ++t) {
        const int row = first + static_cast<int>(t) - 1;
        if (!fixed_end[t - 1] || !fixed_end[t]) {
            open.push_back(row);
            continue;
        }
        SettleText(row, marks, ends[t - 1], ends[t]);
    }
    if (!open.empty()) {
        Refuse(open, Tr("the end marks (0x1A) in {1} can be read as the ends of these texts in "
                        "more than one way",
                        {span}));
    }
}

// A run of pictures between two known places: each one's end follows from its header and
// stream, and the next begins there; the last must end where the next known row begins.
void Scan::ScanPictureRun(int first, int last, size_t from, size_t to) {
    std::vector<size_t> found;
    size_t position = from;
    for (int row = first; row <= last; ++row) {
        PictureEnd end = ReadPicture(archive, position, to);
        if (!end.misfit.empty()) {
            for (int n = first; n < row; ++n) Settle(n, found[static_cast<size_t>(n - first)], 0);
            Refuse({row},
                   Tr("its picture, from byte {1}: {2}", {std::to_string(position), end.misfit}));
            if (row < last) {
                Refuse(Rows(row + 1, last),
                       Tr("they follow the picture at byte {1}, whose end is unknown",
                          {std::to_string(position)}));
            }
            return;
        }
        found.push_back(end.size);
        position += end.size;
    }
    if (position != to) {
        Refuse(Rows(first, last),
               Tr("the pictures from byte {1} end at byte {2}, but {3} begins at byte {4}",
                  {std::to_string(from), std::to_string(position),
                   names[static_cast<size_t>(last + 1)], std::to_string(to)}));
        return;
    }
    for (int n = first; n <= last; ++n) Settle(n, found[static_cast<size_t>(n - first)], 0);
}

void Scan::ScanGap(int first, int last, size_t from, size_t to) {
    if (first > last) {
        if (from != to) {
            Refuse({first - 1, first}, Tr("the fixed rows leave bytes {1} to {2} between them",
                                          {std::to_string(from), std::to_string(to)}));
        }
        return;
    }
    if (to > archive.size()) {
        Refuse(Rows(first, last), Tr("the file ends at byte {1}, before byte {2}",
                                     {std::to_string(archive.size()), std::to_string(to)}));
        return;
    }
    bool texts = true, pictures = true;
    for (int n = first; n <= last; ++n) {
        texts = texts && Kind(n) == "TXT" && !IsRegion(names[static_cast<size_t>(n)]);
        pictures = pictures && Kind(n) == "PCX";
    }
    if (texts) {
        if (key_settled) ScanTextRun(first, last, from, to);  // else refused with the key
    } else if (pictures) {
        ScanPictureRun(first, last, from, to);
    } else {
        Refuse(Rows(first, last), Tr("a run of mixed entries between known places cannot be read"));
    }
}

}  // namespace

PixelStreamEnd MeasurePixelStream(std::string_view stream, int width, int height) {
    PixelStreamEnd end;
    const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t w = static_cast<size_t>(width);
    const bool odd = width % 2 == 1;
    const size_t n = stream.size();
    size_t pos = 0, decoded = 0, column = 0;
    while (pos < n && decoded < total) {
        const uint8_t b = static_cast<uint8_t>(stream[pos]);
        size_t count = 1;
        if (b > 0xC0) {
            if (pos + 1 >= n) {
                end.ended_early = true;  // a run marker without its value byte
                pos = n;
                break;
            }
            pos += 2;
            count = b - 0xC0u;
        } else {
            ++pos;
        }
        const size_t take = std::min(count, total - decoded);
        decoded += take;
        column += take;
        if (column < w) continue;  // no row end: the common case, without a division
        const size_t row_ends = column / w;
        column %= w;
        if (odd) {
            const size_t pads = std::min(row_ends, n - pos);
            pos += pads;
            if (pads < row_ends) end.ended_early = true;
        }
    }
    end.bytes_consumed = pos;
    if (decoded < total) end.ended_early = true;
    return end;
}

std::vector<int> ScanResult::UnsettledRows() const {
    std::vector<int> rows;
    for (const ScanProblem& problem : problems)
        rows.insert(rows.end(), problem.rows.begin(), problem.rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

ScanResult ScanArchive(std::string_view archive) {
    Scan scan(archive);
    std::vector<std::pair<int, const FixedRow*>> fixed;
    int previous_fixed = 0;
    for (const FixedRow& f : kFixedRows) {
        int row = scan.Row(f.name);
        if (row <= previous_fixed) {
            // The names are the almanac's own; a directory without them has nothing to go on.
            scan.Refuse(Scan::Rows(1, scan.Count()),
                        Tr("the names do not hold {1} in its place", {f.name}));
            return scan.Result();
        }
        fixed.emplace_back(row, &f);
        previous_fixed = row;
    }
    scan.FindKey(fixed);

    int previous_row = 0;
    size_t previous_end = static_cast<size_t>(kFirstEntryOffset);
    for (const auto& [row, f] : fixed) {
        scan.ScanGap(previous_row + 1, row - 1, previous_end, static_cast<size_t>(f->offset));
        scan.CheckFixedRow(row, *f);
        previous_row = row;
        previous_end = static_cast<size_t>(f->offset) + static_cast<size_t>(f->size);
    }
    if (previous_row < scan.Count()) {
        scan.Refuse(Scan::Rows(previous_row + 1, scan.Count()),
                    Tr("they lie behind the last fixed row"));
    }
    std::vector<int> forgotten;
    for (int n = 1; n <= scan.Count(); ++n) {
        if (!scan.settled[static_cast<size_t>(n)] && !scan.refused[static_cast<size_t>(n)])
            forgotten.push_back(n);
    }
    if (!forgotten.empty()) scan.Refuse(forgotten, Tr("nothing in the archive settles them"));

    return scan.Result();
}

std::string RowMisfit(std::string_view archive, const Directory& directory, int number) {
    return EntryMisfit(archive, directory[number], directory.key);
}

DirectoryComparison CompareDirectory(std::string_view archive, const Directory& directory) {
    return CompareDirectory(archive, directory, ScanArchive(archive));
}

DirectoryComparison CompareDirectory(std::string_view archive, const Directory& directory,
                                     const ScanResult& scan) {
    DirectoryComparison comparison;
    if (directory.Count() != scan.directory.Count()) {
        comparison.differences.push_back(
            Tr("the directory has {1} rows, not {2}",
               {std::to_string(directory.Count()), std::to_string(scan.directory.Count())}));
        for (int n = 1; n <= scan.directory.Count(); ++n) comparison.rows.push_back(n);
        return comparison;
    }
    if (scan.key_settled && scan.directory.key != directory.key) {
        comparison.differences.push_back(
            Tr("key: the archive's texts are scrambled with {1}, the directory has {2}",
               {Hex(scan.directory.key), Hex(directory.key)}));
    }
    for (const FixedRow& f : kFixedRows) {
        int n = FindEntry(directory, f.name);
        if (n != 0 && directory[n].offset != f.offset) {
            comparison.differences.push_back(
                Tr("{1}: the directory puts it at byte {2}, not at {3}",
                   {Tr("row {1} {2}", {std::to_string(n), f.name}),
                    std::to_string(directory[n].offset), std::to_string(f.offset)}));
            comparison.rows.push_back(n);
        }
    }
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& mine = directory[n];
        const DirectoryRecord& found = scan.directory[n];
        const std::string label = Tr("row {1} {2}", {std::to_string(n), found.name});
        if (mine.name != found.name) {
            comparison.differences.push_back(
                Tr("{1}: the directory names it {2}", {label, mine.name}));
            comparison.rows.push_back(n);
            continue;
        }
        if (scan.row_settled[static_cast<size_t>(n)]) {
            if (mine.size != found.size || mine.pages != found.pages) {
                comparison.differences.push_back(
                    Tr("{1}: the archive holds {2} bytes, {3}; the directory has {4} bytes, {5}",
                       {label, std::to_string(found.size), Pages(found.pages),
                        std::to_string(mine.size), Pages(mine.pages)}));
                comparison.rows.push_back(n);
            }
            continue;
        }
        std::string misfit = RowMisfit(archive, directory, n);
        if (misfit.empty()) {
            comparison.notes.push_back(
                Tr("{1}: the archive alone does not settle it; the directory's {2} bytes, {3} "
                   "fit its bytes",
                   {label, std::to_string(mine.size), Pages(mine.pages)}));
        } else {
            comparison.differences.push_back(
                Tr("{1}: the archive alone does not settle it, and the directory's row does not "
                   "fit: {2}",
                   {label, misfit}));
            comparison.rows.push_back(n);
        }
    }
    std::sort(comparison.rows.begin(), comparison.rows.end());
    comparison.rows.erase(std::unique(comparison.rows.begin(), comparison.rows.end()),
                          comparison.rows.end());
    return comparison;
}

bool KeyReadsTexts(std::string_view archive, uint8_t key) {
    struct Sample {
        size_t from, to;
        std::array<size_t, 256> counts{};
    };
    std::vector<Sample> samples;
    for (const FixedRow& f : kFixedRows) {
        if (EntryExtension(f.name) != "TXT" || IsRegion(f.name)) continue;
        const size_t from = static_cast<size_t>(f.offset), to = from + static_cast<size_t>(f.size);
        if (to > archive.size()) continue;
        Sample sample{from, to, {}};
        for (size_t i = from; i < to; ++i) ++sample.counts[static_cast<uint8_t>(archive[i])];
        samples.push_back(sample);
    }
    // How many of the fixed texts are CR LF lines under a title under key k.
    auto texts_read = [&](int k) {
        const uint8_t cr = static_cast<uint8_t>(k ^ kCarriageReturn),
                      lf = static_cast<uint8_t>(k ^ kLineFeed);
        int read = 0;
        for (const Sample& sample : samples) {
            if (sample.counts[cr] == 0 || sample.counts[cr] != sample.counts[lf]) continue;
            TextMarks marks(archive, sample.from, sample.to, static_cast<uint8_t>(k));
            if (marks.Misfit(sample.from, sample.to).empty()) ++read;
        }
        return read;
    };
    const int mine = texts_read(key);
    for (int k = 0; k < 256; ++k) {
        if (k != key && texts_read(k) > mine) return false;
    }
    return true;
}

}  // namespace karvonel
