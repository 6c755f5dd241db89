// The program's own words in the user's language: the lines on the terminal, the help, the
// reasons of the fatal errors. GNU gettext chooses the language from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG; the message is its English text when no catalogue has it (and always
// in the browser build, which has no catalogues). The almanac's own screens are never
// translated: they are the system's bytes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace karvonel {

// Takes the language from the environment and finds the catalogue of `domain`: beside the
// executable in the build tree (locale/), else under the prefix the executable lies in (so a
// moved prefix still works), else where it was built to be installed. Messages come out in
// UTF-8. Called once by each program's main; until then every message is English.
void StartMessages(const char* domain);

// Marks a message for the catalogue where it stands in a table; Tr translates it where it is
// used.
constexpr const char* TrLater(const char* english) { return english; }

// The translation of an English message (UTF-8).
const char* Tr(const char* english);

// The same with {1}, {2}, ... replaced by the values in their order, for messages whose
// values stand elsewhere in another language.
std::string Tr(const char* english, std::initializer_list<std::string_view> values);

}  // namespace karvonel
