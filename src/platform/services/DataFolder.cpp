#include "platform/services/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Files.h"

namespace {
std::string& Current() {
    static std::string path;
    return path;
}
bool& Created() {
    static bool created = false;
    return created;
}

bool& Ready() {
    static bool ready = false;
    return ready;
}

void EnsureExists() {
    if (Created()) return;
    Created() = true;
    Ready() = false;
    if (Current().empty()) {
        Log::Error("<<< Data >>> No home folder is known for this account; nothing can be kept");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(Current(), error);
    if (error || !std::filesystem::is_directory(Current(), error)) {
        Log::Error("<<< Data >>> Can't create the data folder " + Current() + ": " +
                   (error ? error.message() : std::string("something else is in the way")));
        return;
    }
    Ready() = true;
    // Left by a run that was killed while saving.
    if (int removed = Files::RemoveStaleTemporaries(Current()); removed > 0)
        Log::Info("<<< Data >>> Removed " + std::to_string(removed) + " unfinished temporary file(s) in " +
                  Current());
}
}  // namespace

namespace DataFolder {
std::string DefaultPath() {
    // Relative values are invalid by the desktop convention (and would move with the working folder).
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/dressup";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/dressup";
    // No usable variables (a service, a stripped environment): the account's home from the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        Log::Warning(
            std::string("<<< Data >>> Neither XDG_DATA_HOME nor HOME is usable; keeping data under ") +
            found->pw_dir);
        return std::string(found->pw_dir) + "/.local/share/dressup";
    }
    return {};
}

bool Usable() {
    Path();
    return Ready();
}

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
    if (folder.empty()) return {};  // nowhere to keep it: every read and write of it fails
    if (!folder.empty() && folder.back() == '/') return folder + _name;
    return folder + "/" + _name;
}
}  // namespace DataFolder
