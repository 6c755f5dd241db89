// The demo almanac the build makes: it matches the compiled directory entry for entry, and
// it is the same file on every run and every machine.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "archive/directory.h"
#include "support/test_support.h"
#include "tools/archive_check.h"
#include "tools/demo/demo_builder.h"

namespace karvonel {
namespace {

uint64_t Fnv1a(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST(DemoArchive, MatchesTheCompiledDirectory) {
    const std::string& archive = testing::DemoArchive();
    EXPECT_EQ(archive.size(), 7502852u);
    std::vector<std::string> problems = CheckArchive(archive, CompiledDirectory());
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST(DemoArchive, IsTheSameFileEverywhere) {
    // Pinned: a change of the demo content changes this on purpose, and only then.
    EXPECT_EQ(Fnv1a(testing::DemoArchive()), 0x5e2effe490bfecdaull);
}

// Made in parts, as the page's workers make it side by side, the demo joins into the same
// file whatever the parts: the intro alone, one entry, runs of them.
TEST(DemoArchive, PartsJoinIntoTheSameFile) {
    const Directory directory = CompiledDirectory();
    const int count = directory.Count();
    // The last entry of each part but the final one.
    const std::vector<std::vector<int>> splits = {{0, 1, count / 2}, {40, count - 1}};
    for (const std::vector<int>& ends : splits) {
        std::string joined;
        int first = 0;
        for (int last : ends) {
            joined += demo::BuildDemoArchivePart(directory, first, last);
            first = last + 1;
        }
        joined += demo::BuildDemoArchivePart(directory, first, count);
        EXPECT_EQ(joined.size(), testing::DemoArchive().size());
        EXPECT_TRUE(joined == testing::DemoArchive()) << "split after entry " << ends[0];
    }
}

TEST(DemoArchive, PartOutsideTheDirectoryIsRefused) {
    const Directory directory = CompiledDirectory();
    const int count = directory.Count();
    const std::vector<std::pair<int, int>> ranges = {
        {-1, 3}, {5, 4}, {0, count + 1}, {count + 1, count + 1}};
    for (const auto& [first, last] : ranges) {
        EXPECT_THROW(demo::BuildDemoArchivePart(directory, first, last), std::out_of_range)
            << first << " to " << last;
    }
}

}  // namespace
}  // namespace karvonel
