// Every option of the reader and of karvonel-tool through the real programs: the exit code,
// and what the terminal shows (the usage on standard output for --help, the option or command
// named on the line before the usage for a wrong one).
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

#if defined(KARVONEL_READER)
namespace karvonel {
namespace {

using testing::ReadFile;
using testing::Shell;
using testing::TempDir;

// {empty}, {demo} and {home} in a command stand for the test's folders.
std::string Expand(std::string text, const TempDir& empty, const TempDir& demo,
                   const TempDir& home) {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{empty}", empty.path().string()},
          {"{demo}", demo.path().string()},
          {"{home}", home.path().string()}}) {
        for (size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, key.size(), value);
    }
    return text;
}

TEST(Options, EveryOptionsExitCode) {
    struct Case {
        const char* args;  // after the program
        bool tool;         // karvonel-tool, else karvonel
        int status;
        const char* out;  // the start of standard output, or nullptr for anything
        const char* err;  // a line standard error holds, or nullptr for anything
    };
    const Case cases[] = {
        {"--help", false, 0, "usage: karvonel [--dir DIR]", nullptr},
        {"-h", false, 0, "usage: karvonel [--dir DIR]", nullptr},
        {"/KIMENT -h", false, 0, "usage: karvonel", nullptr},
        {"--version", false, 0, "karvonel " KARVONEL_VERSION "\n", nullptr},
        {"--bogus", false, 2, "", "karvonel: unknown option --bogus\nusage: karvonel"},
        {"--scale", false, 2, "", "karvonel: --scale needs N\nusage: karvonel"},
        {"--scale 0", false, 2, "", "karvonel: --scale takes a whole number from 1 to 16 or fit"},
        {"--dir {empty}/none", false, 2, "", "karvonel: --dir {empty}/none: no such folder\n"},
        {"{empty}/none/KARVONEL.DAT", false, 2, "",
         "karvonel: {empty}/none/KARVONEL.DAT: the folder {empty}/none is not there\n"},
        {"--dir {empty} a/KARVONEL.DAT", false, 2, "", "karvonel: --dir and a/KARVONEL.DAT"},
        // No almanac: the folder, and the three ways to one.
        {"--dir {empty} /KIMENT", false, 3, nullptr,
         "karvonel: {empty}/KARVONEL.DAT is not there: read your almanac with karvonel "
         "PATH/KARVONEL.DAT, run in a folder that holds one with karvonel --dir FOLDER, or make "
         "the demo almanac there with karvonel-tool demo {empty}\n"},
        {"{empty}/karvonel.dat /KIMENT", false, 3, nullptr, "{empty}/KARVONEL.DAT is not there"},
        // An almanac by its path: export mode in its folder.
        {"{demo}/KARVONEL.DAT /KIMENT", false, 0, " KARVONEL", nullptr},
        {"--scale fit {demo}/KARVONEL.DAT /kiment", false, 0, " KARVONEL", nullptr},
        {"", true, 2, "", "usage: karvonel-tool COMMAND [ARGS]\n"},
        {"--help", true, 0, "usage: karvonel-tool COMMAND [ARGS]\n", nullptr},
        {"-h", true, 0, "usage: karvonel-tool COMMAND [ARGS]\n", nullptr},
        {"--version", true, 0, "karvonel-tool " KARVONEL_VERSION "\n", nullptr},
        {"frobnicate", true, 2, "", "karvonel-tool: unknown command frobnicate\nusage:"},
        {"--frob", true, 2, "", "karvonel-tool: unknown option --frob\nusage:"},
        {"demo {empty} --bogus", true, 2, "",
         "karvonel-tool demo: unknown option --bogus\nusage: karvonel-tool demo"},
        {"scan a b", true, 2, "", "karvonel-tool scan: one argument too many: b\nusage:"},
        {"replay s --what", true, 2, "", "karvonel-tool replay: unknown option --what\nusage:"},
        {"boss s t", true, 2, "", "karvonel-tool boss: one argument too many: t\nusage:"},
        {"ls", true, 0, "# key 0x", nullptr},
        {"ls x", true, 2, "", "usage: karvonel-tool ls\n"},
    };
    for (const Case& c : cases) {
        TempDir empty, demo, home, out;
        testing::CopyDemoArchive(demo.path());
        const std::string args = Expand(c.args, empty, demo, home);
        const std::string program = c.tool ? KARVONEL_TOOL : KARVONEL_READER;
        const int status =
            Shell("cd '" + empty.path().string() +
                  "' && env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES "
                  "LANG=C HOME='" +
                  home.path().string() + "' SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                  program + " " + args + " > '" + (out / "out.txt").string() + "' 2> '" +
                  (out / "err.txt").string() + "' < /dev/null");
        const std::string stdout_text = ReadFile(out / "out.txt");
        const std::string stderr_text = ReadFile(out / "err.txt");
        const std::string what = std::string(c.tool ? "karvonel-tool " : "karvonel ") + c.args;
        EXPECT_EQ(status, c.status) << what << "\n" << stderr_text;
        if (c.out) {
            const std::string want = Expand(c.out, empty, demo, home);
            EXPECT_EQ(stdout_text.substr(0, want.size()), want) << what;
        }
        if (c.err) {
            const std::string want = Expand(c.err, empty, demo, home);
            EXPECT_NE(stderr_text.find(want), std::string::npos) << what << "\n" << stderr_text;
        }
    }
}

}  // namespace
}  // namespace karvonel
#endif
