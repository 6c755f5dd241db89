// The open archive and the windowed reader through which every text entry is walked.
//
// Text entries are stored with every byte XORed with one key byte. A walk keeps two 1-based
// positions: the entry position (a byte of the entry) and the window position (a slot of the
// 20000-byte window); while the window position is within 1..20000 the slot holds that byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/directory.h"
#include "archive/untouched_copy.h"
#include "pc/dos_files.h"
#include "pc/pc.h"

namespace karvonel {

inline constexpr char kArchiveName[] = "KARVONEL.DAT";
inline constexpr int32_t kWindowSize = 20000;
inline constexpr size_t kTransferSize = 4000;

struct ReadingPosition {
    int32_t entry = 1;
    int32_t window = 1;
};

struct Archive {
    Directory directory;
    DosFile file;
    // TransferBuffer and EntryWindow; empty until the shell allocates them.
    std::vector<uint8_t> transfer_buffer;
    std::vector<uint8_t> entry_window;
    // The directory number of the entry whose bytes the window holds; 0 before any load.
    uint16_t current_entry = 0;
    // Bytes of the page being generated, counted by WriteScrambledLine.
    int32_t page_byte_count = 0;
    // The copy of an owner's archive kept before the first write into it.
    UntouchedCopy untouched;
    // The run leaves the file as it is: what the reader writes into it (the two generated
    // pages) stays in memory for the run (DosFile::KeepChangesInMemory), and the cut at the
    // end is not made. `unwritten_reason` says why, for the terminal.
    bool unwritten = false;
    std::string unwritten_reason;
};

// Leaves the archive's file unwritten for the rest of the run, for `why` (the first reason
// given is kept); no untouched copy is made then, as nothing is written.
void KeepArchiveUnwritten(Archive& archive, std::string why);

uint8_t Unscramble(const Archive& archive, uint8_t byte);

// Makes entry `number` current and fills the window from its first byte; both positions 1.
void LoadFirstWindow(Archive& archive, int number, ReadingPosition& position);
// Reloads the window when the window position has left 1..20000.
void RefillWindow(Archive& archive, int32_t entry_position, int32_t& window_position);
// The byte in window slot `window_position` (1..20000).
inline uint8_t WindowSlot(const Archive& archive, int32_t window_position) {
    return archive.entry_window[static_cast<size_t>(window_position - 1)];
}
inline uint8_t CurrentByte(const Archive& archive, const ReadingPosition& position) {
    return WindowSlot(archive, position.window);
}
// One step of a walk: the common case is one comparison, a reload only every 20000 bytes.
inline void StepForward(Archive& archive, ReadingPosition& position) {
    ++position.entry;
    if (++position.window > kWindowSize) RefillWindow(archive, position.entry, position.window);
}
inline void StepBack(Archive& archive, ReadingPosition& position) {
    --position.entry;
    if (--position.window < 1) RefillWindow(archive, position.entry, position.window);
}
// Puts the reading position on entry byte `entry_position`, reloading the window from there.
void JumpTo(Archive& archive, ReadingPosition& position, int32_t entry_position);

// How many bytes of entry `number` the file really holds: its directory size, or fewer when
// the file ends sooner (an archive cut short, or the search region after a normal end). Walks
// stop here, so nothing behind the file's end is ever taken for text.
int32_t AvailableSize(Archive& archive, int number);
// The same for `record` in a file of `length` bytes.
int32_t HeldBytes(const DirectoryRecord& record, uint64_t length);

// Appends CR LF within the 255-byte line limit, counts the bytes, scrambles and writes them
// at the archive's current position.
void WriteScrambledLine(Archive& archive, std::string_view line);
// The same line's bytes and count, appended to `out` for a writer that writes several lines
// at once.
void ScrambleLine(Archive& archive, std::string_view line, std::string& out);

// What ValidateArchive found; the numbers are the codes the DOS program's check gave.
enum class ArchiveValidation {
    kUsable = 0,
    kCannotOpen = 1,
    kHeaderShort = 2,    // fewer than the intro's 128 header bytes
    kNoFliMagic = 3,     // the animation's magic number is missing
    kNoFrameBuffer = 4,  // the heap cannot give the intro's frame buffer
};

ArchiveValidation ValidateArchive(Pc& pc, std::string_view name);

}  // namespace karvonel
