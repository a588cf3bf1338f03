/*
 * Parses the rules' text as JSON, thins out the prize lists and only then reads the typed fields,
 * giving none if the parse or the read fails.
 */
#include "game/rewards/store/Spinner.h"

#include "engine/files/JsonText.h"

std::optional<Spinner> Spinner::Parse(std::string_view text) {
    auto json = engine::ParseJson<records::Json>(text, engine::ContentDepth);
    if (!json || !json->is_object()) return std::nullopt;
    if (auto prizes = json->find("prizes"); prizes != json->end() && prizes->is_array()) {
        records::Json kept = records::Json::array();
        for (auto& day : *prizes) {
            // Day lists [A], null, [], [B] become [A], [B], so the second spin draws from B.
            if (!day.is_null() && !(day.is_array() && day.empty())) kept.push_back(std::move(day));
        }
        *prizes = std::move(kept);
    }
    auto rules = records::Read<Spinner>(*json);
    if (!rules) return std::nullopt;
    return std::move(rules).value();
}
