// The demo almanac's prose, kept as text files in tools/demo/prose/ and compiled into the
// tool (tools/demo/embed_prose.cmake), so that an installed karvonel-tool needs no source tree.
//
// A file is a list of sections; a section is a list of items:
//
//   # a comment (a line that begins with '#')
//   == soups              the section "soups"; in kitchen.txt its key is "kitchen.soups"
//   Gulyásleves           an item: one line of UTF-8, phrase templates ([a|b], {name}) as they are
//     with more words     a line that begins with spaces goes on with the item before it,
//                         joined to it by one space
//
// Blank lines only separate items for the eye. A section of records (a recipe: name,
// ingredients, method) holds each record's fields as items in a row. An item's lines are
// kept byte for byte, each break between them read as one space; so an item cannot begin or
// end with a space, nor hold a control byte (such a text stays in the code, beside the markup
// or the values it is joined with).
// A single text's section is named after the function or table that uses it and numbered in
// the order of its uses there ("history.Topics.3").
//
// A key that names no section, or records that do not come out even, throw std::logic_error
// at first use, which stops the tool: a text that went missing must never be written as an
// empty one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvonel::demo::text {

// The items of a section, in file order. Each item is a whole NUL-terminated string, so that
// `item.data()` may stand where a C string is wanted; they live as long as the program.
const std::vector<std::string_view>& ProseItems(std::string_view key);
// A section of exactly one item, as a C string: it stands wherever a literal stood.
const char* Prose(std::string_view key);
// The items of a section of records, `fields` items to a record.
std::vector<std::vector<std::string_view>> ProseRecords(std::string_view key, size_t fields);

// A field of a record, for a struct whose fields are all strings (C strings or views).
struct ProseField {
    std::string_view item;
    operator const char*() const { return item.data(); }
    operator std::string_view() const { return item; }
};
// A table of such structs of `Fields` fields each, one record of the section a row.
template <typename T, size_t Fields>
std::vector<T> ProseTable(std::string_view key) {
    std::vector<T> rows;
    for (const std::vector<std::string_view>& record : ProseRecords(key, Fields))
        rows.push_back([&]<size_t... I>(std::index_sequence<I...>) {
            return T{ProseField{record[I]}...};
        }(std::make_index_sequence<Fields>()));
    return rows;
}

// The parser behind them: the sections of one file's text, keyed "stem.name". A malformed
// file (an item before any section, a line that goes on from nothing, a section named
// twice) throws std::logic_error.
struct ProseSection {
    std::string key;
    std::vector<std::string> items;
};
std::vector<ProseSection> ParseProse(std::string_view stem, std::string_view text);

struct ProseFile {
    const char* stem;  // kitchen
    const unsigned char* bytes;
    size_t size;
};
// The embedded files (generated at build time from tools/demo/prose/*.txt).
extern const ProseFile kProseFiles[];
extern const size_t kProseFileCount;

}  // namespace karvonel::demo::text
