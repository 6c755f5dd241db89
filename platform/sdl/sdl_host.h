// The window host: the emulated PC shown in an SDL2 window, fed by the real keyboard, mouse
// and clock.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace karvonel {

class SdlHost : public Host {
public:
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool DisplayPresent(Pc& pc) override;
    void PollInput(Pc& pc) override;
    void Pause(Pc& pc, uint32_t ms) override;
    bool RetraceActive(Pc& pc) override;
    void ModeChanged(Pc& pc) override;
    void TerminalWrite(std::string_view utf8) override;
    // Closes the window and shuts SDL down.
    void Close();

private:
    bool PumpEvents(Pc& pc);
    void Present(Pc& pc, bool force);
    void EnsureWindow(Pc& pc);
    uint64_t NowUs() const;

    bool video_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    uint64_t presented_generation_ = ~uint64_t{0};
    bool presented_blink_ = false;
    uint64_t last_present_us_ = 0;
    int empty_polls_ = 0;
    bool fullscreen_ = false;
};

}  // namespace karvonel
