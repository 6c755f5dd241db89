// Export mode ("/KIMENT"): every text page of the archive as a plain text file.
#pragma once

#include <string_view>

#include "archive/reader.h"
#include "console/console.h"
#include "pc/pc.h"

namespace karvonel {

// The banner and the notice on the console, then every text page as a file; the caller then
// ends with 0. The banner is the shell's, passed in.
void RunExportMode(Pc& pc, Console& console, Archive& archive, std::string_view banner);

}  // namespace karvonel
