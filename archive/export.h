// Copying entries out of the archive into files of the current directory.
#pragma once

#include <string_view>

#include "archive/reader.h"
#include "platform/pc.h"

namespace karvonel {

// The text entry as a plain text file: no title line, no markup; its inline pictures are
// copied out beside it. A name that the directory does not hold writes nothing.
void ExportArticle(Pc& pc, Archive& archive, std::string_view name);
// The entry's stored bytes, unchanged, into a file of its (upper-case) name; nothing for a
// name that the directory does not hold.
void CopyEntryRaw(Pc& pc, Archive& archive, std::string_view name);

}  // namespace karvonel
