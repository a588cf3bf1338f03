/*
 * Records the hooks that components receive and compares their exact order with what creation,
 * activation, pausing, reparenting and destruction should cause. Recorders append each hook to a
 * shared log, and Recorder::Take returns and empties it, so each check sees just the hooks since
 * the previous one. Activation and destruction hooks run inside the call that causes them, while
 * Start and the update hooks wait for StepFrame. Destroyed objects count as dead at once but stay
 * in memory until the frame ends, which several tests depend on when they still use raw pointers.
 */
#include <gmock/gmock.h>

#include "../support/TestComponents.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/templates/Template.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;
using testing::IsEmpty;

namespace enginetest {
namespace {

class Lifecycle : public EngineFixture {
protected:
    // Makes a fixed step as long as a frame, so that one StepFrame brings one FixedUpdate. With
    // another ratio the hook lists below would hold none or several.
    Lifecycle() { engine::Time::SetFixedDeltaTime(static_cast<float>(engine::Time::FrameInterval())); }
};

TEST_F(Lifecycle, RecordedHookOrderOverTheLifeOfAComponent) {
    GameObject* object = GameObject::Create("A");
    AddRecorder(*object, "a");
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.Awake", "a.OnEnable")) << "Awake runs inside AddComponent";

    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

    // No frame passes between the two calls, yet both hooks are recorded: they do not wait for a
    // step.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.OnDisable", "a.OnEnable"));
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"))
        << "Start only once";

    engine::Engine::SetApplicationPaused(true);
    engine::Engine::SetApplicationPaused(false);
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.Pause", "a.Resume"));

    engine::Destroy(object);
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
    // The object is freed in this frame; the hooks already ran in Destroy and must not run twice.
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(), IsEmpty());
}

// A way to bring down the same tree. Destroying the root and restarting the engine must give one
// and the same hook order.
struct TeardownCase {
    const char* how;
    std::function<void(engine::testing::TestEngine&, GameObject& root)> tearDown;
};

TEST_F(Lifecycle, RecordedTeardownOrderOfATree) {
    const TeardownCase cases[] = {
        {"Destroy", [](engine::testing::TestEngine&, GameObject& root) { engine::Destroy(&root); }},
        {"engine reset", [](engine::testing::TestEngine& e, GameObject&) { e.Restart(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* p = GameObject::Create("P");
        GameObject* a = GameObject::Create("A", p);
        AddRecorder(*p, "p");
        AddRecorder(*a, "a");
        AddRecorder(*GameObject::Create("A1", a), "a1");
        AddRecorder(*GameObject::Create("B", p), "b");
        // Added last, after B's recorder, yet expected right after "a": the order follows the tree
        // and then the components of an object, not the time of adding.
        AddRecorder(*a, "a+");
        // Drops the Awake and OnEnable entries from building the tree.
        Recorder::Take();
        c.tearDown(engine, *p);
        // Two full passes: OnDisable goes from parents to children over the whole tree, and then
        // OnDestroy goes from children to parents.
        EXPECT_THAT(Recorder::Take(),
                    ElementsAre("p.OnDisable", "a.OnDisable", "a+.OnDisable", "a1.OnDisable", "b.OnDisable",
                                "a1.OnDestroy", "a.OnDestroy", "a+.OnDestroy", "b.OnDestroy", "p.OnDestroy"));
        // Lets the destroyed objects be freed before the next case builds its tree.
        engine.StepFrame();
    }
}

TEST_F(Lifecycle, APauseHookThatMovesTheChildrenBeingWalkedFailsLoudly) {
    GameObject* list = GameObject::Create("List");
    Recorder* first = AddRecorder(*GameObject::Create("First", list), "first");
    AddRecorder(*GameObject::Create("Second", list), "second");
    // Moves First behind Second while the pause walk is going through List's children, which
    // changes the very list being walked.
    first->react = [](Recorder& r, std::string_view hook) {
        if (hook == "Pause") r.Owner().SetAsLastSibling();
    };
#ifdef MARIVANE_DEBUG_BUILD
    // The threadsafe style runs the test binary anew for the dying child instead of going on from
    // a plain fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(engine::Engine::SetApplicationPaused(true), R"(VERIFY\(.*\) failed at .*Lifecycle\.cpp)");
#else
    // Outside debug builds the failed check does not end the process but logs one line that names
    // the source file.
    std::vector<std::string> lines;
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    engine::Engine::SetApplicationPaused(true);
    engine::log::ResetSink();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("Lifecycle.cpp"));
#endif
}

TEST_F(Lifecycle, InactiveObjectsWaitForTheirFirstActivation) {
    GameObject* parent = GameObject::Create("Parent");
    // Done before the child exists, so the child is never active and not even its Awake may run.
    // Its own flag stays true throughout; the parent alone keeps it inactive.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    AddRecorder(*child, "child");
    engine.StepFrames(2);
    EXPECT_THAT(Recorder::Take(), IsEmpty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_THAT(Recorder::Take(), ElementsAre("child.Awake", "child.OnEnable"));
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("child.Start", "child.FixedUpdate", "child.Update", "child.LateUpdate"));
}

TEST_F(Lifecycle, StartRunsOnlyWhileActiveAndEnabled) {
    GameObject* object = GameObject::Create("A");
    Recorder* recorder = AddRecorder(*object, "a");
    // Awake and OnEnable have already run in AddRecorder. Switching the object off before the
    // first frame means that Start is still owed.
    object->SetActive(false);
    engine.StepFrames(2);
    // Disabling it on an inactive object adds no second OnDisable, and activating the object
    // afterwards adds no OnEnable. That is why the list below has just three entries.
    recorder->SetEnabled(false);
    object->SetActive(true);
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"))
        << "disabled: no Start";

    recorder->SetEnabled(true);
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// The disabled flag set in the template is carried over to the copy, whose component is then not
// active and enabled.
TEST_F(Lifecycle, AwakeRunsForDisabledComponentsButOnEnableWaits) {
    auto source = engine::Resources::Load<engine::Template>("Ui/Panel");
    ASSERT_TRUE(source);
    auto* special = source->Root().GetComponent<SpecialHolder>();
    ASSERT_TRUE(special);
    EXPECT_FALSE(special->Enabled());
    GameObject* copy = engine::Instantiate(*source);
    EXPECT_FALSE(copy->GetComponent<SpecialHolder>()->IsActiveAndEnabled());
}

// The probe looks for a Button during its own awakening and finds it, although the button's Awake
// comes later. All objects of a copy must therefore exist before any hook runs.
TEST_F(Lifecycle, ACopiedTreeExistsWholeBeforeItsFirstAwake) {
    engine.Instantiate("Ui/Panel");
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("probe sees component, finds Button", "button.Awake", "button.OnEnable"))
        << "the inactive Hidden object gets no Awake";
}

TEST_F(Lifecycle, DestroyIsImmediateForLivenessAndFreesAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Recorder* recorder = AddRecorder(*child, "child");
    // Refs turn false as soon as their target is destroyed. The raw `child` pointer may still be
    // read until the next StepFrame, but not after it.
    Ref<GameObject> childRef = child;
    Ref<Recorder> recorderRef = recorder;

    engine::Destroy(child);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(child->IsAlive());
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(child->Name(), "Child") << "still in memory for code running on it";
    // The dead child keeps its place in the parent until the frame ends, so a count taken now
    // still includes it, though searches pass over it.
    EXPECT_EQ(parent->ChildCount(), 1u);

    engine.StepFrame();
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(Lifecycle, DestroyAndInstantiateDuringUpdateAreSafe) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    Recorder* first = AddRecorder(*a, "a");
    AddRecorder(*b, "b");
    AddRecorder(*c, "c");
    // Gets the first Start calls out of the way, so the frame under test begins with FixedUpdate.
    engine.StepFrame();
    Recorder::Take();
    // All of this happens in the middle of the Update pass. B has had its FixedUpdate but loses
    // its Update. A destroys itself while this function, held by its own recorder, is still
    // running, which works because its memory is kept until the frame ends. C survives with its
    // recorder replaced.
    first->onUpdate = [&](Recorder&) {
        engine::Destroy(b);
        engine::Destroy(a);
        AddRecorder(*GameObject::Create("D"), "d");
        engine::Destroy(c->GetComponent<Recorder>());
        AddRecorder(*c, "c2");
    };
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.OnDisable",
                            "b.OnDestroy", "a.OnDisable", "a.OnDestroy", "d.Awake", "d.OnEnable",
                            "c.OnDisable", "c.OnDestroy", "c2.Awake", "c2.OnEnable"))
        << "the dead get no Update, the new ones wait for their Start";
    // Both newcomers get Start before either gets FixedUpdate: each hook goes round all components
    // before the next one begins.
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(), ElementsAre("d.Start", "c2.Start", "d.FixedUpdate", "c2.FixedUpdate",
                                              "d.Update", "c2.Update", "d.LateUpdate", "c2.LateUpdate"));
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyChildrenAreFoundThroughParents) {
    GameObject* panel = GameObject::Create("Panel");
    GameObject* button = GameObject::Create("Button", panel);
    AddRecorder(*button, "button");
    // Switches off the button as well, through its parent. Global searches then miss both objects,
    // while a search through the parent finds the child by name, and by component once inactive
    // objects are asked for.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(panel->FindChild("Button"), button);
    EXPECT_EQ(panel->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(panel->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 1u);

    panel->SetActive(true);
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Panel/Button"), button);
    // A path is read from parent to child, so the reversed one matches nothing.
    EXPECT_EQ(GameObject::Find("Button/Panel"), nullptr);
}

TEST_F(Lifecycle, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    GameObject* list = GameObject::Create("List");
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name, list);
    // Joins the child names into one string, so an order can be compared as a word.
    auto names = [&] {
        std::string s;
        for (std::size_t i = 0; i < list->ChildCount(); ++i) s += list->Child(i)->Name();
        return s;
    };
    list->Child(2)->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // An index beyond the end is taken as the last place: "c" leaves the front and "cab" becomes
    // "abc".
    list->Child(0)->SetSiblingIndex(99);
    EXPECT_EQ(names(), "abc");
    // The index is the place after the move: "a" goes to 1 and "b" slides to the front.
    list->Child(0)->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(list->FindChild("c")->SiblingIndex(), 2);
}

TEST_F(Lifecycle, GetOrAddAddsOnlyWhenMissing) {
    GameObject* object = GameObject::Create("A");
    Recorder* first = object->GetOrAddComponent<Recorder>();
    EXPECT_EQ(object->GetOrAddComponent<Recorder>(), first);
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
}

TEST_F(Lifecycle, ReparentingFollowsTheNewParentsActivityAndRefusesCycles) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* item = GameObject::Create("Item");
    GameObject* inner = GameObject::Create("Inner", item);
    AddRecorder(*item, "item");
    Recorder::Take();

    // The item's own active flag is untouched; it stops because its new parent is inactive, and
    // moving it back to the top level enables it again without SetActive.
    item->SetParent(hidden);
    EXPECT_THAT(Recorder::Take(), ElementsAre("item.OnDisable"));
    EXPECT_EQ(hidden->Child(0), item);
    item->SetParent(nullptr);
    EXPECT_THAT(Recorder::Take(), ElementsAre("item.OnEnable"));
    EXPECT_EQ(item->Parent(), nullptr);

    // `inner` is a child of `item`, so this would close a loop. The call changes nothing and the
    // item stays at the top level.
    item->SetParent(inner);
    EXPECT_EQ(item->Parent(), nullptr) << "an object cannot go below its own child";
}

TEST_F(Lifecycle, RefsGoQuietAndNeverResolveToALaterObject) {
    Ref<GameObject> ref = GameObject::Create("A");
    engine::Destroy(ref.Get());
    engine.StepFrame();
    // Ten new objects give the freed place a chance to be used again. A Ref that knew its target
    // by place alone could then come back to life.
    for (int i = 0; i < 10; ++i) GameObject::Create("B");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
}

}  // namespace
}  // namespace enginetest
