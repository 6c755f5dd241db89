#include "app/archive_directory.h"

#include <algorithm>

#include "app/fatal.h"
#include "archive/archive_file.h"
#include "archive/directory_choice.h"
#include "archive/untouched_copy.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/messages.h"
#include "pc/replace_file.h"

namespace karvonel {

namespace {

// The intro's header with its magic number: what the reader's validation asks of the file.
bool HasIntroHeader(std::string_view bytes) {
    return bytes.size() >= 128 && static_cast<uint8_t>(bytes[4]) == 0x11 &&
           static_cast<uint8_t>(bytes[5]) == 0xAF;
}

}  // namespace

void TakeArchiveDirectory(Session& run, bool export_mode) {
    Pc& pc = run.pc;
    Archive& archive = run.archive;
    // The entries end 7.5 MB in; behind them lies only what searches wrote. A file far larger
    // than that is read no further than the choice can need.
    std::string bytes(static_cast<size_t>(std::min(archive.file.Length(), kMaxArchiveBytes)), '\0');
    archive.file.Seek(0);
    bytes.resize(archive.file.Read(bytes.data(), bytes.size()));

    std::filesystem::path path = ResolveDosName(pc, kArchiveName).value_or(kArchiveName);
    const std::string name = path.filename().string();
    DirectoryFileFound file = FindDirectoryFile(pc.current_directory);
    const Directory compiled = CompiledDirectory();
    DirectoryChoice choice;
    if (file.error.empty()) {
        choice = ChooseDirectory(bytes, name, file.text, file.name, compiled);
    } else {
        choice.lines.push_back(file.error);
    }
    // A file that holds no entries is no almanac. The reader's validation looks at its first
    // bytes and the memory first and gives its own reason when it refuses; the refusal here
    // comes right after it, still before anything is written.
    if (choice.no_almanac && !export_mode) {
        run.not_an_almanac = choice.lines.front();
        return;
    }
    if (!choice.Usable()) {
        // The details first, the reason last, where the eye falls.
        for (size_t i = 1; i < choice.lines.size(); ++i) TerminalNoteLine(pc.host, choice.lines[i]);
        FatalError(pc, run.console, fatal::kBadArchive,
                   choice.lines.empty() ? "" : choice.lines.front());
    }
    // A file without even the intro's header gets no word about its rows from here: the
    // reader's validation refuses it with a reason of its own. Export mode does not validate.
    const bool validation_reports = !export_mode && !HasIntroHeader(bytes);
    if (!(choice.source == DirectorySource::kDamaged && validation_reports)) {
        for (const std::string& line : choice.lines) TerminalNoteLine(pc.host, line);
    }

    const bool misfit_file = choice.source == DirectorySource::kFile && !choice.rows.empty();
    archive.directory = std::move(choice.directory);
    archive.untouched.archive_path = path;
    archive.untouched.host = pc.host;
    archive.untouched.pending =
        !archive.unwritten &&
        !(choice.source == DirectorySource::kCompiled && IsDemoArchive(bytes, compiled));
    // The generated pages and the cut at the end go where the directory says: a directory
    // file that does not fit the bytes would have them land on the almanac's own entries.
    if (misfit_file && !archive.unwritten) {
        KeepArchiveUnwritten(archive,
                             Tr("{1} is not written while rows of {2} do not fit it: it is read "
                                "as it is",
                                {name, file.name}));
    }
    // An owner's archive is written only with its untouched copy beside it, or where that
    // copy can still be made.
    if (archive.untouched.pending) {
        UntouchedCopyFound copy = FindUntouchedCopy(path, bytes, archive.directory);
        // A whole copy stays pending: the first write says that it is there already.
        if (!copy.whole && !copy.absent) {
            KeepArchiveUnwritten(
                archive, Tr("{1}: {2} is not written, it is read as it is", {copy.problem, name}));
        } else if (copy.absent && !FolderWritable(path.parent_path())) {
            KeepArchiveUnwritten(archive,
                                 Tr("its folder cannot be written, so no untouched copy {1} can "
                                    "be kept: {2} is not written, it is read as it is",
                                    {name + kUntouchedSuffix, name}));
        }
    }
}

}  // namespace karvonel
