#include "app/settings.h"
#include "pc/messages.h"

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos_files.h"
#include "pc/host.h"

namespace karvonel {

std::array<uint8_t, kSettingsSize> SettingsBytes(const SettingsRecord& settings) {
    std::array<uint8_t, kSettingsSize> bytes{};
    bytes[0] = settings.intro_flag;
    bytes[1] = settings.text_brightness;
    for (size_t k = 0; k < settings.bookmarks.size(); ++k) {
        std::copy(settings.bookmarks[k].bytes.begin(), settings.bookmarks[k].bytes.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(2 + BookmarkRecord::kSize * k));
    }
    return bytes;
}

SettingsRecord SettingsFromBytes(const uint8_t* bytes, size_t count) {
    // A short file gives the bytes it has; the rest of the record stays zero.
    std::array<uint8_t, kSettingsSize> all{};
    std::copy_n(bytes, std::min(count, kSettingsSize), all.begin());
    SettingsRecord settings;
    settings.intro_flag = all[0];
    settings.text_brightness = all[1];
    for (size_t k = 0; k < settings.bookmarks.size(); ++k) {
        auto from = all.begin() + static_cast<std::ptrdiff_t>(2 + BookmarkRecord::kSize * k);
        std::copy(from, from + BookmarkRecord::kSize, settings.bookmarks[k].bytes.begin());
    }
    return settings;
}

namespace {

// A settings file that cannot be read: one the user may not read, or one that nobody may
// read (no read permission for anyone), which counts as unreadable for every user, as a file
// that nobody may write counts as read-only (HasReadOnlyAttribute), so that a run as root
// treats it as every other user's run does.
bool CannotBeRead(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0;
}

// The settings file in `folder`; `unreadable` is set when one is there that cannot be read.
std::optional<DosFile> OpenSettings(Pc& pc, const std::filesystem::path& folder, bool& unreadable) {
    int error = 0;
    std::optional<std::filesystem::path> path = ResolveDosName(folder, kSettingsName);
    if (path && CannotBeRead(*path)) {
        unreadable = true;
        return std::nullopt;
    }
    std::optional<DosFile> file = DosFile::OpenExistingIn(pc, folder, kSettingsName, &error);
    // A read-only file still holds the user's bookmarks: it is read (DOS would have opened it
    // for reading too); only the save at the end cannot replace it.
    if (!file && error == dos_error::kAccessDenied) {
        file = DosFile::OpenExistingIn(pc, folder, kSettingsName, &error, FileAccess::kRead);
    }
    return file;
}

}  // namespace

void LoadSettings(Pc& pc, SettingsRecord& settings, uint8_t default_brightness) {
    // Where the program's files go elsewhere (an almanac on a CD), the file saved there is the
    // newest; the almanac's own folder gives the settings it came with until then.
    bool unreadable = false;
    std::optional<DosFile> file = OpenSettings(pc, OutputFolder(pc), unreadable);
    if (!file && !unreadable && !pc.output_directory.empty()) {
        file = OpenSettings(pc, pc.current_directory, unreadable);
    }
    if (unreadable) {
        // Its bookmarks are there but out of reach: the run starts from the defaults, and the
        // save at its end will not replace the file.
        TerminalErrorLine(pc, std::string("karvonel: ") +
                                  Tr("{1} cannot be read: the reader starts from its defaults "
                                     "and leaves the file as it is",
                                     {kSettingsName}));
    }
    if (!file) {
        // A missing or unreadable file is no error: the reader starts from its defaults.
        settings = SettingsRecord{};
        settings.text_brightness = default_brightness;
        return;
    }
    std::array<uint8_t, kSettingsSize> bytes{};
    size_t got = file->Read(bytes.data(), bytes.size());
    settings = SettingsFromBytes(bytes.data(), got);
    file->Close();
}

namespace {

constexpr char kNewSettingsName[] = "KARVONEL.$$$";

// Closes a file on the way out of a failure; its own failure changes nothing then.
void CloseQuietly(DosFile& file) {
    if (!file.IsOpen()) return;
    try {
        file.Close();
    } catch (const IoError&) {
    }
}

// A settings file the user made read-only (or a link, or anything but a file) is never
// replaced; that is known before anything is written.
void RefuseOldFileInTheWay(const Pc& pc) {
    std::optional<std::filesystem::path> old = ResolveOutputName(pc, kSettingsName);
    if (!old) return;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(*old, ec);
    if (std::filesystem::is_symlink(status)) {
        throw IoError{dos_error::kAccessDenied,
                      Tr("{1} is a symbolic link: the settings were not saved (the reader writes "
                         "no file through a link)",
                         {kSettingsName})};
    }
    // Replacing a file that cannot be read would lose what it holds unseen.
    if (std::filesystem::is_regular_file(status) && CannotBeRead(*old)) {
        throw IoError{dos_error::kAccessDenied,
                      Tr("{1} cannot be read: the settings of this run were not saved, the file "
                         "is as it was",
                         {kSettingsName})};
    }
    if (std::filesystem::is_regular_file(status) &&
        (HasReadOnlyAttribute(*old) || ::access(old->c_str(), W_OK) != 0)) {
        throw IoError{dos_error::kAccessDenied,
                      Tr("{1} is read-only: the settings of this run were not saved, the file is "
                         "as it was",
                         {kSettingsName})};
    }
}

}  // namespace

void ReserveSettingsSave(Pc& pc, const SettingsRecord& settings, DosFile& reserved) {
    const std::array<uint8_t, kSettingsSize> bytes = SettingsBytes(settings);
    std::optional<FileIdentity> made;
    try {
        DosFile file = DosFile::CreateNew(pc, kNewSettingsName);
        made = file.Identity();
        file.Write(bytes.data(), bytes.size());
        reserved = std::move(file);
    } catch (const IoError&) {
        // No room taken: the save at the end goes the ordinary way.
        if (made && DosNameIdentity(pc, kNewSettingsName) == made) {
            DosRemoveQuietly(pc, kNewSettingsName);
        }
    }
}

void DropSettingsReservation(Pc& pc, DosFile& reserved) {
    if (!reserved.IsOpen()) return;
    std::optional<FileIdentity> ours;
    try {
        ours = reserved.Identity();
    } catch (const IoError&) {
    }
    CloseQuietly(reserved);
    if (ours && DosNameIdentity(pc, kNewSettingsName) == ours) {
        DosRemoveQuietly(pc, kNewSettingsName);
    }
}

void SaveSettings(Pc& pc, const SettingsRecord& settings, DosFile* reserved) {
    // The new record is written beside the old file and takes its name in one step, so a
    // failure half way (a full disk) never leaves the bookmarks lost.
    const std::array<uint8_t, kSettingsSize> bytes = SettingsBytes(settings);
    // Only a new file this save (or its reservation) made is removed after a failure:
    // whatever else may stand under that name is not the reader's to delete.
    std::optional<FileIdentity> ours;
    if (reserved && reserved->IsOpen()) ours = reserved->Identity();
    auto still_ours = [&] { return ours && DosNameIdentity(pc, kNewSettingsName) == ours; };
    DosFile file;
    try {
        RefuseOldFileInTheWay(pc);
        if (still_ours()) {
            // The reservation's bytes are overwritten in place: no new room is needed.
            file = std::move(*reserved);
            file.Seek(0);
        } else {
            if (reserved) CloseQuietly(*reserved);
            ours.reset();
            file = DosFile::CreateNew(pc, kNewSettingsName);
            ours = file.Identity();
        }
        file.Write(bytes.data(), bytes.size());
        // On the disk before it takes the settings file's name (the rename syncs the folder).
        file.Sync();
        file.Close();
        DosRename(pc, kNewSettingsName, kSettingsName);
    } catch (const IoError&) {
        CloseQuietly(file);
        if (reserved) CloseQuietly(*reserved);
        if (still_ours()) DosRemoveQuietly(pc, kNewSettingsName);
        throw;
    }
}

}  // namespace karvonel
