/*
 * Keeps one limited-time offer chosen out of a parsed table and mirrors the choice in the
 * preferences. LoadJson replaces the table and then binds the remembered name to an item of the
 * new one. IsActive drives the rest: it keeps a valid selection, or else clears it and takes the
 * next candidate. All of this works on the static table and selection and measures time by
 * NetworkTime. The list of selected names outlives a cleared selection, which is what makes
 * SelectOffer move on to another offer.
 */
#include "game/rewards/store/SpecialOffer.h"

#include "engine/core/TestReset.h"
#include "engine/prefs/Preferences.h"
#include "game/core/config/BusinessRules.h"
#include "game/core/hub/App.h"
#include "game/core/time/NetworkTime.h"

static engine::TestReset reset{[] {
    SpecialOffer::offers.reset();
    SpecialOffer::selected = nullptr;
}};

namespace {

engine::prefs::Table& Prefs() {
    return engine::prefs::Shared();
}

bool ListHolds(const char* key, std::string_view name) {
    const std::string list = Prefs().GetString(key);
    return !list.empty() && list.find(name) != std::string::npos;
}

bool HasTable() {
    return SpecialOffer::offers && !SpecialOffer::offers->empty();
}

}  // namespace

void SpecialOffer::LoadJson(const std::string& json) {
    if (json.empty()) return;
    auto table = ShopConfig::ParseTable(json);
    if (!table) return;
    offers = std::move(table->shopItems);
    if (ShopConfig* shop = App::ShopConfig()) {
        std::vector<std::string> ids;
        for (const auto& [key, offer] : *offers) ids.push_back(key);
        shop->QueryPrices(std::move(ids));
    }
    LoadSelected();
}

// Without a table the stored keys are left alone, so a table that arrives later can still restore
// the choice. With one, a name that is missing, over or bought wipes them.
void SpecialOffer::LoadSelected() {
    selected = nullptr;
    const std::string current = Prefs().GetString(CURRENT_KEY);
    if (current.empty() || !HasTable()) return;
    ShopConfig::ItemRef found;
    for (const auto& [key, offer] : *offers) {
        if (offer->name == current) {
            found = offer;
            break;
        }
    }
    if (!found || !InRun(*found, NetworkTime::NowTS()) || AlreadyPurchased(found->name))
        return CleanSelected();
    selected = found;
}

bool SpecialOffer::InRun(const ShopConfig::ShopConfigItem& offer, std::int64_t now) {
    const std::int64_t storedEnd = Prefs().GetInt(END_KEY, 0);
    // A stored end overrides the table's window: an offer with duration 86400 chosen at 1000
    // stores 87400 and runs through 87399, even if its own end comes sooner.
    if (offer.duration == 0 || storedEnd == 0) return offer.InWindow(now);
    return now < storedEnd;
}

bool SpecialOffer::IsValid(const ShopConfig::ItemRef& offer) {
    if (!offer || offer->uid.empty() || offer->name.empty() || !HasTable() || !Find(offer->uid) ||
        !ContainsName(offer->name))
        return false;
    return InRun(*offer, NetworkTime::NowTS()) && !AlreadyPurchased(offer->name);
}

void SpecialOffer::SelectOffer() {
    if (!HasTable()) return;
    const std::int64_t now = NetworkTime::NowTS();
    ShopConfig::ItemRef taken;
    for (const auto& [key, offer] : *offers) {
        // The window is half open and an end of 0 leaves it open: with start 100 and end 200, 100
        // passes and 200 does not.
        if (offer->start > now || (offer->end != 0 && offer->end <= now)) continue;
        const bool named = !offer->name.empty();
        if (named && (AlreadySelected(offer->name) || AlreadyPurchased(offer->name))) continue;
        if (!offer->condition.empty() && !BusinessRules::CheckCondition(offer->condition)) continue;
        taken = offer;
        break;
    }
    // A nameless first candidate could never be remembered: nothing is selected.
    if (!taken || taken->name.empty()) return;
    // The end is written before the names: if that fails, the offer is not yet listed as selected
    // and can be picked again.
    if (taken->duration != 0 && !Prefs().SetInt(END_KEY, static_cast<std::int32_t>(now + taken->duration)))
        return;
    std::string names = Prefs().GetString(SELECTED_KEY);
    names += names.empty() ? taken->name : "," + taken->name;
    if (!Prefs().SetString(SELECTED_KEY, names) || !Prefs().SetString(CURRENT_KEY, taken->name)) return;
    Prefs().Save();
    selected = taken;
}

void SpecialOffer::CleanSelected() {
    selected = nullptr;
    Prefs().DeleteKey(CURRENT_KEY);
    Prefs().DeleteKey(END_KEY);
    Prefs().Save();
}

bool SpecialOffer::IsActive() {
    if (selected && IsValid(selected)) return true;
    CleanSelected();
    SelectOffer();
    return selected != nullptr;
}

bool SpecialOffer::AlreadyPurchased(std::string_view name) {
    return ListHolds(PURCHASED_KEY, name);
}

bool SpecialOffer::AlreadySelected(std::string_view name) {
    return ListHolds(SELECTED_KEY, name);
}

bool SpecialOffer::ContainsName(std::string_view name) {
    if (!offers) return false;
    for (const auto& [key, offer] : *offers) {
        if (offer->name == name) return true;
    }
    return false;
}

ShopConfig::ItemRef SpecialOffer::Find(std::string_view id) {
    return offers ? ShopConfig::FindIn(*offers, id) : nullptr;
}

// Gives 0 for an offer with a duration while no end is stored.
std::int64_t SpecialOffer::EndTime(const ShopConfig::ShopConfigItem& offer) {
    return offer.duration != 0 ? Prefs().GetInt(END_KEY, 0) : offer.end;
}

// Adds without looking for a duplicate and saves at once: "a" followed by "b" is stored as "a,b".
void SpecialOffer::AppendName(const char* key, const std::string& name) {
    std::string names = Prefs().GetString(key);
    Prefs().SetString(key, names.empty() ? name : names + "," + name);
    Prefs().Save();
}
