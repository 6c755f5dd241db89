// karvonel-tool: the reader's companion for tests and maintenance.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "pc/codepage.h"
#include "pc/messages.h"
#include "tools/tool_commands.h"

#ifndef KARVONEL_VERSION
#define KARVONEL_VERSION "0"
#endif

namespace {

// Memory refused before main runs (the demo's texts are read in as the program starts) ends
// the tool as memory refused within a command does: the line, naming the command as it was
// given, and the memory fatal error's exit code. Set up before every other initialisation of
// the program, so it is in place whatever that does; it allocates nothing.
char started_command[64] = "";

void NoteCommandFromProc() noexcept {
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char bytes[256];
    const ssize_t got = ::read(fd, bytes, sizeof bytes - 1);
    ::close(fd);
    if (got <= 0) return;
    bytes[got] = '\0';
    // The second of the NUL-separated arguments is the command.
    const size_t first = std::strlen(bytes) + 1;
    if (first >= static_cast<size_t>(got)) return;
    std::strncpy(started_command, bytes + first, sizeof started_command - 1);
}

[[noreturn]] void EndOnUncaught() noexcept {
    if (std::exception_ptr uncaught = std::current_exception()) {
        try {
            std::rethrow_exception(uncaught);
        } catch (const std::bad_alloc&) {
            std::_Exit(karvonel::ToolOutOfMemory(started_command));
        } catch (...) {
        }
    }
    std::abort();
}

struct OutOfMemoryBeforeMain {
    OutOfMemoryBeforeMain() noexcept {
        NoteCommandFromProc();
        std::set_terminate(EndOnUncaught);
    }
};
__attribute__((init_priority(101))) const OutOfMemoryBeforeMain out_of_memory_before_main;

void Usage(std::ostream& out) { out << karvonel::ToolUsageText(); }

// Runs the command of that name; 2 with the usage for an unknown one. An allocation the
// system refuses anywhere in it ends it as the reader's memory fatal error ends the reader.
int RunToolCommand(const std::string& command, const std::vector<std::string>& args) {
    try {
        using namespace karvonel;
        if (command == "ls") return RunLsCommand(args);
        if (command == "replay") return RunReplayCommand(args);
        if (command == "demo") return RunDemoCommand(args);
        if (command == "check") return RunCheckCommand(args);
        if (command == "boss") return RunBossCommand(args);
        if (command == "page") return RunPageCommand(args);
        if (command == "intro") return RunIntroCommand(args);
        if (command == "scan") return RunScanCommand(args);
        if (command == "icon") return RunIconCommand(args);
        if (command == "html") return RunHtmlCommand(args);
        if (command == "epub") return RunEpubCommand(args);
        if (command == "text") return RunTextCommand(args);
#ifdef KARVONEL_HAVE_ZIM
        if (command == "zim") return RunZimCommand(args);
#else
        if (command == "zim") {
            std::cerr << "karvonel-tool zim: "
                      << karvonel::Tr("this karvonel-tool was built without libzim") << "\n";
            return 1;
        }
#endif
    } catch (const std::bad_alloc&) {
        // Everything the command held is given back by now, on the way out of it.
        return karvonel::ToolOutOfMemory(command);
    }
    const std::string shown = karvonel::EscapeControls(command);
    std::cerr << "karvonel-tool: "
              << (command[0] == '-' ? karvonel::Tr("unknown option {1}", {shown})
                                    : karvonel::Tr("unknown command {1}", {shown}))
              << "\n";
    Usage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The command's name as it stands in argv: a refused allocation anywhere below, the
    // messages' start included, still ends with the memory fatal error's line and code.
    const std::string_view command = argc < 2 ? std::string_view() : std::string_view(argv[1]);
    try {
        karvonel::StartMessages("karvonel");
        if (argc < 2) {
            std::cerr << "karvonel-tool: " << karvonel::MissingArgument("COMMAND") << "\n";
            Usage(std::cerr);
            return 2;
        }
        if (command == "--help" || command == "-h") {
            Usage(std::cout);
            return 0;
        }
        if (command == "--version") {
            std::cout << "karvonel-tool " KARVONEL_VERSION "\n";
            return 0;
        }
        return RunToolCommand(std::string(command),
                              std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::bad_alloc&) {
        // Before the command ran: its name and arguments found no room.
        return karvonel::ToolOutOfMemory(command);
    }
}
