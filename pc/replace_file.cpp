#include "pc/replace_file.h"
#include "pc/messages.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace karvonel {
namespace {

namespace fs = std::filesystem;

std::string Shown(std::string_view name) { return std::string(name); }

// Six letters or digits that no other temporary name of this process had, and unlikely to be
// another process's: a counter and the clock, mixed.
std::string UniqueSuffix() {
    static std::atomic<uint64_t> counter{0};
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t x = (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(now.tv_sec) ^
                 (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += kLetters[x % 62];
        x /= 62;
    }
    return suffix;
}

// Gives `from` the name `to` without replacing anything there: a rename that refuses to
// replace, or a hard link where the file system or the C library has no such rename. EEXIST
// when the name was taken meanwhile; `from` is gone afterwards either way.
int PutInPlaceNew(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) {
        ::unlink(from.c_str());
        return EEXIST;
    }
#endif
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    int err = errno;
    // A fresh file has one link, so "too many links" says the file system has none at all
    // (the browser's file system answers so).
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL || err == EMLINK) {
        // A file system without hard links either (FAT on a stick, the browser's folder in
        // memory): a plain rename, after a last look that the name is still free.
        struct stat there {};
        if (::lstat(to.c_str(), &there) == 0) {
            ::unlink(from.c_str());
            return EEXIST;
        }
        if (::rename(from.c_str(), to.c_str()) == 0) return 0;
        err = errno;
    }
    ::unlink(from.c_str());
    return err;
}

// The process id written into a temporary name of ours, or 0 when the name holds none.
pid_t WriterOf(std::string_view file_name) {
    std::string_view rest = file_name.substr(std::strlen(kTemporaryPrefix));
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos) return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

}  // namespace

int CheckTarget(const fs::path& folder, std::string_view name, std::string& problem, mode_t* mode) {
    problem.clear();
    if (mode) *mode = 0;
    const fs::path path = folder / std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return 0;
        return errno;
    }
    if (S_ISLNK(st.st_mode)) {
        problem = Tr("{1} is a symbolic link: no file is written through a link", {Shown(name)});
        return ELOOP;
    }
    if (S_ISDIR(st.st_mode)) {
        problem = Tr("{1} is in the way: it is a folder, not a file", {Shown(name)});
        return EISDIR;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = Tr("{1} is in the way: it is not a regular file", {Shown(name)});
        return EINVAL;
    }
    if (mode) *mode = st.st_mode & 0777;
    return 0;
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : fd_(other.fd_),
      folder_(std::move(other.folder_)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)),
      name_(std::move(other.name_)),
      placement_(other.placement_),
      device_(other.device_),
      inode_(other.inode_),
      problem_(std::move(other.problem_)) {
    other.fd_ = -1;
    other.temporary_.clear();
}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        fd_ = other.fd_;
        folder_ = std::move(other.folder_);
        temporary_ = std::move(other.temporary_);
        target_ = std::move(other.target_);
        name_ = std::move(other.name_);
        placement_ = other.placement_;
        device_ = other.device_;
        inode_ = other.inode_;
        problem_ = std::move(other.problem_);
        other.fd_ = -1;
        other.temporary_.clear();
    }
    return *this;
}

ReplacingFile::~ReplacingFile() { Discard(); }

int ReplacingFile::Begin(const fs::path& folder, std::string_view name, Placement placement,
                         std::string_view temporary_name) {
    Discard();
    problem_.clear();
    folder_ = folder.empty() ? fs::path(".") : folder;
    name_ = std::string(name);
    placement_ = placement;
    target_ = folder_ / name_;
    mode_t old_mode = 0;
    if (int err = CheckTarget(folder_, name, problem_, &old_mode); err != 0) return err;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary(temporary_name);
        if (temporary.empty()) {
            temporary =
                std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + UniqueSuffix();
        }
        const fs::path path = folder_ / temporary;
        // O_EXCL makes a new file or nothing: never a link followed, never a FIFO, a device or
        // a file that was there before.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST && temporary_name.empty()) continue;
            int err = errno;
            if (err == EEXIST) problem_ = Tr("{1} is in the way", {temporary});
            return err;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            int err = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return err;
        }
        // A replacement keeps the permissions the owner gave the old file.
        if (old_mode != 0) ::fchmod(fd, old_mode);
        fd_ = fd;
        temporary_ = path;
        device_ = st.st_dev;
        inode_ = st.st_ino;
        return 0;
    }
    return EEXIST;
}

int ReplacingFile::Write(const void* bytes, size_t count) {
    if (fd_ < 0) return EBADF;
    const auto* in = static_cast<const unsigned char*>(bytes);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

int ReplacingFile::Commit() {
    if (fd_ < 0) return EBADF;
    // The bytes must be on the disk before the name says the file is there.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        int err = errno;
        Discard();
        return err;
    }
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        int err = errno;
        Discard();
        return err;
    }
    // Something may have taken the name since Begin looked.
    if (int err = CheckTarget(folder_, name_, problem_); err != 0) {
        Discard();
        return err;
    }
    int err = 0;
    if (placement_ == Placement::kNew) {
        err = PutInPlaceNew(temporary_, target_);
    } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        err = errno;
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
    if (err == 0) SyncFolder(folder_);
    return err;
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (temporary_.empty()) return;
    // Only the file made here: whatever else came to stand under the name is not ours.
    struct stat st {};
    if (::lstat(temporary_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device_ &&
        st.st_ino == inode_) {
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
}

std::string ReplaceFile(const fs::path& folder, std::string_view name, std::string_view bytes,
                        Placement placement) {
    ReplacingFile file;
    const fs::path shown = (folder.empty() ? fs::path(".") : folder) / std::string(name);
    auto failed = [&](int err) {
        if (!file.Problem().empty()) return file.Problem();
        return shown.string() + ": " + std::strerror(err);
    };
    if (int err = file.Begin(folder, name, placement); err != 0) return failed(err);
    if (int err = file.Write(bytes.data(), bytes.size()); err != 0) return failed(err);
    if (int err = file.Commit(); err != 0) return failed(err);
    return {};
}

bool IsTemporaryName(std::string_view file_name) {
    return file_name.substr(0, std::strlen(kTemporaryPrefix)) == kTemporaryPrefix;
}

std::vector<std::string> RemoveLeftoverTemporaries(const fs::path& folder,
                                                   const std::vector<std::string>& extra_prefixes) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file_name = it->path().filename().string();
        bool leftover = false;
        if (IsTemporaryName(file_name)) {
            const pid_t writer = WriterOf(file_name);
            // A process that is still there may be writing it now; only a dead one's is left
            // over. (A process of another user answers EPERM: it is there.)
            leftover =
                writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
        } else {
            for (const std::string& prefix : extra_prefixes) {
                // The older names end in mkstemp's six characters.
                if (file_name.size() == prefix.size() + 6 && file_name.rfind(prefix, 0) == 0) {
                    leftover = true;
                }
            }
        }
        if (!leftover) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(file_name);
    }
    return removed;
}

bool FolderWritable(const fs::path& folder) {
    const fs::path path = folder.empty() ? fs::path(".") : folder;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace karvonel
