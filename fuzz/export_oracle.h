// What the article file holds after ExportArticle, worked out from the entry held in memory
// with the one markup reader instead of the walk through the archive's window. The export
// fuzzer holds the export to it; a unit test holds both to the inputs the fuzzer has found.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "archive/page_markup.h"

namespace karvonel::fuzz {

// `stored`: the entry's bytes as the archive file holds them (scrambled); `text`: the same
// bytes unscrambled; `name`: the entry's name, upper case, as the directory gives it.
//
// The stripped text goes out first, then the inline pictures are copied raw beside it. An
// article that names itself among its first 50 closed pictures is therefore replaced by its
// own raw copy: the file holds the entry's stored bytes, not the text.
inline std::string ExpectedArticleFile(std::string_view stored, std::string_view text,
                                       std::string_view name) {
    constexpr size_t kCopiedPictures = 50;
    std::string stripped;
    size_t pictures = 0;
    bool copies_itself = false;
    PageMarkupReader reader(text, MarkupReading::kStripped);
    reader.Next();
    for (const MarkupToken* token = &reader.Next(); token->kind != MarkupKind::kEnd;
         token = &reader.Next()) {
        if (token->kind == MarkupKind::kText) {
            stripped += token->text;
        } else if (token->kind == MarkupKind::kPicture && token->closed &&
                   pictures < kCopiedPictures) {
            ++pictures;
            if (token->name == name) copies_itself = true;
        }
    }
    return copies_itself ? std::string(stored) : stripped;
}

}  // namespace karvonel::fuzz
