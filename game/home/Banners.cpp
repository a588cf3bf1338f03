/*
 * Keeps one banner configuration in a static and picks the banners to show from it. Both sources
 * go through Parse: LoadRemote replaces the configuration or clears it, and GetBanners calls
 * Initialize to read the built-in resource when there is none. If that fails too, the list is
 * empty and the next call tries again. The time window is tested at each GetBanners call, so a
 * banner can appear or expire without a reload.
 */
#include "game/home/Banners.h"

#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/time/ServerTime.h"

static engine::TestReset reset{[] { Banners::config.reset(); }};

namespace {

using Json = nlohmann::json;

// A missing key or a value of another type reads as empty text, so one bad field doesn't cost the
// whole configuration.
std::string Text(const Json& banner, const char* key) {
    const auto value = banner.find(key);
    return value != banner.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The type must match exactly: "enabled": 1 or "start": 1.5 gives the fallback, without
// conversion.
template <class T>
T Value(const Json& banner, const char* key, T fallback) {
    const auto value = banner.find(key);
    if (value == banner.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return value->is_boolean() ? value->get<bool>() : fallback;
    } else {
        return value->is_number_integer() ? value->get<T>() : fallback;
    }
}

// A picture name that stays inside the banners folder.
bool PlainName(std::string_view img) {
    // The length 3 is needed because a plain C string would end at the NUL and leave it out of the
    // search.
    return !img.empty() && img.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           img.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<Banners::BannersConfig> Banners::Parse(std::string_view json) {
    const auto root = engine::ParseJson<Json>(json, engine::ContentDepth);
    if (!root || !root->is_object()) return std::nullopt;
    const auto list = root->find("banners");
    // No array means no configuration, while an empty array gives a valid one without banners.
    // Initialize keeps the latter, so the resource isn't read again.
    if (list == root->end() || !list->is_array()) return std::nullopt;
    BannersConfig parsed;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        Banner banner{.img = Text(entry, "img"),
                      .url = Text(entry, "url"),
                      .url_android = Text(entry, "url_android"),
                      .url_ios = Text(entry, "url_ios"),
                      .enabled = Value<bool>(entry, "enabled", true),
                      .start = Value<std::int64_t>(entry, "start", 0),
                      .end = Value<std::int64_t>(entry, "end", 0),
                      .anchor = Text(entry, "anchor")};
        // Empty names stay for the caller to judge; unsafe ones never reach the lookup.
        if (banner.img.empty() || PlainName(banner.img)) parsed.banners.push_back(std::move(banner));
    }
    return parsed;
}

void Banners::LoadRemote(std::string_view json) {
    // Assigned even when parsing fails, which drops an earlier remote configuration and lets
    // GetBanners go back to the built-in one.
    config = Parse(json);
    if (!config) return;
    std::erase_if(config->banners, [](const Banner& banner) { return banner.img.empty(); });
    if (config->banners.empty()) config.reset();
}

void Banners::Initialize() {
    const auto text = ResourcesEx::LoadText("banners/banners");
    if (!text) return;
    if (auto parsed = Parse(*text)) config = std::move(parsed);
}

std::vector<Banners::Banner> Banners::GetBanners() {
    if (!config) Initialize();
    std::vector<Banner> shown;
    if (!config) return shown;
    const std::int64_t now = NetworkTime::NowTS();
    for (const Banner& banner : config->banners) {
        if (!banner.enabled) continue;
        // The start counts as inside and the end as outside: with start 100 and end 200 the banner
        // shows from 100 to 199. A banner with both at 0 skips the clock check.
        if (banner.start != 0 || banner.end != 0) {
            if (!ServerTime::IsValidLocalTime()) continue;
            if (now < banner.start) continue;
            if (banner.end != 0 && now >= banner.end) continue;
        }
        shown.push_back(banner);
    }
    return shown;
}
