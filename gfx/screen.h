// The screen modes and the banked 640x480 screen: a 64 KB window onto one bank of video
// memory at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/pc.h"

namespace karvonel {

struct Screen {
    uint8_t current_bank = 0;
    uint8_t window_granularity = 0;  // KB, known once the graphics mode is set
    // A full-screen picture is decoded here before it goes through the window; kept so
    // that a picture costs no allocation.
    std::vector<uint8_t> picture_frame;
};

bool DetectVesa(Pc& pc);
void EnterGraphicsMode(Pc& pc, Screen& screen);
void EnterAnimationMode(Pc& pc);
void EnterTextMode(Pc& pc);

// The window position, in granularity units, that shows `bank`.
uint32_t WindowPositionForBank(uint16_t bank, uint8_t granularity_kb);
void SelectBank(Pc& pc, Screen& screen, uint16_t bank);
void PutPixel(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t colour);

// A streaming writer's position in video memory: an offset within the current bank.
struct VideoCursor {
    uint32_t offset = 0;
};
// The pointer starts at the pixel's exact address (divisor 65536).
VideoCursor StartPointerCursor(Pc& pc, Screen& screen, uint16_t x, uint16_t y);
// A positioned picture starts with the divisor 65535, as the original drew them: its pixels
// land (y * 640 + x) / 65535 pixels right of (x, y). Kept, since the toolbar's hit areas
// are laid out for exactly that shift.
VideoCursor StartPictureCursor(Pc& pc, Screen& screen, uint16_t x, uint16_t y);
// The byte under the cursor in the window.
inline uint8_t& CursorByte(Pc& pc, const VideoCursor& cursor) {
    return pc.video.WindowByte(cursor.offset);
}
// Bank step: when the offset has passed the window's end, the next bank.
inline void BankStep(Pc& pc, Screen& screen, VideoCursor& cursor) {
    while (cursor.offset > 65535) {
        SelectBank(pc, screen, static_cast<uint16_t>(screen.current_bank + 1));
        cursor.offset -= 65536;
    }
}
// Advance one byte, with the bank step.
inline void AdvanceCursor(Pc& pc, Screen& screen, VideoCursor& cursor, uint32_t bytes = 1) {
    cursor.offset += bytes;
    BankStep(pc, screen, cursor);
}

}  // namespace karvonel
