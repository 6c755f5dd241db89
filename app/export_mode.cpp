#include "app/export_mode.h"

#include <string>

#include "archive/directory.h"
#include "archive/entries.h"
#include "archive/export.h"
#include "pc/codepage.h"

namespace karvonel {

void RunExportMode(Pc& pc, Console& console, Archive& archive, std::string_view banner) {
    // The window is never opened in this mode; the lines must still reach the terminal.
    console.echo_to_terminal = true;
    ConsoleWrite(pc, console, banner);
    ConsoleNewLine(pc, console);
    ConsoleNewLine(pc, console);
    ConsoleWrite(pc, console, Utf8ToCodePage(" A cikkek kimentése folyamatban.... "));
    ConsoleNewLine(pc, console);
    for (int n = 1; n <= archive.directory.Count(); ++n) {
        const std::string& name = archive.directory[n].name;
        if (EntryExtension(name) == "TXT" && name != kBookmarksEntry) {
            ExportArticle(pc, archive, name);
        }
    }
}

}  // namespace karvonel
