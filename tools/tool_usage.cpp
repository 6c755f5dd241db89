/*
 * Words and lays out what the commands say about their own use: the tool's usage, the usage of one
 * command, and the problems with its arguments. The small message functions only build text;
 * ArgumentError joins such a text to the command's usage, prints both and gives the status to
 * return. Widths of translated words are counted in characters, so that columns line up in any
 * language whose letters take one column each.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "pc/codepage.h"
#include "pc/messages.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

// The columns a text takes on a terminal: one for each character of its UTF-8.
size_t Columns(std::string_view text) {
    size_t columns = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: "á" is two bytes but
    // one column.
    for (char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

// Each line of `text` after the first indented to `indent` columns.
std::string Indented(const std::string& text, size_t indent) {
    std::string out;
    for (char c : text) {
        out += c;
        // A line break at the very end would leave trailing spaces, so callers add the last one
        // afterwards.
        if (c == '\n') out.append(indent, ' ');
    }
    return out;
}

// The commands of the usage: the arguments (a line break goes on under the command), and
// what the command does, in the column beside them or under them when they are wider.
struct CommandRow {
    const char* synopsis;
    const char* what;
};
constexpr CommandRow kCommands[] = {
    {"ls", TrLater("print the compiled directory")},
    {"replay SCRIPT [-C DIR] [--trace FILE] [--no-mouse] [--no-vesa]\n"
     "       [--heap BYTES] [--granularity KB] [--read-only] [-- ARGS...]",
     TrLater("run the reader headless from a script")},
    {"demo DIR", TrLater("write the demo almanac DIR/KARVONEL.DAT")},
    {"check [FILE]", TrLater("check an archive against the compiled directory")},
    {"boss SCRIPT [--snap OUT.png] [--textscreen OUT.txt]",
     TrLater("show the boss screen headless from a script")},
    {"page [-C DIR] NAME [PAGE] OUT.png",
     TrLater("lay out one page over the menu background as a PNG")},
    {"intro [FILE]", TrLater("play the intro of FILE (default KARVONEL.DAT) headless")},
    {"scan [--check] ARCHIVE", TrLater("read the directory and key out of an archive")},
    {"icon SIZE OUT.png", TrLater("the program's icon, SIZE x SIZE pixels")},
    {"html [--dir DIR] [--force] OUTDIR",
     TrLater("the almanac as a static site (index.html, search.html)")},
    {"epub [--dir DIR] [--force] [--title TITLE] [--author NAME] FILE.epub",
     TrLater("the almanac as an EPUB 3 book")},
    {"text [--dir DIR] [--force] OUTDIR",
     TrLater("the articles as export mode writes them, in UTF-8,\n"
             "with their pictures as PNG")},
    {"zim [--dir DIR] [--force] [--title TITLE] [--author NAME] FILE.zim",
     TrLater("the almanac as a ZIM file for Kiwix")},
};
// Counted from 0; both the padding and the indent of continued explanations use it.
constexpr size_t kWhatColumn = 26;

}  // namespace

std::string ToolUsageText() {
    const std::string usage = Tr("usage:");
    // "usage:" takes 6 columns, so 7 spaces put the second line's text exactly under the first's.
    const std::string under(Columns(usage) + 1, ' ');
    std::string text = usage + " karvonel-tool COMMAND [ARGS]\n" + under +
                       "karvonel-tool --help | -h | --version\n";
    for (const CommandRow& row : kCommands) {
        std::string line = "  " + Indented(row.synopsis, 2);
        const size_t last = line.rfind('\n') + 1;  // 0 with no line break
        // Only the last line of the synopsis shares a line with the explanation, and two spaces
        // must fit between them. "scan [--check] ARCHIVE" is 24 wide with its indent, and 24 + 2
        // just fits in 26; the page command is 35 wide, so its explanation goes on the next line.
        if (line.size() - last + 2 <= kWhatColumn) {
            line.resize(last + kWhatColumn, ' ');
        } else {
            line += "\n" + std::string(kWhatColumn, ' ');
        }
        text += line + Indented(Tr(row.what), kWhatColumn) + "\n";
    }
    return text;
}

std::string CommandUsageText(const CommandUsage& usage) {
    const std::string word = Tr("usage:");
    const std::string call = std::string("karvonel-tool ") + usage.command;
    size_t width = 0;
    for (const UsageForm& form : usage.forms) {
        // The widest form sets the column for all, so explanations stand under one another.
        if (form.arguments != nullptr) width = std::max(width, std::string(form.arguments).size());
    }
    std::string text;
    for (const UsageForm& form : usage.forms) {
        if (form.arguments == nullptr) continue;
        text += text.empty() ? word + " " : std::string(Columns(word) + 1, ' ');
        std::string line = call;
        // Empty arguments still give a line, without a trailing space; nullptr, above, drops the
        // form altogether.
        if (*form.arguments != '\0') line += std::string(" ") + form.arguments;
        if (form.what != nullptr) {
            // Never cuts the line, as `width` is the widest form. For scan it is 18 + 1 + 15 + 2 =
            // 36, which leaves two spaces after "--check ARCHIVE" and ten after "ARCHIVE".
            line.resize(call.size() + 1 + width + 2, ' ');
            line += Tr(form.what);
        }
        text += line + "\n";
    }
    return text;
}

bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// A negative number such as "-5" counts as an option too.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

int ShowCommandHelp(const CommandUsage& usage) {
    const std::string text = CommandUsageText(usage);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int OneFileArgument(const CommandUsage& usage, const std::vector<std::string>& args,
                    std::string& file) {
    // Set before the arguments are read, so `file` holds a name even when the command must end;
    // use it only after -1.
    file = "KARVONEL.DAT";
    bool given = false;
    for (const std::string& arg : args) {
        if (AsksForHelp(arg)) return ShowCommandHelp(usage);
        // The arguments are judged from left to right: in "A B --help" the second name is an error
        // before the help is reached.
        if (given || IsOption(arg)) return ArgumentError(usage, UnknownArgument(arg));
        file = arg;
        given = true;
    }
    return -1;
}

// The problem is printed as it stands, so text from the command line must have gone through
// EscapeControls, as in the functions below.
int ArgumentError(const CommandUsage& usage, const std::string& problem) {
    const std::string text = "karvonel-tool " + std::string(usage.command) + ": " + problem + "\n" +
                             CommandUsageText(usage);
    // Puts out what was printed earlier first, so the order holds when both streams go to the same
    // place.
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    return 2;
}

std::string UnknownArgument(const std::string& arg) {
    const std::string shown = EscapeControls(arg);
    return IsOption(arg) ? Tr("unknown option {1}", {shown})
                         : Tr("one argument too many: {1}", {shown});
}

std::string MissingValue(const std::string& option, const char* value) {
    return Tr("{1} needs {2}", {EscapeControls(option), value});
}

std::string MissingArgument(const char* name) { return Tr("{1} is missing", {name}); }

std::string GivenTwice(const std::string& option) {
    return Tr("{1} is given twice", {EscapeControls(option)});
}

// Only words the problem; the caller has tested the range. The value is passed as text because it
// may be no number at all, as in "not 'abc'".
std::string NotInRange(const std::string& what, long long low, long long high,
                       const std::string& value) {
    return Tr("{1} takes a whole number from {2} to {3}, not '{4}'",
              {what, std::to_string(low), std::to_string(high), EscapeControls(value)});
}

}  // namespace karvonel
