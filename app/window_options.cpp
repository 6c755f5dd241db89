/*
 * Sifts the arguments in a single pass: the window's options go into `options`, the others into a
 * new list in their old order, and ParseScale judges the scale number.
 */
#include "app/window_options.h"

#include <charconv>

namespace karvonel {
namespace {

bool ParseScale(const std::string& text, int& scale) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // `stop != end` refuses a number with something behind it: "2x" fails although from_chars
    // reads the 2. On failure `scale` keeps its old value.
    if (error != std::errc() || stop != end || value < 1 || value > kMaxWindowScale) return false;
    scale = value;
    return true;
}

}  // namespace

bool TakeWindowOptions(std::vector<std::string>& args, WindowOptions& options, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        std::string value;
        if (arg == "--scale") {
            if (i + 1 == args.size()) {
                error = "--scale needs a number from 1 to " + std::to_string(kMaxWindowScale);
                return false;
            }
            // The next argument is taken as the value whatever it looks like, so "--scale
            // --fullscreen" is refused as a bad number.
            value = args[++i];
        } else if (arg.rfind("--scale=", 0) == 0) {
            value = arg.substr(8);
        } else {
            rest.push_back(arg);
            continue;
        }
        if (!ParseScale(value, options.scale)) {
            error = "--scale takes a whole number from 1 to " + std::to_string(kMaxWindowScale) +
                    ", not '" + value + "'";
            return false;
        }
    }
    // Reached only when no option was refused, so a bad scale leaves `args` as it came.
    args = std::move(rest);
    return true;
}

}  // namespace karvonel
