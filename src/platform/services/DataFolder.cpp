#include "platform/services/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace {
std::string& Current() {
    static std::string path;
    return path;
}
bool& Created() {
    static bool created = false;
    return created;
}

std::string DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by the desktop convention and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/dressup";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::string(home) + "/.local/share/dressup";
    Log::Warning("<<< Data >>> Neither XDG_DATA_HOME nor HOME is set; keeping data in ./dressup-data");
    return "dressup-data";
}

void EnsureExists() {
    if (Created()) return;
    Created() = true;
    std::error_code error;
    std::filesystem::create_directories(Current(), error);
    if (error) Log::Error("<<< Data >>> Can't create the data folder " + Current() + ": " + error.message());
}
}  // namespace

namespace DataFolder {
const std::string& Path() {
    if (Current().empty()) Current() = DefaultPath();
    EnsureExists();
    return Current();
}

void SetPath(std::string _path) {
    if (_path.empty()) _path = DefaultPath();
    Current() = std::move(_path);
    Created() = false;
    EnsureExists();
}

std::string File(const std::string& _name) {
    const std::string& folder = Path();
    if (!folder.empty() && folder.back() == '/') return folder + _name;
    return folder + "/" + _name;
}
}  // namespace DataFolder
