/*
 * Reads an archive and either works out its directory or, with --check, compares it with the
 * compiled one. A scan writes the directory text to standard output only when each row is settled;
 * problems and notes go to standard error, so redirected output holds nothing but the directory. A
 * comparison prints its findings on standard output instead. The status is 0 for success, 1 for an
 * incomplete scan or a directory that does not fit, and 2 for wrong arguments or an unreadable
 * archive.
 */
#include <cstdio>
#include <utility>

#include "archive/archive_file.h"
#include "archive/directory.h"
#include "archive/directory_file.h"
#include "archive/directory_scan.h"
#include "pc/codepage.h"
#include "pc/messages.h"
#include "tools/archive_check.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

const CommandUsage kUsage{
    "scan",
    {{"ARCHIVE", TrLater("write the archive's directory file")},
     {"--check ARCHIVE", TrLater("does the compiled directory describe it?")}}};

// One line per problem, then every row left open by name, so that nothing has to be
// worked out from a range.
void ReportProblems(const ScanResult& scan) {
    for (const ScanProblem& problem : scan.problems) {
        // A problem must hold at least one row, as front() and back() need one. Rows 4, 5 and 6
        // are shown as "rows 4 A to 6 C (3)", row 4 alone as "row 4 A".
        const int first = problem.rows.front(), last = problem.rows.back();
        const std::string rows =
            problem.rows.size() == 1
                ? Tr("row {1} {2}", {std::to_string(first), scan.directory[first].name})
                : Tr("rows {1} {2} to {3} {4} ({5})",
                     {std::to_string(first), scan.directory[first].name, std::to_string(last),
                      scan.directory[last].name, std::to_string(problem.rows.size())});
        std::fprintf(stderr, "scan: %s: %s\n", EscapeControls(rows).c_str(),
                     EscapeControls(problem.reason).c_str());
    }
    std::vector<int> open = scan.UnsettledRows();
    std::string names;
    for (int n : open) {
        // Each name brings its own leading space, so the list can follow the colon directly.
        names += ' ';
        names += EscapeControls(scan.directory[n].name);
    }
    std::fprintf(stderr, "scan: %s%s\nscan: %s\n",
                 Tr("{1} of {2} rows not settled:",
                    {std::to_string(open.size()), std::to_string(scan.directory.Count())})
                     .c_str(),
                 names.c_str(), Tr("no directory written"));
}

}  // namespace

int RunScanCommand(const std::vector<std::string>& args) {
    bool check = false;
    std::string path;
    for (const std::string& arg : args) {
        if (AsksForHelp(arg)) return ShowCommandHelp(kUsage);
        // --check may stand before or after the archive; a second path falls through to the error.
        if (arg == "--check") {
            check = true;
        } else if (path.empty() && !arg.empty() && arg[0] != '-') {
            path = arg;
        } else {
            return ArgumentError(kUsage, UnknownArgument(arg));
        }
    }
    if (path.empty()) return ArgumentError(kUsage, MissingArgument("ARCHIVE"));
    ArchiveBytes read = ReadArchiveFile(path);
    if (!read.ok()) {
        std::fprintf(stderr, "scan: %s\n", EscapeControls(read.reason).c_str());
        return 2;
    }
    const std::string archive = std::move(read.bytes);

    if (check) {
        DirectoryComparison comparison = CompareDirectory(archive, CompiledDirectory());
        // Notes are printed whatever the verdict and are left out of the number of differences
        // given at the end.
        for (const std::string& note : comparison.notes)
            std::printf("%s\n", Tr("note: {1}", {EscapeControls(note)}).c_str());
        for (const std::string& line : comparison.differences)
            std::printf("%s\n", EscapeControls(line).c_str());
        if (comparison.Describes()) {
            std::printf(
                "%s\n",
                Tr("{1}: the compiled directory describes it", {EscapeControls(path)}).c_str());
            return 0;
        }
        std::printf("%s\n",
                    Tr("{1}: the compiled directory does not describe it ({2} differences)",
                       {EscapeControls(path), std::to_string(comparison.differences.size())})
                        .c_str());
        return 1;
    }

    ScanResult scan = ScanArchive(archive);
    // Ends before anything is written to standard output, so a half-known directory cannot be
    // taken for a finished one.
    if (!scan.Complete()) {
        ReportProblems(scan);
        return 1;
    }
    // What the archive check still finds (links to missing pages and the like) does not make
    // a row doubtful; the owner should hear of it all the same.
    for (const std::string& problem : CheckArchive(archive, scan.directory)) {
        std::fprintf(stderr, "scan: %s\n", Tr("note: {1}", {EscapeControls(problem)}).c_str());
    }
    std::string text = DirectoryFileText(scan.directory);
    // Written by length rather than as a format, so a '%' in the text stays as it is.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace karvonel
