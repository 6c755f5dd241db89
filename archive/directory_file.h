// The directory file: the archive's directory as text, as `karvonel-tool scan` writes it and
// as an owner keeps it beside the archive (KARVONEL.DIR). Comment lines start with '#', then
// a key line ("key 0xC3"), then one row per entry in directory order: name, size in bytes,
// pages, separated by tabs or spaces. Offsets follow from the sizes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "archive/directory.h"
#include "archive/directory_compiled.h"

namespace karvonel {

inline constexpr char kDirectoryFileName[] = "KARVONEL.DIR";

struct DirectoryFileResult {
    Directory directory;
    // Empty when the file was read; otherwise why not, naming the line ("line 12: ...").
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads a directory file: the one reader of the format, for the program, its tools and the
// build, which compiles the directory file it is given into the program (archive/generator/).
// There must be kEntryCount rows; with `names`, they must be those names in their order,
// otherwise any names of 1 to 12 printable characters. Each row has a size and a page count
// that a directory row can hold, and the last entry must end where a 32-bit offset can still
// reach.
DirectoryFileResult ReadDirectoryFile(std::string_view text, std::span<const CompiledRow> names);

// A directory file of this almanac: its rows bear the names the program was built with.
inline DirectoryFileResult ParseDirectoryFile(std::string_view text) {
    return ReadDirectoryFile(text, kCompiledRows);
}

// The directory as a directory file: comment lines, the key, then one row per entry.
std::string DirectoryFileText(const Directory& directory);

}  // namespace karvonel
