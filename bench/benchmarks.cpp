// The reader's costly operations over the demo almanac, each beside its floor: what only
// moving the same bytes costs on this machine. The ratio of the two is the figure to watch;
// main prints one line per pair at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/export_mode.h"
#include "app/fatal.h"
#include "archive/directory.h"
#include "archive/export.h"
#include "bench/bench_almanac.h"
#include "gfx/pcx.h"
#include "gfx/pcx_format.h"
#include "intro/fli_player.h"
#include "pc/bios.h"
#include "pc/dos_files.h"
#include "viewer/layout.h"
#include "viewer/picture_wait.h"
#include "viewer/search.h"
#include "viewer/session.h"

namespace karvonel::bench {
namespace {

constexpr char kLayoutEntry[] = "B2-01-00.TXT";
constexpr uint16_t kLayoutPage = 2;
constexpr char kPicture[] = "MENUKEP.PCX";
constexpr char kSearchWord[] = "Karvonel";

bool Searched(const DirectoryRecord& record) {
    return EntryExtension(record.name) == "TXT" && record.name != "SEARCH.TXT" &&
           record.name != "KILEP.TXT";
}

// The largest text entry of the directory.
std::string LargestText(const Directory& directory) {
    int best = 0;
    for (int n = 1; n <= directory.Count(); ++n) {
        if (EntryExtension(directory[n].name) != "TXT") continue;
        if (best == 0 || directory[n].size > directory[best].size) best = n;
    }
    return directory[best].name;
}

// Copies an entry's stored bytes into a new file in blocks of the transfer buffer's size.
void CopyEntryBytes(Pc& pc, Archive& archive, const DirectoryRecord& record,
                    const std::string& name) {
    DosFile out = DosFile::Create(pc, name);
    archive.file.Seek(static_cast<uint64_t>(record.offset));
    size_t left = static_cast<size_t>(record.size);
    while (left > 0) {
        const size_t got =
            archive.file.Read(archive.transfer_buffer.data(), std::min(left, kTransferSize));
        if (got == 0) break;
        out.Write(archive.transfer_buffer.data(), got);
        left -= got;
    }
    out.Close();
}

// ---- A page laid out: one full page of a long article, pictures and all.

void BM_LayoutPage(benchmark::State& state) {
    auto pc = MakePc();
    Session session(*pc);
    OpenArchive(*pc, session.archive);
    EnterGraphicsMode(*pc, session.screen);
    PageState page;
    OpenEntry(session, page, kLayoutEntry, kLayoutPage);
    const PageState start = page;
    for (auto _ : state) {
        page.position = start.position;
        page.ink = start.ink;
        page.saved_ink = start.saved_ink;
        benchmark::DoNotOptimize(LayoutPage(session, page));
    }
}

// Floor: the same 18 x 80 cells of 8 x 16 pixels stored into the screen's memory.
void BM_LayoutPage_Floor(benchmark::State& state) {
    auto pc = MakePc();
    uint8_t* memory = pc->video.memory.data();
    uint8_t ink = 1;
    for (auto _ : state) {
        for (int row = 1; row <= kPageRows; ++row) {
            for (int column = 0; column < kPageColumns; ++column) {
                const size_t x = CellX(column) - 1;
                const size_t y = CellY(row) - 1;
                for (size_t line = 0; line < 16; ++line) {
                    std::memset(memory + (y + line) * kScreenWidth + x, ink, 8);
                }
            }
        }
        ++ink;
        benchmark::ClobberMemory();
    }
}

// ---- A full-screen picture from the archive.

void BM_ShowPicture(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    Screen screen;
    EnterGraphicsMode(*pc, screen);
    Console console;
    Pointer pointer;
    for (auto _ : state) {
        ShowPicture(*pc, screen, console, pointer, archive, kPicture, false);
        benchmark::ClobberMemory();
    }
}

// 307200 bytes copied through the bank window, a bank at a time.
void CopyScreenThroughWindow(Pc& pc, Screen& screen, const std::vector<uint8_t>& source) {
    for (uint32_t at = 0; at < source.size(); at += kBankSize) {
        SelectBank(pc, screen, static_cast<uint16_t>(at / kBankSize));
        const uint32_t n = std::min<uint32_t>(kBankSize, static_cast<uint32_t>(source.size()) - at);
        std::memcpy(&pc.video.WindowByte(0), source.data() + at, n);
    }
}

// Floor: the picture's stream read as the picture reads it (through the same read-ahead,
// into the transfer buffer a block at a time) and 307200 bytes copied through the window.
void BM_ShowPicture_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    Screen screen;
    EnterGraphicsMode(*pc, screen);
    const DirectoryRecord record = archive.directory[FindEntry(archive.directory, kPicture)];
    const auto stream_bytes =
        static_cast<uint64_t>(record.size) - kPcxHeaderSize - kPcxPaletteTrailer;
    std::vector<uint8_t> buffer(kTransferSize);
    std::vector<uint8_t> source(uint32_t{kScreenWidth} * kScreenHeight, 7);
    for (auto _ : state) {
        archive.file.Seek(static_cast<uint64_t>(record.offset) + kPcxHeaderSize);
        archive.file.ReadAhead(stream_bytes);
        for (uint64_t left = stream_bytes; left > 0;) {
            const size_t got =
                archive.file.Read(buffer.data(), std::min<uint64_t>(left, buffer.size()));
            if (got == 0) break;
            left -= got;
        }
        CopyScreenThroughWindow(*pc, screen, source);
        benchmark::ClobberMemory();
    }
}

// The floor as the picture's aim was first set against: the copy through the window alone,
// reading nothing.
void BM_ShowPicture_Floor_WindowOnly(benchmark::State& state) {
    auto pc = MakePc();
    Screen screen;
    EnterGraphicsMode(*pc, screen);
    std::vector<uint8_t> source(uint32_t{kScreenWidth} * kScreenHeight, 7);
    for (auto _ : state) {
        CopyScreenThroughWindow(*pc, screen, source);
        benchmark::ClobberMemory();
    }
}

// ---- One pass of the intro: every frame read and decoded, no frame delay.

uint16_t IntroFrames() {
    return static_cast<uint16_t>(static_cast<uint8_t>(AlmanacBytes()[6]) |
                                 (static_cast<uint8_t>(AlmanacBytes()[7]) << 8));
}

void BM_IntroPass(benchmark::State& state) {
    auto pc = MakePc();
    BiosSetMode(*pc, VideoMode::kGraphics320x200);
    Console console;
    Pointer pointer;
    uint8_t flag = 0;
    for (auto _ : state) {
        const IntroRun run = PlayIntro(*pc, console, pointer, "INTRO.FLI", 27, 1, flag);
        if (run.passes.size() != 1 || !run.passes[0].reached_end) {
            state.SkipWithError("the pass did not show every frame");
            break;
        }
    }
    state.counters["frames"] = IntroFrames();
    // Seconds per frame.
    state.counters["per_frame"] = benchmark::Counter(
        IntroFrames(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A little-endian 32-bit field of the FLI headers.
uint32_t Le32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0] | (at[1] << 8) | (at[2] << 16)) |
           (static_cast<uint32_t>(at[3]) << 24);
}

// Floor: the same file read frame by frame (header, then data) through the same read-ahead
// the pass announces, and each frame's bytes copied into the frame, at most a screenful.
void BM_IntroPass_Floor(benchmark::State& state) {
    auto pc = MakePc();
    std::vector<uint8_t> buffer(kIntroFrameBufferSize);
    for (auto _ : state) {
        int error = 0;
        std::optional<DosFile> file = DosFile::OpenExisting(*pc, "INTRO.FLI", &error);
        std::array<uint8_t, kFliFileHeaderSize> header{};
        file->Read(header.data(), header.size());
        file->ReadAhead(file->Length() - header.size());
        const uint16_t frames = static_cast<uint16_t>(header[6] | (header[7] << 8));
        for (uint16_t f = 0; f < frames; ++f) {
            std::array<uint8_t, kFliFrameHeaderSize> frame{};
            if (file->Read(frame.data(), frame.size()) != frame.size()) break;
            const uint32_t size = Le32(frame.data());
            const size_t data = std::min<size_t>(size > 16 ? size - 16 : 0, buffer.size());
            const size_t got = file->Read(buffer.data(), data);
            std::memcpy(pc->video.frame13.data(), buffer.data(),
                        std::min<size_t>(got, kMode13Size));
        }
        benchmark::ClobberMemory();
    }
}

// The walk from packet to packet alone, over the file already in memory, storing nothing:
// what a pass that takes the packets in order cannot go below, however it stores its pixels.
// Each packet's place is known only once the one before it is read, so the walk is one chain
// of loads; beside the pass's floor it shows how near to that floor such a pass can come.
void BM_IntroPacketWalk(benchmark::State& state) {
    std::ifstream in(BenchDirectory() / "INTRO.FLI", std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    const uint8_t* const file_end = file.data() + file.size();
    uint64_t packets = 0;
    for (auto _ : state) {
        uint64_t skipped = 0;
        packets = 0;
        const uint8_t* frame = file.data() + kFliFileHeaderSize;
        for (uint16_t f = 0; f < IntroFrames(); ++f) {
            if (file_end - frame < static_cast<ptrdiff_t>(kFliFrameHeaderSize)) break;
            const uint8_t* const frame_end =
                frame + std::min<size_t>(Le32(frame), static_cast<size_t>(file_end - frame));
            const int chunks = frame[6] | (frame[7] << 8);
            const uint8_t* chunk = frame + kFliFrameHeaderSize;
            for (int c = 0; c < chunks && frame_end - chunk >= 10; ++c) {
                const uint8_t* const chunk_end =
                    chunk + std::min<size_t>(Le32(chunk), static_cast<size_t>(frame_end - chunk));
                const bool delta = chunk[4] == kFliDeltaLines;
                if (delta || chunk[4] == kFliByteRun) {
                    const uint8_t* p = chunk + kFliChunkHeaderSize;
                    int lines = kMode13Height;
                    if (delta) {
                        lines = p[2] | (p[3] << 8);
                        p += 4;
                    }
                    // Each packet's header is tested to lie inside the chunk, as the pass tests
                    // it near the chunk's end; the test always passes on this file.
                    bool inside = true;
                    for (int line = 0; line < lines && inside && p < chunk_end; ++line) {
                        const int count = *p++;
                        for (int k = 0; k < count; ++k) {
                            if (chunk_end - p < 3) {
                                inside = false;
                                break;
                            }
                            if (delta) {
                                skipped += p[0];
                                const int size = static_cast<int8_t>(p[1]);
                                p += size > 0 ? 2 + size : (size < 0 ? 3 : 2);
                            } else {
                                const int size = static_cast<int8_t>(p[0]);
                                p += size > 0 ? 2 : 1 - size;
                            }
                        }
                        packets += static_cast<uint64_t>(count);
                    }
                }
                chunk = chunk_end;
            }
            frame = frame_end;
        }
        benchmark::DoNotOptimize(skipped);
    }
    state.counters["packets"] = static_cast<double>(packets);
}

// ---- A search over every text of the archive.

void BM_Search(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    int64_t bytes = 0;
    for (int n = 1; n <= archive.directory.Count(); ++n) {
        if (Searched(archive.directory[n])) bytes += archive.directory[n].size;
    }
    const Directory compiled = archive.directory;
    for (auto _ : state) {
        archive.directory = compiled;
        SearchArchive(archive, kSearchWord);
    }
    state.SetBytesProcessed(bytes * static_cast<int64_t>(state.iterations()));
}

// Floor: the same entries read and unscrambled through the window, window by window, and
// every byte looked at once.
void BM_Search_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    int64_t bytes = 0;
    for (int n = 1; n <= archive.directory.Count(); ++n) {
        if (Searched(archive.directory[n])) bytes += archive.directory[n].size;
    }
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int n = 1; n <= archive.directory.Count(); ++n) {
            if (!Searched(archive.directory[n])) continue;
            ReadingPosition position;
            LoadFirstWindow(archive, n, position);
            const int32_t size = archive.directory[n].size;
            for (int32_t at = 1; at <= size; at += kWindowSize) {
                if (at > 1) JumpTo(archive, position, at);
                const int32_t in_window = std::min(kWindowSize, size - at + 1);
                for (int32_t i = 0; i < in_window; ++i)
                    sum += archive.entry_window[static_cast<size_t>(i)];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(bytes * static_cast<int64_t>(state.iterations()));
}

// ---- The export of the largest text, and export mode as a whole.

void BM_ExportLargest(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    const std::string name = LargestText(archive.directory);
    for (auto _ : state) ExportArticle(*pc, archive, name);
    state.SetBytesProcessed(int64_t{archive.directory[FindEntry(archive.directory, name)].size} *
                            static_cast<int64_t>(state.iterations()));
}

// Floor: the entry's bytes copied into one file.
void BM_ExportLargest_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    const std::string name = LargestText(archive.directory);
    const DirectoryRecord& record = archive.directory[FindEntry(archive.directory, name)];
    for (auto _ : state) CopyEntryBytes(*pc, archive, record, name);
    state.SetBytesProcessed(int64_t{record.size} * static_cast<int64_t>(state.iterations()));
}

void BM_ExportMode(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    Console console;
    for (auto _ : state) RunExportMode(*pc, console, archive, TitleBanner());
}

// Floor: every page the export writes, its stored bytes copied into a file of its name.
void BM_ExportMode_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    for (auto _ : state) {
        for (int n = 1; n <= archive.directory.Count(); ++n) {
            const DirectoryRecord& record = archive.directory[n];
            if (EntryExtension(record.name) != "TXT" || record.name == "BOOKMARK.TXT") continue;
            CopyEntryBytes(*pc, archive, record, record.name);
        }
    }
}

// ---- What people would use instead, on the same bytes.

// The searched texts, unscrambled, one after the other in directory order.
std::string SearchedTexts() {
    const Directory directory = CompiledDirectory();
    const std::string& almanac = AlmanacBytes();
    std::string texts;
    for (int n = 1; n <= directory.Count(); ++n) {
        const DirectoryRecord& record = directory[n];
        if (!Searched(record)) continue;
        std::string bytes =
            almanac.substr(static_cast<size_t>(record.offset), static_cast<size_t>(record.size));
        for (char& c : bytes) c = static_cast<char>(c ^ directory.key);
        texts += bytes;
    }
    return texts;
}

// One entry's stored bytes, as a file of its own would hold them.
std::string EntryBytes(std::string_view name) {
    const Directory directory = CompiledDirectory();
    const DirectoryRecord& record = directory[FindEntry(directory, name)];
    return AlmanacBytes().substr(static_cast<size_t>(record.offset),
                                 static_cast<size_t>(record.size));
}

void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The wall time of `argv` as a whole process, from its start until it has been waited for,
// its output read through a pipe (as a terminal or a pipeline would take it); the best of
// `runs` after one run not counted. Nothing when it cannot be started or fails.
std::optional<double> BestProcessMicroseconds(const std::vector<std::string>& argv, int runs) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::optional<double> best;
    std::vector<char> sink(1 << 16);
    for (int run = 0; run <= runs; ++run) {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0) return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe_ends[1]);
        if (spawned != 0) {
            ::close(pipe_ends[0]);
            return std::nullopt;
        }
        while (::read(pipe_ends[0], sink.data(), sink.size()) > 0) {
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto stop = std::chrono::steady_clock::now();
        ::close(pipe_ends[0]);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        const double us = std::chrono::duration<double, std::micro>(stop - start).count();
        if (run > 0 && (!best || us < *best)) best = us;
    }
    return best;
}

BENCHMARK(BM_LayoutPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutPage_Floor)->Unit(benchmark::kMicrosecond);
// The operations measured beside another program also report their best repetition, as the
// other program's figure is its best run.
double Best(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_ShowPicture)->ComputeStatistics("best", Best)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowPicture_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowPicture_Floor_WindowOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntroPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntroPass_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntroPacketWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntroPass_Floor)->Name("BM_IntroPacketWalk_Floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search)->ComputeStatistics("best", Best)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportLargest_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportMode_Floor)->Unit(benchmark::kMicrosecond);

// Passes every run on to the console and keeps each one's time for the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; a single run stands for itself.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "best") {
                bests_[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        for (const auto& [name, time] : medians_) times_[name] = time;
        ConsoleReporter::ReportRuns(runs);
    }
    std::optional<double> Time(const std::string& name) const {
        const auto found = times_.find(name);
        if (found == times_.end()) return std::nullopt;
        return found->second;
    }
    // The fastest of the repetitions, for a peer measured as its best run; a single run
    // stands for itself.
    std::optional<double> Best(const std::string& name) const {
        const auto found = bests_.find(name);
        if (found == bests_.end()) return Time(name);
        return found->second;
    }
    void PrintRatios() const {
        std::printf("\n%-24s %14s %14s %8s\n", "operation", "time (us)", "floor (us)", "ratio");
        // A benchmark's floor is NAME_Floor; a further floor NAME_Floor_WHAT makes a row
        // of its own, NAME/WHAT.
        for (const auto& [name, time] : times_) {
            if (name.find("_Floor") != std::string::npos) continue;
            const std::string floor_name = name + "_Floor";
            for (auto floor = times_.lower_bound(floor_name);
                 floor != times_.end() && floor->first.starts_with(floor_name); ++floor) {
                const std::string what = floor->first.substr(floor_name.size());
                if (!what.empty() && what[0] != '_') continue;
                std::string row = name.substr(3);
                if (!what.empty()) row.append("/").append(what, 1);
                std::printf("%-24s %14.1f %14.1f %8.1f\n", row.c_str(), time, floor->second,
                            floor->second > 0 ? time / floor->second : 0.0);
            }
        }
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> bests_;
};

}  // namespace
}  // namespace karvonel::bench

int main(int argc, char** argv) {
    namespace bench = karvonel::bench;
    // --peer_files=DIR writes the bytes the other programs are measured on and ends:
    // DIR/texts.txt (the searched texts, unscrambled) and DIR/MENUKEP.PCX.
    constexpr std::string_view kPeerFiles = "--peer_files=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kPeerFiles)) {
        const std::filesystem::path dir(
            std::string(std::string_view(argv[1]).substr(kPeerFiles.size())));
        std::filesystem::create_directories(dir);
        bench::WriteWhole(dir / "texts.txt", bench::SearchedTexts());
        bench::WriteWhole(dir / bench::kPicture, bench::EntryBytes(bench::kPicture));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The almanac is made before the clock runs.
    bench::BenchDirectory();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    // The search beside grep looking for the same word in the same texts, unscrambled in one
    // file: a whole process, the best of 20 runs, beside the search's best repetition.
    if (const std::optional<double> search = reporter.Best("BM_Search")) {
        const std::filesystem::path texts = bench::BenchDirectory() / "texts.txt";
        bench::WriteWhole(texts, bench::SearchedTexts());
        const std::optional<double> grep = bench::BestProcessMicroseconds(
            {"grep", "-F", "-o", bench::kSearchWord, texts.string()}, 20);
        if (grep) {
            std::printf(
                "%-24s %14.1f %14.1f %8.2f   (peer: grep -F -o, whole process, best of 20; "
                "ours: best)\n",
                "Search/grep", *search, *grep, *search / *grep);
        }
    }
    benchmark::Shutdown();
    return 0;
}
