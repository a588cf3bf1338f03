#include "game/avatars/AvatarCabaner.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"
#include "game/core/content/internal/ContentLookup.h"

static const engine::ComponentRegistration<AvatarCabaner> registration("AvatarCabaner");

void AvatarCabaner::Describe(engine::ComponentType<AvatarCabaner>& type) {
    type.Field("key", &AvatarCabaner::key)
        .Field("bookKey", &AvatarCabaner::bookKey)
        .Field("autoIdleExpression", &AvatarCabaner::autoIdleExpression)
        .Field("autoIdleExpressionLines", &AvatarCabaner::autoIdleExpressionLines)
        .Field("overrideRenderOrder", &AvatarCabaner::overrideRenderOrder);
}

AvatarCabaner* AvatarCabaner::InstancePrefab(std::string_view bookKey, std::string_view keyCode,
                                             engine::GameObject* parent, bool initialize) {
    std::string cast(keyCode);
    std::erase(cast, ' ');
    const std::string file = cast == "player" ? "Player" : cast;
    const auto source =
        content::LoadTemplate("Books/BooksData/" + std::string(bookKey) + "/Avatars/Avatar_" + file);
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
}

bool AvatarCabaner::SetExpression(AvatarExpresion expression) {
    if (expression != AvatarExpresion::IDLE) autoIdleExpressionDelay = autoIdleExpressionLines;
    return false;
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

void AvatarCabaner::RefreshSkin(bool) {}

void AvatarCabaner::SetRenderOrder(int order) {
    ApplyRenderOrder(overrideRenderOrder > 0 ? overrideRenderOrder : order);
}

void AvatarCabaner::OnLineUpdate(bool, bool isNarrator) {
    if (isNarrator || !autoIdleExpression || autoIdleExpressionDelay <= 0) return;
    --autoIdleExpressionDelay;
    if (autoIdleExpressionDelay == 0 && playingAnim != AvatarExpresion::IDLE)
        SetExpression(AvatarExpresion::IDLE);
}
