/*
 * Exercises templates from loading to copying: reading fields, resolving references, keeping
 * prototypes inert, and giving copies their own parts. Most tests load the shared "ui/panel"
 * fixture, then inspect its prototype or a copy made by Instantiate. Recorder and Probe lines in
 * the shared log show which hooks ran, and the fixture empties that log before each test body.
 * Because loaded templates are cached, an edit to a prototype is visible to every later user of it
 * within the test.
 */
#include <gmock/gmock.h>

#include "../packages/TestPackages.h"
#include "../support/TestComponents.h"
#include "engine/log/Log.h"
#include "engine/packages/Package.h"
#include "engine/templates/Template.h"

using engine::GameObject;
using engine::Resources;
using engine::Template;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace enginetest {
namespace {

using Templates = EngineFixture;

std::shared_ptr<Template> Panel() {
    return Resources::Load<Template>("ui/panel");
}

TEST_F(Templates, FieldsOfEveryKindAreReadAndUnknownTypesSkipped) {
    const auto panel = Panel();
    ASSERT_TRUE(panel);
    GameObject& root = panel->Root();
    EXPECT_EQ(root.Name(), "Panel") << "named after the file, not the asked path";
    EXPECT_EQ(root.Components().size(), 3u) << "Holder, Probe, SpecialHolder; NoSuchType skipped";

    const auto& r = root.Rect();
    EXPECT_EQ(r.anchorMin, (engine::Vector2{0, 0.25f}));
    EXPECT_EQ(r.anchorMax, (engine::Vector2{1, 0.75f}));
    EXPECT_EQ(r.pivot, (engine::Vector2{0.5f, 0}));
    EXPECT_EQ(r.anchoredPosition, (engine::Vector2{3, -4}));
    EXPECT_EQ(r.sizeDelta, (engine::Vector2{-20, 0}));
    EXPECT_EQ(r.localScale, (engine::Vector3{2, 2, 1}));
    EXPECT_EQ(r.localRotation, 90);

    const auto* h = root.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->title, "Hello");
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(h->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(h->offset, (engine::Vector2{1, 2}));
    GameObject* button = root.FindChild("Body/Button");
    EXPECT_EQ(h->target.Get(), button);
    EXPECT_EQ(h->self.Get(), &root);
    EXPECT_EQ(h->recorder.Get(), button->GetComponent<Recorder>());
    ASSERT_TRUE(h->itemTemplate);
    // Comparing addresses works because both loads give the same cached template; a second parse
    // would have a different root.
    EXPECT_EQ(h->itemTemplate.Get(), &Resources::Load<Template>("Ui/Item")->Root());
    ASSERT_EQ(h->slots.size(), 3u);
    EXPECT_EQ(h->slots[0].Get(), root.FindChild("Body"));
    // An empty entry keeps its place in the list, so "Hidden" is still found at index 2 and is not
    // moved down to 1.
    EXPECT_FALSE(h->slots[1]);
    EXPECT_EQ(h->slots[2].Get(), root.FindChild("Hidden"));
    EXPECT_EQ(h->prices, (std::map<std::string, int>{{"gem", 5}, {"ticket", 2}}));
    ASSERT_EQ(h->rewards.size(), 2u);
    EXPECT_EQ(h->rewards[0].item, "gems");
    EXPECT_EQ(h->rewards[0].amount, 3);
    // Only the first reward's amount is set to something else; this one has the default from the
    // Reward struct.
    EXPECT_EQ(h->rewards[1].amount, 0);

    const auto* special = root.GetComponent<SpecialHolder>();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->count, 2) << "inherited field";
    EXPECT_EQ(special->extra, "more");
    EXPECT_EQ(special->speed, 0) << "a malformed value keeps the default";
    EXPECT_FALSE(special->Enabled());
}

TEST_F(Templates, PrototypesNeverRunAndAreNotFound) {
    ASSERT_TRUE(Panel());
    // Stepping frames gives Start and Update a chance to run, so the empty log covers those hooks
    // as well as Awake.
    engine.StepFrames(2);
    EXPECT_THAT(Recorder::Take(), IsEmpty());
    EXPECT_TRUE(Panel()->Root().IsTemplate());
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Recorder>(true).empty());
}

TEST_F(Templates, ACopyIsNamedCloneKeepsTheRootRectangleAndPointsAtItsOwnParts) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = engine::Instantiate(*Panel(), parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Panel(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Rect(), Panel()->Root().Rect());
    EXPECT_FALSE(copy->IsTemplate());

    const auto* h = copy->GetComponent<Holder>();
    GameObject* button = copy->FindChild("Body/Button");
    // References into the template's own tree are redirected to the matching object in the copy.
    // If they still pointed at the prototype, changing a copy through them would alter the shared
    // template.
    EXPECT_EQ(h->target.Get(), button);
    EXPECT_EQ(h->self.Get(), copy);
    EXPECT_EQ(h->recorder.Get(), button->GetComponent<Recorder>());
    EXPECT_EQ(h->slots[2].Get(), copy->FindChild("Hidden"));
    EXPECT_EQ(h->itemTemplate.Get(), &Resources::Load<Template>("Ui/Item")->Root())
        << "resources stay shared";
    EXPECT_EQ(h->rewards[0].item, "gems");
    EXPECT_EQ(copy->FindChild("Hidden")->ActiveSelf(), false);
    EXPECT_FALSE(copy->GetComponent<SpecialHolder>()->Enabled());
}

TEST_F(Templates, LoadedTemplatesAreSharedAndChangesReachLaterCopies) {
    const auto panel = Panel();
    // The path differs only in case, and comparing the shared_ptr values proves that it is the
    // same template object, not an equal one.
    EXPECT_EQ(Resources::Load<Template>("UI/PANEL"), panel);
    panel->Root().SetActive(false);
    panel->Root().GetComponent<Holder>()->count = 42;
    GameObject* copy = engine::Instantiate(*panel);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Holder>()->count, 42);
    EXPECT_THAT(Recorder::Take(), IsEmpty()) << "an inactive copy gets no Awake";
    copy->SetActive(true);
    // No frame is stepped after activation, so Awake and OnEnable appear but Start and Update do
    // not. The root's Probe logs before the button's hooks and already sees the child's component,
    // so the whole tree exists before the first Awake.
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("probe sees component, finds Button", "button.Awake", "button.OnEnable"));
}

// A template that its cache lets go, and how that happens.
struct ReleasedTemplate {
    const char* how;
    // Returns an owning pointer, which the test must drop before calling release.
    std::function<std::shared_ptr<Template>()> load;
    std::function<void()> release;
};

// The part of a prototype that is destroyed.
struct PrototypePart {
    const char* what;
    // Used twice: first to pick the object to destroy, then to show that it is gone by returning
    // null.
    std::function<engine::Object*(GameObject& root)> find;
    std::function<bool(const GameObject& copy)> copied;
};

TEST_F(Templates, ADestroyedPartOfAPrototypeGoesAtOnceAndNeverOutlivesItsTemplate) {
    // Declared outside the table because load fills it and release uses it later; both lambdas
    // capture it by reference.
    std::shared_ptr<engine::packages::Package> package;
    const std::string asset = "assets/1 marivane/resources/ui/panel.json";
    const ReleasedTemplate releases[] = {
        {"resource root change", Panel, [] { Resources::SetRoot(Resources::Root()); }},
        {"package unload",
         [&] {
             package = engine::packages::Package::OpenBytes(
                 engine::testsupport::PackageOf({{asset,
                                                  R"({"components": [{"type": "Probe"}],
                                                      "children": [{"name": "Body"}]})",
                                                  "Ui/Panel.json"}}),
                 "ui");
             return package->Load<Template>(asset);
         },
         [&] { package->Unload(true); }},
    };
    const PrototypePart parts[] = {
        {"child", [](GameObject& root) { return root.FindChild("Body"); },
         [](const GameObject& copy) { return copy.FindChild("Body") != nullptr; }},
        {"component", [](GameObject& root) { return root.GetComponent<Probe>(); },
         [](const GameObject& copy) { return copy.GetComponent<Probe>() != nullptr; }},
    };
    // Two ways of releasing and two kinds of part give four combinations, each named in the trace
    // so that a failure shows which one it was.
    for (const auto& release : releases) {
        for (const auto& part : parts) {
            SCOPED_TRACE(std::string(release.how) + ", " + part.what);
            auto source = release.load();
            ASSERT_TRUE(source);
            engine::Destroy(part.find(source->Root()));
            // Checked before any frame is stepped, so removal from a prototype has to be immediate
            // and not left for the end of the frame.
            EXPECT_EQ(part.find(source->Root()), nullptr) << "gone at once";
            GameObject* copy = engine::Instantiate(*source);
            EXPECT_FALSE(part.copied(*copy)) << "later copies go without it";
            // The order matters. Dropping this pointer first stops the test from keeping the
            // template alive through the release. The frame is then stepped with the template let
            // go, so a destruction still queued for the removed part would act on an object whose
            // owner is gone. The copy is destroyed last and so has to survive the release of its
            // source.
            source.reset();
            release.release();
            engine.StepFrame();
            engine::Destroy(copy);
        }
    }
}

// Is never registered and has no described fields, so it can only be added from code.
struct CodeOnly : engine::Component {};

TEST_F(Templates, CopiesOfLiveObjectsTakeRegisteredFieldsAndCodeOnlyComponents) {
    GameObject* source = engine::Instantiate(*Panel());
    source->GetComponent<Holder>()->title = "changed";
    source->AddComponent<CodeOnly>();
    Recorder* button = source->FindChild("Body/Button")->GetComponent<Recorder>();
    // onUpdate is not named in Recorder::Describe, so the copy made below must not receive it,
    // while the described label is carried over.
    button->onUpdate = [](Recorder&) {};

    // Passing a component copies the object that owns it and returns the matching component of the
    // copy, as the owner's name "Button(Clone)" shows.
    Recorder* copiedButton = engine::Instantiate(*button);
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_NE(copiedButton, button);
    EXPECT_EQ(copiedButton->Owner().Name(), "Button(Clone)");
    EXPECT_EQ(copiedButton->label, "button");
    EXPECT_FALSE(copiedButton->onUpdate) << "unregistered state starts at its default";

    GameObject* copy = engine::Instantiate(*source);
    // The suffix is added to the source's current name, so a copy of a copy carries it twice.
    EXPECT_EQ(copy->Name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(copy->GetComponent<Holder>()->title, "changed");
    EXPECT_NE(copy->GetComponent<CodeOnly>(), nullptr);
}

TEST_F(Templates, MethodsAreCallableByName) {
    GameObject* object = GameObject::Create("A");
    AddRecorder(*object, "a");
    AddRecorder(*object, "b");
    // Discards the hook lines logged while the two recorders were added, leaving only the calls
    // made by name.
    Recorder::Take();
    engine::MethodArgument text, number;
    text.text = "hi";
    number.integer = 3;
    // SendMessage reaches both recorders on the object and returns how many were called.
    // CallMethod below addresses one component, the first one added, so only "a" logs a Count
    // line.
    EXPECT_EQ(object->SendMessage("Ping", text), 2);
    EXPECT_TRUE(object->GetComponent<Recorder>()->CallMethod("Count", number));
    EXPECT_FALSE(object->GetComponent<Recorder>()->CallMethod("Missing"));
    EXPECT_THAT(Recorder::Take(), ElementsAre("a.Ping(hi)", "b.Ping(hi)", "a.Count(3)"));
}

TEST_F(Templates, BadTemplatesAndReferencesGiveNoneWithALogLine) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines vector, so it must be reset before this
    // function ends.
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_FALSE(Resources::Load<Template>("Ui/Broken"));
    EXPECT_FALSE(Template::Parse("[1, 2]", "List"));
    // Each entry fails in its own way: a path that matches nothing, an empty path, text where an
    // integer belongs, and a field that does not exist. None of them rejects the template; the
    // affected members keep their defaults.
    const auto inline_ = Template::Parse(
        R"({"components": [{"type": "Holder", "fields": {"target": {"ref": "Nope"}, "recorder": {"ref": ""},
            "count": "many", "unknown": 1}}]})",
        "Inline");
    const auto cycle = Resources::Load<Template>("Ui/Cycle");
    engine::log::ResetSink();

    ASSERT_TRUE(inline_);
    const auto* h = inline_->Root().GetComponent<Holder>();
    EXPECT_FALSE(h->target);
    EXPECT_FALSE(h->recorder);
    EXPECT_EQ(h->count, 0);
    ASSERT_TRUE(cycle);
    // Only the reference back to itself is dropped. The rest of the template still loads, as count
    // being 1 shows.
    EXPECT_FALSE(cycle->Root().GetComponent<Holder>()->itemTemplate) << "a template cannot contain itself";
    EXPECT_EQ(cycle->Root().GetComponent<Holder>()->count, 1);

    std::string all;
    // Joining the lines lets the checks below ignore the order of the messages and any extra ones.
    for (const auto& l : lines) all += l + "\n";
    EXPECT_THAT(all, HasSubstr("Broken is not valid JSON"));
    // The detailed messages are expected only when diagnostics are on, while the invalid JSON
    // message is required either way.
    if (engine::log::DiagnosticsEnabled()) {
        EXPECT_THAT(all, HasSubstr("no object at \"Nope\""));
        EXPECT_THAT(all, HasSubstr("Holder.count: expected an integer"));
        EXPECT_THAT(all, HasSubstr("Holder.unknown: no such field"));
    }
}

}  // namespace
}  // namespace enginetest
