#include "gfx/pcx.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "archive/directory.h"
#include "gfx/pcx_decode.h"
#include "gfx/pcx_format.h"
#include "pc/host.h"

namespace karvonel {
namespace {

constexpr size_t kMaxEntryName = 12;
constexpr uint32_t kScreenBytes = uint32_t{kScreenWidth} * kScreenHeight;
// Header, palette marker and palette: an entry holds size - 897 bytes of pixel stream.
constexpr int64_t kPcxOverhead = kPcxHeaderSize + kPcxPaletteTrailer;

// The picture operations read through the 4000-byte transfer buffer, which the shell
// allocates at start.
std::vector<uint8_t>& TransferBuffer(Archive& archive) {
    if (archive.transfer_buffer.size() < kTransferSize)
        archive.transfer_buffer.resize(kTransferSize);
    return archive.transfer_buffer;
}

// The entry a picture operation was given, found the way every lookup finds it.
const DirectoryRecord* FindPicture(const Archive& archive, std::string_view name,
                                   std::string& upper) {
    // An entry name holds at most 12 characters; a longer one is cut, as every name is.
    upper.assign(name.substr(0, kMaxEntryName));
    UpperCaseName(upper);
    const int number = FindEntry(archive.directory, upper);
    // A name the directory does not hold has no bytes to draw.
    if (number == 0) return nullptr;
    return &archive.directory[number];
}

uint64_t FilePosition(const DirectoryRecord& record, int64_t within) {
    return static_cast<uint64_t>(std::max<int64_t>(0, int64_t{record.offset} + within));
}

// The entry's pixel stream, taken byte by byte from the transfer buffer and read into it in
// blocks of 4000 bytes. Only the stream itself is ever read: the entry's palette and the
// bytes of the entries behind it stay out of the decoding, however the stream ends.
class PictureStream {
  public:
    PictureStream(Archive& archive, const DirectoryRecord& record)
        : archive_(archive),
          buffer_(TransferBuffer(archive)),
          unread_(std::max<int64_t>(0, int64_t{record.size} - kPcxOverhead)) {
        archive_.file.Seek(FilePosition(record, kPcxHeaderSize));
        // The stream is read front to back in blocks of the transfer buffer's size.
        archive_.file.ReadAhead(static_cast<uint64_t>(unread_));
    }

    // The next stream byte; false once the stream is used up or a block read delivered
    // nothing (an archive cut short).
    bool Next(uint8_t& byte) {
        if (position_ == filled_) {
            if (unread_ == 0 || dry_) return false;
            const size_t wanted = static_cast<size_t>(std::min<int64_t>(unread_, kTransferSize));
            filled_ = archive_.file.Read(buffer_.data(), wanted);
            position_ = 0;
            if (filled_ == 0) {
                dry_ = true;
                return false;
            }
            unread_ -= static_cast<int64_t>(filled_);
        }
        byte = buffer_[position_++];
        return true;
    }

    // The stream bytes already read into the buffer and not yet taken, and taking them.
    std::span<const uint8_t> Buffered() const {
        return {buffer_.data() + position_, filled_ - position_};
    }
    void Take(size_t bytes) { position_ += bytes; }

  private:
    Archive& archive_;
    std::vector<uint8_t>& buffer_;
    int64_t unread_ = 0;
    size_t position_ = 0;
    size_t filled_ = 0;
    bool dry_ = false;
};

// Runs the stream through `put`, a run at a time. A byte above C0h repeats the next byte
// (byte - C0h) times; every other byte, C0h itself included, is one pixel. Runs are not cut
// at row ends. `put(value, count)` returns false once the picture is full.
template <typename Put>
void DecodeStream(PictureStream& stream, Put put) {
    uint8_t byte = 0;
    while (stream.Next(byte)) {
        uint32_t count = 1;
        uint8_t value = byte;
        if (byte > 0xC0) {
            // A run marker whose value byte is not in the stream ends the picture.
            if (!stream.Next(value)) return;
            count = byte - 0xC0u;
        }
        if (!put(value, count)) return;
    }
}

// Copies `count` pixels onto the screen from its first pixel on, through the window a
// stretch at a time; the bank steps exactly where a pixel-by-pixel writer would step it.
void CopyThroughWindow(Pc& pc, Screen& screen, const uint8_t* pixels, uint32_t count) {
    VideoCursor cursor;
    while (count > 0) {
        const std::span<uint8_t> run = pc.video.WindowRun(cursor.offset);
        const uint32_t n = std::min(count, static_cast<uint32_t>(run.size()));
        std::copy_n(pixels, n, run.data());
        pixels += n;
        count -= n;
        AdvanceCursor(pc, screen, cursor, n);
    }
}

// The full-screen decoding: DecodeStream's steps, into the frame first and then through the
// window in stretches. The stream is read exactly as far as a writer that stores each pixel
// into the window as it is decoded would read it.
void DecodeToScreen(Pc& pc, Screen& screen, PictureStream& stream, std::vector<uint8_t>& frame) {
    frame.resize(kScreenBytes + kRunSlack);
    uint8_t* const start = frame.data();
    uint8_t* const end = start + kScreenBytes;
    uint8_t* out = start;
    // Set when a run reached the screen's end exactly: the pixel-by-pixel writer took the
    // next pixel from the stream before it found no room for it. A run cut at the end
    // stopped it at once.
    bool exact = false;
    const RunDecoder decoder = ActiveRunDecoder();
    // A plain byte is one pixel; a byte above C0h repeats `value` (byte - C0h) times.
    auto store = [&](uint8_t byte, uint8_t value) {
        if (byte <= 0xC0) {
            *out++ = byte;
            exact = true;
            return;
        }
        const auto count = static_cast<uint32_t>(byte - 0xC0u);
        const auto room = static_cast<uint32_t>(end - out);
        std::memset(out, value, kRunSlack);
        exact = count == room;
        out += std::min(count, room);
    };
    for (;;) {
        const std::span<const uint8_t> ahead = stream.Buffered();
        const uint8_t* in = ahead.data();
        const uint8_t* const in_end = in + ahead.size();
        in = DecodeFarFromTheEnd(decoder, in, in_end, out, end);
        // The bytes in the buffer whose value byte is there too, in one tight run.
        while (in + 1 < in_end && out < end) {
            const uint8_t byte = *in++;
            store(byte, byte > 0xC0 ? *in++ : byte);
        }
        stream.Take(static_cast<size_t>(in - ahead.data()));
        if (out == end) break;
        // The buffer's last byte, or an empty buffer: byte by byte, with the block reads.
        uint8_t byte = 0;
        if (!stream.Next(byte)) break;
        uint8_t value = byte;
        // A run marker whose value byte is not in the stream ends the picture.
        if (byte > 0xC0 && !stream.Next(value)) break;
        store(byte, value);
        if (out == end) break;
    }
    if (out == end && exact) {
        uint8_t byte = 0;
        uint8_t value = 0;
        if (stream.Next(byte) && byte > 0xC0) stream.Next(value);
    }
    CopyThroughWindow(pc, screen, start, static_cast<uint32_t>(out - start));
}

}  // namespace

std::optional<std::string> ShowPicture(Pc& pc, Screen& screen, Archive& archive,
                                       std::string_view name) {
    std::string upper;
    const DirectoryRecord* found = FindPicture(archive, name, upper);
    if (!found) return std::nullopt;
    const DirectoryRecord record = *found;

    PictureStream stream(archive, record);
    // Drawn behind a black palette, the picture appears all at once when its own palette
    // is loaded.
    BlankPalette(pc);
    SelectBank(pc, screen, 0);
    // The header is not read: the picture is 640 pixels wide and fills rows from the top
    // for as long as its stream goes.
    DecodeToScreen(pc, screen, stream, screen.picture_frame);
    ++pc.video.generation;

    // An entry too short to hold a palette leaves every entry black.
    std::vector<uint8_t>& buffer = TransferBuffer(archive);
    std::fill_n(buffer.begin(), kPcxPaletteSize, uint8_t{0});
    if (record.size >= static_cast<int32_t>(kPcxPaletteSize)) {
        archive.file.Seek(FilePosition(record, int64_t{record.size} - kPcxPaletteSize));
        archive.file.Read(buffer.data(), kPcxPaletteSize);
    }
    for (int i = 0; i <= 255; ++i) {
        const size_t at = static_cast<size_t>(i) * 3;
        SetPaletteEntry(pc, static_cast<uint8_t>(i), buffer[at], buffer[at + 1], buffer[at + 2]);
    }
    TraceLine(pc, "picture " + upper);
    return upper;
}

void DrawPicture(Pc& pc, Screen& screen, Archive& archive, std::string_view name, uint16_t x,
                 uint16_t y) {
    std::string upper;
    const DirectoryRecord* found = FindPicture(archive, name, upper);
    if (!found) return;
    const DirectoryRecord record = *found;
    if (record.size < static_cast<int32_t>(kPcxHeaderSize)) return;

    std::vector<uint8_t>& buffer = TransferBuffer(archive);
    archive.file.Seek(FilePosition(record, 0));
    const size_t got = archive.file.Read(buffer.data(), kPcxHeaderSize);
    const std::optional<PcxInfo> header =
        ReadPcxHeader(std::span<const uint8_t>(buffer.data(), got));
    if (!header) return;
    const int width = header->Width();
    const int height = header->Height();
    // A reversed header, or one wider than the screen, describes no picture that could be
    // placed: nothing is drawn.
    if (width < 1 || width > kScreenWidth || height < 1) return;

    // The cursor starts with the divisor 65535, so the picture lands (y * 640 + x) / 65535
    // pixels right of (x, y): 4 for the toolbar buttons, whose hit areas expect exactly that.
    const uint32_t start = uint32_t{y} * kScreenWidth + x;
    uint32_t address = start + start / 65535;  // where the first pixel really lands
    if (address >= kScreenBytes) return;

    PictureStream stream(archive, record);
    VideoCursor cursor = StartPictureCursor(pc, screen, x, y);
    const uint32_t step = static_cast<uint32_t>(kScreenWidth - width);
    const bool odd_width = width % 2 == 1;
    // Nothing goes past the picture's last pixel, nor past the screen's.
    uint32_t pixels_left = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    int column = 1;
    DecodeStream(stream, [&](uint8_t value, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) {
            if (pixels_left == 0 || address >= kScreenBytes) return false;
            CursorByte(pc, cursor) = value;
            --pixels_left;
            cursor.offset += 1;
            address += 1;
            if (++column > width) {
                column = 1;
                cursor.offset += step;
                address += step;
                // Rows of odd width carry a pad byte. It is skipped by position: when a run
                // goes on past the row's end, the byte after the run's value is the one
                // dropped.
                if (odd_width) {
                    uint8_t pad = 0;
                    stream.Next(pad);
                }
            }
            BankStep(pc, screen, cursor);
        }
        return true;
    });
    // No transparency and nothing done to the palette.
    ++pc.video.generation;
}

}  // namespace karvonel
