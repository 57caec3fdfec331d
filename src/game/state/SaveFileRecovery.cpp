/*
 * Keeps one process-wide map of save paths that must not be written over. The loading template in
 * the header adds and removes entries; the map itself blocks nothing, so a save is refused only if
 * its code calls RefuseIfHeld first.
 */
#include "game/state/SaveFileRecovery.h"

#include <map>

namespace {
// Path to why it could not be read.
std::map<std::string, std::string>& HeldFiles() {
    static std::map<std::string, std::string> held;
    return held;
}
}  // namespace

namespace SaveFileRecovery {
void Hold(const std::string& _path, const std::string& _reason) {
    // The exact string is the key, and holding a path again replaces its reason.
    HeldFiles()[_path] = _reason;
}

void Release(const std::string& _path) {
    HeldFiles().erase(_path);
}

bool Held(const std::string& _path) {
    return HeldFiles().count(_path) > 0;
}

void ReleaseAll() {
    HeldFiles().clear();
}

void RefuseIfHeld(const std::string& _path) {
    auto found = HeldFiles().find(_path);
    if (found == HeldFiles().end()) return;
    throw SaveFileError(_path, 0, 0,
                        "not saved: the file could not be read (" + found->second +
                            "), so it is kept as it is until it reads",
                        SaveFileError::Kind::NotWritten);
}
}  // namespace SaveFileRecovery
