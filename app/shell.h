// The program's entry point on an emulated PC: start-up checks, the reader, shutdown.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "viewer/session.h"
#include "viewer/viewer.h"

namespace karvonel {

// What the port adds to a run, beside the program's own arguments.
struct ProgramOptions {
    // --read-only: the archive is read as it is, never written.
    bool read_only = false;
    // The user's data folder (app/data_folder.h), where an almanac whose folder cannot be
    // written keeps its files; empty: $XDG_DATA_HOME/karvonel or ~/.local/share/karvonel.
    std::filesystem::path user_folder;
};

// Runs the program with its command-line arguments (without the program name) and returns
// its exit code. The PC's host decides where input comes from and where the screen goes.
int RunProgram(Pc& pc, const std::vector<std::string>& args, const ProgramOptions& options = {});

// Start-up up to the checks that every mode needs: display, archive (opened by name, with the
// compiled directory; held alone by the reader, shared in export mode), buffers; then where
// the run may write (the archive itself, the folder of its files) and the removal of what a
// run that was cut off left there. A failure is a fatal error.
void StartUp(Session& run, bool export_mode, const ProgramOptions& options = {});
// Every entry by its kind from `run.current_entry` on, until the user agrees to leave.
void NavigationLoop(Session& run, ViewerState& viewer);

}  // namespace karvonel
