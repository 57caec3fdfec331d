// The back key and the panel and quit buttons it works with.
#include <string>

#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/ButtonPanel.h"
#include "game/scenes/ButtonPanelClose.h"
#include "game/scenes/ButtonQuit.h"
#include "game/scenes/MenuSettings.h"
#include "game/scenes/RemovableReturn.h"
#include "game/scenes/SceneLoader.h"
#include "platform/core/Input.h"
#include "platform/services/Application.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {
// Feeds the back key to the engine. Each poll hands over at most one Escape press and counts it
// off, so a number of presses is spread over as many frames.
struct KeyBackend : Backend {
    int backs = 0;  // back presses to deliver, one per frame
    void PollInput() override {
        if (backs > 0) {
            --backs;
            Input::PressKey(KeyCode::Escape);
        }
    }
};

// A panel that only remembers whether RemoveReturn() was called on it.
class ReturnPanel : public Component, public RemovableReturn {
  public:
    bool removed = false;
    void RemoveReturn() override { removed = true; }
};
}  // namespace

// Fixture with a canvas, a scene loader, the back key's handler and an arrow button. Quits and
// arrow presses are counted, so a test can tell which of the possible answers a back press got: a
// closed panel, the arrow, a quit or nothing.
class BackKeyTest : public TestWorld {
  protected:
    KeyBackend keys;
    int quits = 0;
    int presses = 0;
    SceneObject* root = nullptr;
    AndroidBackButton* back = nullptr;
    SceneLoader* loader = nullptr;
    Button* arrow = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        Application::Reset();
        // Counts the request to quit, so the tests can check it without ending the program.
        Application::SetQuitHandler([this] { ++quits; });
        Engine::SetBackend(&keys);
        BuildScope scope;
        root = SceneObject::Create("Canvas");
        loader = SceneObject::Create("Scene Loader", root)->AddComponent<SceneLoader>();
        back = SceneObject::Create("Back Key", root)->AddComponent<AndroidBackButton>();
        SceneObject* a = SceneObject::Create("Back", root);
        a->AddComponent<Image>();
        arrow = a->AddComponent<Button>();
        arrow->onClick.AddListener([this] { ++presses; });
    }
    void TearDown() override {
        // The engine was given the address of a member of this fixture, so it must let go of it
        // before the fixture is destroyed.
        Engine::SetBackend(nullptr);
        Application::Reset();
        TestWorld::TearDown();
    }
    // One press and the frame that delivers it. Destroyed panels can be checked right after this
    // returns.
    void PressBack() {
        keys.backs = 1;
        Frames(1);
    }
    // Registers the panel as it is made, so the one made last is on top of the stack.
    SceneObject* Panel(const std::string& _name) {
        SceneObject* p = SceneObject::Create(_name, root);
        back->RegisterBackClosePanel(p);
        return p;
    }
};

TEST_F(BackKeyTest, ClosesTheTopPanelThenTheOneBeneathThenPressesTheButton) {
    // The arrow is what back presses once no panel is left to close.
    back->toPressOnBack = arrow;
    Ref<SceneObject> a(Panel("A"));
    Ref<SceneObject> b(Panel("B"));
    PressBack();
    EXPECT_FALSE(b);
    EXPECT_TRUE(a) << "one press closes only the top panel";
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(back->toCloseOnBack.Get(), a.Get()) << "the panel beneath is next";
    PressBack();
    EXPECT_FALSE(a);
    EXPECT_EQ(presses, 0);
    PressBack();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(BackKeyTest, PanelsClosedByTheirOwnButtonsLeaveTheStack) {
    back->toPressOnBack = arrow;
    Ref<SceneObject> a(Panel("A"));
    Ref<SceneObject> b(Panel("B"));
    // Destroyed without a word to the back key's handler, which has to find out by itself that the
    // entry is dead.
    SceneObject::Destroy(b.Get());  // closed by its ✕
    Frames(1);
    PressBack();
    EXPECT_FALSE(a) << "back closes what is left on top";
    // The dead entry for B did not use up the press, and closing A did not pass it on to the
    // arrow.
    EXPECT_EQ(presses, 0);
}

TEST_F(BackKeyTest, ShownPanelsPressTheirCloseButtonOrHoldBack) {
    back->toPressOnBack = arrow;
    int closes = 0;
    SceneObject* shown = SceneObject::Create("Choice", root);
    shown->AddComponent<Image>();
    Button* close = shown->AddComponent<Button>();
    // This close button hides its panel and does not destroy it, so the panel can be shown again
    // later in the test.
    close->onClick.AddListener([&] {
        ++closes;
        shown->SetActive(false);
    });
    // Registered with its close button, so back goes through the button's listeners and does not
    // destroy the panel.
    back->RegisterShownPanel(shown, close);
    Ref<SceneObject> over(Panel("Over"));
    PressBack();
    EXPECT_FALSE(over);
    EXPECT_EQ(closes, 0);
    PressBack();
    EXPECT_EQ(closes, 1) << "a shown panel answers back through its close button";
    EXPECT_TRUE(shown) << "and stays, hidden, for the next time";
    PressBack();
    EXPECT_EQ(presses, 1) << "a hidden panel is skipped";
    // Not registered a second time: hiding the panel must not have removed it from the stack.
    shown->SetActive(true);
    PressBack();
    EXPECT_EQ(closes, 2) << "shown again, it is on the stack again";

    // A question that must be answered: back does nothing while it is up.
    SceneObject* gate = SceneObject::Create("Gate", root);
    // Without a close button the panel swallows the press for as long as it is shown.
    back->RegisterShownPanel(gate, nullptr);
    // Pressed twice, so that a gate which holds only once would be noticed.
    PressBack();
    PressBack();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(quits, 0);
    SceneObject::Destroy(gate);
    Frames(1);
    // With the gate destroyed and "Choice" hidden again, nothing is left above the arrow, so its
    // count goes from 1 to 2.
    PressBack();
    EXPECT_EQ(presses, 2);
}

// An open list lies over everything: back closes it alone, over a panel and over a question that
// must be answered alike.
TEST_F(BackKeyTest, AnOpenListIsTheFirstThingBackCloses) {
    back->toPressOnBack = arrow;
    // Makes a list on the given object and opens it. The Ref it returns lets a test tell a closed
    // list from one destroyed together with its panel.
    const auto openList = [this](SceneObject* _on) {
        SceneObject* o = SceneObject::Create("Choice", _on);
        o->Rect().Place({0, 0}, {100, 1000}, {400, 100}, {0, 0});
        o->AddComponent<Image>();
        auto* d = o->AddComponent<Dropdown>();
        d->options = {"Month", "January", "February"};
        Frames(1);
        d->Show();
        return Ref<Dropdown>(d);
    };
    Ref<SceneObject> panel(Panel("Settings"));
    Ref<Dropdown> list = openList(panel.Get());
    ASSERT_TRUE(list && list->IsExpanded());
    PressBack();
    // Fatal because the list is used in the next line and would be gone if its panel had been
    // closed.
    ASSERT_TRUE(panel && list) << "back closed the panel under the list as well";
    EXPECT_FALSE(list->IsExpanded()) << "back left the list open";
    PressBack();
    EXPECT_FALSE(panel);
    EXPECT_EQ(presses, 0);

    SceneObject* gate = SceneObject::Create("Gate", root);
    back->RegisterShownPanel(gate, nullptr);
    // The first list went with the settings panel, so the gate gets one of its own.
    list = openList(gate);
    PressBack();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->IsExpanded()) << "back left the list open over the gate";
    EXPECT_TRUE(gate->ShownWithParents());
    PressBack();
    EXPECT_EQ(presses, 0) << "the gate still holds back";
    EXPECT_EQ(quits, 0);
}

TEST_F(BackKeyTest, PressesTheButtonEvenWhenItIsNotInteractable) {
    back->toPressOnBack = arrow;
    // The back key must reach the arrow's listeners even while the arrow does not accept taps.
    arrow->SetInteractable(false);
    PressBack();
    EXPECT_EQ(presses, 1);
}

TEST_F(BackKeyTest, ExitRule) {
    // Nothing set: the game quits. With an exit confirmation: nothing happens.
    PressBack();
    EXPECT_EQ(quits, 1);
    // Setting a confirmation is enough to stop the quit; the count stays at 1.
    back->exitConfirmation = SceneObject::Create("Exit Confirmation", root);
    PressBack();
    EXPECT_EQ(quits, 1);
    // A destroyed confirmation counts as none again.
    SceneObject::Destroy(back->exitConfirmation.Get());
    Frames(1);
    PressBack();
    EXPECT_EQ(quits, 2);
}

TEST_F(BackKeyTest, IgnoredDuringATransitionAndWithoutASceneLoader) {
    back->toPressOnBack = arrow;
    // Set by hand to imitate a scene change that is still running.
    loader->Loading = true;
    PressBack();
    EXPECT_EQ(presses, 0);
    loader->Loading = false;
    // The loading screen is up over the scene being set up: its back arrow is not pressed either.
    SceneManager::Register("Transition", [](Scene&) {});
    // Loaded beside the test's own scene, so the handler and the arrow still exist and could
    // answer the key.
    SceneManager::LoadScene("Transition", LoadMode::Beside);
    Frames(1);
    PressBack();
    EXPECT_EQ(presses, 0);
    // The scene loaded last is the loading screen; the test's own scene stays.
    SceneManager::UnloadSceneAsync(SceneManager::LoadedScenes().back()->Handle());
    Frames(1);
    PressBack();
    EXPECT_EQ(presses, 1) << "answers again once the loading screen is gone";
    // From here on no scene loader exists, and the press must be dropped although the arrow is
    // still set.
    SceneObject::Destroy(loader->Owner());
    Frames(1);
    PressBack();
    EXPECT_EQ(presses, 1) << "no scene loader: ignored";
}

TEST_F(BackKeyTest, FirstHandlerWinsALaterOneStaysInert) {
    AndroidBackButton* second = nullptr;
    {
        BuildScope scope;
        second = SceneObject::Create("Second", root)->AddComponent<AndroidBackButton>();
    }
    EXPECT_EQ(AndroidBackButton::Instance.Get(), back);
    // Only the second handler knows the arrow. The first has nothing set, so if it alone acts, the
    // press leads to a quit and the arrow's count stays at 0.
    second->toPressOnBack = arrow;
    PressBack();
    EXPECT_EQ(presses, 0) << "only the instance acts";
    EXPECT_EQ(quits, 1);
}

TEST_F(BackKeyTest, QuitButtonRegistersItsPanelAndQuits) {
    SceneObject* confirmation = SceneObject::Create("Exit Confirmation", root);
    SceneObject* q = SceneObject::Create("Quit", confirmation);
    q->AddComponent<Image>();
    Button* quitButton = nullptr;
    {
        BuildScope scope;
        quitButton = q->AddComponent<Button>();
        // The panel is assigned after the component has been added but within the same build
        // scope, and the registration checked below must already know it.
        q->AddComponent<ButtonQuit>()->panelToCloseOnBack = confirmation;
    }
    EXPECT_EQ(back->toCloseOnBack.Get(), confirmation);
    quitButton->Invoke();
    EXPECT_EQ(quits, 1);
    Ref<SceneObject> gone(confirmation);
    // Back closes the panel that holds the quit button without quitting a second time.
    PressBack();
    EXPECT_FALSE(gone) << "back closes the confirmation";
    EXPECT_EQ(quits, 1);
}

TEST_F(BackKeyTest, PanelButtonsOpenOnTopAndClose) {
    // Nested below the arrow, so a panel that appears directly under the canvas was attached to
    // the opener's root and not to its parent.
    SceneObject* opener = SceneObject::Create("Open", arrow->Owner());
    Button* openButton = nullptr;
    ButtonPanel* panelButton = nullptr;
    {
        BuildScope scope;
        openButton = opener->AddComponent<Button>();
        panelButton = opener->AddComponent<ButtonPanel>();
    }
    // Builds a panel with its own close button, so the same template serves for opening and
    // closing.
    panelButton->Initialize(Template<ReturnPanel>([](SceneObject& _root) {
        _root.name = "Panel";
        SceneObject* close = SceneObject::Create("Close", &_root);
        close->AddComponent<Button>();
        close->AddComponent<ButtonPanelClose>()->panel = &_root;
        return _root.AddComponent<ReturnPanel>();
    }));
    openButton->Invoke();
    SceneObject* panel = root->Child(root->ChildCount() - 1);
    ASSERT_EQ(panel->name, "Panel") << "a child of the opener's root, last";
    EXPECT_FALSE(panel->GetComponent<ReturnPanel>()->removed);

    // With this set, RemoveReturn() is called on the newly opened panel; the first one was opened
    // without it.
    panelButton->removeReturn = true;
    openButton->Invoke();
    SceneObject* second = root->Child(root->ChildCount() - 1);
    // Each press opens a new panel; the first is neither reused nor replaced.
    ASSERT_NE(second, panel);
    EXPECT_TRUE(second->GetComponent<ReturnPanel>()->removed);

    Ref<SceneObject> gone(second);
    second->FindChild("Close")->GetComponent<Button>()->Invoke();
    Frames(1);
    EXPECT_FALSE(gone);

    // Switched off, it no longer listens.
    panelButton->SetEnabled(false);
    const int before = root->ChildCount();
    openButton->Invoke();
    EXPECT_EQ(root->ChildCount(), before);
}

TEST_F(BackKeyTest, SettingsMenuRegistersItselfAndBackClosesItBeforeTheArrow) {
    back->toPressOnBack = arrow;
    SceneObject* menu = SceneObject::Create("Settings Menu", root);
    {
        BuildScope scope;
        // Nothing here registers the menu with the back key; it has to do that by itself.
        menu->AddComponent<MenuSettings>();
    }
    EXPECT_EQ(back->toCloseOnBack.Get(), menu);
    Ref<SceneObject> open(menu);
    PressBack();
    EXPECT_FALSE(open);
    EXPECT_EQ(presses, 0);
    PressBack();
    EXPECT_EQ(presses, 1);
}
