// karvonel-tool html [--dir DIR] [--force] OUTDIR and karvonel-tool epub [--dir DIR] [--force]
// FILE.epub: the almanac of DIR (default: the current folder) as a static site and as an
// EPUB 3 book.
#include <cstdio>
#include <filesystem>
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
#include "tools/editions/edition_date.h"
#include "tools/editions/edition_output.h"
#include "tools/editions/editions.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

struct EditionArgs {
    std::string directory = ".";
    std::string out;
    // Make an edition of the rows that fit when the directory in use does not fit them all.
    bool force = false;
};

bool ParseArgs(const std::vector<std::string>& args, EditionArgs& parsed) {
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dir" || args[i] == "-C") {
            if (i + 1 >= args.size()) return false;
            parsed.directory = args[++i];
        } else if (args[i].rfind("--dir=", 0) == 0) {
            parsed.directory = args[i].substr(6);
        } else if (args[i] == "--force") {
            parsed.force = true;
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
// almanac's size, one that no directory describes) is refused before a byte of it is read.
// `misfits` gets the rows of the directory in use that do not fit the archive's bytes. A
// message and false when it cannot.
bool OpenAlmanac(const char* command, Pc& pc, Archive& archive, std::vector<int>& misfits) {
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
    misfits = std::move(chosen.choice.rows);
    archive.transfer_buffer.assign(kTransferSize, 0);
    archive.entry_window.assign(kWindowSize, 0);
    return true;
}

// Writes the edition; the notes and the error go to the terminal.
using Writer = editions::OutputResult (*)(Archive& archive, const editions::Edition& edition,
                                          const std::string& out);

int RunEdition(const char* command, const std::vector<std::string>& args, Writer write) {
    const bool html = std::string(command) == "html";
    EditionArgs parsed;
    if (!ParseArgs(args, parsed)) {
        std::fprintf(stderr, "usage: karvonel-tool %s [--dir DIR] [--force] %s\n", command,
                     html ? "OUTDIR" : "FILE.epub");
        return 2;
    }
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "karvonel-tool %s: %s; nothing written\n", command, why.c_str());
        return 1;
    };
    // A date that cannot be the one asked for is no reason to make another one up.
    const editions::EditionDate date = editions::EditionDateNow();
    if (!date.error.empty()) return refuse(date.error);
    // Where the edition goes, looked at before the almanac is read (and again when written).
    const std::string target =
        html ? editions::SiteTargetProblem(parsed.out) : editions::BookTargetProblem(parsed.out);
    if (!target.empty()) return refuse(target);

    auto machine = std::make_unique<Pc>();
    machine->current_directory = parsed.directory;
    Archive archive;
    try {
        std::vector<int> misfits;
        if (!OpenAlmanac(command, *machine, archive, misfits)) return 1;
        // Rows that do not fit would be read as whatever bytes lie where they point (a row
        // of 8 MB makes a page of all the entries behind it): they are left out, and only
        // when asked for.
        if (!misfits.empty() && !parsed.force) {
            return refuse(std::to_string(misfits.size()) +
                          " rows of the directory in use do not fit the archive (named above); "
                          "--force makes an edition of the rows that fit");
        }
        if (!misfits.empty()) {
            std::fprintf(stderr,
                         "karvonel-tool %s: --force: the %zu rows that do not fit are left "
                         "out: %s\n",
                         command, misfits.size(), RowList(archive.directory, misfits).c_str());
        }
        const editions::Edition edition = editions::BuildEdition(archive, misfits);
        const editions::OutputResult written = write(archive, edition, parsed.out);
        for (const std::string& note : written.notes) {
            std::fprintf(stderr, "karvonel-tool %s: %s\n", command, note.c_str());
        }
        if (!written.ok) return refuse(written.error);
    } catch (const IoError& failure) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                     CodePageToUtf8(IoErrorMessage(failure.dos_code)).c_str());
        return failure.dos_code;
    }
    return 0;
}

}  // namespace

int RunHtmlCommand(const std::vector<std::string>& args) {
    return RunEdition(
        "html", args,
        [](Archive& archive, const editions::Edition& edition, const std::string& out) {
            return editions::WriteSite(out, editions::HtmlEdition(archive, edition));
        });
}

int RunEpubCommand(const std::vector<std::string>& args) {
    return RunEdition(
        "epub", args,
        [](Archive& archive, const editions::Edition& edition, const std::string& out) {
            return editions::WriteBook(out, editions::EpubEdition(archive, edition));
        });
}

}  // namespace karvonel
