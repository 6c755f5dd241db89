#include "host/scripted/scripted_host.h"

#include <csignal>
#include <fstream>
#include <iostream>

#include "host/png_writer.h"
#include "host/signals.h"
#include "pc/codepage.h"
#include "pc/display.h"
#include "pc/exit.h"
#include "pc/messages.h"
#include "pc/video_timing.h"

namespace karvonel {
namespace {

constexpr uint64_t kEmptyPollUs = 1000;

}  // namespace

bool ScriptedHost::DisplayPresent(Pc&) { return display_present_; }

std::filesystem::path ScriptedHost::OutputPath(const std::string& file) const {
    std::filesystem::path path(file);
    return path.is_absolute() ? path : output_directory_ / path;
}

void ScriptedHost::TakeSnapshot(Pc& pc, const ScriptEvent& event) {
    std::filesystem::path path = OutputPath(event.file);
    if (event.kind == ScriptEvent::Kind::kSnap) {
        // The replay's clock starts with the program, as the window's does.
        if (!WritePng(RenderDisplay(pc, TextBlinkAt(pc.clock.now_us)), path.string())) {
            std::cerr << "replay: " << Tr("cannot write {1}", {EscapeControls(path.string())})
                      << "\n";
        }
    } else {
        std::ofstream out(path, std::ios::binary);
        out << TextScreenToUtf8(pc);
        if (!out) {
            std::cerr << "replay: " << Tr("cannot write {1}", {EscapeControls(path.string())})
                      << "\n";
        }
    }
}

void ScriptedHost::PollInput(Pc& pc) {
    MouseDriver& mouse = pc.mouse;
    if (TerminationRequested()) pc.quit_requested = true;
    // Each stage of a click, and every state an event leaves, lasts kHoldPolls polls: a
    // program looks at keyboard, position and both buttons in turn, so a state that lasted a
    // single poll would be seen by whichever query came first and missed by the others.
    // A program that draws between two polls is busy, not waiting: the count starts again.
    // (Frames paced by the retrace are the exception; see RetraceActive.)
    if (pc.video.generation != seen_generation_) {
        seen_generation_ = pc.video.generation;
        empty_streak_ = 0;
        click_polls_ = 0;
    }
    if (click_stage_ != 0) {
        if (++click_polls_ < kHoldPolls) return;
        click_polls_ = 0;
        bool& button = click_.right ? mouse.right : mouse.left;
        if (click_stage_ == 1) {
            button = true;
            click_stage_ = 2;
        } else {
            button = false;
            click_stage_ = 0;
            empty_streak_ = 0;
        }
        idle_polls_ = 0;
        return;
    }
    // Type-ahead happens only where a script asks for it with a burst: the next event waits
    // until the program has taken the keys already given, and comes only to a program that
    // keeps polling with nothing pending, that is one waiting for input. A single check such
    // as "throw away the keys typed ahead" never receives the next event.
    if (!pc.keyboard.buffer.empty()) {
        empty_streak_ = 0;
        return;
    }
    if (++empty_streak_ < kHoldPolls) return;
    while (next_ < events_.size()) {
        const ScriptEvent& event = events_[next_];
        switch (event.kind) {
            case ScriptEvent::Kind::kSnap:
            case ScriptEvent::Kind::kTextScreen:
                TakeSnapshot(pc, event);
                ++next_;
                continue;
            case ScriptEvent::Kind::kWait:
                if (!waiting_) {
                    waiting_ = true;
                    wait_until_us_ = pc.clock.now_us + uint64_t{event.ms} * 1000;
                }
                if (pc.clock.now_us < wait_until_us_) {
                    pc.clock.now_us += kEmptyPollUs;
                    idle_polls_ = 0;
                    return;
                }
                waiting_ = false;
                ++next_;
                continue;
            case ScriptEvent::Kind::kKeys:
                for (const KeyStroke& key : event.keys) pc.keyboard.Push(key);
                break;
            case ScriptEvent::Kind::kMove:
                mouse.x = event.x;
                mouse.y = event.y;
                mouse.Clamp();
                break;
            case ScriptEvent::Kind::kClick:
                click_ = event;
                click_stage_ = 1;
                click_polls_ = 0;
                if (event.has_position) {
                    mouse.x = event.x;
                    mouse.y = event.y;
                    mouse.Clamp();
                    break;
                }
                // Without a position the press comes at once.
                (click_.right ? mouse.right : mouse.left) = true;
                click_stage_ = 2;
                break;
            case ScriptEvent::Kind::kPress: (event.right ? mouse.right : mouse.left) = true; break;
            case ScriptEvent::Kind::kRelease:
                (event.right ? mouse.right : mouse.left) = false;
                break;
            case ScriptEvent::Kind::kClose: pc.quit_requested = true; break;
            case ScriptEvent::Kind::kSignal: std::raise(event.signal_number); break;
        }
        ++next_;
        idle_polls_ = 0;
        empty_streak_ = 0;
        return;
    }
    pc.clock.now_us += kEmptyPollUs;
    if (++idle_polls_ > kIdlePollLimit) {
        std::cerr << "replay: " << Tr("the script is used up while the program waits for input")
                  << "\n";
        throw ProgramExit{kScriptExhaustedStatus};
    }
}

void ScriptedHost::Pause(Pc& pc, uint32_t ms) {
    pc.clock.now_us += uint64_t{ms} * 1000;
    idle_polls_ = 0;
}

bool ScriptedHost::RetraceActive(Pc& pc) {
    // An animation waiting for the retrace between its frames is idle there: its input polls
    // count as waiting although each frame draws.
    seen_generation_ = pc.video.generation;
    pc.clock.now_us += kRetraceReadUs;
    idle_polls_ = 0;
    return pc.clock.now_us % kRefreshUs < kRetraceUs;
}

void ScriptedHost::ModeChanged(Pc&) {}

void ScriptedHost::TerminalWrite(std::string_view utf8) {
    terminal_ += utf8;
    if (terminal_stream_) {
        terminal_stream_->write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
        terminal_stream_->flush();
    }
}

void ScriptedHost::TerminalError(std::string_view utf8_line) {
    errors_ += utf8_line;
    errors_ += '\n';
    if (error_stream_) {
        *error_stream_ << utf8_line << '\n';
        error_stream_->flush();
    }
}

std::string ScriptedHost::NoDisplayReason() {
    return "this replay has no display (it was started without VESA, --no-vesa)";
}

void ScriptedHost::Trace(std::string_view line) {
    trace_lines_.emplace_back(line);
    if (trace_) {
        *trace_ << line << '\n';
        trace_->flush();
    }
}

}  // namespace karvonel
