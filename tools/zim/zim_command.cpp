// karvonel-tool zim [--dir DIR] FILE.zim: the almanac of DIR (default: the current folder) as a
// ZIM file for Kiwix, the HTML edition's pages with Kiwix's metadata and search indexes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replace_file.h"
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

// Copies the whole of the file at `from` into `fd`; false on a short read or write.
bool CopyInto(const std::filesystem::path& from, int fd) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    char buffer[1 << 16];
    bool copied = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            copied = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(fd, buffer + done, static_cast<size_t>(got - done));
            if (put <= 0) {
                copied = false;
                break;
            }
            done += put;
        }
        if (!copied) break;
    }
    ::close(in);
    return copied;
}

// The file takes FILE.zim's place the one way every file of ours does. libzim insists on
// writing a path of its own choosing, so it writes beside the new file under our temporary
// name (a killed run's leftover is then removed like any other) and the finished bytes are
// copied into the new file before it is put in place.
bool WriteZimFile(Archive& archive, const editions::Edition& edition, const std::string& out,
                  std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(out);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    ReplacingFile file;
    if (const int failure = file.Begin(folder, target.filename().string()); failure != 0) {
        error = file.Problem().empty() ? out + ": " + std::strerror(failure) : file.Problem();
        return false;
    }
    const fs::path scratch = file.TemporaryPath().string() + ".zim";

    editions::ZimMetadata metadata;
    metadata.title = "Karvonel";
    metadata.description = "Elektronikus évkönyv";
    metadata.creator = "Karvonel";
    metadata.publisher = "Karvonel";
    metadata.date = ZimDate();
    metadata.name = "karvonel_hu_almanac";
    metadata.tags = "_category:other;almanac;hungarian";
    const editions::Files site = editions::HtmlEdition(archive, edition);
    const bool made =
        editions::WriteZimEdition(edition, site, editions::ZimIllustration(archive, edition),
                                  metadata, scratch.string(), error);
    const bool copied = made && CopyInto(scratch, file.fd());
    std::error_code ignored;
    fs::remove(scratch, ignored);
    if (!made) return false;
    if (!copied) {
        error = "cannot write " + out;
        return false;
    }
    if (const int failure = file.Commit(); failure != 0) {
        error = file.Problem().empty() ? out + ": " + std::strerror(failure) : file.Problem();
        return false;
    }
    return true;
}

}  // namespace

int RunZimCommand(const std::vector<std::string>& args) {
    return RunEdition("zim", "FILE.zim", args, WriteZimFile);
}

}  // namespace karvonel
