/*
 * Builds the directory from the compiled rows and looks names up in it. The rows carry no offsets:
 * these add up as Append runs, so the order of the rows decides where each entry lies.
 */
#include "archive/directory.h"

#include "archive/directory_compiled.h"

namespace karvonel {

Directory CompiledDirectory() {
    Directory directory;
    directory.key = kCompiledScrambleKey;
    directory.records.reserve(kEntryCount + 1);
    for (const CompiledRow& row : kCompiledRows) directory.Append(row.name, row.size, row.pages);
    return directory;
}

int FindEntry(const Directory& directory, std::string_view name) {
    for (int n = 1; n <= directory.Count(); ++n) {
        if (directory[n].name == name) return n;
    }
    return 0;
}

std::string EntryExtension(std::string_view name) {
    // Without this, size() - 3 would wrap around for a shorter name.
    if (name.size() <= 3) return std::string(name);
    return std::string(name.substr(name.size() - 3));
}

void UpperCaseName(std::string& name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

}  // namespace karvonel
