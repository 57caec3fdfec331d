#pragma once
// A photo studio in miniature: the character list in a temporary data folder, a gallery in a
// temporary Pictures folder, a screen that reads back a known pattern, and a stand-in for the loading
// scene that notes where it was asked to go.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/character/LayerAtlas.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/services/DataFolder.h"
#include "platform/services/GalleryService.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/TempFolder.h"
#include "support/TestWorld.h"

// A layer that notes what the browser puts on it.
class RecordingLayer : public LayerAtlas {
  public:
    std::vector<std::string> calls;
    void Initialize(int _index, int _color) override {
        Index = _index;
        Color = _color;
        calls.push_back("load " + std::to_string(_index) + "," + std::to_string(_color));
    }
    void SetDefaultValues() override {
        Index = Color = -1;
        calls.push_back("unload");
    }

  protected:
    void Awake() override { BuildMembers(); }  // a plain layer: it can show a saved record
};

class PhotoWorld : public TestWorld {
  protected:
    std::filesystem::path folder;
    TempFolder unique;
    std::vector<std::string> transitionsTo;  // sceneToLoad each time "Transition" was loaded
    int screenReads = 0;

    void SetUp() override {
        TestWorld::SetUp();
        // A folder of its own: runs of the same test side by side must not share one.
        folder = unique.Path();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        DataFolder::SetPath((folder / "data").string());
        GalleryService::SetPicturesFolder((folder / "Pictures").string());
        GalleryService::SetPermission(GalleryPermission::Granted);
        GalleryService::SetDialogAnswer(GalleryDialogAnswer::Grant);
        GameData::CharacterList = std::make_shared<SaveCharacters>();
        GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
        SceneData::sceneToLoad = "Photo Room";
        SceneManager::Register("Transition",
                               [this](Scene&) { transitionsTo.push_back(SceneData::sceneToLoad); });
        Screen::SetSize(60, 100);
        ScreenCapture::SetReader([this](int _x, int _y, int _w, int _h, uint8_t* _rgb) {
            ++screenReads;
            for (int y = 0; y < _h; ++y)
                for (int x = 0; x < _w; ++x) {
                    uint8_t* p = _rgb + (static_cast<size_t>(y) * _w + x) * 3;
                    p[0] = static_cast<uint8_t>(_x + x);
                    p[1] = static_cast<uint8_t>(_y + y);
                    p[2] = 200;
                }
            return true;
        });
    }
    void TearDown() override {
        ScreenCapture::SetReader(nullptr);
        GalleryService::SetPicturesFolder("");
        GalleryService::SetPermission(GalleryPermission::Granted);
        SceneData::sceneToLoad = "Level Select";
        GameData::CharacterList.reset();
        GameData::CurrentCharacter.reset();
        TestWorld::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Finished characters named "0", "1", ..., each with one layer "Hair" whose colour is her number.
    void AddCharacters(int _count) {
        for (int i = 0; i < _count; ++i) {
            auto c = std::make_shared<SaveCharacter>();
            c->Name = std::to_string(GameData::CharacterList->FullCharacters.size());
            c->Level = 1;
            c->Layers.push_back(std::make_shared<SaveLayer>(
                "Hair", 1, static_cast<int>(GameData::CharacterList->FullCharacters.size())));
            GameData::CharacterList->FullCharacters.push_back(c);
        }
    }

    std::vector<std::filesystem::path> Album() const {
        std::vector<std::filesystem::path> out;
        const auto dir = std::filesystem::path(GalleryService::AlbumFolder("Pictures/Dress Up Studio"));
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(dir, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            out.push_back(it->path());
        return out;
    }
};
