/*
 * Shows one book's chest state: a chest pending, a goal ahead, or nothing when the goal lies
 * beyond the planned episodes. SetBook stores the key and Refresh works out the state from
 * PopupChest and the library. OnClick asks PopupChest again instead of relying on what is
 * displayed, and a closing chest popup refreshes the banner through its callback.
 */
#include "game/rewards/EndOfDayChestBanner.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "game/core/content/LibraryData.h"
#include "game/core/helpers/TextFormat.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/rewards/PopupChest.h"
#include "game/rewards/PopupChestInfo.h"

static const engine::ComponentRegistration<EndOfDayChestBanner> registration("EndOfDayChestBanner");

void EndOfDayChestBanner::Describe(engine::ComponentType<EndOfDayChestBanner>& type) {
    type.Field("goal", &EndOfDayChestBanner::goal)
        .Field("open", &EndOfDayChestBanner::open)
        .Field("goalTX", &EndOfDayChestBanner::goalTX)
        .Field("headerTX", &EndOfDayChestBanner::headerTX)
        .Method("OnClick", &EndOfDayChestBanner::OnClick);
}

void EndOfDayChestBanner::SetBook(const std::string& key) {
    bookKey = key;
    Refresh();
}

void EndOfDayChestBanner::Refresh() {
    if (bookKey.empty()) return;
    // Asked first, so a pending chest shows even when the book has no further goal or is not in
    // the library.
    if (PopupChest::HasPendingToClaim(bookKey)) {
        Owner().SetActive(true);
        if (headerTX) headerTX->SetText(App::T("chest_complete"));
        if (goal) goal->SetActive(false);
        if (open) open->SetActive(true);
        return;
    }
    const int next = PopupChest::GetNextGoal(bookKey);
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBook(bookKey) : nullptr;
    // An unknown book leaves the banner as it was.
    if (!book) return;
    // With 50 episodes planned, goal 40 is shown and goal 60 hides the banner; a goal equal to the
    // total still shows.
    if (book->episodesTotal < next) {
        Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    if (headerTX) headerTX->SetText(App::T("chest_nextGift"));
    if (goalTX)
        goalTX->SetText(
            textformat::Format(App::T("chest_nextGiftGoal"), {Core::Util::NumberToString(next, false)}));
    if (goal) goal->SetActive(true);
    if (open) open->SetActive(false);
}

void EndOfDayChestBanner::OnClick() {
    if (PopupChest::HasPendingToClaim(bookKey)) {
        PopupChest::Show(bookKey, [banner = engine::Ref<EndOfDayChestBanner>(this)] {
            if (banner) banner->Refresh();
        });
    } else {
        PopupChestInfo::Show(bookKey, nullptr);
    }
}
