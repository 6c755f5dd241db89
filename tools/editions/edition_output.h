// Where an edition lands. Nothing is written under the name the user gave until the whole
// edition stands beside it: a site is made in a new folder next to OUTDIR, a book in a new
// file next to FILE.epub, each synced and then renamed into place. So an existing site or
// book is replaced whole or stays as it was (on a full disk, after a kill), nothing is
// written through a link or into a FIFO that stands under the name, and every file of a site
// lands inside its folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/editions/editions.h"

namespace karvonel::editions {

// The file that marks a folder as a site this tool made, so that a later run may replace it.
inline constexpr char kSiteMarkFile[] = ".karvonel-site";

// Why `outdir` cannot take a site, for the terminal; empty when it can: it is not there, or
// it is an empty folder or a site this tool made (never a link, a file, or a folder of
// other files, which are refused as they are).
std::string SiteTargetProblem(const std::filesystem::path& outdir);
// Why `file` cannot take a book; empty when it can: it is not there, or a regular file.
std::string BookTargetProblem(const std::filesystem::path& file);

struct OutputResult {
    bool ok = false;
    std::string error;               // why nothing was written, when not ok
    std::vector<std::string> notes;  // lines for the terminal either way
};

// Writes the site's files (relative paths, '/' between folders) as the folder `outdir`,
// replacing an empty folder or an earlier site there whole. Folders a killed run left beside
// it are removed first (with a note).
OutputResult WriteSite(const std::filesystem::path& outdir, const Files& files);

// Writes the book's bytes as `file`, replacing an earlier regular file whole.
OutputResult WriteBook(const std::filesystem::path& file, std::string_view bytes);

}  // namespace karvonel::editions
