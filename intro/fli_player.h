// The intro animation: an Autodesk Animator FLI file (320x200, 256 colours) at the start of
// the archive, played in mode 13h straight into the frame and the DAC, paced by the vertical
// retrace, and cut short by a key or a mouse button.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "archive/fli_format.h"
#include "console/console.h"
#include "input/mouse.h"
#include "pc/dos_files.h"
#include "pc/pc.h"

namespace karvonel {

// What a chunk decoder did with the bytes from its chunk header on.
struct ChunkResult {
    // Bytes read, the 6-byte chunk header included: the next chunk starts here.
    size_t consumed = 0;
    // False when the chunk's data ended early; the packet that did not fit is not applied,
    // and nothing more of the frame is decoded.
    bool complete = false;
};

// The decoders. Each steps over the chunk header, reads the chunk's data and writes the
// palette (through the DAC ports) or the mode-13h frame. Pixels that would land outside the
// 64000 bytes of the frame are dropped.
ChunkResult DecodeColourMap(Pc& pc, std::span<const uint8_t> chunk);
ChunkResult DecodeDeltaLines(Pc& pc, std::span<const uint8_t> chunk);
ChunkResult DecodeBlack(Pc& pc, std::span<const uint8_t> chunk);
ChunkResult DecodeByteRun(Pc& pc, std::span<const uint8_t> chunk);
ChunkResult DecodeCopy(Pc& pc, std::span<const uint8_t> chunk);

// Decodes up to `chunks` chunks of one frame's data; `frame_counter` is the player's count of
// frames shown after the first. Returns the read position where decoding ended. A chunk of
// a type the player does not know ends the frame.
size_t DecodeFrameChunks(Pc& pc, std::span<const uint8_t> data, uint16_t chunks,
                         uint16_t frame_counter);

// The player's state for one call of PlayIntro.
struct IntroPlayer {
    std::optional<DosFile> file;  // the player's own handle on the archive, per pass
    std::array<uint8_t, kFliFileHeaderSize> file_header{};
    std::array<uint8_t, kFliFrameHeaderSize> frame_header{};
    // Taken from the heap at the start of each pass and given back at its end.
    std::vector<uint8_t> frame_buffer;
    size_t frame_bytes = 0;    // bytes of the current frame's data that were read
    size_t read_position = 0;  // within the frame buffer, 0 at the first chunk header
    uint64_t file_position = 0;
    uint16_t pass_counter = 0;
    uint16_t frame_counter = 0;  // frames shown in this pass after the first
};

// Frames per pass and the delay after each frame in vertical retraces, from the file header.
uint16_t FliFrameCount(const IntroPlayer& player);
uint16_t FliSpeed(const IntroPlayer& player);

// Opens `file_name` at byte 0, takes the frame buffer and reads the file header. False, with
// everything given back, when the file does not open, the buffer is not free, the header is
// short or its magic is not 0xAF11.
bool BeginIntroPass(Pc& pc, IntroPlayer& player, std::string_view file_name);
// Gives the frame buffer back and closes the file.
void EndIntroPass(Pc& pc, IntroPlayer& player);

// Reads the next frame into the frame buffer, decodes it onto the screen and the palette and
// waits out the frame delay. False when the file ends before the frame's header: nothing was
// shown and the pass is over.
bool PlayFrame(Pc& pc, IntroPlayer& player);
// Waits `speed` vertical retraces: each time until the retrace bit is set, then until it is
// clear again.
void WaitFrameDelay(Pc& pc, uint16_t speed);

// A stop request of the user, and what it was made with.
struct StopRequest {
    bool requested = false;
    bool button = false;    // a mouse button was down
    bool key_read = false;  // a key was waiting and has been consumed
    uint8_t key = 0;        // its first byte: the character code, 0 for an extended key
};
StopRequest PollStopRequest(Pc& pc, Console& console, const Pointer& pointer);
// True when the user asks to stop: a mouse button held down (right, then left) or a waiting
// key. A waiting key is consumed whole, both bytes of an extended key, even when a button
// already decided the answer.
bool AbortRequested(Pc& pc, Console& console, const Pointer& pointer);

// What one pass of PlayIntro showed.
struct IntroPass {
    uint16_t frames_shown = 0;
    bool reached_end = false;  // every frame of the file was shown
};
// What one call of PlayIntro showed: one entry per pass that got past the file header.
struct IntroRun {
    std::vector<IntroPass> passes;
};

// Plays the animation `file_name`, |repeat_count| passes (0 plays one). Sets `intro_flag` to
// 1 when the last pass showed every frame and to 0 when it was cut short; leaves it alone
// when the file cannot be opened or is no FLI. A pass cut short by `stop_key` or by a mouse
// button ends the repetition; one cut short by any other key goes on with the next pass.
IntroRun PlayIntro(Pc& pc, Console& console, const Pointer& pointer, std::string_view file_name,
                   uint8_t stop_key, int16_t repeat_count, uint8_t& intro_flag);

}  // namespace karvonel
