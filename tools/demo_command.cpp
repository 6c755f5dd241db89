#include <cstdio>

#include "tools/tool_commands.h"

namespace karvonel {

// The demo builder and the archive check arrive with the demo almanac.
int RunDemoCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "karvonel-tool demo: the demo almanac is not part of this build yet\n");
    return 2;
}

int RunCheckCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "karvonel-tool check: the archive check is not part of this build yet\n");
    return 2;
}

}  // namespace karvonel
