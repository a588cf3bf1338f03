#pragma once
// The currency counters' fixture: the wallet's launched core object and device clock, and
// copies of the header's counter widget, read through their labels.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/rewards/GemsLabel.h"
#include "game/rewards/LivesMark.h"
#include "support/WalletFixture.h"

namespace gametest {

class CountersTest : public WalletTest {
protected:
    static constexpr std::int64_t Interval = 7200;  // the built-in recovery interval

    // A copy of the header's counters, shown at once.
    engine::GameObject& ShowCounters() {
        engine::GameObject* counters = engine.Instantiate("Widgets/TopBarCounters");
        EXPECT_NE(counters, nullptr);
        return *counters;
    }

    static LivesMark& Tickets(engine::GameObject& counters) {
        return *counters.FindChild("Tickets")->GetComponent<LivesMark>();
    }
    static GemsLabel& Gems(engine::GameObject& counters) {
        return *counters.FindChild("Gems")->GetComponent<GemsLabel>();
    }
    static std::string Text(engine::GameObject& counters, const char* path) {
        return counters.FindChild(path)->GetComponent<engine::ui::Label>()->text;
    }
    static bool Shown(engine::GameObject& counters, const char* path) {
        return counters.FindChild(path)->ActiveSelf();
    }

    // The save's ticket state, written behind the counters' backs (no announcement).
    void SetWallet(int tickets, const std::string& origin) {
        SetStatus("tickets", std::to_string(tickets));
        SetStatus("ticketsorigin", origin);
    }
};

}  // namespace gametest
