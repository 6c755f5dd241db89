/*
 * Runs the whole program without a window, driven by a script of events. The arguments are read
 * first, then the script is loaded and the trace file opened, so a mistake in any of them ends
 * with 2 before the machine exists. After that a Pc is joined to a ScriptedHost, both are set from
 * the options, and RunProgram's status becomes the command's own.
 */
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/shell.h"
#include "host/scripted/scripted_host.h"
#include "host/signals.h"
#include "pc/codepage.h"
#include "pc/messages.h"
#include "tools/tool_commands.h"

namespace karvonel {

namespace {

const CommandUsage kUsage{
    "replay",
    {{"SCRIPT [-C DIR] [--trace FILE] [--no-mouse] [--no-vesa] [--heap BYTES] "
      "[--granularity KB] [--read-only] [-- ARGS...]"}}};

}  // namespace

int RunReplayCommand(const std::vector<std::string>& args) {
    std::string script_path, directory = ".", trace_path;
    bool mouse = true, vesa = true, read_only = false;
    // -1 stands for no --heap given, which leaves the machine's own figure in place; that is why a
    // negative number is refused below.
    long long heap = -1, granularity = 64;
    std::vector<std::string> program_args;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves the loop's index past it. At the end of
        // the list it returns false and changes nothing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (AsksForHelp(a)) return ShowCommandHelp(kUsage);
        if (a == "--") {
            // The rest goes to the program unread, so in "SCRIPT -- --help" the help asked for is
            // the program's. With nothing after "--" the list is empty.
            program_args.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 1), args.end());
            break;
        } else if (a == "-C") {
            if (!value(directory)) return ArgumentError(kUsage, MissingValue(a, "DIR"));
        } else if (a == "--trace") {
            if (!value(trace_path)) return ArgumentError(kUsage, MissingValue(a, "FILE"));
        } else if (a == "--no-mouse") {
            mouse = false;
        } else if (a == "--no-vesa") {
            vesa = false;
        } else if (a == "--read-only") {
            read_only = true;
        } else if (a == "--heap") {
            if (!value(v)) return ArgumentError(kUsage, MissingValue(a, "BYTES"));
            char* end = nullptr;
            // strtoll reports overflow only through errno, so an old value must be cleared. The
            // empty text needs its own test, since it leaves `end` on the final NUL just as a good
            // number does; "12k" stops at the k.
            errno = 0;
            heap = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || errno != 0 || heap < 0) {
                return ArgumentError(
                    kUsage, Tr("--heap takes a number of bytes, not '{1}'", {EscapeControls(v)}));
            }
        } else if (a == "--granularity") {
            if (!value(v)) return ArgumentError(kUsage, MissingValue(a, "KB"));
            // Compared as text, so "04" is refused too; 0 marks a refusal.
            granularity = v == "1" ? 1 : v == "4" ? 4 : v == "16" ? 16 : v == "64" ? 64 : 0;
            if (granularity == 0) {
                return ArgumentError(
                    kUsage,
                    Tr("--granularity must be 1, 4, 16 or 64 KB, not '{1}'", {EscapeControls(v)}));
            }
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
        std::cerr << "replay: " << EscapeControls(error) << "\n";
        return 2;
    }
    // Declared before the host, so it outlives the host that is given its bare pointer. Without
    // --trace that pointer is null.
    std::unique_ptr<std::ofstream> trace;
    if (!trace_path.empty()) {
        trace = std::make_unique<std::ofstream>(trace_path, std::ios::binary);
        if (!*trace) {
            std::cerr << "replay: " << Tr("cannot write {1}", {EscapeControls(trace_path)}) << "\n";
            return 2;
        }
    }

    auto pc = std::make_unique<Pc>();
    ScriptedHost host(std::move(events));
    host.SetTraceStream(trace.get());
    host.SetTerminalStream(&std::cout);
    host.SetErrorStream(&std::cerr);
    // A replay ends like the window on a signal: through the program's normal end.
    CatchTerminationSignals();
    host.SetDisplayPresent(vesa);
    // Screenshots named without a folder go beside the archive, in DIR.
    host.SetOutputDirectory(directory);
    pc->host = &host;
    pc->current_directory = directory;
    pc->mouse.installed = mouse;
    pc->video.granularity_kb = static_cast<uint8_t>(granularity);
    if (heap >= 0) pc->heap.largest_free = static_cast<size_t>(heap);

    ProgramOptions options;
    options.read_only = read_only;
    int status = RunProgram(*pc, program_args, options);
    // Added once the program has returned, while the trace stream is still open.
    host.Trace("exit " + std::to_string(status));
    return status;
}

}  // namespace karvonel
