/*
 * Launches the game through its scenes and checks the persistent core object that start-up leaves
 * behind: which components it carries, in what order, which App pointers lead to them, and what
 * survives a scene change. CoreObjects finds the live core objects, and the component types read
 * from one are compared with a fixed list. Most tests let StartIn bring start-up about; the
 * failure fixture swaps in a resource folder of its own and calls App::Startup directly, to see a
 * failed attempt and then a retry. App's pointers and flags belong to no instance, so the tests
 * read the outcome there as well as on the object.
 */
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameTest.h"
#include "engine/Engine.h"
#include "engine/resources/Resources.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/CoreShader.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreMain.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/launch/RunnerLaunch.h"
#include "game/core/localisation/Language.h"
#include "game/core/save/Game.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/RunnerNarrative.h"
#include "game/home/RunnerLibrary.h"
#include "game/online/AdsManager.h"
#include "game/online/FacebookManager.h"
#include "game/online/FirebaseManager.h"
#include "game/online/GPGSManager.h"
#include "game/online/SignInAppleManager.h"
#include "game/rewards/DailyPrizes.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/Quest.h"
#include "game/rewards/store/ShopConfig.h"

namespace {

// Skips roots that are still listed but no longer alive, so a core object on its way out does not
// count as a second one. The pointers are borrowed from the engine's root list and are only good
// while the object exists.
std::vector<engine::GameObject*> CoreObjects() {
    std::vector<engine::GameObject*> found;
    for (const auto& root : engine::RootObjects()) {
        if (root->IsAlive() && root->Name() == "CoreInstance") found.push_back(root.get());
    }
    return found;
}

// The component types on the core object's root, in the order they were added (each
// Awake runs inside its AddComponent, so this is also the order of loading).
std::vector<std::string> RootComponentTypes(const engine::GameObject& core) {
    std::vector<std::string> types;
    for (const auto& component : core.Components()) {
        if (component->IsAlive()) types.push_back(typeid(*component).name());
    }
    return types;
}

// The comparison is exact in both content and order, so a component added to, removed from or
// moved on the core object's root needs the same change here. The names come from typeid on both
// sides because their spelling depends on the compiler.
std::vector<std::string> ExpectedRootTypes() {
    return {typeid(CoreMain).name(),      typeid(CoreNetwork).name(), typeid(Game).name(),
            typeid(NarrativeVars).name(), typeid(DailyPrizes).name(), typeid(LibraryData).name(),
            typeid(Language).name(),      typeid(Cabaners).name(),    typeid(ShopConfig).name(),
            typeid(Quest).name(),         typeid(Inbox).name()};
}

}  // namespace

class HubStartupTest : public GameTest {};

TEST_F(HubStartupTest, FirstRunnerBuildsOneCoreObjectWithItsServicesInOrder) {
    // Both flags start out true so that the false checks at the end prove start-up writes them,
    // rather than finding them false already.
    App::_debugModeEnabled = true;
    App::HapticsSupported = true;
    StartIn("1_Launch");

    const auto cores = CoreObjects();
    ASSERT_EQ(cores.size(), 1u);
    engine::GameObject& core = *cores.front();
    EXPECT_TRUE(core.IsPersistent());
    EXPECT_EQ(RootComponentTypes(core), ExpectedRootTypes());

    EXPECT_TRUE(App::isInitialized);
    EXPECT_EQ(&App::_main->Owner(), &core);
    EXPECT_EQ(App::GetGame(), core.GetComponent<Game>());
    EXPECT_EQ(App::Game(), App::GetGame());
    EXPECT_EQ(App::GetNarrativeVars(), core.GetComponent<NarrativeVars>());
    EXPECT_EQ(App::Library(), core.GetComponent<LibraryData>());
    EXPECT_EQ(App::GetInbox(), core.GetComponent<Inbox>());
    // The cast to const void* lets pointers of unrelated types share one list. These services are
    // only checked for being there, not for where they live.
    for (const void* service :
         {static_cast<const void*>(App::Ads()), static_cast<const void*>(App::Facebook()),
          static_cast<const void*>(App::_firebase.Get()), static_cast<const void*>(App::GPGS()),
          static_cast<const void*>(App::GetShaders()), static_cast<const void*>(App::SignInApple())}) {
        EXPECT_NE(service, nullptr);
    }
    EXPECT_EQ(App::_language->locale, "MV-InGame - EN");
    EXPECT_FALSE(App::_debugModeEnabled);
    EXPECT_FALSE(App::HapticsSupported);
    EXPECT_NE(App::Runner<RunnerLaunch>(), nullptr);
}

TEST_F(HubStartupTest, LaterScenesReplaceTheRunnerAndKeepTheCoreObjectAndItsSaveGame) {
    StartIn("1_Launch");
    // A Ref turns false once its object is destroyed, so these two show later both that the
    // components are still alive and that App still points at the same ones, not at rebuilt
    // copies.
    const engine::Ref<Game> game = App::GetGame();
    const engine::Ref<CoreMain> main = App::_main;

    StartIn("2_MyLibrary");
    EXPECT_NE(RunnerLibrary::GetInstance(), nullptr);
    StartIn("MV_Narrative");
    EXPECT_NE(App::Runner<RunnerNarrative>(), nullptr);
    EXPECT_EQ(RunnerLibrary::GetInstance(), nullptr);

    EXPECT_EQ(CoreObjects().size(), 1u);
    EXPECT_TRUE(main);
    EXPECT_EQ(App::_main, main);
    EXPECT_TRUE(game);
    EXPECT_EQ(App::_game, game);
}

TEST_F(HubStartupTest, TheServerClockLivesOnTheCoreObjectAndIsRegisteredOnTheHomeScreen) {
    StartIn("1_Launch");
    StartIn("2_MyLibrary");
    engine.StepFrames(2);
    ASSERT_TRUE(ServerTime::instance);
    // Comparing the root of the owner accepts a clock on a child of the core object as well as one
    // on the object itself.
    EXPECT_EQ(&ServerTime::instance->Owner().Root(), CoreObjects().front());
    EXPECT_NE(ServerTime::instance->lastFetch, 0) << "the time service has been asked";
}

// The initialized flag stays true after the loss, so it cannot be the only thing a new runner goes
// by: the rebuild has to depend on the core object itself being gone.
TEST_F(HubStartupTest, NextRunnerRebuildsALostCoreObjectInTheSameOrder) {
    StartIn("1_Launch");
    const engine::Ref<Game> oldGame = App::GetGame();
    LoseCoreObject();
    engine.StepFrame();
    EXPECT_FALSE(App::_main);
    EXPECT_TRUE(App::isInitialized);  // nothing notices until the next runner

    StartIn("2_MyLibrary");
    const auto cores = CoreObjects();
    ASSERT_EQ(cores.size(), 1u);
    EXPECT_EQ(RootComponentTypes(*cores.front()), ExpectedRootTypes());
    EXPECT_TRUE(App::isInitialized);
    EXPECT_FALSE(oldGame);
    EXPECT_NE(App::GetGame(), nullptr);
}

TEST_F(HubStartupTest, GamesServiceReportsDuringStartUpSoOnlyEarlierSubscribersHearIt) {
    int reports = 0;
    // Subscribing has to come before StartIn, because the report is raised while start-up runs and
    // a later subscriber would count 0.
    GPGSManager::OnInitalized.Subscribe([&] { ++reports; });
    StartIn("1_Launch");
    EXPECT_EQ(reports, 1);
}

TEST_F(HubStartupTest, EachRunnerShowsThePopupLayerOnlyWhenThereIsNone) {
    StartIn("1_Launch");
    EXPECT_EQ(PopupManager::Instance(), nullptr);  // the first-frame step comes with the next frame
    engine.StepFrame();
    PopupManager* manager = PopupManager::Instance();
    ASSERT_NE(manager, nullptr);

    StartIn("2_MyLibrary");
    engine.StepFrame();
    EXPECT_EQ(PopupManager::Instance(), manager);
    int layers = 0;
    // Adds 1 for each live root with that name, so a second layer would make the sum 2 even though
    // Instance still returned the first manager.
    for (const auto& root : engine::RootObjects()) layers += root->IsAlive() && root->Name() == "PopupsUI";
    EXPECT_EQ(layers, 1);
}

TEST_F(HubStartupTest, KitsArePolledOncePerFrameWhileTheCoreObjectLives) {
    int early = 0, late = 0;
    // The callback is due on the second poll. With no polling in the first three frames its count
    // is still 2 after the restart, the same as that of the late one, so both must stay silent for
    // one frame and run on the next. Two polls per frame would run them both in the first.
    Kits().GetDispatcher().Post(2, [&] { ++early; });
    engine.StepFrames(3);
    EXPECT_EQ(early, 0);  // no core object, no polling

    StartIn("1_Launch");
    LoseCoreObject();
    StartIn("2_MyLibrary");  // a rebuilt core object must not poll twice per frame
    Kits().GetDispatcher().Post(2, [&] { ++late; });
    engine.StepFrame();
    EXPECT_EQ(early + late, 0);
    engine.StepFrame();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

// Start-up against a resource root of the test's own, to break the core template.
class HubStartupFailureTest : public HubStartupTest {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller goes on. Call SetRoot afterwards for the engine to see the new file.
    void WriteCoreTemplate(const std::string& text) {
        std::filesystem::create_directories(root / "Core");
        std::ofstream(root / "Core" / "CoreInstance.json") << text;
    }
    // Reads the whole file unchanged; a file that cannot be opened gives an empty string.
    std::string RealCoreTemplate() {
        std::ifstream in(std::filesystem::path(MARIVANE_RESOURCE_ROOT) / "Core" / "CoreInstance.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Initialized after the base fixture, whose engine member supplies the folder.
    std::filesystem::path root = engine.Folder() / "resources";
};

TEST_F(HubStartupFailureTest, MissingCoreTemplateFailsAndTheNextAttemptBuildsIt) {
    // The folder exists but is empty, so it is the template that is missing and not the resource
    // root.
    std::filesystem::create_directories(root);
    engine::Resources::SetRoot(root);
    EXPECT_FALSE(App::Startup());
    EXPECT_FALSE(App::isInitialized);
    EXPECT_TRUE(CoreObjects().empty());

    WriteCoreTemplate(RealCoreTemplate());
    engine::Resources::SetRoot(root);  // looks at the folder afresh
    EXPECT_TRUE(App::Startup());
    EXPECT_TRUE(App::isInitialized);
    EXPECT_EQ(CoreObjects().size(), 1u);
}

// The template names CoreMain first but has no Game, so the failure comes when part of the object
// could already be in place. App::_main must be empty straight after the failed call, while the
// object itself is only required to be gone after a frame.
TEST_F(HubStartupFailureTest, CoreTemplateWithoutAServiceLeavesNoHalfBuiltCoreObject) {
    WriteCoreTemplate(R"({"components": [{"type": "CoreMain"}, {"type": "CoreNetwork"}],
                          "children": [{"name": "AdsManager", "components": [{"type": "AdsManager"}]}]})");
    engine::Resources::SetRoot(root);
    EXPECT_FALSE(App::Startup());
    EXPECT_FALSE(App::isInitialized);
    EXPECT_FALSE(App::_main);
    engine.StepFrame();
    EXPECT_TRUE(CoreObjects().empty());

    // The failed attempt must leave nothing that blocks or doubles the next one: the same call now
    // succeeds and yields exactly one core object.
    engine::Resources::SetRoot(MARIVANE_RESOURCE_ROOT);
    EXPECT_TRUE(App::Startup());
    EXPECT_EQ(CoreObjects().size(), 1u);
}
