// The directory compiled into the program from the directory data file.
#pragma once

#include <cstdint>

namespace karvonel {

inline constexpr int kEntryCount = 173;

struct CompiledRow {
    const char* name;
    int32_t size;
    uint16_t pages;
};

extern const uint8_t kCompiledScrambleKey;
extern const CompiledRow kCompiledRows[kEntryCount];

}  // namespace karvonel
