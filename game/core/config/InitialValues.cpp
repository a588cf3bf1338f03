/*
 * Collects the starting numbers from remote payloads and answers reads from the first ones
 * received. LoadJson fills the holder before it raises OnUpdate, so a listener that calls Gems or
 * Tickets sees the new state. Both reads accept only an integer that fits an int; failing that,
 * gems come from the current game and tickets from the configured cap.
 */
#include "game/core/config/InitialValues.h"

#include <limits>

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

static engine::TestReset reset{[] {
    InitialValues::initialValues.reset();
    InitialValues::OnUpdate.Clear();
}};

namespace {

using Json = nlohmann::ordered_json;

// The holder's whole number under the name. A number written with a decimal point is not
// taken: it would read as 0 and empty a new player's wallet.
std::optional<int> WholeNumber(const char* name) {
    if (!InitialValues::initialValues || !InitialValues::initialValues->is_object()) return std::nullopt;
    const auto it = InitialValues::initialValues->find(name);
    if (it == InitialValues::initialValues->end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

void InitialValues::LoadJson(std::string_view json) {
    if (!initialValues) initialValues = Json::object();
    const auto parsed = engine::ParseJson<Json>(json, engine::ContentDepth);
    if (!parsed) return;
    const Json& payload = *parsed;
    if (payload.is_object() && !payload.empty()) {
        for (const char* name : {INITIAL_GEMS, INITIAL_TICKETS}) {
            const auto it = payload.find(name);
            // Gems of 50 followed by a payload with 80 stay at 50, while tickets first seen in
            // that second payload still join.
            if (it != payload.end() && it->is_number() && !initialValues->contains(name))
                (*initialValues)[name] = *it;
        }
    }
    // Raised for a parsed payload even when it added nothing, so listeners must cope with repeated
    // calls.
    OnUpdate.Raise();
}

int InitialValues::Gems() {
    if (const auto gems = WholeNumber(INITIAL_GEMS)) return *gems;
    Game* game = App::Game();
    return game ? game->Gems() : 0;
}

int InitialValues::Tickets() {
    return WholeNumber(INITIAL_TICKETS).value_or(Config::TicketsMaxAmount());
}
