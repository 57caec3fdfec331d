/*
 * Brings a character into the list so that she is either added and saved or not added at all. Add
 * looks for a finished girl with the same look and job, asks SameFace whether a base character
 * already has the face, appends what is needed and then calls _save. The undo takes entries off
 * the end of the lists, so _save must not add, remove or reorder characters.
 */
#include "game/photo/PhotoImport.h"

#include <exception>
#include <functional>
#include <map>

#include "platform/core/Log.h"

namespace {
using Values = std::map<std::string, std::pair<int32_t, int32_t>>;
// Collects index and color by layer ID, leaving clothes and null layers out.
Values BaseValues(const SaveCharacter& _c, const std::set<std::string>& _baseLayers) {
    Values v;
    for (const auto& l : _c.Layers)
        if (l && _baseLayers.contains(l->ID)) v[l->ID] = {l->Index, l->Color};
    return v;
}
}  // namespace

namespace PhotoImport {
bool SameFace(const SaveCharacter& _base, const SaveCharacter& _character,
              const std::set<std::string>& _baseLayers) {
    // A layer one of them lacks counts as its default, as the editors load it.
    Values a = BaseValues(_base, _baseLayers), b = BaseValues(_character, _baseLayers);
    for (const auto& id : _baseLayers) {
        const auto ia = a.find(id), ib = b.find(id);
        // A layer missing on one side equals one stored as -1/-1 on the other, but differs from
        // one stored as 3/-1.
        const std::pair<int32_t, int32_t> none{-1, -1};
        if ((ia == a.end() ? none : ia->second) != (ib == b.end() ? none : ib->second)) return false;
    }
    return true;
}

Outcome Add(SaveCharacters& _list, const SaveCharacter& _character, const std::set<std::string>& _baseLayers,
            const std::function<void()>& _save) {
    Outcome o;
    // The photo leaves her name out, so her look and job tell whether she is here already.
    for (size_t i = 0; i < _list.FullCharacters.size(); ++i) {
        const auto& f = _list.FullCharacters[i];
        if (!f) continue;
        // The copy borrows the other girl's name, so a differing name cannot be what sets the two
        // apart.
        SaveCharacter named(_character);
        named.Name = f->Name;
        if (!f->SameAs(named)) continue;
        o.existing = static_cast<int32_t>(i);
        o.message =
            f->Name.empty() ? "She is in your studio already!" : f->Name + " is in your studio already!";
        return o;
    }
    bool known = false;
    for (const auto& base : _list.BaseCharacters)
        if (base && SameFace(*base, _character, _baseLayers)) known = true;
    auto full = std::make_shared<SaveCharacter>(_character);
    _list.FullCharacters.push_back(full);
    if (!known) {
        // The layers are copied, so a later change to the base character's layers does not reach
        // the finished one.
        auto base = std::make_shared<SaveCharacter>();
        base->Name = _character.Name;
        for (const auto& l : _character.Layers)
            if (l && _baseLayers.contains(l->ID)) base->Layers.push_back(std::make_shared<SaveLayer>(*l));
        _list.BaseCharacters.push_back(base);
    }
    try {
        if (_save) _save();
    } catch (const std::exception& e) {
        Log::Error(std::string("<<< Import >>> The character list could not be saved: ") + e.what());
        // Nothing kept that the file does not hold.
        _list.FullCharacters.pop_back();
        // The base character comes off only when this call put it on.
        if (!known) _list.BaseCharacters.pop_back();
        o.message = "She could not be added: the character list could not be saved.";
        return o;
    }
    o.added = true;
    o.addedBase = !known;
    o.message = _character.Name.empty() ? "She is back in your studio!"
                                        : _character.Name + " is back in your studio!";
    return o;
}
}  // namespace PhotoImport
