#include "platform/services/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>

#include "platform/services/Memory.h"

namespace {
std::string ErrnoText(const char* _what, const std::string& _path, int _errno) {
    return std::string(_what) + " " + _path + ": " + std::strerror(_errno);
}

Files::Result Fail(std::string _error) {
    return Files::Result{false, std::move(_error)};
}

}  // namespace

// Writes everything, retrying short writes; errno is left set on failure.
bool Files::WriteFully(int _fd, std::string_view _data) {
    const char* at = _data.data();
    size_t left = _data.size();
    while (left > 0) {
        ssize_t written = ::write(_fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

namespace {
bool SyncFolder(const std::string& _folder, int& _errno) {
    int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        _errno = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    _errno = ok ? 0 : errno;
    ::close(fd);
    return ok;
}

bool IsHex(std::string_view _text, size_t _length) {
    return _text.size() == _length && _text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A leftover of WriteAtomic: "<name>.tmp-<16 hex digits>", or "<name>.tmp-<pid>-<n>" of older runs.
bool IsSaveTemporary(const std::string& _name) {
    const size_t mark = _name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return false;
    const std::string tail = _name.substr(mark + 5);
    if (IsHex(tail, 16)) return true;
    const size_t dash = tail.find('-');
    return dash != std::string::npos && dash != 0 && dash + 1 != tail.size() &&
           tail.find_first_not_of("0123456789-") == std::string::npos &&
           tail.find('-', dash + 1) == std::string::npos;
}
}  // namespace

// Renames without replacing anything already at _to; false with errno EEXIST when _to is taken.
bool Files::RenameNoReplace(const std::string& _from, const std::string& _to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, _from.c_str(), AT_FDCWD, _to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // Filesystems without the flag: a hard link fails when the name is taken, then drop the old name.
    if (::link(_from.c_str(), _to.c_str()) == 0) {
        ::unlink(_from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links either: check, then rename (only this process writes the data folder).
    struct stat info {};
    if (::lstat(_to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(_from.c_str(), _to.c_str()) == 0;
}

namespace Files {
bool Exists(const std::string& _path) {
    if (_path.empty()) return false;
    struct stat info {};
    if (::lstat(_path.c_str(), &info) == 0) return true;
    // Only "nothing there" is absent; a folder that can't be searched may still hold the file.
    return errno != ENOENT && errno != ENOTDIR;
}

std::string FolderOf(const std::string& _path) {
    size_t slash = _path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return _path.substr(0, slash);
}

Result ReadAll(const std::string& _path, std::string& _data, size_t _limit) {
    _data.clear();
    int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Fail(ErrnoText("Can't open", _path, errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return Fail(ErrnoText("Can't read", _path, error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail("Can't read " + _path + ": " +
                    (S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file"));
    }
    auto tooLarge = [&](uint64_t _bytes) {
        ::close(fd);
        _data.clear();
        _data.shrink_to_fit();
        return Fail("Can't read " + _path + ": too large (" + std::to_string(_bytes) + " bytes, at most " +
                    std::to_string(_limit) + ")");
    };
    const auto size = static_cast<uint64_t>(info.st_size > 0 ? info.st_size : 0);
    if (size > _limit) return tooLarge(size);
    // Sized from fstat and read straight into place; a file that grows meanwhile is still held to the limit.
    const size_t capacity = static_cast<size_t>(size) + 1;
    _data.reserve(capacity);
    Memory::PreferLargePages(_data.data(), capacity);
    _data.resize(capacity);
    size_t used = 0;
    for (;;) {
        if (used == _data.size()) {
            if (used > _limit) return tooLarge(used);
            _data.resize(std::min(_data.size() * 2, _limit + 1));
        }
        ssize_t got = ::read(fd, _data.data() + used, _data.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            _data.clear();
            _data.shrink_to_fit();
            return Fail(ErrnoText("Can't read", _path, error));
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    ::close(fd);
    _data.resize(used);
    return Result{true, {}};
}

std::string UnguessableTag() {
    // Drawn fresh for every file: a name an earlier run (even one with this process id) or anyone
    // else could have prepared is never taken for ours.
    static std::random_device Device;
    static std::atomic<uint64_t> Mix{0};
    uint64_t value = (static_cast<uint64_t>(Device()) << 32) ^ Device();
    value ^= Mix.fetch_add(0x9E3779B97F4A7C15ull);
    char text[17] = {};
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

Result CreateTemporary(const std::string& _prefix, const std::string& _suffix, Temporary& _out) {
    _out = Temporary{};
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = _prefix + UnguessableTag() + _suffix;
        // Exclusive and never through a link: whatever stands at the name, we don't write into it.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Fail(ErrnoText("Can't create", path, errno));
        }
        // Held while we write: the clean-up on start removes only files nobody holds.
        struct stat info {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
            ::close(fd);  // a clean-up took it between open and lock: try a new name
            continue;
        }
        _out.fd = fd;
        _out.path = std::move(path);
        return Result{true, {}};
    }
    return Fail("Can't create a temporary file " + _prefix + "*" + _suffix);
}

Result WriteAtomic(const std::string& _path, std::string_view _data, bool _sync) {
    if (_path.empty()) return Fail("Can't save: there is no data folder to keep it in");
    const std::string folder = FolderOf(_path);

    // Keep the permissions of the file being replaced.
    mode_t mode = 0666;
    struct stat old {};
    if (::stat(_path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return Fail("Can't replace " + _path + ": it is a folder");
        mode = old.st_mode & 07777;
    }

    Temporary file;
    if (Result created = CreateTemporary(_path + ".tmp-", "", file); !created) return created;
    int fd = file.fd;
    const std::string& temp = file.path;

    auto abandon = [&](std::string _error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(std::move(_error));
    };
    if (mode != 0666) ::fchmod(fd, mode);
    if (!WriteFully(fd, _data)) return abandon(ErrnoText("Can't write", temp, errno));
    if (_sync && ::fsync(fd) != 0) return abandon(ErrnoText("Can't sync", temp, errno));
    // Renamed while still held, so no clean-up can take it in between.
    if (::rename(temp.c_str(), _path.c_str()) != 0) return abandon(ErrnoText("Can't replace", _path, errno));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return Fail(ErrnoText("Can't close", _path, errno));

    if (_sync) {
        int error = 0;
        // The new contents are in place; a folder that can't be synced only weakens durability.
        if (!SyncFolder(folder, error))
            return Result{true, ErrnoText("Replaced, but can't sync the folder", folder, error)};
    }
    return Result{true, {}};
}

int RemoveUnheld(const std::string& _folder, const std::function<bool(const std::string&)>& _ours) {
    // The folder itself is opened without following a link, and every file is reached through it.
    const int dirFd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !_ours(name)) continue;
        const int fd =
            ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;  // a link, or gone
        struct stat held {
        }, named{};
        // A writer that is still running holds its file locked.
        const bool mine =
            ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (mine && ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
            ::unlinkat(dirFd, name.c_str(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

int RemoveStaleTemporaries(const std::string& _folder) {
    return RemoveUnheld(_folder, IsSaveTemporary);
}

namespace {
// "<path>.<tag>-<date>-<time>": the first name tried for a file set aside now.
std::string AsideName(const std::string& _path, std::string_view _tag) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return _path + "." + std::string(_tag) + "-" + stamp;
}
}  // namespace

Result CopyAside(const std::string& _path, std::string_view _tag, std::string& _newPath) {
    _newPath.clear();
    std::string data;
    if (Result read = ReadAll(_path, data); !read) return read;
    const std::string folder = FolderOf(_path);
    const size_t slash = _path.find_last_of('/');
    const std::string prefix =
        (slash == std::string::npos ? _path : _path.substr(slash + 1)) + "." + std::string(_tag) + "-";
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string earlier = slash == std::string::npos ? name : folder + "/" + name;
            std::string held;
            if (ReadAll(earlier, held, data.size() + 1) && held == data) {
                ::closedir(dir);
                _newPath = earlier;
                return Result{true, {}};
            }
        }
        ::closedir(dir);
    }

    Temporary file;
    if (Result created = CreateTemporary(_path + ".tmp-", "", file); !created) return created;
    auto abandon = [&](std::string _error) {
        ::close(file.fd);
        ::unlink(file.path.c_str());
        return Fail(std::move(_error));
    };
    if (!WriteFully(file.fd, data)) return abandon(ErrnoText("Can't write", file.path, errno));
    if (::fsync(file.fd) != 0) return abandon(ErrnoText("Can't sync", file.path, errno));
    const std::string base = AsideName(_path, _tag);
    for (int n = 0; n < 1000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        // Renamed while still held, so no clean-up can take it in between.
        if (RenameNoReplace(file.path, candidate)) {
            ::close(file.fd);
            int error = 0;
            SyncFolder(folder, error);  // the copy is made; a folder that can't be synced only weakens it
            _newPath = candidate;
            return Result{true, {}};
        }
        if (errno != EEXIST) return abandon(ErrnoText("Can't copy aside", _path, errno));
    }
    return abandon("Can't find a free name to copy " + _path + " aside");
}

Result MoveAside(const std::string& _path, std::string_view _tag, std::string& _newPath) {
    _newPath.clear();
    const std::string base = AsideName(_path, _tag);

    for (int n = 0; n < 1000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(_path, candidate)) {
            _newPath = candidate;
            return Result{true, {}};
        }
        if (errno != EEXIST) return Fail(ErrnoText("Can't move aside", _path, errno));
    }
    return Fail("Can't find a free name to move " + _path + " aside");
}
}  // namespace Files
