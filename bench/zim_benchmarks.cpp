// The ZIM edition of the demo almanac, made whole as `karvonel-tool zim` makes it (the HTML
// edition's pages, libzim's compression and its two search indexes), beside its floor:
// writing the finished file's bytes again.
#ifdef KARVONEL_HAVE_ZIM
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/bench_almanac.h"
#include "tools/editions/editions.h"
#include "tools/zim/zim_edition.h"

namespace karvonel::bench {
namespace {

std::filesystem::path ZimPath() { return BenchDirectory() / "karvonel.zim"; }

editions::ZimMetadata Metadata() {
    editions::ZimMetadata metadata;
    metadata.title = "Karvonel";
    metadata.description = "Karvonel";
    metadata.creator = "Karvonel";
    metadata.publisher = "Karvonel";
    metadata.date = "2000-01-01";
    metadata.name = "karvonel_hu_almanac";
    return metadata;
}

void BM_ZimEdition(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    std::string error;
    for (auto _ : state) {
        const editions::Edition edition = editions::BuildEdition(archive);
        const editions::Files site = editions::HtmlEdition(archive, edition);
        std::filesystem::remove(ZimPath());
        if (!editions::WriteZimEdition(edition, site, editions::ZimIllustration(archive, edition),
                                       Metadata(), ZimPath().string(), error)) {
            state.SkipWithError(error.c_str());
        }
    }
}

// Floor: the finished file's bytes written again.
void BM_ZimEdition_Floor(benchmark::State& state) {
    std::ifstream in(ZimPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::ofstream out(BenchDirectory() / "floor.zim", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

BENCHMARK(BM_ZimEdition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZimEdition_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace karvonel::bench
#endif
