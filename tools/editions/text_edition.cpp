/*
 * Turns the archive's articles and the pictures they show into a set of named files in memory,
 * then writes that set to a folder. TextEdition walks the articles first, gathering text and
 * picture names together, and encodes the pictures only after the last article. Nothing touches
 * the disk until WriteTextEdition. TextsTargetProblem only inspects the target, and
 * WriteTextEdition does not call it, so a caller that wants its answer must ask beforehand.
 */
#include "tools/editions/text_edition.h"

#include <set>
#include <system_error>

#include "archive/directory.h"
#include "archive/export.h"
#include "pc/codepage.h"
#include "pc/messages.h"
#include "pc/replace_file.h"
#include "tools/editions/edition_pages.h"
#include "tools/editions/edition_pictures.h"

namespace karvonel::editions {
namespace {

// The export mode's limit: an article's pictures beyond its first 50 are not copied out.
constexpr size_t kMaxPictures = 50;

// Cuts at the last dot only: "A.B.TXT" gives "A.B", while ".TXT" and a name without a dot stay
// whole, so a name is never cut down to nothing.
std::string WithoutKind(std::string_view name) {
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string NamedFile(std::string_view entry_name, std::string_view extension) {
    Flavour flavour;
    flavour.extension = extension;
    return DocumentFile(WithoutKind(entry_name), flavour);
}

}  // namespace

std::string ArticleTextFile(std::string_view entry_name) { return NamedFile(entry_name, ".txt"); }
std::string ArticlePictureFile(std::string_view entry_name) {
    return NamedFile(entry_name, ".png");
}

Files TextEdition(Archive& archive, const std::vector<int>& left_out) {
    Files files;
    std::set<std::string> pictures;
    const Directory& directory = archive.directory;
    const std::set<int> skipped(left_out.begin(), left_out.end());
    // Rows count from 1, which leaves 0 free as FindEntry's answer for a name it does not find.
    for (int n = 1; n <= directory.Count(); ++n) {
        const std::string& name = directory[n].name;
        if (EntryExtension(name) != "TXT" || name == kBookmarksEntry) continue;
        if (skipped.count(n) != 0) continue;
        std::string text;
        size_t copied = 0;
        WalkArticle(
            archive, n, [&](std::string_view run) { text.append(run); },
            [&](std::string_view picture) {
                // Counted before the lookup, so a repeated, missing or left-out picture uses up
                // one of the 50 places too.
                if (copied >= kMaxPictures) return;
                ++copied;
                const int found = FindEntry(directory, picture);
                if (found != 0 && skipped.count(found) == 0) pictures.emplace(picture);
            });
        // A name the directory holds twice is written twice by export mode, the later file
        // replacing the earlier: the same here.
        files[ArticleTextFile(name)] = TextFileToUtf8(text);
    }
    // Only names that FindEntry had found got into the set, so this second lookup finds a row
    // again.
    for (const std::string& name : pictures) {
        std::string png = EncodePng(PictureFile(StoredBytes(archive, FindEntry(directory, name))));
        if (!png.empty()) files[ArticlePictureFile(name)] = std::move(png);
    }
    return files;
}

std::string TextsTargetProblem(const std::filesystem::path& outdir) {
    std::error_code code;
    // Looks at the path itself without following a link; otherwise a link to a folder would pass
    // as a folder.
    const std::filesystem::file_status status = std::filesystem::symlink_status(outdir, code);
    if (code || status.type() == std::filesystem::file_type::not_found) return {};
    if (status.type() == std::filesystem::file_type::symlink)
        return Tr("{1} is a symbolic link", {outdir.string()});
    if (status.type() != std::filesystem::file_type::directory)
        return Tr("{1} is not a folder", {outdir.string()});
    return {};
}

bool WriteTextEdition(const std::filesystem::path& root, const Files& files, std::string& error) {
    std::error_code code;
    // The result is false for a folder that already exists, so only the error code tells a
    // failure.
    std::filesystem::create_directories(root, code);
    if (code) {
        error = root.string() + ": " + code.message();
        return false;
    }
    for (const auto& [name, bytes] : files) {
        // An empty string means success. Files written before a failure stay in place.
        error = ReplaceFile(root, name, bytes);
        if (!error.empty()) return false;
    }
    return true;
}

}  // namespace karvonel::editions
