// karvonel-tool intro: the intro of a file played headless, one line per pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/demo/fli_encoder.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

// The header's frame count and the frames really written are set apart, so a caller can build a
// file with a frame to spare or one that runs out.
std::string Animation(uint16_t frames_in_header, int frames_in_file) {
    std::string file = demo::FliFileHeader(0, frames_in_header, 5);
    for (int i = 0; i < frames_in_file; ++i) file += demo::FliFrame({demo::BlackChunk()}, false);
    return file;
}

TEST(IntroCommandTest, ReportsEachPass) {
    testing::TempDir dir;
    // With 3 announced and 4 stored, the pass stops at the header's count and the fourth frame is
    // not counted.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Animation(3, 4), "intro pass 1 frames 3 flag 1\n"},
        {Animation(5, 2), "intro pass 1 frames 2 flag 0\n"},  // the file ends early
    };
    for (const auto& [bytes, expected] : cases) {
        testing::WriteFile(dir / "KARVONEL.DAT", bytes);
        ::testing::internal::CaptureStdout();
        int status = RunIntroCommand({(dir / "KARVONEL.DAT").string()});
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
        // A pass cut short still exits with 0; only the printed flag tells it from a full one.
        EXPECT_EQ(status, 0);
    }
}

TEST(IntroCommandTest, NoAnimationIsAnError) {
    testing::TempDir dir;
    // 200 bytes outlast the 128-byte FLI header, so the content is refused, not the length.
    testing::WriteFile(dir / "NOTFLI.DAT", std::string(200, 'x'));
    EXPECT_EQ(RunIntroCommand({(dir / "NOTFLI.DAT").string()}), 1);
    EXPECT_EQ(RunIntroCommand({(dir / "MISSING.DAT").string()}), 1);
    EXPECT_EQ(RunIntroCommand({"A", "B"}), 2);
}

}  // namespace
}  // namespace karvonel
