// Opening an archive that comes from outside: the checks every reader of one makes before it
// reads a byte (a regular file, of a size an almanac can have, not held by a reader that is
// writing into it), and a reason in the user's words when one fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pc/dos_files.h"
#include "pc/pc.h"

namespace karvonel {

// Far above any almanac (the archive is about 7.5 MB), far below what could exhaust memory.
inline constexpr uint64_t kMaxArchiveBytes = uint64_t{64} * 1024 * 1024;

enum class ArchiveUse {
    // The reader: it writes its two generated pages into the archive and cuts it at the end,
    // so it holds the archive alone.
    kReader,
    // Export mode: opens it for reading and writing as the reader does, but only reads it; any
    // number of these may share it, never with a reader.
    kExport,
    // The tools and editions: reading only, shared like export mode.
    kReadOnly,
};

enum class ArchiveRefusal {
    kNone,
    kMissing,
    kNotRegular,
    kTooLarge,
    kReadOnly,
    kNoPermission,
    kLocked,
    kUnreadable,
};

struct CheckedArchive {
    // Open and locked as the use asks; empty when refused.
    std::optional<DosFile> file;
    // The reader or export mode asked for reading and writing, and the file cannot be written
    // (its permissions, a read-only mount) or was asked to be left alone: it is open for
    // reading only, and `reason` says why.
    bool read_only = false;
    ArchiveRefusal refusal = ArchiveRefusal::kNone;
    // One terminal line (UTF-8) saying what is wrong; empty when the file is open.
    std::string reason;
};

// The archive by its DOS name in the PC's current directory, checked and locked for `use`. An
// archive that cannot be written is opened for reading (`read_only`), as is every archive when
// `leave_unwritten` asks for it.
CheckedArchive OpenArchiveChecked(Pc& pc, std::string_view name, ArchiveUse use,
                                  bool leave_unwritten = false);

struct ArchiveBytes {
    std::string bytes;
    ArchiveRefusal refusal = ArchiveRefusal::kNone;
    std::string reason;
    bool ok() const { return refusal == ArchiveRefusal::kNone; }
};

// A whole archive named by a host path (a tool's argument) read into memory under a shared
// lock, with the same checks; nothing is read when one fails.
ArchiveBytes ReadArchiveFile(const std::filesystem::path& path);

}  // namespace karvonel
