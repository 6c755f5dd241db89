// The intro player against a decoder nobody here wrote: ffmpeg's flic decoder must see the
// same pixels and palette as our player, frame by frame, on the demo intro and on small
// animations made for the awkward cases.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "console/console.h"
#include "input/mouse.h"
#include "intro/fli_player.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "support/test_support.h"
#include "tools/demo/demo.h"
#include "tools/demo/fli_encoder.h"

namespace karvonel {
namespace {

// One decoded frame: the pixels and the palette as 8-bit red, green, blue.
struct DecodedFrame {
    std::vector<uint8_t> pixels;
    std::array<uint32_t, 256> rgb{};
};

bool FfmpegPresent() { return std::system("ffmpeg -version > /dev/null 2>&1") == 0; }

// ffmpeg's frames of `fli` as raw indexed pictures, each followed by its 256-entry palette
// of 32-bit ARGB words. Every frame is kept as it comes (no frame-rate conversion).
std::vector<DecodedFrame> FfmpegFrames(const std::filesystem::path& fli) {
    const std::filesystem::path raw = fli.string() + ".raw";
    const std::string tail = " -f rawvideo -pix_fmt pal8 -y \"" + raw.string() + "\" 2>&1";
    const std::string head = "ffmpeg -nostdin -v error -i \"" + fli.string() + "\"";
    if (std::system((head + " -fps_mode passthrough" + tail).c_str()) != 0 &&
        std::system((head + " -vsync passthrough" + tail).c_str()) != 0) {
        ADD_FAILURE() << "ffmpeg could not decode " << fli;
        return {};
    }
    const std::string bytes = testing::ReadFile(raw);
    constexpr size_t kFrameBytes = kMode13Size + 1024;
    EXPECT_EQ(bytes.size() % kFrameBytes, 0u);
    std::vector<DecodedFrame> frames;
    for (size_t at = 0; at + kFrameBytes <= bytes.size(); at += kFrameBytes) {
        DecodedFrame frame;
        frame.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + kMode13Size));
        for (size_t i = 0; i < 256; ++i) {
            const auto* entry =
                reinterpret_cast<const uint8_t*>(bytes.data() + at + kMode13Size + 4 * i);
            uint32_t argb = entry[0] | (entry[1] << 8) | (entry[2] << 16) |
                            (static_cast<uint32_t>(entry[3]) << 24);
            frame.rgb[i] = argb & 0xFFFFFF;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Our DAC in ffmpeg's terms: 6-bit components widened to 8 bits by repeating the top bits.
DecodedFrame Snapshot(const Pc& pc) {
    DecodedFrame frame;
    frame.pixels.assign(pc.video.frame13.begin(), pc.video.frame13.end());
    for (size_t i = 0; i < 256; ++i) {
        uint32_t rgb = 0;
        for (uint8_t v : pc.video.dac[i]) rgb = (rgb << 8) | ((v << 2) | (v >> 4));
        frame.rgb[i] = rgb;
    }
    return frame;
}

// Takes a snapshot when each frame's delay begins, that is once the frame is decoded.
class SnapshotHost : public Host {
  public:
    explicit SnapshotHost(int speed) : speed_(speed) {}
    std::vector<DecodedFrame> frames;

    bool DisplayPresent(Pc&) override { return true; }
    void PollInput(Pc&) override {}
    void Pause(Pc&, uint32_t) override {}
    bool RetraceActive(Pc& pc) override {
        int read = reads_++;
        if (read % (2 * speed_) == 0) frames.push_back(Snapshot(pc));
        return read % 2 == 0;
    }
    void ModeChanged(Pc&) override {}
    void TerminalWrite(std::string_view) override {}

  private:
    int speed_ = 1;
    int reads_ = 0;
};

// Our frames through the whole player, from the retrace waits.
std::vector<DecodedFrame> PlayerFrames(const std::filesystem::path& fli, int speed, uint8_t& flag) {
    Pc pc;
    pc.current_directory = fli.parent_path();
    SnapshotHost host(speed);
    pc.host = &host;
    Console console;
    Pointer pointer;
    PlayIntro(pc, console, pointer, fli.filename().string(), 27, 1, flag);
    return host.frames;
}

// Our frames frame by frame, for animations without a frame delay.
std::vector<DecodedFrame> FrameByFrame(const std::filesystem::path& fli) {
    Pc pc;
    pc.current_directory = fli.parent_path();
    IntroPlayer player;
    std::vector<DecodedFrame> frames;
    if (!BeginIntroPass(pc, player, fli.filename().string())) return frames;
    for (uint16_t i = 0; i < FliFrameCount(player); ++i) {
        player.frame_counter = i;
        if (!PlayFrame(pc, player)) break;
        frames.push_back(Snapshot(pc));
    }
    EndIntroPass(pc, player);
    return frames;
}

void ExpectSameFrames(const std::vector<DecodedFrame>& ours,
                      const std::vector<DecodedFrame>& theirs, size_t frames) {
    ASSERT_EQ(ours.size(), frames);
    // ffmpeg also shows the ring frame, which the player leaves out.
    ASSERT_GE(theirs.size(), frames);
    for (size_t i = 0; i < frames; ++i) {
        size_t differing = 0;
        for (size_t p = 0; p < ours[i].pixels.size(); ++p) {
            differing += ours[i].pixels[p] != theirs[i].pixels[p];
        }
        EXPECT_EQ(differing, 0u) << "pixels of frame " << i + 1;
        for (size_t e = 0; e < 256; ++e) {
            if (ours[i].rgb[e] != theirs[i].rgb[e]) {
                ADD_FAILURE() << "palette entry " << e << " of frame " << i + 1;
                break;
            }
        }
    }
}

class FliFfmpegTest : public ::testing::Test {
  protected:
    void SetUp() override { KARVONEL_REQUIRE_TOOL(FfmpegPresent(), "ffmpeg"); }
    testing::TempDir dir;
};

TEST_F(FliFfmpegTest, DemoIntroPlaysAsFfmpegDecodesIt) {
    const std::string intro = demo::DemoIntro(kFirstEntryOffset);
    ASSERT_EQ(intro.size(), static_cast<size_t>(kFirstEntryOffset));
    auto byte = [&intro](size_t at) { return static_cast<uint8_t>(intro[at]); };
    const uint16_t frames = static_cast<uint16_t>(byte(6) | (byte(7) << 8));
    const int speed = byte(16) | (byte(17) << 8);
    ASSERT_GE(frames, 60);  // a few seconds of animation
    ASSERT_GT(speed, 0);
    // The archive's first entry follows the animation directly.
    testing::WriteFile(dir / "KARVONEL.DAT", intro + std::string(5000, 'x'));
    testing::WriteFile(dir / "intro.fli", intro);

    uint8_t flag = 0;
    std::vector<DecodedFrame> ours = PlayerFrames(dir / "KARVONEL.DAT", speed, flag);
    std::vector<DecodedFrame> theirs = FfmpegFrames(dir / "intro.fli");
    ExpectSameFrames(ours, theirs, frames);
    EXPECT_EQ(flag, 1);
    // The ring frame leads back to the first picture.
    ASSERT_EQ(theirs.size(), frames + 1u);
    EXPECT_EQ(theirs.back().pixels, theirs.front().pixels);
    EXPECT_EQ(theirs.back().rgb, theirs.front().rgb);
}

// A small animation of the awkward cases, each frame a handful of chunks built by hand.
std::string EdgeCaseFli(uint16_t speed) {
    using demo::FliChunk;
    using demo::FliFrame;
    std::vector<uint8_t> picture(kMode13Size);
    for (int y = 0; y < kMode13Height; ++y) {
        for (int x = 0; x < kMode13Width; ++x) {
            picture[y * kMode13Width + x] = static_cast<uint8_t>((x / 10 + y / 8) % 48);
        }
    }
    demo::FliPalette palette{};
    for (int i = 0; i < 256; ++i) {
        palette[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>((i * 5) % 64),
                      static_cast<uint8_t>(63 - i % 64)};
    }
    std::string file;
    int frames = 0;
    auto add = [&](const std::vector<std::string>& chunks) {
        file += FliFrame(chunks, false);
        ++frames;
    };
    add({demo::ColourMapChunk(nullptr, palette), demo::ByteRunChunk(picture)});
    // Two colour packets: skip 10 / change 5, then skip 20 / change 3.
    std::string two_packets = {2, 0, 10, 5};
    for (int i = 0; i < 15; ++i) two_packets += static_cast<char>(60 - i);
    two_packets += std::string{20, 3};
    for (int i = 0; i < 9; ++i) two_packets += static_cast<char>(i * 7);
    std::vector<uint8_t> changed = picture;
    for (int x = 0; x < 40; ++x) changed[50 * kMode13Width + 100 + x] = 3;
    changed[120 * kMode13Width + 300] = 47;  // a change behind a skip of more than 255
    add({FliChunk(11, two_packets), demo::DeltaLinesChunk(picture, changed)});
    // A colour map followed by a chunk the player does not know.
    add({FliChunk(11, std::string{1, 0, 7, 1, 1, 2, 3}), FliChunk(18, std::string(40, '\x05'))});
    add({demo::BlackChunk()});
    std::vector<uint8_t> noise(kMode13Size);
    uint32_t seed = 1;
    for (uint8_t& p : noise) {
        seed = seed * 1664525u + 1013904223u;
        p = static_cast<uint8_t>(seed >> 24);
    }
    add({demo::CopyChunk(noise)});
    add({demo::ByteRunChunk(changed)});
    add({});  // a frame without chunks
    file += FliFrame(demo::FrameChunks({changed, palette}, {picture, palette}), false);  // ring
    return demo::FliFileHeader(static_cast<uint32_t>(128 + file.size()),
                               static_cast<uint16_t>(frames), speed) +
           file;
}

TEST_F(FliFfmpegTest, EdgeCasesPlayAsFfmpegDecodesThem) {
    const std::string fli = EdgeCaseFli(2);
    testing::WriteFile(dir / "EDGE.FLI", fli);
    uint8_t flag = 0;
    std::vector<DecodedFrame> ours = PlayerFrames(dir / "EDGE.FLI", 2, flag);
    std::vector<DecodedFrame> theirs = FfmpegFrames(dir / "EDGE.FLI");
    ExpectSameFrames(ours, theirs, 7);
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(ours.size(), 7u);
    // The unknown chunk left the screen as the frame before had it.
    EXPECT_EQ(ours[2].pixels, ours[1].pixels);
}

TEST_F(FliFfmpegTest, SpeedZeroPlaysAsFfmpegDecodesIt) {
    testing::WriteFile(dir / "FAST.FLI", EdgeCaseFli(0));
    std::vector<DecodedFrame> ours = FrameByFrame(dir / "FAST.FLI");
    std::vector<DecodedFrame> theirs = FfmpegFrames(dir / "FAST.FLI");
    ExpectSameFrames(ours, theirs, 7);
}

}  // namespace
}  // namespace karvonel
