// The almanac's PCX pictures as PNG files, in the colours the reader shows them: an inline
// picture in the palette of the page it stands on, a picture opened by a link full screen in
// its own palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvonel::editions {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4; alpha 0 where the reader draws nothing
};

// The picture as DrawPicture puts it on a page: its header's width and height, pixel values
// through `palette`. Pixels the stream does not reach are left transparent.
RgbaImage InlinePicture(const std::string& entry,
                        const std::array<std::array<uint8_t, 3>, 256>& palette);

// The picture as its file holds it, for a copy in another format: its header's width and
// height, in its own palette with the file's 8 bits a colour. Pixels the stream does not
// reach are left transparent.
RgbaImage PictureFile(const std::string& entry);

// The picture as ShowPicture shows it: 640 pixels a row from the top for as long as the
// stream goes (at most 480 rows), in the picture's own palette as the 6-bit DAC shows it.
RgbaImage FullScreenPicture(const std::string& entry);

// An 8-bit RGBA PNG of the image (libpng); empty when it cannot be made.
std::string EncodePng(const RgbaImage& image);

}  // namespace karvonel::editions
