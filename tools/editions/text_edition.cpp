#include "tools/editions/text_edition.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

#include "archive/directory.h"
#include "archive/export.h"
#include "platform/codepage.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/edition_pictures.h"

namespace karvonel::editions {
namespace {

// The export mode's limit: an article's pictures beyond its first 50 are not copied out.
constexpr size_t kMaxPictures = 50;

std::string WithoutKind(std::string_view name) {
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string NamedFile(std::string_view entry_name, std::string_view extension) {
    Flavour flavour;
    flavour.extension = extension;
    return DocumentFile(WithoutKind(entry_name), flavour);
}

// Writes `bytes` as `path`: into a new file of its own in the same folder (never following a
// link, never opening what is there), synced, then renamed over the name.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    const std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + ".new");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace

std::string ArticleTextFile(std::string_view entry_name) { return NamedFile(entry_name, ".txt"); }
std::string ArticlePictureFile(std::string_view entry_name) {
    return NamedFile(entry_name, ".png");
}

Files TextEdition(Archive& archive) {
    Files files;
    std::set<std::string> pictures;
    const Directory& directory = archive.directory;
    for (int n = 1; n <= directory.Count(); ++n) {
        const std::string& name = directory[n].name;
        if (EntryExtension(name) != "TXT" || name == kBookmarksEntry) continue;
        std::string text;
        size_t copied = 0;
        WalkArticle(
            archive, n, [&](std::string_view run) { text.append(run); },
            [&](std::string_view picture) {
                if (copied >= kMaxPictures) return;
                ++copied;
                if (FindEntry(directory, picture) != 0) pictures.emplace(picture);
            });
        // A name the directory holds twice is written twice by export mode, the later file
        // replacing the earlier: the same here.
        files[ArticleTextFile(name)] = TextFileToUtf8(text);
    }
    for (const std::string& name : pictures) {
        std::string png = EncodePng(PictureFile(StoredBytes(archive, FindEntry(directory, name))));
        if (!png.empty()) files[ArticlePictureFile(name)] = std::move(png);
    }
    return files;
}

bool WriteTextEdition(const std::filesystem::path& root, const Files& files, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(root, code);
    if (code) {
        error = root.string() + ": " + code.message();
        return false;
    }
    for (const auto& [name, bytes] : files) {
        if (!ReplaceFile(root / name, bytes, error)) return false;
    }
    return true;
}

}  // namespace karvonel::editions
