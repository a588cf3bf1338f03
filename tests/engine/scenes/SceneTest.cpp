/*
 * Checks scene loading from start to end: what happens while objects wake, when a requested load
 * takes effect, and which objects stay or leave. Tests load the fixture scenes "Start" and
 * "Second", then compare the recorded hooks, the root objects and the active scene's name.
 * SceneManager::LoadScene only asks for a change, which comes with the next frame step, whereas
 * the fixture's own LoadScene is followed directly by checks of the new scene.
 */
#include <gmock/gmock.h>

#include "../support/TestComponents.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::SceneManager;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace enginetest {
namespace {

using Scenes = EngineFixture;

// Lets a test require that a hook ran exactly once without fixing the order of the whole log.
int CountOf(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(Scenes, AwakeDuringASceneLoadMayInstantiateAddAndDestroy) {
    ASSERT_TRUE(engine.LoadScene("Start"));
    const auto log = Recorder::Take();

    GameObject* core = GameObject::Find("Core");
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->IsPersistent());
    EXPECT_EQ(Singleton::instance.Get(), core->GetComponent<Singleton>());
    EXPECT_EQ(GameObject::Find("SecondCore"), nullptr) << "the second copy removed itself in its Awake";
    EXPECT_EQ(CountOf(log, "core.Awake"), 1);
    EXPECT_EQ(CountOf(log, "added.Awake"), 1) << "a component added in Awake gets its own Awake at once";
    EXPECT_EQ(CountOf(log, "runner.Awake"), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
    EXPECT_EQ(engine::RootObjects().size(), 3u) << "Runner, Canvas, Core; the second copy is freed";
}

TEST_F(Scenes, ALoadTakesEffectAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_TRUE(engine.LoadScene("Start"));
    std::vector<std::string> loaded;
    // Subscribed after "Start" has loaded, so only the second load is expected in the list.
    SceneManager::SceneLoaded().Subscribe([&](const std::string& name) { loaded.push_back(name); });
    // Moves the time since the load well away from zero, so that the reset checked at the end can
    // be seen.
    engine.StepSeconds(1);
    // Throws away the hooks of "Start", leaving only those of the change of scene for the checks
    // below.
    Recorder::Take();

    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_NE(GameObject::Find("Runner"), nullptr) << "nothing changes inside the call";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
    EXPECT_GT(engine::Time::TimeSinceLevelLoad(), 0.9);

    engine.StepFrame();
    const auto log = Recorder::Take();
    EXPECT_EQ(GameObject::Find("Runner"), nullptr);
    EXPECT_EQ(GameObject::Find("Label"), nullptr);
    EXPECT_NE(GameObject::Find("Core"), nullptr);
    EXPECT_NE(GameObject::Find("Home"), nullptr);
    EXPECT_THAT(log, Contains("runner.OnDestroy"));
    EXPECT_THAT(log, Contains("home.Awake"));
    // Core is carried over as it is, not switched off and on again around the load.
    EXPECT_THAT(log, Not(Contains("core.OnDisable")));
    EXPECT_THAT(loaded, ElementsAre("Second"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    // Exactly zero: the frame that performs the load adds none of its own time to the new scene.
    EXPECT_DOUBLE_EQ(engine::Time::TimeSinceLevelLoad(), 0);
    EXPECT_NE(engine::FindObjectOfType<Singleton>(), nullptr) << "finds see persistent objects";
}

// What the hooks of a leaving object leave behind, as lazy singletons do.
struct StragglerCase {
    const char* hook;  // of the leaving Runner, which makes the straggler
    bool persistent;   // the straggler keeps itself across scene loads
    bool chained;      // the straggler's own teardown makes another
    // Whether the straggler is still a live root once the next scene has loaded.
    bool survives;
};

// Returns the first living root of that name, or null. Roots that are destroyed but still listed
// are skipped, so they do not count as survivors.
GameObject* RootNamed(const std::string& name) {
    for (const auto& root : engine::RootObjects()) {
        if (root->IsAlive() && root->Name() == name) return root.get();
    }
    return nullptr;
}

TEST_F(Scenes, ObjectsMadeByTheHooksOfALeavingSceneLeaveWithIt) {
    // In the chained row, Runner's OnDestroy makes "Straggler", whose own OnDestroy makes "Second
    // straggler". One pass over the leaving objects would miss the last, so clearing has to go on
    // until no new ones appear.
    const StragglerCase cases[] = {
        {"OnDisable", false, false, false},
        {"OnDestroy", false, false, false},
        {"OnDestroy", false, true, false},
        {"OnDestroy", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hook) + (c.persistent ? ", persistent" : "") +
                     (c.chained ? ", chained" : ""));
        // Loads "Start" anew for each case, because the previous round ended in "Second", where
        // its Runner was gone.
        ASSERT_TRUE(engine.LoadScene("Start"));
        GameObject* runner = GameObject::Find("Runner");
        ASSERT_NE(runner, nullptr);
        // The hook fires later, during the load of "Second"; it holds its own copy of the case and
        // acts only for the hook named there.
        runner->GetComponent<Recorder>()->react = [c](Recorder&, std::string_view hook) {
            if (hook != c.hook) return;
            GameObject* straggler = GameObject::Create("Straggler");
            // Marked inside the hook, while the old scene is still being torn down, which is early
            // enough for the object to be kept.
            if (c.persistent) engine::DontDestroyOnLoad(straggler);
            if (!c.chained) return;
            AddRecorder(*straggler, "straggler")->react = [](Recorder&, std::string_view h) {
                if (h == "OnDestroy") GameObject::Create("Second straggler");
            };
        };
        ASSERT_TRUE(engine.LoadScene("Second"));
        EXPECT_EQ(RootNamed("Straggler") != nullptr, c.survives);
        EXPECT_EQ(RootNamed("Second straggler"), nullptr);
        EXPECT_NE(GameObject::Find("Home"), nullptr);
        // The persistent straggler outlives scene loads, so it is removed by hand before the next
        // case or test.
        if (GameObject* kept = RootNamed("Straggler")) engine::Destroy(kept);
    }
}

// Home and Footer are separate roots, so the reference has to be redirected from one root's copy
// to another's, not just within a single tree.
TEST_F(Scenes, ReferencesBetweenTheRootsOfASceneAreKept) {
    ASSERT_TRUE(engine.LoadScene("Second"));
    auto* holder = GameObject::Find("Home")->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->target);
    EXPECT_EQ(holder->target->Name(), "Footer");
    EXPECT_FALSE(holder->target->IsTemplate()) << "points at the scene's copy, not at the template";
}

TEST_F(Scenes, AnUnknownSceneIsRefusedAndNothingChanges) {
    ASSERT_TRUE(engine.LoadScene("Second"));
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    // This spelling leads by way of ".." to a scene that exists under its plain name, and is still
    // refused.
    EXPECT_FALSE(SceneManager::LoadScene("../Scenes/Second"));
    // Loads take effect with a frame step, so one accepted by mistake would show only after this.
    engine.StepFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(GameObject::Find("Home"), nullptr);
}

}  // namespace
}  // namespace enginetest
