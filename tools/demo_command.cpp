/*
 * Implements the demo command, which builds a complete demo archive in memory and puts it into a
 * folder as KARVONEL.DAT. Arguments are parsed first, then the directory is chosen (the compiled
 * one, or one parsed from a file) and the folder is searched for an archive. That search decides
 * both whether the command may go on and how the file is placed, so it has to come before the
 * write. The result is 0 on success, 2 for a directory file that cannot be read or parsed, and 1
 * for a refusal or a failed build or write.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>

#include "archive/directory.h"
#include "archive/directory_file.h"
#include "pc/codepage.h"
#include "pc/messages.h"
#include "pc/replace_file.h"
#include "tools/demo/demo_builder.h"
#include "tools/tool_commands.h"

namespace karvonel {
namespace {

namespace fs = std::filesystem;

const CommandUsage kUsage{"demo", {{"DIR [--force] [--directory FILE]"}}};

// Folds only ASCII letters: 'K' (75) becomes 75 - 65 + 97 = 107, 'k'. Bytes of a multi-byte
// character pass through unchanged.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// The archive already in `dir`, whatever the case of its name.
std::optional<fs::path> ExistingArchive(const fs::path& dir) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // archive that is there.
    if (fs::exists(fs::symlink_status(dir / "KARVONEL.DAT", ec))) return dir / "KARVONEL.DAT";
    // Finds other spellings, such as karvonel.dat on a case-sensitive file system. A folder that
    // cannot be listed ends the loop through ec and counts as holding none.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (Lower(it->path().filename().string()) == "karvonel.dat") return it->path();
    }
    return std::nullopt;
}

// Writes the whole archive the one way files are written: a reader never finds half an
// archive, and without `replace` an archive that appeared meanwhile is not replaced either.
bool WriteWhole(const fs::path& target, const std::string& bytes, bool replace,
                std::string& error) {
    ReplacingFile file;
    int err = file.Begin(target.parent_path(), target.filename().string(),
                         replace ? Placement::kReplace : Placement::kNew);
    // Each step runs only if the one before returned 0, so err keeps the first failure.
    if (err == 0) err = file.Write(bytes.data(), bytes.size());
    if (err == 0) err = file.Commit();
    if (err == 0) return true;
    if (err == EEXIST && !replace) {
        error = Tr("it appeared meanwhile and is left as it is");
    } else {
        error = file.Problem().empty() ? std::strerror(err) : file.Problem();
    }
    return false;
}

}  // namespace

int RunDemoCommand(const std::vector<std::string>& args) {
    std::string dir_arg, directory_file;
    bool force = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (AsksForHelp(a)) return ShowCommandHelp(kUsage);
        if (a == "--force") {
            force = true;
        } else if (a == "--directory") {
            if (i + 1 >= args.size()) return ArgumentError(kUsage, MissingValue(a, "FILE"));
            if (!directory_file.empty()) return ArgumentError(kUsage, GivenTwice(a));
            // The increment steps over the value, so a word such as --force right after
            // --directory is taken as the file's name.
            directory_file = args[++i];
        } else if (dir_arg.empty() && !a.empty() && a[0] != '-') {
            // Only the first word without a leading dash becomes DIR; a second one falls through
            // to the unknown argument error.
            dir_arg = a;
        } else {
            return ArgumentError(kUsage, UnknownArgument(a));
        }
    }
    if (dir_arg.empty()) return ArgumentError(kUsage, MissingArgument("DIR"));
    const fs::path dir = dir_arg;

    Directory directory = CompiledDirectory();
    if (!directory_file.empty()) {
        std::ifstream in(directory_file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "demo: %s\n",
                         Tr("cannot read {1}", {EscapeControls(directory_file)}).c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        DirectoryFileResult parsed = ParseDirectoryFile(text.str());
        if (!parsed.Ok()) {
            std::fprintf(stderr, "demo: %s %s\n", EscapeControls(directory_file).c_str(),
                         EscapeControls(parsed.error).c_str());
            return 2;
        }
        directory = std::move(parsed.directory);
    }

    std::error_code ec;
    fs::create_directories(dir, ec);
    std::optional<fs::path> existing = ExistingArchive(dir);
    // Checked before the build, so a refusal costs no generating.
    if (existing && !force) {
        std::fprintf(stderr, "demo: %s\n",
                     Tr("{1} is there already and is left as it is (--force replaces it with the "
                        "demo)",
                        {EscapeControls(existing->string())})
                         .c_str());
        return 1;
    }
    std::string archive;
    try {
        archive = demo::BuildDemoArchive(directory);
    } catch (const std::bad_alloc&) {
        // Out of memory is no fault of the almanac's: the tool's memory error (tools/main.cpp).
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo: %s\n", EscapeControls(e.what()).c_str());
        return 1;
    }
    // An existing archive keeps its own spelling, so no second file differing only in case appears
    // beside it.
    const fs::path target = existing ? *existing : dir / "KARVONEL.DAT";
    std::string error;
    // Replacing depends on what was found, not on --force: with an empty folder, even a forced run
    // leaves alone an archive that appears during the build.
    if (!WriteWhole(target, archive, existing.has_value(), error)) {
        std::fprintf(
            stderr, "demo: %s\n",
            Tr("cannot write {1}: {2}", {EscapeControls(target.string()), EscapeControls(error)})
                .c_str());
        return 1;
    }
    return 0;
}

}  // namespace karvonel
