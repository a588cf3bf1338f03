#pragma once
// Components the engine tests use, registered under their class names.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/templates/Describe.h"
#include "engine/testing/EngineTest.h"

namespace enginetest {

// Records every hook as "label.Hook" in one shared log.
class Recorder : public engine::Component {
public:
    static inline std::string nextLabel;  // the label of the next Recorder made
    Recorder() : label(nextLabel) {}
    std::string label;
    std::function<void(Recorder&)> onUpdate;  // set by a test, run in Update
    // Set by a test, run after every hook is noted ("OnDestroy", "Pause"...).
    std::function<void(Recorder&, std::string_view hook)> react;

    static std::vector<std::string>& Log();
    static std::vector<std::string> Take();  // the log so far, cleared

    void Ping(const std::string& text) { Log().push_back(label + ".Ping(" + text + ")"); }
    void Count(int n) { Log().push_back(label + ".Count(" + std::to_string(n) + ")"); }
    static void Describe(engine::ComponentType<Recorder>& type);

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override;
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook);
};

enum class Mood { Calm, Angry, Sleepy };

struct Reward {
    std::string item;
    int amount = 0;
    static void Describe(engine::Fields<Reward>& fields);
};

// A field of every kind templates can set.
class Holder : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string title;
    Mood mood = Mood::Calm;
    engine::Color tint;
    engine::Vector2 offset;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> self;
    engine::Ref<Recorder> recorder;
    engine::Ref<engine::GameObject> itemTemplate;
    std::vector<engine::Ref<engine::GameObject>> slots;
    std::map<std::string, int> prices;
    std::vector<Reward> rewards;
    static void Describe(engine::ComponentType<Holder>& type);
};

// A derived type that inherits its base's fields.
class SpecialHolder : public Holder {
public:
    std::string extra;
    static void Describe(engine::ComponentType<SpecialHolder>& type);
};

// Only one may exist: a second copy destroys its whole template instance in Awake,
// and the first one survives scene loads.
class Singleton : public engine::Component {
public:
    static engine::Ref<Singleton> instance;

protected:
    void Awake() override;
};

// In Awake, during a scene load: instantiates the persistent core twice (the second
// copy removes itself) and adds a component to its own object.
class Spawner : public engine::Component {
protected:
    void Awake() override;
};

// In Awake, notes what of its copied tree it can already see.
class Probe : public engine::Component {
protected:
    void Awake() override;
};

void RegisterTestComponents();
Recorder* AddRecorder(engine::GameObject& object, const std::string& label);

// The engine on the fixtures beside these tests.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        RegisterTestComponents();
        Recorder::Take();
    }
    engine::testing::TestEngine engine{MARIVANE_TEST_DIR "/fixtures"};
};

}  // namespace enginetest
