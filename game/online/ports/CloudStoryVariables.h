#pragma once
// CloudStoryVariables: the story variables as the backend uploads them, owned by the
// episode player above the online layer, and their restore from the cloud. Before it is
// installed there are none.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

class CloudStoryVariables {
public:
    virtual ~CloudStoryVariables() = default;
    // Every stored variable as book -> episode -> cloud-safe name -> value
    // (NarrativeVars::GetFullCloudDictionary); nothing when the store does not exist.
    virtual std::optional<nlohmann::ordered_json> FullCloudDictionary() { return std::nullopt; }
    // Replaces every story variable with a cloud tree's (NarrativeVars::LoadFromCloud);
    // false when it is unreadable or cannot be stored.
    virtual bool LoadFromCloud(std::string_view /*cloudTree*/) { return false; }
};
