#pragma once
// Internal: the one walk of the UI tree that drawing and the pointer's hit test share, so
// that what is tapped is exactly what is drawn, in the same order. For each shown layer
// (Canvas::Layers), depth first in sibling order, it visits every active object with its
// resolved rectangle and the canvas groups' state, then that object's running graphics,
// then its children. A Canvas below that is a layer of its own is left to its own walk. A
// RectMask clips the object's children to its rectangle (turned with it), an AlphaMask to
// where its picture is not transparent.
//
// The visitor provides:
//   bool Enter(GameObject&, const GroupState&)   false skips the object and its subtree
//   void Visit(Graphic&, const ResolvedRect&, const GroupState&)
//   void Visit(const ParticleEmitter&, const ResolvedRect&, const GroupState&)
//   void PushMask(const ResolvedRect&, const Picture* mask)  /  void PopMask()
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/ui/AlphaMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui::detail {

template <class Visitor>
void WalkObject(GameObject& object, const ResolvedRect& rect, GroupState groups, Visitor& visitor,
                bool isLayer) {
    if (!object.ActiveInHierarchy()) return;
    bool masks = false;
    const Picture* maskPicture = nullptr;
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get());
            canvas && !isLayer && canvas->overrideSorting)
            return;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) groups = groups.With(*group);
        if (dynamic_cast<const RectMask*>(c.get())) masks = true;
        if (auto* mask = dynamic_cast<const AlphaMask*>(c.get())) {
            masks = true;
            maskPicture = mask->picture.get();
        }
    }
    if (!visitor.Enter(object, groups)) return;
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) visitor.Visit(*graphic, rect, groups);
        if (auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get()))
            visitor.Visit(*emitter, rect, groups);
    }
    if (masks) visitor.PushMask(rect, maskPicture);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = *object.Child(i);
        WalkObject(child, ResolveChild(rect, child.Rect()), groups, visitor, false);
    }
    if (masks) visitor.PopMask();
}

template <class Visitor>
void WalkLayer(Canvas& layer, Visitor& visitor) {
    GameObject& root = layer.Owner();
    const GroupState above = root.Parent() ? GroupState::Of(*root.Parent()) : GroupState{};
    WalkObject(root, Resolve(root), above, visitor, true);
}

template <class Visitor>
void WalkShownLayers(Visitor& visitor) {
    for (Canvas* layer : Canvas::Layers()) {
        if (layer->IsShown()) WalkLayer(*layer, visitor);
    }
}

}  // namespace engine::ui::detail
