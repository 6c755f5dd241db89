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
// Only in a build with libzim (KARVONEL_HAVE_ZIM).
int RunZimCommand(const std::vector<std::string>& args);

}  // namespace karvonel
