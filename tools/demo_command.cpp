#include <cstdio>

#include "tools/tool_commands.h"

namespace karvonel {

// The demo builder arrives with the demo almanac's content.
int RunDemoCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "karvonel-tool demo: the demo almanac is not part of this build yet\n");
    return 2;
}

}  // namespace karvonel
