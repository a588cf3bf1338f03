// NarrativeCanvas: the villa choice map. "openVilla TIME [TUTORIAL]" sends the next option
// set to the map instead of the buttons: each option gets a copy of its button on the map,
// and a tap on a place chooses it. A priced place is charged every time (no purchase is
// recorded); the map closes only once the choice is taken, so a refused payment leaves it
// to tap again. Choices on the map send no choice analytics.
#include <algorithm>

#include "dialogue/runtime/Runner.h"
#include "engine/core/GameObject.h"
#include "game/core/config/Config.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/helpers/Util.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/episode/villa/OpenVillaManager.h"

namespace {

constexpr double kVillaRevealStep = 0.15;  // between two options being made

}  // namespace

void NarrativeCanvas::RegisterCommands_Villa() {
    GetScriptRunner()->AddCommandHandler("openVilla",
                                         [this](const std::vector<std::string>& p) { Command_OpenVilla(p); });
}

void NarrativeCanvas::Command_OpenVilla(const std::vector<std::string>& parameters) {
    // A replay answers the recorded option set on the ordinary buttons.
    if (runtimePlayback) return;
    villaTutorial = parameters.size() > 1 ? parameters[1] : "false";
    villaTime = !parameters.empty() && parameters[0].find("night") != std::string::npos ? "night" : "day";
    openVilla = true;
}

engine::Routine NarrativeCanvas::CR_DoRunVillaOptions(std::vector<dialogue::Option> options,
                                                      std::vector<std::string> texts,
                                                      dialogue::OptionSelect onSelect) {
    TransitionFX::Start(0);
    if (currentGroup && currentGroup->continueItem) currentGroup->continueItem->SetActive(false);
    if (clickScreen) clickScreen->SetActive(false);
    ShowOptionButtons(false);
    waitingForOptionSelection = true;
    for (const auto& copy : villaOptionsButtonsList) {
        if (copy) engine::Destroy(&copy->Owner());
    }
    villaOptionsButtonsList.clear();
    villaOptionsImportantList.clear();
    if (testHooks.onOptions) testHooks.onOptions(texts);
    NarrativeOption* first = Core::Util::TryGetValue(optionsButtons, 0).Get();
    engine::GameObject* copiesParent = first ? first->Owner().Parent() : nullptr;
    const std::size_t shown = std::min<std::size_t>(options.size(), MAX_OPTIONS);
    for (std::size_t i = 0; i < shown; ++i) {
        NarrativeOption* button = Core::Util::TryGetValue(optionsButtons, static_cast<int>(i)).Get();
        std::string text = texts[i];
        int price = 0;
        std::string letter;
        if (text.starts_with('*')) {
            text.erase(0, 1);
            price = Config::PremiumOptionPrice(currentOptionPrices.value_or(std::deque<std::string>{}));
            if (currentOptionPrices && !currentOptionPrices->empty()) {
                letter = currentOptionPrices->front();
                currentOptionPrices->pop_front();
            }
        }
        const bool important = text.starts_with('&');
        if (important) text.erase(0, 1);
        villaOptionsImportantList.push_back(important);
        if (!button) continue;
        button->Setup(price, letter, false);
        NarrativeOption* copy = engine::Instantiate(*button, copiesParent);
        copy->Setup(price, letter, false);
        const int index = static_cast<int>(i);
        copy->SetClickable([this, index] { OnSelectionVillaClick(index); });
        copy->SetText(GetTextByGenre(ReplaceVars(text, false)));
        copy->SetupCallback(onSelect, options[i]);
        villaOptionsButtonsList.emplace_back(copy);
        if (i > 0) co_await engine::WaitForSeconds(kVillaRevealStep);
    }
    const bool built = OpenVillaManager::Show(villaOptionsButtonsList, villaOptionsImportantList, villaTime,
                                              villaTutorial, [] { TransitionFX::Stop(); });
    if (built) co_return;
    TransitionFX::Stop();
    ShowVillaOptionsAsButtons();
}

void NarrativeCanvas::ShowVillaOptionsAsButtons() {
    openVilla = false;
    for (std::size_t i = 0; i < villaOptionsButtonsList.size(); ++i) {
        NarrativeOption* copy = villaOptionsButtonsList[i].Get();
        NarrativeOption* button = Core::Util::TryGetValue(optionsButtons, static_cast<int>(i)).Get();
        if (!copy || !button) continue;
        button->SetupCallback(copy->cb_selectOption, copy->cb_optionString);
        button->SetText(copy->RawText);
        const int index = static_cast<int>(i);
        button->SetClickable([this, index] { OnSelectionClick(index, ""); });
        button->Owner().SetActive(true);
        engine::Destroy(&copy->Owner());
    }
    villaOptionsButtonsList.clear();
}

void NarrativeCanvas::OnSelectionVillaClick(int index) {
    OpenVillaManager* map = OpenVillaManager::Find();
    if (!map || map->isClosed) return;
    const engine::Ref<OpenVillaManager> taken = map;
    OnSelectionClick(index, "", [this, taken, index] {
        if (taken) taken->Close(index);
        openVilla = false;
    });
}
