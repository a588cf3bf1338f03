// NarrativeDialogGroup: showing and hiding the panel's parts, its expression and bubbles.
// Placing members and their moves are in NarrativeDialogGroupCast.cpp.
#include "game/episode/stage/NarrativeDialogGroup.h"

#include <array>
#include <utility>

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<NarrativeDialogGroup> registration("NarrativeDialogGroup");

void NarrativeDialogGroup::Describe(engine::ComponentType<NarrativeDialogGroup>& type) {
    type.Field("textRoot", &NarrativeDialogGroup::textRoot)
        .Field("labelName", &NarrativeDialogGroup::labelName)
        .Field("root", &NarrativeDialogGroup::root)
        .Field("continueItem", &NarrativeDialogGroup::continueItem)
        .Field("text", &NarrativeDialogGroup::text)
        .Field("renderOrder", &NarrativeDialogGroup::renderOrder)
        .Field("avatarRoot", &NarrativeDialogGroup::avatarRoot)
        .Field("startPos", &NarrativeDialogGroup::startPos)
        .Field("talkBubble", &NarrativeDialogGroup::talkBubble)
        .Field("thinkBubble", &NarrativeDialogGroup::thinkBubble)
        .Field("nameGroup", &NarrativeDialogGroup::nameGroup)
        .Field("affinityRoot", &NarrativeDialogGroup::affinityRoot)
        .Field("affinityPlus1", &NarrativeDialogGroup::affinityPlus1)
        .Field("affinityPlus2", &NarrativeDialogGroup::affinityPlus2)
        .Field("affinityMinus1", &NarrativeDialogGroup::affinityMinus1)
        .Field("affinityMinus2", &NarrativeDialogGroup::affinityMinus2)
        .Field("particlesStars2", &NarrativeDialogGroup::particlesStars2)
        .Field("particlesRoot", &NarrativeDialogGroup::particlesRoot);
}

namespace {

// Words scripts use for expressions that have no animation of their own.
AvatarExpresion ExpressionSynonym(const std::string& upper) {
    // Words must be upper case, since the caller passes upper-cased text and the comparison is
    // exact. A sixth pair needs the array size raised too.
    static constexpr std::array<std::pair<std::string_view, AvatarExpresion>, 5> synonyms{{
        {"WORRIED", AvatarExpresion::EMBARRASSED},
        {"NEUTRAL", AvatarExpresion::IDLE},
        {"SHOCKED", AvatarExpresion::SURPRISED},
        {"FROWN", AvatarExpresion::ANGRY},
        {"LAUGHING", AvatarExpresion::HAPPY},
    }};
    for (const auto& [word, expression] : synonyms) {
        if (upper == word) return expression;
    }
    return AvatarExpresion::NONE;
}

}  // namespace

void NarrativeDialogGroup::ShowGroup(bool show) {
    if (root) root->SetActive(show);
}

void NarrativeDialogGroup::ShowText(bool show) {
    // Only showing touches root; hiding the text leaves the panel and its avatar on stage.
    if (show && root) root->SetActive(true);
    ShowTalk(show);
    if (textRoot) textRoot->SetActive(show);
}

void NarrativeDialogGroup::ShowTalk(bool show) {
    // Without a text area nothing happens here, so a thinking avatar keeps its pose too.
    if (!textRoot) return;
    textRoot->SetActive(show);
    if (!show && avatarInstance && avatarInstance->playingAnim == AvatarExpresion::THINKING)
        avatarInstance->SetExpression(AvatarExpresion::IDLE);
}

bool NarrativeDialogGroup::IsShowingThinkingBubble() const {
    // The state in the hierarchy counts, so a thought bubble inside a switched-off panel is not
    // showing.
    return talkBubble && thinkBubble && thinkBubble->ActiveInHierarchy();
}

void NarrativeDialogGroup::ShowThinkingBubble(bool thinking) {
    // With one bubble missing the other keeps its state; with both, exactly one is switched on.
    if (!talkBubble || !thinkBubble) return;
    thinkBubble->SetActive(thinking);
    talkBubble->SetActive(!thinking);
}

void NarrativeDialogGroup::BeforeTextWrite() {
    if (continueItem) continueItem->SetActive(false);
    if (root) root->SetActive(true);
    // Cleared before the talk is shown, so the previous line does not reappear.
    if (text) text->SetText("");
    ShowTalk(true);
    spawnTS = App::getTime();
}

void NarrativeDialogGroup::SetCabanerExpression(const std::string& expression, bool thinking) {
    if (expression.empty()) {
        // Must come before the bubbles switch, because it asks whether the thought bubble is still
        // up. Leaving a thought returns the avatar to IDLE; otherwise an empty expression keeps
        // the current one.
        if (IsShowingThinkingBubble() && !thinking && avatarInstance)
            avatarInstance->SetExpression(AvatarExpresion::IDLE);
        ShowThinkingBubble(thinking);
        return;
    }
    // A named expression needs an avatar; without one the bubbles stay as they are too.
    if (!avatarInstance) return;
    const std::string upper = textcase::Upper(expression);
    AvatarExpresion value;
    if (const auto parsed = ParseAvatarExpresion(upper)) {
        value = *parsed;
        // THINKING brings the thought bubble even when thinking is false.
        ShowThinkingBubble(thinking || value == AvatarExpresion::THINKING);
    } else {
        ShowThinkingBubble(thinking);
        // "Worried" arrives as WORRIED; if the parser does not know it, the table gives
        // EMBARRASSED. A word found in neither becomes NONE, which is still passed to the avatar.
        value = ExpressionSynonym(upper);
    }
    // The incoming member of a replacement takes the expression when it arrives.
    if (_replacingInCourse && _replacingNextExpression) _replacingNextExpression = std::string(NameOf(value));
    // Early in a replacement this is still the outgoing avatar, which takes the expression as
    // well.
    avatarInstance->SetExpression(value);
}

void NarrativeDialogGroup::SetDress(AvatarDress dress) {
    // Kept even without an avatar, so GetDress has an answer for an empty panel.
    avatarDress = dress;
    if (avatarInstance) avatarInstance->SetDress(dress);
}

std::string NarrativeDialogGroup::GetCabaner() const {
    // The incoming name is spelled as the caller gave it, while cabanerName is lower case;
    // IsCabaner compares them ignoring case.
    return _replacingInCourse ? *_replacingInCourse : cabanerName;
}

bool NarrativeDialogGroup::IsEmpty() const {
    return cabanerName.empty() && !_replacingInCourse;
}

bool NarrativeDialogGroup::IsCabaner(const std::string& name) const {
    const std::string shown = GetCabaner();
    // Empty names match nothing, not even each other.
    return !shown.empty() && !name.empty() && textcase::EqualIgnoringCase(shown, name);
}

AvatarDress NarrativeDialogGroup::GetDress() const {
    return avatarInstance ? avatarInstance->playingDress : avatarDress;
}

void NarrativeDialogGroup::OnLineUpdate(bool isMe, bool isNarrator) {
    if (avatarInstance) avatarInstance->OnLineUpdate(isMe, isNarrator);
}
