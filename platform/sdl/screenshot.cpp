#include "platform/sdl/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/png_writer.h"
#include "platform/replace_file.h"

namespace karvonel {

namespace {
constexpr int kLastNumber = 999;
}  // namespace

std::string SaveScreenshot(const Pc& pc, TextBlink blink) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(OutputFolder(pc), ec);
    if (ec) dir = OutputFolder(pc);
    dir = dir.lexically_normal();
    const RgbImage image = RenderDisplay(pc, blink);
    const std::string png = EncodePng(image.width, image.height, 3, image.rgb.data());
    if (png.empty()) return "Screenshot not saved: the picture could not be encoded";
    for (int number = 1; number <= kLastNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "karvonel-%03d.png", number);
        const std::filesystem::path path = dir / name;
        // A name that anything holds (a file, a link) is passed over; the file takes its
        // name only when it is whole, and never one that was taken meanwhile.
        if (std::filesystem::symlink_status(path, ec).type() !=
            std::filesystem::file_type::not_found) {
            continue;
        }
        ReplacingFile file;
        int err = file.Begin(dir, name, Placement::kNew);
        if (err == 0) err = file.Write(png.data(), png.size());
        if (err == 0) err = file.Commit();
        if (err == EEXIST || err == ELOOP || err == EISDIR || err == EINVAL) continue;
        if (err != 0) return "Screenshot not saved: " + path.string() + ": " + std::strerror(err);
        return "Screenshot saved: " + path.string();
    }
    return "Screenshot not saved: karvonel-001.png to karvonel-999.png all exist in " +
           dir.string();
}

}  // namespace karvonel
