/*
 * Shows the ticket balance and turns elapsed time into tickets. UpdateLabel does the work: it
 * stops the running countdown, picks one of three states (unlimited, full, recovering) and starts
 * a new countdown where one is needed; when that runs out, it calls UpdateLabel again. The save
 * game holds the balance and the origin, so several counters can share them, and isUpdatingLabel
 * keeps the credit's own change event from re-entering.
 */
#include "game/rewards/LivesMark.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/templates/ComponentType.h"
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreEvent.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"

static const engine::ComponentRegistration<LivesMark> registration("LivesMark");

void LivesMark::Describe(engine::ComponentType<LivesMark>& type) {
    type.Field("m_button", &LivesMark::m_button)
        .Field("m_lives", &LivesMark::m_lives)
        .Field("m_timer", &LivesMark::m_timer)
        .Field("m_infinite", &LivesMark::m_infinite)
        .Method("OnButtonClick", &LivesMark::OnButtonClick);
}

void LivesMark::Start() {
    if (m_button) {
        m_button->onClick.Subscribe([self = engine::Ref<LivesMark>(this)] {
            if (self) self->OnButtonClick();
        });
    }
    UpdateLabel();
}

void LivesMark::OnEnable() {
    UpdateLabel();
    livesSubscription = Game::OnTicketsChange.Subscribe([self = engine::Ref<LivesMark>(this)](int amount) {
        if (self) self->OnLivesChange(amount);
    });
}

void LivesMark::OnDisable() {
    Game::OnTicketsChange.Unsubscribe(livesSubscription);
    livesSubscription = 0;
}

void LivesMark::OnLivesChange(int) {
    UpdateLabel();
}

void LivesMark::UpdateLabel() {
    Game* game = App::Game();
    if (isUpdatingLabel || !game) return;
    // Each return below has to clear this flag, or the counter would never refresh again.
    isUpdatingLabel = true;
    StopAllRoutines();

    if (m_infinite) m_infinite->SetActive(game->InfiniteTickets());
    // Without a mark object this stays false, and counting and crediting go on as usual.
    const bool markShown = m_infinite && m_infinite->ActiveSelf();
    if (m_lives) m_lives->Owner().SetActive(!markShown);
    if (markShown) {
        // Free play: nothing is credited and the origin stays where it is.
        StartRoutine(UpdateInfiniteTimer());
        isUpdatingLabel = false;
        return;
    }

    if (game->Tickets() >= Config::TicketsMaxAmount()) {
        if (m_lives) m_lives->SetText(std::to_string(game->Tickets()));
        if (m_timer) m_timer->SetText("");
        UpdateLiveSpendOriginTS();  // while full, the origin follows the clock
        isUpdatingLabel = false;
        return;
    }

    const std::int64_t interval = std::int64_t{Config::TicketsMinutesToRecover()} * 60;
    const std::int64_t origin = game->TicketsOriginTS();
    const std::int64_t elapsed = NetworkTime::SecondsElapsed(static_cast<double>(origin));
    // Negative when the clock was set back: the origin then moves back to just before now.
    const auto intervals =
        static_cast<std::int64_t>(std::floor(static_cast<float>(elapsed) / static_cast<float>(interval)));

    const int cap = Config::TicketsMaxAmount();
    const int count = game->Tickets();
    // The balance is below the cap here, so cap - count is at least 1; with 4 of 5 held and 3
    // intervals passed, 1 is credited.
    const int credit = intervals >= 1 ? static_cast<int>(std::min<std::int64_t>(intervals, cap - count)) : 0;
    // With an interval of 1800 s, origin 1000 and now 4700, elapsed is 3700 and intervals 2, so
    // the origin moves to 4600 and the 100 s already waited count towards the next ticket.
    const std::int64_t nextOrigin = origin + intervals * interval;
    // The origin moves before the credit is announced, so a second counter refreshing
    // inside that announcement finds nothing left to credit.
    UpdateLiveSpendOriginTS(count + credit >= cap ? NetworkTime::NowTS() : nextOrigin);
    if (credit > 0) game->TicketsAdd(credit, RecoverTag);

    if (m_lives) m_lives->SetText(std::to_string(game->Tickets()));
    if (game->Tickets() < cap) {
        StartRoutine(UpdateLabelCo(nextOrigin));
    } else {
        if (m_timer) m_timer->SetText("");
        UpdateLiveSpendOriginTS();
    }
    isUpdatingLabel = false;
}

std::int64_t LivesMark::UpdateLiveSpendOriginTS() {
    return UpdateLiveSpendOriginTS(NetworkTime::NowTS());
}

// TS comes back even when there is no save game to store it in.
std::int64_t LivesMark::UpdateLiveSpendOriginTS(std::int64_t TS) {
    if (Game* game = App::Game()) game->SetTicketsOriginTS(TS);
    return TS;
}

engine::Routine LivesMark::UpdateLabelCo(std::int64_t lastLiveTS) {
    co_await CountDownTo(lastLiveTS + std::int64_t{Config::TicketsMinutesToRecover()} * 60);
}

engine::Routine LivesMark::UpdateInfiniteTimer() {
    Game* game = App::Game();
    if (!game) co_return;
    co_await CountDownTo(game->InfiniteTicketsTS());
}

// Only a negative value ends the countdown, so a recovery refresh comes when the interval has
// fully passed and finds a ticket to credit. In the loop, left is read before the wait and tested
// after it, which puts the refresh one tick after the time was seen to be up.
engine::Routine LivesMark::CountDownTo(std::int64_t target) {
    std::string text;
    // Truncation toward zero keeps "left" at 0 for the whole second past the due time.
    std::int64_t left = NetworkTime::SecondsTo(target, &text, false, true, false);
    if (left < 0) {
        UpdateLabel();
        co_return;
    }
    for (;;) {
        left = NetworkTime::SecondsTo(target, &text, false, true, false);
        if (left >= 0 && m_timer) m_timer->SetText(text);
        co_await waitTick;
        if (left < 0) {
            UpdateLabel();
            co_return;
        }
    }
}

void LivesMark::OnButtonClick() {
    if (Runner* runner = App::GetRunner()) runner->OnEvent(CoreEvent("showStore", "gemsClick", &Owner()));
}
