#include <cstdio>

#include "pc/codepage.h"
#include "pc/messages.h"
#include "tools/tool_commands.h"

namespace karvonel {

void SayUnknownArgument(const char* command, const std::string& arg) {
    if (!arg.empty() && arg[0] == '-') {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                     Tr("unknown option {1}", {EscapeControls(arg)}).c_str());
    } else {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                     Tr("one argument too many: {1}", {EscapeControls(arg)}).c_str());
    }
}

}  // namespace karvonel
