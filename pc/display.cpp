/*
 * Turns the emulated video memory into an RGB picture or, for the text screen, into UTF-8 lines.
 * RenderDisplay picks the renderer by the current mode: both graphics modes look their pixel bytes
 * up in the DAC, while text mode draws each cell from the font and a fixed palette, ignoring the
 * DAC. Each renderer sizes the image before writing pixels into it. The emulated machine is only
 * read.
 */
#include "pc/display.h"

#include <string>

#include "pc/codepage.h"

namespace karvonel {
namespace {

// The 16 colours of the text mode.
constexpr uint8_t kTextPalette[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// `pixel` counts pixels, not bytes, and the buffer must already be large enough, as nothing is
// checked here.
void PutRgb(RgbImage& image, size_t pixel, const uint8_t* rgb) {
    image.rgb[pixel * 3] = rgb[0];
    image.rgb[pixel * 3 + 1] = rgb[1];
    image.rgb[pixel * 3 + 2] = rgb[2];
}

// `pixels` must hold at least width * height bytes, one palette index each.
void RenderIndexed(const Pc& pc, const uint8_t* pixels, int width, int height, RgbImage& image) {
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    // The whole DAC is scaled once up front, so the pixel loop only copies. A component of 63
    // becomes 255 and 32 becomes 129.
    uint8_t lut[256][3];
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) lut[i][c] = DacToRgb(pc.video.dac[i][c]);
    }
    for (size_t p = 0; p < static_cast<size_t>(width) * height; ++p)
        PutRgb(image, p, lut[pixels[p]]);
}

void RenderText(const Pc& pc, TextBlink blink, RgbImage& image) {
    image.width = kTextColumns * 8;
    image.height = kTextRows * 16;
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            // Two bytes per cell, character first and attribute second.
            size_t cell = (static_cast<size_t>(row) * kTextColumns + column) * 2;
            uint8_t character = pc.video.text[cell];
            uint8_t attribute = pc.video.text[cell + 1];
            // Bit 7 is the blink bit: the background has eight colours, and a blinking
            // character shows only its background while the blink is off.
            const uint8_t* ink = kTextPalette[attribute & 0x0F];
            // Attribute 0x9E gives ink 14 (yellow) on paper 1 (blue), with blinking set.
            const uint8_t* paper = kTextPalette[(attribute >> 4) & 0x07];
            bool hidden = (attribute & 0x80) && !blink.characters_on;
            for (int y = 0; y < 16; ++y) {
                // Without a font each glyph is blank and the cells show just their background.
                uint8_t bits = pc.video.text_font ? (*pc.video.text_font)[character][y] : 0;
                for (int x = 0; x < 8; ++x) {
                    // The top bit of a font row is its leftmost pixel.
                    bool set = !hidden && (bits & (0x80 >> x));
                    size_t pixel = static_cast<size_t>(row * 16 + y) * image.width + column * 8 + x;
                    PutRgb(image, pixel, set ? ink : paper);
                }
            }
        }
    }
    // The hardware cursor: an underline in the cell's ink.
    if (blink.cursor_on) {
        // Drawn after the cells, so it overlays the bottom two of the 16 glyph rows, and it shows
        // even while a blinking character is hidden.
        int row = pc.video.cursor_row, column = pc.video.cursor_column;
        size_t cell = (static_cast<size_t>(row) * kTextColumns + column) * 2;
        const uint8_t* ink = kTextPalette[pc.video.text[cell + 1] & 0x0F];
        for (int y = 14; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                PutRgb(image, static_cast<size_t>(row * 16 + y) * image.width + column * 8 + x,
                       ink);
            }
        }
    }
}

}  // namespace

// `blink` matters only in text mode.
RgbImage RenderDisplay(const Pc& pc, TextBlink blink) {
    RgbImage image;
    switch (pc.video.mode) {
        case VideoMode::kVesa640x480:
            RenderIndexed(pc, pc.video.memory.data(), kScreenWidth, kScreenHeight, image);
            break;
        case VideoMode::kGraphics320x200:
            RenderIndexed(pc, pc.video.frame13.data(), kMode13Width, kMode13Height, image);
            break;
        case VideoMode::kText80x25: RenderText(pc, blink, image); break;
    }
    return image;
}

std::string TextScreenToUtf8(const Pc& pc) {
    std::string out;
    for (int row = 0; row < kTextRows; ++row) {
        std::string line;
        for (int column = 0; column < kTextColumns; ++column) {
            // Takes every second byte, leaving the attributes out.
            line += static_cast<char>(pc.video.text[(row * kTextColumns + column) * 2]);
        }
        // Control bytes turn into glyphs here, so a 0x0A in the text memory cannot split a line,
        // and a zero byte reads as a space.
        out += CodePageToUtf8(line);
        out += '\n';
    }
    return out;
}

}  // namespace karvonel
