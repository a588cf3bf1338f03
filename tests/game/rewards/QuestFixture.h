#pragma once
// The quest service on a hand-built core object (save game, catalogue, texts, quests) over
// a resource root of the test's own, with a device clock the test sets and a stand-in
// runner that records what it is told.
//   Table(R"({"quest": {"welcome": {"require": 1}}})");
//   Quest::OnEventAdd(Quest::Category::welcome, 1);
//   EXPECT_EQ(runner->events.back().first, "questProgress_global");
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/launch/Runner.h"
#include "game/core/localisation/Language.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/Quest.h"
#include "support/CatalogueFixture.h"

namespace gametest {

// A runner that only listens: no start-up runs for it.
class RecordingRunner : public Runner {
public:
    std::vector<std::pair<std::string, std::string>> events;  // name, code
    bool OnEvent(const CoreEvent& event) override {
        events.emplace_back(event.eventName, event.eventCode);
        return true;
    }

protected:
    void Awake() override {}
    void Start() override {}
};

class QuestTest : public CatalogueTest {
protected:
    explicit QuestTest(Resources resources = Resources::OwnRoot) : CatalogueTest(resources) {
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        engine::GameObject& core = App::_game->Owner();
        App::_language = core.AddComponent<Language>();
        App::_language->keys.emplace();
        App::_quests = core.AddComponent<Quest>();
        runner = core.AddComponent<RecordingRunner>();
        App::activeRunner = runner.Get();
    }

    void Table(std::string_view json) {
        Write("Data/Quests/quests.json", json);
        Publish();
    }
    void Text(const std::string& key, const std::string& value) { (*App::_language->keys)[key] = value; }

    int Progress(Quest::Group group, Quest::Category category) {
        return Save().GetQuestProgress(group, category);
    }

    std::int64_t now = 1'700'000'000;  // the device clock, Unix seconds
    engine::Ref<RecordingRunner> runner;
};

}  // namespace gametest
