// The markup reader: the tokens of small texts in both readings, the same tokens through the
// archive's window with sequences cut at its edge, and the layout drawing exactly what the
// tokens say.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/page_markup.h"
#include "archive/reader.h"
#include "gfx/font_table.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "support/test_support.h"
#include "viewer/layout.h"

namespace karvonel {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Walks the reader to its kEnd token and writes what it met as one line, so that a case can state
// a whole walk as a string. A text's place is that of its first character. With with_places false
// the rows, columns and page number are left out, while names, inks and link pages stay.
std::string Tokens(PageMarkupReader& reader, bool with_places = true) {
    std::string out;
    auto place = [&](const MarkupToken& t) {
        return with_places ? "@" + std::to_string(t.row) + "," + std::to_string(t.column) : "";
    };
    // The bound turns a reader that never reports kEnd into a failed comparison, marked "(no
    // end)", instead of a test that hangs.
    for (int guard = 0; guard < 10000; ++guard) {
        const MarkupToken& t = reader.Next();
        if (!out.empty()) out += " ";
        switch (t.kind) {
            case MarkupKind::kTitle: out += "T[" + std::string(t.text) + "]"; break;
            case MarkupKind::kText:
                // The ink is written only when it differs from the plain text ink, 224:
                // "[b]@1,1/227" is coloured, "[f]@1,5" is plain.
                out += "[" + std::string(t.text) + "]" + place(t) +
                       (t.ink == markup_ink::kText ? "" : "/" + std::to_string(t.ink));
                break;
            case MarkupKind::kRowEnd: out += "CR" + place(t); break;
            case MarkupKind::kPageEnd: out += "PAGE" + place(t); break;
            case MarkupKind::kInk: out += "INK" + std::to_string(t.ink); break;
            // The question mark tells a sequence that the entry's end cut off from a closed one:
            // "LINK?(B2-00.TXT:0)" had its name and colon but no closing quote.
            case MarkupKind::kLinkStart:
                out += std::string(t.closed ? "LINK(" : "LINK?(") + std::string(t.name) + ":" +
                       std::to_string(t.link_page) + ")" + place(t);
                break;
            case MarkupKind::kLinkEnd:
                // The number is the ink that holds again behind the link, so "/LINK@1,3=227" says
                // that the text goes on in 227.
                out += "/LINK" + place(t) + "=" + std::to_string(t.ink);
                break;
            case MarkupKind::kPicture:
                out +=
                    std::string(t.closed ? "PIC(" : "PIC?(") + std::string(t.name) + ")" + place(t);
                break;
            case MarkupKind::kEndMark: out += "EOT" + place(t); break;
            case MarkupKind::kEnd:
                out += "END" + (with_places
                                    ? "@" + std::to_string(t.page) + ":" + std::to_string(t.row) +
                                          "," + std::to_string(t.column)
                                    : "");
                return out;
        }
    }
    return out + " (no end)";
}

// The reading by rows and pages, with places, since where a token stands is half of what these
// cases check.
std::string PageTokens(const std::string& text) {
    PageMarkupReader reader(text, MarkupReading::kPages);
    return Tokens(reader);
}
// The places are left out here: in this reading a CR is part of the text and ends no row.
std::string StrippedTokens(const std::string& text) {
    PageMarkupReader reader(text, MarkupReading::kStripped);
    return Tokens(reader, false);
}

// Eighteen rows "r1" to "r18", each ended by CR LF.
std::string FullPage() {
    // The result is 81 bytes long: nine rows of four bytes, "r1" CR LF to "r9" CR LF, and nine of
    // five. Callers cut 2 bytes to drop the last CR LF, or 5 to drop the whole row "r18".
    std::string page;
    for (int n = 1; n <= 18; ++n) page += testing::Numbered("r", n, "\r\n");
    return page;
}
// What FullPage gives when it begins at row 1, column 0 in plain ink. The CR of row 18 comes out
// as PAGE instead of CR, at column 3 because "r18" has three characters.
std::string FullPageTokens() {
    std::string out;
    for (int n = 1; n <= 17; ++n) {
        const std::string text = testing::Numbered("r", n);
        out += "[" + text + "]@" + std::to_string(n) + ",0 CR@" + std::to_string(n) + "," +
               std::to_string(text.size()) + " ";
    }
    return out + "[r18]@18,0 PAGE@18,3";
}

// Each case goes through PageTokens and is compared as a whole, so an extra, missing or misplaced
// token fails it. The body starts at row 1, column 0, behind the title's CR and the byte after
// that CR.
TEST(PageMarkupReader, PageReadingOfSmallTexts) {
    struct Case {
        const char* what;
        // A text is split into adjacent literals wherever a hex digit follows an escape: "\x01"
        // "1b" is three bytes, while "\x011b" would be read as one escape that takes in the
        // digits.
        std::string text;
        std::string tokens;
    };
    // The colour digits 1 to 4 give inks 227 to 230, and 0 gives 224. A link start saves the
    // current ink and sets 225; the link end brings the saved one back, or 224 when no link came
    // before. A link page may have leading blanks, but a letter, a trailing blank or a value above
    // 65535 makes it 0. A colon in first place is part of the name. Names are put in capitals and
    // cut to 12 characters, and a CR inside one moves no row.
    const Case cases[] = {
        {"plain rows and the end mark", "Title\r\nab\r\nc\r\n\x1A",
         "T[Title] [ab]@1,0 CR@1,2 [c]@2,0 CR@2,1 EOT@3,0 END@1:3,0"},
        {"no CR at all: everything is title", "Only a title", "T[Only a title] END@1:1,0"},
        {"the title's CR is the last byte", "T\r", "T[T] END@1:1,0"},
        {"the byte after a CR is never looked at",
         "T\r\nA\r\x01"
         "1B",
         "T[T] [A]@1,0 CR@1,1 [1B]@2,0 END@1:2,2"},
        {"colours; a page starts in the ink the walk was given",
         "T\r\na\x01"
         "1b\x01"
         "2c\x01"
         "3d\x01"
         "4e\x01"
         "0f",
         "T[T] [a]@1,0 INK227 [b]@1,1/227 INK228 [c]@1,2/228 INK229 [d]@1,3/229 INK230 "
         "[e]@1,4/230 INK224 [f]@1,5 END@1:1,6"},
        {"0x01 and any other byte: the byte is read alone",
         "T\r\n\x01"
         "A\x01"
         "9\x01\r\nx",
         "T[T] [A]@1,0 [9]@1,1 CR@1,2 [x]@2,0 END@1:2,1"},
        {"an end mark right behind text",
         "T\r\nab\x1A"
         "c\x1A",
         "T[T] [ab]@1,0 EOT@1,2 [c]@1,2 EOT@1,3 END@1:1,3"},
        {"0x01 before the end mark", "T\r\na\x01\x1A", "T[T] [a]@1,0 EOT@1,1 END@1:1,1"},
        {"0x01 as the last byte", "T\r\nab\x01", "T[T] [ab]@1,0 END@1:1,2"},
        {"a link with its page; the ink before it returns",
         "T\r\n\x01"
         "1x\x01'b2-01-05.txt:3'go\x01\x01y",
         "T[T] INK227 [x]@1,0/227 LINK(B2-01-05.TXT:3)@1,1 [go]@1,1/225 /LINK@1,3=227 "
         "[y]@1,3/227 END@1:1,4"},
        {"link pages as the reader takes them",
         "T\r\n\x01'A:  7'\x01\x01\x01'A:x3'\x01\x01\x01'A:3 '\x01\x01\x01'A:9999999999'\x01\x01"
         "\x01'A:65536'\x01\x01\x01'A:65535'\x01\x01\x01':3'\x01\x01\x01'A'\x01\x01",
         "T[T] LINK(A:7)@1,0 /LINK@1,0=224 LINK(A:0)@1,0 /LINK@1,0=224 LINK(A:0)@1,0 "
         "/LINK@1,0=224 LINK(A:0)@1,0 /LINK@1,0=224 LINK(A:0)@1,0 /LINK@1,0=224 "
         "LINK(A:65535)@1,0 /LINK@1,0=224 LINK(:3:0)@1,0 /LINK@1,0=224 LINK(A:0)@1,0 "
         "/LINK@1,0=224 END@1:1,0"},
        {"a target of 14 characters keeps 12; it runs on over a CR",
         "T\r\n\x01'abcdefghij\r\nkl:2'v\x01\x01",
         "T[T] LINK(ABCDEFGHIJ\r\n:2)@1,0 [v]@1,0/225 /LINK@1,1=224 END@1:1,1"},
        {"a link end before any link restores the saved ink",
         "T\r\n\x01"
         "2a\x01\x01"
         "b",
         "T[T] INK228 [a]@1,0/228 /LINK@1,1=224 [b]@1,1 END@1:1,2"},
        {"a link cut off by the entry's end leaves the ink",
         "T\r\n\x01"
         "3\x01'B2-00.TXT:",
         "T[T] INK229 LINK?(B2-00.TXT:0)@1,0 END@1:1,0"},
        {"a picture takes no columns", "T\r\n\r\n\r\nabcdefghij\x01\"tag01.pcx\"Z",
         "T[T] CR@1,0 CR@2,0 [abcdefghij]@3,0 PIC(TAG01.PCX)@3,10 [Z]@3,10 END@1:3,11"},
        {"a picture name of 15 keeps 12", "T\r\n\x01\"abcdefghijklmno\"",
         "T[T] PIC(ABCDEFGHIJKL)@1,0 END@1:1,0"},
        {"a picture cut off by the entry's end", "T\r\n\x01\"P.P", "T[T] PIC?(P.P)@1,0 END@1:1,0"},
        {"a link runs on over a page end",
         "T\r\n" + FullPage().substr(0, FullPage().size() - 2) + "\x01'X'a\r\nb\x01\x01",
         "T[T] " +
             FullPageTokens().substr(
                 0, FullPageTokens().size() - std::string("[r18]@18,0 PAGE@18,3").size()) +
             "[r18]@18,0 LINK(X:0)@18,3 [a]@18,3/225 PAGE@18,4 [b]@1,0/225 /LINK@1,1=224 "
             "END@2:1,1"},
        {"a full page with one more byte has a second page", "T\r\n" + FullPage() + "z",
         "T[T] " + FullPageTokens() + " [z]@1,0 END@2:1,1"},
        {"a full page and nothing but its LF after it ends there", "T\r\n" + FullPage(),
         "T[T] " + FullPageTokens() + " END@1:18,3"},
        {"lines longer than the grid are counted on", "T\r\n" + std::string(90, 'w') + "\r\n",
         "T[T] [" + std::string(90, 'w') + "]@1,0 CR@1,90 END@1:2,0"},
    };
    // The trace names the case, without which a mismatch would show only two long token strings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageTokens(c.text), c.tokens);
    }
}

// The same sequences with rows and pages out of play. The title still ends at the first CR, and
// the byte behind that CR is still dropped, but later CR, LF and end mark bytes stay in the text
// runs. So a 0x01 right behind a CR starts a sequence here, where the page reading skips it.
TEST(PageMarkupReader, StrippedReadingOfSmallTexts) {
    struct Case {
        const char* what;
        const char* text;
        const char* tokens;
    };
    const Case cases[] = {
        // CR, LF and the end mark are text; only the 0x01 sequences are markup.
        {"rows are text", "Title\r\nab\r\nc\r\n\x1A", "T[Title] [ab\r\nc\r\n\x1A] END"},
        {"the byte after a CR is looked at",
         "T\r\nA\r\x01"
         "1B",
         "T[T] [A\r] INK227 [B]/227 END"},
        {"a link and a picture", "T\r\nx\x01'a.txt:2'go\x01\x01 \x01\"p.pcx\"y",
         "T[T] [x] LINK(A.TXT:2) [go]/225 /LINK=224 [ ] PIC(P.PCX) [y] END"},
        {"0x01 and any other byte",
         "T\r\n\x01"
         "7\x01\r\n",
         "T[T] [7] [\r\n] END"},
        {"cut at the end", "T\r\nab\x01\"P", "T[T] [ab] PIC?(P) END"},
        {"no CR", "T", "T[T] END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StrippedTokens(c.text), c.tokens);
    }
}

// A page counts when at least one byte follows the LF of the page before it: a full page alone is
// 1, and one more "x" makes it 2.
TEST(PageMarkupReader, CountsPagesAsTheViewerCutsThem) {
    // One full page and the first row of a second one.
    std::string two_pages = "T\r\n" + FullPage() + "x\r\n";
    EXPECT_EQ(CountMarkupPages("T"), 1);
    EXPECT_EQ(CountMarkupPages("T\r\n"), 1);
    EXPECT_EQ(CountMarkupPages("T\r\n" + FullPage()), 1);
    EXPECT_EQ(CountMarkupPages("T\r\n" + FullPage() + "x"), 2);
    // Cutting 5 bytes leaves 17 rows, which with the row "x" fill page 2 exactly. Nothing follows
    // its last LF, so there is no third page.
    EXPECT_EQ(CountMarkupPages(two_pages + FullPage().substr(0, FullPage().size() - 5)), 2);
    // The end mark is a byte like any other here: standing behind two full pages, it opens a
    // third.
    EXPECT_EQ(CountMarkupPages("T\r\n" + FullPage() + FullPage() + "\x1A"), 3);
    // A CR inside a picture name ends no row on the screen, so it ends no page either.
    std::string hidden = "T\r\n\x01\"a\r\nb\"" + FullPage().substr(0, FullPage().size() - 5) + "z";
    // Seventeen rows and then "z" on row 18 make one page. If the CR in the picture name counted
    // as a row end, "z" would fall on page 2.
    EXPECT_EQ(CountMarkupPages(hidden), 1);
}

// ---- Through the archive's window -------------------------------------------------------

class WindowedMarkup : public ::testing::Test {
  protected:
    // One text entry behind a 100-byte preamble, then a second entry.
    void Build(const std::string& text) {
        // The preamble stays unencoded and pushes the entry to offset 100, so a reader that took
        // places in the entry for places in the file would meet the wrong bytes.
        std::string file(100, 'P');
        // The directory is built anew on each call, so one test can call Build for case after case
        // and still find its text as record 1.
        archive_.directory = Directory{};
        archive_.directory.key = kKey;
        archive_.directory.records.push_back(
            DirectoryRecord{"A.TXT", 100, static_cast<int32_t>(text.size()), 1});
        // The five bytes are those of "B\r\nb\r", written right behind the first entry. They give
        // a walk that runs too far something to be caught with.
        archive_.directory.records.push_back(
            DirectoryRecord{"B.TXT", static_cast<int32_t>(100 + text.size()), 5, 1});
        // Both entries are encoded by XOR with the key that the directory was given above; the
        // same XOR gives the plain bytes back.
        for (char c : text + "B\r\nb\r") file += static_cast<char>(c ^ kKey);
        WriteFile(dir_ / "A.DAT", file);
        pc_.current_directory = dir_.path();
        int error = 0;
        archive_.file = std::move(*DosFile::OpenExisting(pc_, "A.DAT", &error));
        // The window and the transfer buffer get their full sizes here, before a reader is made on
        // the archive.
        archive_.entry_window.assign(kWindowSize, 0);
        archive_.transfer_buffer.assign(kTransferSize, 0);
    }

    // The tokens without their places, one text run for every stretch between two other
    // tokens: through the window a run also ends at the window's edge.
    static void Describe(const MarkupToken& t, bool& in_text, std::string& out) {
        // in_text belongs to the caller and lives from token to token. Runs "ab" and "c" on the
        // two sides of the window's edge thus come out as " [abc]", the same as a single run from
        // memory.
        if (t.kind == MarkupKind::kText) {
            out += (in_text ? "" : " [") + std::string(t.text);
            in_text = true;
            return;
        }
        // The bracket is closed only when another kind of token arrives, since until then a
        // further run may belong to the same text.
        if (in_text) out += "]";
        in_text = false;
        switch (t.kind) {
            case MarkupKind::kTitle: out += "T[" + std::string(t.text) + "]"; break;
            case MarkupKind::kRowEnd: out += " CR"; break;
            case MarkupKind::kPageEnd: out += " PAGE"; break;
            case MarkupKind::kEndMark: out += " EOT"; break;
            case MarkupKind::kInk: out += " INK" + std::to_string(t.ink); break;
            case MarkupKind::kLinkStart:
                out += std::string(" LINK") + (t.closed ? "(" : "?(") + std::string(t.name) + ":" +
                       std::to_string(t.link_page) + ")";
                break;
            case MarkupKind::kLinkEnd: out += " /LINK"; break;
            case MarkupKind::kPicture:
                out += std::string(" PIC") + (t.closed ? "(" : "?(") + std::string(t.name) + ")";
                break;
            case MarkupKind::kText:
            // Text has already returned above, so its label only completes the switch, and " END"
            // is written for kEnd alone.
            case MarkupKind::kEnd: out += " END"; break;
        }
    }

    // Through the window; `cuts` counts the runs that the window's edge ended.
    std::string WindowTokens(MarkupReading reading, int* cuts) {
        // The reader moves this position as it goes, so the checks below can look at the window
        // slot after each token.
        ReadingPosition position;
        PageMarkupReader reader(archive_, 1, position, reading);
        std::string out;
        bool in_text = false;
        *cuts = 0;
        for (int guard = 0; guard < 100000; ++guard) {
            const MarkupToken& t = reader.Next();
            EXPECT_GE(position.window, 1);
            EXPECT_LE(position.window, kWindowSize);
            // At a text token the position still stands on the run's first byte, and slots count
            // from 1. A run of 3 bytes from slot 19998 fills 19998 to 20000, and 19998 + 3 is
            // 20001, one more than the window's size: the edge ended it.
            if (t.kind == MarkupKind::kText &&
                position.window + static_cast<int32_t>(t.text.size()) == kWindowSize + 1) {
                ++*cuts;
            }
            Describe(t, in_text, out);
            if (t.kind == MarkupKind::kEnd) return out;
        }
        return out + " (no end)";
    }

    // The yardstick for WindowTokens: the same bytes read from a string, where no window edge
    // exists, and described by the same code.
    static std::string MemoryTokens(const std::string& text, MarkupReading reading) {
        PageMarkupReader reader(text, reading);
        std::string out;
        bool in_text = false;
        for (int guard = 0; guard < 100000; ++guard) {
            const MarkupToken& t = reader.Next();
            Describe(t, in_text, out);
            if (t.kind == MarkupKind::kEnd) return out;
        }
        return out + " (no end)";
    }

    static constexpr uint8_t kKey = 0x6B;
    TempDir dir_;
    // The order of these members matters. pc_ refers into owned_, which must therefore be made
    // first. archive_ comes last and so is destroyed first, closing its file while the Pc and the
    // folder still exist.
    std::unique_ptr<Pc> owned_ = std::make_unique<Pc>();
    Pc& pc_ = *owned_;
    Archive archive_;
};

TEST_F(WindowedMarkup, SequencesCutAtTheWindowEdgeReadAsInMemory) {
    // `seq` placed so that it begins `back` bytes before the window's last slot.
    struct Case {
        // `what` names the case in a failure. `back` is counted from the last slot: 0 puts the
        // first byte of `seq` in slot 20000, 4 puts it in slot 19996, and -1 puts it in slot 1 of
        // the next window.
        const char* what;
        std::string seq;
        int back;
    };
    // In the picture case, for example, four bytes back from the edge leave 0x01, the quote and
    // "pic" in one window and ".pcx" with its closing quote in the next.
    const Case cases[] = {
        {"0x01 in the last slot, its colour in the next window",
         "\x01"
         "2x",
         0},
        {"a link end cut between its two bytes",
         "\x01'L'ab\x01\x01"
         "c",
         5},
        {"a picture name across the edge", "\x01\"pic.pcx\"d", 4},
        {"a link target and page across the edge", "\x01'b2-01.txt:12'e\x01\x01", 9},
        {"CR in the last slot, LF in the next window", "\r\nf", 0},
        {"the end mark in the first slot of the next window",
         "\x1A"
         "g",
         -1},
        {"0x01 and an ordinary byte across the edge",
         "\x01"
         "9h",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of plain text up to the sequence, the last two bytes before it plain too.
        std::string text = "Title\r\n";
        // Rows of 70 bytes are added until the text is at least a window long, so the resize below
        // can only shorten it, even for a `back` of -1.
        while (text.size() < static_cast<size_t>(kWindowSize))
            text += std::string(68, 'w') + "\r\n";
        text.resize(static_cast<size_t>(kWindowSize - 1 - c.back));
        // Had the cut fallen right behind a CR, the page reading would skip the next byte, which
        // is the first of the sequence under test.
        text.replace(text.size() - 2, 2, "ww");
        text += c.seq;
        // The 30000 letters are longer than a window, so a run is bound to meet a later edge even
        // when the first edge falls inside a sequence. That is what the check on `cuts` relies on.
        text += "\r\ntail" + std::string(30000, 'v') + "\x1A";
        Build(text);
        for (MarkupReading reading : {MarkupReading::kPages, MarkupReading::kStripped}) {
            int cuts = 0;
            EXPECT_EQ(WindowTokens(reading, &cuts), MemoryTokens(text, reading));
            EXPECT_GE(cuts, 1) << "the walk never met the window's edge inside a run";
        }
    }
}

TEST_F(WindowedMarkup, StopsWhereTheFileEnds) {
    // The directory claims more than the file holds: nothing behind the file's end is read.
    std::string text = "T\r\nab\x01\"P";
    Build(text);
    // The size is changed after Build, which sets the true one. The file ends 13 bytes into the
    // entry: 8 of the text and 5 of the next entry.
    archive_.directory[1].size = 40000;
    ReadingPosition position;
    // The file holds the entry and the next one's five bytes, all taken as this entry's.
    PageMarkupReader reader(archive_, 1, position, MarkupReading::kPages);
    EXPECT_EQ(reader.Next().kind, MarkupKind::kTitle);
    // Each call of Next takes one token, so the order of these lines is part of the test.
    EXPECT_EQ(reader.Next().text, "ab");
    const MarkupToken& picture = reader.Next();
    EXPECT_EQ(picture.kind, MarkupKind::kPicture);
    // The name runs on from "P" through the second entry, "B\r\nb\r", put in capitals, until the
    // file has no more bytes.
    EXPECT_EQ(picture.name, "PB\r\nB\r");
    EXPECT_FALSE(picture.closed);
    EXPECT_EQ(reader.Next().kind, MarkupKind::kEnd);
    // Asking again after the end gives the end again.
    EXPECT_EQ(reader.Next().kind, MarkupKind::kEnd);
}

TEST_F(WindowedMarkup, TheExportStepsOverAClosingByteEvenPastTheEnd) {
    // The entry ends inside a picture name on window slot 19999: the export's walk has
    // always stepped on over the missing closing quote, which moves the window on; the
    // layout stops where the bytes stop.
    struct Case {
        std::string tail;
        // Places in the entry count from 1, so 20000 is the place just behind the last of 19999
        // bytes.
        int32_t page_entry;  // where the page reading stops
        int32_t stripped_entry;
    };
    const Case cases[] = {
        {"\x01\"PIC", 20000, 20001},
        {"\x01'TARGET:1", 20000, 20001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        std::string text = "Title\r\n";
        // Filling with "w" makes the tail end on byte 19999 whatever its length: behind the 7
        // bytes of the title, the 5-byte picture tail gets 19987 of them.
        text.append(static_cast<size_t>(kWindowSize - 1) - text.size() - c.tail.size(), 'w');
        text += c.tail;
        ASSERT_EQ(text.size(), static_cast<size_t>(kWindowSize - 1));
        Build(text);
        for (MarkupReading reading : {MarkupReading::kPages, MarkupReading::kStripped}) {
            ReadingPosition position;
            PageMarkupReader reader(archive_, 1, position, reading);
            // The tokens do not matter here, only where the position stands once the walk is over.
            while (reader.Next().kind != MarkupKind::kEnd) {
            }
            const bool pages = reading == MarkupReading::kPages;
            EXPECT_EQ(position.entry, pages ? c.page_entry : c.stripped_entry);
            // Place 20000 is still the window's last slot. Place 20001 lies beyond it, so the
            // window has moved on and the slot is 1.
            EXPECT_EQ(position.window, pages ? kWindowSize : 1);
        }
    }
}

// ---- The layout draws what the tokens say -----------------------------------------------

class LayoutOfTokens : public WindowedMarkup {
  protected:
    // Graphics mode is entered before any test body runs, since the tests lay pages out on this
    // screen and read the pixels back from video memory.
    void SetUp() override { EnterGraphicsMode(pc_, screen_); }

    uint8_t Pixel(int64_t x, int64_t y) const {
        return pc_.video.memory[static_cast<size_t>(y * kScreenWidth + x)];
    }
    // Compares all 8 by 16 pixels of a cell with the font. Pixels outside the glyph must be 0, so
    // leftovers of another character fail as well as missing strokes. Bit 0x80 is the leftmost
    // pixel, and the 1 taken off turns cell coordinates that count from 1 into memory places that
    // count from 0.
    bool CellShows(int column, int row, uint8_t code, uint8_t ink) const {
        const GlyphRows& glyph = FontTable()[code];
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 8; ++i) {
                const uint8_t expected = (glyph[static_cast<size_t>(j)] & (0x80 >> i)) ? ink : 0;
                if (Pixel(CellX(column) - 1 + i, CellY(row) - 1 + j) != expected) return false;
            }
        }
        return true;
    }

    Screen screen_;
    Pointer pointer_;
    Palette palette_;
    // The one state that OpenEntry, LayoutPage and NextPage hand on from page to page; the test
    // compares its tables and inks with the tokens.
    PageState state_;
};

// The viewer's layout and a token walk over the same text go side by side, page by page. The
// layout reads through the archive's window and the walk from memory, so a difference in either
// shows.
TEST_F(LayoutOfTokens, EveryPageAsTheTokensHaveIt) {
    // Between them the texts hold closed and cut-off sequences, a stray link end and page numbers
    // out of range. In the third, the link opens on page 2 and ends on page 3, behind rows "r17"
    // and "r18", so its ink must last over the page end.
    const std::string texts[] = {
        "Title\r\nplain\r\n\x01"
        "1red\x01"
        "0 and \x01'b2-01.txt:4'a link\x01\x01.\r\n\x1A",
        "T\r\n\x01\"tag01.pcx\"\x01'x'two\r\nrows\x01\x01 \x01"
        "4y\x01'q:  3'z",
        "T\r\n" + FullPage() +
            "\x01"
            "2green on\r\n\x01'A:9999999999'p\r\n" +
            FullPage() +
            "\x01\x01"
            "after",
        "T\r\n\x01\x01"
        "A\x01"
        "7\x01\r\n\x01\x1A"
        "b\x01\"p.p",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Build(text);
        ASSERT_TRUE(OpenEntry(pc_, screen_, pointer_, archive_, state_, "A.TXT", 0));
        PageMarkupReader reader(text, MarkupReading::kPages);
        // The title is taken off first, so that the loop starts with the first token of page 1.
        ASSERT_EQ(reader.Next().kind, MarkupKind::kTitle);
        for (int page = 1;; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            // The page is drawn before its tokens are taken; the loop below then checks the
            // finished screen and tables.
            const uint8_t stop = LayoutPage(pc_, screen_, pointer_, palette_, archive_, state_);
            int links = 0, pictures = 0;
            const MarkupToken* t = &reader.Next();
            for (; t->kind != MarkupKind::kPageEnd && t->kind != MarkupKind::kEnd;
                 t = &reader.Next()) {
                ASSERT_EQ(t->page, page);
                if (t->kind == MarkupKind::kText) {
                    for (size_t i = 0; i < t->text.size(); ++i) {
                        const int column = t->column + static_cast<int>(i);
                        // Columns beyond the grid are counted by the reader but have no cell to
                        // compare.
                        if (column >= kPageColumns) continue;
                        EXPECT_TRUE(
                            CellShows(column, t->row, static_cast<uint8_t>(t->text[i]), t->ink))
                            << "row " << t->row << " column " << column;
                    }
                } else if (t->kind == MarkupKind::kLinkStart) {
                    ++links;
                    // Checked before the lookup, so a link that the layout missed stops the test
                    // instead of reading a record that is not there. The tables count from 1,
                    // which is why the counter is raised first.
                    ASSERT_LE(links, state_.link_table.count);
                    const LinkRecord& link = state_.link_table[links];
                    EXPECT_EQ(link.target, t->name);
                    EXPECT_EQ(link.target_page, t->link_page);
                    EXPECT_EQ(link.start_row, t->row);
                    EXPECT_EQ(link.start_column, t->column);
                } else if (t->kind == MarkupKind::kPicture) {
                    ++pictures;
                    ASSERT_LE(pictures, state_.picture_table.count);
                    EXPECT_EQ(state_.picture_table[pictures].name, t->name);
                    EXPECT_EQ(state_.picture_table[pictures].x, CellX(t->column));
                    EXPECT_EQ(state_.picture_table[pictures].y, CellY(t->row));
                }
            }
            // The other direction: the layout may hold no link or picture that the tokens lack.
            // The counts start from 0 on each page, so a link that merely runs on from the page
            // before adds no record.
            EXPECT_EQ(links, state_.link_table.count);
            EXPECT_EQ(pictures, state_.picture_table.count);
            // LayoutPage returns the row where it stopped, which must be the row of the token that
            // ended the page, 18 for a full one.
            EXPECT_EQ(stop, t->row);
            // Both inks are compared at the page's end because the next page starts with them: a
            // link still open there needs its saved ink later.
            EXPECT_EQ(state_.ink, reader.Ink());
            EXPECT_EQ(state_.saved_ink, reader.SavedInk());
            if (t->kind == MarkupKind::kEnd) {
                EXPECT_FALSE(NextPageAllowed(archive_, state_));
                break;
            }
            // A full page with nothing behind it gives kPageEnd and then kEnd. The viewer must
            // refuse to turn the page exactly then.
            if (!NextPageAllowed(archive_, state_)) {
                EXPECT_EQ(reader.Next().kind, MarkupKind::kEnd);
                break;
            }
            // Moves the state on to the page that the reader's next token belongs to; without it
            // LayoutPage and the walk would part.
            NextPage(archive_, state_);
        }
    }
}

}  // namespace
}  // namespace karvonel
