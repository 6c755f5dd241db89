// The choice of the directory at start-up, over outside bytes: the directory file an owner
// keeps beside the archive, and the archive's own bytes read by the scan.
//
// Input: a mode byte. Even: the rest is a directory file. Odd: three bytes give a place in
// the archive's entries, one byte says whether the file ends behind the patch, and the rest
// is written over an archive laid out by the compiled directory (texts of CR LF lines with
// their page counts, the pictures zero bytes).
// Checks: a directory file that is read writes back as the same directory; a directory
// read out of the archive fits every one of its bytes, row by row, and chains its offsets;
// the compiled directory is only taken when it describes the archive.
#include <algorithm>
#include <cstdint>
#include <span>

#include "archive/directory_choice.h"
#include "archive/directory_compiled.h"
#include "archive/directory_file.h"
#include "archive/directory_scan.h"
#include "fuzz/fuzz_support.h"

namespace karvonel::fuzz {
namespace {

const Directory& Compiled() {
    static const Directory directory = CompiledDirectory();
    return directory;
}

// Every text a title line, then empty CR LF lines up to its page count and one line of
// letters filling its size, the end mark last; scrambled with the compiled key.
std::string& BaseArchive() {
    static std::string archive = [] {
        const Directory& d = Compiled();
        std::string bytes(static_cast<size_t>(d[d.Count()].offset + d[d.Count()].size), '\0');
        bytes[4] = 0x11;
        bytes[5] = static_cast<char>(0xAF);
        for (int n = 1; n <= d.Count(); ++n) {
            const DirectoryRecord& r = d[n];
            if (EntryExtension(r.name) != "TXT" || r.pages == 0) continue;
            std::string text = "T\r\n";
            for (int line = 1; line < 18 * (r.pages - 1) + 1; ++line) text += "\r\n";
            const size_t size = static_cast<size_t>(r.size);
            if (text.size() + 3 < size) text += std::string(size - text.size() - 3, 'x');
            text += "\r\n\x1A";
            text.resize(size, 'x');
            for (size_t i = 0; i < size; ++i) {
                bytes[static_cast<size_t>(r.offset) + i] = static_cast<char>(text[i] ^ d.key);
            }
        }
        return bytes;
    }();
    return archive;
}

void CheckFits(std::string_view archive, const Directory& directory) {
    Check(directory.Count() == kEntryCount, "a directory of 173 rows");
    for (int n = 1; n <= directory.Count(); ++n) {
        Check(directory[n].size >= 0, "no negative size");
        if (n > 1) {
            Check(directory[n].offset == directory[n - 1].offset + directory[n - 1].size,
                  "offsets follow from the sizes");
        }
    }
    for (int n = 1; n <= directory.Count(); ++n) {
        Check(RowMisfit(archive, directory, n).empty(), "a recovered row fits its bytes");
    }
}

void RunDirectoryFile(const std::string& text) {
    DirectoryFileResult parsed = ParseDirectoryFile(text);
    if (!parsed.Ok()) {
        Check(parsed.error.rfind("line ", 0) == 0, "an error names its line");
        return;
    }
    const std::string written = DirectoryFileText(parsed.directory);
    DirectoryFileResult again = ParseDirectoryFile(written);
    Check(again.Ok(), "what is written reads again");
    Check(DirectoryFileText(again.directory) == written, "and reads as the same directory");
    DirectoryChoice choice =
        ChooseDirectory(BaseArchive(), "KARVONEL.DAT", text, "KARVONEL.DIR", Compiled());
    Check(choice.source == DirectorySource::kFile, "a directory file that reads is taken");
}

void RunArchive(InputReader& input) {
    // The patch goes into the one base archive and is taken out again behind the run: seven
    // megabytes copied for every input would be most of the run.
    std::string& base = BaseArchive();
    const size_t span = base.size() - static_cast<size_t>(kFirstEntryOffset);
    uint32_t place = input.Byte();
    place |= static_cast<uint32_t>(input.Byte()) << 8;
    place |= static_cast<uint32_t>(input.Byte()) << 16;
    const bool cut = input.Byte() & 1;
    std::string patch = input.Rest();
    const size_t at = static_cast<size_t>(kFirstEntryOffset) + place % span;
    patch.resize(std::min(patch.size(), base.size() - at));
    const std::string saved = base.substr(at, patch.size());
    base.replace(at, patch.size(), patch);
    const std::string_view archive =
        cut ? std::string_view(base).substr(0, at + patch.size()) : std::string_view(base);

    DirectoryChoice choice = ChooseDirectory(archive, "KARVONEL.DAT", std::nullopt, "", Compiled());
    switch (choice.source) {
        case DirectorySource::kCompiled:
            Check(CompareDirectory(archive, Compiled()).Describes(), "compiled only when it fits");
            break;
        case DirectorySource::kRecovered: CheckFits(archive, choice.directory); break;
        case DirectorySource::kDamaged:
            Check(!choice.rows.empty() || !choice.lines.empty(), "a damaged copy names its rows");
            break;
        case DirectorySource::kNone: Check(!choice.lines.empty(), "a refusal says why"); break;
        case DirectorySource::kFile: Fail("no directory file was given");
    }
    base.replace(at, saved.size(), saved);
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::InputReader input(std::span(data, size));
    if (input.Byte() % 2 == 0) {
        karvonel::fuzz::RunDirectoryFile(input.Rest());
    } else {
        karvonel::fuzz::RunArchive(input);
    }
    return 0;
}
