/*
 * Supplies small types for the editor: a layer whose item and color numbers start at -1, a reset
 * button that counts its checks, and a wrapper that hands out an atlas's sprites by number.
 */
#pragma once
// Temporary stand-in for the layer base, the reset button and thumbnail libraries until they land on
// main; removed after the merge.
#include <memory>
#include <string>

#include "platform/assets/SpriteAtlas.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class LayerAtlas : public Component {
public:
    int Index = -1;
    int Color = -1;
    bool reverseSaving = false;
    bool soloIndex = false;
};

class ButtonReset : public Component {
public:
    static inline Ref<ButtonReset> Instance;
    int checks = 0;
    void Check() { ++checks; }

protected:
    // The last button to wake replaces Instance.
    void Awake() override { Instance.Reset(this); }
};

class SpriteAtlasWrapper {
public:
    explicit SpriteAtlasWrapper(SpriteLibraryPtr _library) : library(std::move(_library)) {}
    // Without a library or atlas the length is 0, so a loop up to it asks for no sprite.
    int Length() const { return library && library->atlas ? library->atlas->SpriteCount() : 0; }
    SpritePtr GetSprite(int _index, const std::string&) const {
        // A number out of range gives null rather than reading past the sprites.
        if (!library || !library->atlas || _index < 0 || _index >= Length()) return nullptr;
        return library->atlas->sprites[_index];
    }

private:
    SpriteLibraryPtr library;
};
using SpriteAtlasWrapperPtr = std::shared_ptr<SpriteAtlasWrapper>;
