// The archive check reads links and pages as the reader does: `karvonel-tool check` on the
// demo almanac with one crafted link written into an article.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "archive/directory.h"
#include "support/test_support.h"
#include "tools/archive_check.h"

namespace karvonel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The demo almanac with `sequence` written over plain letters and spaces of one article
// line, so that sizes, lines and pages stay as they were.
std::string WithSequenceInArticle(const std::string& sequence) {
    std::string archive = testing::DemoArchive();
    const Directory& directory = CompiledDirectory();
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        if (EntryExtension(record.name) != "TXT" || record.name == "BOOKMARK.TXT" ||
            record.name == "SEARCH.TXT") {
            continue;
        }
        const size_t offset = static_cast<size_t>(record.offset);
        std::string text = archive.substr(offset, static_cast<size_t>(record.size));
        for (char& c : text) c = static_cast<char>(c ^ directory.key);
        // A stretch of letters and spaces in the body, long enough for the sequence.
        size_t run = 0;
        for (size_t i = text.find("\r\n") + 2; i < text.size(); ++i) {
            const char c = text[i];
            const bool plain = c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            run = plain ? run + 1 : 0;
            if (run < sequence.size() + 2) continue;
            const size_t at = i + 1 - sequence.size() - 1;
            for (size_t k = 0; k < sequence.size(); ++k) {
                archive[offset + at + k] = static_cast<char>(sequence[k] ^ directory.key);
            }
            return archive;
        }
    }
    ADD_FAILURE() << "no article line is long enough";
    return archive;
}

struct CheckRun {
    int status = -1;
    std::string out;
};

CheckRun RunCheckTool(const std::string& archive) {
    TempDir dir;
    WriteFile(dir / "KARVONEL.DAT", archive);
    const std::string command = std::string(KARVONEL_TOOL) + " check " +
                                (dir / "KARVONEL.DAT").string() + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    const int raw = std::system(command.c_str());
    CheckRun run;
    // A crash shows as a status above 128 (or a signal), never as one of the check's codes.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = ReadFile(dir / "out.txt");
    return run;
}

TEST(ArchiveCheckTool, ReadsLinksAsTheReaderDoes) {
    struct Case {
        const char* link;  // the part between the apostrophes
        int status;
        const char* problem;  // the one problem line, or "" when the archive matches
    };
    const Case cases[] = {
        // Pages that do not fit 16 bits are page 0, the target's first page.
        {"B2-00.TXT:9999999999", 0, ""},
        {"B2-00.TXT:65536", 0, ""},
        {"B2-00.TXT:65535", 1, "link to page 65535 of B2-00.TXT, which has 1"},
        {"B2-00.TXT:2", 1, "link to page 2 of B2-00.TXT, which has 1"},
        {"B2-00.TXT:  1", 0, ""},
        {"B2-00.TXT:1x", 0, ""},
        // The target keeps its first 12 characters, upper-cased.
        {"b2-01-00.txtNOISE", 0, ""},
        {"B2-01-0.TXT", 1, "link to B2-01-0.TXT, which is not in the directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string sequence = std::string("\x01'") + c.link + "'go\x01\x01";
        const CheckRun run = RunCheckTool(WithSequenceInArticle(sequence));
        EXPECT_EQ(run.status, c.status) << run.out;
        if (c.status == 0) {
            EXPECT_NE(run.out.find("matches the compiled directory"), std::string::npos) << run.out;
        } else {
            EXPECT_NE(run.out.find(std::string(": ") + c.problem + "\n"), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find(": 1 problems\n"), std::string::npos) << run.out;
        }
    }
}

}  // namespace
}  // namespace karvonel
