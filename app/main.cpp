// karvonel: the almanac reader in a window.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/fatal.h"
#include "app/port_options.h"
#include "app/shell.h"
#include "platform/codepage.h"
#include "platform/sdl/sdl_host.h"

namespace {

int Run(int argc, char** argv) {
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
            std::fprintf(stderr, "karvonel: --dir %s: no such folder\n%s\n",
                         karvonel::EscapeControls(*options.dir).c_str(),
                         karvonel::PortUsageLine().c_str());
            return 2;
        }
        pc->current_directory = *options.dir;
    }
    karvonel::SdlHost host(options.window);
    pc->host = &host;
    // Without --dir and without an almanac here: the user's own folder.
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
