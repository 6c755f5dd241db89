// Where the installed reader runs when it is started without an almanac in the current
// folder (from a desktop menu, say, in the home folder): a folder of the user's own, into
// which the demo almanac that came with the program is copied at the first start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace karvonel {

struct DataFolderPlaces {
    // The per-user folder; empty when none is known.
    std::filesystem::path user_folder;
    // Where an installed demo almanac may be; the first regular file among them is taken.
    std::vector<std::filesystem::path> installed_demos;
};

// $XDG_DATA_HOME/karvonel, else $HOME/.local/share/karvonel; empty when neither is set.
// XDG_DATA_HOME counts only when it is an absolute path, as the XDG rules have it.
std::filesystem::path UserDataFolder(const char* xdg_data_home, const char* home);

// The demo almanac as installed with this program: under the prefix the executable itself
// lies in (so a moved prefix still works), then under the prefix it was built for.
std::vector<std::filesystem::path> InstalledDemoPlaces();

// The folder to run in. An archive in `current` (whatever the case of its name) keeps the
// reader there; else the user folder when it holds one; else, when an installed demo exists,
// the user folder after the demo was copied into it (made as needed, never over an existing
// file); else `current`, where the missing archive is reported as always. Lines for the
// terminal are appended to `said`.
std::filesystem::path ChooseRunFolder(const std::filesystem::path& current,
                                      const DataFolderPlaces& places, std::string& said);

// The folder of one almanac's own files in the user's folder, for an almanac whose folder
// cannot be written: USER/almanacs/NAME-HASH, NAME the almanac's folder's name (letters,
// digits, "-", "_" and "." kept, anything else "_", at most 40), HASH 16 hex digits of a hash of
// the archive's canonical path. Two almanacs never share one; the same almanac, found again
// where it was (a CD in the same drive), finds its own again.
std::filesystem::path AlmanacDataFolder(const std::filesystem::path& user_folder,
                                        const std::filesystem::path& archive_path);

// When the almanac's folder (the PC's current directory) cannot be written, sends the
// program's own files to the almanac's folder in the user's folder (made as needed) by
// setting the PC's output directory; appends a line for the terminal to `said` when it does,
// or when it cannot.
void ChooseOutputFolder(Pc& pc, const std::filesystem::path& user_folder,
                        const std::filesystem::path& archive_path, std::string& said);
// The user's pictures folder as xdg-user-dir PICTURES finds it, from the text of
// user-dirs.dirs: XDG_PICTURES_DIR's value, "$HOME/..." taken in `home`. Empty when the file
// names none, or names the home folder itself (which xdg-user-dirs means by no such folder).
std::filesystem::path PicturesFolderFromUserDirs(const std::string& user_dirs, const char* home);

// Where the window's screenshots go: a Karvonel folder in the user's pictures folder when
// there is one (the screenshot makes it as needed), else empty (the folder the reader runs in). The
// user dirs file is $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/.config/user-dirs.dirs.
std::filesystem::path ScreenshotFolder(const char* xdg_config_home, const char* home);

// ChooseRunFolder from the program's current folder, with this user's folder and this
// installation's demo; sets the PC's current directory and says on the terminal what it did.
void EnterRunFolder(Pc& pc);

}  // namespace karvonel
