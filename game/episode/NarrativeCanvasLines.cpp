// NarrativeCanvas: one line on the stage. The header picks the panel (and brings a cast
// member into a speaker slot), the text is typed one character a frame, a tap during the
// typing shows it whole and a tap after it ends the line.
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/lines/LineHeader.h"
#include "game/episode/lines/LineText.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/online/Analytics.h"

namespace {

void ResetScale(const engine::Ref<NarrativeDialogGroup>& panel) {
    if (panel) panel->Owner().Rect().localScale = {1, 1, 1};
}

// The first-time funnel's step for a tap on a line, by the landmark reached.
void SendTapFunnel() {
    Game* game = App::Game();
    if (!game) return;
    const int landmark = game->FTUE_Landmark();
    if (landmark >= 1 && landmark <= 8) {
        for (int step = static_cast<int>(FTUE_Steps::STEP_003_INTRO);
             step <= static_cast<int>(FTUE_Steps::STEP_009_CREATION_END2); ++step)
            Analytics::Send_FTUE(static_cast<FTUE_Steps>(step));  // each only while below it
        return;
    }
    // Landmarks 10, 13 and 15 send nothing here: their steps go out with the tap on an option, in
    // OnSelectionClick.
    switch (landmark) {
        case 9:
            return Analytics::Send_FTUE(FTUE_Steps::STEP_010_CONTINUE_NARRATIVE);
        case 11:
            return Analytics::Send_FTUE(FTUE_Steps::STEP_012_EXPLANATION);
        case 12:
            return Analytics::Send_FTUE(FTUE_Steps::STEP_013_CONTINUE_NARRATIVE2);
        case 14:
            return Analytics::Send_FTUE(FTUE_Steps::STEP_015_CONTINUE_NARRATIVE3);
        default:
            return;
    }
}

}  // namespace

// Takes one line from typing to onComplete. The typing is a routine of its own, so this one just
// waits for waitingForLineContinue, which OnClickContinue clears once the continue item is up.
engine::Routine NarrativeCanvas::CR_RunLine(std::string text, dialogue::Completion onComplete) {
    waitingForLineContinue = true;
    OnLineUpdate(text);
    // Has to come after the flag is raised: the wait below then finds it down and ends without a
    // tap.
    if (debugAutoClick) waitingForLineContinue = false;
    co_await engine::WaitWhile([this] { return waitingForLineContinue; });
    co_await engine::EndOfFrame();
    // The tap that ended this line also set clickedContinue; left set, it would break off the next
    // line's typing at once.
    clickedContinue = false;
    onComplete();
}

void NarrativeCanvas::OnLineUpdate(const std::string& text) {
    typingRoutine = StartRoutine(CR_TextWritting(text));
}

// Routes the text to a panel, makes that panel the current one, then types into it. The routine
// sleeps on the way, so the stage may have changed by the time it types.
engine::Routine NarrativeCanvas::CR_TextWritting(std::string text) {
    engine::Time::SetTimeScale(debugFastMode ? 20 : 1);
    // Variables are filled in before routing, so a header may itself hold one.
    lines::RoutedLine routed = lines::RouteLine(ReplaceVars(text, false));
    NarrativeDialogGroup* panel = nullptr;
    bool isNew = false;
    if (routed.header) {
        ResetScale(groupPlayer);
        for (const auto& slot : groupCabaners) ResetScale(slot);
        const lines::TalkHeader& header = *routed.header;
        switch (routed.speaker) {
            case lines::Speaker::Player:
                panel = groupPlayer.Get();
                break;
            case lines::Speaker::SRText:
                panel = groupSRText.Get();
                break;
            case lines::Speaker::Narrator:
                panel = groupNarrator.Get();
                break;
            case lines::Speaker::Cabaner:
                // Stored before the slot is looked for: if the member turns out to be new, the pop
                // below takes the pending face, or IDLE when there is none.
                if (!header.expression.empty()) pushPendingExpression(header.key, header.expression);
                if (!GetCabanerInGroup(header.key) && currentGroup) {
                    co_await engine::EndOfFrame();
                    co_await engine::EndOfFrame();
                }
                panel = FindCabanerGroup(header.key, isNew);
                if (panel && panel != currentGroup.Get()) panel->ShowTalk(false);
                if (panel && isNew)
                    panel->SetCabanerExpression(popPendingExpression(header.key, "IDLE"), false);
                break;
        }
        if (panel) {
            panel->SetCabanerExpression(header.expression, header.thinking);
            if (panel->nameGroup) panel->nameGroup->SetActive(!header.noname);
        }
    }
    // With no panel, from a missing header or an empty reference, the narrator takes the line.
    PrepareDialogGroup(panel);
    CheckSwitchViewFocus();
    const bool delayed = delayText > 0.01f;
    if (delayed) {
        if (panel) panel->ShowTalk(false);
        co_await engine::WaitForSeconds(delayText);
    }
    delayText = 0;
    text = lines::RestoreColons(GetTextByGenre(routed.text));
    // Read again after the delay instead of using the panel chosen before it.
    NarrativeDialogGroup* current = currentGroup.Get();
    if (!current) co_return;
    current->BeforeTextWrite();
    if (clickScreen) clickScreen->SetActive(true);
    if (panel && isNew) panel->ShowTalk(false);
    const bool isNarrator = current == groupNarrator.Get();
    for (const auto& speaker : {groupPlayer, groupCabaners.size() > 0 ? groupCabaners[0] : nullptr,
                                groupCabaners.size() > 1 ? groupCabaners[1] : nullptr}) {
        if (speaker) speaker->OnLineUpdate(speaker.Get() == current, isNarrator);
    }
    current->ShowTalk(true);
    // Hiding the talk of a new or delayed speaker ended a thinking face: give it back.
    if (panel && (isNew || delayed) && routed.header)
        panel->SetCabanerExpression(routed.header->expression, routed.header->thinking);
    engine::ui::Label* label = current->text.Get();
    if (label) {
        label->SetText(text);
        // With 5 characters, one shows here and the loop raises the count from 2 to 5, one a
        // frame; a text of 0 or 1 characters skips the loop.
        label->visibleCharacters = 1;
        const int count = label->CharacterCount();
        for (int shown = 1; !debugFastMode && shown < count; ++shown) {
            label->visibleCharacters = shown + 1;
            // This tap is used up by showing the rest. The line still waits, because the continue
            // item is switched on after the loop.
            if (clickedContinue) {
                clickedContinue = false;
                break;
            }
            co_await engine::NextFrame();
        }
        label->visibleCharacters = -1;  // all of it
    }
    if (current->continueItem) current->continueItem->SetActive(true);
}

void NarrativeCanvas::OnClickContinue() {
    if (itemShopShowing) return;  // the line under the shop waits for the shop
    SendTapFunnel();
    if (!currentGroup) return;
    clickedContinue = true;
    // While the item is hidden, a tap just cuts the typing short; once it is active in the
    // hierarchy, the tap also frees CR_RunLine.
    if (currentGroup->continueItem && currentGroup->continueItem->ActiveInHierarchy())
        waitingForLineContinue = false;
}

// Returns whether the current panel changed. The other panels' text is hidden; the chosen one's is
// left alone.
bool NarrativeCanvas::PrepareDialogGroup(NarrativeDialogGroup* panel) {
    NarrativeDialogGroup* chosen = panel ? panel : groupNarrator.Get();
    const bool changed = currentGroup.Get() != chosen;
    currentGroup = chosen;
    for (const auto& other : {groupPlayer, groupNarrator, groupSRText}) {
        if (other && other.Get() != chosen) other->ShowText(false);
    }
    for (const auto& slot : groupCabaners) {
        if (slot && slot.Get() != chosen) slot->ShowText(false);
    }
    return changed;
}

void NarrativeCanvas::ResetStage() {
    // Stopped first, so that no routine of the old line or option set wakes later and changes what
    // is reset below.
    for (const engine::RoutineId routine : {lineRoutine, typingRoutine, optionsRoutine, choiceRoutine})
        StopRoutine(routine);
    ClearWaits();
    clickedContinue = false;
    itemShopShowing = false;
    delayText = 0;
    ShowOptionButtons(false);
    if (clickScreen) clickScreen->SetActive(false);
    if (currentGroup && currentGroup->continueItem) currentGroup->continueItem->SetActive(false);
}
