#pragma once
// FTUE_HUBSelect: the tip step that points at the settings hub's button: the button is
// lifted above the backdrop with its tip and marker until the hub reports it opened
// ("HUB", "open").
#include "game/home/FTUE_Runner.h"

class FTUE_HUBSelect : public FTUE_Runner {
public:
    engine::Ref<engine::GameObject> FTUE_SelectDay;  // the marker
    engine::Ref<engine::GameObject> tutorialTipDay;
    engine::Ref<engine::GameObject> dayButton;

    bool OnStart() override;  // false
    bool OnEvent(const std::string& key, const std::string& value) override;

    static void Describe(engine::ComponentType<FTUE_HUBSelect>& type);

protected:
    void Start() override;
};
