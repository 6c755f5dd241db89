// How large the window host opens its window: pure arithmetic, kept apart from SDL so that
// it can be tested as a table.
#pragma once

namespace karvonel {

// What the user asked of the window on the command line.
struct WindowOptions {
    bool fullscreen = false;
    // Screen pixels per emulated pixel; 0: the largest that fits the desktop.
    int scale = 0;
};

// The largest scale the command line takes.
inline constexpr int kMaxWindowScale = 16;

// The largest whole multiple of 640x480 whose window, with its frame of `frame_width` by
// `frame_height` pixels, fits into the desktop's usable area; at least 1, since a desktop
// smaller than the screen of the old machine still gets the whole screen.
int LargestWindowScale(int usable_width, int usable_height, int frame_width = 0,
                       int frame_height = 0);

}  // namespace karvonel
