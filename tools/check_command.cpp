#include <cstdio>
#include <fstream>
#include <sstream>

#include "archive/directory.h"
#include "tools/archive_check.h"
#include "tools/tool_commands.h"

namespace karvonel {

int RunCheckCommand(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: karvonel-tool check [FILE]\n");
        return 2;
    }
    std::string path = args.empty() ? "KARVONEL.DAT" : args[0];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "check: cannot read %s\n", path.c_str());
        return 2;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> problems = CheckArchive(bytes.str(), CompiledDirectory());
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) {
        std::printf("%s: matches the compiled directory\n", path.c_str());
        return 0;
    }
    std::printf("%s: %zu problems\n", path.c_str(), problems.size());
    return 1;
}

}  // namespace karvonel
