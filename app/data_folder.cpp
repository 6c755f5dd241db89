#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "archive/reader.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/messages.h"

#ifndef KARVONEL_DATADIR
#define KARVONEL_DATADIR "/usr/local/share/karvonel"
#endif
#ifndef KARVONEL_DATADIR_FROM_BINDIR
#define KARVONEL_DATADIR_FROM_BINDIR "../share/karvonel"
#endif

namespace karvonel {
namespace {

namespace fs = std::filesystem;

bool HoldsArchive(const fs::path& dir) {
    std::optional<fs::path> archive = ResolveDosName(dir, kArchiveName);
    std::error_code ec;
    return archive && fs::exists(*archive, ec);
}

// Writes all of `size` bytes; false on a failure, with errno set.
bool WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t done = ::write(fd, bytes, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Copies `from` into the folder as KARVONEL.DAT. The bytes go into a temporary file first,
// which then gets the archive's name by a hard link: that fails on an existing name instead of
// replacing it, and an interrupted copy never leaves a cut archive under the real name.
// Empty on success, else what went wrong.
std::string CopyDemo(const fs::path& from, const fs::path& folder) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return from.string() + ": " + std::strerror(errno);
    std::string temporary = (folder / ".KARVONEL.DAT.XXXXXX").string();
    int out = ::mkstemp(temporary.data());
    if (out < 0) {
        std::string why = folder.string() + ": " + std::strerror(errno);
        ::close(in);
        return why;
    }
    std::string why;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = from.string() + ": " + std::strerror(errno);
            break;
        }
        if (got == 0) break;
        if (!WriteAll(out, buffer, static_cast<size_t>(got))) {
            why = temporary + ": " + std::strerror(errno);
            break;
        }
    }
    ::close(in);
    if (why.empty() && (::fchmod(out, 0644) != 0 || ::fsync(out) != 0)) {
        why = temporary + ": " + std::strerror(errno);
    }
    if (::close(out) != 0 && why.empty()) why = temporary + ": " + std::strerror(errno);
    const fs::path target = folder / kArchiveName;
    if (why.empty() && ::link(temporary.c_str(), target.c_str()) != 0) {
        why = target.string() + ": " + std::strerror(errno);
    }
    ::unlink(temporary.c_str());
    return why;
}

}  // namespace

fs::path UserDataFolder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && xdg_data_home[0] == '/') return fs::path(xdg_data_home) / "karvonel";
    if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "karvonel";
    return {};
}

std::vector<fs::path> InstalledDemoPlaces() {
    std::vector<fs::path> places;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.has_parent_path()) {
        places.push_back(
            (self.parent_path() / KARVONEL_DATADIR_FROM_BINDIR / kArchiveName).lexically_normal());
    }
    fs::path built_for = fs::path(KARVONEL_DATADIR) / kArchiveName;
    if (places.empty() || places.front() != built_for) places.push_back(built_for);
    return places;
}

fs::path ChooseRunFolder(const fs::path& current, const DataFolderPlaces& places,
                         std::string& said) {
    if (HoldsArchive(current) || places.user_folder.empty()) return current;
    const fs::path& folder = places.user_folder;
    if (HoldsArchive(folder)) return folder;
    std::error_code ec;
    const fs::path* demo = nullptr;
    for (const fs::path& place : places.installed_demos) {
        if (fs::is_regular_file(place, ec)) {
            demo = &place;
            break;
        }
    }
    if (!demo) return current;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        said +=
            Tr("The demo almanac was not copied: cannot make the folder {1}", {folder.string()}) +
            "\n";
        return current;
    }
    std::string why = CopyDemo(*demo, folder);
    if (!why.empty()) {
        said += Tr("The demo almanac was not copied: {1}", {why}) + "\n";
        // Someone else's copy may have won the race for the name: then it is there to read.
        return HoldsArchive(folder) ? folder : current;
    }
    said += Tr("The demo almanac was copied to {1} (the almanac, settings and saved pages live "
               "in this folder)",
               {(folder / kArchiveName).string()}) +
            "\n";
    return folder;
}

fs::path PicturesFolderFromUserDirs(const std::string& user_dirs, const char* home) {
    const std::string home_dir = home ? home : "";
    std::string value;
    bool found = false;
    size_t at = 0;
    while (at < user_dirs.size()) {
        size_t end = user_dirs.find('\n', at);
        if (end == std::string::npos) end = user_dirs.size();
        std::string line = user_dirs.substr(at, end - at);
        at = end + 1;
        line.erase(0, line.find_first_not_of(" \t"));
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.compare(0, key.size(), key) != 0) continue;
        // The value up to its closing quote, with the shell's escapes taken off.
        std::string text;
        bool closed = false;
        for (size_t i = key.size(); i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                text += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                text += line[i];
            }
        }
        if (!closed) continue;
        // The last one counts, as the shell that sources the file has it.
        value = text;
        found = true;
    }
    if (!found) return {};
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
        if (home_dir.empty()) return {};
        value = home_dir + value.substr(5);
    }
    if (value.empty() || value[0] != '/') return {};
    fs::path folder = fs::path(value).lexically_normal();
    if (!home_dir.empty() && folder == fs::path(home_dir).lexically_normal()) return {};
    if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
    if (!home_dir.empty() && folder == fs::path(home_dir).lexically_normal()) return {};
    return folder;
}

fs::path ScreenshotFolder(const char* xdg_config_home, const char* home) {
    fs::path config;
    if (xdg_config_home && xdg_config_home[0] == '/') {
        config = xdg_config_home;
    } else if (home && home[0] != '\0') {
        config = fs::path(home) / ".config";
    } else {
        return {};
    }
    std::string text;
    if (std::FILE* file = std::fopen((config / "user-dirs.dirs").c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        // A file of a few lines; one far larger is no user dirs file.
        while (text.size() < (1u << 16) && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(file);
    }
    fs::path pictures = PicturesFolderFromUserDirs(text, home);
    std::error_code ec;
    if (pictures.empty() || !fs::is_directory(pictures, ec)) return {};
    return pictures / "Karvonel";
}

void EnterRunFolder(Pc& pc) {
    DataFolderPlaces places;
    places.user_folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    places.installed_demos = InstalledDemoPlaces();
    std::string said;
    pc.current_directory = ChooseRunFolder(pc.current_directory, places, said);
    if (!said.empty() && pc.host) pc.host->TerminalWrite(said);
}

}  // namespace karvonel
