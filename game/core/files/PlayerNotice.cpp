#include "game/core/files/PlayerNotice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/TestReset.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"

namespace {

std::vector<std::string> waiting;
engine::SubscriptionToken frameCheck = 0;
engine::TestReset reset{[] {
    waiting.clear();
    frameCheck = 0;  // the engine that held the subscription is gone with the test
}};

void ShowWaiting() {
    if (!PopupManager::Instance()) return;
    for (const std::string& key : std::exchange(waiting, {})) PopupInfo::Show("error", key);
    engine::Engine::ServicesStep().Unsubscribe(std::exchange(frameCheck, 0));
}

}  // namespace

void PlayerNotice::Tell(const std::string& bodyKey) {
    if (std::find(waiting.begin(), waiting.end(), bodyKey) == waiting.end()) waiting.push_back(bodyKey);
    // Shown from the next frame on: a file read during start-up comes before the texts load.
    if (!frameCheck) frameCheck = engine::Engine::ServicesStep().Subscribe(ShowWaiting);
}
