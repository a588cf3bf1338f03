#pragma once
// SceneSkinManager: the story's per-scene look overrides of the cast, and the one
// premium outfit the player is trying on. Each member (by upper-cased name) may carry a
// skin override (lower case, read back as a dress), a variant and overlays (upper-case
// key to upper-case value). The override map exists from start-up and is shared, not
// copied, with whoever hands it in through LoadFrom (the autosave); GetCopy gives a
// separate one to store. An empty name, key or value stands for a missing argument.
// Process-wide, main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/records/RecordFields.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

namespace engine {
class TestReset;
}

namespace skeleton {
class Skin;
class SkeletonData;
}  // namespace skeleton

struct CustomActorStatus {
    using Overlays = std::map<std::string, std::string>;

    std::string skin;                  // "" = no override
    std::string variant;               // "" = none
    std::optional<Overlays> overlays;  // none until the first overlay is set
};

// The autosave's form: {"skin": ..., "variant": ..., "overlays": {...}}.
template <>
struct records::FieldTable<CustomActorStatus> {
    static constexpr auto fields = std::tuple{records::Field("skin", &CustomActorStatus::skin),
                                              records::Field("variant", &CustomActorStatus::variant),
                                              records::Field("overlays", &CustomActorStatus::overlays)};
    static constexpr bool nonObjectsReadAsDefaults = true;  // a stray value in an autosave is no override
};
void to_json(nlohmann::ordered_json& json, const CustomActorStatus& status);
void from_json(const nlohmann::ordered_json& json, CustomActorStatus& status);

// The item being tried on. While one is set, the player's avatar draws it in place of
// the owned item of its section.
struct TryPremiumOutfit {
    TryPremiumOutfit(AvatarDress dress, std::string item);

    ClosetSection section;
    std::string value;     // the item
    std::string skinPath;  // section + "/" + section + item
    std::string dataPath;  // the item when it holds ".", else section + "." + item
};

class SceneSkinManager {
public:
    using Overrides = std::map<std::string, CustomActorStatus>;  // member key -> its overrides

    SceneSkinManager() = delete;

    static inline std::optional<TryPremiumOutfit> tryingPremiumOutfit;

    // Drops every override and the try-on record; starts an empty override map.
    static void Reset();
    // False without a skin text: the script command reports it; the member's record, made
    // on the way, stays. Nothing for a missing name.
    static bool SetSkin(std::string_view name, std::string_view skin);
    static std::string GetSkin(std::string_view name);  // "" without an override
    // The member's skin override read as a dress (SWIMWEAR for a name that is no dress);
    // the fallback without an override.
    static AvatarDress GetSkinAsAvatarDress(std::string_view name, AvatarDress fallback);
    // "NONE" or "OVERLAY/NONE" removes the key; any other value sets it.
    static void SetOverlay(std::string_view name, std::string_view key, std::string_view value);
    // A copy of the member's overlays, empty once they were all removed; none when the
    // member never had one.
    static std::optional<CustomActorStatus::Overlays> GetOverlays(std::string_view name);
    // Adds the member's overlay skins to a look being assembled: each value as a skin name
    // of the rig (any case), else the part after its last "/". Never fails outward.
    static void ApplyOverlaysToSkin(std::string_view name, skeleton::Skin& skin,
                                    const skeleton::SkeletonData& data);

    static Overrides GetCopy();  // empty when there are no overrides
    // The map becomes the current one itself; false, changing nothing, without a map.
    static bool LoadFrom(std::shared_ptr<Overrides> overrides);

    static void SetTryPremiumOutfit(AvatarDress dress, std::string item);
    static void ResetTryPremiumOutfit();                   // the per-member overrides stay
    static const TryPremiumOutfit* GetTryPremiumOutfit();  // null when nothing is tried on
    static std::string GetTryPremiumOutfitSkinPath();      // "" when nothing is tried on
    static std::string GetTryPremiumOutfitDataPath();      // "" when nothing is tried on

private:
    static CustomActorStatus& Member(std::string_view name);  // created when missing
    static const CustomActorStatus* Find(std::string_view name);

    static inline std::shared_ptr<Overrides> overrides = std::make_shared<Overrides>();
    static const engine::TestReset testReset;
};
