// Copying entries out of the archive into files of the current directory.
#pragma once

#include <functional>
#include <string_view>

#include "archive/reader.h"
#include "pc/pc.h"

namespace karvonel {

// The text entry as a plain text file: no title line, no markup; its inline pictures are
// copied out beside it. A name that the directory does not hold writes nothing.
void ExportArticle(Pc& pc, Archive& archive, std::string_view name);
// The walk of both: the article's plain text handed to `text` a stretch at a time (every
// byte the export file gets, in order), and the name of each inline picture, upper case, to
// `picture` where it stands. Any other walk that must give what the export gives goes
// through this one.
void WalkArticle(Archive& archive, int number, const std::function<void(std::string_view)>& text,
                 const std::function<void(std::string_view)>& picture);
// The entry's stored bytes, unchanged, into a file of its (upper-case) name; nothing for a
// name that the directory does not hold.
void CopyEntryRaw(Pc& pc, Archive& archive, std::string_view name);

}  // namespace karvonel
