// Keyboard, console and timing services: reading keys, pauses, Ctrl-Break, and coloured
// text on the 80x25 text screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace karvonel {

struct Console {
    // Paper in the high four bits, ink in the low four.
    uint8_t attribute = 0x07;
    // The scan code of an extended key whose 0 byte NextKey has already returned.
    bool scan_pending = false;
    uint8_t pending_scan = 0;
    // While set, what is written also goes to the terminal that started the program, since
    // the window is gone once the program has ended. Set for the fatal messages, the exit
    // text and the export-mode lines.
    bool echo_to_terminal = false;
};

// Waits for a key: its character code, or 0 for an extended key whose scan code the next
// call returns at once.
uint8_t NextKey(Pc& pc, Console& console);
// True when NextKey would not wait (a pending scan code counts). Consumes nothing.
bool KeyWaiting(Pc& pc, Console& console);
// Reads and drops every key already waiting.
void DiscardWaitingKeys(Pc& pc, Console& console);
void PauseMs(Pc& pc, uint16_t ms);
// Ctrl-Break and Ctrl-C no longer end the program; Ctrl-Break reads as 3.
void BreakOff(Pc& pc);

void ConsoleClear(Pc& pc, Console& console);
// Column 1..80, row 1..25.
void ConsoleGoto(Pc& pc, Console& console, int column, int row);
void ConsoleInk(Console& console, uint8_t colour);
void ConsolePaper(Console& console, uint8_t colour);
void ConsoleAttribute(Console& console, uint8_t attribute);
// Writes bytes of the code page at the cursor in the current colours. Like the DOS console,
// CR returns to column 1, LF moves down a row, BS moves back and BEL sounds nothing; every
// other byte is a character. Past column 80 output goes on at the next row, and past row 25
// the screen scrolls up.
void ConsoleWrite(Pc& pc, Console& console, std::string_view text);
void ConsoleWrite(Pc& pc, Console& console, uint8_t character);
void ConsoleNewLine(Pc& pc, Console& console);

}  // namespace karvonel
