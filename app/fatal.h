// The start-up failures: a short Hungarian message on the text screen and an exit code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/console.h"
#include "platform/pc.h"

namespace karvonel {

namespace fatal {
inline constexpr uint8_t kBadArchive = 1;
inline constexpr uint8_t kNoMemory = 2;
inline constexpr uint8_t kNoArchive = 3;
inline constexpr uint8_t kNoVesa = 5;
}  // namespace fatal

// The title banner, in the code page; it also opens the console output of export mode.
const std::string& TitleBanner();
// The message line of a fatal error code, in the code page.
std::string FatalMessage(uint8_t code);

// Switches to the text screen, prints an empty line, the banner, an empty line and the
// code's message, and ends the program with the code. Nothing is saved.
//
// `reason` (UTF-8, one or more lines, may be empty) says what really stood in the way: it
// goes to the terminal only, after the message, since the text screen keeps the old lines.
// The message and the reason then reach the host's ShowFatal together.
[[noreturn]] void FatalError(Pc& pc, Console& console, uint8_t code, std::string_view reason = {});

// What ShowFatal gets: the message line without its leading spaces, then the reason.
std::string FatalNotice(uint8_t code, std::string_view reason);

// An unexpected I/O failure: the runtime's one-line report on the text screen, and the DOS
// error number as the exit code.
[[noreturn]] void ReportIoError(Pc& pc, Console& console, int dos_code);

}  // namespace karvonel
