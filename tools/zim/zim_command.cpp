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

#include "pc/messages.h"
#include "pc/replace_file.h"
#include "tools/edition_command.h"
#include "tools/editions/almanac_colophon.h"
#include "tools/editions/edition_date.h"
#include "tools/editions/editions.h"
#include "tools/tool_commands.h"
#include "tools/zim/zim_edition.h"

namespace karvonel {
namespace {

// The day the file was made, as Kiwix shows it (SOURCE_DATE_EPOCH fixes it; the command has
// refused a value that gives no date before it gets here).
std::string ZimDate() {
    const std::time_t seconds = editions::EditionDateNow().seconds;
    return editions::IsoDate(seconds).substr(0, 10);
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

// What Kiwix shows of the almanac: what it says of itself (its title, publisher and editors,
// as the book takes them), or what the command was told.
editions::ZimMetadata Metadata(const editions::Edition& edition,
                               const editions::BookOptions& options) {
    const editions::Colophon colophon = editions::ReadColophon(edition);
    editions::ZimMetadata metadata;
    metadata.title = options.title.empty() ? colophon.title : options.title;
    metadata.description = "Elektronikus évkönyv: " + metadata.title;
    std::string editors;
    for (const std::string& editor : colophon.editors) {
        editors += (editors.empty() ? "" : ", ") + editor;
    }
    // Kiwix's library wants both; an almanac that names neither is said to be of an unknown
    // maker rather than given one.
    constexpr char kUnknown[] = "Ismeretlen";
    metadata.creator = !options.author.empty()       ? options.author
                       : !editors.empty()            ? editors
                       : !colophon.publisher.empty() ? colophon.publisher
                                                     : kUnknown;
    metadata.publisher = colophon.publisher.empty() ? kUnknown : colophon.publisher;
    metadata.date = ZimDate();
    metadata.name = "karvonel_hu_almanac";
    metadata.tags = "_category:other;almanac;hungarian";
    return metadata;
}

// The file takes FILE.zim's place the one way every file of ours does. libzim insists on
// writing a path of its own choosing, so it writes beside the new file under our temporary
// name (a killed run's leftover is then removed like any other) and the finished bytes are
// copied into the new file before it is put in place.
editions::OutputResult WriteZimFile(Archive& archive, const editions::Edition& edition,
                                    const editions::BookOptions& options, const std::string& out) {
    namespace fs = std::filesystem;
    editions::OutputResult result;
    const fs::path target(out);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    ReplacingFile file;
    if (const int failure = file.Begin(folder, target.filename().string()); failure != 0) {
        result.error =
            file.Problem().empty() ? out + ": " + std::strerror(failure) : file.Problem();
        return result;
    }
    const fs::path scratch = file.TemporaryPath().string() + ".zim";
    const editions::Files site = editions::HtmlEdition(archive, edition);
    const bool made =
        editions::WriteZimEdition(edition, site, editions::ZimIllustration(archive, edition),
                                  Metadata(edition, options), scratch.string(), result.error);
    const bool copied = made && CopyInto(scratch, file.fd());
    std::error_code ignored;
    fs::remove(scratch, ignored);
    if (!made) return result;
    if (!copied) {
        result.error = Tr("cannot write {1}", {out});
        return result;
    }
    if (const int failure = file.Commit(); failure != 0) {
        result.error =
            file.Problem().empty() ? out + ": " + std::strerror(failure) : file.Problem();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

int RunZimCommand(const std::vector<std::string>& args) {
    return RunFileEdition("zim", "[--dir DIR] [--force] [--title TITLE] [--author NAME] FILE.zim",
                          "FILE.zim", args, WriteZimFile);
}

}  // namespace karvonel
