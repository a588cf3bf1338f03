// The cast commands through the real episode scene on the fake clock: where "actor" and
// "actorDress" read their position words, expressions given and pending, the forms of
// "goout" with their pauses and the top bar, the seventh top-bar slot, the group wear and
// overlays in each mode, and a resume that brings the skin overrides back. Each test plays
// a script of its own as episode 3 of a copy of the built-in resources, in which two
// islanders without a look of their own (kai and mia) have top-bar portraits. <<mark>>
// notes the game time, so a test can time the commands between two marks. With
// MARIVANE_SCREENSHOT_DIR set, the stage's frames are written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EpisodeFixture.h"
#include "dialogue/compiler/Compiler.h"
#include "dialogue/runtime/Runner.h"
#include "engine/draw/Image.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Picture.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/avatars/SkeletonTextureOptimizer.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"
#include "support/RigChecks.h"

namespace {

namespace fs = std::filesystem;

// A test writes its episode with Script before Open loads it, then moves on with Reach or PlayOn.
// The word "probe" in a script is an ordinary line that stops the episode, so that the stage can
// be looked at between commands.
class CastCommandsTest : public gametest::EpisodeTest {
protected:
    void SetUp() override {
        fs::copy(MARIVANE_RESOURCE_ROOT, root, fs::copy_options::recursive);
        const fs::path snapshots = root / "Books/BooksData/marivane_1/Snapshots";
        // Pictures of other members serve for kai and mia, as the tests need just a picture under
        // the right name.
        fs::copy_file(snapshots / "sam_HAPPY_EVENINGWEAR.png", snapshots / "kai_IDLE_SWIMWEAR.png");
        fs::copy_file(snapshots / "zoe_FLIRTY_SWIMWEAR.png", snapshots / "mia_IDLE_SWIMWEAR.png");
        Start();
    }
    // The hook captures this fixture and is static; left in place, a later runner would call into
    // a destroyed test.
    void TearDown() override { NarrativeCanvas::testVocabulary = {}; }

    void Start() {
        engine::Resources::SetRoot(root);
        EpisodeTest::SetUp();
        NarrativeCanvas::testVocabulary = [this](dialogue::Runner& runner) {
            runner.AddCommandHandler("mark", [this](const std::vector<std::string>&) {
                marks.push_back(engine::Time::TotalTime());
            });
        };
    }

    // Episode 3 becomes the scene `scene` followed by the body.
    void Script(const std::string& body, const std::string& scene = "<<scene DAYWEAR villa_day>>\n") {
        std::vector<dialogue::Diagnostic> diagnostics;
        // The scene comes first so that the body's commands have a dress and a place. The delay of
        // 100 seconds at the end keeps the episode from finishing while the test still looks at
        // the stage.
        const auto asset =
            dialogue::CompileToAsset({{"Narrative_S01_E003.dlg", "title: S01_E003\n---\n" + scene + body +
                                                                     "<<delayMS 100000>>\n===\n"}},
                                     dialogue::QuoteRule::Exact, &diagnostics);
        ASSERT_TRUE(asset);
        std::ofstream(root / "Books/BooksData/marivane_1/Narrative/Narrative_S01_E003.dlgc", std::ios::binary)
            << dialogue::WriteAsset(*asset);
    }
    void Open() {
        // Lines and marks are counted from the start of the episode, so a second Open in the same
        // test must begin at zero.
        lines.clear();
        marks.clear();
        // The parameters name book 1, episode 3 and must be in place before the scene starts.
        NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 3);
        StartIn("MV_Narrative");
        engine.StepFrame();
    }
    // Taps the lines shown until `count` have been handed over, then lets the stage settle.
    void Reach(std::size_t count) {
        // The count is the total since Open, not the number of further lines. A line is tapped
        // away only while the episode waits on it, and the cap of 3000 frames ends a script that
        // is stuck.
        for (int frame = 0; frame < 3000 && lines.size() < count; ++frame) {
            if (Canvas() && Canvas()->waitingForLineContinue) Canvas()->OnClickContinue();
            engine.StepFrame();
        }
        ASSERT_EQ(lines.size(), count);
        // No tap falls in this time, so the commands behind the line shown cannot run yet, while
        // walks and fades begun before it can finish.
        engine.StepSeconds(1.5);
    }
    // Seconds between the marks `first` and `first + 1`.
    double Between(std::size_t first) const {
        // The value -1 for absent marks cannot pass for a pause, not even for one of 0 seconds.
        return first + 1 < marks.size() ? marks[first + 1] - marks[first] : -1;
    }

    NarrativeDialogGroup& Slot(int i) { return *Canvas()->groupCabaners[i]; }
    NarrativeDialogGroup& Player() { return *Canvas()->groupPlayer; }
    // "0" or "1" for a speaker slot, "top" for the top bar, "" off stage.
    std::string PlaceOf(const std::string& member) {
        // The speaker slots are asked first, so a member found in one is reported there without a
        // look at the top bar.
        for (int i = 0; i < 2; ++i) {
            if (Slot(i).GetCabaner() == member) return std::to_string(i);
        }
        return Canvas()->FindCabanerAtTop(member) ? "top" : "";
    }
    std::vector<std::string> TopBar() {
        std::vector<std::string> members;
        for (const auto& portrait : Canvas()->groupSnapshot) {
            if (!portrait->IsEmpty()) members.push_back(portrait->GetCabaner());
        }
        // Sorted because the tests ask who is in the top bar, not in which place.
        std::sort(members.begin(), members.end());
        return members;
    }
    static std::shared_ptr<engine::ui::Picture> Portrait(const std::string& name) {
        return engine::Resources::Load<engine::ui::Picture>("Books/BooksData/marivane_1/Snapshots/" + name);
    }
    bool TopBarShown() { return Canvas()->topCabanersBar->ActiveSelf(); }
    void Frame(const std::string& name) {
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            fs::create_directories(dir);
            EXPECT_TRUE(engine::draw::WriteImageFile(engine.Snapshot(), fs::path(dir) / (name + ".png")));
        }
    }

    const fs::path root = engine.Folder() / "resources";
    std::vector<double> marks;
};

TEST_F(CastCommandsTest, ActorReadsLeftAsSpeakerSlotOneAndUpAsTheTopBar) {
    // Where anna goes with leo in slot 0, then with leo in slot 1.
    const struct {
        const char* word;
        const char* besideSlot0;
        const char* besideSlot1;
    } cases[] = {{"l", "1", "1"},       {"Left", "1", "1"}, {"R", "0", "0"},      {"right", "0", "0"},
                 {"0", "1", "0"},       {"1", "1", "0"},    {"UP", "top", "top"}, {"player", "1", "0"},
                 {"nowhere", "1", "0"}, {nullptr, "1", "0"}};
    std::string body;
    for (const auto& c : cases) {
        const std::string actor =
            std::string("<<actor anna_happy") + (c.word ? std::string(" ") + c.word : "") + ">>\n";
        // Each word is played twice from an empty stage. "right" puts leo in slot 0 and "left"
        // puts him in slot 1, so a word that names a slot gives the same answer both times, and
        // one that does not sends anna to the free slot. The digits belong to the second kind.
        body += "<<goout all>>\n<<actor leo idle right>>\n" + actor + "probe\n";
        body += "<<goout all>>\n<<actor leo idle left>>\n" + actor + "probe\n";
    }
    Script(body);
    Open();
    std::size_t probes = 0;
    for (const auto& c : cases) {
        const std::string word = c.word ? c.word : "(none)";
        // Ten words with two probes each make twenty stops, in the order in which the script was
        // built.
        Reach(++probes);
        EXPECT_EQ(PlaceOf("anna"), c.besideSlot0) << word;
        Reach(++probes);
        EXPECT_EQ(PlaceOf("anna"), c.besideSlot1) << word;
        // A member replaced in a speaker slot goes to the top bar.
        EXPECT_EQ(PlaceOf("leo"), std::string(c.besideSlot1) == "1" ? "top" : "1") << word;
    }
}

TEST_F(CastCommandsTest, ActorDressReadsLeftAsSpeakerSlotZeroAndKnowsThePlayer) {
    const struct {
        const char* word;
        const char* dress;
        const char* panel;  // "0", "1", "player" or "" for none
    } cases[] = {{"l", "PARTYWEAR", "0"},       {"LEFT", "SLEEP", "0"},  {"r", "FINALE", "1"},
                 {"Right", "PROMWEAR", "1"},    {"0", "HEARTRATE", "0"}, {"1", "EVENINGWEAR", "1"},
                 {"Player", "PAINT", "player"}, {"up", "STEAM", ""},     {"elsewhere", "NUDE", ""}};
    // "right" is slot 0 for actor, so anna stands in slot 0 and leo in slot 1. For actorDress it
    // is "left" that means slot 0, so the same word reaches different members in the two commands.
    std::string body = "<<actor anna idle right>>\n<<actor leo idle left>>\n";
    for (const auto& c : cases) body += std::string("<<actorDress ") + c.word + " " + c.dress + ">>\nprobe\n";
    Script(body);
    Open();
    std::size_t probes = 0;
    for (const auto& c : cases) {
        Reach(++probes);
        // The table uses no outfit twice and never the scene's DAYWEAR, so a panel wearing this
        // one got it from the command just run. For "up" and "elsewhere" no panel may wear it.
        const AvatarDress dress = *ParseAvatarDress(c.dress);
        std::string changed;
        if (Slot(0).GetDress() == dress) changed = "0";
        if (Slot(1).GetDress() == dress) changed = "1";
        if (Player().GetDress() == dress) changed = "player";
        EXPECT_EQ(changed, c.panel) << c.word;
        EXPECT_EQ(Slot(0).GetCabaner(), "anna") << c.word;  // the outfit changes, the member stays
    }
    EXPECT_TRUE(SceneSkinManager::GetCopy().empty());  // outfits of the moment, not overrides
    EXPECT_FALSE(TransitionFX::Find());
}

TEST_F(CastCommandsTest, ActorTakesTheExpressionItIsGivenElseThePendingOneWhichGoesBackToIdle) {
    Script(
        "<<setExpression leo SURPRISED>>\n<<actor leo>>\nprobe\n"
        "<<goout leo>>\n<<actor leo>>\nprobe\n"
        "<<actor Anna_Happy_x left>>\nprobe\n"
        "<<setExpression maya angry>>\n<<actor maya happy up>>\nprobe\n");
    Open();
    Reach(1);
    ASSERT_EQ(PlaceOf("leo"), "0");
    EXPECT_EQ(Slot(0).avatarInstance->playingAnim, AvatarExpresion::SURPRISED);
    EXPECT_EQ(Canvas()->pendingExpressions["leo"], "IDLE");
    Reach(2);
    EXPECT_EQ(Slot(0).avatarInstance->playingAnim, AvatarExpresion::IDLE);
    // The member and expression split from the word as written; the member is lower-cased.
    Reach(3);
    ASSERT_EQ(PlaceOf("anna"), "1");
    // "Anna_Happy_x" gives the member "Anna" and the expression "Happy"; the third part has no
    // effect.
    EXPECT_EQ(Slot(1).avatarInstance->playingAnim, AvatarExpresion::HAPPY);
    // The top bar takes no expression, and leaves the pending one alone.
    Reach(4);
    ASSERT_EQ(PlaceOf("maya"), "top");
    EXPECT_EQ(Canvas()->FindCabanerAtTop("maya")->currentExpression, "IDLE");
    // "happy" was given with the entry and ANGRY was pending. The portrait shows neither, and
    // ANGRY stays for an entry into a speaker slot.
    EXPECT_EQ(Canvas()->pendingExpressions["maya"], "ANGRY");
    EXPECT_TRUE(TopBarShown());
}

TEST_F(CastCommandsTest, GooutPausesOnlyWhenSomeoneLeftAndOnlyTheOneWordAllHidesTheTopBar) {
    Script(
        "<<actor anna idle right>>\n<<actor leo idle left>>\n<<showtop maya sam>>\nprobe\n"
        "<<mark>>\n<<goout Sam>>\n<<mark>>\nprobe\n"        // at once, no pause
        "<<mark>>\n<<goout boys>>\n<<mark>>\nprobe\n"       // leo's walk and the pause
        "<<mark>>\n<<goout boys>>\n<<mark>>\nprobe\n"       // nobody
        "<<mark>>\n<<goout Anna Leo>>\n<<mark>>\nprobe\n"   // compared as written: nobody
        "<<mark>>\n<<goout all maya>>\n<<mark>>\nprobe\n"   // anna goes, maya stays
        "<<mark>>\n<<goout girls zoe>>\n<<mark>>\nprobe\n"  // the portrait, and the pause
        "<<mark>>\n<<goout>>\n<<mark>>\nprobe\n"            // nobody, still the pause
        "<<showtop zoe>>\n<<mark>>\n<<goout zoe leo>>\n<<mark>>\nprobe\n"
        "<<mark>>\n<<goout player>>\n<<mark>>\nprobe\n<<actor player>>\nprobe\n");
    Open();
    Reach(1);
    EXPECT_EQ(TopBar(), (std::vector<std::string>{"maya", "sam"}));
    // One row for each pair of marks: the seconds between them, the places of anna and leo, the
    // top bar's members and whether the bar is shown. The pause alone takes 0.3 seconds; where a
    // speaker walks off, the walk adds 0.25 and makes 0.55.
    const struct {
        double seconds;
        const char* anna;
        const char* leo;
        std::vector<std::string> top;
        bool shown;
    } steps[] = {
        {0, "0", "1", {"maya"}, true}, {0.55, "0", "", {"maya"}, true}, {0, "0", "", {"maya"}, true},
        {0, "0", "", {"maya"}, true},  {0.55, "", "", {"maya"}, true},  {0.3, "", "", {}, true},
        {0.3, "", "", {}, false},      {0.3, "", "", {}, true},         {0, "", "", {}, true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Probe 1 comes before the first pair of marks, so step i ends at probe i + 2.
        Reach(i + 2);
        // Step i lies between marks 2i and 2i + 1. An odd index would measure the time from one
        // step to the next.
        EXPECT_NEAR(Between(2 * i), steps[i].seconds, 0.06) << i;
        EXPECT_EQ(PlaceOf("anna"), steps[i].anna) << i;
        EXPECT_EQ(PlaceOf("leo"), steps[i].leo) << i;
        EXPECT_EQ(TopBar(), steps[i].top) << i;
        EXPECT_EQ(TopBarShown(), steps[i].shown) << i;
    }
    // The player's exit is not waited for, which is why the last row has 0 seconds; by the time
    // the stage has settled the panel is 1000 units away.
    EXPECT_NEAR(Player().Owner().Rect().anchoredPosition.x, 1000, 0.5);
    Reach(std::size(steps) + 2);
    EXPECT_NEAR(Player().Owner().Rect().anchoredPosition.x, 0, 0.5);
}

TEST_F(CastCommandsTest, SevenAtTheTopBringTheSeventhSlotOnceAndDrawTheSlotsCloser) {
    Script(
        "<<actor anna_happy left>>\n<<actor leo_surprised right>>\nprobe\n"
        "<<showtop maya sam>>\nprobe\n"
        "<<showtop anna leo maya sam zoe kai mia>>\nprobe\n"
        "<<goout>>\n<<showtop anna leo maya sam zoe kai mia>>\nprobe\n");
    Open();
    Reach(1);
    Frame("CastActorTwoMembers");
    engine::GameObject& bar = *Canvas()->topCabanersBar;
    auto& layout = *bar.GetComponent<engine::ui::HorizontalLayoutGroup>();
    // Copied now, because the layout is changed in place when the seventh portrait arrives.
    const float spacing = layout.spacing;
    Reach(2);
    EXPECT_EQ(Canvas()->groupSnapshot.size(), 6u);
    // The seventh slot already exists in the scene, but inactive and outside the list until it is
    // needed.
    EXPECT_FALSE(bar.FindChild("Snapshot-6")->ActiveSelf());
    const std::vector<std::string> seven{"anna", "kai", "leo", "maya", "mia", "sam", "zoe"};
    Reach(3);
    ASSERT_EQ(Canvas()->groupSnapshot.size(), 7u);
    EXPECT_EQ(Canvas()->groupSnapshot[6]->Owner().Name(), "Snapshot-6");
    EXPECT_EQ(TopBar(), seven);
    EXPECT_TRUE(Slot(0).IsEmpty());  // the speakers walked up to the top bar
    EXPECT_TRUE(Slot(1).IsEmpty());
    // The negative spacing makes the slots overlap, so that seven of them fit closer together.
    EXPECT_FLOAT_EQ(layout.spacing, -22);
    EXPECT_NE(spacing, layout.spacing);
    Frame("CastTopBarOfSeven");
    Reach(4);
    // The bar was emptied and filled with seven again; an eighth entry would mean that the extra
    // slot had been added a second time.
    EXPECT_EQ(Canvas()->groupSnapshot.size(), 7u);
    EXPECT_EQ(TopBar(), seven);
}

TEST_F(CastCommandsTest, GroupWearFlashesOrNotAndAnyOtherModeOnlyStores) {
    Script(
        "<<actor anna idle right>>\n<<actor leo idle left>>\n<<showtop maya>>\n"
        "<<mark>>\n<<groupSceneWear flash eveningwear girls>>\n<<mark>>\nprobe\n"
        "<<mark>>\n<<groupSceneWear noflash none girls>>\n<<mark>>\nprobe\n"
        "<<groupSceneWear later eveningwear boys player>>\nprobe\n"
        "<<groupSceneWear noflash EVENINGWEAR player>>\nprobe\n",
        "<<scene SWIMWEAR beach>>\n");
    Open();
    const auto overrideOf = [](const char* member) {
        // NUDE is the fallback and no command of this script sets it, so here it stands for a
        // member without an override.
        return SceneSkinManager::GetSkinAsAvatarDress(member, AvatarDress::NUDE);
    };
    NarrativeDialogSnapshot* maya = nullptr;
    Reach(1);
    EXPECT_NEAR(Between(0), 0.5, 0.06);
    EXPECT_EQ(Slot(0).GetDress(), AvatarDress::EVENINGWEAR);
    // leo keeps the scene's dress because the command named the girls alone.
    EXPECT_EQ(Slot(1).GetDress(), AvatarDress::SWIMWEAR);
    // The pointer is taken once and used again after the next probe, since maya keeps her portrait
    // throughout.
    ASSERT_TRUE(maya = Canvas()->FindCabanerAtTop("maya"));
    EXPECT_EQ(maya->GetDress(), AvatarDress::EVENINGWEAR);
    EXPECT_EQ(maya->cabanerPic->picture, Portrait("maya_IDLE_EVENINGWEAR"));
    EXPECT_EQ(overrideOf("zoe"), AvatarDress::EVENINGWEAR);  // off stage too
    EXPECT_EQ(overrideOf("leo"), AvatarDress::NUDE);
    EXPECT_FALSE(TransitionFX::Find());
    Frame("CastChallengeOutfits");

    Reach(2);  // "none": the scene's dress, at once
    EXPECT_NEAR(Between(2), 0, 0.03);
    EXPECT_EQ(Slot(0).GetDress(), AvatarDress::SWIMWEAR);
    EXPECT_EQ(maya->GetDress(), AvatarDress::SWIMWEAR);
    // "none" does not remove the override: it stores the dress of the scene as the new one, so
    // anna has SWIMWEAR here and not the fallback.
    EXPECT_EQ(overrideOf("anna"), AvatarDress::SWIMWEAR);

    Reach(3);  // stored for later placements only
    // "later" is neither flash nor noflash, so the store changes while leo and the player go on
    // wearing what they have.
    EXPECT_EQ(overrideOf("leo"), AvatarDress::EVENINGWEAR);
    EXPECT_EQ(overrideOf("player"), AvatarDress::EVENINGWEAR);
    EXPECT_EQ(Slot(1).GetDress(), AvatarDress::SWIMWEAR);
    EXPECT_EQ(Player().GetDress(), AvatarDress::SWIMWEAR);

    Reach(4);
    // The same outfit as before, but with noflash it is put on at once.
    EXPECT_EQ(Player().GetDress(), AvatarDress::EVENINGWEAR);
    EXPECT_EQ(Player().avatarInstance->key, "Player");
}

TEST_F(CastCommandsTest, GroupOverlaysShowTheItemsPortraitWhenTheStageIsRefreshed) {
    Script(
        "<<showtop anna>>\n<<mark>>\n<<groupSceneOverlay flash blindfold player anna>>\n<<mark>>\nprobe\n"
        "<<groupSceneOverlay later none anna>>\nprobe\n"
        "<<mark>>\n<<groupSceneOverlay noflash none anna>>\n<<mark>>\nprobe\n");
    Open();
    Reach(1);
    EXPECT_NEAR(Between(0), 0.5, 0.06);
    using Overlays = std::map<std::string, std::string>;
    // The item is stored in upper case with its folder, under one key for overlays, and the
    // player's entry has the same form.
    EXPECT_EQ(SceneSkinManager::GetOverlays("anna"), (Overlays{{"OVERLAY", "OVERLAY/BLINDFOLD"}}));
    EXPECT_EQ(SceneSkinManager::GetOverlays("player"), (Overlays{{"OVERLAY", "OVERLAY/BLINDFOLD"}}));
    NarrativeDialogSnapshot& anna = *Canvas()->FindCabanerAtTop("anna");
    // The picture must exist, or the comparison below could pass with nothing loaded on either
    // side.
    ASSERT_TRUE(Portrait("BLINDFOLD_DAYWEAR_anna"));
    // An item takes the place of the expression and the name goes last, unlike the usual
    // "anna_IDLE_DAYWEAR".
    EXPECT_EQ(anna.cabanerPic->picture, Portrait("BLINDFOLD_DAYWEAR_anna"));
    Frame("CastBlindfold");
    Reach(2);  // gone from the store, still drawn
    EXPECT_EQ(SceneSkinManager::GetOverlays("anna"), Overlays{});
    // "later" emptied the store without a refresh, so the portrait changes only with the noflash
    // command that follows.
    EXPECT_EQ(anna.cabanerPic->picture, Portrait("BLINDFOLD_DAYWEAR_anna"));
    Reach(3);
    EXPECT_NEAR(Between(2), 0, 0.03);
    EXPECT_EQ(anna.cabanerPic->picture, Portrait("anna_IDLE_DAYWEAR"));
}

TEST_F(CastCommandsTest, ExpressionsOfSlotsPortraitsAndThePlayerAndThePlayersOutfit) {
    Script(
        "<<actor anna idle right>>\n<<showtop maya>>\n"
        "<<setExpression anna happy>>\n<<setExpression Maya surprised>>\n<<setExpression zoe sad>>\n"
        "<<setExpression player angry>>\nprobe\n"
        "<<topExp maya happy>>\nprobe\n<<topExp maya ANGRY>>\n<<playerExp HAPPY>>\nprobe\n"
        "<<sceneDress EVENINGWEAR>>\n<<mark>>\n<<playerDress>>\n<<mark>>\nprobe\n"
        "<<playerDress sleep>>\nprobe\n");
    Open();
    Reach(1);
    AvatarCabaner& anna = *Slot(0).avatarInstance;
    EXPECT_EQ(anna.playingAnim, AvatarExpresion::HAPPY);
    EXPECT_EQ(anna.autoIdleExpressionDelay, anna.autoIdleExpressionLines + 1);
    NarrativeDialogSnapshot& maya = *Canvas()->FindCabanerAtTop("maya");
    EXPECT_EQ(maya.expresion, AvatarExpresion::SURPRISED);
    EXPECT_EQ(maya.cabanerPic->picture, Portrait("maya_SURPRISED_DAYWEAR"));
    // A portrait shows the new expression at once and also keeps it pending.
    EXPECT_EQ(Canvas()->pendingExpressions["maya"], "SURPRISED");  // also for her next entry
    EXPECT_EQ(Canvas()->pendingExpressions["zoe"], "SAD");
    // anna stands in a speaker slot, so her avatar took the expression directly and nothing is
    // left waiting; zoe, off stage, has nothing but the pending one.
    EXPECT_FALSE(Canvas()->pendingExpressions.contains("anna"));
    EXPECT_EQ(Player().avatarInstance->playingAnim, AvatarExpresion::ANGRY);
    Reach(2);  // the portraits know only the exact upper-case names
    EXPECT_EQ(maya.expresion, AvatarExpresion::IDLE);
    // The word is kept as written even though it matched no expression and the portrait fell back
    // to IDLE.
    EXPECT_EQ(maya.currentExpression, "happy");
    Reach(3);
    EXPECT_EQ(maya.expresion, AvatarExpresion::ANGRY);
    EXPECT_EQ(Player().avatarInstance->playingAnim, AvatarExpresion::HAPPY);
    Reach(4);  // the scene's dress under a second's fade
    EXPECT_NEAR(Between(0), 1, 0.06);
    // Without a word, playerDress takes the dress that sceneDress has just set, here EVENINGWEAR
    // in place of the opening DAYWEAR.
    EXPECT_EQ(Player().GetDress(), AvatarDress::EVENINGWEAR);
    Reach(5);
    EXPECT_EQ(Player().GetDress(), AvatarDress::SLEEP);
    // An outfit named for the player is the player's own and leaves the scene's dress alone.
    EXPECT_EQ(Canvas()->sceneDress, AvatarDress::EVENINGWEAR);
    EXPECT_FALSE(TransitionFX::Find());
}

TEST_F(CastCommandsTest, CommandsShortOfArgumentsGoOnAndChangeNothing) {
    // The first eight commands lack a word or a name. The next four are complete but concern anna,
    // who is not on stage. Reaching "after" shows that none of them holds the episode up.
    Script(
        "<<actor>>\n<<showtop>>\n<<setExpression anna>>\n<<topExp anna>>\n<<actorDress left>>\n"
        "<<actorSceneSkin maya>>\n<<groupSceneOverlay flash x>>\n<<groupSceneWear flash daywear>>\n"
        "<<actorDress left DAYWEAR>>\n<<setExpression anna happy>>\n<<topExp anna HAPPY>>\n"
        "<<goout anna>>\nafter\n");
    Open();
    Reach(1);
    EXPECT_TRUE(Slot(0).IsEmpty());
    EXPECT_TRUE(Slot(1).IsEmpty());
    EXPECT_TRUE(TopBar().empty());
    EXPECT_TRUE(SceneSkinManager::GetCopy().empty());
    // Of all the commands, the complete setExpression alone leaves a trace, since an absent
    // member's expression waits for her entry. The map is compared whole, so nothing else may be
    // pending.
    EXPECT_EQ(Canvas()->pendingExpressions, (std::map<std::string, std::string>{{"anna", "HAPPY"}}));
    EXPECT_FALSE(TransitionFX::Find());
}

TEST_F(CastCommandsTest, AResumeDressesTheCastInTheOverridesOfTheAutosave) {
    // Sam's entry after the choice sends Maya, who spoke first, up to the top bar.
    Script(
        "<<actorSceneSkin {$s01003_who} eveningwear>>\n<<groupSceneWear later daywear boys>>\n"
        "maya: hi\nleo: hey\n-> stay\n-> go\nsam: after\n",
        "<<set $s01003_who to \"maya\">>\n<<scene SWIMWEAR beach>>\n");
    // The same checks run after the first play and after the resume, so the second must give the
    // outfits of the first.
    const auto expectDressed = [this] {
        engine.StepSeconds(1);
        ASSERT_TRUE(Canvas()->GetCabanerInGroup("sam"));
        EXPECT_EQ(Canvas()->GetCabanerInGroup("sam")->GetDress(), AvatarDress::DAYWEAR);
        EXPECT_EQ(Canvas()->GetCabanerInGroup("leo")->GetDress(), AvatarDress::DAYWEAR);
        ASSERT_TRUE(Canvas()->FindCabanerAtTop("maya"));
        EXPECT_EQ(Canvas()->FindCabanerAtTop("maya")->GetDress(), AvatarDress::EVENINGWEAR);
    };
    Open();
    PlayOn();
    ASSERT_EQ(lines.back(), "sam: after");
    expectDressed();

    // The script is not written again: the copied folder outlives the relaunch, and the autosave
    // has to fit the same script.
    Relaunch();
    Start();
    Open();
    PlayOn();
    EXPECT_FALSE(Canvas()->runtimePlayback);
    EXPECT_EQ(lines, (std::vector<std::string>{"sam: after"}));  // the replay passed the commands over
    // Since the commands did not run again, the outfits can only come from the overrides in the
    // autosave.
    expectDressed();
}

TEST_F(CastCommandsTest, TheStageRigsChangeOutfitPagesAndWearTheBlindfold) {
    Script(
        "<<actor anna happy right>>\n<<actor leo idle left>>\nanna_happy: Look who is here!\n"
        "me_happy: Hi, both of you.\n<<actorDress 0 EVENINGWEAR>>\nprobe\n"
        "<<groupSceneOverlay flash blindfold player anna>>\nanna_surprised: Who turned off the lights?\n");
    Open();
    Reach(1);
    ASSERT_EQ(PlaceOf("anna"), "0");
    ASSERT_EQ(PlaceOf("leo"), "1");
    AvatarCabaner& anna = *Slot(0).avatarInstance;
    AvatarCabaner& leo = *Slot(1).avatarInstance;
    EXPECT_EQ(gametest::Playing(anna, 2), "Expresiones/happy_EX");
    EXPECT_TRUE(gametest::Shows(*anna.skeletonAnimation, "daywear"));
    EXPECT_TRUE(gametest::Shows(*leo.skeletonAnimation, "daywear"));
    // The two speakers need different sorting orders, or it would be open which rig is drawn in
    // front.
    EXPECT_NE(anna.skeletonAnimation->SortingOrder(), leo.skeletonAnimation->SortingOrder());
    Frame("StageTwoSpeakers");

    Reach(2);
    AvatarCabaner& me = *Player().avatarInstance;
    // actorDress stands behind this line in the script, so the day outfits are still on at this
    // stop.
    EXPECT_TRUE(gametest::Shows(*me.skeletonAnimation, "daywear/daywear1"));
    EXPECT_EQ(gametest::Playing(me, 1), "Expresiones/happy_EX");
    Frame("StagePlayerDaywear");
    SkeletonTextureOptimizer& pager = *anna.Owner().GetComponent<SkeletonTextureOptimizer>();
    ASSERT_TRUE(pager.loadedTextures.contains("anna_Daywear (Instance)"));
    // The reference is kept over the change of outfit: the check after it looks at this same entry
    // to see that its texture data was let go.
    TextureCached& daywear = *pager.loadedTextures.at("anna_Daywear (Instance)");
    EXPECT_TRUE(daywear.textureData);

    Reach(3);  // anna in her evening dress: the day dress's page goes, the evening one comes
    EXPECT_TRUE(gametest::Shows(*anna.skeletonAnimation, "eveningwear"));
    EXPECT_FALSE(daywear.textureData);
    ASSERT_TRUE(pager.loadedTextures.contains("anna_Eveningwear (Instance)"));
    EXPECT_TRUE(pager.loadedTextures.at("anna_Eveningwear (Instance)")->textureData);

    Reach(4);
    EXPECT_TRUE(gametest::Shows(*anna.skeletonAnimation, "overlay/blindfold"));
    EXPECT_TRUE(gametest::Shows(*me.skeletonAnimation, "overlay/blindfold"));
    // leo was not named in the command, so the overlay must not spread to the other speaker.
    EXPECT_FALSE(gametest::Shows(*leo.skeletonAnimation, "overlay/blindfold"));
    Frame("StageBlindfold");
}

}  // namespace
