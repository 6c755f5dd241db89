// The window host: the emulated PC shown in an SDL2 window, fed by the real keyboard, mouse
// and clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/window_layout.h"
#include "pc/host.h"
#include "pc/video_timing.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_KeyboardEvent;

namespace karvonel {

struct LatencyLog;

class SdlHost : public Host {
  public:
    explicit SdlHost(WindowOptions options = {});
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool DisplayPresent(Pc& pc) override;
    void PollInput(Pc& pc) override;
    void Pause(Pc& pc, uint32_t ms) override;
    bool RetraceActive(Pc& pc) override;
    void ModeChanged(Pc& pc) override;
    void TerminalWrite(std::string_view utf8) override;
    // With no terminal on standard error and a display there, the fatal error also shows in
    // a message box, which waits to be closed.
    void ShowFatal(std::string_view utf8) override;
    void TerminalError(std::string_view utf8_line) override;
    std::string NoDisplayReason() override { return no_display_reason_; }
    // Closes the window and shuts SDL down.
    void Close();
    // Where F12 puts its screenshots; empty (the start): the folder the program runs in.
    void SetScreenshotFolder(std::filesystem::path folder) {
        screenshot_folder_ = std::move(folder);
    }

  private:
    bool PumpEvents(Pc& pc);
    // Shows the video memory when it changed (or when forced); whether a frame went out.
    bool Present(Pc& pc, bool force);
    // How long an idle poll may sleep.
    int IdleWaitMs(Pc& pc) const;
    void EnsureWindow(Pc& pc);
    // Makes the window smaller when it does not fit with its frame.
    void FitFrame();
    // Where the picture goes in the window as it is now.
    PictureRect CurrentPicture() const;
    // Draws the screen's texture into that place.
    void DrawPicture(const PictureRect& picture);
    uint64_t NowUs() const;
    // Puts a key into the keyboard buffer, counting the keys that found room.
    void PushKey(Pc& pc, KeyStroke key);
    // The cursor key of a keypad key pressed last, unless text came behind it.
    void PushPendingKeypadKey(Pc& pc);
    // The page-turn latency log's hooks, when it is kept.
    void NoteKeyReceived(const SDL_KeyboardEvent& event);
    void NoteKeyPushed(uint64_t pushed_before);
    void NoteFrameOrIdle(Pc& pc, bool presented);

    WindowOptions options_;
    // The desktop's usable area and the width the window opened at, while the frame is still
    // to be fitted into it.
    int usable_width_ = 0;
    int usable_height_ = 0;
    int opened_width_ = 0;
    bool fitting_ = false;
    bool video_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    // The screen drawn at a whole multiple, on its way to a picture of another size.
    SDL_Texture* prescaled_ = nullptr;
    int prescale_multiple_ = 0;
    bool prescale_possible_ = false;
    // The renderer's largest texture side.
    int largest_texture_ = 4096;
    uint64_t presented_generation_ = ~uint64_t{0};
    TextBlink presented_blink_;
    // When the host started: the text mode blinks on from there.
    uint64_t started_us_ = 0;
    // The video memory's generation at the program's last poll and when a poll first saw
    // it; since when a change has waited to be presented (0: none waits).
    uint64_t polled_generation_ = ~uint64_t{0};
    uint64_t drawn_us_ = 0;
    uint64_t unpresented_since_us_ = 0;
    int empty_polls_ = 0;
    bool fullscreen_ = false;
    // Keys put into the keyboard buffer since the start; with the buffer's length it tells
    // how many of them the program has taken.
    uint64_t keys_pushed_ = 0;
    // A keypad key's cursor key, until it is clear whether the key typed text instead.
    std::optional<KeyStroke> keypad_pending_;
    // Set only when KARVONEL_LATENCY_LOG names a file.
    std::unique_ptr<LatencyLog> latency_;
    // Why the last look for a display found none.
    std::string no_display_reason_;
    std::filesystem::path screenshot_folder_;
};

}  // namespace karvonel
