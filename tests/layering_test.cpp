// The subsystem libraries use only the layers below them: what each folder's sources include
// of the project, checked against the layers CMakeLists.txt lists (KARVONEL_LAYERS), which it
// links the libraries by and docs/HACKING.md describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace karvonel {
namespace {

// For each library folder, the folders whose headers its sources may include.
const std::map<std::string, std::set<std::string>>& Allowed() {
    // From the one list of the layers, KARVONEL_LAYERS in CMakeLists.txt.
    static const std::map<std::string, std::set<std::string>> allowed = {
#include "layers.inc"
    };
    return allowed;
}

// The project headers a file includes, as written between the quotes.
std::vector<std::string> ProjectIncludes(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> includes;
    std::string line;
    const std::string directive = "#include \"";
    while (std::getline(in, line)) {
        if (line.compare(0, directive.size(), directive) != 0) continue;
        const size_t end = line.find('"', directive.size());
        if (end != std::string::npos) {
            includes.push_back(line.substr(directive.size(), end - directive.size()));
        }
    }
    return includes;
}

TEST(Layering, EachLibraryIncludesOnlyTheLayersBelowIt) {
    const std::filesystem::path root = KARVONEL_SOURCE_DIR;
    int files = 0;
    for (const auto& [folder, allowed] : Allowed()) {
        for (const auto& item : std::filesystem::directory_iterator(root / folder)) {
            const std::filesystem::path& path = item.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            // A program's entry point is no part of its folder's library: it picks the host.
            if (path.filename() == "main.cpp") continue;
            ++files;
            for (const std::string& include : ProjectIncludes(path)) {
                const std::string from = std::filesystem::path(include).parent_path().string();
                EXPECT_TRUE(allowed.count(from))
                    << folder << "/" << path.filename().string() << " includes " << include;
            }
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace karvonel
