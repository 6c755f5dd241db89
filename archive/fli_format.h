// The intro's FLI file at the start of the archive: its sizes, magic numbers and chunk types,
// which the archive's validation and the demo's encoder need as well as the player.
#pragma once

#include <cstddef>
#include <cstdint>

namespace karvonel {

inline constexpr uint16_t kFliFileMagic = 0xAF11;
inline constexpr size_t kFliFileHeaderSize = 128;
inline constexpr size_t kFliFrameHeaderSize = 16;
inline constexpr size_t kFliChunkHeaderSize = 6;
inline constexpr uint16_t kFliFrameMagic = 0xF1FA;

// The chunk types the player decodes; it looks at only the low byte of a chunk's type.
inline constexpr uint8_t kFliColourMap = 11;
inline constexpr uint8_t kFliDeltaLines = 12;
inline constexpr uint8_t kFliBlack = 13;
inline constexpr uint8_t kFliByteRun = 15;
inline constexpr uint8_t kFliCopy = 16;
// The thumbnail chunk of later Animator versions; players skip it by its size, so it is where
// the demo's file takes its padding.
inline constexpr uint8_t kFliThumbnail = 18;

// The file's 31st frame (frame counter 30) has one byte between the end of each chunk and
// the start of the next. The almanac's animation was written that way, so the player skips
// that byte on purpose; it is not a fault to mend. The chunk sizes of that frame count the
// byte, so players that step by chunk sizes read the same file.
inline constexpr uint16_t kFliSkipByteFrame = 30;
// One frame's data, everything behind its header: a copy frame of 64000 pixels with its
// chunk headers and a full colour map fits. Validation makes sure the heap can still give it.
inline constexpr size_t kIntroFrameBufferSize = 65520;

}  // namespace karvonel
