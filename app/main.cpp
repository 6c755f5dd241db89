// karvonel: the almanac reader in a window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/fatal.h"
#include "app/port_options.h"
#include "app/shell.h"
#include "host/sdl/sdl_host.h"
#include "pc/codepage.h"
#include "pc/messages.h"

namespace {

int Run(int argc, char** argv) {
    karvonel::StartMessages("karvonel");
    karvonel::PortOptions options =
        karvonel::ParsePortOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "karvonel: %s\n%s\n", karvonel::EscapeControls(options.error).c_str(),
                     karvonel::PortUsageLine().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(karvonel::PortHelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", karvonel::PortVersionLine().c_str());
        return 0;
    }
    auto pc = std::make_unique<karvonel::Pc>();
    if (options.dir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.dir, ec)) {
            // The folder is the user's text: escaped, as every outside name on the terminal.
            if (options.archive) {
                std::fprintf(stderr, "karvonel: %s\n%s\n",
                             karvonel::Tr("{1}: the folder {2} is not there",
                                          {karvonel::EscapeControls(*options.archive),
                                           karvonel::EscapeControls(*options.dir)})
                                 .c_str(),
                             karvonel::PortUsageLine().c_str());
            } else {
                std::fprintf(stderr, "karvonel: %s\n%s\n",
                             karvonel::Tr("--dir {1}: no such folder",
                                          {karvonel::EscapeControls(*options.dir)})
                                 .c_str(),
                             karvonel::PortUsageLine().c_str());
            }
            return 2;
        }
        pc->current_directory = *options.dir;
    }
    karvonel::SdlHost host(options.window);
    host.SetScreenshotFolder(
        karvonel::ScreenshotFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    pc->host = &host;
    // Without --dir or an almanac's path, and without an almanac here: the user's own folder.
    if (!options.dir) karvonel::EnterRunFolder(*pc);
    karvonel::ProgramOptions program;
    program.read_only = options.read_only;
    int status = karvonel::RunProgram(*pc, options.program_args, program);
    host.Close();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Memory refused outside the run itself (RunProgram turns its own refusals into the
        // memory fatal error): the same lines and code, without the console.
        return karvonel::OutOfMemoryExit("karvonel");
    }
}
