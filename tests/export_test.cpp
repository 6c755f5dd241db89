// The article export, raw copies of entries, and export mode through the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "archive/directory.h"
#include "archive/export.h"
#include "archive/reader.h"
#include "fuzz/export_oracle.h"
#include "pc/codepage.h"
#include "pc/dos_files.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::RunHeadless;
using testing::TempDir;
using testing::WriteFile;

struct Entry {
    std::string name;
    std::string bytes;  // text entries as plain text; they are scrambled on the way in
};

// A small archive with its own directory: a 100-byte preamble, then the entries back to back.
class Export : public ::testing::Test {
  protected:
    void Build(const std::vector<Entry>& entries) {
        std::string file(100, 'P');
        archive_.directory = Directory{};
        archive_.directory.key = kKey;
        for (const Entry& entry : entries) {
            archive_.directory.records.push_back(
                DirectoryRecord{entry.name, static_cast<int32_t>(file.size()),
                                static_cast<int32_t>(entry.bytes.size()), 1});
            bool text = EntryExtension(entry.name) == "TXT";
            for (char c : entry.bytes) file += text ? static_cast<char>(c ^ kKey) : c;
        }
        WriteFile(dir_ / kArchive, file);
        pc_.current_directory = dir_.path();
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(pc_, kArchive, &error));
        archive_.transfer_buffer.assign(kTransferSize, 0);
        archive_.entry_window.assign(kWindowSize, 0);
    }
    // The files that the export wrote: everything but the archive.
    std::set<std::string> Written() const {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(dir_.path())) {
            std::string name = item.path().filename().string();
            if (name != kArchive) names.insert(name);
        }
        return names;
    }
    void RemoveWritten() {
        for (const std::string& name : Written()) std::filesystem::remove(dir_ / name);
    }
    std::string Out(const std::string& name) const { return ReadFile(dir_ / name); }

    static constexpr uint8_t kKey = 0x5A;
    static constexpr const char* kArchive = "A.DAT";
    TempDir dir_;
    std::unique_ptr<Pc> owned_ = std::make_unique<Pc>();
    Pc& pc_ = *owned_;
    Archive archive_;
};

// Bytes that a runaway walk would pick up if it went on into the following entry.
const Entry kNext{"NEXT.TXT", "\"'\x01\x01NEXT\r\n"};

TEST_F(Export, MarkupIsStrippedAndTheTitleLineSkipped) {
    struct Case {
        const char* what;
        std::string entry;
        std::string expected;
    };
    const Case cases[] = {
        {"plain text, line ends and the end mark stay", "Title\r\nHello, world\r\nsecond\r\n\x1A",
         "Hello, world\r\nsecond\r\n\x1A"},
        {"colour codes go",
         "T\r\n\x01"
         "1red\x01"
         "0 \x01"
         "2g\x01"
         "3b\x01"
         "4y\r\n",
         "red gby\r\n"},
        {"0x01 before another byte: the byte stays",
         "T\r\na\x01"
         "7b\x01"
         "Ac",
         "a7bAc"},
        {"a link exports as its visible word", "T\r\nsee \x01'B2-01-05.TXT:3'this\x01\x01 page",
         "see this page"},
        {"lower-case link without a page", "T\r\n\x01'b2-00.txt'word\x01\x01.", "word."},
        {"colour inside a link",
         "T\r\n\x01'X.TXT'a\x01"
         "1b\x01\x01",
         "ab"},
        {"0x01 before CR leaves the line end", "T\r\nx\x01\r\ny", "x\r\ny"},
        {"an end mark, then 0x01 before a letter",
         "T\r\n\x01\x01\x01"
         "A",
         "A"},
        {"code-page letters unchanged", "T\r\n\xA0\x82\x93\x8D\x96\x98\xA7",
         "\xA0\x82\x93\x8D\x96\x98\xA7"},
        {"markup in the title line goes with it", "T\x01'X.TXT'i\x01\x01tle\r\nbody", "body"},
        {"the byte after the title's CR is skipped unseen", "Title\rXbody", "body"},
        {"an empty picture name", "T\r\na\x01\"\"b", "ab"},
        {"a title line alone", "Title\r\n", ""},
        {"no CR at all: nothing", "Only a title", ""},
        {"0x01 as the entry's last byte", "T\r\nab\x01", "ab"},
        {"a picture name cut off by the entry's end", "T\r\nab\x01\"PIC", "ab"},
        {"a link target cut off by the entry's end", "T\r\nab\x01'X.TXT", "ab"},
        {"a link's visible text cut off by the entry's end", "T\r\nab\x01'X.TXT'cd", "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveWritten();
        Build({{"A.TXT", c.entry}, kNext});
        ExportArticle(pc_, archive_, "A.TXT");
        EXPECT_EQ(Written(), std::set<std::string>{"A.TXT"});
        EXPECT_EQ(Out("A.TXT"), c.expected);
    }
}

TEST_F(Export, ArticleLongerThanTheWindowExportsCompletely) {
    // 37-byte pieces: the markup falls on every position relative to the window's 20000 and
    // the output's 4000-byte blocks.
    const std::string piece =
        "ab\x01"
        "1cd\x01'X.TXT:3'link\x01\x01 e\x01"
        "0\x01\"P.PCX\"g\r\n";
    const std::string plain = "abcdlink eg\r\n";
    ASSERT_EQ(piece.size(), 37u);
    std::string entry = "Long title\r\n", expected;
    for (int i = 0; i < 1500; ++i) {
        entry += piece;
        expected += plain;
    }
    ASSERT_GT(entry.size(), 55000u);
    Build({{"OTHER.TXT", "Other\r\nnot this\r\n"}, {"BIG.TXT", entry}, kNext, {"P.PCX", "pic"}});
    // The window holds another entry, as after a page of the viewer.
    ReadingPosition elsewhere;
    LoadFirstWindow(archive_, 1, elsewhere);
    ExportArticle(pc_, archive_, "BIG.TXT");
    EXPECT_EQ(archive_.current_entry, 2);
    std::string out = Out("BIG.TXT");
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected)
        << "first difference at byte "
        << std::mismatch(out.begin(), out.end(), expected.begin(), expected.end()).first -
               out.begin();
    // 1500 references to one picture: the first 50 are copied, each over the last.
    EXPECT_EQ(Out("P.PCX"), "pic");
}

TEST_F(Export, InlinePicturesAreCopiedBesideTheText) {
    const std::string first = std::string("first\0\x01\xFF", 8), second = "second picture";
    const std::string article = "Title\r\nx\x01\"pic1.pcx\"y\x01\"PIC2.PCX\"z\x01\"NONE.PCX\"\r\n";
    Build({{"ART.TXT", article}, {"PIC1.PCX", first}, {"PIC2.PCX", second}, kNext});
    ExportArticle(pc_, archive_, "ART.TXT");
    // Lower case in the article, upper case in the directory and on disk; the picture that the
    // directory lacks is not copied.
    EXPECT_EQ(Written(), (std::set<std::string>{"ART.TXT", "PIC1.PCX", "PIC2.PCX"}));
    EXPECT_EQ(Out("ART.TXT"), "xyz\r\n");
    EXPECT_EQ(Out("PIC1.PCX"), first) << "pictures are stored as they are, not scrambled";
    EXPECT_EQ(Out("PIC2.PCX"), second);
}

TEST_F(Export, TextFirstThenThePicturesFromTheLastBack) {
    // The disk keeps the name of the file of every write, in order: the text's block goes out
    // before the pictures are copied, the second picture before the first.
    const std::string article = "Title\r\ntext\x01\"PIC1.PCX\"\x01\"PIC2.PCX\"";
    Build({{"ART.TXT", article}, {"PIC1.PCX", "first"}, {"PIC2.PCX", "second"}});
    pc_.disk.record = true;
    ExportArticle(pc_, archive_, "ART.TXT");
    EXPECT_EQ(pc_.disk.write_files, (std::vector<std::string>{"ART.TXT", "PIC2.PCX", "PIC1.PCX"}));
    EXPECT_EQ(Out("ART.TXT"), "text");
    EXPECT_EQ(Out("PIC1.PCX"), "first");
    EXPECT_EQ(Out("PIC2.PCX"), "second");
}

TEST_F(Export, PictureNamesAndTheListLimit) {
    // Names are cut at 12 characters; a 51st picture and beyond is stripped but not copied.
    std::string article = "T\r\n\x01\"abcdefgh.pcxzz\"";
    std::vector<Entry> entries{{"ART.TXT", ""}, {"ABCDEFGH.PCX", "cut name"}};
    std::set<std::string> expected_files{"ART.TXT", "ABCDEFGH.PCX"};
    for (int i = 2; i <= 52; ++i) {
        std::string name = testing::Numbered("P", i, ".PCX");
        article += "\x01\"" + name + "\".";
        entries.push_back({name, "picture " + std::to_string(i)});
        if (i <= 50) expected_files.insert(name);
    }
    entries[0].bytes = article;
    Build(entries);
    ExportArticle(pc_, archive_, "ART.TXT");
    EXPECT_EQ(Out("ART.TXT"), std::string(51, '.'));
    EXPECT_EQ(Written(), expected_files);
    EXPECT_EQ(Out("ABCDEFGH.PCX"), "cut name");
    EXPECT_EQ(Out("P50.PCX"), "picture 50");
}

// An article that names itself among its inline pictures: the text goes out first, then the
// copies, so its own raw copy replaces it, as the export has always done. The in-memory
// model of the export fuzzer is held to the same files.
TEST_F(Export, AnArticleThatNamesItselfAsAPicture) {
    const std::string pair = "\x01\"p.pcx\"\x01\"Q.PCX\"";
    auto pairs = [&](int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += pair;
        return bytes;
    };
    // What the export fuzzer found: the 41st of 80 pictures is the article, the last one is
    // cut off by the entry's end.
    const std::string found = "Many pictures\r\n\x01\"p.pcx\"\x01\"Q.PCX\xFC\"" + pairs(19) +
                              "\x01\"T.TXT\"\x01\"Q.PCX\"" + pairs(18) + "\x01\"p.pcx\"\x01\"Q.PC";
    const std::string beyond_list = "T\r\nbefore " + pairs(25) + "\x01\"t.txt\" after";
    struct Case {
        const char* what;
        std::string article;
        bool replaced;
    };
    const Case cases[] = {
        {"the fuzzer's input", found, true},
        {"its name in lower case, between text", "T\r\nab\x01\"t.txt\"cd\r\n", true},
        {"the 51st picture, which is not copied", beyond_list, false},
        {"a name cut off by the entry's end", "T\r\nab\x01\"T.TXT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({{"T.TXT", c.article}, {"P.PCX", "picture p"}, {"Q.PCX", "picture q"}});
        ExportArticle(pc_, archive_, "T.TXT");
        std::string stored = c.article;
        for (char& b : stored) b = static_cast<char>(b ^ kKey);
        const std::string written = Out("T.TXT");
        EXPECT_EQ(written == stored, c.replaced);
        EXPECT_EQ(written, fuzz::ExpectedArticleFile(stored, c.article, "T.TXT"));
        RemoveWritten();
    }
    // Stripped, the found article has no text at all.
    EXPECT_EQ(fuzz::ExpectedArticleFile("", found, "OTHER.TXT"), "");
}

TEST_F(Export, ResultsPageKeepsTitlesPagesAndCounts) {
    // The results page as the search writes it: title line, heading in colour 4, blank line,
    // one link per page with hits.
    const std::string pad23(23, ' ');
    const std::string page = "Keres\x82s: kert\r\n" + std::string(32, ' ') +
                             "\x01"
                             "4Keres\x82s: kert\x01"
                             "0\r\n" +
                             "\r\n" + "\x01'B2-01-03.TXT:2'" + pad23 + "A kert" + pad23 +
                             "  2.OLDAL\x01\x01: 3 tal\xA0" + "lat\r\n" + "\x01'B2-09-11.TXT:10'" +
                             pad23 + "H\xA0zak" + pad23 + " " + "  10.OLDAL\x01\x01: 12 tal\xA0" +
                             "lat\r\n";
    const std::string expected = std::string(32, ' ') + "Keres\x82s: kert\r\n" + "\r\n" + pad23 +
                                 "A kert" + pad23 + "  2.OLDAL: 3 tal\xA0" + "lat\r\n" + pad23 +
                                 "H\xA0zak" + pad23 + " " + "  10.OLDAL: 12 tal\xA0" + "lat\r\n";
    Build({{"SEARCH.TXT", page}});
    ExportArticle(pc_, archive_, "SEARCH.TXT");
    EXPECT_EQ(Out("SEARCH.TXT"), expected);
}

TEST_F(Export, SearchRegionCutBackAfterANormalEnd) {
    // The archive ends two bytes into the region while the directory still says 10000.
    Build({{"A.TXT", "Title\r\nbody\r\n"}, {"SEARCH.TXT", "Keres\x82s: x\r\nhits\r\n"}});
    DirectoryRecord& search = archive_.directory[2];
    std::filesystem::resize_file(dir_ / kArchive, static_cast<uintmax_t>(search.offset + 2));
    search.size = 10000;
    ExportArticle(pc_, archive_, "SEARCH.TXT");
    EXPECT_EQ(Written(), std::set<std::string>{"SEARCH.TXT"});
    EXPECT_EQ(Out("SEARCH.TXT"), "") << "no results page: an empty file";
    // A raw copy takes what there is: the two stored bytes.
    CopyEntryRaw(pc_, archive_, "SEARCH.TXT");
    const std::string stored = {static_cast<char>('K' ^ kKey), static_cast<char>('e' ^ kKey)};
    EXPECT_EQ(Out("SEARCH.TXT"), stored);
}

std::string Pattern(size_t size, int seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 13 + static_cast<size_t>(seed)) % 256);
    return s;
}

TEST_F(Export, RawCopiesInBlocksAndARest) {
    const size_t sizes[] = {0, 1, 3999, 4000, 8000, 8001, 12345};
    std::vector<Entry> entries;
    for (size_t size : sizes) {
        entries.push_back({testing::Numbered("E", static_cast<long long>(size), ".BIN"),
                           Pattern(size, static_cast<int>(size))});
    }
    entries.push_back({"PAGE.TXT", "Title\r\ntext"});
    Build(entries);
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        std::string lower = entry.name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        CopyEntryRaw(pc_, archive_, lower);
        ASSERT_TRUE(Written().count(entry.name)) << "written under the upper-case name";
        std::string stored = entry.bytes;
        if (EntryExtension(entry.name) == "TXT") {
            for (char& c : stored) c = static_cast<char>(c ^ kKey);
        }
        EXPECT_EQ(Out(entry.name), stored);
    }
    EXPECT_EQ(Written().size(), entries.size());
}

TEST_F(Export, NamesTheDirectoryLacksWriteNothing) {
    Build({{"A.TXT", "Title\r\nbody"}, {"PIC.PCX", "pic"}});
    CopyEntryRaw(pc_, archive_, "MISSING.PCX");
    ExportArticle(pc_, archive_, "MISSING.TXT");
    EXPECT_TRUE(Written().empty());
}

TEST_F(Export, OutputThatCannotBeCreatedIsAnIoError) {
    Build({{"A.TXT", "Title\r\nbody"}, {"PIC.PCX", "pic"}});
    // A directory in the way of each output file.
    std::filesystem::create_directory(dir_ / "A.TXT");
    std::filesystem::create_directory(dir_ / "PIC.PCX");
    for (auto run : {+[](Pc&pc, Archive&a) { ExportArticle(pc, a, "A.TXT"); },
                     +[](Pc&pc, Archive&a) { CopyEntryRaw(pc, a, "pic.pcx"); }}) {
        try {
            run(pc_, archive_);
            ADD_FAILURE() << "no IoError";
        } catch (const IoError& error) {
            EXPECT_EQ(error.dos_code, dos_error::kAccessDenied);
        }
    }
}

// Export mode through the whole program, on an archive laid out by the compiled directory.
TEST(ExportMode, EveryTextPageAsAFileAndNoGraphics) {
    TempDir dir;
    const Directory d = CompiledDirectory();
    const auto size_of = [&](const char* name) {
        return static_cast<size_t>(d[FindEntry(d, name)].size);
    };
    const std::string first =
        "C\xA1m\r\nEls\x93 \x01"
        "1piros\x01"
        "0 sor\x01\"tag01.pcx\"\r\n"
        "\x01'B2-01.TXT:2'tov\xA0"
        "bb\x01\x01\r\n\x1A";
    const std::string first_plain =
        "Els\x93 piros sor\r\ntov\xA0"
        "bb\r\n\x1A";
    std::string big = "Hosszu\r\n", big_plain;
    for (int i = 0; i < 2000; ++i) {
        big +=
            "sor \x01'MENU1.TXT'egy\x01\x01 \x01"
            "2ketto\x01"
            "0\r\n";
        big_plain += "sor egy ketto\r\n";
    }
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT",
                                  {{"B2-00.TXT", first}, {"B2-09-03.TXT", big}});
    const std::string archive_before = ReadFile(dir / "KARVONEL.DAT");

    auto result = RunHeadless(dir.path(), "key Esc\n", {"/kiment"});
    EXPECT_EQ(result.status, 0);
    const std::string notice = " A cikkek kiment\xC3\xA9se folyamatban.... ";
    EXPECT_EQ(result.terminal,
              " KARVONEL '98 - elektronikus \xC3\xA9vk\xC3\xB6nyv - (c) 1998 a K\xC3\xA1rvonal "
              "M\xC5\xB1hely \n\n" +
                  notice + "\n");

    std::set<std::string> expected{"KARVONEL.DAT", "TAG01.PCX"};
    for (int n = 1; n <= d.Count(); ++n) {
        if (EntryExtension(d[n].name) == "TXT" && d[n].name != "BOOKMARK.TXT") {
            expected.insert(d[n].name);
        }
    }
    ASSERT_EQ(expected.size(), 145u + 2u);
    std::set<std::string> written;
    for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
        written.insert(item.path().filename().string());
    }
    EXPECT_EQ(written, expected) << "no settings file, no bookmarks page";

    // Texts are padded with zero bytes to their entries' sizes; the padding is text too.
    EXPECT_EQ(ReadFile(dir / "B2-00.TXT"),
              first_plain + std::string(size_of("B2-00.TXT") - first.size(), '\0'));
    std::string big_out = ReadFile(dir / "B2-09-03.TXT");
    EXPECT_EQ(big_out.size(), big_plain.size() + size_of("B2-09-03.TXT") - big.size());
    EXPECT_TRUE(big_out == big_plain + std::string(size_of("B2-09-03.TXT") - big.size(), '\0'));
    EXPECT_EQ(ReadFile(dir / "TAG01.PCX"), std::string(size_of("TAG01.PCX"), '\0'));
    // Pages without a line end hold nothing but their title line.
    EXPECT_EQ(ReadFile(dir / "SEARCH.TXT"), "");
    EXPECT_EQ(ReadFile(dir / "MENU1.TXT"), "");

    EXPECT_TRUE(ReadFile(dir / "KARVONEL.DAT") == archive_before) << "the archive is not cut back";

    // No mode was ever set: the text screen still holds the lines, and the cells behind them
    // are as the machine started (a mode set would have blanked them).
    const Pc& pc = *result.pc;
    EXPECT_EQ(pc.video.mode, VideoMode::kText80x25);
    auto row = [&](int r, size_t length) {
        std::string s;
        for (size_t c = 0; c < length; ++c) s += static_cast<char>(pc.video.text[(r * 80 + c) * 2]);
        return s;
    };
    EXPECT_EQ(row(0, 66),
              " KARVONEL '98 - elektronikus \x82vk\x94nyv - (c) 1998 a K\xA0rvonal M\x96hely ");
    EXPECT_EQ(row(2, 36), " A cikkek kiment\x82se folyamatban.... ");
    EXPECT_EQ(pc.video.text[(24 * 80 + 79) * 2 + 1], 0);
    EXPECT_EQ(pc.video.window_set_calls, 0u);
    EXPECT_TRUE(std::all_of(pc.video.memory.begin(), pc.video.memory.end(),
                            [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(pc.video.frame13.begin(), pc.video.frame13.end(),
                            [](uint8_t b) { return b == 0; }));
    for (const auto& entry : pc.video.dac) EXPECT_EQ(entry, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(ExportMode, OnlyTheFirstArgumentSelectsIt) {
    TempDir dir;
    testing::WriteCompiledArchive(dir / "KARVONEL.DAT", {{"B2-00.TXT", "Title\r\nbody\r\n"}});
    auto result = RunHeadless(dir.path(), "close\n", {"x", "/KIMENT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.terminal.find("kiment"), std::string::npos) << result.terminal;
    EXPECT_FALSE(std::filesystem::exists(dir / "B2-00.TXT"));
    EXPECT_TRUE(std::filesystem::exists(dir / "KARVONEL.CFG"))
        << "the reader ran and ended normally";
}

}  // namespace
}  // namespace karvonel
