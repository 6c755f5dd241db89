/*
 * Turns the command line into PortOptions and builds the usage, help and version texts. The table
 * kOptions serves both sides: ParsePortOptions finds an argument's row, fetches a value if the row
 * asks for one and lets Apply store it, while the usage and help texts are made from the same
 * rows. Arguments that are not options are collected for the program itself. The first mistake
 * ends the parsing with a message in `error`, so the caller has to look at that before using the
 * other fields.
 */
#include "app/port_options.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "archive/reader.h"
#include "pc/messages.h"

#ifndef KARVONEL_VERSION
// Used when the build does not define a version.
#define KARVONEL_VERSION "0"
#endif

namespace karvonel {
namespace {

enum class OptionId { kDir, kReadOnly, kFullscreen, kScale, kHelp, kVersion };

struct OptionRow {
    const char* name;   // with its dashes
    // Decides the syntax as well as the usage text: with a name here the parser demands a value,
    // with nullptr it refuses one.
    const char* value;  // the value's name in the usage, or nullptr for a switch
    // Kept untranslated in the table; PortHelpText translates it when the help is printed.
    const char* help;
    OptionId id;
};

// One row per option: adding an option is a row here and a case in Apply.
constexpr OptionRow kOptions[] = {
    {"--dir", "DIR", TrLater("run in DIR: its KARVONEL.DAT, settings and saved files"),
     OptionId::kDir},
    {"--read-only", nullptr,
     TrLater("read the almanac as it is: nothing is written into KARVONEL.DAT"),
     OptionId::kReadOnly},
    {"--fullscreen", nullptr, TrLater("start in full screen (Alt+Enter switches)"),
     OptionId::kFullscreen},
    {"--scale", "N",
     TrLater("open the window at N times 640x480 (1 to 16) and keep whole multiples; --scale "
             "fit (the default): the picture as large as the window or the screen allows, 4:3"),
     OptionId::kScale},
    {"--help", nullptr, TrLater("show this help and end"), OptionId::kHelp},
    {"--version", nullptr, TrLater("show the version and end"), OptionId::kVersion},
};

// A window scale: a whole number from 1 to kMaxWindowScale, nothing around it, or "fit" (0).
bool ParseScale(const std::string& text, int& scale) {
    if (text == "fit") {
        // Zero is free to mean "fit", as the number branch refuses values below 1.
        scale = 0;
        return true;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text after the digits leaves `stop` short of the end, so "2x" fails, as do an empty text and
    // a number too large for int. `scale` keeps its old value on each refusal.
    if (error != std::errc() || stop != end || value < 1 || value > kMaxWindowScale) return false;
    scale = value;
    return true;
}

// Empty, or what is wrong with the value.
std::string Apply(PortOptions& options, OptionId id, const std::string& value) {
    switch (id) {
        // A repeated --dir replaces the earlier one.
        case OptionId::kDir: options.dir = value; break;
        case OptionId::kReadOnly: options.read_only = true; break;
        case OptionId::kFullscreen: options.window.fullscreen = true; break;
        case OptionId::kScale:
            if (!ParseScale(value, options.window.scale)) {
                return Tr("--scale takes a whole number from 1 to {1} or fit, not '{2}'",
                          {std::to_string(kMaxWindowScale), value});
            }
            break;
        case OptionId::kHelp: options.help = true; break;
        case OptionId::kVersion: options.version = true; break;
    }
    return {};
}

const OptionRow* Find(std::string_view name) {
    // The one short option, as people expect of every program.
    if (name == "-h") name = "--help";
    for (const OptionRow& row : kOptions) {
        // The whole name must match, so a shortened "--full" is unknown.
        if (name == row.name) return &row;
    }
    return nullptr;
}

// Whether an argument names an almanac by its path: its last part is KARVONEL.DAT, in any
// case (a file manager hands over the file it opens so).
bool NamesAnArchive(const std::string& arg) {
    std::string last = std::filesystem::path(arg).filename().string();
    // Equal lengths also keep the index into kArchiveName below within its bounds.
    if (last.size() != std::char_traits<char>::length(kArchiveName)) return false;
    for (size_t i = 0; i < last.size(); ++i) {
        char c = last[i];
        // Only the argument's ASCII letters are raised, not the constant's, so kArchiveName has to
        // be in capitals for this to match.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kArchiveName[i]) return false;
    }
    return true;
}

// An option's help after its name, wrapped at 79 columns under its own start.
std::string WrappedHelp(std::string_view help) {
    // PortHelpText pads the option's name to 18 columns, and the space before the first word makes
    // 19; continued lines start under that word.
    constexpr size_t kIndent = 19;
    constexpr size_t kWidth = 79;
    std::string out;
    size_t column = kIndent;
    while (!help.empty()) {
        size_t space = help.find(' ');
        std::string_view word = help.substr(0, space);
        // Columns are characters: UTF-8's continuation bytes take none.
        size_t width = 0;
        // A two-byte letter such as "é" adds one column, as its second byte is not counted.
        for (char c : word) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The second condition keeps a first word that is too long beside the option's name
        // instead of leaving that line empty.
        if (column + 1 + width > kWidth && column > kIndent) {
            out += "\n" + std::string(kIndent, ' ');
            column = kIndent;
        } else {
            out += ' ';
            ++column;
        }
        out += word;
        column += width;
        help = space == std::string_view::npos ? std::string_view() : help.substr(space + 1);
    }
    return out;
}

}  // namespace

PortOptions ParsePortOptions(const std::vector<std::string>& args) {
    PortOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // What follows "--" is passed on untouched, even if it looks like an option or names
            // an almanac.
            options.program_args.insert(options.program_args.end(),
                                        args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                        args.end());
            break;
        }
        if (arg.rfind("--", 0) != 0 && arg != "-h") {
            // The first argument may name the almanac to read, in its folder.
            if (options.program_args.empty() && !options.archive && NamesAnArchive(arg)) {
                options.archive = arg;
                continue;
            }
            // Once an argument is stored here, a later path to an almanac is no longer taken as
            // the one to read. Arguments such as "-x", with a single dash, also end up here.
            options.program_args.push_back(arg);
            continue;
        }
        // "--name=value" or "--name value".
        const size_t equals = arg.find('=');
        // Without an equals sign the length is npos, and the name is the whole argument.
        const std::string name = arg.substr(0, equals);
        const OptionRow* row = Find(name);
        if (row == nullptr) {
            options.error = Tr("unknown option {1}", {name});
            return options;
        }
        std::string value;
        if (row->value != nullptr) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // Moving the index on keeps the loop from reading the value again as an argument
                // of its own.
                value = args[++i];
            } else {
                options.error = Tr("{1} needs {2}", {name, row->value});
                return options;
            }
            // Catches both "--dir=" and an empty argument after "--dir".
            if (value.empty()) {
                options.error = Tr("{1} needs {2}", {name, row->value});
                return options;
            }
        } else if (equals != std::string::npos) {
            options.error = Tr("{1} takes no value", {name});
            return options;
        }
        options.error = Apply(options, row->id, value);
        if (!options.error.empty()) return options;
    }
    // Settled after the loop, because --dir may come after the almanac's path as well as before
    // it.
    if (options.archive) {
        if (options.dir) {
            options.error = Tr("--dir and {1} name two folders: give one", {*options.archive});
            return options;
        }
        std::filesystem::path folder = std::filesystem::path(*options.archive).parent_path();
        // "/mnt/cd/KARVONEL.DAT" gives "/mnt/cd"; a bare "KARVONEL.DAT" has no parent and gives
        // ".". With the folder set, main does not go looking for the user's own folder.
        options.dir = folder.empty() ? std::string(".") : folder.string();
    }
    return options;
}

std::string PortUsageLine() {
    std::string line = Tr("usage:");
    line += " karvonel";
    for (const OptionRow& row : kOptions) {
        // Each row adds its bracketed part, such as " [--scale N]" or " [--help]".
        line += " [";
        line += row.name;
        if (row.value != nullptr) {
            line += ' ';
            line += row.value;
        }
        line += ']';
    }
    return line + " [PATH/KARVONEL.DAT] [/KIMENT]";
}

std::string PortHelpText() {
    std::string text = PortUsageLine() + "\n\n";
    text +=
        Tr("The Karvonel almanac reader. It reads KARVONEL.DAT in the folder it runs in;\n"
           "/KIMENT writes every page as a text file there instead of opening a window.\n"
           "Given PATH/KARVONEL.DAT, it reads that almanac in its folder, as --dir PATH.\n");
    text += "\n";
    for (const OptionRow& row : kOptions) {
        std::string left = "  ";
        left += row.name;
        if (row.value != nullptr) {
            left += ' ';
            left += row.value;
        }
        // Padding only: without the test, resize would cut a longer name down to 18 characters.
        if (left.size() < 18) left.resize(18, ' ');
        // Translated before wrapping, since the line breaks depend on the words of the user's
        // language.
        text += left + WrappedHelp(Tr(row.help)) + "\n";
    }
    return text;
}

std::string PortVersionLine() { return std::string("karvonel ") + KARVONEL_VERSION; }

}  // namespace karvonel
