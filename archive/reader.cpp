/*
 * Moves a 20000-byte window over the archive file and XORs what it reads with the directory's key.
 * LoadFirstWindow sets the current entry, and RefillWindow and JumpTo turn entry positions into
 * file offsets through it, so a walk begins there. ScrambleLine applies the same XOR on the way
 * out. ValidateArchive stands apart: it opens a file by name and looks only at its header.
 */
#include "archive/reader.h"

#include <algorithm>
#include <array>

#include "archive/fli_format.h"

namespace karvonel {
namespace {

// Reads up to a window's worth of the archive from `start` into the window and unscrambles
// what arrived. Slots that received nothing (before the file's start, behind its end) are
// zeroed, so a walk never meets bytes left over from an earlier entry.
void FillWindow(Archive& archive, int64_t start, bool unscramble_all, int32_t unscramble_count) {
    std::vector<uint8_t>& window = archive.entry_window;
    // A start of -5 leaves slots 1 to 5 zero and reads from file byte 0 into slot 6, so slots keep
    // their distance from the entry's bytes.
    size_t skip = 0;
    if (start < 0) {
        skip = static_cast<size_t>(std::min<int64_t>(-start, kWindowSize));
        start = 0;
    }
    std::fill(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(skip), uint8_t{0});
    size_t got = 0;
    if (skip < static_cast<size_t>(kWindowSize)) {
        archive.file.Seek(static_cast<uint64_t>(start));
        got = archive.file.Read(window.data() + skip, kWindowSize - skip);
    }
    std::fill(window.begin() + static_cast<std::ptrdiff_t>(skip + got), window.end(), uint8_t{0});
    size_t count = skip + got;
    if (!unscramble_all)
        count = std::min(count, static_cast<size_t>(std::max(unscramble_count, 0)));
    // Begins behind the skipped slots: XORing those zeros would turn them into key bytes.
    for (size_t i = skip; i < count; ++i) window[i] ^= archive.directory.key;
}

int32_t EntryOffset(const Archive& archive) {
    if (archive.current_entry < 1 || archive.current_entry > archive.directory.Count()) return 0;
    return archive.directory[archive.current_entry].offset;
}

}  // namespace

void KeepArchiveUnwritten(Archive& archive, std::string why) {
    // Tested before the flag is set below, so a second call cannot replace the first reason.
    if (!archive.unwritten) archive.unwritten_reason = std::move(why);
    archive.unwritten = true;
    archive.untouched.pending = false;
    if (archive.file.IsOpen()) archive.file.KeepChangesInMemory();
}

uint8_t Unscramble(const Archive& archive, uint8_t byte) { return byte ^ archive.directory.key; }

void LoadFirstWindow(Archive& archive, int number, ReadingPosition& position) {
    archive.current_entry = static_cast<uint16_t>(number);
    const DirectoryRecord& record = archive.directory[number];
    // Only the entry's own bytes are unscrambled; whatever of the next entries shares the
    // window stays as stored, and no walk reads it as text.
    FillWindow(archive, record.offset, false, record.size);
    position.entry = 1;
    position.window = 1;
}

void RefillWindow(Archive& archive, int32_t entry_position, int32_t& window_position) {
    if (window_position < 1) {
        // Entry byte p lies at file offset + p - 1 and must land in slot 20000, hence the start at
        // offset + p - 20000. Stepping back from byte 20001 to 20000 reloads from the entry's
        // first byte.
        FillWindow(archive, int64_t{EntryOffset(archive)} + entry_position - kWindowSize, true, 0);
        window_position = kWindowSize;
    }
    if (window_position > kWindowSize) {
        // Here byte p goes into slot 1: going on to byte 20001 loads from offset + 20000.
        FillWindow(archive, int64_t{EntryOffset(archive)} + entry_position - 1, true, 0);
        window_position = 1;
    }
}

void JumpTo(Archive& archive, ReadingPosition& position, int32_t entry_position) {
    position.entry = entry_position;
    // One past the last slot forces the reload, even when the window already holds the byte.
    position.window = kWindowSize + 1;
    RefillWindow(archive, position.entry, position.window);
}

int32_t AvailableSize(Archive& archive, int number) {
    return HeldBytes(archive.directory[number], archive.file.Length());
}

int32_t HeldBytes(const DirectoryRecord& record, uint64_t length) {
    // Keeps the unsigned subtraction below from wrapping when the file ends before the entry. With
    // offset 1000 and size 500, a length of 1200 gives 200 and a length of 1000 gives 0.
    if (length <= static_cast<uint64_t>(std::max(record.offset, 0))) return 0;
    uint64_t held = length - static_cast<uint64_t>(record.offset);
    return static_cast<int32_t>(
        std::min<uint64_t>(held, static_cast<uint64_t>(std::max(record.size, 0))));
}

void ScrambleLine(Archive& archive, std::string_view line, std::string& out) {
    const size_t kept = std::min<size_t>(line.size(), 255);
    // The 255 bytes include the line end: 100 characters give 102 bytes, 254 leave room for the CR
    // alone, and 255 for neither byte.
    const size_t length = std::min<size_t>(kept + 2, 255);
    // Only the bytes from here on are XORed; lines already in `out` are scrambled, and a second
    // XOR would undo that.
    const size_t at = out.size();
    out.append(line.substr(0, kept));
    out.append("\r\n", length - kept);
    archive.page_byte_count += static_cast<int32_t>(length);
    const auto key = static_cast<char>(archive.directory.key);
    char* const end = out.data() + out.size();
    for (char* p = out.data() + at; p != end; ++p) *p = static_cast<char>(*p ^ key);
}

void WriteScrambledLine(Archive& archive, std::string_view line) {
    std::string bytes;
    ScrambleLine(archive, line, bytes);
    archive.file.Write(bytes.data(), bytes.size());
}

ArchiveValidation ValidateArchive(Pc& pc, std::string_view name) {
    int error = 0;
    // Only read: an almanac that cannot be written is validated like any other.
    std::optional<DosFile> file = DosFile::OpenExisting(pc, name, &error, FileAccess::kRead);
    if (!file) return ArchiveValidation::kCannotOpen;
    // Taken before the header is read, so a lack of heap is reported ahead of a short header or a
    // missing magic number.
    if (!pc.heap.Take(kIntroFrameBufferSize)) return ArchiveValidation::kNoFrameBuffer;
    std::array<uint8_t, kFliFileHeaderSize> header{};
    ArchiveValidation code = ArchiveValidation::kUsable;
    size_t got = file->Read(header.data(), header.size());
    if (got < header.size()) {
        code = ArchiveValidation::kHeaderShort;
    } else if ((header[4] | (header[5] << 8)) != kFliFileMagic) {
        code = ArchiveValidation::kNoFliMagic;
    }
    pc.heap.Give(kIntroFrameBufferSize);
    file->Close();
    return code;
}

}  // namespace karvonel
