/*
 * Packs rows of 8-bit pixels into PNG bytes in memory through libpng, then hands the finished
 * bytes to ReplaceFile in one piece. An empty string is the encoder's failure signal, and WritePng
 * stops on it before touching the target.
 */
#include "host/png_writer.h"

#include <png.h>

#include <filesystem>

#include "pc/replace_file.h"

namespace karvonel {
namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// With null here libpng would use its default flush, which takes the io pointer for a FILE, not a
// string.
void NoFlush(png_structp) {}

}  // namespace

std::string EncodePng(int width, int height, int channels, const uint8_t* pixels,
                      int compression_level) {
    if (width < 1 || height < 1 || (channels != 3 && channels != 4)) return {};
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // An error in a libpng call below jumps back here, so both structs are freed and partial
    // output is dropped.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, &AppendToString, &NoFlush);
    if (compression_level >= 0) png_set_compression_level(png, compression_level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows lie packed without padding: at 640 RGB pixels a row takes 1920 bytes, so row 2 starts
    // at byte 3840.
    const size_t row_bytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y) {
        // libpng's row pointer is not const, but it only reads the row.
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * row_bytes));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WritePng(const RgbImage& image, const std::string& path) {
    // EncodePng gets a bare pointer and cannot check its length; 640x480 needs 921600 bytes.
    if (image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) return false;
    const std::string png = EncodePng(image.width, image.height, 3, image.rgb.data());
    if (png.empty()) return false;
    const std::filesystem::path target(path);
    return ReplaceFile(target.parent_path(), target.filename().string(), png).empty();
}

}  // namespace karvonel
