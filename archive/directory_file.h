// The directory file: the archive's directory as text, as `karvonel-tool scan` writes it and
// as an owner keeps it beside the archive (KARVONEL.DIR). Comment lines start with '#', then
// a key line ("key 0xC3"), then one row per entry in directory order: name, size in bytes,
// pages, separated by tabs or spaces. Offsets follow from the sizes.
#pragma once

#include <string>
#include <string_view>

#include "archive/directory.h"

namespace karvonel {

inline constexpr char kDirectoryFileName[] = "KARVONEL.DIR";

struct DirectoryFileResult {
    Directory directory;
    // Empty when the file was read; otherwise why not, naming the line ("line 12: ...").
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads a directory file. The rows must be the almanac's names in their order (the names the
// program was built with), each with a size and a page count that a directory row can hold,
// and the last entry must end where a 32-bit offset can still reach.
DirectoryFileResult ParseDirectoryFile(std::string_view text);

// The directory as a directory file: comment lines, the key, then one row per entry.
std::string DirectoryFileText(const Directory& directory);

}  // namespace karvonel
