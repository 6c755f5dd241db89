// The demo almanac the benchmarks read, written once into a scratch folder, and the machine
// each benchmark runs on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "archive/reader.h"
#include "pc/pc.h"

namespace karvonel::bench {

// A folder of this process under the temporary folder with KARVONEL.DAT (the demo almanac,
// laid out by the compiled directory) and INTRO.FLI (its animation with a frame delay of 0,
// so that a pass measures the decoding and not the retrace). Removed at exit.
const std::filesystem::path& BenchDirectory();

// The bytes of the demo archive as written.
const std::string& AlmanacBytes();

// A machine in the bench folder with no host: nothing waits, nothing is presented.
std::unique_ptr<Pc> MakePc();

// Opens the archive as the shell does: the compiled directory, both work buffers.
void OpenArchive(Pc& pc, Archive& archive);

}  // namespace karvonel::bench
