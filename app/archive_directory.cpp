#include "app/archive_directory.h"

#include <algorithm>

#include "app/fatal.h"
#include "archive/directory_choice.h"
#include "archive/untouched_copy.h"
#include "platform/dos_files.h"
#include "platform/host.h"

namespace karvonel {

void TakeArchiveDirectory(Session& run) {
    Pc& pc = run.pc;
    Archive& archive = run.archive;
    // The entries end 7.5 MB in; behind them lies only what searches wrote. A file far larger
    // than that is read no further than the choice can need.
    std::string bytes(static_cast<size_t>(std::min(archive.file.Length(), kMaxArchiveRead)), '\0');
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
    for (const std::string& line : choice.lines) TerminalNoteLine(pc.host, line);
    if (!choice.Usable()) FatalError(pc, run.console, fatal::kBadArchive);

    archive.directory = std::move(choice.directory);
    archive.untouched.archive_path = path;
    archive.untouched.host = pc.host;
    archive.untouched.pending =
        !(choice.source == DirectorySource::kCompiled && IsDemoArchive(bytes, compiled));
}

}  // namespace karvonel
