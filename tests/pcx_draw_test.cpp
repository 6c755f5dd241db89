// Pictures from the archive on the banked screen: the positioned and the full-screen decoder
// on hand-built entries, the wait after a full-screen picture, and PIL as an outside check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "archive/reader.h"
#include "gfx/pcx.h"
#include "gfx/pcx_decode.h"
#include "gfx/pcx_format.h"
#include "host/scripted/script.h"
#include "host/scripted/scripted_host.h"
#include "support/pcx_files.h"
#include "support/test_support.h"
#include "viewer/picture_wait.h"

namespace karvonel {
namespace {

using testing::PcxHeader;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

using Bytes = std::vector<uint8_t>;

// 256 entries of 8-bit red, green, blue, each entry different in every component.
std::string Palette() {
    std::string p(768, '\0');
    for (int i = 0; i < 256; ++i) {
        p[static_cast<size_t>(3 * i)] = static_cast<char>(i);
        p[static_cast<size_t>(3 * i + 1)] = static_cast<char>(255 - i);
        p[static_cast<size_t>(3 * i + 2)] = static_cast<char>(i ^ 0x5A);
    }
    return p;
}

// A whole entry: header, stream, the palette marker 0Ch and the palette.
std::string Pcx(const std::string& header, const Bytes& stream) {
    return testing::PcxFile(header, std::string(stream.begin(), stream.end()), Palette());
}

Bytes Repeat(uint8_t value, size_t count) { return Bytes(count, value); }
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pixels expected at (x, y) and on to the right.
struct Span {
    int x = 0;
    int y = 0;
    Bytes pixels;
};

// A screen with a known background, an archive of named entries behind a preamble, and the
// devices a picture operation takes.
class Pictures : public ::testing::Test {
  protected:
    Pictures() {
        EnterGraphicsMode(pc_, screen_);
        ResetScreen();
        pc_.current_directory = dir_.path();
    }

    // A background no test picture uses, so a missed or a stray store shows, and a DAC that
    // no picture loads.
    void ResetScreen() {
        for (size_t i = 0; i < pc_.video.memory.size(); ++i) {
            pc_.video.memory[i] = static_cast<uint8_t>(0x40 + i % 61);
        }
        for (auto& entry : pc_.video.dac) entry = {11, 22, 33};
    }

    // Entries laid end to end after a 100-byte preamble. A trailing entry of plain bytes 3Fh
    // shows any read that strays past a picture. `cut` shortens the file by that many bytes.
    void Build(const std::vector<std::pair<std::string, std::string>>& entries, size_t cut = 0) {
        std::string file(100, '\x05');
        archive_.directory = Directory{};
        int32_t offset = 100;
        std::vector<std::pair<std::string, std::string>> all = entries;
        if (cut == 0) all.emplace_back("NEXT.BIN", std::string(5000, '\x3F'));
        for (const auto& [name, bytes] : all) {
            archive_.directory.records.push_back(
                DirectoryRecord{name, offset, static_cast<int32_t>(bytes.size()), 0});
            offset += static_cast<int32_t>(bytes.size());
            file += bytes;
        }
        file.resize(file.size() - cut);
        WriteFile(dir_ / "A.DAT", file);
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(pc_, "A.DAT", &error));
        archive_.transfer_buffer.assign(kTransferSize, 0);
    }

    Bytes Memory() const { return Bytes(pc_.video.memory.begin(), pc_.video.memory.end()); }

    static void Paint(Bytes& memory, const std::vector<Span>& spans) {
        for (const Span& s : spans) {
            for (size_t i = 0; i < s.pixels.size(); ++i) {
                memory[static_cast<size_t>(s.y * 640 + s.x) + i] = s.pixels[i];
            }
        }
    }

    // The first byte at which video memory differs from `expected`, or empty.
    std::string FirstDifference(const Bytes& expected) const {
        for (size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] != pc_.video.memory[i]) {
                return std::to_string(i % 640) + "," + std::to_string(i / 640) + " (byte " +
                       std::to_string(i) + "): expected " + std::to_string(expected[i]) + ", got " +
                       std::to_string(pc_.video.memory[i]);
            }
        }
        return "";
    }

    // The DAC as the picture's palette sets it: each 8-bit component shifted to 6 bits.
    void ExpectPictureDac() const {
        for (int i = 0; i < 256; ++i) {
            SCOPED_TRACE("DAC entry " + std::to_string(i));
            const auto& e = pc_.video.dac[static_cast<size_t>(i)];
            EXPECT_EQ(e[0], i >> 2);
            EXPECT_EQ(e[1], (255 - i) >> 2);
            EXPECT_EQ(e[2], (i ^ 0x5A) >> 2);
        }
    }
    void ExpectBlackDac() const {
        for (const auto& e : pc_.video.dac) EXPECT_EQ(e, (std::array<uint8_t, 3>{0, 0, 0}));
    }

    TempDir dir_;
    std::unique_ptr<Pc> owned_ = std::make_unique<Pc>();
    Pc& pc_ = *owned_;
    Screen screen_;
    Console console_;
    Pointer pointer_;
    Archive archive_;
};

struct PositionedCase {
    std::string what;
    std::string entry;
    uint16_t x = 0, y = 0;
    std::vector<Span> expected;  // nothing else may change
};

std::vector<PositionedCase> PositionedCases() {
    // Block case: 3999 plain pixels fill the first 4000-byte block but one byte; that byte is
    // a run marker whose value byte opens the second block.
    Bytes block_stream, block_pixels;
    for (int i = 0; i < 3999; ++i) block_stream.push_back(static_cast<uint8_t>(i % 0xC0));
    block_pixels = block_stream;
    block_stream.push_back(0xC5);  // run of 5, the last byte of block one
    block_stream.push_back(0xAB);  // its value, the first byte of block two
    block_pixels = Join(block_pixels, Repeat(0xAB, 5));
    for (int i = 0; i < 1116; ++i) {
        block_stream.push_back(static_cast<uint8_t>((i * 3) % 0xC0));
        block_pixels.push_back(static_cast<uint8_t>((i * 3) % 0xC0));
    }
    std::vector<Span> block_rows;
    for (int row = 0; row < 8; ++row) {
        block_rows.push_back(
            Span{0, row,
                 Bytes(block_pixels.begin() + row * 640, block_pixels.begin() + (row + 1) * 640)});
    }

    const Bytes two_by_two = {0x11, 0x22, 0x33, 0x44};
    return {
        {"C0h alone, C1h C0h and FFh 07h: 192, 192 and 63 pixels of 7",
         Pcx(PcxHeader(0, 0, 65, 0), {0xC0, 0xC1, 0xC0, 0xFF, 0x07, 0x09}),
         100,
         50,
         {{100, 50, Join(Join({192, 192}, Repeat(7, 63)), {9})}}},
        {"a run past the row's end goes on at the picture's x on the next row",
         Pcx(PcxHeader(0, 0, 3, 1), {0x01, 0x02, 0xC5, 0x03, 0x04}),
         100,
         50,
         {{100, 50, {1, 2, 3, 3}}, {100, 51, {3, 3, 3, 4}}}},
        // Each row of 45 is followed by a pad byte; EEh would be a run marker if decoded.
        {"width 45 at (100,100): 595 bytes on and one pad byte skipped per row",
         Pcx(PcxHeader(0, 0, 44, 1), {0xE9, 0x0B, 0x01, 0x02, 0x03, 0x04, 0xEE,  // row 1, pad
                                      0xE8, 0x0D, 0x05, 0x06, 0x07, 0x08, 0x09, 0x77}),  // row 2
         100,
         100,
         {{100, 100, Join(Repeat(0x0B, 41), {1, 2, 3, 4})},
          {100, 101, Join(Repeat(0x0D, 40), {5, 6, 7, 8, 9})}}},
        // Width 3 and a run of 5: the row ends inside the run, and the byte after the run's
        // value (99h) is skipped as the pad while the run carries on.
        {"odd width: the pad is skipped by position, even inside a run",
         Pcx(PcxHeader(0, 0, 2, 1), {0xC5, 0x07, 0x99, 0x08, 0x55}),
         100,
         50,
         {{100, 50, {7, 7, 7}}, {100, 51, {7, 7, 8}}}},
        {"(100,50) lands at (100,50)",
         Pcx(PcxHeader(0, 0, 1, 1), two_by_two),
         100,
         50,
         {{100, 50, {0x11, 0x22}}, {100, 51, {0x33, 0x44}}}},
        {"(24,410) lands four pixels right, at (28,410)",
         Pcx(PcxHeader(0, 0, 1, 1), two_by_two),
         24,
         410,
         {{28, 410, {0x11, 0x22}}, {28, 411, {0x33, 0x44}}}},
        {"(200,200) lands at (201,200)",
         Pcx(PcxHeader(0, 0, 1, 1), two_by_two),
         200,
         200,
         {{201, 200, {0x11, 0x22}}, {201, 201, {0x33, 0x44}}}},
        {"(255,102), the last byte of bank 0, lands at (256,102)",
         Pcx(PcxHeader(0, 0, 1, 1), two_by_two),
         255,
         102,
         {{256, 102, {0x11, 0x22}}, {256, 103, {0x33, 0x44}}}},
        {"rows that cross from bank 0 into bank 1",
         Pcx(PcxHeader(10, 20, 19, 21),
             {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
              0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A}),
         250,
         102,
         {{250, 102, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A}},
          {250, 103, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A}}}},
        {"a run's value byte at the start of a new 4000-byte block",
         Pcx(PcxHeader(0, 0, 639, 7), block_stream), 0, 0, block_rows},
        {"a run never writes past the picture's last pixel",
         Pcx(PcxHeader(0, 0, 3, 0), {0xFF, 0x09}),
         100,
         50,
         {{100, 50, {9, 9, 9, 9}}}},
        {"stream bytes behind the last pixel are not drawn",
         Pcx(PcxHeader(0, 0, 1, 0), {0x05, 0x06, 0x07, 0x08}),
         100,
         50,
         {{100, 50, {5, 6}}}},
        {"a stream shorter than the picture draws what it holds",
         Pcx(PcxHeader(0, 0, 3, 1), {0x01, 0x02, 0x03}),
         100,
         50,
         {{100, 50, {1, 2, 3}}}},
        // The run's value byte would be the palette marker, which is no part of the stream.
        {"a run marker as the stream's last byte draws no run",
         Pcx(PcxHeader(0, 0, 3, 0), {0x01, 0x02, 0xC2}),
         100,
         50,
         {{100, 50, {1, 2}}}},
        {"XMax below XMin draws nothing", Pcx(PcxHeader(10, 0, 5, 0), {0x01, 0x02}), 100, 50, {}},
        {"wider than the screen draws nothing",
         Pcx(PcxHeader(0, 0, 640, 0), Repeat(0x01, 641)),
         0,
         50,
         {}},
        {"YMax below YMin draws nothing", Pcx(PcxHeader(0, 9, 1, 3), {0x01, 0x02}), 100, 50, {}},
        {"an entry too short for header and palette draws nothing",
         PcxHeader(0, 0, 9, 0) + std::string(300, '\x01'),
         100,
         50,
         {}},
        {"a header alone, cut short, draws nothing",
         PcxHeader(0, 0, 9, 0).substr(0, 100),
         100,
         50,
         {}},
    };
}

TEST_F(Pictures, PositionedPicturesLandWhereTheCursorRuleSays) {
    for (const PositionedCase& c : PositionedCases()) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        Build({{"PIC.PCX", c.entry}});
        Bytes expected = Memory();
        Paint(expected, c.expected);
        const auto dac_before = pc_.video.dac;

        DrawPicture(pc_, screen_, archive_, "PIC.PCX", c.x, c.y);

        EXPECT_EQ(FirstDifference(expected), "");
        EXPECT_EQ(pc_.video.dac, dac_before) << "a positioned picture keeps the palette";
        EXPECT_EQ(pc_.video.window_position,
                  WindowPositionForBank(screen_.current_bank, pc_.video.granularity_kb));
    }
}

TEST_F(Pictures, TheStreamComesThroughTheTransferBufferIn4000ByteBlocks) {
    Bytes stream;
    for (int i = 0; i < 4010; ++i) stream.push_back(static_cast<uint8_t>((i * 7) % 0xC0));
    Build({{"PIC.PCX", Pcx(PcxHeader(0, 0, 639, 6), stream)}});
    DrawPicture(pc_, screen_, archive_, "PIC.PCX", 0, 0);
    // The second block holds stream bytes 4000..4009 at its start; the rest of the buffer
    // still holds the first block, which began at the entry's byte 128.
    ASSERT_EQ(archive_.transfer_buffer.size(), kTransferSize);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(archive_.transfer_buffer[i], stream[4000 + i]);
    EXPECT_EQ(archive_.transfer_buffer[10], stream[10]);
    EXPECT_EQ(archive_.transfer_buffer[3999], stream[3999]);
}

// A full-screen stream of runs of 63 that change value from run to run and so cross the row
// ends, `pixels` long; and the pixel each position must get.
Bytes FullScreenStream(size_t pixels) {
    Bytes stream;
    for (size_t run = 0; run * 63 < pixels; ++run) {
        const size_t length = std::min<size_t>(63, pixels - run * 63);
        stream.push_back(static_cast<uint8_t>(0xC0 + length));
        stream.push_back(static_cast<uint8_t>(run % 251));
    }
    return stream;
}
uint8_t FullScreenPixel(size_t position) { return static_cast<uint8_t>((position / 63) % 251); }

TEST_F(Pictures, FullScreen640x400LeavesTheRowsBelowInTheNewPalette) {
    Build({{"TALL.PCX", Pcx(PcxHeader(0, 0, 639, 399), FullScreenStream(640 * 400))}});
    Bytes expected = Memory();
    for (size_t p = 0; p < 640 * 400; ++p) expected[p] = FullScreenPixel(p);
    SelectBank(pc_, screen_, 2);
    const uint64_t calls = pc_.video.window_set_calls;

    ShowPicture(pc_, screen_, console_, pointer_, archive_, "TALL.PCX", false);

    EXPECT_EQ(FirstDifference(expected), "");
    ExpectPictureDac();
    // Bank 0 selected first, then one switch per 64 KB: banks 1, 2 and 3.
    EXPECT_EQ(pc_.video.window_set_calls - calls, 4u);
    EXPECT_EQ(screen_.current_bank, 3);
}

TEST_F(Pictures, FullScreen640x480EndsAtBank4Offset45055) {
    // Behind the picture's 307200 pixels the stream runs on: a run of 63 and plain bytes.
    Bytes stream = Join(FullScreenStream(640 * 480), {0xFF, 0x33, 0x01, 0x02});
    Build({{"FULL.PCX", Pcx(PcxHeader(0, 0, 639, 479), stream)}});
    Bytes expected = Memory();
    for (size_t p = 0; p < 640 * 480; ++p) expected[p] = FullScreenPixel(p);
    const uint64_t calls = pc_.video.window_set_calls;

    ShowPicture(pc_, screen_, console_, pointer_, archive_, "FULL.PCX", false);

    // The last pixel is byte 45055 of bank 4; nothing after it is written.
    EXPECT_EQ(pc_.video.memory[4 * 65536 + 45055], FullScreenPixel(640 * 480 - 1));
    EXPECT_EQ(FirstDifference(expected), "");
    EXPECT_EQ(pc_.video.window_set_calls - calls, 5u);
    EXPECT_EQ(screen_.current_bank, 4);
    ExpectPictureDac();
}

TEST_F(Pictures, MixedCaseNamesAndOneTraceLinePerPicture) {
    ScriptedHost host({});
    pc_.host = &host;
    Build({{"MENUKEP.PCX", Pcx(PcxHeader(0, 0, 639, 0), Repeat(0x21, 640))},
           {"GOMB.PCX", Pcx(PcxHeader(0, 0, 1, 0), {0x31, 0x32})},
           {"GOMB1234.PCX", Pcx(PcxHeader(0, 0, 0, 0), {0x41})}});
    Bytes expected = Memory();
    Paint(expected, {{0, 0, Repeat(0x21, 640)}, {300, 200, {0x31, 0x32}}, {300, 300, {0x41}}});

    ShowPicture(pc_, screen_, console_, pointer_, archive_, "MENukep.PCX", false);
    DrawPicture(pc_, screen_, archive_, "gomb.Pcx", 299, 200);  // lands one pixel right
    // A name longer than 12 characters is cut to 12, like every entry name.
    DrawPicture(pc_, screen_, archive_, "gomb1234.pcx~", 298, 300);  // lands two pixels right

    EXPECT_EQ(FirstDifference(expected), "");
    EXPECT_EQ(host.TraceLines(), std::vector<std::string>{"picture MENUKEP.PCX"});
    pc_.host = nullptr;
}

TEST_F(Pictures, NamesNotInTheDirectoryDrawNothing) {
    ScriptedHost host({});
    pc_.host = &host;
    Build({{"MENUKEP.PCX", Pcx(PcxHeader(0, 0, 639, 0), Repeat(0x21, 640))}});
    const Bytes before = Memory();
    const auto dac_before = pc_.video.dac;
    const uint64_t calls = pc_.video.window_set_calls;

    ShowPicture(pc_, screen_, console_, pointer_, archive_, "NINCS.PCX", true);
    DrawPicture(pc_, screen_, archive_, "NINCS.PCX", 10, 10);
    DrawPicture(pc_, screen_, archive_, "", 10, 10);

    EXPECT_EQ(FirstDifference(before), "");
    EXPECT_EQ(pc_.video.dac, dac_before);
    EXPECT_EQ(pc_.video.window_set_calls, calls);
    EXPECT_TRUE(host.TraceLines().empty());
    pc_.host = nullptr;
}

TEST_F(Pictures, ShortEntriesNeverReachTheNextEntrysBytes) {
    // 500 bytes cannot hold a header and a palette; the entry behind it is all plain pixels.
    Build({{"SHORT.PCX", PcxHeader(0, 0, 639, 479) + std::string(372, '\x01')},
           {"PLAIN.PCX", std::string(3000, '\x02')}});
    const Bytes before = Memory();

    ShowPicture(pc_, screen_, console_, pointer_, archive_, "SHORT.PCX", false);

    EXPECT_EQ(FirstDifference(before), "");
    ExpectBlackDac();  // no palette to load: the screen stays dark
}

TEST_F(Pictures, AnArchiveCutShortEndsTheDecoding) {
    // The directory promises 1000 stream bytes and a palette; the file ends after 300.
    Bytes stream = Repeat(0x03, 1000);
    const std::string entry = Pcx(PcxHeader(0, 0, 639, 1), stream);
    Build({{"CUT.PCX", entry}}, entry.size() - 128 - 300);
    Bytes expected = Memory();
    Paint(expected, {{0, 0, Repeat(0x03, 300)}});

    ShowPicture(pc_, screen_, console_, pointer_, archive_, "CUT.PCX", false);

    EXPECT_EQ(FirstDifference(expected), "");
    ExpectBlackDac();
}

// Whole pictures through every form of the full-screen decoder's inner loop: the screen
// holds what the format's own decoder makes of the stream, whichever form runs. The streams
// are mostly markers and runs, with a marker as the last byte of a 4000-byte block, streams
// that end in a marker, and pictures that end exactly at, or inside a run over, the screen's
// end.
TEST_F(Pictures, EveryFormOfTheDecoderDrawsTheSameFullScreenPictures) {
    std::mt19937 random(4242);
    const RunDecoder before = ActiveRunDecoder();
    for (RunDecoder decoder : {RunDecoder::kPortable, RunDecoder::kAvx512}) {
        if (!RunDecoderSupported(decoder)) continue;
        SetActiveRunDecoder(decoder);
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE("form " + std::to_string(static_cast<int>(decoder)) + ", round " +
                         std::to_string(round));
            Bytes stream;
            // Pixels up to a full screen and past it.
            const size_t target = round < 4 ? 307200 : 20000 + 30000 * static_cast<size_t>(round);
            size_t pixels = 0;
            while (pixels < target) {
                const uint32_t kind = random() % 100;
                if (kind < 40) {
                    stream.push_back(static_cast<uint8_t>(random() % 0xC1));
                    pixels += 1;
                } else {
                    const uint32_t count = kind < 70 ? 1 : 1 + random() % 63;
                    stream.push_back(static_cast<uint8_t>(0xC0 + count));
                    stream.push_back(static_cast<uint8_t>(random()));
                    pixels += count;
                }
                // A marker as the last byte of a block.
                if (stream.size() == 3999 && round % 2 == 0) {
                    stream.push_back(0xC5);
                    stream.push_back(0x77);
                    pixels += 5;
                }
            }
            if (round == 1) {
                // Exactly the screen: the stream runs on behind it.
                stream = FullScreenStream(307200);
                stream.insert(stream.end(), {0xC3, 0x10, 0x11});
            }
            if (round % 3 == 2) stream.push_back(0xE0);  // a marker without its value
            Build({{"RND.PCX", Pcx(PcxHeader(0, 0, 639, 479), stream)}});
            ResetScreen();
            Bytes expected = Memory();
            const PcxDecodeResult decoded = DecodePcxStream(stream, 640, 480);
            std::copy_n(decoded.pixels.begin(), decoded.pixels_decoded, expected.begin());

            ShowPicture(pc_, screen_, console_, pointer_, archive_, "RND.PCX", false);

            EXPECT_EQ(FirstDifference(expected), "");
        }
    }
    SetActiveRunDecoder(before);
}

// The wait after a full-screen picture.
class PictureWait : public Pictures {
  protected:
    PictureWait() {
        Build({{"KEP.PCX", Pcx(PcxHeader(0, 0, 639, 0), Repeat(0x21, 640))}});
        entry_bytes_ = Pcx(PcxHeader(0, 0, 639, 0), Repeat(0x21, 640));
    }
    void TypeAhead(std::initializer_list<KeyStroke> keys) {
        for (KeyStroke k : keys) pc_.keyboard.Push(k);
    }
    bool Saved() const { return std::filesystem::exists(dir_ / "KEP.PCX"); }
    // Runs the picture with a scripted user; the script must be used up exactly.
    void ShowWithScript(const std::string& script) {
        std::string error;
        ScriptedHost host(ParseScript(script, &error));
        ASSERT_EQ(error, "");
        pc_.host = &host;
        ShowPicture(pc_, screen_, console_, pointer_, archive_, "kep.pcx", true);
        pc_.host = nullptr;
        EXPECT_TRUE(host.ScriptDone()) << "the wait ended before the user answered";
        EXPECT_EQ(host.TraceLines(), std::vector<std::string>{"picture KEP.PCX"});
    }
    std::string entry_bytes_;
    static constexpr KeyStroke kF2{0, 0x3C};
};

TEST_F(PictureWait, KeysTypedDuringDecodingAreIgnoredAndF2Saves) {
    // Had 'x' answered the wait, the F2 that comes later would find nobody listening.
    TypeAhead({{'x', 0x2D}});
    ShowWithScript("wait 10\nkey F2\n");
    ASSERT_TRUE(Saved());
    EXPECT_EQ(ReadFile(dir_ / "KEP.PCX"), entry_bytes_) << "the entry's stored bytes, unchanged";
    EXPECT_TRUE(pc_.keyboard.buffer.empty());
    EXPECT_FALSE(console_.scan_pending);
}

TEST_F(PictureWait, OtherKeysEndTheWaitWithoutSaving) {
    for (const char* key : {"Enter", "F3", "a"}) {
        SCOPED_TRACE(key);
        ShowWithScript(std::string("wait 10\nkey ") + key + "\n");
        EXPECT_FALSE(Saved());
        EXPECT_FALSE(console_.scan_pending) << "an extended key's scan code is taken too";
    }
}

TEST_F(PictureWait, AHeldButtonEndsItAtOnceAndTypedAheadF2IsDropped) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right button" : "left button");
        pointer_.mouse_present = true;
        pc_.mouse.left = !right;
        pc_.mouse.right = right;
        TypeAhead({kF2, {'q', 0x10}});
        // The user does nothing more: a wait that did not end on the button would run out of
        // script, and the scripted host ends such a run.
        ShowWithScript("");
        EXPECT_FALSE(Saved()) << "F2 typed while the picture was drawn does not save it";
        EXPECT_TRUE(pc_.keyboard.buffer.empty());
    }
}

TEST_F(PictureWait, ButtonsDoNotCountWithoutAMouse) {
    pointer_.mouse_present = false;
    pc_.mouse.left = true;
    ShowWithScript("wait 10\nkey Enter\n");
    EXPECT_FALSE(Saved());
}

TEST_F(PictureWait, AClosedWindowEndsTheWait) {
    ShowWithScript("wait 10\nclose\n");
    EXPECT_TRUE(pc_.quit_requested);
    EXPECT_FALSE(Saved());
}

// An outside decoder: PIL writes pictures with its own PCX encoder and reads them back; our
// decoders must put the same pixels and palette on the screen.
std::string PythonWithPil() {
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        const std::string command =
            std::string(candidate) + " -c \"import PIL.PcxImagePlugin\" >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return candidate;
    }
    return {};
}

// Writes DIR/full.pcx (640x37, full screen) and DIR/odd.pcx (45x20, odd width), then has PIL
// decode each into NAME.pixels and NAME.palette.
const char kPilScript[] = R"(
import sys
from PIL import Image
d = sys.argv[1]
palette = []
for i in range(256):
    palette += [(i * 5) % 256, 255 - i, (i * i) % 256]
def make(name, w, h, value):
    im = Image.new('P', (w, h))
    im.putdata([value(x, y) for y in range(h) for x in range(w)])
    im.putpalette(palette)
    im.save(d + '/' + name)
# Runs of 7, some values of C0h and above, and constant rows longer than one run.
make('full.pcx', 640, 37, lambda x, y: (y * 3) % 256 if y % 5 == 0 else ((x // 7) * 37 + y * 11) % 256)
# The last pixel of a row is never 0, so the encoder keeps the pad byte a plain byte.
make('odd.pcx', 45, 20, lambda x, y: (y % 200) + 1 if x == 44 else (x * x + y * 3) % 256)
for name in ('full.pcx', 'odd.pcx'):
    im = Image.open(d + '/' + name)
    im.load()
    open(d + '/' + name + '.pixels', 'wb').write(im.tobytes())
    open(d + '/' + name + '.palette', 'wb').write(bytes(im.getpalette()[:768]))
print('ok')
)";

TEST_F(Pictures, PilDecodesTheSamePictures) {
    const std::string python = PythonWithPil();
    KARVONEL_REQUIRE_TOOL(!python.empty(), "python3 with PIL");
    WriteFile(dir_ / "make.py", kPilScript);
    const std::string command =
        python + " '" + (dir_ / "make.py").string() + "' '" + dir_.path().string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char answer[16] = {};
    const size_t got = fread(answer, 1, sizeof answer - 1, pipe);
    ASSERT_EQ(pclose(pipe), 0) << command;
    ASSERT_EQ(std::string(answer, got), "ok\n");

    Build({{"FULL.PCX", ReadFile(dir_ / "full.pcx")}, {"ODD.PCX", ReadFile(dir_ / "odd.pcx")}});
    const std::string full = ReadFile(dir_ / "full.pcx.pixels");
    const std::string odd = ReadFile(dir_ / "odd.pcx.pixels");
    const std::string palette = ReadFile(dir_ / "full.pcx.palette");
    ASSERT_EQ(full.size(), 640u * 37);
    ASSERT_EQ(odd.size(), 45u * 20);
    ASSERT_EQ(palette.size(), 768u);
    Bytes expected = Memory();
    for (size_t p = 0; p < full.size(); ++p) expected[p] = static_cast<uint8_t>(full[p]);
    for (size_t row = 0; row < 20; ++row) {
        for (size_t x = 0; x < 45; ++x) {
            expected[(60 + row) * 640 + 100 + x] = static_cast<uint8_t>(odd[row * 45 + x]);
        }
    }

    ShowPicture(pc_, screen_, console_, pointer_, archive_, "FULL.PCX", false);
    DrawPicture(pc_, screen_, archive_, "ODD.PCX", 100, 60);

    EXPECT_EQ(FirstDifference(expected), "");
    for (size_t i = 0; i < 256; ++i) {
        SCOPED_TRACE("DAC entry " + std::to_string(i));
        for (size_t c = 0; c < 3; ++c) {
            EXPECT_EQ(pc_.video.dac[i][c], static_cast<uint8_t>(palette[3 * i + c]) >> 2);
        }
    }
}

}  // namespace
}  // namespace karvonel
