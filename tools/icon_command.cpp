// The program's icon: the open book with its fan of light from the almanac's title picture
// (ZKARV.PCX of the demo), cut square and brought down to an icon's size.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "host/png_writer.h"
#include "pc/codepage.h"
#include "pc/display.h"
#include "pc/messages.h"
#include "tools/demo/demo_picture_set.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

// The square of the title picture the icon shows: the open book, its ribbon and the rays
// above it. The picture's rows above the book hold the subtitle and below it the frame, so
// the square's rows outside kFirstRow..kLastRow take the plain ground colour of their edge.
constexpr int kCropX = 100;
constexpr int kCropY = 110;
constexpr int kCropSize = 440;
constexpr int kFirstRow = 200;
constexpr int kLastRow = 452;
// A column of the picture where only the ground shows, at every row.
constexpr int kGroundColumn = 40;

uint8_t IconSource(const demo::Picture& title, int x, int y) {
    if (y < kFirstRow) return title.canvas.Get(kGroundColumn, kFirstRow);
    if (y > kLastRow) return title.canvas.Get(kGroundColumn, kLastRow);
    return title.canvas.Get(x, y);
}

// The crop brought down to size x size by averaging the area under each icon pixel, so that
// the smallest sizes keep the picture's colours instead of a few sampled pixels.
RgbImage RenderIcon(int size) {
    const demo::Picture title = demo::AlmanacTitle();
    RgbImage icon;
    icon.width = size;
    icon.height = size;
    icon.rgb.assign(static_cast<size_t>(size) * size * 3, 0);
    const double step = static_cast<double>(kCropSize) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double sum[3] = {0, 0, 0};
            double weight = 0;
            const double x0 = x * step, x1 = (x + 1) * step;
            const double y0 = y * step, y1 = (y + 1) * step;
            for (int sy = static_cast<int>(y0); sy < y1 && sy < kCropSize; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < x1 && sx < kCropSize; ++sx) {
                    const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                    const uint8_t index = IconSource(title, kCropX + sx, kCropY + sy);
                    for (int c = 0; c < 3; ++c) sum[c] += wx * wy * title.palette[index * 3 + c];
                    weight += wx * wy;
                }
            }
            for (int c = 0; c < 3; ++c) {
                icon.rgb[(static_cast<size_t>(y) * size + x) * 3 + c] =
                    static_cast<uint8_t>(sum[c] / weight + 0.5);
            }
        }
    }
    return icon;
}

const CommandUsage kUsage{"icon", {{"SIZE OUT.png"}}};

}  // namespace

int RunIconCommand(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    for (const std::string& arg : args) {
        if (AsksForHelp(arg)) return ShowCommandHelp(kUsage);
        if (positional.size() == 2 || IsOption(arg))
            return ArgumentError(kUsage, UnknownArgument(arg));
        positional.push_back(arg);
    }
    if (positional.size() < 2)
        return ArgumentError(kUsage, MissingArgument(positional.empty() ? "SIZE" : "OUT.png"));
    const std::string& text = positional[0];
    int size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kCropSize)
        return ArgumentError(kUsage, NotInRange("SIZE", 1, kCropSize, text));
    if (!WritePng(RenderIcon(size), positional[1])) {
        std::fprintf(stderr, "icon: %s\n",
                     Tr("cannot write {1}", {EscapeControls(positional[1])}).c_str());
        return 1;
    }
    return 0;
}

}  // namespace karvonel
