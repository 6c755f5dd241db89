// What the fuzz targets share: a scratch folder on a memory file system, a small archive
// laid out by the target itself, a host that answers at once, and the checks that end a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/directory.h"
#include "archive/reader.h"
#include "pc/host.h"
#include "pc/pc.h"

namespace karvonel::fuzz {

// Stops the run with a message: libFuzzer keeps the input that led here.
[[noreturn]] void Fail(const char* what);
inline void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF, nothing cut off.
bool WellFormedUtf8(std::string_view text);
// The number of characters of well-formed UTF-8 text.
size_t Utf8Characters(std::string_view text);

// The input taken apart front to back: parameter bytes first, the rest as file content.
// Past the end every byte reads as 0.
class InputReader {
  public:
    explicit InputReader(std::span<const uint8_t> data) : data_(data) {}
    uint8_t Byte() { return position_ < data_.size() ? data_[position_++] : 0; }
    uint16_t Word() {
        uint16_t low = Byte();
        return static_cast<uint16_t>(low | (Byte() << 8));
    }
    std::string Bytes(size_t count);
    std::string Rest();

  private:
    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

// A folder of this process on a memory file system (falling back to the temporary folder),
// emptied for every input.
const std::filesystem::path& ScratchDirectory();
void ClearScratchDirectory();
// The names the scratch folder holds, sorted.
std::vector<std::string> ScratchFiles();
std::string ReadScratchFile(const std::string& name);
void WriteScratchFile(const std::string& name, std::string_view bytes);

// An archive the target lays out: entries in order, each with the bytes it really holds
// and the size its directory record claims. Text entries are scrambled on the way out.
struct EntrySpec {
    std::string name;
    std::string bytes;
    int64_t claimed_size = -1;  // -1: the size of `bytes`
    uint16_t pages = 0;
    // A gap of real file bytes behind the entry, outside every record.
    std::string gap;
};
inline EntrySpec Entry(std::string name, std::string bytes, int64_t claimed_size = -1,
                       uint16_t pages = 0) {
    EntrySpec entry;
    entry.name = std::move(name);
    entry.bytes = std::move(bytes);
    entry.claimed_size = claimed_size;
    entry.pages = pages;
    return entry;
}
struct BuiltArchive {
    Directory directory;
    // The file's bytes as written, scrambling included.
    std::string file_bytes;
};
BuiltArchive BuildArchive(const std::vector<EntrySpec>& entries, uint8_t key);

// A small, well-formed PCX picture: width x height pixels of one colour, its rows padded to
// an even length, and a grey palette.
std::string TinyPicture(uint16_t width, uint16_t height, uint8_t colour);

// Writes the archive into the scratch folder as KARVONEL.DAT and opens it as the shell does:
// the directory in place, both work buffers allocated.
void OpenArchive(Pc& pc, Archive& archive, const BuiltArchive& built);

// The machine of this process, made fresh for each input (as a copy of a new one, which
// costs no page faults), in the scratch folder, no host yet.
Pc& FreshPc();

// A fixed byte pattern as large as the video memory: what a drawing did not touch still
// shows it.
const std::vector<uint8_t>& VideoPattern();
void FillVideoMemory(Pc& pc);

// The host of the fuzz targets: keys from a queue, each given only to a program that polls
// twice in a row with nothing waiting (so a "discard typed-ahead keys" loop eats none of
// them); a retrace on a virtual clock; once the keys are used up and the program keeps
// waiting, the run ends as the headless host ends it, with ProgramExit 99.
class FuzzHost : public Host {
  public:
    explicit FuzzHost(std::vector<KeyStroke> keys) : keys_(keys.begin(), keys.end()) {}
    void PressButtonAfterKeys() { button_after_keys_ = true; }

    bool DisplayPresent(Pc&) override { return true; }
    void PollInput(Pc& pc) override;
    void Pause(Pc& pc, uint32_t ms) override;
    bool RetraceActive(Pc& pc) override;
    void ModeChanged(Pc&) override {}
    void TerminalWrite(std::string_view) override {}

    static constexpr int kIdlePollLimit = 200;
    static constexpr int kExhaustedStatus = 99;

  private:
    std::deque<KeyStroke> keys_;
    bool button_after_keys_ = false;
    int empty_streak_ = 0;
    int idle_polls_ = 0;
};

}  // namespace karvonel::fuzz
