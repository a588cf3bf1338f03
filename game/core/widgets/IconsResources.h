#pragma once
// IconsResources: a screen's table of item icons, set on its template and asked by item
// type. The lookup map is built from the list on the first question, in list order, so
// the last entry of a type wins. A scene's runner points at its table (Runner::getSprite).
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "game/core/widgets/StoreIcon.h"

class IconsResources : public engine::Component {
public:
    std::vector<StoreIcon> icons;
    std::optional<std::map<GameItemType, std::shared_ptr<engine::ui::Picture>>> _iconsDic;

    // None when the table has no icon of that type.
    std::shared_ptr<engine::ui::Picture> getSprite(GameItemType type);

    static void Describe(engine::ComponentType<IconsResources>& type);
};
