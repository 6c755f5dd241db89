// The reader writes into its archive (the bookmarks and results pages, the cut behind the
// search region at the end). An owner's KARVONEL.DAT may be their only copy, so before the
// first of those writes the file is copied, untouched, to KARVONEL.DAT.orig beside it (the
// archive's own name with ".orig"): once, never over an existing file, and complete or not
// at all. The demo almanac the build makes needs no such copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "archive/directory.h"

namespace karvonel {

class Host;
struct Archive;

inline constexpr char kUntouchedSuffix[] = ".orig";

struct UntouchedCopy {
    // Set at start-up for an archive that is not the demo, cleared once the copy is made or
    // found to be there already.
    bool pending = false;
    std::filesystem::path archive_path;  // the archive as found on the host
    Host* host = nullptr;                // where the line about the copy goes
};

// A digest of the archive's bytes outside the two regions the reader writes (and so the same
// before and after any run), laid out by `directory`.
uint64_t ArchiveDigest(std::string_view archive, const Directory& directory);
// The digest of the demo almanac the build makes, laid out by the default compiled directory.
// Pinned like the demo's checksum in the tests: a change of the demo content changes both.
inline constexpr uint64_t kDemoArchiveDigest = 0x26e1f330a64667ccull;
// The demo almanac: the compiled directory describes it and its bytes are the demo's.
bool IsDemoArchive(std::string_view archive, const Directory& compiled);

// What stands beside the archive under the untouched copy's name.
struct UntouchedCopyFound {
    // Nothing: the copy is still to be made.
    bool absent = false;
    // A regular file (not a link) that holds the archive's bytes outside the two regions.
    bool whole = false;
    // Otherwise, what it is, in words (UTF-8): a link, a FIFO, a folder, another file.
    std::string problem;
};
// Looks at KARVONEL.DAT.orig beside `archive_path` (no link followed, nothing but a regular
// file opened) and compares it with `archive`, the archive's bytes laid out by `directory`.
UntouchedCopyFound FindUntouchedCopy(const std::filesystem::path& archive_path,
                                     std::string_view archive, const Directory& directory);

// Called before every write into the archive: makes the copy when one is pending. A copy
// that cannot be completed ends the program as any unexpected I/O failure does (the runtime's
// error report, the DOS error number as the exit code) before anything is written.
void KeepUntouchedCopy(Archive& archive);

}  // namespace karvonel
