// How large the window host opens its window and where in it the picture goes: pure
// arithmetic, kept apart from SDL so that it can be tested as a table.
#pragma once

namespace karvonel {

// What the user asked of the window on the command line.
struct WindowOptions {
    bool fullscreen = false;
    // Screen pixels per emulated pixel, whole multiples only; 0 (--scale fit): the picture as
    // large as the window or the screen allows, 4:3.
    int scale = 0;
};

// The largest scale the command line takes.
inline constexpr int kMaxWindowScale = 16;

// A rectangle of the window's drawable area, in its pixels.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The largest whole multiple of 640x480 whose window, with its frame of `frame_width` by
// `frame_height` pixels, fits into the desktop's usable area; at least 1, since a desktop
// smaller than the screen of the old machine still gets the whole screen.
int LargestWindowScale(int usable_width, int usable_height, int frame_width = 0,
                       int frame_height = 0);

// The window's size at the start with --scale fit: the largest 4:3 size (a multiple of 4 by
// 3) that fits, with its frame, into the desktop's usable area; 640x480 when nothing is
// known of the desktop.
PictureRect FitWindowSize(int usable_width, int usable_height, int frame_width = 0,
                          int frame_height = 0);

// Where the 4:3 picture goes in a drawable area of that size, centred, the rest black. With
// `scale` 0 it fills the area as far as 4:3 allows; with a whole multiple asked for, it is
// the largest whole multiple of 640x480 that fits (so a larger window or the full screen
// still shows whole pixels), and only an area smaller than 640x480 gets the picture smaller.
PictureRect PlacePicture(int drawable_width, int drawable_height, int scale);

// The whole multiple of 640x480 the picture is first drawn at, with every emulated pixel the
// same square of screen pixels, before one smooth step takes it down to `picture`'s size:
// the smallest multiple at least as large, so the step only ever shrinks and no pixel comes
// out more than one screen pixel wider than its neighbours. `largest_texture` bounds it (the
// renderer's largest texture side).
int PrescaleMultiple(const PictureRect& picture, int largest_texture);

// A point of the drawable area on the 640x480 screen: through the picture's rectangle,
// points beside the picture taken to its nearest edge.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
ScreenPoint MapToScreen(const PictureRect& picture, int x, int y);

}  // namespace karvonel
