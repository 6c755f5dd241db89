// The window's screenshot key: what the emulated screen shows, as a PNG file.
#pragma once

#include <filesystem>
#include <string>

#include "pc/pc.h"
#include "pc/video_timing.h"

namespace karvonel {

// Writes the current mode's screen exactly as the monitor shows it through the DAC (640x480
// for the graphics screen, 320x200 for mode 13h, 640x400 for the text screen, the cursor and
// the blinking characters as `blink` says the window shows them at this moment) into `folder`
// (when empty, the folder of the program's own files, OutputFolder) as karvonel-NNN.png, with
// the first number from 001 that no file (or link) holds. Returns the line for the terminal,
// which names the file or says why none was written.
std::string SaveScreenshot(const Pc& pc, TextBlink blink, const std::filesystem::path& folder = {});

}  // namespace karvonel
