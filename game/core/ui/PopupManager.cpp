#include "game/core/ui/PopupManager.h"

#include "engine/core/TestReset.h"

static engine::TestReset resetPopupManager{[] { PopupManager::instance = nullptr; }};

void PopupManager::Initialize() {
    engine::GameObject* layer = engine::GameObject::Create("PopupsUI");
    engine::DontDestroyOnLoad(layer);
    engine::GameObject::Create("PopupManager", layer)->AddComponent<PopupManager>();
}

void PopupManager::Awake() {
    instance = this;
}
