#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "archive/reader.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/replace_file.h"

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
        return (err == EEXIST ? (folder / kArchiveName) : folder).string() + ": " +
               std::strerror(err);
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
        if (int err = out.Write(buffer, static_cast<size_t>(got)); err != 0) {
            why = out.TemporaryPath().string() + ": " + std::strerror(err);
            break;
        }
    }
    ::close(in);
    if (!why.empty()) return why;
    if (int err = out.Commit(); err != 0) {
        return (folder / kArchiveName).string() + ": " + std::strerror(err);
    }
    return {};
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
        said += "The demo almanac was not copied: cannot make the folder " + folder.string() + "\n";
        return current;
    }
    std::string why = CopyDemo(*demo, folder);
    if (!why.empty()) {
        said += "The demo almanac was not copied: " + why + "\n";
        // Someone else's copy may have won the race for the name: then it is there to read.
        return HoldsArchive(folder) ? folder : current;
    }
    said += "The demo almanac was copied to " + (folder / kArchiveName).string() +
            " (the almanac, settings and saved pages live in this folder)\n";
    return folder;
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
