// The page markup has one reader, in archive/: no source elsewhere walks its bytes. A walk
// shows itself by the markup's byte names (kControlByte, kLinkQuote, ...) or by comparing a
// byte with the control byte 0x01; writing markup ("\x01'" in a string) is no walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace karvonel {
namespace {

// The folders of the program and its tools; archive/ owns the markup, tests/, fuzz/ and
// bench/ check it.
constexpr const char* kFolders[] = {"app",   "boss",     "gfx",   "input",
                                    "intro", "platform", "tools", "viewer"};

bool WalksMarkup(const std::string& line) {
    static const std::regex names(
        R"(\bk(ControlByte|CarriageReturn|LineFeed|EndOfText|PictureQuote|LinkQuote|PageSeparator)\b)");
    static const std::regex compared(R"((==|!=|case)\s*('\\x01'|0x01\b)|('\\x01'|0x01)\s*(==|!=))");
    return std::regex_search(line, names) || std::regex_search(line, compared);
}

TEST(MarkupOwner, NoSourceOutsideTheArchiveWalksMarkupBytes) {
    const std::filesystem::path root = KARVONEL_SOURCE_DIR;
    int files = 0;
    for (const char* folder : kFolders) {
        for (const auto& item : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::filesystem::path& path = item.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            ++files;
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const size_t code = line.find_first_not_of(" \t");
                if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
                EXPECT_FALSE(WalksMarkup(line))
                    << std::filesystem::relative(path, root).string() << ":" << number
                    << " walks the page markup's bytes (archive/page_markup.h reads them): "
                    << line;
            }
        }
    }
    EXPECT_GT(files, 100);
}

// The check itself finds a walk.
TEST(MarkupOwner, TheCheckSeesAWalk) {
    for (const char* walk : {"if (b == 0x01) {", "if (c == '\\x01') in_link = false;",
                             "        case 0x01:", "while (at(pos) != kCarriageReturn) ++pos;"}) {
        EXPECT_TRUE(WalksMarkup(walk)) << walk;
    }
    EXPECT_FALSE(WalksMarkup("out += \"\\x01'\";"));
}

}  // namespace
}  // namespace karvonel
