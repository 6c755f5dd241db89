// Replay scripts: one input event a line, '#' starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc.h"

namespace karvonel {

struct ScriptEvent {
    enum class Kind {
        kKeys,
        kMove,
        kClick,
        kPress,
        kRelease,
        kWait,
        kSnap,
        kTextScreen,
        kClose,
        kSignal
    };
    Kind kind = Kind::kKeys;
    std::vector<KeyStroke> keys;  // kKeys: queued together (one, or a burst)
    int x = 0, y = 0;
    bool has_position = false;  // kClick
    bool right = false;         // kClick, kPress, kRelease
    uint32_t ms = 0;            // kWait
    std::string file;           // kSnap, kTextScreen
    int signal_number = 0;      // kSignal
    int line = 0;
};

// Parses a whole script; on a bad line sets `error` (with the line number) and returns what
// came before it.
std::vector<ScriptEvent> ParseScript(std::string_view text, std::string* error);

// Reads and parses a script file; on failure sets `error` ("cannot read FILE", or the file
// name with the bad line).
std::vector<ScriptEvent> LoadScriptFile(const std::string& path, std::string* error);

}  // namespace karvonel
