/*
 * Holds the look overrides behind one shared map, with the tried-on outfit beside it. Writers
 * reach a record through Member, which creates it, and readers through Find, which does not; both
 * upper-case the name, so lookups ignore case. ApplyOverlaysToSkin turns the stored overlay values
 * into rig skins. LoadFrom and Reset swap the map itself, and the map pointer must never be null,
 * since the methods dereference it unchecked.
 */
#include "game/avatars/SceneSkinManager.h"

#include "engine/core/TestReset.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/records/LibraryConversion.h"
#include "skeleton/SkeletonData.h"

// The JSON library finds this pair by argument type, so a whole map of overrides converts without
// further code.
void to_json(nlohmann::ordered_json& json, const CustomActorStatus& status) {
    json = records::Write(status);
}

void from_json(const nlohmann::ordered_json& json, CustomActorStatus& status) {
    records::ReadForLibrary(json, status);
}

const engine::TestReset SceneSkinManager::testReset{[] { Reset(); }};

TryPremiumOutfit::TryPremiumOutfit(AvatarDress dress, std::string item)
    : section(ClosetExtMethods::ToClosetSection(dress)), value(std::move(item)) {
    // Reads value, since item has already been moved from. For a section named S, item 3 gives
    // S/S3 and S.3, while item a.b gives S/Sa.b and a.b.
    const std::string sectionName(NameOf(section));
    skinPath = sectionName + "/" + sectionName + value;
    dataPath = value.find('.') != std::string::npos ? value : sectionName + "." + value;
}

void SceneSkinManager::Reset() {
    // A new map rather than a clear, because the old one may still be shared with whoever passed
    // it to LoadFrom.
    overrides = std::make_shared<Overrides>();
    tryingPremiumOutfit.reset();
}

CustomActorStatus& SceneSkinManager::Member(std::string_view name) {
    return (*overrides)[textcase::Upper(name)];
}

const CustomActorStatus* SceneSkinManager::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto it = overrides->find(textcase::Upper(name));
    return it == overrides->end() ? nullptr : &it->second;
}

bool SceneSkinManager::SetSkin(std::string_view name, std::string_view skin) {
    if (name.empty()) return true;
    CustomActorStatus& member = Member(name);
    // An empty skin leaves an earlier override in place rather than clearing it.
    if (skin.empty()) return false;
    member.skin = textcase::Lower(skin);
    return true;
}

std::string SceneSkinManager::GetSkin(std::string_view name) {
    const CustomActorStatus* member = Find(name);
    return member ? member->skin : std::string();
}

AvatarDress SceneSkinManager::GetSkinAsAvatarDress(std::string_view name, AvatarDress fallback) {
    const std::string skin = GetSkin(name);
    return skin.empty() ? fallback : Core::Util::StringToAvatarDress(skin);
}

void SceneSkinManager::SetOverlay(std::string_view name, std::string_view key, std::string_view value) {
    if (name.empty() || key.empty() || value.empty()) return;
    auto& overlays = Member(name).overlays;
    // Runs before the removal check, so even a NONE leaves the member with an empty overlay map
    // rather than none.
    if (!overlays) overlays.emplace();
    const std::string upperValue = textcase::Upper(value);
    if (upperValue == "NONE" || upperValue == "OVERLAY/NONE") {
        overlays->erase(textcase::Upper(key));
    } else {
        (*overlays)[textcase::Upper(key)] = upperValue;
    }
}

std::optional<CustomActorStatus::Overlays> SceneSkinManager::GetOverlays(std::string_view name) {
    const CustomActorStatus* member = Find(name);
    return member ? member->overlays : std::nullopt;
}

void SceneSkinManager::ApplyOverlaysToSkin(std::string_view name, skeleton::Skin& skin,
                                           const skeleton::SkeletonData& data) {
    const auto overlays = GetOverlays(name);
    if (!overlays) return;
    // False for an unknown or null skin, which sends the loop on to the shorter name.
    const auto add = [&](std::string_view skinName) {
        const auto found = data.FindSkinInsensitive(skinName);
        if (!found || !found.value()) return false;
        skin.AddSkin(*found.value());
        return true;
    };
    for (const auto& [key, value] : *overlays) {
        // SetOverlay lets NULL through, and a map taken in by LoadFrom may also hold empty texts
        // or none.
        if (key.empty() || value.empty() || textcase::EqualIgnoringCase(value, "none") ||
            textcase::EqualIgnoringCase(value, "null"))
            continue;
        if (add(value)) continue;
        // "OVERLAY/BLINDFOLD" on a rig whose skin is plain "blindfold".
        if (const std::size_t slash = value.rfind('/'); slash != std::string::npos)
            add(value.substr(slash + 1));
    }
}

SceneSkinManager::Overrides SceneSkinManager::GetCopy() {
    return *overrides;
}

bool SceneSkinManager::LoadFrom(std::shared_ptr<Overrides> given) {
    if (!given) return false;
    overrides = std::move(given);
    return true;
}

void SceneSkinManager::SetTryPremiumOutfit(AvatarDress dress, std::string item) {
    tryingPremiumOutfit.emplace(dress, std::move(item));
}

void SceneSkinManager::ResetTryPremiumOutfit() {
    tryingPremiumOutfit.reset();
}

// The pointer is good only until the next set or reset of the try-on.
const TryPremiumOutfit* SceneSkinManager::GetTryPremiumOutfit() {
    return tryingPremiumOutfit ? &*tryingPremiumOutfit : nullptr;
}

std::string SceneSkinManager::GetTryPremiumOutfitSkinPath() {
    return tryingPremiumOutfit ? tryingPremiumOutfit->skinPath : std::string();
}

std::string SceneSkinManager::GetTryPremiumOutfitDataPath() {
    return tryingPremiumOutfit ? tryingPremiumOutfit->dataPath : std::string();
}
