// Screen images as PNG files: the replay's screenshots, the tools' pictures and the window's.
#pragma once

#include <string>

#include "platform/display.h"

namespace karvonel {

// Writes the image as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const RgbImage& image, const std::string& path);

}  // namespace karvonel
