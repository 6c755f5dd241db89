// The program's entry point on an emulated PC: start-up checks, the reader, shutdown.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"
#include "viewer/session.h"
#include "viewer/viewer.h"

namespace karvonel {

// Runs the program with its command-line arguments (without the program name) and returns
// its exit code. The PC's host decides where input comes from and where the screen goes.
int RunProgram(Pc& pc, const std::vector<std::string>& args);

// Start-up up to the checks that every mode needs: display, archive (opened by name, with the
// compiled directory; held alone by the reader, shared in export mode), buffers. A failure is
// a fatal error.
void StartUp(Session& run, bool export_mode);
// Every entry by its kind from `run.current_entry` on, until the user agrees to leave.
void NavigationLoop(Session& run, ViewerState& viewer);

}  // namespace karvonel
