// karvonel-tool html [--dir DIR] OUTDIR, karvonel-tool epub [--dir DIR] [--title TITLE]
// [--author NAME] FILE.epub and karvonel-tool text [--dir DIR] OUTDIR: the almanac of DIR
// (default: the current folder) as a static site, as an EPUB 3 book and as its texts in UTF-8.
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
#include "tools/editions/editions.h"
#include "tools/editions/text_edition.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

struct EditionArgs {
    std::string directory = ".";
    std::string out;
    editions::BookOptions book;
};

// `--NAME VALUE` or `--NAME=VALUE` at args[i]: the value into `value`, i past it. False when
// args[i] is not that option; `bad` when the value is missing.
bool TakeOption(const std::vector<std::string>& args, size_t& i, const std::string& name,
                std::string& value, bool& bad) {
    if (args[i] == name) {
        if (i + 1 >= args.size()) {
            bad = true;
            return true;
        }
        value = args[++i];
        return true;
    }
    if (args[i].rfind(name + "=", 0) == 0) {
        value = args[i].substr(name.size() + 1);
        return true;
    }
    return false;
}

bool ParseArgs(const std::vector<std::string>& args, bool book, EditionArgs& parsed) {
    std::vector<std::string> positional;
    bool bad = false;
    for (size_t i = 0; i < args.size() && !bad; ++i) {
        if (args[i] == "-C") {
            if (i + 1 >= args.size()) return false;
            parsed.directory = args[++i];
        } else if (TakeOption(args, i, "--dir", parsed.directory, bad)) {
        } else if (book && TakeOption(args, i, "--title", parsed.book.title, bad)) {
        } else if (book && TakeOption(args, i, "--author", parsed.book.author, bad)) {
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return false;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (bad || positional.size() != 1) return false;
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

// Runs `run` (archive, arguments, error) on DIR's almanac, opened as OpenAlmanac opens it.
template <typename Run>
int RunOnAlmanac(const char* command, const char* usage, const std::vector<std::string>& args,
                 Run run) {
    EditionArgs parsed;
    if (!ParseArgs(args, std::string(command) == "epub", parsed)) {
        std::fprintf(stderr, "usage: karvonel-tool %s %s\n", command, usage);
        return 2;
    }
    auto machine = std::make_unique<Pc>();
    machine->current_directory = parsed.directory;
    Archive archive;
    try {
        if (!OpenAlmanac(command, *machine, archive)) return 1;
        std::string error;
        if (!run(archive, parsed, error)) {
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

}  // namespace

int RunHtmlCommand(const std::vector<std::string>& args) {
    return RunOnAlmanac("html", "[--dir DIR] OUTDIR", args,
                        [](Archive& archive, const EditionArgs& parsed, std::string& error) {
                            const editions::Edition edition = editions::BuildEdition(archive);
                            return editions::WriteFiles(
                                parsed.out, editions::HtmlEdition(archive, edition), error);
                        });
}

int RunEpubCommand(const std::vector<std::string>& args) {
    return RunOnAlmanac("epub", "[--dir DIR] [--title TITLE] [--author NAME] FILE.epub", args,
                        [](Archive& archive, const EditionArgs& parsed, std::string& error) {
                            const editions::Edition edition = editions::BuildEdition(archive);
                            const std::string book =
                                editions::EpubEdition(archive, edition, parsed.book);
                            const std::string& out = parsed.out;
                            std::ofstream file(out, std::ios::binary | std::ios::trunc);
                            file.write(book.data(), static_cast<std::streamsize>(book.size()));
                            file.close();
                            if (!file) error = "cannot write " + out;
                            return static_cast<bool>(file);
                        });
}

int RunTextCommand(const std::vector<std::string>& args) {
    return RunOnAlmanac("text", "[--dir DIR] OUTDIR", args,
                        [](Archive& archive, const EditionArgs& parsed, std::string& error) {
                            return editions::WriteTextEdition(
                                parsed.out, editions::TextEdition(archive), error);
                        });
}

}  // namespace karvonel
