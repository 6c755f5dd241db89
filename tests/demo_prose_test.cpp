// The demo's prose files: the format's reading, and a missing text that stops the tool rather
// than leaving a hole in an article.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"
#include "tools/demo/text/prose.h"

namespace karvonel {
namespace {

using demo::text::ParseProse;
using demo::text::ProseSection;

struct ParseCase {
    const char* text;
    std::vector<ProseSection> sections;
};

TEST(DemoProse, ReadsSectionsItemsAndContinuedLines) {
    const std::vector<ParseCase> cases = {
        {"== a\none\ntwo\n", {{"t.a", {"one", "two"}}}},
        {"# note\n\n== a\n[1945 tavaszán|1945 márciusában]\n\n== b\nx\n",
         {{"t.a", {"[1945 tavaszán|1945 márciusában]"}}, {"t.b", {"x"}}}},
        {"== a\nfirst half\n  and the rest\n    indented more\nnext\n",
         {{"t.a", {"first half and the rest indented more", "next"}}}},
        {"== a\n#not an item\nlast line without end", {{"t.a", {"last line without end"}}}},
        {"== empty\n== full\n{hely} ég\n", {{"t.empty", {}}, {"t.full", {"{hely} ég"}}}},
    };
    for (const ParseCase& c : cases) {
        std::vector<ProseSection> got = ParseProse("t", c.text);
        ASSERT_EQ(got.size(), c.sections.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].key, c.sections[i].key) << c.text;
            EXPECT_EQ(got[i].items, c.sections[i].items) << c.text;
        }
    }
}

TEST(DemoProse, RefusesMalformedFiles) {
    for (const char* text : {"an item first\n== a\n", "== a\n  goes on from nothing\n",
                             "== a\nx\n== a\ny\n", "== a\nx\n   \n"}) {
        EXPECT_THROW(ParseProse("t", text), std::logic_error) << text;
    }
}

TEST(DemoProse, AMissingTextStopsTheTool) {
    EXPECT_THROW(demo::text::ProseItems("kitchen.no_such_section"), std::logic_error);
    EXPECT_THROW(demo::text::ProseItems("nofile.soups"), std::logic_error);
    // Recipes come in threes: name, ingredients, method.
    EXPECT_THROW(demo::text::ProseRecords("kitchen.soups", 5), std::logic_error);
    EXPECT_THROW(demo::text::Prose("kitchen.soups"), std::logic_error);  // more than one item
}

TEST(DemoProse, TheCompiledInFilesAreTheSourceFiles) {
    ASSERT_GT(demo::text::kProseFileCount, 0u);
    for (size_t f = 0; f < demo::text::kProseFileCount; ++f) {
        const demo::text::ProseFile& file = demo::text::kProseFiles[f];
        std::string path =
            std::string(KARVONEL_SOURCE_DIR) + "/tools/demo/prose/" + file.stem + ".txt";
        const std::string bytes = testing::ReadFile(path);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.bytes), file.size), bytes)
            << file.stem;
        // Every item is a whole C string: the tables hand `data()` on as one.
        for (const ProseSection& section : ParseProse(file.stem, bytes)) {
            const std::vector<std::string_view>& items = demo::text::ProseItems(section.key);
            ASSERT_EQ(items.size(), section.items.size()) << section.key;
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i], section.items[i]) << section.key;
                EXPECT_EQ(items[i].data()[items[i].size()], '\0') << section.key;
            }
        }
    }
}

// Every key the builder's sources name has its section, and every section is named by them:
// a text whose use is in a branch the demo never takes must not go missing unseen, and no
// text lies in the files that nothing writes.
TEST(DemoProse, TheSourcesAndTheFilesNameTheSameTexts) {
    std::set<std::string> named;
    const std::filesystem::path folder = std::filesystem::path(KARVONEL_SOURCE_DIR) / "tools/demo";
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".cpp") continue;
        const std::string code = testing::ReadFile(item.path());
        // Prose("k"), ProseItems("k"), ProseRecords("k", n), ProseTable<T, n>("k").
        for (size_t at = code.find("Prose"); at != std::string::npos;
             at = code.find("Prose", at + 1)) {
            size_t open = code.find_first_of("(;{", at);
            if (open == std::string::npos || code[open] != '(' || code.compare(open, 2, "(\"") != 0)
                continue;
            size_t close = code.find('"', open + 2);
            std::string key = code.substr(open + 2, close - open - 2);
            if (key.find('.') != std::string::npos && key.find(' ') == std::string::npos &&
                key[0] >= 'a' && key[0] <= 'z')
                named.insert(key);
        }
    }
    std::set<std::string> written;
    for (size_t f = 0; f < demo::text::kProseFileCount; ++f) {
        const demo::text::ProseFile& file = demo::text::kProseFiles[f];
        std::string_view text(reinterpret_cast<const char*>(file.bytes), file.size);
        for (const ProseSection& section : ParseProse(file.stem, text)) written.insert(section.key);
    }
    ASSERT_FALSE(named.empty());
    for (const std::string& key : named) EXPECT_TRUE(written.count(key)) << "no section " << key;
    for (const std::string& key : written)
        EXPECT_TRUE(named.count(key)) << "unused section " << key;
}

}  // namespace
}  // namespace karvonel
