#include "viewer/bookmarks_page.h"

#include "archive/directory.h"
#include "archive/entries.h"

namespace karvonel {
namespace {

// "Könyvjelzők" (bookmarks) in the code page: ö is 0x94, ő is 0x93.
constexpr char kBookmarksTitle[] = "K\x94nyvjelz\x93k";

}  // namespace

std::string PageField(uint16_t page) {
    std::string digits = std::to_string(page);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    return digits;
}

std::string BookmarkSlotLine(int slot, const BookmarkRecord& bookmark) {
    std::string line =
        "   \x01"
        "4 #";
    line += static_cast<char>('0' + slot);
    line +=
        ": \x01"
        "0";
    if (bookmark.Empty()) return line;
    // The target's page keeps its leading spaces; the link reader skips them.
    const std::string page = PageField(bookmark.Page());
    line += "\x01'";
    line += bookmark.Name();
    line += ':';
    line += page;
    line += '\'';
    line += bookmark.Title();
    line += ", ";
    line += page;
    line += ". OLDAL\x01\x01";
    return line;
}

void BuildBookmarksPage(Archive& archive, const std::array<BookmarkRecord, 10>& bookmarks) {
    const int number = FindEntry(archive.directory, kBookmarksEntry);
    if (number == 0) return;
    KeepUntouchedCopy(archive);
    archive.page_byte_count = 0;
    archive.file.Seek(static_cast<uint64_t>(archive.directory[number].offset));
    WriteScrambledLine(archive, kBookmarksTitle);
    std::string heading(31, ' ');
    heading +=
        "\x01"
        "4";
    heading += kBookmarksTitle;
    heading +=
        "\x01"
        "0";
    WriteScrambledLine(archive, heading);
    // With the CR LF the writer appends, three blank lines.
    WriteScrambledLine(archive, "\r\n\r\n");
    for (int slot = 0; slot < static_cast<int>(bookmarks.size()); ++slot) {
        WriteScrambledLine(archive, BookmarkSlotLine(slot, bookmarks[static_cast<size_t>(slot)]));
    }
    DirectoryRecord& record = archive.directory[number];
    record.size = archive.page_byte_count;
    record.pages = 1;
}

}  // namespace karvonel
