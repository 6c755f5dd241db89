// The full-screen pictures the reader shows and the wait for an answer after them.
#pragma once

#include <string_view>

#include "archive/reader.h"
#include "console/console.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "pc/pc.h"

namespace karvonel {

// Full screen with the picture's own palette (gfx/pcx.h); then, with `wait`,
// WaitAfterPicture. Nothing, and no wait, for a name the directory does not hold.
void ShowPicture(Pc& pc, Screen& screen, Console& console, const Pointer& pointer, Archive& archive,
                 std::string_view name, bool wait);
// Waits for a key or a mouse button; F2 first copies the picture out to a file.
void WaitAfterPicture(Pc& pc, Console& console, const Pointer& pointer, Archive& archive,
                      std::string_view name);

}  // namespace karvonel
