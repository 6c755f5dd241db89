// The subcommands of karvonel-tool. Each takes the arguments after its own name and returns
// the process exit status.
#pragma once

#include <string>
#include <vector>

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

// Names an argument a command does not take (an unknown option, or one argument more than
// it takes) on the line before its usage.
void SayUnknownArgument(const char* command, const std::string& arg);

}  // namespace karvonel
