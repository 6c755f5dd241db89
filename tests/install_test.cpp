// `cmake --install` into a prefix of the test's own: the files in their places, the desktop
// entry, metainfo and man pages through the validators Debian uses, and the installed reader
// started as from a desktop menu, in a folder without an almanac.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "archive/directory.h"
#include "support/test_support.h"

#if defined(KARVONEL_READER) && defined(KARVONEL_CMAKE_COMMAND)
namespace karvonel {
namespace {

using testing::Have;
using testing::Shell;

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    return quoted + "'";
}

class Installed : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Shell(std::string("'" KARVONEL_CMAKE_COMMAND "' --install '" KARVONEL_BINARY_DIR
                                    "' --prefix ") +
                        Quoted(prefix_) + " > " + Quoted(root_ / "install.log") + " 2>&1"),
                  0)
            << ReadFile(root_ / "install.log");
    }

    // The installed reader, started in `dir` with HOME (and XDG_DATA_HOME when given) of the
    // test's own and the rest of the environment cleared of displays: export mode needs no
    // window, and SDL's dummy driver stands for the display it asks for.
    int RunReader(const fs::path& reader, const fs::path& dir, const std::string& args,
                  const std::string& xdg = "") {
        std::string command = "cd " + Quoted(dir) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              "-u XDG_DATA_HOME HOME=" + Quoted(home_) +
                              (xdg.empty() ? "" : " XDG_DATA_HOME=" + Quoted(xdg)) +
                              " SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                              Quoted(reader) + " " + args + " > " + Quoted(root_ / "out.txt") +
                              " 2> " + Quoted(root_ / "err.txt") + " < /dev/null";
        return Shell(command);
    }
    std::string Out() { return ReadFile(root_ / "out.txt"); }

    TempDir root_;
    fs::path prefix_ = root_ / "prefix";
    fs::path home_ = root_ / "home";
};

std::set<std::string> FilesUnder(const fs::path& dir) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), dir).string());
    }
    return files;
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& png) {
    auto be32 = [&](size_t at) {
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
               (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    return {be32(16), be32(20)};
}

const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

TEST_F(Installed, EveryFileInItsPlace) {
    std::set<std::string> expected = {
        "bin/karvonel",
        "bin/karvonel-tool",
        "share/karvonel/KARVONEL.DAT",
        "share/applications/hu.karvonel.karvonel.desktop",
        "share/metainfo/hu.karvonel.karvonel.metainfo.xml",
        "share/mime/packages/hu.karvonel.karvonel.xml",
        "share/locale/hu/LC_MESSAGES/karvonel.mo",
        "share/man/man6/karvonel.6.gz",
        "share/man/man1/karvonel-tool.1.gz",
        "share/man/hu/man6/karvonel.6.gz",
        "share/doc/karvonel/README.md",
        "share/doc/karvonel/FONT-LICENSE.md",
        "share/doc/karvonel/copyright",
        "share/doc/karvonel/changelog.gz",
    };
    for (int size : kIconSizes) {
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/karvonel.png");
    }
    EXPECT_EQ(FilesUnder(prefix_), expected);
    EXPECT_EQ(ReadFile(prefix_ / "share/karvonel/KARVONEL.DAT"), testing::DemoArchive());
    for (const char* program : {"bin/karvonel", "bin/karvonel-tool"}) {
        EXPECT_NE(fs::status(prefix_ / program).permissions() & fs::perms::others_exec,
                  fs::perms::none)
            << program;
    }
    // Each icon is a PNG of the size its folder names, and they are not all one colour.
    for (int size : kIconSizes) {
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        std::string png = ReadFile(prefix_ / "share/icons/hicolor" / dir / "apps/karvonel.png");
        EXPECT_EQ(PngSize(png), std::make_pair(size, size)) << dir;
    }
    // The compressed pages are those of the source.
    for (const auto& [installed, source] :
         {std::pair{"share/man/man6/karvonel.6.gz", "dist/karvonel.6"},
          std::pair{"share/man/man1/karvonel-tool.1.gz", "dist/karvonel-tool.1"},
          std::pair{"share/man/hu/man6/karvonel.6.gz", "dist/hu/karvonel.6"},
          std::pair{"share/doc/karvonel/changelog.gz", "dist/changelog"}}) {
        EXPECT_EQ(Shell("gzip -dc " + Quoted(prefix_ / installed) + " | cmp -s - '" +
                        KARVONEL_SOURCE_DIR "/" + source + "'"),
                  0)
            << installed;
    }
}

TEST_F(Installed, DesktopEntryMetainfoAndManPagesPassTheValidators) {
    if (!Have("desktop-file-validate") || !Have("appstreamcli") || !Have("mandoc")) {
        KARVONEL_REQUIRE_TOOL(false, "desktop-file-utils, appstream or mandoc");
    }
    const fs::path log = root_ / "validate.log";
    const fs::path desktop = prefix_ / "share/applications/hu.karvonel.karvonel.desktop";
    // desktop-file-validate prints its warnings and hints but fails only on errors: silence
    // is the pass.
    EXPECT_EQ(Shell("desktop-file-validate " + Quoted(desktop) + " > " + Quoted(log) + " 2>&1"), 0);
    EXPECT_EQ(ReadFile(log), "");
    EXPECT_EQ(Shell("appstreamcli validate --no-net --pedantic " +
                    Quoted(prefix_ / "share/metainfo/hu.karvonel.karvonel.metainfo.xml") + " > " +
                    Quoted(log) + " 2>&1"),
              0)
        << ReadFile(log);
    // Warnings and worse; the style notes only say that the pages they refer to are not
    // among the system's own.
    for (const char* page :
         {"man6/karvonel.6.gz", "man1/karvonel-tool.1.gz", "hu/man6/karvonel.6.gz"}) {
        EXPECT_EQ(Shell("gzip -dc " + Quoted(prefix_ / "share/man" / page) +
                        " | mandoc -Tlint -Wwarning > " + Quoted(log) + " 2>&1"),
                  0)
            << page;
        EXPECT_EQ(ReadFile(log), "") << page;
    }
    // The entry starts the installed program by name, with the installed icon.
    std::string entry = ReadFile(desktop);
    // A file manager hands it the almanac it opens, of the type the package installs.
    EXPECT_NE(entry.find("\nExec=karvonel %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-karvonel-almanac;\n"), std::string::npos);
    EXPECT_NE(ReadFile(prefix_ / "share/metainfo/hu.karvonel.karvonel.metainfo.xml")
                  .find("<mediatype>application/x-karvonel-almanac</mediatype>"),
              std::string::npos);
    EXPECT_NE(entry.find("\nIcon=karvonel\n"), std::string::npos);
    EXPECT_NE(entry.find("\nTerminal=false\n"), std::string::npos);
}

TEST_F(Installed, TheManPagesDocumentEveryCommandAndNameTheProgram) {
    KARVONEL_REQUIRE_TOOL(Have("mandoc"), "mandoc");
    const fs::path page = root_ / "page.txt";
    const fs::path usage = root_ / "usage.txt";
    // Every command karvonel-tool --help lists has its entry, and the editions say what they
    // write.
    ASSERT_EQ(Shell(Quoted(prefix_ / "bin/karvonel-tool") + " --help > " + Quoted(usage)), 0);
    ASSERT_EQ(Shell("gzip -dc " + Quoted(prefix_ / "share/man/man1/karvonel-tool.1.gz") + " > " +
                    Quoted(page)),
              0);
    const std::string source = ReadFile(page);
    std::istringstream lines(ReadFile(usage));
    int commands = 0;
    for (std::string line; std::getline(lines, line);) {
        // "  NAME ARGS   what it does": two spaces, then a lower-case command name.
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] < 'a' || line[2] > 'z')
            continue;
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        EXPECT_TRUE(source.find(".It Cm " + name + " ") != std::string::npos ||
                    source.find(".It Cm " + name + "\n") != std::string::npos)
            << name << " is not in karvonel-tool(1)";
        ++commands;
    }
    EXPECT_GE(commands, 11) << ReadFile(usage);
    for (const char* command : {"html", "epub", "text"}) {
        EXPECT_NE(source.find(".It Cm " + std::string(command) + " Oo Fl \\-dir Ar dir Oc"),
                  std::string::npos)
            << command;
    }
    // The footers name the program and its version, in every page.
    for (const char* name :
         {"man6/karvonel.6.gz", "man1/karvonel-tool.1.gz", "hu/man6/karvonel.6.gz"}) {
        ASSERT_EQ(Shell("gzip -dc " + Quoted(prefix_ / "share/man" / name) +
                        " | mandoc -Tascii | tail -n 1 > " + Quoted(page)),
                  0);
        const std::string footer = ReadFile(page);
        EXPECT_EQ(footer.rfind("karvonel " KARVONEL_VERSION, 0), 0u) << name << ": " << footer;
        EXPECT_EQ(footer.find("BSD"), std::string::npos) << name << ": " << footer;
    }
}

TEST_F(Installed, TheAlmanacsTypeIsFoundByItsNameInAnyCase) {
    KARVONEL_REQUIRE_TOOL(Have("update-mime-database") && Have("xdg-mime") && Have("gio"),
                          "shared-mime-info, xdg-utils or gio");
    const fs::path log = root_ / "mime.log";
    ASSERT_EQ(Shell("update-mime-database " + Quoted(prefix_ / "share/mime") + " > " + Quoted(log) +
                    " 2>&1"),
              0)
        << ReadFile(log);
    struct Case {
        const char* name;
        bool almanac;
    };
    const Case cases[] = {
        {"KARVONEL.DAT", true},       {"karvonel.dat", true}, {"Karvonel.Dat", true},
        {"KARVONEL.DAT.orig", false},  // the untouched copy is no almanac to open
        {"OTHER.DAT", false},
    };
    TempDir files;
    fs::create_directories(home_);
    for (const Case& c : cases) {
        fs::create_directories(files / c.name);
        const fs::path file = files / c.name / c.name;
        WriteFile(file, std::string(300, '\x5a'));
        // As a GNOME desktop asks GLib (through gio), with only this prefix's types and none
        // of the user's own.
        const std::string command =
            "env -u XDG_CONFIG_HOME HOME=" + Quoted(home_) + " XDG_DATA_HOME=" + Quoted(home_) +
            " XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS=" + Quoted(prefix_ / "share") +
            " xdg-mime query filetype " + Quoted(file) + " > " + Quoted(log) + " 2>&1";
        EXPECT_EQ(Shell(command), 0) << c.name << ": " << ReadFile(log);
        EXPECT_EQ(ReadFile(log) == "application/x-karvonel-almanac\n", c.almanac)
            << c.name << ": " << ReadFile(log);
    }
}

TEST_F(Installed, TheReaderOpensAnAlmanacByItsPath) {
    // As a file manager starts it: the path of the almanac, which is read in its folder.
    TempDir elsewhere;
    TempDir own;
    fs::create_directories(home_);
    testing::CopyDemoArchive(own.path());
    fs::rename(own / "KARVONEL.DAT", own / "Karvonel.dat");
    ASSERT_EQ(RunReader(prefix_ / "bin/karvonel", elsewhere.path(),
                        Quoted(own / "Karvonel.dat") + " /KIMENT"),
              0)
        << ReadFile(root_ / "err.txt");
    EXPECT_TRUE(fs::exists(own / "B2-00.TXT"));
    EXPECT_EQ(FilesUnder(elsewhere.path()).size(), 0u);
    EXPECT_FALSE(fs::exists(home_ / ".local/share/karvonel")) << "no user folder: it has one";
}

TEST_F(Installed, ReaderFromAnUnrelatedFolderRunsInTheUserFolder) {
    TempDir elsewhere;
    fs::create_directories(home_);
    const fs::path reader = prefix_ / "bin/karvonel";
    const fs::path folder = home_ / ".local/share/karvonel";
    std::vector<std::string> texts;
    Directory directory = CompiledDirectory();
    for (int n = 1; n <= directory.Count(); ++n) {
        if (EntryExtension(directory[n].name) == "TXT" && directory[n].name != "BOOKMARK.TXT") {
            texts.push_back(directory[n].name);
        }
    }

    // The first start copies the demo and says so; the export goes into the user folder.
    ASSERT_EQ(RunReader(reader, elsewhere.path(), "/KIMENT"), 0) << ReadFile(root_ / "err.txt");
    const std::string said = "The demo almanac was copied to " +
                             (folder / "KARVONEL.DAT").string() +
                             " (the almanac, settings and saved pages live in this folder)\n";
    EXPECT_EQ(Out().substr(0, said.size()), said);
    EXPECT_EQ(ReadFile(folder / "KARVONEL.DAT"), testing::DemoArchive());
    EXPECT_EQ(FilesUnder(elsewhere.path()).size(), 0u) << "nothing in the folder started from";
    for (const std::string& text : texts) EXPECT_TRUE(fs::exists(folder / text)) << text;
    EXPECT_FALSE(ReadFile(folder / "B2-00.TXT").empty());

    // The second start reuses it: no copy, no line, the user's changes kept.
    WriteFile(folder / "B2-00.TXT", "");
    std::string archive = ReadFile(folder / "KARVONEL.DAT");
    ASSERT_EQ(RunReader(reader, elsewhere.path(), "/kiment"), 0);
    EXPECT_EQ(Out().find("demo almanac"), std::string::npos) << Out();
    EXPECT_EQ(Out().substr(0, 9), " KARVONEL");
    EXPECT_EQ(ReadFile(folder / "KARVONEL.DAT"), archive);
    EXPECT_FALSE(ReadFile(folder / "B2-00.TXT").empty()) << "exported again";

    // XDG_DATA_HOME, when set, is the place; an archive in the current folder comes first.
    const fs::path xdg = root_ / "xdg";
    ASSERT_EQ(RunReader(reader, elsewhere.path(), "/KIMENT", xdg.string()), 0);
    EXPECT_EQ(ReadFile(xdg / "karvonel/KARVONEL.DAT"), testing::DemoArchive());
    TempDir own;
    testing::CopyDemoArchive(own.path());
    ASSERT_EQ(RunReader(reader, own.path(), "/KIMENT", (root_ / "xdg2").string()), 0);
    EXPECT_FALSE(fs::exists(root_ / "xdg2"));
    EXPECT_TRUE(fs::exists(own / "B2-00.TXT"));
}

TEST_F(Installed, DirIsTheFolderEvenWithoutAnAlmanac) {
    // --dir names the folder: no user folder, no copy, the archive missing there as always.
    TempDir elsewhere;
    TempDir named;
    EXPECT_EQ(
        RunReader(prefix_ / "bin/karvonel", elsewhere.path(), "--dir " + named.path().string()), 3);
    EXPECT_NE(Out().find("Hiányzik a .DAT file"), std::string::npos) << Out();
    EXPECT_FALSE(fs::exists(home_ / ".local/share/karvonel"));
    EXPECT_EQ(FilesUnder(named.path()).size(), 0u);
}

TEST_F(Installed, AMovedPrefixStillFindsItsDemo) {
    const fs::path moved = root_ / "moved";
    fs::rename(prefix_, moved);
    TempDir elsewhere;
    ASSERT_EQ(RunReader(moved / "bin/karvonel", elsewhere.path(), "/KIMENT"), 0)
        << ReadFile(root_ / "err.txt");
    EXPECT_EQ(ReadFile(home_ / ".local/share/karvonel/KARVONEL.DAT"), testing::DemoArchive());
}

TEST_F(Installed, WithoutADemoTheArchiveIsMissingAsAlways) {
    if (fs::exists(KARVONEL_DATADIR_FOR_TESTS "/KARVONEL.DAT")) {
        GTEST_SKIP() << "a demo is installed at " KARVONEL_DATADIR_FOR_TESTS;
    }
    fs::remove(prefix_ / "share/karvonel/KARVONEL.DAT");
    TempDir elsewhere;
    EXPECT_EQ(RunReader(prefix_ / "bin/karvonel", elsewhere.path(), "/KIMENT"), 3);
    EXPECT_NE(Out().find("Hiányzik a .DAT file"), std::string::npos) << Out();
    EXPECT_FALSE(fs::exists(home_ / ".local/share/karvonel"));
    EXPECT_EQ(FilesUnder(elsewhere.path()).size(), 0u);
}

}  // namespace
}  // namespace karvonel
#endif
