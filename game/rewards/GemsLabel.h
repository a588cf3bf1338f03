#pragma once
// GemsLabel: the gem counter of a screen's header. Shown, it takes the balance at once;
// while shown it counts through each change over 0.6 s (several changes in a row end on
// the latest), or, with disableCounter, only keeps the value and leaves the text as it
// was last shown. A tap, bound in its template to OnGemsClick, asks the active runner
// for the store.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"

class GemsLabel : public engine::Component {
public:
    static constexpr float CountSeconds = 0.6f;

    // Template fields.
    engine::Ref<engine::ui::Label> gems;  // unset: the label on this object
    bool disableCounter = false;

    int gemsValue = 0;  // what was last shown or stored

    int Gems() const { return gemsValue; }
    void SetGems(int value);  // stores it and shows it with group separators

    void OnGemsChange(int newGemsAmount);
    void OnGemsClick();

    static void Describe(engine::ComponentType<GemsLabel>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionToken gemsSubscription = 0;
};
