// The one way a file is put on the disk: what stands under the name decides, the old file is
// replaced whole or stays, nothing outside the folder changes, leftovers of a killed writer
// go at the next start.
#include "pc/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "support/test_support.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

struct TargetCase {
    const char* label;
    // Puts something under "OUT.TXT" in the folder; `outside` is a file beside the folder.
    std::function<void(const fs::path& folder, const fs::path& outside)> prepare;
    Placement placement;
    int expected_error;  // of the whole write, 0 for success
    // What OUT.TXT holds afterwards when it is a regular file ("" when it must not be one).
    const char* expected_bytes;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.label; }

class ReplaceFileTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ReplaceFileTarget, WritesOnlyARegularFileInItsFolder) {
    const TargetCase& c = GetParam();
    TempDir dir;
    const fs::path folder = dir / "out";
    fs::create_directory(folder);
    const fs::path outside = dir / "outside.txt";
    WriteFile(outside, "outside");
    c.prepare(folder, outside);

    ReplacingFile file;
    int err = file.Begin(folder, "OUT.TXT", c.placement);
    if (err == 0) err = file.Write("new", 3);
    if (err == 0) err = file.Commit();

    EXPECT_EQ(err, c.expected_error);
    // What was in the way is said in words.
    if (err == ELOOP || err == EISDIR || err == EINVAL) {
        EXPECT_FALSE(file.Problem().empty());
    }
    EXPECT_EQ(ReadFile(outside), "outside") << "a file outside the folder changed";
    std::error_code ec;
    if (std::string(c.expected_bytes).empty()) {
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(folder / "OUT.TXT", ec)));
    } else {
        EXPECT_EQ(ReadFile(folder / "OUT.TXT"), c.expected_bytes);
    }
    // No temporary file stays behind, whatever happened.
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReplaceFileTarget,
    ::testing::Values(
        TargetCase{"nothing_there", [](const fs::path&, const fs::path&) {}, Placement::kReplace, 0,
                   "new"},
        TargetCase{"old_file_replaced",
                   [](const fs::path& f, const fs::path&) { WriteFile(f / "OUT.TXT", "old"); },
                   Placement::kReplace, 0, "new"},
        TargetCase{"old_file_kept_for_new_only",
                   [](const fs::path& f, const fs::path&) { WriteFile(f / "OUT.TXT", "old"); },
                   Placement::kNew, EEXIST, "old"},
        TargetCase{"symbolic_link_refused",
                   [](const fs::path& f, const fs::path& outside) {
                       fs::create_symlink(outside, f / "OUT.TXT");
                   },
                   Placement::kReplace, ELOOP, ""},
        TargetCase{"dangling_link_refused",
                   [](const fs::path& f, const fs::path& outside) {
                       fs::create_symlink(outside.string() + ".none", f / "OUT.TXT");
                   },
                   Placement::kReplace, ELOOP, ""},
        TargetCase{"hard_link_only_this_name_replaced",
                   [](const fs::path& f, const fs::path& outside) {
                       fs::create_hard_link(outside, f / "OUT.TXT");
                   },
                   Placement::kReplace, 0, "new"},
        TargetCase{"folder_refused",
                   [](const fs::path& f, const fs::path&) { fs::create_directory(f / "OUT.TXT"); },
                   Placement::kReplace, EISDIR, ""},
        TargetCase{"fifo_refused_without_waiting",
                   [](const fs::path& f, const fs::path&) {
                       ASSERT_EQ(::mkfifo((f / "OUT.TXT").c_str(), 0644), 0);
                   },
                   Placement::kReplace, EINVAL, ""}));

TEST(ReplaceFile, KeepsTheOldFilesPermissions) {
    TempDir dir;
    WriteFile(dir / "OUT.TXT", "old");
    fs::permissions(dir / "OUT.TXT", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReplaceFile(dir.path(), "OUT.TXT", "new"), "");
    EXPECT_EQ(ReadFile(dir / "OUT.TXT"), "new");
    EXPECT_EQ(fs::status(dir / "OUT.TXT").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ReplaceFile, DiscardedFileLeavesTheOldOneWhole) {
    TempDir dir;
    WriteFile(dir / "OUT.TXT", "old bytes");
    {
        ReplacingFile file;
        ASSERT_EQ(file.Begin(dir.path(), "OUT.TXT"), 0);
        ASSERT_EQ(file.Write("half", 4), 0);
        EXPECT_TRUE(fs::exists(file.TemporaryPath()));
        // Gone without Commit: a failure on the way.
    }
    EXPECT_EQ(ReadFile(dir / "OUT.TXT"), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, FixedTemporaryNameMustBeFree) {
    TempDir dir;
    WriteFile(dir / "KARVONEL.$$$", "someone's");
    ReplacingFile file;
    EXPECT_EQ(file.Begin(dir.path(), "KARVONEL.CFG", Placement::kReplace, "KARVONEL.$$$"), EEXIST);
    EXPECT_EQ(ReadFile(dir / "KARVONEL.$$$"), "someone's");
}

TEST(ReplaceFile, LeftoversOfADeadWriterAreRemovedThoseOfALiveOneStay) {
    TempDir dir;
    // A writer that is gone: a child that has ended and been reaped.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::string(kTemporaryPrefix) + std::to_string(child) + "-abcdef";
    const std::string live =
        std::string(kTemporaryPrefix) + std::to_string(::getppid()) + "-abcdef";
    const std::string older = ".KARVONEL.DAT.orig.Zq81xA";
    const std::string not_ours = ".KARVONEL.DAT.orig.long-name";
    for (const std::string& name : {dead, live, older, not_ours}) WriteFile(dir / name, "x");
    fs::create_directory(dir / (std::string(kTemporaryPrefix) + std::to_string(child) + "-dirdir"));

    std::vector<std::string> removed =
        RemoveLeftoverTemporaries(dir.path(), {".KARVONEL.DAT.orig."});
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected = {dead, older};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(fs::exists(dir / live));
    EXPECT_TRUE(fs::exists(dir / not_ours));
}

}  // namespace
}  // namespace karvonel
