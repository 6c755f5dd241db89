// What a fatal error hands its host to show beyond the text screen and the terminal: the
// message, and the lines that say why.
#include <gtest/gtest.h>

#include "app/fatal.h"
#include "app/shell.h"
#include "platform/exit.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::TempDir;
using testing::WriteFile;

// The headless host, keeping what ShowFatal was given.
class NoticeHost : public ScriptedHost {
  public:
    NoticeHost() : ScriptedHost({}) {}
    void ShowFatal(std::string_view utf8) override { notices.emplace_back(utf8); }
    std::vector<std::string> notices;
};

TEST(FatalNotice, TheStartUpFailuresReachTheHost) {
    struct Case {
        const char* what;
        bool archive;
        bool vesa;
        int status;
        const char* notice;
    };
    const Case cases[] = {
        {"no archive", false, true, 3, "Hiba: Hiányzik a .DAT file!!!"},
        {"a damaged archive", true, true, 1, "Hiba a .DAT file-ban!"},
        {"no display", false, false, 5,
         "Hiba: nem találtam VESA SVGA-t (tölts be egy drivert, pl. UNIVBE)"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.archive) WriteFile(dir / "KARVONEL.DAT", std::string(4096, 'x'));
        auto pc = std::make_unique<Pc>();
        NoticeHost host;
        host.SetDisplayPresent(c.vesa);
        pc->host = &host;
        pc->current_directory = dir.path();
        EXPECT_EQ(RunProgram(*pc, {}), c.status) << c.what;
        EXPECT_EQ(host.notices, std::vector<std::string>{c.notice}) << c.what;
    }
}

TEST(FatalNotice, AReasonFollowsTheMessageOnTheTerminalAndInTheNotice) {
    auto pc = std::make_unique<Pc>();
    NoticeHost host;
    pc->host = &host;
    Console console;
    struct Case {
        const char* reason;
        const char* terminal_tail;
        const char* notice;
    };
    const Case cases[] = {
        {"", "Hiba: Hiányzik a .DAT file!!!\n", "Hiba: Hiányzik a .DAT file!!!"},
        {"KARVONEL.DAT is read-only", "Hiba: Hiányzik a .DAT file!!!\nKARVONEL.DAT is read-only\n",
         "Hiba: Hiányzik a .DAT file!!!\n\nKARVONEL.DAT is read-only"},
        {"one\ntwo\n", "Hiba: Hiányzik a .DAT file!!!\none\ntwo\n",
         "Hiba: Hiányzik a .DAT file!!!\n\none\ntwo"},
    };
    for (const Case& c : cases) {
        host.notices.clear();
        size_t before = host.TerminalOutput().size();
        try {
            FatalError(*pc, console, fatal::kNoArchive, c.reason);
            ADD_FAILURE() << "FatalError returned";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.code, 3);
        }
        std::string terminal = host.TerminalOutput().substr(before);
        std::string tail = c.terminal_tail;
        ASSERT_GE(terminal.size(), tail.size());
        EXPECT_EQ(terminal.substr(terminal.size() - tail.size()), tail) << c.reason;
        EXPECT_EQ(host.notices, std::vector<std::string>{c.notice}) << c.reason;
    }
}

}  // namespace
}  // namespace karvonel
