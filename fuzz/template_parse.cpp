// Templates also arrive in downloaded packages: any text must give a template or
// none, and any template must copy, run a frame and go away cleanly.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"

namespace {

enum class Shape { Round, Square };

// A plain struct rather than a component. It is read through its own Describe when it appears as
// an element of Sample::parts.
struct Part {
    std::string name;
    int size = 0;
    static void Describe(engine::Fields<Part>& fields) {
        fields.Field("name", &Part::name).Field("size", &Part::size);
    }
};

// A component for fuzzed templates to fill, with a spread of field kinds: numbers, a flag, text,
// an enum, a colour, a vector, references, a list, a map and nested structs. A field takes part
// only if Describe names it, so a new member needs a line there too.
struct Sample : engine::Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string title;
    Shape shape = Shape::Round;
    engine::Color tint;
    engine::Vector3 scale;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Sample> other;
    std::vector<engine::Ref<engine::GameObject>> list;
    std::map<std::string, float> table;
    std::vector<Part> parts;
    static void Describe(engine::ComponentType<Sample>& type) {
        type.Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("flag", &Sample::flag)
            .Field("title", &Sample::title)
            .Field("shape", &Sample::shape)
            .Field("tint", &Sample::tint)
            .Field("scale", &Sample::scale)
            .Field("target", &Sample::target)
            .Field("other", &Sample::other)
            .Field("list", &Sample::list)
            .Field("table", &Sample::table)
            .Field("parts", &Sample::parts);
    }
};

// Describes the enum and registers Sample before any input is parsed, so templates can name them
// from the first one on. Logging goes to an empty sink. The returned true only lets the call
// initialise a static.
bool Setup() {
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::DescribeEnum<Shape>({{"Round", Shape::Round}, {"Square", Shape::Square}});
    engine::RegisterComponent<Sample>("Sample");
    engine::Engine::Start(std::make_unique<engine::FakeClock>());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Runs Setup on the first input only. The engine and the registrations then live on for all
    // later inputs.
    static const bool ready = Setup();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto parsed = engine::Template::Parse(text, "Fuzz")) {
        engine::GameObject* copy = engine::Instantiate(*parsed);
        engine::Engine::Frame();
        engine::Destroy(copy);
        // A frame after Destroy lets removal work that waits for the frame happen within the input
        // that caused it.
        engine::Engine::Frame();
    }
    return 0;
}
