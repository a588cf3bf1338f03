#pragma once
// CharacterVillaManager: the portrait group over one place of the villa map: the cast
// members who are there (one to four portraits; none shown for more) and a star for an
// important option. It pops in after a short delay, the star after it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"

class CharacterVillaManager : public engine::Component {
public:
    using Portraits = std::vector<std::shared_ptr<engine::ui::Picture>>;  // none: a missing picture

    float animationTime = 0.25f;
    float animationDelay = 0.1f;
    engine::Ref<engine::GameObject> star;
    std::vector<engine::Ref<engine::ui::Image>> onePortrait;
    std::vector<engine::Ref<engine::ui::Image>> twoPortraits;
    std::vector<engine::Ref<engine::ui::Image>> threePortraits;
    std::vector<engine::Ref<engine::ui::Image>> fourPortraits;

    void Initialize(const Portraits& portraits, bool important);

    static void Describe(engine::ComponentType<CharacterVillaManager>& type);
};
