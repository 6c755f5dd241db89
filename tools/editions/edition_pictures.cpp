/*
 * Turns the bytes of a PCX entry into RGBA pixels, and those into a PNG. Each way of showing a
 * picture settles a palette and a size, has the stream decoded to palette indices, and ends in
 * Paint, which looks up the colours. No state is kept between calls.
 */
#include "tools/editions/edition_pictures.h"

#include <algorithm>
#include <span>

#include "gfx/pcx_format.h"
#include "host/png_writer.h"
#include "pc/display.h"
#include "pc/pc.h"

namespace karvonel::editions {
namespace {

// The span borrows the string's memory, so the entry must outlive it.
std::span<const uint8_t> Bytes(const std::string& entry) {
    return std::span(reinterpret_cast<const uint8_t*>(entry.data()), entry.size());
}

RgbaImage Paint(const PcxDecodeResult& decoded, int width, int height,
                const std::array<std::array<uint8_t, 3>, 256>& palette) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Zero fill gives alpha 0; the loop below makes only decoded pixels opaque.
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
    // A picture wider than the screen is refused with an empty image, while one that is too tall
    // is cut: 600 rows become 480.
    if (!header || header->Width() < 1 || header->Width() > kScreenWidth || header->Height() < 1)
        return {};
    const int height = std::min(header->Height(), kScreenHeight);
    const PcxDecodeResult decoded =
        DecodePcxStream(PcxStream(Bytes(entry)), header->Width(), height);
    return Paint(decoded, header->Width(), height, palette);
}

RgbaImage PictureFile(const std::string& entry) {
    std::array<std::array<uint8_t, 3>, 256> palette{};
    const std::span<const uint8_t> colours = PcxPalette(Bytes(entry));
    // Without a palette in the entry the loop never runs, and the picture comes out black.
    for (size_t i = 0; i < 256 && !colours.empty(); ++i) {
        for (size_t c = 0; c < 3; ++c) palette[i][c] = colours[i * 3 + c];
    }
    return InlinePicture(entry, palette);
}

RgbaImage FullScreenPicture(const std::string& entry) {
    std::array<std::array<uint8_t, 3>, 256> palette{};
    const std::span<const uint8_t> colours = PcxPalette(Bytes(entry));
    for (size_t i = 0; i < 256 && !colours.empty(); ++i) {
        // Dropping two bits leaves the DAC's 6-bit range: 255 becomes 63, as does 252.
        for (size_t c = 0; c < 3; ++c)
            palette[i][c] = DacToRgb(static_cast<uint8_t>(colours[i * 3 + c] >> 2));
    }
    const PcxDecodeResult decoded =
        DecodePcxStream(PcxStream(Bytes(entry)), kScreenWidth, kScreenHeight);
    // Rounds up so that a part-filled last row is kept: 1000 pixels give 2 rows, the second with
    // 360 painted.
    const int rows = static_cast<int>((decoded.pixels_decoded + kScreenWidth - 1) / kScreenWidth);
    if (rows == 0) return {};
    return Paint(decoded, kScreenWidth, rows, palette);
}

std::string EncodePng(const RgbaImage& image) {
    if (image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return {};
    // The pictures are small and written once; a quick compression keeps the edition fast.
    return karvonel::EncodePng(image.width, image.height, 4, image.rgba.data(), 3);
}

}  // namespace karvonel::editions
