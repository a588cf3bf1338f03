#pragma once
// MobilePanel: the phone-style panel of three tabs, daily gifts ("daily"), quests ("quest")
// and the inbox ("inbox"). Each showing wires the tab buttons, grows the header bars open
// and selects the tab chosen last in this run (the inbox the first time). It lives in the
// book preview's inbox page, where the home runner creates it and keeps it (mobilePanel)
// for the daily row refresh.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Layout.h"
#include "game/core/launch/CoreEvent.h"
#include "game/rewards/MobileTab.h"

class MobilePanel : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "ui/MobilePanel";

    std::vector<engine::Ref<MobileTab>> tabs;  // in template order
    std::vector<engine::Ref<engine::ui::LayoutElement>> headers;
    engine::tween::Ease easeMode = engine::tween::Ease::OutQuad;
    static inline std::string static_lastTab;  // the run's last selected tab

    // A copy of the panel's template filling `parent`; none without the template.
    static MobilePanel* Create(engine::GameObject& parent);

    void OnTabClick(const std::string& key);
    bool DoSelection(const std::string& key);
    void CleanTab(const std::string& key);
    bool UpdateItem(const CoreEvent& event);  // "questProgress_daily"
    void UpdateTabItem(Quest::Group group, Quest::Category category);

    static void Describe(engine::ComponentType<MobilePanel>& type);

protected:
    void OnEnable() override;  // the panel is shown
};
