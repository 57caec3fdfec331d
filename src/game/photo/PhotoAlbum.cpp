/*
 * Names the game's album and its photos, lists the PNG files in the album folder and reads one
 * back into memory. List hands out bare file names and Read joins such a name to the folder again.
 * Read makes its own checks of the name, the folder and the file, because the disk may have
 * changed since the listing. Nothing is remembered between calls.
 */
#include "game/photo/PhotoAlbum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/services/Application.h"
#include "platform/services/GalleryService.h"

namespace fs = std::filesystem;

namespace {
// Accepts a single path component: "a.png" passes, "..", "x/a.png" and "" do not. An embedded zero
// byte is refused because the C file calls would stop there and open a shorter name.
bool IsPlainName(const std::string& _name) {
    return !_name.empty() && _name != "." && _name != ".." && _name.find('/') == std::string::npos &&
           _name.find('\\') == std::string::npos && _name.find('\0') == std::string::npos;
}

// Five characters is the shortest useful name, "a.png"; the check also keeps size() - 4 from
// wrapping. "A.PNG" counts too.
bool HasPngExtension(const std::string& _name) {
    if (_name.size() < 5 || _name.front() == '.') return false;  // hidden and half-written files
    std::string ext = _name.substr(_name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}
}  // namespace

namespace PhotoAlbum {
std::string AlbumName() {
    return "Pictures/" + Application::ProductName();
}

// Two photos taken in the same second get the same name here.
std::string FileNameFor(const DateTime& _time) {
    return Clock::Format(_time, "yyyy-MM-dd HH-mm-ss") + ".png";
}

std::string Folder() {
    return GalleryService::AlbumFolder(AlbumName());
}

std::vector<Entry> List() {
    std::vector<Entry> out;
    const std::string folder = Folder();
    struct stat st {};
    // The album folder itself must be a real folder, not a link to somewhere else.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return out;
    std::error_code ec;
    // With the error code nothing is thrown for a folder that cannot be opened or a failing step;
    // the list then ends with what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsPlainName(name) || !HasPngExtension(name)) continue;
        struct stat fst {};
        if (::lstat(it->path().c_str(), &fst) != 0 || !S_ISREG(fst.st_mode)) continue;
        // Seconds and nanoseconds become one number, so 2 s and 5 ns give 2000000005.
        const int64_t modified = static_cast<int64_t>(fst.st_mtim.tv_sec) * 1000000000 + fst.st_mtim.tv_nsec;
        out.push_back({name, modified});
    }
    std::sort(out.begin(), out.end(), [](const Entry& _a, const Entry& _b) {
        if (_a.modified != _b.modified) return _a.modified > _b.modified;
        return _a.fileName > _b.fileName;  // names are times: the later name is the newer photo
    });
    return out;
}

bool Read(const std::string& _fileName, std::vector<uint8_t>& _bytes, std::string& _error) {
    _bytes.clear();
    if (!IsPlainName(_fileName)) {
        _error = "\"" + _fileName + "\" is not a photo of the album";
        return false;
    }
    const std::string folder = Folder();
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        _error = "the album folder is missing";
        return false;
    }
    const std::string path = (fs::path(folder) / _fileName).string();
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, before fstat can refuse
    // it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        _error = "\"" + _fileName + "\" cannot be opened (a link, or gone)";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat fst {};
    // Asked of the open descriptor, so the file checked is the file read even if the name is
    // replaced meanwhile.
    if (::fstat(fd, &fst) != 0 || !S_ISREG(fst.st_mode)) {
        _error = "\"" + _fileName + "\" is not a plain file";
        return false;
    }
    if (fst.st_size < 0 || static_cast<uint64_t>(fst.st_size) > MaxPhotoBytes) {
        _error = "\"" + _fileName + "\" is too large to be one of our photos";
        return false;
    }
    _bytes.resize(static_cast<size_t>(fst.st_size));
    size_t got = 0;
    // One read may bring fewer bytes than asked for. An interrupted one is repeated; zero means
    // the file became shorter after fstat.
    while (got < _bytes.size()) {
        const ssize_t n = ::read(fd, _bytes.data() + got, _bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got != _bytes.size()) {
        _error = "\"" + _fileName + "\" could not be read whole";
        _bytes.clear();
        return false;
    }
    return true;
}
}  // namespace PhotoAlbum
