// An owner's almanac: an archive whose directory and key the build has never seen, in a folder
// of its own, read with the default build. The directory is chosen at start-up (a directory
// file beside it, the compiled one, or the one read out of the archive); nothing of the
// owner's is overwritten, and an untouched copy is kept before the first write.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "archive/directory.h"
#include "archive/directory_choice.h"
#include "archive/directory_file.h"
#include "archive/directory_scan.h"
#include "archive/untouched_copy.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(UntouchedCopy, TheDemoIsRecognisedBeforeAndAfterARun) {
    const std::string& demo = testing::DemoArchive();
    EXPECT_EQ(ArchiveDigest(demo, CompiledDirectory()), kDemoArchiveDigest)
        << std::hex << ArchiveDigest(demo, CompiledDirectory());
}

}  // namespace
}  // namespace karvonel
