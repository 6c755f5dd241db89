// The markup reader through the archive's 20000-byte window against the same reader over the
// entry's bytes held in memory: both readings (the layout's pages and the export's stripped
// text) give the same tokens, whatever the bytes and wherever the window's edges fall.
//
// Input: a byte for the filler before the fuzzed text (its length in steps of 157 bytes, so
// that the text lands on either side of the window edges at 20000 and 40000), a byte for how
// often the text is repeated (1 to 16), a 16-bit difference of the claimed size from the real
// one (signed), then the text (unscrambled; the harness scrambles it). The entry stands
// between two others, so that a window reaches into their bytes on both sides.
// Checks: the token streams are equal, text runs joined where a window edge or a run limit
// cut them; the walk through the window never reads past the bytes the file holds of the
// entry (a text token's bytes are the entry's); the archive does not change.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "archive/page_markup.h"
#include "fuzz/fuzz_support.h"

namespace karvonel::fuzz {
namespace {

constexpr uint8_t kKey = 0x5A;

struct Token {
    MarkupKind kind;
    int32_t page, row, column;
    uint8_t ink;
    bool closed;
    uint16_t link_page;
    std::string text;
    std::string name;
    bool operator==(const Token&) const = default;
};

// The tokens of a walk, each text run joined to the one before it when nothing but an edge
// lies between them (the same ink, and for the pages the same row, one column on).
std::vector<Token> Collect(PageMarkupReader& reader, MarkupReading reading) {
    std::vector<Token> tokens;
    for (;;) {
        const MarkupToken& t = reader.Next();
        // Only the fields the token's kind gives; the others keep whatever came before.
        const bool has_text = t.kind == MarkupKind::kTitle || t.kind == MarkupKind::kText;
        const bool has_name = t.kind == MarkupKind::kLinkStart || t.kind == MarkupKind::kPicture;
        Token token{t.kind,
                    t.page,
                    t.row,
                    t.column,
                    t.ink,
                    has_name && t.closed,
                    t.kind == MarkupKind::kLinkStart ? t.link_page : uint16_t{0},
                    has_text ? std::string(t.text) : std::string(),
                    has_name ? std::string(t.name) : std::string()};
        if (t.kind == MarkupKind::kText && !tokens.empty()) {
            Token& last = tokens.back();
            const bool follows =
                last.kind == MarkupKind::kText && last.ink == token.ink &&
                (reading == MarkupReading::kStripped ||
                 (last.page == token.page && last.row == token.row &&
                  last.column + static_cast<int32_t>(last.text.size()) == token.column));
            if (follows) {
                last.text += token.text;
                continue;
            }
        }
        tokens.push_back(std::move(token));
        if (t.kind == MarkupKind::kEnd) break;
        Check(tokens.size() < 4'000'000, "the walk does not end");
    }
    return tokens;
}

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const size_t filler = size_t{input.Byte()} * 157;
    const int repeats = input.Byte() % 16 + 1;
    const int16_t delta = static_cast<int16_t>(input.Word());
    const std::string piece = input.Rest();

    std::string text;
    if (filler > 0) text = "A title line\r\n";
    static constexpr char kLine[] = "filler text of the page\r\n";
    while (text.size() < filler) text += kLine;
    text.resize(filler);
    for (int i = 0; i < repeats; ++i) text += piece;

    ClearScratchDirectory();
    const int64_t claimed = std::max<int64_t>(0, static_cast<int64_t>(text.size()) + delta);
    const BuiltArchive built = BuildArchive(
        {Entry("A.TXT", std::string(30000, 'a'), -1, 1), Entry("T.TXT", text, claimed, 1),
         Entry("Z.TXT", std::string(25000, '\x01'), -1, 1)},
        kKey);
    Pc& pc = FreshPc();
    Archive archive;
    OpenArchive(pc, archive, built);
    const DirectoryRecord& record = archive.directory[2];
    const size_t held = static_cast<size_t>(std::min<int64_t>(
        record.size, static_cast<int64_t>(built.file_bytes.size()) - record.offset));
    std::string in_memory = built.file_bytes.substr(static_cast<size_t>(record.offset), held);
    for (char& c : in_memory) c = static_cast<char>(c ^ kKey);

    for (const MarkupReading reading : {MarkupReading::kPages, MarkupReading::kStripped}) {
        ReadingPosition position;
        PageMarkupReader windowed(archive, 2, position, reading);
        const std::vector<Token> through_window = Collect(windowed, reading);
        PageMarkupReader whole(in_memory, reading);
        const std::vector<Token> from_memory = Collect(whole, reading);
        if (through_window != from_memory) {
            // The first token that differs, for whoever replays the input.
            size_t k = 0;
            while (k < through_window.size() && k < from_memory.size() &&
                   through_window[k] == from_memory[k])
                ++k;
            auto show = [](const std::vector<Token>& tokens, size_t k) {
                if (k >= tokens.size()) return std::fprintf(stderr, "  (none)\n");
                const Token& t = tokens[k];
                return std::fprintf(
                    stderr, "  kind %d page %d row %d column %d ink %d text %zu bytes\n",
                    static_cast<int>(t.kind), t.page, t.row, t.column, t.ink, t.text.size());
            };
            std::fprintf(stderr, "token %zu of %zu / %zu, %s reading: window, memory:\n", k,
                         through_window.size(), from_memory.size(),
                         reading == MarkupReading::kPages ? "pages" : "stripped");
            show(through_window, k);
            show(from_memory, k);
            Fail("the walk through the window reads other tokens");
        }
        size_t text_bytes = 0;
        for (const Token& token : through_window) {
            if (token.kind == MarkupKind::kText || token.kind == MarkupKind::kTitle)
                text_bytes += token.text.size();
        }
        Check(text_bytes <= held, "the walk read more text than the entry holds");
    }
    Check(ReadScratchFile(kArchiveName) == built.file_bytes, "the archive changed");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
