/*
 * Encodes 320 by 200 palette images as an Autodesk FLI animation held in a string. Line encoders
 * turn rows of pixels into packets, the chunk functions wrap them with a size and a type, FliFrame
 * joins chunks into a frame, and Assemble puts the file header before the frames. The first frame
 * is stored whole and each later one as its difference from the image before it. A closing ring
 * frame leads from the last image back to the first, so that playback can loop. Both entry points
 * can fill the file up to an exact size, and EncodeFliFitting drops frames from the end to reach
 * it.
 */
#include "tools/demo/fli_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "archive/fli_format.h"

namespace karvonel::demo {

namespace {

// A line's packet count is one byte.
constexpr int kMaxLinePackets = 255;

// Words are written low byte first, as FLI requires, whatever the byte order of the machine:
// 0x1234 becomes 34 12. PutLong relies on this and puts the low word first.
void PutWord(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void PutLong(std::string& out, uint32_t value) {
    PutWord(out, static_cast<uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<uint16_t>(value >> 16));
}

// The mask gives negative counts their two's complement byte, so -3 is written as 0xFD, and it
// turns 256 into 0. The packet writers depend on both.
void PutByte(std::string& out, int value) { out.push_back(static_cast<char>(value & 0xFF)); }

// Needs at least four bytes. The cast to uint8_t matters where char is signed: without it a byte
// above 127 would be sign-extended and spoil the higher bits.
uint32_t ReadLong(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[i]);
    return value;
}

// Overwrites the first four bytes in place, low byte first, so the string must already be that
// long. FliFrame uses it to change the size field of a finished chunk.
void SetLong(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Length of the run of equal bytes at `start`, at most `limit` and not past `end`.
int RunLength(std::span<const uint8_t> row, int start, int end, int limit) {
    // The pixel at start counts itself, so start must lie before end. Callers that only ask
    // whether a run of three begins here pass a limit of 3 to stop the scan early.
    int length = 1;
    while (start + length < end && length < limit && row[start + length] == row[start]) ++length;
    return length;
}

// Delta-line packets for the pixels [start, end) of a row: the first packet carries `skip`,
// the others skip nothing. Runs of three or more become repeat packets (at most 128), the
// rest literal packets (at most 127).
void DeltaPackets(std::span<const uint8_t> row, int start, int end, int skip, std::string& out,
                  int& packets) {
    int x = start;
    while (x < end) {
        PutByte(out, x == start ? skip : 0);
        ++packets;
        // 128 is the longest run whose negated length still fits a signed byte.
        int run = RunLength(row, x, end, 128);
        if (run >= 3) {
            // In delta lines a negative count means repeat and a positive one means literals, the
            // reverse of the byte-run lines below.
            PutByte(out, -run);
            PutByte(out, row[x]);
            x += run;
            continue;
        }
        // Literals stop just before the next run of three, so that the run can open a packet of
        // its own. For A A B B B this writes two literals and then a repeat of three; the pair of
        // A is too short to be worth a packet.
        int literal_end = x;
        while (literal_end < end && literal_end - x < 127 &&
               RunLength(row, literal_end, end, 3) < 3) {
            ++literal_end;
        }
        if (literal_end == x) literal_end = std::min(end, x + 1);
        PutByte(out, literal_end - x);
        for (int i = x; i < literal_end; ++i) PutByte(out, row[i]);
        x = literal_end;
    }
}

// One line of delta packets; false when the line needs more packets than its count holds.
bool DeltaLine(std::span<const uint8_t> before, std::span<const uint8_t> after, std::string& out) {
    // The packets are collected apart because their count has to be written before them. It also
    // means that out is untouched when the line is refused.
    std::string packets_bytes;
    int packets = 0;
    int x = 0;
    auto changed = [&](int i) { return before[i] != after[i]; };
    while (true) {
        int first = x;
        while (first < kFliWidth && !changed(first)) ++first;
        if (first == kFliWidth) break;
        int skip = first - x;
        // A skip is one byte: longer gaps step over 255 pixels and rewrite the 256th.
        while (skip > 255) {
            // A gap of 300 becomes a skip of 255 and one rewritten pixel, leaving a skip of 44 for
            // the next packet. The rewritten pixel gets the value it already has, so the picture
            // does not change.
            PutByte(packets_bytes, 255);
            PutByte(packets_bytes, 1);
            PutByte(packets_bytes, after[x + 255]);
            ++packets;
            x += 256;
            skip -= 256;
        }
        // Unchanged gaps of up to two pixels are cheaper inside the packets than a new skip.
        int end = first + 1;
        // If pixels 10 and 13 changed, the gap of two is bridged and 10 to 13 are written
        // together; with 10 and 14 the gap is three and a new skip starts. Bridged pixels are
        // copied from the new row, where they equal the old ones.
        while (true) {
            int next = end;
            while (next < kFliWidth && !changed(next)) ++next;
            if (next == kFliWidth || next - end > 2) break;
            end = next + 1;
        }
        DeltaPackets(after, first, end, skip, packets_bytes, packets);
        x = end;
    }
    // A line without changes arrives here with no packets and is stored as a single zero byte,
    // which DeltaLinesChunk needs for unchanged lines between changed ones.
    if (packets > kMaxLinePackets) return false;
    PutByte(out, packets);
    out += packets_bytes;
    return true;
}

// One line of byte-run packets: positive sizes repeat one byte, negative sizes copy literals.
void ByteRunLine(std::span<const uint8_t> row, std::string& out, bool literals_only) {
    std::string packets_bytes;
    int packets = 0;
    int x = 0;
    while (x < kFliWidth) {
        ++packets;
        // A repeat may be 127 long here and a literal 128, since the signs are swapped and a
        // signed byte runs from -128 to 127. A pair at the start of a packet becomes a repeat, but
        // within literals only a run of three ends the packet: B A A C stays one literal of four.
        int run = literals_only ? 1 : RunLength(row, x, kFliWidth, 127);
        if (run >= 2) {
            PutByte(packets_bytes, run);
            PutByte(packets_bytes, row[x]);
            x += run;
            continue;
        }
        int literal_end = x;
        while (literal_end < kFliWidth && literal_end - x < 128 &&
               (literals_only || RunLength(row, literal_end, kFliWidth, 3) < 3)) {
            ++literal_end;
        }
        if (literal_end == x) literal_end = x + 1;
        PutByte(packets_bytes, -(literal_end - x));
        for (int i = x; i < literal_end; ++i) PutByte(packets_bytes, row[i]);
        x = literal_end;
    }
    if (packets > kMaxLinePackets) {
        // The second pass starts again from the row, and nothing has been added to out yet. It
        // cannot recurse further, as 320 pixels of plain literals take three packets: 128, 128 and
        // 64.
        ByteRunLine(row, out, true);
        return;
    }
    PutByte(out, packets);
    out += packets_bytes;
}

}  // namespace

// The size field counts the header as well as the data, so a reader can step from chunk to chunk
// by adding it. Empty data gives a bare header, which is all that BlackChunk needs.
std::string FliChunk(uint16_t type, std::string_view data) {
    std::string chunk;
    PutLong(chunk, static_cast<uint32_t>(kFliChunkHeaderSize + data.size()));
    PutWord(chunk, type);
    chunk += data;
    return chunk;
}

// A null before means that there is no earlier palette, and all 256 entries go out in one packet.
// When nothing changed the result is an empty string, not an empty chunk, and FrameChunks then
// leaves it out.
std::string ColourMapChunk(const FliPalette* before, const FliPalette& after) {
    std::string data;
    uint16_t packets = 0;
    // Holds the place of the packet count, which is known only after the loop and is filled in at
    // the end.
    PutWord(data, 0);
    int index = 0;  // where the palette index stands after the previous packet
    int entry = 0;
    while (entry < 256) {
        if (before && (*before)[entry] == after[entry]) {
            ++entry;
            continue;
        }
        int end = entry + 1;
        while (end < 256 && (!before || (*before)[end] != after[end])) ++end;
        // The skip counts from the end of the previous packet, not from entry 0. If entries 4, 5
        // and 9 changed, the packets are skip 4 count 2 and skip 3 count 1.
        PutByte(data, entry - index);
        PutByte(data, end - entry);  // 256 is written as 0
        for (int i = entry; i < end; ++i) {
            // Colour components have six bits. The mask drops higher bits and does not scale, so
            // values must already be 0 to 63; 64 would become 0.
            for (uint8_t component : after[i]) PutByte(data, component & 0x3F);
        }
        ++packets;
        index = end;
        entry = end;
    }
    if (packets == 0) return {};
    data[0] = static_cast<char>(packets & 0xFF);
    data[1] = static_cast<char>(packets >> 8);
    return FliChunk(kFliColourMap, data);
}

// Uses no earlier image, so the result can start an animation. The span must hold a full image.
std::string ByteRunChunk(std::span<const uint8_t> pixels) {
    std::string data;
    for (int y = 0; y < kFliHeight; ++y) {
        ByteRunLine(pixels.subspan(static_cast<size_t>(y) * kFliWidth, kFliWidth), data, false);
    }
    return FliChunk(kFliByteRun, data);
}

std::string DeltaLinesChunk(std::span<const uint8_t> before, std::span<const uint8_t> after) {
    auto row = [](std::span<const uint8_t> pixels, int y) {
        return pixels.subspan(static_cast<size_t>(y) * kFliWidth, kFliWidth);
    };
    int first = 0;
    while (first < kFliHeight && std::ranges::equal(row(before, first), row(after, first))) {
        ++first;
    }
    if (first == kFliHeight) return {};
    // This loop needs no lower bound: line first is known to differ, so the search stops there at
    // the latest.
    int last = kFliHeight - 1;
    while (std::ranges::equal(row(before, last), row(after, last))) --last;
    std::string data;
    PutWord(data, static_cast<uint16_t>(first));
    PutWord(data, static_cast<uint16_t>(last - first + 1));
    for (int y = first; y <= last; ++y) {
        // One line with too many packets gives up the whole chunk. The empty result is the same as
        // for equal images; FrameChunks has ruled those out before it calls.
        if (!DeltaLine(row(before, y), row(after, y), data)) return {};
    }
    return FliChunk(kFliDeltaLines, data);
}

std::string BlackChunk() { return FliChunk(kFliBlack, {}); }

// Takes kFliPixels bytes whatever the length of the span, so the caller must pass a full image.
std::string CopyChunk(std::span<const uint8_t> pixels) {
    return FliChunk(kFliCopy,
                    std::string_view(reinterpret_cast<const char*>(pixels.data()), kFliPixels));
}

// The flag puts a zero byte after each chunk except the last, so a frame with a single chunk is
// unaffected. With no chunks the result is a bare frame header, a valid frame that leaves the
// picture as it was.
std::string FliFrame(const std::vector<std::string>& chunks, bool byte_before_later_chunks) {
    std::string body;
    for (size_t i = 0; i < chunks.size(); ++i) {
        std::string chunk = chunks[i];
        bool padded = byte_before_later_chunks && i + 1 < chunks.size();
        // The added byte is counted in the size of the chunk before it, so a reader that follows
        // the sizes still lands on the next chunk: a chunk of 20 bytes then says 21. The change is
        // made on a copy, and the caller's chunks stay as they were.
        if (padded) SetLong(chunk, ReadLong(chunk) + 1);
        body += chunk;
        if (padded) body.push_back('\0');
    }
    std::string frame;
    PutLong(frame, static_cast<uint32_t>(kFliFrameHeaderSize + body.size()));
    PutWord(frame, kFliFrameMagic);
    PutWord(frame, static_cast<uint16_t>(chunks.size()));
    frame.append(8, '\0');
    return frame + body;
}

// The frame count leaves out the ring frame, while file_size includes it. The fields take 18
// bytes, and the resize fills the rest of the header with zeros.
std::string FliFileHeader(uint32_t file_size, uint16_t frames, uint16_t speed) {
    std::string header;
    PutLong(header, file_size);
    PutWord(header, kFliFileMagic);
    PutWord(header, frames);
    PutWord(header, kFliWidth);
    PutWord(header, kFliHeight);
    PutWord(header, 8);  // depth
    PutWord(header, 0);  // flags
    PutWord(header, speed);
    header.resize(kFliFileHeaderSize, '\0');
    return header;
}

std::vector<std::string> FrameChunks(const FliImage& before, const FliImage& after) {
    std::vector<std::string> chunks;
    std::string colours = ColourMapChunk(&before.palette, after.palette);
    // The colours go before the pixels, so that a player working through the chunks in order has
    // the new palette when it draws.
    if (!colours.empty()) chunks.push_back(std::move(colours));
    if (before.pixels == after.pixels) return chunks;
    if (std::ranges::all_of(after.pixels, [](uint8_t p) { return p == 0; })) {
        chunks.push_back(BlackChunk());
        return chunks;
    }
    std::string best = ByteRunChunk(after.pixels);
    std::string delta = DeltaLinesChunk(before.pixels, after.pixels);
    // An empty delta means that there is no usable one; without the first test its size of 0 would
    // win. On equal sizes the byte-run chunk is kept.
    if (!delta.empty() && delta.size() < best.size()) best = std::move(delta);
    // Bounds the cost of a noisy image: the pixel chunk is at most a header plus the raw pixels.
    if (best.size() > kFliChunkHeaderSize + kFliPixels) best = CopyChunk(after.pixels);
    chunks.push_back(std::move(best));
    return chunks;
}

namespace {

// Frame `i` of the file as EncodeFli writes it.
std::string EncodedFrame(const std::vector<FliImage>& frames, size_t i) {
    // The first frame has nothing to differ from, so it carries the full palette and all pixels.
    // Later frames depend only on their predecessor, which is why EncodeFliFitting can drop frames
    // from the end without encoding the others again.
    if (i == 0) {
        return FliFrame(
            {ColourMapChunk(nullptr, frames[0].palette), ByteRunChunk(frames[0].pixels)}, false);
    }
    return FliFrame(FrameChunks(frames[i - 1], frames[i]), i == kFliSkipByteFrame);
}

// The file from its encoded frames (the first `count` of them) and the ring frame's chunks.
std::string Assemble(const std::vector<std::string>& encoded, size_t count,
                     std::vector<std::string> ring, uint16_t speed, uint32_t exact_size) {
    size_t length = kFliFileHeaderSize;
    for (size_t i = 0; i < count; ++i) length += encoded[i].size();
    if (exact_size != 0) {
        // The sum includes the header of the filler chunk, which is added even when no filler
        // bytes are needed. With a natural size of 1000 and an exact size of 1024 the filler holds
        // 24 zeros. An exact_size of 0 leaves the file at its own length, without a filler.
        size_t natural = length + FliFrame(ring, false).size() + kFliChunkHeaderSize;
        if (natural > exact_size) throw std::length_error("the frames do not fit the size");
        ring.push_back(FliChunk(kFliThumbnail, std::string(exact_size - natural, '\0')));
    }
    std::string ring_frame = FliFrame(ring, false);
    std::string file = FliFileHeader(static_cast<uint32_t>(length + ring_frame.size()),
                                     static_cast<uint16_t>(count), speed);
    file.reserve(length + ring_frame.size());
    for (size_t i = 0; i < count; ++i) file += encoded[i];
    return file + ring_frame;
}

std::vector<std::string> EncodeFrames(const std::vector<FliImage>& frames) {
    // The count field in the file header is 16 bits wide, and the ring frame needs a first and a
    // last image.
    if (frames.empty() || frames.size() > 0xFFFF) {
        throw std::length_error("an FLI file holds 1 to 65535 frames");
    }
    std::vector<std::string> encoded;
    for (size_t i = 0; i < frames.size(); ++i) encoded.push_back(EncodedFrame(frames, i));
    return encoded;
}

}  // namespace

std::string EncodeFli(const std::vector<FliImage>& frames, uint16_t speed, uint32_t exact_size) {
    std::vector<std::string> encoded = EncodeFrames(frames);
    return Assemble(encoded, encoded.size(), FrameChunks(frames.back(), frames.front()), speed,
                    exact_size);
}

// Keeps as many leading frames as fit and fills up the remainder. Unlike in EncodeFli, an
// exact_size of 0 does not mean any size: no count fits it, and the function throws.
std::string EncodeFliFitting(const std::vector<FliImage>& frames, uint16_t speed,
                             uint32_t exact_size) {
    std::vector<std::string> encoded = EncodeFrames(frames);
    size_t length = kFliFileHeaderSize;
    std::vector<size_t> ends;  // file length behind each frame
    for (const std::string& frame : encoded) ends.push_back(length += frame.size());
    // Without its chunks the ring frame is a bare header: no count beyond that bound fits.
    size_t count = encoded.size();
    // Cheap first cut that spares building ring frames for counts that cannot fit.
    while (count > 0 && ends[count - 1] + kFliFrameHeaderSize + kFliChunkHeaderSize > exact_size) {
        --count;
    }
    // The ring frame has to be rebuilt for each count, because it starts from the last image kept
    // and its size varies with it. Counting down makes the first fit the longest one. The sum is
    // the same as in Assemble, so the length check there passes.
    for (; count > 0; --count) {
        std::vector<std::string> ring = FrameChunks(frames[count - 1], frames.front());
        if (ends[count - 1] + FliFrame(ring, false).size() + kFliChunkHeaderSize <= exact_size) {
            return Assemble(encoded, count, std::move(ring), speed, exact_size);
        }
    }
    throw std::length_error("not even the first frame fits the size");
}

}  // namespace karvonel::demo
