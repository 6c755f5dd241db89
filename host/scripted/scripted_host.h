// The headless host: input from a script, virtual time, screenshots as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/scripted/script.h"
#include "pc/host.h"

namespace karvonel {

class ScriptedHost : public Host {
  public:
    explicit ScriptedHost(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // Where snap and textscreen files go when their names are relative.
    void SetOutputDirectory(std::filesystem::path dir) { output_directory_ = std::move(dir); }
    void SetTraceStream(std::ostream* trace) { trace_ = trace; }
    // Terminal output is kept and, when a stream is given, passed on as it comes.
    void SetTerminalStream(std::ostream* terminal) { terminal_stream_ = terminal; }
    // Without a display the VESA query finds nothing.
    void SetDisplayPresent(bool present) { display_present_ = present; }

    // Lines for the terminal's error stream go here, one per line, and to the stream.
    void SetErrorStream(std::ostream* errors) { error_stream_ = errors; }

    const std::string& TerminalOutput() const { return terminal_; }
    const std::string& ErrorOutput() const { return errors_; }
    const std::vector<std::string>& TraceLines() const { return trace_lines_; }
    bool ScriptDone() const { return next_ >= events_.size() && click_stage_ == 0; }

    bool DisplayPresent(Pc& pc) override;
    void PollInput(Pc& pc) override;
    void Pause(Pc& pc, uint32_t ms) override;
    bool RetraceActive(Pc& pc) override;
    void ModeChanged(Pc& pc) override;
    void TerminalWrite(std::string_view utf8) override;
    void TerminalError(std::string_view utf8_line) override;
    std::string NoDisplayReason() override;
    void Trace(std::string_view line) override;

    // Empty polls in a row, once the script is used up, after which the program is taken to
    // be waiting for input that will never come.
    static constexpr int kIdlePollLimit = 2000;
    // Polls that a state set by the script lasts before the next one: longer than one pass
    // of any polling loop of the program.
    static constexpr int kHoldPolls = 16;
    // Exit status of a run whose script ran out while the program waited for input.
    static constexpr int kScriptExhaustedStatus = 99;

  private:
    void TakeSnapshot(Pc& pc, const ScriptEvent& event);
    std::filesystem::path OutputPath(const std::string& file) const;

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    // A click is a move, a press and a release at three successive polls.
    int click_stage_ = 0;
    ScriptEvent click_;
    bool waiting_ = false;
    uint64_t wait_until_us_ = 0;
    int idle_polls_ = 0;
    int empty_streak_ = 0;
    int click_polls_ = 0;
    uint64_t seen_generation_ = 0;
    bool display_present_ = true;
    std::filesystem::path output_directory_ = ".";
    std::ostream* trace_ = nullptr;
    std::ostream* terminal_stream_ = nullptr;
    std::string terminal_;
    std::ostream* error_stream_ = nullptr;
    std::string errors_;
    std::vector<std::string> trace_lines_;
};

}  // namespace karvonel
