#include "archive/archive_file.h"
#include "platform/messages.h"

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
void Diagnose(const std::filesystem::path& path, bool for_writing, int dos_error,
              ArchiveRefusal& refusal, std::string& reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            refusal = ArchiveRefusal::kMissing;
            reason = Tr("{1} is not there", {Shown(path)});
            return;
        }
    } else if (!S_ISREG(st.st_mode)) {
        refusal = ArchiveRefusal::kNotRegular;
        reason = Tr("{1} is not a regular file", {Shown(path)});
        return;
    } else if (::access(path.c_str(), R_OK) != 0) {
        refusal = ArchiveRefusal::kNoPermission;
        reason = Tr("{1} cannot be read: permission denied", {Shown(path)});
        return;
    } else if (for_writing && (HasReadOnlyAttribute(path) || ::access(path.c_str(), W_OK) != 0)) {
        refusal = ArchiveRefusal::kReadOnly;
        reason =
            Tr("{1} is read-only: the reader writes its bookmarks and results pages into it "
               "(make it writable, for example with chmod u+w)",
               {Shown(path)});
        return;
    }
    refusal = ArchiveRefusal::kUnreadable;
    reason = Tr("{1} cannot be opened (DOS error {2})", {Shown(path), std::to_string(dos_error)});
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

CheckedArchive OpenArchiveChecked(Pc& pc, std::string_view name, ArchiveUse use) {
    CheckedArchive result;
    std::optional<std::filesystem::path> path = ResolveDosName(pc, name);
    if (!path) {
        result.refusal = ArchiveRefusal::kMissing;
        result.reason = Tr("{1} is not a file name", {name});
        return result;
    }
    const bool for_writing = use != ArchiveUse::kReadOnly;
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenExisting(
        pc, name, &error, for_writing ? FileAccess::kReadWrite : FileAccess::kRead);
    if (!file) {
        Diagnose(*path, for_writing, error, result.refusal, result.reason);
        return result;
    }
    const uint64_t size = file->Length();
    if (size > kMaxArchiveBytes) {
        result.refusal = ArchiveRefusal::kTooLarge;
        result.reason = TooLarge(*path, size);
        return result;
    }
    if (file->TryLock(use == ArchiveUse::kReader) == LockOutcome::kTakenElsewhere) {
        result.refusal = ArchiveRefusal::kLocked;
        result.reason = LockedReason(*path, use);
        return result;
    }
    result.file = std::move(file);
    return result;
}

ArchiveBytes ReadArchiveFile(const std::filesystem::path& path) {
    ArchiveBytes result;
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenPathForReading(path, &error);
    if (!file) {
        Diagnose(path, false, error, result.refusal, result.reason);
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
        if (got > kMaxArchiveBytes) {
            result.bytes.clear();
            result.refusal = ArchiveRefusal::kTooLarge;
            result.reason = TooLarge(path, got);
            return result;
        }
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
