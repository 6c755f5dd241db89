// What the reader remembers between runs, in KARVONEL.CFG: one 772-byte record.
#pragma once

#include <array>
#include <cstdint>

#include "pc/dos_files.h"
#include "pc/pc.h"
#include "viewer/settings_record.h"

namespace karvonel {

inline constexpr char kSettingsName[] = "KARVONEL.CFG";
inline constexpr size_t kSettingsSize = 772;

std::array<uint8_t, kSettingsSize> SettingsBytes(const SettingsRecord& settings);
SettingsRecord SettingsFromBytes(const uint8_t* bytes, size_t count);

// Fills the record from the file; without a readable file, defaults: the current text
// brightness `default_brightness`, the intro not yet watched, every bookmark slot empty. A
// file that is there but cannot be read (nobody may read it) gives the defaults too, with a
// line on the terminal, and is never replaced (SaveSettings).
void LoadSettings(Pc& pc, SettingsRecord& settings, uint8_t default_brightness);

// Room for the save, taken at start-up: the new settings file is made and filled while the
// disk still has room, and kept open, so that a disk that fills up during the run (a saved
// article, a search) cannot keep the session's bookmarks from being saved at its end. Where it
// cannot be made (a read-only folder, a full disk already) `reserved` stays closed and the
// save makes its file at the end, as it would have anyway. Never fails.
void ReserveSettingsSave(Pc& pc, const SettingsRecord& settings, DosFile& reserved);
// Writes the record: into a new file beside the old one (the reserved one, when it is still
// there under its name), which then takes the settings file's name in one step. A read-only
// or unreadable settings file, a link or anything but a file under either name is refused
// (access denied) before anything is written; on any failure the old file stays whole.
void SaveSettings(Pc& pc, const SettingsRecord& settings, DosFile* reserved = nullptr);
// Closes and removes a reservation the run did not use (it ended before its save).
void DropSettingsReservation(Pc& pc, DosFile& reserved);

}  // namespace karvonel
