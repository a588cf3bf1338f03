#pragma once
// SeasonalGift: the one-time present announced by the remote value "seasonalGift": a key,
// the name of its popup template (content "popups/" + Prefab), an optional window of Unix
// seconds as decimal text and the items. A claimed gift is recorded by its key in the
// save's "seasonalgifts" (keys joined by ",", tested by substring), so it is refused from
// then on. announced -> claimed (or refused, or an unreadable value) -> none.
#include <optional>
#include <string>
#include <vector>

#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"

class SeasonalGift {
public:
    SeasonalGift() = delete;

    struct SeasonalGiftData {
        std::string Key;
        std::string Prefab;
        std::string StartTS;  // empty: no start limit
        std::string EndTS;    // empty: no end
        std::optional<std::vector<GameItem>> Gifts;
    };

    static inline std::optional<SeasonalGiftData> data;  // the announced gift

    // An empty text changes nothing; any other takes the gift when valid and unclaimed.
    static void LoadJson(const std::string& json);
    static bool IsValidData();
    static bool IsAlreadyClaimed();
    static bool AnyToBeClaimed();  // announced, unclaimed, and inside its window now
    static std::string Prefab();
    static std::vector<GameItem> Gifts();
    // Credits the gifts ("REWARDSEOSONALGIFT") and records the key; no gift afterwards.
    static void Claim();
};

template <>
struct records::FieldTable<SeasonalGift::SeasonalGiftData> {
    using D = SeasonalGift::SeasonalGiftData;
    static constexpr auto fields =
        std::tuple{records::Field("Key", &D::Key), records::Field("Prefab", &D::Prefab),
                   records::Field("StartTS", &D::StartTS), records::Field("EndTS", &D::EndTS),
                   records::Field("Gifts", &D::Gifts)};
};
