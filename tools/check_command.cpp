/*
 * Runs the archive check for one file and turns the outcome into an exit status: 0 when the
 * archive matches, 1 when it has problems or no directory describes it, 2 when choosing the
 * directory fails with an error. The bytes and the directory come from the same choice, so both
 * belong to one reading of the file. Results go to standard output, errors and remarks on the
 * choice to standard error.
 */
#include <cstdio>

#include "archive/directory_choice.h"
#include "pc/codepage.h"
#include "pc/messages.h"
#include "tools/archive_check.h"
#include "tools/tool_commands.h"

namespace karvonel {

namespace {
const CommandUsage kUsage{"check", {{"[FILE]"}}};
}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
    std::string path;
    // A status of 0 or more ends the command here; a negative one means `path` is set and the
    // check goes on.
    if (int status = OneFileArgument(kUsage, args, path); status >= 0) return status;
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
        std::printf("%s\n", Tr("{1}: no directory describes it", {EscapeControls(path)}).c_str());
        return 1;
    }
    std::vector<std::string> problems = CheckArchive(chosen.bytes, chosen.choice.directory);
    // Problem lines can quote link targets taken from the archive's own text, so control
    // characters are escaped before they reach the terminal.
    for (const std::string& problem : problems) {
        std::printf("%s\n", EscapeControls(problem).c_str());
    }
    if (problems.empty()) {
        const DirectorySource source = chosen.choice.source;
        const std::string shown = EscapeControls(path);
        std::printf("%s\n", (source == DirectorySource::kFile
                                 ? Tr("{1}: matches the directory of its directory file", {shown})
                             : source == DirectorySource::kRecovered
                                 ? Tr("{1}: matches the directory read out of it", {shown})
                                 : Tr("{1}: matches the compiled directory", {shown}))
                                .c_str());
        return 0;
    }
    std::printf(
        "%s\n",
        Tr("{1}: {2} problems", {EscapeControls(path), std::to_string(problems.size())}).c_str());
    return 1;
}

}  // namespace karvonel
