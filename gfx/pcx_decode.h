// The inner loop of the full-screen picture decoder, in every form a processor may run.
// Internal to the picture code; the tests reach each form through it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace karvonel {

// The forms of the loop: the portable one everywhere, a wide one where the processor has the
// instructions for it (asked at run time; the program is built for the baseline).
enum class RunDecoder {
    kPortable,
    kAvx512,  // AVX-512 with byte compress (VBMI2), byte compares (BW) and its 256-bit forms (VL)
};

// Whether this processor runs `decoder` (the portable form always).
bool RunDecoderSupported(RunDecoder decoder);
// The form the full-screen decoder uses: the fastest one supported, unless set otherwise.
RunDecoder ActiveRunDecoder();
// Chooses the form (one that is supported); for comparing the forms on whole pictures.
void SetActiveRunDecoder(RunDecoder decoder);

// Room the output needs behind the last pixel the loop may write: every run is stored with
// one fixed-size store of its longest length and cut to its real length afterwards.
constexpr size_t kRunSlack = 64;

// Decodes tokens of the stream from `in` into `out`: a byte above C0h repeats the next byte
// (byte - C0h) times, every other byte is one pixel. Goes on while the marker's value byte
// of every token is before `in_end` and while the output is more than kRunSlack pixels from
// `out_end`, so that no run is cut or reaches the end; stores nothing at or past `out_end`.
// Returns where it stopped, between two tokens, and moves `out` past the pixels written.
// Every form stops at the same place with the same pixels.
const uint8_t* DecodeFarFromTheEnd(RunDecoder decoder, const uint8_t* in, const uint8_t* in_end,
                                   uint8_t*& out, const uint8_t* out_end);

}  // namespace karvonel
