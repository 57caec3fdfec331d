/*
 * Runs a tool button set up at run time, whose item panel is cloned from a template at each
 * opening and removed at each closing. Initialize or InitializeComposite takes over the layer's
 * set-up data, and Setup then joins the toggle to its group and routes its changes to OnToggle.
 * That handler replaces the panel, plays the sound and reports the change to the layer; on a zoom
 * layer it also turns a second press into a zoom-out.
 */
#include "game/editor/ToolFeatures.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void ToolFeatures::Awake() {
    if (!toggle) toggle.Reset(GetComponent<Toggle>());
}

ToolFeatures* ToolFeatures::Initialize(RunTimeToolSetup _setup) {
    toolContainerTemplate = std::move(_setup.panelTemplate);
    sound.Reset(_setup.sound);
    selectedItemSprite = std::move(_setup.selectedItemSprite);
    thumbnails = std::move(_setup.thumbnails);
    defaultItem = std::move(_setup.defaultItem);
    changeAction = std::move(_setup.changeAction);
    id = std::move(_setup.id);
    changeValueAction = std::move(_setup.changeValueAction);
    isZoomLayer = _setup.isZoomLayer;
    zoomOutAction = std::move(_setup.zoomOutAction);
    composite = false;
    Setup(_setup.parent, std::move(_setup.off), std::move(_setup.on));
    return this;
}

ToolFeatures* ToolFeatures::InitializeComposite(RunTimeToolSetup _setup, CompositeToolSection _composite) {
    Initialize(std::move(_setup));
    // Must follow Initialize, which sets the flag back to false for plain tools.
    composite = true;
    compositeCutoff = _composite.cutoff;
    defaultComposite = std::move(_composite.defaultItem);
    changeComposite = std::move(_composite.changeAction);
    return this;
}

void ToolFeatures::Setup(ToggleGroup* _parent, SpritePtr _off, SpritePtr _on) {
    group.Reset(_parent);
    if (_parent && _parent->Owner() != Owner()->Parent()) Owner()->SetParent(_parent->Owner(), false);
    if (imageOff) imageOff->sprite = std::move(_off);
    if (imageOn) imageOn->sprite = std::move(_on);
    sameButtonPressCooldown = 0;
    slide = true;
    arrows = true;
    if (!toggle) toggle.Reset(GetComponent<Toggle>());
    if (!toggle) {
        Log::Error("ToolFeatures " + Owner()->Path() + " has no toggle");
        return;
    }
    toggle->SetGroup(_parent);
    Ref<ToolFeatures> self(this);
    toggle->onValueChanged.AddListener([self](bool _value) {
        if (self) self->OnToggle(_value);
    });
}

bool ToolFeatures::GroupAnyOn() const {
    // The toggle's own group counts first; the one given to Setup is the fallback.
    ToggleGroup* g = toggle && toggle->Group() ? toggle->Group() : group.Get();
    return g && g->AnyTogglesOn();
}

void ToolFeatures::PlayButtonSound() {
    if (sound) sound->MakeSound("button");
}

void ToolFeatures::OnToggle(bool _value) {
    // A second press on the open tool of a zoom layer zooms out and keeps the panel; the re-entry
    // caused by switching the toggle back on is swallowed below.
    if (isZoomLayer && sameButtonPressCooldown == 0 && !_value && !GroupAnyOn()) {
        if (zoomOutAction) zoomOutAction();
        // Switching back on re-enters with true: 2 drops to 1 and that call returns, leaving the
        // panel alone. The next change takes 1 to 0 and runs on, so a further press closes the
        // tool instead of zooming out again.
        sameButtonPressCooldown = 2;
        SetIsOn(true);
        return;
    }
    if (sameButtonPressCooldown > 0) {
        const int was = sameButtonPressCooldown--;
        if (was == 2) return;
    }
    RemovePanel();
    if (_value) {
        PlayButtonSound();
        ToolPanelFeatures* made = toolContainerTemplate.Clone(Owner()->Root());
        if (!made) {
            Log::Error("ToolFeatures " + id + ": the panel template made no panel");
        } else {
            SceneObject* root = Owner()->Root();
            const int active = defaultItem ? defaultItem() : -1;
            if (composite)
                made->InitializeComposite(root, thumbnails, selectedItemSprite, compositeCutoff, active,
                                          defaultComposite ? defaultComposite() : -1, changeAction,
                                          changeComposite, animate, slide, arrows, id);
            else
                made->Initialize(root, thumbnails, selectedItemSprite, active, changeAction, animate, slide,
                                 arrows, id);
            panel.Reset(made);
            // The root's last three children (overlays) stay in front of the panel.
            SceneObject* parent = made->Owner()->Parent();
            // The clone counts as a child too, hence 4 and not 3: among 10 children it goes to
            // index 6, with 7, 8 and 9 in front.
            if (parent) made->Owner()->MoveToIndex(std::max(0, parent->ChildCount() - 4));
        }
    } else if (!GroupAnyOn()) {
        PlayButtonSound();
    }
    animate = false;
    if (!changeValueAction) return;
    // A plain tool that goes off because another took over does not report it; a composite one
    // reports every change that gets this far.
    if (composite || _value || !GroupAnyOn()) changeValueAction(_value);
}

void ToolFeatures::RemovePanel() {
    ToolPanelFeatures* open = panel.Get();
    // Forgotten before it slides out, so SetIndex no longer reaches a closing panel and a new one
    // can take its place at once.
    panel.Reset();
    if (!open) return;
    if (slide)
        open->AnimateOff();
    else
        SceneObject::Destroy(open->Owner());
}

void ToolFeatures::SetIndex(int _index, int _compositeIndex) {
    if (IsOn() && panel) panel->SetIndex(_index, _compositeIndex);
}
