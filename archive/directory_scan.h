// Recovering the directory and the scramble key from an archive alone. An owner's copy of the
// almanac goes with a directory we do not have; all that is certain is the names in their
// order, the rows whose place and size never change, and how texts and pictures are stored.
// Everything else is read out of the bytes, and a row the bytes do not settle beyond doubt
// is reported, never guessed.
//
// The reader does this at every start, so it works on the stored bytes as they are: the
// scrambled values of CR, LF and the end mark are looked for with memchr, a text's page count
// comes from where its CRs stand, and no entry is copied or unscrambled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/directory.h"

namespace karvonel {

// A row whose place, size and pages are the same in every archive of the almanac.
struct FixedRow {
    const char* name;
    int32_t offset;
    int32_t size;
    uint16_t pages;
};

// The fixed rows in directory order; the last is the search-results region at the very end.
extern const FixedRow kFixedRows[12];

// One thing the archive leaves open, with the rows it leaves unsettled.
struct ScanProblem {
    std::vector<int> rows;  // directory numbers, ascending
    std::string reason;
};

struct ScanResult {
    // Every row is named; size and pages are filled in where settled, offsets follow from
    // the sizes. Only a result without problems describes the archive.
    Directory directory;
    bool key_settled = false;
    std::vector<bool> row_settled;  // by directory number
    std::vector<ScanProblem> problems;

    bool Complete() const { return problems.empty(); }
    // Every row named by some problem, ascending and without repeats.
    std::vector<int> UnsettledRows() const;
};

// How far the picture decoder reads a pixel stream of `width` x `height` (1..640, 1..480): a
// byte above C0h repeats the next byte (byte - C0h) times, any other byte is one pixel; runs
// carry on across row ends, and an odd-width row's last pixel is followed by one pad byte
// taken by position. Counted without the pixels, which a picture's end does not need.
struct PixelStreamEnd {
    size_t bytes_consumed = 0;
    bool ended_early = false;  // the stream ends before the picture is complete
};
PixelStreamEnd MeasurePixelStream(std::string_view stream, int width, int height);

// Reads the directory out of the archive's bytes. The names come from the directory the
// program was built against: they are the same in every archive.
ScanResult ScanArchive(std::string_view archive);

// Why row `number` of `directory` does not fit the archive's bytes (CR LF text of its page
// count under the directory's key, a picture ending exactly at its size); empty when it fits.
// The two writable regions always fit: the reader writes them itself.
std::string RowMisfit(std::string_view archive, const Directory& directory, int number);

// Whether `directory` describes the archive: the rows and key the archive settles must be
// equal, and every row it leaves open must at least fit the bytes.
struct DirectoryComparison {
    std::vector<std::string> differences;  // one line each; empty when it describes it
    std::vector<std::string> notes;        // rows taken on the directory's word
    std::vector<int> rows;                 // the rows that differ or do not fit, ascending
    bool Describes() const { return differences.empty(); }
};
DirectoryComparison CompareDirectory(std::string_view archive, const Directory& directory);
// The same with the archive's scan already made.
DirectoryComparison CompareDirectory(std::string_view archive, const Directory& directory,
                                     const ScanResult& scan);

// Whether `key` may be the one the archive's texts were scrambled with: no other key makes
// more of the fixed texts that the file holds CR LF lines under a title. A copy damaged
// where those texts lie gives no key the advantage; an archive made with another key does.
bool KeyReadsTexts(std::string_view archive, uint8_t key);

}  // namespace karvonel
