/*
 * Turns the text of a replay script into the list of ScriptEvent values that ScriptedHost plays
 * back in order. LoadScriptFile reads a file whole and hands it to ParseScript, which goes line by
 * line, splits off the command word and checks its arguments with the small helpers above it. Most
 * commands give one event; a burst gathers the keys of several lines into one event, and parsing
 * stops at the first bad line. The helpers return views into the text they are given, so whatever
 * an event keeps has to be copied.
 */
#include "host/scripted/script.h"

#include <charconv>
#include <csignal>
#include <fstream>
#include <sstream>

#include "pc/codepage.h"
#include "pc/keys.h"
#include "pc/messages.h"

namespace karvonel {
namespace {

// Carriage returns count as blanks because getline splits at the newline only, which leaves one at
// the end of each line of a CRLF script.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be a number: "12x" stops at the x and fails, although out then already
    // holds 12. A minus sign is accepted, a plus sign is not, and a value too large for int fails
    // through ec.
    return ec == std::errc() && p == s.data() + s.size();
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Trailing blanks leave start at the end of the text, and this check keeps them from
        // adding an empty word.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// A key argument: a name, or one character (UTF-8, so Hungarian letters are one character).
bool ParseKey(std::string_view argument, KeyStroke& key) {
    // Names are tried first, so an argument that is both a key's name and a single character gives
    // the named key.
    if (auto named = KeyByName(argument)) {
        key = *named;
        return true;
    }
    std::string bytes = Utf8ToCodePage(argument);
    // Counted after conversion, since a letter of several UTF-8 bytes must come out as a single
    // code page byte. A misspelt key name ends here too.
    if (bytes.size() != 1) return false;
    key = CharacterKey(static_cast<uint8_t>(bytes[0]));
    return true;
}

bool ParseButton(std::string_view word, bool& right) {
    if (word == "left") {
        right = false;
        return true;
    }
    if (word == "right") {
        right = true;
        return true;
    }
    return false;
}

}  // namespace

std::vector<ScriptEvent> ParseScript(std::string_view text, std::string* error) {
    std::vector<ScriptEvent> events;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line_number = 0;
    bool in_burst = false;
    ScriptEvent burst;
    // Returns a copy of the events finished so far; keys of a burst still open are not among them.
    // On success nothing writes to error, so a caller that tests it must pass in an empty string.
    auto fail = [&](const std::string& what) {
        if (error) *error = Tr("line {1}: {2}", {std::to_string(line_number), what});
        return events;
    };
    while (std::getline(in, raw)) {
        ++line_number;
        // This view, and command, rest and args cut from it, point into raw and are valid only
        // until the next getline.
        std::string_view line = Trim(raw);
        // 'key #' and 'type' texts may hold '#'; only a line that starts with it is a comment.
        if (line.empty() || line.front() == '#') continue;
        size_t space = line.find_first_of(" \t");
        std::string_view command = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space));
        std::vector<std::string_view> args = Words(rest);
        ScriptEvent event;
        event.line = line_number;
        if (command == "burst") {
            if (in_burst) return fail(Tr("burst inside burst"));
            in_burst = true;
            // Starts afresh so that no keys of an earlier burst remain; the default kind, kKeys,
            // is the one a burst needs.
            burst = ScriptEvent{};
            burst.line = line_number;
            continue;
        }
        if (command == "end") {
            if (!in_burst) return fail(Tr("end without burst"));
            in_burst = false;
            events.push_back(burst);
            continue;
        }
        if (command == "key") {
            KeyStroke key;
            if (!ParseKey(rest, key)) return fail(Tr("unknown key '{1}'", {rest}));
            event.kind = ScriptEvent::Kind::kKeys;
            event.keys.push_back(key);
        } else if (command == "type") {
            // Everything after "type " is the text, spaces included.
            std::string_view typed = space == std::string_view::npos ? "" : line.substr(space + 1);
            // Outside a burst each character is an event of its own, so the host gives the next
            // one only after the program has taken the last. Only the first blank after the
            // command is dropped: "type", two blanks and "ab" give three keys, a blank, a and b.
            for (char c : Utf8ToCodePage(typed)) {
                ScriptEvent one;
                one.line = line_number;
                one.keys.push_back(CharacterKey(static_cast<uint8_t>(c)));
                if (in_burst) {
                    burst.keys.push_back(one.keys[0]);
                } else {
                    events.push_back(one);
                }
            }
            continue;
        } else if (command == "move") {
            // The count is tested first, because args[0] and args[1] exist only if it holds.
            // Negative numbers pass; the host clamps the position when it plays the event.
            if (args.size() != 2 || !ParseInt(args[0], event.x) || !ParseInt(args[1], event.y)) {
                return fail("move X Y");
            }
            event.kind = ScriptEvent::Kind::kMove;
        } else if (command == "click") {
            event.kind = ScriptEvent::Kind::kClick;
            if ((args.size() != 1 && args.size() != 3) || !ParseButton(args[0], event.right)) {
                return fail("click left|right [X Y]");
            }
            if (args.size() == 3) {
                if (!ParseInt(args[1], event.x) || !ParseInt(args[2], event.y))
                    return fail("click X Y");
                // Tells the host to move the mouse and hold it there before pressing; without it
                // the button goes down at once.
                event.has_position = true;
            }
        } else if (command == "press" || command == "release") {
            event.kind =
                command == "press" ? ScriptEvent::Kind::kPress : ScriptEvent::Kind::kRelease;
            if (args.size() != 1 || !ParseButton(args[0], event.right)) {
                return fail(std::string(command) + " left|right");
            }
        } else if (command == "wait") {
            int ms = 0;
            // Negative times must be refused before the cast below, which would turn -1 into
            // 4294967295 ms.
            if (args.size() != 1 || !ParseInt(args[0], ms) || ms < 0) return fail("wait MS");
            event.kind = ScriptEvent::Kind::kWait;
            event.ms = static_cast<uint32_t>(ms);
        } else if (command == "snap" || command == "textscreen") {
            if (args.size() != 1) return fail(std::string(command) + " FILE");
            event.kind =
                command == "snap" ? ScriptEvent::Kind::kSnap : ScriptEvent::Kind::kTextScreen;
            // Copied, as the event outlives the line. The name is a single word, so it cannot hold
            // blanks.
            event.file = std::string(args[0]);
        } else if (command == "close") {
            event.kind = ScriptEvent::Kind::kClose;
        } else if (command == "signal") {
            // The process sends itself the signal, which reaches it as one from outside would.
            event.kind = ScriptEvent::Kind::kSignal;
            if (args.size() != 1) return fail("signal HUP|TERM|INT");
            if (args[0] == "HUP") {
                event.signal_number = SIGHUP;
            } else if (args[0] == "TERM") {
                event.signal_number = SIGTERM;
            } else if (args[0] == "INT") {
                event.signal_number = SIGINT;
            } else {
                return fail("signal HUP|TERM|INT");
            }
        } else {
            return fail(Tr("unknown command '{1}'", {command}));
        }
        if (in_burst) {
            // Commands other than key have set another kind by now, and type has already added its
            // keys and moved on, so this stops a wait or a click inside a burst.
            if (event.kind != ScriptEvent::Kind::kKeys) return fail(Tr("only keys in a burst"));
            burst.keys.insert(burst.keys.end(), event.keys.begin(), event.keys.end());
        } else {
            events.push_back(event);
        }
    }
    // The line number reported here is that of the script's last line, not of the burst left open.
    if (in_burst) return fail(Tr("burst without end"));
    return events;
}

std::vector<ScriptEvent> LoadScriptFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = Tr("cannot read {1}", {path});
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    // A string of its own, so that the path can be put in front of the message and a null error
    // from the caller does no harm.
    std::string parse_error;
    std::vector<ScriptEvent> events = ParseScript(text.str(), &parse_error);
    if (!parse_error.empty() && error) *error = path + ": " + parse_error;
    // After a bad line this still holds the events before it, so failure shows in error and not in
    // an empty list; an empty file gives an empty list and no error.
    return events;
}

}  // namespace karvonel
