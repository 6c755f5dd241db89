// Recovering the directory and the scramble key from an archive alone. An owner's copy of the
// almanac goes with a directory we do not have; all that is certain is the names in their
// order, the rows whose place and size never change, and how texts and pictures are stored.
// Everything else is read out of the bytes, and a row the bytes do not settle beyond doubt
// is reported, never guessed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/compiled_directory.h"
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
    // By directory number, 1 to kEntryCount.
    std::vector<bool> row_settled = std::vector<bool>(kEntryCount + 1, false);
    std::vector<ScanProblem> problems;

    bool Complete() const { return problems.empty(); }
    // Every row named by some problem, ascending and without repeats.
    std::vector<int> UnsettledRows() const;
};

// Reads the directory out of the archive's bytes. The names come from the directory the
// program was built against: they are the same in every archive.
ScanResult ScanArchive(const std::string& archive);

// The directory as a directory data file: comment lines, the key, then one row per entry
// (name, size, pages, separated by tabs), as the build reads it.
std::string DirectoryFileText(const Directory& directory);

// Why row `number` of `directory` does not fit the archive's bytes (CR LF text of its page
// count under the directory's key, a picture ending exactly at its size); empty when it fits.
// The two writable regions always fit: the reader writes them itself.
std::string RowMisfit(const std::string& archive, const Directory& directory, int number);

// Whether `directory` describes the archive: the rows and key the archive settles must be
// equal, and every row it leaves open must at least fit the bytes.
struct DirectoryComparison {
    std::vector<std::string> differences;  // one line each; empty when it describes it
    std::vector<std::string> notes;        // rows taken on the directory's word
    bool Describes() const { return differences.empty(); }
};
DirectoryComparison CompareDirectory(const std::string& archive, const Directory& directory);

}  // namespace karvonel
