// Reading the directory and the key out of an archive: the demo almanac, and archives built
// here from a small content generator of our own against directories the scan has never
// seen, whole, cut back or damaged.
#include "archive/directory_file.h"
#include "archive/directory_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>

#include "archive/directory.h"
#include "gfx/pcx_format.h"
#include "support/pcx_files.h"
#include "support/test_support.h"
#include "tools/archive_check.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr size_t kFullLength = 7502852;     // SEARCH.TXT holding its 10000 bytes
constexpr size_t kCutBackLength = 7492854;  // as the reader leaves it at shutdown

bool IsRegion(const std::string& name) { return name == "BOOKMARK.TXT" || name == "SEARCH.TXT"; }

// ---- Content generator -------------------------------------------------------------------

// A page of `size` bytes that the viewer counts as `pages` pages: a title line, CR LF lines
// of letters (a link and colour changes here and there, some lines empty), the end mark last.
std::string MakeText(const std::string& title, size_t size, int pages, std::mt19937& rng) {
    const size_t budget = size - title.size() - 3;  // the title's CR LF and the end mark
    const size_t min_lines = 18 * static_cast<size_t>(pages - 1) + 1;
    // 18 x pages lines would let the end mark open one page more.
    const size_t max_lines = 18 * static_cast<size_t>(pages) - 1;
    size_t lines = std::clamp<size_t>(budget / 50, min_lines, max_lines);
    lines = std::max(min_lines, std::min(lines, budget / 2));
    if (2 * lines > budget) throw std::invalid_argument("text too small for its pages");
    std::vector<size_t> lengths(lines, (budget - 2 * lines) / lines);
    for (size_t i = 0; i < (budget - 2 * lines) % lines; ++i) ++lengths[i];
    for (size_t i = 0; i < lines; ++i) {  // uneven lines, some of them empty
        size_t j = rng() % lines;
        size_t moved = lengths[i] == 0 ? 0 : rng() % (lengths[i] + 1);
        lengths[i] -= moved;
        lengths[j] += moved;
    }
    static const std::string kLetters =
        "abcdefghijklmnopqrstuvwxyz      ABCDEFGHIKLMNOPRSTUVZ0123456789.,;:-!?()\x81\x82\x93"
        "\x94\xA0\xA1\xA2\xA3\x8D\x8F";
    const std::string link = "\x01'FOMENU.TXT'F\x93men\x81\x01\x01";
    std::string out = title + "\r\n";
    out.reserve(size);
    for (size_t i = 0; i < lines; ++i) {
        size_t left = lengths[i];
        if (left >= link.size() && rng() % 4 == 0) {
            out += link;
            left -= link.size();
        }
        while (left > 0) {
            if (left >= 5 && rng() % 16 == 0) {  // one coloured letter
                out += '\x01';
                out += static_cast<char>('1' + rng() % 4);
                out += kLetters[rng() % 26];
                out +=
                    "\x01"
                    "0";
                left -= 5;
                continue;
            }
            out += kLetters[rng() % kLetters.size()];
            --left;
        }
        out += "\r\n";
    }
    out += '\x1A';
    if (out.size() != size) throw std::logic_error("text generator miscounted");
    return out;
}

// The largest page count a text of `size` bytes under `title` can reach.
int MaxPages(size_t size, size_t title) {
    const size_t budget = size - title - 3;
    return static_cast<int>((budget / 2 - 1) / 18 + 1);
}

// One row of `width` pixels in exactly `bytes` stream bytes: runs of up to 63 (two bytes
// each) and plain pixels (one byte, never above C0h), mixed.
void EncodeRow(int width, size_t bytes, std::mt19937& rng, std::string& out) {
    const size_t w = static_cast<size_t>(width);
    for (size_t runs = bytes > w ? bytes - w : 0; 2 * runs <= bytes; ++runs) {
        const size_t plains = bytes - 2 * runs;
        if (plains > w) continue;
        const size_t run_pixels = w - plains;
        if (runs == 0 ? run_pixels != 0 : run_pixels < runs || run_pixels > 63 * runs) continue;
        std::vector<int> items;  // run length, or 0 for a plain pixel
        for (size_t r = 0; r < runs; ++r) {
            items.push_back(static_cast<int>(run_pixels / runs + (r < run_pixels % runs ? 1 : 0)));
        }
        items.insert(items.end(), plains, 0);
        std::shuffle(items.begin(), items.end(), rng);
        for (int item : items) {
            if (item == 0) {
                out += static_cast<char>(rng() % 0xC1);  // C0h included: a plain pixel too
            } else {
                out += static_cast<char>(0xC0 + item);
                out += static_cast<char>(rng() % 256);
            }
        }
        return;
    }
    throw std::invalid_argument("row cannot take that many bytes");
}

// A PCX picture of exactly `size` bytes: an 8-bit single-plane header, a stream whose rows
// (and the pad byte of each odd-width row) fill the bytes, then the marker and a palette.
std::string MakePicture(size_t size, std::mt19937& rng) {
    const size_t stream = size - kPcxHeaderSize - kPcxPaletteTrailer;
    int width = 0, height = 0;
    for (int attempt = 0; attempt < 1000 && height == 0; ++attempt) {
        int w = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(stream))) +
                               static_cast<int>(rng() % 41) - 20 + attempt,
                           3, 640);
        if (size == 111628) w = 640;  // the menu background fills the screen's width
        const size_t pad = static_cast<size_t>(w % 2);
        const size_t row_min = 2 * ((static_cast<size_t>(w) + 62) / 63) + pad;
        const size_t row_max = 2 * static_cast<size_t>(w) + pad;
        const size_t h_lo = (stream + row_max - 1) / row_max;
        const size_t h_hi = std::min<size_t>(480, stream / row_min);
        if (h_lo == 0 || h_lo > h_hi) continue;
        width = w;
        height = static_cast<int>(
            std::clamp<size_t>(stream / (static_cast<size_t>(w) + pad), h_lo, h_hi));
    }
    if (height == 0) throw std::invalid_argument("no picture fits that size");
    std::string out = testing::PcxHeader(0, 0, static_cast<uint16_t>(width - 1),
                                         static_cast<uint16_t>(height - 1));
    const size_t pad = static_cast<size_t>(width % 2);
    const size_t h = static_cast<size_t>(height);
    for (size_t row = 0; row < h; ++row) {
        size_t bytes = stream / h + (row < stream % h ? 1 : 0) - pad;
        EncodeRow(width, bytes, rng, out);
        if (pad) out += static_cast<char>(rng() % 256);  // skipped by position, whatever it is
    }
    out += static_cast<char>(kPcxPaletteMarker);
    for (size_t i = 0; i < kPcxPaletteSize; ++i) out += static_cast<char>(rng() % 256);
    if (out.size() != size) throw std::logic_error("picture generator miscounted");
    return out;
}

// Sizes for `count` entries that fill `total` bytes, unevenly.
std::vector<size_t> Partition(size_t total, size_t count, std::mt19937& rng) {
    std::vector<double> weights(count);
    double sum = 0;
    for (double& w : weights) sum += (w = 0.6 + (rng() % 1000) / 1250.0);
    std::vector<size_t> sizes(count);
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        sizes[i] = static_cast<size_t>(static_cast<double>(total) * weights[i] / sum);
        used += sizes[i];
    }
    sizes.back() += total - used;
    return sizes;
}

std::string TitleOf(const std::string& name) { return "Oldal " + name; }

// A directory with the almanac's names and fixed rows and everything else of our choosing.
// `crowded` gives each text the most pages its size allows: pages of mostly empty lines.
Directory MakeDirectory(uint32_t seed, uint8_t key, bool crowded) {
    std::mt19937 rng(seed);
    Directory names = CompiledDirectory();
    std::vector<int32_t> sizes(static_cast<size_t>(names.Count()) + 1, 0);
    std::vector<uint16_t> pages(sizes.size(), 0);
    for (const FixedRow& f : kFixedRows) {
        int n = FindEntry(names, f.name);
        sizes[static_cast<size_t>(n)] = f.size;
        pages[static_cast<size_t>(n)] = f.pages;
    }
    size_t from = static_cast<size_t>(kFirstEntryOffset);
    int first = 1;
    for (const FixedRow& f : kFixedRows) {
        int n = FindEntry(names, f.name);
        if (n > first) {
            std::vector<size_t> part = Partition(static_cast<size_t>(f.offset) - from,
                                                 static_cast<size_t>(n - first), rng);
            for (int r = first; r < n; ++r) {
                size_t size = part[static_cast<size_t>(r - first)];
                sizes[static_cast<size_t>(r)] = static_cast<int32_t>(size);
                if (EntryExtension(names[r].name) == "TXT") {
                    int most = std::min(MaxPages(size, TitleOf(names[r].name).size()),
                                        crowded ? 60000 : 400);
                    pages[static_cast<size_t>(r)] =
                        static_cast<uint16_t>(crowded ? most : 1 + static_cast<int>(rng() % most));
                }
            }
        }
        from = static_cast<size_t>(f.offset + f.size);
        first = n + 1;
    }
    Directory directory;
    directory.key = key;
    for (int n = 1; n <= names.Count(); ++n) {
        directory.Append(names[n].name, sizes[static_cast<size_t>(n)],
                         pages[static_cast<size_t>(n)]);
    }
    return directory;
}

// The unscrambled bytes of every entry, and the archive they make.
struct Built {
    Directory directory;
    std::vector<std::string> plain;  // by directory number
    std::string archive;

    // Replaces plain byte `index` of entry `name` and rewrites it into the archive.
    void SetPlain(const std::string& name, size_t index, char value) {
        int n = FindEntry(directory, name);
        plain[static_cast<size_t>(n)][index] = value;
        bool text = EntryExtension(name) == "TXT";
        archive[static_cast<size_t>(directory[n].offset) + index] =
            static_cast<char>(text ? value ^ directory.key : value);
    }
    const std::string& Plain(const std::string& name) const {
        return plain[static_cast<size_t>(FindEntry(directory, name))];
    }
};

Built BuildArchive(const Directory& directory, uint32_t seed) {
    std::mt19937 rng(seed);
    Built built;
    built.directory = directory;
    built.plain.resize(static_cast<size_t>(directory.Count()) + 1);
    built.archive.assign(kFullLength, '\0');
    std::string intro = testing::FliHeader();
    built.archive.replace(0, intro.size(), intro);
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& r = directory[n];
        const size_t size = static_cast<size_t>(r.size);
        std::string bytes;
        const bool text = EntryExtension(r.name) == "TXT";
        if (text && IsRegion(r.name)) {
            bytes = "K\x94nyvjelz\x93k\r\n\x1A";
            bytes.resize(size, '\0');
        } else if (text) {
            bytes = MakeText(TitleOf(r.name), size, r.pages, rng);
        } else {
            bytes = MakePicture(size, rng);
        }
        built.plain[static_cast<size_t>(n)] = bytes;
        if (text) {
            for (char& c : bytes) c = static_cast<char>(c ^ directory.key);
        }
        built.archive.replace(static_cast<size_t>(r.offset), size, bytes);
    }
    return built;
}

// An archive laid out by the compiled directory, built once.
const Built& CompiledArchive() {
    static const Built built = BuildArchive(CompiledDirectory(), 1998);
    return built;
}

std::vector<std::string> DataLines(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

void ExpectSameRows(const Directory& found, const Directory& expected) {
    EXPECT_EQ(found.key, expected.key);
    ASSERT_EQ(found.Count(), expected.Count());
    for (int n = 1; n <= expected.Count(); ++n) {
        EXPECT_EQ(found[n].name, expected[n].name) << n;
        EXPECT_EQ(found[n].offset, expected[n].offset) << expected[n].name;
        EXPECT_EQ(found[n].size, expected[n].size) << expected[n].name;
        EXPECT_EQ(found[n].pages, expected[n].pages) << expected[n].name;
    }
}

struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

CommandRun RunScan(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CommandRun run;
    run.status = RunScanCommand(args);
    std::fflush(stdout);
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

// ---- The fixture itself ------------------------------------------------------------------

TEST(ArchiveScanTest, GeneratedArchivesPassTheArchiveCheck) {
    // The scan is judged against these archives, so they must be what the reader expects.
    EXPECT_EQ(CheckArchive(CompiledArchive().archive, CompiledDirectory()),
              std::vector<std::string>{});
    Directory other = MakeDirectory(7, 0x5A, false);
    const Built built = BuildArchive(other, 7);
    EXPECT_EQ(CheckArchive(built.archive, other), std::vector<std::string>{});
    // The generator reaches odd widths, whose rows carry a pad byte.
    int odd_count = 0;
    for (int n = 1; n <= other.Count(); ++n) {
        if (EntryExtension(other[n].name) != "PCX") continue;
        const std::string& picture = built.plain[static_cast<size_t>(n)];
        auto info = ReadPcxHeader(std::span(reinterpret_cast<const uint8_t*>(picture.data()), 128));
        odd_count += info->Width() % 2;
    }
    EXPECT_GT(odd_count, 0);
}

// ---- Recovering directories --------------------------------------------------------------

// The scan of an archive made for the compiled directory gives back the directory data file.
void ExpectCompiledDirectoryFrom(const std::string& archive) {
    ScanResult scan = ScanArchive(archive);
    ASSERT_TRUE(scan.Complete()) << scan.problems.front().reason;
    EXPECT_TRUE(scan.key_settled);
    ExpectSameRows(scan.directory, CompiledDirectory());
    // The written file has the directory data file's key line and rows, byte for byte.
    const std::string data =
        ReadFile(std::filesystem::path(KARVONEL_SOURCE_DIR) / "archive" / "directory.txt");
    EXPECT_EQ(DataLines(DirectoryFileText(scan.directory)), DataLines(data));

    // As the reader leaves the archive at shutdown: only two bytes of SEARCH.TXT remain.
    ScanResult cut = ScanArchive(archive.substr(0, kCutBackLength));
    ASSERT_TRUE(cut.Complete()) << cut.problems.front().reason;
    EXPECT_EQ(DirectoryFileText(cut.directory), DirectoryFileText(scan.directory));
}

TEST(ArchiveScanTest, RecoversTheCompiledDirectoryFromTheDemoAlmanac) {
    ExpectCompiledDirectoryFrom(testing::DemoArchive());
}

TEST(ArchiveScanTest, RecoversTheCompiledDirectoryFromGeneratedContent) {
    ExpectCompiledDirectoryFrom(CompiledArchive().archive);
}

struct UnseenCase {
    uint32_t seed;
    uint8_t key;
    bool crowded;
    bool cut_back;
};

TEST(ArchiveScanTest, RecoversDirectoriesItHasNotSeen) {
    const UnseenCase cases[] = {
        {11, 0x00, false, false},
        {12, 0xFF, false, true},
        // CR and LF differ in three bits: this key turns the compiled key's CR LF into LF CR.
        {13, 0xC3 ^ 0x07, false, false},
        // Pages of mostly empty lines: nearly as many LF CR pairs as CR LF pairs.
        {14, 0x3D, true, false},
        {15, 0x0D, true, true},
    };
    for (const UnseenCase& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        Directory directory = MakeDirectory(c.seed, c.key, c.crowded);
        Built built = BuildArchive(directory, c.seed);
        if (c.cut_back) built.archive.resize(kCutBackLength);
        ScanResult scan = ScanArchive(built.archive);
        ASSERT_TRUE(scan.Complete()) << scan.problems.front().reason;
        ExpectSameRows(scan.directory, directory);
        // The reader can be built against what the scan found.
        EXPECT_EQ(CheckArchive(built.archive, scan.directory), std::vector<std::string>{});
    }
}

// ---- Damage and doubt --------------------------------------------------------------------

// The first plain byte of an entry's body, at or after `from`, that is a letter with a letter
// behind it (so an end mark put there leaves a title line behind it).
size_t LetterAt(const std::string& plain, size_t from) {
    for (size_t i = from; i + 1 < plain.size(); ++i) {
        auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
        if (letter(plain[i]) && letter(plain[i + 1])) return i;
    }
    throw std::logic_error("no letter");
}

size_t NthOf(const std::string& plain, char c, int nth) {
    size_t at = std::string::npos;
    for (int i = 0; i < nth; ++i) at = plain.find(c, at + 1);
    return at;
}

std::vector<int> RowsOf(std::initializer_list<std::pair<const char*, const char*>> ranges) {
    Directory d = CompiledDirectory();
    std::vector<int> rows;
    for (const auto& [first, last] : ranges) {
        for (int n = FindEntry(d, first); n <= FindEntry(d, last); ++n) rows.push_back(n);
    }
    return rows;
}

struct DamageCase {
    const char* what;
    std::function<void(Built&)> damage;
    std::vector<int> open;  // the rows the scan must leave open, nothing more
};

TEST(ArchiveScanTest, DamageIsReportedWithTheRowsItLeavesOpen) {
    const DamageCase cases[] = {
        {"an end mark inside VALKO.TXT: three texts, four places to end",
         [](Built& b) {
             const std::string& p = b.Plain("VALKO.TXT");
             b.SetPlain("VALKO.TXT", LetterAt(p, p.size() / 2), '\x1A');
         },
         RowsOf({{"MENU0.TXT", "OBRINA.TXT"}})},
        {"an end mark just before a CR in VALKO.TXT: a text behind it would have no title",
         [](Built& b) {
             b.SetPlain("VALKO.TXT", NthOf(b.Plain("VALKO.TXT"), '\r', 5) - 1, '\x1A');
         },
         {}},
        {"the end mark of MENU3.TXT lost: nine texts, eight marks",
         [](Built& b) { b.SetPlain("MENU3.TXT", b.Plain("MENU3.TXT").size() - 1, ' '); },
         RowsOf({{"MENU1.TXT", "MENU9.TXT"}})},
        {"a CR in B2-02-05.TXT changed: the text is no longer CR LF lines",
         [](Built& b) {
             b.SetPlain("B2-02-05.TXT", NthOf(b.Plain("B2-02-05.TXT"), '\r', 40), 'x');
         },
         RowsOf({{"B2-02-05.TXT", "B2-02-05.TXT"}})},
        {"an LF in B2-09-07.TXT changed",
         [](Built& b) { b.SetPlain("B2-09-07.TXT", NthOf(b.Plain("B2-09-07.TXT"), '\n', 7), 'y'); },
         RowsOf({{"B2-09-07.TXT", "B2-09-07.TXT"}})},
        {"the fixed PROGRAM.TXT broken: the key still stands on the other fixed texts",
         [](Built& b) { b.SetPlain("PROGRAM.TXT", NthOf(b.Plain("PROGRAM.TXT"), '\r', 3), 'z'); },
         RowsOf({{"PROGRAM.TXT", "PROGRAM.TXT"}})},
        {"the palette marker of KBAL.PCX gone: the pictures behind it cannot be placed",
         [](Built& b) {
             b.SetPlain("KBAL.PCX", b.Plain("KBAL.PCX").size() - kPcxPaletteTrailer, 0);
         },
         RowsOf({{"KBAL.PCX", "ZKARV.PCX"}})},
        {"the last picture before BOOKMARK.TXT claims more rows than its stream holds",
         [](Built& b) {
             const std::string& p = b.Plain("ZKARV.PCX");
             int y_max = static_cast<uint8_t>(p[10]) | static_cast<uint8_t>(p[11]) << 8;
             b.SetPlain("ZKARV.PCX", 10, static_cast<char>((y_max + 5) & 0xFF));
             b.SetPlain("ZKARV.PCX", 11, static_cast<char>((y_max + 5) >> 8));
         },
         RowsOf({{"ZKARV.PCX", "ZKARV.PCX"}})},
        {"TAG03.PCX with a 4-bit header", [](Built& b) { b.SetPlain("TAG03.PCX", 3, 4); },
         RowsOf({{"TAG03.PCX", "TAG10.PCX"}})},
        {"the fixed MENUKEP.PCX without its marker",
         [](Built& b) {
             b.SetPlain("MENUKEP.PCX", b.Plain("MENUKEP.PCX").size() - kPcxPaletteTrailer, 1);
         },
         RowsOf({{"MENUKEP.PCX", "MENUKEP.PCX"}})},
        {"the file cut inside B2-09-02.TXT", [](Built& b) { b.archive.resize(5000000); },
         RowsOf({{"B2-01-00.TXT", "ZKARV.PCX"}, {"TILOS.PCX", "BIZTOS.PCX"}})},
        {"the menus' run full of end marks",
         [](Built& b) {
             int n = FindEntry(b.directory, "MENU1.TXT");
             int last = FindEntry(b.directory, "MENU9.TXT");
             size_t from = static_cast<size_t>(b.directory[n].offset);
             size_t to = static_cast<size_t>(b.directory[last].offset + b.directory[last].size);
             for (size_t i = from; i < to; ++i)
                 b.archive[i] = static_cast<char>(0x1A ^ b.directory.key);
         },
         RowsOf({{"MENU1.TXT", "MENU9.TXT"}})},
        {"the articles' run full of end marks: too many to weigh",
         [](Built& b) {
             int n = FindEntry(b.directory, "B2-01-00.TXT");
             size_t from = static_cast<size_t>(b.directory[n].offset);
             size_t to =
                 static_cast<size_t>(b.directory[FindEntry(b.directory, "B2-09-03.TXT")].offset);
             for (size_t i = from; i < to; ++i)
                 b.archive[i] = static_cast<char>(0x1A ^ b.directory.key);
         },
         RowsOf({{"B2-01-00.TXT", "B2-09-02.TXT"}})},
        {"a letter changed: nothing the directory says depends on it",
         [](Built& b) {
             const std::string& p = b.Plain("B2-01-07.TXT");
             size_t at = LetterAt(p, 500);
             b.SetPlain("B2-01-07.TXT", at, p[at] == 'q' ? 'r' : 'q');
         },
         {}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Built built = CompiledArchive();
        c.damage(built);
        ScanResult scan = ScanArchive(built.archive);
        EXPECT_EQ(scan.UnsettledRows(), c.open);
        EXPECT_EQ(scan.Complete(), c.open.empty());
        for (const ScanProblem& problem : scan.problems) EXPECT_FALSE(problem.reason.empty());
        // What it did settle is right.
        const Directory compiled = CompiledDirectory();
        for (int n = 1; n <= compiled.Count(); ++n) {
            if (!scan.row_settled[static_cast<size_t>(n)]) continue;
            EXPECT_EQ(scan.directory[n].size, compiled[n].size) << compiled[n].name;
            EXPECT_EQ(scan.directory[n].pages, compiled[n].pages) << compiled[n].name;
        }
        EXPECT_TRUE(scan.key_settled);
    }
}

TEST(ArchiveScanTest, ATextOfMorePagesThanARowCanHoldIsRefused) {
    // The articles' run rewritten: 116 one-line texts, then one text of empty lines that
    // fills over 65535 pages, more than the 16-bit page count of a row.
    Built built = CompiledArchive();
    const Directory& d = built.directory;
    const size_t from = static_cast<size_t>(d[FindEntry(d, "B2-01-00.TXT")].offset);
    const size_t to = static_cast<size_t>(d[FindEntry(d, "B2-09-03.TXT")].offset);
    std::string run;
    for (int i = 0; i < 116; ++i) run += "T\r\n\x1A";
    const size_t rest = to - from - run.size();
    std::string big = "T\r\n";
    for (size_t i = 0; i < (rest - 4) / 2; ++i) big += "\r\n";
    if ((rest - 4) % 2 == 1) big += 'x';
    big += '\x1A';
    run += big;
    ASSERT_EQ(run.size(), to - from);
    ASSERT_GT(CountPages(big), 0xFFFF);
    for (size_t i = 0; i < run.size(); ++i)
        built.archive[from + i] = static_cast<char>(run[i] ^ d.key);

    ScanResult scan = ScanArchive(built.archive);
    EXPECT_EQ(scan.UnsettledRows(), RowsOf({{"B2-09-02.TXT", "B2-09-02.TXT"}}));
    for (int n = FindEntry(d, "B2-01-00.TXT"); n < FindEntry(d, "B2-09-02.TXT"); ++n) {
        EXPECT_EQ(scan.directory[n].size, 4) << n;
        EXPECT_EQ(scan.directory[n].pages, 1) << n;
    }
}

TEST(ArchiveScanTest, TextsThatNoKeyUnscramblesLeaveEveryTextOpen) {
    Built built = CompiledArchive();
    // The fixed texts each lose their CR LF structure: no key byte fits them any more.
    for (const FixedRow& f : kFixedRows) {
        if (EntryExtension(f.name) != "TXT" || IsRegion(f.name)) continue;
        built.SetPlain(f.name, built.Plain(f.name).find('\n'), 'w');
    }
    ScanResult scan = ScanArchive(built.archive);
    EXPECT_FALSE(scan.key_settled);
    std::vector<int> open = scan.UnsettledRows();
    const Directory compiled = CompiledDirectory();
    for (int n = 1; n <= compiled.Count(); ++n) {
        bool text = EntryExtension(compiled[n].name) == "TXT" && !IsRegion(compiled[n].name);
        EXPECT_EQ(std::count(open.begin(), open.end(), n), text ? 1 : 0) << compiled[n].name;
    }
    // Nothing of an archive too short to hold anything is taken as settled but the regions.
    ScanResult empty = ScanArchive(std::string(100, '\0'));
    for (int n = 1; n <= compiled.Count(); ++n) {
        EXPECT_EQ(empty.row_settled[static_cast<size_t>(n)], IsRegion(compiled[n].name)) << n;
    }
    EXPECT_FALSE(empty.Complete());
    // The reason names the fixed texts the key was sought in, or says that none lies in the
    // file: never an empty list.
    auto key_reason = [](const ScanResult& result) {
        for (const ScanProblem& problem : result.problems) {
            if (problem.reason.rfind("the scramble key:", 0) == 0) return problem.reason;
        }
        return std::string();
    };
    EXPECT_NE(key_reason(scan).find("(B2-00.TXT, B2-01.TXT, "), std::string::npos)
        << key_reason(scan);
    EXPECT_EQ(key_reason(empty), "the scramble key: none of the fixed texts lies within the file");
}

// ---- The command -------------------------------------------------------------------------

TEST(ArchiveScanTest, ScanCommandWritesTheDirectoryOrNothing) {
    TempDir dir;
    WriteFile(dir / "good.dat", CompiledArchive().archive);
    CommandRun good = RunScan({(dir / "good.dat").string()});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, DirectoryFileText(CompiledDirectory()));
    EXPECT_EQ(good.err, "");

    Built damaged = CompiledArchive();
    const std::string& p = damaged.Plain("VALKO.TXT");
    damaged.SetPlain("VALKO.TXT", LetterAt(p, p.size() / 2), '\x1A');
    WriteFile(dir / "doubt.dat", damaged.archive);
    CommandRun doubt = RunScan({(dir / "doubt.dat").string()});
    EXPECT_EQ(doubt.status, 1);
    EXPECT_EQ(doubt.out, "");
    for (const char* name : {"MENU0.TXT", "VALKO.TXT", "OBRINA.TXT"}) {
        EXPECT_NE(doubt.err.find(name), std::string::npos) << name << "\n" << doubt.err;
    }
    EXPECT_EQ(doubt.err.find("MENU9.TXT"), std::string::npos) << doubt.err;

    EXPECT_EQ(RunScan({}).status, 2);
    EXPECT_EQ(RunScan({"--check"}).status, 2);
    EXPECT_EQ(RunScan({"a", "b"}).status, 2);
    EXPECT_EQ(RunScan({"--frobnicate", "a"}).status, 2);
    EXPECT_EQ(RunScan({(dir / "missing.dat").string()}).status, 2);
}

TEST(ArchiveScanTest, CheckSaysWhetherTheCompiledDirectoryDescribesTheArchive) {
    TempDir dir;
    WriteFile(dir / "same.dat", CompiledArchive().archive);
    CommandRun same = RunScan({"--check", (dir / "same.dat").string()});
    EXPECT_EQ(same.status, 0) << same.out;

    Directory other = MakeDirectory(21, 0xC3, false);
    WriteFile(dir / "other.dat", BuildArchive(other, 21).archive);
    CommandRun differs = RunScan({"--check", (dir / "other.dat").string()});
    EXPECT_EQ(differs.status, 1);
    EXPECT_NE(differs.out.find("B2-01-00.TXT"), std::string::npos) << differs.out;
    EXPECT_EQ(differs.out.find("MENUKEP.PCX"), std::string::npos) << differs.out;

    Directory rekeyed = CompiledDirectory();
    rekeyed.key = 0x44;
    Built rekeyed_archive = BuildArchive(rekeyed, 1998);
    DirectoryComparison key = CompareDirectory(rekeyed_archive.archive, CompiledDirectory());
    ASSERT_EQ(key.differences.size(), 1u);
    EXPECT_NE(key.differences[0].find("0x44"), std::string::npos) << key.differences[0];

    // Where the archive alone leaves rows open, the compiled rows may still fit them.
    Built doubt = CompiledArchive();
    const std::string& p = doubt.Plain("VALKO.TXT");
    doubt.SetPlain("VALKO.TXT", LetterAt(p, p.size() / 2), '\x1A');
    DirectoryComparison fits = CompareDirectory(doubt.archive, CompiledDirectory());
    EXPECT_TRUE(fits.Describes());
    EXPECT_EQ(fits.notes.size(), 3u);

    // A damaged text fits no directory.
    Built broken = CompiledArchive();
    broken.SetPlain("B2-02-05.TXT", NthOf(broken.Plain("B2-02-05.TXT"), '\r', 40), 'x');
    WriteFile(dir / "broken.dat", broken.archive);
    CommandRun no = RunScan({"--check", (dir / "broken.dat").string()});
    EXPECT_EQ(no.status, 1);
    EXPECT_NE(no.out.find("B2-02-05.TXT"), std::string::npos) << no.out;
}

}  // namespace
}  // namespace karvonel

namespace karvonel {
namespace {

// The scan measures pixel streams without decoding them; it must stop exactly where the
// picture decoder stops, odd widths and runs across row ends included.
TEST(ArchiveScanTest, StreamMeasureAgreesWithTheDecoder) {
    std::mt19937 rng(4242);
    for (int trial = 0; trial < 4000; ++trial) {
        const int width = 1 + static_cast<int>(rng() % 9);
        const int height = 1 + static_cast<int>(rng() % 6);
        std::string stream(rng() % 40, '\0');
        for (char& c : stream) {
            // Mostly run markers and small pixels, so that runs and their ends are frequent.
            c = static_cast<char>(rng() % 3 == 0 ? 0xC0 + rng() % 64 : rng() % 256);
        }
        const auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(stream.data()), stream.size());
        const PcxDecodeResult decoded = DecodePcxStream(bytes, width, height);
        const PixelStreamEnd measured = MeasurePixelStream(stream, width, height);
        ASSERT_EQ(measured.bytes_consumed, decoded.bytes_consumed)
            << width << "x" << height << " trial " << trial;
        ASSERT_EQ(measured.ended_early, decoded.ended_early)
            << width << "x" << height << " trial " << trial;
    }
}

// The scan reads a text's shape from where its CRs, LFs and end marks stand; against a walk
// over the unscrambled bytes, on texts made of few bytes so that every case comes up.
TEST(ArchiveScanTest, TextShapeAgreesWithAByteByByteWalk) {
    std::mt19937 rng(77);
    const std::string alphabet = "\r\n\r\nab \x1A";
    for (int trial = 0; trial < 3000; ++trial) {
        std::string text(1 + rng() % 120, ' ');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        if (rng() % 2) text = "Title\r\n" + text;
        // The walk: a page of CR LF lines under a non-empty title line.
        bool fits = !text.empty() && text[0] != '\r' && text.find('\r') != std::string::npos;
        for (size_t i = 0; fits && i < text.size(); ++i) {
            if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) fits = false;
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) fits = false;
        }
        const int pages = CountPages(text);
        Directory directory;
        directory.key = 0x5A;
        directory.records.push_back(DirectoryRecord{"A.TXT", 100, static_cast<int32_t>(text.size()),
                                                    static_cast<uint16_t>(pages)});
        std::string archive(100, 'P');
        for (char c : text) archive += static_cast<char>(c ^ 0x5A);
        const std::string misfit = RowMisfit(archive, directory, 1);
        ASSERT_EQ(misfit.empty(), fits) << misfit << " trial " << trial;
        if (fits) {
            directory[1].pages = static_cast<uint16_t>(pages + 1);
            ASSERT_FALSE(RowMisfit(archive, directory, 1).empty()) << "the page count counts";
        }
    }
}

}  // namespace
}  // namespace karvonel
