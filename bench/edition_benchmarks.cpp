// The editions of the demo almanac, written whole as `karvonel-tool html`, `epub` and `text`
// write them (a new site or book beside the last, renamed over it; each text file so), each
// beside its floor: writing the same bytes the same way.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_almanac.h"
#include "tools/editions/edition_output.h"
#include "tools/editions/editions.h"
#include "tools/editions/text_edition.h"

namespace karvonel::bench {
namespace {

const std::filesystem::path& SiteDirectory() {
    static const std::filesystem::path dir = BenchDirectory() / "site";
    return dir;
}

void WriteBook(benchmark::State& state, const std::string& book) {
    const editions::OutputResult written =
        editions::WriteBook(BenchDirectory() / "karvonel.epub", book);
    if (!written.ok) state.SkipWithError(written.error.c_str());
}

void WriteSite(benchmark::State& state, const editions::Files& files) {
    const editions::OutputResult written = editions::WriteSite(SiteDirectory(), files);
    if (!written.ok) state.SkipWithError(written.error.c_str());
}

void BM_HtmlEdition(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    for (auto _ : state) {
        const editions::Edition edition = editions::BuildEdition(archive);
        WriteSite(state, editions::HtmlEdition(archive, edition));
    }
}

// Floor: the site's files, already made, written again.
void BM_HtmlEdition_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    const editions::Files files = editions::HtmlEdition(archive, editions::BuildEdition(archive));
    for (auto _ : state) WriteSite(state, files);
}

void BM_EpubEdition(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    for (auto _ : state)
        WriteBook(state, editions::EpubEdition(archive, editions::BuildEdition(archive)));
}

// Floor: the book's bytes, already made, written again.
void BM_EpubEdition_Floor(benchmark::State& state) {
    auto pc = MakePc();
    Archive archive;
    OpenArchive(*pc, archive);
    const std::string book = editions::EpubEdition(archive, editions::BuildEdition(archive));
    for (auto _ : state) WriteBook(state, book);
}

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
