#pragma once
// PopupsUI: the root of the popup layer (PopupManager.h). It owns the switch of the
// layer's camera: the layer is drawn and takes taps exactly while the backdrop is up or a
// toast-like popup shows in the overlay. The camera follows that state, looked at every
// frame before drawing, rather than the last show or hide signal, so a toast ending under
// an open popup cannot hide it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

class PopupsUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> goPopupCamera;  // template field

    void CameraOnScene(bool on);

    static void Describe(engine::ComponentType<PopupsUI>& type);

protected:
    void Awake() override;  // the camera starts off
    void LateUpdate() override;
};
