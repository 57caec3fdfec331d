#pragma once
// The folder that holds the player's saves and preferences, kept across runs.
#include <string>

namespace DataFolder {
// $XDG_DATA_HOME/dressup, else ~/.local/share/dressup, unless SetPath chose another; created on first use.
const std::string& Path();
// Chooses the folder (the app's --data-dir) and creates it.
void SetPath(std::string _path);
// Path() joined with a file name.
std::string File(const std::string& _name);
}  // namespace DataFolder
