// What the programs print on a terminal that quotes outside text (a line of a directory
// file, an entry's name, a file name) shows its control characters escaped: a directory file
// or a file name cannot clear the terminal, move its cursor or retitle its window.
#include <gtest/gtest.h>

#include <string>

#include "pc/codepage.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(EscapeControls, EscapesWhatATerminalWouldObey) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain text", "KARVONEL.DAT is read-only", "KARVONEL.DAT is read-only"},
        {"letters beyond ASCII", "Kárvonal Műhely ő ű €", "Kárvonal Műhely ő ű €"},
        {"a backslash stays", "C:\\KARVONEL", "C:\\KARVONEL"},
        {"an escape sequence", "\x1b[2Jname", "\\x1b[2Jname"},
        {"a window title and its bell", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"a line end, a carriage return, a tab", "a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
        {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"C1 controls in UTF-8 (CSI, NEL)",
         "\xc2\x9b"
         "2J\xc2\x85",
         "\\x9b2J\\x85"},
        {"a lone byte that an 8-bit terminal takes as CSI",
         "\x9b"
         "2J",
         "\\x9b2J"},
        {"an overlong ESC", "\xc0\x9b", "\\xc0\\x9b"},
        {"a cut sequence", "ab\xc3", "ab\\xc3"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past Unicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a four-byte character", "\xf0\x9f\x93\x96", "\xf0\x9f\x93\x96"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.in), c.out) << c.what;
}

// Whether every line of the bytes is as EscapeControls leaves it: no control character, raw,
// and nothing that is not well-formed UTF-8.
bool AllLinesClean(const std::string& bytes) {
    size_t at = 0;
    while (at <= bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        if (EscapeControls(line) != line) return false;
        at = end + 1;
    }
    return true;
}

// A directory file whose row name holds an escape sequence that would clear the terminal, a
// window title with its bell and a C1 CSI; and file names with the same. Each program that
// quotes them prints them escaped.
TEST(TerminalLines, QuoteOutsideTextEscaped) {
    struct Case {
        const char* what;
        // The shell command in the folder; NAME is a file name with an escape sequence.
        std::string command;
    };
    const std::string tool = std::string("ASAN_OPTIONS=detect_leaks=0 ") + KARVONEL_TOOL;
    std::vector<Case> cases = {
        {"the reader", tool + " replay script.txt"},
        {"export mode", tool + " replay script.txt -- /KIMENT"},
        {"check", tool + " check"},
        {"page", tool + " page FOMENU.TXT page.png"},
        {"html", tool + " html site"},
        {"epub", tool + " epub book.epub"},
        {"check of a file name", tool + " check \"$NAME\""},
        {"scan of a file name", tool + " scan --check \"$NAME\""},
        {"intro of a file name", tool + " intro \"$NAME\""},
        {"replay of a script's name", tool + " replay \"$NAME\""},
    };
#ifdef KARVONEL_READER
    cases.push_back({"the window reader's folder", std::string("ASAN_OPTIONS=detect_leaks=0 ") +
                                                       KARVONEL_READER + " --dir \"$NAME\""});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        WriteFile(dir / "KARVONEL.DIR", "key 0x00\n\x1b[2J\x1b]0;owned\x07\xc2\x9bX 100 1\n");
        WriteFile(dir / "script.txt", "key Space\nkey Esc\nkey Space\nkey Esc\nkey i\n");
        WriteFile(dir / "run.sh", "NAME=$(printf 'x\\033[2J\\033]0;owned\\007y')\n" + c.command +
                                      " > out.txt 2> err.txt < /dev/null\n");
        testing::Shell("cd '" + dir.path().string() +
                       "' && env -u DISPLAY -u WAYLAND_DISPLAY sh run.sh");
        const std::string printed = ReadFile(dir / "out.txt") + ReadFile(dir / "err.txt");
        EXPECT_NE(printed.find("\\x1b[2J"), std::string::npos) << printed;
        EXPECT_TRUE(AllLinesClean(printed)) << printed;
    }
}

}  // namespace
}  // namespace karvonel
