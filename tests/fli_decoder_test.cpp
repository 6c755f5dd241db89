// The FLI chunk decoders on hand-built bytes: what each writes and how many bytes it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "intro/fli_player.h"
#include "pc/pc.h"

namespace karvonel {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kScreenFill = 0x55;
constexpr uint8_t kDacFill = 7;

// A PC whose mode-13h frame and DAC hold known values, so every write shows.
std::unique_ptr<Pc> FreshPc() {
    auto pc = std::make_unique<Pc>();
    pc->video.frame13.fill(kScreenFill);
    for (auto& entry : pc->video.dac) entry = {kDacFill, kDacFill, kDacFill};
    return pc;
}

// The text memory lies right behind the mode-13h frame in the PC: a decoder that writes past
// the frame's end would show there first.
void ExpectNothingBehindTheFrame(const Pc& pc) {
    EXPECT_EQ(std::count(pc.video.text.begin(), pc.video.text.end(), uint8_t{0}),
              static_cast<std::ptrdiff_t>(pc.video.text.size()));
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// A chunk header: the size field (the decoders never read it) and the type.
Bytes ChunkHeader(uint32_t size, uint16_t type) {
    return {static_cast<uint8_t>(size),       static_cast<uint8_t>(size >> 8),
            static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24),
            static_cast<uint8_t>(type),       static_cast<uint8_t>(type >> 8)};
}

size_t At(int x, int y) { return static_cast<size_t>(y) * kMode13Width + x; }

TEST(FliColourMapTest, TwoPacketsSetTheirEntriesOnly) {
    Bytes chunk = ChunkHeader(36, 11);
    Append(chunk, {2, 0});  // two packets
    // skip 10, change 5: entries 10 to 14
    Append(chunk, {10, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 63});
    // skip 20 from index 15, change 3: entries 35 to 37
    Append(chunk, {20, 3, 21, 22, 23, 24, 25, 26, 0, 62, 63});
    auto pc = FreshPc();
    ChunkResult result = DecodeColourMap(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, 36u);
    const auto& dac = pc->video.dac;
    EXPECT_EQ(dac[10], (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(dac[14], (std::array<uint8_t, 3>{13, 14, 63}));
    EXPECT_EQ(dac[35], (std::array<uint8_t, 3>{21, 22, 23}));
    EXPECT_EQ(dac[37], (std::array<uint8_t, 3>{0, 62, 63}));
    for (int i : {0, 9, 15, 34, 38, 255}) {
        EXPECT_EQ(dac[i], (std::array<uint8_t, 3>{kDacFill, kDacFill, kDacFill})) << i;
    }
    EXPECT_EQ(pc->video.frame13[0], kScreenFill);
}

TEST(FliColourMapTest, ChangeCountZeroMeans256) {
    Bytes chunk = ChunkHeader(6 + 2 + 2 + 768, 11);
    Append(chunk, {1, 0, 0, 0});  // one packet: skip 0, change 0 = all 256
    for (int i = 0; i < 256; ++i) {
        Append(chunk, {static_cast<uint8_t>(i & 63), static_cast<uint8_t>(63 - (i & 63)), 33});
    }
    auto pc = FreshPc();
    ChunkResult result = DecodeColourMap(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, 6u + 2 + 2 + 768);
    EXPECT_EQ(pc->video.dac[0], (std::array<uint8_t, 3>{0, 63, 33}));
    EXPECT_EQ(pc->video.dac[255], (std::array<uint8_t, 3>{63, 0, 33}));
}

TEST(FliColourMapTest, PacketCutShortIsNotApplied) {
    Bytes chunk = ChunkHeader(99, 11);
    Append(chunk, {2, 0, 0, 1, 10, 11, 12});  // packet 1: entry 0
    Append(chunk, {0, 2, 20, 21, 22, 23});    // packet 2 wants 6 bytes, 4 are there
    auto pc = FreshPc();
    ChunkResult result = DecodeColourMap(*pc, chunk);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.consumed, 6u + 2 + 5);  // stops in front of the packet that did not fit
    EXPECT_EQ(pc->video.dac[0], (std::array<uint8_t, 3>{10, 11, 12}));
    EXPECT_EQ(pc->video.dac[1], (std::array<uint8_t, 3>{kDacFill, kDacFill, kDacFill}));
}

TEST(FliDeltaLinesTest, LiteralAndRepeatPackets) {
    Bytes chunk = ChunkHeader(0, 12);
    Append(chunk, {2, 0, 3, 0});  // first line 2, three lines
    // line 2: two packets: skip 3, two literals; skip 1, repeat 9 three times
    Append(chunk, {2, 3, 2, 0xA1, 0xA2, 1, static_cast<uint8_t>(-3), 0x09});
    Append(chunk, {0});  // line 3: no packets
    // line 4: skip 255 then 100 more, one literal
    Append(chunk, {2, 255, 0, 100, 1, 0xB0});
    auto pc = FreshPc();
    ChunkResult result = DecodeDeltaLines(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, chunk.size());
    const auto& f = pc->video.frame13;
    EXPECT_EQ(f[At(2, 2)], kScreenFill);
    EXPECT_EQ(f[At(3, 2)], 0xA1);
    EXPECT_EQ(f[At(4, 2)], 0xA2);
    EXPECT_EQ(f[At(5, 2)], kScreenFill);
    EXPECT_EQ(f[At(6, 2)], 0x09);
    EXPECT_EQ(f[At(8, 2)], 0x09);
    EXPECT_EQ(f[At(9, 2)], kScreenFill);
    EXPECT_EQ(f[At(255, 4)], kScreenFill);
    // 255 + 100 pixels in: the output runs on linearly into the next line.
    EXPECT_EQ(f[At(35, 5)], 0xB0);
    EXPECT_EQ(std::count(f.begin(), f.end(), kScreenFill), kMode13Size - 6);
}

TEST(FliDeltaLinesTest, PixelsBeyondTheScreenAreDroppedAndTheChunkStillParses) {
    Bytes chunk = ChunkHeader(0, 12);
    Append(chunk, {199, 0, 3, 0});  // lines 199, 200 and 201: two of them below the screen
    // line 199: skip 250, repeat 7 a hundred times (70 fit in the line, 30 fall off)
    Append(chunk, {1, 250, static_cast<uint8_t>(-100), 7});
    Append(chunk, {1, 0, 3, 1, 2, 3});                     // line 200
    Append(chunk, {1, 0, static_cast<uint8_t>(-128), 4});  // line 201
    auto pc = FreshPc();
    ChunkResult result = DecodeDeltaLines(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, chunk.size());
    const auto& f = pc->video.frame13;
    EXPECT_EQ(f[At(249, 199)], kScreenFill);
    EXPECT_EQ(f[At(250, 199)], 7);
    EXPECT_EQ(f[At(319, 199)], 7);
    EXPECT_EQ(std::count(f.begin(), f.end(), uint8_t{7}), 70);
    EXPECT_EQ(std::count(f.begin(), f.end(), kScreenFill), kMode13Size - 70);
    ExpectNothingBehindTheFrame(*pc);
}

TEST(FliDeltaLinesTest, DataEndingInsideALineStopsThere) {
    Bytes chunk = ChunkHeader(0, 12);
    Append(chunk, {0, 0, 0xFF, 0xFF});                   // 65535 lines promised
    Append(chunk, {1, 0, static_cast<uint8_t>(-4), 3});  // line 0
    Append(chunk, {2, 0, 2, 5, 6, 0, 5});  // line 1: the second packet lacks its bytes
    auto pc = FreshPc();
    ChunkResult result = DecodeDeltaLines(*pc, chunk);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.consumed, chunk.size() - 2);
    EXPECT_EQ(pc->video.frame13[At(3, 0)], 3);
    EXPECT_EQ(pc->video.frame13[At(1, 1)], 6);
    EXPECT_EQ(pc->video.frame13[At(2, 1)], kScreenFill);
}

TEST(FliDeltaLinesTest, ZeroLinesTouchNothing) {
    Bytes chunk = ChunkHeader(10, 12);
    Append(chunk, {5, 0, 0, 0});
    auto pc = FreshPc();
    ChunkResult result = DecodeDeltaLines(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, 10u);
    EXPECT_EQ(std::count(pc->video.frame13.begin(), pc->video.frame13.end(), kScreenFill),
              kMode13Size);
}

// The plainest reading of a delta chunk, byte by byte with every test, to hold the decoder
// to: the pixels it leaves and the bytes it takes.
ChunkResult ReferenceDeltaLines(std::array<uint8_t, kMode13Size>& frame, const Bytes& chunk) {
    size_t at = 6;
    auto has = [&](size_t n) { return chunk.size() >= at && chunk.size() - at >= n; };
    if (!has(4)) return {std::min(at, chunk.size()), false};
    const uint32_t first = chunk[6] | (chunk[7] << 8);
    const uint32_t count = chunk[8] | (chunk[9] << 8);
    at = 10;
    for (uint32_t line = first; line < first + count; ++line) {
        if (!has(1)) return {at, false};
        size_t out = static_cast<size_t>(line) * kMode13Width;
        const int packets = chunk[at++];
        for (int p = 0; p < packets; ++p) {
            if (!has(2)) return {at, false};
            const int skip = chunk[at];
            const int size = static_cast<int8_t>(chunk[at + 1]);
            if (!has(2 + (size > 0 ? static_cast<size_t>(size) : 1))) return {at, false};
            at += 2;
            out += static_cast<size_t>(skip);
            for (int i = 0; i < std::abs(size); ++i, ++out) {
                const uint8_t pixel = size > 0 ? chunk[at + static_cast<size_t>(i)] : chunk[at];
                if (out < frame.size()) frame[out] = pixel;
            }
            at += size > 0 ? static_cast<size_t>(size) : (size < 0 ? 1 : 0);
        }
    }
    return {at, true};
}

TEST(FliDeltaLinesTest, LongChunksReadAsTheByteByByteWalkReadsThem) {
    // Chunks long enough for the decoder's fast path, with packets of every kind and length,
    // lines down to the frame's end and past it, and data cut off at every point near the end.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint16_t first = static_cast<uint16_t>(round < 30 ? round * 6 : 150 + round);
        const uint16_t lines = static_cast<uint16_t>(20 + next() % 40);
        Bytes chunk = ChunkHeader(0, 12);
        Append(chunk, {static_cast<uint8_t>(first), static_cast<uint8_t>(first >> 8),
                       static_cast<uint8_t>(lines), static_cast<uint8_t>(lines >> 8)});
        for (int y = 0; y < lines; ++y) {
            const int packets = next() % 12;
            chunk.push_back(static_cast<uint8_t>(packets));
            for (int p = 0; p < packets; ++p) {
                const uint8_t kind = next();
                chunk.push_back(kind < 40 ? next() : static_cast<uint8_t>(next() % 12));
                const int size = kind % 5 == 0 ? static_cast<int8_t>(next())
                                               : static_cast<int>(next() % 33) - 16;
                chunk.push_back(static_cast<uint8_t>(size));
                const int bytes = size > 0 ? size : 1;
                for (int i = 0; i < bytes; ++i) chunk.push_back(next());
            }
        }
        for (const size_t cut : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{130}}) {
            if (cut >= chunk.size()) continue;
            const Bytes data(chunk.begin(), chunk.end() - static_cast<std::ptrdiff_t>(cut));
            auto pc = FreshPc();
            auto expected = pc->video.frame13;
            const ChunkResult want = ReferenceDeltaLines(expected, data);
            const ChunkResult got = DecodeDeltaLines(*pc, data);
            EXPECT_EQ(got.consumed, want.consumed) << "cut " << cut;
            EXPECT_EQ(got.complete, want.complete) << "cut " << cut;
            EXPECT_TRUE(pc->video.frame13 == expected) << "cut " << cut;
            ExpectNothingBehindTheFrame(*pc);
        }
    }
}

ChunkResult ReferenceByteRun(std::array<uint8_t, kMode13Size>& frame, const Bytes& chunk) {
    size_t at = 6;
    auto has = [&](size_t n) { return chunk.size() >= at && chunk.size() - at >= n; };
    if (!has(0)) return {chunk.size(), false};
    for (int line = 0; line < kMode13Height; ++line) {
        if (!has(1)) return {at, false};
        size_t out = static_cast<size_t>(line) * kMode13Width;
        const int packets = chunk[at++];
        for (int p = 0; p < packets; ++p) {
            if (!has(1)) return {at, false};
            const int size = static_cast<int8_t>(chunk[at]);
            if (!has(1 + (size > 0 ? 1 : static_cast<size_t>(-size)))) return {at, false};
            ++at;
            for (int i = 0; i < std::abs(size); ++i, ++out) {
                const uint8_t pixel = size > 0 ? chunk[at] : chunk[at + static_cast<size_t>(i)];
                if (out < frame.size()) frame[out] = pixel;
            }
            at += size > 0 ? 1 : static_cast<size_t>(-size);
        }
    }
    return {at, true};
}

TEST(FliByteRunTest, LongChunksReadAsTheByteByByteWalkReadsThem) {
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Bytes chunk = ChunkHeader(0, 15);
        for (int y = 0; y < kMode13Height; ++y) {
            // Lines that fall short of 320 pixels, fill it and run on past it.
            const int packets = next() % (round % 2 ? 6 : 24);
            chunk.push_back(static_cast<uint8_t>(packets));
            for (int p = 0; p < packets; ++p) {
                const int size = next() % 4 == 0 ? static_cast<int8_t>(next())
                                                 : static_cast<int>(next() % 33) - 16;
                chunk.push_back(static_cast<uint8_t>(size));
                const int bytes = size > 0 ? 1 : -size;
                for (int i = 0; i < bytes; ++i) chunk.push_back(next());
            }
        }
        for (const size_t cut : {size_t{0}, size_t{1}, size_t{3}, size_t{64}, size_t{129}}) {
            if (cut >= chunk.size()) continue;
            const Bytes data(chunk.begin(), chunk.end() - static_cast<std::ptrdiff_t>(cut));
            auto pc = FreshPc();
            auto expected = pc->video.frame13;
            const ChunkResult want = ReferenceByteRun(expected, data);
            const ChunkResult got = DecodeByteRun(*pc, data);
            EXPECT_EQ(got.consumed, want.consumed) << "cut " << cut;
            EXPECT_EQ(got.complete, want.complete) << "cut " << cut;
            EXPECT_TRUE(pc->video.frame13 == expected) << "cut " << cut;
            ExpectNothingBehindTheFrame(*pc);
        }
    }
}

TEST(FliColourMapTest, PacketsAcrossTheEndOfTheDacWrapAsTheyAlwaysHave) {
    Bytes chunk = ChunkHeader(0, 11);
    // Three packets: 10 entries from 3, 20 entries from 250 (wrapping to 13), all 256 from
    // 14 (wrapping to 13).
    Append(chunk, {3, 0, 3, 10});
    for (int i = 0; i < 30; ++i) chunk.push_back(static_cast<uint8_t>(0xC0 + i));
    Append(chunk, {237, 20});
    for (int i = 0; i < 60; ++i) chunk.push_back(static_cast<uint8_t>(i));
    Append(chunk, {0, 0});
    for (int i = 0; i < 768; ++i) chunk.push_back(static_cast<uint8_t>(i * 7));
    auto pc = FreshPc();
    const ChunkResult result = DecodeColourMap(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, chunk.size());
    // The last packet covers every entry: entry 14 + k holds components 3k .. 3k + 2.
    for (int k = 0; k < 256; ++k) {
        const auto& entry = pc->video.dac[static_cast<uint8_t>(14 + k)];
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(entry[static_cast<size_t>(c)], static_cast<uint8_t>((3 * k + c) * 7) & 0x3F)
                << "entry " << (14 + k) % 256;
        }
    }
    EXPECT_EQ(pc->video.dac_write_index, 14);
}

// A byte run of 200 lines: line 0 as given, every other line three repeat packets of its
// own number (127 + 127 + 66 = 320 pixels).
Bytes ByteRun(const Bytes& line0) {
    Bytes chunk = ChunkHeader(0, 15);
    Append(chunk, line0);
    for (int y = 1; y < 200; ++y) {
        uint8_t v = static_cast<uint8_t>(y);
        Append(chunk, {3, 127, v, 127, v, 66, v});
    }
    return chunk;
}

TEST(FliByteRunTest, RepeatsAndLiterals) {
    // line 0: repeat 4 three times, two literals, nothing (size 0), repeat 8 for the rest
    Bytes chunk = ByteRun({4, 3, 4, static_cast<uint8_t>(-2), 5, 6, 0, 127, 8});
    Append(chunk, {0xEE});  // behind the chunk: not read
    auto pc = FreshPc();
    ChunkResult result = DecodeByteRun(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, chunk.size() - 1);
    const auto& f = pc->video.frame13;
    EXPECT_EQ(f[At(0, 0)], 4);
    EXPECT_EQ(f[At(2, 0)], 4);
    EXPECT_EQ(f[At(3, 0)], 5);
    EXPECT_EQ(f[At(4, 0)], 6);
    EXPECT_EQ(f[At(5, 0)], 8);
    EXPECT_EQ(f[At(131, 0)], 8);
    EXPECT_EQ(f[At(132, 0)], kScreenFill);  // line 0 wrote 132 pixels only
    for (int y : {1, 100, 199}) {
        EXPECT_EQ(f[At(0, y)], y);
        EXPECT_EQ(f[At(319, y)], y);
    }
}

TEST(FliByteRunTest, EndOfDataStopsTheLines) {
    Bytes chunk = ByteRun({1, 127, 1});
    chunk.resize(6 + 3 + 4 * 7 + 4);  // lines 0 to 4, then line 5 cut inside
    auto pc = FreshPc();
    ChunkResult result = DecodeByteRun(*pc, chunk);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.consumed, chunk.size() - 1);  // the repeat packet lacks its byte
    EXPECT_EQ(pc->video.frame13[At(0, 4)], 4);
    EXPECT_EQ(pc->video.frame13[At(0, 5)], 5);
    EXPECT_EQ(pc->video.frame13[At(127, 5)], kScreenFill);
    EXPECT_EQ(pc->video.frame13[At(0, 6)], kScreenFill);
}

TEST(FliByteRunTest, OverlongLastLineIsClipped) {
    Bytes chunk = ChunkHeader(0, 15);
    for (int y = 0; y < 200; ++y) Append(chunk, {3, 127, 9, 127, 9, 127, 9});  // 381 pixels
    auto pc = FreshPc();
    ChunkResult result = DecodeByteRun(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, chunk.size());
    EXPECT_EQ(std::count(pc->video.frame13.begin(), pc->video.frame13.end(), uint8_t{9}),
              kMode13Size);
    ExpectNothingBehindTheFrame(*pc);
}

TEST(FliBlackTest, ClearsTheScreenAndTakesTheHeaderOnly) {
    Bytes chunk = ChunkHeader(6, 13);
    Append(chunk, {1, 2, 3});
    auto pc = FreshPc();
    ChunkResult result = DecodeBlack(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, 6u);
    EXPECT_EQ(std::count(pc->video.frame13.begin(), pc->video.frame13.end(), uint8_t{0}),
              kMode13Size);
}

TEST(FliCopyTest, CopiesTheWholeScreen) {
    Bytes chunk = ChunkHeader(64006, 16);
    for (int i = 0; i < kMode13Size; ++i) chunk.push_back(static_cast<uint8_t>(i * 7));
    auto pc = FreshPc();
    ChunkResult result = DecodeCopy(*pc, chunk);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.consumed, 64006u);
    EXPECT_EQ(pc->video.frame13[1], 7);
    EXPECT_EQ(pc->video.frame13[At(319, 199)], static_cast<uint8_t>((kMode13Size - 1) * 7));
}

TEST(FliCopyTest, ShortCopyShowsWhatIsThere) {
    Bytes chunk = ChunkHeader(64006, 16);
    Append(chunk, {1, 2, 3});
    auto pc = FreshPc();
    ChunkResult result = DecodeCopy(*pc, chunk);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.consumed, 9u);
    EXPECT_EQ(pc->video.frame13[2], 3);
    EXPECT_EQ(pc->video.frame13[3], kScreenFill);
}

TEST(FliDecoderTest, HeaderCutShortDecodesNothing) {
    auto pc = FreshPc();
    Bytes black = {6, 0, 0, 0, 13};
    EXPECT_FALSE(DecodeBlack(*pc, black).complete);
    EXPECT_EQ(pc->video.frame13[0], kScreenFill);
    Bytes colours = {8, 0, 0, 0, 11, 0, 1};  // the packet count is cut
    EXPECT_FALSE(DecodeColourMap(*pc, colours).complete);
}

// A colour map setting entry `index` to (r, g, b).
Bytes OneColour(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    Bytes chunk = ChunkHeader(13, 11);
    Append(chunk, {1, 0, index, 1, r, g, b});
    return chunk;
}

TEST(FliFrameChunksTest, UnknownChunkAfterAColourMapEndsTheFrame) {
    Bytes data = OneColour(40, 1, 2, 3);
    Append(data, ChunkHeader(10, 18));  // a thumbnail chunk: not known to the player
    Append(data, {0, 0, 0, 0});
    Append(data, ChunkHeader(6, 13));  // a black chunk behind it is never reached
    auto pc = FreshPc();
    size_t end = DecodeFrameChunks(*pc, data, 3, 5);
    EXPECT_EQ(end, 13u);
    EXPECT_EQ(pc->video.dac[40], (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(std::count(pc->video.frame13.begin(), pc->video.frame13.end(), kScreenFill),
              kMode13Size);
}

TEST(FliFrameChunksTest, OnlyTheLowByteOfTheTypeCounts) {
    Bytes data = ChunkHeader(6, 0x010D);  // black with a high byte
    auto pc = FreshPc();
    EXPECT_EQ(DecodeFrameChunks(*pc, data, 1, 0), 6u);
    EXPECT_EQ(pc->video.frame13[0], 0);
}

TEST(FliFrameChunksTest, ChunkCountBeyondTheDataStops) {
    Bytes data = ChunkHeader(6, 13);
    Append(data, {1, 2, 3});  // not a whole chunk header
    auto pc = FreshPc();
    EXPECT_EQ(DecodeFrameChunks(*pc, data, 0xFFFF, 0), 6u);
    EXPECT_EQ(DecodeFrameChunks(*pc, {}, 0xFFFF, 0), 0u);
}

// The 31st frame of the file (frame counter 30) has one byte in front of each of its later
// chunks, and only that frame.
TEST(FliFrameChunksTest, ThirtyFirstFrameSkipsAByteBeforeLaterChunks) {
    Bytes data = OneColour(3, 10, 20, 30);
    data.push_back(0xFF);  // the skipped byte
    Append(data, OneColour(4, 11, 21, 31));
    data.push_back(0xFF);
    Append(data, ChunkHeader(6, 13));
    {
        auto pc = FreshPc();
        EXPECT_EQ(DecodeFrameChunks(*pc, data, 3, 30), data.size());
        EXPECT_EQ(pc->video.dac[3], (std::array<uint8_t, 3>{10, 20, 30}));
        EXPECT_EQ(pc->video.dac[4], (std::array<uint8_t, 3>{11, 21, 31}));
        EXPECT_EQ(pc->video.frame13[0], 0);
    }
    {
        // Any other frame reads its second chunk at the padding byte: type byte 0, unknown.
        auto pc = FreshPc();
        EXPECT_EQ(DecodeFrameChunks(*pc, data, 3, 29), 13u);
        EXPECT_EQ(pc->video.dac[3], (std::array<uint8_t, 3>{10, 20, 30}));
        EXPECT_EQ(pc->video.dac[4], (std::array<uint8_t, 3>{kDacFill, kDacFill, kDacFill}));
        EXPECT_EQ(pc->video.frame13[0], kScreenFill);
    }
    {
        // Without the bytes, the 31st frame loses its later chunks the same way.
        Bytes plain = OneColour(3, 10, 20, 30);
        Append(plain, ChunkHeader(6, 13));
        auto pc = FreshPc();
        EXPECT_EQ(DecodeFrameChunks(*pc, plain, 2, 30), 14u);
        EXPECT_EQ(pc->video.frame13[0], kScreenFill);
    }
}

}  // namespace
}  // namespace karvonel
