// Running out of memory: the reader, export mode and every command of karvonel-tool on a
// machine with less memory than they need end with the memory fatal error's code (2) and a
// line saying why, the reader with its Hungarian message too; never with an uncaught
// std::bad_alloc (an abort, exit 134). The real programs run with the tests' limited heap
// preloaded (tests/preload/limited_heap.cpp), its limit set just below what the same run
// needs, so the refusal comes at the run's own peak; or just above what the program needs
// before its main begins, so it comes at main's first allocation.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/fatal.h"
#include "app/shell.h"
#include "pc/codepage.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The memory fatal error as the terminal shows the text screen's lines.
std::string MemoryFatalScreen() {
    // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlapping copy in
    // "literal" + string.
    std::string screen = "\n";
    screen += CodePageToUtf8(TitleBanner());
    screen += "\n\n";
    screen += CodePageToUtf8(FatalMessage(2));
    screen += "\n";
    return screen;
}

constexpr char kOutOfMemory[] =
    "out of memory: the system refused the memory the program asked for";

// A first start with a bookmark set, then leaving.
constexpr char kBookmarkAndLeave[] = "key Space\nkey Esc\nkey Space\nkey Alt+1\nkey Esc\nkey i\n";

struct LimitedRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs `program args` in `dir` with the limited heap preloaded: with `limit` 0 it only
// measures, and `*peak` gets the most the run held.
LimitedRun RunLimited(const fs::path& dir, const std::string& program, const std::string& args,
                      size_t limit, size_t* peak = nullptr) {
    // What the run writes goes beside the folder, not into it: the folder's listing is read
    // by the program, and must be the same in the run that measures and the one that fails.
    TempDir report;
    // No display: the window reader ends at once with fatal error 5 when memory suffices.
    std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY LD_PRELOAD='" KARVONEL_LIMITED_HEAP
                      "' ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 ";
    if (limit != 0) env += "KARVONEL_TEST_HEAP_LIMIT=" + std::to_string(limit) + " ";
    if (peak) env += "KARVONEL_TEST_HEAP_PEAK='" + (report / "peak").string() + "' ";
    LimitedRun run;
    run.status = testing::Shell("cd '" + dir.string() + "' && " + env + program + " " + args +
                                " > '" + (report / "out").string() + "' 2> '" +
                                (report / "err").string() + "' < /dev/null");
    run.out = ReadFile(report / "out");
    run.err = ReadFile(report / "err");
    if (peak) {
        std::string digits = "0";
        digits += ReadFile(report / "peak");
        *peak = std::stoull(digits);
    }
    return run;
}

std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

enum class Refused {
    // At the run's own peak: the limit one byte below what it needs.
    kAtThePeak,
    // At main's first allocation: one byte more than the program holds when main begins
    // (what it holds when it ends at once, with its usage or its version).
    kInMain,
};

struct MemoryCase {
    const char* what;
    bool reader;  // the window reader, else karvonel-tool
    const char* args;
    Refused refused;
    // The status of the same run with memory enough (the window reader has no display).
    int normal_status;
    // The start of the error stream's line.
    const char* line;
    // The reader's Hungarian lines on the terminal.
    bool fatal_screen;
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.what; }

class OutOfMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(OutOfMemory, IsTheMemoryFatalError) {
    const MemoryCase& c = GetParam();
#ifndef KARVONEL_READER
    if (c.reader) GTEST_SKIP() << "built without the window reader";
    const std::string program = KARVONEL_TOOL;
#else
    const std::string program = c.reader ? KARVONEL_READER : KARVONEL_TOOL;
#endif
    // The folder each run starts from: the demo almanac and a replay script.
    TempDir model;
    testing::CopyDemoArchive(model.path());
    WriteFile(model / "script.txt", kBookmarkAndLeave);
    auto fresh = [&](const TempDir& dir) {
        fs::copy(model.path(), dir.path(), fs::copy_options::recursive);
    };

    size_t limit = 0;
    {
        TempDir dir;
        fresh(dir);
        size_t peak = 0;
        LimitedRun normal = RunLimited(dir.path(), program, c.args, 0, &peak);
        ASSERT_EQ(normal.status, c.normal_status) << normal.err;
        ASSERT_GT(peak, 0u) << "the limited heap was not preloaded";
        if (c.refused == Refused::kAtThePeak) {
            limit = peak - 1;
        } else {
            size_t before_main = 0;
            RunLimited(dir.path(), program, c.reader ? "--version" : "", 0, &before_main);
            ASSERT_GT(before_main, 0u);
            ASSERT_LT(before_main, peak);
            limit = before_main + 1;
        }
    }
    TempDir dir;
    fresh(dir);
    LimitedRun refused = RunLimited(dir.path(), program, c.args, limit);
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_NE(refused.err.find(std::string(c.line) + ": " + kOutOfMemory), std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.err.find("bad_alloc"), std::string::npos) << refused.err;
    if (c.fatal_screen) {
        EXPECT_EQ(refused.out, MemoryFatalScreen());
        // A run refused before it could use the settings writes none.
        EXPECT_EQ(FilesIn(dir.path()), FilesIn(model.path()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, OutOfMemory,
    ::testing::Values(
        MemoryCase{"the window reader before its run", true, "--dir .", Refused::kInMain, 5,
                   "karvonel", true},
        MemoryCase{"the reader at its start", false, "replay script.txt", Refused::kAtThePeak, 0,
                   "karvonel", true},
        MemoryCase{"export mode", false, "replay script.txt -- /KIMENT", Refused::kAtThePeak, 0,
                   "karvonel", false},
        MemoryCase{"a replay before the reader runs", false, "replay script.txt", Refused::kInMain,
                   0, "karvonel-tool replay", false},
        MemoryCase{"ls", false, "ls", Refused::kAtThePeak, 0, "karvonel-tool ls", false},
        MemoryCase{"check", false, "check", Refused::kAtThePeak, 0, "karvonel-tool check", false},
        MemoryCase{"scan", false, "scan KARVONEL.DAT", Refused::kAtThePeak, 0, "karvonel-tool scan",
                   false},
        MemoryCase{"page", false, "page FOMENU.TXT 1 page.png", Refused::kAtThePeak, 0,
                   "karvonel-tool page", false},
        MemoryCase{"intro", false, "intro", Refused::kAtThePeak, 0, "karvonel-tool intro", false},
        MemoryCase{"boss", false, "boss script.txt", Refused::kAtThePeak, 0, "karvonel-tool boss",
                   false},
        MemoryCase{"icon", false, "icon 64 icon.png", Refused::kAtThePeak, 0, "karvonel-tool icon",
                   false},
        MemoryCase{"demo", false, "demo made", Refused::kAtThePeak, 0, "karvonel-tool demo", false},
        MemoryCase{"html", false, "html site", Refused::kAtThePeak, 0, "karvonel-tool html", false},
        MemoryCase{"epub", false, "epub book.epub", Refused::kAtThePeak, 0, "karvonel-tool epub",
                   false}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::to_string(info.index); });

// The headless host, refusing memory once the script is used up: as an allocation of the
// host's own would be refused at that moment.
class RefusingHost : public ScriptedHost {
  public:
    using ScriptedHost::ScriptedHost;
    void PollInput(Pc& pc) override {
        if (ScriptDone() && pc.keyboard.buffer.empty()) throw std::bad_alloc();
        ScriptedHost::PollInput(pc);
    }
};

// Memory refused in the middle of a run: the memory fatal error, and what the run set (the
// bookmark) is kept as after an I/O failure.
TEST(OutOfMemoryMidRun, KeepsTheBookmark) {
    TempDir dir;
    testing::CopyDemoArchive(dir.path());
    std::string error;
    RefusingHost host(ParseScript("key Space\nkey Esc\nkey Space\nkey Alt+1\n", &error));
    ASSERT_EQ(error, "");
    auto pc = std::make_unique<Pc>();
    pc->host = &host;
    pc->current_directory = dir.path();
    EXPECT_EQ(RunProgram(*pc, {}), 2);
    const std::string terminal = host.TerminalOutput();
    ASSERT_GE(terminal.size(), MemoryFatalScreen().size());
    EXPECT_EQ(terminal.substr(terminal.size() - MemoryFatalScreen().size()), MemoryFatalScreen());
    EXPECT_EQ(host.ErrorOutput(), std::string("karvonel: ") + kOutOfMemory + "\n");
    const std::string settings = ReadFile(dir / "KARVONEL.CFG");
    ASSERT_EQ(settings.size(), 772u);
    EXPECT_EQ(settings.substr(2 + 77, 11),
              "\x0A"
              "FOMENU.TXT");
    EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"KARVONEL.DAT", "KARVONEL.CFG"}));
}

// A real limit on the address space, as `ulimit -v 16000` sets it. AddressSanitizer reserves
// terabytes of shadow memory at its start, so a sanitized build cannot run under any such
// limit: there the limited heap above stands in for it.
TEST(OutOfMemoryUnderARealLimit, EndsWithTheMemoryError) {
#ifdef KARVONEL_SANITIZED
    GTEST_SKIP() << "a sanitized build cannot start under a limit on its address space; the "
                    "OutOfMemory cases run it with a limited heap instead";
#else
    struct Case {
        const char* what;
        std::string command;
        const char* line;
    };
    std::vector<Case> cases = {
        {"html", std::string(KARVONEL_TOOL) + " html site", "karvonel-tool html"},
        {"the reader", std::string(KARVONEL_TOOL) + " replay script.txt", "karvonel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testing::CopyDemoArchive(dir.path());
        WriteFile(dir / "script.txt", kBookmarkAndLeave);
        const int status = testing::Shell("cd '" + dir.path().string() + "' && (ulimit -v 16000; " +
                                          c.command + " > out.txt 2> err.txt < /dev/null)");
        if (status == 127) {
            GTEST_SKIP() << "this build's libraries do not load under the limit at all: "
                         << ReadFile(dir / "err.txt");
        }
        EXPECT_EQ(status, 2) << ReadFile(dir / "err.txt");
        EXPECT_NE(ReadFile(dir / "err.txt").find(std::string(c.line) + ": " + kOutOfMemory),
                  std::string::npos)
            << ReadFile(dir / "err.txt");
    }
#endif
}

}  // namespace
}  // namespace karvonel
