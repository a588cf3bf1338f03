#pragma once
// The episode debug tools' fixture: episode 3 of the sample book replaced by a script of
// the test's own, played through the real "MV_Narrative" in the hub's debug mode, so the
// scene's DebugToolSlot puts the tools' panel on stage. The player answers "go right" and
// leaves the second option set waiting: the recording then holds five steps
//   1 "first line", 2 Anna's line, 3 the option "go right", 4 "middle right", 5 "then more",
// all in the scene "villa_day".
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../EpisodeFixture.h"
#include "dialogue/compiler/Compiler.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/debug/DebugVarChange.h"
#include "game/episode/debug/NarrativeDebugPanel.h"
#include "game/episode/debug/NarrativeVarsDebugView.h"

namespace gametest {

class EpisodeDebugTest : public EpisodeTest {
protected:
    using RuntimeSave = NarrativeCanvas::RuntimeSave;
    static constexpr const char* kPanel =
        "Canvas/NarrativeCanvas/EpisodeDebugTools/NarrativeDebugPanel(Clone)/";
    static constexpr const char* kMessage = "PopupsUI/Canvas/PopupManager/PopupInfo/Panel/";
    static constexpr const char* kScript = R"(title: S01_E003
---
<<scene SWIMWEAR villa_day>>
first line
anna: Hello there: not shown
-> go left
    <<set $s01003_pick to "left">>
-> go right
    <<set $s01003_pick to "right">>
middle {$s01003_pick}
then more
-> stay
-> leave
last line
<<exit>>
===
)";

    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(MARIVANE_RESOURCE_ROOT, root, fs::copy_options::recursive);
        std::vector<dialogue::Diagnostic> diagnostics;
        const auto asset = dialogue::CompileToAsset({{"Narrative_S01_E003.dlg", kScript}},
                                                    dialogue::QuoteRule::Exact, &diagnostics);
        ASSERT_TRUE(asset);
        std::ofstream(root / "Books/BooksData/marivane_1/Narrative/Narrative_S01_E003.dlgc", std::ios::binary)
            << dialogue::WriteAsset(*asset);
        engine::Resources::SetRoot(root);
        EpisodeTest::SetUp();
        ASSERT_TRUE(App::_debugModeEnabled);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Episode 3 played to its second option set, which waits.
    void PlayToSecondChoice() {
        answered = 0;
        chooseOption = [this](const std::vector<std::string>&) { return answered++ == 0 ? 1 : -1; };
        Play(3);
        ASSERT_EQ(Steps(), 5);
    }

    NarrativeDebugPanel& Panel() {
        auto* panel = engine::FindObjectOfType<NarrativeDebugPanel>();
        EXPECT_TRUE(panel);
        return *panel;
    }
    NarrativeVarsDebugView& View() { return *Panel().varsView; }
    DebugVarChange& Editor() { return *Panel().debugVarPanel->GetComponent<DebugVarChange>(); }
    int Steps() {
        return Canvas() && Canvas()->runtimeSave ? static_cast<int>(Canvas()->runtimeSave->VM.size()) : -1;
    }
    std::string Header() { return Panel().debugStepHeader->text; }
    std::string Detail() { return Panel().debugStepLabel->text; }

    void Press(const std::string& button) {
        ASSERT_TRUE(engine.Tap(std::string(kPanel) + button)) << button;
        engine.StepFrame();
    }
    std::optional<std::string> MessageText(const char* part) {
        return engine.LabelText(std::string(kMessage) + part);
    }
    void DismissMessage() {
        ASSERT_TRUE(engine.Tap(std::string(kMessage) + "Buttons/Ok"));
        engine.StepSeconds(1);
    }

    static std::optional<RuntimeSave> ReadSave(const std::string& fileName) {
        const auto text = App::LoadText(fileName, LocalFiles::DataFolder);
        return text ? RuntimeSave::FromJSON(*text) : std::nullopt;
    }

    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine.Screenshot(std::filesystem::path(dir) / (name + ".png")));
        }
    }

    const std::filesystem::path root = engine.Folder() / "resources";
    int answered = 0;  // option sets shown to the player
};

}  // namespace gametest
