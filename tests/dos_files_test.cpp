// The read-ahead of the file services: a file read with it gives the same reads, the same
// bytes, the same positions and the same failures as one read without it, whatever else is
// done to the file in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "pc/dos_files.h"
#include "support/test_support.h"

namespace karvonel {
namespace {

using testing::TempDir;

std::string RandomBytes(std::mt19937& random, size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

enum class Op { kRead, kSeek, kWrite, kTruncate, kReadAhead };

struct Step {
    Op op;
    uint64_t value;  // bytes to read or write, position, or bytes announced
};

// A script of operations that mixes long runs of small reads (what a picture or the intro
// does) with reads longer than a fetch, seeks, writes, cuts and read-aheads of every size.
std::vector<Step> RandomScript(std::mt19937& random, uint64_t file_size) {
    static constexpr uint64_t kReadSizes[] = {0, 1, 3, 16, 128, 4000, 4000, 4000, 65536, 200000};
    static constexpr uint64_t kAnnounced[] = {0, 1, 100, 4000, 110000, 131072, 131073, 1 << 30};
    std::vector<Step> script;
    for (int i = 0; i < 60; ++i) {
        switch (random() % 10) {
            case 0: script.push_back({Op::kSeek, random() % (file_size + 5000)}); break;
            case 1: script.push_back({Op::kWrite, 1 + random() % 300}); break;
            case 2:
                if (random() % 4 == 0) script.push_back({Op::kTruncate, 0});
                break;
            case 3: script.push_back({Op::kReadAhead, kAnnounced[random() % 8]}); break;
            default: script.push_back({Op::kRead, kReadSizes[random() % 10]}); break;
        }
    }
    return script;
}

// What a run of a script gave: every read's bytes (with what a failed read left in the
// buffer), the DOS error of the step that failed, if one did, the disk's count of reads and
// the file's bytes at the end.
struct Outcome {
    std::vector<std::string> reads;
    int failed_with = 0;
    uint64_t disk_reads = 0;
    std::string file;
    bool operator==(const Outcome&) const = default;
};

Outcome RunScript(const std::string& bytes, const std::vector<Step>& script, bool read_ahead,
                  const DiskFaults& faults) {
    TempDir dir;
    testing::WriteFile(dir / "F.DAT", bytes);
    auto pc = std::make_unique<Pc>();
    pc->current_directory = dir.path();
    pc->disk = faults;
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenExisting(*pc, "F.DAT", &error);
    EXPECT_TRUE(file.has_value());
    Outcome outcome;
    std::mt19937 write_bytes(7);
    try {
        for (const Step& step : script) {
            switch (step.op) {
                case Op::kRead: {
                    std::string buffer(step.value, '\xEE');
                    outcome.reads.push_back({});
                    try {
                        const size_t got = file->Read(buffer.data(), buffer.size());
                        buffer.resize(got);
                    } catch (const IoError&) {
                        outcome.reads.back() = buffer;
                        throw;
                    }
                    outcome.reads.back() = buffer;
                    break;
                }
                case Op::kSeek: file->Seek(step.value); break;
                case Op::kWrite: {
                    const std::string data = RandomBytes(write_bytes, step.value);
                    file->Write(data.data(), data.size());
                    break;
                }
                case Op::kTruncate: file->TruncateHere(); break;
                case Op::kReadAhead:
                    if (read_ahead) file->ReadAhead(step.value);
                    break;
            }
        }
        file->Close();
    } catch (const IoError& e) {
        outcome.failed_with = e.dos_code;
    }
    outcome.disk_reads = pc->disk.reads;
    file.reset();
    outcome.file = testing::ReadFile(dir / "F.DAT");
    return outcome;
}

TEST(ReadAhead, AnyMixOfOperationsGivesWhatPlainReadsGive) {
    std::mt19937 random(20261225);
    for (int round = 0; round < 150; ++round) {
        const size_t size = (round % 3 == 0) ? random() % 5000 : 100000 + random() % 250000;
        const std::string bytes = RandomBytes(random, size);
        const std::vector<Step> script = RandomScript(random, size);
        const Outcome plain = RunScript(bytes, script, false, {});
        const Outcome ahead = RunScript(bytes, script, true, {});
        ASSERT_EQ(plain.failed_with, 0) << "round " << round;
        ASSERT_EQ(plain.reads.size(), ahead.reads.size()) << "round " << round;
        for (size_t i = 0; i < plain.reads.size(); ++i) {
            ASSERT_EQ(plain.reads[i], ahead.reads[i]) << "round " << round << ", read " << i;
        }
        ASSERT_EQ(plain.disk_reads, ahead.disk_reads) << "round " << round;
        ASSERT_TRUE(plain.file == ahead.file) << "round " << round;
    }
}

TEST(ReadAhead, AFailingReadFailsAlikeAndLeavesTheSameBytes) {
    // A picture's stream: 28 blocks of 4000 bytes after a seek, read ahead. Each read in turn
    // fails at once or after half of it; then a seek and a write, which must land where they
    // would have landed.
    std::mt19937 random(5);
    const std::string bytes = RandomBytes(random, 150000);
    std::vector<Step> script = {{Op::kSeek, 897}, {Op::kReadAhead, 111000}};
    for (int i = 0; i < 28; ++i) script.push_back({Op::kRead, 4000});
    script.push_back({Op::kWrite, 10});
    script.push_back({Op::kRead, 4000});
    for (const DiskFaults::Kind kind : {DiskFaults::Kind::kFail, DiskFaults::Kind::kShort}) {
        for (uint64_t failing = 1; failing <= 29; ++failing) {
            DiskFaults faults;
            faults.fail_read = failing;
            faults.read_kind = kind;
            const Outcome plain = RunScript(bytes, script, false, faults);
            const Outcome ahead = RunScript(bytes, script, true, faults);
            EXPECT_NE(plain.failed_with, 0);
            EXPECT_TRUE(plain == ahead) << "read " << failing << " failing";
        }
    }
    // Without a fault the write lands after the 28th block, not after what was fetched.
    const Outcome whole = RunScript(bytes, script, true, {});
    ASSERT_EQ(whole.failed_with, 0);
    EXPECT_TRUE(whole == RunScript(bytes, script, false, {}));
    EXPECT_EQ(whole.file.substr(0, 897 + 28 * 4000), bytes.substr(0, 897 + 28 * 4000));
    EXPECT_NE(whole.file.substr(897 + 28 * 4000, 10), bytes.substr(897 + 28 * 4000, 10));
}

TEST(ReadAhead, ASeekReadsTheFileAsItIsNow) {
    // Bytes changed by another program are seen from the next seek on: a read-ahead lasts
    // one operation, never longer.
    TempDir dir;
    testing::WriteFile(dir / "F.DAT", std::string(10000, 'a'));
    auto pc = std::make_unique<Pc>();
    pc->current_directory = dir.path();
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenExisting(*pc, "F.DAT", &error);
    ASSERT_TRUE(file.has_value());
    file->ReadAhead(10000);
    std::string block(100, '\0');
    ASSERT_EQ(file->Read(block.data(), block.size()), 100u);
    EXPECT_EQ(block, std::string(100, 'a'));
    testing::WriteFile(dir / "F.DAT", std::string(5000, 'b'));
    file->Seek(100);
    ASSERT_EQ(file->Read(block.data(), block.size()), 100u);
    EXPECT_EQ(block, std::string(100, 'b'));
    // And a file cut short gives fewer bytes, then none.
    file->Seek(4950);
    file->ReadAhead(5050);
    EXPECT_EQ(file->Read(block.data(), block.size()), 50u);
    EXPECT_EQ(file->Read(block.data(), block.size()), 0u);
}

}  // namespace
}  // namespace karvonel
