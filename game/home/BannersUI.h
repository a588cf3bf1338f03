#pragma once
// BannersUI: one banner of the home screen's strip: its picture and what a tap does,
// by its anchor: none opens its link, "season_<n>" the preview of book "marivane_<n>",
// exactly "store" the footer's store tab; any other anchor does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "game/home/Banners.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class BannersUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Button> button;

    void Init(const Banners::Banner& banner);
    static void OpenSeason(const std::string& anchor);
    static void OpenStore(const std::string& anchor);

    static void Describe(engine::ComponentType<BannersUI>& type);
};
