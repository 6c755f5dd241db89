// The state of one run of the reader: every subsystem's record, owned here and passed to the
// procedures that work on it. A fresh Session is a fresh program.
#pragma once

#include <string>

#include "archive/reader.h"
#include "console/console.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/mouse.h"
#include "pc/pc.h"
#include "viewer/settings_record.h"

namespace karvonel {

struct Session {
    explicit Session(Pc& machine) : pc(machine) {}
    Pc& pc;
    Console console;
    Screen screen;
    Pointer pointer;
    Palette palette;
    Archive archive;
    SettingsRecord settings;
    // Set once the settings file was read: from then on the session's settings are worth
    // saving, after an I/O failure too. Set again when the save has been tried, so that a
    // failed save is not tried twice.
    bool settings_loaded = false;
    bool settings_save_tried = false;
    // The new settings file, made at start-up so that the save has its room (app/settings.h).
    DosFile settings_reserve;
    // Set at start-up for a file that holds none of the almanac's entries: why the reader
    // refuses it once its validation has run (app/archive_directory.h).
    std::string not_an_almanac;
    // The navigation loop's place: the entry to show, and the page and link to open it at.
    std::string current_entry;
    uint16_t requested_page = 0;
    uint16_t requested_link = 0;
};

}  // namespace karvonel
