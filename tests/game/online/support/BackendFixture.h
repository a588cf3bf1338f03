#pragma once
// The online services started as a returning player's launch would (terms accepted,
// signed in anonymously), with the backend component, its database nodes as the makers'
// console sees them, and the kits' faults at hand.
#include <functional>
#include <string>

#include "GameTest.h"
#include "engine/time/Time.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/online/FirebaseManager.h"
#include "kits/Records.h"

class BackendTest : public GameTest {
protected:
    using Json = FirebaseManager::Json;

    FirebaseManager& Backend() { return *App::_firebase; }
    kits::StandInBackend& Kit() { return Kits().GetBackend(); }

    // The node as it stands in the cloud, or null.
    Json Node(const std::string& path) { return Kit().GetDatabase().AdminGet(path); }

    // Steps frames until the condition holds, at most `seconds` of game time; whether it held.
    bool StepUntil(const std::function<bool()>& condition, double seconds) {
        const double end = engine::Time::RealtimeSinceStartup() + seconds;
        while (!condition()) {
            if (engine::Time::RealtimeSinceStartup() >= end) return false;
            engine.StepFrame();
        }
        return true;
    }

    // Every request queued so far has ended and the queue is idle.
    bool QueueIdle() {
        return !Backend().working && (!Backend().requestQueue || Backend().requestQueue->empty());
    }
    void DrainQueue(double seconds = 2) {
        engine.StepSeconds(0.2);
        ASSERT_TRUE(StepUntil([this] { return QueueIdle(); }, seconds));
        engine.StepSeconds(0.2);
    }

    // The analytics service's user properties of that name, oldest first.
    std::vector<std::string> UserProperties(const std::string& name) {
        std::vector<std::string> values;
        for (const auto& line : kits::ReadJsonLines(Kit().GetAnalytics().LogFile())) {
            if (line.value("type", "") == "userProperty" && line.value("name", "") == name)
                values.push_back(line.value("value", ""));
        }
        return values;
    }
};
