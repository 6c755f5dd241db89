// The port's own command-line options. Everything starting with "--" belongs to the port and
// is taken off before the program sees its arguments, so "karvonel --dir DIR /KIMENT" is
// export mode in DIR; so is "-h", the short --help. A first argument whose last part is
// KARVONEL.DAT (any case) names the almanac: the reader runs in its folder, as with --dir
// ("karvonel PATH/KARVONEL.DAT /KIMENT" is export mode there). A lone "--" ends the options:
// what follows goes to the program as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/window_layout.h"

namespace karvonel {

struct PortOptions {
    // --read-only: the almanac is read as it is, nothing written into it.
    bool read_only = false;
    std::optional<std::string> dir;  // --dir DIR, or the almanac's folder: the folder to run in
    // PATH/KARVONEL.DAT as it was given.
    std::optional<std::string> archive;
    bool help = false;
    bool version = false;
    // --fullscreen, --scale N: how the window opens.
    WindowOptions window;
    // The arguments the program sees, in their order.
    std::vector<std::string> program_args;
    // Set for an unknown option or one without its value; the caller prints the usage line.
    std::string error;
};

PortOptions ParsePortOptions(const std::vector<std::string>& args);

// "usage: karvonel [--dir DIR] [--read-only] [--fullscreen] [--scale N] [--help] [--version]
// [PATH/KARVONEL.DAT] [/KIMENT]"
std::string PortUsageLine();
// The usage line and one line per option, for --help.
std::string PortHelpText();
// "karvonel 1.0"
std::string PortVersionLine();

}  // namespace karvonel
