#pragma once
// InitialValues: the starting gems and tickets of a new player, from the remote
// configuration's "initialValues" ({"gems": n, "tickets": n}). Each payload's numbers join
// the holder without replacing one already there (the first value received in a run is
// the one read), and OnUpdate is raised; the save game applies the values once per install
// (Game::OnInitialValuesUpdate). Process-wide; main thread only.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/events/Event.h"

class InitialValues {
public:
    static constexpr const char* INITIAL_GEMS = "gems";
    static constexpr const char* INITIAL_TICKETS = "tickets";

    static inline std::optional<nlohmann::ordered_json> initialValues;  // the holder
    static inline engine::Event<> OnUpdate;

    InitialValues() = delete;

    // A text that does not parse ends the step without raising OnUpdate.
    static void LoadJson(std::string_view json);
    // The received whole number; otherwise the current gem balance, and the ticket cap.
    static int Gems();
    static int Tickets();
};
