#include "host/sdl/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/png_writer.h"
#include "pc/display.h"
#include "pc/dos_files.h"
#include "pc/messages.h"
#include "pc/replace_file.h"

namespace karvonel {

namespace {
constexpr int kLastNumber = 999;
}  // namespace

std::string SaveScreenshot(const Pc& pc, TextBlink blink, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path place = folder.empty() ? OutputFolder(pc) : folder;
    std::filesystem::path dir = std::filesystem::absolute(place, ec);
    if (ec) dir = place;
    dir = dir.lexically_normal();
    // A folder of the program's own in the user's pictures is made at the first screenshot.
    if (!folder.empty() && !std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directory(dir, ec);
        if (ec) return Tr("Screenshot not saved: {1}: {2}", {dir.string(), ec.message()});
    }
    const RgbImage image = RenderDisplay(pc, blink);
    const std::string png = EncodePng(image.width, image.height, 3, image.rgb.data());
    if (png.empty()) return Tr("Screenshot not saved: the picture could not be encoded");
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
        if (err != 0) {
            return Tr("Screenshot not saved: {1}: {2}", {path.string(), std::strerror(err)});
        }
        return Tr("Screenshot saved: {1}", {path.string()});
    }
    return Tr("Screenshot not saved: karvonel-001.png to karvonel-999.png all exist in {1}",
              {dir.string()});
}

}  // namespace karvonel
