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

// How a command is called, for its usage: its name and each form of its arguments, with what
// that form does where the command has more than one (marked with TrLater, shown translated).
struct UsageForm {
    const char* arguments;
    const char* what = nullptr;
};
struct CommandUsage {
    const char* command;
    UsageForm forms[2];  // the second one's arguments nullptr when it has one
};

// karvonel-tool's own usage: every command in a line or two, for --help and a wrong command.
std::string ToolUsageText();
// A command's usage, "usage: karvonel-tool COMMAND ARGUMENTS", a line for each form.
std::string CommandUsageText(const CommandUsage& usage);

// Whether an argument asks for the usage (--help or -h): the command shows it on standard
// output and ends with 0.
bool AsksForHelp(const std::string& arg);
int ShowCommandHelp(const CommandUsage& usage);

// The end of a command given arguments it cannot take: "karvonel-tool COMMAND: PROBLEM" names
// what is wrong, the usage follows, both on standard error; 2, the status of a wrong use.
int ArgumentError(const CommandUsage& usage, const std::string& problem);

// Whether an argument is an option: it begins with '-' and is more than that ("-" alone
// stands for a name).
bool IsOption(const std::string& arg);

// The arguments of a command that takes one FILE at the most, KARVONEL.DAT when none is
// given: -1 with `file` set, or the command's status (its help shown, or what is wrong named).
int OneFileArgument(const CommandUsage& usage, const std::vector<std::string>& args,
                    std::string& file);

// The problems, worded alike for every command. An argument a command does not know: an
// unknown option, or one argument more than it takes.
std::string UnknownArgument(const std::string& arg);
// An option at the end without its value (`value` as the usage names it: FILE, DIR).
std::string MissingValue(const std::string& option, const char* value);
// An argument the command needs and did not get (as the usage names it: SCRIPT, OUT.png).
std::string MissingArgument(const char* name);
// An option that takes a value, given twice.
std::string GivenTwice(const std::string& option);
// A value that is not a whole number from `low` to `high`.
std::string NotInRange(const std::string& what, long long low, long long high,
                       const std::string& value);

}  // namespace karvonel
