#include "game/avatars/SceneSkinManager.h"

#include "engine/core/TestReset.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/records/LibraryConversion.h"

void to_json(nlohmann::ordered_json& json, const CustomActorStatus& status) {
    json = records::Write(status);
}

void from_json(const nlohmann::ordered_json& json, CustomActorStatus& status) {
    records::ReadForLibrary(json, status);
}

const engine::TestReset SceneSkinManager::testReset{[] {
    overrides.reset();
    tryingPremiumOutfit.reset();
}};

TryPremiumOutfit::TryPremiumOutfit(AvatarDress dress, std::string item)
    : section(ClosetExtMethods::ToClosetSection(dress)), value(std::move(item)) {
    const std::string sectionName(NameOf(section));
    skinPath = sectionName + "/" + sectionName + value;
    dataPath = value.find('.') != std::string::npos ? value : sectionName + "." + value;
}

void SceneSkinManager::Reset() {
    overrides = std::make_shared<Overrides>();
    tryingPremiumOutfit.reset();
}

CustomActorStatus& SceneSkinManager::Member(std::string_view name) {
    if (!overrides) Reset();
    return (*overrides)[textcase::Upper(name)];
}

void SceneSkinManager::SetSkin(std::string_view name, std::string_view skin) {
    if (name.empty()) return;
    Member(name).skin = textcase::Lower(skin);
}

AvatarDress SceneSkinManager::GetSkinAsAvatarDress(std::string_view name, AvatarDress fallback) {
    if (!overrides) return fallback;
    const auto it = overrides->find(textcase::Upper(name));
    if (it == overrides->end() || it->second.skin.empty()) return fallback;
    return ParseAvatarDress(it->second.skin, NameCase::Ignore).value_or(fallback);
}

void SceneSkinManager::SetOverlay(std::string_view name, std::string_view key, std::string_view value) {
    if (name.empty() || key.empty() || value.empty()) return;
    auto& overlays = Member(name).overlays;
    const std::string upperValue = textcase::Upper(value);
    if (upperValue == "NONE" || upperValue == "OVERLAY/NONE") {
        overlays.erase(textcase::Upper(key));
    } else {
        overlays[textcase::Upper(key)] = upperValue;
    }
}

std::optional<std::map<std::string, std::string>> SceneSkinManager::GetOverlays(std::string_view name) {
    if (name.empty() || !overrides) return std::nullopt;
    const auto it = overrides->find(textcase::Upper(name));
    if (it == overrides->end() || it->second.overlays.empty()) return std::nullopt;
    return it->second.overlays;
}

SceneSkinManager::Overrides SceneSkinManager::GetCopy() {
    return overrides ? *overrides : Overrides{};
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
