// The reader of the demo's prose files (tools/demo/text/prose.h has the format).
#include <deque>
#include <map>
#include <stdexcept>

#include "tools/demo/text/prose.h"

namespace karvonel::demo::text {
namespace {

// Returns the line at pos without its newline and moves pos past it. On a last line with no
// newline pos becomes text.size(), which ends the loop in ParseProse.
std::string_view NextLine(std::string_view text, size_t& pos) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end < text.size() ? end + 1 : end;
    return line;
}

struct Library {
    std::deque<std::string> strings;  // a deque: an item's bytes never move
    // The views point into strings, so both must live together. std::less<> lets ProseItems search
    // by string_view without building a string.
    std::map<std::string, std::vector<std::string_view>, std::less<>> sections;
};

// Parses all the files on the first call and keeps the result until the program ends. If parsing
// throws, the static stays unset and the next call tries again.
const Library& TheLibrary() {
    static const Library library = [] {
        Library built;
        for (size_t f = 0; f < kProseFileCount; ++f) {
            const ProseFile& file = kProseFiles[f];
            std::string_view text(reinterpret_cast<const char*>(file.bytes), file.size);
            for (ProseSection& section : ParseProse(file.stem, text)) {
                std::vector<std::string_view> items;
                // Each item goes into the deque before its view is taken. Moving the finished
                // deque out of the lambda leaves the items in place, so the views still hold.
                for (std::string& item : section.items)
                    items.push_back(built.strings.emplace_back(std::move(item)));
                if (!built.sections.emplace(section.key, std::move(items)).second)
                    throw std::logic_error("demo prose: section \"" + section.key +
                                           "\" is written twice");
            }
        }
        return built;
    }();
    return library;
}

}  // namespace

// With stem "x", the lines "== a", "one", "  two", "three" give section "x.a" with the items "one
// two" and "three".
std::vector<ProseSection> ParseProse(std::string_view stem, std::string_view text) {
    std::vector<ProseSection> sections;
    size_t pos = 0;
    int number = 0;
    auto fail = [&](const char* what) {
        throw std::logic_error("demo prose " + std::string(stem) + ".txt, line " +
                               std::to_string(number) + ": " + what);
    };
    while (pos < text.size()) {
        std::string_view line = NextLine(text, pos);
        ++number;
        // Skipped lines still count in number, so error messages give the true line.
        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("== ")) {
            std::string key = std::string(stem) + "." + std::string(line.substr(3));
            for (const ProseSection& section : sections)
                if (section.key == key) fail("the section is named twice");
            sections.push_back({std::move(key), {}});
            continue;
        }
        // This must come before sections.back(), which is undefined on an empty vector.
        if (sections.empty()) fail("an item before any section");
        std::vector<std::string>& items = sections.back().items;
        if (line[0] == ' ') {
            size_t start = line.find_first_not_of(' ');
            if (items.empty() || start == std::string_view::npos)
                fail("a line that goes on from nothing");
            // A single space replaces the whole indent.
            items.back() += ' ';
            items.back() += line.substr(start);
            continue;
        }
        items.emplace_back(line);
    }
    return sections;
}

const std::vector<std::string_view>& ProseItems(std::string_view key) {
    const Library& library = TheLibrary();
    auto found = library.sections.find(key);
    if (found == library.sections.end())
        throw std::logic_error("demo prose: no section \"" + std::string(key) + "\"");
    return found->second;
}

// Returning data() as a C string works because the view covers a whole std::string, whose
// terminator follows it.
const char* Prose(std::string_view key) {
    const std::vector<std::string_view>& items = ProseItems(key);
    if (items.size() != 1)
        throw std::logic_error("demo prose: section \"" + std::string(key) +
                               "\" should hold one item, it holds " + std::to_string(items.size()));
    return items[0].data();
}

// Six items with fields 3 make two records, seven throw, and an empty section gives none. Zero is
// tested first because it would divide by zero.
std::vector<std::vector<std::string_view>> ProseRecords(std::string_view key, size_t fields) {
    const std::vector<std::string_view>& items = ProseItems(key);
    if (fields == 0 || items.size() % fields != 0)
        throw std::logic_error("demo prose: section \"" + std::string(key) + "\" holds " +
                               std::to_string(items.size()) + " items, not records of " +
                               std::to_string(fields));
    std::vector<std::vector<std::string_view>> records;
    for (size_t i = 0; i < items.size(); i += fields)
        records.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                             items.begin() + static_cast<std::ptrdiff_t>(i + fields));
    return records;
}

}  // namespace karvonel::demo::text
