#pragma once

#include <string>

#include "archive/directory.h"

namespace karvonel::demo {

// The whole demo archive for `directory`: the intro, then every entry in order.
std::string BuildDemoArchive(const Directory& directory);

// The bytes of the demo archive from entry `first` to entry `last` (1 .. Count), with the
// intro before entry 1 when `first` is 0 (0 to 0: the intro alone). Each entry is made from
// its row alone, so parts made apart (and at the same time) join into BuildDemoArchive's
// bytes. std::out_of_range for a range the directory does not hold.
std::string BuildDemoArchivePart(const Directory& directory, int first, int last);

}  // namespace karvonel::demo
