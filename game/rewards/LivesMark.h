#pragma once
// LivesMark: the ticket counter of a screen's header, and the one place where tickets
// regained over time are credited. Nothing runs in the background: each refresh credits
// every whole recovery interval passed since the save game's origin (never above the cap)
// and moves the origin on by those intervals, or to now once the balance is full. While it
// shows, a countdown ticks every 0.5 s towards the next ticket, or towards the end of the
// unlimited-ticket window (the count then gives way to the unlimited mark).
// Refreshes when it starts, whenever it is shown, on every ticket change while shown and
// when a countdown runs out; a refresh inside a refresh (the credit's own announcement)
// returns at once. A tap asks the active runner for the store.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class LivesMark : public engine::Component {
public:
    static constexpr std::string_view RecoverTag = "timeRecover";  // source of recovered tickets
    static constexpr double TickSeconds = 0.5;

    // Template fields.
    engine::Ref<engine::ui::Button> m_button;    // optional tap area
    engine::Ref<engine::ui::Label> m_lives;      // the count
    engine::Ref<engine::ui::Label> m_timer;      // countdown; empty when full
    engine::Ref<engine::GameObject> m_infinite;  // the unlimited mark

    engine::Wait waitTick = engine::WaitForSeconds(TickSeconds);  // the one wait every tick reuses
    bool isUpdatingLabel = false;

    void UpdateLabel();
    void OnLivesChange(int newAmount);  // the amount is not used: a refresh reads the save
    // The recovery origin set to now, or to TS; answers what was stored.
    static std::int64_t UpdateLiveSpendOriginTS();
    static std::int64_t UpdateLiveSpendOriginTS(std::int64_t TS);
    engine::Routine UpdateLabelCo(std::int64_t lastLiveTS);  // to the next ticket
    engine::Routine UpdateInfiniteTimer();                   // to the end of the window
    void OnButtonClick();

    static void Describe(engine::ComponentType<LivesMark>& type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Ticks until `target` is a second past, showing what is left; then refreshes.
    engine::Routine CountDownTo(std::int64_t target);

    engine::SubscriptionToken livesSubscription = 0;
};
