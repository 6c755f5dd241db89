/*
 * Decides in which folder the reader runs and where its own files go when the current folder holds
 * no almanac or cannot be written. EnterRunFolder gathers the user's folder and the demo places
 * for ChooseRunFolder, which may bring a demo in through CopyDemo. ChooseOutputFolder needs the
 * archive's path and the PC's current directory, so it belongs after that choice. ScreenshotFolder
 * stands apart and depends only on the desktop's user dirs file. An empty path means that there is
 * no such folder, and the text for the terminal is gathered in `said` instead of being printed on
 * the spot.
 */
#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "archive/reader.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/messages.h"
#include "pc/replace_file.h"

#ifndef KARVONEL_DATADIR
#define KARVONEL_DATADIR "/usr/local/share/karvonel"
#endif
#ifndef KARVONEL_DATADIR_FROM_BINDIR
// Taken from the folder the executable lies in: /opt/k/bin/karvonel leads to
// /opt/k/share/karvonel.
#define KARVONEL_DATADIR_FROM_BINDIR "../share/karvonel"
#endif

namespace karvonel {
namespace {

namespace fs = std::filesystem;

bool HoldsArchive(const fs::path& dir) {
    std::optional<fs::path> archive = ResolveDosName(dir, kArchiveName);
    std::error_code ec;
    // exists() follows links, so a link that leads nowhere does not count as an archive. With the
    // error code given, a file that cannot be examined counts as absent instead of throwing.
    return archive && fs::exists(*archive, ec);
}

// Copies `from` into the folder as KARVONEL.DAT, made under a temporary name and given the
// archive's name only when whole and only when nothing holds that name: an interrupted copy
// never leaves a cut archive under the real name. Empty on success, else what went wrong.
std::string CopyDemo(const fs::path& from, const fs::path& folder) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return from.string() + ": " + std::strerror(errno);
    ReplacingFile out;
    if (int err = out.Begin(folder, kArchiveName, Placement::kNew); err != 0) {
        ::close(in);
        // Anything under the name (a link that leads nowhere, say) holds it.
        if (!out.Problem().empty()) err = EEXIST;
        // The message names the archive's path when that name is taken, and the folder for other
        // failures, as it is then the folder that could not take the new file.
        return (err == EEXIST ? (folder / kArchiveName) : folder).string() + ": " +
               std::strerror(err);
    }
    std::string why;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        // A signal may interrupt the read before it delivers anything; nothing is lost by asking
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = from.string() + ": " + std::strerror(errno);
            break;
        }
        if (got == 0) break;
        if (int err = out.Write(buffer, static_cast<size_t>(got)); err != 0) {
            why = out.TemporaryPath().string() + ": " + std::strerror(err);
            break;
        }
    }
    ::close(in);
    // After a failed read or write the function leaves without Commit, the step that gives the
    // copy the archive's name.
    if (!why.empty()) return why;
    if (int err = out.Commit(); err != 0) {
        return (folder / kArchiveName).string() + ": " + std::strerror(err);
    }
    return {};
}

}  // namespace

fs::path UserDataFolder(const char* xdg_data_home, const char* home) {
    // An unset, empty or relative XDG_DATA_HOME falls through to HOME, which only has to be
    // non-empty.
    if (xdg_data_home && xdg_data_home[0] == '/') return fs::path(xdg_data_home) / "karvonel";
    if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "karvonel";
    return {};
}

std::vector<fs::path> InstalledDemoPlaces() {
    std::vector<fs::path> places;
    std::error_code ec;
    // On Linux this link leads to the running executable, however it was started. When it cannot
    // be read, only the built-in place is offered.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.has_parent_path()) {
        places.push_back(
            (self.parent_path() / KARVONEL_DATADIR_FROM_BINDIR / kArchiveName).lexically_normal());
    }
    fs::path built_for = fs::path(KARVONEL_DATADIR) / kArchiveName;
    // The first place was normalized so that this comparison can work:
    // /usr/local/bin/../share/karvonel becomes /usr/local/share/karvonel, which equals the default
    // built-in folder and is then listed once.
    if (places.empty() || places.front() != built_for) places.push_back(built_for);
    return places;
}

fs::path ChooseRunFolder(const fs::path& current, const DataFolderPlaces& places,
                         std::string& said) {
    // Without a user folder there is nowhere to copy a demo to, so the current folder stays even
    // when it holds no archive.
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
    // The error code is not looked at here: the is_directory test that follows decides, and it
    // also accepts a folder that was there before.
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

fs::path AlmanacDataFolder(const fs::path& user_folder, const fs::path& archive_path) {
    std::error_code ec;
    // Links and dots are resolved as far as the path exists, so that different spellings of one
    // path give one hash. On an error the result is empty and the path is hashed as given.
    fs::path canonical = fs::weakly_canonical(fs::absolute(archive_path, ec), ec);
    if (canonical.empty()) canonical = archive_path;
    // FNV-1a, 64 bits: stable from one build to the next, as the folder must be found again.
    uint64_t hash = 0xCBF29CE484222325ull;
    // The bytes must be unsigned: a negative char would be sign-extended and change the upper bits
    // of the hash as well.
    for (unsigned char c : canonical.string()) hash = (hash ^ c) * 0x100000001B3ull;
    std::string name;
    // The readable part works on bytes, so a two-byte UTF-8 letter becomes two underscores: "Év
    // 98" gives "__v_98". The limit of 40 counts these bytes too.
    for (char c : canonical.parent_path().filename().string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        name += plain ? c : '_';
        if (name.size() == 40) break;
    }
    // An archive directly in the root folder has a parent without a name; this word stands in for
    // it.
    if (name.empty() || name == "." || name == "..") name = "almanac";
    char digits[17];
    // Padding with zeros keeps the hash at 16 digits, which with the terminator fills the buffer
    // exactly.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return user_folder / "almanacs" / (name + "-" + digits);
}

void ChooseOutputFolder(Pc& pc, const fs::path& user_folder, const fs::path& archive_path,
                        std::string& said) {
    if (FolderWritable(pc.current_directory)) return;
    std::error_code ec;
    fs::path shown = fs::absolute(pc.current_directory, ec).lexically_normal();
    // Normalizing "." inside /media/cd gives "/media/cd/" with an empty last part; the parent
    // drops that slash for the message. The root folder stays "/".
    if (shown.filename().empty() && shown.has_parent_path()) shown = shown.parent_path();
    if (user_folder.empty()) {
        said += Tr("{1} cannot be written, and there is no folder of the user's to keep the "
                   "settings and saved pages in (HOME is not set)",
                   {shown.string()}) +
                "\n";
        return;
    }
    const fs::path folder = AlmanacDataFolder(user_folder, archive_path);
    fs::create_directories(folder, ec);
    // The folder may remain from an earlier run and no longer be writable, so being there is not
    // enough.
    if (!fs::is_directory(folder, ec) || !FolderWritable(folder)) {
        said += Tr("{1} cannot be written, nor can {2} be made: the settings and saved pages "
                   "cannot be kept",
                   {shown.string(), folder.string()}) +
                "\n";
        return;
    }
    // Only the output goes elsewhere; the current directory still names the almanac's own folder.
    pc.output_directory = folder;
    said += Tr("{1} cannot be written: the settings, saved pages, exported pages and "
               "screenshots of this almanac go to {2}",
               {shown.string(), folder.string()}) +
            "\n";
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
        // On a blank line nothing is found and the whole line is erased, so it fails the key test
        // below.
        line.erase(0, line.find_first_not_of(" \t"));
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.compare(0, key.size(), key) != 0) continue;
        // The value up to its closing quote, with the shell's escapes taken off.
        std::string text;
        bool closed = false;
        for (size_t i = key.size(); i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                // The character after a backslash is taken literally, so an escaped quote does not
                // end the value.
                text += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                text += line[i];
            }
        }
        // A line without its closing quote is passed over, and a value found earlier stays in
        // force.
        if (!closed) continue;
        // The last one counts, as the shell that sources the file has it.
        value = text;
        found = true;
    }
    if (!found) return {};
    // The name must end right there: "$HOMEX/a" is not expanded and is refused below for not
    // starting with a slash. With home /home/u, "$HOME/Pics" becomes /home/u/Pics.
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
        if (home_dir.empty()) return {};
        value = home_dir + value.substr(5);
    }
    if (value.empty() || value[0] != '/') return {};
    fs::path folder = fs::path(value).lexically_normal();
    if (!home_dir.empty() && folder == fs::path(home_dir).lexically_normal()) return {};
    if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
    // Compared again because "$HOME/" normalizes to "/home/u/", which differs from "/home/u" as a
    // path until the trailing slash is taken off.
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
    // Stays empty when the file cannot be opened; the parser then finds no folder and the result
    // is empty too.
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
    // The pictures folder itself must exist already; only the Karvonel folder inside it may still
    // be missing.
    if (pictures.empty() || !fs::is_directory(pictures, ec)) return {};
    return pictures / "Karvonel";
}

void EnterRunFolder(Pc& pc) {
    DataFolderPlaces places;
    places.user_folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    places.installed_demos = InstalledDemoPlaces();
    std::string said;
    pc.current_directory = ChooseRunFolder(pc.current_directory, places, said);
    // Without a host the lines are dropped, but the folder chosen above still holds.
    if (!said.empty() && pc.host) pc.host->TerminalWrite(said);
}

}  // namespace karvonel
