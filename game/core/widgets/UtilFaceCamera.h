#pragma once
// UtilFaceCamera: would turn its object to face a camera while staying upright. The UI is
// drawn flat, facing the viewer already, so there is nothing to turn: it keeps its field
// for the templates that carry it and does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Canvas.h"

class UtilFaceCamera : public engine::Component {
public:
    engine::Ref<engine::ui::Camera> lookCamera;

    static void Describe(engine::ComponentType<UtilFaceCamera>& type);
};
