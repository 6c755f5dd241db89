// What every edition command shares: its options, the almanac opened as the reader would take
// it, and the report of a failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive/reader.h"
#include "tools/editions/edition_model.h"

namespace karvonel {

// Writes the edition to `out` (the command's one positional argument); false with `error` set.
using EditionWriter = std::function<bool(Archive& archive, const editions::Edition& edition,
                                         const std::string& out, std::string& error)>;

// karvonel-tool COMMAND [--dir DIR] OUTPUT: opens DIR's almanac, builds its edition model and
// hands both to `write`; the exit status (2 for a usage error, 1 for a refusal or failure).
int RunEdition(const char* command, const char* output, const std::vector<std::string>& args,
               const EditionWriter& write);

}  // namespace karvonel
