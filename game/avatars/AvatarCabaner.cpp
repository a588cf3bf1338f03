/*
 * Puts a book character on the stage as a skeletal rig and controls its clothes, face and body
 * animation. InstancePrefab copies the character's template and can hand it to Init, which stores
 * the keys and calls RefreshSkin to merge body, dress and overlays into one skin. Body, steam and
 * face play on separate tracks, so one can change while the others run. The current dress and
 * expression are kept as state: SetDress only records its choice for the next refresh, while
 * expressions play at once. The keys must be set before the rig is prepared, because the texture
 * path is built from them.
 */
#include "game/avatars/AvatarCabaner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/avatars/SkeletonTextureOptimizer.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextCase.h"
#include "skeleton/SkeletonAnimation.h"

static const engine::ComponentRegistration<AvatarCabaner> registration("AvatarCabaner");

namespace {

constexpr int kBodyTrack = 0;
constexpr int kSteamTrack = 1;
constexpr int kFaceTrack = 2;

}  // namespace

void AvatarCabaner::Describe(engine::ComponentType<AvatarCabaner>& type) {
    type.Field("key", &AvatarCabaner::key)
        .Field("bookKey", &AvatarCabaner::bookKey)
        .Field("skeletonAnimation", &AvatarCabaner::skeletonAnimation)
        .Field("expressionsSpeed", &AvatarCabaner::expressionsSpeed)
        .Field("steamRoot", &AvatarCabaner::steamRoot)
        .Field("multipleTextureSet", &AvatarCabaner::multipleTextureSet)
        .Field("textureExtraPath", &AvatarCabaner::textureExtraPath)
        .Field("IsInCutscene", &AvatarCabaner::IsInCutscene)
        .Field("autoIdleExpression", &AvatarCabaner::autoIdleExpression)
        .Field("autoIdleExpressionLines", &AvatarCabaner::autoIdleExpressionLines)
        .Field("overrideRenderOrder", &AvatarCabaner::overrideRenderOrder);
}

// Returns null when the template is missing or holds no avatar. Spaces are dropped from the key,
// so "Ana Maria" loads Avatar_AnaMaria. For "player" only the file name gets a capital; Init still
// receives "player". Without initialize, the keys stay as the template set them and no refresh
// happens here.
AvatarCabaner* AvatarCabaner::InstancePrefab(std::string_view bookKey, std::string_view keyCode,
                                             engine::GameObject* parent, bool initialize) {
    std::string cast(keyCode);
    std::erase(cast, ' ');
    const std::string file = cast == "player" ? "Player" : cast;
    const auto source = ResourcesEx::Load<engine::Template>("Books/BooksData/" + std::string(bookKey) +
                                                            "/Avatars/Avatar_" + file);
    if (!source) return nullptr;
    engine::GameObject* object = engine::Instantiate(*source, parent);
    AvatarCabaner* avatar = object->GetComponent<AvatarCabaner>();
    if (!avatar) {
        engine::Destroy(object);  // a template without an avatar would only litter the stage
        return nullptr;
    }
    if (initialize) avatar->Init(bookKey, cast);
    return avatar;
}

AvatarCabaner* AvatarCabaner::InstancePrefab(std::string_view bookKey, std::string_view keyCode,
                                             engine::GameObject& root) {
    return InstancePrefab(bookKey, keyCode, &root, true);
}

std::string AvatarCabaner::GetTexturesPath(std::string_view bookKey, std::string_view keyCode) {
    return "Books/BooksData/" + std::string(bookKey) + "/Avatars/Rigset/" + std::string(keyCode) + "/SP";
}

void AvatarCabaner::Awake() {
    if (steamRoot) steamRoot->SetActive(false);
    // NONE means that no face has been played yet; Start and RefreshSkin test for it before
    // falling back to IDLE.
    playingAnim = AvatarExpresion::NONE;
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<skeleton::SkeletonAnimation>(true);
}

void AvatarCabaner::Start() {
    PrepareSkeleton();
    // A face chosen before Start is kept.
    if (playingAnim == AvatarExpresion::NONE) SetExpression(AvatarExpresion::IDLE);
    if (IsInCutscene) RefreshSkin(true);
}

// May run more than once, from Start and from RefreshSkin; the component check keeps a second
// optimizer from being added.
void AvatarCabaner::PrepareSkeleton() {
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    if (!rig) return;
    rig->Initialize(false);
    if (multipleTextureSet && !Owner().GetComponent<SkeletonTextureOptimizer>()) AddTextureOptimizer();
}

// Needs a rig, which PrepareSkeleton has checked. An extra path becomes a subfolder, so "x" gives
// a path ending in "/SP/x".
void AvatarCabaner::AddTextureOptimizer() {
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    std::string path = GetTexturesPath(bookKey, key);
    if (!textureExtraPath.empty()) path += "/" + textureExtraPath;
    rig->loadPages = false;  // the pager loads only the pages this look draws
    Owner().AddComponent<SkeletonTextureOptimizer>()->Init(rig, path);
}

void AvatarCabaner::SetDress(AvatarDress dress) {
    playingDress = dress;
}

// Builds the name from the lowercased expression, so ANGRY gives "Expresiones/angry_EX".
// CTS_FLIRTY is the exception, with a capital prefix and no suffix.
std::string AvatarCabaner::ExpressionAnimation(AvatarExpresion expression) {
    if (expression == AvatarExpresion::CTS_FLIRTY) return "Expresiones/CTS_flirty";
    return "Expresiones/" + textcase::Lower(NameOf(expression)) + "_EX";
}

bool AvatarCabaner::SetExpression(AvatarExpresion expression) {
    return PlayExpression(expression, kFaceTrack, 0, skeleton::MixBlend::Replace);
}

// False means there is no animation state or the animation could not be set. Any face but IDLE
// restarts the countdown to idle, even when that face is already playing, because this happens
// before the early returns.
bool AvatarCabaner::PlayExpression(AvatarExpresion expression, int track, float mixDuration,
                                   skeleton::MixBlend blend) {
    if (expression != AvatarExpresion::IDLE) autoIdleExpressionDelay = autoIdleExpressionLines;
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    if (!rig || !rig->GetAnimationState()) return false;
    if (expression == playingAnim) return true;
    const auto entry = rig->SetAnimation(track, ExpressionAnimation(expression), true);
    if (!entry) return false;
    // The result has two levels: a failure, or a success that may still hold no entry. In the
    // latter case there is nothing to tune, and playingAnim keeps its old value.
    if (!entry.value()) return true;
    entry.value()->timeScale = expressionsSpeed;
    entry.value()->mixDuration = mixDuration;
    entry.value()->blend = blend;
    playingAnim = expression;
    return true;
}

// Case does not matter, and two extra names are accepted: "frown" plays ANGRY and "shocked" plays
// SURPRISED. Any other unknown name falls back to IDLE; only an empty one is refused.
bool AvatarCabaner::SetExpression(std::string_view expression) {
    if (expression.empty()) return false;
    const std::string upper = textcase::Upper(expression);
    AvatarExpresion chosen = AvatarExpresion::IDLE;
    if (const auto parsed = ParseAvatarExpresion(upper)) {
        chosen = *parsed;
    } else if (upper == "SHOCKED") {
        chosen = AvatarExpresion::SURPRISED;
    } else if (upper == "FROWN") {
        chosen = AvatarExpresion::ANGRY;
    }
    return SetExpression(chosen);
}

void AvatarCabaner::Init(std::string_view book, std::string_view cast) {
    key = cast;
    bookKey = book;
    RefreshSkin(true);
}

// The dress is set before the refresh, so the skin is built once, already with the right clothes.
void AvatarCabaner::InitWithDress(std::string_view book, std::string_view cast, AvatarDress dress) {
    bookKey = book;
    SetDress(dress);
    key = cast;
    RefreshSkin(true);
}

bool AvatarCabaner::PlayAnim(std::string_view name, float speed, bool loop) {
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    if (!rig || !rig->GetAnimationState()) return true;
    // Face and steam are emptied at once, with no mix time, so they do not play over the new body
    // animation.
    rig->GetAnimationState()->SetEmptyAnimation(kFaceTrack, 0);
    rig->GetAnimationState()->SetEmptyAnimation(kSteamTrack, 0);
    const auto entry = rig->SetAnimation(kBodyTrack, name, loop);
    if (!entry || !entry.value()) return false;
    entry.value()->timeScale = speed;
    return true;
}

bool AvatarCabaner::PlayAnimNoMix(std::string_view name, float speed, bool loop) {
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    // With the tracks cleared first, there is no earlier body animation left to blend from.
    if (rig && rig->GetAnimationState()) rig->GetAnimationState()->ClearTracks();
    return PlayAnim(name, speed, loop);
}

// The rig must be loaded. Slots are reset after the skin is set, so that they take their
// attachments from the new skin.
void AvatarCabaner::ShowSkin(std::shared_ptr<const skeleton::Skin> skin) {
    skeleton::SkeletonAnimation& rig = *skeletonAnimation;
    rig.GetSkeleton()->SetSkin(std::move(skin));
    rig.GetSkeleton()->SetSlotsToSetupPose();
    rig.UpdateSkeleton(0);  // the new look shows in this frame
}

// Builds the whole look again from the dress and the overlays. A rig that is not ready gets one
// more try at loading, and if that fails the owning object is destroyed. Without resetAnimation
// the body animation is not restarted.
void AvatarCabaner::RefreshSkin(bool resetAnimation) {
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    if (!rig) return;
    if (!rig->IsValid()) {
        PrepareSkeleton();
        if (!rig->IsValid()) {
            engine::Destroy(&Owner());  // a rig that does not load would stand empty on the stage
            return;
        }
        if (playingAnim == AvatarExpresion::NONE) SetExpression(AvatarExpresion::IDLE);
    }
    const skeleton::SkeletonData& data = *rig->DataAsset()->data;
    // Merging into a fresh skin leaves the skins in the shared rig data untouched. PAINT gets no
    // body layer beneath it.
    auto look = std::make_shared<skeleton::Skin>("fullSkin");
    if (playingDress != AvatarDress::PAINT) {
        const skeleton::Skin* body = data.FindSkin("normal");
        if (!body) body = data.FindSkin("body");
        if (body) look->AddSkin(*body);
    }
    // A missing dress falls back in steps. FINALE and DAYWEAR try partywear and then swimwear; the
    // others try swimwear and then partywear. If none exists, the look has no dress layer.
    const skeleton::Skin* dress = data.FindSkin(textcase::Lower(NameOf(playingDress)));
    if (!dress && (playingDress == AvatarDress::FINALE || playingDress == AvatarDress::DAYWEAR))
        dress = data.FindSkin("partywear");
    if (!dress) dress = data.FindSkin("swimwear");
    if (!dress) dress = data.FindSkin("partywear");
    if (dress) look->AddSkin(*dress);
    SceneSkinManager::ApplyOverlaysToSkin(key, *look, data);
    ShowSkin(std::move(look));
    if (resetAnimation) (void)rig->SetAnimation(kBodyTrack, "idle", true);
    if (playingDress == AvatarDress::STEAM || playingDress == AvatarDress::NUDE)
        (void)rig->SetAnimation(kSteamTrack, "steam", true);
    SetExpression(playingAnim);
}

void AvatarCabaner::SetRenderOrder(int order) {
    auto* rig = GetComponentInChildren<skeleton::SkeletonAnimation>(true);
    // A positive override wins: with an override of 5 and an order of 2 the rig gets 5, and with
    // an override of 0 it gets 2.
    if (rig) rig->SetSortingOrder(overrideRenderOrder > 0 ? overrideRenderOrder : order);
}

// Returns the face to idle after a number of spoken lines. With autoIdleExpressionLines at 3, the
// count goes 2, 1, 0 and the third line brings IDLE. Narrator lines do not count.
void AvatarCabaner::OnLineUpdate(bool, bool isNarrator) {
    if (isNarrator || !autoIdleExpression || autoIdleExpressionDelay <= 0) return;
    --autoIdleExpressionDelay;
    if (autoIdleExpressionDelay == 0 && playingAnim != AvatarExpresion::IDLE)
        SetExpression(AvatarExpresion::IDLE);
}

void AvatarCabaner::PrepareSnapshot(AvatarDress dress, std::string_view expression) {
    // The name must match as written here, without the uppercasing and extra names of
    // SetExpression; an unknown one gives IDLE.
    const AvatarExpresion face = ParseAvatarExpresion(expression).value_or(AvatarExpresion::IDLE);
    playingDress = dress;
    RefreshSkin(true);
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    if (!rig || !rig->IsValid()) return;
    rig->GetSkeleton()->time = 3;
    // Removes the idle loop that RefreshSkin has just started, so the snapshot pose does not blend
    // with it.
    rig->GetAnimationState()->ClearTrack(kBodyTrack);
    PlayAnim("snapshot", 1, false);
    // Must follow PlayAnim, which empties the face track. It goes straight to the rig because
    // PlayExpression would skip a face equal to playingAnim.
    const auto entry = rig->SetAnimation(kFaceTrack, ExpressionAnimation(face), false);
    if (entry && entry.value()) entry.value()->timeScale = 0;  // the face held still
    rig->GetSkeleton()->SetSlotsToSetupPose();
    rig->UpdateSkeleton(1);
}

void AvatarCabaner::PrepareSnapshot(AvatarDress dress, std::string_view expression,
                                    std::string_view overlay) {
    SceneSkinManager::Reset();
    // The overlay has to be in place before the other overload runs, since its refresh merges the
    // overlays stored for this key.
    SceneSkinManager::SetOverlay(key, "overlay", overlay);
    PrepareSnapshot(dress, expression);
}
