#pragma once
// Quest: the quest service, one component of the core object. It holds the quest table
// ("Data/Quests/quests", loaded through ResourcesEx at the first need and kept for the run)
// and nothing else: every progress value, claimed-tier count and the daily set in force
// live in the save game's "questprogress" node, so every query recomputes from there and
// callers hold statuses only as snapshots.
//   global  one quest per category, a chain of tiers with cumulative targets; the story,
//           episode ends, the wardrobe and daily claims advance it (OnEventAdd)
//   daily   the set "daily0" or "daily1" in force; once every quest of it is claimed the
//           other set opens "Game/dailyRefreshHours" later, with all daily progress reset
// A tier is claimable once the progress reaches its target; the caller credits its rewards
// and then calls DoClaim. The static entry points reach the core object's service; without
// it (or without a table) there is no status and progress is ignored.
//   Quest::OnEventAdd(Quest::Category::welcome, 1);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"
#include "game/core/vocabulary/QuestVocabulary.h"

class Quest : public engine::Component, public QuestVocabulary {
public:
    static constexpr std::string_view DefinitionPath = "Data/Quests/quests";

    // One tier; `next` is the following one, none on the last.
    struct QuestItem {
        std::string info;                 // carried
        int order = 0;                    // sort key of the quest's row
        std::optional<std::string> key;   // text key; none: "quest_" + category name
        std::optional<std::string> icon;  // none: the category name
        int require = 0;                  // progress at which the tier becomes claimable (cumulative)
        int label = 0;                    // 0: the title fills target and tier; else key + label, as is
        bool hidden = false;
        std::vector<GameItem> rewards;
        std::shared_ptr<QuestItem> next;
        std::optional<std::vector<std::string>> seasons;  // books it counts in; first tier only
    };
    // Category name -> first tier, in the table's order.
    using TierMap = nlohmann::ordered_map<std::string, QuestItem>;

    struct QuestData {
        std::string version;                                               // carried
        std::string tag;                                                   // carried
        std::optional<nlohmann::ordered_map<std::string, TierMap>> daily;  // "daily0", "daily1"
        std::optional<TierMap> quest;                                      // the global quests
    };

    // The computed state of one category, fresh on every query. Tier data come from the
    // current tier, the last one when all are claimed (tier -1, value 0).
    struct QuestStatusInfo {
        Group group = Group::global;
        Category category = Category::none;
        std::string strCategory;
        std::string icon;
        std::string strGroup;
        int tier = 0;   // index of the current tier from 0; -1: every tier claimed
        int value = 0;  // progress
        int label = 0;
        bool hidden = false;
        int require = 0;
        std::string text;  // text key
        std::vector<GameItem> rewards;
        int order = 0;

        bool IsClaimable() const { return tier >= 0 && value >= require; }
        std::string ToString() const;  // pretty-printed JSON, enumerations as numbers
        std::string GetTitle() const;
        std::string GetBody() const;
    };

    struct GroupStatus {
        DailyGroup dailyGroup;              // the daily set in force (daily group only)
        std::vector<QuestStatusInfo> list;  // by `order`
        int numCollected = 0;               // tier -1
        int numInProgress = 0;              // tier 0 or more
        int numClaimable = 0;               // in progress and value >= require

        bool IsAllClaimed() const { return numCollected == static_cast<int>(list.size()); }
    };

    std::optional<QuestData> definition;  // none until a table was mapped

    // Progress of a global quest; always true.
    static bool OnEventAdd(Category category, int quantity);
    // False when the text names no category.
    static bool OnEventAdd(std::string_view category, int quantity);
    static void CheckEpisodesQuest() { OnEventAdd(Category::episodes, 1); }

    // The first tier of a global quest; none for the daily group, without table or key.
    static const QuestItem* GetQuestItem(Group group, Category category);
    static std::optional<QuestStatusInfo> GetStatusWithValue(Group group, Category category, int value);
    static std::optional<QuestStatusInfo> GetCurrentStatus(Group group, Category category);
    static GroupStatus GetGroupStatusList(Group group);
    // The categories of the daily set in force, after opening the next set when it is due.
    static std::vector<Category> GetDailyList(DailyGroup& dailyGroup);
    // Marks the current tier claimed; the status before the claim, none when nothing is
    // claimable. Credits nothing: the caller credits the rewards first.
    static std::optional<QuestStatusInfo> DoClaim(Group group, Category category);

    // True when the table was mapped with its global quests.
    bool LoadDefinition();

private:
    static Quest* Service();  // the core object's, with a table loaded if one can be
    const TierMap* Tiers(Group group) const;
};

template <>
struct records::FieldTable<Quest::QuestItem> {
    static constexpr auto fields = std::tuple{records::Field("info", &Quest::QuestItem::info),
                                              records::Field("order", &Quest::QuestItem::order),
                                              records::Field("key", &Quest::QuestItem::key),
                                              records::Field("icon", &Quest::QuestItem::icon),
                                              records::Field("require", &Quest::QuestItem::require),
                                              records::Field("label", &Quest::QuestItem::label),
                                              records::Field("hidden", &Quest::QuestItem::hidden),
                                              records::Field("rewards", &Quest::QuestItem::rewards),
                                              records::Field("next", &Quest::QuestItem::next),
                                              records::Field("seasons", &Quest::QuestItem::seasons)};
};

// The recursive `next` tier.
template <>
struct records::ValueForm<std::shared_ptr<Quest::QuestItem>> {
    static engine::Result<std::shared_ptr<Quest::QuestItem>> Read(const Json& json);
    static Json Write(const std::shared_ptr<Quest::QuestItem>& item);
};

template <>
struct records::FieldTable<Quest::QuestData> {
    static constexpr auto fields = std::tuple{
        records::Field("version", &Quest::QuestData::version), records::Field("tag", &Quest::QuestData::tag),
        records::Field("daily", &Quest::QuestData::daily), records::Field("quest", &Quest::QuestData::quest)};
};
