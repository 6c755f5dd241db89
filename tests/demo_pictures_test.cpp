// The PCX encoder and the demo almanac's pictures: exact sizes, streams that the reader
// decodes to exactly the picture, the toolbar as the menu background shows it, and the same
// pixels as an outside decoder (PIL) reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "gfx/pcx_format.h"
#include "support/test_support.h"
#include "tools/demo/demo.h"
#include "tools/demo/pcx_encoder.h"

namespace karvonel {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

demo::PcxPalette CountingPalette() {
    demo::PcxPalette p{};
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 7);
    return p;
}

// Walks a stream item by item and fails when a run reaches past its row's end: other
// decoders (PIL among them) cut rows by bytes per line, so a run must end with its row.
void ExpectRunsStopAtRowEnds(std::span<const uint8_t> stream, int width, int height) {
    const int bytes_per_line = width + width % 2;
    size_t pos = 0;
    for (int row = 0; row < height; ++row) {
        int column = 0;
        while (column < bytes_per_line) {
            ASSERT_LT(pos, stream.size()) << "row " << row;
            const uint8_t b = stream[pos];
            const int count = b > 0xC0 ? b - 0xC0 : 1;
            pos += b > 0xC0 ? 2 : 1;
            ASSERT_LE(column + count, bytes_per_line) << "run crosses the end of row " << row;
            column += count;
        }
    }
    EXPECT_EQ(pos, stream.size());
}

TEST(PcxEncoderTest, WritesTheShortestStreamByteForByte) {
    // 3 x 2: row 0 is three 5s, row 1 one 200 (needs a marker) and two 7s.
    const std::vector<uint8_t> pixels = {5, 5, 5, 200, 7, 7};
    const demo::PcxPalette palette = CountingPalette();
    ASSERT_EQ(demo::MinimalPcxSize(pixels, 3, 2), 128u + 8 + 769);
    const std::string file = demo::EncodePcx(pixels, 3, 2, palette, 128 + 8 + 769);
    const std::span<const uint8_t> b = Bytes(file);
    ASSERT_EQ(b.size(), 905u);
    EXPECT_EQ(b[0], 0x0A);  // ZSoft
    EXPECT_EQ(b[1], 5);     // version 5
    EXPECT_EQ(b[2], 1);     // run-length encoded
    EXPECT_EQ(b[3], 8);     // bits per pixel
    EXPECT_EQ(b[8], 2);     // XMax = width - 1
    EXPECT_EQ(b[10], 1);    // YMax = height - 1
    EXPECT_EQ(b[65], 1);    // one plane
    EXPECT_EQ(b[66], 4);    // bytes per line: 3 rounded up to even
    EXPECT_EQ(b[67], 0);
    const std::vector<uint8_t> expected_stream = {
        0xC3, 0x05,  // three 5s
        0x00,        // pad
        0xC1, 0xC8,  // 200 as a run of one
        0xC2, 0x07,  // two 7s
        0x00,        // pad
    };
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 128, b.begin() + 136), expected_stream);
    EXPECT_EQ(b[136], 0x0C);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 137, b.end()),
              std::vector<uint8_t>(palette.begin(), palette.end()));
}

TEST(PcxEncoderTest, ReachesEverySizeFromShortestToLongest) {
    // 7 x 5 with long runs, single pixels, and values on both sides of C0h.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            pixels.push_back(static_cast<uint8_t>(y == 2 ? 0xD0 : (x < 5 ? 3 : x * 40 + y)));
        }
    }
    const size_t shortest = demo::MinimalPcxSize(pixels, 7, 5);
    const size_t longest = demo::MaximalPcxSize(7, 5);
    ASSERT_EQ(longest, 128u + 769 + 2 * 35 + 5);
    for (size_t size = shortest; size <= longest; ++size) {
        SCOPED_TRACE(size);
        const std::string file = demo::EncodePcx(pixels, 7, 5, CountingPalette(), size);
        ASSERT_EQ(file.size(), size);
        const std::span<const uint8_t> stream = PcxStream(Bytes(file));
        const PcxDecodeResult r = DecodePcxStream(stream, 7, 5);
        EXPECT_TRUE(r.Exact());
        EXPECT_EQ(r.pixels, pixels);
        ExpectRunsStopAtRowEnds(stream, 7, 5);
    }
    EXPECT_THROW(demo::EncodePcx(pixels, 7, 5, CountingPalette(), shortest - 1),
                 std::invalid_argument);
    EXPECT_THROW(demo::EncodePcx(pixels, 7, 5, CountingPalette(), longest + 1),
                 std::invalid_argument);
}

TEST(PcxEncoderTest, LongRowsSplitIntoRunsOf63) {
    // 200 pixels of 9 in one row: 63 + 63 + 63 + 11, eight bytes.
    const std::vector<uint8_t> pixels(200, 9);
    EXPECT_EQ(demo::MinimalPcxSize(pixels, 200, 1), 128u + 8 + 769);
    const std::string file = demo::EncodePcx(pixels, 200, 1, CountingPalette(), 128 + 8 + 769);
    const std::span<const uint8_t> stream = PcxStream(Bytes(file));
    EXPECT_EQ(std::vector<uint8_t>(stream.begin(), stream.end()),
              (std::vector<uint8_t>{0xFF, 9, 0xFF, 9, 0xFF, 9, 0xCB, 9}));
}

TEST(PcxEncoderTest, PixelsFromC0OnlyGrowByTwo) {
    // Every pixel needs a marker, so only even lengths past the shortest exist.
    const std::vector<uint8_t> pixels(6, 0xF0);
    const size_t shortest = demo::MinimalPcxSize(pixels, 6, 1);
    EXPECT_EQ(shortest, 128u + 2 + 769);
    EXPECT_NO_THROW(demo::EncodePcx(pixels, 6, 1, CountingPalette(), shortest + 2));
    EXPECT_THROW(demo::EncodePcx(pixels, 6, 1, CountingPalette(), shortest + 1),
                 std::invalid_argument);
}

TEST(PcxEncoderTest, RejectsPixelsThatDoNotMatchTheSize) {
    const std::vector<uint8_t> pixels(5, 1);
    EXPECT_THROW(demo::MinimalPcxSize(pixels, 3, 2), std::invalid_argument);
    EXPECT_THROW(demo::EncodePcx(pixels, 0, 5, CountingPalette(), 2000), std::invalid_argument);
}

// The picture entries of the directory the program is built against, encoded.
struct DemoPictureFile {
    std::string name;
    std::string bytes;
};

const std::vector<DemoPictureFile>& DemoPictureFiles() {
    static const std::vector<DemoPictureFile> files = [] {
        std::vector<DemoPictureFile> out;
        const Directory dir = CompiledDirectory();
        for (int i = 1; i <= dir.Count(); ++i) {
            if (EntryExtension(dir[i].name) != "PCX") continue;
            out.push_back(
                {dir[i].name, demo::DemoPicture(dir[i].name, static_cast<uint32_t>(dir[i].size))});
        }
        return out;
    }();
    return files;
}

const DemoPictureFile& FileNamed(const std::string& name) {
    for (const DemoPictureFile& f : DemoPictureFiles()) {
        if (f.name == name) return f;
    }
    throw std::runtime_error("no picture " + name);
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette;
};

Decoded Decode(const std::string& bytes) {
    const std::span<const uint8_t> b = Bytes(bytes);
    const PcxInfo info = *ReadPcxHeader(b);
    const PcxDecodeResult r = DecodePcxStream(PcxStream(b), info.Width(), info.Height());
    const std::span<const uint8_t> palette = PcxPalette(b);
    return {info.Width(), info.Height(), r.pixels, {palette.begin(), palette.end()}};
}

bool FullScreen(const std::string& name) {
    return name == "MENUKEP.PCX" || name == "OB-VT.PCX" || name == "ZKARV.PCX" ||
           name == "TILOS.PCX";
}

TEST(DemoPicturesTest, EveryPictureEntryHasItsSizeAndDecodesExactly) {
    const Directory dir = CompiledDirectory();
    ASSERT_EQ(DemoPictureFiles().size(), 27u);
    for (const DemoPictureFile& f : DemoPictureFiles()) {
        SCOPED_TRACE(f.name);
        const std::span<const uint8_t> b = Bytes(f.bytes);
        EXPECT_EQ(b.size(), static_cast<size_t>(dir[FindEntry(dir, f.name)].size));
        EXPECT_TRUE(HasPaletteMarker(b));
        const std::optional<PcxInfo> info = ReadPcxHeader(b);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(b[0], 0x0A);
        EXPECT_EQ(b[1], 5);
        EXPECT_EQ(b[2], 1);
        EXPECT_EQ(b[3], 8);
        EXPECT_EQ(b[65], 1);
        EXPECT_EQ(b[66] | (b[67] << 8), info->Width() + info->Width() % 2);
        EXPECT_EQ(info->x_min, 0);
        EXPECT_EQ(info->y_min, 0);
        ASSERT_GE(info->Width(), 1);
        ASSERT_GE(info->Height(), 1);
        EXPECT_LE(info->Width(), 640);
        EXPECT_LE(info->Height(), 480);
        const PcxDecodeResult r = DecodePcxStream(PcxStream(b), info->Width(), info->Height());
        EXPECT_TRUE(r.Exact());
        EXPECT_EQ(r.pixels_decoded, static_cast<size_t>(info->Width() * info->Height()));
        EXPECT_EQ(r.bytes_consumed, PcxStream(b).size());
        if (FullScreen(f.name)) {
            // The full-screen decoder knows no widths: its rows are 640 pixels.
            EXPECT_EQ(info->Width(), 640);
            EXPECT_EQ(info->Height(), 480);
        }
        // 224 to 230 are the text colours: a picture using them would change with the text.
        const std::set<uint8_t> used(r.pixels.begin(), r.pixels.end());
        for (int index = 224; index <= 230; ++index) {
            EXPECT_EQ(used.count(static_cast<uint8_t>(index)), 0u) << "index " << index;
        }
    }
}

TEST(DemoPicturesTest, RoleColoursAreTheSameInEveryPalette) {
    // Paper, header ink and the pointer's colours come from the last full-screen picture,
    // whichever it was; and what is drawn over the menu background is drawn in its palette.
    const Decoded menu = Decode(FileNamed("MENUKEP.PCX").bytes);
    for (const DemoPictureFile& f : DemoPictureFiles()) {
        SCOPED_TRACE(f.name);
        const Decoded d = Decode(f.bytes);
        for (int index : {0, 1, 231, 255}) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(d.palette[index * 3 + k], menu.palette[index * 3 + k]) << index;
            }
        }
        if (!FullScreen(f.name)) {
            EXPECT_EQ(d.palette, menu.palette);
        }
    }
    // Paper dark, header ink light, pointer outline dark and arrow fill white.
    auto brightness = [&](int index) {
        return menu.palette[index * 3] + menu.palette[index * 3 + 1] + menu.palette[index * 3 + 2];
    };
    EXPECT_LT(brightness(0), 120);
    EXPECT_GT(brightness(1), 500);
    EXPECT_LT(brightness(231), 60);
    EXPECT_EQ(brightness(255), 765);
}

// The toolbar as the reader draws it: the positions given to the picture drawer, the hit
// areas the pointer is tested against (inclusive).
struct ToolbarButton {
    const char* up;
    const char* down;
    int draw_x, draw_y;
    int hit_left, hit_right, hit_top, hit_bottom;
};
constexpr ToolbarButton kToolbar[6] = {
    {"KVISSZA.PCX", "BVISSZA.PCX", 24, 410, 28, 145, 410, 470},
    {"KMENU.PCX", "BMENU.PCX", 146, 410, 150, 250, 410, 470},
    {"KBAL.PCX", "BBAL.PCX", 266, 420, 270, 315, 420, 465},
    {"KJOBB.PCX", "BJOBB.PCX", 321, 420, 325, 365, 420, 465},
    {"KMENTES.PCX", "BMENTES.PCX", 386, 410, 390, 505, 410, 470},
    {"KDOS.PCX", "BDOS.PCX", 516, 416, 520, 590, 410, 470},
};

// Where a positioned picture's top-left pixel lands: the drawer starts its cursor with the
// divisor 65535, which moves it (y * 640 + x) / 65535 pixels to the right.
int LandingX(int x, int y) { return x + (y * 640 + x) / 65535; }

TEST(DemoPicturesTest, MenuBackgroundShowsTheButtonsUpWhereTheyLand) {
    const Decoded menu = Decode(FileNamed("MENUKEP.PCX").bytes);
    for (const ToolbarButton& button : kToolbar) {
        SCOPED_TRACE(button.up);
        const Decoded up = Decode(FileNamed(button.up).bytes);
        const Decoded down = Decode(FileNamed(button.down).bytes);
        ASSERT_EQ(up.width, down.width);
        ASSERT_EQ(up.height, down.height);
        const int left = LandingX(button.draw_x, button.draw_y);
        const int top = button.draw_y;
        ASSERT_LE(left + up.width, 640);
        ASSERT_LE(top + up.height, 480);
        // The up look is what the background already shows there.
        int differing = 0;
        for (int y = 0; y < up.height; ++y) {
            for (int x = 0; x < up.width; ++x) {
                const size_t at = static_cast<size_t>(y) * up.width + x;
                EXPECT_EQ(up.pixels[at], menu.pixels[static_cast<size_t>(top + y) * 640 + left + x])
                    << "at " << x << "," << y;
                if (up.pixels[at] != down.pixels[at]) ++differing;
            }
        }
        // The down look is visibly another picture.
        EXPECT_GT(differing, up.width * up.height / 4);
        // The picture covers the hit area across and down to its bottom (the exit button's
        // area begins 6 rows above the row it is drawn at; the background shows it there).
        EXPECT_LE(left, button.hit_left);
        EXPECT_GE(left + up.width - 1, button.hit_right);
        EXPECT_GE(top + up.height - 1, button.hit_bottom);
    }
}

TEST(DemoPicturesTest, ConfirmationCoversBothAnswerAreas) {
    const Decoded box = Decode(FileNamed("BIZTOS.PCX").bytes);
    const int left = LandingX(200, 200);
    EXPECT_EQ(left, 201);
    // Yes x 345-370, no x 380-400, both y 215-245.
    EXPECT_LE(left, 345);
    EXPECT_GE(left + box.width - 1, 400);
    EXPECT_LE(200, 215);
    EXPECT_GE(200 + box.height - 1, 245);
    // The two answers stand out in colours of their own, from each other and from the box.
    auto main_colour = [&](int x0, int x1) {
        std::map<uint8_t, int> count;
        for (int y = 220; y <= 240; ++y) {
            for (int x = x0; x <= x1; ++x) {
                ++count[box.pixels[static_cast<size_t>(y - 200) * box.width + (x - left)]];
            }
        }
        return std::max_element(count.begin(), count.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    const std::set<uint8_t> colours = {main_colour(350, 365), main_colour(384, 396),
                                       main_colour(316, 340)};
    EXPECT_EQ(colours.size(), 3u);
}

TEST(DemoPicturesTest, PortraitsHaveTheSizeThePagesLeaveRoomFor) {
    for (int n = 1; n <= 10; ++n) {
        const std::string name = std::string(n < 10 ? "TAG0" : "TAG") + std::to_string(n) + ".PCX";
        const Decoded d = Decode(FileNamed(name).bytes);
        EXPECT_EQ(d.width, 104) << name;   // 13 columns of the text grid
        EXPECT_EQ(d.height, 128) << name;  // 8 rows
    }
}

TEST(DemoPicturesTest, UnknownNamesAreRefused) {
    EXPECT_THROW(demo::DemoPicture("TAG11.PCX", 17920), std::invalid_argument);
    EXPECT_THROW(demo::DemoPicture("MENUKEP.TXT", 111628), std::invalid_argument);
    // A size the picture cannot be squeezed into fails loudly.
    EXPECT_THROW(demo::DemoPicture("TILOS.PCX", 2000), std::invalid_argument);
}

// An interpreter with PIL, or nothing.
std::string PythonWithPil() {
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        const std::string command =
            std::string(candidate) + " -c \"import PIL.PcxImagePlugin\" >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return candidate;
    }
    return {};
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PilOracle : public ::testing::Test {
  protected:
    void SetUp() override {
        python_ = PythonWithPil();
        KARVONEL_REQUIRE_TOOL(!python_.empty(), "python3 with PIL");
        dir_ = std::filesystem::temp_directory_path() /
               ("karvonel_pil_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "dump.py")
            << "import sys\n"
               "from PIL import Image\n"
               "for path in sys.argv[1:]:\n"
               "    im = Image.open(path)\n"
               "    im.load()\n"
               "    open(path + '.info', 'w').write(\n"
               "        '%s %d %d' % (im.mode, im.size[0], im.size[1]))\n"
               "    open(path + '.pixels', 'wb').write(im.tobytes())\n"
               "    open(path + '.palette', 'wb').write(\n"
               "        bytes(im.getpalette()[:768]))\n";
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Has PIL read each file, and compares its pixels and palette with ours.
    void ExpectPilAgrees(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string command = python_ + " " + (dir_ / "dump.py").string();
        for (const auto& [name, bytes] : files) {
            std::ofstream(dir_ / name, std::ios::binary) << bytes;
            command += " " + (dir_ / name).string();
        }
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            const Decoded ours = Decode(bytes);
            std::istringstream info(ReadAll(dir_ / (name + ".info")));
            std::string mode;
            int width = 0, height = 0;
            info >> mode >> width >> height;
            EXPECT_EQ(mode, "P");
            EXPECT_EQ(width, ours.width);
            EXPECT_EQ(height, ours.height);
            const std::string pixels = ReadAll(dir_ / (name + ".pixels"));
            EXPECT_TRUE(pixels == std::string(ours.pixels.begin(), ours.pixels.end()));
            const std::string palette = ReadAll(dir_ / (name + ".palette"));
            EXPECT_TRUE(palette == std::string(ours.palette.begin(), ours.palette.end()));
        }
    }

    std::string python_;
    std::filesystem::path dir_;
};

TEST_F(PilOracle, ReadsTheDemoPicturesAsWeDo) {
    std::vector<std::pair<std::string, std::string>> files;
    // Full screen, even and odd widths (KJOBB is 41 wide), a portrait, the confirmation.
    for (const char* name : {"MENUKEP.PCX", "OB-VT.PCX", "KVISSZA.PCX", "KJOBB.PCX", "BDOS.PCX",
                             "TAG01.PCX", "BIZTOS.PCX"}) {
        files.emplace_back(name, FileNamed(name).bytes);
    }
    ExpectPilAgrees(files);
}

TEST_F(PilOracle, ReadsStretchedOddWidthFilesAsWeDo) {
    // An odd width, pixels on both sides of C0h, at the shortest, a middle and the longest
    // length: the padding the encoder adds must not change what another decoder sees.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 9 * 4; ++i) pixels.push_back(static_cast<uint8_t>(i < 12 ? 4 : i * 11));
    const size_t shortest = demo::MinimalPcxSize(pixels, 9, 4);
    const size_t longest = demo::MaximalPcxSize(9, 4);
    std::vector<std::pair<std::string, std::string>> files;
    for (size_t size : {shortest, (shortest + longest) / 2, longest}) {
        files.emplace_back("ODD" + std::to_string(size) + ".PCX",
                           demo::EncodePcx(pixels, 9, 4, CountingPalette(), size));
    }
    ExpectPilAgrees(files);
}

}  // namespace
}  // namespace karvonel
