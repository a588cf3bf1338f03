// The popup stack: covering and uncovering, showing over the previous popup with the
// backdrop just beneath the front one, the enqueued popup, a popup opened while another
// closes, the backdrop's delayed fade and when OnShowingPopups is heard.
#include <gtest/gtest.h>

#include "PopupTest.h"
#include "engine/ui/CanvasGroup.h"

using State = Popup::State;
using Order = std::vector<std::string>;

// ShowTestPopup shows its popup at once. MakeTestPopup only creates it, for tests that must set
// showOverPrevious or enqueue before Show reads them.
class PopupStackTest : public PopupTest {};

// The state, the front popup, the report and the sound change within Show itself. The camera
// follows on the next frame, and Idle comes only when the opening has played.
TEST_F(PopupStackTest, APopupOpensToIdleOverTheBackdropAndTheLayerShows) {
    EXPECT_FALSE(CameraOn());
    TestPopup* a = ShowTestPopup("A");
    EXPECT_EQ(a->state, State::AnimatingIn);
    EXPECT_EQ(Manager().frontPopup, a);
    EXPECT_TRUE(Manager().IsShowingPopups());
    EXPECT_TRUE(PopupManager::ShowingPopup());
    EXPECT_EQ(showingEvents, std::vector<bool>{true});
    EXPECT_EQ(StackOrder(), (Order{"Background", "A"}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"effect Ui_Panel_In"});
    engine.StepFrame();
    EXPECT_TRUE(CameraOn());
    Settle();
    EXPECT_EQ(a->state, State::Idle);
    EXPECT_EQ(a->Owner().Rect().localScale, (engine::Vector3{1, 1, 1}));
}

TEST_F(PopupStackTest, ACoveredPopupClosesAndComesBackWhenThePopupAboveIsDone) {
    TestPopup* a = ShowTestPopup("A");
    Settle();
    // B does not set showOverPrevious, so showing it closes A. A stays in the stack, hidden, to be
    // reopened later.
    TestPopup* b = ShowTestPopup("B");
    EXPECT_EQ(a->state, State::AnimatingOut);
    EXPECT_EQ(b->state, State::AnimatingIn);
    EXPECT_EQ(Manager().frontPopup, b);
    Settle();
    EXPECT_EQ(a->state, State::Hidden);
    EXPECT_FALSE(a->Owner().ActiveSelf());  // still stacked, switched off
    EXPECT_TRUE(a->IsAlive());
    EXPECT_EQ(b->state, State::Idle);

    // Empties the recorded sounds, so the next check hears only what Done causes.
    TakeSounds();
    // The Ref turns false once the popup is destroyed, whereas the plain pointer b could not be
    // tested then.
    const engine::Ref<TestPopup> closed = b;
    Manager().Done(b, nullptr);
    EXPECT_EQ(TakeSounds(),
              (std::vector<std::string>{"effect Ui_Tap_Close", "effect Ui_Panel_In", "effect Ui_Panel_In"}));
    EXPECT_EQ(Manager().frontPopup, a);
    EXPECT_EQ(a->state, State::AnimatingIn);  // its opening plays again
    // Steps frame by frame because Settle would miss a single frame in which the backdrop counted
    // as gone between the two popups.
    for (int frame = 0; frame < 60; ++frame) {
        engine.StepFrame();
        ASSERT_TRUE(Manager().IsShowingPopups()) << "frame " << frame;
    }
    EXPECT_EQ(a->state, State::Idle);
    EXPECT_FALSE(closed);
    EXPECT_EQ(showingEvents, std::vector<bool>{true});

    Manager().Done(a, nullptr);
    Settle();
    EXPECT_EQ(showingEvents, (std::vector<bool>{true, false}));
    EXPECT_EQ(StackOrder(), Order{"Background"});
}

// The backdrop is always directly beneath the front popup, from whichever side it comes.
TEST_F(PopupStackTest, ShowOverPreviousKeepsTheLowerPopupsAndTheBackdropJustBeneathTheFront) {
    TestPopup* a = ShowTestPopup("A");
    Settle();
    TestPopup* b = MakeTestPopup("B");
    b->showOverPrevious = true;
    Manager().Show(b);
    EXPECT_EQ(StackOrder(), (Order{"A", "Background", "B"}));
    EXPECT_EQ(a->state, State::Idle);  // stays up under B
    TestPopup* c = MakeTestPopup("C");
    c->showOverPrevious = true;
    Manager().Show(c);
    Settle();
    EXPECT_EQ(StackOrder(), (Order{"A", "B", "Background", "C"}));
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_TRUE(b->Owner().ActiveSelf());

    // Removing C leaves A, B, Background, so the backdrop has to move down past B. On the earlier
    // Show calls it had to move up instead.
    Manager().Done(c, nullptr);  // the backdrop now comes after the front popup B
    EXPECT_EQ(Manager().frontPopup, b);
    Settle();
    EXPECT_EQ(StackOrder(), (Order{"A", "Background", "B"}));
    Manager().Done(b, nullptr);
    Settle();
    EXPECT_EQ(StackOrder(), (Order{"Background", "A"}));
    EXPECT_EQ(a->state, State::Idle);
    EXPECT_EQ(showingEvents, std::vector<bool>{true});
}

TEST_F(PopupStackTest, UncoveringAPopupShowsTheOnesItWasShownOver) {
    TestPopup* a = ShowTestPopup("A");
    TestPopup* b = MakeTestPopup("B");
    b->showOverPrevious = true;
    Manager().Show(b);
    Settle();
    // C closes only B, the front popup. A stays Idle throughout, so when C is done only B plays
    // its opening again.
    TestPopup* c = ShowTestPopup("C");  // covers both
    Settle();
    EXPECT_EQ(a->state, State::Idle);  // only the front popup closes when covered
    EXPECT_EQ(b->state, State::Hidden);
    Manager().Done(c, nullptr);
    EXPECT_EQ(b->state, State::AnimatingIn);
    Settle();
    EXPECT_EQ(StackOrder(), (Order{"A", "Background", "B"}));
}

TEST_F(PopupStackTest, AnEnqueuedPopupWaitsUntilEveryPopupAboveItIsDone) {
    TestPopup* a = ShowTestPopup("A");
    TestPopup* queued = MakeTestPopup("Queued");
    queued->enqueue = true;
    // Show leaves an enqueued popup hidden behind A. B, shown later, still goes in front, and
    // Queued gets its turn only after both B and A are done.
    Manager().Show(queued);
    TestPopup* b = ShowTestPopup("B");
    Settle();
    EXPECT_EQ(Manager().frontPopup, b);
    EXPECT_EQ(queued->state, State::Hidden);
    EXPECT_FALSE(queued->Owner().ActiveSelf());

    Manager().Done(b, nullptr);
    Settle();
    EXPECT_EQ(Manager().frontPopup, a);
    EXPECT_EQ(queued->state, State::Hidden);
    Manager().Done(a, nullptr);
    EXPECT_EQ(Manager().frontPopup, queued);
    Settle();
    EXPECT_EQ(queued->state, State::Idle);
    // A single report: the change from A to Queued happens without the backdrop going away.
    EXPECT_EQ(showingEvents, std::vector<bool>{true});
}

TEST_F(PopupStackTest, APopupOpenedInDonesCallbackIsInFrontAtOnceAndTheBackdropStays) {
    TestPopup* a = ShowTestPopup("A");
    Settle();
    TestPopup* next = nullptr;
    // Starts as true so that the check below also fails if the callback never runs.
    bool frontWhenCalled = true;
    // Done gives up A's front place before it runs the callback. A popup shown from inside
    // therefore becomes the front one directly, and the backdrop has no reason to fade.
    Manager().Done(a, [&] {
        frontWhenCalled = Manager().frontPopup == a;
        next = ShowTestPopup("Next");
    });
    EXPECT_FALSE(frontWhenCalled);  // the callback runs as the closing starts
    EXPECT_EQ(a->state, State::AnimatingOut);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Manager().frontPopup, next);
    EXPECT_EQ(next->state, State::AnimatingIn);
    auto& fade = *Backdrop().GetComponent<engine::ui::CanvasGroup>();
    for (int frame = 0; frame < 60; ++frame) {
        engine.StepFrame();
        ASSERT_TRUE(Manager().IsShowingPopups()) << "frame " << frame;
        // Full opacity on each frame shows that no fade was started and then undone.
        ASSERT_EQ(fade.alpha, 1) << "frame " << frame;
    }
    EXPECT_EQ(showingEvents, std::vector<bool>{true});
    EXPECT_EQ(StackOrder(), (Order{"Background", "Next"}));
}

// The backdrop starts its fade late enough to vanish together with the last popup, and
// only then is it reported gone.
TEST_F(PopupStackTest, DoneOnTheLastPopupFadesTheBackdropWithItAndReportsAtTheEnd) {
    TestPopup* a = ShowTestPopup("A");
    Settle();
    const float exitTime = a->ExitTime();
    const float fadeLength = Backdrop().GetComponent<engine::Animation>()->State("PopupBGIn")->Length();
    // The fade waits for exitTime - fadeLength, so this must be positive for the steps below to
    // make sense.
    ASSERT_GT(exitTime, fadeLength);
    auto& fade = *Backdrop().GetComponent<engine::ui::CanvasGroup>();

    const engine::Ref<TestPopup> closed = a;
    Manager().Done(a, nullptr);
    // With an exit of 0.5 s and a fade of 0.3 s, for example, the fade would start at 0.2 s. This
    // step stops at 0.16 s, still at full opacity, and the next reaches 0.41 s, inside the fade
    // and before the end at 0.5 s.
    engine.StepSeconds((exitTime - fadeLength) * 0.8);
    EXPECT_EQ(fade.alpha, 1);  // the fade waits
    engine.StepSeconds(exitTime * 0.5);
    EXPECT_GT(fade.alpha, 0);
    EXPECT_LT(fade.alpha, 1);
    EXPECT_TRUE(Manager().IsShowingPopups());
    EXPECT_EQ(showingEvents, std::vector<bool>{true});
    EXPECT_TRUE(CameraOn());

    engine.StepSeconds(exitTime);
    EXPECT_FALSE(Manager().IsShowingPopups());
    EXPECT_EQ(showingEvents, (std::vector<bool>{true, false}));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(PopupManager::ShowingPopup());
    EXPECT_FALSE(CameraOn());
}

TEST_F(PopupStackTest, APopupShownWhileTheBackdropFadesBringsItBackWithoutAReport) {
    TestPopup* a = ShowTestPopup("A");
    Settle();
    Manager().Done(a, nullptr);
    // The popup still exists during its exit, so its ExitTime can be read after Done. At 0.8 of
    // that time the backdrop is fading but not yet gone, so B brings it back before false would be
    // reported.
    engine.StepSeconds(a->ExitTime() * 0.8);
    ShowTestPopup("B");
    Settle();
    EXPECT_TRUE(Manager().IsShowingPopups());
    EXPECT_EQ(Backdrop().GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(showingEvents, std::vector<bool>{true});
}

// The second Done arrives while A is still closing. Its callback is dropped, not kept for later.
TEST_F(PopupStackTest, DoneTwiceClosesOnceAndRunsItsCallbackOnce) {
    TestPopup* a = ShowTestPopup("A");
    Settle();
    int calls = 0;
    Manager().Done(a, [&] { ++calls; });
    Manager().Done(a, [&] { ++calls; });
    Settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupStackTest, PopupsAreMadeFromTheirTemplatesByName) {
    Popup* info = PopupManager::CreatePopupFromName("PopupInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Owner().Name(), "PopupInfo");
    EXPECT_EQ(info->Owner().Parent(), &Manager().Owner());
    EXPECT_NE(PopupManager::CreatePopupFromName("popupinfo", false), nullptr);  // the content lookup
    EXPECT_EQ(PopupManager::CreatePopupFromName("PopupNobodyMade"), nullptr);
    // A name that is a path out of the popup templates gives null, as an unknown name does.
    EXPECT_EQ(PopupManager::CreatePopupFromName("../Core/CoreInstance"), nullptr);
}

TEST_F(PopupStackTest, ASecondPopupLayerDestroysItselfAtOnce) {
    PopupManager* first = PopupManager::Instance();
    // No frame is stepped after this call, so the extra layer has to be gone by the time
    // Initialize returns.
    PopupManager::Initialize();
    int layers = 0;
    // Each live root with the layer's name adds 1. The IsAlive test leaves out a destroyed object
    // that is still listed among the roots.
    for (const auto& root : engine::RootObjects()) layers += root->IsAlive() && root->Name() == "PopupsUI";
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(PopupManager::Instance(), first);
    EXPECT_TRUE(first->Owner().IsPersistent());
}
