#include "archive/export.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "archive/directory.h"
#include "platform/codepage.h"
#include "platform/dos_files.h"

namespace karvonel {
namespace {

// The inline pictures of one article, copied out once the text is written. The limit is the
// page's picture table's; the copies wait until the end because they need the transfer
// buffer, which holds the text not yet written while the article is being walked.
constexpr size_t kMaxPictures = 50;
constexpr size_t kMaxNameLength = 12;

struct PictureList {
    std::array<std::string, kMaxPictures> names;
    size_t count = 0;
};

constexpr uint8_t kMarkup = 0x01;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kQuote = 0x22;
constexpr uint8_t kApostrophe = 0x27;

uint8_t UpperCaseByte(uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

// Gathers the plain text in the transfer buffer and writes it out in whole blocks.
struct OutputBuffer {
    Archive& archive;
    DosFile& file;
    size_t used = 0;

    void Put(uint8_t byte) {
        archive.transfer_buffer[used++] = byte;
        if (used == kTransferSize) Flush();
    }
    // `count` bytes, cut into the same blocks as byte by byte.
    void PutRun(const uint8_t* bytes, size_t count) {
        while (count > 0) {
            const size_t n = std::min(count, kTransferSize - used);
            std::copy_n(bytes, n, archive.transfer_buffer.data() + used);
            used += n;
            bytes += n;
            count -= n;
            if (used == kTransferSize) Flush();
        }
    }
    void Flush() {
        file.Write(archive.transfer_buffer.data(), used);
        used = 0;
    }
};

}  // namespace

void ExportArticle(Pc& pc, Archive& archive, std::string_view name) {
    int number = FindEntry(archive.directory, name);
    if (number == 0) return;
    DosFile out = DosFile::Create(pc, name);
    ReadingPosition position;
    LoadFirstWindow(archive, number, position);
    // Every walk below stops where the entry's bytes stop: the search region after a normal
    // end holds two bytes although the directory still says 10000, and an entry that the file
    // no longer holds in full must not send the walk into whatever the window holds behind it.
    const int32_t end = AvailableSize(archive, number);
    auto inside = [&] { return position.entry <= end; };
    auto step = [&] { StepForward(archive, position); };

    // The title line belongs to the header band, not to the article. The byte after its CR
    // is taken for the LF without being looked at.
    while (inside() && CurrentByte(archive, position) != kCr) step();
    step();
    step();

    OutputBuffer output{archive, out};
    PictureList pictures;
    while (inside()) {
        uint8_t byte = CurrentByte(archive, position);
        if (byte != kMarkup) {
            // Plain text up to the next markup byte, the window's end or the entry's end
            // goes out in one piece: the same bytes and steps as one at a time.
            const int32_t ahead =
                std::min(kWindowSize - position.window + 1, end - position.entry + 1);
            const uint8_t* from = archive.entry_window.data() + (position.window - 1);
            const void* markup = std::memchr(from, kMarkup, static_cast<size_t>(ahead));
            const int32_t plain =
                markup ? static_cast<int32_t>(static_cast<const uint8_t*>(markup) - from) : ahead;
            output.PutRun(from, static_cast<size_t>(plain));
            position.entry += plain;
            position.window += plain;
            if (position.window > kWindowSize) {
                RefillWindow(archive, position.entry, position.window);
            }
            continue;
        }
        step();
        // A markup byte as the entry's last byte introduces nothing.
        if (!inside()) break;
        uint8_t selector = CurrentByte(archive, position);
        if (selector == kMarkup || (selector >= '0' && selector <= '4')) {
            step();
        } else if (selector == kQuote) {
            std::string picture;
            step();
            while (inside() && CurrentByte(archive, position) != kQuote) {
                if (picture.size() < kMaxNameLength) {
                    picture += static_cast<char>(UpperCaseByte(CurrentByte(archive, position)));
                }
                step();
            }
            // A name cut off by the entry's end names no picture. Beyond the list's 50 the
            // sequence is still stripped, but its picture is not copied.
            if (inside() && pictures.count < kMaxPictures) {
                pictures.names[pictures.count++] = std::move(picture);
            }
            step();
        } else if (selector == kApostrophe) {
            // The link's target is dropped; its visible words follow as ordinary text.
            step();
            while (inside() && CurrentByte(archive, position) != kApostrophe) step();
            step();
        }
        // Any other byte after the markup byte is looked at next as ordinary text.
    }
    output.Flush();

    // Last found first, so that the first picture of the article is the last file written.
    for (size_t i = pictures.count; i-- > 0;) {
        // A name that the directory does not hold has nothing to copy.
        if (FindEntry(archive.directory, pictures.names[i]) != 0) {
            CopyEntryRaw(pc, archive, pictures.names[i]);
        }
    }
    out.Close();
}

void CopyEntryRaw(Pc& pc, Archive& archive, std::string_view name) {
    std::string upper(name);
    UpperCaseName(upper);
    int number = FindEntry(archive.directory, upper);
    if (number == 0) return;
    const DirectoryRecord& record = archive.directory[number];
    const size_t size = static_cast<size_t>(std::max(record.size, 0));
    const size_t blocks = size / kTransferSize;
    const size_t rest = size % kTransferSize;
    archive.file.Seek(static_cast<uint64_t>(std::max(record.offset, 0)));
    DosFile out = DosFile::Create(pc, upper);
    uint8_t* buffer = archive.transfer_buffer.data();
    // Whatever the archive really gives is written: an entry that the file holds only in part
    // (the search region after a normal end) is copied as far as it goes.
    for (size_t i = 0; i < blocks; ++i) {
        size_t got = archive.file.Read(buffer, kTransferSize);
        out.Write(buffer, got);
    }
    size_t got = archive.file.Read(buffer, rest);
    out.Write(buffer, got);
    out.Close();
}

}  // namespace karvonel
