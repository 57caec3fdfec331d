#include "platform/services/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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

#include "platform/services/Memory.h"

namespace {
std::string ErrnoText(const char* _what, const std::string& _path, int _errno) {
    return std::string(_what) + " " + _path + ": " + std::strerror(_errno);
}

Files::Result Fail(std::string _error) {
    return Files::Result{false, std::move(_error)};
}

// Writes everything, retrying short writes; errno is left set on failure.
bool WriteFully(int _fd, std::string_view _data) {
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

// Renames without replacing anything already at _to; false with errno EEXIST when _to is taken.
bool RenameNoReplace(const std::string& _from, const std::string& _to) {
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
}  // namespace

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

Result WriteAtomic(const std::string& _path, std::string_view _data, bool _sync) {
    static std::atomic<unsigned> Counter{0};
    if (_path.empty()) return Fail("Can't save: there is no data folder to keep it in");
    const std::string folder = FolderOf(_path);

    // Keep the permissions of the file being replaced.
    mode_t mode = 0666;
    struct stat old {};
    if (::stat(_path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return Fail("Can't replace " + _path + ": it is a folder");
        mode = old.st_mode & 07777;
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = _path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(Counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Fail(ErrnoText("Can't create", temp, errno));
    }
    if (fd < 0) return Fail("Can't create a temporary file next to " + _path);

    auto abandon = [&](std::string _error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(std::move(_error));
    };
    if (mode != 0666) ::fchmod(fd, mode);
    if (!WriteFully(fd, _data)) return abandon(ErrnoText("Can't write", temp, errno));
    if (_sync && ::fsync(fd) != 0) return abandon(ErrnoText("Can't sync", temp, errno));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(ErrnoText("Can't close", temp, errno));
    if (::rename(temp.c_str(), _path.c_str()) != 0) return abandon(ErrnoText("Can't replace", _path, errno));

    if (_sync) {
        int error = 0;
        // The new contents are in place; a folder that can't be synced only weakens durability.
        if (!SyncFolder(folder, error))
            return Result{true, ErrnoText("Replaced, but can't sync the folder", folder, error)};
    }
    return Result{true, {}};
}

int RemoveStaleTemporaries(const std::string& _folder) {
    DIR* dir = ::opendir(_folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        // "<pid>-<n>", digits only.
        const std::string tail = name.substr(mark + 5);
        const size_t dash = tail.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size() ||
            tail.find_first_not_of("0123456789-") != std::string::npos ||
            tail.find('-', dash + 1) != std::string::npos)
            continue;
        const long pid = std::strtol(tail.substr(0, dash).c_str(), nullptr, 10);
        // Another running copy of the game may be writing it right now.
        if (pid == static_cast<long>(::getpid()) || (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0))
            continue;
        const std::string path = _folder + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

Result MoveAside(const std::string& _path, std::string_view _tag, std::string& _newPath) {
    _newPath.clear();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = _path + "." + std::string(_tag) + "-" + stamp;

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
