// The owner's files through the real program: an almanac that cannot be written is read as it
// is, its files going where they can; a file that is no almanac is refused before anything is
// written; a directory file that does not fit, or an untouched copy that is none, keeps the
// archive unwritten; a full disk keeps every old file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "archive/directory.h"
#include "pc/dos_files.h"
#include "pc/replace_file.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunHeadless;
using testing::RunResult;
using testing::TempDir;
using testing::WriteFile;

// The title picture, the intro stopped, the next picture: the menu.
constexpr char kStart[] = "key Space\nkey Esc\nkey Space\n";
// To the settlements' overview B2-01.TXT, bookmark 1 there, F2 (the article and its portrait
// TAG07.PCX), a search whose results page is saved too with F2, and leaving.
constexpr char kSession[] =
    "key F\nkey Down\nkey Enter\nkey Enter\nkey Alt+1\nkey F2\n"
    "key k\ntype Karvonel\nkey Enter\nkey F2\nkey Esc\nkey i\n";
// A later run: bookmark 1, and leaving.
constexpr char kFollowBookmark[] = "key 1\nkey Esc\nkey i\n";

std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(dir, ec)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

std::vector<std::string> Pages(const RunResult& result) {
    std::vector<std::string> pages;
    for (const std::string& line : result.trace) {
        if (line.rfind("page ", 0) == 0) pages.push_back(line);
    }
    return pages;
}

// The files a session writes, with their bytes, from a run on a writable copy of the demo.
const std::map<std::string, std::string>& WritableSessionFiles() {
    static const std::map<std::string, std::string> files = [] {
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        RunResult result = RunHeadless(dir.path(), std::string(kStart) + kSession);
        if (result.status != 0) throw std::runtime_error("the writable session failed");
        std::map<std::string, std::string> out;
        for (const char* name : {"B2-01.TXT", "TAG07.PCX", "SEARCH.TXT", "KARVONEL.CFG"}) {
            out[name] = ReadFile(dir / name);
        }
        out["pages"] = "";
        for (const std::string& page : Pages(result)) out["pages"] += page + "\n";
        return out;
    }();
    return files;
}

std::string PagesText(const RunResult& result) {
    std::string text;
    for (const std::string& page : Pages(result)) text += page + "\n";
    return text;
}

// ---- An almanac that cannot be written -----------------------------------------------------

struct UnwrittenCase {
    const char* label;
    bool archive_read_only;  // chmod a-w KARVONEL.DAT
    bool folder_read_only;   // chmod a-w on the almanac's folder
    bool option;             // --read-only
};

void PrintTo(const UnwrittenCase& c, std::ostream* os) { *os << c.label; }

class UnwrittenAlmanac : public ::testing::TestWithParam<UnwrittenCase> {};

// Whatever keeps the archive unwritten, a session searches, sets a bookmark and saves pages as
// on a writable copy, with the same pages and the same saved bytes; the archive stays byte for
// byte as it was; the files go to the almanac's folder, or to its folder in the user's data
// folder when that cannot be written; and a second run finds the bookmark.
TEST_P(UnwrittenAlmanac, ReadsAsAWritableCopyAndChangesNothing) {
    const UnwrittenCase& c = GetParam();
    TempDir root;
    const fs::path almanac = root / "cd";
    const fs::path user = root / "user";
    fs::create_directory(almanac);
    testing::CopyDemoArchive(almanac);
    const std::string before = testing::DemoArchive();
    if (c.archive_read_only) fs::permissions(almanac / "KARVONEL.DAT", fs::perms::owner_read);
    if (c.folder_read_only) {
        fs::permissions(almanac, fs::perms::owner_read | fs::perms::owner_exec);
    }
    testing::RunOptions options;
    options.read_only = c.option;
    options.user_folder = user;
    RunResult first = RunHeadless(almanac, std::string(kStart) + kSession, {}, options);
    RunResult second = RunHeadless(almanac, std::string(kStart) + kFollowBookmark, {}, options);
    fs::permissions(almanac, fs::perms::owner_all);

    EXPECT_EQ(first.status, 0) << first.terminal << first.errors;
    EXPECT_EQ(PagesText(first), WritableSessionFiles().at("pages"));
    const bool unwritten = c.archive_read_only || c.option;
    if (unwritten) {
        EXPECT_TRUE(ReadFile(almanac / "KARVONEL.DAT") == before) << "the archive changed";
        EXPECT_NE(first.errors.find("KARVONEL.DAT "), std::string::npos);
        EXPECT_NE(first.errors.find("the results and bookmarks pages are kept in memory"),
                  std::string::npos)
            << first.errors;
    }
    const fs::path files_folder =
        c.folder_read_only ? AlmanacDataFolder(user, almanac / "KARVONEL.DAT") : almanac;
    if (c.folder_read_only) {
        EXPECT_EQ(FilesIn(almanac), std::set<std::string>{"KARVONEL.DAT"});
        EXPECT_NE(first.errors.find("cannot be written: the settings, saved pages, exported "
                                    "pages and screenshots of this almanac go to " +
                                    files_folder.string()),
                  std::string::npos)
            << first.errors;
    } else {
        EXPECT_FALSE(fs::exists(user)) << "nothing in the user's folder";
    }
    for (const char* name : {"B2-01.TXT", "TAG07.PCX", "SEARCH.TXT", "KARVONEL.CFG"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadFile(files_folder / name) == WritableSessionFiles().at(name));
    }
    EXPECT_EQ(second.status, 0);
    const std::vector<std::string> pages = Pages(second);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], "page B2-01.TXT 1/6 link 1 history 1") << "the bookmark is found";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwrittenAlmanac,
    ::testing::Values(UnwrittenCase{"ArchiveReadOnly", true, false, false},
                      UnwrittenCase{"ArchiveAndFolderReadOnly", true, true, false},
                      UnwrittenCase{"AskedWithTheOption", false, false, true},
                      UnwrittenCase{"FolderReadOnlyAndAsked", false, true, true}));

TEST(UnwrittenAlmanac, SettingsThatCameWithItAreReadUntilTheFirstAreSaved) {
    TempDir root;
    const fs::path almanac = root / "cd";
    fs::create_directory(almanac);
    testing::CopyDemoArchive(almanac);
    // The CD's own settings: bookmark 1 on the overview.
    TempDir before;
    testing::CopyDemoArchive(before.path());
    ASSERT_EQ(RunHeadless(before.path(), std::string(kStart) + kSession).status, 0);
    WriteFile(almanac / "KARVONEL.CFG", ReadFile(before / "KARVONEL.CFG"));
    fs::permissions(almanac / "KARVONEL.DAT", fs::perms::owner_read);
    fs::permissions(almanac, fs::perms::owner_read | fs::perms::owner_exec);
    testing::RunOptions options;
    options.user_folder = root / "user";
    RunResult result = RunHeadless(
        almanac, std::string(kStart) + "key 1\nkey Alt+2\nkey Esc\nkey i\n", {}, options);
    fs::permissions(almanac, fs::perms::owner_all);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Pages(result).back(), "page B2-01.TXT 1/6 link 1 history 1");
    EXPECT_EQ(ReadFile(almanac / "KARVONEL.CFG"), ReadFile(before / "KARVONEL.CFG"));
    const std::string saved =
        ReadFile(AlmanacDataFolder(options.user_folder, almanac / "KARVONEL.DAT") / "KARVONEL.CFG");
    ASSERT_EQ(saved.size(), 772u);
    // Both bookmarks: the one it came with and the one of this run.
    EXPECT_EQ(saved.substr(2 + 77, 10), std::string("\x09") + "B2-01.TXT");
    EXPECT_EQ(saved.substr(2 + 2 * 77, 10), std::string("\x09") + "B2-01.TXT");
}

// Export mode reads an almanac that cannot be written like any other, and writes its files to
// the almanac's folder in the user's data folder when its own cannot be written.
TEST(UnwrittenAlmanac, ExportModeWritesItsFilesWhereItCan) {
    TempDir plain;
    testing::CopyDemoArchive(plain.path());
    ASSERT_EQ(RunHeadless(plain.path(), "", {"/KIMENT"}).status, 0);
    for (bool folder_read_only : {false, true}) {
        SCOPED_TRACE(folder_read_only ? "folder read-only too" : "archive read-only");
        TempDir root;
        const fs::path almanac = root / "cd";
        fs::create_directory(almanac);
        testing::CopyDemoArchive(almanac);
        fs::permissions(almanac / "KARVONEL.DAT", fs::perms::owner_read);
        if (folder_read_only) {
            fs::permissions(almanac, fs::perms::owner_read | fs::perms::owner_exec);
        }
        testing::RunOptions options;
        options.user_folder = root / "user";
        RunResult result = RunHeadless(almanac, "", {"/KIMENT"}, options);
        fs::permissions(almanac, fs::perms::owner_all);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.errors.find("read-only"), std::string::npos) << result.errors;
        const fs::path out = folder_read_only
                                 ? AlmanacDataFolder(options.user_folder, almanac / "KARVONEL.DAT")
                                 : almanac;
        std::set<std::string> expected = FilesIn(plain.path());
        if (folder_read_only) expected.erase("KARVONEL.DAT");
        EXPECT_EQ(FilesIn(out), expected);
        for (const std::string& name : FilesIn(plain.path())) {
            if (name == "KARVONEL.DAT") continue;
            EXPECT_TRUE(ReadFile(out / name) == ReadFile(plain / name)) << name;
        }
        EXPECT_TRUE(ReadFile(almanac / "KARVONEL.DAT") == testing::DemoArchive());
    }
}

// A real read-only mount (the system answers EROFS, whoever asks), where the machine lets a
// test make one: a mount namespace of its own with the almanac's folder bound read-only.
TEST(UnwrittenAlmanac, OnAReadOnlyMount) {
    if (!testing::Have("unshare") ||
        testing::Shell("unshare -m sh -c 'mount --bind / / 2>/dev/null' 2>/dev/null") != 0) {
        GTEST_SKIP() << "no mount namespace for this test";
    }
    TempDir root;
    const fs::path almanac = root / "image";
    fs::create_directory(almanac);
    testing::CopyDemoArchive(almanac);
    WriteFile(root / "first.txt", std::string(kStart) +
                                      "key F\nkey Down\nkey Enter\nkey Enter\nkey Alt+1\n"
                                      "key k\ntype Karvonel\nkey Enter\nkey Esc\nkey i\n");
    WriteFile(root / "second.txt", std::string(kStart) + kFollowBookmark);
    auto replay = [&](const char* script, const char* trace) {
        const std::string a = almanac.string();
        return testing::Shell(
            "unshare -m sh -c 'mount --bind " + a + " " + a + " && mount -o remount,bind,ro " + a +
            " " + a + " && cd " + a + " && XDG_DATA_HOME=" + (root / "data").string() + " " +
            KARVONEL_TOOL + " replay " + (root / script).string() + " --trace " +
            (root / trace).string() + " > /dev/null 2> " + (root / "errors.txt").string() + "'");
    };
    ASSERT_EQ(replay("first.txt", "first-trace.txt"), 0) << ReadFile(root / "errors.txt");
    const std::string errors = ReadFile(root / "errors.txt");
    EXPECT_NE(errors.find("KARVONEL.DAT cannot be written: it is read as it is"), std::string::npos)
        << errors;
    ASSERT_EQ(replay("second.txt", "second-trace.txt"), 0) << ReadFile(root / "errors.txt");
    EXPECT_TRUE(ReadFile(almanac / "KARVONEL.DAT") == testing::DemoArchive());
    EXPECT_EQ(FilesIn(almanac), std::set<std::string>{"KARVONEL.DAT"});
    const fs::path data = AlmanacDataFolder(root / "data" / "karvonel", almanac / "KARVONEL.DAT");
    EXPECT_EQ(ReadFile(data / "KARVONEL.CFG").size(), 772u);
    // The search worked, and the second run finds the first one's bookmark.
    EXPECT_NE(ReadFile(root / "first-trace.txt").find("page SEARCH.TXT 1/76"), std::string::npos);
    EXPECT_NE(ReadFile(root / "second-trace.txt").find("page B2-01.TXT 1/6 link 1 history 1"),
              std::string::npos)
        << ReadFile(root / "second-trace.txt");
}

TEST(UnwrittenAlmanac, TwoAlmanacsNeverShareAFolder) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"/media/cd/KARVONEL.DAT", "/media/cd/KARVONEL.DAT", true},
        {"/media/cd/KARVONEL.DAT", "/media/cd2/KARVONEL.DAT", false},
        {"/a/cd/KARVONEL.DAT", "/b/cd/KARVONEL.DAT", false},
        {"/media/cd/./KARVONEL.DAT", "/media/cd/KARVONEL.DAT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        const fs::path a = AlmanacDataFolder("/u", c.a);
        EXPECT_EQ(a == AlmanacDataFolder("/u", c.b), c.same);
        EXPECT_EQ(a.parent_path(), fs::path("/u/almanacs"));
        EXPECT_EQ(a.filename().string().rfind("cd-", 0), 0u) << a;
    }
}

// ---- A file that is no almanac --------------------------------------------------------------

// Export mode, the reader and the tools on an empty or short KARVONEL.DAT beside the files of
// an earlier export (one of them edited since): each ends non-zero, says why, and every file
// is as it was.
TEST(NoAlmanac, EveryModeAndToolRefusesItBeforeWritingAnything) {
    TempDir earlier;
    testing::CopyDemoArchive(earlier.path());
    ASSERT_EQ(RunHeadless(earlier.path(), "", {"/KIMENT"}).status, 0);
    fs::remove(earlier / "KARVONEL.DAT");
    WriteFile(earlier / "B2-01.TXT", "the owner's own notes\r\n");
    const std::set<std::string> exported = FilesIn(earlier.path());
    ASSERT_GE(exported.size(), 145u);

    const std::string demo = testing::DemoArchive();
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty", ""},
        {"the intro's header alone", demo.substr(0, 128)},
        {"the intro without any entry", demo.substr(0, 1222587)},
    };
    struct Mode {
        const char* label;
        std::function<std::pair<int, std::string>(const fs::path&)> run;
    };
    auto tool = [](const std::string& args) {
        return [args](const fs::path& dir) {
            const std::string command = "cd " + dir.string() + " && " + KARVONEL_TOOL + " " + args +
                                        " > /dev/null 2> tool-errors.txt";
            const int raw = testing::Shell(command);
            std::string errors = ReadFile(dir / "tool-errors.txt");
            fs::remove(dir / "tool-errors.txt");
            return std::make_pair(raw, errors);
        };
    };
    const Mode modes[] = {
        {"export mode",
         [](const fs::path& dir) {
             RunResult r = RunHeadless(dir, "", {"/KIMENT"});
             return std::make_pair(r.status, r.errors);
         }},
        {"the reader",
         [](const fs::path& dir) {
             RunResult r = RunHeadless(dir, std::string(kStart) + kSession);
             return std::make_pair(r.status, r.errors);
         }},
        {"a replay of export mode", tool("replay /dev/null -- /KIMENT")},
        {"check", tool("check KARVONEL.DAT")},
        {"scan", tool("scan KARVONEL.DAT")},
        {"page", tool("page FOMENU.TXT menu.png")},
        {"intro", tool("intro KARVONEL.DAT")},
    };
    for (const auto& [what, bytes] : files) {
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(what) + ", " + mode.label);
            // The intro tool plays any animation, and this one is whole; it only reads.
            if (std::string(mode.label) == "intro" && bytes.size() > 128) continue;
            TempDir dir;
            for (const std::string& name : exported) {
                fs::copy_file(earlier / name, dir / name);
            }
            WriteFile(dir / "KARVONEL.DAT", bytes);
            auto [status, errors] = mode.run(dir.path());
            EXPECT_NE(status, 0);
            EXPECT_FALSE(errors.empty());
            const std::string label = mode.label;
            // The reader's own validation speaks first of a file without the intro's header.
            if (label != "scan" && label != "intro") {
                EXPECT_TRUE(errors.find("KARVONEL.DAT is no almanac") != std::string::npos ||
                            errors.find("not an almanac") != std::string::npos)
                    << errors;
            }
            std::set<std::string> expected = exported;
            expected.insert("KARVONEL.DAT");
            EXPECT_EQ(FilesIn(dir.path()), expected);
            for (const std::string& name : exported) {
                EXPECT_TRUE(ReadFile(dir / name) == ReadFile(earlier / name)) << name;
            }
            EXPECT_TRUE(ReadFile(dir / "KARVONEL.DAT") == bytes);
        }
    }
}

// ---- A directory file that does not fit -----------------------------------------------------

// KARVONEL.DIR read out of the demo, then spoiled: the run reads with it, names the rows, and
// leaves the archive as it was, never cut.
TEST(MisfitDirectoryFile, KeepsTheArchiveUnwrittenAndNeverCut) {
    TempDir scanned;
    testing::CopyDemoArchive(scanned.path());
    ASSERT_EQ(testing::Shell("cd " + scanned.path().string() + " && " + KARVONEL_TOOL +
                             " scan KARVONEL.DAT > KARVONEL.DIR"),
              0);
    const std::string good = ReadFile(scanned / "KARVONEL.DIR");
    auto rows_changed = [&](const std::function<std::string(const std::string&)>& change) {
        std::string out, line;
        for (size_t at = 0; at < good.size();) {
            size_t end = good.find('\n', at);
            line = good.substr(at, end - at);
            at = end + 1;
            out += (line.empty() || line[0] == '#' || line.rfind("key", 0) == 0 ? line
                                                                                : change(line)) +
                   "\n";
        }
        return out;
    };
    // Name, size, pages, separated by tabs.
    auto size_zero = [](const std::string& line) {
        const size_t tab = line.find('\t');
        const size_t next = line.find('\t', tab + 1);
        return line.substr(0, tab + 1) + "0" + line.substr(next);
    };
    auto digit_dropped = [](const std::string& line) {
        if (line.rfind("B2-01.TXT\t", 0) != 0) return line;
        return line.substr(0, 10) + line.substr(11);
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"every size 0", rows_changed(size_zero)},
        {"one digit dropped from one row", rows_changed(digit_dropped)},
    };
    for (const auto& [what, directory] : cases) {
        SCOPED_TRACE(what);
        ASSERT_NE(directory, good);
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        WriteFile(dir / "KARVONEL.DIR", directory);
        RunResult result = RunHeadless(dir.path(), std::string(kStart) +
                                                       "key k\ntype Karvonel\nkey Enter\n"
                                                       "key Alt+1\nkey `\nkey Esc\nkey i\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(ReadFile(dir / "KARVONEL.DAT") == testing::DemoArchive())
            << "the archive was written or cut";
        EXPECT_NE(result.errors.find("rows of KARVONEL.DIR do not fit KARVONEL.DAT: "),
                  std::string::npos)
            << result.errors;
        EXPECT_NE(result.errors.find("KARVONEL.DAT is not written while rows of KARVONEL.DIR do "
                                     "not fit it"),
                  std::string::npos)
            << result.errors;
        EXPECT_FALSE(fs::exists(dir / "KARVONEL.DAT.orig"));
    }
}

// ---- The untouched copy ---------------------------------------------------------------------

// The demo with one letter of its first article changed: an owner's almanac, not the demo.
std::string OwnersAlmanac() {
    std::string bytes = testing::DemoArchive();
    const Directory d = CompiledDirectory();
    const size_t at = static_cast<size_t>(d[1].offset);
    for (size_t i = at + 40; i < at + 400; ++i) {
        const char plain = static_cast<char>(bytes[i] ^ d.key);
        if (plain >= 'a' && plain <= 'y') {
            bytes[i] = static_cast<char>((plain + 1) ^ d.key);
            return bytes;
        }
    }
    throw std::runtime_error("no letter in the first article");
}

TEST(UntouchedCopy, TheOwnersArchiveIsWrittenOnlyBesideARealCopy) {
    const std::string owners = OwnersAlmanac();
    struct Case {
        const char* label;
        std::function<void(const fs::path& dir, const fs::path& outside)> prepare;
        bool written;
        const char* said;
    };
    const Case cases[] = {
        {"no copy yet: it is made", [](const fs::path&, const fs::path&) {}, true,
         "kept an untouched copy of it as KARVONEL.DAT.orig"},
        {"a whole copy",
         [&](const fs::path& d, const fs::path&) { WriteFile(d / "KARVONEL.DAT.orig", owners); },
         true, "KARVONEL.DAT.orig is there already"},
        {"a symbolic link to a copy",
         [&](const fs::path& d, const fs::path& outside) {
             WriteFile(outside / "copy", owners);
             fs::create_symlink(outside / "copy", d / "KARVONEL.DAT.orig");
         },
         false, "KARVONEL.DAT.orig is a symbolic link, not an untouched copy"},
        {"a FIFO",
         [](const fs::path& d, const fs::path&) {
             ASSERT_EQ(::mkfifo((d / "KARVONEL.DAT.orig").c_str(), 0644), 0);
         },
         false, "KARVONEL.DAT.orig is not a regular file"},
        {"a folder",
         [](const fs::path& d, const fs::path&) { fs::create_directory(d / "KARVONEL.DAT.orig"); },
         false, "KARVONEL.DAT.orig is a folder, not an untouched copy"},
        {"another file",
         [](const fs::path& d, const fs::path&) {
             WriteFile(d / "KARVONEL.DAT.orig", testing::DemoArchive());
         },
         false, "KARVONEL.DAT.orig does not hold this almanac's bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        TempDir outside;
        WriteFile(dir / "KARVONEL.DAT", owners);
        c.prepare(dir.path(), outside.path());
        RunResult result = RunHeadless(
            dir.path(), std::string(kStart) + "key k\ntype Karvonel\nkey Enter\nkey Esc\nkey i\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_NE(result.errors.find(c.said), std::string::npos) << result.errors;
        const std::string now = ReadFile(dir / "KARVONEL.DAT");
        if (c.written) {
            // Cut behind the results region at the end, as always.
            EXPECT_LT(now.size(), owners.size());
            EXPECT_TRUE(ReadFile(dir / "KARVONEL.DAT.orig") == owners);
        } else {
            EXPECT_TRUE(now == owners) << "the archive was written without a copy";
            EXPECT_NE(result.errors.find("KARVONEL.DAT is not written, it is read as it is"),
                      std::string::npos)
                << result.errors;
        }
        for (const auto& item : fs::directory_iterator(outside.path())) {
            EXPECT_TRUE(ReadFile(item.path()) == owners) << "a file outside changed";
        }
    }
}

// ---- Leftovers of a killed run --------------------------------------------------------------

TEST(Leftovers, AKilledRunsTemporaryFilesGoAtTheNextStart) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string killed = std::string(kTemporaryPrefix) + std::to_string(child) + "-Ab12Cd";
    const std::string copy = ".KARVONEL.DAT.orig.x1Y2z3";
    WriteFile(dir / killed, "4000 bytes of an article");
    WriteFile(dir / copy, "half of an archive");
    RunResult result = RunHeadless(dir.path(), std::string(kStart) + "key Esc\nkey i\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(fs::exists(dir / killed));
    EXPECT_FALSE(fs::exists(dir / copy));
    EXPECT_NE(result.errors.find("removed 2 temporary files that a run cut off half way left in"),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"KARVONEL.CFG", "KARVONEL.DAT"}));
}

// ---- A full disk over existing files --------------------------------------------------------

// F2 over an article saved before (and edited since), on a disk that is full from the first
// write of the save on: the save fails with the runtime's error 101, the old file is whole.
TEST(FullDisk, F2OverAnExistingFileKeepsTheOldOne) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    WriteFile(dir / "B2-01.TXT", "my edited copy of the overview\r\n");
    WriteFile(dir / "TAG07.PCX", "an older portrait");
    // How many writes the run makes before its F2.
    DiskFaults counted;
    counted.record = true;
    const std::string to_overview = std::string(kStart) + "key F\nkey Down\nkey Enter\nkey Enter\n";
    RunResult before = RunHeadless(dir.path(), to_overview + "key Esc\nkey i\n", {}, {}, counted);
    ASSERT_EQ(before.status, 0);
    // The writes of that run's end (the cut and the settings) come after the F2's.
    uint64_t writes_before_f2 = 0;
    for (const std::string& name : before.pc->disk.write_files) {
        if (name == "KARVONEL.$$$")
            ++writes_before_f2;
        else
            break;
    }
    DiskFaults full;
    full.full_from = writes_before_f2 + 1;
    RunResult result =
        RunHeadless(dir.path(), to_overview + "key F2\nkey Esc\nkey i\n", {}, {}, full);
    EXPECT_EQ(result.status, 101) << result.terminal;
    EXPECT_NE(result.terminal.find("Runtime error 101"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "B2-01.TXT"), "my edited copy of the overview\r\n");
    EXPECT_EQ(ReadFile(dir / "TAG07.PCX"), "an older portrait");
    for (const std::string& name : FilesIn(dir.path())) {
        EXPECT_FALSE(IsTemporaryName(name)) << name;
    }
}

// Export mode over the files of an earlier export: its writes failing once, each at its turn
// (the disk full half way through the block). The run ends with the write's error; every file
// is either the earlier one, whole, or the new one, whole; none is cut, none removed, no temporary
// file stays.
TEST(FullDisk, ExportModeOverEarlierFilesWithItsWritesFailingOnce) {
    TempDir fresh;
    testing::CopyDemoArchive(fresh.path());
    DiskFaults counted;
    counted.record = true;
    RunResult clean = RunHeadless(fresh.path(), "", {"/KIMENT"}, {}, counted);
    ASSERT_EQ(clean.status, 0);
    const uint64_t writes = clean.pc->disk.writes;
    ASSERT_GT(writes, 145u);
    std::map<std::string, std::string> exported;
    for (const std::string& name : FilesIn(fresh.path())) {
        if (name != "KARVONEL.DAT") exported[name] = ReadFile(fresh / name);
    }
    // The first write of every third text and of every picture, then writes spread over the
    // run and its last few, so that later blocks of long texts are met too.
    std::vector<uint64_t> failing;
    const std::vector<std::string>& names = clean.pc->disk.write_files;
    int texts = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && names[i] == names[i - 1]) continue;
        const bool picture = EntryExtension(names[i]) == "PCX";
        if (picture || texts++ % 3 == 0) failing.push_back(i + 1);
    }
    for (uint64_t n = 2; n <= writes; n += writes / 25) failing.push_back(n);
    for (uint64_t n = writes - 2; n <= writes; ++n) failing.push_back(n);
    // Half a block taken, then a full disk: the new file holds part of its bytes when it fails.
    for (DiskFaults::Kind kind : {DiskFaults::Kind::kShort}) {
        for (uint64_t n : failing) {
            SCOPED_TRACE("write " + std::to_string(n) + " fails half way");
            TempDir dir;
            testing::CopyDemoArchive(dir.path());
            for (const auto& [name, bytes] : exported) WriteFile(dir / name, "earlier " + name);
            DiskFaults disk;
            disk.fail_write = n;
            disk.write_kind = kind;
            RunResult result = RunHeadless(dir.path(), "", {"/KIMENT"}, {}, disk);
            EXPECT_EQ(result.status, 101);
            std::set<std::string> expected;
            for (const auto& [name, bytes] : exported) expected.insert(name);
            expected.insert("KARVONEL.DAT");
            EXPECT_EQ(FilesIn(dir.path()), expected);
            for (const auto& [name, bytes] : exported) {
                const std::string now = ReadFile(dir / name);
                EXPECT_TRUE(now == "earlier " + name || now == bytes) << name << " is cut";
            }
        }
    }
}

// ---- The file changes that stay in memory ---------------------------------------------------

TEST(ChangesInMemory, ReadBackAsTheyWouldFromTheDisk) {
    struct Step {
        uint64_t at;
        std::string write;  // empty: a cut at `at`
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one write inside", {{3, "XY"}}},
        {"writes that overlap and touch", {{2, "abcd"}, {4, "ZZZZ"}, {8, "q"}, {0, "01"}}},
        {"a write behind the end, with a gap", {{14, "tail"}}},
        {"a cut, then a write across it", {{6, ""}, {4, "longer than before"}}},
        {"a cut behind the end grows nothing", {{5, ""}, {20, ""}}},
        {"a write inside an earlier one", {{1, "abcdefgh"}, {3, "X"}}},
    };
    const std::string original = "0123456789";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir disk_copy, memory_copy;
        WriteFile(disk_copy / "F.BIN", original);
        WriteFile(memory_copy / "F.BIN", original);
        Pc disk_pc, memory_pc;
        disk_pc.current_directory = disk_copy.path();
        memory_pc.current_directory = memory_copy.path();
        std::optional<DosFile> on_disk = DosFile::OpenExisting(disk_pc, "F.BIN", nullptr);
        std::optional<DosFile> in_memory = DosFile::OpenExisting(memory_pc, "F.BIN", nullptr);
        ASSERT_TRUE(on_disk && in_memory);
        in_memory->KeepChangesInMemory();
        for (const Step& step : c.steps) {
            for (DosFile* file : {&*on_disk, &*in_memory}) {
                if (step.write.empty()) {
                    // The program cuts only files it holds longer than the cut.
                    if (file->Length() <= step.at) continue;
                    file->Seek(step.at);
                    file->TruncateHere();
                } else {
                    file->Seek(step.at);
                    file->Write(step.write.data(), step.write.size());
                }
            }
        }
        ASSERT_EQ(in_memory->Length(), on_disk->Length());
        // Every stretch, from every place.
        const uint64_t length = on_disk->Length();
        for (uint64_t from = 0; from <= length; ++from) {
            std::string a(length + 3, '?'), b(length + 3, '?');
            on_disk->Seek(from);
            in_memory->Seek(from);
            a.resize(on_disk->Read(a.data(), a.size()));
            b.resize(in_memory->Read(b.data(), b.size()));
            EXPECT_EQ(b, a) << "from " << from;
        }
        EXPECT_EQ(ReadFile(memory_copy / "F.BIN"), original) << "the file itself changed";
    }
}

}  // namespace
}  // namespace karvonel
