// The DOS file services the program uses: open an existing file for reading and writing,
// create or truncate, block reads and writes that return the count moved, seek to an
// absolute position, cut the file at the current position, close. All in the PC's current
// directory, by DOS names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc.h"

namespace karvonel {

// DOS error numbers as the runtime reports them.
namespace dos_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace dos_error

enum class FileOperation { kOpen, kCreate, kRead, kWrite, kSeek, kTruncate, kClose };

// The DOS error number for a failed host call; the one table of the mapping.
int DosErrorFromErrno(int err, FileOperation operation);
// The runtime's one-line report of an I/O error, in the code page.
std::string IoErrorMessage(int dos_code);

// An unexpected I/O failure: the program ends at once with the DOS error number as its exit
// code (the entry point reports it).
struct IoError {
    int dos_code = 0;
};

// Where a DOS name lives in the directory: the exact name when it is there, otherwise a
// case-insensitive match (DOS ignores case; copies from old media are often lower case),
// otherwise the name as given. Empty when the name is not a plain file name.
std::optional<std::filesystem::path> ResolveDosName(const Pc& pc, std::string_view name);
// The same in another folder.
std::optional<std::filesystem::path> ResolveDosName(const std::filesystem::path& dir,
                                                    std::string_view name);

// Gives the file `from` the name `to` in one step, replacing a file of that name; throws
// IoError on failure.
void DosRename(const Pc& pc, std::string_view from, std::string_view to);
// Removes a file if it is there; failures are ignored (used to tidy up after a failure).
void DosRemoveQuietly(const Pc& pc, std::string_view name);

class DosFile {
public:
    DosFile() = default;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    ~DosFile();

    bool IsOpen() const { return fd_ >= 0; }

    // Opens an existing file for reading and writing; the DOS error number on failure.
    static std::optional<DosFile> OpenExisting(const Pc& pc, std::string_view name, int* error);
    // Creates or truncates; throws IoError on failure.
    static DosFile Create(const Pc& pc, std::string_view name);

    // Reads up to `count` bytes; fewer at the end of the file. Throws IoError on failure.
    size_t Read(void* buffer, size_t count);
    // Writes all `count` bytes or throws IoError (a short write is a full disk).
    void Write(const void* buffer, size_t count);
    void Seek(uint64_t position);
    // Cuts the file at the current position.
    void TruncateHere();
    // The file's length in bytes.
    uint64_t Length() const;
    void Close();

private:
    explicit DosFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace karvonel
