// The browser host: the emulated PC on a <canvas>, fed by the page's keyboard, mouse and touch
// events and the browser's clock. The program's polls, pauses and retrace waits give the
// browser its turn (Asyncify), so the tab stays responsive and an idle reader sleeps until
// an event comes.
//
// Files: the program runs in a working folder in memory; the page's persistent storage
// (IndexedDB) keeps the archive and the settings file. Whatever else the program writes
// there (a saved article, its pictures, export mode's files) is handed to the browser as a
// download when the program next waits for input, several files as one zip.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host.h"
#include "pc/video_timing.h"

namespace karvonel {

// Hands `bytes` to the browser as the download `name`.
void OfferDownload(const std::string& name, const uint8_t* bytes, size_t size);

// The whole of a file of the page's file system, in large reads: the archive is megabytes,
// and a character at a time (as this library's stream iterators and its copy_file go) takes
// a good part of a second in the browser. `ok` false when it could not be read.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, bool* ok);

class WebHost : public Host {
  public:
    // `run_directory` is where the program works; `store_directory` the persistent one.
    WebHost(std::filesystem::path run_directory, std::filesystem::path store_directory);

    // Copies the stored archive and settings into the working folder.
    void PrepareRun();
    // After the program ended: its last files out, the settings kept, the page told.
    void Finish(Pc& pc, int status);
    // The name of the zip that several files of one step go out in, when not the article's.
    void SetBundleName(std::string name) { bundle_name_ = std::move(name); }

    bool DisplayPresent(Pc& pc) override;
    void PollInput(Pc& pc) override;
    void Pause(Pc& pc, uint32_t ms) override;
    bool RetraceActive(Pc& pc) override;
    void ModeChanged(Pc& pc) override;
    void TerminalWrite(std::string_view utf8) override;
    void TerminalError(std::string_view utf8_line) override;
    void ShowFatal(std::string_view utf8) override;
    void Trace(std::string_view line) override;
    void KeepSettingsCurrent(std::function<void()> save) override;
    void TextDrawn(Pc& pc, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
                   std::string_view codes) override;

    // What the screen says in words, for the page's live region: its lines (UTF-8, one a
    // line) and the text drawn on a paper of its own (the selected link), from the text
    // memory in the text mode and from the characters the program drew in the graphics mode
    // that are still on the screen.
    struct ScreenWords {
        std::string lines;
        std::string selected;
        bool operator==(const ScreenWords&) const = default;
    };
    ScreenWords WordsOnScreen(Pc& pc);

  private:
    // Moves the page's queued events into the PC; whether any came.
    bool TakeEvents(Pc& pc);
    // Puts the video memory on the canvas when it changed since the last time.
    void Present(Pc& pc);
    // Gives the browser its turn: what was drawn shows, events are queued.
    void Yield(Pc& pc, int ms);
    // What the program waiting for input leaves to do: settings kept, files handed out.
    void Checkpoint();
    void KeepStoredSettings();
    void HandOutFiles();
    // Tells the page what the screen says, when it says something new.
    void SpeakScreen(Pc& pc);
    uint64_t NowUs() const;

    std::filesystem::path run_directory_;
    std::filesystem::path store_directory_;
    std::function<void()> save_settings_;
    std::string bundle_name_;
    uint64_t presented_generation_ = ~uint64_t{0};
    TextBlink presented_blink_;
    uint64_t polled_generation_ = ~uint64_t{0};
    int empty_polls_ = 0;
    uint64_t last_yield_us_ = 0;
    // The refresh whose retrace the program was last shown, and whether the host slept
    // since it asked last: a retrace passed during a sleep still counts as seen.
    uint64_t retrace_seen_ = 0;
    bool slept_for_retrace_ = false;
    // Whether the program's last look at the status register found the retrace.
    bool retrace_answered_ = false;
    std::vector<uint8_t> rgba_;
    // The characters drawn on the graphics screen, by their cell's top left (y * 640 + x),
    // each with the cell's pixels as drawing left them: one whose pixels were drawn over
    // since (a picture, other text) is no longer said.
    static constexpr int kCellPixels = 8 * 16;
    struct DrawnCharacter {
        uint8_t code = 0;
        uint8_t ink = 0;
        uint8_t paper = 0;
        std::array<uint8_t, kCellPixels> cell{};
    };
    std::map<uint32_t, DrawnCharacter> drawn_;
    ScreenWords said_;
};

}  // namespace karvonel
