// SearchArchive over any texts: the walk of every searched entry, the hit counting per
// page, titles of any length, and the results page written into SEARCH.TXT.
//
// Input: the word's length (0 to 63) and bytes, the lengths of the first two texts
// (16 bits each), the page counts of the three texts, then the texts' bytes (unscrambled;
// the harness scrambles them). The directory also holds KILEP.TXT and a picture, which
// are not searched, and the 10000-byte search region last, as in the almanac.
// Checks: no byte in front of the search region changes; the region holds the label line,
// the heading, a blank line and then only hit lines, each a link to a searched entry at a page from
// 1 to its page count (at most 1000) with a count above 0; the record's size and pages describe the
// page written; each text's hits per page are those of a byte-by-byte walk. The search runs
// once for every width it can compare at.
#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "viewer/search.h"

namespace karvonel::fuzz {
namespace {

constexpr uint8_t kKey = 0xC3;
constexpr int kSearchRegion = 7;

uint8_t Upper(uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

// The hits per page that walking `text` byte by byte gives: a line end counts whatever else
// happens, letters a to z match either case, the byte that breaks a partial match is not
// tried again, a hit belongs to the page of its last byte (the title line to none), counters
// stop at 65535 and only pages up to the entry's count (at most 1000) are listed.
std::map<int, int> HitsByteByByte(const std::string& text, const std::string& word, int pages) {
    std::map<int, int> hits;
    if (word.empty()) return hits;
    int lines = 0;
    size_t k = 0;
    for (char b : text) {
        const uint8_t c = Upper(static_cast<uint8_t>(b));
        if (c == '\r') ++lines;
        if (c == Upper(static_cast<uint8_t>(word[k]))) {
            if (++k == word.size()) {
                const int page = (lines + 17) / 18;
                if (page >= 1 && page <= std::min(pages, 1000) && hits[page] < 65535) ++hits[page];
                k = 0;
            }
        } else {
            k = 0;
        }
    }
    return hits;
}

std::vector<std::string> SplitLines(const std::string& page) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < page.size()) {
        const size_t end = page.find("\r\n", from);
        Check(end != std::string::npos, "the results page ends inside a line");
        lines.push_back(page.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

void SearchAndCheck(const std::string& word, const std::array<std::string, 3>& texts,
                    const std::array<uint16_t, 3>& pages, SearchWidth width) {
    ClearScratchDirectory();
    const BuiltArchive built = BuildArchive(
        {Entry("A.TXT", texts[0], -1, pages[0]), Entry("B.TXT", texts[1], -1, pages[1]),
         Entry("KILEP.TXT", "Viszl\xA0t\r\n", -1, 1), Entry("P.PCX", TinyPicture(2, 2, 9)),
         Entry("C.TXT", texts[2], -1, pages[2]),
         Entry("BOOKMARK.TXT", std::string(300, ' '), -1, 1),
         Entry("SEARCH.TXT", std::string(10000, '\0'))},
        kKey);
    Pc& pc = FreshPc();
    Archive archive;
    OpenArchive(pc, archive, built);
    SearchArchive(archive, word, width);
    archive.file.Close();

    const std::string after = ReadScratchFile(kArchiveName);
    const DirectoryRecord& region = archive.directory[kSearchRegion];
    const size_t offset = static_cast<size_t>(region.offset);
    Check(after.compare(0, offset, built.file_bytes, 0, offset) == 0,
          "the search changed bytes in front of its region");
    Check(after.size() >= offset + static_cast<size_t>(region.size),
          "the results page is longer than the file");
    std::string page = after.substr(offset, static_cast<size_t>(region.size));
    for (char& c : page) c = static_cast<char>(c ^ kKey);
    const std::vector<std::string> lines = SplitLines(page);
    Check(lines.size() >= 3, "the results page lacks its label, heading and blank line");
    const std::string shown = word.substr(0, std::min(word.size(), kSearchWordMax));
    // A word with CR LF in it makes more lines of the label; only the start is sure.
    Check(page.compare(0, 9, "Keres\x82s: ") == 0, "the label line is wrong");
    if (shown.find("\r\n") != std::string::npos) return;
    Check(lines[0] == "Keres\x82s: " + shown, "the label line is wrong");

    std::array<std::map<int, int>, 3> hits{};
    const std::array<int, 3> numbers = {1, 2, 5};
    Check(lines[2].empty(), "no blank line below the heading");
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        Check(line.compare(0, 2, "\x01'") == 0, "a hit line is no link");
        const size_t colon = line.find(':', 2);
        Check(colon != std::string::npos, "a hit line has no page");
        const std::string name = line.substr(2, colon - 2);
        const int number = FindEntry(archive.directory, name);
        const auto which = std::find(numbers.begin(), numbers.end(), number);
        Check(which != numbers.end(), "a hit names an entry that is not searched");
        const size_t quote = line.find('\'', colon);
        Check(quote != std::string::npos, "a hit line's link does not close");
        const int target_page = std::stoi(line.substr(colon + 1, quote - colon - 1));
        Check(
            target_page >= 1 && target_page <= std::min<int>(archive.directory[number].pages, 1000),
            "a hit names a page the entry does not have");
        const size_t count_at = line.rfind(": ");
        Check(count_at != std::string::npos, "a hit line has no count");
        const int count = std::stoi(line.substr(count_at + 2));
        Check(count > 0, "a hit line counts nothing");
        hits[static_cast<size_t>(which - numbers.begin())][target_page] = count;
    }
    // The blank line is the heading's own CR LF and is not counted.
    const uint32_t line_count = static_cast<uint32_t>(lines.size() - 1);
    Check(region.pages == (line_count + 17) / 18, "the page count does not fit the lines");
    for (size_t i = 0; i < 3; ++i) {
        Check(hits[i] == HitsByteByByte(texts[i], shown, pages[i]),
              "the hits per page differ from a byte-by-byte walk");
    }
}

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const std::string word = input.Bytes(input.Byte() % 64);
    const size_t first_length = input.Word();
    const size_t second_length = input.Word();
    std::array<uint16_t, 3> pages{};
    for (uint16_t& p : pages) p = static_cast<uint16_t>(input.Byte() * 5);
    std::array<std::string, 3> texts;
    texts[0] = input.Bytes(first_length);
    texts[1] = input.Bytes(second_length);
    texts[2] = input.Rest();

    // Every width the search can compare at gives the same page.
    for (const SearchWidth width :
         {SearchWidth::kWidest, SearchWidth::k16, SearchWidth::kByteByByte}) {
        SearchAndCheck(word, texts, pages, width);
    }
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
