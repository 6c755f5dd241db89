// The PCX reader's header fields and its run-length stream decoder, on hand-built bytes.
#include "gfx/pcx_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace karvonel {
namespace {

struct StreamCase {
    std::string what;
    std::vector<uint8_t> stream;
    int width;
    int height;
    std::vector<uint8_t> pixels;
    size_t consumed;
    bool ran_past;
    bool ended_early;
};

std::vector<uint8_t> Repeat(uint8_t value, size_t count) {
    return std::vector<uint8_t>(count, value);
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<StreamCase> StreamCases() {
    return {
        // C0h is no run marker: one pixel of 192.
        {"C0 is a plain pixel", {0xC0, 0x05}, 2, 1, {192, 5}, 2, false, false},
        // C1h C0h: a run of one, the only way to write a pixel of 192 or more as a run.
        {"C1 C0 is one pixel of 192", {0xC1, 0xC0, 0x07}, 2, 1, {192, 7}, 3, false, false},
        // FFh 07h: the longest run, 63 pixels of 7; then one plain 9.
        {"FF 07 is 63 pixels",
         {0xFF, 0x07, 0x09},
         64,
         1,
         Join(Repeat(7, 63), {9}),
         3,
         false,
         false},
        // A run of 6 in rows of 4 goes on at the start of the second row.
        {"run across a row end",
         {0xC6, 0x03, 0x01, 0x02},
         4,
         2,
         {3, 3, 3, 3, 3, 3, 1, 2},
         4,
         false,
         false},
        // Width 3: each row is followed by one pad byte, which is skipped.
        {"odd width skips a pad byte per row",
         {0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x00},
         3,
         2,
         {1, 2, 3, 4, 5, 6},
         8,
         false,
         false},
        // A pad byte that is not zero is skipped all the same.
        {"pad byte value does not matter", {0x0A, 0xFE}, 1, 1, {10}, 2, false, false},
        // Width 3 with a run of 5: the row ends inside the run, and the byte behind the run
        // (77h) is skipped as the pad by position while the run goes on into the next row.
        {"odd width pad skipped in the middle of a run",
         {0xC5, 0x09, 0x77, 0x08, 0x00},
         3,
         2,
         {9, 9, 9, 9, 9, 8},
         5,
         false,
         false},
        // A run of 9 into a 2x2 picture: 4 pixels, and the rest is reported, not written.
        {"run past the picture is bounded", {0xC9, 0x05}, 2, 2, {5, 5, 5, 5}, 2, true, false},
        // Bytes left behind the last pixel.
        {"bytes left after the picture", {0x01, 0x02, 0x03}, 2, 1, {1, 2}, 2, true, false},
        // The stream stops two pixels short.
        {"stream ends early", {0xC3, 0x01, 0x02}, 4, 2, {1, 1, 1, 2}, 3, false, true},
        // A run marker as the last byte has no value byte.
        {"run marker without its value", {0x01, 0xC2}, 4, 1, {1}, 2, false, true},
        // The last row of an odd-width picture lacks its pad byte.
        {"missing last pad byte", {0x05}, 1, 1, {5}, 1, false, true},
        // A picture of no pixels: every byte is too much.
        {"empty picture", {0x01}, 0, 5, {}, 0, true, false},
    };
}

TEST(PcxFormatTest, DecodesStreamsAsTheReaderDoes) {
    for (const StreamCase& c : StreamCases()) {
        SCOPED_TRACE(c.what);
        const PcxDecodeResult r = DecodePcxStream(c.stream, c.width, c.height);
        EXPECT_EQ(r.pixels, c.pixels);
        EXPECT_EQ(r.pixels_decoded, c.pixels.size());
        EXPECT_EQ(r.bytes_consumed, c.consumed);
        EXPECT_EQ(r.ran_past_picture, c.ran_past);
        EXPECT_EQ(r.ended_early, c.ended_early);
        EXPECT_EQ(r.Exact(), !c.ran_past && !c.ended_early);
    }
}

TEST(PcxFormatTest, HugeHeaderSizeCostsOnlyWhatTheStreamHolds) {
    // A header may claim 65535 x 65535; the decoder holds only the pixels it finds.
    const std::vector<uint8_t> stream = {0xFF, 0x01, 0xFF, 0x02};
    const PcxDecodeResult r = DecodePcxStream(stream, 65535, 65535);
    EXPECT_EQ(r.pixels_decoded, 126u);
    EXPECT_EQ(r.bytes_consumed, 4u);
    EXPECT_TRUE(r.ended_early);
    EXPECT_FALSE(r.ran_past_picture);
}

TEST(PcxFormatTest, ReadsTheBoundsLittleEndian) {
    std::vector<uint8_t> header(128, 0);
    header[0] = 0x0A;  // manufacturer
    header[1] = 5;     // version
    header[4] = 0x02;  // XMin = 2
    header[5] = 0x00;
    header[6] = 0x03;  // YMin = 3
    header[7] = 0x00;
    header[8] = 0x65;  // XMax = 0x0165 = 357
    header[9] = 0x01;
    header[10] = 0x02;  // YMax = 0x0102 = 258
    header[11] = 0x01;
    const std::optional<PcxInfo> info = ReadPcxHeader(header);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->x_min, 2);
    EXPECT_EQ(info->y_min, 3);
    EXPECT_EQ(info->x_max, 357);
    EXPECT_EQ(info->y_max, 258);
    EXPECT_EQ(info->Width(), 356);
    EXPECT_EQ(info->Height(), 256);

    header.resize(127);
    EXPECT_FALSE(ReadPcxHeader(header).has_value());
}

TEST(PcxFormatTest, ReversedBoundsGiveNoPicture) {
    std::vector<uint8_t> header(128, 0);
    header[4] = 10;  // XMin 10, XMax 0
    const PcxInfo info = *ReadPcxHeader(header);
    EXPECT_EQ(info.Width(), -9);
    EXPECT_EQ(DecodePcxStream(std::vector<uint8_t>{1, 2}, info.Width(), 1).pixels_decoded, 0u);
}

TEST(PcxFormatTest, FindsStreamPaletteAndMarker) {
    // Header, a 3-byte stream, the marker and a palette whose entries count up.
    std::vector<uint8_t> entry(128, 0);
    entry.insert(entry.end(), {0xC2, 0x05, 0x06});
    entry.push_back(0x0C);
    for (int i = 0; i < 768; ++i) entry.push_back(static_cast<uint8_t>(i));
    EXPECT_TRUE(HasPaletteMarker(entry));
    EXPECT_EQ(std::vector<uint8_t>(PcxStream(entry).begin(), PcxStream(entry).end()),
              (std::vector<uint8_t>{0xC2, 0x05, 0x06}));
    ASSERT_EQ(PcxPalette(entry).size(), 768u);
    EXPECT_EQ(PcxPalette(entry)[0], 0);
    EXPECT_EQ(PcxPalette(entry)[767], 255);

    entry[128 + 3] = 0x0D;
    EXPECT_FALSE(HasPaletteMarker(entry));
    // Too short for a palette at all.
    const std::vector<uint8_t> short_entry(768, 0x0C);
    EXPECT_FALSE(HasPaletteMarker(short_entry));
    EXPECT_TRUE(PcxStream(short_entry).empty());
    EXPECT_TRUE(PcxPalette(short_entry).empty());
}

}  // namespace
}  // namespace karvonel
