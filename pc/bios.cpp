/*
 * Carries out video mode, VESA, retrace, keyboard, mouse and pause requests on the state kept in
 * Pc. With a host attached, input, retrace and pauses come from it; without one, the PC's own
 * clock supplies the time. Callers wait by asking again, so the queries themselves poll the host
 * or move the clock.
 */
#include "pc/bios.h"

#include <algorithm>

#include "pc/host.h"

namespace karvonel {

void BiosSetMode(Pc& pc, VideoMode mode) {
    VideoAdapter& video = pc.video;
    video.mode = mode;
    switch (mode) {
        case VideoMode::kText80x25:
            // Blank cells are spaces in light grey on black.
            for (size_t i = 0; i < video.text.size(); i += 2) {
                video.text[i] = ' ';
                video.text[i + 1] = 0x07;
            }
            video.cursor_column = 0;
            video.cursor_row = 0;
            break;
        case VideoMode::kGraphics320x200: video.frame13.fill(0); break;
        case VideoMode::kVesa640x480:
            std::fill(video.memory.begin(), video.memory.end(), uint8_t{0});
            break;
    }
    ++video.generation;
    if (pc.host) pc.host->ModeChanged(pc);
}

bool VbeControllerInfo(Pc& pc) {
    if (!pc.video.vesa_bios) return false;
    return pc.host ? pc.host->DisplayPresent(pc) : true;
}

uint8_t VbeWindowGranularity(Pc& pc) { return pc.video.granularity_kb; }

void VbeSetWindow(Pc& pc, uint32_t position) {
    pc.video.window_position = position;
    ++pc.video.window_set_calls;
}

bool VerticalRetrace(Pc& pc) {
    if (pc.host) return pc.host->RetraceActive(pc);
    // Without a host the display runs on the PC's own clock: 70 refreshes a second, each
    // read of the status register taking a little time.
    pc.clock.now_us += 100;
    // A refresh lasts 1000000 / 70 = 14285 microseconds, and its first 1100 count as retrace: at
    // 14300 the remainder is 15 and the answer true, at 15400 it is 1115 and false. A loop waiting
    // for a change ends because each call moves the clock.
    return pc.clock.now_us % (1000000 / 70) < 1100;
}

bool BiosKeyAvailable(Pc& pc) {
    // The host is polled only when the buffer is empty; keys already waiting are handed out first.
    if (pc.keyboard.buffer.empty() && pc.host) pc.host->PollInput(pc);
    return !pc.keyboard.buffer.empty();
}

KeyStroke BiosReadKey(Pc& pc) {
    while (!BiosKeyAvailable(pc)) {
    }
    KeyStroke key = pc.keyboard.buffer.front();
    pc.keyboard.buffer.pop_front();
    return key;
}

bool MouseDriverReset(Pc& pc) {
    MouseDriver& mouse = pc.mouse;
    if (!mouse.installed) return false;
    // The reset centres the pointer and lifts the limits to the whole screen.
    mouse.min_x = 0;
    mouse.max_x = 639;
    mouse.min_y = 0;
    mouse.max_y = 479;
    mouse.x = 320;
    mouse.y = 240;
    return true;
}

MouseStatus MouseDriverStatus(Pc& pc) {
    if (pc.host) pc.host->PollInput(pc);
    const MouseDriver& mouse = pc.mouse;
    return MouseStatus{mouse.left, mouse.right, mouse.x, mouse.y};
}

void MouseDriverMoveTo(Pc& pc, int x, int y) {
    pc.mouse.x = x;
    pc.mouse.y = y;
    pc.mouse.Clamp();
}

void MouseDriverLimitsX(Pc& pc, int min_x, int max_x) {
    // Limits given in reverse are sorted, so min_x never exceeds max_x when the position is
    // clamped.
    pc.mouse.min_x = std::min(min_x, max_x);
    pc.mouse.max_x = std::max(min_x, max_x);
    pc.mouse.Clamp();
}

void MouseDriverLimitsY(Pc& pc, int min_y, int max_y) {
    pc.mouse.min_y = std::min(min_y, max_y);
    pc.mouse.max_y = std::max(min_y, max_y);
    pc.mouse.Clamp();
}

void BiosPause(Pc& pc, uint32_t ms) {
    if (pc.host) {
        pc.host->Pause(pc, ms);
    } else {
        // Widened before multiplying: 5000000 ms make 5000000000 microseconds, more than 32 bits
        // hold.
        pc.clock.now_us += uint64_t{ms} * 1000;
    }
}

}  // namespace karvonel
