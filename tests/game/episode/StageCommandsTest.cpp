// The stage commands through the real episode scene on the fake clock: scene changes with
// and without the fade, their templates and fallbacks, the narrator backdrop, the lights,
// the views, and a resume that rebuilds the scene and its dress. Each test plays a script
// of its own as episode 3 of a copy of the built-in resources, beside two test scenes:
// "plain" (found without the "Scene_" prefix) and "Scene_silent" (never ends its entry).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EpisodeFixture.h"
#include "dialogue/compiler/Compiler.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Targets.h"
#include "engine/ui/Image.h"
#include "game/core/files/LocalFiles.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/cutscenes/CabanerCTS.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"
#include "game/episode/stage/NarrativeScene.h"
#include "game/episode/stage/SwitchViewController.h"
#include "game/episode/stage/SwitchViewTransition.h"

namespace {

namespace fs = std::filesystem;

// Has an Animator on the shared Scene controller, so unlike the silent scene its entry can end. It
// is saved as plain.json, so a lookup of "Scene_plain" misses and only the bare name finds it.
constexpr const char* kPlainScene =
    R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
 "components": [{"type": "Image"},
  {"type": "Animator", "fields": {"controller": {"resource": "Books/BooksData/common/Scenes/Scene"}}},
  {"type": "NarrativeScene", "fields": {"header": "plain"}}]})";
// Without an Animator nothing reports the end of the entry, so the story is held until the stage's
// own limit. The same text also serves as a cutscene prefab that lacks a cutscene player.
constexpr const char* kSilentScene =
    R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
 "components": [{"type": "Image"}, {"type": "NarrativeScene", "fields": {"header": "silent"}}]})";

// Each test writes its script first with Script, then calls Open, then moves the clock by frames,
// by seconds or by TapUntil. The accessors below go through Canvas() without a check, so they may
// be used only once the episode scene stands.
class StageCommandsTest : public gametest::EpisodeTest {
protected:
    // The order matters: the added files must be in the copy before SetRoot, because resources are
    // seen as they are at that call, and the root must be set before the base class builds on it.
    void SetUp() override {
        fs::copy(MARIVANE_RESOURCE_ROOT, root, fs::copy_options::recursive);
        const fs::path scenes = root / "Books/BooksData/marivane_1/Scenes";
        std::ofstream(scenes / "plain.json") << kPlainScene;
        std::ofstream(scenes / "Scene_silent.json") << kSilentScene;
        // A prefab that loads but holds no CabanerCTS or other player, for the test of a cutscene
        // that cannot be played.
        std::ofstream(root / "Books/BooksData/marivane_1/Prefabs/CTS_broken.json") << kSilentScene;
        engine::Resources::SetRoot(root);
        EpisodeTest::SetUp();
    }

    // Compiles the body as the node S01_E003 and writes it over the copy's compiled episode 3. The
    // body must end in a newline, since the closing delay is appended straight after it. That
    // delay of 100 s keeps the episode from ending while a test still looks at the stage. If the
    // compilation fails, nothing is written.
    void Script(const std::string& body) {
        std::vector<dialogue::Diagnostic> diagnostics;
        const auto asset = dialogue::CompileToAsset(
            {{"Narrative_S01_E003.dlg", "title: S01_E003\n---\n" + body + "<<delayMS 100000>>\n===\n"}},
            dialogue::QuoteRule::Exact, &diagnostics);
        ASSERT_TRUE(asset);
        std::ofstream(root / "Books/BooksData/marivane_1/Narrative/Narrative_S01_E003.dlgc", std::ios::binary)
            << dialogue::WriteAsset(*asset);
    }
    // Opens episode 3 and runs its first frame, without playing on.
    void Open() {
        // Lines of an earlier run are dropped, so after a relaunch the list holds just what the
        // resumed run hands over.
        lines.clear();
        // The parameters are static and must be set before the scene starts, which takes its book
        // and episode from them.
        NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 3);
        StartIn("MV_Narrative");
        engine.StepFrame();
    }
    // Taps the lines shown until `count` have been handed over (or `frames` pass).
    void TapUntil(std::size_t count, int frames = 1200) {
        // Ends at whichever limit comes first and asserts nothing, so callers check the lines
        // themselves. A small frame limit can therefore also show that a line has not come yet.
        // The canvas is tested for null because the loop may run before it exists.
        for (int frame = 0; frame < frames && lines.size() < count; ++frame) {
            if (Canvas() && Canvas()->waitingForLineContinue) Canvas()->OnClickContinue();
            engine.StepFrame();
        }
    }

    engine::GameObject& SceneRoot() { return *Canvas()->sceneRoot; }
    // Gives "object name:header" for each scene under the root. Passing true takes in inactive
    // objects as well, which is how a scene covered by the narrator backdrop still appears in the
    // list.
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (NarrativeScene* scene : SceneRoot().GetComponentsInChildren<NarrativeScene>(true))
            names.push_back(scene->Owner().Name() + ":" + scene->header);
        return names;
    }
    // Slots count from 0, while the view controller's cabaner1 and cabaner2 count from 1.
    NarrativeDialogGroup& Slot(int i) { return *Canvas()->groupCabaners[i]; }

    // Initialised after the base class, because it needs the engine's folder, and ready before
    // SetUp runs.
    const fs::path root = engine.Folder() / "resources";
};

TEST_F(StageCommandsTest, ACastIntroductionSkippedUnderItsFadeLeavesNoFadeAndGoesOnOnce) {
    Script("<<scene DAYWEAR villa_day>>\n<<cabanerIntro anna;Anna;Warm>>\nafter\n");
    Open();
    // The introduction appears only after the scene's entry, so the test polls for it, at most 300
    // frames, rather than rely on an exact time.
    for (int frame = 0; frame < 300 && !engine::GameObject::Find(CabanerCTS::runtimeName); ++frame)
        engine.StepFrame();
    CabanerCTS* intro = engine::GameObject::Find(CabanerCTS::runtimeName)->GetComponent<CabanerCTS>();
    engine.StepSeconds(0.2);  // still under the fade
    // Three calls try to end the introduction, two at once and one 0.1 s later. Only the first may
    // count: the fade goes, "after" is handed over a single time and the card is recorded once.
    intro->Skip();
    intro->PlayAnimCTS_Finish();  // a finish after the skip does nothing more
    engine.StepSeconds(0.1);
    intro->Skip();
    engine.StepSeconds(1);
    EXPECT_FALSE(engine::GameObject::Find(CabanerCTS::runtimeName));
    EXPECT_FALSE(TransitionFX::Find());
    ASSERT_TRUE(Canvas());
    EXPECT_EQ(lines, (std::vector<std::string>{"after"}));
    // The save keeps the member's key in capitals, while the card keeps the command's own text and
    // the variable's name uses the key in lower case. The s01003 in that name is season 01,
    // episode 003.
    EXPECT_EQ(Save().Characters("marivane_1"), "ANNA");
    EXPECT_EQ(Canvas()->runtimeSave->Cards, (std::vector<std::string>{"anna;Anna;Warm"}));
    EXPECT_EQ(Canvas()->varsRAM->GetValueNoLog("$s01003_anna_card").AsText(), "anna;Anna;Warm");
}

TEST_F(StageCommandsTest, TheBooksIntroductionOfAMemberBeatsTheBuiltInOne) {
    // The book's own introduction of Anna: the built-in one, in day wear.
    std::ifstream builtIn(root / "Cutscenes/CabanerCTS.json");
    std::string text((std::istreambuf_iterator<char>(builtIn)), std::istreambuf_iterator<char>());
    // The 17 is the length of the searched text, quotes, colon, space and digit included, so just
    // the digit changes. If the template no longer held that text, find would give npos and
    // replace would throw, which fails the test instead of running it on an unchanged copy.
    text.replace(text.find("\"cabanerDress\": 0"), 17, "\"cabanerDress\": 2");
    std::ofstream(root / "Books/BooksData/marivane_1/Prefabs/CabanerCTS_ANNA.json") << text;
    engine::Resources::SetRoot(root);  // seen from now on
    Script("<<scene DAYWEAR villa_day>>\n<<cabanerIntro Anna;Anna>>\n<<cabanerIntro leo;Leo>>\nafter\n");
    Open();
    // Waits for an introduction to appear and then 1.5 s more, so that its fields and its cast
    // member are set up. It finds by the shared runtime name, so the introduction before must be
    // gone when it is called again.
    const auto introduction = [this] {
        for (int frame = 0; frame < 300 && !engine::GameObject::Find(CabanerCTS::runtimeName); ++frame)
            engine.StepFrame();
        engine.StepSeconds(1.5);
        return engine::GameObject::Find(CabanerCTS::runtimeName)->GetComponent<CabanerCTS>();
    };
    CabanerCTS* anna = introduction();
    EXPECT_EQ(anna->cabanerKey, "anna");  // the card's key, lower-cased
    EXPECT_EQ(anna->cabanerDress, AvatarDress::DAYWEAR);
    EXPECT_EQ(anna->cabanerInstance->playingDress, AvatarDress::DAYWEAR);
    EXPECT_TRUE(anna->nameGraphic->Enabled());
    anna->Skip();
    // Gives the skipped introduction time to go, or the next search could find Anna's again
    // instead of Leo's.
    engine.StepSeconds(0.5);
    // The built-in template holds dress 0, which is swimwear, where the changed copy holds 2,
    // which is day wear.
    EXPECT_EQ(introduction()->cabanerDress, AvatarDress::SWIMWEAR);  // leo has none of his own
}

TEST_F(StageCommandsTest, ACutsceneWithoutItsPlayerIsRemovedAndTheStoryGoesOn) {
    // Two faulty commands in a row: one names a prefab without a player, the other names nothing.
    // Each must complete by itself for "after" to be reached.
    Script("<<scene DAYWEAR villa_day>>\n<<cutscene broken>>\n<<cutscene>>\nafter\n");
    Open();
    // The small limit of 120 frames also shows that neither command leaves the story waiting for
    // long.
    TapUntil(1, 120);
    EXPECT_EQ(lines, (std::vector<std::string>{"after"}));
    // One more frame, so that an object marked for removal is really gone before the search.
    engine.StepFrame();
    EXPECT_FALSE(engine::GameObject::Find("CTS_broken(Clone)"));
    EXPECT_FALSE(TransitionFX::Find());
}

// Three speakers on two slots put one member in the top bar, so the second scene change has all
// three places to clear.
TEST_F(StageCommandsTest, TheFirstSceneCutsInTheNextFadesTheCastOutInOrderAtFourTimesTheSpeed) {
    Script(
        "<<scene DAYWEAR villa_day>>\nanna: one\nleo: two\nmaya: three\n"
        "<<scene EVENINGWEAR firepit>>\nafter\n");
    Open();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(TransitionFX::Find());  // the first scene of a run is not faded
    EXPECT_TRUE(Canvas()->waitingSceneAnim);
    TapUntil(3);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"villa_day:The villa by day"}));
    EXPECT_EQ(Canvas()->sceneDress, AvatarDress::DAYWEAR);
    engine.StepSeconds(1);  // maya replaced anna, who went to the top bar
    ASSERT_TRUE(Canvas()->FindCabanerAtTop("anna"));

    // The second: the fade, slot 0, slot 1, then the top bar; then the entry at speed 4.
    int slot0 = -1, slot1 = -1, top = -1, fast = -1, fadeSeen = -1;
    // The lines are tapped within this loop instead of with TapUntil, because the stage has to be
    // sampled after each single frame.
    for (int frame = 0; frame < 600 && lines.size() < 4; ++frame) {
        if (Canvas()->waitingForLineContinue) Canvas()->OnClickContinue();
        engine.StepFrame();
        if (fadeSeen < 0 && TransitionFX::Find()) fadeSeen = frame;
        if (slot0 < 0 && Slot(0).IsEmpty()) slot0 = frame;
        if (slot1 < 0 && Slot(1).IsEmpty()) slot1 = frame;
        if (top < 0 && !Canvas()->FindCabanerAtTop("anna")) top = frame;
        if (fast < 0 && engine::Time::TimeScale() == 4) fast = frame;
    }
    ASSERT_EQ(lines.size(), 4u);
    // This anchors the chain below: with fadeSeen at 0 or more, an event that never came would
    // still be -1 and break one of the comparisons.
    EXPECT_GE(fadeSeen, 0);
    EXPECT_LT(fadeSeen, slot0);
    EXPECT_LT(slot0, slot1);
    // Equality is allowed from here on, since the top bar may empty in the same frame as slot 1,
    // and the speed may change in the same frame as the top bar.
    EXPECT_LE(slot1, top);
    EXPECT_LE(top, fast);
    // The faster speed belongs to the entry alone and must be back to 1 once the next line is
    // shown.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Canvas()->numSceneChanges, 2);
    EXPECT_EQ(Canvas()->sceneDress, AvatarDress::EVENINGWEAR);
    engine.StepSeconds(0.5);
    EXPECT_FALSE(TransitionFX::Find());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"firepit:The fire pit"}));
}

TEST_F(StageCommandsTest, AnEntryThatNeverEndsHoldsTheStoryEightScaledSeconds) {
    Script("<<scene DAYWEAR silent>>\nfirst\n<<scene DAYWEAR silent>>\nsecond\n");
    Open();
    // The two steps stand on either side of the limit: after 7.8 s there is still no line, after
    // 8.3 s there is one.
    engine.StepSeconds(7.8);
    EXPECT_TRUE(lines.empty());
    engine.StepSeconds(0.5);
    ASSERT_EQ(lines, (std::vector<std::string>{"first"}));
    TapUntil(2, 60);  // faded, at four times the speed: two real seconds and the fade
    // Still one line, so the shortened wait has not been dropped altogether. Eight scaled seconds
    // at speed 4 take 8 / 4 = 2 real seconds.
    EXPECT_EQ(lines.size(), 1u);
    TapUntil(2, 150);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(StageCommandsTest, ATemplateIsTakenWithThePrefixThenWithoutThenThePlaceholder) {
    Script(
        "<<scene DAYWEAR villa_day>>\none\n<<scene DAYWEAR plain>>\ntwo\n<<scene DAYWEAR nowhere>>\nthree\n");
    Open();
    // One scene is expected each time, so a scene left behind fails the test as much as a wrong
    // template does. The last one, "nowhere", has no file under either name and gives the
    // placeholder.
    const std::vector<std::vector<std::string>> expected = {
        {"villa_day:The villa by day"}, {"plain:plain"}, {"placeholder:Somewhere"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        TapUntil(i + 1);
        engine.StepSeconds(0.3);  // the scene before goes 0.1 s after
        EXPECT_EQ(SceneNames(), expected[i]) << i;
    }
}

TEST_F(StageCommandsTest, TheNarratorBackdropCoversTheSceneAndGoesAgain) {
    Script(
        "<<scene DAYWEAR villa_day>>\nday\n<<narratorBackground START>>\nnight\n"
        "<<narratorBackground end>>\nback\n");
    Open();
    TapUntil(2);
    // The covered scene is kept, inactive, as child 0 with the backdrop after it, so ending the
    // backdrop can show it again without building it anew.
    EXPECT_EQ(SceneNames(),
              (std::vector<std::string>{"villa_day:The villa by day", "narrator_night:Night sky"}));
    EXPECT_FALSE(SceneRoot().Child(0)->ActiveSelf());
    EXPECT_FALSE(Canvas()->groupPlayer->Owner().ActiveSelf());
    EXPECT_FALSE(Canvas()->separatorUI->ActiveSelf());
    // Narrator lines sit 250 lower while the backdrop is up, and the player's group and the
    // separator are hidden.
    EXPECT_EQ(Canvas()->groupNarrator->Owner().Rect().anchoredPosition.y, -250);
    EXPECT_EQ(NarrativeCanvas::RuntimeSceneItem::Parse(Canvas()->nextScene).scene, "narrator_night");
    TapUntil(3);
    engine.StepSeconds(0.2);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"villa_day:The villa by day"}));
    EXPECT_TRUE(SceneRoot().Child(0)->ActiveSelf());
    EXPECT_TRUE(Canvas()->groupPlayer->Owner().ActiveSelf());
    EXPECT_EQ(Canvas()->groupNarrator->Owner().Rect().anchoredPosition.y, 0);
    // The record is the covered scene again, so a resume rebuilds it.
    EXPECT_EQ(NarrativeCanvas::RuntimeSceneItem::Parse(Canvas()->nextScene).scene, "villa_day");
    // The scene, the start and the end of the backdrop count as one change each: 1 + 1 + 1 = 3.
    EXPECT_EQ(Canvas()->numSceneChanges, 3);
}

TEST_F(StageCommandsTest, LightsDimTheSceneAndMoveTheBottomPanelInAnyLetterCase) {
    Script(
        "<<scene DAYWEAR villa_day>>\none\n<<lights OFF>>\ntwo\n<<lights black>>\nthree\n<<lights "
        "On>>\nfour\n"
        "<<lights dusk>>\nfive\n");
    Open();
    // The level is the red channel of the scene's image. "dusk" is no known word and comes after
    // "On", so its row shows that the lights stay at 1 and the panel at 0.
    const struct { float level, panelY; } cases[] = {{0.2f, -1000}, {0, -1000}, {1, 0}, {1, 0}};
    TapUntil(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TapUntil(i + 2);
        // The dimming and the panel's move take time, so they are measured after a second has
        // passed.
        engine.StepSeconds(1);
        const engine::ui::Image& image = *SceneRoot().Child(0)->GetComponent<engine::ui::Image>();
        EXPECT_NEAR(image.color.r, cases[i].level, 0.01) << i;
        EXPECT_NEAR(Canvas()->separatorUI->Rect().anchoredPosition.y, cases[i].panelY, 0.5) << i;
        // The scene's Animator is off in all four cases, also once the lights are on again.
        EXPECT_FALSE(SceneRoot().Child(0)->GetComponent<engine::Animator>()->Enabled()) << i;
    }
}

TEST_F(StageCommandsTest, TheCloseViewWaitsForTheSwitcherThenZoomsAndFollowsTheSpeaker) {
    Script(
        "<<scene DAYWEAR villa_day>>\n<<switchView close>>\nanna: one\nleo: two\n<<delayMS 2500>>\n"
        "<<switchView CLOSE>>\nleo: three\nfour\nanna: five\n<<switchView Body>>\nsix\n");
    Open();
    // The first "close" comes right after the scene, before the switcher is ready, and has no
    // effect. The 2500 ms delay in the script lets it get ready before the second one.
    TapUntil(2);
    SwitchViewController& view = *Canvas()->switchViewController;
    EXPECT_EQ(view.currentStatus, SwitchViewController::SwitchViewStatus::BODY);  // still starting up
    TapUntil(3, 400);
    engine.StepSeconds(1);
    EXPECT_EQ(view.currentStatus, SwitchViewController::SwitchViewStatus::CLOSE);
    EXPECT_EQ(Canvas()->runtimeSave->view, "CLOSE");
    engine::GameObject& scene = *SceneRoot().Child(0);
    // The close view enlarges the scene to 1.45 and moves it down by 400. BODY brings the scale
    // back to 1.
    EXPECT_NEAR(scene.Rect().localScale.x, 1.45, 0.01);
    EXPECT_NEAR(engine::LocalPosition(scene).y, -400, 0.5);
    EXPECT_EQ(view.currentFocus.Get(), view.cabaner2.Get());  // leo stands in slot 1
    // A group that is not in focus is sent to its own out-of-focus place, here the player's while
    // leo speaks.
    EXPECT_EQ(view.player->objective->Rect().anchoredPosition,
              view.player->outOfFocusTransform->Rect().anchoredPosition);
    TapUntil(4);
    engine.StepSeconds(1);
    EXPECT_EQ(view.currentFocus.Get(), view.player.Get());  // a narrator line
    TapUntil(5);
    engine.StepSeconds(1);
    EXPECT_EQ(view.currentFocus.Get(), view.cabaner1.Get());
    TapUntil(6);
    engine.StepSeconds(1);
    EXPECT_EQ(view.currentStatus, SwitchViewController::SwitchViewStatus::BODY);
    EXPECT_NEAR(scene.Rect().localScale.x, 1, 0.01);
    EXPECT_EQ(view.cabaner1->objective->Rect().anchoredPosition, view.cabaner1->startPosition);
    // The script writes "Body", but the record holds the view's name in capitals, as it did for
    // CLOSE.
    EXPECT_EQ(Canvas()->runtimeSave->view, "BODY");
}

TEST_F(StageCommandsTest, AResumeRebuildsTheRecordedSceneInItsDressAndKeepsTheCount) {
    Script(
        "<<scene DAYWEAR villa_day>>\nfirst\n<<scene EVENINGWEAR villa_night>>\n<<sceneFlash SWIMWEAR beach "
        "In>>\n"
        "<<narratorBackground start>>\nnight\n<<narratorBackground end>>\n<<sceneDress DAYWEAR>>\n"
        "-> stay\n-> go\nlast\n");
    Open();
    PlayOn();
    ASSERT_EQ(lines.back(), "last");
    // Two scene commands and the two halves of the backdrop make 4. Neither the flash nor the
    // change of dress adds to the count.
    EXPECT_EQ(Canvas()->numSceneChanges, 4);
    // The record reads template, entry, dress and count. The beach came in with swimwear, and the
    // later sceneDress has replaced that with day wear.
    EXPECT_EQ(Canvas()->nextScene, "beach|In|DAYWEAR|4");

    Relaunch();
    engine::Resources::SetRoot(root);
    // The base class's SetUp is called, not this class's: the folder is already filled, and
    // fs::copy without an overwrite option fails on files that exist. The root is set again first,
    // as in the first start.
    EpisodeTest::SetUp();
    Open();
    PlayOn();
    EXPECT_FALSE(Canvas()->runtimePlayback);
    EXPECT_EQ(lines, (std::vector<std::string>{"last"}));  // the replay passed the rest unseen
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"beach:The beach"}));
    EXPECT_EQ(Canvas()->sceneDress, AvatarDress::DAYWEAR);
    EXPECT_EQ(Canvas()->groupPlayer->GetDress(), AvatarDress::DAYWEAR);
    EXPECT_EQ(Canvas()->numSceneChanges, 4);  // replayed commands are not counted twice
}

}  // namespace
