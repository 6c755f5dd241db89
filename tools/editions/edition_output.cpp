#include "tools/editions/edition_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "pc/messages.h"
#include "pc/replace_file.h"

namespace karvonel::editions {
namespace {

namespace fs = std::filesystem;

constexpr char kSiteMarkText[] = "karvonel-tool html\n";
// The temporary folders of a site beside OUTDIR: our temporary prefix, the process id, then
// "-site." NAME "." and mkdtemp's six characters, NAME cut so that the whole stays within a
// file name's 255 bytes. A folder of a run that is still filling it is held locked by it.
constexpr char kSiteTemporaryPart[] = "-site.";
constexpr size_t kNamePartMax = 200;

std::string Errno() { return std::strerror(errno); }

// Every file goes on the disk the one way a file of ours does (pc/replace_file.h).
bool WriteWholeFile(const fs::path& target, std::string_view bytes, std::string& error) {
    error = ReplaceFile(target.parent_path(), target.filename().string(), bytes);
    return error.empty();
}

// A file descriptor closed with its object.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_;
};

// OUTDIR as its folder and its name in that folder: "site/" and "a/b" are fine, ".", ".."
// and "/" name no folder that could be replaced whole.
struct Place {
    fs::path parent;
    std::string name;
    std::string error;
};
Place PlaceOf(const fs::path& outdir) {
    std::string text = outdir.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const fs::path path(text);
    Place place;
    place.name = path.filename().string();
    place.parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (place.name.empty() || place.name == "." || place.name == "..") {
        place.error =
            Tr("{1} names no folder of its own to replace whole: give the site's "
               "folder by name, such as site",
               {outdir.string()});
    }
    return place;
}

std::string NamePart(const std::string& name) {
    return kSiteTemporaryPart + name.substr(0, kNamePartMax) + ".";
}

std::string TemporaryStem(const std::string& name) {
    return kTemporaryPrefix + std::to_string(::getpid()) + NamePart(name);
}

// Whether `file_name` is a temporary folder of a site named `name`, of any process.
bool IsSiteTemporary(const std::string& file_name, const std::string& name) {
    const std::string prefix = kTemporaryPrefix;
    if (file_name.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t digits_end = file_name.find_first_not_of("0123456789", prefix.size());
    if (digits_end == prefix.size() || digits_end == std::string::npos) return false;
    const std::string part = NamePart(name);
    return file_name.size() == digits_end + part.size() + 6 &&
           file_name.compare(digits_end, part.size(), part) == 0;
}

// What stands under a site's name: nothing, an empty folder or a site of ours (with its
// identity, to be sure that the folder renamed away later is the one looked at), or
// something that is refused.
struct Existing {
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string problem;
};

bool HoldsSiteMark(int dir) {
    Fd mark(::openat(dir, kSiteMarkFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (!mark.ok() || ::fstat(mark.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    char text[sizeof kSiteMarkText] = {};
    const ssize_t got = ::read(mark.get(), text, sizeof text);
    return got == static_cast<ssize_t>(sizeof kSiteMarkText - 1) &&
           std::memcmp(text, kSiteMarkText, sizeof kSiteMarkText - 1) == 0;
}

// Whether a folder holds nothing; nullopt when it cannot be listed.
std::optional<bool> IsEmptyFolder(int dir) {
    const int listed = ::dup(dir);
    if (listed < 0) return std::nullopt;
    DIR* stream = ::fdopendir(listed);
    if (stream == nullptr) {
        ::close(listed);
        return std::nullopt;
    }
    bool empty = true;
    while (const dirent* item = ::readdir(stream)) {
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(stream);
    return empty;
}

Existing LookAt(int parent, const Place& place, const fs::path& outdir) {
    Existing existing;
    struct stat info;
    if (::fstatat(parent, place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) existing.problem = outdir.string() + ": " + Errno();
        return existing;
    }
    existing.there = true;
    existing.device = info.st_dev;
    existing.inode = info.st_ino;
    const std::string shown = outdir.string();
    if (S_ISLNK(info.st_mode)) {
        // Nothing is written through a link: the folder it leads to may be anybody's.
        existing.problem =
            Tr("{1} is a symbolic link: give the folder it leads to, or remove the link", {shown});
        return existing;
    }
    if (!S_ISDIR(info.st_mode)) {
        existing.problem = Tr("{1} is there and is not a folder", {shown});
        return existing;
    }
    Fd dir(::openat(parent, place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.ok()) {
        existing.problem = shown + ": " + Errno();
        return existing;
    }
    const std::optional<bool> empty = IsEmptyFolder(dir.get());
    if (!empty) {
        existing.problem = shown + ": " + Errno();
    } else if (!*empty && !HoldsSiteMark(dir.get())) {
        existing.problem =
            Tr("{1} holds files that are no site of karvonel-tool html: remove "
               "them or give another folder",
               {shown});
    }
    return existing;
}

// Removes a folder of ours with everything in it; links in it are removed, never followed.
bool RemoveFolder(const fs::path& folder, std::string& error) {
    std::error_code code;
    fs::remove_all(folder, code);
    if (code) error = folder.string() + ": " + code.message();
    return !code;
}

// The temporary folders that runs for this site's name left behind when they were killed:
// a folder that another run still builds is held locked by it and stays.
void RemoveLeftovers(int parent, const Place& place, std::vector<std::string>& notes) {
    const int listed = ::dup(parent);
    if (listed < 0) return;
    DIR* stream = ::fdopendir(listed);
    if (stream == nullptr) {
        ::close(listed);
        return;
    }
    ::rewinddir(stream);
    std::vector<std::string> found;
    while (const dirent* item = ::readdir(stream)) {
        const std::string name = item->d_name;
        if (IsSiteTemporary(name, place.name)) found.push_back(name);
    }
    ::closedir(stream);
    for (const std::string& name : found) {
        Fd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.ok() || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) continue;
        std::string error;
        const fs::path path = place.parent / name;
        if (RemoveFolder(path, error)) {
            notes.push_back(Tr("removed {1}, left by a run that did not end", {path.string()}));
        } else {
            notes.push_back(Tr("could not remove {1}, left by a run that did not end: {2}",
                               {path.string(), error}));
        }
    }
}

// A relative path of the site's files: folder names and a file name, none empty, "." or "..".
bool StaysInside(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = relative.find('/', start);
        const std::string part =
            relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// Writes every file into the new folder `root` (ours, empty), with the folders they need.
bool FillFolder(const fs::path& root, const Files& files, std::string& error) {
    std::set<std::string> folders;
    for (const auto& [relative, bytes] : files) {
        if (!StaysInside(relative)) {
            error = Tr("the site names a file outside its folder: {1}", {relative});
            return false;
        }
        for (size_t slash = relative.find('/'); slash != std::string::npos;
             slash = relative.find('/', slash + 1)) {
            const std::string folder = relative.substr(0, slash);
            if (!folders.insert(folder).second) continue;
            if (::mkdir((root / folder).c_str(), 0777) != 0) {
                error = (root / folder).string() + ": " + Errno();
                return false;
            }
        }
        if (!WriteWholeFile(root / relative, bytes, error)) return false;
    }
    if (!WriteWholeFile(root / kSiteMarkFile, kSiteMarkText, error)) return false;
    for (const std::string& folder : folders) SyncFolder(root / folder);
    SyncFolder(root);
    return true;
}

// renameat2 where the C library has it (the browser's has not): elsewhere every call fails
// with ENOSYS, which sends the callers to their plain-rename paths.
#ifdef RENAME_EXCHANGE
constexpr unsigned kNoReplace = RENAME_NOREPLACE;
constexpr unsigned kExchange = RENAME_EXCHANGE;
int RenameAt2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
    return ::renameat2(from_dir, from, to_dir, to, flags);
}
#else
constexpr unsigned kNoReplace = 1;
constexpr unsigned kExchange = 2;
int RenameAt2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif

// Puts the new folder `temporary` under `name`. When something stands there (the folder
// looked at as `existing`), the two change places and the old one is left under the
// temporary name for the caller to remove; false, with both as they were, on failure (or,
// should a folder that came meanwhile not go back, with `old_name` set: it is not ours).
bool PutInPlace(int parent, const Place& place, const std::string& temporary,
                const Existing& existing, std::string& old_name, std::string& error) {
    const char* from = temporary.c_str();
    const char* to = place.name.c_str();
    if (!existing.there) {
        if (RenameAt2(parent, from, parent, to, kNoReplace) == 0) return true;
        // A file system without that rename: a plain one replaces at most an empty folder
        // that appeared meanwhile.
        if ((errno == EINVAL || errno == ENOSYS) && ::renameat(parent, from, parent, to) == 0)
            return true;
        error = errno == EEXIST ? Tr("{1} appeared meanwhile and is left as it is",
                                     {(place.parent / place.name).string()})
                                : (place.parent / place.name).string() + ": " + Errno();
        return false;
    }
    auto is_existing = [&](const std::string& name) {
        struct stat info;
        return ::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISDIR(info.st_mode) && info.st_dev == existing.device &&
               info.st_ino == existing.inode;
    };
    const std::string changed =
        Tr("{1} changed meanwhile and is left as it is", {(place.parent / place.name).string()});
    if (RenameAt2(parent, from, parent, to, kExchange) == 0) {
        if (is_existing(temporary)) {
            old_name = temporary;
            return true;
        }
        // Not the folder that was looked at: it goes back. Should that fail, what now stands
        // under the temporary name is not ours to remove.
        if (RenameAt2(parent, from, parent, to, kExchange) != 0) {
            error = Tr("{1} (it is now at {2})", {changed, (place.parent / temporary).string()});
            old_name = temporary;
            return false;
        }
        error = changed;
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        error = (place.parent / place.name).string() + ": " + Errno();
        return false;
    }
    // A file system that cannot exchange two names: the old folder is renamed aside (onto an
    // empty folder made for it), the new one in, and on failure the old one back.
    std::string aside = (place.parent / (TemporaryStem(place.name) + "XXXXXX")).string();
    if (::mkdtemp(aside.data()) == nullptr) {
        error = (place.parent / place.name).string() + ": " + Errno();
        return false;
    }
    const std::string aside_name = fs::path(aside).filename().string();
    if (!is_existing(place.name) || ::renameat(parent, to, parent, aside_name.c_str()) != 0) {
        error = is_existing(place.name) ? (place.parent / place.name).string() + ": " + Errno()
                                        : changed;
        ::unlinkat(parent, aside_name.c_str(), AT_REMOVEDIR);
        return false;
    }
    if (::renameat(parent, from, parent, to) != 0) {
        error = (place.parent / place.name).string() + ": " + Errno();
        ::renameat(parent, aside_name.c_str(), parent, to);
        return false;
    }
    old_name = aside_name;
    return true;
}

// The permissions mkdir gives a folder asked for with 0777: less the process's umask. The
// browser's C library keeps a umask of 0777 that its file system never applies (its mkdir
// gives 0777 as asked); taken off there, it would leave a folder that nobody may list.
mode_t FolderMode() {
#ifdef __EMSCRIPTEN__
    return 0777;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0777 & ~mask;
#endif
}

}  // namespace

std::string SiteTargetProblem(const fs::path& outdir) {
    const Place place = PlaceOf(outdir);
    if (!place.error.empty()) return place.error;
    Fd parent(::open(place.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.ok()) return place.parent.string() + ": " + Errno();
    return LookAt(parent.get(), place, outdir).problem;
}

std::string BookTargetProblem(const fs::path& file) {
    struct stat info;
    if (::lstat(file.c_str(), &info) != 0) {
        return errno == ENOENT ? std::string() : file.string() + ": " + Errno();
    }
    if (S_ISLNK(info.st_mode)) {
        return Tr("{1} is a symbolic link: give the file it leads to, or remove the link",
                  {file.string()});
    }
    if (!S_ISREG(info.st_mode)) {
        return Tr("{1} is there and is not a regular file (a folder, a FIFO, a device)",
                  {file.string()});
    }
    return {};
}

OutputResult WriteSite(const fs::path& outdir, const Files& files) {
    OutputResult result;
    const Place place = PlaceOf(outdir);
    if (!place.error.empty()) {
        result.error = place.error;
        return result;
    }
    Fd parent(::open(place.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.ok()) {
        result.error = place.parent.string() + ": " + Errno();
        return result;
    }
    RemoveLeftovers(parent.get(), place, result.notes);
    const Existing existing = LookAt(parent.get(), place, outdir);
    if (!existing.problem.empty()) {
        result.error = existing.problem;
        return result;
    }

    // The new site's folder, locked while it is filled so that another run does not take it
    // for a leftover.
    std::string temporary = (place.parent / (TemporaryStem(place.name) + "XXXXXX")).string();
    if (::mkdtemp(temporary.data()) == nullptr) {
        result.error = place.parent.string() + ": " + Errno();
        return result;
    }
    const std::string temporary_name = fs::path(temporary).filename().string();
    // Until it is in place the new folder goes again on every way out, an exception (memory
    // running out) included.
    struct Unmade {
        const std::string& path;
        bool placed = false;
        ~Unmade() {
            if (placed) return;
            std::string ignored;
            RemoveFolder(path, ignored);
        }
    } unmade{temporary};
    Fd lock(::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!lock.ok() || ::flock(lock.get(), LOCK_EX) != 0) {
        result.error = temporary + ": " + Errno();
        return result;
    }
    std::string old_name;
    bool made = FillFolder(temporary, files, result.error);
    // The folder gets the permissions a folder made by mkdir would have.
    if (made && ::fchmod(lock.get(), FolderMode()) != 0) {
        result.error = temporary + ": " + Errno();
        made = false;
    }
    made =
        made && PutInPlace(parent.get(), place, temporary_name, existing, old_name, result.error);
    if (!made) {
        unmade.placed = !old_name.empty();
        return result;
    }
    unmade.placed = true;
    result.ok = true;
    SyncFolder(place.parent);
    if (!old_name.empty()) {
        std::string error;
        if (!RemoveFolder(place.parent / old_name, error)) {
            result.notes.push_back(Tr("the earlier site is left at {1}: {2}",
                                      {(place.parent / old_name).string(), error}));
        }
    }
    return result;
}

OutputResult WriteBook(const fs::path& file, std::string_view bytes) {
    OutputResult result;
    result.error = BookTargetProblem(file);
    if (!result.error.empty()) return result;
    result.ok = WriteWholeFile(file, bytes, result.error);
    return result;
}

}  // namespace karvonel::editions
