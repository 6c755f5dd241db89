// Start-up checks and shutdown of the real program on the headless host.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "archive/directory.h"
#include "pc/codepage.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::FatalOutput;
using testing::ReadFile;
using testing::RunHeadless;
using testing::TempDir;
using testing::WriteFile;

// Each row is a separate run in its own directory. The row lacking both archive and VESA expects
// status 5, not 3, which fixes the order of those two checks.
TEST(StartUp, FatalErrors) {
    struct Case {
        const char* what;
        bool archive;
        // Has an effect only when `archive` is true, since otherwise no header is written.
        bool good_magic;
        bool vesa;
        // SIZE_MAX stands for a heap without a practical limit.
        size_t heap;
        int status;
        const char* message;
    };
    // The heap sizes stop the run at successive allocations. 4000 is one byte short of the 4001
    // for the transfer buffer; 24000 covers that but not the further 20001 for the window; 24102
    // covers both and leaves 100 bytes, too few for the frame buffer.
    const Case cases[] = {
        {"no archive", false, true, true, SIZE_MAX, 3, "   Hiba: Hiányzik a .DAT file!!!"},
        {"bad magic", true, false, true, SIZE_MAX, 1, "   Hiba a .DAT file-ban!"},
        {"no VESA comes before the archive", false, true, false, SIZE_MAX, 5,
         "   Hiba: nem találtam VESA SVGA-t (tölts be egy drivert, pl. UNIVBE)"},
        {"no VESA with an archive", true, true, false, SIZE_MAX, 5,
         "   Hiba: nem találtam VESA SVGA-t (tölts be egy drivert, pl. UNIVBE)"},
        {"heap too small for the transfer buffer", true, true, true, 4000, 2,
         "   Hiba: Nincs elég memória!!! (Ugy 200K kellene...)"},
        {"heap too small for the window", true, true, true, 4000 + 20000, 2,
         "   Hiba: Nincs elég memória!!! (Ugy 200K kellene...)"},
        {"heap too small for the intro's frame buffer", true, true, true, 4001 + 20001 + 100, 2,
         "   Hiba: Nincs elég memória!!! (Ugy 200K kellene...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.archive) {
            std::string header = testing::FliHeader();
            // In the FLI format the magic number follows the 32-bit file size, so byte 4 is its
            // low byte.
            if (!c.good_magic) header[4] = 0x12;
            WriteFile(dir / "KARVONEL.DAT", header + std::string(1000, '\0'));
        }
        testing::RunOptions options;
        options.vesa = c.vesa;
        options.heap = c.heap;
        auto result = RunHeadless(dir.path(), "key Esc\n", {}, options);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.terminal, FatalOutput(c.message));
        EXPECT_EQ(result.pc->video.mode, VideoMode::kText80x25);
        EXPECT_FALSE(std::filesystem::exists(dir / "KARVONEL.CFG")) << "a fatal end saves nothing";
    }
}

// The archive's name is matched without regard to case, as DOS did: the reader runs through
// to its normal end on the file as it is named, which it reads (the exit text) and cuts back.
TEST(StartUp, ArchiveFoundWhateverItsCase) {
    for (const char* name : {"karvonel.dat", "Karvonel.Dat", "KARVONEL.DAT"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        testing::WriteCompiledArchive(dir / name, {{"KILEP.TXT", "Bye\r\n"}});
        auto result =
            RunHeadless(dir.path(), "key Space\nkey Space\nkey Space\nwait 100\nkey Esc\nkey i\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.terminal.substr(0, 4), "Bye\n");
        EXPECT_EQ(std::filesystem::file_size(dir / name),
                  static_cast<uintmax_t>(testing::Record("SEARCH.TXT").offset + 2))
            << "the archive cut back at the end";
        size_t archives = 0;
        for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
            std::string upper = item.path().filename().string();
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper == "KARVONEL.DAT") ++archives;
        }
        EXPECT_EQ(archives, 1u) << "no second archive made";
    }
}

TEST(Shutdown, CutsTheArchivePrintsTheExitTextAndSaves) {
    TempDir dir;
    // The archive is written to this same layout, so the expected file length and the padding of
    // the exit text are computed from its records.
    Directory d = CompiledDirectory();
    std::string farewell = "Viszontl\xA0t\xA0sra!\r\nK\x94sz\x94nj\x81k.\r\n";
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT", {{"KILEP.TXT", farewell}});
    // The title picture, a key that stops the intro, the next picture, the confirmation.
    auto result =
        RunHeadless(dir.path(), "key Space\nkey Space\nkey Space\nwait 100\nkey Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    const DirectoryRecord& search = d[FindEntry(d, "SEARCH.TXT")];
    // Shutdown cuts the file two bytes after the start of SEARCH.TXT, dropping the rest of the
    // results region.
    EXPECT_EQ(std::filesystem::file_size(dir / "KARVONEL.DAT"),
              static_cast<uintmax_t>(search.offset + 2));
    // The exit text in full, its padding of zero bytes shown as blanks, then a line end.
    std::string expected =
        "Viszontlátásra!\nKöszönjük.\n" +
        std::string(static_cast<size_t>(d[FindEntry(d, "KILEP.TXT")].size) - farewell.size(), ' ') +
        "\n";
    EXPECT_EQ(result.terminal, expected);
    std::string settings = ReadFile(dir / "KARVONEL.CFG");
    ASSERT_EQ(settings.size(), 772u);
    // No settings file existed before the run, so byte 1 holds the start-up default.
    EXPECT_EQ(static_cast<uint8_t>(settings[1]), 180) << "default text brightness";
    EXPECT_EQ(result.pc->video.mode, VideoMode::kText80x25);
}

// Closing the window needs no confirming key, yet must still save the settings and end with status
// 0.
TEST(Shutdown, WindowCloseEndsThroughShutdown) {
    TempDir dir;
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT", {});
    auto result = RunHeadless(dir.path(), "close\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "KARVONEL.CFG"));
}

// DOS error 5 is "access denied". The number must appear both as the exit status and in the
// printed runtime error, although the exit was confirmed as usual.
TEST(Shutdown, SettingsWriteFailureEndsWithTheDosErrorNumber) {
    TempDir dir;
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT", {});
    // A directory where the settings file should be: creating it is refused.
    std::filesystem::create_directory(dir / "KARVONEL.CFG");
    auto result = RunHeadless(dir.path(), "key Space\nkey Space\nkey Space\nkey Esc\nkey i\n");
    EXPECT_EQ(result.status, 5);
    EXPECT_NE(result.terminal.find("Runtime error 5"), std::string::npos) << result.terminal;
}

// The replay tool itself: a script that runs out while the program waits ends with 99.
TEST(ReplayTool, ExhaustedScriptEndsWith99) {
    // Unlike the tests above, this one starts the built tool as a separate process, so its output
    // and trace are collected through files.
    TempDir dir;
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT", {});
    WriteFile(dir / "script.txt", "# nothing but a comment\nwait 50\n");
    std::string command = std::string(KARVONEL_TOOL) + " replay " + (dir / "script.txt").string() +
                          " -C " + dir.path().string() + " --trace " +
                          (dir / "trace.txt").string() + " > " + (dir / "out.txt").string() +
                          " 2> " + (dir / "err.txt").string();
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only after a
    // normal exit, hence the ASSERT.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 99);
    EXPECT_NE(ReadFile(dir / "err.txt").find("script"), std::string::npos);
    // The script sends no key, so the trace shows the first picture and then the end.
    EXPECT_EQ(ReadFile(dir / "trace.txt"), "picture OB-VT.PCX\nexit 99\n");
}

}  // namespace
}  // namespace karvonel

#ifdef KARVONEL_READER
namespace karvonel {
namespace {

// The window host without a display: SDL's fallback drivers do not count as a screen.
TEST(WindowHost, NoDisplayIsNoVesa) {
    testing::TempDir dir;
    // Removing the three variables leaves SDL neither a display nor a driver chosen by name. Leak
    // detection is off because a leak report would replace the exit status. KARVONEL_READER is
    // joined to its neighbours at compile time, so it must be defined as a string literal.
    std::string command = "cd " + dir.path().string() +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                          "ASAN_OPTIONS=detect_leaks=0 " KARVONEL_READER " > out.txt 2> err.txt";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    // The directory holds no archive either; 5 rather than 3 shows that the display is checked
    // first here too.
    EXPECT_EQ(WEXITSTATUS(raw), 5);
    std::string out = testing::ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("   Hiba: nem találtam VESA SVGA-t (tölts be egy drivert, pl. UNIVBE)\n"),
              std::string::npos)
        << out;
    // The message speaks of a VESA driver; the line on the error stream says what is really
    // missing and what to set.
    std::string err = testing::ReadFile(dir / "err.txt");
    EXPECT_NE(err.find("karvonel: no display could be opened"), std::string::npos) << err;
    EXPECT_NE(err.find("DISPLAY"), std::string::npos) << err;
    EXPECT_NE(err.find("SDL_VIDEODRIVER"), std::string::npos) << err;
}

}  // namespace
}  // namespace karvonel
#endif
