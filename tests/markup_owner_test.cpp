// The page markup has one reader, in archive/: no source elsewhere walks its bytes. A walk
// shows itself by the markup's byte names (kControlByte, kLinkQuote, ...) or by comparing a
// byte with the control byte 0x01; writing markup ("\x01'" in a string) is no walk.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace karvonel {
namespace {

// The folders of the program and its tools: those of the layers (KARVONEL_LAYERS in
// CMakeLists.txt) but archive/, which owns the markup; tests/, fuzz/ and bench/ check it.
std::vector<std::string> Folders() {
    static const std::map<std::string, std::set<std::string>> layers = {
#include "layers.inc"
    };
    std::vector<std::string> folders;
    for (const auto& [folder, below] : layers) {
        if (folder != "archive") folders.push_back(folder);
    }
    return folders;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `word` stands in `line` at `at` as a whole word.
bool WholeWordAt(const std::string& line, size_t at, size_t size) {
    return (at == 0 || !IsWordChar(line[at - 1])) &&
           (at + size >= line.size() || !IsWordChar(line[at + size]));
}

bool WalksMarkup(const std::string& line) {
    for (const char* name : {"kControlByte", "kCarriageReturn", "kLineFeed", "kEndOfText",
                             "kPictureQuote", "kLinkQuote", "kPageSeparator"}) {
        const std::string word = name;
        for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
            if (WholeWordAt(line, at, word.size())) return true;
        }
    }
    // The control byte compared: `== 0x01`, `'\x01' !=`, `case 0x01`.
    for (const std::string literal : {"0x01", "'\\x01'"}) {
        for (size_t at = line.find(literal); at != std::string::npos;
             at = line.find(literal, at + 1)) {
            if (!WholeWordAt(line, at, literal.size()) && literal[0] == '0') continue;
            const size_t before_end = line.find_last_not_of(" \t", at == 0 ? 0 : at - 1);
            const std::string before =
                at == 0 || before_end == std::string::npos ? "" : line.substr(0, before_end + 1);
            const size_t after_start = line.find_first_not_of(" \t", at + literal.size());
            const std::string after =
                after_start == std::string::npos ? "" : line.substr(after_start, 2);
            auto ends_with = [&before](const std::string& tail) {
                return before.size() >= tail.size() &&
                       before.compare(before.size() - tail.size(), tail.size(), tail) == 0;
            };
            if (ends_with("==") || ends_with("!=") || ends_with("case") || after == "==" ||
                after == "!=") {
                return true;
            }
        }
    }
    return false;
}

TEST(MarkupOwner, NoSourceOutsideTheArchiveWalksMarkupBytes) {
    const std::filesystem::path root = KARVONEL_SOURCE_DIR;
    int files = 0;
    for (const std::string& folder : Folders()) {
        for (const auto& item : std::filesystem::directory_iterator(root / folder)) {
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
