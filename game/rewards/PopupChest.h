#pragma once
// PopupChest: the chapter chest. A book's chest is due every 20 episodes; "open" springs
// the chest open, reveals its prizes (the built-in "Data/EndDayPrizes", one prize list per
// chest) and, once the popup has closed, credits them ("REWARDENDOFDAY") and counts the
// chest as claimed. No chest is ever pending (HasPendingToClaim), so nothing opens it
// yet; the banner offers the goal popup instead.
//   {"list": [[{"key": "gems", "quantity": 15}], ...]}
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"
#include "game/core/ui/Popup.h"
#include "skeleton/SkeletonGraphicMultiObject.h"

class PopupChest : public Popup {
public:
    static constexpr int EpisodesPerChest = 20;
    static constexpr int NoSaveGoal = 9999;
    static constexpr std::string_view PrizesResource = "Data/EndDayPrizes";
    static constexpr double RevealDelay = 1;  // seconds from the opening to the prizes
    static constexpr float RevealOffset = 200;

    struct ListPrizes {
        std::vector<std::vector<GameItem>> list;  // one prize list per chest
    };

    // Template fields.
    engine::Ref<skeleton::SkeletonGraphicMultiObject> boxSkeleton;  // "open", then "open_idle"
    engine::Ref<engine::Animator> animator;                         // trigger "open"
    engine::Ref<engine::GameObject> Chest;

    bool isOpening = false;
    std::vector<GameItem> listPrizes;  // this chest's
    std::string bookKey;
    std::function<void()> onClose;

    static int GetNextGoal(const std::string& bookKey);  // the episode of the next chest
    // The episode the player is on; 0 for a book not started (episode 1 without a look).
    static int GetBookLastPlayedLevel(const std::string& bookKey);
    static bool HasPendingToClaim(const std::string& bookKey);
    static std::optional<ListPrizes> LoadPrizes();

    // The popup shown; none while no chest is due, without prizes, the popup layer or the
    // template.
    static PopupChest* Show(const std::string& bookKey, std::function<void()> onClose);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupChest>& type);

private:
    engine::Routine Open();
    // The popup has gone: credit the prizes and count the chest.
    static void Claim(const std::vector<GameItem>& prizes, const std::string& bookKey,
                      const std::function<void()>& onClose);
};

template <>
struct records::FieldTable<PopupChest::ListPrizes> {
    static constexpr auto fields = std::tuple{records::Field("list", &PopupChest::ListPrizes::list)};
};
