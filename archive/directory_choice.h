// Which directory the run takes, decided once at start-up before anything is read through
// it or written: the reader, export mode and every tool that reads an archive ask here.
//
//  1. A directory file beside the archive (KARVONEL.DIR), when there is one: the owner's own
//     record of what was found, which they may have corrected.
//  2. Else the compiled directory, when it describes the archive.
//  3. Else the directory and key read out of the archive, when its bytes settle every row.
// When none of these settles, a damaged copy that the compiled key still reads goes on with
// the compiled directory (cut archives and broken pictures are handled where they are met);
// anything else cannot be read at all, and neither can a file that ends before the first
// entry (an empty or short file is no almanac): every mode and tool refuses those before it
// writes anything.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/directory.h"

namespace karvonel {

enum class DirectorySource {
    kFile,       // the directory file beside the archive
    kCompiled,   // the compiled directory describes the archive
    kRecovered,  // read out of the archive
    kDamaged,    // the compiled directory, for a damaged copy it does not quite describe
    kNone,       // nothing settles: the archive cannot be read
};

struct DirectoryChoice {
    DirectorySource source = DirectorySource::kNone;
    Directory directory;  // meaningful unless the source is kNone
    // For the terminal, one line each, UTF-8: which directory is in use when it is not the
    // compiled one, why none is, the rows that do not fit. Empty for a plain compiled run.
    std::vector<std::string> lines;
    // The rows that are open (kNone) or do not fit (kDamaged, kFile), ascending.
    std::vector<int> rows;
    // kNone because the file holds none of the almanac's entries at all (empty, or cut before
    // them): it is no almanac, whatever its first bytes are.
    bool no_almanac = false;

    bool Usable() const { return source != DirectorySource::kNone; }
};

// `archive` is the whole archive file, `archive_name` its name for the messages;
// `directory_file` the text of the directory file beside it, when there is one, and
// `directory_file_name` that file's name.
DirectoryChoice ChooseDirectory(std::string_view archive, std::string_view archive_name,
                                const std::optional<std::string>& directory_file,
                                std::string_view directory_file_name, const Directory& compiled);

// The directory file's name as found beside the archive, and its text; nothing when there is
// none. A file that cannot be read, or is far larger than any directory file, gives an error
// line instead.
struct DirectoryFileFound {
    std::string name;
    std::optional<std::string> text;
    std::string error;
};
DirectoryFileFound FindDirectoryFile(const std::filesystem::path& folder);

// The choice for an archive file on the host, with the directory file beside it: what the
// tools use. The archive is read with the checks of archive_file.h; `error` says why it
// could not be read.
struct ArchiveChoice {
    DirectoryChoice choice;
    std::string bytes;  // the archive as read
    std::string error;
};
ArchiveChoice ChooseDirectoryFor(const std::filesystem::path& archive_path);

// "12 B2-01-09.TXT, 13 B2-01-10.TXT": rows by number and name.
std::string RowList(const Directory& names, const std::vector<int>& rows);

}  // namespace karvonel
