// The intro player as start-up uses it: passes, the intro flag, stop requests, the frame
// delay, and animations that are damaged or odd.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "input/mouse.h"
#include "intro/fli_player.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "support/test_support.h"
#include "tools/demo/fli_encoder.h"

namespace karvonel {
namespace {

using demo::FliChunk;
using demo::FliFrame;

// Every test frame marks itself in DAC entry 200 (red = its number), so the entry tells
// which frame was shown last.
constexpr uint8_t kMarkEntry = 200;
constexpr uint8_t kRingMark = 63;
constexpr uint8_t kEsc = 27;

std::string ColourChunk(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    return FliChunk(11, std::string{1, 0, static_cast<char>(index), 1, static_cast<char>(r),
                                    static_cast<char>(g), static_cast<char>(b)});
}

std::string MarkFrame(int number) {
    return FliFrame({ColourChunk(kMarkEntry, static_cast<uint8_t>(number), 0, 0)}, false);
}

std::string Header(uint16_t frames, uint16_t speed) {
    return demo::FliFileHeader(0, frames, speed);
}

// `frames` marked frames and a ring frame that would mark 63.
std::string MarkedFli(int frames, uint16_t speed) {
    std::string file = Header(static_cast<uint16_t>(frames), speed);
    for (int i = 1; i <= frames; ++i) file += MarkFrame(i);
    return file + MarkFrame(kRingMark);
}

uint8_t Mark(const Pc& pc) { return pc.video.dac[kMarkEntry][0]; }

// A host that counts retrace reads: each read alternates the bit, so one retrace wait takes
// two reads and a frame of speed s takes 2s. Knowing the speed it tells the frames apart,
// and at the start of a frame's delay it can hand in keys or buttons and look at the PC.
class FrameClockHost : public Host {
  public:
    explicit FrameClockHost(int speed) : speed_(speed) {}

    std::map<int, std::vector<KeyStroke>> keys_at_frame;
    std::map<int, bool> right_button_at_frame;
    int quit_at_frame = -1;
    int retrace_reads = 0;
    int polls = 0;
    // Heap and marks seen when each frame's delay began.
    std::vector<size_t> heap_seen;
    std::vector<uint8_t> marks_seen;
    std::vector<uint8_t> first_pixel_seen;

    bool DisplayPresent(Pc&) override { return true; }
    void PollInput(Pc&) override { ++polls; }
    void Pause(Pc&, uint32_t) override {}
    bool RetraceActive(Pc& pc) override {
        int read = retrace_reads++;
        if (read % (2 * speed_) == 0) {
            int frame = read / (2 * speed_);
            heap_seen.push_back(pc.heap.largest_free);
            marks_seen.push_back(Mark(pc));
            first_pixel_seen.push_back(pc.video.frame13[0]);
            for (KeyStroke key : keys_at_frame[frame]) pc.keyboard.Push(key);
            if (right_button_at_frame.count(frame)) pc.mouse.right = right_button_at_frame[frame];
            if (frame == quit_at_frame) pc.quit_requested = true;
        }
        return read % 2 == 0;
    }
    void ModeChanged(Pc&) override {}
    void TerminalWrite(std::string_view) override {}

  private:
    int speed_ = 1;
};

class IntroPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { pc.current_directory = dir.path(); }

    void Write(const std::string& bytes, const std::string& name = "KARVONEL.DAT") {
        testing::WriteFile(dir / name, bytes);
    }

    IntroRun Play(int16_t repeat = 1, uint8_t stop_key = kEsc) {
        return PlayIntro(pc, console, pointer, "KARVONEL.DAT", stop_key, repeat, flag);
    }

    std::vector<uint16_t> FramesPerPass(const IntroRun& run) {
        std::vector<uint16_t> frames;
        for (const IntroPass& pass : run.passes) frames.push_back(pass.frames_shown);
        return frames;
    }

    testing::TempDir dir;
    Pc pc;
    Console console;
    Pointer pointer;
    uint8_t flag = 0;
};

using Frames = std::vector<uint16_t>;

TEST_F(IntroPlayerTest, PassToTheEndSetsTheFlagAndLeavesTheRingFrame) {
    Write(MarkedFli(4, 0));
    IntroRun run = Play();
    EXPECT_EQ(FramesPerPass(run), Frames{4});
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Mark(pc), 4);
}

TEST_F(IntroPlayerTest, KeyDuringTheFirstFrameIsNoticedAfterTheSecond) {
    Write(MarkedFli(5, 1));
    FrameClockHost host(1);
    host.keys_at_frame[0] = {KeyStroke{'x', 0x2D}};
    pc.host = &host;
    flag = 1;
    IntroRun run = Play();
    EXPECT_EQ(FramesPerPass(run), Frames{2});
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Mark(pc), 2);
    EXPECT_TRUE(pc.keyboard.buffer.empty());
}

TEST_F(IntroPlayerTest, KeyAfterTheSecondFrameStopsOnceTheFrameDelayIsOver) {
    Write(MarkedFli(6, 2));
    FrameClockHost host(2);
    host.keys_at_frame[2] = {KeyStroke{' ', 0x39}};
    pc.host = &host;
    Play();
    EXPECT_EQ(Mark(pc), 3);
    EXPECT_EQ(host.retrace_reads, 3 * 2 * 2);
    EXPECT_EQ(flag, 0);
}

TEST_F(IntroPlayerTest, ExtendedKeyIsConsumedWhole) {
    Write(MarkedFli(5, 0));
    pc.keyboard.Push(KeyStroke{0, 0x3B});  // F1
    pc.keyboard.Push(KeyStroke{'y', 0x15});
    Play();
    EXPECT_EQ(Mark(pc), 2);
    EXPECT_FALSE(console.scan_pending);
    // The next stop check took nothing more: the key behind it is still there.
    ASSERT_TRUE(KeyWaiting(pc, console));
    EXPECT_EQ(NextKey(pc, console), 'y');
}

TEST_F(IntroPlayerTest, StopNoticedAfterTheLastFrameStillCountsAsPlayed) {
    Write(MarkedFli(3, 1));
    FrameClockHost host(1);
    host.keys_at_frame[2] = {KeyStroke{'q', 0x10}};
    pc.host = &host;
    IntroRun run = Play();
    EXPECT_EQ(FramesPerPass(run), Frames{3});
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(pc.keyboard.buffer.empty());
}

TEST_F(IntroPlayerTest, MouseButtonsStopOnlyWithAMouse) {
    Write(MarkedFli(5, 0));
    pc.mouse.left = true;
    pointer.mouse_present = false;
    Play();
    EXPECT_EQ(Mark(pc), 5);
    EXPECT_EQ(flag, 1);

    pointer.mouse_present = true;
    Play();
    EXPECT_EQ(Mark(pc), 2);
    EXPECT_EQ(flag, 0);
}

TEST_F(IntroPlayerTest, RightButtonStopsAndAWaitingKeyIsStillConsumed) {
    Write(MarkedFli(5, 1));
    FrameClockHost host(1);
    host.right_button_at_frame[2] = true;
    host.keys_at_frame[2] = {KeyStroke{0, 0x48}};  // cursor up
    pc.host = &host;
    pointer.mouse_present = true;
    Play();
    EXPECT_EQ(Mark(pc), 3);
    EXPECT_TRUE(pc.keyboard.buffer.empty());
    EXPECT_FALSE(console.scan_pending);
}

TEST_F(IntroPlayerTest, RepeatCountsTakeTheirAbsoluteValue) {
    Write(MarkedFli(3, 0));
    const std::vector<std::pair<int16_t, size_t>> cases = {
        {0, 1}, {1, 1}, {-1, 1}, {3, 3}, {-3, 3}};
    for (auto [repeat, passes] : cases) {
        IntroRun run = Play(repeat);
        EXPECT_EQ(run.passes.size(), passes) << repeat;
        EXPECT_EQ(flag, 1) << repeat;
    }
}

TEST_F(IntroPlayerTest, StopKeyOrButtonEndsTheRepetitionOtherKeysOnlyThePass) {
    Write(MarkedFli(4, 0));
    pc.keyboard.Push(KeyStroke{kEsc, 0x01});
    EXPECT_EQ(FramesPerPass(Play(3)), Frames{2});
    EXPECT_EQ(flag, 0);

    pc.keyboard.Push(KeyStroke{'x', 0x2D});
    EXPECT_EQ(FramesPerPass(Play(3)), (Frames{2, 4, 4}));
    EXPECT_EQ(flag, 1);

    // The last pass decides the flag.
    pc.keyboard.Push(KeyStroke{'x', 0x2D});
    EXPECT_EQ(FramesPerPass(Play(1)), Frames{2});
    EXPECT_EQ(flag, 0);

    pointer.mouse_present = true;
    pc.mouse.right = true;
    EXPECT_EQ(FramesPerPass(Play(3)), Frames{2});
}

TEST_F(IntroPlayerTest, FailuresLeaveTheFlagAndTheScreenAlone) {
    std::string wrong_magic = MarkedFli(3, 0);
    wrong_magic[4] = 0x12;  // 0xAF12, a later flic kind
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", ""},
        {"wrong magic", wrong_magic},
        {"short header", MarkedFli(3, 0).substr(0, 100)},
    };
    for (const auto& [what, bytes] : cases) {
        std::filesystem::remove(dir / "KARVONEL.DAT");
        if (what != "missing") Write(bytes);
        for (uint8_t before : {uint8_t{0}, uint8_t{1}, uint8_t{0x5A}}) {
            flag = before;
            IntroRun run = Play();
            EXPECT_TRUE(run.passes.empty()) << what;
            EXPECT_EQ(flag, before) << what;
            EXPECT_EQ(Mark(pc), 0) << what;
            EXPECT_EQ(pc.heap.largest_free, SIZE_MAX) << what;
        }
    }
}

TEST_F(IntroPlayerTest, FrameBufferIsTakenPerPassAndGivenBack) {
    Write(MarkedFli(2, 1));
    FrameClockHost host(1);
    pc.host = &host;
    pc.heap.largest_free = kIntroFrameBufferSize + 100;
    IntroRun run = Play(2);
    EXPECT_EQ(run.passes.size(), 2u);
    EXPECT_EQ(host.heap_seen, (std::vector<size_t>{100, 100, 100, 100}));
    EXPECT_EQ(pc.heap.largest_free, kIntroFrameBufferSize + 100);

    // Without the memory for the buffer nothing plays.
    pc.heap.largest_free = kIntroFrameBufferSize - 1;
    flag = 0;
    pc.video.dac[kMarkEntry] = {0, 0, 0};
    EXPECT_TRUE(Play().passes.empty());
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Mark(pc), 0);
    EXPECT_EQ(pc.heap.largest_free, kIntroFrameBufferSize - 1);
}

TEST_F(IntroPlayerTest, FrameDelayIsSpeedRetraces) {
    for (uint16_t speed : {0, 1, 3}) {
        Write(MarkedFli(4, speed));
        FrameClockHost host(speed == 0 ? 1 : speed);
        pc.host = &host;
        Play();
        EXPECT_EQ(host.retrace_reads, 4 * 2 * speed) << speed;
        EXPECT_EQ(flag, 1);
    }
}

TEST_F(IntroPlayerTest, AnimationsOfFewerThanTwoFrames) {
    // One frame: shown, and no stop check comes after it.
    Write(MarkedFli(1, 0));
    pc.keyboard.Push(KeyStroke{'x', 0x2D});
    EXPECT_EQ(FramesPerPass(Play()), Frames{1});
    EXPECT_EQ(Mark(pc), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(pc.keyboard.buffer.size(), 1u);

    // No frames: nothing to show, so nothing is left unwatched either.
    pc.video.dac[kMarkEntry] = {0, 0, 0};
    flag = 0;
    Write(MarkedFli(0, 0));
    EXPECT_EQ(FramesPerPass(Play()), Frames{0});
    EXPECT_EQ(Mark(pc), 0);
    EXPECT_EQ(flag, 1);
}

TEST_F(IntroPlayerTest, FileCutShortEndsThePass) {
    std::string file = Header(10, 0) + MarkFrame(1) + MarkFrame(2) + MarkFrame(3);
    Write(file);
    EXPECT_EQ(FramesPerPass(Play()), Frames{3});
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Mark(pc), 3);

    // A frame cut inside its data shows what arrived; a header cut short shows nothing.
    std::string fourth = FliFrame({ColourChunk(kMarkEntry, 4, 0, 0), demo::BlackChunk()}, false);
    Write(file + fourth.substr(0, fourth.size() - 6) + MarkFrame(5).substr(0, 9));
    pc.video.frame13.fill(9);
    EXPECT_EQ(FramesPerPass(Play()), Frames{4});
    EXPECT_EQ(Mark(pc), 4);
    EXPECT_EQ(pc.video.frame13[0], 9);
}

TEST_F(IntroPlayerTest, FrameLargerThanTheBufferIsCutAndTheNextOneFoundBySize) {
    std::vector<uint8_t> first_copy(kMode13Size, 0x11);
    std::vector<uint8_t> second_copy(kMode13Size, 0x22);
    // Colour map, copy, and a second copy that runs past the buffer's end.
    std::string big = FliFrame({ColourChunk(kMarkEntry, 1, 0, 0), demo::CopyChunk(first_copy),
                                demo::CopyChunk(second_copy), std::string(3000, '\x33')},
                               false);
    ASSERT_GT(big.size(), kIntroFrameBufferSize + kFliFrameHeaderSize);
    Write(Header(2, 1) + big + MarkFrame(2) + MarkFrame(kRingMark));
    FrameClockHost host(1);
    pc.host = &host;
    EXPECT_EQ(FramesPerPass(Play()), Frames{2});
    EXPECT_EQ(host.marks_seen, (std::vector<uint8_t>{1, 2}));
    // Of the second copy only the bytes inside the buffer arrived.
    const size_t arrived = kIntroFrameBufferSize - (13 + 64006 + 6);
    EXPECT_EQ(pc.video.frame13[arrived - 1], 0x22);
    EXPECT_EQ(pc.video.frame13[arrived], 0x11);
    EXPECT_EQ(flag, 1);
}

TEST_F(IntroPlayerTest, FrameSizesBelowTheHeaderCarryNoData) {
    std::string empty_frame(16, '\0');
    empty_frame[0] = 5;                        // size 5
    empty_frame[4] = static_cast<char>(0xFA);  // frame magic
    empty_frame[5] = static_cast<char>(0xF1);
    empty_frame[6] = static_cast<char>(0xFF);  // 65535 chunks
    empty_frame[7] = static_cast<char>(0xFF);
    Write(Header(3, 0) + empty_frame + MarkFrame(2) + empty_frame + MarkFrame(kRingMark));
    EXPECT_EQ(FramesPerPass(Play()), Frames{3});
    EXPECT_EQ(Mark(pc), 2);
    EXPECT_EQ(flag, 1);
}

TEST_F(IntroPlayerTest, AbsurdChunkCountEndsWithTheData) {
    std::string frame = FliFrame({demo::BlackChunk()}, false);
    frame[6] = static_cast<char>(0xFF);
    frame[7] = static_cast<char>(0xFF);
    Write(Header(2, 0) + frame + MarkFrame(2));
    pc.video.frame13.fill(9);
    EXPECT_EQ(FramesPerPass(Play()), Frames{2});
    EXPECT_EQ(pc.video.frame13[100], 0);
}

// The file's 31st frame carries a byte in front of each later chunk.
std::string ThirtyTwoFrames(const std::string& first_frame) {
    std::string file = Header(32, 1) + first_frame;
    for (int i = 2; i <= 32; ++i) {
        if (i == 31) {
            file += FliFrame(
                {ColourChunk(kMarkEntry, 31, 0, 0), ColourChunk(201, 1, 2, 3), demo::BlackChunk()},
                true);
        } else {
            file += MarkFrame(i);
        }
    }
    return file;
}

TEST_F(IntroPlayerTest, ThirtyFirstFrameIsReadPastItsPaddingBytes) {
    std::vector<uint8_t> grey(kMode13Size, 77);
    std::string first =
        FliFrame({ColourChunk(kMarkEntry, 1, 0, 0), demo::ByteRunChunk(grey)}, false);
    Write(ThirtyTwoFrames(first));
    FrameClockHost host(1);
    pc.host = &host;
    // An ordinary key at the 31st frame cuts the first pass there; the second pass starts
    // afresh, so its first frame is read without skipping.
    host.keys_at_frame[30] = {KeyStroke{'x', 0x2D}};
    IntroRun run = Play(2);
    EXPECT_EQ(FramesPerPass(run), (Frames{31, 32}));
    ASSERT_EQ(host.first_pixel_seen.size(), 63u);
    EXPECT_EQ(host.first_pixel_seen[29], 77);
    EXPECT_EQ(host.first_pixel_seen[30], 0);  // the black chunk behind two skipped bytes
    EXPECT_EQ(host.marks_seen[30], 31);
    EXPECT_EQ(host.first_pixel_seen[31], 77);  // the second pass's first frame
    EXPECT_EQ(pc.video.dac[201], (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(flag, 1);
}

TEST_F(IntroPlayerTest, ClosingTheWindowEndsTheIntro) {
    Write(MarkedFli(6, 1));
    FrameClockHost host(1);
    host.quit_at_frame = 1;
    pc.host = &host;
    IntroRun run = Play(3);
    EXPECT_EQ(FramesPerPass(run), Frames{2});
    EXPECT_EQ(flag, 0);
}

// Damaged animations: bytes of frame and chunk headers and of the data changed at random,
// or the file cut. The player must stay inside its buffers (the sanitizers watch) and end.
TEST_F(IntroPlayerTest, DamagedFramesStayInsideTheBuffers) {
    std::vector<uint8_t> picture(kMode13Size);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i / 700);
    std::vector<uint8_t> changed = picture;
    for (size_t i = 5000; i < 9000; i += 3) changed[i] = 1;
    demo::FliPalette palette{};
    palette[1] = {63, 0, 0};
    const std::vector<std::vector<std::string>> frames = {
        {demo::ColourMapChunk(nullptr, palette), demo::ByteRunChunk(picture)},
        {ColourChunk(3, 1, 2, 3), demo::DeltaLinesChunk(picture, changed)},
        {demo::CopyChunk(changed), demo::BlackChunk()},
        {demo::ByteRunChunk(changed), ColourChunk(9, 9, 9, 9)},
    };
    std::string base = Header(4, 0);
    std::vector<size_t> headers;  // where frame and chunk headers lie
    for (const auto& chunks : frames) {
        headers.push_back(base.size());
        size_t at = base.size() + kFliFrameHeaderSize;
        for (const std::string& chunk : chunks) {
            headers.push_back(at);
            at += chunk.size();
        }
        base += FliFrame(chunks, false);
    }
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int round = 0; round < 300; ++round) {
        std::string file = base;
        int changes = 1 + static_cast<int>(next(6));
        for (int c = 0; c < changes; ++c) {
            size_t at = next(2)
                            ? headers[next(static_cast<uint32_t>(headers.size()))] + next(8)
                            : kFliFileHeaderSize + next(static_cast<uint32_t>(file.size() - 128));
            file[at] = static_cast<char>(next(256));
        }
        if (next(4) == 0)
            file.resize(kFliFileHeaderSize + next(static_cast<uint32_t>(file.size())));
        Write(file);
        IntroRun run = Play();
        ASSERT_EQ(run.passes.size(), 1u) << round;
        EXPECT_LE(run.passes[0].frames_shown, 4) << round;
        // Nothing was written past the frame, into the text memory behind it.
        ASSERT_EQ(std::count(pc.video.text.begin(), pc.video.text.end(), uint8_t{0}),
                  static_cast<std::ptrdiff_t>(pc.video.text.size()))
            << round;
    }
}

TEST(AbortRequestedTest, ButtonsAndKeys) {
    struct Case {
        bool mouse_present;
        bool left;
        bool right;
        std::vector<KeyStroke> keys;
        bool stop;
        size_t keys_left;
    };
    const std::vector<Case> cases = {
        {false, false, false, {}, false, 0},
        {false, true, true, {}, false, 0},  // no mouse: the buttons are not asked
        {true, true, false, {}, true, 0},
        {true, false, true, {}, true, 0},
        {false, false, false, {{'a', 0x1E}, {'b', 0x30}}, true, 1},
        {true, true, false, {{0, 0x44}, {'b', 0x30}}, true, 1},  // F10 read whole anyway
    };
    for (const Case& c : cases) {
        Pc pc;
        Console console;
        Pointer pointer;
        pointer.mouse_present = c.mouse_present;
        pc.mouse.left = c.left;
        pc.mouse.right = c.right;
        for (KeyStroke key : c.keys) pc.keyboard.Push(key);
        EXPECT_EQ(AbortRequested(pc, console, pointer), c.stop);
        EXPECT_EQ(pc.keyboard.buffer.size(), c.keys_left);
        EXPECT_FALSE(console.scan_pending);
    }
}

}  // namespace
}  // namespace karvonel
