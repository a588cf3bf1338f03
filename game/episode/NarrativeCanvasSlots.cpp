// NarrativeCanvas: which speaker slot a cast member takes, and the top bar of those who
// are present but not in a slot.
#include <array>
#include <utility>

#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"

namespace {

// The top-bar slots tried, in order, for a member leaving speaker slot 0 or 1; a seventh
// top-bar slot (index 6) comes last in both.
constexpr std::array<std::array<int, 7>, 2> kTopBarFillOrder{{
    {2, 1, 0, 3, 4, 5, 6},
    {2, 3, 4, 5, 1, 0, 6},
}};

}  // namespace

// The pointer belongs to groupCabaners and the caller must not delete it. Null means the member is
// in no speaker slot.
NarrativeDialogGroup* NarrativeCanvas::GetCabanerInGroup(const std::string& member) const {
    for (const auto& slot : groupCabaners) {
        if (slot && slot->IsCabaner(member)) return slot.Get();
    }
    return nullptr;
}

NarrativeDialogGroup* NarrativeCanvas::FindCabanerGroup(const std::string& member, bool& isNew) {
    bool isReplace = false;
    return FindCabanerGroup(member, isNew, isReplace);
}

// A member already in a slot leaves both flags false, one placed in an empty slot sets isNew, and
// one who pushes another out sets both. The result can be null even with the flags set, when there
// are not two panels to choose from.
NarrativeDialogGroup* NarrativeCanvas::FindCabanerGroup(const std::string& member, bool& isNew,
                                                        bool& isReplace) {
    isNew = isReplace = false;
    const std::string lower = textcase::Lower(member);
    if (NarrativeDialogGroup* holding = GetCabanerInGroup(lower)) return holding;
    for (int i = 0; i < static_cast<int>(groupCabaners.size()); ++i) {
        if (groupCabaners[i] && groupCabaners[i]->IsEmpty())
            return ReplaceCabanerGroup(i, lower, isNew, isReplace);
    }
    isNew = isReplace = true;
    return ReplaceCabaner(lower);
}

NarrativeDialogGroup* NarrativeCanvas::ReplaceCabanerGroup(int index, const std::string& member, bool& isNew,
                                                           bool& isReplace) {
    isNew = isReplace = false;
    const std::string lower = textcase::Lower(member);
    // A member who already holds either slot stays there, even if index names the other one.
    if (NarrativeDialogGroup* holding = GetCabanerInGroup(lower)) return holding;
    NarrativeDialogGroup* slot = Core::Util::TryGetValue(groupCabaners, index).Get();
    if (!slot) return nullptr;
    if (!slot->IsEmpty()) {
        slot->spawnTS = 0;  // the one replaced, unless the other came at 0 too
        isNew = isReplace = true;
        return ReplaceCabaner(lower);
    }
    // The text is held back only when SetCabaner returns true.
    if (slot->SetCabaner(lower, sceneDress)) delayText = DELAY_TEXT_AFTER_NEW_CABANER;
    isNew = true;
    // The member now speaks from a slot, so the top-bar portrait leaves. The routine is started
    // and not waited for.
    if (NarrativeDialogSnapshot* portrait = FindCabanerAtTop(lower))
        portrait->StartRoutine(portrait->CR_Goout());
    return slot;
}

// The slot with the lower spawnTS is replaced, and slot 0 on a tie. With 12 in slot 0 and 30 in
// slot 1, slot 0 goes; if ReplaceCabanerGroup has set slot 1 to 0, then 0 < 12 and slot 1 goes.
NarrativeDialogGroup* NarrativeCanvas::ReplaceCabaner(const std::string& member) {
    if (groupCabaners.size() < 2 || !groupCabaners[0] || !groupCabaners[1]) return nullptr;
    const int index = groupCabaners[1]->spawnTS < groupCabaners[0]->spawnTS ? 1 : 0;
    NarrativeDialogGroup* slot = groupCabaners[index].Get();
    // Copied before Replace puts the new member in the panel, because the one leaving still has to
    // be added to the top bar.
    const std::string leaving = slot->GetCabaner();
    AvatarExpresion expression = slot->GetCurrentExpression();
    // A member coming down from the top bar keeps the portrait's expression. Anyone else takes
    // over the expression the panel has now. It is read here because FNC_AddCabanerSnapshot clears
    // that portrait below.
    if (NarrativeDialogSnapshot* portrait = FindCabanerAtTop(member))
        expression = Core::Util::StringToExpression(portrait->currentExpression);
    slot->Replace(member, sceneDress, expression);
    delayText = DELAY_TEXT_AFTER_REPLACE_CABANER;
    if (topCabanersBar) {
        // A bar that was hidden adds 0.1 to the text delay.
        if (!topCabanersBar->ActiveSelf()) delayText += 0.1f;
        topCabanersBar->SetActive(true);
    }
    FNC_AddCabanerSnapshot(member, leaving, index);
    return slot;
}

// The incoming member's portrait is cleared before the search for a place. An empty name skips its
// half, and a member already at the top is not added twice.
void NarrativeCanvas::FNC_AddCabanerSnapshot(const std::string& toRemove, const std::string& toAdd,
                                             int slotIndex) {
    if (NarrativeDialogSnapshot* incoming = toRemove.empty() ? nullptr : FindCabanerAtTop(toRemove))
        incoming->SetCabaner(sharedParams.bookKey, "", sceneDress);
    if (toAdd.empty() || FindCabanerAtTop(toAdd)) return;
    // Takes the first empty slot in the order. For a member leaving speaker slot 1 with top-bar
    // slots 2 and 3 taken, that is slot 4. If none is empty, the member is not added.
    for (const int index : kTopBarFillOrder[slotIndex == 1 ? 1 : 0]) {
        NarrativeDialogSnapshot* portrait = Core::Util::TryGetValue(groupSnapshot, index).Get();
        if (portrait && portrait->IsEmpty()) {
            portrait->Init(sharedParams.bookKey, toAdd, sceneDress);
            return;
        }
    }
}

void NarrativeCanvas::InsertInSnapshotGroup(const std::string& member) {
    if (topCabanersBar) topCabanersBar->SetActive(true);
    // No one is removed, and 0 picks the order that starts at slot 2 and goes on to 1 and 0.
    FNC_AddCabanerSnapshot("", textcase::Lower(member), 0);
}

// Skips empty portraits, so an empty name does not match a free slot.
NarrativeDialogSnapshot* NarrativeCanvas::FindCabanerAtTop(const std::string& member) const {
    for (const auto& portrait : groupSnapshot) {
        if (portrait && !portrait->IsEmpty() && textcase::EqualIgnoringCase(portrait->GetCabaner(), member))
            return portrait.Get();
    }
    return nullptr;
}

// One expression is kept per member and a later push overwrites it. The lower-case key makes
// "Player" and "player" the same entry.
void NarrativeCanvas::pushPendingExpression(const std::string& member, const std::string& expression) {
    if (!member.empty()) pendingExpressions[textcase::Lower(member)] = expression;
}

// The entry is not erased but set to resetValue. After a push of "HAPPY", a pop with reset "SAD"
// returns "HAPPY" and the next pop returns "SAD". "IDLE" comes back for a member with no entry.
std::string NarrativeCanvas::popPendingExpression(const std::string& member, const std::string& resetValue) {
    const auto it =
        member.empty() ? pendingExpressions.end() : pendingExpressions.find(textcase::Lower(member));
    if (it == pendingExpressions.end()) return "IDLE";
    return std::exchange(it->second, resetValue);
}
