// ExportArticle on any text entry: the skip of the title line, the markup stripped, the
// picture names gathered, and the pictures copied out behind the text.
//
// Input: the claimed size's difference from the real one (16 bits, signed), then the
// entry's bytes (unscrambled; the harness scrambles them). The directory also holds two
// pictures and a picture that the file holds only in part.
// Checks: only the article and pictures of the directory are written; each picture file
// is that entry's bytes as far as the file holds them; the article is never longer than
// the bytes the file holds of it, and without markup bytes it is exactly the bytes behind
// the title line; it is the text that the markup reader strips from those bytes held in
// memory (so the walk through the window reads what a walk of the whole text reads), or,
// when the article names itself as one of its pictures, that picture's raw copy; the
// archive does not change.
#include <algorithm>
#include <cstdint>
#include <span>

#include "archive/export.h"
#include "fuzz/export_oracle.h"
#include "fuzz/fuzz_support.h"

namespace karvonel::fuzz {
namespace {

constexpr uint8_t kKey = 0xC3;

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const int16_t delta = static_cast<int16_t>(input.Word());
    const std::string text = input.Rest();

    ClearScratchDirectory();
    const int64_t claimed = std::max<int64_t>(0, static_cast<int64_t>(text.size()) + delta);
    // C.PCX claims more than the file has: it is the last entry.
    const BuiltArchive built = BuildArchive(
        {Entry("T.TXT", text, claimed, 1), Entry("P.PCX", TinyPicture(5, 3, 0xC7)),
         Entry("Q.PCX", TinyPicture(2, 2, 9)), Entry("C.PCX", TinyPicture(3, 3, 1), 9000)},
        kKey);
    Pc& pc = FreshPc();
    Archive archive;
    OpenArchive(pc, archive, built);
    ExportArticle(pc, archive, "T.TXT");

    const std::string& file = built.file_bytes;
    auto held_bytes = [&](int number) {
        const DirectoryRecord& record = archive.directory[number];
        const size_t begin = static_cast<size_t>(record.offset);
        const size_t held = std::min<size_t>(static_cast<size_t>(record.size), file.size() - begin);
        return file.substr(begin, held);
    };

    for (const std::string& name : ScratchFiles()) {
        if (name == kArchiveName || name == "T.TXT") continue;
        const int number = FindEntry(archive.directory, name);
        Check(number >= 2, "the export wrote a file the directory does not name");
        Check(ReadScratchFile(name) == held_bytes(number), "a picture copy is not its entry");
    }
    const std::string article = ReadScratchFile("T.TXT");
    std::string stored = held_bytes(1);
    for (char& c : stored) c = static_cast<char>(c ^ kKey);
    Check(article.size() <= stored.size(), "the article is longer than its entry");
    if (stored.find('\x01') == std::string::npos) {
        // Without markup the article is the entry behind the title line's CR and LF.
        const size_t cr = stored.find('\r');
        const std::string body =
            cr == std::string::npos ? "" : stored.substr(std::min(cr + 2, stored.size()));
        Check(article == body, "an article without markup is not its body");
    }
    Check(article == ExpectedArticleFile(held_bytes(1), stored, "T.TXT"),
          "the article is not the text stripped in memory");
    Check(archive.transfer_buffer.size() == kTransferSize, "the transfer buffer changed size");
    Check(ReadScratchFile(kArchiveName) == file, "the archive changed");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
