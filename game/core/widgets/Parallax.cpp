/*
 * Moves objects in proportion to another object's movement. ScrollParallax works by event: Start
 * subscribes to the view, each report runs Follow, and OnDestroy unsubscribes. Parallax polls its
 * root at every fixed step instead and needs no subscription.
 */
#include "game/core/widgets/Parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/ComponentType.h"
#include "engine/tween/Targets.h"

namespace {

const engine::ComponentRegistration<ScrollParallax> scrollRegistration("ScrollParallax");
const engine::ComponentRegistration<Parallax> registration("Parallax");

}  // namespace

void ScrollParallax::Describe(engine::ComponentType<ScrollParallax>& type) {
    type.Field("scrollRect", &ScrollParallax::scrollRect)
        .Field("contentToFollow", &ScrollParallax::contentToFollow)
        .Field("minMaxPosition", &ScrollParallax::minMaxPosition)
        .Field("minMaxContentPos", &ScrollParallax::minMaxContentPos);
}

void ScrollParallax::Start() {
    myRect = &Owner();
    if (!scrollRect) return;
    // Remembers the view actually subscribed to, so OnDestroy unsubscribes from that one even if
    // scrollRect has been changed since. The handler captures this and must not outlive the
    // component.
    subscribed_ = scrollRect;
    token_ = scrollRect->onValueChanged.Subscribe([this](engine::Vector2) { Follow(); });
}

void ScrollParallax::OnDestroy() {
    if (subscribed_) subscribed_->onValueChanged.Unsubscribe(token_);
}

void ScrollParallax::Follow() {
    if (!contentToFollow || !myRect) return;
    float t = contentToFollow->Rect().anchoredPosition.y / minMaxContentPos.y;
    // An end position of 0 gives 0/0 for content at rest: count that as the start.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
    // With minMaxPosition (0, 300) and an end position of 1000, content at y 500 gives t = 0.5 and
    // places the object at y 150.
    myRect->Rect().anchoredPosition = {0, minMaxPosition.x + (minMaxPosition.y - minMaxPosition.x) * t};
}

void Parallax::Describe(engine::ComponentType<Parallax>& type) {
    type.Field("root", &Parallax::root)
        .Field("zero", &Parallax::zero)
        .Field("scale", &Parallax::scale)
        .Field("offset", &Parallax::offset)
        .Field("pos", &Parallax::pos)
        .Field("delta", &Parallax::delta);
}

void Parallax::FixedUpdate() {
    if (!root) return;
    const engine::Vector2 at = engine::LocalPosition(*root);
    // Root's position is read as x and y only, so z counts as 0 here; delta.z is recorded but
    // moves nothing.
    delta = {at.x - zero.x, at.y - zero.y, -zero.z};
    pos.x = offset.x + delta.x * scale.x;
    pos.y = offset.y + delta.y * scale.y;
    engine::SetLocalPosition(Owner(), {pos.x, pos.y});
}
