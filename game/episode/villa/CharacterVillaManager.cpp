/*
 * Fills one portrait group and queues its pop-in. Initialize works on a copy that OpenVillaManager
 * has just created: it centres the group, builds the tween sequence, then walks through all four
 * prepared layouts. The layout made for the given number of portraits receives the pictures and is
 * shown, while the images of the others are switched off.
 */
#include "game/episode/villa/CharacterVillaManager.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"

static const engine::ComponentRegistration<CharacterVillaManager> registration("CharacterVillaManager");

void CharacterVillaManager::Describe(engine::ComponentType<CharacterVillaManager>& type) {
    type.Field("animationTime", &CharacterVillaManager::animationTime)
        .Field("animationDelay", &CharacterVillaManager::animationDelay)
        .Field("star", &CharacterVillaManager::star)
        .Field("onePortrait", &CharacterVillaManager::onePortrait)
        .Field("twoPortraits", &CharacterVillaManager::twoPortraits)
        .Field("threePortraits", &CharacterVillaManager::threePortraits)
        .Field("fourPortraits", &CharacterVillaManager::fourPortraits);
}

void CharacterVillaManager::Initialize(const Portraits& portraits, bool important) {
    engine::GameObject& group = Owner();
    group.Rect().anchoredPosition = {0, 0};
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.AppendInterval(animationDelay).Append(engine::tween::Scale(group, 1.0f, animationTime));
    // Appended steps run one after another, so with the default times the star starts at 0.1 +
    // 0.25 = 0.35 seconds.
    if (important && star) sequence.Append(engine::tween::Scale(*star, 1.0f, animationTime));

    const std::vector<engine::Ref<engine::ui::Image>>* slots[] = {&onePortrait, &twoPortraits,
                                                                  &threePortraits, &fourPortraits};
    for (std::size_t set = 0; set < std::size(slots); ++set) {
        // Three portraits match index 2, threePortraits; zero or five match no layout, so all of
        // them go off.
        const bool used = portraits.size() == set + 1;
        for (std::size_t i = 0; i < slots[set]->size(); ++i) {
            engine::ui::Image* image = (*slots[set])[i].Get();
            if (!image) continue;
            if (used && i < portraits.size()) image->picture = portraits[i];
            image->Owner().SetActive(used);
        }
    }
}
