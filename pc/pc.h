// The emulated PC: the hardware and driver state that the program's services talk to.
//
// Everything here is plain bytes and counters, shared by both hosts. A host only feeds input
// into it (keys, mouse, time) and presents it (the current video mode's memory through the
// DAC); the program itself never sees which host it runs on.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace karvonel {

class Host;

// Video modes as the BIOS numbers them.
enum class VideoMode : uint16_t {
    kText80x25 = 0x03,
    kGraphics320x200 = 0x13,
    kVesa640x480 = 0x101,
};

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr uint32_t kBankSize = 65536;
// A 1 MB card: the window can be positioned anywhere in it and wraps at its end, so no
// window position or offset a program computes can reach outside this memory.
inline constexpr uint32_t kVideoMemorySize = 16 * kBankSize;
inline constexpr int kMode13Width = 320;
inline constexpr int kMode13Height = 200;
inline constexpr int kMode13Size = kMode13Width * kMode13Height;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

struct VideoAdapter {
    VideoMode mode = VideoMode::kText80x25;
    bool vesa_bios = true;
    // Window A: its position in granularity units, and the granularity in KB that the
    // mode information reports.
    uint32_t window_position = 0;
    uint8_t granularity_kb = 64;
    // Number of window positioning calls since start; tests read it.
    uint64_t window_set_calls = 0;
    std::array<uint8_t, kVideoMemorySize> memory{};
    // The DAC: 256 entries of red, green, blue, 6 bits each, and its write port state.
    std::array<std::array<uint8_t, 3>, 256> dac{};
    uint8_t dac_write_index = 0;
    uint8_t dac_component = 0;
    // Mode 13h's linear frame at A000h.
    std::array<uint8_t, kMode13Size> frame13{};
    // The 80x25 text memory at B800h: character, attribute pairs, and the hardware cursor.
    std::array<uint8_t, kTextColumns * kTextRows * 2> text{};
    int cursor_column = 0;  // 0-based
    int cursor_row = 0;     // 0-based
    // The character generator of the text mode: the program loads its own 8x16 font.
    const std::array<std::array<uint8_t, 16>, 256>* text_font = nullptr;
    // Bumped by every store into any video memory, so a host presents only what changed.
    uint64_t generation = 0;

    // Byte of window A at `offset`; both the window position and the offset wrap inside the
    // card's memory.
    uint8_t& WindowByte(uint32_t offset) {
        uint32_t granularity = granularity_kb ? granularity_kb : 64u;
        uint32_t base = window_position * granularity * 1024u;
        return memory[(base + (offset & 0xFFFFu)) % kVideoMemorySize];
    }

    // The window's bytes from `offset` on that lie back to back in the card's memory: up
    // to the window's end, and never past the memory's end (where the window wraps). A
    // streaming writer fills such a run at once instead of byte by byte.
    std::span<uint8_t> WindowRun(uint32_t offset) {
        uint32_t granularity = granularity_kb ? granularity_kb : 64u;
        uint32_t base = window_position * granularity * 1024u;
        uint32_t within = offset & 0xFFFFu;
        uint32_t start = (base + within) % kVideoMemorySize;
        uint32_t length = std::min(0x10000u - within, kVideoMemorySize - start);
        return {memory.data() + start, length};
    }
};

// One key in the BIOS keyboard buffer.
struct KeyStroke {
    uint8_t character = 0;
    uint8_t scan = 0;
};

struct Keyboard {
    // The BIOS buffer holds 15 keys; further keys are dropped, as on the real machine.
    static constexpr size_t kCapacity = 15;
    std::deque<KeyStroke> buffer;
    bool break_checking = true;
    void Push(KeyStroke key) {
        if (buffer.size() < kCapacity) buffer.push_back(key);
    }
};

struct MouseDriver {
    bool installed = true;
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
    int min_x = 0, max_x = 639, min_y = 0, max_y = 479;
    void Clamp() {
        if (x < min_x) x = min_x;
        if (x > max_x) x = max_x;
        if (y < min_y) y = min_y;
        if (y > max_y) y = max_y;
    }
};

struct Clock {
    uint64_t now_us = 0;
};

// The DOS heap as far as the program asks about it: the largest free block.
struct Heap {
    size_t largest_free = SIZE_MAX;
    bool Take(size_t bytes) {
        if (largest_free < bytes) return false;
        if (largest_free != SIZE_MAX) largest_free -= bytes;
        return true;
    }
    void Give(size_t bytes) {
        if (largest_free != SIZE_MAX) largest_free += bytes;
    }
};

// A disk that fails on purpose, for tests: the file services count every block read and
// write (and the cut of a file, which counts as a write), and the one chosen fails, at once
// or after moving half its bytes, as a full disk or a bad sector would.
struct DiskFaults {
    enum class Kind { kNone, kFail, kShort };
    uint64_t reads = 0;
    uint64_t writes = 0;
    // 1-based numbers of the read and the write to fail; 0 fails none.
    uint64_t fail_read = 0;
    uint64_t fail_write = 0;
    Kind read_kind = Kind::kNone;
    Kind write_kind = Kind::kNone;
    // A full disk: from this write on (1-based; 0 never), every write that would make its
    // file longer fails at once; writes over bytes a file already has still go through, and
    // a cut frees room, as on a real disk.
    uint64_t full_from = 0;
    // When set, the DOS name of the file of every read and write, in order, and for each
    // write whether it made its file longer.
    bool record = false;
    std::vector<std::string> read_files;
    std::vector<std::string> write_files;
    std::vector<bool> write_extends;
};

// Large (the video memory alone is 1 MB): keep it on the heap.
struct Pc {
    VideoAdapter video;
    Keyboard keyboard;
    MouseDriver mouse;
    Clock clock;
    Heap heap;
    // The current directory of the program's file services.
    std::filesystem::path current_directory = ".";
    // Where the program's own files go (settings, saved pages, export mode's files,
    // screenshots) when that is not the current directory: a folder of the almanac's own in
    // the user's data folder, for an almanac whose folder cannot be written. Empty: the
    // current directory.
    std::filesystem::path output_directory;
    // Set when the user closes the window or the process is asked to end: the program
    // leaves through its normal shutdown at its next chance.
    bool quit_requested = false;
    DiskFaults disk;
    Host* host = nullptr;
};

}  // namespace karvonel
