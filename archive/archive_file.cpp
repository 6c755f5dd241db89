/*
 * Opens an archive either by DOS name, for a run that goes on using the file, or by host path, for
 * a caller that only wants its bytes. Both ways open first, then hold the length against
 * kMaxArchiveBytes, then take the lock, and stop at the first step that refuses. Diagnose looks at
 * the name only after an open has failed, so the open itself decides and stat and access merely
 * supply the reason.
 */
#include "archive/archive_file.h"
#include "pc/messages.h"

#include <sys/stat.h>
#include <unistd.h>

namespace karvonel {
namespace {

std::string Shown(const std::filesystem::path& path) { return path.string(); }

std::string TooLarge(const std::filesystem::path& path, uint64_t size) {
    return Tr("{1} is {2} bytes long, more than an almanac can be (64 MiB at most): not read",
              {Shown(path), std::to_string(size)});
}

// Why an archive could not be opened, from what stands under its name.
void Diagnose(const std::filesystem::path& path, ArchiveUse use, int dos_code,
              ArchiveRefusal& refusal, std::string& reason) {
    // True for the reader and for export mode. A caller that passes kReadOnly can therefore never
    // get kReadOnly back as the refusal.
    const bool for_writing = use != ArchiveUse::kReadOnly;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Other stat failures, such as a folder on the way that may not be searched, fall through
        // to the general reason at the end.
        if (errno == ENOENT) {
            refusal = ArchiveRefusal::kMissing;
            reason = Tr("{1} is not there", {Shown(path)});
            return;
        }
    } else if (!S_ISREG(st.st_mode)) {
        // Tested before the permissions, so that a folder is reported as one even if it could not
        // be read either.
        refusal = ArchiveRefusal::kNotRegular;
        reason = Tr("{1} is not a regular file", {Shown(path)});
        return;
    } else if (::access(path.c_str(), R_OK) != 0) {
        refusal = ArchiveRefusal::kNoPermission;
        reason = Tr("{1} cannot be read: permission denied", {Shown(path)});
        return;
    } else if (for_writing && (HasReadOnlyAttribute(path) || ::access(path.c_str(), W_OK) != 0 ||
                               dos_code == dos_error::kAccessDenied)) {
        // Its permissions, a read-only mount, or the system refusing to open it for writing
        // for another reason (an immutable file): it can be read, not written.
        refusal = ArchiveRefusal::kReadOnly;
        // Each mode says why it wants to write.
        reason = use == ArchiveUse::kExport
                     ? Tr("{1} is read-only: export mode opens the archive for writing, as the "
                          "reader does (make it writable, for example with chmod u+w)",
                          {Shown(path)})
                     : Tr("{1} is read-only: the reader writes its bookmarks and results pages "
                          "into it (make it writable, for example with chmod u+w)",
                          {Shown(path)});
        return;
    }
    // Nothing found under the name explains the failure, so the DOS code is the only clue left to
    // pass on.
    refusal = ArchiveRefusal::kUnreadable;
    reason = Tr("{1} cannot be opened (DOS error {2})", {Shown(path), std::to_string(dos_code)});
}

std::string LockedReason(const std::filesystem::path& path, ArchiveUse use) {
    if (use != ArchiveUse::kReadOnly) {
        return Tr(
            "{1} is open in another reader: one almanac serves one reader at a time (end "
            "the other one first)",
            {Shown(path)});
    }
    return Tr("{1} is open in a reader, which writes into it: try again once the reader has ended",
              {Shown(path)});
}

}  // namespace

// Tries the access that the use asks for and falls back to reading when Diagnose puts the failure
// down to writing alone. `file` stays local until every check has passed, so a refused result
// never holds an open file. `read_only` may already be set when a later check refuses, so callers
// have to look at `refusal` first.
CheckedArchive OpenArchiveChecked(Pc& pc, std::string_view name, ArchiveUse use,
                                  bool leave_unwritten) {
    CheckedArchive result;
    std::optional<std::filesystem::path> path = ResolveDosName(pc, name);
    if (!path) {
        result.refusal = ArchiveRefusal::kMissing;
        result.reason = Tr("{1} is not a file name", {name});
        return result;
    }
    const bool for_writing = use != ArchiveUse::kReadOnly && !leave_unwritten;
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenExisting(
        pc, name, &error, for_writing ? FileAccess::kReadWrite : FileAccess::kRead);
    if (!file) {
        Diagnose(*path, use, error, result.refusal, result.reason);
        // Every other refusal is final; only a file that can still be read gets a second attempt.
        if (result.refusal != ArchiveRefusal::kReadOnly) return result;
        // An almanac that cannot be written (a CD, an image, a file made read-only) is read
        // as it is.
        result.refusal = ArchiveRefusal::kNone;
        file = DosFile::OpenExisting(pc, name, &error, FileAccess::kRead);
        if (!file) {
            // Asking as kReadOnly keeps the answer from being kReadOnly again, so this second
            // failure gets a reason of its own.
            Diagnose(*path, ArchiveUse::kReadOnly, error, result.refusal, result.reason);
            return result;
        }
        result.read_only = true;
        result.reason = Tr("{1} cannot be written: it is read as it is", {Shown(*path)});
    } else if (leave_unwritten && use != ArchiveUse::kReadOnly) {
        result.read_only = true;
        result.reason = Tr("{1} is read as it is (--read-only)", {Shown(*path)});
    }
    const uint64_t size = file->Length();
    // A file of exactly 67108864 bytes passes; one byte more is refused.
    if (size > kMaxArchiveBytes) {
        result.refusal = ArchiveRefusal::kTooLarge;
        result.reason = TooLarge(*path, size);
        return result;
    }
    // Only the reader asks for the lock alone; the other uses share it. Only kTakenElsewhere
    // refuses, and any other outcome lets the run go on.
    if (file->TryLock(use == ArchiveUse::kReader) == LockOutcome::kTakenElsewhere) {
        result.refusal = ArchiveRefusal::kLocked;
        result.reason = LockedReason(*path, use);
        return result;
    }
    // The line survives only where it explains why the file is open for reading alone.
    if (!result.read_only) result.reason.clear();
    result.file = std::move(file);
    return result;
}

// Everything after the open stands in one try block, so an IoError from the length, the lock or
// the read becomes a refusal instead of reaching the caller. The bytes are empty whenever a
// refusal is set.
ArchiveBytes ReadArchiveFile(const std::filesystem::path& path) {
    ArchiveBytes result;
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenPathForReading(path, &error);
    if (!file) {
        Diagnose(path, ArchiveUse::kReadOnly, error, result.refusal, result.reason);
        return result;
    }
    try {
        const uint64_t size = file->Length();
        if (size > kMaxArchiveBytes) {
            result.refusal = ArchiveRefusal::kTooLarge;
            result.reason = TooLarge(path, size);
            return result;
        }
        if (file->TryLock(false) == LockOutcome::kTakenElsewhere) {
            result.refusal = ArchiveRefusal::kLocked;
            result.reason = LockedReason(path, ArchiveUse::kReadOnly);
            return result;
        }
        // The length was looked at before; a file that grows meanwhile is still read no
        // further than the bound.
        result.bytes.resize(static_cast<size_t>(size) + 1);
        size_t got = file->Read(result.bytes.data(), result.bytes.size());
        // The buffer holds one byte more than the length seen, so this is reached only by a file
        // that was exactly at the limit and grew before the read.
        if (got > kMaxArchiveBytes) {
            result.bytes.clear();
            result.refusal = ArchiveRefusal::kTooLarge;
            result.reason = TooLarge(path, got);
            return result;
        }
        // Drops the spare byte, and more if the file became shorter: with a length of 100 the
        // buffer has 101 bytes, and a read of 100 leaves 100.
        result.bytes.resize(got);
    } catch (const IoError& failure) {
        result.bytes.clear();
        result.refusal = ArchiveRefusal::kUnreadable;
        result.reason = Tr("{1} cannot be read (DOS error {2})",
                           {Shown(path), std::to_string(failure.dos_code)});
    }
    return result;
}

}  // namespace karvonel
