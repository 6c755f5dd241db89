#include "gfx/pcx_decode.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KARVONEL_PCX_AVX512 1
#endif

namespace karvonel {
namespace {

// One token: a plain byte is one pixel, a byte above C0h repeats the next (byte - C0h) times,
// stored with one fixed-size store and cut by where the next one goes.
inline void DecodeToken(const uint8_t*& in, uint8_t*& o) {
    const uint8_t byte = *in++;
    if (byte <= 0xC0) {
        *o++ = byte;
        return;
    }
    const uint8_t value = *in++;
    std::memset(o, value, kRunSlack);
    o += byte - 0xC0;
}

// The portable loop; the wide forms end with it too, on the tokens too near either end for
// a whole block.
const uint8_t* DecodePortable(const uint8_t* in, const uint8_t* in_end, uint8_t*& out,
                              const uint8_t* out_end) {
    uint8_t* o = out;
    // Tokens in batches while even a batch of the longest tokens (two bytes, 63 pixels each)
    // stays inside both limits of the loop below: the same steps with no test per token.
    constexpr int kBatch = 32;
    while (in_end - in > 2 * kBatch && out_end - o > kBatch * 64) {
        for (int i = 0; i < kBatch; ++i) DecodeToken(in, o);
    }
    while (in + 1 < in_end && out_end - o > static_cast<ptrdiff_t>(kRunSlack)) {
        DecodeToken(in, o);
    }
    out = o;
    return in;
}

#if defined(KARVONEL_PCX_AVX512)
#define KARVONEL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,popcnt")))

// The stream 64 bytes at a time, with no load whose address depends on a byte just loaded and
// no branch on a byte's kind, in two passes over a stretch of up to kChunk blocks.
//
// Which bytes start a token follows from the bytes above C0h alone: in a stretch of such
// bytes that starts a token, the first is a marker, the second its value, the third a marker
// again and so on; the byte after the stretch is a marker's value when the stretch is of odd
// length. So the markers are the bytes of each stretch at an even distance from its start,
// found for all stretches of a block at once with one addition (Markers). The first pass
// packs every token's value (the byte itself, or the one after a marker) into a dense token
// stream, and lists the runs longer than one pixel with their place in it and their count.
// The second pass stores each listed run together with the tokens of one pixel before it (as
// they stand in the token stream) in one store of 32 or 64 bytes, the run's value blended in
// behind them, cut by where the next store goes. Nothing the second pass loads was just
// stored, and nothing it waits for depends on the pixels it stores.

// The markers among the bytes above C0h (`high`, a bit a byte), when the first byte starts a
// token.
inline uint64_t Markers(uint64_t high) {
    constexpr uint64_t kEven = 0x5555555555555555u;
    const uint64_t starts = high & ~(high << 1);
    // The stretches that start at an odd position: adding a stretch's start clears it.
    const uint64_t odd = (high + (starts & kEven)) & high;
    const uint64_t even = high & ~odd;
    return (even & kEven) | (odd & ~kEven);
}

constexpr int kChunk = 8;
constexpr size_t kTokenBytes = kChunk * 64 + 64;
constexpr size_t kRunAtBytes = (kChunk * 32 + 32) * 2;
constexpr size_t kStage = kTokenBytes + kRunAtBytes + kChunk * 32 + 64;
constexpr uintptr_t kStageDistance = 2048;
// A block makes at most 32 runs of 63 pixels.
constexpr ptrdiff_t kBlockPixels = 32 * 63;
// The last store reaches 64 bytes past the last pixel.
constexpr ptrdiff_t kStoreReach = 64;

alignas(64) constexpr uint8_t kIota[64] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// `count` bytes from `from` to `to`, 64 at a time; up to 63 bytes more are stored.
KARVONEL_AVX512 inline void CopyTokens(uint8_t* to, const uint8_t* from, ptrdiff_t count) {
    _mm512_storeu_si512(to, _mm512_loadu_si512(from));
    // Gaps longer than a store between two runs are rare.
    for (ptrdiff_t done = 64; done < count; done += 64) {
        _mm512_storeu_si512(to + done, _mm512_loadu_si512(from + done));
    }
}

KARVONEL_AVX512 const uint8_t* DecodeAvx512(const uint8_t* in, const uint8_t* in_end, uint8_t*& out,
                                            const uint8_t* out_end) {
    const __m512i c0 = _mm512_set1_epi8(static_cast<char>(0xC0));
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i iota = _mm512_load_si512(kIota);
    // The token stream, the runs' places in it and their counts; each block stores 64 bytes
    // behind what it adds.
    //
    // They are placed anew for each stretch half a page away from the pixels in the page's
    // address bits: a load whose low address bits match those of a store still in flight
    // waits for that store.
    alignas(4096) uint8_t room[2 * 4096 + kStage];
    uint8_t* o = out;
    for (;;) {
        uint8_t* const stage =
            room + ((reinterpret_cast<uintptr_t>(o) + kStageDistance) & 4095 & ~uintptr_t{63});
        uint8_t* const tokens = stage;
        uint8_t* const run_at = stage + kTokenBytes;
        uint8_t* const run_count = stage + kTokenBytes + kRunAtBytes;
        // Each block needs the byte after it, the value of a marker that ends it.
        const ptrdiff_t left = in_end - in;
        const ptrdiff_t by_input = (left - 1) / 64;
        const ptrdiff_t by_output = (out_end - o - kStoreReach - 1) / kBlockPixels;
        const ptrdiff_t blocks = std::min<ptrdiff_t>({by_input, by_output, kChunk});
        // The input's last bytes, too few for a whole block and the byte after it, go in one
        // more block read only as far as they reach, when the output has room for it: the
        // bytes after them are not there, and one byte-by-byte pass over them (in every
        // buffer the stream is read into) would cost as much as all the blocks before.
        const bool last = blocks == by_input && blocks < kChunk && by_output > blocks && left > 1;
        const ptrdiff_t all_blocks = blocks + (last ? 1 : 0);
        if (all_blocks <= 0) break;

        int token_count = 0;
        int run_total = 0;
        // Set when the last byte of the block before was a marker: this block's first byte is
        // its value, already taken.
        uint64_t carry = 0;
        for (ptrdiff_t b = 0; b < all_blocks; ++b) {
            __m512i bytes;
            __m512i next;
            // The bytes that may start a token: in the last block, those before its last byte
            // (a token starting there may be a marker whose value is not in the input).
            uint64_t may_start = ~uint64_t{0};
            if (b < blocks) [[likely]] {
                bytes = _mm512_loadu_si512(in);
                next = _mm512_loadu_si512(in + 1);
            } else {
                const ptrdiff_t rest = in_end - in;  // 1 to 64
                const uint64_t there = rest == 64 ? ~uint64_t{0} : (uint64_t{1} << rest) - 1;
                may_start = there >> 1;
                // The bytes past the end read as zero, which starts no run.
                bytes = _mm512_maskz_loadu_epi8(there, in);
                next = _mm512_maskz_loadu_epi8(may_start, in + 1);
            }
            const uint64_t high = _mm512_cmpgt_epu8_mask(bytes, c0);
            // The markers both ways, whether the block's first byte is a value or not: only
            // the choice between them waits for the block before.
            const uint64_t if_value = Markers(high & ~uint64_t{1});
            const uint64_t if_token = Markers(high);
            const uint64_t carry_in = carry;
            const uint64_t choose = 0 - carry;
            const uint64_t markers = (if_value & choose) | (if_token & ~choose);
            const uint64_t starts = ~((markers << 1) | carry) & may_start;
            carry = markers >> 63;

            const __m512i values =
                _mm512_maskz_compress_epi8(starts, _mm512_mask_blend_epi8(markers, bytes, next));
            const __m512i counts =
                _mm512_maskz_compress_epi8(starts, _mm512_mask_sub_epi8(one, markers, bytes, c0));
            const uint64_t runs = _mm512_cmpgt_epu8_mask(counts, one);
            _mm512_storeu_si512(tokens + token_count, values);
            // The runs' places in the block (at most 32), widened to 16 bits by spreading them
            // over the even bytes.
            const __m512i at = _mm512_maskz_expand_epi8(0x5555555555555555u,
                                                        _mm512_maskz_compress_epi8(runs, iota));
            _mm512_storeu_si512(
                run_at + 2 * run_total,
                _mm512_add_epi16(at, _mm512_set1_epi16(static_cast<short>(token_count))));
            _mm512_storeu_si512(run_count + run_total, _mm512_maskz_compress_epi8(runs, counts));
            token_count += __builtin_popcountll(starts);
            run_total += __builtin_popcountll(runs);
            if (b < blocks) [[likely]] {
                in += 64;
            } else {
                // Up to the end of the last token: its own byte, and its value if a marker.
                // No token starts in the block when its only byte is a value already taken.
                uint64_t end = carry_in;
                if (starts != 0) {
                    const int final_start = 63 - __builtin_clzll(starts);
                    end = static_cast<uint64_t>(final_start) + 1 + ((markers >> final_start) & 1);
                }
                in += end;
                carry = 0;
            }
        }
        // A marker that ended the last block: its value byte is taken.
        in += carry;

        int taken = 0;  // the tokens before this one are stored
        for (int r = 0; r < run_total; ++r) {
            uint16_t at = 0;
            std::memcpy(&at, run_at + 2 * r, sizeof at);
            const int gap = at - taken;
            const int count = run_count[r];
            const __m512i value = _mm512_set1_epi8(static_cast<char>(tokens[at]));
            // The one-pixel tokens before the run, then the run: mostly no more than one store
            // holds, so both go in one; the stores are what this loop waits for, and most are
            // short enough for a half-width one, which costs half and crosses a cache line
            // half as often.
            if (gap + count <= 32) {
                // The value's lower half (the masked form of the extraction, as GCC 12 warns
                // of the plain one's undefined upper half).
                const __m256i value_256 = _mm512_maskz_extracti64x4_epi64(0xF, value, 0);
                const __m256i before =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tokens + taken));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(o),
                                    _mm256_mask_blend_epi8(~uint32_t{0} << gap, before, value_256));
            } else if (gap + count <= 64) {
                const __m512i before = _mm512_loadu_si512(tokens + taken);
                _mm512_storeu_si512(o, _mm512_mask_blend_epi8(~uint64_t{0} << gap, before, value));
            } else {
                CopyTokens(o, tokens + taken, gap);
                _mm512_storeu_si512(o + gap, value);
            }
            o += gap + count;
            taken = at + 1;
        }
        CopyTokens(o, tokens + taken, token_count - taken);
        o += token_count - taken;
    }
    out = o;
    return DecodePortable(in, in_end, out, out_end);
}

bool HasAvx512() {
    static const bool has =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("popcnt");
    return has;
}
#endif

RunDecoder BestRunDecoder() {
#if defined(KARVONEL_PCX_AVX512)
    if (HasAvx512()) return RunDecoder::kAvx512;
#endif
    return RunDecoder::kPortable;
}

RunDecoder& ChosenRunDecoder() {
    static RunDecoder chosen = BestRunDecoder();
    return chosen;
}

}  // namespace

bool RunDecoderSupported(RunDecoder decoder) {
    switch (decoder) {
        case RunDecoder::kPortable: return true;
        case RunDecoder::kAvx512:
#if defined(KARVONEL_PCX_AVX512)
            return HasAvx512();
#else
            return false;
#endif
    }
    return false;
}

RunDecoder ActiveRunDecoder() { return ChosenRunDecoder(); }

void SetActiveRunDecoder(RunDecoder decoder) {
    if (RunDecoderSupported(decoder)) ChosenRunDecoder() = decoder;
}

const uint8_t* DecodeFarFromTheEnd(RunDecoder decoder, const uint8_t* in, const uint8_t* in_end,
                                   uint8_t*& out, const uint8_t* out_end) {
#if defined(KARVONEL_PCX_AVX512)
    if (decoder == RunDecoder::kAvx512 && HasAvx512())
        return DecodeAvx512(in, in_end, out, out_end);
#else
    (void)decoder;
#endif
    return DecodePortable(in, in_end, out, out_end);
}

}  // namespace karvonel
