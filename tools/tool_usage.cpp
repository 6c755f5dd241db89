#include <cstdio>

#include "platform/codepage.h"
#include "tools/tool_commands.h"

namespace karvonel {

void SayUnknownArgument(const char* command, const std::string& arg) {
    if (!arg.empty() && arg[0] == '-') {
        std::fprintf(stderr, "karvonel-tool %s: unknown option %s\n", command,
                     EscapeControls(arg).c_str());
    } else {
        std::fprintf(stderr, "karvonel-tool %s: one argument too many: %s\n", command,
                     EscapeControls(arg).c_str());
    }
}

}  // namespace karvonel
