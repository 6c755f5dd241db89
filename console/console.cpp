/*
 * Keeps a text screen in the video memory, two bytes a cell (character, then attribute), and turns
 * keystrokes into a stream of single bytes. Written text passes byte by byte through PutCharacter,
 * which moves the cursor and, at the bottom row, scrolls by way of LineFeed and ScrollUp. The
 * cursor lives in the video adapter and counts from 0, while the colour and a half-read extended
 * key live in Console. Clearing and writing raise the video generation once the memory has
 * changed.
 */
#include "console/console.h"

#include <algorithm>

#include "pc/bios.h"
#include "pc/codepage.h"
#include "pc/host.h"

namespace karvonel {
namespace {

void Echo(Pc& pc, const Console& console, std::string_view bytes) {
    if (console.echo_to_terminal && pc.host) pc.host->TerminalWrite(ConsoleToUtf8(bytes));
}

// The row uncovered at the bottom takes the current attribute, not the colours of the row above
// it.
void ScrollUp(Pc& pc, const Console& console) {
    auto& text = pc.video.text;
    constexpr size_t kRowBytes = kTextColumns * 2;
    std::copy(text.begin() + kRowBytes, text.end(), text.begin());
    for (size_t i = text.size() - kRowBytes; i < text.size(); i += 2) {
        text[i] = ' ';
        text[i + 1] = console.attribute;
    }
}

// The column stays as it is, which is why ConsoleNewLine sends a CR first.
void LineFeed(Pc& pc, const Console& console) {
    VideoAdapter& video = pc.video;
    if (++video.cursor_row >= kTextRows) {
        ScrollUp(pc, console);
        video.cursor_row = kTextRows - 1;
    }
}

void PutCharacter(Pc& pc, const Console& console, uint8_t c) {
    VideoAdapter& video = pc.video;
    switch (c) {
        case '\r': video.cursor_column = 0; return;
        case '\n': LineFeed(pc, console); return;
        case 0x08:
            if (video.cursor_column > 0) --video.cursor_column;
            return;
        case 0x07: return;  // the bell: there is no speaker here
        default: break;
    }
    // Column 80 of row 25 is stored as 79 and 24: (24 * 80 + 79) * 2 = 3998, with its attribute at
    // 3999.
    size_t cell = (static_cast<size_t>(video.cursor_row) * kTextColumns + video.cursor_column) * 2;
    video.text[cell] = c;
    video.text[cell + 1] = console.attribute;
    // The wrap comes right after column 80 is filled, not with the next character, so writing the
    // last cell of row 25 scrolls at once.
    if (++video.cursor_column >= kTextColumns) {
        video.cursor_column = 0;
        LineFeed(pc, console);
    }
}

}  // namespace

uint8_t NextKey(Pc& pc, Console& console) {
    // The pending half must go out before the BIOS is asked, or the call would wait for a new key.
    if (console.scan_pending) {
        console.scan_pending = false;
        return console.pending_scan;
    }
    KeyStroke key = BiosReadKey(pc);
    if (key.character == 0) {
        console.scan_pending = true;
        console.pending_scan = key.scan;
    }
    return key.character;
}

bool KeyWaiting(Pc& pc, Console& console) { return console.scan_pending || BiosKeyAvailable(pc); }

void DiscardWaitingKeys(Pc& pc, Console& console) {
    while (KeyWaiting(pc, console)) NextKey(pc, console);
}

void PauseMs(Pc& pc, uint16_t ms) { BiosPause(pc, ms); }

void BreakOff(Pc& pc) { pc.keyboard.break_checking = false; }

void ConsoleClear(Pc& pc, Console& console) {
    auto& text = pc.video.text;
    for (size_t i = 0; i < text.size(); i += 2) {
        text[i] = ' ';
        text[i + 1] = console.attribute;
    }
    pc.video.cursor_column = 0;
    pc.video.cursor_row = 0;
    ++pc.video.generation;
}

void ConsoleGoto(Pc& pc, Console& /*console*/, int column, int row) {
    pc.video.cursor_column = std::clamp(column, 1, kTextColumns) - 1;
    pc.video.cursor_row = std::clamp(row, 1, kTextRows) - 1;
}

// Only the low four bits change: ink 0x0E on attribute 0x1B gives 0x1E.
void ConsoleInk(Console& console, uint8_t colour) {
    console.attribute = static_cast<uint8_t>((console.attribute & 0xF0) | (colour & 0x0F));
}

void ConsolePaper(Console& console, uint8_t colour) {
    console.attribute = static_cast<uint8_t>((console.attribute & 0x0F) | ((colour & 0x0F) << 4));
}

void ConsoleAttribute(Console& console, uint8_t attribute) { console.attribute = attribute; }

void ConsoleWrite(Pc& pc, Console& console, std::string_view text) {
    for (unsigned char c : text) PutCharacter(pc, console, c);
    ++pc.video.generation;
    Echo(pc, console, text);
}

void ConsoleWrite(Pc& pc, Console& console, uint8_t character) {
    char c = static_cast<char>(character);
    ConsoleWrite(pc, console, std::string_view(&c, 1));
}

void ConsoleNewLine(Pc& pc, Console& console) { ConsoleWrite(pc, console, "\r\n"); }

}  // namespace karvonel
