#pragma once
// The phone gallery, as the desktop offers it: PNG files in album folders under the user's Pictures
// folder, behind a picture-write permission whose answers a run can choose (--gallery-permission).
#include <cstdint>
#include <string>
#include <vector>

enum class GalleryPermission { Denied, Ask, Granted };
// What the player does with the permission dialog.
enum class GalleryDialogAnswer { Deny, Grant, Dismiss };

namespace GalleryService {
GalleryPermission CheckPermission();
// Shows the permission dialog when the answer is still open; returns the state after it.
GalleryPermission RequestPermission();
// Writes the PNG into the album; a file of the same name already there is kept and the new one gets
// a numbered name. False (with a log line) without permission, when writing fails, or when a part of the
// album's folder is a link.
bool SaveImage(const std::vector<uint8_t>& _pngBytes, const std::string& _album,
               const std::string& _fileName);
// Removes what photo saves killed midway left in the album (its own hidden ".part" files that no
// running save holds); nothing is removed through a link. Returns how many.
int RemoveLeftovers(const std::string& _album);
// The desktop has no settings page for the app.
bool CanOpenSettings();
void OpenSettings();

// Set-up (command line, tests).
void SetPermission(GalleryPermission _state);
void SetDialogAnswer(GalleryDialogAnswer _answer);
// Empty: XDG_PICTURES_DIR, else ~/Pictures (relative values are not used).
void SetPicturesFolder(std::string _folder);
std::string PicturesFolder();
// Where an album's files go: the album name made safe, always inside the Pictures folder.
std::string AlbumFolder(const std::string& _album);
// One path part that cannot leave its folder; never empty.
std::string SanitizeName(const std::string& _name);
// The path of the last picture written (empty if none).
const std::string& LastSavedPath();
}  // namespace GalleryService
