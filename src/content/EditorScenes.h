#pragma once
// The three editing scenes: "Features" (face and body), "Makeup" and "Dressup" (clothes of the level).
void RegisterEditorScenes();

#include <string>
#include <vector>

class SaveCharacter;
// What the builder of the room _scene ("": the studio, every layer) and its first frames read for
// _girls (none: a new girl): its own backdrop and the level's (the studio: every backdrop), the
// fallback and tool pictures, the thumbnail sets of its layers and the library each of its layers
// shows on each girl.
std::vector<std::string> RoomReads(const std::string& _scene,
                                   const std::vector<const SaveCharacter*>& _girls);
