#pragma once
// PopupManager: the one popup stack of the game, on the popup layer "PopupsUI" that the
// first scene's runner creates and that survives scene changes.
// For now only the layer and the manager exist; popups come with the popup framework.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupManager : public engine::Component {
public:
    static inline engine::Ref<PopupManager> instance;

    static PopupManager* Instance() { return instance.Get(); }  // none before Initialize
    static void Initialize();  // creates the popup layer "PopupsUI" with its manager

protected:
    void Awake() override;
};
