#include "app/shell.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "app/archive_directory.h"
#include "app/data_folder.h"
#include "app/export_mode.h"
#include "app/fatal.h"
#include "app/settings.h"
#include "archive/archive_file.h"
#include "archive/directory.h"
#include "archive/entries.h"
#include "archive/export.h"
#include "archive/fli_format.h"
#include "archive/reader.h"
#include "gfx/buttons.h"
#include "gfx/font_table.h"
#include "gfx/pcx.h"
#include "gfx/pointer.h"
#include "intro/fli_player.h"
#include "pc/exit.h"
#include "pc/host.h"
#include "pc/keys.h"
#include "pc/messages.h"
#include "pc/replace_file.h"
#include "viewer/exit_confirmation.h"
#include "viewer/picture_wait.h"
#include "viewer/session.h"
#include "viewer/viewer.h"

namespace karvonel {
namespace {

bool IsExportMode(const std::vector<std::string>& args) {
    // Only the first argument is looked at.
    if (args.empty()) return false;
    std::string first = args[0];
    UpperCaseName(first);
    return first == "/KIMENT";
}

std::string HeapReason(const Pc& pc, size_t wanted) {
    return Tr(
        "not enough memory: the largest free block is {1} bytes, and more than {2} are "
        "needed",
        {std::to_string(pc.heap.largest_free), std::to_string(wanted)});
}

// No almanac in the folder: which folder, and the three ways to one. (The advice is the
// reader's: the tools that find no archive say only that it is not there.)
std::string MissingArchiveReason(const Pc& pc) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(pc.current_directory, ec);
    if (ec) folder = pc.current_directory;
    folder = folder.lexically_normal();
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
    return Tr(
        "{1} is not there: read your almanac with karvonel PATH/KARVONEL.DAT, run in a "
        "folder that holds one with karvonel --dir FOLDER, or make the demo almanac there "
        "with karvonel-tool demo {2}",
        {(folder / kArchiveName).string(), folder.string()});
}

}  // namespace

namespace {

// The temporary files a run that was cut off left in `folder` go, with a line that names them.
void RemoveLeftovers(Pc& pc, const std::filesystem::path& folder, const std::string& archive_name) {
    if (!FolderWritable(folder)) return;
    // The untouched copy was made under this name by earlier versions, always under the
    // reader's lock, which this run holds or shares now.
    std::vector<std::string> removed =
        RemoveLeftoverTemporaries(folder, {"." + archive_name + kUntouchedSuffix + "."});
    if (removed.empty()) return;
    std::string names;
    for (const std::string& name : removed) names += (names.empty() ? "" : ", ") + name;
    std::error_code ec;
    const std::string place = std::filesystem::absolute(folder, ec).lexically_normal().string();
    TerminalNoteLine(pc.host,
                     removed.size() == 1
                         ? Tr("removed 1 temporary file that a run cut off half way left in {1}: "
                              "{2}",
                              {place, names})
                         : Tr("removed {1} temporary files that a run cut off half way left in "
                              "{2}: {3}",
                              {std::to_string(removed.size()), place, names}));
}

}  // namespace

// Start-up up to the checks that every mode needs: display, archive, buffers. The reader
// holds the archive alone for the whole run, export mode shares it with other exports.
void StartUp(Session& run, bool export_mode, const ProgramOptions& options) {
    Pc& pc = run.pc;
    if (!DetectVesa(pc)) {
        FatalError(pc, run.console, fatal::kNoVesa, pc.host ? pc.host->NoDisplayReason() : "");
    }
    CheckedArchive archive = OpenArchiveChecked(
        pc, kArchiveName, export_mode ? ArchiveUse::kExport : ArchiveUse::kReader,
        options.read_only);
    if (!archive.file) {
        // A file far too large to be an almanac is there, but it is no almanac.
        FatalError(
            pc, run.console,
            archive.refusal == ArchiveRefusal::kTooLarge ? fatal::kBadArchive : fatal::kNoArchive,
            archive.refusal == ArchiveRefusal::kMissing ? MissingArchiveReason(pc)
                                                        : archive.reason);
    }
    run.archive.file = std::move(*archive.file);
    if (archive.read_only) KeepArchiveUnwritten(run.archive, archive.reason);
    BreakOff(pc);
    run.pointer.pointer_shape = kArrowPointer;
    // The heap must give more than each buffer's size.
    if (!(pc.heap.largest_free > kTransferSize) || !pc.heap.Take(kTransferSize)) {
        FatalError(pc, run.console, fatal::kNoMemory, HeapReason(pc, kTransferSize));
    }
    run.archive.transfer_buffer.assign(kTransferSize, 0);
    if (!(pc.heap.largest_free > static_cast<size_t>(kWindowSize)) || !pc.heap.Take(kWindowSize)) {
        FatalError(pc, run.console, fatal::kNoMemory, HeapReason(pc, kWindowSize));
    }
    run.archive.entry_window.assign(kWindowSize, 0);
    TakeArchiveDirectory(run, export_mode);

    const std::filesystem::path archive_path =
        ResolveDosName(pc, kArchiveName).value_or(pc.current_directory / kArchiveName);
    const std::string archive_name = archive_path.filename().string();
    // A file that is no almanac is refused before anything is made for it.
    if (!run.not_an_almanac.empty()) return;
    std::string said;
    ChooseOutputFolder(pc,
                       options.user_folder.empty()
                           ? UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                           : options.user_folder,
                       archive_path, said);
    if (!said.empty()) {
        said.pop_back();
        TerminalNoteLine(pc.host, said);
    }
    // Export mode only reads the archive: whether it may be written says nothing to it.
    if (!export_mode && run.archive.unwritten) {
        TerminalNoteLine(pc.host, Tr("{1}; the results and bookmarks pages are kept in memory "
                                     "for this run",
                                     {run.archive.unwritten_reason}));
    }
    RemoveLeftovers(pc, pc.current_directory, archive_name);
    if (!pc.output_directory.empty()) RemoveLeftovers(pc, pc.output_directory, archive_name);
}

namespace {

// While it lives, the host may write the settings file at the program's idle moments (see
// Host::KeepSettingsCurrent), each time the record differs from what is in the file.
class SettingsKeeper {
  public:
    explicit SettingsKeeper(Session& run) : pc_(run.pc) {
        if (!pc_.host) return;
        pc_.host->KeepSettingsCurrent([&run, written = SettingsBytes(run.settings)]() mutable {
            std::array<uint8_t, kSettingsSize> now = SettingsBytes(run.settings);
            if (now == written) return;
            SaveSettings(run.pc, run.settings);
            written = now;
        });
    }
    ~SettingsKeeper() {
        if (pc_.host) pc_.host->KeepSettingsCurrent(nullptr);
    }
    SettingsKeeper(const SettingsKeeper&) = delete;
    SettingsKeeper& operator=(const SettingsKeeper&) = delete;

  private:
    Pc& pc_;
};

void Shutdown(Session& run) {
    Pc& pc = run.pc;
    Archive& archive = run.archive;
    EnterTextMode(pc);
    // Whatever the search wrote into its region during the run goes; two bytes stay.
    int search = FindEntry(archive.directory, kResultsEntry);
    if (search != 0) {
        const uint64_t cut = static_cast<uint64_t>(archive.directory[search].offset) + 2;
        // A copy that ends sooner keeps its length: cutting must never add bytes to it (a
        // resumed download or a later repair would build on them).
        if (!archive.unwritten && archive.file.Length() > cut) {
            KeepUntouchedCopy(archive);
            archive.file.Seek(cut);
            archive.file.TruncateHere();
        }
    }
    int farewell = FindEntry(archive.directory, kExitTextEntry);
    run.console.echo_to_terminal = true;
    if (farewell != 0) {
        const DirectoryRecord& record = archive.directory[farewell];
        // The window is the only buffer there is; a longer exit text is cut at its size.
        size_t size = static_cast<size_t>(std::clamp<int32_t>(record.size, 0, kWindowSize));
        archive.file.Seek(static_cast<uint64_t>(record.offset));
        size_t got = archive.file.Read(archive.entry_window.data(), size);
        for (size_t i = 0; i < got; ++i) {
            ConsoleWrite(pc, run.console, Unscramble(archive, archive.entry_window[i]));
        }
    }
    ConsoleNewLine(pc, run.console);
    archive.transfer_buffer.clear();
    archive.entry_window.clear();
    pc.heap.Give(kTransferSize);
    pc.heap.Give(kWindowSize);
    run.settings_save_tried = true;
    SaveSettings(pc, run.settings, &run.settings_reserve);
    // The archive's lock keeps the next reader out until the settings are in place: closed
    // before them, it let a reader started at that moment take the room the save was using.
    archive.file.Close();
}

}  // namespace

// Every entry by its kind: text to the viewer, pictures full screen, anything else copied
// out; "_EXIT" ends the loop once the user agrees. The pops rely on the viewer having pushed
// the page it left.
void NavigationLoop(Session& run, ViewerState& viewer) {
    Pc& pc = run.pc;
    std::string next;
    do {
        std::string kind = EntryExtension(run.current_entry);
        if (kind == "TXT") {
            next = ViewTextEntry(run, viewer, run.current_entry, run.requested_page,
                                 run.requested_link);
        } else if (kind == "PCX") {
            HidePointer(pc, run.screen, run.pointer);
            ShowPicture(pc, run.screen, run.console, run.pointer, run.archive, run.current_entry,
                        true);
            PopHistory(viewer.history, next, run.requested_page, run.requested_link);
            ShowPointer(pc, run.screen, run.pointer);
        } else {
            CopyEntryRaw(pc, run.archive, run.current_entry);
            PopHistory(viewer.history, next, run.requested_page, run.requested_link);
        }
        if (next == "_EXIT" && !ConfirmExit(Devices(run), run.console)) {
            PopHistory(viewer.history, next, run.requested_page, run.requested_link);
        }
        run.current_entry = next;
        UpperCaseName(run.current_entry);
    } while (run.current_entry != "_EXIT");
}

namespace {

void RunReader(Session& run, const std::vector<std::string>& args, const ProgramOptions& options) {
    Pc& pc = run.pc;
    const bool export_mode = IsExportMode(args);
    StartUp(run, export_mode, options);
    if (export_mode) {
        RunExportMode(pc, run.console, run.archive, TitleBanner());
        throw ProgramExit{0};
    }
    LoadSettings(pc, run.settings, run.palette.text_colour_table[0][0]);
    run.settings_loaded = true;
    SettingsKeeper keeper(run);
    switch (ValidateArchive(pc, kArchiveName)) {
        case ArchiveValidation::kUsable: break;
        // Without room for the intro's frame buffer the program cannot go on.
        case ArchiveValidation::kNoFrameBuffer:
            FatalError(pc, run.console, fatal::kNoMemory, HeapReason(pc, kIntroFrameBufferSize));
        case ArchiveValidation::kHeaderShort:
            FatalError(pc, run.console, fatal::kBadArchive,
                       Tr("KARVONEL.DAT is shorter than the intro's 128-byte header: not an "
                          "almanac"));
        case ArchiveValidation::kNoFliMagic:
            FatalError(pc, run.console, fatal::kBadArchive,
                       Tr("KARVONEL.DAT does not begin with the intro animation (no FLI magic "
                          "number at byte 4): not an almanac"));
        case ArchiveValidation::kCannotOpen:
            FatalError(pc, run.console, fatal::kBadArchive,
                       Tr("KARVONEL.DAT cannot be opened again"));
    }
    if (!run.not_an_almanac.empty()) {
        FatalError(pc, run.console, fatal::kBadArchive, run.not_an_almanac);
    }
    ReserveSettingsSave(pc, run.settings, run.settings_reserve);
    EnterGraphicsMode(pc, run.screen);
    run.pointer.mouse_present = MouseReset(pc);
    for (uint8_t& component : run.palette.text_colour_table[0]) {
        component = run.settings.text_brightness;
    }
    ShowPicture(pc, run.screen, run.console, run.pointer, run.archive, "OB-VT.PCX", true);
    if (run.settings.intro_flag == 0) {
        EnterAnimationMode(pc);
        PlayIntro(pc, run.console, run.pointer, kArchiveName, character::kEsc, 1,
                  run.settings.intro_flag);
        EnterGraphicsMode(pc, run.screen);
    } else {
        ShowPicture(pc, run.screen, run.console, run.pointer, run.archive, "ZKARV.PCX", true);
    }
    ShowPicture(pc, run.screen, run.console, run.pointer, run.archive, "TILOS.PCX", true);
    // The reader's background: it shows the six toolbar buttons up, as the button table
    // holds them since start.
    ShowPicture(pc, run.screen, run.console, run.pointer, run.archive, "MENUKEP.PCX", false);
    auto viewer = std::make_unique<ViewerState>();
    run.current_entry = kMainMenuEntry;
    run.requested_page = 0;
    run.requested_link = 0;
    if (run.pointer.mouse_present) MouseLimits(pc, 1, 1, 620, 460);
    ShowPointer(pc, run.screen, run.pointer);
    NavigationLoop(run, *viewer);
    Shutdown(run);
}

}  // namespace

int RunProgram(Pc& pc, const std::vector<std::string>& args, const ProgramOptions& options) {
    auto run = std::make_unique<Session>(pc);
    // The text screen shows the program's own font, as it was loaded into the card.
    pc.video.text_font = &FontTable();
    int status = 0;
    // What the session set (bookmarks above all) is not lost with a failure: the settings
    // are still saved the safe way, unless that save is what failed. A second failure
    // leaves the old file whole and is not reported over the first.
    auto save_what_the_run_set = [&] {
        if (!run->settings_loaded || run->settings_save_tried) return;
        run->settings_save_tried = true;
        try {
            SaveSettings(pc, run->settings, &run->settings_reserve);
        } catch (const IoError& second) {
            TerminalReason(pc, second.reason);
        }
    };
    try {
        try {
            RunReader(*run, args, options);
        } catch (const IoError& error) {
            save_what_the_run_set();
            ReportIoError(pc, run->console, error.dos_code, error.reason);
        } catch (const std::bad_alloc&) {
            // The system refused memory (a limit such as `ulimit -v`): the memory fatal
            // error, wherever the run was. What the failed step held is given back by now.
            save_what_the_run_set();
            FatalError(pc, run->console, fatal::kNoMemory, Tr(kOutOfMemoryReason));
        }
    } catch (const ProgramExit& exit) {
        status = exit.code;
    } catch (const IoError& error) {
        // A failure while the failure itself was being reported.
        status = error.dos_code;
    } catch (const std::bad_alloc&) {
        // Not even the fatal error's lines found memory: they go out without the console.
        status = OutOfMemoryExit("karvonel");
    }
    // A run that ended before its save leaves no new settings file behind.
    DropSettingsReservation(pc, run->settings_reserve);
    return status;
}

}  // namespace karvonel
