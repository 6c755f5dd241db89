// karvonel: the almanac reader in a window.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/shell.h"
#include "app/window_options.h"
#include "platform/sdl/sdl_host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    karvonel::WindowOptions window;
    std::string error;
    if (!karvonel::TakeWindowOptions(args, window, error)) {
        std::fprintf(stderr, "karvonel: %s\n", error.c_str());
        return 2;
    }
    auto pc = std::make_unique<karvonel::Pc>();
    karvonel::SdlHost host(window);
    pc->host = &host;
    karvonel::EnterRunFolder(*pc);
    int status = karvonel::RunProgram(*pc, args);
    host.Close();
    return status;
}
