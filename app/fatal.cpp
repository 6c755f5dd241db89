/*
 * Ends the program with a message when it cannot go on. FatalError and ReportIoError both put a
 * line on the text console, echo it to the terminal, add the reason there and throw ProgramExit
 * with the code. FatalError also prints the banner and passes a notice to the host. Console text
 * is in the code page, while reasons and the host's notice are UTF-8.
 */
#include "app/fatal.h"

#include "gfx/screen.h"
#include "platform/codepage.h"
#include "platform/dos_files.h"
#include "platform/exit.h"
#include "platform/host.h"

namespace karvonel {

const std::string& TitleBanner() {
    // Converted once, at the first call; the returned reference stays valid for later callers.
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
        // An unknown code gives an empty line, and FatalNotice copes with that: the erase then has
        // nothing to remove.
        default: return {};
    }
}

std::string FatalNotice(uint8_t code, std::string_view reason) {
    // Converted back to UTF-8 before the reason is joined to it, so the notice has one encoding.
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
    // Set before the first write, so that the whole message reaches the terminal too.
    console.echo_to_terminal = true;
    ConsoleNewLine(pc, console);
    ConsoleWrite(pc, console, TitleBanner());
    ConsoleNewLine(pc, console);
    ConsoleNewLine(pc, console);
    ConsoleWrite(pc, console, FatalMessage(code));
    ConsoleNewLine(pc, console);
    TerminalReason(pc, reason);
    if (pc.host) pc.host->ShowFatal(FatalNotice(code, reason));
    throw ProgramExit{code};
}

void ReportIoError(Pc& pc, Console& console, int dos_code, std::string_view reason) {
    if (pc.video.mode != VideoMode::kText80x25) EnterTextMode(pc);
    console.echo_to_terminal = true;
    ConsoleWrite(pc, console, IoErrorMessage(dos_code));
    ConsoleNewLine(pc, console);
    TerminalReason(pc, reason);
    throw ProgramExit{dos_code};
}

}  // namespace karvonel
