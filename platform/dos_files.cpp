/*
 * Carries out DOS-style file services with POSIX calls. A name first goes through ResolveDosName,
 * which ties it to one entry of the current directory; the resulting path is then opened, renamed
 * or removed, and an open DosFile works on its descriptor alone. Failures pass through
 * DosErrorFromErrno and are thrown as IoError, except that OpenExisting hands the code back
 * through a pointer and DosRemoveQuietly drops it. A DosFile owns its descriptor, with -1 meaning
 * closed, and reading, writing, seeking, cutting or measuring a closed one throws kFileNotOpen.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <cstdio>
#include <system_error>

namespace karvonel {

// Works in two steps: an errno with a clear DOS counterpart is mapped whatever the operation, and
// the rest depend on what was being done. EIO, for example, is not in the first switch, so it
// becomes kDiskReadError for kRead but kDiskWriteError for kWrite.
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

// A code outside the table keeps the general text, but its number still appears in the message.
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
    // The exact spelling wins, so the directory is scanned only when it is absent: "PAGE.DAT"
    // finds "page.dat" unless a "PAGE.DAT" exists too.
    std::filesystem::path exact = dir / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    auto lower = [](std::string s) {
        for (char& c : s) {
            // Only ASCII letters are folded; other bytes must match exactly.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return s;
    };
    const std::string wanted = lower(std::string(name));
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) == wanted) return it->path();
    }
    // Nothing matched, or the folder could not be listed. The name comes back as given, so Create
    // can make it and OpenExisting gets its error from the open itself.
    return exact;
}

void DosRename(const Pc& pc, std::string_view from, std::string_view to) {
    std::optional<std::filesystem::path> source = ResolveDosName(pc, from);
    std::optional<std::filesystem::path> target = ResolveDosName(pc, to);
    if (!source || !target) throw IoError{dos_error::kPathNotFound};
    if (::rename(source->c_str(), target->c_str()) != 0) {
        // kCreate has no case of its own in the fallback, so an unlisted errno is reported as a
        // disk write error.
        throw IoError{DosErrorFromErrno(errno, FileOperation::kCreate)};
    }
}

void DosRemoveQuietly(const Pc& pc, std::string_view name) {
    if (std::optional<std::filesystem::path> path = ResolveDosName(pc, name)) {
        // A delete removes files only, never a directory.
        std::error_code ec;
        // filesystem::remove would also delete an empty directory, hence this check.
        // symlink_status does not follow links, so a link to a directory is not taken for one and
        // the link itself is removed.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(*path, ec))) return;
        std::filesystem::remove(*path, ec);
    }
}

// The source is left at -1 so that its destructor does not close the descriptor now owned here.
DosFile::DosFile(DosFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// An error from this close is lost; call Close first where it matters.
DosFile::~DosFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<DosFile> DosFile::OpenExisting(const Pc& pc, std::string_view name, int* error) {
    std::optional<std::filesystem::path> path = ResolveDosName(pc, name);
    if (!path) {
        if (error) *error = dos_error::kPathNotFound;
        return std::nullopt;
    }
    // Opened for both reading and writing, so a file without write permission fails here with
    // kAccessDenied.
    int fd = ::open(path->c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = DosErrorFromErrno(errno, FileOperation::kOpen);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = dos_error::kAccessDenied;
        return std::nullopt;
    }
    return DosFile(fd);
}

// Empties an existing file, including one found under another letter case; the mode 0644, less the
// umask, applies only to a newly made file.
DosFile DosFile::Create(const Pc& pc, std::string_view name) {
    std::optional<std::filesystem::path> path = ResolveDosName(pc, name);
    if (!path) throw IoError{dos_error::kPathNotFound};
    int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError{DosErrorFromErrno(errno, FileOperation::kCreate)};
    return DosFile(fd);
}

// Returns less than `count` only at the end of the file, since short reads are continued. An error
// after some bytes throws, and the number already read is not reported.
size_t DosFile::Read(void* buffer, size_t count) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    size_t done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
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

void DosFile::Write(const void* buffer, size_t count) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    size_t done = 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError{DosErrorFromErrno(errno, FileOperation::kWrite)};
        }
        // Without this, a write that makes no progress would repeat forever.
        if (n == 0) throw IoError{dos_error::kDiskWriteError};
        done += static_cast<size_t>(n);
    }
}

void DosFile::Seek(uint64_t position) {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        throw IoError{DosErrorFromErrno(errno, FileOperation::kSeek)};
    }
}

// Cuts at the current offset, which stays put: after Seek(400) in a 1000-byte file, 400 bytes
// remain. An offset beyond the end lengthens the file with zeros instead.
void DosFile::TruncateHere() {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    off_t here = ::lseek(fd_, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(fd_, here) != 0) {
        throw IoError{DosErrorFromErrno(errno, FileOperation::kTruncate)};
    }
}

uint64_t DosFile::Length() const {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw IoError{DosErrorFromErrno(errno, FileOperation::kSeek)};
    return static_cast<uint64_t>(st.st_size);
}

void DosFile::Close() {
    if (fd_ < 0) throw IoError{dos_error::kFileNotOpen};
    int fd = fd_;
    // Cleared before closing, so that even when close fails the destructor does not close the same
    // number again, which by then may belong to another file.
    fd_ = -1;
    if (::close(fd) != 0) throw IoError{DosErrorFromErrno(errno, FileOperation::kClose)};
}

}  // namespace karvonel
