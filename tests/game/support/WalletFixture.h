#pragma once
// The wallet's fixture: a launched core object (so the save game is App::Game() and the
// backend runs, sending analytics to the stand-in's log), fresh preferences, a device
// clock the test sets, and every gem and ticket announcement recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "FreshPreferences.h"
#include "GameTest.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "kits/Records.h"

namespace gametest {

class WalletTest : public WithFreshPreferences<GameTest> {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        StartOnlineServices();
        Game::OnGemsChange.Subscribe([this](int gems) { gemAnnouncements.push_back(gems); });
        Game::OnTicketsChange.Subscribe([this](int tickets) { ticketAnnouncements.push_back(tickets); });
    }

    Game& Save() { return *App::Game(); }

    // The currency events sent so far, as "earn GEM INBOX 10" / "spend TICKET UNLOCKEPISODE 1".
    std::vector<std::string> CurrencyEvents() {
        std::vector<std::string> events;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile())) {
            if (line["type"] != "event") continue;
            const Json& p = line["params"];
            if (line["name"] == "earn_virtual_currency") {
                events.push_back("earn " + p["virtual_currency_name"].get<std::string>() + " " +
                                 p["source_id"].get<std::string>() + " " +
                                 std::to_string(p["value"].get<int>()));
            } else if (line["name"] == "spend_virtual_currency") {
                events.push_back("spend " + p["virtual_currency_name"].get<std::string>() + " " +
                                 p["item_name"].get<std::string>() + " " +
                                 std::to_string(p["value"].get<int>()));
            }
        }
        return events;
    }

    void SetStatus(const char* key, const std::string& value) {
        Save().SetString(key, value, &Save().status());
    }

    std::int64_t now = 1'700'000'000;  // the device clock, Unix seconds
    std::vector<int> gemAnnouncements;
    std::vector<int> ticketAnnouncements;
};

}  // namespace gametest
