#include "boss/boss_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "pc/codepage.h"
#include "pc/keys.h"

namespace karvonel {
namespace {

constexpr uint8_t kMenuAttribute = 0x30;    // black on cyan
constexpr uint8_t kPanelAttribute = 0x1B;   // light cyan on blue
constexpr uint8_t kFigureAttribute = 0x1E;  // yellow on blue
constexpr uint8_t kPlainAttribute = 0x07;   // light grey on black
constexpr uint8_t kTitleAttribute = 0x0F;   // white on black
constexpr uint8_t kCornerAttribute = 0xB8;  // dark grey on cyan, blink bit set
// Attribute byte of column 80, row 25 in the text memory.
constexpr size_t kCornerAttributeOffset = 0xF9F;

constexpr int kEntryCount = 13;
constexpr int kListingColumn = 42;
constexpr int kStatusRow = 22;
constexpr int kCommandRow = 24;
constexpr int kPromptColumn = 4;  // just behind "C:\"
// The file panel's column lines, kept when a listing row is rewritten.
constexpr std::array<int, 3> kColumnLines = {54, 64, 73};

struct ListingEntry {
    std::string_view name;  // UTF-8, up to 12 characters
    std::string_view size;  // empty for a directory
};

constexpr std::array<ListingEntry, kEntryCount> kListing = {{
    {"!ID", ""},
    {"DOS", ""},
    {"GAMES", ""},
    {"PROGRAMS", ""},
    {"UTILS", ""},
    {"WINDOWS", ""},
    {"_TAG05_", ""},
    {"_PACKED", ""},
    {"Io      ▒sys", "40566"},
    {"Msdos   ▒sys", "38138"},
    {"autoexec bat", "780"},
    {"command  com", "54619"},
    {"config   sys", "546"},
}};

// The bar: where it is and the row it has to give back to the panel colours.
struct BossBar {
    int current = 1;
    int previous = 1;
};

void UseAttribute(Console& console, uint8_t attribute) {
    ConsolePaper(console, static_cast<uint8_t>(attribute >> 4));
    ConsoleInk(console, static_cast<uint8_t>(attribute & 0x0F));
}

void WriteText(Pc& pc, Console& console, std::string_view utf8) {
    ConsoleWrite(pc, console, Utf8ToCodePage(utf8));
}

void WriteAt(Pc& pc, Console& console, int column, int row, std::string_view utf8) {
    ConsoleGoto(pc, console, column, row);
    WriteText(pc, console, utf8);
}

std::string NameField(int entry) {
    std::string name = Utf8ToCodePage(kListing[static_cast<size_t>(entry - 1)].name);
    name.resize(12, ' ');
    return name;
}

// A directory shows a mark between two triangles instead of its size.
std::string SizeField(int entry) {
    std::string_view size = kListing[static_cast<size_t>(entry - 1)].size;
    if (size.empty()) return "\x10SUB-DIR\x11";
    return std::string(9 - size.size(), ' ') + std::string(size);
}

// An entry as the 38 characters between the panel's frames, with spaces where the panel
// has its column lines.
std::string EntryLine(int entry) {
    return NameField(entry) + " " + SizeField(entry) + " 26-03-97  1:12 ";
}

void WriteListingRow(Pc& pc, Console& console, int entry) {
    ConsoleGoto(pc, console, kListingColumn, entry + 3);
    ConsoleWrite(pc, console, EntryLine(entry));
    for (int column : kColumnLines) WriteAt(pc, console, column, entry + 3, "│");
}

void WriteFilePanel(Pc& pc, Console& console) {
    constexpr std::string_view kEmptyRow = "║            │         │        │      ║";
    WriteAt(pc, console, 41, 2, "╔════════════════ C:\\ ═════════════════╗");
    WriteAt(pc, console, 41, 3, kEmptyRow);
    for (int entry = 1; entry <= kEntryCount; ++entry) {
        ConsoleGoto(pc, console, 41, entry + 3);
        WriteText(pc, console, "║");
        ConsoleWrite(pc, console, NameField(entry));
        WriteText(pc, console, "│");
        ConsoleWrite(pc, console, SizeField(entry));
        WriteText(pc, console, "│26-03-97│ 1:12 ║");
    }
    for (int row = 17; row <= 20; ++row) WriteAt(pc, console, 41, row, kEmptyRow);
    WriteAt(pc, console, 41, 21, "╟────────────┴─────────┴────────┴──────╢");
    WriteAt(pc, console, 41, 22, "║                                      ║");
    // This line ends in column 80 of row 23, which moves the cursor to row 24; no scroll.
    WriteAt(pc, console, 41, 23, "╚══════════════════════════════════════╝");
}

void WriteInfoPanel(Pc& pc, Console& console) {
    constexpr std::string_view kRule = "╟──────────────────────────────────────╢";
    constexpr std::string_view kEmpty = "║                                      ║";
    constexpr std::array<std::string_view, 22> kLines = {
        "╔═════════════════Info═════════════════╗",
        "║  The Dravik Commander, Version 4.0   ║",
        kRule,
        "║                   Bytes Memory       ║",
        "║                    Bytes Free        ║",
        "║   Volume in drive    is              ║",
        "║           total bytes on drive       ║",
        "║           bytes free on drive        ║",
        "║     files use         bytes in       ║",
        "║                 C:\\                  ║",
        kRule,
        kEmpty,
        "║  No `dirinfo' file in this directory ║",
        kEmpty,
        kEmpty,
        kEmpty,
        kEmpty,
        kEmpty,
        kEmpty,
        kEmpty,
        kEmpty,
        "╚══════════════════════════════════════╝",
    };
    ConsoleGoto(pc, console, 1, 2);
    for (std::string_view line : kLines) {
        WriteText(pc, console, line);
        ConsoleNewLine(pc, console);
    }
}

void WriteInfoFigures(Pc& pc, Console& console) {
    WriteAt(pc, console, 21, 7, "C:");
    WriteAt(pc, console, 28, 7, "VALKÖ TíM");
    WriteAt(pc, console, 6, 8, "?");
    WriteAt(pc, console, 13, 5, "645,236");
    WriteAt(pc, console, 14, 6, "589,123");
    // Wider than the gap: it covers the word "bytes" of its line.
    WriteAt(pc, console, 7, 9, "540,234,345");
    WriteAt(pc, console, 5, 10, "5");
    WriteAt(pc, console, 17, 10, "134,649");
}

void WriteFunctionKeys(Pc& pc, Console& console) {
    struct Label {
        int column;
        std::string_view text;
    };
    constexpr std::array<Label, 10> kLabels = {{{2, "Help  "},
                                                {10, "Menu  "},
                                                {18, "View  "},
                                                {26, "Edit  "},
                                                {34, "Copy  "},
                                                {42, "RenMov"},
                                                {50, "Mkdir "},
                                                {58, "Delete"},
                                                {66, "PullDn"},
                                                {75, "Quit "}}};
    constexpr std::array<Label, 10> kNumbers = {{{1, "1"},
                                                 {8, " 2"},
                                                 {16, " 3"},
                                                 {24, " 4"},
                                                 {32, " 5"},
                                                 {40, " 6"},
                                                 {48, " 7"},
                                                 {56, " 8"},
                                                 {64, " 9"},
                                                 {72, " 10"}}};
    UseAttribute(console, kMenuAttribute);
    for (const Label& label : kLabels) WriteAt(pc, console, label.column, 25, label.text);
    UseAttribute(console, kPlainAttribute);
    for (const Label& number : kNumbers) WriteAt(pc, console, number.column, 25, number.text);
}

void WriteMenuTitle(Pc& pc, Console& console, uint8_t attribute) {
    UseAttribute(console, attribute);
    WriteAt(pc, console, 43, 1, "  Right  ");
}

// Waits for one key byte. False when the window is closed meanwhile: no key will come then.
bool ReadKeyByte(Pc& pc, Console& console, uint8_t& key) {
    while (true) {
        if (pc.quit_requested) return false;
        if (KeyWaiting(pc, console)) break;
    }
    key = NextKey(pc, console);
    return true;
}

// The bar after one key byte. Keys are taken a byte at a time, so the scan code of an
// extended key acts like the plain character with the same code: H, P, I and Q move the bar
// like Up, Down, PgUp and PgDn. Every movement key makes the bar's entry the previous one,
// even when the bar cannot move.
BossBar MoveBar(BossBar bar, uint8_t key) {
    switch (key) {
        case scan::kUp:
            bar.previous = bar.current;
            if (bar.current > 1) --bar.current;
            break;
        case scan::kDown:
            bar.previous = bar.current;
            if (bar.current < kEntryCount) ++bar.current;
            break;
        case scan::kPgUp:
            bar.previous = bar.current;
            bar.current = 1;
            break;
        case scan::kPgDn:
            bar.previous = bar.current;
            bar.current = kEntryCount;
            break;
        default: break;
    }
    return bar;
}

// F9 (and so also C): the menu title stands out until Esc. That Esc is the menu's own.
bool RunMenu(Pc& pc, Console& console) {
    uint8_t key = 0;
    do {
        WriteMenuTitle(pc, console, kTitleAttribute);
        ConsoleGoto(pc, console, kPromptColumn, kCommandRow);
        if (!ReadKeyByte(pc, console, key)) return false;
    } while (key != character::kEsc);
    WriteMenuTitle(pc, console, kMenuAttribute);
    return true;
}

}  // namespace

void DrawBossScreen(Pc& pc, Console& console) {
    UseAttribute(console, kPlainAttribute);
    ConsoleClear(pc, console);

    UseAttribute(console, kMenuAttribute);
    WriteAt(pc, console, 1, 1,
            "    Left    Files    Commands    Options    Right                               ");
    PauseMs(pc, 200);

    ConsoleAttribute(console, kPanelAttribute);
    WriteInfoPanel(pc, console);
    PauseMs(pc, 200);

    UseAttribute(console, kFigureAttribute);
    WriteInfoFigures(pc, console);

    UseAttribute(console, kPlainAttribute);
    WriteAt(pc, console, 1, kCommandRow, "C:\\" + std::string(76, ' '));
    ConsoleNewLine(pc, console);

    ConsoleAttribute(console, kPanelAttribute);
    WriteFilePanel(pc, console);

    UseAttribute(console, kFigureAttribute);
    WriteAt(pc, console, 46, 3, "Name");
    WriteAt(pc, console, 58, 3, "Size");
    WriteAt(pc, console, 67, 3, "Date");
    WriteAt(pc, console, 75, 3, "Time");

    WriteFunctionKeys(pc, console);

    // Writing the last cell through the console would scroll the screen, so its colour goes
    // straight into the text memory; its character stays the space that the clear left.
    pc.video.text[kCornerAttributeOffset] = kCornerAttribute;
    ++pc.video.generation;
}

void ShowBossScreen(Pc& pc, Console& console) {
    DrawBossScreen(pc, console);
    BossBar bar;
    uint8_t key = 0;
    do {
        UseAttribute(console, kMenuAttribute);
        WriteListingRow(pc, console, bar.current);
        ConsoleAttribute(console, kPanelAttribute);
        ConsoleGoto(pc, console, kListingColumn, kStatusRow);
        ConsoleWrite(pc, console, EntryLine(bar.current));
        ConsoleGoto(pc, console, kPromptColumn, kCommandRow);

        if (!ReadKeyByte(pc, console, key)) return;
        // A 0 byte (the first half of an extended key) and unknown keys change nothing.
        if (key == scan::kF9) {
            if (!RunMenu(pc, console)) return;
        } else {
            bar = MoveBar(bar, key);
        }

        ConsoleAttribute(console, kPanelAttribute);
        WriteListingRow(pc, console, bar.previous);
    } while (key != character::kEsc);

    UseAttribute(console, kPlainAttribute);
    ConsoleClear(pc, console);
}

}  // namespace karvonel
