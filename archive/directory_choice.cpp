/*
 * Settles on one directory for an archive already in memory, and finds the directory file that
 * takes precedence over the other sources. ChooseDirectoryFor reads the archive, looks for that
 * file beside it and hands both to ChooseDirectory, which returns at the first source that
 * settles. Once a directory file is present there is no falling back to the compiled directory or
 * to a scan, even if the file does not parse. A choice that ChooseDirectory leaves at kNone
 * carries the reason in its lines.
 */
#include "archive/directory_choice.h"
#include "pc/messages.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "archive/archive_file.h"
#include "archive/directory_file.h"
#include "archive/directory_scan.h"

namespace karvonel {
namespace {

// A directory file is a few kilobytes; anything much larger is not one.
constexpr uintmax_t kMaxDirectoryFileSize = 1 << 20;

std::string Hex(uint8_t value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "0x%02X", value);
    return digits;
}

// Changes ASCII letters only, whatever the locale, so the other bytes of a UTF-8 file name stay as
// they are.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// The rows of `directory` that do not fit the archive's bytes, with why.
void CollectMisfits(std::string_view archive, const Directory& directory, std::vector<int>& rows,
                    std::vector<std::string>& why) {
    // An empty misfit means that the row fits. `rows` and `why` grow together, so the same index
    // in both speaks of the same row.
    for (int n = 1; n <= directory.Count(); ++n) {
        std::string misfit = RowMisfit(archive, directory, n);
        if (misfit.empty()) continue;
        rows.push_back(n);
        why.push_back(Tr("row {1} {2}: {3}", {std::to_string(n), directory[n].name, misfit}));
    }
}

// The refusal of a file that ends before the first entry of `directory`; false when it holds
// entries.
bool RefuseNoAlmanac(std::string_view archive, const std::string& archive_text,
                     const Directory& directory, const std::string& described_by,
                     DirectoryChoice& choice) {
    // With the first entry at byte 1222587, an archive of 1222587 bytes is refused and one of
    // 1222588 goes on. A directory without rows gives 0, which refuses only an empty archive.
    const size_t entries_from =
        directory.Count() >= 1 ? static_cast<size_t>(std::max(directory[1].offset, 0)) : 0;
    if (archive.size() > entries_from) return false;
    // Starts afresh, so the source is kNone and no earlier line or row is left in the refusal.
    choice = DirectoryChoice{};
    choice.no_almanac = true;
    choice.lines.push_back(
        Tr("{1} is no almanac: it is {2} bytes long and holds none of the "
           "almanac's entries (they begin at byte {3} {4})",
           {archive_text, std::to_string(archive.size()), std::to_string(entries_from),
            described_by}));
    return true;
}

}  // namespace

std::string RowList(const Directory& names, const std::vector<int>& rows) {
    std::string out;
    for (int n : rows) {
        if (!out.empty()) out += ", ";
        out += std::to_string(n);
        // A number outside the directory is listed without a name, since indexing with it would
        // read past the records.
        if (n >= 1 && n <= names.Count()) out += " " + names[n].name;
    }
    return out;
}

DirectoryChoice ChooseDirectory(std::string_view archive, std::string_view archive_name,
                                const std::optional<std::string>& directory_file,
                                std::string_view directory_file_name, const Directory& compiled) {
    DirectoryChoice choice;
    const std::string archive_text(archive_name);
    if (directory_file) {
        const std::string file_name(directory_file_name);
        DirectoryFileResult parsed = ParseDirectoryFile(*directory_file);
        // A file that does not parse is not passed over: the source stays kNone until the owner
        // corrects or removes the file.
        if (!parsed.Ok()) {
            choice.lines.push_back(
                Tr("{1} {2}; correct or remove it (karvonel-tool scan {3} writes a new one)",
                   {file_name, parsed.error, archive_text}));
            return choice;
        }
        if (RefuseNoAlmanac(archive, archive_text, parsed.directory, Tr("by {1}", {file_name}),
                            choice)) {
            return choice;
        }
        choice.source = DirectorySource::kFile;
        // `parsed.directory` is spent after this move, so everything below reads
        // `choice.directory`.
        choice.directory = std::move(parsed.directory);
        choice.lines.push_back(
            Tr("the directory of {1} is in use (key {2})", {file_name, Hex(choice.directory.key)}));
        std::vector<std::string> why;
        CollectMisfits(archive, choice.directory, choice.rows, why);
        // Misfits are reported but do not reject the file; its directory stays in use.
        if (!choice.rows.empty()) {
            choice.lines.push_back(Tr("{1} rows of {2} do not fit {3}: {4}",
                                      {std::to_string(choice.rows.size()), file_name, archive_text,
                                       RowList(choice.directory, choice.rows)}));
            for (const std::string& line : why) choice.lines.push_back(line);
        }
        return choice;
    }

    // Empty, or cut before its first entry: nothing in it can be read as an almanac, and a
    // run on it would write its pages into a file that holds none.
    if (RefuseNoAlmanac(archive, archive_text, compiled,
                        Tr("in the compiled directory, and there is no {1}", {kDirectoryFileName}),
                        choice)) {
        return choice;
    }
    // The scan is needed even when the compiled directory turns out to fit, because the comparison
    // takes its result as input.
    const ScanResult scan = ScanArchive(archive);
    DirectoryComparison comparison = CompareDirectory(archive, compiled, scan);
    if (comparison.Describes()) {
        choice.source = DirectorySource::kCompiled;
        choice.directory = compiled;
        return choice;
    }
    // Stands before the test for damage, so a directory that the archive settles completely wins
    // even if the compiled key reads the texts too.
    if (scan.Complete()) {
        choice.source = DirectorySource::kRecovered;
        choice.directory = scan.directory;
        choice.lines.push_back(
            Tr("the compiled directory does not describe {1}; the directory and key read out of "
               "it are in use (key {2}; karvonel-tool scan {1} > KARVONEL.DIR keeps them)",
               {archive_text, Hex(scan.directory.key)}));
        return choice;
    }
    // Not the scan's key: one fixed text that some other key happens to read (a title with
    // "ho" in it reads as CR LF under one key) must not outweigh the texts the compiled key
    // reads in a damaged copy.
    const bool compiled_key_reads = KeyReadsTexts(archive, compiled.key);
    if (compiled_key_reads) {
        choice.source = DirectorySource::kDamaged;
        choice.directory = compiled;
        // These rows are only listed; the compiled directory is used whole, and the choice counts
        // as usable.
        choice.rows = comparison.rows;
        choice.lines.push_back(
            Tr("{1} is damaged: {2} rows do not fit the compiled directory, which is in use: {3}",
               {archive_text, std::to_string(choice.rows.size()), RowList(compiled, choice.rows)}));
        return choice;
    }
    // `choice.directory` stays empty here, so the row numbers get their names from the scan's
    // directory.
    choice.rows = scan.UnsettledRows();
    choice.lines.push_back(
        Tr("no directory describes {1}: the compiled one does not (its key {2} does not read the "
           "texts), there is no KARVONEL.DIR, and the archive leaves {3} rows open: {4}",
           {archive_text, Hex(compiled.key), std::to_string(choice.rows.size()),
            RowList(scan.directory, choice.rows)}));
    for (const ScanProblem& problem : scan.problems) {
        // Only the ends of a problem's rows are named: 12, 13 and 14 appear as rows 12 to 14. Each
        // problem must hold at least one row for front() and back() to be valid.
        const std::string first = std::to_string(problem.rows.front());
        std::string rows =
            problem.rows.size() == 1
                ? Tr("row {1} {2}", {first, scan.directory[problem.rows.front()].name})
                : Tr("rows {1} {2} to {3} {4}", {first, scan.directory[problem.rows.front()].name,
                                                 std::to_string(problem.rows.back()),
                                                 scan.directory[problem.rows.back()].name});
        choice.lines.push_back(rows + ": " + problem.reason);
    }
    return choice;
}

// Has three outcomes: nothing set when there is no such file, `error` when there is one that
// cannot be used, and `text` when it was read. The name is filled in for the last two, in the
// spelling found on disk.
DirectoryFileFound FindDirectoryFile(const std::filesystem::path& folder) {
    DirectoryFileFound found;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = folder / kDirectoryFileName;
    // The exact spelling wins. Only when it is absent is the folder searched without regard to
    // case, and then the first match is taken, in whatever order the system lists the files.
    if (!fs::exists(path, ec)) {
        path.clear();
        const std::string wanted = Lower(kDirectoryFileName);
        // The error_code forms do not throw: a folder that cannot be listed ends the loop and
        // counts as holding no directory file.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (Lower(it->path().filename().string()) == wanted) {
                path = it->path();
                break;
            }
        }
        if (path.empty()) return found;
    }
    found.name = path.filename().string();
    if (!fs::is_regular_file(path, ec)) {
        found.error = Tr("{1} is not a file", {found.name});
        return found;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxDirectoryFileSize) {
        found.error = Tr("{1} is too large to be a directory file", {found.name});
        return found;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // A read that comes up short fails, so a file cut since its size was taken gives an error and
    // not a text padded with zero bytes. An empty file reads successfully and still counts as a
    // directory file, with an empty text.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        found.error = Tr("{1} cannot be read", {found.name});
        return found;
    }
    found.text = std::move(text);
    return found;
}

ArchiveChoice ChooseDirectoryFor(const std::filesystem::path& archive_path) {
    ArchiveChoice result;
    ArchiveBytes read = ReadArchiveFile(archive_path);
    if (!read.ok()) {
        result.error = read.reason;
        return result;
    }
    std::filesystem::path folder = archive_path.parent_path();
    // A bare file name has an empty parent path, which stands for the current directory.
    if (folder.empty()) folder = ".";
    DirectoryFileFound file = FindDirectoryFile(folder);
    if (!file.error.empty()) {
        // This goes into the choice's lines, because `error` speaks only of the archive. A caller
        // therefore has to check both `error` and whether the choice is usable; the bytes stay
        // empty in either case.
        result.choice.lines.push_back(file.error);
        return result;
    }
    result.bytes = std::move(read.bytes);
    result.choice = ChooseDirectory(result.bytes, archive_path.filename().string(), file.text,
                                    file.name, CompiledDirectory());
    return result;
}

}  // namespace karvonel
