// karvonel-tool: the reader's companion for tests and maintenance.
#include <iostream>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "tools/tool_commands.h"

#ifndef KARVONEL_VERSION
#define KARVONEL_VERSION "0"
#endif

namespace {

void Usage(std::ostream& out) {
    out << "usage: karvonel-tool COMMAND [ARGS]\n"
           "       karvonel-tool --help | -h | --version\n"
           "  ls                      print the compiled directory\n"
           "  replay SCRIPT [-C DIR] [--trace FILE] [--no-mouse] [--no-vesa]\n"
           "         [--heap BYTES] [--granularity KB] [-- ARGS...]\n"
           "                          run the reader headless from a script\n"
           "  demo DIR                write the demo almanac DIR/KARVONEL.DAT\n"
           "  check [FILE]            check an archive against the compiled directory\n"
           "  boss SCRIPT [--snap OUT.png] [--textscreen OUT.txt]\n"
           "                          show the boss screen headless from a script\n"
           "  page [-C DIR] NAME [PAGE] OUT.png\n"
           "                          lay out one page over the menu background as a PNG\n"
           "  intro [FILE]            play the intro of FILE (default KARVONEL.DAT) headless\n"
           "  scan [--check] ARCHIVE  read the directory and key out of an archive\n"
           "  icon SIZE OUT.png       the program's icon, SIZE x SIZE pixels\n"
           "  html [--dir DIR] OUTDIR the almanac as a static site (index.html, search.html)\n"
           "  epub [--dir DIR] FILE.epub\n"
           "                          the almanac as an EPUB 3 book\n";
}

}  // namespace

int main(int argc, char** argv) {
    karvonel::StartMessages("karvonel");
    if (argc < 2) {
        Usage(std::cerr);
        return 2;
    }
    std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        Usage(std::cout);
        return 0;
    }
    if (command == "--version") {
        std::cout << "karvonel-tool " KARVONEL_VERSION "\n";
        return 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "ls") return karvonel::RunLsCommand(args);
    if (command == "replay") return karvonel::RunReplayCommand(args);
    if (command == "demo") return karvonel::RunDemoCommand(args);
    if (command == "check") return karvonel::RunCheckCommand(args);
    if (command == "boss") return karvonel::RunBossCommand(args);
    if (command == "page") return karvonel::RunPageCommand(args);
    if (command == "intro") return karvonel::RunIntroCommand(args);
    if (command == "scan") return karvonel::RunScanCommand(args);
    if (command == "icon") return karvonel::RunIconCommand(args);
    if (command == "html") return karvonel::RunHtmlCommand(args);
    if (command == "epub") return karvonel::RunEpubCommand(args);
    std::cerr << "karvonel-tool: unknown " << (command[0] == '-' ? "option " : "command ")
              << command << "\n";
    Usage(std::cerr);
    return 2;
}
