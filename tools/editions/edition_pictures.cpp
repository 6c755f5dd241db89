#include "tools/editions/edition_pictures.h"

#include <png.h>

#include <algorithm>
#include <span>

#include "gfx/pcx_format.h"
#include "platform/display.h"

namespace karvonel::editions {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

std::span<const uint8_t> Bytes(const std::string& entry) {
    return std::span(reinterpret_cast<const uint8_t*>(entry.data()), entry.size());
}

RgbaImage Paint(const PcxDecodeResult& decoded, int width, int height,
                const std::array<std::array<uint8_t, 3>, 256>& palette) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const size_t pixels = std::min(decoded.pixels_decoded, decoded.pixels.size());
    for (size_t i = 0; i < pixels && i * 4 < image.rgba.size(); ++i) {
        const std::array<uint8_t, 3>& colour = palette[decoded.pixels[i]];
        uint8_t* out = image.rgba.data() + i * 4;
        out[0] = colour[0];
        out[1] = colour[1];
        out[2] = colour[2];
        out[3] = 255;
    }
    return image;
}

}  // namespace

RgbaImage InlinePicture(const std::string& entry,
                        const std::array<std::array<uint8_t, 3>, 256>& palette) {
    const std::optional<PcxInfo> header = ReadPcxHeader(Bytes(entry));
    if (!header || header->Width() < 1 || header->Width() > kScreenWidth || header->Height() < 1)
        return {};
    const int height = std::min(header->Height(), kScreenHeight);
    const PcxDecodeResult decoded =
        DecodePcxStream(PcxStream(Bytes(entry)), header->Width(), height);
    return Paint(decoded, header->Width(), height, palette);
}

RgbaImage FullScreenPicture(const std::string& entry) {
    std::array<std::array<uint8_t, 3>, 256> palette{};
    const std::span<const uint8_t> colours = PcxPalette(Bytes(entry));
    for (size_t i = 0; i < 256 && !colours.empty(); ++i) {
        for (size_t c = 0; c < 3; ++c)
            palette[i][c] = DacToRgb(static_cast<uint8_t>(colours[i * 3 + c] >> 2));
    }
    const PcxDecodeResult decoded =
        DecodePcxStream(PcxStream(Bytes(entry)), kScreenWidth, kScreenHeight);
    const int rows = static_cast<int>((decoded.pixels_decoded + kScreenWidth - 1) / kScreenWidth);
    if (rows == 0) return {};
    return Paint(decoded, kScreenWidth, rows, palette);
}

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
    if (image.width < 1 || image.height < 1) return {};
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, &AppendToString, &NoFlush);
    // The pictures are small and written once; a quick compression keeps the edition fast.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.rgba.data() + static_cast<size_t>(y) * image.width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace karvonel::editions
