#include "pc/messages.h"

#include <clocale>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef KARVONEL_GETTEXT
#include <libintl.h>
#endif

#ifndef KARVONEL_LOCALEDIR
#define KARVONEL_LOCALEDIR "/usr/local/share/locale"
#endif
#ifndef KARVONEL_LOCALEDIR_FROM_BINDIR
#define KARVONEL_LOCALEDIR_FROM_BINDIR "../share/locale"
#endif

namespace karvonel {

void StartMessages(const char* domain) {
#ifdef KARVONEL_GETTEXT
    // Only the messages' category follows the environment: the rest of the program (numbers
    // in files and traces, the window's title as SDL hands it to X, which the window tools
    // read in the C locale) stays as it was. Messages come out in UTF-8 whatever LC_CTYPE is.
    std::setlocale(LC_MESSAGES, "");
    namespace fs = std::filesystem;
    std::vector<fs::path> places;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.has_parent_path()) {
        places.push_back(self.parent_path() / "locale");
        places.push_back((self.parent_path() / KARVONEL_LOCALEDIR_FROM_BINDIR).lexically_normal());
    }
    places.push_back(KARVONEL_LOCALEDIR);
    for (const fs::path& place : places) {
        if (fs::is_directory(place, ec)) {
            bindtextdomain(domain, place.c_str());
            break;
        }
    }
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
#else
    (void)domain;
#endif
}

const char* Tr(const char* english) {
#ifdef KARVONEL_GETTEXT
    return gettext(english);
#else
    return english;
#endif
}

std::string Tr(const char* english, std::initializer_list<std::string_view> values) {
    const std::string_view text = Tr(english);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // {N} with N from 1 to 9 stands for the Nth value; anything else is the text.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            text[i + 2] == '}') {
            const size_t n = static_cast<size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += *(values.begin() + n);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace karvonel
