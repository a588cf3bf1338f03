/*
 * Keeps one announced gift in static data and decides whether it can be claimed. LoadJson keeps a
 * gift only when it is well formed and not yet recorded in the save, AnyToBeClaimed adds the test
 * of the time window, and Claim credits the items, records the key and drops the gift.
 */
#include "game/rewards/SeasonalGift.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/TestReset.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/Analytics.h"

namespace {

const engine::TestReset reset{[] { SeasonalGift::data.reset(); }};

bool ReadsAsTime(const std::string& text) {
    return text.empty() || savevalues::ParseInteger(text).has_value();
}

bool Claimed(const std::string& key) {
    Game* game = App::Game();
    return game && game->SeasonalGifts().find(key) != std::string::npos;
}

}  // namespace

void SeasonalGift::LoadJson(const std::string& json) {
    if (json.empty()) return;
    auto gift = records::ReadText<SeasonalGiftData>(json);
    data.reset();
    if (!gift) return;
    // The two checks below read the static data, so the gift is stored first and dropped again if
    // either refuses it.
    data = std::move(gift).value();
    if (!IsValidData() || IsAlreadyClaimed()) data.reset();
}

bool SeasonalGift::IsValidData() {
    if (!data || data->Key.empty() || data->Prefab.empty()) return false;
    if (!ReadsAsTime(data->StartTS) || !ReadsAsTime(data->EndTS)) return false;
    // A gift without an item list is valid, but one bad item in a list refuses the whole gift.
    if (!data->Gifts) return true;
    return std::all_of(data->Gifts->begin(), data->Gifts->end(),
                       [](const GameItem& gift) { return !gift.key.empty() && gift.IsValid(); });
}

bool SeasonalGift::IsAlreadyClaimed() {
    return !data || data->Key.empty() || Claimed(data->Key);
}

// The start is inclusive and the end exclusive: with a window of 100 to 200, times 100 and 199
// pass and 200 does not.
bool SeasonalGift::AnyToBeClaimed() {
    if (IsAlreadyClaimed()) return false;
    const std::int64_t now = NetworkTime::NowTS();
    if (!data->StartTS.empty()) {
        const auto start = savevalues::ParseInteger(data->StartTS);
        if (!start || now < *start) return false;
    }
    if (data->EndTS.empty()) return true;
    const auto end = savevalues::ParseInteger(data->EndTS);
    return end && now < *end;
}

std::string SeasonalGift::Prefab() {
    return data ? data->Prefab : std::string();
}

std::vector<GameItem> SeasonalGift::Gifts() {
    return data && data->Gifts ? *data->Gifts : std::vector<GameItem>();
}

void SeasonalGift::Claim() {
    Game* game = App::Game();
    if (data && !data->Key.empty() && game) {
        for (const GameItem& gift : Gifts()) game->ItemAdd(gift, Analytics::ISOURCE_SESONALGIFT);
        const std::string claimed = game->SeasonalGifts();
        game->SetSeasonalGifts(claimed.empty() ? data->Key : claimed + "," + data->Key);
        game->Save(false, true);
    }
    // Dropped even when there is no game, so a second call credits nothing.
    data.reset();
}
