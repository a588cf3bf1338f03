// Instantiating a template of 200 objects, each with a component whose fields
// (numbers, text, a reference inside the template) are copied and remapped.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"

namespace {

// Builds a template of 200 objects as JSON, parses it once, and times making copies of it. Each
// object carries this component, whose described fields give the copy numbers, text and a
// reference to deal with. One benchmark times the instantiation alone; the other times the full
// cycle of making, destroying and freeing a copy.
struct Item : engine::Component {
    int amount = 0;
    float weight = 0;
    std::string title;
    engine::Ref<engine::GameObject> neighbour;
    static void Describe(engine::ComponentType<Item>& type) {
        type.Field("amount", &Item::amount)
            .Field("weight", &Item::weight)
            .Field("title", &Item::title)
            .Field("neighbour", &Item::neighbour);
    }
};

std::string Numbered(const char* prefix, int n) {
    std::string name = prefix;
    name += std::to_string(n);
    return name;
}

nlohmann::ordered_json ItemComponent(int n, const std::string& neighbourPath) {
    // The type and field names must match those given to RegisterComponent and Describe. For n = 5
    // the fields are amount 5, weight 2.5 and title "item 5".
    return {{"type", "Item"},
            {"fields",
             {{"amount", n},
              {"weight", n * 0.5},
              {"title", Numbered("item ", n)},
              {"neighbour", {{"ref", neighbourPath}}}}}};
}

// A root, 10 groups of 1 + 18 objects and 9 more objects on the root: 200 in all.
std::string TemplateOf200Objects() {
    nlohmann::ordered_json root = {{"components", {ItemComponent(0, "")}},
                                   {"children", nlohmann::ordered_json::array()}};
    // Each group moves n on by 19, so G0 has 1, G1 has 20, and the extras have 191 to 199. A group
    // and its first child share a number, since n moves only after each child.
    int n = 1;
    for (int g = 0; g < 10; ++g, ++n) {
        const std::string group = Numbered("G", g);
        nlohmann::ordered_json node = {{"name", group},
                                       {"components", {ItemComponent(n, "")}},
                                       {"children", nlohmann::ordered_json::array()}};
        for (int i = 0; i < 18; ++i, ++n) {
            // All 18 children point at the first child of their own group, I0 included, which
            // points at itself.
            node["children"].push_back({{"name", Numbered("I", i)},
                                        {"rect", {{"sizeDelta", {100, 40}}}},
                                        {"components", {ItemComponent(n, group + "/I0")}}});
        }
        // push_back copies the node, so its children have to be in place before this line.
        root["children"].push_back(node);
    }
    for (int i = 0; i < 9; ++i, ++n) {
        root["children"].push_back(
            {{"name", Numbered("Extra", i)}, {"components", {ItemComponent(n, "G0")}}});
    }
    return root.dump();
}

void Instantiate200ObjectTemplate(benchmark::State& state) {
    engine::Engine::Start(std::make_unique<engine::FakeClock>());
    engine::RegisterComponent<Item>("Item");
    const auto source = engine::Template::Parse(TemplateOf200Objects(), "Bench");
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(*source);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy and running the frame that frees it are kept out of the time, yet
        // must happen in each pass, or copies would pile up.
        state.PauseTiming();
        engine::Destroy(copy);
        engine::Engine::Frame();  // frees it
        state.ResumeTiming();
    }
    engine::Engine::Shutdown();
}
BENCHMARK(Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

// Has no timing pauses, so destruction and a whole engine frame are counted along with the
// instantiation.
void InstantiateAndDestroy200ObjectTemplate(benchmark::State& state) {
    engine::Engine::Start(std::make_unique<engine::FakeClock>());
    engine::RegisterComponent<Item>("Item");
    const auto source = engine::Template::Parse(TemplateOf200Objects(), "Bench");
    for (auto _ : state) {
        engine::Destroy(engine::Instantiate(*source));
        engine::Engine::Frame();
    }
    engine::Engine::Shutdown();
}
BENCHMARK(InstantiateAndDestroy200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
