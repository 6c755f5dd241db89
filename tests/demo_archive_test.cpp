// The demo almanac the build makes: it matches the compiled directory entry for entry, and
// it is the same file on every run and every machine.
#include <gtest/gtest.h>

#include "archive/directory.h"
#include "support/test_support.h"
#include "tools/archive_check.h"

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

}  // namespace
}  // namespace karvonel
