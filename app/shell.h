// The program's entry point on an emulated PC: start-up checks, the reader, shutdown.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace karvonel {

// Runs the program with its command-line arguments (without the program name) and returns
// its exit code. The PC's host decides where input comes from and where the screen goes.
int RunProgram(Pc& pc, const std::vector<std::string>& args);

}  // namespace karvonel
