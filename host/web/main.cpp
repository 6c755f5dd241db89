// karvonel in a web browser: the page (page.js) has mounted the persistent storage and
// brought in the archive before it starts this; the program then runs in a working folder
// in memory, as it runs in its folder on a PC.
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "host/web/web_host.h"

namespace {
constexpr char kRunDirectory[] = "/run";
constexpr char kStoreDirectory[] = "/store";
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto pc = std::make_unique<karvonel::Pc>();
    karvonel::WebHost host(kRunDirectory, kStoreDirectory);
    host.PrepareRun();
    // Export mode's 145 files go out as one zip.
    if (!args.empty()) host.SetBundleName("KARVONEL-KIMENT.zip");
    pc->host = &host;
    pc->current_directory = kRunDirectory;
    int status = karvonel::RunProgram(*pc, args);
    host.Finish(*pc, status);
    return status;
}
