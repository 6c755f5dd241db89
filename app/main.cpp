// karvonel: the almanac reader in a window.
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "platform/sdl/sdl_host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto pc = std::make_unique<karvonel::Pc>();
    karvonel::SdlHost host;
    pc->host = &host;
    int status = karvonel::RunProgram(*pc, args);
    host.Close();
    return status;
}
