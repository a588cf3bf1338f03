#pragma once
// SafeAreaPadding: keeps a full-screen panel inside the screen's safe area (the part that
// no notch, rounded corner or system bar covers) by setting the panel's anchors to the
// safe area's fractions of the screen. It refreshes at the end of every frame in which
// its object is switched on, and whenever a fixed step sees another safe area (a rotation,
// system bars coming or going). A bottom inset above 50 pixels (a home-indicator bar) is
// widened by a quarter, which moves the panel up while its height stays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/device/Screen.h"

class SafeAreaPadding : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;  // its own object
    engine::device::SafeArea safeArea;      // the one last applied

    // Stores the safe area and fits the panel to it. Anchors that would come out negative
    // (or undefined, on a screen without a size) leave the panel as it was.
    void Refresh(engine::device::SafeArea area);

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
};
