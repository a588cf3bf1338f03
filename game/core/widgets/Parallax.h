#pragma once
// Two parallax followers that move their own object after another one.
//   ScrollParallax  follows a scroll view's content vertically: each time the view reports
//                   a move, its anchored position becomes (0, y) with y running from
//                   minMaxPosition's first value to its second while the content's
//                   anchored y runs from 0 to minMaxContentPos's second value (clamped).
//   Parallax        follows root at every fixed step: its local position becomes offset
//                   plus root's displacement from `zero` times `scale`, per axis (x, y);
//                   z keeps its value. Without a root it stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector.h"
#include "engine/templates/Describe.h"
#include "engine/ui/ScrollView.h"

class ScrollParallax : public engine::Component {
public:
    engine::Ref<engine::ui::ScrollView> scrollRect;
    engine::Ref<engine::GameObject> contentToFollow;
    engine::Vector2 minMaxPosition;
    engine::Vector2 minMaxContentPos;        // the second value is the content's end position
    engine::Ref<engine::GameObject> myRect;  // its own object, from its start

    static void Describe(engine::ComponentType<ScrollParallax>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Follow();

    engine::Ref<engine::ui::ScrollView> subscribed_;
    engine::SubscriptionToken token_ = 0;
};

class Parallax : public engine::Component {
public:
    engine::Ref<engine::GameObject> root;
    engine::Vector3 zero;  // root's local position at rest
    engine::Vector2 scale;
    engine::Vector2 offset;
    engine::Vector3 pos;    // the local position set last
    engine::Vector3 delta;  // root's displacement seen last

    void SetRoot(engine::GameObject* followed) { root = followed; }

    static void Describe(engine::ComponentType<Parallax>& type);

protected:
    void FixedUpdate() override;
};
