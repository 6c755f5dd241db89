// Helpers shared by the tests: scratch directories, small archives, headless runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "platform/pc.h"
#include "platform/scripted/scripted_host.h"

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
// stopped after `seconds`. One such screen at a time among all the tests: xvfb-run -a gives
// two that start together the same display, and when the other test's server ends, the
// readers still to come in this one find no display.
std::string UnderXvfb(const std::string& screen, int seconds);

// Whether a program of that name is on PATH.
bool Have(const char* program);
// Runs a shell command; its exit status (128 + the signal when a signal ended it).
int Shell(const std::string& command);

}  // namespace karvonel::testing
