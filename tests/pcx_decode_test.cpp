// The inner loop of the full-screen picture decoder, in every form this processor runs,
// against a plain byte-by-byte walk: where it stops in the stream and in the output, the
// pixels it made, and that it stores nothing at or past the end it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gfx/pcx_decode.h"

namespace karvonel {
namespace {

using Bytes = std::vector<uint8_t>;

// Token by token, pixel by pixel: a token is taken while its value byte is before `in_end`
// and while the output is more than kRunSlack pixels from `out_end`.
struct Walked {
    size_t used = 0;
    Bytes pixels;
};
Walked Walk(const Bytes& stream, size_t from, size_t to, size_t room) {
    Walked walked;
    size_t at = from;
    while (at + 1 < to && room - walked.pixels.size() > kRunSlack) {
        const uint8_t byte = stream[at++];
        if (byte <= 0xC0) {
            walked.pixels.push_back(byte);
            continue;
        }
        const uint8_t value = stream[at++];
        for (int i = 0; i < byte - 0xC0; ++i) walked.pixels.push_back(value);
    }
    walked.used = at - from;
    return walked;
}

constexpr RunDecoder kEveryDecoder[] = {RunDecoder::kPortable, RunDecoder::kAvx512};

std::string Name(RunDecoder d) { return d == RunDecoder::kPortable ? "portable" : "avx512"; }

// The forms this processor runs. A form it lacks is said in the test's output and recorded
// as the test's property "forms_not_run", so that a pass here is not read as a pass of it.
std::vector<RunDecoder> Decoders() {
    std::vector<RunDecoder> all;
    std::string not_run;
    for (RunDecoder d : kEveryDecoder) {
        if (RunDecoderSupported(d)) {
            all.push_back(d);
        } else {
            if (!not_run.empty()) not_run += " ";
            not_run += Name(d);
        }
    }
    if (!not_run.empty()) {
        ::testing::Test::RecordProperty("forms_not_run", not_run);
        std::printf("[ NOT RUN  ] the %s form: this processor lacks its instructions\n",
                    not_run.c_str());
    }
    return all;
}

constexpr uint8_t kGuard = 0xA5;
constexpr size_t kGuardBytes = 256;

// Decodes stream[from, to) into `room` pixels with `decoder` and compares with the walk.
void Check(RunDecoder decoder, const Bytes& stream, size_t from, size_t to, size_t room,
           const std::string& what) {
    SCOPED_TRACE(Name(decoder) + ": " + what + ", from " + std::to_string(from) + " to " +
                 std::to_string(to) + ", room " + std::to_string(room));
    const Walked walked = Walk(stream, from, to, room);
    // Bytes the output had before, and a guard behind its end that must stay as it is.
    Bytes out(room + kGuardBytes, kGuard);
    std::fill_n(out.begin(), room, uint8_t{0x11});
    uint8_t* o = out.data();
    const uint8_t* stop = DecodeFarFromTheEnd(decoder, stream.data() + from, stream.data() + to, o,
                                              out.data() + room);
    ASSERT_EQ(static_cast<size_t>(stop - (stream.data() + from)), walked.used);
    ASSERT_EQ(static_cast<size_t>(o - out.data()), walked.pixels.size());
    const auto differ = std::mismatch(walked.pixels.begin(), walked.pixels.end(), out.begin());
    ASSERT_TRUE(differ.first == walked.pixels.end())
        << "pixel " << (differ.first - walked.pixels.begin());
    ASSERT_TRUE(std::all_of(out.begin() + static_cast<ptrdiff_t>(room), out.end(), [](uint8_t b) {
        return b == kGuard;
    })) << "a store at or past the end";
}

// Streams of one kind each, `length` bytes.
Bytes Stream(std::mt19937& random, int kind, size_t length) {
    Bytes s(length);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> count(1, 63);
    for (size_t i = 0; i < length; ++i) {
        const int p = percent(random);
        switch (kind) {
            case 0:  // any byte
                s[i] = static_cast<uint8_t>(byte(random));
                break;
            case 1:  // mostly above C0h: long stretches of markers and values alike
                s[i] = static_cast<uint8_t>(p < 80 ? 0xC1 + byte(random) % 63 : byte(random));
                break;
            case 2:  // C0h, C1h and FFh among plain bytes
                s[i] = p < 25 ? 0xC0 : p < 50 ? 0xC1 : p < 60 ? 0xFF : byte(random) % 0xC0;
                break;
            case 3:  // the picture's kind: plain bytes, runs of one, of a few and of many
                if (p < 45) {
                    s[i] = static_cast<uint8_t>(byte(random) % 0xC1);
                } else if (p < 80) {
                    s[i] = 0xC1;
                } else if (p < 92) {
                    s[i] = static_cast<uint8_t>(0xC2 + byte(random) % 7);
                } else {
                    s[i] = static_cast<uint8_t>(0xC0 + count(random));
                }
                break;
            default:  // all markers: every stretch of any length
                s[i] = static_cast<uint8_t>(0xC1 + byte(random) % 63);
                break;
        }
    }
    return s;
}

TEST(PictureRunDecoder, EveryFormMatchesTheWalkOnRandomStreams) {
    std::mt19937 random(21);
    for (RunDecoder decoder : Decoders()) {
        for (int round = 0; round < 400; ++round) {
            const int kind = round % 5;
            std::uniform_int_distribution<size_t> length(0, 4100);
            const Bytes stream = Stream(random, kind, length(random));
            // Every offset within a 64-byte block, and ends anywhere.
            const size_t from = stream.empty() ? 0 : round % std::min<size_t>(stream.size(), 130);
            const size_t to =
                stream.size() -
                (round % 3 == 0 ? std::min<size_t>(stream.size() - from, round % 97) : 0);
            // Output far from its end, near it, and within one block's reach of it.
            const size_t rooms[] = {0,    1,    64,   65,   66,    200,   2111,
                                    2112, 2113, 2180, 4200, 20000, 300000};
            const size_t room = rooms[static_cast<size_t>(round) % std::size(rooms)];
            Check(decoder, stream, from, to, room, "kind " + std::to_string(kind));
            if (HasFatalFailure()) return;
        }
    }
}

// The input's last bytes, fewer than a block, are decoded as far as they reach: every length
// of them, after whole blocks that end in a marker or not, with the output far from its end.
TEST(PictureRunDecoder, InputsOfEveryLengthEndWhereThePortableFormEnds) {
    std::mt19937 random(64);
    for (RunDecoder decoder : Decoders()) {
        for (size_t length = 1; length <= 3 * 64 + 2; ++length) {
            for (int kind = 0; kind < 5; ++kind) {
                const Bytes stream = Stream(random, kind, length);
                Check(decoder, stream, 0, stream.size(), 20000,
                      "kind " + std::to_string(kind) + ", length " + std::to_string(length));
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST(PictureRunDecoder, StretchesOfMarkersOfEveryLengthAtEveryOffset) {
    // A stretch of bytes above C0h of each length 0-130 at each offset 0-129 within plain
    // bytes: the markers' places follow from the stretch's start, across block edges.
    std::vector<size_t> lengths;
    for (size_t length = 0; length <= 70; ++length) lengths.push_back(length);
    for (size_t length : {100, 126, 127, 128, 129, 130}) lengths.push_back(length);
    for (RunDecoder decoder : Decoders()) {
        for (size_t length : lengths) {
            for (size_t offset = 0; offset < 130; ++offset) {
                Bytes stream(300, 0x21);
                for (size_t i = 0; i < length; ++i) {
                    stream[offset + i] = static_cast<uint8_t>(0xC1 + (i * 5 + length) % 63);
                }
                // Room for every pixel the stream can make.
                Check(decoder, stream, 0, stream.size(), 9600, "stretch");
                // The same stream taken from a later start: a first byte that is a marker's
                // value when read from the start is a token here.
                Check(decoder, stream, 1, stream.size(), 9600, "stretch from 1");
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST(PictureRunDecoder, RunsOfEveryLengthAndEndsInAMarker) {
    std::mt19937 random(5);
    for (RunDecoder decoder : Decoders()) {
        for (int count = 1; count <= 63; ++count) {
            Bytes stream;
            for (int i = 0; i < 300; ++i) {
                stream.push_back(static_cast<uint8_t>(0xC0 + count));
                stream.push_back(static_cast<uint8_t>(random() % 256));
                if (i % 3 == 0) stream.push_back(static_cast<uint8_t>(random() % 0xC1));
            }
            // A marker as the last byte: its value is not there, so it is not taken.
            stream.push_back(0xC5);
            Check(decoder, stream, 0, stream.size(), 307200, "runs of " + std::to_string(count));
            // Output that ends within a block's reach: the loop stops short of it.
            Check(decoder, stream, 0, stream.size(), 3000 + static_cast<size_t>(count) * 17,
                  "runs near the end");
            if (HasFatalFailure()) return;
        }
    }
}

TEST(PictureRunDecoder, EveryFormStopsBetweenTokensWhereThePortableOneStops) {
    // Long pictures into a screen-sized output: the forms continue from the same place.
    std::mt19937 random(77);
    for (RunDecoder decoder : Decoders()) {
        for (int round = 0; round < 20; ++round) {
            const Bytes stream = Stream(random, 3, 120000);
            Check(decoder, stream, static_cast<size_t>(round), stream.size(), 307200, "picture");
            if (HasFatalFailure()) return;
        }
    }
}

// Shown as skipped, with its reason, where this processor cannot run the avx512 form.
TEST(PictureRunDecoder, TheAvx512FormRunsOnThisProcessor) {
    if (!RunDecoderSupported(RunDecoder::kAvx512)) {
        GTEST_SKIP() << "this processor lacks AVX-512 VBMI2, BW or VL: the avx512 form of the "
                        "picture decoder is not tested here";
    }
    // Where it runs, the other tests run it, and the picture decoder takes it by default.
    EXPECT_EQ(Decoders().back(), RunDecoder::kAvx512);
    EXPECT_EQ(ActiveRunDecoder(), RunDecoder::kAvx512);
}

TEST(PictureRunDecoder, TheActiveFormIsOneThatRuns) {
    EXPECT_TRUE(RunDecoderSupported(ActiveRunDecoder()));
    EXPECT_TRUE(RunDecoderSupported(RunDecoder::kPortable));
}

}  // namespace
}  // namespace karvonel
