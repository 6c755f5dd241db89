// The machine's services as the program calls them: video BIOS and VBE, the DAC ports, the
// input status register, the keyboard BIOS, the mouse driver and a pause. Each one acts on
// the emulated PC and calls on the host only where the old machine would have waited or
// been polled.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace karvonel {

// Video BIOS: set a mode (03h, 13h, VBE 101h). Clears the mode's memory as the BIOS does.
void BiosSetMode(Pc& pc, VideoMode mode);
// VBE 4F00h: true when a VESA BIOS answers.
bool VbeControllerInfo(Pc& pc);
// VBE 4F01h for the graphics mode: the window granularity in KB.
uint8_t VbeWindowGranularity(Pc& pc);
// VBE 4F05h: position window A, in granularity units.
void VbeSetWindow(Pc& pc, uint32_t position);

// VGA DAC: port 3C8h takes the write index, port 3C9h the components in turn.
// Inline: a palette load writes 768 components one port write at a time.
inline void DacSetWriteIndex(Pc& pc, uint8_t index) {
    pc.video.dac_write_index = index;
    pc.video.dac_component = 0;
}
inline void DacWriteComponent(Pc& pc, uint8_t value) {
    VideoAdapter& video = pc.video;
    video.dac[video.dac_write_index][video.dac_component] = value & 0x3F;
    if (++video.dac_component == 3) {
        video.dac_component = 0;
        ++video.dac_write_index;
    }
    ++video.generation;
}
// Bit 3 of port 3DAh.
bool VerticalRetrace(Pc& pc);

// Keyboard BIOS.
bool BiosKeyAvailable(Pc& pc);
KeyStroke BiosReadKey(Pc& pc);

// Mouse driver (functions 00h, 03h, 04h, 07h, 08h).
bool MouseDriverReset(Pc& pc);
struct MouseStatus {
    bool left = false;
    bool right = false;
    int x = 0;
    int y = 0;
};
MouseStatus MouseDriverStatus(Pc& pc);
void MouseDriverMoveTo(Pc& pc, int x, int y);
void MouseDriverLimitsX(Pc& pc, int min_x, int max_x);
void MouseDriverLimitsY(Pc& pc, int min_y, int max_y);

// A pause of about `ms` milliseconds.
void BiosPause(Pc& pc, uint32_t ms);

}  // namespace karvonel
