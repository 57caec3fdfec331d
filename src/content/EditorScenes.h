#pragma once
// The three editing scenes: "Features" (face and body), "Makeup" and "Dressup" (clothes of the level).
void RegisterEditorScenes();

#include <string>
#include <vector>

class SaveCharacter;
// What a room's builder and its first frames read for _girls (none: a new girl): the backdrops,
// the catalog's thumbnail sets, and the library each layer of each girl shows.
std::vector<std::string> RoomReads(const std::vector<const SaveCharacter*>& _girls);
