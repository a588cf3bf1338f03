/*
 * Implements components that make engine behaviour visible to tests, mostly by appending lines to
 * one shared log. Recorder hooks and Probe write to that log, and a test reads it back with
 * Take(), which also empties it. The Describe functions bind names to members; those names are
 * what templates set and what calls by name look up. RegisterTestComponents has to run before
 * templates that use these types are loaded.
 */
#include "TestComponents.h"

#include "engine/core/TestReset.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"

namespace enginetest {

std::vector<std::string>& Recorder::Log() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> Recorder::Take() {
    auto taken = std::move(Log());
    // A moved-from vector is only guaranteed to be valid, not empty, so the clear is what makes
    // the next log start from nothing.
    Log().clear();
    return taken;
}

void Recorder::Note(const char* hook) {
    Log().push_back(label + "." + hook);
    if (react) {
        // Running a copy keeps the callable alive until it returns, even when it assigns to react.
        const auto reaction = react;  // the reaction may replace itself
        reaction(*this, hook);
    }
}

void Recorder::Update() {
    Note("Update");
    // Runs after the "Update" line is logged and after react, so whatever this callback logs
    // follows both.
    if (onUpdate) onUpdate(*this);
}

void Recorder::Describe(engine::ComponentType<Recorder>& type) {
    type.Field("label", &Recorder::label).Method("Ping", &Recorder::Ping).Method("Count", &Recorder::Count);
}

void Reward::Describe(engine::Fields<Reward>& fields) {
    fields.Field("item", &Reward::item).Field("amount", &Reward::amount);
}

void Holder::Describe(engine::ComponentType<Holder>& type) {
    type.Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("flag", &Holder::flag)
        .Field("title", &Holder::title)
        .Field("mood", &Holder::mood)
        .Field("tint", &Holder::tint)
        .Field("offset", &Holder::offset)
        .Field("target", &Holder::target)
        .Field("self", &Holder::self)
        .Field("recorder", &Holder::recorder)
        .Field("itemTemplate", &Holder::itemTemplate)
        .Field("slots", &Holder::slots)
        .Field("prices", &Holder::prices)
        .Field("rewards", &Holder::rewards);
}

void SpecialHolder::Describe(engine::ComponentType<SpecialHolder>& type) {
    type.Inherit<Holder>().Field("extra", &SpecialHolder::extra);
}

engine::Ref<Singleton> Singleton::instance;
static engine::TestReset resetSingleton{[] { Singleton::instance = nullptr; }};

void Singleton::Awake() {
    if (instance) {
        // Destroys from the root, so the whole instance goes and not just this object. The return
        // keeps instance pointing at the first copy.
        engine::Destroy(&Owner().Root());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&Owner());
}

void Spawner::Awake() {
    const auto core = engine::Resources::Load<engine::Template>("core/persistent");
    engine::Instantiate(*core)->SetName("Core");
    engine::Instantiate(*core)->SetName("SecondCore");
    AddRecorder(Owner(), "added");
}

void Probe::Awake() {
    const auto* button = Owner().FindChild("Body/Button");
    const bool seesComponent = button && button->GetComponent<Recorder>();
    const bool findsByName = engine::GameObject::Find("Button") != nullptr;
    Recorder::Log().push_back(std::string("probe sees ") + (seesComponent ? "component" : "nothing") +
                              (findsByName ? ", finds Button" : ", no Button"));
}

Recorder* AddRecorder(engine::GameObject& object, const std::string& label) {
    // The constructor copies nextLabel into label, so it must be set before AddComponent for the
    // first hooks to log the right name. It is cleared afterwards so that Recorders made later in
    // other ways start without this label.
    Recorder::nextLabel = label;
    auto* r = object.AddComponent<Recorder>();
    Recorder::nextLabel.clear();
    return r;
}

void RegisterTestComponents() {
    // EngineFixture calls this function for each test, so registering the same names again in one
    // process must stay harmless.
    engine::DescribeEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    engine::RegisterComponent<Recorder>("Recorder");
    engine::RegisterComponent<Holder>("Holder");
    engine::RegisterComponent<SpecialHolder>("SpecialHolder");
    engine::RegisterComponent<Singleton>("Singleton");
    engine::RegisterComponent<Spawner>("Spawner");
    engine::RegisterComponent<Probe>("Probe");
}

}  // namespace enginetest
