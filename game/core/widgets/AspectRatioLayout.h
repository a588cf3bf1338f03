#pragma once
// Layout variants by screen class: each widget compares App::getAspectRatio() with the
// class set on it and acts only on a screen of that class.
//   AspectRatioHide      switches the objects of hideList off (never back on), each time
//                        its object is switched on.
//   AspectRatioSelector  gives dst the anchored position and size of src (and its scale
//                        when includeScale), each time its object is switched on.
//   RectTransformUtil    puts src at (0, offsetY) in its parent's space once it first
//                        runs, and again after every frame's updates when runInUpdate.
// A missing object is passed over.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "game/core/widgets/AspectRatio.h"

class AspectRatioHide : public engine::Component {
public:
    AspectRatio aspectRatio = AspectRatio::iPad_34;
    std::vector<engine::Ref<engine::GameObject>> hideList;

    static void Describe(engine::ComponentType<AspectRatioHide>& type);

protected:
    void OnEnable() override;
};

class AspectRatioSelector : public engine::Component {
public:
    AspectRatio aspectRatio = AspectRatio::fullHD_916;
    engine::Ref<engine::GameObject> src;
    engine::Ref<engine::GameObject> dst;
    bool includeScale = false;

    static void Describe(engine::ComponentType<AspectRatioSelector>& type);

protected:
    void OnEnable() override;
};

class RectTransformUtil : public engine::Component {
public:
    AspectRatio aspectRatio = AspectRatio::none;
    engine::Ref<engine::GameObject> src;
    bool runInUpdate = false;
    float offsetY = -195;

    static void Describe(engine::ComponentType<RectTransformUtil>& type);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
};
