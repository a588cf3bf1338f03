/*
 * Works out quest states from two sources: the tier table, kept after its first successful load,
 * and the progress, claim counts and daily set held in the save game. The static entry points go
 * through Service, which gives null unless both table and game are there. GetCurrentStatus feeds
 * the saved progress to GetStatusWithValue, which walks the tier chain. OnEventAdd raises global
 * progress, DoClaim records a claim and GetGroupStatusList gathers a group's rows; for the daily
 * group that query also writes, as it may open the next set or start the wait for it.
 */
#include "game/rewards/Quest.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "game/core/config/Config.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextFormat.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/PopUpQuest.h"

static const engine::ComponentRegistration<Quest> registration("Quest");

namespace {

using Json = nlohmann::ordered_json;

// Copies the tier's data into a snapshot that stays valid apart from the table. A tier without an
// icon takes the category name, and one without a key takes "quest_" plus that name.
Quest::QuestStatusInfo MakeStatus(Quest::Group group, Quest::Category category, const Quest::QuestItem& tier,
                                  int index, int value) {
    Quest::QuestStatusInfo status;
    status.group = group;
    status.category = category;
    status.strCategory = Quest::NameOf(category);
    status.strGroup = Quest::NameOf(group);
    status.icon = tier.icon.value_or(status.strCategory);
    status.tier = index;
    status.value = value;
    status.label = tier.label;
    status.hidden = tier.hidden;
    status.require = tier.require;
    status.text = tier.key.value_or("quest_" + status.strCategory);
    status.rewards = tier.rewards;
    status.order = tier.order;
    return status;
}

void SendToRunner(const std::string& eventName, const std::string& eventCode) {
    if (Runner* runner = App::GetRunner()) runner->OnEvent(CoreEvent(eventName, eventCode, nullptr));
}

}  // namespace

// Reading a tier reads its `next` through this same form, so the nested JSON becomes a chain of
// tiers; an error in a deeper tier is handed up as a failure.
engine::Result<std::shared_ptr<Quest::QuestItem>> records::ValueForm<std::shared_ptr<Quest::QuestItem>>::Read(
    const Json& json) {
    auto item = records::Read<Quest::QuestItem>(json);
    if (!item) return engine::Failure(item.error());
    return std::make_shared<Quest::QuestItem>(std::move(item).value());
}

records::Json records::ValueForm<std::shared_ptr<Quest::QuestItem>>::Write(
    const std::shared_ptr<Quest::QuestItem>& item) {
    return item ? records::Write(*item) : Json(nullptr);
}

std::string Quest::QuestStatusInfo::ToString() const {
    Json rewardList = Json::array();
    for (const GameItem& item : rewards) rewardList.push_back(records::Write(item));
    const Json json{{"group", static_cast<int>(group)},
                    {"category", static_cast<int>(category)},
                    {"strCategory", strCategory},
                    {"icon", icon},
                    {"strGroup", strGroup},
                    {"tier", tier},
                    {"value", value},
                    {"label", label},
                    {"hidden", hidden},
                    {"require", require},
                    {"text", text},
                    {"rewards", std::move(rewardList)},
                    {"order", order}};
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default one
    // would throw.
    return json.dump(4, ' ', false, Json::error_handler_t::replace);
}

std::string Quest::QuestStatusInfo::GetTitle() const {
    // With text "quest_episodes" and label 3 the key is "quest_episodes3", and its translation is
    // used without filling in numbers.
    if (label != 0) return App::T(text + std::to_string(label));
    return textformat::Format(App::T(text),
                              {Core::Util::NumberToString(require, false), Core::Util::NumberToRoman(tier)});
}

std::string Quest::QuestStatusInfo::GetBody() const {
    return App::T(label != 0 ? text + std::to_string(label) + "_info" : text + "_info");
}

bool Quest::LoadDefinition() {
    const auto text = ResourcesEx::LoadText(DefinitionPath);
    if (!text || text->empty()) return false;
    auto table = records::ReadText<QuestData>(*text);
    if (!table) {
        engine::log::Warning("the quest table cannot be read: " + table.error());
        return false;
    }
    definition = std::move(table).value();
    // A table without global quests gives false but stays in place, so Service does not load again
    // and the daily sets remain usable.
    return definition->quest.has_value();
}

Quest* Quest::Service() {
    Quest* service = App::GetQuests();
    // A failed load leaves the definition empty, so each later call tries again.
    if (service && !service->definition) service->LoadDefinition();
    return service && service->definition && App::Game() ? service : nullptr;
}

// Needs a definition and a game, which Service has checked for its callers. The pointer leads into
// the definition and holds only until that is replaced.
const Quest::TierMap* Quest::Tiers(Group group) const {
    if (group == Group::global) return definition->quest ? &*definition->quest : nullptr;
    const std::optional<std::string> key = App::Game()->GetDailyQuestGroup().key;
    if (!key || !definition->daily) return nullptr;
    const auto set = definition->daily->find(*key);
    return set == definition->daily->end() ? nullptr : &set->second;
}

const Quest::QuestItem* Quest::GetQuestItem(Group group, Category category) {
    Quest* service = Service();
    if (!service || group != Group::global || !service->definition->quest) return nullptr;
    const TierMap& quests = *service->definition->quest;
    const auto found = quests.find(NameOf(category));
    return found == quests.end() ? nullptr : &found->second;
}

// Walks from the first tier past each claimed one. With targets 5 and 20 and value 7, one claim
// gives tier 1 with 7 of 20; two claims at value 25 run off the chain and give tier -1 with value
// 0.
std::optional<Quest::QuestStatusInfo> Quest::GetStatusWithValue(Group group, Category category, int value) {
    Quest* service = Service();
    const TierMap* tiers = service ? service->Tiers(group) : nullptr;
    if (!tiers || category == Category::none) return std::nullopt;
    const auto first = tiers->find(NameOf(category));
    if (first == tiers->end()) return std::nullopt;
    const int claimed = App::Game()->GetQuestCategoryClaimed(group, category);
    const QuestItem* tier = &first->second;
    int index = 0;
    // A claimed tier whose target the value no longer reaches stays current.
    while (index < claimed && value >= tier->require) {
        if (!tier->next) return MakeStatus(group, category, *tier, -1, 0);
        tier = tier->next.get();
        ++index;
    }
    return MakeStatus(group, category, *tier, index, value);
}

std::optional<Quest::QuestStatusInfo> Quest::GetCurrentStatus(Group group, Category category) {
    // Checked here as well because the progress argument below uses the game before
    // GetStatusWithValue can test for it.
    if (!Service()) return std::nullopt;
    return GetStatusWithValue(group, category, App::Game()->GetQuestProgress(group, category));
}

bool Quest::OnEventAdd(Category category, int quantity) {
    if (quantity == 0 || category == Category::none) return true;
    const QuestItem* first = GetQuestItem(Group::global, category);
    // A quest with a list of seasons counts only while the current book is in it; no list, or an
    // empty one, counts in every book.
    if (first && first->seasons && !first->seasons->empty() &&
        std::find(first->seasons->begin(), first->seasons->end(), App::Book()) == first->seasons->end())
        return true;
    const auto status = GetCurrentStatus(Group::global, category);
    // Once every tier is claimed, further progress is not saved.
    if (!status || status->tier < 0) return true;
    ::Game* game = App::Game();
    const int from = game->GetQuestProgress(Group::global, category);
    const int to = from + quantity;
    game->SaveQuestProgress(Group::global, category, to);
    // Past a claimable target the excess counts toward the next tier, silently.
    if (status->value < status->require) {
        SendToRunner("questProgress_" + NameOf(Group::global), NameOf(category));
        PopUpQuest::Show(from, to, *status);
    }
    return true;
}

bool Quest::OnEventAdd(std::string_view category, int quantity) {
    const Category named = GetCategoryFromString(category);
    return named != Category::none && OnEventAdd(named, quantity);
}

std::vector<Quest::Category> Quest::GetDailyList(DailyGroup& dailyGroup) {
    Quest* service = Service();
    if (!service) return {};
    ::Game* game = App::Game();
    dailyGroup = game->GetDailyQuestGroup();
    if (dailyGroup.needRefresh()) {
        // When a refresh is due, any key but "daily0", a missing one included, leads to "daily0".
        // The unlock time goes back to 0, which marks the new set as not yet finished.
        dailyGroup.Set(dailyGroup.key == "daily0" ? "daily1" : "daily0", 0);
        game->SetDailyQuestGroup(dailyGroup);
        // Walks the enumeration by number and skips values without a name. A category placed after
        // s5_quest_25 keeps its daily progress unless this bound moves with it.
        for (int value = 1; value <= static_cast<int>(Category::s5_quest_25); ++value) {
            const auto category = static_cast<Category>(value);
            if (!NameOf(category).empty()) game->ResetQuestProgress(Group::daily, category);
        }
        game->Save(true, true);
    }
    std::vector<Category> categories;
    if (const TierMap* tiers = service->Tiers(Group::daily)) {
        for (const auto& [name, tier] : *tiers) {
            // Table entries whose name is no known category are left out of the list.
            if (const Category category = GetCategoryFromString(name); category != Category::none)
                categories.push_back(category);
        }
    }
    return categories;
}

Quest::GroupStatus Quest::GetGroupStatusList(Group group) {
    GroupStatus result;
    Quest* service = Service();
    if (!service) return result;
    std::vector<Category> categories;
    if (group == Group::daily) {
        categories = GetDailyList(result.dailyGroup);
    } else if (const TierMap* tiers = service->Tiers(Group::global)) {
        for (const auto& [name, tier] : *tiers) {
            if (const Category category = GetCategoryFromString(name); category != Category::none)
                categories.push_back(category);
        }
    }
    for (const Category category : categories) {
        auto status = GetCurrentStatus(group, category);
        if (!status) continue;
        if (status->tier < 0) {
            ++result.numCollected;
        } else {
            ++result.numInProgress;
            if (status->value >= status->require) ++result.numClaimable;
        }
        result.list.push_back(std::move(*status));
    }
    if (group == Group::daily) {
        ::Game* game = App::Game();
        DailyGroup stored = game->GetDailyQuestGroup();
        // An unlock time of 0 means the wait has not begun, so it is set once and later queries do
        // not push it back.
        if (result.numInProgress == 0 && stored.unlockTS == 0) {
            // Hours times 3600 in 32 bits (wrapping), as the stored times have always been.
            const auto seconds = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(Config::GetDailyQuestRefreshHours()) * 3600U);
            // With 24 refresh hours the next set opens 86400 seconds from now.
            stored.unlockTS = NetworkTime::NowTS() + seconds;
            game->SetDailyQuestGroup(stored);
            game->Save(false, true);
        }
    }
    // Stable, so quests with equal order keep their order in the table.
    std::stable_sort(result.list.begin(), result.list.end(),
                     [](const QuestStatusInfo& a, const QuestStatusInfo& b) { return a.order < b.order; });
    return result;
}

std::optional<Quest::QuestStatusInfo> Quest::DoClaim(Group group, Category category) {
    // Taken before the claim is saved, so the caller gets the tier just claimed and not the one
    // after it.
    const auto status = GetCurrentStatus(group, category);
    if (!status || !status->IsClaimable()) return std::nullopt;
    ::Game* game = App::Game();
    game->SaveQuestClaim(group, category);
    // A daily claim advances the global catchemall quest; the claim of a daily catchemall is left
    // out, so it does not count itself.
    if (group == Group::daily && category != Category::catchemall) OnEventAdd(Category::catchemall, 1);
    SendToRunner("questClaim", status->ToString());
    // Called for its effect, not its result: after the last daily claim it starts the wait for the
    // next set. It has to follow SaveQuestClaim, or this quest would still count as in progress.
    GetGroupStatusList(group);
    game->Save(false, true);
    return status;
}
