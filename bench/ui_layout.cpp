// Laying out a 200-row scroll view: a vertical group of rows under a size fitter, each row
// a horizontal group of an icon, a wrapped label and a price. With the labels' measures
// kept (a frame's rebuild), and with every text new (a list filled again).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/testing/TestEngine.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

// The object to rebuild and the labels whose texts change between rounds. Both are plain pointers
// into the object tree that Build makes, so nothing here frees them.
struct ScrollList {
    GameObject* content = nullptr;
    // One description label for each row, in row order. The price labels are left out, so their
    // texts stay the same in both benchmarks.
    std::vector<ui::Label*> texts;
};

ScrollList Build() {
    GameObject* layer = GameObject::Create("Screen");
    layer->AddComponent<ui::Canvas>();
    GameObject* view = GameObject::Create("List", layer);
    view->Rect().anchorMin = {0, 0};
    view->Rect().anchorMax = {1, 1};
    view->Rect().sizeDelta = {0, 0};
    view->AddComponent<ui::RectMask>();
    auto* scroll = view->AddComponent<ui::ScrollView>();
    ScrollList list;
    list.content = GameObject::Create("Content", view);
    auto& r = list.content->Rect();
    // The content spans the view's width and hangs from its top edge. Its height is left to the
    // size fitter below, and the pivot at the top makes it grow downwards.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 0};
    scroll->content = list.content;
    auto* column = list.content->AddComponent<ui::VerticalLayoutGroup>();
    column->controlChildWidth = column->controlChildHeight = column->forceExpandWidth = true;
    column->spacing = 12;
    column->padding = {24, 24, 24, 24};
    list.content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 200; ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i), list.content);
        row->AddComponent<ui::Image>()->cornerRadius = 12;
        auto* line = row->AddComponent<ui::HorizontalLayoutGroup>();
        line->controlChildWidth = line->controlChildHeight = true;
        line->spacing = 16;
        line->padding = {16, 16, 16, 16};
        GameObject* icon = GameObject::Create("Icon", row);
        icon->AddComponent<ui::Image>();
        auto* iconSize = icon->AddComponent<ui::LayoutElement>();
        iconSize->preferredWidth = iconSize->preferredHeight = 96;
        GameObject* text = GameObject::Create("Text", row);
        auto* label = text->AddComponent<ui::Label>();
        // The episode count runs from 1 to 7: row 13 gives 13 % 7 + 1 = 7. The text ends in
        // "chest", whose last letter the new-texts benchmark swaps.
        label->text = "Quest " + std::to_string(i) + ": <b>read</b> " + std::to_string(i % 7 + 1) +
                      " episodes of a <i>new</i> book this week to earn a chest";
        label->fontSize = 34;
        // Within the row, this element asks for the spare width, so the label takes what the icon
        // and price leave and wraps inside it.
        text->AddComponent<ui::LayoutElement>()->flexibleWidth = 1;
        list.texts.push_back(label);
        GameObject* price = GameObject::Create("Price", row);
        // Prices cycle from 10 to 90: row 8 shows 90 and row 9 shows 10 again.
        price->AddComponent<ui::Label>()->text = std::to_string(10 * (i % 9 + 1));
    }
    return list;
}

void BM_LayoutScrollView200Rows(benchmark::State& state) {
    testing::TestEngine engine;
    const ScrollList list = Build();
    // One frame runs before timing starts, so that first-frame work stays out of the measured
    // loop.
    engine.StepFrame();
    for (auto _ : state) ui::LayoutRebuilder::ForceRebuild(*list.content);
    state.counters["contentHeight"] = ui::LocalSize(*list.content).y;
}
BENCHMARK(BM_LayoutScrollView200Rows)->Unit(benchmark::kMicrosecond);

void BM_LayoutScrollView200RowsNewTexts(benchmark::State& state) {
    testing::TestEngine engine;
    const ScrollList list = Build();
    engine.StepFrame();
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Odd rounds end in "chess" and even ones in "chest". The built text ends in 't', so even
        // the first round makes a change, and each later round differs from the one before. The
        // length stays the same, and back() is valid because no row text is empty.
        for (ui::Label* label : list.texts) label->text.back() = (round % 2) ? 's' : 't';
        ui::LayoutRebuilder::ForceRebuild(*list.content);
    }
}
BENCHMARK(BM_LayoutScrollView200RowsNewTexts)->Unit(benchmark::kMillisecond);

}  // namespace
