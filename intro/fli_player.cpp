#include "intro/fli_player.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/bios.h"

namespace karvonel {

namespace {

uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t Long(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(Word(bytes, at)) |
           (static_cast<uint32_t>(Word(bytes, at + 2)) << 16);
}

// Reading a chunk: never past the bytes that are there.
struct ChunkReader {
    std::span<const uint8_t> data;
    size_t position = 0;

    bool Has(size_t bytes) const { return data.size() - position >= bytes; }
    uint8_t Byte() { return data[position++]; }
    uint16_t Word() {
        uint16_t value = karvonel::Word(data, position);
        position += 2;
        return value;
    }
    ChunkResult Done(bool complete) const { return ChunkResult{position, complete}; }
};

// Starts a decoder: false when even the chunk header is not all there.
bool StepOverHeader(ChunkReader& reader) {
    if (!reader.Has(kFliChunkHeaderSize)) {
        reader.position = reader.data.size();
        return false;
    }
    reader.position = kFliChunkHeaderSize;
    return true;
}

// Short runs inline: most packets of an animation move a handful of pixels, far too few to
// pay for a call. Both touch exactly [dst, dst + n); a packet moves at most 128 bytes.
inline void CopyShort(uint8_t* dst, const uint8_t* src, size_t n) {
    if (n >= 8) {
        for (; n > 8; n -= 8, dst += 8, src += 8) std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 8, src + n - 8, 8);  // the last eight, overlapping the one before
    } else if (n >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 4, src + n - 4, 4);
    } else {
        for (size_t i = 0; i < n; ++i) dst[i] = src[i];
    }
}

inline void FillShort(uint8_t* dst, uint8_t colour, size_t n) {
    const uint64_t pattern = uint64_t{colour} * 0x0101010101010101ull;
    if (n >= 8) {
        for (; n > 8; n -= 8, dst += 8) std::memcpy(dst, &pattern, 8);
        std::memcpy(dst + n - 8, &pattern, 8);
    } else if (n >= 4) {
        std::memcpy(dst, &pattern, 4);
        std::memcpy(dst + n - 4, &pattern, 4);
    } else {
        for (size_t i = 0; i < n; ++i) dst[i] = colour;
    }
}

// Writes into the frame with the output position counted linearly from the top-left pixel,
// as the decoders walk it; a position past the frame's last pixel is dropped.
struct FrameWriter {
    std::array<uint8_t, kMode13Size>& frame;
    size_t position = 0;

    void Put(uint8_t colour) {
        if (position < frame.size()) frame[position] = colour;
        ++position;
    }
    void Fill(uint8_t colour, size_t count) {
        if (position < frame.size()) {
            FillShort(frame.data() + position, colour, std::min(count, frame.size() - position));
        }
        position += count;
    }
    // `count` bytes from the reader, which the caller has checked are there.
    void Copy(ChunkReader& reader, size_t count) {
        if (position < frame.size()) {
            CopyShort(frame.data() + position, reader.data.data() + reader.position,
                      std::min(count, frame.size() - position));
        }
        reader.position += count;
        position += count;
    }
};

// The most a delta packet takes: its two header bytes and 127 pixel bytes (a fill takes one);
// the most it moves the output: a skip of 255 and a fill of 128.
constexpr size_t kDeltaPacketMaxBytes = 2 + 127;
constexpr size_t kDeltaPacketMaxReach = 255 + 128;
// A byte-run packet: its size byte and 128 pixel bytes (a fill takes one), 128 pixels.
constexpr size_t kByteRunPacketMaxBytes = 1 + 128;
constexpr size_t kByteRunPacketMaxReach = 128;

}  // namespace

ChunkResult DecodeColourMap(Pc& pc, std::span<const uint8_t> chunk) {
    ChunkReader reader{chunk};
    if (!StepOverHeader(reader) || !reader.Has(2)) return reader.Done(false);
    uint16_t packets = reader.Word();
    uint8_t index = 0;  // the DAC index is one byte; the port wraps it
    for (uint16_t p = 0; p < packets; ++p) {
        if (!reader.Has(2)) return reader.Done(false);
        size_t packet_start = reader.position;
        uint8_t skip = reader.Byte();
        size_t changes = reader.Byte();
        if (changes == 0) changes = 256;
        if (!reader.Has(changes * 3)) {
            reader.position = packet_start;
            return reader.Done(false);
        }
        index = static_cast<uint8_t>(index + skip);
        DacSetWriteIndex(pc, index);
        // What writing the packet's components to the data port one by one leaves: each
        // entry from `index` on, the index wrapping at 256, and the port ready for the next.
        VideoAdapter& video = pc.video;
        if (index + changes <= video.dac.size()) {
            static_assert(sizeof(video.dac) == 256 * 3, "the DAC's entries lie back to back");
            uint8_t* out = video.dac[index].data();
            const uint8_t* in = reader.data.data() + reader.position;
            for (size_t i = 0; i < changes * 3; ++i) out[i] = in[i] & 0x3F;
            reader.position += changes * 3;
        } else {
            for (size_t i = 0; i < changes; ++i) {
                std::array<uint8_t, 3>& entry = video.dac[static_cast<uint8_t>(index + i)];
                for (uint8_t& component : entry) component = reader.Byte() & 0x3F;
            }
        }
        index = static_cast<uint8_t>(index + changes);
        video.dac_write_index = index;
        video.generation += changes * 3;
    }
    return reader.Done(true);
}

ChunkResult DecodeDeltaLines(Pc& pc, std::span<const uint8_t> chunk) {
    ChunkReader reader{chunk};
    if (!StepOverHeader(reader) || !reader.Has(4)) return reader.Done(false);
    uint32_t first_line = reader.Word();
    uint32_t line_count = reader.Word();
    FrameWriter writer{pc.video.frame13};
    // While this far from the ends of both the data and the frame, no test of a packet can
    // fail: packets are taken as they stand, in a loop that keeps its positions in registers.
    const uint8_t* const data = chunk.data();
    uint8_t* const frame = pc.video.frame13.data();
    const size_t fast_data_limit =
        chunk.size() >= kDeltaPacketMaxBytes ? chunk.size() - kDeltaPacketMaxBytes + 1 : 0;
    constexpr size_t kFastFrameLimit = kMode13Size - kDeltaPacketMaxReach + 1;
    bool complete = true;
    for (uint32_t line = first_line; line < first_line + line_count && complete; ++line) {
        if (!reader.Has(1)) {
            complete = false;
            break;
        }
        writer.position = static_cast<size_t>(line) * kMode13Width;
        const uint8_t packets = reader.Byte();
        uint8_t p = 0;
        size_t in = reader.position;
        size_t out = writer.position;
        for (; p < packets && in < fast_data_limit && out < kFastFrameLimit; ++p) {
            out += data[in];
            const int size = static_cast<int8_t>(data[in + 1]);
            if (size > 0) {
                CopyShort(frame + out, data + in + 2, static_cast<size_t>(size));
                in += 2 + static_cast<size_t>(size);
                out += static_cast<size_t>(size);
            } else if (size < 0) {
                FillShort(frame + out, data[in + 2], static_cast<size_t>(-size));
                in += 3;
                out += static_cast<size_t>(-size);
            } else {
                in += 2;
            }
        }
        reader.position = in;
        writer.position = out;
        for (; p < packets; ++p) {
            size_t packet_start = reader.position;
            if (!reader.Has(2)) {
                complete = false;
                break;
            }
            uint8_t skip = reader.Byte();
            int size = static_cast<int8_t>(reader.Byte());
            if (!reader.Has(size > 0 ? static_cast<size_t>(size) : 1)) {
                reader.position = packet_start;
                complete = false;
                break;
            }
            writer.position += skip;
            if (size > 0) {
                writer.Copy(reader, static_cast<size_t>(size));
            } else if (size < 0) {
                writer.Fill(reader.Byte(), static_cast<size_t>(-size));
            } else {
                // A size of 0 carries no pixel byte.
            }
        }
    }
    ++pc.video.generation;
    return reader.Done(complete);
}

ChunkResult DecodeBlack(Pc& pc, std::span<const uint8_t> chunk) {
    ChunkReader reader{chunk};
    if (!StepOverHeader(reader)) return reader.Done(false);
    pc.video.frame13.fill(0);
    ++pc.video.generation;
    return reader.Done(true);
}

ChunkResult DecodeByteRun(Pc& pc, std::span<const uint8_t> chunk) {
    ChunkReader reader{chunk};
    if (!StepOverHeader(reader)) return reader.Done(false);
    FrameWriter writer{pc.video.frame13};
    const uint8_t* const data = chunk.data();
    uint8_t* const frame = pc.video.frame13.data();
    const size_t fast_data_limit =
        chunk.size() >= kByteRunPacketMaxBytes ? chunk.size() - kByteRunPacketMaxBytes + 1 : 0;
    constexpr size_t kFastFrameLimit = kMode13Size - kByteRunPacketMaxReach + 1;
    bool complete = true;
    for (int line = 0; line < kMode13Height && complete; ++line) {
        if (!reader.Has(1)) {
            complete = false;
            break;
        }
        writer.position = static_cast<size_t>(line) * kMode13Width;
        uint8_t packets = reader.Byte();
        // As in the delta chunk: far from both ends, packets are taken as they stand.
        uint8_t p = 0;
        size_t in = reader.position;
        size_t out = writer.position;
        for (; p < packets && in < fast_data_limit && out < kFastFrameLimit; ++p) {
            const int size = static_cast<int8_t>(data[in]);
            if (size > 0) {
                FillShort(frame + out, data[in + 1], static_cast<size_t>(size));
                in += 2;
                out += static_cast<size_t>(size);
            } else {
                CopyShort(frame + out, data + in + 1, static_cast<size_t>(-size));
                in += 1 + static_cast<size_t>(-size);
                out += static_cast<size_t>(-size);
            }
        }
        reader.position = in;
        writer.position = out;
        for (; p < packets; ++p) {
            size_t packet_start = reader.position;
            if (!reader.Has(1)) {
                complete = false;
                break;
            }
            int size = static_cast<int8_t>(reader.Byte());
            if (!reader.Has(size > 0 ? 1 : static_cast<size_t>(-size))) {
                reader.position = packet_start;
                complete = false;
                break;
            }
            if (size > 0) {
                writer.Fill(reader.Byte(), static_cast<size_t>(size));
            } else {
                writer.Copy(reader, static_cast<size_t>(-size));
            }
        }
    }
    ++pc.video.generation;
    return reader.Done(complete);
}

ChunkResult DecodeCopy(Pc& pc, std::span<const uint8_t> chunk) {
    ChunkReader reader{chunk};
    if (!StepOverHeader(reader)) return reader.Done(false);
    // A copy cut short by the end of the data still shows the rows that are there.
    size_t n = std::min<size_t>(kMode13Size, chunk.size() - reader.position);
    std::copy_n(chunk.begin() + static_cast<std::ptrdiff_t>(reader.position), n,
                pc.video.frame13.begin());
    reader.position += n;
    ++pc.video.generation;
    return reader.Done(n == kMode13Size);
}

size_t DecodeFrameChunks(Pc& pc, std::span<const uint8_t> data, uint16_t chunks,
                         uint16_t frame_counter) {
    size_t position = 0;
    for (uint32_t chunk = 1; chunk <= chunks; ++chunk) {
        if (frame_counter == kFliSkipByteFrame && chunk > 1) ++position;
        if (position > data.size() || data.size() - position < kFliChunkHeaderSize) break;
        std::span<const uint8_t> rest = data.subspan(position);
        ChunkResult result;
        switch (rest[4]) {
            case kFliColourMap: result = DecodeColourMap(pc, rest); break;
            case kFliDeltaLines: result = DecodeDeltaLines(pc, rest); break;
            case kFliBlack: result = DecodeBlack(pc, rest); break;
            case kFliByteRun: result = DecodeByteRun(pc, rest); break;
            case kFliCopy: result = DecodeCopy(pc, rest); break;
            default:
                // An unknown chunk is not stepped over: the player has no use for the chunk
                // size, so the rest of the frame stays undecoded.
                return position;
        }
        position += result.consumed;
        if (!result.complete) break;
    }
    return std::min(position, data.size());
}

uint16_t FliFrameCount(const IntroPlayer& player) { return Word(player.file_header, 6); }

uint16_t FliSpeed(const IntroPlayer& player) { return Word(player.file_header, 16); }

bool BeginIntroPass(Pc& pc, IntroPlayer& player, std::string_view file_name) {
    int error = 0;
    // The player only reads. It takes no lock of its own: the run that plays it holds the
    // archive already, and a lock belongs to one opening of a file, so this one neither
    // waits for that lock nor breaks it when it is closed.
    player.file = DosFile::OpenExisting(pc, file_name, &error, FileAccess::kRead);
    if (!player.file) return false;
    player.file_position = 0;
    if (!pc.heap.Take(kIntroFrameBufferSize)) {
        player.file.reset();
        return false;
    }
    player.frame_buffer.assign(kIntroFrameBufferSize, 0);
    size_t got = 0;
    try {
        got = player.file->Read(player.file_header.data(), kFliFileHeaderSize);
    } catch (const IoError&) {
        got = 0;
    }
    player.file_position = got;
    if (got != kFliFileHeaderSize || Word(player.file_header, 4) != kFliFileMagic) {
        EndIntroPass(pc, player);
        return false;
    }
    // The frames are read front to back, each as a header and its data. Only a help: a file
    // whose length cannot be had is read as it comes.
    try {
        const uint64_t length = player.file->Length();
        player.file->ReadAhead(length > got ? length - got : 0);
    } catch (const IoError&) {
    }
    return true;
}

void EndIntroPass(Pc& pc, IntroPlayer& player) {
    if (!player.frame_buffer.empty()) {
        player.frame_buffer.clear();
        player.frame_buffer.shrink_to_fit();
        pc.heap.Give(kIntroFrameBufferSize);
    }
    player.file.reset();
}

bool PlayFrame(Pc& pc, IntroPlayer& player) {
    if (!player.file || player.frame_buffer.size() < kIntroFrameBufferSize) return false;
    DosFile& file = *player.file;
    const uint64_t frame_start = player.file_position;
    size_t got = 0;
    try {
        got = file.Read(player.frame_header.data(), kFliFrameHeaderSize);
    } catch (const IoError&) {
        got = 0;
    }
    player.file_position += got;
    if (got != kFliFrameHeaderSize) return false;

    // A size below the header's own 16 bytes carries no data. Data beyond the buffer is not
    // read; the next frame still starts where the size says.
    const uint32_t size = Long(player.frame_header, 0);
    const uint32_t data_size = size > kFliFrameHeaderSize ? size - kFliFrameHeaderSize : 0;
    const size_t wanted = std::min<size_t>(data_size, kIntroFrameBufferSize);
    player.frame_bytes = 0;
    try {
        player.frame_bytes = file.Read(player.frame_buffer.data(), wanted);
        player.file_position += player.frame_bytes;
        if (player.frame_bytes == wanted && data_size > wanted) {
            player.file_position = frame_start + size;
            file.Seek(player.file_position);
        }
    } catch (const IoError&) {
        // Read errors inside a frame are not reported: the frame shows what arrived.
    }

    const uint16_t chunks = Word(player.frame_header, 6);
    player.read_position = DecodeFrameChunks(
        pc, std::span<const uint8_t>(player.frame_buffer.data(), player.frame_bytes), chunks,
        player.frame_counter);
    WaitFrameDelay(pc, FliSpeed(player));
    return true;
}

void WaitFrameDelay(Pc& pc, uint16_t speed) {
    for (uint16_t i = 0; i < speed && !pc.quit_requested; ++i) {
        while (!VerticalRetrace(pc) && !pc.quit_requested) {
        }
        while (VerticalRetrace(pc) && !pc.quit_requested) {
        }
    }
}

StopRequest PollStopRequest(Pc& pc, Console& console, const Pointer& pointer) {
    StopRequest stop;
    stop.button = MouseRightDown(pc, pointer) || MouseLeftDown(pc, pointer);
    if (KeyWaiting(pc, console)) {
        stop.key_read = true;
        stop.key = NextKey(pc, console);
        if (stop.key == 0) NextKey(pc, console);
    }
    stop.requested = stop.button || stop.key_read;
    return stop;
}

bool AbortRequested(Pc& pc, Console& console, const Pointer& pointer) {
    return PollStopRequest(pc, console, pointer).requested;
}

IntroRun PlayIntro(Pc& pc, Console& console, const Pointer& pointer, std::string_view file_name,
                   uint8_t stop_key, int16_t repeat_count, uint8_t& intro_flag) {
    IntroRun run;
    IntroPlayer player;
    const int pass_count = std::abs(static_cast<int>(repeat_count));
    bool more = true;
    while (more) {
        ++player.pass_counter;
        if (!BeginIntroPass(pc, player, file_name)) return run;
        const uint16_t frames = FliFrameCount(player);
        // Every pass starts its count afresh: the skip byte belongs to the file's 31st frame,
        // whatever the pass before it reached.
        player.frame_counter = 0;
        uint16_t shown = 0;
        StopRequest stop;
        if (frames > 0 && PlayFrame(pc, player)) {
            shown = 1;
            // The first look for a stop request comes after the second frame.
            while (shown < frames && !pc.quit_requested) {
                ++player.frame_counter;
                if (!PlayFrame(pc, player)) break;
                ++shown;
                stop = PollStopRequest(pc, console, pointer);
                if (stop.requested) break;
            }
        }
        EndIntroPass(pc, player);
        // A stop noticed after the last frame still counts as played to the end.
        run.passes.push_back(IntroPass{shown, shown == frames});
        const bool stop_everything =
            pc.quit_requested || stop.button || (stop.key_read && stop.key == stop_key);
        more = !stop_everything && pass_count > player.pass_counter;
    }
    intro_flag = run.passes.back().reached_end ? 1 : 0;
    return run;
}

}  // namespace karvonel
