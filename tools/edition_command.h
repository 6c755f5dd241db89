// The edition commands' common run, for an edition made outside the editions' own library
// (the ZIM, which needs libzim): its options, the almanac opened as the reader would take it,
// the refusals, and the report of a failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive/reader.h"
#include "tools/editions/edition_model.h"
#include "tools/editions/edition_output.h"
#include "tools/editions/editions.h"

namespace karvonel {

// Writes the edition as the one file `out`.
using FileEditionWriter = std::function<editions::OutputResult(
    Archive& archive, const editions::Edition& edition, const editions::BookOptions& options,
    const std::string& out)>;

// karvonel-tool COMMAND [--dir DIR] [--force] [--title TITLE] [--author NAME] FILE, as `epub`
// runs: the same refusals (the date, what stands under FILE's name, an archive that is no
// almanac, rows that do not fit), then `write`. The exit status (2 for a usage error).
// `arguments` as the usage shows them, `out` the name it gives FILE (FILE.zim).
int RunFileEdition(const char* command, const char* arguments, const char* out,
                   const std::vector<std::string>& args, const FileEditionWriter& write);

}  // namespace karvonel
