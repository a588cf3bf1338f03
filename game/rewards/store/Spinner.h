#pragma once
// Spinner: the spin wheel's rules, the "spinner" text (remote, else built in). The n-th
// spin of a cycle draws from the n-th day list of prizes; a null or empty day list would
// leave nothing to draw, so such lists are dropped when the text is read.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"

struct Spinner {
    bool enabled = false;  // spins are offered
    std::int32_t jackpot_gems = 0;
    std::optional<std::vector<std::vector<GameItem>>> prizes;  // one list per spin day

    // None for a text that does not parse or is not the rules' form.
    static std::optional<Spinner> Parse(std::string_view text);
};

template <>
struct records::FieldTable<Spinner> {
    static constexpr auto fields = std::tuple{records::Field("enabled", &Spinner::enabled),
                                              records::Field("jackpot_gems", &Spinner::jackpot_gems),
                                              records::Field("prizes", &Spinner::prizes)};
};
