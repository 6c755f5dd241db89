// The almanac as a ZIM file for Kiwix: the HTML edition's files, each an item of the archive,
// with the metadata Kiwix shows and libzim's title and full-text indexes.
#pragma once

#include <string>

#include "tools/editions/edition_model.h"
#include "tools/editions/editions.h"

namespace karvonel::editions {

// What Kiwix shows of the file in its library. Empty fields are filled from the almanac.
struct ZimMetadata {
    std::string title;
    std::string description;
    std::string creator;
    std::string publisher;
    std::string date;  // YYYY-MM-DD
    std::string name;  // the book's stable name in a library, e.g. karvonel_hu_almanac
    std::string tags;
};

// The 48 by 48 PNG Kiwix shows beside the book: the centre square of the almanac's title
// picture, brought down by averaging; empty when the almanac holds no title picture.
std::string ZimIllustration(Archive& archive, const Edition& edition);

// Writes the ZIM file at `path` (a new file: the caller renames it into place). `site` is the
// HTML edition of `edition`; its index.html is the main page. False with `error` on failure.
bool WriteZimEdition(const Edition& edition, const Files& site, const std::string& illustration,
                     const ZimMetadata& metadata, const std::string& path, std::string& error);

}  // namespace karvonel::editions
