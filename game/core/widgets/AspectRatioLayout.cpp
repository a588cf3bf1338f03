/*
 * Adjusts objects to the screen's class. The fields come from the template through Describe, and
 * each component asks for the class again whenever it acts, returning early on a mismatch. No
 * former value is saved, so nothing here undoes a change once the class no longer matches.
 */
#include "game/core/widgets/AspectRatioLayout.h"

#include "engine/templates/ComponentType.h"
#include "engine/tween/Targets.h"
#include "game/core/hub/App.h"

namespace {

const engine::ComponentRegistration<AspectRatioHide> hideRegistration("AspectRatioHide");
const engine::ComponentRegistration<AspectRatioSelector> selectorRegistration("AspectRatioSelector");
const engine::ComponentRegistration<RectTransformUtil> utilRegistration("RectTransformUtil");

}  // namespace

void AspectRatioHide::Describe(engine::ComponentType<AspectRatioHide>& type) {
    type.Field("aspectRatio", &AspectRatioHide::aspectRatio).Field("hideList", &AspectRatioHide::hideList);
}

void AspectRatioHide::OnEnable() {
    if (App::getAspectRatio() != aspectRatio) return;
    for (const auto& object : hideList) {
        if (object) object->SetActive(false);
    }
}

void AspectRatioSelector::Describe(engine::ComponentType<AspectRatioSelector>& type) {
    type.Field("aspectRatio", &AspectRatioSelector::aspectRatio)
        .Field("src", &AspectRatioSelector::src)
        .Field("dst", &AspectRatioSelector::dst)
        .Field("includeScale", &AspectRatioSelector::includeScale);
}

void AspectRatioSelector::OnEnable() {
    if (App::getAspectRatio() != aspectRatio || !src || !dst) return;
    // Copying the local position and then the anchored one leaves only the anchored one:
    // the second sets the same x and y again, and the layer has no depth.
    const engine::RectTransform& from = src->Rect();
    engine::RectTransform& to = dst->Rect();
    // Anchors and pivot are not copied, and both values are relative to them, so dst lands exactly
    // on src only when the two share parent, anchors and pivot.
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    if (includeScale) to.localScale = from.localScale;
}

void RectTransformUtil::Describe(engine::ComponentType<RectTransformUtil>& type) {
    type.Field("aspectRatio", &RectTransformUtil::aspectRatio)
        .Field("src", &RectTransformUtil::src)
        .Field("runInUpdate", &RectTransformUtil::runInUpdate)
        .Field("offsetY", &RectTransformUtil::offsetY);
}

void RectTransformUtil::Start() {
    Apply();
}

// Running after the frame's updates lets the fixed position win over a move made during them.
void RectTransformUtil::LateUpdate() {
    if (runInUpdate) Apply();
}

void RectTransformUtil::Apply() {
    // The default class none is no wildcard: it matches only screens without a class, such as 1920
    // by 1080 with a ratio of about 1.78.
    if (App::getAspectRatio() != aspectRatio || !src) return;
    engine::SetLocalPosition(*src, {0, offsetY});
}
