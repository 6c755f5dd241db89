// The subcommands of karvonel-tool. Each takes the arguments after its own name and returns
// the process exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/fatal.h"

namespace karvonel {

int RunLsCommand(const std::vector<std::string>& args);
int RunReplayCommand(const std::vector<std::string>& args);
int RunDemoCommand(const std::vector<std::string>& args);
int RunCheckCommand(const std::vector<std::string>& args);
int RunBossCommand(const std::vector<std::string>& args);
int RunPageCommand(const std::vector<std::string>& args);
int RunIntroCommand(const std::vector<std::string>& args);
int RunScanCommand(const std::vector<std::string>& args);
int RunIconCommand(const std::vector<std::string>& args);
int RunHtmlCommand(const std::vector<std::string>& args);
int RunEpubCommand(const std::vector<std::string>& args);
int RunTextCommand(const std::vector<std::string>& args);
// Only in a build with libzim (KARVONEL_HAVE_ZIM).
int RunZimCommand(const std::vector<std::string>& args);

// The end of a command that ran out of memory (karvonel-tool's main gives every command's
// std::bad_alloc to it): the line "karvonel-tool COMMAND: out of
// memory: ..." on standard error, and the memory fatal error's exit code (2). For code that
// catches std::bad_alloc itself (or catches every exception and must not turn this one into
// another failure); allocates nothing.
inline int ToolOutOfMemory(std::string_view command) noexcept {
    // "karvonel-tool " and the command in one piece: the line may not allocate.
    char prefix[64] = "karvonel-tool ";
    size_t length = 14;
    for (char c : command.substr(0, sizeof(prefix) - length - 1)) prefix[length++] = c;
    return OutOfMemoryLine(std::string_view(prefix, length));
}

// Names an argument a command does not take (an unknown option, or one argument more than
// it takes) on the line before its usage.
void SayUnknownArgument(const char* command, const std::string& arg);

}  // namespace karvonel
