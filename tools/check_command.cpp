#include <cstdio>
#include <utility>

#include "archive/archive_file.h"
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
    ArchiveBytes bytes = ReadArchiveFile(path);
    if (!bytes.ok()) {
        std::fprintf(stderr, "check: %s\n", bytes.reason.c_str());
        return 2;
    }
    std::vector<std::string> problems = CheckArchive(bytes.bytes, CompiledDirectory());
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) {
        std::printf("%s: matches the compiled directory\n", path.c_str());
        return 0;
    }
    std::printf("%s: %zu problems\n", path.c_str(), problems.size());
    return 1;
}

}  // namespace karvonel
