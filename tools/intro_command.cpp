// karvonel-tool intro [FILE]: plays the intro animation of an archive headless and reports
// what each pass showed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_file.h"
#include "console/console.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "intro/fli_player.h"
#include "pc/codepage.h"
#include "pc/host.h"
#include "pc/keys.h"
#include "pc/messages.h"
#include "pc/pc.h"
#include "pc/video_timing.h"
#include "tools/tool_commands.h"

namespace karvonel {

namespace {

// Virtual time and no input: the display refreshes 70 times a second of virtual time, and
// every poll or retrace read lets a little of it pass, so the frame delays go by at once.
class VirtualClockHost : public Host {
  public:
    bool DisplayPresent(Pc&) override { return true; }
    void PollInput(Pc& pc) override { pc.clock.now_us += kPollUs; }
    void Pause(Pc& pc, uint32_t ms) override { pc.clock.now_us += uint64_t{ms} * 1000; }
    bool RetraceActive(Pc& pc) override {
        pc.clock.now_us += kRetraceReadUs;
        return pc.clock.now_us % kRefreshUs < kRetraceUs;
    }
    void ModeChanged(Pc&) override {}
    void TerminalWrite(std::string_view) override {}

  private:
    static constexpr uint64_t kPollUs = 1000;
};

const CommandUsage kUsage{"intro", {{"[FILE]"}}};

}  // namespace

int RunIntroCommand(const std::vector<std::string>& args) {
    std::string given;
    if (int status = OneFileArgument(kUsage, args, given); status >= 0) return status;
    std::filesystem::path file = given;
    Pc pc;
    pc.current_directory = file.has_parent_path() ? file.parent_path() : ".";
    VirtualClockHost host;
    pc.host = &host;
    Console console;
    Pointer pointer;  // no mouse
    // Held while the intro plays, as every tool that only reads holds an archive.
    CheckedArchive held = OpenArchiveChecked(pc, file.filename().string(), ArchiveUse::kReadOnly);
    if (!held.file) {
        std::fprintf(stderr, "karvonel-tool intro: %s\n", EscapeControls(held.reason).c_str());
        return 1;
    }
    EnterAnimationMode(pc);
    uint8_t intro_flag = 0;
    IntroRun run =
        PlayIntro(pc, console, pointer, file.filename().string(), character::kEsc, 1, intro_flag);
    if (run.passes.empty()) {
        std::fprintf(
            stderr, "karvonel-tool intro: %s\n",
            Tr("{1} is no FLI animation that can be opened", {EscapeControls(file.string())})
                .c_str());
        return 1;
    }
    // A header with nothing behind it (a file cut after 128 bytes) is no animation either.
    bool any_frame = false;
    for (const IntroPass& pass : run.passes) any_frame = any_frame || pass.frames_shown > 0;
    if (!any_frame) {
        std::fprintf(
            stderr, "karvonel-tool intro: %s\n",
            Tr("{1} holds no frame of an animation", {EscapeControls(file.string())}).c_str());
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
