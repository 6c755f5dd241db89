#include "archive/untouched_copy.h"
#include "platform/messages.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "archive/reader.h"
#include "platform/dos_files.h"
#include "platform/host.h"

namespace karvonel {
namespace {

constexpr size_t kCopyBlock = 1 << 16;

// Eight bytes at a time, multiplied and rotated: fast enough to run over the whole archive at
// start-up, and any change of a byte changes it.
uint64_t Mix(uint64_t hash, std::string_view bytes) {
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = ((hash ^ word) * kPrime);
        hash ^= hash >> 29;
    }
    for (; i < bytes.size(); ++i) {
        hash = (hash ^ static_cast<uint8_t>(bytes[i])) * kPrime;
        hash ^= hash >> 29;
    }
    return hash ^ bytes.size();
}

[[noreturn]] void Fail(FileOperation operation, int err) {
    throw IoError{DosErrorFromErrno(err, operation)};
}

void WriteAll(int fd, const uint8_t* data, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, data + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail(FileOperation::kWrite, n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
}

// Gives the finished temporary file the copy's name without replacing anything there: a
// rename that refuses to replace, or a hard link where the file system or the C library has
// no such rename. False when the name was taken meanwhile.
bool PutInPlace(const std::string& temp, const std::string& target) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) {
        ::unlink(temp.c_str());
        return false;
    }
#endif
    if (::link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    int err = errno;
    // A fresh file has one link, so "too many links" says the file system has none at all
    // (the browser's file system answers so).
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL || err == EMLINK) {
        // A file system without hard links either (FAT on a stick, the browser's folder in
        // memory, which only this program sees): a plain rename, after a last look that the
        // name is still free.
        struct stat there;
        if (::lstat(target.c_str(), &there) == 0) {
            ::unlink(temp.c_str());
            return false;
        }
        if (::rename(temp.c_str(), target.c_str()) == 0) return true;
        err = errno;
    }
    ::unlink(temp.c_str());
    if (err == EEXIST) return false;
    Fail(FileOperation::kCreate, err);
}

}  // namespace

uint64_t ArchiveDigest(std::string_view archive, const Directory& directory) {
    uint64_t hash = 0xCBF29CE484222325ull;
    size_t from = 0;
    for (const char* region : {"BOOKMARK.TXT", "SEARCH.TXT"}) {
        int n = FindEntry(directory, region);
        if (n == 0) continue;
        const size_t start =
            std::min(static_cast<size_t>(std::max(directory[n].offset, 0)), archive.size());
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

void KeepUntouchedCopy(Archive& archive) {
    UntouchedCopy& copy = archive.untouched;
    if (!copy.pending) return;
    copy.pending = false;
    const std::filesystem::path& source = copy.archive_path;
    const std::string name = source.filename().string();
    const std::string target = source.string() + kUntouchedSuffix;
    struct stat there;
    if (::lstat(target.c_str(), &there) == 0) {
        TerminalNoteLine(copy.host, Tr("{1} is there already; {2} is written without a new copy",
                                       {name + kUntouchedSuffix, name}));
        return;
    }
    std::filesystem::path folder = source.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / ("." + name + kUntouchedSuffix + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) Fail(FileOperation::kCreate, errno);
    std::vector<uint8_t> block(kCopyBlock);
    const uint64_t length = archive.file.Length();
    uint64_t copied = 0;
    try {
        archive.file.Seek(0);
        while (copied < length) {
            size_t got = archive.file.Read(block.data(), block.size());
            if (got == 0) break;
            WriteAll(fd, block.data(), got);
            copied += got;
        }
        // A file that ends sooner than it said would give a copy that only looks whole.
        if (copied != length) throw IoError{dos_error::kDiskReadError};
    } catch (const IoError&) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // The copy must be whole on the disk before it carries a name that says it is.
    if (::fchmod(fd, 0444) != 0 || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(FileOperation::kWrite, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Fail(FileOperation::kClose, err);
    }
    if (!PutInPlace(temp, target)) {
        TerminalNoteLine(copy.host, Tr("{1} is there already; {2} is written without a new copy",
                                       {name + kUntouchedSuffix, name}));
        return;
    }
    int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    TerminalNoteLine(copy.host,
                     Tr("before its first write into {1}, the reader kept an untouched copy of "
                        "it as {2}",
                        {name, name + kUntouchedSuffix}));
}

}  // namespace karvonel
