/*
 * Works out sizes and positions for showing the emulated screen in a window, and maps points in
 * the window back to screen pixels. Sizes come either from whole multiples of the screen or from
 * the largest 4:3 rectangle that fits. PlacePicture combines both and centres the result, and its
 * rectangle is the kind that PrescaleMultiple and MapToScreen take.
 */
#include "host/window_layout.h"

#include <algorithm>

#include "pc/pc.h"

namespace karvonel {
namespace {

// The largest 4:3 size within width by height, in steps of 4 by 3 so that it is exactly 4:3.
PictureRect Largest43(int width, int height) {
    // The tighter side decides: 1366 by 768 gives min(341, 256) = 256 steps, so 1024 by 768.
    // Negative room gives an empty rectangle.
    const int step = std::max(0, std::min(width / 4, height / 3));
    return PictureRect{0, 0, step * 4, step * 3};
}

PictureRect Centred(PictureRect picture, int width, int height) {
    picture.x = (width - picture.width) / 2;
    picture.y = (height - picture.height) / 2;
    return picture;
}

}  // namespace

// The answer is at least 1, even where the screen does not fit at that size. A negative frame size
// counts as none.
int LargestWindowScale(int usable_width, int usable_height, int frame_width, int frame_height) {
    const int across = (usable_width - std::max(frame_width, 0)) / kScreenWidth;
    const int down = (usable_height - std::max(frame_height, 0)) / kScreenHeight;
    return std::max(1, std::min(across, down));
}

PictureRect FitWindowSize(int usable_width, int usable_height, int frame_width, int frame_height) {
    PictureRect size = Largest43(usable_width - std::max(frame_width, 0),
                                 usable_height - std::max(frame_height, 0));
    // Width and height come from the same step count, so a zero width means no room either way.
    if (size.width == 0) return PictureRect{0, 0, kScreenWidth, kScreenHeight};
    return size;
}

PictureRect PlacePicture(int drawable_width, int drawable_height, int scale) {
    PictureRect picture = Largest43(drawable_width, drawable_height);
    // A scale of 0 or less, or an area too small for the whole screen, keeps the largest 4:3 fit.
    // Otherwise the scale is capped: 3 in 1920 by 1080 becomes 2, placed at (320, 60).
    if (scale > 0 && picture.width >= kScreenWidth) {
        const int multiple = std::min(scale, LargestWindowScale(drawable_width, drawable_height));
        picture = PictureRect{0, 0, kScreenWidth * multiple, kScreenHeight * multiple};
    }
    return Centred(picture, drawable_width, drawable_height);
}

int PrescaleMultiple(const PictureRect& picture, int largest_texture) {
    // Rounds up, so the prescaled picture is not smaller than the shown one unless the texture
    // limit caps it.
    const int wanted = std::max((picture.width + kScreenWidth - 1) / kScreenWidth,
                                (picture.height + kScreenHeight - 1) / kScreenHeight);
    const int room = largest_texture / kScreenWidth;
    return std::max(1, std::min(wanted, room));
}

ScreenPoint MapToScreen(const PictureRect& picture, int x, int y) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    // Each screen pixel covers its share of the picture; the division floors, as the
    // picture's columns do.
    const long long across = static_cast<long long>(x - picture.x) * kScreenWidth / picture.width;
    const long long down = static_cast<long long>(y - picture.y) * kScreenHeight / picture.height;
    // Points beside the picture land on the nearest edge pixel.
    return ScreenPoint{static_cast<int>(std::clamp<long long>(across, 0, kScreenWidth - 1)),
                       static_cast<int>(std::clamp<long long>(down, 0, kScreenHeight - 1))};
}

}  // namespace karvonel
