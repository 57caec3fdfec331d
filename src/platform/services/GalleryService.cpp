#include "platform/services/GalleryService.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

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

std::string NumberedName(const fs::path& _folder, const std::string& _fileName) {
    const fs::path base(_fileName);
    const std::string stem = base.stem().string(), ext = base.extension().string();
    std::error_code ec;
    if (!fs::exists(_folder / _fileName, ec)) return _fileName;
    for (int n = 2; n < 10000; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + ext;
        if (!fs::exists(_folder / candidate, ec)) return candidate;
    }
    return {};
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
    const std::string root = PicturesFolder();
    if (root.empty()) {
        Log::Error("<<< Gallery >>> No Pictures folder (neither XDG_PICTURES_DIR nor HOME is set)");
        return false;
    }
    const fs::path folder = AlbumFolder(_album);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("<<< Gallery >>> Cannot create " + folder.string() + ": " + ec.message());
        return false;
    }
    const std::string name = NumberedName(folder, SanitizeName(_fileName));
    if (name.empty()) {
        Log::Error("<<< Gallery >>> No free file name for " + _fileName + " in " + folder.string());
        return false;
    }
    // Write beside the target and rename, so a gallery reader never sees half a picture.
    const fs::path target = folder / name;
    const fs::path temp = folder / ("." + name + ".part");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(_pngBytes.data()),
                  static_cast<std::streamsize>(_pngBytes.size()));
        if (!out.good()) {
            Log::Error("<<< Gallery >>> Writing " + temp.string() + " failed");
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Log::Error("<<< Gallery >>> Cannot move the picture to " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    S().lastSaved = target.string();
    Log::Info("<<< Gallery >>> Saved " + target.string());
    return true;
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
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / "Pictures").string();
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
