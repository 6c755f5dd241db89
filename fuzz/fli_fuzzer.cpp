// PlayIntro on any archive start: the file header, the frame reads with their sizes, every
// chunk decoder, the skipped byte of the 31st frame, the passes and the stop requests.
//
// Input: the archive's first bytes as they are, except that the frame delay is kept to at
// most 2 retraces (the delay only costs time, and a delay of 65535 retraces per frame
// would spend the fuzzer's time waiting). Two reserved bytes of the file header choose the
// repetition (byte 126) and the user (byte 127: nobody, Esc, Space or a mouse button).
// Checks: the frame buffer goes back to the heap, no pass shows more frames than the
// header counts, the intro flag is left alone exactly when no pass got past the header,
// and no file is written or changed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/fuzz_support.h"
#include "intro/fli_player.h"
#include "pc/bios.h"
#include "pc/exit.h"

namespace karvonel::fuzz {
namespace {

void Run(std::span<const uint8_t> data) {
    std::string file(reinterpret_cast<const char*>(data.data()), data.size());
    if (file.size() > 17) {
        file[16] = static_cast<char>(static_cast<uint8_t>(file[16]) % 3);
        file[17] = 0;
    }
    const uint8_t repeat_choice = file.size() > 126 ? static_cast<uint8_t>(file[126]) : 0;
    const uint8_t user = file.size() > 127 ? static_cast<uint8_t>(file[127]) % 4 : 0;
    const int16_t repeat = static_cast<int16_t>(static_cast<int8_t>(repeat_choice) % 4);

    ClearScratchDirectory();
    WriteScratchFile(kArchiveName, file);
    Pc& pc = FreshPc();
    pc.heap.largest_free = 200000;
    std::vector<KeyStroke> keys;
    if (user == 1) keys.push_back(KeyStroke{27, 0x01});
    if (user == 2) keys.push_back(KeyStroke{' ', 0x39});
    FuzzHost host(keys);
    if (user == 3) host.PressButtonAfterKeys();
    pc.host = &host;
    BiosSetMode(pc, VideoMode::kGraphics320x200);
    Console console;
    Pointer pointer;
    pointer.mouse_present = true;
    uint8_t flag = 7;
    IntroRun run;
    bool ended_by_host = false;
    try {
        run = PlayIntro(pc, console, pointer, kArchiveName, 27, repeat, flag);
    } catch (const ProgramExit& exit) {
        Check(exit.code == FuzzHost::kExhaustedStatus, "the intro ended the program");
        ended_by_host = true;
    }
    pc.host = nullptr;

    // The run the host ends is a program that ends: what it held does not go back.
    if (!ended_by_host) {
        Check(pc.heap.largest_free == 200000, "the frame buffer did not go back to the heap");
        const uint16_t frames = file.size() >= 8
                                    ? static_cast<uint16_t>(static_cast<uint8_t>(file[6]) |
                                                            (static_cast<uint8_t>(file[7]) << 8))
                                    : 0;
        const size_t most_passes = static_cast<size_t>(std::max(1, std::abs(int{repeat})));
        Check(run.passes.size() <= most_passes, "more passes than the repeat count");
        for (const IntroPass& pass : run.passes) {
            Check(pass.frames_shown <= frames, "a pass showed more frames than the file has");
            Check(pass.reached_end == (pass.frames_shown == frames), "reached_end is wrong");
        }
        if (run.passes.empty()) {
            Check(flag == 7, "the intro flag changed although nothing played");
        } else {
            Check(flag == (run.passes.back().reached_end ? 1 : 0), "the intro flag is wrong");
        }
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
