#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "archive/directory.h"
#include "tools/archive_check.h"
#include "tools/demo/demo_builder.h"
#include "tools/tool_commands.h"

namespace karvonel {

int RunDemoCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: karvonel-tool demo DIR\n");
        return 2;
    }
    std::filesystem::path dir = args[0];
    std::string archive;
    try {
        archive = demo::BuildDemoArchive(CompiledDirectory());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo: %s\n", e.what());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / "KARVONEL.DAT", std::ios::binary | std::ios::trunc);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "demo: cannot write %s\n", (dir / "KARVONEL.DAT").string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace karvonel
