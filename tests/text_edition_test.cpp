// `karvonel-tool text` against export mode: on the demo and on an owner's almanac (the demo
// content laid out by tests/data/owner_directory.txt, read with the directory the tool chooses
// for it), every article it writes is export mode's file of that article converted to UTF-8
// by an outside conversion (Python's code page 437 with the almanac's eight Hungarian
// letters, tests/tools/text_edition_check.py), and every picture is the exported picture file
// as PIL decodes it. A file that stood there before is replaced whole, never written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunHeadless;
using testing::TempDir;
using testing::WriteFile;

// The shell's exit status; the command's output (both streams) into `output`.
int RunCommand(const std::string& command, std::string& output) {
    TempDir scratch;
    const int status = testing::Shell(command + " > " +
                                      testing::ShellQuoted((scratch / "out").string()) + " 2>&1");
    output = ReadFile(scratch / "out");
    return status;
}

enum class Almanac { kDemo, kOwner };

void MakeAlmanac(Almanac almanac, const fs::path& dir) {
    if (almanac == Almanac::kDemo) {
        testing::CopyDemoArchive(dir);
        return;
    }
    const fs::path layout =
        fs::path(KARVONEL_SOURCE_DIR) / "tests" / "data" / "owner_directory.txt";
    ::testing::internal::CaptureStderr();
    const int status = RunDemoCommand({dir.string(), "--directory", layout.string()});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << errors;
}

class TextEditionTest : public ::testing::TestWithParam<Almanac> {};

TEST_P(TextEditionTest, EveryArticleIsExportModesFileInUtf8) {
    if (!testing::Have("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    TempDir exported, almanac, out;
    ASSERT_NO_FATAL_FAILURE(MakeAlmanac(GetParam(), exported.path()));
    ASSERT_NO_FATAL_FAILURE(MakeAlmanac(GetParam(), almanac.path()));
    const testing::RunResult run = RunHeadless(exported.path(), "", {"/KIMENT"});
    ASSERT_EQ(run.status, 0) << run.errors;
    fs::remove(exported / "KARVONEL.DAT");

    // What stood in the folder before: a longer file of a name the edition writes, and a
    // link of such a name to a file elsewhere, which is refused, never written through.
    const fs::path texts = out / "texts";
    fs::create_directories(texts);
    WriteFile(texts / "B2-00.txt", std::string(1 << 20, 'x'));
    TempDir elsewhere;
    WriteFile(elsewhere / "kept.txt", "kept");
    fs::create_symlink(elsewhere / "kept.txt", texts / "B2-01.txt");
    const std::string command = testing::ShellQuoted(KARVONEL_TOOL) + " text --dir " +
                                testing::ShellQuoted(almanac.path().string()) + " " +
                                testing::ShellQuoted(texts.string());
    std::string output;
    EXPECT_EQ(RunCommand(command, output), 1) << output;
    EXPECT_NE(output.find("B2-01.txt"), std::string::npos) << output;
    EXPECT_EQ(ReadFile(elsewhere / "kept.txt"), "kept");
    EXPECT_TRUE(fs::is_symlink(texts / "B2-01.txt"));
    fs::remove(texts / "B2-01.txt");
    ASSERT_EQ(RunCommand(command, output), 0) << output;

    const fs::path check =
        fs::path(KARVONEL_SOURCE_DIR) / "tests" / "tools" / "text_edition_check.py";
    const int status = RunCommand("/usr/bin/python3 " + testing::ShellQuoted(check.string()) + " " +
                                      testing::ShellQuoted(exported.path().string()) + " " +
                                      testing::ShellQuoted(texts.string()),
                                  output);
    EXPECT_EQ(status, 0) << output;
    // Every text entry but the bookmarks page, and the portraits the articles hold.
    EXPECT_NE(output.find("145 texts, 9 pictures"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Almanacs, TextEditionTest,
                         ::testing::Values(Almanac::kDemo, Almanac::kOwner),
                         [](const ::testing::TestParamInfo<Almanac>& info) {
                             return std::string(info.param == Almanac::kDemo ? "Demo" : "Owner");
                         });

// The arguments as the other editions take them.
TEST(TextEdition, RefusesWhatItCannotUse) {
    std::string output;
    EXPECT_EQ(RunCommand(testing::ShellQuoted(KARVONEL_TOOL) + " text", output), 2);
    EXPECT_NE(output.find("usage: karvonel-tool text [--dir DIR] [--force] OUTDIR"),
              std::string::npos)
        << output;
    EXPECT_EQ(RunCommand(testing::ShellQuoted(KARVONEL_TOOL) + " text --title X out", output), 2)
        << output;
    TempDir empty;
    EXPECT_EQ(RunCommand(testing::ShellQuoted(KARVONEL_TOOL) + " text --dir " +
                             testing::ShellQuoted(empty.path().string()) + " " +
                             testing::ShellQuoted((empty / "out").string()),
                         output),
              1);
    EXPECT_NE(output.find("KARVONEL.DAT"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(empty / "out"));
}

}  // namespace
}  // namespace karvonel
