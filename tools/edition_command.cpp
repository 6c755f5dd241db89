// karvonel-tool html [--dir DIR] OUTDIR and karvonel-tool epub [--dir DIR] FILE.epub: the
// almanac of DIR (default: the current folder) as a static site and as an EPUB 3 book.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_file.h"
#include "archive/directory.h"
#include "archive/directory_choice.h"
#include "archive/reader.h"
#include "platform/codepage.h"
#include "platform/dos_files.h"
#include "platform/pc.h"
#include "tools/edition_command.h"
#include "tools/editions/editions.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

struct EditionArgs {
    std::string directory = ".";
    std::string out;
};

bool ParseArgs(const std::vector<std::string>& args, EditionArgs& parsed) {
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dir" || args[i] == "-C") {
            if (i + 1 >= args.size()) return false;
            parsed.directory = args[++i];
        } else if (args[i].rfind("--dir=", 0) == 0) {
            parsed.directory = args[i].substr(6);
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return false;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) return false;
    parsed.out = positional.front();
    return true;
}

// Opens DIR's archive as the other commands do: the editions only read it, so it is opened
// for reading under a shared lock (a read-only archive will do; a reader that writes into it
// keeps it to itself), and whatever is no almanac (a device, a folder, a file beyond any
// almanac's size) is refused before a byte of it is read. A message and false when it cannot.
bool OpenAlmanac(const char* command, Pc& pc, Archive& archive) {
    CheckedArchive file = OpenArchiveChecked(pc, kArchiveName, ArchiveUse::kReadOnly);
    if (!file.file) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command, file.reason.c_str());
        return false;
    }
    archive.file = std::move(*file.file);
    // The directory the reader would take for this archive.
    ArchiveChoice chosen =
        ChooseDirectoryFor(ResolveDosName(pc, kArchiveName).value_or(kArchiveName));
    for (const std::string& line : chosen.choice.lines) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command, line.c_str());
    }
    if (!chosen.error.empty()) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command, chosen.error.c_str());
        return false;
    }
    if (!chosen.choice.Usable()) return false;
    archive.directory = std::move(chosen.choice.directory);
    archive.transfer_buffer.assign(kTransferSize, 0);
    archive.entry_window.assign(kWindowSize, 0);
    return true;
}

}  // namespace

int RunEdition(const char* command, const char* output, const std::vector<std::string>& args,
               const EditionWriter& write) {
    EditionArgs parsed;
    if (!ParseArgs(args, parsed)) {
        std::fprintf(stderr, "usage: karvonel-tool %s [--dir DIR] %s\n", command, output);
        return 2;
    }
    auto machine = std::make_unique<Pc>();
    machine->current_directory = parsed.directory;
    Archive archive;
    try {
        if (!OpenAlmanac(command, *machine, archive)) return 1;
        const editions::Edition edition = editions::BuildEdition(archive);
        std::string error;
        if (!write(archive, edition, parsed.out, error)) {
            std::fprintf(stderr, "karvonel-tool %s: %s\n", command, error.c_str());
            return 1;
        }
    } catch (const IoError& failure) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                     CodePageToUtf8(IoErrorMessage(failure.dos_code)).c_str());
        return failure.dos_code;
    }
    return 0;
}

int RunHtmlCommand(const std::vector<std::string>& args) {
    return RunEdition("html", "OUTDIR", args,
                      [](Archive& archive, const editions::Edition& edition, const std::string& out,
                         std::string& error) {
                          return editions::WriteFiles(out, editions::HtmlEdition(archive, edition),
                                                      error);
                      });
}

int RunEpubCommand(const std::vector<std::string>& args) {
    return RunEdition("epub", "FILE.epub", args,
                      [](Archive& archive, const editions::Edition& edition, const std::string& out,
                         std::string& error) {
                          const std::string book = editions::EpubEdition(archive, edition);
                          std::ofstream file(out, std::ios::binary | std::ios::trunc);
                          file.write(book.data(), static_cast<std::streamsize>(book.size()));
                          file.close();
                          if (!file) error = "cannot write " + out;
                          return static_cast<bool>(file);
                      });
}

}  // namespace karvonel
