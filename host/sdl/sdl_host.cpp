#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl/screenshot.h"
#include "host/signals.h"
#include "pc/codepage.h"
#include "pc/display.h"
#include "pc/keys.h"
#include "pc/messages.h"
#include "pc/video_timing.h"

namespace karvonel {
namespace {

// A refresh of the window's display.
constexpr uint64_t kFrameUs = 1000000 / 60;
// How long the drawing rests before its frame is presented.
constexpr uint64_t kSettleUs = 1000;
// The longest sleep of an idle poll.
constexpr int kIdleWaitMs = 100;
// How often the reader looks whether its message box was closed or a signal asked it to end.
constexpr int kBoxPollMs = 50;

// In the message box's process, on a termination signal or when the reader has gone: ends
// its process group, the box and whatever SDL started to show it.
extern "C" void EndBoxGroup(int) { ::kill(0, SIGKILL); }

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
        default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        return KeyStroke{0, static_cast<uint8_t>(scan::kF1 + (key - SDLK_F1))};
    }
    return std::nullopt;
}

// The keypad's cursor keys, as a PC keyboard gives them with NumLock off.
std::optional<KeyStroke> KeypadCursorKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_8: return KeyStroke{0, scan::kUp};
        case SDLK_KP_2: return KeyStroke{0, scan::kDown};
        case SDLK_KP_4: return KeyStroke{0, scan::kLeft};
        case SDLK_KP_6: return KeyStroke{0, scan::kRight};
        case SDLK_KP_9: return KeyStroke{0, scan::kPgUp};
        case SDLK_KP_3: return KeyStroke{0, scan::kPgDn};
        case SDLK_KP_7: return KeyStroke{0, scan::kHome};
        case SDLK_KP_1: return KeyStroke{0, scan::kEnd};
        case SDLK_KP_0: return KeyStroke{0, scan::kIns};
        case SDLK_KP_PERIOD: return KeyStroke{0, scan::kDel};
        default: return std::nullopt;
    }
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

// The page-turn latency log. For every key press taken from SDL, one line: from the moment
// SDL received the key to the end of the first frame presented after the program took it,
// and to the end of the last frame it presented before it waited for input again (the first
// may show a page half drawn), each with the part spent in the program's fixed pauses, all in
// microseconds; then the number of frames and the key's name.
struct LatencyLog {
    struct Pending {
        // On the host's steady clock.
        uint64_t received_us = 0;
        // Time spent in the program's fixed pauses when the key arrived.
        uint64_t paused_at_receipt_us = 0;
        // The key counts as taken once the program has read this many keys of the buffer.
        uint64_t taken_after = 0;
        // Until the key's strokes are in the buffer: a character key's come with the text
        // event after it; keys the program never sees bring none.
        bool pushed_nothing = true;
        int frames = 0;
        uint64_t first_frame_us = 0;
        uint64_t first_paused_us = 0;
        uint64_t last_frame_us = 0;
        uint64_t last_paused_us = 0;
        std::string name;
    };
    std::FILE* file = nullptr;
    std::vector<Pending> pending;
    uint64_t paused_us = 0;

    void Write(const Pending& key, uint64_t now) {
        uint64_t paused = paused_us - key.paused_at_receipt_us;
        // A key that changed nothing on the screen: the time until the program waited again.
        uint64_t first = key.frames ? key.first_frame_us : now;
        uint64_t last = key.frames ? key.last_frame_us : now;
        std::fprintf(file, "%llu\t%llu\t%llu\t%llu\t%d\t%s\n",
                     static_cast<unsigned long long>(first - std::min(first, key.received_us)),
                     static_cast<unsigned long long>(key.frames ? key.first_paused_us : paused),
                     static_cast<unsigned long long>(last - std::min(last, key.received_us)),
                     static_cast<unsigned long long>(key.frames ? key.last_paused_us : paused),
                     key.frames, key.name.c_str());
    }

    ~LatencyLog() {
        if (file) std::fclose(file);
    }
};

SdlHost::SdlHost(WindowOptions options)
    : options_(options), started_us_(NowUs()), fullscreen_(options.fullscreen) {
    CatchTerminationSignals();
    const char* log_path = std::getenv("KARVONEL_LATENCY_LOG");
    if (log_path && *log_path) {
        if (std::FILE* file = std::fopen(log_path, "w")) {
            latency_ = std::make_unique<LatencyLog>();
            latency_->file = file;
        }
    }
}

SdlHost::~SdlHost() { Close(); }

void SdlHost::PushKey(Pc& pc, KeyStroke key) {
    size_t before = pc.keyboard.buffer.size();
    pc.keyboard.Push(key);
    if (pc.keyboard.buffer.size() > before) ++keys_pushed_;
}

void SdlHost::NoteKeyReceived(const SDL_KeyboardEvent& event) {
    if (!latency_) return;
    // SDL stamps an event with its millisecond ticks when it takes the event from the window
    // system, which may be well before the program asks for it (while the host waits for
    // events, say). The event's age on that clock dates it on ours, to within a millisecond.
    uint64_t now = NowUs();
    uint32_t age_ms = SDL_GetTicks() - event.timestamp;
    uint64_t age_us = std::min<uint64_t>(uint64_t{age_ms} * 1000, now);
    LatencyLog::Pending key;
    key.received_us = now - age_us;
    key.paused_at_receipt_us = latency_->paused_us;
    key.taken_after = keys_pushed_;
    key.name = SDL_GetKeyName(event.keysym.sym);
    latency_->pending.push_back(std::move(key));
}

void SdlHost::NoteKeyPushed(uint64_t pushed_before) {
    if (!latency_ || latency_->pending.empty() || keys_pushed_ == pushed_before) return;
    // The last key pressed put its strokes into the buffer (with its own event, or with the
    // text event that follows it): it is taken when the program has read them.
    LatencyLog::Pending& key = latency_->pending.back();
    if (!key.pushed_nothing) return;
    key.taken_after = keys_pushed_;
    key.pushed_nothing = false;
}

void SdlHost::NoteFrameOrIdle(Pc& pc, bool presented) {
    if (!latency_ || latency_->pending.empty()) return;
    uint64_t taken = keys_pushed_ - std::min<uint64_t>(keys_pushed_, pc.keyboard.buffer.size());
    auto& pending = latency_->pending;
    // Keys are taken in the order they came: the taken ones lead the list.
    size_t taken_count = 0;
    while (taken_count < pending.size() && pending[taken_count].taken_after <= taken) {
        ++taken_count;
    }
    if (taken_count == 0) return;
    uint64_t now = NowUs();
    if (presented) {
        // The frame answers the latest key taken; the program has moved on from those before.
        LatencyLog::Pending& key = pending[taken_count - 1];
        uint64_t paused = latency_->paused_us - key.paused_at_receipt_us;
        if (key.frames == 0) {
            key.first_frame_us = now;
            key.first_paused_us = paused;
        }
        ++key.frames;
        key.last_frame_us = now;
        key.last_paused_us = paused;
    }
    // Back waiting for input, every taken key is answered.
    size_t done = presented ? taken_count - 1 : taken_count;
    for (size_t i = 0; i < done; ++i) latency_->Write(pending[i], now);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
    if (done > 0) std::fflush(latency_->file);
}

uint64_t SdlHost::NowUs() const {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

bool SdlHost::DisplayPresent(Pc&) {
    if (video_started_) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const std::string what_to_set =
        Tr("start it on a desktop, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a "
           "running display, or SDL_VIDEODRIVER to a video driver of SDL that has a screen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        no_display_reason_ = Tr(
            "no display could be opened (SDL: {1}): {2}",
            {std::string(SDL_GetError()) + (asked ? std::string(", SDL_VIDEODRIVER=") + asked : ""),
             what_to_set});
        return false;
    }
    // SDL falls back to drivers without a screen when there is no display; those count only
    // when the user asked for one.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool headless =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headless && !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        no_display_reason_ =
            Tr("no display could be opened (SDL found only its \"{1}\" driver, which shows "
               "nothing): {2}",
               {driver, what_to_set});
        return false;
    }
    video_started_ = true;
    return true;
}

void SdlHost::EnsureWindow(Pc&) {
    if (window_ || !video_started_) return;
    // The usable area leaves out the panels and docks of the desktop.
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    bool have_usable = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    int width = kScreenWidth * std::max(options_.scale, 1);
    int height = kScreenHeight * std::max(options_.scale, 1);
    if (options_.scale == 0 && have_usable) {
        PictureRect size = FitWindowSize(usable.w, usable.h);
        width = size.width;
        height = size.height;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Karvonel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) return;
    if (options_.scale == 0 && have_usable && !fullscreen_) {
        usable_width_ = usable.w;
        usable_height_ = usable.h;
        opened_width_ = width;
        fitting_ = true;
        FitFrame();
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        int largest = std::min(info.max_texture_width, info.max_texture_height);
        // 0: the renderer names no limit.
        if (largest > 0) largest_texture_ = largest;
    }
    prescale_possible_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

void SdlHost::FitFrame() {
    // The window manager's frame is known only once it has taken the window, a moment after
    // the window is up: then a window that does not fit with its frame is made smaller, once.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!fitting_ || !window_ || fullscreen_) return;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
    if (top + left + bottom + right == 0) return;
    fitting_ = false;
    PictureRect framed = FitWindowSize(usable_width_, usable_height_, left + right, top + bottom);
    if (framed.width < opened_width_) {
        SDL_SetWindowSize(window_, framed.width, framed.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

PictureRect SdlHost::CurrentPicture() const {
    int width = 0, height = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return {};
    return PlacePicture(width, height, options_.scale);
}

void SdlHost::DrawPicture(const PictureRect& picture) {
    // Every mode fills the same 4:3 area: the 320x200 and 80x25 screens are stretched to it
    // as a monitor of the time stretched them. A whole multiple of 640x480 is drawn straight,
    // each pixel a square of screen pixels. Any other size is drawn at the next larger whole
    // multiple first and brought down to the picture's size in one smooth step: the pixels
    // stay sharp, and none is wider than its neighbours by more than a screen pixel (drawn
    // straight at such a size, some pixels would be a whole screen pixel wider than others,
    // which shows on the font).
    SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    const bool whole = picture.width % kScreenWidth == 0 && picture.height % kScreenHeight == 0 &&
                       picture.width / kScreenWidth == picture.height / kScreenHeight;
    if (!whole && prescale_possible_) {
        int multiple = PrescaleMultiple(picture, largest_texture_);
        if (!prescaled_ || prescale_multiple_ != multiple) {
            if (prescaled_) SDL_DestroyTexture(prescaled_);
            prescaled_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  kScreenWidth * multiple, kScreenHeight * multiple);
            prescale_multiple_ = multiple;
            if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
        }
        if (prescaled_ && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
            return;
        }
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void SdlHost::ModeChanged(Pc& pc) {
    // Text output before the reader has shown anything (export mode, start-up failures) goes
    // to the terminal; the window opens with the first graphics screen.
    if (pc.video.mode != VideoMode::kText80x25) EnsureWindow(pc);
    Present(pc, true);
}

bool SdlHost::Present(Pc& pc, bool force) {
    if (!renderer_) return false;
    // The display started with the host, as the replay's clock starts with the program.
    TextBlink blink = TextBlinkAt(NowUs() - started_us_);
    bool blink_matters = pc.video.mode == VideoMode::kText80x25;
    if (!force && presented_generation_ == pc.video.generation &&
        (!blink_matters || presented_blink_ == blink)) {
        return false;
    }
    RgbImage image = RenderDisplay(pc, blink);
    if (!texture_ || texture_width_ != image.width || texture_height_ != image.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     image.width, image.height);
        texture_width_ = image.width;
        texture_height_ = image.height;
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    if (!texture_) return false;
    SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    DrawPicture(CurrentPicture());
    SDL_RenderPresent(renderer_);
    presented_generation_ = pc.video.generation;
    presented_blink_ = blink;
    unpresented_since_us_ = 0;
    NoteFrameOrIdle(pc, true);
    return true;
}

bool SdlHost::PumpEvents(Pc& pc) {
    bool any = false;
    if (TerminationRequested()) pc.quit_requested = true;
    if (!video_started_) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type != SDL_TEXTINPUT) PushPendingKeypadKey(pc);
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
                NoteKeyReceived(event.key);
                uint64_t pushed_before = keys_pushed_;
                // The window's own keys: the program never sees them.
                if (key == SDLK_F12) {
                    // One file for one press, not one for each repeat of a held key.
                    if (!event.key.repeat)
                        TerminalWrite(SaveScreenshot(pc, TextBlinkAt(NowUs() - started_us_),
                                                     screenshot_folder_) +
                                      "\n");
                    break;
                }
                if (alt && key == SDLK_RETURN) {
                    fullscreen_ = !fullscreen_;
                    if (window_)
                        SDL_SetWindowFullscreen(window_,
                                                fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    break;
                }
                if (auto keypad = KeypadCursorKey(key)) {
                    // SDL names a keypad key the same with NumLock on or off; what the window
                    // system made of it shows in the text that comes straight behind it (the
                    // digit, with NumLock on) or does not (a cursor key): one or the other.
                    keypad_pending_ = *keypad;
                } else if (auto extended = ExtendedKey(key)) {
                    PushKey(pc, *extended);
                } else if (auto control = ControlKey(key)) {
                    PushKey(pc, *control);
                } else if (alt &&
                           ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))) {
                    if (auto alt_key = AltKey(static_cast<char>(key))) PushKey(pc, *alt_key);
                } else if (ctrl && key >= SDLK_a && key <= SDLK_z) {
                    KeyStroke stroke = CharacterKey(static_cast<uint8_t>(key - SDLK_a + 'a'));
                    stroke.character = static_cast<uint8_t>(key - SDLK_a + 1);
                    PushKey(pc, stroke);
                }
                NoteKeyPushed(pushed_before);
                any = true;
                break;
            }
            case SDL_TEXTINPUT: {
                // The keypad key just before typed this text: it is not also a cursor key.
                keypad_pending_.reset();
                if (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) break;
                uint64_t pushed_before = keys_pushed_;
                for (char c : Utf8ToCodePage(event.text.text)) {
                    PushKey(pc, CharacterKey(static_cast<uint8_t>(c)));
                }
                // The character of the key pressed just before.
                NoteKeyPushed(pushed_before);
                any = true;
                break;
            }
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
                int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
                // Positions arrive in the window's points, which a high-density display
                // makes fewer than its pixels; through the picture's place they land on the
                // 640x480 screen, and other modes scale from there.
                int window_width = 0, window_height = 0, drawn_width = 0, drawn_height = 0;
                SDL_GetWindowSize(window_, &window_width, &window_height);
                if (renderer_ &&
                    SDL_GetRendererOutputSize(renderer_, &drawn_width, &drawn_height) == 0 &&
                    window_width > 0 && window_height > 0) {
                    x = x * drawn_width / window_width;
                    y = y * drawn_height / window_height;
                }
                ScreenPoint point = MapToScreen(CurrentPicture(), x, y);
                x = point.x;
                y = point.y;
                if (pc.video.mode == VideoMode::kGraphics320x200) {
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
                FitFrame();
                Present(pc, true);
                break;
            default: break;
        }
    }
    PushPendingKeypadKey(pc);
    return any;
}

void SdlHost::PushPendingKeypadKey(Pc& pc) {
    if (!keypad_pending_) return;
    uint64_t pushed_before = keys_pushed_;
    PushKey(pc, *keypad_pending_);
    keypad_pending_.reset();
    NoteKeyPushed(pushed_before);
}

void SdlHost::PollInput(Pc& pc) {
    bool any = PumpEvents(pc);
    // A program polls between the steps of its drawing too, and a window presents at most
    // once a refresh (with vertical sync a second frame waits for the next one, holding up the
    // drawing): the picture goes out once the drawing has rested for a moment, or after a
    // refresh of drawing, so that a long one still shows its progress.
    uint64_t now = NowUs();
    bool drawing = pc.video.generation != polled_generation_;
    if (drawing) {
        polled_generation_ = pc.video.generation;
        drawn_us_ = now;
        if (!unpresented_since_us_) unpresented_since_us_ = now;
    }
    bool presented = false;
    bool waiting_frame = unpresented_since_us_ != 0;
    if (!waiting_frame || now - drawn_us_ >= kSettleUs || now - unpresented_since_us_ >= kFrameUs) {
        presented = Present(pc, false);
        unpresented_since_us_ = 0;
        waiting_frame = false;
    }
    // Something arrived, the program drew (an animation that looks for a key after each
    // frame) and its frame is still to go out, or it is on its way out: not an idle wait.
    if (any || presented || waiting_frame || pc.quit_requested || !pc.keyboard.buffer.empty()) {
        empty_polls_ = 0;
        pc.clock.now_us = NowUs();
        return;
    }
    // A program spinning on an empty poll with nothing new to show: after a few turns, sleep
    // until an event comes, so an idle reader takes next to no CPU. Nothing changes on the
    // screen meanwhile but the blinking of the text mode; the wait still ends now and then so
    // that a termination signal is seen.
    if (++empty_polls_ > 8 && video_started_) {
        NoteFrameOrIdle(pc, false);
        SDL_WaitEventTimeout(nullptr, IdleWaitMs(pc));
    }
    pc.clock.now_us = NowUs();
}

int SdlHost::IdleWaitMs(Pc& pc) const {
    if (pc.video.mode != VideoMode::kText80x25) return kIdleWaitMs;
    uint64_t until_blink_us = UntilTextBlinkChangesUs(NowUs() - started_us_);
    return static_cast<int>(std::min<uint64_t>(until_blink_us / 1000 + 1, kIdleWaitMs));
}

void SdlHost::Pause(Pc& pc, uint32_t ms) {
    empty_polls_ = 0;
    uint64_t deadline = NowUs() + uint64_t{ms} * 1000;
    for (;;) {
        PumpEvents(pc);
        Present(pc, false);
        uint64_t now = NowUs();
        if (now >= deadline) break;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::min<uint64_t>(deadline - now, 4000)));
        if (latency_) latency_->paused_us += NowUs() - now;
    }
    pc.clock.now_us = NowUs();
}

bool SdlHost::RetraceActive(Pc& pc) {
    // A program pacing itself on the display is busy, not waiting for input.
    empty_polls_ = 0;
    uint64_t now = NowUs();
    uint64_t phase = now % kRefreshUs;
    if (phase < kRetraceUs) {
        Present(pc, false);
        return true;
    }
    // Until the next retrace nothing changes: sleep most of the way there.
    uint64_t until = kRefreshUs - phase;
    if (until > 1500) std::this_thread::sleep_for(std::chrono::microseconds(until - 1000));
    PumpEvents(pc);
    pc.clock.now_us = NowUs();
    return false;
}

void SdlHost::TerminalWrite(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::ShowFatal(std::string_view utf8) {
    if (isatty(STDERR_FILENO) || !video_started_) return;
    // A run on SDL's drivers without a screen was asked to be headless: nobody would see a
    // box, and SDL would put one on whatever X display it finds.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return;
    }
    // Asked to end already: the box would only stand in the way.
    if (TerminationRequested()) return;
    std::string text(utf8);
    // SDL shows the box from a process of its own and waits for it through every signal (the
    // reader's handlers only set a flag), so that a termination could not end the box, and a
    // killed reader left it behind. SDL is called from a process of ours instead, in a process
    // group of its own with what SDL starts for it: the reader ends the group when a signal asks it
    // to end, and the group ends itself when the reader is gone, however it went.
    const pid_t reader = ::getpid();
    const pid_t box = ::fork();
    if (box == 0) {
        ::setpgid(0, 0);
        struct sigaction end_group {};
        end_group.sa_handler = EndBoxGroup;
        sigemptyset(&end_group.sa_mask);
        for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
            ::sigaction(signal_number, &end_group, nullptr);
        }
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The reader may have gone before the request was made.
        if (::getppid() != reader) ::_exit(0);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Karvonel: hiba", text.c_str(), window_);
        ::_exit(0);
    }
    if (box < 0) {
        // No process to spare: the box as SDL shows it, closed only by its button.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Karvonel: hiba", text.c_str(), window_);
        return;
    }
    // Whichever of the two runs first, the box's process leads its group before it is waited on.
    ::setpgid(box, box);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(box, &status, WNOHANG);
        if (done == box || (done < 0 && errno != EINTR)) break;
        if (TerminationRequested()) {
            ::kill(-box, SIGKILL);
            while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kBoxPollMs));
    }
}

void SdlHost::TerminalError(std::string_view utf8_line) {
    std::fwrite(utf8_line.data(), 1, utf8_line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void SdlHost::Close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    prescaled_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_started_ = false;
}

}  // namespace karvonel
