#pragma once
// MobileTabInbox: the phone panel's inbox tab: one row per message, oldest first, or the
// empty-inbox picture.
#include "engine/core/Ref.h"
#include "game/rewards/MobileTab.h"

class MobileTabInbox : public MobileTab {
public:
    engine::Ref<engine::GameObject> emptyInbox;

    void Select() override;

    static void Describe(engine::ComponentType<MobileTabInbox>& type);

protected:
    void Awake() override;  // key "inbox"
};
