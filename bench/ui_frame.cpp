// One frame of a 500-element screen through the real UI: the tree walk that builds the
// draw list (layers, canvas groups, masks, culling, label layouts kept from frame to frame),
// then drawing it offscreen at canvas size; and the pointer's hit test on the same screen.
// The same screen with every other card tilted (half the elements turned) should cost at
// most half as much again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/draw/OffscreenRenderer.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Frame.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

GameObject* Place(GameObject* parent, const std::string& name, float x, float y, float width, float height) {
    auto* o = GameObject::Create(name, parent);
    auto& r = o->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
    r.anchoredPosition = {x, -y};
    r.sizeDelta = {width, height};
    return o;
}

ui::Image* Fill(GameObject* parent, const std::string& name, float x, float y, float w, float h, Color color,
                float radius = 0) {
    auto* image = Place(parent, name, x, y, w, h)->AddComponent<ui::Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

ui::Label* Text(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                std::string text, float size) {
    auto* label = Place(parent, name, x, y, w, h)->AddComponent<ui::Label>();
    label->text = std::move(text);
    label->fontSize = size;
    return label;
}

std::shared_ptr<ui::Picture> Icon() {
    draw::Image image{96, 96, {}};
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x)
            image.rgba.insert(image.rgba.end(), {std::uint8_t(x * 2), std::uint8_t(y * 2), 160, 255});
    }
    const auto file = std::filesystem::temp_directory_path() / "bench-ui-icon.png";
    draw::WriteImageFile(image, file);
    return ui::Picture::FromFile(file);
}

// 50 cards of 10 graphics each: panel, icon, title, rich body, badge and its text, button
// and its caption, divider, progress bar; in a masked area under a faded group.
void BuildScreen(bool tiltHalf = false) {
    GameObject* layer = GameObject::Create("Screen");
    layer->AddComponent<ui::Canvas>();
    GameObject* area = Place(layer, "Area", 0, 0, 1080, 1920);
    area->AddComponent<ui::RectMask>();
    area->AddComponent<ui::CanvasGroup>()->alpha = 0.95f;
    const auto icon = Icon();
    for (int i = 0; i < 50; ++i) {
        const float x = static_cast<float>(i % 5) * 216, y = static_cast<float>(i / 5) * 192;
        GameObject* card = Place(area, "Card" + std::to_string(i), x + 4, y + 4, 208, 184);
        card->AddComponent<ui::Image>()->color = Color::FromBytes(247, 243, 238);
        card->GetComponent<ui::Image>()->cornerRadius = 16;
        if (tiltHalf && i % 2 == 1) card->Rect().localRotation = 12;
        Fill(card, "Icon", 8, 8, 48, 48, {1, 1, 1, 1})->picture = icon;
        Text(card, "Title", 64, 8, 136, 24, "<b>Episode " + std::to_string(i + 1) + "</b>", 20);
        Text(card, "Body", 8, 60, 192, 60, "Ava <i>waits</i> at the <color=#E91E63>villa</color>: go?", 16);
        Fill(card, "Badge", 160, 34, 40, 20, Color::FromBytes(76, 175, 80), 10);
        Text(card, "BadgeText", 164, 36, 36, 18, "NEW", 12)->color = {1, 1, 1, 1};
        Fill(card, "Button", 8, 130, 120, 44, Color::FromBytes(233, 30, 99), 22);
        Text(card, "Caption", 20, 140, 100, 30, "Play", 20)->color = {1, 1, 1, 1};
        Fill(card, "Divider", 8, 124, 192, 2, Color::FromBytes(220, 214, 207));
        Fill(card, "Progress", 136, 146, 64, 12, Color::FromBytes(43, 45, 66))->fillAmount = 0.6f;
    }
}

void UiFrameWalk(benchmark::State& state, bool tiltHalf) {
    testing::TestEngine engine;
    BuildScreen(tiltHalf);
    engine.StepFrame();
    draw::DrawList list;
    for (auto _ : state) {
        ui::BuildFrame(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}

void BM_UiFrameWalk(benchmark::State& state) {
    UiFrameWalk(state, false);
}
void BM_UiFrameWalkHalfTurned(benchmark::State& state) {
    UiFrameWalk(state, true);
}
BENCHMARK(BM_UiFrameWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameWalkHalfTurned)->Unit(benchmark::kMicrosecond);

void UiFrameOffscreen(benchmark::State& state, bool tiltHalf) {
    testing::TestEngine engine;
    ui::Display::SetRenderer(draw::OffscreenRenderer::Create(ui::Display::Resources()));
    BuildScreen(tiltHalf);
    engine.StepFrame();  // the first frame makes the textures
    for (auto _ : state) ui::detail::RunRenderStep();
    state.counters["commands"] = static_cast<double>(ui::Display::LastFrame().Commands().size());
}

void BM_UiFrameOffscreen(benchmark::State& state) {
    UiFrameOffscreen(state, false);
}
void BM_UiFrameOffscreenHalfTurned(benchmark::State& state) {
    UiFrameOffscreen(state, true);
}
BENCHMARK(BM_UiFrameOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiFrameOffscreenHalfTurned)->Unit(benchmark::kMillisecond);

void BM_UiHitTest(benchmark::State& state) {
    testing::TestEngine engine;
    BuildScreen();
    engine.StepFrame();
    for (auto _ : state) benchmark::DoNotOptimize(ui::EventSystem::HitTest({540, 1000}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
