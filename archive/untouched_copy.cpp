/*
 * Guards an almanac's original bytes by keeping a copy beside it and recognising that copy later.
 * ArchiveDigest hashes the archive around the bookmarks and results entries, so rewriting those
 * two does not change the result. FindUntouchedCopy compares the digests of the archive and the
 * file beside it, both cut by the same directory. KeepUntouchedCopy makes the copy once, while
 * `pending` is set, and must run before the first write into the archive.
 */
#include "archive/untouched_copy.h"
#include "pc/messages.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "archive/entries.h"
#include "archive/reader.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/replace_file.h"

namespace karvonel {
namespace {

constexpr size_t kCopyBlock = 1 << 16;

// Eight bytes at a time, multiplied and rotated: fast enough to run over the whole archive at
// start-up, and any change of a byte changes it.
uint64_t Mix(uint64_t hash, std::string_view bytes) {
    // Multiplying carries a change only towards the higher bits; the shift by 29 brings it back
    // down, so that later rounds spread it over the whole word.
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // Copied rather than read through a cast pointer, because a region may begin at an
        // unaligned address.
        std::memcpy(&word, bytes.data() + i, 8);
        hash = ((hash ^ word) * kPrime);
        hash ^= hash >> 29;
    }
    // Takes the bytes left over: 19 bytes are two words and then three single bytes.
    for (; i < bytes.size(); ++i) {
        hash = (hash ^ static_cast<uint8_t>(bytes[i])) * kPrime;
        hash ^= hash >> 29;
    }
    return hash ^ bytes.size();
}

[[noreturn]] void Fail(FileOperation operation, int err) {
    throw IoError{DosErrorFromErrno(err, operation)};
}

}  // namespace

uint64_t ArchiveDigest(std::string_view archive, const Directory& directory) {
    uint64_t hash = 0xCBF29CE484222325ull;
    size_t from = 0;
    // `from` is the first byte not yet dealt with. With bookmarks at 1000 (200 bytes) and results
    // at 5000, bytes 0 to 999 and 1200 to 4999 are hashed.
    for (const char* region : {kBookmarksEntry, kResultsEntry}) {
        int n = FindEntry(directory, region);
        if (n == 0) continue;
        // A negative offset counts as 0 and one behind the end as the end, so substr below cannot
        // throw for a directory that does not fit the bytes.
        const size_t start =
            std::min(static_cast<size_t>(std::max(directory[n].offset, 0)), archive.size());
        // A region that begins before the last one's end is passed over; start - from would wrap
        // to a huge count.
        if (start < from) continue;
        hash = Mix(hash, archive.substr(from, start - from));
        from =
            std::min(archive.size(), start + static_cast<size_t>(std::max(directory[n].size, 0)));
    }
    // Behind the search region lies only what a search wrote there.
    return hash;
}

bool IsDemoArchive(std::string_view archive, const Directory& compiled) {
    return ArchiveDigest(archive, compiled) == kDemoArchiveDigest;
}

UntouchedCopyFound FindUntouchedCopy(const std::filesystem::path& archive_path,
                                     std::string_view archive, const Directory& directory) {
    UntouchedCopyFound found;
    const std::string copy_name = archive_path.filename().string() + kUntouchedSuffix;
    const std::filesystem::path path = archive_path.string() + kUntouchedSuffix;
    struct stat st {};
    // lstat does not follow a link, so a symbolic link is seen as itself and refused below. Only
    // ENOENT means that there is no copy; any other failure is a problem to report.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            found.absent = true;
        } else {
            found.problem = Tr("{1} cannot be looked at ({2})", {copy_name, std::strerror(errno)});
        }
        return found;
    }
    if (S_ISLNK(st.st_mode)) {
        found.problem = Tr("{1} is a symbolic link, not an untouched copy", {copy_name});
    } else if (S_ISDIR(st.st_mode)) {
        found.problem = Tr("{1} is a folder, not an untouched copy", {copy_name});
    } else if (!S_ISREG(st.st_mode)) {
        found.problem = Tr("{1} is not a regular file (a FIFO or a device), not an untouched copy",
                           {copy_name});
    }
    // The kind of file is settled before opening, since opening a FIFO to read can wait for a
    // writer.
    if (!found.problem.empty()) return found;
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenPathForReading(path, &error);
    std::string bytes;
    try {
        if (file) {
            // At most 2^27 bytes (128 MiB) are asked for, whatever length the file gives; the
            // second resize drops what the read did not deliver.
            bytes.resize(static_cast<size_t>(std::min<uint64_t>(file->Length(), 1u << 27)));
            bytes.resize(file->Read(bytes.data(), bytes.size()));
        }
    } catch (const IoError&) {
        // A failed read ends like a failed open, in the same message below.
        file.reset();
    }
    if (!file) {
        found.problem =
            Tr("{1} cannot be read, so it is no untouched copy that can be trusted", {copy_name});
        return found;
    }
    if (ArchiveDigest(bytes, directory) != ArchiveDigest(archive, directory)) {
        found.problem =
            Tr("{1} does not hold this almanac's bytes: it is another file, not its "
               "untouched copy",
               {copy_name});
        return found;
    }
    found.whole = true;
    return found;
}

void KeepUntouchedCopy(Archive& archive) {
    UntouchedCopy& copy = archive.untouched;
    if (!copy.pending) return;
    // Cleared before any work, so later calls return at once.
    copy.pending = false;
    const std::filesystem::path& source = copy.archive_path;
    const std::string name = source.filename().string();
    const std::string target = source.string() + kUntouchedSuffix;
    struct stat there;
    // A dangling link counts as taken too, as lstat looks at the name itself.
    if (::lstat(target.c_str(), &there) == 0) {
        TerminalNoteLine(copy.host, Tr("{1} is there already; {2} is written without a new copy",
                                       {name + kUntouchedSuffix, name}));
        return;
    }
    std::filesystem::path folder = source.parent_path();
    // A bare file name has an empty parent path; the copy then goes into the current folder.
    if (folder.empty()) folder = ".";
    // Made under a temporary name and given its own only when whole, never over a file that
    // took the name meanwhile.
    ReplacingFile out;
    if (int err = out.Begin(folder, name + kUntouchedSuffix, Placement::kNew); err != 0) {
        Fail(FileOperation::kCreate, err);
    }
    std::vector<uint8_t> block(kCopyBlock);
    const uint64_t length = archive.file.Length();
    uint64_t copied = 0;
    // The copying leaves the archive's position at its end, so whoever writes next must seek
    // first.
    archive.file.Seek(0);
    while (copied < length) {
        size_t got = archive.file.Read(block.data(), block.size());
        // Stops at an early end of file instead of looping for ever; the length check below then
        // turns it into an error.
        if (got == 0) break;
        if (int err = out.Write(block.data(), got); err != 0) Fail(FileOperation::kWrite, err);
        copied += got;
    }
    // A file that ends sooner than it said would give a copy that only looks whole.
    if (copied != length) throw IoError{dos_error::kDiskReadError};
    // Made read-only through the descriptor before Commit, so the copy is already protected when
    // it gets its name.
    if (::fchmod(out.fd(), 0444) != 0) Fail(FileOperation::kWrite, errno);
    // The name was taken after the lstat above; that is no error, and the outcome is the same as
    // finding it there at first.
    if (int err = out.Commit(); err == EEXIST) {
        TerminalNoteLine(copy.host, Tr("{1} is there already; {2} is written without a new copy",
                                       {name + kUntouchedSuffix, name}));
        return;
    } else if (err != 0) {
        Fail(FileOperation::kCreate, err);
    }
    TerminalNoteLine(copy.host,
                     Tr("before its first write into {1}, the reader kept an untouched copy of "
                        "it as {2}",
                        {name, name + kUntouchedSuffix}));
}

}  // namespace karvonel
