#include "tools/archive_check.h"

#include <span>

#include "gfx/pcx_format.h"

namespace karvonel {
namespace {

bool IsRegion(const std::string& name) { return name == "BOOKMARK.TXT" || name == "SEARCH.TXT"; }

std::string Upper(std::string s) {
    UpperCaseName(s);
    return s;
}

struct Link {
    std::string target;
    int page = 0;
};

// Link targets and inline pictures of a text, read as the layout reads them.
void CollectMarkup(const std::string& text, std::vector<Link>& links, std::vector<std::string>& pictures,
                   std::vector<std::string>& problems, const std::string& name) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != 0x01 || i + 1 >= text.size()) {
            ++i;
            continue;
        }
        char c = text[i + 1];
        if (c == '"') {
            size_t end = text.find('"', i + 2);
            if (end == std::string::npos) {
                problems.push_back(name + ": inline picture without its closing quote");
                return;
            }
            pictures.push_back(Upper(text.substr(i + 2, end - i - 2)));
            i = end + 1;
        } else if (c == '\'') {
            size_t end = text.find('\'', i + 2);
            if (end == std::string::npos) {
                problems.push_back(name + ": link without its closing apostrophe");
                return;
            }
            std::string inside = text.substr(i + 2, end - i - 2);
            Link link;
            size_t colon = inside.find(':', 1);
            link.target = Upper(inside.substr(0, colon));
            if (colon != std::string::npos) {
                std::string page = inside.substr(colon + 1);
                size_t p = page.find_first_not_of(' ');
                bool digits = p != std::string::npos && page.find_first_not_of("0123456789", p) == std::string::npos;
                link.page = digits ? std::stoi(page.substr(p)) : 0;
            }
            links.push_back(link);
            size_t close = text.find("\x01\x01", end + 1);
            if (close == std::string::npos) problems.push_back(name + ": link to " + link.target + " is never closed");
            i = end + 1;
        } else {
            i += 2;
        }
    }
}

// A picture reached by a link is shown full screen, which takes rows of 640 pixels.
bool FullScreenWide(const std::string& archive, const DirectoryRecord& record) {
    size_t offset = static_cast<size_t>(record.offset);
    if (offset + kPcxHeaderSize > archive.size()) return false;
    std::optional<PcxInfo> info = ReadPcxHeader(
        std::span(reinterpret_cast<const uint8_t*>(archive.data() + offset), kPcxHeaderSize));
    return info && info->Width() == 640;
}

void CheckText(const std::string& text, const DirectoryRecord& record, const Directory& directory,
               const std::string& archive_bytes, std::vector<std::string>& problems) {
    const std::string& name = record.name;
    size_t title_end = text.find('\r');
    if (title_end == std::string::npos || title_end + 1 >= text.size() || text[title_end + 1] != '\n') {
        problems.push_back(name + ": no title line ending in CR LF");
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
            problems.push_back(name + ": CR without LF at byte " + std::to_string(i + 1));
            return;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            problems.push_back(name + ": LF without CR at byte " + std::to_string(i + 1));
            return;
        }
    }
    int pages = CountPages(text);
    if (pages != record.pages) {
        problems.push_back(name + ": " + std::to_string(pages) + " pages, the directory says " +
                           std::to_string(record.pages));
    }
    std::vector<Link> links;
    std::vector<std::string> pictures;
    CollectMarkup(text, links, pictures, problems, name);
    for (const Link& link : links) {
        int n = FindEntry(directory, link.target);
        if (n == 0) {
            problems.push_back(name + ": link to " + link.target + ", which is not in the directory");
        } else if (EntryExtension(link.target) == "PCX" && !FullScreenWide(archive_bytes, directory[n])) {
            problems.push_back(name + ": link to " + link.target +
                               ", which is not 640 pixels wide and cannot be shown full screen");
        } else if (EntryExtension(link.target) == "TXT" && !IsRegion(link.target) &&
                   link.page > directory[n].pages) {
            problems.push_back(name + ": link to page " + std::to_string(link.page) + " of " + link.target +
                               ", which has " + std::to_string(directory[n].pages));
        }
    }
    for (const std::string& picture : pictures) {
        if (FindEntry(directory, picture) == 0 || EntryExtension(picture) != "PCX") {
            problems.push_back(name + ": inline picture " + picture + " is not a picture of the directory");
        }
    }
}

void CheckPicture(std::span<const uint8_t> entry, const DirectoryRecord& record, std::vector<std::string>& problems) {
    const std::string& name = record.name;
    std::optional<PcxInfo> info = ReadPcxHeader(entry);
    if (!info || entry.size() < kPcxHeaderSize + kPcxPaletteTrailer) {
        problems.push_back(name + ": too short for a picture");
        return;
    }
    if (entry[0] != 0x0A || entry[2] != 1 || entry[3] != 8 || entry[65] != 1) {
        problems.push_back(name + ": not an 8-bit single-plane run-length PCX");
    }
    if (info->Width() < 1 || info->Width() > 640 || info->Height() < 1 || info->Height() > 480) {
        problems.push_back(name + ": size " + std::to_string(info->Width()) + "x" + std::to_string(info->Height()) +
                           " does not fit the screen");
        return;
    }
    if (!HasPaletteMarker(entry)) problems.push_back(name + ": no palette marker 769 bytes before the end");
    PcxDecodeResult decoded = DecodePcxStream(PcxStream(entry), info->Width(), info->Height());
    if (!decoded.Exact()) {
        problems.push_back(name + ": its stream does not decode to exactly " + std::to_string(info->Width()) + "x" +
                           std::to_string(info->Height()) + " pixels");
    }
}

}  // namespace

std::vector<std::string> CheckArchive(const std::string& archive, const Directory& directory) {
    std::vector<std::string> problems;
    if (archive.size() < 128 || static_cast<uint8_t>(archive[4]) != 0x11 || static_cast<uint8_t>(archive[5]) != 0xAF) {
        problems.push_back("the animation's magic number 0xAF11 is missing at byte 4");
    }
    const DirectoryRecord& last = directory[directory.Count()];
    size_t full = static_cast<size_t>(last.offset) + static_cast<size_t>(last.size);
    bool cut_back = archive.size() == static_cast<size_t>(last.offset) + 2;
    if (archive.size() != full && !cut_back) {
        problems.push_back("the file is " + std::to_string(archive.size()) + " bytes long; the directory ends at " +
                           std::to_string(full));
    }
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        size_t offset = static_cast<size_t>(record.offset), size = static_cast<size_t>(record.size);
        if (offset + size > archive.size()) {
            if (!(cut_back && n == directory.Count())) problems.push_back(record.name + ": the file ends inside it");
            continue;
        }
        std::string_view bytes(archive.data() + offset, size);
        std::string kind = EntryExtension(record.name);
        if (kind == "TXT") {
            if (IsRegion(record.name)) continue;  // written by the reader itself
            std::string text(bytes);
            for (char& c : text) c = static_cast<char>(c ^ directory.key);
            CheckText(text, record, directory, archive, problems);
        } else if (kind == "PCX") {
            CheckPicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), record, problems);
        }
    }
    return problems;
}

}  // namespace karvonel
