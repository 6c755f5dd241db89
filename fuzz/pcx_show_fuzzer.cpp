// ShowPicture on any entry: the full-screen decoder, the palette behind it and the wait with
// its F2 copy.
//
// Input: granularity choice, a leading entry's length, the claimed size's difference from
// the real one (16 bits, signed), whether to wait and press F2, then the picture's bytes.
// Checks: the screen holds exactly what the format's own decoder makes of the stream, rows
// of 640 from the top; the DAC holds the entry's last 768 bytes at 6 bits; the F2 copy is
// the entry's bytes as far as the file holds them; nothing else is written.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "gfx/pcx.h"
#include "gfx/pcx_format.h"
#include "pc/exit.h"
#include "pc/keys.h"
#include "viewer/picture_wait.h"

namespace karvonel::fuzz {
namespace {

constexpr uint8_t kGranularities[] = {64, 16, 4, 1};
constexpr uint32_t kScreenBytes = uint32_t{kScreenWidth} * kScreenHeight;

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const uint8_t granularity = kGranularities[input.Byte() % 4];
    const size_t lead = input.Byte() % 8;
    const int16_t delta = static_cast<int16_t>(input.Word());
    const uint8_t mode = input.Byte();
    const bool wait = (mode & 1) != 0;
    const std::string lead_bytes = input.Bytes(lead);
    const std::string picture = input.Rest();

    ClearScratchDirectory();
    const int64_t claimed =
        std::max<int64_t>(0, int64_t{static_cast<int64_t>(picture.size())} + delta);
    BuiltArchive built = BuildArchive(
        {Entry("LEAD.BIN", lead_bytes), Entry("P.PCX", picture, claimed), Entry("Z.BIN", "zz")},
        0xC3);

    Pc* pc = &FreshPc();
    pc->video.granularity_kb = granularity;
    std::vector<KeyStroke> keys;
    if (wait) keys.push_back(KeyStroke{0, scan::kF2});  // F2 answers the picture and copies it
    FuzzHost host(keys);
    pc->host = &host;
    Archive archive;
    OpenArchive(*pc, archive, built);
    Screen screen;
    EnterGraphicsMode(*pc, screen);
    FillVideoMemory(*pc);
    Console console;
    Pointer pointer;
    try {
        ShowPicture(*pc, screen, console, pointer, archive, "p.pcx", wait);
    } catch (const ProgramExit&) {
        Fail("the picture wait did not take its key");
    }
    pc->host = nullptr;

    const DirectoryRecord& record = archive.directory[2];
    // What the file really holds of the entry.
    const std::string& file = built.file_bytes;
    const size_t begin = static_cast<size_t>(record.offset);
    const size_t held = std::min<size_t>(static_cast<size_t>(record.size), file.size() - begin);
    const std::span<const uint8_t> entry(reinterpret_cast<const uint8_t*>(file.data()) + begin,
                                         held);

    // The stream runs from behind the header to the palette marker the directory size gives.
    std::span<const uint8_t> stream;
    if (record.size > static_cast<int32_t>(kPcxHeaderSize + kPcxPaletteTrailer) &&
        held > kPcxHeaderSize) {
        const size_t stream_size =
            static_cast<size_t>(record.size) - kPcxHeaderSize - kPcxPaletteTrailer;
        stream = entry.subspan(kPcxHeaderSize, std::min(stream_size, held - kPcxHeaderSize));
    }
    const PcxDecodeResult decoded = DecodePcxStream(stream, kScreenWidth, kScreenHeight);
    Check(decoded.pixels_decoded <= kScreenBytes, "more pixels than the screen holds");
    static std::vector<uint8_t> expected;
    expected = VideoPattern();
    std::copy_n(decoded.pixels.begin(), decoded.pixels_decoded, expected.begin());
    Check(std::equal(expected.begin(), expected.end(), pc->video.memory.begin()),
          "the screen differs from the decoded stream");

    for (int index = 0; index < 256; ++index) {
        for (int c = 0; c < 3; ++c) {
            uint8_t component = 0;
            if (record.size >= static_cast<int32_t>(kPcxPaletteSize)) {
                const size_t at = static_cast<size_t>(record.size) - kPcxPaletteSize +
                                  static_cast<size_t>(index) * 3 + static_cast<size_t>(c);
                if (at < held) component = entry[at];
            }
            Check(
                pc->video.dac[static_cast<size_t>(index)][static_cast<size_t>(c)] == component >> 2,
                "the palette differs from the entry's last 768 bytes");
        }
    }

    std::vector<std::string> expected_files = {kArchiveName};
    if (wait) expected_files.push_back("P.PCX");
    Check(ScratchFiles() == expected_files, "files other than the picture's copy were written");
    if (wait) {
        Check(ReadScratchFile("P.PCX") ==
                  std::string(reinterpret_cast<const char*>(entry.data()), held),
              "the F2 copy is not the entry's bytes");
    }
    Check(ReadScratchFile(kArchiveName) == file, "the archive changed");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
