#include <cstdio>

#include "archive/directory_choice.h"
#include "pc/codepage.h"
#include "tools/archive_check.h"
#include "tools/tool_commands.h"

namespace karvonel {

int RunCheckCommand(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: karvonel-tool check [FILE]\n");
        return 2;
    }
    std::string path = args.empty() ? "KARVONEL.DAT" : args[0];
    // Read with the checks every reader of an archive makes, and checked against the
    // directory the reader would take for it.
    ArchiveChoice chosen = ChooseDirectoryFor(path);
    if (!chosen.error.empty()) {
        std::fprintf(stderr, "check: %s\n", EscapeControls(chosen.error).c_str());
        return 2;
    }
    for (const std::string& line : chosen.choice.lines) {
        std::fprintf(stderr, "check: %s\n", EscapeControls(line).c_str());
    }
    if (!chosen.choice.Usable()) {
        std::printf("%s: no directory describes it\n", EscapeControls(path).c_str());
        return 1;
    }
    std::vector<std::string> problems = CheckArchive(chosen.bytes, chosen.choice.directory);
    for (const std::string& problem : problems) {
        std::printf("%s\n", EscapeControls(problem).c_str());
    }
    if (problems.empty()) {
        const DirectorySource source = chosen.choice.source;
        std::printf("%s: matches %s\n", EscapeControls(path).c_str(),
                    source == DirectorySource::kFile        ? "the directory of its directory file"
                    : source == DirectorySource::kRecovered ? "the directory read out of it"
                                                            : "the compiled directory");
        return 0;
    }
    std::printf("%s: %zu problems\n", EscapeControls(path).c_str(), problems.size());
    return 1;
}

}  // namespace karvonel
