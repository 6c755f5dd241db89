/*
 * Supplies the fuzz targets with a private folder, an archive built in memory, a machine and a
 * host with a virtual clock. The file helpers go through ScratchDirectory(), which makes the
 * folder on first use. BuildArchive lays out bytes and directory without touching the disk;
 * OpenArchive then writes the bytes and opens them through a Pc, which must come from FreshPc
 * first so that its current directory is the scratch folder. Folder and machine are shared by all
 * runs of the process, so each run has to clear the one and reset the other.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pc/dos_files.h"
#include "pc/exit.h"

namespace karvonel::fuzz {

void Fail(const char* what) {
    // abort runs no static destructors, so the scratch folder survives a failed check.
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

bool WellFormedUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and
        // is refused as overlong; E2 82 AC gives 0x20AC, above 0x800, and passes.
        uint32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

size_t Utf8Characters(std::string_view text) {
    size_t count = 0;
    // Continuation bytes (10xxxxxx) are not counted, so E2 82 AC adds one.
    for (char c : text) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    return count;
}

std::string InputReader::Bytes(size_t count) {
    // position_ never passes the end, so the subtraction cannot wrap; a request for too much
    // returns what is left.
    count = std::min(count, data_.size() - position_);
    std::string out(reinterpret_cast<const char*>(data_.data() + position_), count);
    position_ += count;
    return out;
}

std::string InputReader::Rest() { return Bytes(data_.size() - position_); }

namespace {

// The folder, removed when the fuzzer ends normally; a crash leaves it for a look.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path, ignored);
    }
};

std::filesystem::path MakeScratchDirectory() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files.
    const std::filesystem::path path = base / ("karvonel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

const std::filesystem::path& ScratchDirectory() {
    static const ScratchFolder folder{MakeScratchDirectory()};
    return folder.path;
}

void ClearScratchDirectory() {
    for (const auto& item : std::filesystem::directory_iterator(ScratchDirectory())) {
        std::filesystem::remove_all(item.path());
    }
}

std::vector<std::string> ScratchFiles() {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(ScratchDirectory())) {
        names.push_back(item.path().filename().string());
    }
    // Directory iteration has no fixed order, and callers compare the result with literal lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadScratchFile(const std::string& name) {
    // A file that does not exist reads as an empty string, the same as an empty file.
    std::ifstream in(ScratchDirectory() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(ScratchDirectory() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "the scratch file could not be written");
}

BuiltArchive BuildArchive(const std::vector<EntrySpec>& entries, uint8_t key) {
    BuiltArchive built;
    built.directory.key = key;
    for (const EntrySpec& entry : entries) {
        DirectoryRecord record;
        record.name = entry.name;
        // Offsets follow the bytes really written, not the claimed sizes: 10 bytes and a gap of 4
        // put the next entry at 14, whatever the first one claims. A record may therefore overlap
        // its neighbour or run past the end of the file.
        record.offset = static_cast<int32_t>(built.file_bytes.size());
        const int64_t claimed =
            entry.claimed_size < 0 ? static_cast<int64_t>(entry.bytes.size()) : entry.claimed_size;
        // Half the range leaves room for offset plus size in 32 bits while the file stays below 1
        // GiB.
        record.size = static_cast<int32_t>(std::min<int64_t>(claimed, INT32_MAX / 2));
        record.pages = entry.pages;
        built.directory.records.push_back(record);
        std::string bytes = entry.bytes;
        if (EntryExtension(entry.name) == "TXT") {
            for (char& c : bytes) c = static_cast<char>(c ^ key);
        }
        built.file_bytes += bytes;
        built.file_bytes += entry.gap;
    }
    return built;
}

std::string TinyPicture(uint16_t width, uint16_t height, uint8_t colour) {
    std::string bytes(128, '\0');
    bytes[0] = 0x0A;  // manufacturer
    bytes[1] = 5;     // version
    bytes[2] = 1;     // run-length encoded
    bytes[3] = 8;     // bits per pixel
    auto put16 = [&](size_t at, uint16_t value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>(value >> 8);
    };
    // The header holds the last column and row, not the counts: width 5 is stored as 4. A width or
    // height of 0 would wrap to 65535.
    put16(8, static_cast<uint16_t>(width - 1));
    put16(10, static_cast<uint16_t>(height - 1));
    bytes[65] = 1;  // planes
    const uint16_t line = static_cast<uint16_t>(width + width % 2);
    put16(66, line);
    for (uint16_t row = 0; row < height; ++row) {
        for (uint16_t column = 0; column < width; ++column) {
            // Every pixel as a run of one, so that colours above C0h stay pixels.
            bytes += static_cast<char>(0xC1);
            bytes += static_cast<char>(colour);
        }
        // The pad byte is skipped by position: one plain byte.
        if (line != width) bytes += '\0';
    }
    // The palette mark and 256 triples are the last 769 bytes. A 5 x 3 picture takes 128 + 3 * (10
    // + 1) + 769 = 930 bytes.
    bytes += static_cast<char>(0x0C);
    for (int i = 0; i < 256; ++i) bytes.append(3, static_cast<char>(i));
    return bytes;
}

void OpenArchive(Pc& pc, Archive& archive, const BuiltArchive& built) {
    WriteScratchFile(kArchiveName, built.file_bytes);
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenExisting(pc, kArchiveName, &error);
    Check(file.has_value(), "the scratch archive does not open");
    archive.file = std::move(*file);
    archive.directory = built.directory;
    archive.transfer_buffer.assign(kTransferSize, 0);
    archive.entry_window.assign(kWindowSize, 0);
    // Rows count from 1, so 0 names none of them.
    archive.current_entry = 0;
}

// Each call overwrites the one machine, so references from an earlier call see the reset state.
Pc& FreshPc() {
    static const std::unique_ptr<Pc> blank = [] {
        auto pc = std::make_unique<Pc>();
        pc->current_directory = ScratchDirectory();
        return pc;
    }();
    static const std::unique_ptr<Pc> pc = std::make_unique<Pc>();
    *pc = *blank;
    return *pc;
}

const std::vector<uint8_t>& VideoPattern() {
    static const std::vector<uint8_t> pattern = [] {
        std::vector<uint8_t> bytes(kVideoMemorySize);
        // The factor 7 is odd, so any 256 neighbouring bytes all differ: 3, 10, 17 and so on,
        // wrapping from 255 to 6.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
        return bytes;
    }();
    return pattern;
}

void FillVideoMemory(Pc& pc) {
    std::copy(VideoPattern().begin(), VideoPattern().end(), pc.video.memory.begin());
}

void FuzzHost::PollInput(Pc& pc) {
    if (!pc.keyboard.buffer.empty()) {
        empty_streak_ = 0;
        return;
    }
    // The first empty poll only starts the streak; the second in a row delivers.
    if (empty_streak_++ == 0) return;
    if (!keys_.empty()) {
        pc.keyboard.Push(keys_.front());
        keys_.pop_front();
        empty_streak_ = 0;
        idle_polls_ = 0;
        return;
    }
    if (button_after_keys_) {
        // Two deliveries make a click: the first presses the button and keeps the flag set, the
        // next releases it and clears the flag.
        pc.mouse.left = !pc.mouse.left;
        idle_polls_ = 0;
        button_after_keys_ = pc.mouse.left;
        return;
    }
    pc.clock.now_us += 1000;
    // Keys and button changes reset the count, so the 201st idle poll after the last of them
    // throws.
    if (++idle_polls_ > kIdlePollLimit) throw ProgramExit{kExhaustedStatus};
}

// Widened before multiplying, as 32 bits would overflow from 4294968 ms on.
void FuzzHost::Pause(Pc& pc, uint32_t ms) { pc.clock.now_us += uint64_t{ms} * 1000; }

// Every read moves the clock, so a loop waiting for either state ends: one in seven consecutive
// reads finds the retrace active.
bool FuzzHost::RetraceActive(Pc& pc) {
    // A refresh of 1/70 s read in steps of 2 ms: the retrace bit is seen set, then clear.
    pc.clock.now_us += 2000;
    return pc.clock.now_us % 14000 < 2000;
}

}  // namespace karvonel::fuzz
