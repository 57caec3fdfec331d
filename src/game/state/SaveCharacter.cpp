/*
 * Copies and compares a character by value through her layer records, so two characters can match
 * without sharing an object.
 */
#include "game/state/SaveCharacter.h"

SaveCharacter::SaveCharacter(const SaveCharacter& _data) : Name(_data.Name), Level(_data.Level) {
    Layers.reserve(_data.Layers.size());
    for (const auto& layer : _data.Layers)
        Layers.push_back(layer ? std::make_shared<SaveLayer>(*layer) : nullptr);
}

SaveCharacter& SaveCharacter::operator=(const SaveCharacter& _data) {
    if (this != &_data) {
        // Copying first means a failed allocation leaves this character unchanged; the move
        // assignment then takes over the new layers.
        SaveCharacter copy(_data);
        *this = std::move(copy);
    }
    return *this;
}

bool SaveCharacter::SameAs(const SaveCharacter& _other) const {
    if (Name != _other.Name || Level != _other.Level || Layers.size() != _other.Layers.size()) return false;
    for (size_t i = 0; i < Layers.size(); ++i) {
        const auto& mine = Layers[i];
        const auto& theirs = _other.Layers[i];
        // An empty slot matches only another empty slot.
        if (!mine || !theirs) {
            if (mine != theirs) return false;
        } else if (!(*mine == *theirs)) {
            return false;
        }
    }
    return true;
}
