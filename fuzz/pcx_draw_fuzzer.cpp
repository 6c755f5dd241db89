// DrawPicture on any entry at any position: the positioned decoder with its odd-width pad
// bytes, the start shift of the picture cursor and the bank steps.
//
// Input: granularity choice, a leading entry's length, the claimed size's difference from
// the real one (16 bits, signed), x and y (16 bits each), then the picture's bytes.
// Checks: every pixel the format's own decoder makes of the stream lands at
// (y * 640 + x) + (y * 640 + x) / 65535 + row * 640 + column while that is on the screen,
// no other byte of the video memory changes, and the palette and the archive stay as they
// were.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "gfx/pcx.h"
#include "gfx/pcx_format.h"

namespace karvonel::fuzz {
namespace {

constexpr uint8_t kGranularities[] = {64, 16, 4, 1};
constexpr uint32_t kScreenBytes = uint32_t{kScreenWidth} * kScreenHeight;

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const uint8_t granularity = kGranularities[input.Byte() % 4];
    const size_t lead = input.Byte() % 8;
    const int16_t delta = static_cast<int16_t>(input.Word());
    const uint16_t x = input.Word();
    const uint16_t y = input.Word();
    const std::string lead_bytes = input.Bytes(lead);
    const std::string picture = input.Rest();

    ClearScratchDirectory();
    const int64_t claimed = std::max<int64_t>(0, static_cast<int64_t>(picture.size()) + delta);
    BuiltArchive built = BuildArchive(
        {Entry("LEAD.BIN", lead_bytes), Entry("P.PCX", picture, claimed), Entry("Z.BIN", "zz")},
        0xC3);

    Pc& pc = FreshPc();
    pc.video.granularity_kb = granularity;
    Archive archive;
    OpenArchive(pc, archive, built);
    Screen screen;
    EnterGraphicsMode(pc, screen);
    FillVideoMemory(pc);
    for (size_t i = 0; i < pc.video.dac.size(); ++i) pc.video.dac[i] = {1, 2, 3};
    DrawPicture(pc, screen, archive, "P.PCX", x, y);

    const DirectoryRecord& record = archive.directory[2];
    const std::string& file = built.file_bytes;
    const size_t begin = static_cast<size_t>(record.offset);
    const size_t held = std::min<size_t>(static_cast<size_t>(record.size), file.size() - begin);
    const std::span<const uint8_t> entry(reinterpret_cast<const uint8_t*>(file.data()) + begin,
                                         held);

    static std::vector<uint8_t> expected;
    expected = VideoPattern();
    // The header as the file holds it at the entry's start; a short entry draws nothing.
    const std::optional<PcxInfo> header =
        record.size >= static_cast<int32_t>(kPcxHeaderSize) ? ReadPcxHeader(entry) : std::nullopt;
    const uint32_t start = uint32_t{y} * kScreenWidth + x;
    const uint32_t first = start + start / 65535;
    if (header && header->Width() >= 1 && header->Width() <= kScreenWidth &&
        header->Height() >= 1 && first < kScreenBytes) {
        std::span<const uint8_t> stream;
        if (record.size > static_cast<int32_t>(kPcxHeaderSize + kPcxPaletteTrailer)) {
            const size_t stream_size =
                static_cast<size_t>(record.size) - kPcxHeaderSize - kPcxPaletteTrailer;
            stream = entry.subspan(kPcxHeaderSize, std::min(stream_size, held - kPcxHeaderSize));
        }
        const int width = header->Width();
        const PcxDecodeResult decoded = DecodePcxStream(stream, width, header->Height());
        for (size_t i = 0; i < decoded.pixels_decoded; ++i) {
            const uint64_t address = first + (i / static_cast<size_t>(width)) * kScreenWidth +
                                     i % static_cast<size_t>(width);
            if (address >= kScreenBytes) break;
            expected[static_cast<size_t>(address)] = decoded.pixels[i];
        }
    }
    Check(std::equal(expected.begin(), expected.end(), pc.video.memory.begin()),
          "the screen differs from the decoded picture at its place");
    for (const auto& entry_rgb : pc.video.dac) {
        Check(entry_rgb[0] == 1 && entry_rgb[1] == 2 && entry_rgb[2] == 3,
              "a positioned picture changed the palette");
    }
    Check(ScratchFiles() == std::vector<std::string>{kArchiveName}, "a file was written");
    Check(ReadScratchFile(kArchiveName) == file, "the archive changed");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
