// Pictures of the archive on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "archive/reader.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "pc/pc.h"

namespace karvonel {

// Full screen from the top-left corner, with the picture's own palette. Traces "picture NAME".
// The name as the directory holds it; nothing for a name it does not hold. The wait for an
// answer that follows the pictures the reader shows is viewer/picture_wait.h's.
std::optional<std::string> ShowPicture(Pc& pc, Screen& screen, Archive& archive,
                                       std::string_view name);
// At (x, y), in the current palette.
void DrawPicture(Pc& pc, Screen& screen, Archive& archive, std::string_view name, uint16_t x,
                 uint16_t y);

}  // namespace karvonel
