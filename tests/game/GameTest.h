#pragma once
// The game's test fixture: a fresh engine on a fake clock with fresh folders (every
// registered TestReset runs before and after, so the hub and the services' statics start
// empty), and fresh online kits on the test's folders with a wall clock the test sets.
// The kits answer once the core object exists: it polls them every frame.
//   class HubTest : public GameTest {};
//   TEST_F(HubTest, ...) { StartIn("1_Launch"); engine.StepFrames(3); }
#include <cstdint>
#include <string_view>

#include "engine/prefs/Preferences.h"
#include "engine/testing/EngineTest.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreMain.h"
#include "game/core/save/Game.h"
#include "game/online/FirebaseManager.h"
#include "kits/Kits.h"

class GameTest : public engine::testing::EngineTest {
protected:
    GameTest() { ResetKits(); }

    // The game started again on the same folders, as a new run of the program.
    void Relaunch() {
        engine.Restart();
        ResetKits();
    }

    // Steps past the last save's delayed upload, so the cloud copy is as new as the local
    // one: a newer local copy after at most one launch is asked about at the next start.
    void LetTheLastSaveUpload() { engine.StepSeconds(::Game::UploadDelaySeconds + 0.5); }

    kits::Kits& Kits() { return kits::Current(); }

    // Loads the scene, whose runner builds the core object the first time.
    void StartIn(std::string_view scene) { ASSERT_TRUE(engine.LoadScene(scene)) << scene; }

    // The home scene over the built-in catalogue, which the launch flow would have loaded:
    // its shelves build without a download pass.
    void StartHome() {
        StartIn("2_MyLibrary");
        if (LibraryData* library = App::Library()) library->Init();
    }

    // A returning player's launch: terms accepted, so the backend starts once the ad kit
    // has reported; answers when its start has ended (signed in, or found unusable) and
    // the comparison of the cloud and local progress has written what it writes.
    void StartOnlineServices() {
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
        bool started = false;
        const auto token = FirebaseManager::OnInitialized.Subscribe([&] { started = true; });
        StartIn("1_Launch");
        for (int frame = 0; frame < 120 && !started; ++frame) engine.StepFrame();
        FirebaseManager::OnInitialized.Unsubscribe(token);
        ASSERT_TRUE(App::_firebase && App::_firebase->dependenciesChecked);
        ASSERT_TRUE(started) << "the backend's start did not end";
        // The start-up comparison's own upload, after which the save's uploads are taken.
        for (int frame = 0; frame < 120 && App::_firebase->progressCheckRunning; ++frame) engine.StepFrame();
    }

    // Destroys the core object, as if it had been lost; the next runner rebuilds it.
    void LoseCoreObject() {
        if (App::_main) engine::Destroy(&App::_main->Owner());
    }

    std::int64_t kitsNow = 1'700'000'000;  // the kits' wall clock, epoch seconds

private:
    void ResetKits() {
        kits::ResetCurrentForTests(
            {engine.Folder() / "cloud", engine.Folder() / "data" / "kits", [this] { return kitsNow; }});
    }
};
