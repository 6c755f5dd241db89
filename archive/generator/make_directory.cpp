// The build's step that compiles the directory file into the program: reads it with the one
// reader of the format (archive/directory_file.h) and writes the table that
// archive/directory_compiled.h declares. Run as `make_directory DIRECTORY-FILE OUT.cpp`; the
// output is replaced only when it changes, so an unchanged file rebuilds nothing.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "archive/directory_file.h"

namespace {

std::string ReadAll(const char* path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    *ok = static_cast<bool>(in) || in.eof();
    return bytes.str();
}

std::string Hex(uint8_t value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "0x%02X", value);
    return digits;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace karvonel;
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_directory DIRECTORY-FILE OUT.cpp\n");
        return 2;
    }
    bool ok = false;
    const std::string text = ReadAll(argv[1], &ok);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    const DirectoryFileResult read = ReadDirectoryFile(text, {});
    if (!read.Ok()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], read.error.c_str());
        return 1;
    }
    std::string out =
        "// Generated from the directory data file; do not edit.\n"
        "#include \"archive/directory_compiled.h\"\n\n"
        "namespace karvonel {\n\n"
        "const uint8_t kCompiledScrambleKey = " +
        Hex(read.directory.key) +
        ";\n\n"
        "const CompiledRow kCompiledRows[kEntryCount] = {\n";
    for (int n = 1; n <= read.directory.Count(); ++n) {
        const DirectoryRecord& record = read.directory[n];
        out += "    {\"" + record.name + "\", " + std::to_string(record.size) + ", " +
               std::to_string(record.pages) + "},\n";
    }
    out += "};\n\n}  // namespace karvonel\n";
    bool had = false;
    if (ReadAll(argv[2], &had) == out && had) return 0;
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
