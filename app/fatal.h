// The start-up failures: a short Hungarian message on the text screen and an exit code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "pc/messages.h"
#include "pc/pc.h"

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
// code's message, and ends the program with the code. Nothing is saved. The message says
// little and cannot name a cause; `reason`, when given, is one more line in the user's words
// (UTF-8) for the terminal's error stream. The message and the reason then reach the host's
// ShowFatal together.
[[noreturn]] void FatalError(Pc& pc, Console& console, uint8_t code, std::string_view reason = {});

// What ShowFatal gets: the message line without its leading spaces, then the reason.
std::string FatalNotice(uint8_t code, std::string_view reason);

// An unexpected I/O failure: the runtime's one-line report on the text screen, and the DOS
// error number as the exit code; the reason, if any, as for FatalError.
[[noreturn]] void ReportIoError(Pc& pc, Console& console, int dos_code,
                                std::string_view reason = {});

// The terminal's line for a reason: the program's name, then the reason.
void TerminalReason(Pc& pc, std::string_view reason);

// The reason line of the memory fatal error when the system refused memory the program asked
// for (std::bad_alloc), as under a limit such as `ulimit -v`; Tr gives it in the user's
// language, or in English where even the catalogue finds no memory.
inline constexpr const char* kOutOfMemoryReason =
    TrLater("out of memory: the system refused the memory the program asked for");

// An allocation refused where the run's console can no longer be used (before the PC is
// there, or while the fatal error's own lines were being made): the lines FatalError would
// have echoed, written straight to standard output, and "PREFIX: " with the reason line to
// standard error. Allocates nothing; returns the memory fatal error's code.
int OutOfMemoryExit(std::string_view prefix) noexcept;
// Only the reason line, for a program that shows no text screen (karvonel-tool's commands):
// "PREFIX: " and the reason to standard error; returns the memory fatal error's code too.
int OutOfMemoryLine(std::string_view prefix) noexcept;

}  // namespace karvonel
