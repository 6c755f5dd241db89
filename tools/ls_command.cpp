/*
 * Prints the compiled directory's key in hexadecimal, then one tab-separated line per record; with
 * an argument it ends first, in help or an error.
 */
#include <cstdio>

#include "archive/directory.h"
#include "tools/tool_commands.h"

namespace karvonel {

namespace {
const CommandUsage kUsage{"ls", {{""}}};
}  // namespace

int RunLsCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        return AsksForHelp(args[0]) ? ShowCommandHelp(kUsage)
                                    : ArgumentError(kUsage, UnknownArgument(args[0]));
    }
    Directory directory = CompiledDirectory();
    std::printf("# key 0x%02X\n", directory.key);
    // Records are numbered from 1, so Count() itself is the last one.
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& r = directory[n];
        std::printf("%d\t%s\t%d\t%d\t%d\n", n, r.name.c_str(), r.offset, r.size, r.pages);
    }
    return 0;
}

}  // namespace karvonel
