// Both editions of a small archive of arbitrary bytes, written as karvonel-tool writes them:
// the site into a fresh folder, the book as a file beside it.
//
// Input: a flag byte (bit 0: the picture P.PCX is the input's bytes, not a small picture;
// bits 1 to 7: rows left out, as --force leaves out rows that do not fit), the two texts'
// lengths (16 bits each), a name of up to 12 bytes (its length first) and its kind
// (TXT, PCX or another), then the main menu's text, the second text, and the rest, which is
// the odd-named entry's bytes and, with bit 0, the picture's.
// Checks: both editions are written; every file of the site is a regular file or a folder
// inside the site's folder and nothing else appears beside it; every text file of the site is
// well-formed UTF-8; the book is a zip whose members follow one another as its directory
// says, each with its CRC, `mimetype` first, every member's name inside the book, and every
// text member well-formed UTF-8; the archive does not change.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "archive/entries.h"
#include "fuzz/fuzz_support.h"
#include "tools/editions/edition_model.h"
#include "tools/editions/edition_output.h"
#include "tools/editions/editions.h"
#include "tools/editions/zip_writer.h"

namespace karvonel::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kKey = 0x3C;

bool IsText(const std::string& name) {
    for (const char* ending :
         {".html", ".xhtml", ".js", ".css", ".opf", ".xml", "mimetype", editions::kSiteMarkFile}) {
        const std::string end(ending);
        if (name.size() >= end.size() &&
            name.compare(name.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

uint32_t Get16(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}
uint32_t Get32(const std::string& bytes, size_t at) {
    return Get16(bytes, at) | Get16(bytes, at + 2) << 16;
}

// A member's name stays inside the book: folders and a name, none empty, "." or "..".
bool InsideBook(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string part =
            name.substr(start, slash == std::string::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

void CheckBook(const std::string& book) {
    size_t at = 0;
    size_t members = 0;
    while (at + 4 <= book.size() && Get32(book, at) == 0x04034B50) {
        Check(at + 30 <= book.size(), "a member's header is cut");
        const uint32_t crc = Get32(book, at + 14);
        const uint32_t size = Get32(book, at + 18);
        Check(Get32(book, at + 22) == size, "a member is not stored");
        const uint32_t name_length = Get16(book, at + 26);
        const uint32_t extra = Get16(book, at + 28);
        Check(at + 30 + name_length + extra + size <= book.size(), "a member runs past the end");
        const std::string name = book.substr(at + 30, name_length);
        const std::string bytes = book.substr(at + 30 + name_length + extra, size);
        Check(InsideBook(name), "a member's name leaves the book");
        Check(editions::Crc32(bytes) == crc, "a member's CRC is not its bytes'");
        if (members == 0) {
            Check(name == "mimetype" && bytes == "application/epub+zip", "mimetype is not first");
        }
        if (IsText(name)) Check(WellFormedUtf8(bytes), "a text member is no UTF-8");
        ++members;
        at += 30 + name_length + extra + size;
    }
    // The central directory, then its end record, which counts the members.
    Check(book.size() >= 22 && Get32(book, book.size() - 22) == 0x06054B50, "no end record");
    Check(Get16(book, book.size() - 12) == members, "the directory counts other members");
    Check(Get32(book, book.size() - 6) == at, "the directory is not behind the members");
}

void CheckSite(const fs::path& site, const editions::Files& files) {
    size_t count = 0;
    const std::string root = site.string() + "/";
    for (auto it = fs::recursive_directory_iterator(site); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::file_status status = fs::symlink_status(it->path());
        Check(status.type() == fs::file_type::regular || status.type() == fs::file_type::directory,
              "the site holds something that is no file or folder");
        const std::string path = fs::weakly_canonical(it->path()).string();
        Check(path.compare(0, root.size(), root) == 0, "a file of the site is outside its folder");
        if (status.type() != fs::file_type::regular) continue;
        ++count;
        const std::string relative = path.substr(root.size());
        const std::string bytes = ReadScratchFile("site/" + relative);
        if (files.count(relative)) Check(bytes == files.at(relative), "a file is not its bytes");
        if (IsText(relative)) Check(WellFormedUtf8(bytes), "a text file of the site is no UTF-8");
    }
    Check(count == files.size() + 1, "the site holds other files than its own and its mark");
}

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const uint8_t flags = input.Byte();
    const size_t menu_length = input.Word();
    const size_t text_length = input.Word();
    const std::string name_stem = input.Bytes(input.Byte() % 9);
    static const char* const kKinds[] = {".TXT", ".PCX", ".DAT"};
    const std::string odd_name = name_stem + kKinds[input.Byte() % 3];
    const std::string menu = input.Bytes(menu_length);
    const std::string text = input.Bytes(text_length);
    const std::string rest = input.Rest();

    ClearScratchDirectory();
    const BuiltArchive built = BuildArchive(
        {Entry(kMainMenuEntry, menu, -1, 1), Entry("B.TXT", text, -1, 1),
         Entry(odd_name, rest, -1, 1), Entry("P.PCX", flags & 1 ? rest : TinyPicture(5, 3, 0xC7)),
         Entry(editions::kBackgroundPicture, TinyPicture(4, 4, 2)), Entry("X.DAT", "copied out"),
         Entry(kBookmarksEntry, "\r\n"), Entry(kResultsEntry, "\r\n")},
        kKey);
    Pc& pc = FreshPc();
    Archive archive;
    OpenArchive(pc, archive, built);
    std::vector<int> left_out;
    for (int row = 1; row <= 7; ++row) {
        if (flags & (1 << row)) left_out.push_back(row);
    }
    const editions::Edition edition = editions::BuildEdition(archive, left_out);

    const editions::Files files = editions::HtmlEdition(archive, edition);
    const fs::path site = ScratchDirectory() / "site";
    Check(editions::WriteSite(site, files).ok, "the site is not written");
    CheckSite(site, files);

    const fs::path book = ScratchDirectory() / "book.epub";
    Check(editions::WriteBook(book, editions::EpubEdition(archive, edition)).ok,
          "the book is not written");
    CheckBook(ReadScratchFile("book.epub"));

    const std::vector<std::string> names = ScratchFiles();
    Check(names == std::vector<std::string>{kArchiveName, "book.epub", "site"},
          "something else was written beside the editions");
    Check(ReadScratchFile(kArchiveName) == built.file_bytes, "the archive changed");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
