// Every option of the reader and of karvonel-tool through the real programs: the exit code,
// and what the terminal shows (the usage on standard output for --help, the option or command
// named on the line before the usage for a wrong one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Each placeholder is paired with the path of its folder for this run. The pairs are
    // std::string copies, so the temporaries that path().string() returns need not outlive the
    // list.
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{empty}", empty.path().string()},
          {"{demo}", demo.path().string()},
          {"{home}", home.path().string()}}) {
        // The search starts again from the front after each replacement, until no key is left, so
        // a placeholder used twice in one text is filled in twice. With the empty folder at
        // /tmp/e, "--dir {empty}/none" becomes "--dir /tmp/e/none". A path that contained its own
        // placeholder would keep this loop running forever.
        for (size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, key.size(), value);
    }
    // A text without placeholders comes back unchanged, so arguments and expected output can both
    // pass through here without a check first.
    return text;
}

// Works from a table: fixed rows first, then rows for zim if the tool has it, then two help rows
// for each command. A single loop at the end runs every row as a separate process in new folders
// and compares its exit status and the two captured streams. A new option or command usually needs
// only a new row, and a new command also its name in the list of commands.
TEST(Options, EveryOptionsExitCode) {
    struct Case {
        // Pasted unquoted into a shell command, so the shell splits it into words at the spaces
        // and would also act on quotes or other special characters in it.
        const char* args;  // after the program
        bool tool;         // karvonel-tool, else karvonel
        // In the rows below, 0 is success, 2 is a command line that cannot be used, and 3 is a
        // folder that exists but holds no almanac.
        int status;
        const char* out;  // the start of standard output, or nullptr for anything
        // Matched anywhere in the stream, so other lines may come before it. Where a row spans a
        // \n, as in "SCRIPT is missing\nusage:", it also fixes that the usage follows directly on
        // the line after the message.
        const char* err;  // a line standard error holds, or nullptr for anything
    };
    // A vector rather than an array, because the zim and help rows are appended further down. The
    // order of rows does not matter: each one runs in folders of its own.
    std::vector<Case> cases = {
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
        {"", true, 2, "",
         "karvonel-tool: COMMAND is missing\nusage: karvonel-tool COMMAND [ARGS]\n"},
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
        {"ls x", true, 2, "",
         "karvonel-tool ls: one argument too many: x\nusage: karvonel-tool ls\n"},
        // Each command names what is wrong with its arguments on the line before its usage:
        // an unknown option, an option without its value, an argument too many or missing.
        {"ls --bogus", true, 2, "",
         "karvonel-tool ls: unknown option --bogus\nusage: karvonel-tool ls\n"},
        {"replay", true, 2, "",
         "karvonel-tool replay: SCRIPT is missing\nusage: karvonel-tool replay SCRIPT"},
        {"replay s t", true, 2, "",
         "karvonel-tool replay: one argument too many: t\nusage: karvonel-tool replay"},
        {"replay s -C", true, 2, "",
         "karvonel-tool replay: -C needs DIR\nusage: karvonel-tool replay"},
        {"replay s --trace", true, 2, "", "karvonel-tool replay: --trace needs FILE\nusage:"},
        {"replay s --heap", true, 2, "", "karvonel-tool replay: --heap needs BYTES\nusage:"},
        {"replay s --heap -1", true, 2, "",
         "karvonel-tool replay: --heap takes a number of bytes, not '-1'\nusage:"},
        {"replay s --granularity 8", true, 2, "",
         "karvonel-tool replay: --granularity must be 1, 4, 16 or 64 KB, not '8'\nusage:"},
        {"demo", true, 2, "", "karvonel-tool demo: DIR is missing\nusage: karvonel-tool demo DIR"},
        {"demo {empty} b", true, 2, "", "karvonel-tool demo: one argument too many: b\nusage:"},
        {"demo {empty} --directory", true, 2, "",
         "karvonel-tool demo: --directory needs FILE\nusage:"},
        {"demo {empty} --directory a --directory b", true, 2, "",
         "karvonel-tool demo: --directory is given twice\nusage:"},
        {"check --bogus", true, 2, "",
         "karvonel-tool check: unknown option --bogus\nusage: karvonel-tool check [FILE]\n"},
        {"check a b", true, 2, "", "karvonel-tool check: one argument too many: b\nusage:"},
        {"boss", true, 2, "", "karvonel-tool boss: SCRIPT is missing\nusage: karvonel-tool boss"},
        {"boss s --bogus", true, 2, "", "karvonel-tool boss: unknown option --bogus\nusage:"},
        {"boss s --snap", true, 2, "", "karvonel-tool boss: --snap needs OUT.png\nusage:"},
        {"boss s --textscreen", true, 2, "",
         "karvonel-tool boss: --textscreen needs OUT.txt\nusage:"},
        {"page", true, 2, "", "karvonel-tool page: NAME is missing\nusage: karvonel-tool page"},
        {"page MENU0.TXT", true, 2, "", "karvonel-tool page: OUT.png is missing\nusage:"},
        {"page --bogus", true, 2, "", "karvonel-tool page: unknown option --bogus\nusage:"},
        {"page MENU0.TXT -C", true, 2, "", "karvonel-tool page: -C needs DIR\nusage:"},
        {"page MENU0.TXT 1 a.png b", true, 2, "",
         "karvonel-tool page: one argument too many: b\nusage:"},
        {"page MENU0.TXT x1 a.png", true, 2, "",
         "karvonel-tool page: PAGE takes a whole number from 0 to 65535, not 'x1'\nusage:"},
        {"intro --bogus", true, 2, "",
         "karvonel-tool intro: unknown option --bogus\nusage: karvonel-tool intro [FILE]\n"},
        {"intro a b", true, 2, "", "karvonel-tool intro: one argument too many: b\nusage:"},
        {"scan", true, 2, "",
         "karvonel-tool scan: ARCHIVE is missing\nusage: karvonel-tool scan ARCHIVE"},
        {"scan --bogus a", true, 2, "", "karvonel-tool scan: unknown option --bogus\nusage:"},
        {"icon", true, 2, "",
         "karvonel-tool icon: SIZE is missing\nusage: karvonel-tool icon SIZE OUT.png\n"},
        {"icon 16", true, 2, "", "karvonel-tool icon: OUT.png is missing\nusage:"},
        {"icon 16 a.png b", true, 2, "", "karvonel-tool icon: one argument too many: b\nusage:"},
        {"icon --bogus", true, 2, "", "karvonel-tool icon: unknown option --bogus\nusage:"},
        {"icon 441 a.png", true, 2, "",
         "karvonel-tool icon: SIZE takes a whole number from 1 to 440, not '441'\nusage:"},
        {"html", true, 2, "",
         "karvonel-tool html: OUTDIR is missing\nusage: karvonel-tool html [--dir DIR]"},
        {"html --bogus site", true, 2, "", "karvonel-tool html: unknown option --bogus\nusage:"},
        {"html site --dir", true, 2, "", "karvonel-tool html: --dir needs DIR\nusage:"},
        {"html a b", true, 2, "", "karvonel-tool html: one argument too many: b\nusage:"},
        {"epub", true, 2, "",
         "karvonel-tool epub: FILE.epub is missing\nusage: karvonel-tool epub"},
        {"epub a.epub --title", true, 2, "", "karvonel-tool epub: --title needs TITLE\nusage:"},
        {"epub a.epub --author", true, 2, "", "karvonel-tool epub: --author needs NAME\nusage:"},
        {"epub a.epub b", true, 2, "", "karvonel-tool epub: one argument too many: b\nusage:"},
        {"text --title x out", true, 2, "", "karvonel-tool text: unknown option --title\nusage:"},
        {"text", true, 2, "", "karvonel-tool text: OUTDIR is missing\nusage: karvonel-tool text"},
        {"text a b", true, 2, "", "karvonel-tool text: one argument too many: b\nusage:"},
    };
    // --help and -h of every command: its usage on standard output.
    std::vector<std::string> commands = {"ls",    "replay", "demo", "check", "boss", "page",
                                         "intro", "scan",   "icon", "html",  "epub", "text"};
    // The ZIM edition where the tool was built with libzim.
    const bool zim = Shell("env ASAN_OPTIONS=detect_leaks=0 " KARVONEL_TOOL
                           " zim -h > /dev/null 2>&1 < /dev/null") == 0;
    // The probe above counts as a yes only if "zim -h" exits with 0. With a tool that refuses the
    // command these rows are left out, and the test can pass with either build.
    if (zim) {
        // Must come before the help texts are built from this list, so that zim gets its --help
        // and -h rows like the other commands.
        commands.push_back("zim");
        cases.push_back({"zim", true, 2, "", "karvonel-tool zim: FILE.zim is missing\nusage:"});
        cases.push_back({"zim --bogus a.zim", true, 2, "",
                         "karvonel-tool zim: unknown option --bogus\nusage:"});
        cases.push_back(
            {"zim a.zim --title", true, 2, "", "karvonel-tool zim: --title needs TITLE\nusage:"});
        cases.push_back(
            {"zim a.zim b", true, 2, "", "karvonel-tool zim: one argument too many: b\nusage:"});
    }
    std::vector<std::string> help_texts;  // owned here: the cases hold pointers into them
    // Three strings for each command: 12 commands make 36, or 39 with zim.
    help_texts.reserve(commands.size() * 3);
    // Lays the strings out in threes: for "ls", which is first, index 0 is "ls --help", 1 is "ls
    // -h" and 2 is "usage: karvonel-tool ls". The loop after this one relies on that order.
    for (const std::string& command : commands) {
        help_texts.push_back(command + " --help");
        help_texts.push_back(command + " -h");
        help_texts.push_back("usage: karvonel-tool " + command);
    }
    // Pointers are taken only now, when the last string has been added. Taken while the vector
    // could still grow, they might be left dangling, and short strings kept inside the string
    // object would move with it. Nothing may be added to or removed from help_texts after this.
    for (size_t n = 0; n < help_texts.size(); n += 3) {
        cases.push_back({help_texts[n].c_str(), true, 0, help_texts[n + 2].c_str(), nullptr});
        // Both spellings share the third string of the group as their expected output, so --help
        // and -h are held to the same usage line.
        cases.push_back({help_texts[n + 1].c_str(), true, 0, help_texts[n + 2].c_str(), nullptr});
    }
    // The checks inside are EXPECTs, so a failing row is reported and the rest still run.
    for (const Case& c : cases) {
        // New folders on every pass, so a file written by one command cannot change the result of
        // the next. The captured output has a folder of its own, which keeps it out of the working
        // folder that {empty} names.
        TempDir empty, demo, home, out;
        // Copied before the command runs, since the rows with {demo}/KARVONEL.DAT expect an
        // almanac there.
        testing::CopyDemoArchive(demo.path());
        // Expanded here and not in the table, because the folders' paths are known only once this
        // pass has made them.
        const std::string args = Expand(c.args, empty, demo, home);
        const std::string program = c.tool ? KARVONEL_TOOL : KARVONEL_READER;
        // Runs in the empty folder, so relative names such as a.png resolve there. LANGUAGE,
        // LC_ALL and LC_MESSAGES would override LANG, so they are cleared for the fixed message
        // texts to match. HOME points at a new folder to keep the user's own files out of it,
        // SDL's dummy driver needs no display, and input from /dev/null ends at once instead of
        // waiting for a key. Leak detection is off because a leak report would change the exit
        // status.
        const int status =
            Shell("cd '" + empty.path().string() +
                  "' && env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES "
                  "LANG=C HOME='" +
                  home.path().string() + "' SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                  program + " " + args + " > '" + (out / "out.txt").string() + "' 2> '" +
                  (out / "err.txt").string() + "' < /dev/null");
        // Read within the same pass, as the folder objects go out of scope at its end.
        const std::string stdout_text = ReadFile(out / "out.txt");
        const std::string stderr_text = ReadFile(out / "err.txt");
        // Names the row as the table has it, placeholders included, so that a failure can be
        // searched for in the source.
        const std::string what = std::string(c.tool ? "karvonel-tool " : "karvonel ") + c.args;
        EXPECT_EQ(status, c.status) << what << "\n" << stderr_text;
        if (c.out) {
            // The expected text may hold placeholders too, since some messages repeat the path
            // they were given.
            const std::string want = Expand(c.out, empty, demo, home);
            // Compares only as many characters as the row gives: "usage: karvonel" checks the
            // first 15. Output shorter than that is taken whole and fails the comparison, as
            // substr stops at the end of the text.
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
