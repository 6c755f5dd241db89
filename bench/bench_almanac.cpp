/*
 * Builds the demo almanac once in memory, writes it with its intro animation into a scratch folder
 * named after the process, and opens it for the benchmarks. The first request for the folder
 * writes both files; later ones share it, and so does each machine made here. A machine has to
 * exist before the archive can be opened on it.
 */
#include "bench/bench_almanac.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "archive/directory.h"
#include "pc/dos_files.h"
#include "tools/demo/demo_builder.h"

namespace karvonel::bench {
namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

const std::string& AlmanacBytes() {
    static const std::string bytes = demo::BuildDemoArchive(CompiledDirectory());
    return bytes;
}

namespace {

// The folder and its files, removed when the process ends.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        // With an error code a failed removal is dropped; an exception leaving a destructor would
        // end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Makes the folder and writes its files.
std::filesystem::path MakeBenchDirectory() {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("karvonel-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    const std::string& almanac = AlmanacBytes();
    WriteBytes(path / kArchiveName, almanac);
    // The archive begins with the animation, so everything before the first entry is a complete
    // FLI file.
    std::string intro = almanac.substr(0, static_cast<size_t>(kFirstEntryOffset));
    // Bytes 16 and 17 hold the header's frame delay, low byte first.
    intro[16] = 0;
    intro[17] = 0;
    WriteBytes(path / "INTRO.FLI", intro);
    return path;
}

}  // namespace

const std::filesystem::path& BenchDirectory() {
    // The folder object is built in place, so no temporary's destructor deletes the files early.
    static const ScratchFolder folder{MakeBenchDirectory()};
    return folder.path;
}

std::unique_ptr<Pc> MakePc() {
    auto pc = std::make_unique<Pc>();
    pc->current_directory = BenchDirectory();
    return pc;
}

void OpenArchive(Pc& pc, Archive& archive) {
    int error = 0;
    std::optional<DosFile> file = DosFile::OpenExisting(pc, kArchiveName, &error);
    if (!file) throw std::runtime_error("the bench archive does not open");
    archive.file = std::move(*file);
    archive.directory = CompiledDirectory();
    // Callers read up to kTransferSize bytes straight into this buffer, so it needs its full size
    // beforehand.
    archive.transfer_buffer.assign(kTransferSize, 0);
    archive.entry_window.assign(kWindowSize, 0);
}

}  // namespace karvonel::bench
