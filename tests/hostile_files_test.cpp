// The reader among files a careful or hostile user may set up around it: a second reader on
// the same almanac, a read-only settings file or archive, symbolic links under the names the
// reader writes, signals, and outside files that are no almanac at all. Through the real
// program (the headless host, and karvonel-tool as a process of its own); the window's share
// is in the window tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "app/shell.h"
#include "archive/archive_file.h"
#include "archive/directory.h"
#include "host/scripted/scripted_host.h"
#include "pc/codepage.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::Dir;
using testing::FatalOutput;
using testing::ReadFile;
using testing::Record;
using testing::RunHeadless;
using testing::TempDir;
using testing::WriteFile;

std::string DemoEntry(const std::string& name) {
    const DirectoryRecord& record = Record(name);
    return testing::DemoArchive().substr(static_cast<size_t>(record.offset),
                                         static_cast<size_t>(record.size));
}

std::set<std::string> FilesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

// A first start: the title picture, the intro (stopped), the next picture.
constexpr char kFirstStart[] = "key Space\nkey Esc\nkey Space\n";
// Bookmark 1 on the main menu, then leaving.
constexpr char kBookmarkAndLeave[] = "key Alt+1\nkey Esc\nkey i\n";
// To the settlements' overview (with the portrait TAG07.PCX) and F2 there.
constexpr char kSaveTheOverview[] = "key F\nkey Down\nkey Enter\nkey Enter\nkey F2\n";

// The settings as a normal end leaves them: slot 1 on the main menu's page 1.
void ExpectMenuBookmark(const std::string& settings) {
    ASSERT_EQ(settings.size(), 772u);
    const size_t at = 2 + 77;
    EXPECT_EQ(settings.substr(at, 11), std::string("\x0A") + "FOMENU.TXT");
}

// A settings file of an earlier run: the intro watched, bookmark 7 on the foreword's second
// link.
std::string OldSettings() {
    std::string settings(772, '\0');
    settings[0] = 1;
    settings[1] = static_cast<char>(180);
    const size_t at = 2 + 77 * 7;
    settings[at] = 9;
    settings.replace(at + 1, 9, "B2-00.TXT");
    settings[at + 13] = 3;
    settings.replace(at + 14, 3, "Old");
    settings[at + 74] = 1;
    settings[at + 76] = 2;
    return settings;
}

// Another reader's hold on a file: its own opening with a lock on it.
class HeldLock {
  public:
    HeldLock(const std::filesystem::path& path, bool exclusive) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, exclusive ? LOCK_EX : LOCK_SH), 0);
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

  private:
    int fd_ = -1;
};

constexpr char kNoArchive[] = "   Hiba: Hiányzik a .DAT file!!!";
constexpr char kBadArchive[] = "   Hiba a .DAT file-ban!";

// A held archive: the reader and export mode stop with fatal error 3 before they write a byte
// when another reader holds it; export mode shares it with another export or a tool, the
// reader does not.
TEST(OneReader, ALockedArchiveStopsTheNextOne) {
    struct Case {
        const char* what;
        bool exclusive;
        bool export_mode;
        int status;
    };
    const Case cases[] = {
        {"a reader while a reader runs", true, false, 3},
        {"export mode while a reader runs", true, true, 3},
        {"a reader while an export or a tool reads", false, false, 3},
        {"export mode beside another export", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        WriteFile(dir / "KARVONEL.CFG", OldSettings());
        HeldLock other(dir / "KARVONEL.DAT", c.exclusive);
        std::vector<std::string> args;
        if (c.export_mode) args.push_back("/kiment");
        auto result = RunHeadless(dir.path(), std::string(kFirstStart) + kBookmarkAndLeave, args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(ReadFile(dir / "KARVONEL.DAT") == testing::DemoArchive());
        EXPECT_EQ(ReadFile(dir / "KARVONEL.CFG"), OldSettings());
        if (c.status == 3) {
            EXPECT_EQ(result.terminal, FatalOutput(kNoArchive));
            EXPECT_NE(result.errors.find("karvonel: "), std::string::npos);
            EXPECT_NE(result.errors.find("is open in another reader"), std::string::npos)
                << result.errors;
            EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"KARVONEL.DAT", "KARVONEL.CFG"}));
        } else {
            EXPECT_TRUE(std::filesystem::exists(dir / "B2-01.TXT"));
        }
    }
}

// A headless host that, once its script is used up and every key is taken, holds the run
// there until it is let go, then ends it as a closed window does.
class HoldingHost : public ScriptedHost {
  public:
    using ScriptedHost::ScriptedHost;
    std::promise<void> holding;
    std::shared_future<void> release;
    void PollInput(Pc& pc) override {
        if (!held_ && ScriptDone() && pc.keyboard.buffer.empty()) {
            held_ = true;
            holding.set_value();
            release.wait();
            pc.quit_requested = true;
            return;
        }
        ScriptedHost::PollInput(pc);
    }

  private:
    bool held_ = false;
};

// Two real readers in one folder: the first, with a bookmark set, is still running when the
// second starts; the second stops with exit 3 and changes nothing, the first then ends
// normally and saves its bookmark.
TEST(OneReader, TheSecondReaderStopsAndTheFirstStillSaves) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    std::string error;
    auto first_pc = std::make_unique<Pc>();
    HoldingHost host(ParseScript(
        std::string(kFirstStart) + "key Alt+1\nkey k\ntype Karvonel\nkey Enter\n", &error));
    ASSERT_EQ(error, "");
    std::promise<void> let_go;
    host.release = let_go.get_future().share();
    std::future<void> holding = host.holding.get_future();
    first_pc->host = &host;
    first_pc->current_directory = dir.path();
    std::future<int> first =
        std::async(std::launch::async, [&] { return RunProgram(*first_pc, {}); });
    ASSERT_EQ(holding.wait_for(std::chrono::seconds(60)), std::future_status::ready);

    // The first has written a results page into its archive by now.
    const std::string archive_while_held = ReadFile(dir / "KARVONEL.DAT");
    EXPECT_GT(archive_while_held.size(), testing::DemoArchive().size());
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"/KIMENT"}}) {
        auto second =
            RunHeadless(dir.path(), std::string(kFirstStart) + "key Alt+2\nkey Esc\nkey i\n", args);
        EXPECT_EQ(second.status, 3);
        EXPECT_NE(second.errors.find("is open in another reader"), std::string::npos)
            << second.errors;
        EXPECT_TRUE(ReadFile(dir / "KARVONEL.DAT") == archive_while_held);
        // The first's room for its settings save, and nothing of the second's.
        EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"KARVONEL.DAT", "KARVONEL.$$$"}));
    }

    let_go.set_value();
    EXPECT_EQ(first.get(), 0);
    ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
    EXPECT_EQ(std::filesystem::file_size(dir / "KARVONEL.DAT"),
              static_cast<uintmax_t>(Record("SEARCH.TXT").offset + 2));
    // Once the first has ended, the folder is free again.
    auto later = RunHeadless(dir.path(), "key Space\nkey Space\nkey Space\nkey Esc\nkey i\n");
    EXPECT_EQ(later.status, 0) << later.errors;
}

// The lock lasts until the settings are in place. The first reader's renaming of its new
// settings file into place is held back three seconds (strace delays the call); a second
// reader started in that moment must still find the archive held, and leave the first
// reader's file alone. (Before, the archive was closed before the save: the second reader
// took the lock and the room the first was saving into, and the first ended with Runtime
// error 2, its bookmark lost.)
TEST(OneReader, TheLockLastsUntilTheSettingsAreSaved) {
    if (testing::Shell("strace -o /dev/null true > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace is missing or may not trace here";
    }
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    WriteFile(dir / "first.txt", std::string(kFirstStart) + kBookmarkAndLeave);
    WriteFile(dir / "second.txt", std::string(kFirstStart) + "key Alt+2\nkey Esc\nkey i\n");
    const std::string tool = std::string("env ASAN_OPTIONS=detect_leaks=0 ") + KARVONEL_TOOL;
    const int status = testing::Shell(
        "cd '" + dir.path().string() +
        "' && { strace -f -o /dev/null -e trace=rename,renameat,renameat2 "
        "-e inject=rename,renameat,renameat2:delay_enter=3000000 " +
        tool +
        " replay first.txt > out1.txt 2> err1.txt; echo $? > status1.txt; } &\n"
        // The exit text comes just before the save.
        "cd '" +
        dir.path().string() +
        "' && for i in $(seq 600); do grep -q Viszontl out1.txt 2> /dev/null && break; "
        "[ -e status1.txt ] && break; "
        "sleep 0.1; done; sleep 0.5; " +
        tool + " replay second.txt > out2.txt 2> err2.txt; echo $? > status2.txt; wait");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ReadFile(dir / "status2.txt"), "3\n") << ReadFile(dir / "err2.txt");
    EXPECT_NE(ReadFile(dir / "err2.txt").find("is open in another reader"), std::string::npos)
        << ReadFile(dir / "err2.txt");
    EXPECT_EQ(ReadFile(dir / "status1.txt"), "0\n") << ReadFile(dir / "err1.txt");
    ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
    EXPECT_FALSE(std::filesystem::exists(dir / "KARVONEL.$$$"));
}

// A settings file the reader may not replace is left exactly as it was; the save at the end
// fails with DOS error 5 after the exit text, with a line saying why. A read-only one is read
// (its bookmark 7 takes the reader to the foreword's second link); one that cannot be read
// gives the defaults (the intro plays, bookmark 7 is empty), with a line at the start.
// The permission bits decide: a process run as root may still write a file nobody may write,
// or read one nobody may read, but the reader keeps DOS's rule that a read-only file is
// written by nobody and counts a file nobody may read as unreadable, so each case is the
// same for every user. (Before, a file that could be written but not read was taken as
// missing and replaced: its bookmarks were lost.)
TEST(ProtectedSettings, AreLeftAsTheyWere) {
    using std::filesystem::perms;
    struct Case {
        const char* what;
        perms mode;
        bool read;
        const char* start;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only", perms::owner_read | perms::group_read | perms::others_read, true,
         "key Space\nkey Space\nkey Space\n", "KARVONEL.CFG is read-only"},
        {"writable but not readable", perms::owner_write, false, kFirstStart,
         "KARVONEL.CFG cannot be read: the settings of this run were not saved, the file is as "
         "it was"},
        {"neither readable nor writable", perms::none, false, kFirstStart,
         "KARVONEL.CFG cannot be read: the settings of this run were not saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        const std::string old = OldSettings();
        WriteFile(dir / "KARVONEL.CFG", old);
        std::filesystem::permissions(dir / "KARVONEL.CFG", c.mode);
        auto result = RunHeadless(
            dir.path(), std::string(c.start) + "key 7\nkey Alt+5\nkey ]\nkey Esc\nkey i\n");
        EXPECT_EQ(result.status, 5);
        EXPECT_EQ(std::find(result.trace.begin(), result.trace.end(),
                            "page B2-00.TXT 1/1 link 2 history 1") != result.trace.end(),
                  c.read)
            << "the file's bookmark was used";
        const std::string report = "Runtime error 5: file access denied\n";
        ASSERT_GE(result.terminal.size(), report.size());
        EXPECT_EQ(result.terminal.substr(result.terminal.size() - report.size()), report);
        EXPECT_NE(result.terminal.find("Viszontlátásra!"), std::string::npos)
            << "the exit text first";
        EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("the reader starts from its defaults") != std::string::npos,
                  !c.read)
            << result.errors;
        EXPECT_EQ(std::filesystem::status(dir / "KARVONEL.CFG").permissions() & perms::all, c.mode);
        // Readable again for the test, whoever runs it.
        std::filesystem::permissions(dir / "KARVONEL.CFG", perms::owner_read,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(ReadFile(dir / "KARVONEL.CFG"), old);
        EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"KARVONEL.DAT", "KARVONEL.CFG"}));
        // The archive went through its normal end.
        EXPECT_EQ(std::filesystem::file_size(dir / "KARVONEL.DAT"),
                  static_cast<uintmax_t>(Record("SEARCH.TXT").offset + 2));
    }
}

// Links named like the files the reader writes, pointing out of the folder: their targets
// stay as they were, the write is refused with DOS error 5 and a reason, and what the run
// could keep (the settings) is kept.
TEST(NoWriteThroughALink, TargetsOutsideTheFolderStayUnchanged) {
    struct Case {
        const char* what;
        const char* link;
        const char* script;
        std::vector<std::string> args;
        // What the folder holds afterwards besides the archive and the link.
        std::set<std::string> written;
        bool settings_saved;
    };
    const Case cases[] = {
        {"the settings' temporary file",
         "KARVONEL.$$$",
         "key Alt+1\nkey Esc\nkey i\n",
         {},
         {},
         false},
        {"the settings file", "KARVONEL.CFG", "key Alt+1\nkey Esc\nkey i\n", {}, {}, false},
        {"a saved article",
         "B2-01.TXT",
         "key Alt+1\n"
         "key F\nkey Down\nkey Enter\nkey Enter\nkey F2\n",
         {},
         {"KARVONEL.CFG"},
         true},
        // The article's text is whole and has its name before its pictures are copied.
        {"a saved article's portrait, in lower case",
         "tag07.pcx",
         "key Alt+1\n"
         "key F\nkey Down\nkey Enter\nkey Enter\nkey F2\n",
         {},
         {"KARVONEL.CFG", "B2-01.TXT"},
         true},
        {"an exported article", "B2-00.TXT", "", {"/KIMENT"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir outside;
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        const std::string target_bytes = "not the reader's to write\n";
        WriteFile(outside / "target", target_bytes);
        std::filesystem::create_symlink(outside / "target", dir / c.link);
        auto result = RunHeadless(dir.path(), std::string(kFirstStart) + c.script, c.args);
        EXPECT_EQ(result.status, 5) << result.terminal;
        EXPECT_NE(result.terminal.find("Runtime error 5: file access denied"), std::string::npos);
        // The name as the reader asked for it: the portrait's in upper case.
        std::string asked = c.link;
        UpperCaseName(asked);
        EXPECT_NE(result.errors.find(asked + " is a symbolic link"), std::string::npos)
            << result.errors;
        EXPECT_EQ(ReadFile(outside / "target"), target_bytes);
        EXPECT_EQ(FilesIn(outside.path()), std::set<std::string>{"target"});
        EXPECT_TRUE(std::filesystem::is_symlink(dir / c.link)) << "the link itself stays";
        std::set<std::string> files = c.written;
        files.insert("KARVONEL.DAT");
        files.insert(c.link);
        if (c.args.empty() || c.link != std::string("B2-00.TXT")) {
            EXPECT_EQ(FilesIn(dir.path()), files);
        } else {
            // Export mode wrote the entries before it whole, and nothing after.
            std::set<std::string> got = FilesIn(dir.path());
            EXPECT_EQ(got.count("B2-00.TXT"), 1u);
            EXPECT_EQ(got.count("SEARCH.TXT"), 0u);
        }
        if (c.settings_saved) ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
    }
}

// The archive itself may be a link the user made, to an almanac kept elsewhere; the reader
// writes its pages into that file and cuts it back. A saved article whose name has a second
// hard link out of the folder gets a file of its own: the other name keeps its bytes.
TEST(NoWriteThroughALink, TheArchiveMayBeALinkAndHardLinksAreGivenUp) {
    TempDir outside;
    TempDir dir;
    testing::CopyDemoArchive(outside.path());
    std::filesystem::create_symlink(outside / "KARVONEL.DAT", dir / "KARVONEL.DAT");
    const std::string other_bytes = "another file's bytes\n";
    WriteFile(outside / "other", other_bytes);
    std::filesystem::create_hard_link(outside / "other", dir / "B2-01.TXT");
    auto result =
        RunHeadless(dir.path(), std::string(kFirstStart) + kSaveTheOverview + "key Esc\nkey i\n");
    EXPECT_EQ(result.status, 0) << result.terminal << result.errors;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "KARVONEL.DAT"));
    EXPECT_EQ(std::filesystem::file_size(outside / "KARVONEL.DAT"),
              static_cast<uintmax_t>(Record("SEARCH.TXT").offset + 2));
    EXPECT_EQ(ReadFile(outside / "other"), other_bytes);
    EXPECT_GT(std::filesystem::file_size(dir / "B2-01.TXT"), 1000u);
    EXPECT_EQ(std::filesystem::hard_link_count(dir / "B2-01.TXT"), 1u);
    EXPECT_TRUE(ReadFile(dir / "TAG07.PCX") == DemoEntry("TAG07.PCX"));
}

std::string Tool(const std::string& args, const std::filesystem::path& dir, int* status) {
    const std::string command =
        "cd " + dir.string() + " && " + KARVONEL_TOOL + " " + args + " > out.txt 2> err.txt";
    int raw = std::system(command.c_str());
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return ReadFile(dir / "err.txt");
}

// A hang-up, a termination or an interrupt ends a replay as closing the window does: the
// bookmark is saved, the archive cut back, the exit text printed. (Before, a hang-up killed
// the process: exit 129, nothing saved, the archive left long.)
TEST(Signals, EndTheRunNormally) {
    for (const char* signal_name : {"HUP", "TERM", "INT"}) {
        SCOPED_TRACE(signal_name);
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        WriteFile(dir / "script.txt", std::string(kFirstStart) +
                                          "key Alt+1\nkey k\ntype Karvonel\nkey Enter\nsignal " +
                                          signal_name + "\nwait 100000\n");
        int status = 0;
        std::string errors = Tool("replay script.txt", dir.path(), &status);
        EXPECT_EQ(status, 0) << errors;
        ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
        EXPECT_EQ(std::filesystem::file_size(dir / "KARVONEL.DAT"),
                  static_cast<uintmax_t>(Record("SEARCH.TXT").offset + 2));
        EXPECT_NE(ReadFile(dir / "out.txt").find("Viszontlátásra!"), std::string::npos);
    }
}

// The output going into a pipe that has gone (the terminal closed, and the program that
// carried the output to it with it): the exit text cannot be written, the run still saves.
TEST(Signals, AnOutputPipeThatHasGoneIsNoReasonToLoseTheSettings) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    WriteFile(dir / "script.txt", std::string(kFirstStart) + kBookmarkAndLeave);
    const std::string command = "cd " + dir.path().string() + " && " + KARVONEL_TOOL +
                                " replay script.txt 2> err.txt | true";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
    EXPECT_EQ(std::filesystem::file_size(dir / "KARVONEL.DAT"),
              static_cast<uintmax_t>(Record("SEARCH.TXT").offset + 2));
}

// A temporary settings file left by a run that was cut off (here one with a second name out of
// the folder) is the reader's own: it is removed and made anew, the other name keeps its
// bytes.
TEST(NoWriteThroughALink, ALeftoverTemporaryFileIsMadeAnew) {
    TempDir outside;
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    const std::string other_bytes = "another file's bytes\n";
    WriteFile(outside / "other", other_bytes);
    std::filesystem::create_hard_link(outside / "other", dir / "KARVONEL.$$$");
    auto result = RunHeadless(dir.path(), std::string(kFirstStart) + kBookmarkAndLeave);
    EXPECT_EQ(result.status, 0) << result.errors;
    ExpectMenuBookmark(ReadFile(dir / "KARVONEL.CFG"));
    EXPECT_EQ(ReadFile(outside / "other"), other_bytes);
    EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"KARVONEL.DAT", "KARVONEL.CFG"}));
}

// What is no almanac is refused before a byte of it is read: by the tools with a line and
// exit 2, by the reader and export mode with the fatal error and a reason line.
TEST(BoundedReading, WhatIsNoAlmanacIsRefusedAtOnce) {
    TempDir dir;
    // Sparse: 65 MiB that take no room.
    {
        std::ofstream big(dir / "big.dat", std::ios::binary);
        big.seekp(65 * 1024 * 1024);
        big.put('\0');
    }
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/zero", "is not a regular file"},
        {"folder", "is not a regular file"},
        {"fifo", "is not a regular file"},
        {"big.dat", "more than an almanac can be (64 MiB at most)"},
        {"missing.dat", "is not there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (const char* command : {"scan", "scan --check", "check"}) {
            SCOPED_TRACE(command);
            int status = 0;
            const auto started = std::chrono::steady_clock::now();
            std::string errors = Tool(std::string(command) + " " + c.file, dir.path(), &status);
            EXPECT_EQ(status, 2);
            EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        }
        // The same file as the reader's archive.
        TempDir run;
        if (std::string(c.file) != "missing.dat") {
            std::filesystem::path target =
                c.file[0] == '/' ? std::filesystem::path(c.file) : dir / c.file;
            std::filesystem::create_symlink(target, run / "KARVONEL.DAT");
        }
        const bool too_large = std::string(c.file) == "big.dat";
        for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"/KIMENT"}}) {
            auto result = RunHeadless(run.path(), "key Esc\n", args);
            EXPECT_EQ(result.status, too_large ? 1 : 3);
            EXPECT_EQ(result.terminal, FatalOutput(too_large ? kBadArchive : kNoArchive));
            EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
        }
        EXPECT_EQ(std::filesystem::file_size(dir / "big.dat"), 65u * 1024 * 1024 + 1);
    }
    // The tools take what the reader writes into: a shared lock, refused while a reader runs.
    testing::CopyDemoArchive(dir.path());
    {
        HeldLock reader(dir / "KARVONEL.DAT", true);
        int status = 0;
        std::string errors = Tool("check KARVONEL.DAT", dir.path(), &status);
        EXPECT_EQ(status, 2);
        EXPECT_NE(errors.find("is open in a reader"), std::string::npos) << errors;
    }
    {
        HeldLock tool(dir / "KARVONEL.DAT", false);
        int status = 0;
        Tool("check KARVONEL.DAT", dir.path(), &status);
        EXPECT_EQ(status, 0) << "tools share the archive";
    }
}

// Every file under a folder by its relative path, with its bytes.
std::map<std::string, std::string> TreeOf(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::is_directory(root)) return files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (item.is_regular_file()) {
            files[std::filesystem::relative(item.path(), root).string()] = ReadFile(item.path());
        }
    }
    return files;
}

// The HTML, EPUB and text editions only read the almanac: they take a read-only archive (the mode
// bits are looked at, so this holds for root too) and share it with other tools, they wait
// for no reader that writes into it, and what is no almanac is refused at once with a line.
TEST(BoundedReading, TheEditionsOnlyReadTheArchive) {
    TempDir writable, read_only, out;
    testing::CopyDemoArchive(writable.path());
    testing::CopyDemoArchive(read_only.path());
    const std::filesystem::path archive = read_only / "KARVONEL.DAT";
    const std::string archive_bytes = ReadFile(archive);
    std::filesystem::permissions(archive, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    auto edition = [&](const char* command, const std::filesystem::path& dir,
                       const std::string& target, int* status) {
        return Tool(std::string(command) + " --dir " + dir.string() + " " + (out / target).string(),
                    out.path(), status);
    };
    // The book's date from the environment, so that two books of one almanac are the same bytes.
    ASSERT_EQ(::setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    int status = -1;
    for (const char* command : {"html", "epub", "text"}) {
        SCOPED_TRACE(command);
        // The site and the texts are folders, the book one file.
        const bool folder = std::string(command) != "epub";
        const std::string name = std::string(command) == "html" ? "site" : "texts";
        std::string errors =
            edition(command, writable.path(), folder ? name : "book.epub", &status);
        ASSERT_EQ(status, 0) << errors;
        {
            // Another tool reading it at the same time.
            HeldLock tool(archive, false);
            errors =
                edition(command, read_only.path(), folder ? name + "-ro" : "book-ro.epub", &status);
            EXPECT_EQ(status, 0) << errors;
        }
        if (folder) {
            const auto site = TreeOf(out / name);
            EXPECT_FALSE(site.empty());
            // Compared whole, not printed: the site is megabytes.
            EXPECT_TRUE(TreeOf(out / (name + "-ro")) == site);
        } else {
            EXPECT_GT(std::filesystem::file_size(out / "book.epub"), 1000u);
            EXPECT_TRUE(ReadFile(out / "book-ro.epub") == ReadFile(out / "book.epub"));
        }
        {
            HeldLock reader(archive, true);
            errors = edition(command, read_only.path(), "locked", &status);
            EXPECT_NE(status, 0);
            EXPECT_NE(errors.find("is open in a reader"), std::string::npos) << errors;
            EXPECT_FALSE(std::filesystem::exists(out / "locked"));
        }
    }
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_TRUE(ReadFile(archive) == archive_bytes);

    TempDir elsewhere;
    std::filesystem::create_directory(elsewhere / "folder");
    for (const std::filesystem::path& target :
         {std::filesystem::path("/dev/zero"), elsewhere / "folder"}) {
        SCOPED_TRACE(target.string());
        TempDir run;
        std::filesystem::create_symlink(target, run / "KARVONEL.DAT");
        for (const char* command : {"html", "epub", "text"}) {
            SCOPED_TRACE(command);
            const auto started = std::chrono::steady_clock::now();
            std::string errors = edition(command, run.path(), "refused", &status);
            EXPECT_NE(status, 0);
            EXPECT_NE(errors.find("KARVONEL.DAT is not a regular file"), std::string::npos)
                << errors;
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
            EXPECT_FALSE(std::filesystem::exists(out / "refused"));
        }
    }
}

// Each fatal end gives its cause on the terminal's error stream, beside the Hungarian message
// that cannot name it.
TEST(Reasons, EveryFatalEndSaysWhy) {
    struct Case {
        const char* what;
        int status;
        const char* reason;
        // Export mode gives its own reasons where they differ.
        bool export_mode = false;
    };
    const Case cases[] = {
        {"no display", 5, "no display"},
        {"no archive", 3, "KARVONEL.DAT is not there"},
        // (A read-only almanac is read as it is: no fatal end.)
        {"an archive that holds none of the entries", 1, "KARVONEL.DAT is no almanac"},
        {"too little memory", 2, "not enough memory: the largest free block is 4000 bytes"},
        {"no intro at the archive's start", 1, "does not begin with the intro animation"},
        {"an archive shorter than its header", 1, "shorter than the intro's 128-byte header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testing::RunOptions options;
        const std::string what = c.what;
        if (what != "no archive")
            WriteFile(dir / "KARVONEL.DAT", testing::FliHeader() + std::string(100, '\0'));
        if (what == "no display") options.vesa = false;
        if (what == "too little memory") options.heap = 4000;
        if (what == "no intro at the archive's start")
            WriteFile(dir / "KARVONEL.DAT", std::string(200, 'x'));
        if (what == "an archive shorter than its header")
            WriteFile(dir / "KARVONEL.DAT", testing::FliHeader().substr(0, 100));
        const std::string before = ReadFile(dir / "KARVONEL.DAT");
        std::vector<std::string> args;
        if (c.export_mode) args.push_back("/KIMENT");
        auto result = RunHeadless(dir.path(), "key Esc\n", args, options);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.errors.rfind("karvonel: ", 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << "one line";
        EXPECT_EQ(result.terminal.find("karvonel: "), std::string::npos)
            << "the text screen keeps its own message";
        EXPECT_EQ(ReadFile(dir / "KARVONEL.DAT"), before);
    }
}

}  // namespace
}  // namespace karvonel
