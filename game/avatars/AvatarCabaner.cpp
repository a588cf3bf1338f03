#include "game/avatars/AvatarCabaner.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/content/ResourcesEx.h"

static const engine::ComponentRegistration<AvatarCabaner> registration("AvatarCabaner");

void AvatarCabaner::Describe(engine::ComponentType<AvatarCabaner>& type) {
    type.Field("key", &AvatarCabaner::key)
        .Field("bookKey", &AvatarCabaner::bookKey)
        .Field("autoIdleExpression", &AvatarCabaner::autoIdleExpression)
        .Field("autoIdleExpressionLines", &AvatarCabaner::autoIdleExpressionLines)
        .Field("overrideRenderOrder", &AvatarCabaner::overrideRenderOrder)
        .Field("look", &AvatarCabaner::look)
        .Field("pictures", &AvatarCabaner::pictures);
}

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

void AvatarCabaner::SetDress(AvatarDress dress) {
    playingDress = dress;
    Show(playingAnim == AvatarExpresion::NONE ? AvatarExpresion::IDLE : playingAnim);
}

bool AvatarCabaner::SetExpression(AvatarExpresion expression) {
    if (expression != AvatarExpresion::IDLE) autoIdleExpressionDelay = autoIdleExpressionLines;
    return Show(expression);
}

void AvatarCabaner::Init(std::string_view book, std::string_view cast) {
    key = cast;
    bookKey = book;
    RefreshSkin(true);
}

void AvatarCabaner::InitWithDress(std::string_view book, std::string_view cast, AvatarDress dress) {
    bookKey = book;
    SetDress(dress);
    key = cast;
    RefreshSkin(true);
}

bool AvatarCabaner::PlayAnim(std::string_view, float, bool) {
    return true;
}

bool AvatarCabaner::PlayAnimNoMix(std::string_view, float, bool) {
    return true;
}

void AvatarCabaner::RefreshSkin(bool resetAnimation) {
    const bool idle = resetAnimation || playingAnim == AvatarExpresion::NONE;
    Show(idle ? AvatarExpresion::IDLE : playingAnim);
}

void AvatarCabaner::SetRenderOrder(int order) {
    ApplyRenderOrder(overrideRenderOrder > 0 ? overrideRenderOrder : order);
}

void AvatarCabaner::ApplyRenderOrder(int order) {
    if (!look) return;
    auto* layer = look->Owner().GetOrAddComponent<engine::ui::Canvas>();
    layer->overrideSorting = true;
    layer->sortOrder = order;
}

void AvatarCabaner::OnLineUpdate(bool, bool isNarrator) {
    if (isNarrator || !autoIdleExpression || autoIdleExpressionDelay <= 0) return;
    --autoIdleExpressionDelay;
    if (autoIdleExpressionDelay == 0 && playingAnim != AvatarExpresion::IDLE)
        SetExpression(AvatarExpresion::IDLE);
}

std::shared_ptr<engine::ui::Picture> AvatarCabaner::PictureFor(AvatarExpresion expression) const {
    if (pictures.empty() || NameOf(expression).empty()) return nullptr;
    const std::string stem = pictures + "_" + std::string(NameOf(expression)) + "_";
    const AvatarDress dress = SceneSkinManager::GetSkinAsAvatarDress(key, playingDress);
    if (auto picture = ResourcesEx::LoadPicture(stem + std::string(NameOf(dress)))) return picture;
    return ResourcesEx::LoadPicture(stem + std::string(NameOf(AvatarDress::SWIMWEAR)));
}

bool AvatarCabaner::Show(AvatarExpresion expression) {
    if (!look) return false;
    auto picture = PictureFor(expression);
    if (!picture) return false;
    look->picture = std::move(picture);
    playingAnim = expression;
    return true;
}
