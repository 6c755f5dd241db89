// The seam between the emulated PC and the machine it runs on.
//
// A host feeds input into the PC's keyboard buffer and mouse driver, keeps its clock, and
// presents its video memory. The program reaches the host only through the services in
// bios.h, at the points where the old machine would have been polled or waited on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "pc/codepage.h"
#include "pc/pc.h"

namespace karvonel {

class Host {
  public:
    virtual ~Host() = default;
    // Whether a display answers, the VESA BIOS query of the old machine.
    virtual bool DisplayPresent(Pc& pc) = 0;
    // The program asks whether input is there (key status, mouse status). The host moves
    // whatever arrived into the PC; when nothing is pending it lets time pass, so a program
    // spinning on an empty poll neither burns the CPU nor stops the clock.
    virtual void PollInput(Pc& pc) = 0;
    // A fixed pause of the program.
    virtual void Pause(Pc& pc, uint32_t ms) = 0;
    // The vertical-retrace bit of the input status register, 70 times a second.
    virtual bool RetraceActive(Pc& pc) = 0;
    // The video mode was set.
    virtual void ModeChanged(Pc& pc) = 0;
    // What the program prints on its way out also reaches the terminal that started it.
    virtual void TerminalWrite(std::string_view utf8) = 0;
    // A line of the port's own for the terminal's error stream (UTF-8, without its line end):
    // why the program had to stop, where its Hungarian message cannot say it.
    virtual void TerminalError(std::string_view /*utf8_line*/) {}
    // Why no display answered, with what the user can set; empty when the host cannot say.
    virtual std::string NoDisplayReason() { return {}; }
    // One line of the run's trace (pages laid out, pictures shown, the end); hosts that keep
    // no trace ignore it.
    virtual void Trace(std::string_view /*line*/) {}
    // A fatal error, after its lines went to the text screen and the terminal: its message
    // and the lines that say why, in UTF-8. A host whose user may have no terminal to read
    // them on (a program started from a desktop menu) shows them once more its own way.
    virtual void ShowFatal(std::string_view /*utf8*/) {}
    // Where a run can end without the program's own shutdown (a browser tab that is closed),
    // the host keeps the settings file current whenever the program waits for input: the
    // reader hands it what writes the file while it runs, and an empty function at its end.
    // Other hosts leave the file to the shutdown.
    virtual void KeepSettingsCurrent(std::function<void()> /*save*/) {}
    // A run of characters of the built-in font was drawn on the graphics screen, the first
    // cell's top left at (x - 1, y - 1), each next one 8 pixels on, in the code page's bytes.
    // A host whose user may not see the screen (a screen reader in a browser) says in words
    // what the program drew; the others ignore it.
    virtual void TextDrawn(Pc& /*pc*/, uint16_t /*x*/, uint16_t /*y*/, uint8_t /*ink*/,
                           uint8_t /*paper*/, std::string_view /*codes*/) {}
};

// A line for the terminal's error stream; what it quotes of outside text (names, file
// names, lines of a file) shows its control characters escaped (EscapeControls).
inline void TerminalErrorLine(Pc& pc, std::string_view utf8_line) {
    if (pc.host && !utf8_line.empty()) pc.host->TerminalError(EscapeControls(utf8_line));
}

// "karvonel: LINE" on the terminal's error stream, for code that holds the host rather than
// the PC: which directory is in use, the untouched copy of an owner's archive. Escaped as
// TerminalErrorLine's.
inline void TerminalNoteLine(Host* host, std::string_view utf8_line) {
    std::string line = "karvonel: ";
    line += EscapeControls(utf8_line);
    if (host) {
        host->TerminalError(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

inline void TraceLine(Pc& pc, std::string_view line) {
    if (pc.host) pc.host->Trace(line);
}

}  // namespace karvonel
