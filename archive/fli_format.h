// The intro's FLI file at the start of the archive: its sizes and magic number, which the
// archive's validation and the demo's encoder need as well as the player.
#pragma once

#include <cstddef>
#include <cstdint>

namespace karvonel {

inline constexpr uint16_t kFliFileMagic = 0xAF11;
inline constexpr size_t kFliFileHeaderSize = 128;
inline constexpr size_t kFliFrameHeaderSize = 16;
inline constexpr size_t kFliChunkHeaderSize = 6;
// One frame's data, everything behind its header: a copy frame of 64000 pixels with its
// chunk headers and a full colour map fits. Validation makes sure the heap can still give it.
inline constexpr size_t kIntroFrameBufferSize = 65520;

}  // namespace karvonel
