// The two editions of the almanac outside the emulated screen, written from the model of
// edition_model.h: a static HTML site and an EPUB 3 book.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tools/editions/edition_model.h"

namespace karvonel::editions {

// Relative path to bytes: every file of an edition, written by the callers below.
using Files = std::map<std::string, std::string>;

// The pictures the pages draw inline, and those their links open full size.
struct PictureUse {
    std::set<std::string> inline_names;
    std::set<std::string> linked_names;
    std::set<std::string> copied_names;  // entries of other kinds that links copy out
};
PictureUse UsedPictures(const Edition& edition);

// A picture's PNG inline (in the page palette) or full size (in its own); empty when the
// entry holds no picture to show.
std::string InlinePng(Archive& archive, const Edition& edition, const std::string& name);
struct FullPicture {
    std::string png;
    int width = 0;
    int height = 0;
};
FullPicture FullPng(Archive& archive, const Edition& edition, const std::string& name);

// The site: index.html (the main menu), one file per text entry, the pictures, the search
// page with its index, the style sheet and the page script.
Files HtmlEdition(Archive& archive, const Edition& edition);
// The search index: search-index.js lists every searched entry with what the results page
// needs, and the entries' bytes follow in shards (search-index-N.js from 1) that the search
// loads one after the other as it goes.
Files SearchIndex(const Edition& edition);
std::string SearchShardFile(int shard);
std::string SearchPage(const Edition& edition);

// What the book's maker may set in place of what the almanac says of itself; empty keeps the
// almanac's own.
struct BookOptions {
    std::string title;
    std::string author;
};

// The book as the bytes of one .epub file.
std::string EpubEdition(Archive& archive, const Edition& edition, const BookOptions& options = {});

// Writes the files under `root`, making folders as needed; false with `error` set on failure.
bool WriteFiles(const std::filesystem::path& root, const Files& files, std::string& error);

}  // namespace karvonel::editions
