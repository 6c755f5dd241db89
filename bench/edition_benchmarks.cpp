// The editions of the demo almanac, written whole as `karvonel-tool html`, `epub` and `text`
// write them, each beside its floor: writing the same bytes into the same files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_almanac.h"
#include "tools/editions/editions.h"
#include "tools/editions/text_edition.h"

namespace karvonel::bench {
namespace {

// Both HTML benchmarks write into this one folder, so the floor covers the same paths as the full
// run. The path is computed on the first call and kept in a static, which keeps the returned
// reference valid between calls.
const std::filesystem::path& SiteDirectory() {
    static const std::filesystem::path dir = BenchDirectory() / "site";
    return dir;
}

// The stream closes when it goes out of scope, so opening, truncating, writing and closing the
// file all fall inside the time of each iteration.
void WriteBook(const std::string& book) {
    std::ofstream out(BenchDirectory() / "karvonel.epub", std::ios::binary | std::ios::trunc);
    out.write(book.data(), static_cast<std::streamsize>(book.size()));
}

void BM_HtmlEdition(benchmark::State& state) {
    // The machine and the opened archive are set up before the loop and stay out of the timing;
    // BuildEdition runs inside it and is counted.
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    std::string error;
    for (auto _ : state) {
        const editions::Edition edition = editions::BuildEdition(archive);
        if (!editions::WriteFiles(SiteDirectory(), editions::HtmlEdition(archive, edition),
                                  error)) {
            state.SkipWithError(error.c_str());
        }
    }
}

// Floor: the site's files, already made, written again.
void BM_HtmlEdition_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    // Pages are made once here, so the loop below times WriteFiles alone. The gap to
    // BM_HtmlEdition is what building the edition and its pages costs.
    const editions::Files files = editions::HtmlEdition(archive, editions::BuildEdition(archive));
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(editions::WriteFiles(SiteDirectory(), files, error));
}

void BM_EpubEdition(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    // Edition and book are temporaries of each iteration, so building and freeing them is timed
    // along with the write.
    for (auto _ : state) WriteBook(editions::EpubEdition(archive, editions::BuildEdition(archive)));
}

// Floor: the book's bytes, already made, written again.
void BM_EpubEdition_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    const std::string book = editions::EpubEdition(archive, editions::BuildEdition(archive));
    for (auto _ : state) WriteBook(book);
}

// A folder apart from the site's, so the files of the two editions do not mix.
const std::filesystem::path& TextsDirectory() {
    static const std::filesystem::path dir = BenchDirectory() / "texts";
    return dir;
}

void BM_TextEdition(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    std::string error;
    for (auto _ : state) {
        // TextEdition works straight from the archive, with no BuildEdition step to count as in
        // the other two editions.
        if (!editions::WriteTextEdition(TextsDirectory(), editions::TextEdition(archive), error))
            state.SkipWithError(error.c_str());
    }
}

// Floor: the texts and pictures, already made, written again the same way.
void BM_TextEdition_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    const editions::Files files = editions::TextEdition(archive);
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(editions::WriteTextEdition(TextsDirectory(), files, error));
}

BENCHMARK(BM_HtmlEdition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HtmlEdition_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EpubEdition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EpubEdition_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextEdition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextEdition_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace karvonel::bench
