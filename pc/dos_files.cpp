#include "pc/dos_files.h"
#include "pc/messages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include <cstdio>
#include <cstring>
#include <system_error>

namespace karvonel {

int DosErrorFromErrno(int err, FileOperation operation) {
    switch (err) {
        case ENOENT: return dos_error::kFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return dos_error::kPathNotFound;
        case EMFILE:
        case ENFILE: return dos_error::kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return dos_error::kAccessDenied;
        case EBADF: return dos_error::kInvalidHandle;
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return dos_error::kDiskWriteError;
        default: break;
    }
    switch (operation) {
        case FileOperation::kRead:
        case FileOperation::kSeek: return dos_error::kDiskReadError;
        case FileOperation::kOpen: return dos_error::kFileNotFound;
        case FileOperation::kClose: return dos_error::kFileNotOpen;
        default: return dos_error::kDiskWriteError;
    }
}

std::string IoErrorMessage(int dos_code) {
    const char* what = "I/O error";
    switch (dos_code) {
        case dos_error::kFileNotFound: what = "file not found"; break;
        case dos_error::kPathNotFound: what = "path not found"; break;
        case dos_error::kTooManyOpenFiles: what = "too many open files"; break;
        case dos_error::kAccessDenied: what = "file access denied"; break;
        case dos_error::kInvalidHandle: what = "invalid file handle"; break;
        case dos_error::kDiskReadError: what = "disk read error"; break;
        case dos_error::kDiskWriteError: what = "disk write error"; break;
        case dos_error::kFileNotOpen: what = "file not open"; break;
        default: break;
    }
    return "Runtime error " + std::to_string(dos_code) + ": " + what;
}

std::optional<std::filesystem::path> ResolveDosName(const Pc& pc, std::string_view name) {
    return ResolveDosName(pc.current_directory, name);
}

std::optional<std::filesystem::path> ResolveDosName(const std::filesystem::path& dir,
                                                    std::string_view name) {
    // Names come from the archive's pages too: only a plain name in the current directory is
    // a DOS file name here, never a path.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\:") != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::filesystem::path exact = dir / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    auto lower = [](std::string s) {
        for (char& c : s) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return s;
    };
    const std::string wanted = lower(std::string(name));
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == wanted) return it->path();
    }
    return exact;
}

const std::filesystem::path& OutputFolder(const Pc& pc) {
    return pc.output_directory.empty() ? pc.current_directory : pc.output_directory;
}

std::optional<std::filesystem::path> ResolveOutputName(const Pc& pc, std::string_view name) {
    return ResolveDosName(OutputFolder(pc), name);
}

bool HasReadOnlyAttribute(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

namespace {

// A symbolic link (its target may lie anywhere) or anything but a regular file under a name
// the program writes is never written through or replaced.
void RefuseAnythingButAFile(const struct stat& st, std::string_view name) {
    if (S_ISLNK(st.st_mode)) {
        throw IoError{
            dos_error::kAccessDenied,
            Tr("{1} is a symbolic link: the reader writes no file through a link", {name})};
    }
    if (!S_ISREG(st.st_mode)) {
        throw IoError{dos_error::kAccessDenied,
                      Tr("{1} is in the way: it is not a regular file", {name})};
    }
}

// What may not be replaced or written: a symbolic link (its target may lie anywhere), anything
// but a regular file, a file with the read-only attribute or one the user may not write. The
// status of what stands there, when something does.
std::optional<struct stat> RefuseUnwritable(const std::filesystem::path& path,
                                            std::string_view name) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw IoError{DosErrorFromErrno(errno, FileOperation::kCreate), {}};
    }
    RefuseAnythingButAFile(st, name);
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        throw IoError{dos_error::kAccessDenied, Tr("{1} is read-only", {name})};
    }
    return st;
}

// Opens with O_NONBLOCK, so that a FIFO or a device under a DOS name cannot hold the program
// up in the open, then makes sure it is a regular file and takes the flag off again.
int OpenRegular(const std::filesystem::path& path, int flags, mode_t mode, int* error,
                FileOperation operation) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) {
        *error = (errno == ELOOP && (flags & O_NOFOLLOW)) ? dos_error::kAccessDenied
                                                          : DosErrorFromErrno(errno, operation);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = dos_error::kAccessDenied;
        return -1;
    }
    int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

}  // namespace

void DosRename(const Pc& pc, std::string_view from, std::string_view to) {
    std::optional<std::filesystem::path> source = ResolveOutputName(pc, from);
    std::optional<std::filesystem::path> target = ResolveOutputName(pc, to);
    if (!source || !target) throw IoError{dos_error::kPathNotFound, {}};
    RefuseUnwritable(*target, to);
    if (::rename(source->c_str(), target->c_str()) != 0) {
        throw IoError{DosErrorFromErrno(errno, FileOperation::kCreate), {}};
    }
    SyncFolder(target->parent_path());
}

std::optional<FileIdentity> DosNameIdentity(const Pc& pc, std::string_view name) {
    std::optional<std::filesystem::path> path = ResolveOutputName(pc, name);
    struct stat st {};
    if (!path || ::lstat(path->c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

void DosRemoveQuietly(const Pc& pc, std::string_view name) {
    if (std::optional<std::filesystem::path> path = ResolveOutputName(pc, name)) {
        // Only a file: a link or a directory under the name is not the reader's to delete.
        struct stat st {};
        if (::lstat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        ::unlink(path->c_str());
    }
}

DosFile::DosFile(DosFile&& other) noexcept
    : fd_(other.fd_),
      disk_(other.disk_),
      name_(std::move(other.name_)),
      replacing_(std::move(other.replacing_)),
      memory_(std::move(other.memory_)),
      reading_ahead_(other.reading_ahead_),
      ahead_(std::move(other.ahead_)),
      ahead_capacity_(other.ahead_capacity_),
      ahead_at_(other.ahead_at_),
      ahead_end_(other.ahead_end_),
      ahead_left_(other.ahead_left_) {
    other.fd_ = -1;
    other.reading_ahead_ = false;
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this != &other) {
        Discard();
        fd_ = other.fd_;
        disk_ = other.disk_;
        name_ = std::move(other.name_);
        replacing_ = std::move(other.replacing_);
        memory_ = std::move(other.memory_);
        reading_ahead_ = other.reading_ahead_;
        ahead_ = std::move(other.ahead_);
        ahead_capacity_ = other.ahead_capacity_;
        ahead_at_ = other.ahead_at_;
        ahead_end_ = other.ahead_end_;
        ahead_left_ = other.ahead_left_;
        other.fd_ = -1;
        other.reading_ahead_ = false;
    }
    return *this;
}

DosFile::~DosFile() { Discard(); }

std::optional<DosFile> DosFile::OpenExisting(Pc& pc, std::string_view name, int* error,
                                             FileAccess access) {
    return OpenExistingIn(pc, pc.current_directory, name, error, access);
}

std::optional<DosFile> DosFile::OpenExistingIn(Pc& pc, const std::filesystem::path& folder,
                                               std::string_view name, int* error,
                                               FileAccess access) {
    int ignored = 0;
    if (!error) error = &ignored;
    std::optional<std::filesystem::path> path = ResolveDosName(folder, name);
    if (!path) {
        *error = dos_error::kPathNotFound;
        return std::nullopt;
    }
    const bool write = access == FileAccess::kReadWrite;
    int fd = OpenRegular(*path, write ? O_RDWR : O_RDONLY, 0, error, FileOperation::kOpen);
    if (fd < 0) return std::nullopt;
    if (write && HasReadOnlyAttribute(*path)) {
        ::close(fd);
        *error = dos_error::kAccessDenied;
        return std::nullopt;
    }
    return DosFile(fd, &pc.disk, std::string(name));
}

std::optional<DosFile> DosFile::OpenPathForReading(const std::filesystem::path& path, int* error) {
    int ignored = 0;
    if (!error) error = &ignored;
    int fd = OpenRegular(path, O_RDONLY, 0, error, FileOperation::kOpen);
    if (fd < 0) return std::nullopt;
    return DosFile(fd, nullptr, path.filename().string());
}

DosFile DosFile::Create(Pc& pc, std::string_view name) {
    std::optional<std::filesystem::path> path = ResolveOutputName(pc, name);
    if (!path) throw IoError{dos_error::kPathNotFound, {}};
    RefuseUnwritable(*path, name);
    // The file is made beside the old one and renamed over it at Close: other names of the
    // old file (hard links, which may lie outside the folder) keep its bytes, and a failure
    // half way leaves it whole.
    auto replacing = std::make_unique<ReplacingFile>();
    if (int err = replacing->Begin(path->parent_path(), path->filename().string()); err != 0) {
        const bool in_the_way = err == ELOOP || err == EISDIR || err == EINVAL;
        throw IoError{
            in_the_way ? dos_error::kAccessDenied : DosErrorFromErrno(err, FileOperation::kCreate),
            replacing->Problem()};
    }
    return DosFile(std::move(replacing), &pc.disk, std::string(name));
}

DosFile DosFile::CreateNew(Pc& pc, std::string_view name) {
    std::optional<std::filesystem::path> path = ResolveOutputName(pc, name);
    if (!path) throw IoError{dos_error::kPathNotFound, {}};
    struct stat st {};
    if (::lstat(path->c_str(), &st) == 0) {
        RefuseAnythingButAFile(st, name);
        ::unlink(path->c_str());
    }
    int error = 0;
    int fd = OpenRegular(*path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0644, &error,
                         FileOperation::kCreate);
    if (fd < 0) {
        // Something took the name between the look and the open.
        throw IoError{error == dos_error::kFileNotFound ? dos_error::kAccessDenied : error, {}};
    }
    return DosFile(fd, &pc.disk, std::string(name));
}

LockOutcome DosFile::TryLock(bool exclusive) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen, {}};
    for (;;) {
        if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return LockOutcome::kHeld;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return LockOutcome::kTakenElsewhere;
        return LockOutcome::kUnsupported;
    }
}

namespace {

// Whether writing `count` bytes at the file's position makes it longer.
bool WriteExtends(int fd, size_t count) {
    struct stat st {};
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    return here < 0 || ::fstat(fd, &st) != 0 || here + static_cast<off_t>(count) > st.st_size;
}

// The disk's verdict on the next read or write (a cut is a write of no bytes): go on, fail at
// once, or fail after half.
DiskFaults::Kind NextFault(DiskFaults* disk, bool write, int fd, size_t count,
                           const std::string& name) {
    if (!disk) return DiskFaults::Kind::kNone;
    uint64_t& number = write ? disk->writes : disk->reads;
    ++number;
    const bool extends = write && (disk->record || disk->full_from) && WriteExtends(fd, count);
    if (disk->record) {
        (write ? disk->write_files : disk->read_files).push_back(name);
        if (write) disk->write_extends.push_back(extends);
    }
    if (write && disk->full_from && number >= disk->full_from && extends) {
        return DiskFaults::Kind::kFail;
    }
    if (number != (write ? disk->fail_write : disk->fail_read)) return DiskFaults::Kind::kNone;
    return write ? disk->write_kind : disk->read_kind;
}

}  // namespace

namespace {
// The most one fetch of a read-ahead takes: a picture's whole stream, or a good part of the
// intro, in one system call.
constexpr size_t kReadAheadMost = size_t{128} * 1024;
}  // namespace

size_t DosFile::ReadFromSystem(unsigned char* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError{DosErrorFromErrno(errno, FileOperation::kRead)};
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t DosFile::Read(void* buffer, size_t count) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    const DiskFaults::Kind fault = NextFault(disk_, false, fd_, count, name_);
    if (fault == DiskFaults::Kind::kFail) {
        throw IoError{DosErrorFromErrno(EIO, FileOperation::kRead)};
    }
    const size_t wanted = fault == DiskFaults::Kind::kShort ? count / 2 : count;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    if (memory_) {
        done = ReadWithChanges(out, wanted);
    } else if (!reading_ahead_) {
        done = ReadFromSystem(out, wanted);
    } else {
        while (done < wanted) {
            if (ahead_at_ == ahead_end_) {
                // What this read still wants and the rest of what was announced, in one
                // fetch of at most kReadAheadMost bytes; a read longer than that goes
                // straight to the system.
                const size_t rest = wanted - done;
                if (rest >= kReadAheadMost) {
                    done += ReadFromSystem(out + done, rest);
                    ahead_left_ -= std::min<uint64_t>(ahead_left_, rest);
                    break;
                }
                const size_t fetch = static_cast<size_t>(
                    std::min<uint64_t>(std::max<uint64_t>(rest, ahead_left_), kReadAheadMost));
                if (ahead_capacity_ < fetch) {
                    // Left unset: every byte served is read into it first. (Not
                    // make_unique_for_overwrite, which the web build's library lacks.)
                    ahead_.reset(new unsigned char[fetch]);
                    ahead_capacity_ = fetch;
                }
                ahead_at_ = ahead_end_ = 0;
                ahead_end_ = ReadFromSystem(ahead_.get(), fetch);
                ahead_left_ -= std::min<uint64_t>(ahead_left_, ahead_end_);
                // The end of the file.
                if (ahead_end_ == 0) break;
            }
            const size_t n = std::min(wanted - done, ahead_end_ - ahead_at_);
            std::memcpy(out + done, ahead_.get() + ahead_at_, n);
            ahead_at_ += n;
            done += n;
        }
    }
    // A bad sector part of the way: what came is in the buffer, the read still failed.
    if (fault == DiskFaults::Kind::kShort) {
        throw IoError{DosErrorFromErrno(EIO, FileOperation::kRead)};
    }
    return done;
}

void DosFile::ReadAhead(uint64_t bytes) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    EndReadAhead();
    // Each read goes to its place on the disk and under the changes anyway.
    if (memory_) return;
    reading_ahead_ = true;
    ahead_left_ = bytes;
}

void DosFile::EndReadAhead() {
    if (!reading_ahead_) return;
    reading_ahead_ = false;
    const size_t unread = ahead_end_ - ahead_at_;
    ahead_at_ = ahead_end_ = 0;
    ahead_left_ = 0;
    if (unread > 0 && ::lseek(fd_, -static_cast<off_t>(unread), SEEK_CUR) < 0) {
        throw IoError{DosErrorFromErrno(errno, FileOperation::kSeek)};
    }
}

void DosFile::Write(const void* buffer, size_t count) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    EndReadAhead();
    if (memory_) {
        memory_->Put(memory_->position, static_cast<const unsigned char*>(buffer), count);
        memory_->position += count;
        return;
    }
    const DiskFaults::Kind fault = NextFault(disk_, true, fd_, count, name_);
    if (fault == DiskFaults::Kind::kFail) {
        throw IoError{DosErrorFromErrno(ENOSPC, FileOperation::kWrite)};
    }
    // A disk that fills up half way takes part of the block and then no more.
    const size_t taken = fault == DiskFaults::Kind::kShort ? count / 2 : count;
    size_t done = 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    while (done < taken) {
        ssize_t n = ::write(fd_, in + done, taken - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError{DosErrorFromErrno(errno, FileOperation::kWrite)};
        }
        if (n == 0) throw IoError{dos_error::kDiskWriteError};
        done += static_cast<size_t>(n);
    }
    if (done < count) throw IoError{DosErrorFromErrno(ENOSPC, FileOperation::kWrite)};
}

void DosFile::Seek(uint64_t position) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    // The position is set anew, so the fetched bytes are not needed to find it.
    reading_ahead_ = false;
    ahead_at_ = ahead_end_ = 0;
    ahead_left_ = 0;
    if (memory_) {
        memory_->position = position;
        return;
    }
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        throw IoError{DosErrorFromErrno(errno, FileOperation::kSeek)};
    }
}

void DosFile::TruncateHere() {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    EndReadAhead();
    if (memory_) {
        memory_->Cut(memory_->position);
        return;
    }
    // The cut changes the file as a write does, and fails as one.
    if (NextFault(disk_, true, fd_, 0, name_) != DiskFaults::Kind::kNone) {
        throw IoError{DosErrorFromErrno(EIO, FileOperation::kTruncate)};
    }
    off_t here = ::lseek(fd_, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(fd_, here) != 0) {
        throw IoError{DosErrorFromErrno(errno, FileOperation::kTruncate)};
    }
}

uint64_t DosFile::Length() const {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    if (memory_) return memory_->length;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw IoError{DosErrorFromErrno(errno, FileOperation::kSeek)};
    return static_cast<uint64_t>(st.st_size);
}

FileIdentity DosFile::Identity() const {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw IoError{DosErrorFromErrno(errno, FileOperation::kSeek)};
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

void DosFile::KeepChangesInMemory() {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    if (memory_) return;
    EndReadAhead();
    auto memory = std::make_unique<MemoryChanges>();
    memory->length = Length();
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    memory->position = here < 0 ? 0 : static_cast<uint64_t>(here);
    memory_ = std::move(memory);
}

size_t DosFile::ReadWithChanges(unsigned char* out, size_t count) {
    MemoryChanges& memory = *memory_;
    if (memory.position >= memory.length) return 0;
    const size_t wanted =
        static_cast<size_t>(std::min<uint64_t>(count, memory.length - memory.position));
    size_t done = 0;
    while (done < wanted) {
        ssize_t n =
            ::pread(fd_, out + done, wanted - done, static_cast<off_t>(memory.position + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError{DosErrorFromErrno(errno, FileOperation::kRead)};
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    // Behind the disk's bytes, up to the length the writes gave the file: what was written
    // there, and zeros in between, as a file the writes had made longer holds.
    std::fill(out + done, out + wanted, 0);
    memory.Show(memory.position, out, wanted);
    memory.position += wanted;
    return wanted;
}

void DosFile::MemoryChanges::Put(uint64_t at, const unsigned char* bytes, size_t count) {
    if (count == 0) return;
    uint64_t from = at;
    uint64_t to = at + count;
    // Every stretch that overlaps or touches the new one becomes part of it.
    auto first = written.upper_bound(at);
    if (first != written.begin()) {
        auto before = std::prev(first);
        if (before->first + before->second.size() >= at) first = before;
    }
    auto last = first;
    while (last != written.end() && last->first <= to) {
        from = std::min(from, last->first);
        to = std::max<uint64_t>(to, last->first + last->second.size());
        ++last;
    }
    std::string merged(static_cast<size_t>(to - from), '\0');
    for (auto it = first; it != last; ++it) {
        merged.replace(static_cast<size_t>(it->first - from), it->second.size(), it->second);
    }
    merged.replace(static_cast<size_t>(at - from), count, reinterpret_cast<const char*>(bytes),
                   count);
    written.erase(first, last);
    written.emplace(from, std::move(merged));
    length = std::max(length, at + count);
}

void DosFile::MemoryChanges::Cut(uint64_t new_length) {
    length = new_length;
    auto it = written.lower_bound(new_length);
    written.erase(it, written.end());
    if (!written.empty()) {
        auto& [start, bytes] = *written.rbegin();
        if (start + bytes.size() > new_length)
            bytes.resize(static_cast<size_t>(new_length - start));
    }
}

void DosFile::MemoryChanges::Show(uint64_t at, unsigned char* out, size_t count) const {
    const uint64_t end = at + count;
    auto it = written.upper_bound(at);
    if (it != written.begin()) --it;
    for (; it != written.end() && it->first < end; ++it) {
        const uint64_t from = std::max(at, it->first);
        const uint64_t to = std::min<uint64_t>(end, it->first + it->second.size());
        if (from >= to) continue;
        std::memcpy(out + (from - at), it->second.data() + (from - it->first),
                    static_cast<size_t>(to - from));
    }
}

void DosFile::Sync() {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        throw IoError{DosErrorFromErrno(errno, FileOperation::kWrite)};
    }
}

void DosFile::Close() {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    reading_ahead_ = false;
    ahead_at_ = ahead_end_ = 0;
    int fd = fd_;
    fd_ = -1;
    if (replacing_) {
        std::unique_ptr<ReplacingFile> replacing = std::move(replacing_);
        if (int err = replacing->Commit(); err != 0) {
            throw IoError{DosErrorFromErrno(err, FileOperation::kWrite), replacing->Problem()};
        }
        return;
    }
    if (::close(fd) != 0) throw IoError{DosErrorFromErrno(errno, FileOperation::kClose)};
}

void DosFile::Discard() {
    reading_ahead_ = false;
    ahead_at_ = ahead_end_ = 0;
    if (replacing_) {
        // The temporary file owns the descriptor.
        replacing_.reset();
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
}

}  // namespace karvonel
