// karvonel-tool page [-C DIR] NAME [PAGE] OUT.png: lays out one page of a text entry over
// the menu background, as the reader shows it, and writes the screen as a PNG. The page's
// links and pictures are listed on standard output.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_file.h"
#include "archive/directory.h"
#include "archive/directory_choice.h"
#include "archive/reader.h"
#include "gfx/pcx.h"
#include "gfx/screen.h"
#include "host/png_writer.h"
#include "pc/codepage.h"
#include "pc/display.h"
#include "pc/dos_files.h"
#include "pc/messages.h"
#include "pc/pc.h"
#include "tools/tool_commands.h"
#include "viewer/layout.h"
#include "viewer/session.h"

namespace karvonel {
namespace {

const CommandUsage kUsage{"page", {{"[-C DIR] NAME [PAGE] OUT.png"}}};

// Digits only, so a sign or a space is refused. Five characters at the most keep the value at
// 99999 or below, which cannot overflow 32 bits; the range is tested after that. "65535" and
// "00007" pass, "65536" and "000007" do not. `page` is written only on success.
bool ParsePage(const std::string& text, uint16_t& page) {
    if (text.empty() || text.size() > 5) return false;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value > 0xFFFF) return false;
    page = static_cast<uint16_t>(value);
    return true;
}

// Returns 0 with the PNG written, or 1 with a failure found here; an IoError passes through to
// RunPageCommand. The name comes by value because it is put in upper case below.
int ShowPage(const std::string& directory, std::string name, uint16_t page,
             const std::string& out) {
    // The PC carries a megabyte of video memory: on the heap, with no host (nothing waits
    // and nobody presses a key).
    auto machine = std::make_unique<Pc>();
    Pc& pc = *machine;
    // Set before the archive is opened: the calls that find the archive get only the machine and a
    // file name, so this is how DIR reaches them.
    pc.current_directory = directory;
    Session run(pc);
    CheckedArchive file = OpenArchiveChecked(pc, kArchiveName, ArchiveUse::kReadOnly);
    if (!file.file) {
        std::fprintf(stderr, "karvonel-tool page: %s\n", EscapeControls(file.reason).c_str());
        return 1;
    }
    // A reference into the session, not a copy: what is filled in here is what OpenEntry and
    // LayoutPage find through `run`.
    Archive& archive = run.archive;
    archive.file = std::move(*file.file);
    // The directory the reader would take for this archive.
    ArchiveChoice chosen =
        ChooseDirectoryFor(ResolveDosName(pc, kArchiveName).value_or(kArchiveName));
    // Printed ahead of the test below, so these lines appear whether or not the choice turns out
    // usable.
    for (const std::string& line : chosen.choice.lines) {
        std::fprintf(stderr, "karvonel-tool page: %s\n", EscapeControls(line).c_str());
    }
    if (!chosen.error.empty() || !chosen.choice.Usable()) return 1;
    archive.directory = std::move(chosen.choice.directory);
    // Both buffers get their full size, filled with zeros, before the archive is handed to the
    // calls that show the picture and open the entry.
    archive.transfer_buffer.assign(kTransferSize, 0);
    archive.entry_window.assign(kWindowSize, 0);

    // The background goes on the screen first, since the page is laid out over it.
    EnterGraphicsMode(pc, run.screen);
    ShowPicture(pc, run.screen, archive, "MENUKEP.PCX");
    TextColoursOn(pc, run.palette);

    UpperCaseName(name);
    PageState state;
    if (!OpenEntry(run, state, name, page)) {
        std::fprintf(stderr, "karvonel-tool page: %s\n",
                     Tr("the directory has no entry {1}", {EscapeControls(name)}).c_str());
        return 1;
    }
    // Comes before the listing and the PNG: the stop row is its result, and RenderDisplay has to
    // find the page already on the screen.
    uint8_t stop_row = LayoutPage(run, state);

    std::printf("page %s %s stop row %d next %s\n", EscapeControls(name).c_str(),
                PageCounterText(state.current_page, state.page_count).c_str(), stop_row,
                NextPageAllowed(archive, state) ? "yes" : "no");
    std::printf("header \"%s\"\n", CodePageToUtf8(state.header_text).c_str());
    // The link and picture tables count from 1, with `count` as the last valid index.
    for (int n = 1; n <= state.link_table.count; ++n) {
        const LinkRecord& link = state.link_table[n];
        std::printf("link %d %s:%u rows %d-%d columns %d-%d \"%s\"\n", n,
                    EscapeControls(link.target).c_str(), static_cast<unsigned>(link.target_page),
                    link.start_row, link.end_row, link.start_column, link.end_column,
                    CodePageToUtf8(link.visible_text).c_str());
    }
    for (int n = 1; n <= state.picture_table.count; ++n) {
        const PictureRecord& picture = state.picture_table[n];
        std::printf("picture %d %s at %u,%u\n", n, EscapeControls(picture.name).c_str(),
                    static_cast<unsigned>(picture.x), static_cast<unsigned>(picture.y));
    }

    // Written last, so when it fails the listing is already on standard output and only the
    // status, 1, and the error line tell of it.
    if (!WritePng(RenderDisplay(pc), out)) {
        std::fprintf(stderr, "karvonel-tool page: %s\n",
                     Tr("cannot write {1}", {EscapeControls(out)}).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// NAME is the first positional argument and OUT.png the last; PAGE exists only when there are
// three. "START a.png" gives page 0, "START 3 a.png" gives page 3.
int RunPageCommand(const std::vector<std::string>& args) {
    std::string directory = ".";
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (AsksForHelp(args[i])) return ShowCommandHelp(kUsage);
        if (args[i] == "-C") {
            if (i + 1 >= args.size()) return ArgumentError(kUsage, MissingValue("-C", "DIR"));
            // The value is taken as it stands, even if it begins with '-', and the index moves
            // past it so that it is not read again as an argument.
            directory = args[++i];
        } else if (IsOption(args[i]) || positional.size() == 3) {
            return ArgumentError(kUsage, UnknownArgument(args[i]));
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 2)
        return ArgumentError(kUsage, MissingArgument(positional.empty() ? "NAME" : "OUT.png"));
    uint16_t page = 0;
    if (positional.size() == 3 && !ParsePage(positional[1], page))
        return ArgumentError(kUsage, NotInRange("PAGE", 0, 0xFFFF, positional[1]));
    // An IoError's DOS code becomes the exit status, and its message is turned from the code page
    // into UTF-8 for the terminal. Other exceptions go on to the caller.
    try {
        return ShowPage(directory, positional.front(), page, positional.back());
    } catch (const IoError& failure) {
        std::fprintf(stderr, "karvonel-tool page: %s\n",
                     CodePageToUtf8(IoErrorMessage(failure.dos_code)).c_str());
        return failure.dos_code;
    }
}

}  // namespace karvonel
