// Choosing the archive's directory at start-up, as the reader does it before anything else:
// the archive file read once, then the scan and the comparison. On the demo almanac the
// compiled directory describes it; on an owner's almanac (another key, other sizes) the
// directory is read out of the archive. Each beside its floor: reading the same file once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "archive/archive_file.h"
#include "archive/directory_choice.h"
#include "archive/directory_file.h"
#include "bench/bench_almanac.h"
#include "tools/demo/demo_builder.h"

namespace karvonel::bench {
namespace {

// A folder of its own with the demo content laid out by the owner's directory of the tests.
const std::filesystem::path& OwnerArchivePath() {
    static const std::filesystem::path path = [] {
        std::ifstream in(std::filesystem::path(KARVONEL_SOURCE_DIR) / "tests" / "data" /
                         "owner_directory.txt");
        std::stringstream text;
        text << in.rdbuf();
        DirectoryFileResult parsed = ParseDirectoryFile(text.str());
        if (!parsed.Ok()) throw std::runtime_error("owner directory: " + parsed.error);
        const std::filesystem::path folder = BenchDirectory() / "owner";
        std::filesystem::create_directories(folder);
        const std::string bytes = demo::BuildDemoArchive(parsed.directory);
        std::ofstream out(folder / "KARVONEL.DAT", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return folder / "KARVONEL.DAT";
    }();
    return path;
}

void Choose(benchmark::State& state, const std::filesystem::path& path, DirectorySource want) {
    for (auto _ : state) {
        ArchiveChoice chosen = ChooseDirectoryFor(path);
        if (chosen.choice.source != want) {
            state.SkipWithError("the choice is not the expected one");
            break;
        }
        benchmark::DoNotOptimize(chosen.choice.directory.records.data());
    }
}

// Floor: the same file read into memory once.
void ReadOnce(benchmark::State& state, const std::filesystem::path& path) {
    for (auto _ : state) {
        ArchiveBytes read = ReadArchiveFile(path);
        benchmark::DoNotOptimize(read.bytes.data());
    }
}

void BM_ChooseDirectoryDemo(benchmark::State& state) {
    Choose(state, BenchDirectory() / kArchiveName, DirectorySource::kCompiled);
}
void BM_ChooseDirectoryDemo_Floor(benchmark::State& state) {
    ReadOnce(state, BenchDirectory() / kArchiveName);
}
void BM_ChooseDirectoryOwner(benchmark::State& state) {
    Choose(state, OwnerArchivePath(), DirectorySource::kRecovered);
}
void BM_ChooseDirectoryOwner_Floor(benchmark::State& state) { ReadOnce(state, OwnerArchivePath()); }

BENCHMARK(BM_ChooseDirectoryDemo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseDirectoryDemo_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseDirectoryOwner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseDirectoryOwner_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace karvonel::bench
