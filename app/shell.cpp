#include "app/shell.h"

#include <memory>

#include "app/fatal.h"
#include "app/settings.h"
#include "viewer/session.h"
#include "archive/directory.h"
#include "platform/exit.h"

namespace karvonel {
namespace {

// Start-up up to the checks that every mode needs: display, archive, buffers.
void StartUp(Session& run) {
    Pc& pc = run.pc;
    if (!DetectVesa(pc)) FatalError(pc, run.console, fatal::kNoVesa);
    int error = 0;
    std::optional<DosFile> archive = DosFile::OpenExisting(pc, kArchiveName, &error);
    if (!archive) FatalError(pc, run.console, fatal::kNoArchive);
    run.archive.file = std::move(*archive);
    run.archive.directory = CompiledDirectory();
    BreakOff(pc);
    run.pointer.pointer_shape = kArrowPointer;
    // The heap must give more than each buffer's size.
    if (!(pc.heap.largest_free > kTransferSize) || !pc.heap.Take(kTransferSize)) {
        FatalError(pc, run.console, fatal::kNoMemory);
    }
    run.archive.transfer_buffer.assign(kTransferSize, 0);
    if (!(pc.heap.largest_free > static_cast<size_t>(kWindowSize)) || !pc.heap.Take(kWindowSize)) {
        FatalError(pc, run.console, fatal::kNoMemory);
    }
    run.archive.entry_window.assign(kWindowSize, 0);
}

void Shutdown(Session& run) {
    Pc& pc = run.pc;
    Archive& archive = run.archive;
    EnterTextMode(pc);
    // Whatever the search wrote into its region during the run goes; two bytes stay.
    int search = FindEntry(archive.directory, "SEARCH.TXT");
    if (search != 0) {
        archive.file.Seek(static_cast<uint64_t>(archive.directory[search].offset) + 2);
        archive.file.TruncateHere();
    }
    int farewell = FindEntry(archive.directory, "KILEP.TXT");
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
    archive.file.Close();
    SaveSettings(pc, run.settings);
}

void RunReader(Session& run, const std::vector<std::string>& args) {
    Pc& pc = run.pc;
    StartUp(run);
    (void)args;
    LoadSettings(pc, run.settings, run.palette.text_colour_table[0][0]);
    switch (ValidateArchive(pc, kArchiveName)) {
        case 0: break;
        // Without room for the intro's frame buffer the program cannot go on.
        case 4: FatalError(pc, run.console, fatal::kNoMemory);
        default: FatalError(pc, run.console, fatal::kBadArchive);
    }
    EnterGraphicsMode(pc, run.screen);
    run.pointer.mouse_present = MouseReset(pc);
    for (uint8_t& component : run.palette.text_colour_table[0]) {
        component = run.settings.text_brightness;
    }
    // The reader proper comes here; until then the screen waits for Esc or a close.
    while (!pc.quit_requested) {
        if (KeyWaiting(pc, run.console) && NextKey(pc, run.console) == 27) break;
    }
    Shutdown(run);
}

}  // namespace

int RunProgram(Pc& pc, const std::vector<std::string>& args) {
    auto run = std::make_unique<Session>(pc);
    try {
        try {
            RunReader(*run, args);
        } catch (const IoError& error) {
            ReportIoError(pc, run->console, error.dos_code);
        }
    } catch (const ProgramExit& exit) {
        return exit.code;
    } catch (const IoError& error) {
        // A failure while the failure itself was being reported.
        return error.dos_code;
    }
    return 0;
}

}  // namespace karvonel
