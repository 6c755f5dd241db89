// The demo almanac's intro animation and the FLI writer behind it: the file has exactly the
// size the archive gives it, and every frame is laid out so that the reader's player (frame
// buffer, the 31st frame's skipped bytes) and players that step by chunk sizes agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "intro/fli_player.h"
#include "tools/demo/demo.h"
#include "tools/demo/fli_encoder.h"

namespace karvonel {
namespace {

uint32_t Long(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

uint16_t Word(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) |
                                 (static_cast<uint8_t>(s[at + 1]) << 8));
}

struct ChunkInfo {
    size_t offset = 0;  // in the file
    uint32_t size = 0;
    uint16_t type = 0;
};

struct FrameInfo {
    size_t offset = 0;
    uint32_t size = 0;
    uint16_t magic = 0;
    std::vector<ChunkInfo> chunks;  // stepped by the chunk size fields
};

// Walks the file by its size fields, as ffmpeg and Animator do.
std::vector<FrameInfo> Frames(const std::string& file) {
    std::vector<FrameInfo> frames;
    size_t at = 128;
    while (at + 16 <= file.size()) {
        FrameInfo frame{at, Long(file, at), Word(file, at + 4), {}};
        size_t chunk = at + 16;
        for (uint16_t c = 0; c < Word(file, at + 6); ++c) {
            frame.chunks.push_back({chunk, Long(file, chunk), Word(file, chunk + 4)});
            chunk += Long(file, chunk);
        }
        EXPECT_EQ(chunk, at + frame.size) << "frame at " << at;
        frames.push_back(frame);
        if (frame.size == 0) break;
        at += frame.size;
    }
    EXPECT_EQ(at, file.size());
    return frames;
}

TEST(FliDemoIntroTest, ExactSizeHeaderAndFrameLayout) {
    const std::string intro = demo::DemoIntro(kFirstEntryOffset);
    ASSERT_EQ(intro.size(), static_cast<size_t>(kFirstEntryOffset));
    EXPECT_EQ(Long(intro, 0), intro.size());
    EXPECT_EQ(Word(intro, 4), 0xAF11);
    const uint16_t count = Word(intro, 6);
    EXPECT_GE(count, 60);
    EXPECT_LE(count, 120);
    EXPECT_EQ(Word(intro, 8), 320);
    EXPECT_EQ(Word(intro, 10), 200);
    EXPECT_EQ(Word(intro, 12), 8);
    EXPECT_EQ(Word(intro, 16), 5);
    EXPECT_EQ(Long(intro, 18), 0u);  // ffmpeg reads the speed as 32 bits

    std::vector<FrameInfo> frames = Frames(intro);
    ASSERT_EQ(frames.size(), count + 1u);  // and the ring frame
    // The first frame is a full picture: the whole palette and a byte run.
    ASSERT_EQ(frames[0].chunks.size(), 2u);
    EXPECT_EQ(frames[0].chunks[0].type, 11);
    EXPECT_EQ(frames[0].chunks[1].type, 15);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(frames[i].magic, 0xF1FA);
        EXPECT_LE(frames[i].size, kIntroFrameBufferSize + kFliFrameHeaderSize) << i;
        for (const ChunkInfo& chunk : frames[i].chunks) {
            EXPECT_TRUE(chunk.type == 11 || chunk.type == 12 || chunk.type == 13 ||
                        chunk.type == 15 || chunk.type == 16)
                << "frame " << i << " type " << chunk.type;
        }
    }
    // The 31st frame carries a colour map and pixels, with the byte the player skips.
    const FrameInfo& skip_frame = frames[kFliSkipByteFrame];
    ASSERT_EQ(skip_frame.chunks.size(), 2u);
    const ChunkInfo& first = skip_frame.chunks[0];
    const uint16_t packets = Word(intro, first.offset + 6);
    size_t decoded = 8;
    for (uint16_t p = 0; p < packets; ++p) {
        size_t n = static_cast<uint8_t>(intro[first.offset + decoded + 1]);
        decoded += 2 + 3 * (n == 0 ? 256 : n);
    }
    EXPECT_EQ(first.size, decoded + 1);
    // The padding sits in the ring frame, behind its own chunks.
    EXPECT_EQ(frames.back().chunks.back().type, kFliThumbnail);
}

TEST(FliDemoIntroTest, SameBytesEveryTime) {
    EXPECT_EQ(demo::DemoIntro(300000), demo::DemoIntro(300000));
}

TEST(FliDemoIntroTest, OtherSizesAreMetExactlyOrRefused) {
    for (uint32_t size : {200000u, 50000u, 30000u}) {
        std::string intro = demo::DemoIntro(size);
        EXPECT_EQ(intro.size(), size);
        EXPECT_EQ(Frames(intro).size(), Word(intro, 6) + 1u) << size;
    }
    EXPECT_THROW(demo::DemoIntro(1000), std::length_error);
}

TEST(FliEncoderTest, LaterChunksOfThePaddedFrameCountTheirByte) {
    std::string a = demo::BlackChunk();
    std::string b = demo::FliChunk(18, "xyz");
    std::string frame = demo::FliFrame({a, b, a}, true);
    // 16 + (6 + 1) + (9 + 1) + 6
    ASSERT_EQ(frame.size(), 39u);
    EXPECT_EQ(Long(frame, 16), 7u);
    EXPECT_EQ(frame[22], '\0');
    EXPECT_EQ(Long(frame, 23), 10u);
    EXPECT_EQ(Long(frame, 33), 6u);
    EXPECT_EQ(demo::FliFrame({a}, true), demo::FliFrame({a}, false));
}

TEST(FliEncoderTest, ColourMapCoversOnlyTheChangedRuns) {
    demo::FliPalette before{};
    demo::FliPalette after = before;
    after[3] = {1, 1, 1};
    after[4] = {2, 2, 2};
    after[255] = {63, 0, 0};
    const std::string chunk = demo::ColourMapChunk(&before, after);
    // header, 2 packets: skip 3 change 2 (6 bytes), skip 250 change 1 (3 bytes)
    const std::string expected = std::string{21, 0, 0, 0, 11, 0, 2, 0, 3, 2, 1, 1, 1, 2, 2, 2} +
                                 std::string{static_cast<char>(250), 1, 63, 0, 0};
    EXPECT_EQ(chunk, expected);
    EXPECT_TRUE(demo::ColourMapChunk(&after, after).empty());
}

}  // namespace
}  // namespace karvonel
