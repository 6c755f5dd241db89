// karvonel-tool boss SCRIPT [--snap OUT.png] [--textscreen OUT.txt]: shows the boss screen
// headless, with keys from a script, and writes the screen as it stands at the end: the
// cleared screen once Esc has left it, or the screen still waiting when the script ran out.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boss/boss_screen.h"
#include "console/console.h"
#include "gfx/font_table.h"
#include "host/png_writer.h"
#include "host/scripted/scripted_host.h"
#include "pc/bios.h"
#include "pc/codepage.h"
#include "pc/display.h"
#include "pc/exit.h"
#include "pc/messages.h"
#include "pc/pc.h"
#include "tools/tool_commands.h"

namespace karvonel {

namespace {
const CommandUsage kUsage{"boss", {{"SCRIPT [--snap OUT.png] [--textscreen OUT.txt]"}}};
}  // namespace

int RunBossCommand(const std::vector<std::string>& args) {
    std::string script_path, snap_path, text_path;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (AsksForHelp(a)) return ShowCommandHelp(kUsage);
        if (a == "--snap" || a == "--textscreen") {
            if (i + 1 >= args.size())
                return ArgumentError(kUsage,
                                     MissingValue(a, a == "--snap" ? "OUT.png" : "OUT.txt"));
            (a == "--snap" ? snap_path : text_path) = args[++i];
        } else if (script_path.empty() && !a.empty() && a[0] != '-') {
            script_path = a;
        } else {
            return ArgumentError(kUsage, UnknownArgument(a));
        }
    }
    if (script_path.empty()) return ArgumentError(kUsage, MissingArgument("SCRIPT"));
    std::string error;
    std::vector<ScriptEvent> events = LoadScriptFile(script_path, &error);
    if (!error.empty()) {
        std::cerr << "boss: " << EscapeControls(error) << "\n";
        return 2;
    }

    auto pc = std::make_unique<Pc>();
    ScriptedHost host(std::move(events));
    pc->host = &host;
    pc->video.text_font = &FontTable();
    Console console;
    BiosSetMode(*pc, VideoMode::kText80x25);
    const char* outcome = "left";
    try {
        ShowBossScreen(*pc, console);
        if (pc->quit_requested) outcome = "closed";
    } catch (const ProgramExit&) {
        // The script ran out while the screen waited for a key: that screen is what to show.
        outcome = "waiting";
    }
    std::cout << "boss screen " << outcome << "\n";

    int status = 0;
    if (!snap_path.empty() && !WritePng(RenderDisplay(*pc), snap_path)) {
        std::cerr << "boss: " << Tr("cannot write {1}", {EscapeControls(snap_path)}) << "\n";
        status = 1;
    }
    if (!text_path.empty()) {
        std::ofstream out(text_path, std::ios::binary);
        out << TextScreenToUtf8(*pc);
        if (!out) {
            std::cerr << "boss: " << Tr("cannot write {1}", {EscapeControls(text_path)}) << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace karvonel
