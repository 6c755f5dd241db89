#include <cstdio>
#include <utility>

#include "archive/archive_file.h"
#include "archive/directory.h"
#include "archive/directory_file.h"
#include "archive/directory_scan.h"
#include "pc/codepage.h"
#include "tools/archive_check.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: karvonel-tool scan ARCHIVE          write the archive's directory file\n"
        "       karvonel-tool scan --check ARCHIVE  does the compiled directory describe it?\n");
    return 2;
}

// One line per problem, then every row left open by name, so that nothing has to be
// worked out from a range.
void ReportProblems(const ScanResult& scan) {
    for (const ScanProblem& problem : scan.problems) {
        std::string rows;
        if (problem.rows.size() == 1) {
            rows = "row " + std::to_string(problem.rows[0]) + " " +
                   scan.directory[problem.rows[0]].name;
        } else {
            rows = "rows " + std::to_string(problem.rows.front()) + " " +
                   scan.directory[problem.rows.front()].name + " to " +
                   std::to_string(problem.rows.back()) + " " +
                   scan.directory[problem.rows.back()].name + " (" +
                   std::to_string(problem.rows.size()) + ")";
        }
        std::fprintf(stderr, "scan: %s: %s\n", EscapeControls(rows).c_str(),
                     EscapeControls(problem.reason).c_str());
    }
    std::vector<int> open = scan.UnsettledRows();
    std::fprintf(stderr, "scan: %zu of %d rows not settled:", open.size(), scan.directory.Count());
    for (int n : open) std::fprintf(stderr, " %s", EscapeControls(scan.directory[n].name).c_str());
    std::fprintf(stderr, "\nscan: no directory written\n");
}

}  // namespace

int RunScanCommand(const std::vector<std::string>& args) {
    bool check = false;
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--check" && !check) {
            check = true;
        } else if (path.empty() && !arg.empty() && arg[0] != '-') {
            path = arg;
        } else {
            SayUnknownArgument("scan", arg);
            return Usage();
        }
    }
    if (path.empty()) return Usage();
    ArchiveBytes read = ReadArchiveFile(path);
    if (!read.ok()) {
        std::fprintf(stderr, "scan: %s\n", EscapeControls(read.reason).c_str());
        return 2;
    }
    const std::string archive = std::move(read.bytes);

    if (check) {
        DirectoryComparison comparison = CompareDirectory(archive, CompiledDirectory());
        for (const std::string& note : comparison.notes)
            std::printf("note: %s\n", EscapeControls(note).c_str());
        for (const std::string& line : comparison.differences)
            std::printf("%s\n", EscapeControls(line).c_str());
        if (comparison.Describes()) {
            std::printf("%s: the compiled directory describes it\n", EscapeControls(path).c_str());
            return 0;
        }
        std::printf("%s: the compiled directory does not describe it (%zu differences)\n",
                    EscapeControls(path).c_str(), comparison.differences.size());
        return 1;
    }

    ScanResult scan = ScanArchive(archive);
    if (!scan.Complete()) {
        ReportProblems(scan);
        return 1;
    }
    // What the archive check still finds (links to missing pages and the like) does not make
    // a row doubtful; the owner should hear of it all the same.
    for (const std::string& problem : CheckArchive(archive, scan.directory)) {
        std::fprintf(stderr, "scan: note: %s\n", EscapeControls(problem).c_str());
    }
    std::string text = DirectoryFileText(scan.directory);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace karvonel
