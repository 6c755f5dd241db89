// Helpers shared by the tests: scratch directories, small archives, headless runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/directory.h"
#include "host/scripted/scripted_host.h"
#include "pc/pc.h"

namespace karvonel::testing {

// A fresh directory under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A link of the page markup to `target`, shown as `text`.
std::string Link(const std::string& target, const std::string& text);
// The lines PREFIX`from` to PREFIX`to`, each ended with CR LF.
std::string Lines(const std::string& prefix, int from, int to);
// The lines given, each ended with CR LF.
std::string Lines(const std::vector<std::string>& lines);

// `text` in single quotes for a shell command line, each quote in it closed and reopened.
std::string ShellQuoted(std::string_view text);

// The prefix, the number in decimal and the suffix: Numbered("P", 3, ".TXT") is "P3.TXT".
// (GCC 12 warns, wrongly, of an overlapping copy in "P" + std::to_string(3) once inlined.)
std::string Numbered(std::string_view prefix, long long number, std::string_view suffix = "");

// What the terminal shows when the reader stops with a fatal error: the title banner and the
// message (UTF-8).
std::string FatalOutput(const std::string& message_utf8);

// The compiled directory, made once per process.
const Directory& Dir();
// Its record of the entry of that name; throws when the directory holds none.
const DirectoryRecord& Record(const std::string& name);

// The 128-byte header of an animation with the right magic number.
std::string FliHeader();

// Writes an archive laid out by the compiled directory: the header at byte 0, then every
// entry; text entries get `text_of(name)` scrambled (padded or cut to their size), other
// entries zero bytes. The file is written sparsely, so it is fast.
void WriteCompiledArchive(const std::filesystem::path& path,
                          const std::vector<std::pair<std::string, std::string>>& texts);

// The demo almanac the build made.
std::filesystem::path DemoArchivePath();
// The demo almanac's bytes, read once per process.
const std::string& DemoArchive();
// A copy of the demo almanac as DIR/KARVONEL.DAT.
void CopyDemoArchive(const std::filesystem::path& dir);

// Runs the program headless in `dir` with a script and arguments.
struct RunResult {
    int status = 0;
    std::string terminal;
    // The lines for the terminal's error stream (the reasons given for a fatal end).
    std::string errors;
    std::vector<std::string> trace;
    std::unique_ptr<Pc> pc;
};
struct RunOptions {
    bool vesa = true;
    bool mouse = true;
    size_t heap = SIZE_MAX;
    // --read-only.
    bool read_only = false;
    // The user's data folder (where an almanac whose folder cannot be written keeps its
    // files); empty: a fresh one of the run's own under the system's temporary folder, never
    // the real user's.
    std::filesystem::path user_folder;
};
RunResult RunHeadless(const std::filesystem::path& dir, const std::string& script,
                      const std::vector<std::string>& args = {}, RunOptions options = {});
// The same on a disk set up beforehand (a fault to plant, a record to keep); the disk as the
// run left it is in the result's PC.
RunResult RunHeadless(const std::filesystem::path& dir, const std::string& script,
                      const std::vector<std::string>& args, RunOptions options,
                      const DiskFaults& disk);

// Shell functions for the window tests' drive scripts. `find_window NAME TENTHS` waits up to
// TENTHS tenths of a second for a window of that exact name and prints its id (nothing when
// none comes): SDL names its message box only in _NET_WM_NAME, which `xdotool search --name`
// does not read, so every window is asked. `dismiss_box` waits for the reader's fatal-error
// box (its title "Karvonel: hiba") and presses its button with Return.
const char* WindowShellFunctions();

// The start of a shell command that runs the rest under an Xvfb screen of its own ("800x600"),
// stopped after `seconds`. Each gets a server of its own on a display the server chose
// (tests/support/under_xvfb.sh), so window tests run side by side.
std::string UnderXvfb(const std::string& screen, int seconds);

// Whether a program of that name is on PATH.
bool Have(const char* program);

// Whether a test whose tool is missing may skip: only with KARVONEL_ALLOW_MISSING_TOOLS=1 in
// the environment (a machine that scripts/install-deps.sh has not set up). Otherwise a
// missing tool fails the test, so a test that did not run never passes unnoticed.
bool MissingToolsAllowed();

}  // namespace karvonel::testing

// Stops the test when `available` is false: a skip that says what is missing where
// MissingToolsAllowed(), a failure otherwise.
#define KARVONEL_REQUIRE_TOOL(available, what)                                                     \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            if (::karvonel::testing::MissingToolsAllowed()) GTEST_SKIP() << what << " is missing"; \
            FAIL() << what << " is missing (scripts/install-deps.sh installs it; "                 \
                   << "KARVONEL_ALLOW_MISSING_TOOLS=1 lets the test skip)";                        \
        }                                                                                          \
    } while (0)

namespace karvonel::testing {
// Runs a shell command; its exit status (128 + the signal when a signal ended it).
int Shell(const std::string& command);

}  // namespace karvonel::testing
