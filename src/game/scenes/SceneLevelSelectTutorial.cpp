#include "game/scenes/SceneLevelSelectTutorial.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/scenes/PagedScrollRect.h"
#include "game/state/GameData.h"
#include "game/state/SaveFileError.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "game/state/WorkInProgress.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/routine/Routine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"

int32_t SceneLevelSelectTutorial::ScreenShapeClass(int _width, int _height) {
    if (_width <= 0 || _height <= 0) return 16;
    const float x = static_cast<float>(_height) / static_cast<float>(_width) * 9.f;
    // Halves go to the even neighbour, as the default rounding mode does.
    const double rounded = std::nearbyint(static_cast<double>(x));
    return static_cast<int32_t>(std::min(20.0, std::max(16.0, rounded)));
}

std::array<std::vector<float>, 3> SceneLevelSelectTutorial::PageTable(int _pageCount) {
    std::array<std::vector<float>, 3> table;
    constexpr std::array<int, 3> Shapes = {16, 18, 20};
    for (size_t s = 0; s < table.size(); ++s) {
        // The ends keep a little street beside the first and the last building; taller screens draw
        // the buildings larger, so they keep a little more.
        const float edge = 0.0025f * static_cast<float>(Shapes[s] - 11);
        for (int k = 0; k < _pageCount; ++k)
            table[s].push_back(_pageCount < 2 ? edge
                                              : edge + (1 - 2 * edge) * static_cast<float>(k) /
                                                           static_cast<float>(_pageCount - 1));
    }
    return table;
}

float SceneLevelSelectTutorial::GetPage(int _page) const {
    if (_page < 0 || _page >= PageCount()) {
        Log::Error("<<< Level Select >>> There is no page for level " + std::to_string(_page) +
                   "; showing page 0");
        if (PageCount() == 0) return 0;
        _page = 0;
    }
    const auto p = static_cast<size_t>(_page);
    switch (ratio) {
        case 16:
            return pages[0][p];
        case 17:
            return (pages[0][p] + pages[1][p]) * 0.5f;
        case 18:
            return pages[1][p];
        case 19:
            return (pages[1][p] + pages[2][p]) * 0.5f;
        default:
            return pages[2][p];
    }
}

namespace {
std::shared_ptr<SaveCharacter> NewCharacter() {
    return std::make_shared<SaveCharacter>();
}
}  // namespace

void SceneLevelSelectTutorial::Awake() {
    ratio = ScreenShapeClass(Screen::Width(), Screen::Height());
    // Her journey is over (Done, or back on the street): nothing is left to go on with.
    WorkInProgress::Drop();
    if (Button* b = goNewCharacter.Get())
        b->onClick.AddListener([] {
            GameData::CurrentCharacter = NewCharacter();
            GameData::characterIndexToOverwrite = -1;
            GameData::characterChange = false;
            GameData::StartJourney();
            SceneData::LastLevel = GameData::Level;
        });
    if (Button* b = goOldCharacter.Get())
        b->onClick.AddListener([shown = shownCharacter] {
            const auto& list = GameData::CharacterList;
            const int count = list ? static_cast<int>(list->BaseCharacters.size()) : 0;
            int index = count - 1;
            if (shown && *shown) index = (*shown)();
            if (index < 0 || index >= count || !list->BaseCharacters[static_cast<size_t>(index)]) {
                // Nothing to copy: she starts afresh rather than editing someone who is not there.
                Log::Warning("<<< Level Select >>> No base character " + std::to_string(index) +
                             " to dress; starting a new one");
                GameData::CurrentCharacter = NewCharacter();
                GameData::characterIndexToOverwrite = -1;
            } else {
                GameData::CurrentCharacter =
                    std::make_shared<SaveCharacter>(*list->BaseCharacters[static_cast<size_t>(index)]);
                GameData::characterIndexToOverwrite = index;
            }
            GameData::characterChange = false;
            GameData::StartJourney();
            SceneData::LastLevel = GameData::Level;
        });

    if (!GameData::Settings || !GameData::Settings->Tutorial) {
        StartRoutine(NoTutorial());
        return;
    }
    // Swipes wait for the tutorial to end: its set-up object holds them back while it exists.
    if (PagedScrollRect* p = paged.Get()) p->swipeBlockers.emplace_back(Owner());
    StartRoutine(Tutorial());
}

Routine SceneLevelSelectTutorial::Tutorial() {
    // The scroll is for her to watch: it starts once the loading screen has shown the scene.
    Until shown{[self = Ref<SceneLevelSelectTutorial>(this)] { return !self || InterfaceShown(*self); }};
    co_await shown;
    Ref<SceneLevelSelectTutorial> self(this);
    Tweens::DelayedCall(0.25f, [self] {
        if (!self) return;
        self->ShowAt(self->GetPage(self->PhotoStudioPage()));
        if (ScrollRect* s = self->scroll.Get()) {
            Ref<ScrollRect> view(s);
            self->scroller = Tweens::Float(
                                 s, [view] { return view ? view->HorizontalNormalizedPosition() : 0.f; },
                                 [view](float _v) {
                                     if (view) view->SetHorizontalNormalizedPosition(_v);
                                 },
                                 self->GetPage(0), 8.f)
                                 // The page arrows follow the strip as it goes by.
                                 .OnUpdate([self] {
                                     if (PagedScrollRect* p = self ? self->paged.Get() : nullptr)
                                         p->SyncToPosition();
                                 });
        }
        if (SceneObject* p = self->panel.Get()) p->SetActive(true);
        if (Button* b = self->skipButton.Get())
            b->onClick.AddListener([self] {
                if (self) self->EndTutorial();
            });
    }).SetTarget(this);
}

bool SceneLevelSelectTutorial::InterfaceShown(const SceneLevelSelectTutorial& _t) {
    for (const SceneObject* o = _t.Owner(); o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->Enabled()) return false;
    return true;
}

void SceneLevelSelectTutorial::ShowAt(float _position) {
    if (ScrollRect* s = scroll.Get()) {
        s->StopMovement();
        s->SetHorizontalNormalizedPosition(_position);
    }
}

void SceneLevelSelectTutorial::EndTutorial() {
    scroller.Kill();
    if (PagedScrollRect* p = paged.Get()) {
        p->SyncToPosition();  // the strip stays where it is; the next turn starts from the nearest page
    }
    SceneObject::Destroy(Owner());
    if (!GameData::Settings) return;
    GameData::Settings->Tutorial = false;
    try {
        GameData::Settings->Save();
    } catch (const SaveFileError& _e) {
        // The tutorial stays off for this run; it comes back next time only because nothing was kept.
        Log::Error(std::string("<<< Level Select >>> The tutorial could not be marked as seen: ") +
                   _e.what());
    }
}

Routine SceneLevelSelectTutorial::NoTutorial() {
    co_await EndOfFrame{};
    int page = SceneData::sceneToLoad == SceneNames::LevelSelect ? SceneData::LastLevel : 0;
    const float position = GetPage(page);  // refuses a page that does not exist
    if (page < 0 || page >= PageCount()) page = 0;
    if (PagedScrollRect* p = paged.Get())
        p->JumpTo(page);
    else
        ShowAt(position);
    if (GameData::RateReminderCooldown == 0 && GameData::Settings && GameData::Settings->RateReminders > 0 &&
        confirmRateNag) {
        if (SceneObject* root = Owner()->Root()) confirmRateNag.Clone(root);
    }
    SceneObject::Destroy(Owner());
}
