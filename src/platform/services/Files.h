#pragma once
// File helpers for the player's data: whole-file reads, atomic replacement, and setting damaged files aside.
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

// Removes temporary files that WriteAtomic left in _folder when the process was killed mid-write
// ("<name>.tmp-<pid>-<n>" whose process is gone). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& _folder);

// The folder part of a path ("." when there is none).
std::string FolderOf(const std::string& _path);
}  // namespace Files
