#pragma once
// What tweens and clips drive besides the rectangle every object carries.
//
// Opacity and colour belong to the UI widgets, so this layer reaches them through two
// small interfaces that a widget component implements beside Component:
//   class Image : public engine::Component, public engine::IColorTarget {   // also Label
//       Color GetColor() const override { return color; }
//       void SetColor(const Color& c) override { color = c; }
//   };
//   class CanvasGroup : public engine::Component, public engine::IAlphaTarget {
//       float GetAlpha() const override { return alpha; }
//       void SetAlpha(float a) override { alpha = a; }
//   };
// A colour target is an alpha target too: its alpha is the colour's alpha. Clips find
// the target on an object with GetComponent<IAlphaTarget>() (or <IColorTarget>()).
//
// A rectangle's local position (in its parent's space, from the parent's pivot) is its
// anchoredPosition plus the offset of its anchor reference point. Only the UI layer
// resolves sizes, so it installs that offset; until it does, the offset is zero, which
// is exact for centred anchors inside a parent with a centred pivot.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

class IColorTarget : public IAlphaTarget {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;

    float GetAlpha() const override { return GetColor().a; }
    void SetAlpha(float alpha) override {
        Color c = GetColor();
        c.a = alpha;
        SetColor(c);
    }
};

using AnchorOffsetFunction = Vector2 (*)(const GameObject& object);
void SetAnchorOffsetFunction(AnchorOffsetFunction function);  // nullptr: zero again
Vector2 AnchorOffset(const GameObject& object);
// The rectangle's local position, read and written through its anchoredPosition.
Vector2 LocalPosition(const GameObject& object);
void SetLocalPosition(GameObject& object, const Vector2& local);

}  // namespace engine
