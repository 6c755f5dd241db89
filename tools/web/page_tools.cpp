// What the page offers beside the reader, made by karvonel-tool's own commands compiled in:
// the demo almanac (`karvonel-tool demo`) where the page brings none, and the editions of the
// almanac in use (`html`, `epub`, `text`), handed to the browser as downloads. page.js calls
// these while the reader waits for input; none of them waits itself, so the sleeping reader
// is left as it was.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "archive/directory.h"
#include "host/web/web_host.h"
#include "pc/codepage.h"
#include "pc/messages.h"
#include "tools/demo/demo_builder.h"
#include "tools/editions/zip_writer.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;

// Where an edition is made before it goes out; emptied after each.
constexpr char kEditionFolder[] = "/editions";

std::string ReadAll(const fs::path& path, std::string* error) {
    bool ok = false;
    const std::vector<uint8_t> bytes = ReadWholeFile(path, &ok);
    if (!ok) *error = Tr("{1}: cannot be read", {path.string()});
    return std::string(bytes.begin(), bytes.end());
}

// The folder `root` as one zip, its files under `top/` by their paths in name order, as an
// unpacked download puts them back: the tool's folder, byte for byte. Empty, or what failed.
std::string ZipFolder(const fs::path& root, const std::string& top, std::string* zip) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            const fs::path relative = fs::relative(it->path(), root, ec);
            if (ec) return it->path().string() + ": " + ec.message();
            names.push_back(relative.generic_string());
        }
    }
    if (ec) return root.string() + ": " + ec.message();
    std::sort(names.begin(), names.end());
    editions::ZipWriter writer;
    for (const std::string& name : names) {
        std::string error;
        const std::string bytes = ReadAll(root / name, &error);
        if (!error.empty()) return error;
        writer.Add(top + "/" + name, bytes);
    }
    *zip = writer.Finish();
    return {};
}

// The directory the demo is made for, once.
const Directory& Compiled() {
    static const Directory directory = CompiledDirectory();
    return directory;
}

// The last part of the demo made, for the page to take.
std::string& DemoPart() {
    static std::string part;
    return part;
}

}  // namespace
}  // namespace karvonel

extern "C" {

// `karvonel-tool demo FOLDER`: the demo almanac into FOLDER; the command's exit status.
EMSCRIPTEN_KEEPALIVE int kv_make_demo(const char* folder) {
    return karvonel::RunDemoCommand({folder});
}

// The demo almanac in parts, which the page has made side by side in workers of its own and
// joins: the number of entries, and where the archive's bytes up to entry `n` end (0: the
// intro's end; -1 for a number the directory does not hold).
EMSCRIPTEN_KEEPALIVE int kv_demo_entries() { return karvonel::Compiled().Count(); }
EMSCRIPTEN_KEEPALIVE int kv_demo_end(int n) {
    const karvonel::Directory& directory = karvonel::Compiled();
    if (n < 0 || n > directory.Count()) return -1;
    if (n == 0) return directory[1].offset;
    return directory[n].offset + directory[n].size;
}

// Entries `first` to `last` of the demo almanac (0: the intro first), as
// karvonel::demo::BuildDemoArchivePart makes them: their byte count, or -1 when they were not
// made (said on the error output as the demo command says it); kv_demo_part_bytes() is where
// they are, until the next part is made.
EMSCRIPTEN_KEEPALIVE int kv_make_demo_part(int first, int last) {
    std::string& part = karvonel::DemoPart();
    try {
        part = karvonel::demo::BuildDemoArchivePart(karvonel::Compiled(), first, last);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo: %s\n", karvonel::EscapeControls(e.what()).c_str());
        part.clear();
        return -1;
    }
    return static_cast<int>(part.size());
}
EMSCRIPTEN_KEEPALIVE const char* kv_demo_part_bytes() { return karvonel::DemoPart().data(); }

// One edition of the almanac in `almanac_folder`, as `karvonel-tool KIND --dir FOLDER OUT`
// makes it, offered as a download: "html" the site and "text" the texts, each as a zip of the
// folder the tool writes, "epub" the book. `epoch` >= 0 stands for SOURCE_DATE_EPOCH (the
// book's date). The command's exit status; 2 for a kind it does not know.
EMSCRIPTEN_KEEPALIVE int kv_make_edition(const char* kind_text, const char* almanac_folder,
                                         double epoch) {
    namespace fs = std::filesystem;
    const std::string kind = kind_text;
    if (epoch >= 0) {
        setenv("SOURCE_DATE_EPOCH", std::to_string(static_cast<long long>(epoch)).c_str(), 1);
    } else {
        unsetenv("SOURCE_DATE_EPOCH");
    }
    std::error_code ec;
    fs::remove_all(karvonel::kEditionFolder, ec);
    fs::create_directories(karvonel::kEditionFolder, ec);
    const fs::path folder = karvonel::kEditionFolder;
    std::string name;
    fs::path out;
    int status = 2;
    if (kind == "html") {
        name = "KARVONEL-HTML";
        out = folder / name;
        status = karvonel::RunHtmlCommand({"--dir", almanac_folder, out.string()});
    } else if (kind == "epub") {
        name = "KARVONEL.epub";
        out = folder / name;
        status = karvonel::RunEpubCommand({"--dir", almanac_folder, out.string()});
    } else if (kind == "text") {
        name = "KARVONEL-SZOVEG";
        out = folder / name;
        status = karvonel::RunTextCommand({"--dir", almanac_folder, out.string()});
    }
    if (status == 0) {
        std::string bytes;
        std::string error;
        if (fs::is_directory(out, ec)) {
            error = karvonel::ZipFolder(out, name, &bytes);
            name += ".zip";
        } else {
            bytes = karvonel::ReadAll(out, &error);
        }
        if (error.empty()) {
            karvonel::OfferDownload(name, reinterpret_cast<const uint8_t*>(bytes.data()),
                                    bytes.size());
        } else {
            // The command made its edition, but it cannot go out: said like its own failures.
            std::fprintf(stderr, "karvonel-tool %s: %s\n", kind.c_str(), error.c_str());
            status = 1;
        }
    }
    fs::remove_all(karvonel::kEditionFolder, ec);
    return status;
}

}  // extern "C"
