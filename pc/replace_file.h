// The one way the program and its tools put a file on the disk.
//
// A file is made under a temporary name in the folder it belongs to, opened so that no link is
// followed and nothing but a new regular file can be opened (never a FIFO, a device, or a file
// someone else made), written, synced, and then given its name in one step; the folder is
// synced after. So an existing file of that name is replaced whole or not at all: a full disk,
// a failed write or a killed process leaves the old file as it was, and never a partial file
// under the real name. What stands under the name is looked at first: a symbolic link, a
// folder, a FIFO or a device there is refused, never written through or replaced.
//
// The temporary names begin with kTemporaryPrefix and carry the process id, so that a later
// start can tell the leftovers of a killed run from a file being written at that moment by
// another process, and remove only those (RemoveLeftoverTemporaries).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace karvonel {

// ".karvonel-tmp-PID-XXXXXX": hidden, ours by its prefix, the writer's process id in it.
inline constexpr char kTemporaryPrefix[] = ".karvonel-tmp-";

enum class Placement {
    // Replace a regular file of that name, if there is one.
    kReplace,
    // Only a name nobody holds: a file that appeared meanwhile is left alone (EEXIST).
    kNew,
};

// What stands under `name` in `folder`, a link not followed: 0 when nothing or a regular
// file stands there (`mode` then holds its permission bits, or 0), else an error number with
// `problem` saying what is in the way: ELOOP a symbolic link, EISDIR a folder, EINVAL anything
// else (a FIFO, a device, a socket). Other numbers are the system's answer to the look.
int CheckTarget(const std::filesystem::path& folder, std::string_view name, std::string& problem,
                mode_t* mode = nullptr);

// A file being made. Begin opens its temporary file; the bytes go in with Write (or through
// fd()); Commit puts it in place. A file neither committed nor discarded is discarded when
// the object goes: its temporary file is removed, the old file stays.
class ReplacingFile {
  public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept;
    ~ReplacingFile();

    // Opens the temporary file for `name` in `folder` after CheckTarget has found nothing in
    // the way. `temporary_name`, when given, is the temporary file's own fixed name instead of
    // a made-up one (it must be free: nothing is ever opened that stands there). 0 or the
    // error number; Problem() says what was in the way.
    int Begin(const std::filesystem::path& folder, std::string_view name,
              Placement placement = Placement::kReplace, std::string_view temporary_name = {});
    bool IsOpen() const { return fd_ >= 0; }
    // The temporary file, open for reading and writing.
    int fd() const { return fd_; }
    // Writes all of the bytes; 0 or the error number (ENOSPC for a write the disk cut short).
    int Write(const void* bytes, size_t count);
    // Syncs and closes the temporary file, looks once more at what stands under the name and
    // gives the file its name, then syncs the folder. 0 or the error number (EEXIST for
    // Placement::kNew when the name was taken meanwhile); on any failure the temporary file is
    // removed and the old file is as it was.
    int Commit();
    // Closes and removes the temporary file, if it is still the one this object made.
    void Discard();

    // What stood in the way, in words (UTF-8), after a refusal; empty otherwise.
    const std::string& Problem() const { return problem_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    const std::filesystem::path& TargetPath() const { return target_; }

  private:
    int fd_ = -1;
    std::filesystem::path folder_;
    std::filesystem::path temporary_;
    std::filesystem::path target_;
    std::string name_;
    Placement placement_ = Placement::kReplace;
    // The temporary file's identity, so that only the file made here is ever removed.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string problem_;
};

// `bytes` as the whole of `name` in `folder`. Empty on success, else a line saying what went
// wrong (UTF-8).
std::string ReplaceFile(const std::filesystem::path& folder, std::string_view name,
                        std::string_view bytes, Placement placement = Placement::kReplace);

// Whether a file name is one of our temporary names.
bool IsTemporaryName(std::string_view file_name);

// Removes from `folder` the regular files under our temporary names whose process is gone
// (a run that was killed half way), and those under `extra_prefixes` (older names of ours,
// left only by a process that held the almanac's lock); the names removed.
std::vector<std::string> RemoveLeftoverTemporaries(
    const std::filesystem::path& folder, const std::vector<std::string>& extra_prefixes = {});

// Whether files can be made in `folder`. A folder that nobody may write (no write permission
// for anyone) counts as one that cannot be written for every user, root too, as DOS's
// read-only attribute did for files.
bool FolderWritable(const std::filesystem::path& folder);

// Syncs a folder's entries to the disk (after a rename into it); failures are ignored, as
// some file systems cannot sync a folder.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace karvonel
