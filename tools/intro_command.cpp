// karvonel-tool intro [FILE]: plays the intro animation of an archive headless and reports
// what each pass showed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/screen.h"
#include "input/console.h"
#include "input/mouse.h"
#include "intro/fli_player.h"
#include "platform/pc.h"
#include "platform/scripted/scripted_host.h"
#include "tools/tool_commands.h"

namespace karvonel {

int RunIntroCommand(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: karvonel-tool intro [FILE]\n");
        return 2;
    }
    std::filesystem::path file = args.empty() ? "KARVONEL.DAT" : args[0];
    Pc pc;
    pc.current_directory = file.has_parent_path() ? file.parent_path() : ".";
    // Virtual time without a script: the frame delays pass at once and nobody presses a key.
    ScriptedHost host({});
    pc.host = &host;
    Console console;
    Pointer pointer;  // no mouse
    EnterAnimationMode(pc);
    uint8_t intro_flag = 0;
    IntroRun run = PlayIntro(pc, console, pointer, file.filename().string(), 27, 1, intro_flag);
    if (run.passes.empty()) {
        std::fprintf(stderr, "karvonel-tool intro: %s is no FLI animation that can be opened\n",
                     file.string().c_str());
        return 1;
    }
    for (size_t pass = 0; pass < run.passes.size(); ++pass) {
        std::printf("intro pass %zu frames %u flag %d\n", pass + 1,
                    static_cast<unsigned>(run.passes[pass].frames_shown),
                    run.passes[pass].reached_end ? 1 : 0);
    }
    return 0;
}

}  // namespace karvonel
