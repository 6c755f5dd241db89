/*
 * Builds the surroundings a test needs, runs the program in them and hands back what it left. A
 * typical test makes a TempDir, writes or copies an archive into it and calls RunHeadless, which
 * plays a script against a ScriptedHost and collects status, output and trace. Archive offsets and
 * sizes come from the compiled directory, so the files match the layout the program expects. Other
 * helpers build page markup and shell commands for tests that start real processes.
 */
#include "support/test_support.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/shell.h"
#include "pc/codepage.h"

namespace karvonel::testing {

namespace {
// The tests compare the programs' English lines: every program they start speaks English,
// whatever language the machine running them is set to. A test of the translations names
// its language itself.
[[maybe_unused]] const bool kEnglishChildren = [] {
    ::setenv("LANG", "C", 1);
    // LC_ALL and LC_MESSAGES outrank LANG, and gettext consults LANGUAGE as well, so setting LANG
    // alone would not be enough.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
    // The value serves only to make the initialiser run during static initialisation.
    return true;
}();
}  // namespace

TempDir::TempDir() {
    std::random_device random;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("karvonel-test-" + std::to_string(random()));
        // create_directory returns false when the name is already taken, and the loop then draws
        // another number; other errors throw.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Link(const std::string& target, const std::string& text) {
    return "\x01'" + target + "'" + text + "\x01\x01";
}

// Both ends are included, and nothing is returned when `from` is greater than `to`.
std::string Lines(const std::string& prefix, int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string ShellQuoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            // A shell has no escape inside single quotes, so it's becomes 'it'\''s'.
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string Numbered(std::string_view prefix, long long number, std::string_view suffix) {
    std::string text(prefix);
    text += std::to_string(number);
    text += suffix;
    return text;
}

std::string FatalOutput(const std::string& message_utf8) {
    std::string text = "\n";
    // The banner goes to the code page and back, while the message is added as it stands.
    text += CodePageToUtf8(
        Utf8ToCodePage(" KARVONEL '98 - elektronikus évkönyv - (c) 1998 a Kárvonal Műhely "));
    text += "\n\n" + message_utf8 + "\n";
    return text;
}

const Directory& Dir() {
    static const Directory directory = CompiledDirectory();
    return directory;
}

const DirectoryRecord& Record(const std::string& name) {
    // Entries are numbered from 1, which leaves 0 to mean that none was found.
    const int number = FindEntry(Dir(), name);
    if (number == 0) throw std::runtime_error("no entry " + name);
    return Dir()[number];
}

std::string FliHeader() {
    std::string header(128, '\0');
    // The magic number AF11h is stored low byte first.
    header[4] = 0x11;
    header[5] = static_cast<char>(0xAF);
    return header;
}

void WriteCompiledArchive(const std::filesystem::path& path,
                          const std::vector<std::pair<std::string, std::string>>& texts) {
    Directory directory = CompiledDirectory();
    std::fstream out(path, std::ios::binary | std::ios::out | std::ios::trunc);
    out.write(FliHeader().data(), 128);
    for (const auto& [name, text] : texts) {
        int n = FindEntry(directory, name);
        if (n == 0) throw std::runtime_error("no entry " + name);
        std::string bytes = text;
        bytes.resize(static_cast<size_t>(directory[n].size), '\0');
        // The padding is scrambled too, because the resize comes first; applying the same XOR
        // again restores the text.
        for (char& c : bytes) c = static_cast<char>(c ^ directory.key);
        out.seekp(directory[n].offset);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const DirectoryRecord& last = directory[directory.Count()];
    out.seekp(last.offset + last.size - 1);
    // One byte at the very end gives the file its full length: an entry at 1000 of size 50 puts it
    // at 1049. The gaps skipped by seeking read as zeros.
    out.put('\0');
    // Stream errors stick, so this one check also covers a failed open and the earlier writes.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path DemoArchivePath() { return KARVONEL_DEMO_ARCHIVE; }

const std::string& DemoArchive() {
    static const std::string bytes = ReadFile(DemoArchivePath());
    return bytes;
}

void CopyDemoArchive(const std::filesystem::path& dir) {
    std::filesystem::copy_file(DemoArchivePath(), dir / "KARVONEL.DAT",
                               std::filesystem::copy_options::overwrite_existing);
}

RunResult RunHeadless(const std::filesystem::path& dir, const std::string& script,
                      const std::vector<std::string>& args, RunOptions options) {
    return RunHeadless(dir, script, args, options, DiskFaults{});
}

RunResult RunHeadless(const std::filesystem::path& dir, const std::string& script,
                      const std::vector<std::string>& args, RunOptions options,
                      const DiskFaults& disk) {
    std::string error;
    std::vector<ScriptEvent> events = ParseScript(script, &error);
    // A bad script throws here, so it cannot be mistaken for an exit status of the program.
    if (!error.empty()) throw std::runtime_error("script: " + error);
    RunResult result;
    result.pc = std::make_unique<Pc>();
    ScriptedHost host(std::move(events));
    host.SetDisplayPresent(options.vesa);
    host.SetOutputDirectory(dir);
    result.pc->host = &host;
    result.pc->current_directory = dir;
    result.pc->mouse.installed = options.mouse;
    result.pc->heap.largest_free = options.heap;
    result.pc->disk = disk;
    ProgramOptions program;
    program.read_only = options.read_only;
    program.user_folder = options.user_folder;
    // This lives until the function returns, so a test that wants to look at the user folder
    // afterwards must pass its own.
    std::optional<TempDir> own_user_folder;
    if (program.user_folder.empty()) {
        own_user_folder.emplace();
        program.user_folder = own_user_folder->path();
    }
    result.status = RunProgram(*result.pc, args, program);
    // The host is local and the Pc outlives it in the result, so the pointer must not be left
    // behind.
    result.pc->host = nullptr;
    result.terminal = host.TerminalOutput();
    result.errors = host.ErrorOutput();
    result.trace = host.TraceLines();
    return result;
}

// Each round of find_window asks every window and then sleeps a tenth of a second, so a limit of
// 100 means at least ten seconds when no window matches.
const char* WindowShellFunctions() {
    return "find_window() {\n"
           "  for i in $(seq 1 $2); do\n"
           "    for w in $(xdotool search --classname '.*' 2>/dev/null); do\n"
           "      if [ \"$(xdotool getwindowname $w 2>/dev/null)\" = \"$1\" ]; then echo $w; "
           "return; fi\n"
           "    done\n"
           "    sleep 0.1\n"
           "  done\n"
           "}\n"
           "dismiss_box() {\n"
           "  b=$(find_window 'Karvonel: hiba' 100)\n"
           "  if [ -n \"$b\" ]; then xdotool windowfocus --sync $b; xdotool key Return; fi\n"
           "}\n";
}

// The text ends after the screen size; the caller appends a space and the command to run.
std::string UnderXvfb(const std::string& screen, int seconds) {
    return "timeout " + std::to_string(seconds) +
           " '" KARVONEL_SOURCE_DIR "/tests/support/under_xvfb.sh' " + screen;
}

bool MissingToolsAllowed() {
    const char* allowed = std::getenv("KARVONEL_ALLOW_MISSING_TOOLS");
    // Only the exact value 1 counts; an unset variable, 0 or true all give false.
    return allowed != nullptr && std::string(allowed) == "1";
}

bool Have(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

int Shell(const std::string& command) {
    int status = std::system(command.c_str());
    // A shell ended by signal 9 gives 137, which keeps it apart from low exit codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace karvonel::testing
