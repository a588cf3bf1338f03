#pragma once
// The game's test fixture: a fresh engine on a fake clock with fresh folders (and every
// registered TestReset run before and after, so the hub starts empty), and fresh online
// kits on the test's folders, polled by the frame loop once the core object exists.
//   class HubTest : public GameTest {};
//   TEST_F(HubTest, ...) { engine.LoadScene("1_Launch"); engine.StepFrames(3); }
#include "engine/testing/EngineTest.h"
#include "kits/Kits.h"

class GameTest : public engine::testing::EngineTest {
protected:
    GameTest() {
        kits::ResetCurrentForTests(
            {engine.Folder() / "cloud", engine.Folder() / "data" / "kits", [this] { return kitsNow; }});
    }

    kits::Kits& Kits() { return kits::Current(); }

    std::int64_t kitsNow = 1'700'000'000;  // the kits' wall clock, epoch seconds
};
