/*
 * Runs the emulated PC inside an SDL2 window. DisplayPresent starts SDL video, ModeChanged opens
 * the window at the first graphics mode, and until then Present has no renderer and draws nothing.
 * PollInput, Pause and RetraceActive are where the program hands over time: they pump SDL events
 * into the PC's keyboard buffer, mouse and quit flag, redraw when the picture has changed, and
 * sleep so that waiting loops do not burn the CPU. The signal handlers share one flag with the
 * event pump, which turns it into a quit request.
 */
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/keys.h"

namespace karvonel {
namespace {

// Of a type that a signal handler may write; PumpEvents picks it up in the ordinary flow of the
// program.
volatile std::sig_atomic_t g_termination_requested = 0;

extern "C" void OnTerminationSignal(int) { g_termination_requested = 1; }

// The length of one frame at 70 Hz, 14285 microseconds after integer division; the retrace takes
// up the first 1100 of them.
constexpr uint64_t kRefreshUs = 1000000 / 70;
constexpr uint64_t kRetraceUs = 1100;

// Keys without a character: 0 and the scan code, as the keyboard BIOS gives them.
std::optional<KeyStroke> ExtendedKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return KeyStroke{0, scan::kUp};
        case SDLK_DOWN: return KeyStroke{0, scan::kDown};
        case SDLK_LEFT: return KeyStroke{0, scan::kLeft};
        case SDLK_RIGHT: return KeyStroke{0, scan::kRight};
        case SDLK_PAGEUP: return KeyStroke{0, scan::kPgUp};
        case SDLK_PAGEDOWN: return KeyStroke{0, scan::kPgDn};
        case SDLK_HOME: return KeyStroke{0, scan::kHome};
        case SDLK_END: return KeyStroke{0, scan::kEnd};
        case SDLK_INSERT: return KeyStroke{0, scan::kIns};
        case SDLK_DELETE: return KeyStroke{0, scan::kDel};
        case SDLK_KP_8: return KeyStroke{0, scan::kUp};
        case SDLK_KP_2: return KeyStroke{0, scan::kDown};
        case SDLK_KP_4: return KeyStroke{0, scan::kLeft};
        case SDLK_KP_6: return KeyStroke{0, scan::kRight};
        case SDLK_KP_9: return KeyStroke{0, scan::kPgUp};
        case SDLK_KP_3: return KeyStroke{0, scan::kPgDn};
        case SDLK_KP_7: return KeyStroke{0, scan::kHome};
        case SDLK_KP_1: return KeyStroke{0, scan::kEnd};
        default: break;
    }
    // F1 to F10 have consecutive codes on both sides, so F3 becomes kF1 + 2. F11 and F12 fall
    // through to no key.
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        return KeyStroke{0, static_cast<uint8_t>(scan::kF1 + (key - SDLK_F1))};
    }
    return std::nullopt;
}

// Keys whose character SDL does not deliver as text.
std::optional<KeyStroke> ControlKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyStroke{13, scan::kEnter};
        case SDLK_ESCAPE: return KeyStroke{27, scan::kEsc};
        case SDLK_BACKSPACE: return KeyStroke{8, scan::kBackspace};
        case SDLK_TAB: return KeyStroke{9, scan::kTab};
        default: return std::nullopt;
    }
}

}  // namespace

SdlHost::SdlHost() {
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
}

SdlHost::~SdlHost() { Close(); }

uint64_t SdlHost::NowUs() const {
    using namespace std::chrono;
    // Steady time never jumps when the wall clock is set, so deadlines hold; its starting point is
    // arbitrary and only differences and phases mean anything.
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

bool SdlHost::DisplayPresent(Pc&) {
    // Video is initialised once, however often this is asked, which keeps it paired with the
    // single shutdown in Close.
    if (video_started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back to drivers without a screen when there is no display; those count only
    // when the user asked for one.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headless && !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    video_started_ = true;
    return true;
}

void SdlHost::EnsureWindow(Pc&) {
    if (window_ || !video_started_) return;
    int scale = 1;
    SDL_DisplayMode desktop;
    // The window takes at most nine tenths of the desktop in each direction. On 1920x1080 the
    // limit is 1728x972, so scale 2 (1280x960) fits and scale 3 does not. If the desktop size is
    // unknown, the scale stays 1.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        while ((scale + 1) * 640 <= desktop.w * 9 / 10 && (scale + 1) * 480 <= desktop.h * 9 / 10) ++scale;
    }
    window_ = SDL_CreateWindow("Karvonel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                               480 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return;
    // Drawing in step with the monitor is preferred; any renderer SDL can offer is the fallback.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return;
    // SDL reads this hint when a texture is created, so it has to be set before Present makes its
    // first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // From here on SDL scales the drawing and also reports mouse positions in 640x480 units, which
    // PumpEvents relies on.
    SDL_RenderSetLogicalSize(renderer_, 640, 480);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

void SdlHost::ModeChanged(Pc& pc) {
    // Text output before the reader has shown anything (export mode, start-up failures) goes
    // to the terminal; the window opens with the first graphics screen.
    if (pc.video.mode != VideoMode::kText80x25) EnsureWindow(pc);
    Present(pc, true);
}

void SdlHost::Present(Pc& pc, bool force) {
    if (!renderer_) return;
    // The blink phase flips every 250 ms: at 600 ms the quotient is 2, which is even, so blink is
    // true.
    bool blink = (NowUs() / 250000) % 2 == 0;
    bool blink_matters = pc.video.mode == VideoMode::kText80x25;
    // A redraw is skipped when the PC's video generation is the one last shown and, in text mode,
    // the blink phase is too. Callers can therefore call this on every poll; `force` is for when
    // the window itself needs repainting.
    if (!force && presented_generation_ == pc.video.generation &&
        (!blink_matters || presented_blink_ == blink)) {
        return;
    }
    RgbImage image = RenderDisplay(pc, blink);
    // The texture is kept between frames and made anew only when a mode change alters the image
    // size.
    if (!texture_ || texture_width_ != image.width || texture_height_ != image.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     image.width, image.height);
        texture_width_ = image.width;
        texture_height_ = image.height;
    }
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Every mode fills the same 4:3 area: the 320x200 and 80x25 screens are stretched to it
    // as a monitor of the time stretched them.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Recorded only after a completed draw, so a frame given up for lack of a texture is tried
    // again on the next call.
    presented_generation_ = pc.video.generation;
    presented_blink_ = blink;
    last_present_us_ = NowUs();
}

bool SdlHost::PumpEvents(Pc& pc) {
    bool any = false;
    // Checked before the video test, so a termination signal is honoured even when no window was
    // ever started.
    if (g_termination_requested) pc.quit_requested = true;
    if (!video_started_) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                pc.quit_requested = true;
                any = true;
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode key = event.key.keysym.sym;
                Uint16 mods = event.key.keysym.mod;
                bool alt = mods & KMOD_ALT;
                bool ctrl = mods & KMOD_CTRL;
                // Alt+Enter belongs to the window: it toggles full screen and never reaches the
                // PC's keyboard.
                if (alt && key == SDLK_RETURN) {
                    fullscreen_ = !fullscreen_;
                    if (window_) SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    break;
                }
                // Plain characters match none of these branches and arrive as SDL_TEXTINPUT
                // instead, already translated by the user's keyboard layout.
                if (auto extended = ExtendedKey(key)) {
                    pc.keyboard.Push(*extended);
                } else if (auto control = ControlKey(key)) {
                    pc.keyboard.Push(*control);
                } else if (alt && ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))) {
                    if (auto alt_key = AltKey(static_cast<char>(key))) pc.keyboard.Push(*alt_key);
                } else if (ctrl && key >= SDLK_a && key <= SDLK_z) {
                    KeyStroke stroke = CharacterKey(static_cast<uint8_t>(key - SDLK_a + 'a'));
                    // Ctrl with a letter gives control codes 1 to 26, so Ctrl+C is 3; the rest of
                    // the stroke stays that of the letter.
                    stroke.character = static_cast<uint8_t>(key - SDLK_a + 1);
                    pc.keyboard.Push(stroke);
                }
                any = true;
                break;
            }
            case SDL_TEXTINPUT: {
                // Alt and Ctrl combinations are handled as key presses above; their text is
                // dropped so they are not entered twice.
                if (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) break;
                for (char c : Utf8ToCodePage(event.text.text)) {
                    pc.keyboard.Push(CharacterKey(static_cast<uint8_t>(c)));
                }
                any = true;
                break;
            }
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
                int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
                // Positions arrive in the 640x480 logical area; other modes scale from it.
                if (pc.video.mode == VideoMode::kGraphics320x200) {
                    // The logical point (400, 240) becomes (200, 100) here; in text mode only y
                    // shrinks, from 240 to 200.
                    x = x / 2;
                    y = y * 200 / 480;
                } else if (pc.video.mode == VideoMode::kText80x25) {
                    y = y * 400 / 480;
                }
                if (pc.mouse.installed) {
                    pc.mouse.x = x;
                    pc.mouse.y = y;
                    pc.mouse.Clamp();
                    if (event.type != SDL_MOUSEMOTION) {
                        bool down = event.type == SDL_MOUSEBUTTONDOWN;
                        if (event.button.button == SDL_BUTTON_LEFT) pc.mouse.left = down;
                        if (event.button.button == SDL_BUTTON_RIGHT) pc.mouse.right = down;
                    }
                }
                any = true;
                break;
            }
            case SDL_WINDOWEVENT:
                // Resizing or uncovering the window can lose its contents although the PC's screen
                // has not changed, hence the forced draw.
                Present(pc, true);
                break;
            default: break;
        }
    }
    return any;
}

void SdlHost::PollInput(Pc& pc) {
    bool any = PumpEvents(pc);
    Present(pc, false);
    if (any || !pc.keyboard.buffer.empty()) {
        empty_polls_ = 0;
        return;
    }
    // A program spinning on an empty poll: after a few turns, sleep until an event comes or
    // a few milliseconds pass, so an idle reader takes next to no CPU.
    if (++empty_polls_ > 8 && video_started_) {
        // Reached from the ninth empty poll in a row. With a null event pointer SDL leaves the
        // event in the queue, so the next PumpEvents still receives it.
        SDL_WaitEventTimeout(nullptr, 8);
    }
    pc.clock.now_us = NowUs();
}

void SdlHost::Pause(Pc& pc, uint32_t ms) {
    // Widened before multiplying, since a long pause in microseconds would overflow 32 bits.
    uint64_t deadline = NowUs() + uint64_t{ms} * 1000;
    for (;;) {
        PumpEvents(pc);
        Present(pc, false);
        uint64_t now = NowUs();
        if (now >= deadline) break;
        // Sleeping in slices of at most 4 ms keeps input, blinking and window repainting alive
        // during the pause.
        std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint64_t>(deadline - now, 4000)));
    }
    pc.clock.now_us = NowUs();
}

bool SdlHost::RetraceActive(Pc& pc) {
    uint64_t now = NowUs();
    uint64_t phase = now % kRefreshUs;
    if (phase < kRetraceUs) {
        Present(pc, false);
        return true;
    }
    // Until the next retrace nothing changes: sleep most of the way there.
    uint64_t until = kRefreshUs - phase;
    // Stops about 1000 microseconds short because a sleep may overrun: at phase 5000, 9285 remain
    // and 8285 are slept. With 1500 or less left there is no sleep, and the caller's next calls
    // catch the retrace.
    if (until > 1500) std::this_thread::sleep_for(std::chrono::microseconds(until - 1000));
    PumpEvents(pc);
    pc.clock.now_us = NowUs();
    return false;
}

void SdlHost::TerminalWrite(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    // Flushed at once so that text without a line end shows immediately.
    std::fflush(stdout);
}

void SdlHost::Close() {
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order. Clearing the pointers and the flag makes a second call harmless, as when the
    // destructor follows an explicit Close.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_started_ = false;
}

}  // namespace karvonel
