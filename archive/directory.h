// The archive's directory: where each of its entries lies, how long it is, and how many
// pages a text entry fills. The archive has no table of contents of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvonel {

// The intro animation fills the archive up to here; the first entry begins at this byte.
inline constexpr int32_t kFirstEntryOffset = 1222587;

// An entry's name is an 8.3 name: at most this many characters.
inline constexpr size_t kEntryNameMax = 12;

struct DirectoryRecord {
    std::string name;  // upper-case 8.3 name, at most 12 characters
    int32_t offset = 0;
    int32_t size = 0;
    uint16_t pages = 0;
};

// Records numbered from 1; `records[0]` is unused so that numbers read as in the archive.
struct Directory {
    uint8_t key = 0;
    std::vector<DirectoryRecord> records = std::vector<DirectoryRecord>(1);

    int Count() const { return static_cast<int>(records.size()) - 1; }
    DirectoryRecord& operator[](int number) { return records[static_cast<size_t>(number)]; }
    const DirectoryRecord& operator[](int number) const {
        return records[static_cast<size_t>(number)];
    }
    // Appends a record behind the last one, at the offset where that one ends.
    void Append(std::string name, int32_t size, uint16_t pages) {
        const DirectoryRecord& last = records.back();
        const int32_t offset = records.size() == 1 ? kFirstEntryOffset : last.offset + last.size;
        records.push_back(DirectoryRecord{std::move(name), offset, size, pages});
    }
};

// The directory the program was built against.
Directory CompiledDirectory();

// The number of the entry named `name` (exact bytes, case matters), searching upward from
// record 1; 0 when no record has that name, and the caller then stays where it is.
int FindEntry(const Directory& directory, std::string_view name);
// The last three characters of a name (no search for the dot).
std::string EntryExtension(std::string_view name);
// Letters a to z become A to Z; every other byte stays.
void UpperCaseName(std::string& name);

}  // namespace karvonel
