/*
 * Plays quest progress steps one after another as toasts, from a queue in static members shared by
 * all instances. Show appends an entry, and CheckNextQuest turns the first one into a toast unless
 * one is already up. Init copies the entry into the toast; clip events then start ProgressBar and,
 * at the end, QuestEnd, which calls CheckNextQuest again. A finished entry leaves the queue only
 * in QuestEnd, so the chain depends on the closing clip being played.
 */
#include "game/rewards/PopUpQuest.h"

#include <algorithm>

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/helpers/Util.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/Analytics.h"
#include "game/online/AppsFlyerWrapper.h"
#include "game/rewards/QuestIcon.h"

static const engine::ComponentRegistration<PopUpQuest> registration("PopUpQuest");

namespace {

// The three go together: a stale currentPopup alone would make CheckNextQuest return at once, and
// a stale entry would be shown first.
const engine::TestReset reset{[] {
    PopUpQuest::questsLeft.clear();
    PopUpQuest::currentQuest = nullptr;
    PopUpQuest::currentPopup = nullptr;
}};

std::string Count(int value) {
    return Core::Util::NumberToString(value, false);
}

}  // namespace

void PopUpQuest::Describe(engine::ComponentType<PopUpQuest>& type) {
    type.Inherit<Popup>()
        .Field("title", &PopUpQuest::title)
        .Field("progressText", &PopUpQuest::progressText)
        .Field("icon", &PopUpQuest::icon)
        .Field("progressBar", &PopUpQuest::progressBar)
        .Field("progressAnimDuration", &PopUpQuest::progressAnimDuration)
        .Field("completedColors", &PopUpQuest::completedColors)
        .Field("fillGradient", &PopUpQuest::fillGradient)
        .Field("oneStepRectText", &PopUpQuest::oneStepRectText)
        .Field("completedIcon", &PopUpQuest::completedIcon)
        .Method("AnimateProgressBar", &PopUpQuest::AnimateProgressBar)
        .Method("QuestEnd", &PopUpQuest::QuestEnd);
}

void PopUpQuest::Show(int from, int to, const Quest::QuestStatusInfo& info) {
    questsLeft.push_back(std::make_shared<PopupData>(PopupData{info, from, to}));
    CheckNextQuest();
}

void PopUpQuest::CheckNextQuest() {
    if (currentPopup || questsLeft.empty()) return;
    currentQuest = questsLeft.front();
    PopupManager* manager = PopupManager::Instance();
    Popup* created = manager ? PopupManager::CreatePopupFromName(TemplateName, true) : nullptr;
    auto* toast = dynamic_cast<PopUpQuest*>(created);
    // Also the way out without a manager, so manager is not null below. The entry stays at the
    // front of the queue, and a popup of another class is destroyed so that it does not linger.
    if (!toast) {
        if (created) engine::Destroy(&created->Owner());
        return;
    }
    currentPopup = toast;
    if (manager->overlayTransform) toast->Owner().SetParent(manager->overlayTransform.Get());
    manager->ShowCallback(toast);
    toast->Init();
}

void PopUpQuest::Init() {
    if (!currentQuest) return;
    // The toast works on its own copy, so the running bar does not depend on currentQuest, which
    // the next toast overwrites.
    data = *currentQuest;
    const Quest::QuestStatusInfo& status = data.questStatus;
    if (icon) {
        if (auto picture = QuestIcon(status)) icon->picture = std::move(picture);
    }
    SetText(title, status.GetTitle());
    SetText(progressText, Count(data.fromVal) + " / " + Count(status.require));
    if (progressBar) {
        progressBar->maxValue = static_cast<float>(status.require);
        progressBar->SetValueWithoutNotify(static_cast<float>(data.fromVal));
    }
    // A target of 1 or less hides the bar and gives the title the anchors, position and size of
    // oneStepRectText.
    if (status.require <= 1) {
        if (progressBar) progressBar->Owner().SetActive(false);
        if (title && oneStepRectText) {
            engine::RectTransform& to = title->Owner().Rect();
            const engine::RectTransform& from = oneStepRectText->Rect();
            to.anchorMin = from.anchorMin;
            to.anchorMax = from.anchorMax;
            to.anchoredPosition = from.anchoredPosition;
            to.sizeDelta = from.sizeDelta;
        }
    }
    anim = Owner().GetComponent<engine::Animation>();
    // Sent while the toast is filled, so cutting the animation short does not lose it. With a
    // target of 10, a step from 7 to 10 reports and one from 7 to 9 does not. The amount is that
    // of the first gems reward, or 0 without one.
    if (data.toVal >= status.require) {
        const auto gems =
            std::find_if(status.rewards.begin(), status.rewards.end(),
                         [](const GameItem& item) { return item.type() == GameItemType::gems; });
        Analytics::Send_QuestCompleted(gems == status.rewards.end() ? 0 : gems->quantity);
        AppsFlyerWrapper::Send_QuestCompleted(status.strCategory);
    }
}

void PopUpQuest::AnimateProgressBar() {
    StartRoutine(ProgressBar());
}

engine::Routine PopUpQuest::ProgressBar() {
    const int require = data.questStatus.require;
    const float half = progressAnimDuration * 0.5f;
    // With 0.6 s, a step from 2 to 6 stands at 3 after 0.15 s, and the text switches to the new
    // value once 0.3 s have passed.
    for (float t = 0; t < progressAnimDuration; t += engine::Time::DeltaTime()) {
        const float share =
            progressAnimDuration > 0 ? std::clamp(t / progressAnimDuration, 0.0f, 1.0f) : 1.0f;
        if (progressBar)
            progressBar->SetValueWithoutNotify(static_cast<float>(data.fromVal) +
                                               static_cast<float>(data.toVal - data.fromVal) * share);
        if (t > half) SetText(progressText, Count(data.toVal) + " / " + Count(require));
        co_await engine::EndOfFrame();
    }
    if (progressBar)
        progressBar->SetValueWithoutNotify(static_cast<float>(data.toVal));  // the last frame's share
    if (data.toVal < require) {
        co_await engine::WaitForSeconds(1);
    } else {
        if (completedIcon) completedIcon->SetActive(true);
        if (fillGradient && completedColors.size() >= 2) {
            fillGradient->SetColors(completedColors[0], completedColors[1]);
            fillGradient->PlayShine();
        }
        if (completedIcon) engine::tween::Scale(*completedIcon, 1.0f, 0.2f);
        if (icon) engine::tween::PunchScale(icon->Owner(), {0.2f, 0.2f, 0.2f}, 0.2f, 0, 0.1f);
        co_await engine::WaitForSeconds(1.5);
    }
    if (anim) anim->Play(OutClip);
}

// The order matters: currentPopup must be cleared and the entry erased before CheckNextQuest,
// which would otherwise return early or show the same entry again. The erase compares pointers, so
// another entry with equal values stays queued.
void PopUpQuest::QuestEnd() {
    currentPopup = nullptr;
    if (PopupManager* manager = PopupManager::Instance()) manager->HideCallback(nullptr);
    std::erase(questsLeft, currentQuest);
    CheckNextQuest();
    engine::Destroy(&Owner());
}
