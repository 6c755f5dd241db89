/*
 * Builds a demo archive by laying the intro and then each entry's generated content end to end, in
 * directory order. A part can be built alone: row 0 stands for the intro, so parts 0 to 5 and 6 to
 * Count() joined together give the whole archive.
 */
#include "tools/demo/demo_builder.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "tools/demo/demo.h"

namespace karvonel::demo {

std::string BuildDemoArchive(const Directory& directory) {
    return BuildDemoArchivePart(directory, 0, directory.Count());
}

std::string BuildDemoArchivePart(const Directory& directory, int first, int last) {
    // An empty directory is refused even for the intro alone, because the intro's length is the
    // offset of row 1.
    if (directory.Count() < 1 || first < 0 || first > last || last > directory.Count()) {
        throw std::out_of_range("the directory holds no entries " + std::to_string(first) + " to " +
                                std::to_string(last));
    }
    // Allocated once, where the directory's rows follow each other as the builder lays them.
    const DirectoryRecord& end = directory[std::max(last, 1)];
    const int64_t from = first == 0 ? 0 : directory[first].offset;
    // Widened to 64 bits so that offset plus size cannot overflow. For `last` 0, `end` is row 1
    // and its offset closes the intro.
    const int64_t to = last == 0 ? end.offset : int64_t{end.offset} + end.size;
    std::string archive;
    if (to > from) archive.reserve(static_cast<size_t>(to - from));
    if (first == 0) {
        archive += DemoIntro(static_cast<uint32_t>(directory[1].offset));
        if (archive.size() != static_cast<size_t>(directory[1].offset)) {
            throw std::runtime_error("the intro does not fill the space before the first entry");
        }
    }
    for (int n = first == 0 ? 1 : first; n <= last; ++n) {
        const DirectoryRecord& record = directory[n];
        std::string kind = EntryExtension(record.name);
        std::string bytes;
        if (kind == "TXT") {
            bytes = DemoText(record.name, static_cast<uint32_t>(record.size), record.pages);
            for (char& c : bytes) c = static_cast<char>(c ^ directory.key);
        } else {
            bytes = DemoPicture(record.name, static_cast<uint32_t>(record.size));
        }
        // A wrong length would shift every entry after this one away from its offset, so it stops
        // the build.
        if (bytes.size() != static_cast<size_t>(record.size)) {
            throw std::runtime_error(record.name + ": the demo content is " +
                                     std::to_string(bytes.size()) + " bytes, the directory says " +
                                     std::to_string(record.size));
        }
        archive += bytes;
    }
    return archive;
}

}  // namespace karvonel::demo
