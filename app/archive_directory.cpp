#include "app/archive_directory.h"

#include <algorithm>

#include "app/fatal.h"
#include "archive/archive_file.h"
#include "archive/directory_choice.h"
#include "archive/untouched_copy.h"
#include "platform/dos_files.h"
#include "platform/host.h"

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

    archive.directory = std::move(choice.directory);
    archive.untouched.archive_path = path;
    archive.untouched.host = pc.host;
    archive.untouched.pending =
        !(choice.source == DirectorySource::kCompiled && IsDemoArchive(bytes, compiled));
}

}  // namespace karvonel
