#include "archive/untouched_copy.h"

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
#include "platform/replace_file.h"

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
        TerminalNoteLine(copy.host, name + kUntouchedSuffix + " is there already; " + name +
                                        " is written without a new copy");
        return;
    }
    std::filesystem::path folder = source.parent_path();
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
    archive.file.Seek(0);
    while (copied < length) {
        size_t got = archive.file.Read(block.data(), block.size());
        if (got == 0) break;
        if (int err = out.Write(block.data(), got); err != 0) Fail(FileOperation::kWrite, err);
        copied += got;
    }
    // A file that ends sooner than it said would give a copy that only looks whole.
    if (copied != length) throw IoError{dos_error::kDiskReadError};
    if (::fchmod(out.fd(), 0444) != 0) Fail(FileOperation::kWrite, errno);
    if (int err = out.Commit(); err == EEXIST) {
        TerminalNoteLine(copy.host, name + kUntouchedSuffix + " is there already; " + name +
                                        " is written without a new copy");
        return;
    } else if (err != 0) {
        Fail(FileOperation::kCreate, err);
    }
    TerminalNoteLine(copy.host, "before its first write into " + name +
                                    ", the reader kept an untouched copy of it as " + name +
                                    kUntouchedSuffix);
}

}  // namespace karvonel
