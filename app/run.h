// The state of one run of the reader: every subsystem's record, owned here and passed to the
// procedures that work on it. A fresh Run is a fresh program.
#pragma once

#include <string>

#include "app/settings.h"
#include "archive/reader.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/console.h"
#include "input/mouse.h"
#include "platform/pc.h"

namespace karvonel {

struct Run {
    explicit Run(Pc& machine) : pc(machine) {}
    Pc& pc;
    Console console;
    Screen screen;
    Pointer pointer;
    Palette palette;
    Archive archive;
    SettingsRecord settings;
    // The navigation loop's place: the entry to show, and the page and link to open it at.
    std::string current_entry;
    uint16_t requested_page = 0;
    uint16_t requested_link = 0;
};

}  // namespace karvonel
