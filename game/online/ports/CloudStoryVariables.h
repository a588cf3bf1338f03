#pragma once
// CloudStoryVariables: the story variables as the backend uploads them, owned by the
// episode player above the online layer. Before it is installed there are none.
#include <optional>

#include <nlohmann/json.hpp>

class CloudStoryVariables {
public:
    virtual ~CloudStoryVariables() = default;
    // Every stored variable as book -> episode -> cloud-safe name -> value
    // (NarrativeVars::GetFullCloudDictionary); nothing when the store does not exist.
    virtual std::optional<nlohmann::ordered_json> FullCloudDictionary() { return std::nullopt; }
};
