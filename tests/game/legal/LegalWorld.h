#pragma once
// Test world for the age gate and the links: a private data folder and preference store, a fixed
// date, a resource folder with the two policy texts, and an opener that writes down every link it gets.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/legal/AgeData.h"
#include "game/legal/ExternalLink.h"
#include "game/legal/GrownUpCheck.h"
#include "game/state/GameData.h"
#include "platform/assets/ResourceStore.h"
#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWorld.h"

class LegalWorld : public UiWorld {
  protected:
    std::filesystem::path dir;
    TempFolder unique;
    std::string previousRoot;
    std::vector<std::string> opened;  // what the system opener received

    void SetUp() override {
        UiWorld::SetUp();
        // A folder of its own: runs of the same test side by side must not share one.
        dir = unique.Path();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "assets" / "Privacy Policy");
        std::ofstream(dir / "assets" / "Privacy Policy" / "Underage.txt")
            << "For you: <link=\"https://kids.example\">ask</link>";
        std::ofstream(dir / "assets" / "Privacy Policy" / "Overage.txt") << "For grown-ups";
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot((dir / "assets").string());
        DataFolder::SetPath((dir / "data").string());
        PreferenceStore::Reset();
        Application::Reset();
        Application::SetUrlOpener([this](const std::string& _url) {
            opened.push_back(_url);
            return true;
        });
        Clock::SetFixedDate(Date(2025, 6, 15));
        AgeData::IsActive = false;
        AgeData::Age = 0;
        AgeData::IsUnderage = false;
        AgeData::IsKnown = true;  // a grown-up, unless a test says otherwise
        GameData::Settings.reset();
        GameData::RateReminderCooldown = 3;
        GrownUpCheck::ResetLock();
    }
    void TearDown() override {
        UiWorld::TearDown();
        Clock::SetFixedDate(std::nullopt);
        Application::Reset();
        ExternalLink::SetCheckTemplate({});
        PreferenceStore::Reset();
        ResourceStore::SetRoot(previousRoot);
        GameData::Settings.reset();
        AgeData::IsUnderage = false;
        AgeData::IsKnown = false;
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // No preferences at all, as on the first start after installing.
    void ForgetPreferences() {
        std::filesystem::remove(dir / "data" / PreferenceStore::DefaultFilename);
        PreferenceStore::Reset();
    }

    static DateTime Date(int _year, int _month, int _day) {
        DateTime d;
        d.year = _year;
        d.month = _month;
        d.day = _day;
        return d;
    }

    // The gate as the cover carries it, without the art.
    struct Gate {
        Ref<AgeData> gate;
        Ref<SceneObject> panel, incorrect;
        Ref<Dropdown> year, month, day;
        Ref<Text> message;
    };
    static Gate MakeGate() {
        BuildScope scope;
        Gate g;
        SceneObject* root = SceneObject::Create("Age Gate");
        auto dropdown = [&](const char* _name) {
            auto* d = SceneObject::Create(_name, root)->AddComponent<Dropdown>();
            d->options = {_name};
            return d;
        };
        g.gate = root->AddComponent<AgeData>();
        g.panel = SceneObject::Create("Age Panel", root);
        g.panel->SetActive(false);
        g.incorrect = SceneObject::Create("Incorrect Date", root);
        g.incorrect->SetActive(false);
        g.message = SceneObject::Create("Incorrect Text", g.incorrect.Get())->AddComponent<Text>();
        g.year = dropdown("Year");
        g.month = dropdown("Month");
        g.day = dropdown("Day");
        g.gate->agePanel = g.panel;
        g.gate->incorrectPanel = g.incorrect;
        g.gate->incorrectText = g.message;
        g.gate->yearDropdown = g.year;
        g.gate->monthDropdown = g.month;
        g.gate->dayDropdown = g.day;
        return g;
    }
    // The year option of _year with today's year 2025 (option 1 is 2025).
    static int YearOption(int _year) { return 2025 - _year + 1; }

    // A grown-up check with a number pad and a close button, as the content builds it.
    static void UseCheck() {
        ExternalLink::SetCheckTemplate(Template<GrownUpCheck>([](SceneObject& _root) {
            _root.name = "Grown-up Check";
            auto* check = _root.AddComponent<GrownUpCheck>();
            check->questionText = SceneObject::Create("Question", &_root)->AddComponent<Text>();
            check->typedText = SceneObject::Create("Typed", &_root)->AddComponent<Text>();
            check->messageText = SceneObject::Create("Message", &_root)->AddComponent<Text>();
            for (size_t i = 0; i < check->digitButtons.size(); ++i)
                check->digitButtons[i] =
                    SceneObject::Create("Key " + std::to_string(i), &_root)->AddComponent<Button>();
            check->deleteButton = SceneObject::Create("Key Delete", &_root)->AddComponent<Button>();
            check->okButton = SceneObject::Create("Key OK", &_root)->AddComponent<Button>();
            check->closeButton = SceneObject::Create("Close", &_root)->AddComponent<Button>();
            return check;
        }));
    }
    // Types _number on the check's pad and presses OK, as a player's taps would.
    static void Answer(GrownUpCheck* _check, int _number) {
        for (char c : std::to_string(_number)) Press(_check->digitButtons[static_cast<size_t>(c - '0')]);
        Press(_check->okButton);
    }
    static GrownUpCheck* ShownCheck() { return FindFirst<GrownUpCheck>(); }
    static void Press(const Ref<Button>& _button) {
        if (_button) _button->Invoke();
    }
};
