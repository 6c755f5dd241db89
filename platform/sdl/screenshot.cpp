#include "platform/sdl/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/display.h"
#include "platform/messages.h"
#include "platform/png_writer.h"

namespace karvonel {

namespace {
constexpr int kLastNumber = 999;
}  // namespace

std::string SaveScreenshot(const Pc& pc, TextBlink blink, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path& place = folder.empty() ? pc.current_directory : folder;
    std::filesystem::path dir = std::filesystem::absolute(place, ec);
    if (ec) dir = place;
    // A folder of the program's own in the user's pictures is made at the first screenshot.
    if (!folder.empty() && !std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directory(dir, ec);
        if (ec) return Tr("Screenshot not saved: {1}: {2}", {dir.string(), ec.message()});
    }
    const RgbImage image = RenderDisplay(pc, blink);
    for (int number = 1; number <= kLastNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "karvonel-%03d.png", number);
        const std::filesystem::path path = (dir / name).lexically_normal();
        // Taking the name with O_EXCL claims it: an existing file keeps its bytes, and a link
        // under that name is never followed.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Tr("Screenshot not saved: {1}: {2}", {path.string(), std::strerror(errno)});
        }
        ::close(fd);
        if (!WritePng(image, path.string())) {
            std::filesystem::remove(path, ec);
            return Tr("Screenshot not saved: {1}: cannot write the file", {path.string()});
        }
        return Tr("Screenshot saved: {1}", {path.string()});
    }
    return Tr("Screenshot not saved: karvonel-001.png to karvonel-999.png all exist in {1}",
              {dir.string()});
}

}  // namespace karvonel
