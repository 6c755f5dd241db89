// The program's own words in Hungarian: the catalogue holds every message of the sources,
// translated, and the programs speak it when the user's language is Hungarian, as gettext
// chooses it from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pc/messages.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::Have;
using testing::ReadFile;
using testing::Shell;
using testing::TempDir;

TEST(Messages, ValuesTakeTheirPlaces) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* result;
    };
    const Case cases[] = {
        {"{1} is not there", {"KARVONEL.DAT"}, "KARVONEL.DAT is not there"},
        {"{2} after {1}", {"one", "two"}, "two after one"},
        {"{1}{1}", {"ab"}, "abab"},
        {"{3} has no value", {"a", "b"}, "{3} has no value"},                 // left as it is
        {"{0} and {x} and {12}", {"a"}, "{0} and {x} and {12}"},              // only {1} to {9}
        {"a value {1} with {braces}", {"{2}"}, "a value {2} with {braces}"},  // not again
        {"to the end {", {"a"}, "to the end {"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tr(c.text, c.values), c.result) << c.text;
    }
}

bool HaveGettextTools() { return Have("xgettext") && Have("msgmerge") && Have("msgfmt"); }

// Every message the sources mark, in the template made from them now, is translated in
// po/hu.po: a new message without its Hungarian fails here.
TEST(Messages, TheHungarianCatalogueIsComplete) {
    KARVONEL_REQUIRE_TOOL(HaveGettextTools(), "gettext");
    TempDir dir;
    const std::string pot = (dir / "karvonel.pot").string();
    const std::string merged = (dir / "hu.po").string();
    const std::string log = (dir / "log.txt").string();
    ASSERT_EQ(Shell("'" KARVONEL_SOURCE_DIR "/scripts/update-po.sh' --pot '" + pot + "' > '" + log +
                    "' 2>&1"),
              0)
        << ReadFile(log);
    ASSERT_EQ(Shell("msgmerge --quiet --no-fuzzy-matching -o '" + merged + "' '" +
                    KARVONEL_SOURCE_DIR "/po/hu.po' '" + pot + "' > '" + log + "' 2>&1"),
              0)
        << ReadFile(log);
    ASSERT_EQ(
        Shell("msgfmt --check --statistics -o /dev/null '" + merged + "' > '" + log + "' 2>&1"), 0)
        << ReadFile(log);
    const std::string statistics = ReadFile(log);
    EXPECT_NE(statistics.find(" translated message"), std::string::npos) << statistics;
    EXPECT_EQ(statistics.find("untranslated"), std::string::npos) << statistics;
    EXPECT_EQ(statistics.find("fuzzy"), std::string::npos) << statistics;
    // And the catalogue as it stands has nothing half done either.
    ASSERT_EQ(
        Shell("msgfmt --check --statistics -o /dev/null '" KARVONEL_SOURCE_DIR "/po/hu.po' > '" +
              log + "' 2>&1"),
        0)
        << ReadFile(log);
    EXPECT_EQ(ReadFile(log).find("untranslated"), std::string::npos) << ReadFile(log);
    EXPECT_EQ(ReadFile(log).find("fuzzy"), std::string::npos) << ReadFile(log);
}

// The template is made from every source of the programs that words a message: a folder
// left out of it would leave its messages in English, and the test above content.
TEST(Messages, TheTemplateTakesEverySourceThatWordsAMessage) {
    KARVONEL_REQUIRE_TOOL(HaveGettextTools(), "gettext");
    TempDir dir;
    const std::string pot = (dir / "karvonel.pot").string();
    ASSERT_EQ(Shell("'" KARVONEL_SOURCE_DIR "/scripts/update-po.sh' --pot '" + pot +
                    "' > /dev/null 2>&1"),
              0);
    const std::string text = ReadFile(pot);
    std::string locations;  // the files of every "#:" line, each between spaces
    for (size_t at = text.find("\n#: "); at != std::string::npos; at = text.find("\n#: ", at + 1))
        locations += text.substr(at + 3, text.find('\n', at + 1) - at - 3) + " ";
    namespace fs = std::filesystem;
    const fs::path root = KARVONEL_SOURCE_DIR;
    int sources = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        // Not the programs': the tests, the fuzzing and benchmark programs, the builds.
        if (it->is_directory() &&
            (relative == "tests" || relative == "fuzz" || relative == "bench" ||
             relative.rfind("build", 0) == 0 || relative.front() == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string source = ReadFile(it->path());
        if (source.find("Tr(\"") == std::string::npos &&
            source.find("TrLater(\"") == std::string::npos)
            continue;
        ++sources;
        EXPECT_NE(locations.find(" " + relative + " "), std::string::npos)
            << relative << " words messages that the template does not take";
    }
    EXPECT_GT(sources, 10);
}

#ifdef KARVONEL_READER
bool HaveHungarianLocale() {
    return Shell("locale -a 2> /dev/null | grep -qix 'hu_HU\\.utf-\\?8'") == 0;
}

// The reader's --help and a terminal line under each way of naming the language.
TEST(Messages, TheReaderSpeaksTheUsersLanguage) {
    KARVONEL_REQUIRE_TOOL(HaveHungarianLocale(), "the hu_HU.UTF-8 locale");
    struct Case {
        const char* environment;
        bool hungarian;
    };
    const Case cases[] = {
        {"LANG=hu_HU.UTF-8", true},
        {"LC_MESSAGES=hu_HU.UTF-8", true},
        {"LC_ALL=hu_HU.UTF-8 LANG=C", true},
        {"LANG=hu_HU.UTF-8 LANGUAGE=hu", true},
        {"LANG=hu_HU.UTF-8 LANGUAGE=de:hu", true},  // no German: the next one
        {"LANG=hu_HU.UTF-8 LANGUAGE=en", false},
        {"LANG=hu_HU.UTF-8 LC_ALL=C", false},       // LC_ALL before LANG
        {"LANG=hu_HU.UTF-8 LC_MESSAGES=C", false},  // LC_MESSAGES before LANG
        {"LANGUAGE=hu", false},                     // the C locale is not translated
        {"", false},
        {"LANG=C.UTF-8", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string base =
            "cd '" + dir.path().string() +
            "' && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + c.environment +
            " SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + KARVONEL_READER;
        ASSERT_EQ(Shell(base + " --help > help.txt 2>&1"), 0) << c.environment;
        const std::string help = ReadFile(dir / "help.txt");
        EXPECT_EQ(help.find("A Karvonel évkönyv olvasója.") != std::string::npos, c.hungarian)
            << c.environment << "\n"
            << help;
        EXPECT_EQ(help.find("The Karvonel almanac reader.") != std::string::npos, !c.hungarian)
            << c.environment;
        EXPECT_NE(help.find("--scale N"), std::string::npos) << c.environment;
        // An option's error, named on the line before the usage.
        ASSERT_EQ(Shell(base + " --bogus > out.txt 2> err.txt"), 2) << c.environment;
        EXPECT_EQ(ReadFile(dir / "err.txt")
                      .rfind(c.hungarian ? "karvonel: ismeretlen kapcsoló: --bogus\n"
                                           "használat: karvonel [--dir DIR]"
                                         : "karvonel: unknown option --bogus\n"
                                           "usage: karvonel [--dir DIR]",
                             0),
                  0u)
            << c.environment << "\n"
            << ReadFile(dir / "err.txt");
    }
}

// The reasons of a fatal start and the other terminal lines of the reader and of karvonel-tool,
// in the user's language; the almanac's own fatal message stays what it always was.
TEST(Messages, TheReasonsOnTheTerminalInHungarian) {
    KARVONEL_REQUIRE_TOOL(HaveHungarianLocale(), "the hu_HU.UTF-8 locale");
    struct Case {
        const char* name;
        const char* args;  // the reader's, or karvonel-tool's after "tool"
        int status;
        const char* english;  // what standard output and standard error hold together
        const char* hungarian;
        const char* setup = nullptr;  // a shell command run in the folder first
    };
    // The demo almanac cut short: no row of the compiled directory fits it.
    const std::string cut =
        "head -c 300000 '" + std::string(KARVONEL_DEMO_ARCHIVE) + "' > KARVONEL.DAT";
    const Case cases[] = {
        {"no almanac", "--dir {dir} /KIMENT", 3,
         "karvonel: {dir}/KARVONEL.DAT is not there: read your almanac with karvonel",
         "karvonel: {dir}/KARVONEL.DAT nincs meg: a saját évkönyvét a karvonel "
         "PATH/KARVONEL.DAT olvassa"},
        {"no folder", "--dir {dir}/none", 2, "karvonel: --dir {dir}/none: no such folder\n",
         "karvonel: --dir {dir}/none: nincs ilyen mappa\n"},
        {"a bad scale", "--scale 99", 2,
         "karvonel: --scale takes a whole number from 1 to 16 or fit, not '99'\n",
         "karvonel: a --scale értéke egész szám 1-től 16-ig vagy fit, nem „99”\n"},
        {"no display", "--dir {dir}", 5, "karvonel: no display could be opened",
         "karvonel: nem nyitható meg kijelző"},
        {"the tool's help", "tool --help", 0,
         "usage: karvonel-tool COMMAND [ARGS]\n"
         "       karvonel-tool --help | -h | --version\n"
         "  ls                      print the compiled directory\n",
         "használat: karvonel-tool COMMAND [ARGS]\n"
         "           karvonel-tool --help | -h | --version\n"
         "  ls                      kiírja a beépített tartalomjegyzéket\n"},
        {"a command's unknown option", "tool scan --bogus x", 2,
         "karvonel-tool scan: unknown option --bogus\n"
         "usage: karvonel-tool scan ARCHIVE          write the archive's directory file\n"
         "       karvonel-tool scan --check ARCHIVE  does the compiled directory describe it?\n",
         "karvonel-tool scan: ismeretlen kapcsoló: --bogus\n"
         "használat: karvonel-tool scan ARCHIVE          kiírja az archívum jegyzékfájlját\n"
         "           karvonel-tool scan --check ARCHIVE  leírja-e a beépített tartalomjegyzék?\n"},
        {"a missing value", "tool html --dir", 2, "karvonel-tool html: --dir needs DIR\n",
         "karvonel-tool html: --dir: hiányzik az értéke (DIR)\n"},
        {"a number out of range", "tool icon 0 icon.png", 2,
         "karvonel-tool icon: SIZE takes a whole number from 1 to 440, not '0'\n",
         "karvonel-tool icon: SIZE: egész szám kell 1 és 440 között, nem „0”\n"},
        {"an edition refused", "tool epub --dir {dir} {dir}", 1,
         "karvonel-tool epub: {dir} is there and is not a regular file (a folder, a FIFO, a "
         "device); nothing written\n",
         "karvonel-tool epub: {dir} már létezik, és nem közönséges fájl (hanem mappa, FIFO vagy "
         "eszköz); semmi sem íródott\n"},
        {"a row scan --check finds wrong", "tool scan --check KARVONEL.DAT", 1,
         "row 1 B2-00.TXT: the archive alone does not settle it, and the directory's row does "
         "not fit: the file ends at byte 300000\n",
         "1. sor, B2-00.TXT: az archívum egymagában nem dönti el, és a tartalomjegyzék sora nem "
         "illik rá: a fájl a(z) 300000. bájtnál véget ér\n",
         cut.c_str()},
        {"what scan --check concludes", "tool scan --check KARVONEL.DAT", 1,
         "KARVONEL.DAT: the compiled directory does not describe it (171 differences)\n",
         "KARVONEL.DAT: a beépített tartalomjegyzék nem írja le (171 eltérés)\n", cut.c_str()},
        {"an archive check's problem", "tool check", 1, "KARVONEL.DAT: no directory describes it\n",
         "KARVONEL.DAT: egyik tartalomjegyzék sem írja le\n", cut.c_str()},
    };
    for (const Case& c : cases) {
        for (bool hungarian : {false, true}) {
            TempDir dir;
            auto expand = [&](std::string text) {
                for (size_t at; (at = text.find("{dir}")) != std::string::npos;) {
                    text.replace(at, 5, dir.path().string());
                }
                return text;
            };
            // A display that is not there: the reader looks for it before the almanac.
            const bool no_display = c.status == 5;
            std::string args = expand(c.args);
            const bool tool = args.rfind("tool ", 0) == 0;
            if (tool) args = std::string(KARVONEL_TOOL) + args.substr(4);
            const std::string command =
                "cd '" + dir.path().string() + "' && " +
                (c.setup ? c.setup + std::string(" && ") : "") +
                "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u DISPLAY -u WAYLAND_DISPLAY " +
                (hungarian ? "LANG=hu_HU.UTF-8 " : "LANG=C ") +
                (no_display ? "SDL_VIDEODRIVER=none-such " : "SDL_VIDEODRIVER=dummy ") +
                "ASAN_OPTIONS=detect_leaks=0 " + (tool ? "" : KARVONEL_READER " ") + args +
                " > out.txt 2> err.txt < /dev/null";
            EXPECT_EQ(Shell(command), c.status) << c.name;
            const std::string err = ReadFile(dir / "out.txt") + ReadFile(dir / "err.txt");
            const std::string want = expand(hungarian ? c.hungarian : c.english);
            EXPECT_NE(err.find(want), std::string::npos) << c.name << "\n" << err;
            if (c.status == 3) {
                EXPECT_NE(ReadFile(dir / "out.txt").find("Hiba: Hiányzik a .DAT file!!!"),
                          std::string::npos)
                    << c.name;
            }
        }
    }
}
#endif

}  // namespace
}  // namespace karvonel
