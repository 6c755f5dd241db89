// What a fatal error hands its host to show beyond the text screen and the terminal: the
// message, and the lines that say why.
#include <gtest/gtest.h>

#include "app/fatal.h"
#include "app/shell.h"
#include "pc/exit.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::TempDir;
using testing::WriteFile;

// The headless host, keeping what ShowFatal was given.
class NoticeHost : public ScriptedHost {
  public:
    NoticeHost() : ScriptedHost({}) {}
    // Copies the text, because a view may not outlive the call and the tests read it afterwards.
    // Appending keeps a second notice visible as a wrong count.
    void ShowFatal(std::string_view utf8) override { notices.emplace_back(utf8); }
    std::vector<std::string> notices;
};

TEST(FatalNotice, TheStartUpFailuresReachTheHost) {
    struct Case {
        const char* what;
        bool archive;
        bool vesa;
        int status;
        const char* message;
        const char* reason;
    };
    // The last case lacks both the archive and the display yet expects status 5, so the display
    // failure must win over the missing archive.
    const Case cases[] = {
        {"no archive", false, true, 3, "Hiba: Hiányzik a .DAT file!!!",
         "KARVONEL.DAT is not there"},
        {"a damaged archive", true, true, 1, "Hiba a .DAT file-ban!",
         "KARVONEL.DAT does not begin with the intro animation"},
        {"no display", false, false, 5,
         "Hiba: nem találtam VESA SVGA-t (tölts be egy drivert, pl. UNIVBE)", "no display"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The file exists but holds only 'x' bytes, which gives the damaged case rather than the
        // missing one.
        if (c.archive) WriteFile(dir / "KARVONEL.DAT", std::string(4096, 'x'));
        auto pc = std::make_unique<Pc>();
        NoticeHost host;
        host.SetDisplayPresent(c.vesa);
        pc->host = &host;
        pc->current_directory = dir.path();
        EXPECT_EQ(RunProgram(*pc, {}), c.status) << c.what;
        // An ASSERT, since notices[0] below needs an element; failing here also skips the
        // remaining cases.
        ASSERT_EQ(host.notices.size(), 1u) << c.what;
        // The message, then the reason line the error stream got, without the program's name.
        const std::string& notice = host.notices[0];
        const std::string errors = host.ErrorOutput();
        ASSERT_EQ(errors.rfind("karvonel: ", 0), 0u) << c.what << ": " << errors;
        // Drops the 10 characters of "karvonel: " and the final line end: "karvonel: no display\n"
        // has 21 characters, so substr(10, 10) leaves "no display".
        EXPECT_EQ(notice, std::string(c.message) + "\n\n" + errors.substr(10, errors.size() - 11))
            << c.what;
        // The comparison above would accept any reason as long as both outputs agree; this one
        // pins its wording.
        EXPECT_NE(notice.find(c.reason), std::string::npos) << c.what << ": " << notice;
    }
}

TEST(FatalNotice, AReasonFollowsTheMessage) {
    auto pc = std::make_unique<Pc>();
    NoticeHost host;
    pc->host = &host;
    Console console;
    struct Case {
        const char* reason;
        const char* notice;
    };
    // An empty reason adds no blank line, and a reason's last line end is dropped while inner ones
    // stay.
    const Case cases[] = {
        {"", "Hiba: Hiányzik a .DAT file!!!"},
        {"KARVONEL.DAT is read-only", "Hiba: Hiányzik a .DAT file!!!\n\nKARVONEL.DAT is read-only"},
        {"one\ntwo\n", "Hiba: Hiányzik a .DAT file!!!\n\none\ntwo"},
    };
    for (const Case& c : cases) {
        // One host serves all cases, so earlier notices must go before the exact comparison below.
        host.notices.clear();
        try {
            // Must leave by throwing ProgramExit, after the host has had its notice.
            FatalError(*pc, console, fatal::kNoArchive, c.reason);
            ADD_FAILURE() << "FatalError returned";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.code, 3);
        }
        EXPECT_EQ(host.notices, std::vector<std::string>{c.notice}) << c.reason;
        EXPECT_EQ(FatalNotice(fatal::kNoArchive, c.reason), c.notice);
    }
}

}  // namespace
}  // namespace karvonel
