// What the reader remembers between runs, in KARVONEL.CFG: one 772-byte record.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc.h"
#include "viewer/settings_record.h"

namespace karvonel {

inline constexpr char kSettingsName[] = "KARVONEL.CFG";
inline constexpr size_t kSettingsSize = 772;

std::array<uint8_t, kSettingsSize> SettingsBytes(const SettingsRecord& settings);
SettingsRecord SettingsFromBytes(const uint8_t* bytes, size_t count);

// Fills the record from the file; without a readable file, defaults: the current text
// brightness `default_brightness`, the intro not yet watched, every bookmark slot empty.
void LoadSettings(Pc& pc, SettingsRecord& settings, uint8_t default_brightness);
void SaveSettings(Pc& pc, const SettingsRecord& settings);

}  // namespace karvonel
