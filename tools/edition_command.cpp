// karvonel-tool html [--dir DIR] [--force] OUTDIR, karvonel-tool epub [--dir DIR] [--force]
// [--title TITLE] [--author NAME] FILE.epub and karvonel-tool text [--dir DIR] [--force]
// OUTDIR: the almanac of DIR (default: the current folder) as a static site, as an EPUB 3 book
// and as its texts in UTF-8.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_file.h"
#include "archive/directory.h"
#include "archive/directory_choice.h"
#include "archive/reader.h"
#include "pc/codepage.h"
#include "pc/dos_files.h"
#include "pc/messages.h"
#include "pc/pc.h"
#include "tools/edition_command.h"
#include "tools/editions/edition_date.h"
#include "tools/editions/edition_output.h"
#include "tools/editions/editions.h"
#include "tools/editions/text_edition.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

struct EditionArgs {
    std::string directory = ".";
    std::string out;
    editions::BookOptions book;
    // Make an edition of the rows that fit when the directory in use does not fit them all.
    bool force = false;
};

// `NAME VALUE` or `NAME=VALUE` at args[i]: the value into `value`, i past it. False when
// args[i] is not that option; `missing` set when the value is not there.
bool TakeOption(const std::vector<std::string>& args, size_t& i, const std::string& name,
                std::string& value, std::string& missing, const char* value_name) {
    if (args[i] == name) {
        if (i + 1 >= args.size()) {
            missing = MissingValue(name, value_name);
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

enum class Parsed { kRun, kHelp, kWrong };

// The arguments into `parsed`; kWrong with what is wrong in `problem`. `out` names the one
// argument as the usage does (OUTDIR, FILE.epub).
Parsed ParseArgs(const std::vector<std::string>& args, bool book, const char* out,
                 EditionArgs& parsed, std::string& problem) {
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size() && problem.empty(); ++i) {
        if (AsksForHelp(args[i])) return Parsed::kHelp;
        if (TakeOption(args, i, "-C", parsed.directory, problem, "DIR")) {
        } else if (TakeOption(args, i, "--dir", parsed.directory, problem, "DIR")) {
        } else if (book && TakeOption(args, i, "--title", parsed.book.title, problem, "TITLE")) {
        } else if (book && TakeOption(args, i, "--author", parsed.book.author, problem, "NAME")) {
        } else if (args[i] == "--force") {
            parsed.force = true;
        } else if (IsOption(args[i]) || !positional.empty()) {
            problem = UnknownArgument(args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (problem.empty() && positional.empty()) problem = MissingArgument(out);
    if (!problem.empty()) return Parsed::kWrong;
    parsed.out = positional.front();
    return Parsed::kRun;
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
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                     EscapeControls(file.reason).c_str());
        return false;
    }
    archive.file = std::move(*file.file);
    // The directory the reader would take for this archive.
    ArchiveChoice chosen =
        ChooseDirectoryFor(ResolveDosName(pc, kArchiveName).value_or(kArchiveName));
    for (const std::string& line : chosen.choice.lines) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command, EscapeControls(line).c_str());
    }
    if (!chosen.error.empty()) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                     EscapeControls(chosen.error).c_str());
        return false;
    }
    if (!chosen.choice.Usable()) return false;
    archive.directory = std::move(chosen.choice.directory);
    misfits = std::move(chosen.choice.rows);
    archive.transfer_buffer.assign(kTransferSize, 0);
    archive.entry_window.assign(kWindowSize, 0);
    return true;
}

// Writes the edition (the almanac's model is built only for the editions that lay out its
// pages); the notes and the error go to the terminal.
enum class Kind { kSite, kBook, kTexts };
template <typename Write>
int RunEdition(const char* command, Kind kind, const char* arguments, const char* out,
               const std::vector<std::string>& args, Write write) {
    const CommandUsage usage{command, {{arguments}}};
    EditionArgs parsed;
    std::string problem;
    switch (ParseArgs(args, kind == Kind::kBook, out, parsed, problem)) {
        case Parsed::kHelp: return ShowCommandHelp(usage);
        case Parsed::kWrong: return ArgumentError(usage, problem);
        case Parsed::kRun: break;
    }
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                     Tr("{1}; nothing written", {EscapeControls(why)}).c_str());
        return 1;
    };
    // A date that cannot be the one asked for is no reason to make another one up.
    const editions::EditionDate date = editions::EditionDateNow();
    if (!date.error.empty()) return refuse(date.error);
    // Where the edition goes, looked at before the almanac is read (and again when written).
    const std::string target = kind == Kind::kSite   ? editions::SiteTargetProblem(parsed.out)
                               : kind == Kind::kBook ? editions::BookTargetProblem(parsed.out)
                                                     : editions::TextsTargetProblem(parsed.out);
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
            return refuse(
                Tr("{1} rows of the directory in use do not fit the archive (named "
                   "above); --force makes an edition of the rows that fit",
                   {std::to_string(misfits.size())}));
        }
        if (!misfits.empty()) {
            std::fprintf(stderr, "karvonel-tool %s: %s\n", command,
                         Tr("--force: the {1} rows that do not fit are left out: {2}",
                            {std::to_string(misfits.size()), RowList(archive.directory, misfits)})
                             .c_str());
        }
        const editions::OutputResult written = write(archive, misfits, parsed);
        for (const std::string& note : written.notes) {
            std::fprintf(stderr, "karvonel-tool %s: %s\n", command, EscapeControls(note).c_str());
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

int RunFileEdition(const char* command, const char* arguments, const char* out,
                   const std::vector<std::string>& args, const FileEditionWriter& write) {
    return RunEdition(
        command, Kind::kBook, arguments, out, args,
        [&](Archive& archive, const std::vector<int>& misfits, const EditionArgs& parsed) {
            const editions::Edition edition = editions::BuildEdition(archive, misfits);
            return write(archive, edition, parsed.book, parsed.out);
        });
}

int RunHtmlCommand(const std::vector<std::string>& args) {
    return RunEdition(
        "html", Kind::kSite, "[--dir DIR] [--force] OUTDIR", "OUTDIR", args,
        [](Archive& archive, const std::vector<int>& misfits, const EditionArgs& parsed) {
            const editions::Edition edition = editions::BuildEdition(archive, misfits);
            return editions::WriteSite(parsed.out, editions::HtmlEdition(archive, edition));
        });
}

int RunEpubCommand(const std::vector<std::string>& args) {
    return RunEdition(
        "epub", Kind::kBook, "[--dir DIR] [--force] [--title TITLE] [--author NAME] FILE.epub",
        "FILE.epub", args,
        [](Archive& archive, const std::vector<int>& misfits, const EditionArgs& parsed) {
            const editions::Edition edition = editions::BuildEdition(archive, misfits);
            return editions::WriteBook(parsed.out,
                                       editions::EpubEdition(archive, edition, parsed.book));
        });
}

int RunTextCommand(const std::vector<std::string>& args) {
    return RunEdition(
        "text", Kind::kTexts, "[--dir DIR] [--force] OUTDIR", "OUTDIR", args,
        [](Archive& archive, const std::vector<int>& misfits, const EditionArgs& parsed) {
            editions::OutputResult written;
            written.ok = editions::WriteTextEdition(
                parsed.out, editions::TextEdition(archive, misfits), written.error);
            return written;
        });
}

}  // namespace karvonel
