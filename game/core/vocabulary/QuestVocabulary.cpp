// The quest vocabulary's names: categories, groups and the daily set's text form.
#include <utility>

#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/vocabulary/QuestVocabulary.h"

namespace {

using C = QuestVocabulary::Category;

// NameOf and GetCategoryFromString both search this one table, so a single entry serves both
// directions. The numbered quests are left out because their names are computed. Changing a
// spelling here stops names already stored from being recognised.
constexpr std::pair<C, std::string_view> kNamed[] = {
    {C::none, "none"},
    {C::catchemall, "catchemall"},
    {C::levels, "levels"},
    {C::points, "points"},
    {C::stars, "stars"},
    {C::collectRed, "collectRed"},
    {C::collectGreen, "collectGreen"},
    {C::collectYellow, "collectYellow"},
    {C::collectPink, "collectPink"},
    {C::collectBlue, "collectBlue"},
    {C::bikini, "bikini"},
    {C::partywear, "partywear"},
    {C::shoes, "shoes"},
    {C::hairstyles, "hairstyles"},
    {C::daywear, "daywear"},
    {C::episodes, "episodes"},
    {C::welcome, "welcome"},
    {C::turnhead, "turnhead"},
    {C::changeclothes, "changeclothes"},
    {C::recoupling, "recoupling"},
    {C::hottub, "hottub"},
    {C::kissormiss, "kissormiss"},
    {C::snorkel, "snorkel"},
    {C::solosong, "solosong"},
    {C::sausagechallenge, "sausagechallenge"},
    {C::talentshow, "talentshow"},
    {C::cheatwithcorwen, "cheatwithcorwen"},
    {C::plungechallenge, "plungechallenge"},
    {C::bouquet, "bouquet"},
    {C::winsunreach, "winsunreach"},
    {C::s5_mirel_spill_tea, "s5_mirel_spill_tea"},
    {C::s5_kiss_brannoc, "s5_kiss_brannoc"},
    {C::s5_number_one_girl, "s5_number_one_girl"},
};

// s5_quest_4 (104) to s5_quest_25 (125) are named by their number.
constexpr int kFirstNumberedQuest = 4;
// The numbered categories must stay contiguous: the enum declares only the two ends, and the
// values between are reached by arithmetic and a cast.
constexpr int kFirstNumberedValue = static_cast<int>(C::s5_quest_4);
constexpr int kLastNumberedValue = static_cast<int>(C::s5_quest_25);
constexpr std::string_view kNumberedPrefix = "s5_quest_";

}  // namespace

std::string QuestVocabulary::NameOf(Category category) {
    for (const auto& [value, name] : kNamed) {
        if (value == category) return std::string(name);
    }
    const int value = static_cast<int>(category);
    if (value < kFirstNumberedValue || value > kLastNumberedValue) return {};
    // Quest number and enum value lie 100 apart: value 107 gives 107 - 104 + 4 = 7, hence
    // "s5_quest_7".
    return std::string(kNumberedPrefix) + std::to_string(value - kFirstNumberedValue + kFirstNumberedQuest);
}

std::string QuestVocabulary::NameOf(Group group) {
    return group == Group::daily ? "daily" : "global";
}

// Searches the table first and computes a numbered name only when that fails. Unknown text and the
// name "none" both give Category::none, so a caller cannot tell them apart.
QuestVocabulary::Category QuestVocabulary::GetCategoryFromString(std::string_view name) {
    for (const auto& [value, known] : kNamed) {
        if (known == name) return value;
    }
    if (name.starts_with(kNumberedPrefix)) {
        const std::string_view number = name.substr(kNumberedPrefix.size());
        // Exactly the names NameOf writes: no sign, blank or leading zero.
        if (!number.empty() && number.front() != '0' &&
            number.find_first_not_of("0123456789") == number.npos) {
            if (const auto n = savevalues::ParseInteger(number)) {
                const std::int64_t value = *n - kFirstNumberedQuest + kFirstNumberedValue;
                // "s5_quest_3" computes to 103, the value of s5_number_one_girl; without the lower
                // bound it would become a second name for that category.
                if (value >= kFirstNumberedValue && value <= kLastNumberedValue)
                    return static_cast<Category>(value);
            }
        }
    }
    return Category::none;
}

QuestVocabulary::DailyGroup QuestVocabulary::DailyGroup::FromString(std::string_view text) {
    const std::vector<std::string> parts = savevalues::Split(text, ';');
    if (parts.size() < 2) return {};
    // Parts after the second are ignored. A time that cannot be read becomes 0, which needRefresh
    // takes as a set still running.
    return {parts[0], savevalues::ParseInteger(parts[1]).value_or(0)};
}

std::string QuestVocabulary::DailyGroup::ToString() const {
    // The key must hold no ';': key "a;b" with time 5 is written as "a;b;5" and read back as key
    // "a" with time 0.
    return key.value_or("") + ";" + std::to_string(unlockTS);
}

bool QuestVocabulary::DailyGroup::needRefresh() const {
    // The comparison is strict: for a chosen set with unlockTS 1000 the answer is still false at
    // 1000 and turns true at 1001.
    return !key || (unlockTS > 0 && NetworkTime::NowTS() > unlockTS);
}

void QuestVocabulary::DailyGroup::Set(std::optional<std::string> newKey, std::int64_t newUnlockTS) {
    key = std::move(newKey);
    unlockTS = newUnlockTS;
}
