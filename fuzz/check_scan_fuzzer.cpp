// `karvonel-tool check` and `karvonel-tool scan` (with and without --check) as whole
// commands, on an archive of arbitrary bytes with, at times, a directory file beside it.
//
// Input: a flag byte (bit 0: the bytes stand behind an intro of 1222587 bytes, where the
// compiled directory puts the first entry; bit 1: a directory file lies beside the archive),
// with bit 1 the directory file's length (16 bits) and its text, then the archive's bytes.
// Checks: every command ends with 0, 1 or 2; `check` that ends with 0 says what the archive
// matches; a directory `scan` writes is one the directory-file reader reads back, and every
// row of it fits the archive's bytes; neither command writes a file.
// The commands' own lines go to /dev/null (KARVONEL_FUZZ_VERBOSE=1 keeps them, for a replay).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/directory_file.h"
#include "archive/directory_scan.h"
#include "archive/fli_format.h"
#include "fuzz/fuzz_support.h"
#include "tools/tool_commands.h"

namespace karvonel::fuzz {
namespace {

// Runs a command with its standard output caught and its error stream silenced.
class Caught {
  public:
    Caught() {
        capture_ = std::tmpfile();
        Check(capture_ != nullptr, "no file to catch the output in");
        saved_out_ = ::dup(1);
        saved_err_ = ::dup(2);
        null_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const char* verbose = std::getenv("KARVONEL_FUZZ_VERBOSE");
        quiet_ = !(verbose && std::string(verbose) == "1");
    }
    // The command's status and what it printed.
    template <typename Command>
    int Run(Command command, std::string& output) {
        std::fflush(stdout);
        std::fflush(stderr);
        Check(::ftruncate(::fileno(capture_), 0) == 0, "the output file cannot be emptied");
        std::rewind(capture_);
        ::dup2(::fileno(capture_), 1);
        if (quiet_) ::dup2(null_, 2);
        const int status = command();
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(saved_out_, 1);
        ::dup2(saved_err_, 2);
        output.clear();
        std::rewind(capture_);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture_)) > 0;)
            output.append(buffer, n);
        return status;
    }

  private:
    std::FILE* capture_ = nullptr;
    int saved_out_ = -1;
    int saved_err_ = -1;
    int null_ = -1;
    bool quiet_ = true;
};

Caught& Commands() {
    static Caught* caught = new Caught();
    return *caught;
}

void Run(std::span<const uint8_t> data) {
    InputReader input(data);
    const uint8_t flags = input.Byte();
    std::string directory_file;
    if (flags & 2) directory_file = input.Bytes(input.Word());
    std::string archive;
    if (flags & 1) {
        archive.assign(kFirstEntryOffset, '\0');
        archive[4] = static_cast<char>(kFliFileMagic & 0xFF);
        archive[5] = static_cast<char>(kFliFileMagic >> 8);
    }
    archive += input.Rest();

    ClearScratchDirectory();
    WriteScratchFile(kArchiveName, archive);
    if (flags & 2) WriteScratchFile(kDirectoryFileName, directory_file);
    const std::string path = (ScratchDirectory() / kArchiveName).string();

    std::string output;
    int status = Commands().Run([&] { return RunCheckCommand({path}); }, output);
    Check(status >= 0 && status <= 2, "check ends with another status");
    if (status == 0) Check(output.find(": matches ") != std::string::npos, "check says nothing");

    status = Commands().Run([&] { return RunScanCommand({"--check", path}); }, output);
    Check(status >= 0 && status <= 2, "scan --check ends with another status");

    status = Commands().Run([&] { return RunScanCommand({path}); }, output);
    Check(status >= 0 && status <= 2, "scan ends with another status");
    if (status == 0) {
        const DirectoryFileResult read = ParseDirectoryFile(output);
        Check(read.Ok(), "the directory scan writes is not read back");
        for (int n = 1; n <= read.directory.Count(); ++n) {
            Check(RowMisfit(archive, read.directory, n).empty(),
                  "a row of the directory scan writes does not fit");
        }
    }
    std::vector<std::string> expected = {kArchiveName};
    if (flags & 2) expected.push_back(kDirectoryFileName);
    Check(ScratchFiles() == expected, "a command wrote a file");
    Check(ReadScratchFile(kArchiveName) == archive, "the archive changed");
}

}  // namespace
}  // namespace karvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    karvonel::fuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
