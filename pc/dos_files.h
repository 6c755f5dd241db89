// The DOS file services the program uses: open an existing file for reading and writing,
// create or truncate, block reads and writes that return the count moved, seek to an
// absolute position, cut the file at the current position, close. All in the PC's current
// directory, by DOS names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pc/pc.h"
#include "pc/replace_file.h"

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
    explicit IoError(int code, std::string why = {}) : dos_code(code), reason(std::move(why)) {}
    int dos_code = 0;
    // What stood in the way, in the user's words, for the terminal (UTF-8); often empty.
    std::string reason;
};

// DOS's read-only attribute, as this platform keeps it: a file that nobody may write (no
// write permission for anyone). DOS honoured it for every program, so the file services
// refuse to write such a file even where the system would let them (run as root).
bool HasReadOnlyAttribute(const std::filesystem::path& path);

// Where a DOS name lives in the directory: the exact name when it is there, otherwise a
// case-insensitive match (DOS ignores case; copies from old media are often lower case),
// otherwise the name as given. Empty when the name is not a plain file name.
std::optional<std::filesystem::path> ResolveDosName(const Pc& pc, std::string_view name);
// The same in another folder.
std::optional<std::filesystem::path> ResolveDosName(const std::filesystem::path& dir,
                                                    std::string_view name);
// The folder the program's own files go to (settings, saved pages, export mode's files,
// screenshots): the PC's output directory when one is set (an almanac whose folder cannot be
// written), else its current directory.
const std::filesystem::path& OutputFolder(const Pc& pc);
// ResolveDosName in the output folder: every file the program makes or replaces is named so.
std::optional<std::filesystem::path> ResolveOutputName(const Pc& pc, std::string_view name);

// Gives the file `from` the name `to` in one step, replacing a file of that name; throws
// IoError on failure. What stands under `to` must be a regular file the user may write: a
// symbolic link, a directory or a read-only file there is refused (access denied), never
// replaced.
void DosRename(const Pc& pc, std::string_view from, std::string_view to);
// Removes a regular file if it is there (never a link, never a directory); failures are
// ignored (used to tidy up after a failure).
void DosRemoveQuietly(const Pc& pc, std::string_view name);

enum class FileAccess { kReadWrite, kRead };

// Which file a name or a handle stands for, so that the program removes or reuses only a
// file it made itself.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// What stands under a DOS name itself (a link is not followed); empty when nothing does.
std::optional<FileIdentity> DosNameIdentity(const Pc& pc, std::string_view name);

// An advisory lock on an open file: shared by any number of holders, or exclusive to one.
enum class LockOutcome {
    kHeld,
    // Someone else holds a lock that does not allow this one.
    kTakenElsewhere,
    // The file system keeps no locks; the file is used without one.
    kUnsupported,
};

class DosFile {
  public:
    DosFile() = default;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    ~DosFile();

    bool IsOpen() const { return fd_ >= 0; }

    // Opens an existing regular file (through a symbolic link, if the user made one) for
    // reading and writing, or for reading only; the DOS error number on failure. Opening
    // for writing a file with the read-only attribute is denied, as DOS denied it.
    static std::optional<DosFile> OpenExisting(Pc& pc, std::string_view name, int* error,
                                               FileAccess access = FileAccess::kReadWrite);
    // The same in another folder of the PC's disk (the folder of the program's own files).
    static std::optional<DosFile> OpenExistingIn(Pc& pc, const std::filesystem::path& folder,
                                                 std::string_view name, int* error,
                                                 FileAccess access = FileAccess::kReadWrite);
    // A file named by a path of the host (a tool's argument), for reading only; the same
    // rules. Without the PC's disk, so no fault of a test reaches it.
    static std::optional<DosFile> OpenPathForReading(const std::filesystem::path& path, int* error);
    // Creates, or replaces, a regular file in the output folder; throws IoError on failure. The
    // bytes go into a temporary file beside it (pc/replace_file.h), which takes the name
    // at Close: until then, and for good after a failure or Discard, an old file of that name
    // is as it was. It never writes through a symbolic link, over anything but a regular
    // file, or over a read-only one (access denied); a file with other names too (hard links)
    // keeps its bytes under those names.
    static DosFile Create(Pc& pc, std::string_view name);
    // A new file under a fixed name of the program's own in the output folder (the settings'
    // KARVONEL.$$$), opened so that nothing that stood there is ever opened: a regular file
    // left under the name (by a run that was cut off half way) is removed first; a link or
    // anything else there is refused.
    static DosFile CreateNew(Pc& pc, std::string_view name);

    // From now on the file's bytes change only in memory: writes and cuts are kept here for as
    // long as the file is open, and reads and the length show them over the bytes on the disk,
    // exactly as they would read had they been written there. For a file that may not be
    // written (an almanac on a CD); the file itself is never written.
    void KeepChangesInMemory();
    bool ChangesInMemory() const { return memory_ != nullptr; }

    // Takes an advisory lock on the whole file, without waiting. Locks belong to this open
    // file: another opening of the same file, in this process too, neither holds nor breaks it.
    LockOutcome TryLock(bool exclusive);

    // Reads up to `count` bytes; fewer at the end of the file. Throws IoError on failure.
    size_t Read(void* buffer, size_t count);
    // The next `bytes` bytes from the current position are going to be read in order, in
    // small blocks: they are fetched from the system in a few large reads and each Read is
    // served from them, as a disk cache served a program reading a file front to back. The
    // reads themselves stay as they are, each one counted and failed by the disk as before,
    // and give the same bytes. The bytes are those of the moment they were fetched, so it is
    // meant for one operation (one picture, one pass of the intro); it ends at the next Seek,
    // Write, TruncateHere or Close, and the file's position is then where the reads left it.
    void ReadAhead(uint64_t bytes);
    // Writes all `count` bytes or throws IoError (a short write is a full disk).
    void Write(const void* buffer, size_t count);
    void Seek(uint64_t position);
    // Cuts the file at the current position.
    void TruncateHere();
    // The file's length in bytes.
    uint64_t Length() const;
    FileIdentity Identity() const;
    // Puts what was written on the disk (before a rename makes it count).
    void Sync();
    // Closes the file. A file made by Create takes its name now, whole.
    void Close();
    // A file made by Create is dropped: its temporary file goes, the old file of that name
    // stays as it was. Any other file is closed. Never fails.
    void Discard();

  private:
    DosFile(int fd, DiskFaults* disk, std::string name)
        : fd_(fd), disk_(disk), name_(std::move(name)) {}
    DosFile(std::unique_ptr<ReplacingFile> replacing, DiskFaults* disk, std::string name)
        : fd_(replacing->fd()),
          disk_(disk),
          name_(std::move(name)),
          replacing_(std::move(replacing)) {}
    // Reads from the system into `out`, up to `count` bytes, stopping only at the end of
    // the file.
    size_t ReadFromSystem(unsigned char* out, size_t count);
    // Ends the read-ahead, putting the system's position back to where the reads stopped.
    void EndReadAhead();

    int fd_ = -1;
    // The PC's disk, where a test may have planted a fault; null for files outside the PC.
    DiskFaults* disk_ = nullptr;
    // The DOS name it was opened by, for the disk's record.
    std::string name_;
    // For a file made by Create: the temporary file that becomes it at Close (it owns fd_).
    std::unique_ptr<ReplacingFile> replacing_;
    // The changes of a file whose changes stay in memory: its length and position as the
    // program sees them, and the stretches written, by their first byte (none overlap or
    // touch).
    struct MemoryChanges {
        uint64_t length = 0;
        uint64_t position = 0;
        std::map<uint64_t, std::string> written;
        void Put(uint64_t at, const unsigned char* bytes, size_t count);
        void Cut(uint64_t length);
        // Lays the written stretches over `out`, the `count` bytes from `at`.
        void Show(uint64_t at, unsigned char* out, size_t count) const;
    };
    std::unique_ptr<MemoryChanges> memory_;
    size_t ReadWithChanges(unsigned char* out, size_t count);
    // The read-ahead: fetched bytes not yet read are ahead_[ahead_at_, ahead_end_); the
    // system's position is past them. `ahead_left_` of the announced bytes are still to fetch.
    bool reading_ahead_ = false;
    std::unique_ptr<unsigned char[]> ahead_;
    size_t ahead_capacity_ = 0;
    size_t ahead_at_ = 0;
    size_t ahead_end_ = 0;
    uint64_t ahead_left_ = 0;
};

}  // namespace karvonel
