// NarrativeCanvas: option sets. The buttons appear one after another; a premium option
// ("*" before its text) is priced by the next price letter and paid in gems before it is
// taken, once per option id in the episode; "*TRYOUTFIT*" before the text buys the item
// being tried on at its wardrobe price. After a choice the buttons play their exit
// animations and 1.25 s later the story goes on with the chosen option.
#include <algorithm>
#include <cstdio>

#include "dialogue/runtime/Runner.h"
#include "engine/core/GameObject.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/config/Config.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/lines/LineHeader.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/online/Analytics.h"
#include "game/online/AppsFlyerWrapper.h"

namespace {

constexpr double kChoiceSeconds = 1.25;                       // from the tap to the story going on
constexpr std::string_view kTryOutfitMarker = "*TRYOUTFIT*";  // the option buys the item tried on

// The reveal's step between two buttons.
double RevealStep(std::size_t optionCount) {
    // The first button does not wait, so 3 options take 2 x 0.15 = 0.3 s to appear and 4 take 3 x
    // 0.075 = 0.225 s.
    return optionCount <= 3 ? 0.15 : 0.075;
}

}  // namespace

void NarrativeCanvas::RegisterCommands_Options() {
    // The runner has to exist by now: the handlers are added to it directly.
    dialogue::Runner* runner = GetScriptRunner();
    runner->AddCommandHandler("optionGroup",
                              [this](const std::vector<std::string>& p) { Command_OptionGroup(p); });
    runner->AddCommandHandler("optionPrices",
                              [this](const std::vector<std::string>& p) { Command_OptionPrices(p); });
}

// Starts a new group and drops any letters left from the one before, so a script has to give
// optionPrices after optionGroup. Without a parameter the group name is empty.
void NarrativeCanvas::Command_OptionGroup(const std::vector<std::string>& parameters) {
    currentOptionGroup = parameters.empty() ? "" : parameters[0];
    currentOptionPrices.reset();
}

// Replaces the letters still waiting. An empty call leaves them as they are.
void NarrativeCanvas::Command_OptionPrices(const std::vector<std::string>& parameters) {
    if (!parameters.empty())
        currentOptionPrices = std::deque<std::string>(parameters.begin(), parameters.end());
}

// Group "g1" and option id 2 give "g1_2". Purchases are stored under this key, so changing its
// form would make bought options cost gems again.
std::string NarrativeCanvas::OptionId(int index) const {
    return currentOptionGroup + "_" + std::to_string(index);
}

void NarrativeCanvas::ShowOptionButtons(bool show) {
    for (const auto& button : optionsButtons) {
        if (button) button->Owner().SetActive(show);
    }
}

engine::Routine NarrativeCanvas::CR_DoRunOptions(std::vector<dialogue::Option> options,
                                                 std::vector<std::string> texts,
                                                 dialogue::OptionSelect onSelect) {
    const dialogue::Runner* runner = GetScriptRunner();
    const std::string node = runner ? runner->CurrentNodeName() : "";
    // Numbers the option sets met in a row within one node: 1 for the first, 2 for the next. It
    // runs before the replay check so that replayed sets count too, and the number goes into
    // ChoiceIdentifier and the analytics.
    if (lastNode == node) {
        ++group;
    } else {
        lastNode = node;
        group = 1;
    }
    if (currentGroup && currentGroup->continueItem) currentGroup->continueItem->SetActive(false);
    if (clickScreen) clickScreen->SetActive(false);
    ShowOptionButtons(false);
    // Autosave: a replay answers the recorded option sets itself.
    if (RuntimeProgress_IsPlayingOptions(options, onSelect)) {
        waitingForOptionSelection = false;
        co_return;
    }
    waitingForOptionSelection = true;
    if (testHooks.onOptions) testHooks.onOptions(texts);
    if (options.size() > 4 && groupPlayer) {
        groupPlayer->ShowText(false);
        groupPlayer->ShowThinkingBubble(false);
    }
    // Options beyond MAX_OPTIONS get no button. The texts run parallel to the options, one for
    // each.
    const std::size_t shown = std::min<std::size_t>(options.size(), MAX_OPTIONS);
    std::vector<std::string> optionIds(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        NarrativeOption* button = Core::Util::TryGetValue(optionsButtons, static_cast<int>(i)).Get();
        std::string text = texts[i];
        int price = 0;
        std::string letter;
        bool buysTryOn = false;
        optionIds[i] = OptionId(options[i].id);
        // Tested before the plain star, because this marker starts with one too and would
        // otherwise be priced by letter.
        if (text.starts_with(kTryOutfitMarker)) {
            text = std::string(Core::Util::Trim(std::string_view(text).substr(kTryOutfitMarker.size())));
            price = GetTryOutfitPrice();
            buysTryOn = true;
        } else if (text.starts_with('*')) {
            // A text that is just "*" keeps its star, so the button is not left blank.
            if (text.size() > 1) text.erase(0, 1);
            Game* game = App::Game();
            const bool bought = game && game->HasPurchasedOption(sharedParams, optionIds[i]);
            // With letters X and Y waiting and the first of two premium options bought, the first
            // costs 0 but still takes X, and the second is priced by Y.
            price = bought
                        ? 0
                        : Config::PremiumOptionPrice(currentOptionPrices.value_or(std::deque<std::string>{}));
            // A bought option still uses up its letter, so the letters stay with their options.
            if (currentOptionPrices && !currentOptionPrices->empty()) {
                letter = currentOptionPrices->front();
                currentOptionPrices->pop_front();
            }
        }
        // Comes after the letter is taken, so a missing button does not shift the prices of the
        // options behind it.
        if (!button) continue;
        button->Setup(price, letter, buysTryOn);
        // The button keeps the runner's callback and the option; CR_ClickSelectionOK reads both
        // back after the tap.
        button->SetupCallback(onSelect, options[i]);
        button->SetClickable([] {});  // taps during the reveal do nothing
        button->SetText(GetTextByGenre(ReplaceVars(text, false)));
        if (i > 0) co_await engine::WaitForSeconds(RevealStep(options.size()));
        button->Owner().SetActive(true);
    }
    // Taps are connected in a second pass, once the whole set is out, so a choice cannot start
    // while buttons are still appearing. A button hidden in the meantime stays unconnected.
    for (std::size_t i = 0; i < shown; ++i) {
        NarrativeOption* button = Core::Util::TryGetValue(optionsButtons, static_cast<int>(i)).Get();
        if (!button || !button->Owner().ActiveSelf()) continue;
        const int index = static_cast<int>(i);
        const std::string optionId = optionIds[i];
        button->SetClickable([this, index, optionId] { OnSelectionClick(index, optionId); });
    }
}

// Handles a tap on an option: a free one is taken at once, a priced one when the wallet confirms
// the gems. onTaken may be empty and runs in those two cases, not when the tap leads to nothing.
void NarrativeCanvas::OnSelectionClick(int index, const std::string& optionId,
                                       std::function<void()> onTaken) {
    if (Game* game = App::Game()) {
        switch (game->FTUE_Landmark()) {
            case 10:
                Analytics::Send_FTUE(FTUE_Steps::STEP_011_CHOOSE_ANSWER);
                break;
            case 13:
                Analytics::Send_FTUE(FTUE_Steps::STEP_014_CHOOSE_ANSWER2);
                break;
            case 15:
                Analytics::Send_FTUE(FTUE_Steps::STEP_016_CHOOSE_ANSWER3);
                break;
            default:
                break;
        }
    }
    AudioManager::Play("Ui_Tap_Narrative");
    NarrativeOption* button = Core::Util::TryGetValue(optionsButtons, index).Get();
    Game* game = App::Game();
    if (!button || !game) return;
    const int price = button->Price;
    const bool buysTryOn = button->IsPurchasingTryOutfit();
    // Without the book's prices the item is not given away: the option waits, as unpaid.
    if (buysTryOn && price <= 0 && !TryOutfitPrice()) return;
    // Covers options without a price and those already bought, which were set up with price 0.
    if (price <= 0) {
        AnalyticsChoiceSelection(index, 0);
        if (buysTryOn) ApplyTryOutfit(price);
        choiceRoutine = StartRoutine(CR_ClickSelectionOK(index));
        if (onTaken) onTaken();
        return;
    }
    // The wallet may call back after the store closes: by then this canvas may be gone.
    const engine::Ref<NarrativeCanvas> self = this;
    // A try-on is booked under its dress; without a dress name it falls back to the choice's own
    // identifier.
    const std::string tag =
        buysTryOn && !tryOutFitDress.empty() ? "NARRATIVE_" + tryOutFitDress : ChoiceIdentifier(index);
    game->TryConsumeGems(price, tag, [self, index, optionId, price, buysTryOn, onTaken] {
        if (!self) return;
        self->StartRoutine(self->CR_ClickSelectionGEMS(index));
        if (buysTryOn) {
            self->ApplyTryOutfit(price);
        } else if (Game* wallet = App::Game()) {
            // From here on HasPurchasedOption finds this id, so a later showing of the option sets
            // its price to 0. The try-on branch stores no option id.
            wallet->SetOptionPurchased(sharedParams, optionId);
            wallet->Save(false, true);
        }
        self->AnalyticsChoiceSelection(index, price);
        if (onTaken) onTaken();
    });
}

// Hands over to the same routine as a free choice and keeps it in choiceRoutine, where ResetStage
// can stop it.
engine::Routine NarrativeCanvas::CR_ClickSelectionGEMS(int index) {
    choiceRoutine = StartRoutine(CR_ClickSelectionOK(index));
    co_return;
}

engine::Routine NarrativeCanvas::CR_ClickSelectionOK(int index) {
    NarrativeOption* chosen = GetOption(index);
    if (!chosen) co_return;
    // The button taken now answers: the map's copy goes with the map, and once the map has
    // closed, GetOption gives an ordinary button holding an earlier set's callback.
    const dialogue::OptionSelect select = chosen->cb_selectOption;
    const int optionIndex = chosen->cb_optionString.id;
    // The choice is recorded and the exit animations start before the wait; the runner hears of it
    // after the wait.
    OnSelectedOption(index, chosen);
    co_await engine::WaitForSeconds(kChoiceSeconds);
    ShowOptionButtons(false);
    // Cleared before select, since the runner may answer with another option set, which raises the
    // flag again.
    waitingForOptionSelection = false;
    if (select) select(optionIndex);
}

void NarrativeCanvas::OnSelectedOption(int index, NarrativeOption* chosen) {
    RuntimeProgress_RecordChoice(chosen->cb_optionString, index, chosen->RawText);
    for (const auto& button : optionsButtons) {
        if (!button) continue;
        button->PlayExitAnim(button.Get() == chosen);
        button->DisableClickable();
        // From here on it is the chosen button alone: its PlayerTag is read like a line's header
        // and sets the player's face, "idle" when the tag names no expression.
        if (button.Get() != chosen || !groupPlayer) continue;
        const lines::TalkHeader tag = lines::ParseTalkHeader(button->PlayerTag);
        groupPlayer->ShowTalk(false);
        groupPlayer->SetCabanerExpression(tag.expression.empty() ? "idle" : tag.expression, tag.thinking);
    }
}

NarrativeOption* NarrativeCanvas::GetOption(int index) const {
    return Core::Util::TryGetValue(openVilla ? villaOptionsButtonsList : optionsButtons, index).Get();
}

// Book 1, volume 2, episode 3 and index 0 give "S01_V02_E03_CHOICE00001_" and then the group name;
// without a group, node "Start" in its second set adds "Start_group_2". The index counts from 0,
// the identifier from 1. With neither group nor node the result is empty.
std::string NarrativeCanvas::ChoiceIdentifier(int index) const {
    const NarrativeCanvasParams& p = sharedParams;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "S%02d_V%02d_E%02d_CHOICE%05d_", p.bookID, p.volumeIDSR2,
                  p.episodeInVol, index + 1);
    if (!currentOptionGroup.empty()) return prefix + currentOptionGroup;
    const dialogue::Runner* runner = GetScriptRunner();
    const std::string node = runner ? runner->CurrentNodeName() : "";
    if (node.empty()) return "";
    return prefix + node + "_group_" + std::to_string(group);
}

void NarrativeCanvas::AnalyticsChoiceSelection(int index, int price) {
    if (openVilla) return;
    const std::string id = ChoiceIdentifier(index);
    // Gems are reported just for a paid choice, the selection below for free ones too. Both need
    // an identifier, while Send_SelectChoice goes out without one.
    if (price > 0 && !id.empty()) AppsFlyerWrapper::Send_ChoiceGemsSpent(id, price);
    const dialogue::Runner* runner = GetScriptRunner();
    Analytics::Send_SelectChoice(runner ? runner->CurrentNodeName() : "", group, currentOptionGroup,
                                 index + 1, sharedParams.variant, price);
    if (!id.empty()) AppsFlyerWrapper::Send_ChoiceSelected(id);
}
