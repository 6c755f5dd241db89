/*
 * Ends the program with a message and an exit code. FatalError and ReportIoError print on the PC's
 * console and leave by throwing ProgramExit, while the two out-of-memory functions write straight
 * to the file descriptors and return the code to their caller. Console messages are in the code
 * page, but reasons and the host's notice are UTF-8, so FatalNotice converts the message back
 * before joining the two.
 */
#include "app/fatal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "gfx/screen.h"
#include "pc/codepage.h"
#include "pc/dos_files.h"
#include "pc/exit.h"
#include "pc/host.h"

namespace karvonel {

const std::string& TitleBanner() {
    static const std::string banner =
        Utf8ToCodePage(" KARVONEL '98 - elektronikus évkönyv - (c) 1998 a Kárvonal Műhely ");
    return banner;
}

std::string FatalMessage(uint8_t code) {
    switch (code) {
        case fatal::kBadArchive: return Utf8ToCodePage("   Hiba a .DAT file-ban!");
        case fatal::kNoMemory:
            return Utf8ToCodePage("   Hiba: Nincs elég memória!!! (Ugy 200K kellene...)");
        case fatal::kNoArchive: return Utf8ToCodePage("   Hiba: Hiányzik a .DAT file!!!");
        case fatal::kNoVesa:
            return Utf8ToCodePage(
                "   Hiba: nem találtam VESA SVGA-t (tölts be egy drivert, pl. UNIVBE)");
        // An unknown code has no text: FatalError then prints an empty line in its place and still
        // exits with that code.
        default: return {};
    }
}

std::string FatalNotice(uint8_t code, std::string_view reason) {
    std::string message = CodePageToUtf8(FatalMessage(code));
    message.erase(0, message.find_first_not_of(' '));
    std::string notice = message;
    if (!reason.empty()) {
        notice += "\n\n";
        notice += reason;
        while (!notice.empty() && notice.back() == '\n') notice.pop_back();
    }
    return notice;
}

void TerminalReason(Pc& pc, std::string_view reason) {
    if (!reason.empty()) TerminalErrorLine(pc, "karvonel: " + std::string(reason));
}

void FatalError(Pc& pc, Console& console, uint8_t code, std::string_view reason) {
    EnterTextMode(pc);
    // Must be set before the first line is written, or the terminal would miss the start of the
    // message.
    console.echo_to_terminal = true;
    ConsoleNewLine(pc, console);
    ConsoleWrite(pc, console, TitleBanner());
    ConsoleNewLine(pc, console);
    ConsoleNewLine(pc, console);
    ConsoleWrite(pc, console, FatalMessage(code));
    ConsoleNewLine(pc, console);
    TerminalReason(pc, reason);
    // The host has to be told before the throw, as nothing after it runs here.
    if (pc.host) pc.host->ShowFatal(FatalNotice(code, reason));
    throw ProgramExit{code};
}

void ReportIoError(Pc& pc, Console& console, int dos_code, std::string_view reason) {
    // A text screen that is already showing is not set up again, unlike in FatalError.
    if (pc.video.mode != VideoMode::kText80x25) EnterTextMode(pc);
    console.echo_to_terminal = true;
    ConsoleWrite(pc, console, IoErrorMessage(dos_code));
    ConsoleNewLine(pc, console);
    TerminalReason(pc, reason);
    throw ProgramExit{dos_code};
}

namespace {

// Writes all of `text` to a descriptor, without the C library's buffers (they may want memory
// of their own); a stream that has gone is given up on.
void WriteAll(int fd, std::string_view text) noexcept {
    while (!text.empty()) {
        ssize_t done = ::write(fd, text.data(), text.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        // A write may take only part of the text: if 60 of 100 bytes went out, the loop goes on
        // with the other 40.
        text.remove_prefix(static_cast<size_t>(done));
    }
}

}  // namespace

int OutOfMemoryLine(std::string_view prefix) noexcept {
    // The writes below bypass the C library's buffer, so what still waits in it has to go out
    // first to keep its place.
    std::fflush(stdout);
    WriteAll(STDERR_FILENO, prefix);
    WriteAll(STDERR_FILENO, ": ");
    WriteAll(STDERR_FILENO, Tr(kOutOfMemoryReason));
    WriteAll(STDERR_FILENO, "\n");
    return fatal::kNoMemory;
}

int OutOfMemoryExit(std::string_view prefix) noexcept {
    // What the text screen's echo shows for the memory fatal error: the banner and the
    // message, as the code page's glyphs come out in UTF-8 (tests/out_of_memory_test.cpp
    // holds the two against each other).
    std::fflush(stdout);
    // Spelled out as a literal because TitleBanner and FatalMessage build strings, which may need
    // the memory that has just been refused.
    WriteAll(STDOUT_FILENO,
             "\n KARVONEL '98 - elektronikus évkönyv - (c) 1998 a Kárvonal Műhely \n\n"
             "   Hiba: Nincs elég memória!!! (Ugy 200K kellene...)\n");
    return OutOfMemoryLine(prefix);
}

}  // namespace karvonel
