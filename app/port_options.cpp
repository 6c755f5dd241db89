#include "app/port_options.h"

#include <charconv>
#include <string_view>

#ifndef KARVONEL_VERSION
#define KARVONEL_VERSION "0"
#endif

namespace karvonel {
namespace {

enum class OptionId { kDir, kReadOnly, kFullscreen, kScale, kHelp, kVersion };

struct OptionRow {
    const char* name;   // with its dashes
    const char* value;  // the value's name in the usage, or nullptr for a switch
    const char* help;
    OptionId id;
};

// One row per option: adding an option is a row here and a case in Apply.
constexpr OptionRow kOptions[] = {
    {"--dir", "DIR", "run in DIR: its KARVONEL.DAT, settings and saved files", OptionId::kDir},
    {"--read-only", nullptr, "read the almanac as it is: nothing is written into KARVONEL.DAT",
     OptionId::kReadOnly},
    {"--fullscreen", nullptr, "start in full screen (Alt+Enter switches)", OptionId::kFullscreen},
    {"--scale", "N", "open the window at N times 640x480 (1 to 16)", OptionId::kScale},
    {"--help", nullptr, "show this help and end", OptionId::kHelp},
    {"--version", nullptr, "show the version and end", OptionId::kVersion},
};

// A window scale: a whole number from 1 to kMaxWindowScale, nothing around it.
bool ParseScale(const std::string& text, int& scale) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > kMaxWindowScale) return false;
    scale = value;
    return true;
}

// Empty, or what is wrong with the value.
std::string Apply(PortOptions& options, OptionId id, const std::string& value) {
    switch (id) {
        case OptionId::kDir: options.dir = value; break;
        case OptionId::kReadOnly: options.read_only = true; break;
        case OptionId::kFullscreen: options.window.fullscreen = true; break;
        case OptionId::kScale:
            if (!ParseScale(value, options.window.scale)) {
                return "--scale takes a whole number from 1 to " + std::to_string(kMaxWindowScale) +
                       ", not '" + value + "'";
            }
            break;
        case OptionId::kHelp: options.help = true; break;
        case OptionId::kVersion: options.version = true; break;
    }
    return {};
}

const OptionRow* Find(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

}  // namespace

PortOptions ParsePortOptions(const std::vector<std::string>& args) {
    PortOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            options.program_args.insert(options.program_args.end(),
                                        args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                        args.end());
            break;
        }
        if (arg.rfind("--", 0) != 0) {
            options.program_args.push_back(arg);
            continue;
        }
        // "--name=value" or "--name value".
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionRow* row = Find(name);
        if (row == nullptr) {
            options.error = "unknown option " + name;
            return options;
        }
        std::string value;
        if (row->value != nullptr) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                options.error = name + " needs " + row->value;
                return options;
            }
            if (value.empty()) {
                options.error = name + " needs " + row->value;
                return options;
            }
        } else if (equals != std::string::npos) {
            options.error = name + " takes no value";
            return options;
        }
        options.error = Apply(options, row->id, value);
        if (!options.error.empty()) return options;
    }
    return options;
}

std::string PortUsageLine() {
    std::string line = "usage: karvonel";
    for (const OptionRow& row : kOptions) {
        line += " [";
        line += row.name;
        if (row.value != nullptr) {
            line += ' ';
            line += row.value;
        }
        line += ']';
    }
    return line + " [/KIMENT]";
}

std::string PortHelpText() {
    std::string text = PortUsageLine() + "\n\n";
    text += "The Karvonel almanac reader. It reads KARVONEL.DAT in the folder it runs in;\n";
    text += "/KIMENT writes every page as a text file there instead of opening a window.\n\n";
    for (const OptionRow& row : kOptions) {
        std::string left = "  ";
        left += row.name;
        if (row.value != nullptr) {
            left += ' ';
            left += row.value;
        }
        if (left.size() < 18) left.resize(18, ' ');
        text += left + " " + row.help + "\n";
    }
    return text;
}

std::string PortVersionLine() { return std::string("karvonel ") + KARVONEL_VERSION; }

}  // namespace karvonel
