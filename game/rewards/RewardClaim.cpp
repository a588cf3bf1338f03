/*
 * Plays a reward overlay as two routines, an arrival and a departure, and hands control back to
 * the caller through a callback. Show builds the object and fills in its data, Start launches
 * Reveal, and a tap or the time-out launches Claim. The isCreating and isClaiming flags let one
 * claim through, and only after the last item has been sent in. Claim runs the caller's callback
 * before it raises the static OnClose and removes the object.
 */
#include "game/rewards/RewardClaim.h"

#include <string>
#include <utility>

#include "engine/core/TestReset.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/ui/PopupManager.h"

namespace {

const engine::ComponentRegistration<RewardClaim> registration("RewardClaim");

engine::TestReset reset{[] {
    RewardClaim::OnClose.Clear();
    RewardClaim::Showed = false;
}};

}  // namespace

void RewardClaim::Describe(engine::ComponentType<RewardClaim>& type) {
    type.Field("background", &RewardClaim::background)
        .Field("itemsRoot", &RewardClaim::itemsRoot)
        .Field("itemTemplate", &RewardClaim::itemTemplate)
        .Field("easeIn", &RewardClaim::easeIn)
        .Field("easeInTime", &RewardClaim::easeInTime)
        .Field("easeOut", &RewardClaim::easeOut)
        .Field("easeOutTime", &RewardClaim::easeOutTime)
        .Method("OnClick", &RewardClaim::OnClick);
}

RewardClaim* RewardClaim::Show(std::vector<GameItem> _itemsData, std::function<void()> _onClose,
                               float timeout, bool backgroundEnabled, float _yOffset) {
    const auto source = engine::Resources::Load<engine::Template>(TemplatePath);
    PopupManager* manager = PopupManager::Instance();
    if (!source || !manager || !manager->overlayTransform) {
        engine::log::Warning("reward overlay not shown: its template or the popup layer is missing");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*source, manager->overlayTransform.Get());
    auto* claim = object ? object->GetComponent<RewardClaim>() : nullptr;
    // A template that lacks the component is taken away again; as with a missing template,
    // _onClose is dropped without running.
    if (!claim) {
        engine::Destroy(object);
        return nullptr;
    }
    object->SetName(std::string(runtimeName));
    // Reveal, launched by Start, reads itemsData, yOffset and timeout, so these must be filled
    // before Start runs.
    claim->itemsData = std::move(_itemsData);
    claim->onClose = std::move(_onClose);
    claim->timeout = timeout;
    claim->yOffset = _yOffset;
    if (claim->background) claim->background->SetEnabled(backgroundEnabled);
    return claim;
}

RewardClaim* RewardClaim::Find() {
    engine::GameObject* object = engine::GameObject::Find(runtimeName);
    return object ? object->GetComponent<RewardClaim>() : nullptr;
}

engine::Vector2 RewardClaim::Slot(std::size_t index, std::size_t count) {
    // Two items sit at x -150 and 150. Other counts follow the table, so the third of five lands
    // at {-200, 0}, and index 6 falls back to {0, 0}.
    if (count == 2) return {index == 0 ? -150.0f : 150.0f, 0};
    static constexpr engine::Vector2 slots[] = {{0, 0},    {200, 0},    {-200, 0},
                                                {0, -200}, {200, -200}, {-200, -200}};
    return index < std::size(slots) ? slots[index] : slots[0];
}

void RewardClaim::Start() {
    Showed = true;
    isClaiming = false;
    if (itemTemplate) itemTemplate->SetActive(false);
    if (background) background->color = engine::Color{0, 0, 0, 0};
    StartRoutine(Reveal());
}

void RewardClaim::OnDestroy() {
    OnClose.Clear();
}

void RewardClaim::OnClick() {
    StartRoutine(Claim());
}

engine::Routine RewardClaim::Reveal() {
    itemInstances.clear();
    if (background) engine::tween::Fade(*background, BackdropAlpha, 0.5f);
    // Claim returns at once while this is set, so a tap cannot begin the departure while items are
    // still being created.
    isCreating = true;
    // Without a template or a root the loop ends at once; the overlay then has no items but can
    // still be claimed.
    for (std::size_t i = 0; i < itemsData.size() && itemTemplate && itemsRoot; ++i) {
        engine::GameObject* root = engine::Instantiate(*itemTemplate, itemsRoot.Get());
        root->SetName("Item #" + std::to_string(i));
        ItemRootInstance instance{root, root->GetComponentInChildren<engine::Animator>(true),
                                  root->GetComponentInChildren<engine::ParticleEmitter>(true),
                                  root->GetComponentInChildren<ItemPrefab>(true)};
        if (instance.item) instance.item->Setup(itemsData[i].type(), itemsData[i].quantity);
        itemInstances.push_back(instance);
        root->SetActive(true);
        engine::SetLocalPosition(*root, {0, 0});
        engine::Vector2 slot = Slot(i, itemsData.size());
        slot.y += yOffset;
        engine::tween::MoveLocal(*root, slot, easeInTime).SetEase(easeIn);
        AudioManager::Play("Open_Gift_Reward");
        co_await engine::WaitForSecondsRealtime(ItemInterval);
    }
    isCreating = false;
    // With a timeout of 0 the overlay waits for a tap. If a tap came first, the Claim started here
    // finds isClaiming set and ends.
    if (timeout > 0) {
        co_await engine::WaitForSeconds(timeout);
        StartRoutine(Claim());
    }
}

engine::Routine RewardClaim::Claim() {
    if (isClaiming || isCreating) co_return;
    // Set before the first wait, so a second tap during the departure stops at the check above and
    // onClose runs once.
    isClaiming = true;
    for (const ItemRootInstance& instance : itemInstances) {
        if (instance.particles) instance.particles->Stop();
        if (instance.root) engine::tween::MoveLocal(*instance.root, {0, -900}, easeOutTime).SetEase(easeOut);
        co_await engine::WaitForSeconds(LeaveInterval);
    }
    // The fade ends 0.3 + 0.35 = 0.65 s from here, the same as CloseDelay, so the backdrop is
    // clear when the overlay closes.
    if (background) engine::tween::Fade(*background, 0, 0.35f).SetDelay(0.3f);
    ActionExtensions::SafeInvoke(onClose);  // the caller credits here, while the backdrop fades
    co_await engine::WaitForSeconds(CloseDelay);
    Showed = false;
    OnClose.Raise();
    OnClose.Clear();
    Invoke([this] { engine::Destroy(&Owner()); }, 0.01f);
}
