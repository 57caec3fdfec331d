#pragma once
// The folder that holds the player's saves and preferences, kept across runs.
#include <string>

namespace DataFolder {
// $XDG_DATA_HOME/dressup, else ~/.local/share/dressup, unless SetPath chose another; created on first use.
// Empty when the account has no home folder at all.
const std::string& Path();
// The default folder: from XDG_DATA_HOME or HOME when they are absolute, else the account's home in the
// user database; empty when there is none.
std::string DefaultPath();
// False when the folder could not be made (or there is none): nothing the game writes will be kept.
bool Usable();
// Chooses the folder (the app's --data-dir) and creates it.
void SetPath(std::string _path);
// Path() joined with a file name; empty when there is no folder.
std::string File(const std::string& _name);
}  // namespace DataFolder
