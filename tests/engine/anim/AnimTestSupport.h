#pragma once
// What the animation and tween tests share: components that take alpha or colour the
// way the UI widgets will, and an engine on the fixtures beside these tests.
#include <functional>
#include <string>
#include <vector>

#include "../support/TestComponents.h"
#include "engine/core/Component.h"
#include "engine/tween/Targets.h"

namespace enginetest {

// Takes alpha like a canvas group.
class Veil : public engine::Component, public engine::IAlphaTarget {
public:
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// Takes a colour like an image; its alpha is the colour's.
class Glow : public engine::Component, public engine::IColorTarget {
public:
    engine::Color color;
    engine::Color GetColor() const override { return color; }
    void SetColor(const engine::Color& c) override { color = c; }
};

class AnimFixture : public ::testing::Test {
protected:
    AnimFixture();
    engine::testing::TestEngine engine{MARIVANE_TEST_DIR "/anim/fixtures"};

    // What callbacks made by Note were called, in order.
    std::vector<std::string> calls;
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

}  // namespace enginetest
