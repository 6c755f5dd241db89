/*
 * Divides the desktop area left inside the frame by the emulated screen's size; the tighter
 * direction decides.
 */
#include "platform/window_layout.h"

#include <algorithm>

#include "platform/pc.h"

namespace karvonel {

int LargestWindowScale(int usable_width, int usable_height, int frame_width, int frame_height) {
    // Negative frame sizes count as 0.
    const int across = (usable_width - std::max(frame_width, 0)) / kScreenWidth;
    const int down = (usable_height - std::max(frame_height, 0)) / kScreenHeight;
    return std::max(1, std::min(across, down));
}

}  // namespace karvonel
