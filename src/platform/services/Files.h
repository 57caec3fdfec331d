#pragma once
// File helpers for the player's data: whole-file reads, atomic replacement, and setting damaged files aside.
#include <functional>
#include <string>
#include <string_view>

namespace Files {
struct Result {
    bool Ok = false;
    std::string Error;  // why it failed; empty on success
    explicit operator bool() const { return Ok; }
};

// True when anything exists at the path (a folder in place of a file counts, so that reading it fails
// loudly).
bool Exists(const std::string& _path);

// Bigger than any file the game writes for a player; a file beyond it is refused unread.
constexpr size_t MaxReadBytes = size_t{64} << 20;

// Reads the whole file into _data. Only a regular file of at most _limit bytes is read; the open never
// blocks (a FIFO or a device in its place is refused, not waited on). On failure _data is empty.
Result ReadAll(const std::string& _path, std::string& _data, size_t _limit = MaxReadBytes);

// Replaces the file at _path with _data so that a crash or a failed write never leaves it half written:
// the data goes to a temporary file in the same folder, which is flushed, synced and renamed over the
// target, then the folder is synced. On failure the old file is untouched and the temporary file removed.
// _sync false skips both syncs (only for measuring what they cost).
Result WriteAtomic(const std::string& _path, std::string_view _data, bool _sync = true);

// Renames _path to a fresh name next to it ("<name>.<tag>-<date>-<time>[-<n>]"), never replacing an
// existing file. _newPath receives the name used.
Result MoveAside(const std::string& _path, std::string_view _tag, std::string& _newPath);

// Copies _path to a fresh name next to it, named as MoveAside names it, and leaves _path where it is
// (synced, never replacing an existing file). A copy made earlier under the same tag that holds the
// same bytes is enough: _newPath names it and no new one is made.
Result CopyAside(const std::string& _path, std::string_view _tag, std::string& _newPath);

// Removes temporary files that WriteAtomic left in _folder when the process was killed mid-write
// ("<name>.tmp-<random>", and the "<name>.tmp-<pid>-<n>" of older versions) that no running writer
// holds. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& _folder);

// A freshly created temporary file, open for writing and locked (flock) until its descriptor closes.
struct Temporary {
    int fd = -1;
    std::string path;
};
// Creates _prefix + <16 random hex digits> + _suffix exclusively, never through a link, and locks it.
// A name already taken is never reused or written into: another is drawn.
Result CreateTemporary(const std::string& _prefix, const std::string& _suffix, Temporary& _out);
// Removes the regular files in _folder whose names _ours accepts and that no one holds locked. The
// folder is not followed if it is a link; links and anything but regular files inside are left alone.
int RemoveUnheld(const std::string& _folder, const std::function<bool(const std::string&)>& _ours);

// Writes everything, retrying short writes; errno is left set on failure.
bool WriteFully(int _fd, std::string_view _data);
// Renames without replacing anything already at _to; false with errno EEXIST when _to is taken.
bool RenameNoReplace(const std::string& _from, const std::string& _to);

// The folder part of a path ("." when there is none).
std::string FolderOf(const std::string& _path);
}  // namespace Files
