/*
 * Keeps a label in step with the gem balance. OnEnable shows the balance and subscribes to
 * changes; each change starts a tween that calls SetGems at every step, until OnDisable
 * unsubscribes and stops it. The steps also write gemsValue, so a change arriving in mid-count
 * starts from the number on display.
 */
#include "game/rewards/GemsLabel.h"

#include <cmath>

#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreEvent.h"
#include "game/core/save/Game.h"

static const engine::ComponentRegistration<GemsLabel> registration("GemsLabel");

void GemsLabel::Describe(engine::ComponentType<GemsLabel>& type) {
    type.Field("gems", &GemsLabel::gems)
        .Field("disableCounter", &GemsLabel::disableCounter)
        .Method("OnGemsClick", &GemsLabel::OnGemsClick);
}

void GemsLabel::Awake() {
    // A label set in the template takes precedence over the one on this object.
    if (!gems) gems = GetComponent<engine::ui::Label>();
}

void GemsLabel::OnEnable() {
    if (Game* game = App::Game()) SetGems(game->Gems());
    gemsSubscription = Game::OnGemsChange.Subscribe([self = engine::Ref<GemsLabel>(this)](int amount) {
        if (self) self->OnGemsChange(amount);
    });
}

void GemsLabel::OnDisable() {
    Game::OnGemsChange.Unsubscribe(gemsSubscription);
    gemsSubscription = 0;
    // A count left running would end on a balance older than the one the next showing sets.
    engine::tween::KillTarget(*this);
}

void GemsLabel::SetGems(int value) {
    gemsValue = value;
    if (gems) gems->SetText(Core::Util::NumberToString(value, false));
}

void GemsLabel::OnGemsChange(int newGemsAmount) {
    if (disableCounter) {
        // Storing the value without SetGems is what leaves the text untouched.
        gemsValue = newGemsAmount;
        return;
    }
    // Counts started earlier run on; the last one started ends last, on the latest balance.
    engine::tween::Value(*this, static_cast<float>(gemsValue), static_cast<float>(newGemsAmount),
                         CountSeconds,
                         [self = engine::Ref<GemsLabel>(this)](float value) {
                             // Rounded to the nearest whole gem: 99.6 shows as 100, where a plain
                             // cast would show 99.
                             if (self) self->SetGems(static_cast<int>(std::lround(value)));
                         })
        .SetEase(engine::tween::Ease::InOutQuint);
}

void GemsLabel::OnGemsClick() {
    if (Runner* runner = App::GetRunner()) runner->OnEvent(CoreEvent("showStore", "gemsClick", &Owner()));
}
