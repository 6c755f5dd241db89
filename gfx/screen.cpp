#include "gfx/screen.h"

#include "pc/bios.h"

namespace karvonel {

bool DetectVesa(Pc& pc) { return VbeControllerInfo(pc); }

void EnterGraphicsMode(Pc& pc, Screen& screen) {
    BiosSetMode(pc, VideoMode::kVesa640x480);
    // The current bank is left as it was: the full-screen picture that always follows a mode
    // set selects bank 0 itself.
    screen.window_granularity = VbeWindowGranularity(pc);
}

void EnterAnimationMode(Pc& pc) { BiosSetMode(pc, VideoMode::kGraphics320x200); }

void EnterTextMode(Pc& pc) { BiosSetMode(pc, VideoMode::kText80x25); }

uint32_t WindowPositionForBank(uint16_t bank, uint8_t granularity_kb) {
    // A granularity of 0 would divide by zero; such an adapter is treated as 64 KB.
    uint32_t granularity = granularity_kb ? granularity_kb : 64;
    return uint32_t{bank} * 64 / granularity;
}

void SelectBank(Pc& pc, Screen& screen, uint16_t bank) {
    VbeSetWindow(pc, WindowPositionForBank(bank, screen.window_granularity));
    screen.current_bank = static_cast<uint8_t>(bank);
}

void PutPixel(Pc& pc, Screen& screen, uint16_t x, uint16_t y, uint8_t colour) {
    uint32_t address = uint32_t{y} * kScreenWidth + x;
    uint32_t bank = address / kBankSize;
    if (bank != screen.current_bank) SelectBank(pc, screen, static_cast<uint16_t>(bank));
    pc.video.WindowByte(address % kBankSize) = colour;
    ++pc.video.generation;
}

VideoCursor StartPointerCursor(Pc& pc, Screen& screen, uint16_t x, uint16_t y) {
    uint32_t address = uint32_t{y} * kScreenWidth + x;
    SelectBank(pc, screen, static_cast<uint16_t>(address / 65536));
    return VideoCursor{address % 65536};
}

VideoCursor StartPictureCursor(Pc& pc, Screen& screen, uint16_t x, uint16_t y) {
    uint32_t address = uint32_t{y} * kScreenWidth + x;
    SelectBank(pc, screen, static_cast<uint16_t>(address / 65535));
    return VideoCursor{address % 65535};
}

}  // namespace karvonel
