#include "tools/zim/zim_edition.h"

#include <fcntl.h>
#include <unistd.h>
#include <zim/writer/contentProvider.h>
#include <zim/writer/creator.h>
#include <zim/writer/item.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string_view>

#include "pc/messages.h"
#include "tools/editions/almanac_colophon.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/edition_pictures.h"

namespace karvonel::editions {
namespace {

constexpr int kIllustrationSize = 48;

std::string_view MimeType(std::string_view path) {
    auto ends = [&](std::string_view suffix) {
        return path.size() >= suffix.size() && path.substr(path.size() - suffix.size()) == suffix;
    };
    if (ends(".html")) return "text/html";
    if (ends(".css")) return "text/css";
    if (ends(".js")) return "application/javascript";
    if (ends(".png")) return "image/png";
    // Entries of other kinds that links copy out, as the reader copies them: bytes.
    return "application/octet-stream";
}

// A name-based identifier, so that the same almanac gives the same book in a library.
zim::Uuid BookUuid(const Edition& edition) {
    uint64_t a = 0xcbf29ce484222325ull;
    uint64_t b = 0x9e3779b97f4a7c15ull;
    for (const Edition::Searched& entry : edition.searched) {
        for (std::string_view bytes :
             {std::string_view(entry.name), std::string_view(entry.bytes)}) {
            for (char ch : bytes) {
                a = (a ^ static_cast<uint8_t>(ch)) * 0x100000001b3ull;
                b = (b ^ static_cast<uint8_t>(ch)) * 0x100000001b3ull + a;
            }
        }
    }
    char bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>(a >> (8 * i));
        bytes[8 + i] = static_cast<char>(b >> (8 * i));
    }
    // Version 5 and the RFC 4122 variant.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x50);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    return zim::Uuid(bytes);
}

// libzim prints its progress on standard output whatever its verbosity; a tool's standard
// output carries only what the tool says, so it goes nowhere while the file is made.
class QuietStdout {
  public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDOUT_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

std::string ZimIllustration(Archive& archive, const Edition& edition) {
    const int number = FindEntry(edition.directory, kTitlePicture);
    if (number == 0) return {};
    const RgbaImage picture = FullScreenPicture(StoredBytes(archive, number));
    if (picture.width <= 0 || picture.height <= 0) return {};
    // The centre square of the picture, each illustration pixel the average of the picture's
    // pixels under it (weighted by how much of each it covers).
    const int side = std::min(picture.width, picture.height);
    const int left = (picture.width - side) / 2;
    const int top = (picture.height - side) / 2;
    const double step = static_cast<double>(side) / kIllustrationSize;
    RgbaImage icon;
    icon.width = kIllustrationSize;
    icon.height = kIllustrationSize;
    icon.rgba.assign(static_cast<size_t>(kIllustrationSize) * kIllustrationSize * 4, 0);
    for (int y = 0; y < kIllustrationSize; ++y) {
        for (int x = 0; x < kIllustrationSize; ++x) {
            double sum[4] = {0, 0, 0, 0};
            double weight = 0;
            const double x0 = x * step, x1 = (x + 1) * step;
            const double y0 = y * step, y1 = (y + 1) * step;
            for (int sy = static_cast<int>(y0); sy < y1 && sy < side; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < x1 && sx < side; ++sx) {
                    const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                    const size_t at =
                        (static_cast<size_t>(top + sy) * picture.width + left + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += wx * wy * picture.rgba[at + c];
                    weight += wx * wy;
                }
            }
            for (int c = 0; c < 4; ++c) {
                icon.rgba[(static_cast<size_t>(y) * kIllustrationSize + x) * 4 + c] =
                    static_cast<uint8_t>(weight > 0 ? sum[c] / weight + 0.5 : 0);
            }
        }
    }
    return EncodePng(icon);
}

bool WriteZimEdition(const Edition& edition, const Files& site, const std::string& illustration,
                     const ZimMetadata& metadata, const std::string& path, std::string& error) {
    // Each text entry's page and each picture's page by its title, for Kiwix's title search
    // and its tabs; the files of the site's own (style, script, pictures) have none.
    const Flavour site_flavour{false, ".html", true, true, true};
    std::map<std::string, std::string, std::less<>> titles;
    for (const TextEntry& text : edition.texts) {
        titles[DocumentFile(text.name, site_flavour)] = DisplayTitle(text);
    }
    const QuietStdout quiet;
    try {
        zim::writer::Creator creator;
        creator.configVerbose(false)
            .configCompression(zim::Compression::Zstd)
            .configIndexing(true, "hun")
            .configNbWorkers(4);
        creator.setUuid(BookUuid(edition));
        creator.startZimCreation(path);
        for (const auto& [name, bytes] : site) {
            const std::string_view type = MimeType(name);
            const auto title = titles.find(name);
            zim::writer::Hints hints;
            // The pages a reader opens are the articles Kiwix counts and lists in a random
            // pick; the pictures and the site's own files compress or not by their kind.
            if (title != titles.end()) hints[zim::writer::FRONT_ARTICLE] = 1;
            hints[zim::writer::COMPRESS] = type != "image/png" && type != "application/javascript";
            creator.addItem(zim::writer::StringItem::create(
                name, std::string(type), title != titles.end() ? title->second : std::string(),
                hints, bytes));
        }
        creator.setMainPath("index.html");
        creator.addMetadata("Title", metadata.title);
        creator.addMetadata("Description", metadata.description);
        creator.addMetadata("Language", "hun");
        if (!metadata.creator.empty()) creator.addMetadata("Creator", metadata.creator);
        if (!metadata.publisher.empty()) creator.addMetadata("Publisher", metadata.publisher);
        creator.addMetadata("Date", metadata.date);
        creator.addMetadata("Name", metadata.name);
        creator.addMetadata("Tags", metadata.tags);
        creator.addMetadata("Source", "karvonel-tool zim");
        if (!illustration.empty()) creator.addIllustration(kIllustrationSize, illustration);
        creator.finishZimCreation();
    } catch (const std::exception& failure) {
        error = Tr("cannot write the ZIM file: {1}", {failure.what()});
        return false;
    }
    return true;
}

}  // namespace karvonel::editions
