#include "platform/services/GalleryService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/Files.h"

namespace fs = std::filesystem;

namespace {
struct State {
    GalleryPermission permission = GalleryPermission::Granted;
    GalleryDialogAnswer answer = GalleryDialogAnswer::Grant;
    std::string picturesFolder;
    std::string lastSaved;
};
State& S() {
    static State s;
    return s;
}

// Splits an album path into safe parts; a leading "Pictures" part names the Pictures folder itself.
std::vector<std::string> AlbumParts(const std::string& _album) {
    std::vector<std::string> parts;
    std::string current;
    auto flush = [&] {
        // Parts that are only dots or spaces would climb or vanish: drop them.
        if (current.find_first_not_of(". ") != std::string::npos)
            parts.push_back(GalleryService::SanitizeName(current));
        current.clear();
    };
    for (char c : _album) {
        if (c == '/' || c == '\\')
            flush();
        else
            current += c;
    }
    flush();
    if (!parts.empty() && parts.front() == "Pictures") parts.erase(parts.begin());
    return parts;
}

std::string Numbered(const std::string& _fileName, int _n) {
    if (_n < 2) return _fileName;
    const fs::path base(_fileName);
    return base.stem().string() + " (" + std::to_string(_n) + ")" + base.extension().string();
}

// Makes the album's folders inside the Pictures folder, each a real folder: a link among them would
// send the photos somewhere else (and the album could not list them).
bool MakeAlbumFolder(const std::string& _album, fs::path& _folder) {
    _folder = GalleryService::PicturesFolder();
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (!fs::is_directory(_folder, ec)) {
        Log::Error("<<< Gallery >>> The Pictures folder " + _folder.string() + " is not a folder");
        return false;
    }
    for (const std::string& part : AlbumParts(_album)) {
        _folder /= part;
        if (::mkdir(_folder.c_str(), 0777) != 0 && errno != EEXIST) {
            Log::Error("<<< Gallery >>> Cannot create " + _folder.string() + ": " + std::strerror(errno));
            return false;
        }
        struct stat info {};
        if (::lstat(_folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            Log::Error("<<< Gallery >>> " + _folder.string() +
                       " is a link or not a folder; no photo goes there");
            return false;
        }
    }
    return true;
}

// A leftover of a photo save: ".<name>.png.<16 hex digits>.part", or ".<name>.png.part" of older versions.
bool IsPhotoLeftover(const std::string& _name) {
    const std::string end = ".part";
    if (_name.size() < 1 + 4 + end.size() || _name[0] != '.' ||
        _name.compare(_name.size() - end.size(), end.size(), end) != 0)
        return false;
    std::string middle = _name.substr(1, _name.size() - 1 - end.size());
    if (const size_t dot = middle.rfind('.');
        dot != std::string::npos && middle.size() - dot - 1 == 16 &&
        middle.find_first_not_of("0123456789abcdef", dot + 1) == std::string::npos)
        middle.resize(dot);
    return middle.size() > 4 && middle.compare(middle.size() - 4, 4, ".png") == 0;
}
}  // namespace

namespace GalleryService {
GalleryPermission CheckPermission() {
    return S().permission;
}

GalleryPermission RequestPermission() {
    if (S().permission != GalleryPermission::Ask) return S().permission;
    switch (S().answer) {
        case GalleryDialogAnswer::Grant:
            S().permission = GalleryPermission::Granted;
            break;
        case GalleryDialogAnswer::Deny:
            S().permission = GalleryPermission::Denied;
            break;
        case GalleryDialogAnswer::Dismiss:
            break;  // still open: the next request asks again
    }
    return S().permission;
}

bool SaveImage(const std::vector<uint8_t>& _pngBytes, const std::string& _album,
               const std::string& _fileName) {
    if (S().permission != GalleryPermission::Granted) {
        Log::Warning("<<< Gallery >>> No permission to save pictures; " + _fileName + " was not saved");
        return false;
    }
    if (_pngBytes.empty()) {
        Log::Error("<<< Gallery >>> Nothing to save for " + _fileName);
        return false;
    }
    if (PicturesFolder().empty()) {
        Log::Error("<<< Gallery >>> No Pictures folder (neither XDG_PICTURES_DIR nor HOME is usable)");
        return false;
    }
    fs::path folder;
    if (!MakeAlbumFolder(_album, folder)) return false;
    const std::string name = SanitizeName(_fileName);
    // Written beside the target under a name nobody can prepare, then renamed, so a gallery reader never
    // sees half a picture and nothing planted in the album is written through.
    Files::Temporary temp;
    if (Files::Result created = Files::CreateTemporary((folder / ("." + name + ".")).string(), ".part", temp);
        !created) {
        Log::Error("<<< Gallery >>> " + created.Error);
        return false;
    }
    auto abandon = [&](const std::string& _why) {
        Log::Error("<<< Gallery >>> " + _why);
        ::unlink(temp.path.c_str());
        ::close(temp.fd);
        return false;
    };
    const std::string_view bytes(reinterpret_cast<const char*>(_pngBytes.data()), _pngBytes.size());
    if (!Files::WriteFully(temp.fd, bytes) || ::fsync(temp.fd) != 0)
        return abandon("Writing " + temp.path + " failed: " + std::strerror(errno));
    // A picture already there keeps its name; the new one takes the next free number.
    fs::path target;
    bool moved = false;
    for (int n = 1; n < 10000 && !moved; ++n) {
        target = folder / Numbered(name, n);
        moved = Files::RenameNoReplace(temp.path, target.string());
        if (!moved && errno != EEXIST)
            return abandon("Cannot move the picture to " + target.string() + ": " + std::strerror(errno));
    }
    if (!moved) return abandon("No free file name for " + _fileName + " in " + folder.string());
    ::close(temp.fd);
    S().lastSaved = target.string();
    Log::Info("<<< Gallery >>> Saved " + target.string());
    return true;
}

int RemoveLeftovers(const std::string& _album) {
    fs::path folder = PicturesFolder();
    if (folder.empty()) return 0;
    for (const std::string& part : AlbumParts(_album)) {
        folder /= part;
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;  // never through a link
    }
    const int removed = Files::RemoveUnheld(folder.string(), IsPhotoLeftover);
    if (removed > 0)
        Log::Info("<<< Gallery >>> Removed " + std::to_string(removed) + " unfinished photo file(s) in " +
                  folder.string());
    return removed;
}

bool CanOpenSettings() {
    return false;
}
void OpenSettings() {
    Log::Info("<<< Gallery >>> The desktop has no settings page for the app");
}

void SetPermission(GalleryPermission _state) {
    S().permission = _state;
}
void SetDialogAnswer(GalleryDialogAnswer _answer) {
    S().answer = _answer;
}
void SetPicturesFolder(std::string _folder) {
    S().picturesFolder = std::move(_folder);
}

std::string PicturesFolder() {
    if (!S().picturesFolder.empty()) return S().picturesFolder;
    // Relative values are invalid by the desktop convention (and would move with the working folder).
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return (fs::path(home) / "Pictures").string();
    return {};
}

std::string AlbumFolder(const std::string& _album) {
    fs::path folder = PicturesFolder();
    for (auto& part : AlbumParts(_album)) folder /= part;
    return folder.string();
}

std::string SanitizeName(const std::string& _name) {
    std::string out;
    for (unsigned char c : _name) {
        const bool bad = c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                         c == '"' || c == '<' || c == '>' || c == '|';
        out += bad ? '_' : static_cast<char>(c);
    }
    // No leading dots (hidden files, "..") and no trailing dots or spaces.
    const size_t first = out.find_first_not_of(". ");
    out = first == std::string::npos ? std::string() : out.substr(first);
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    if (out.size() > 120) {
        size_t cut = 120;  // on a character boundary
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
        while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    }
    return out.empty() ? "Untitled" : out;
}

const std::string& LastSavedPath() {
    return S().lastSaved;
}
}  // namespace GalleryService
