#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "host/web/keymap.h"
#include "host/web/zip.h"
#include "pc/codepage.h"
#include "pc/display.h"
#include "pc/replace_file.h"
#include "pc/video_timing.h"

// The page's side of the seam (page.js): an event queue, the canvas, downloads, storage.
// Each of these only passes its arguments on to the page's own object.

// The next queued event: 0 none, 1 a key (numbers: alt, ctrl, AltGr), 2 text, 3 the mouse
// (numbers: x and y on the canvas, the buttons held: 1 left, 2 right).
EM_JS(int, kv_take_event, (int* numbers, char* key, int key_size, char* code, int code_size), {
    var e = Module["kv"].takeEvent();
    if (!e) return 0;
    HEAP32[numbers >> 2] = e.a | 0;
    HEAP32[(numbers >> 2) + 1] = e.b | 0;
    HEAP32[(numbers >> 2) + 2] = e.c | 0;
    stringToUTF8(e.key || "", key, key_size);
    stringToUTF8(e.code || "", code, code_size);
    return e.kind;
});
EM_JS(void, kv_present, (const uint8_t* rgba, int width, int height),
      { Module["kv"].present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
// Sleeps until an event is queued, or `ms` have passed (ms < 0: no limit).
EM_ASYNC_JS(void, kv_wait, (int ms), { await Module["kv"].wait(ms); });
// Sleeps `ms` (0: gives the browser its turn). The page's own timer, not the runtime's: a run
// the page has left for another (an almanac picked where nothing is stored) never wakes.
EM_ASYNC_JS(void, kv_sleep, (int ms), { await Module["kv"].sleep(ms); });
EM_JS(void, kv_terminal, (const char* utf8, int length),
      { Module["kv"].terminal(UTF8ToString(utf8, length)); });
// A line of the terminal's error stream, and a fatal error's message with its reason: the page
// has no terminal, so it shows them itself (and the browser's console keeps them).
EM_JS(void, kv_error_line, (const char* utf8, int length),
      { Module["kv"].errorLine(UTF8ToString(utf8, length)); });
EM_JS(void, kv_fatal, (const char* utf8, int length),
      { Module["kv"].fatal(UTF8ToString(utf8, length)); });
EM_JS(void, kv_trace, (const char* utf8, int length),
      { Module["kv"].trace(UTF8ToString(utf8, length)); });
EM_JS(void, kv_persist, (), { Module["kv"].persist(); });
EM_JS(void, kv_download, (const char* name, const uint8_t* bytes, int length),
      { Module["kv"].download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, kv_idle, (), { Module["kv"].idle(); });
// Milliseconds the program spent in one of its fixed pauses.
EM_JS(void, kv_paused, (double ms), { Module["kv"].paused(ms); });
EM_JS(void, kv_ended, (int status), { Module["kv"].ended(status); });
// What the screen says: its lines, and the selected text among them.
EM_JS(void, kv_screen_text,
      (const char* lines, int lines_length, const char* selected, int selected_length), {
          Module["kv"].screenText(UTF8ToString(lines, lines_length),
                                  UTF8ToString(selected, selected_length));
      });

namespace karvonel {
namespace {

// The longest the program keeps the browser waiting while it works.
constexpr uint64_t kSliceUs = 20000;
// Empty polls in a row after which the program is taken to wait for input.
constexpr int kIdlePolls = 8;

enum EventKind { kNoEvent = 0, kKeyEvent = 1, kTextEvent = 2, kMouseEvent = 3 };

constexpr char kSettingsFile[] = "KARVONEL.CFG";

// Files of the reader's own that stay where they are: the archive, the settings, and anything
// else of its name beside them (a directory file, an untouched copy of the archive).
bool IsReadersOwn(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.rfind("KARVONEL.", 0) == 0;
}

void CopyQuietly(const std::filesystem::path& from, const std::filesystem::path& to) {
    bool ok = false;
    const std::vector<uint8_t> bytes = ReadWholeFile(from, &ok);
    if (!ok) return;
    ReplaceFile(to.parent_path(), to.filename().string(),
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + in.gcount());
    }
    *ok = in.is_open() && !in.bad();
    return bytes;
}

void OfferDownload(const std::string& name, const uint8_t* bytes, size_t size) {
    kv_download(name.c_str(), bytes, static_cast<int>(size));
}

WebHost::WebHost(std::filesystem::path run_directory, std::filesystem::path store_directory)
    : run_directory_(std::move(run_directory)), store_directory_(std::move(store_directory)) {}

void WebHost::PrepareRun() {
    std::error_code ec;
    std::filesystem::create_directories(run_directory_, ec);
    for (const auto& entry : std::filesystem::directory_iterator(store_directory_, ec)) {
        if (entry.is_regular_file(ec) && IsReadersOwn(entry.path())) {
            CopyQuietly(entry.path(), run_directory_ / entry.path().filename());
        }
    }
}

uint64_t WebHost::NowUs() const { return static_cast<uint64_t>(emscripten_get_now() * 1000.0); }

bool WebHost::DisplayPresent(Pc&) { return true; }

void WebHost::ModeChanged(Pc& pc) {
    drawn_.clear();
    Present(pc);
}

void WebHost::TextDrawn(Pc& pc, uint16_t x, uint16_t y, uint8_t ink, uint8_t paper,
                        std::string_view codes) {
    if (pc.video.mode != VideoMode::kVesa640x480) return;
    for (size_t i = 0; i < codes.size(); ++i) {
        const int left = x - 1 + 8 * static_cast<int>(i), top = y - 1;
        if (left < 0 || top < 0 || left + 8 > kScreenWidth || top + 16 > kScreenHeight) continue;
        DrawnCharacter& drawn = drawn_[static_cast<uint32_t>(top * kScreenWidth + left)];
        drawn.code = static_cast<uint8_t>(codes[i]);
        drawn.ink = ink;
        drawn.paper = paper;
        for (int row = 0; row < 16; ++row) {
            std::memcpy(drawn.cell.data() + row * 8,
                        pc.video.memory.data() + (top + row) * kScreenWidth + left, 8);
        }
    }
}

namespace {

// The box that the pointer drawn at the mouse's place covers, at most.
constexpr int kPointerBoxWidth = 16;
constexpr int kPointerBoxHeight = 24;

// Whether a drawn cell still shows its character: the pointer drawn over part of it leaves
// it, a picture or other text over it does not. Outside the pointer's box, at most a quarter
// of its pixels changed, and at least half of its ink still there.
bool StillShown(const uint8_t* now, const uint8_t* drawn, uint8_t ink, uint8_t paper, int left,
                int top, const MouseDriver& mouse) {
    int changed = 0, ink_pixels = 0, ink_kept = 0;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The pointer's box: what lies under it is taken as still there.
            const int dx = left + column - mouse.x, dy = top + row - mouse.y;
            if (dx >= -1 && dx < kPointerBoxWidth && dy >= -1 && dy < kPointerBoxHeight) continue;
            const uint8_t was = drawn[row * 8 + column];
            const uint8_t is = now[row * kScreenWidth + column];
            if (is != was) ++changed;
            if (ink != paper && was == ink) {
                ++ink_pixels;
                if (is == was) ++ink_kept;
            }
        }
    }
    return changed * 4 <= 8 * 16 && ink_kept * 2 >= ink_pixels;
}

// A line of the code page's bytes in UTF-8, without the blanks at its ends.
std::string LineInUtf8(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = line.find_last_not_of(' ');
    return CodePageToUtf8(std::string_view(line).substr(first, last - first + 1));
}

}  // namespace

WebHost::ScreenWords WebHost::WordsOnScreen(Pc& pc) {
    ScreenWords words;
    auto add_line = [&words](const std::string& line) {
        std::string utf8 = LineInUtf8(line);
        if (utf8.empty()) return;
        words.lines += utf8;
        words.lines += '\n';
    };
    if (pc.video.mode == VideoMode::kText80x25) {
        for (int row = 0; row < kTextRows; ++row) {
            std::string line;
            for (int column = 0; column < kTextColumns; ++column) {
                line += static_cast<char>(pc.video.text[(row * kTextColumns + column) * 2]);
            }
            add_line(line);
        }
        return words;
    }
    if (pc.video.mode != VideoMode::kVesa640x480) return words;
    // What no longer shows goes; of the rest, the paper most characters lie on is the page's.
    std::map<uint8_t, int> papers;
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        const DrawnCharacter& drawn = it->second;
        const int left = static_cast<int>(it->first) % kScreenWidth;
        const int top = static_cast<int>(it->first) / kScreenWidth;
        if (!StillShown(pc.video.memory.data() + it->first, drawn.cell.data(), drawn.ink,
                        drawn.paper, left, top, pc.mouse)) {
            it = drawn_.erase(it);
            continue;
        }
        if (drawn.ink != drawn.paper && drawn.code != ' ') ++papers[drawn.paper];
        ++it;
    }
    uint8_t page_paper = 0;
    int most = -1;
    for (const auto& [paper, count] : papers) {
        if (count > most) {
            most = count;
            page_paper = paper;
        }
    }
    // A line for each row of cells; a gap between characters is as many blanks as cells.
    std::string line, selected_run;
    int line_top = -1, next_left = 0;
    auto end_selected = [&] {
        std::string utf8 = LineInUtf8(selected_run);
        if (!utf8.empty()) words.selected += (words.selected.empty() ? "" : " ") + utf8;
        selected_run.clear();
    };
    for (const auto& [place, drawn] : drawn_) {
        const int top = static_cast<int>(place) / kScreenWidth;
        const int left = static_cast<int>(place) % kScreenWidth;
        if (top != line_top) {
            add_line(line);
            end_selected();
            line.clear();
            line_top = top;
            next_left = left;
        }
        if (left > next_left) line.append(static_cast<size_t>((left - next_left) / 8), ' ');
        const char shown = drawn.ink == drawn.paper ? ' ' : static_cast<char>(drawn.code);
        line += shown;
        if (drawn.paper != page_paper && drawn.ink != drawn.paper) {
            selected_run += shown;
        } else {
            end_selected();
        }
        next_left = left + 8;
    }
    add_line(line);
    end_selected();
    return words;
}

void WebHost::SpeakScreen(Pc& pc) {
    ScreenWords words = WordsOnScreen(pc);
    if (words == said_) return;
    said_ = std::move(words);
    kv_screen_text(said_.lines.data(), static_cast<int>(said_.lines.size()), said_.selected.data(),
                   static_cast<int>(said_.selected.size()));
}

void WebHost::Present(Pc& pc) {
    // The browser's clock starts with the page, as the replay's starts with the program.
    TextBlink blink = TextBlinkAt(NowUs());
    bool blink_matters = pc.video.mode == VideoMode::kText80x25;
    if (presented_generation_ == pc.video.generation &&
        (!blink_matters || presented_blink_ == blink)) {
        return;
    }
    int width = 0, height = 0;
    const uint8_t* indexed = nullptr;
    if (pc.video.mode == VideoMode::kVesa640x480) {
        width = kScreenWidth;
        height = kScreenHeight;
        indexed = pc.video.memory.data();
    } else if (pc.video.mode == VideoMode::kGraphics320x200) {
        width = kMode13Width;
        height = kMode13Height;
        indexed = pc.video.frame13.data();
    }
    if (indexed) {
        // The palette modes straight to the canvas's RGBA through the DAC, one lookup a
        // pixel: the same colours as the monitor's picture (DacToRgb), without its copy.
        uint8_t lut[256][4];
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c) lut[i][c] = DacToRgb(pc.video.dac[i][c]);
            lut[i][3] = 255;
        }
        size_t pixels = static_cast<size_t>(width) * height;
        rgba_.resize(pixels * 4);
        uint8_t* out = rgba_.data();
        for (size_t p = 0; p < pixels; ++p) std::memcpy(out + p * 4, lut[indexed[p]], 4);
    } else {
        RgbImage image = RenderDisplay(pc, blink);
        width = image.width;
        height = image.height;
        size_t pixels = static_cast<size_t>(width) * height;
        rgba_.resize(pixels * 4);
        for (size_t p = 0; p < pixels; ++p) {
            rgba_[p * 4] = image.rgb[p * 3];
            rgba_[p * 4 + 1] = image.rgb[p * 3 + 1];
            rgba_[p * 4 + 2] = image.rgb[p * 3 + 2];
            rgba_[p * 4 + 3] = 255;
        }
    }
    kv_present(rgba_.data(), width, height);
    presented_generation_ = pc.video.generation;
    presented_blink_ = blink;
}

void WebHost::Yield(Pc& pc, int ms) {
    // The canvas shows only what it holds when the browser gets its turn: present first.
    Present(pc);
    kv_sleep(std::max(ms, 0));
    last_yield_us_ = NowUs();
}

bool WebHost::TakeEvents(Pc& pc) {
    bool any = false;
    int numbers[3] = {0, 0, 0};
    char key[64];
    char code[32];
    for (;;) {
        int kind = kv_take_event(numbers, key, sizeof key, code, sizeof code);
        if (kind == kNoEvent) break;
        any = true;
        if (kind == kKeyEvent) {
            BrowserKey pressed{key, code, numbers[0] != 0, numbers[1] != 0, numbers[2] != 0};
            for (const KeyStroke& stroke : KeyStrokesFor(pressed)) pc.keyboard.Push(stroke);
        } else if (kind == kTextEvent) {
            for (const KeyStroke& stroke : KeyStrokesForText(key)) pc.keyboard.Push(stroke);
        } else if (kind == kMouseEvent && pc.mouse.installed) {
            // The page gives canvas pixels, and the canvas has each mode's own size, so
            // they are the driver's units already.
            pc.mouse.x = numbers[0];
            pc.mouse.y = numbers[1];
            pc.mouse.Clamp();
            pc.mouse.left = (numbers[2] & 1) != 0;
            pc.mouse.right = (numbers[2] & 2) != 0;
        }
    }
    return any;
}

void WebHost::PollInput(Pc& pc) {
    bool any = TakeEvents(pc);
    uint64_t now = NowUs();
    bool drawing = pc.video.generation != polled_generation_;
    polled_generation_ = pc.video.generation;
    if (any || drawing || pc.quit_requested || !pc.keyboard.buffer.empty()) {
        empty_polls_ = 0;
        // A program that works between its polls still lets the browser in now and then.
        if (now - last_yield_us_ >= kSliceUs) Yield(pc, 0);
        pc.clock.now_us = NowUs();
        return;
    }
    // A program spinning on an empty poll: after a few turns it waits for input, and the
    // host sleeps until an event comes (in the text mode, until the cursor blinks).
    if (++empty_polls_ > kIdlePolls) {
        Present(pc);
        SpeakScreen(pc);
        Checkpoint();
        kv_idle();
        int limit_ms = -1;
        if (pc.video.mode == VideoMode::kText80x25) {
            limit_ms = static_cast<int>(UntilTextBlinkChangesUs(NowUs()) / 1000 + 1);
        }
        kv_wait(limit_ms);
        last_yield_us_ = NowUs();
    } else if (now - last_yield_us_ >= kSliceUs) {
        Yield(pc, 0);
    }
    pc.clock.now_us = NowUs();
}

void WebHost::Pause(Pc& pc, uint32_t ms) {
    empty_polls_ = 0;
    double start = emscripten_get_now();
    Yield(pc, static_cast<int>(ms));
    kv_paused(emscripten_get_now() - start);
    TakeEvents(pc);
    pc.clock.now_us = NowUs();
}

bool WebHost::RetraceActive(Pc& pc) {
    // A program pacing itself on the display is busy, not waiting for input.
    empty_polls_ = 0;
    uint64_t now = NowUs();
    uint64_t refresh = now / kRefreshUs;
    bool active = now % kRefreshUs < kRetraceUs;
    // The browser's timers wake late by a millisecond or more, often past the whole retrace:
    // one that began while the host slept for it is the one the program waited for.
    if (!active && slept_for_retrace_ && refresh > retrace_seen_) active = true;
    slept_for_retrace_ = false;
    pc.clock.now_us = now;
    if (active) {
        retrace_seen_ = refresh;
        retrace_answered_ = true;
        return true;
    }
    // The end of a retrace is seen at once.
    if (retrace_answered_) {
        retrace_answered_ = false;
        return false;
    }
    // Waiting for the next retrace to begin: until then nothing changes, and the browser has
    // the time.
    uint64_t until_us = kRefreshUs - now % kRefreshUs;
    Yield(pc, static_cast<int>(until_us / 1000));
    slept_for_retrace_ = true;
    TakeEvents(pc);
    pc.clock.now_us = NowUs();
    return false;
}

void WebHost::TerminalWrite(std::string_view utf8) {
    kv_terminal(utf8.data(), static_cast<int>(utf8.size()));
}

void WebHost::TerminalError(std::string_view utf8_line) {
    kv_error_line(utf8_line.data(), static_cast<int>(utf8_line.size()));
}

void WebHost::ShowFatal(std::string_view utf8) {
    kv_fatal(utf8.data(), static_cast<int>(utf8.size()));
}

void WebHost::Trace(std::string_view line) { kv_trace(line.data(), static_cast<int>(line.size())); }

void WebHost::KeepSettingsCurrent(std::function<void()> save) { save_settings_ = std::move(save); }

void WebHost::Checkpoint() {
    if (save_settings_) save_settings_();
    KeepStoredSettings();
    HandOutFiles();
}

void WebHost::KeepStoredSettings() {
    // Only the settings go back into the storage. The archive the program works on is a
    // copy: what it writes into it (the generated pages) lasts one run, as the cut at its end
    // has it on a PC.
    bool ok_run = false, ok_store = false;
    std::vector<uint8_t> current = ReadWholeFile(run_directory_ / kSettingsFile, &ok_run);
    std::vector<uint8_t> stored = ReadWholeFile(store_directory_ / kSettingsFile, &ok_store);
    if (!ok_run || (ok_store && current == stored)) return;
    CopyQuietly(run_directory_ / kSettingsFile, store_directory_ / kSettingsFile);
    kv_persist();
}

void WebHost::HandOutFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(run_directory_, ec)) {
        if (entry.is_regular_file(ec) && !IsReadersOwn(entry.path())) files.push_back(entry.path());
    }
    if (files.empty()) return;
    // The article first, then its pictures, each group by name.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        bool a_text = a.extension() == ".TXT", b_text = b.extension() == ".TXT";
        if (a_text != b_text) return a_text;
        return a.filename() < b.filename();
    });
    std::vector<ZipMember> members;
    for (const auto& path : files) {
        bool ok = false;
        ZipMember member{path.filename().string(), ReadWholeFile(path, &ok)};
        std::filesystem::remove(path, ec);
        if (ok) members.push_back(std::move(member));
    }
    if (members.empty()) return;
    if (members.size() == 1) {
        const ZipMember& only = members[0];
        kv_download(only.name.c_str(), only.bytes.data(), static_cast<int>(only.bytes.size()));
        return;
    }
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::vector<uint8_t> zip =
        StoredZip(members, DosTime(local.tm_hour, local.tm_min, local.tm_sec),
                  DosDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
    std::string name = bundle_name_.empty()
                           ? std::filesystem::path(members[0].name).stem().string() + ".zip"
                           : bundle_name_;
    kv_download(name.c_str(), zip.data(), static_cast<int>(zip.size()));
}

void WebHost::Finish(Pc& pc, int status) {
    save_settings_ = nullptr;
    Present(pc);
    SpeakScreen(pc);
    KeepStoredSettings();
    HandOutFiles();
    kv_ended(status);
}

}  // namespace karvonel
