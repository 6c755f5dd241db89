// The directory compiled into the program is the directory file read by its one reader: the
// build's step (archive/generator/) and the program agree row for row.
#include <gtest/gtest.h>

#include <string>

#include "archive/directory.h"
#include "archive/directory_file.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

TEST(DirectoryGenerator, TheCompiledDirectoryIsTheDirectoryFile) {
    const std::string text = testing::ReadFile(KARVONEL_SOURCE_DIR "/archive/directory.txt");
    const DirectoryFileResult read = ReadDirectoryFile(text, {});
    ASSERT_TRUE(read.Ok()) << read.error;
    const Directory compiled = CompiledDirectory();
    EXPECT_EQ(read.directory.key, compiled.key);
    ASSERT_EQ(read.directory.Count(), compiled.Count());
    for (int n = 1; n <= compiled.Count(); ++n) {
        EXPECT_EQ(read.directory[n].name, compiled[n].name) << n;
        EXPECT_EQ(read.directory[n].offset, compiled[n].offset) << n;
        EXPECT_EQ(read.directory[n].size, compiled[n].size) << n;
        EXPECT_EQ(read.directory[n].pages, compiled[n].pages) << n;
    }
}

// Without names to match, a row's name is still an 8.3 name of printable characters.
TEST(DirectoryGenerator, AnyNamesButOnlyNamesThatFit) {
    std::string rows = "key 0x5A\n";
    for (int n = 1; n <= kEntryCount; ++n) rows += testing::Numbered("E", n, ".TXT 10 1\n");
    EXPECT_TRUE(ReadDirectoryFile(rows, {}).Ok()) << ReadDirectoryFile(rows, {}).error;
    EXPECT_FALSE(ParseDirectoryFile(rows).Ok()) << "the almanac's own names are asked for";
    std::string long_name = rows;
    long_name.replace(long_name.find("E1.TXT"), 6, "ABCDEFGHI.TXT");
    EXPECT_EQ(ReadDirectoryFile(long_name, {}).error,
              "line 2: row 1: the name ABCDEFGHI.TXT is not 1 to 12 printable characters");
    std::string one_short = rows.substr(0, rows.rfind("E"));
    EXPECT_FALSE(ReadDirectoryFile(one_short, {}).Ok());
}

}  // namespace
}  // namespace karvonel
