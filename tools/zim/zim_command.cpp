// karvonel-tool zim [--dir DIR] FILE.zim: the almanac of DIR (default: the current folder) as a
// ZIM file for Kiwix, the HTML edition's pages with Kiwix's metadata and search indexes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tools/edition_command.h"
#include "tools/editions/editions.h"
#include "tools/tool_commands.h"
#include "tools/zim/zim_edition.h"

namespace karvonel {
namespace {

// The day the file was made, as Kiwix shows it; SOURCE_DATE_EPOCH fixes it.
std::string ZimDate() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long value = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0' && value >= 0) now = static_cast<std::time_t>(value);
    }
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// libzim writes the file under the name it is given; it is given a new name beside FILE.zim,
// which takes FILE.zim's place only once the whole file is written and on the disk.
bool WriteZimFile(Archive& archive, const editions::Edition& edition, const std::string& out,
                  std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(out);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", random());
    const fs::path temp = folder / (".karvonel-tmp-" + std::string(suffix) + ".zim");

    editions::ZimMetadata metadata;
    metadata.title = "Karvonel";
    metadata.description = "Elektronikus évkönyv";
    metadata.creator = "Karvonel";
    metadata.publisher = "Karvonel";
    metadata.date = ZimDate();
    metadata.name = "karvonel_hu_almanac";
    metadata.tags = "_category:other;almanac;hungarian";
    const editions::Files site = editions::HtmlEdition(archive, edition);
    if (!editions::WriteZimEdition(edition, site, editions::ZimIllustration(archive, edition),
                                   metadata, temp.string(), error)) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    if (!SyncFile(temp.string()) || ::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot write " + out;
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace

int RunZimCommand(const std::vector<std::string>& args) {
    return RunEdition("zim", "FILE.zim", args, WriteZimFile);
}

}  // namespace karvonel
