#pragma once
// The episode player's fixture: a launched core object with its catalogue, the lines the
// episode canvas passes recorded, and episodes played through the real scene
// "MV_Narrative" as a player would: every line tapped through, every option set answered
// with chooseOption (the first option when unset; -1 leaves the set waiting), every
// couple popup tapped away and every object named (AnswerPopup).
// PlayDownloaded plays a script of the test's own: it opens episode 0 and downloads the
// script from a fake script service, as the episode screen's control does.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/web/FakeClient.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/stage/NarrativeOption.h"
#include "kits/Records.h"
#include "support/ContentStorage.h"
#include "support/StoryPopups.h"

namespace gametest {

class EpisodeTest : public GameTest {
protected:
    using Params = NarrativeCanvas::NarrativeCanvasParams;
    static constexpr const char* kConfigAddress = "https://cdn.test/narrative/config.json";

    void SetUp() override {
        gametest::UseContentStorage("https://cdn.test");
        UseScriptService("https://scripts.test:8080");
        StartOnlineServices();
        ASSERT_TRUE(App::Library()->Init());
        NarrativeCanvas::testHooks.onLine = [this](const std::string& text) { lines.push_back(text); };
        NarrativeCanvas::testHooks.onOptions = [this](const std::vector<std::string>& texts) {
            choice = chooseOption ? chooseOption(texts) : 0;
        };
        NewScriptService();
    }

    static void UseScriptService(const std::string& address) {
        Settings settings = Settings::Current();
        settings.scriptService = address;
        Settings::Replace(settings);
    }

    // A fake web client with no answers yet (a client keeps answering with its last one).
    void NewScriptService() {
        auto client = std::make_unique<engine::web::FakeClient>([this] { return engine.Clock().Now(); });
        web = client.get();
        engine::web::InstallShared(std::move(client));
    }

    // Opens the episode scene on the identity, runs its first frame and plays on.
    void Play(int episode, bool qa = false) {
        lines.clear();
        NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, episode);
        if (qa) NarrativeCanvas::sharedParams.SetQA_Mode();
        StartIn("MV_Narrative");
        engine.StepFrame();
        PlayOn();
    }

    // Taps through the lines and takes the chosen options, frame by frame, until the story
    // has waited two frames for something else (a delay, a message, an option set left
    // waiting, the end) or `seconds` have passed. The stage's own work (a scene's entry, a
    // fade, a cutscene, and, once the stage has worked, waits shorter than kAfterStage frames)
    // is not such a wait.
    void PlayOn(double seconds = 60) {
        // Frames of the stage's trailing waits: the longest is the cast walking off, one
        // speaker slot after the other, and the pause after them (0.8 s).
        constexpr int kAfterStage = 40;
        for (int frame = 0, idle = 0, quiet = 2; frame < static_cast<int>(seconds * 60) && idle < quiet;
             ++frame) {
            NarrativeCanvas* canvas = Canvas();
            const bool stage =
                CutsceneShowing() || TransitionFX::Find() || (canvas && canvas->waitingSceneAnim);
            if (!canvas && stage) {
                engine.StepFrame();  // a cutscene hides the episode while it plays
                continue;
            }
            if (!canvas || (!answerPopups && gametest::StoryPopup())) return;
            const bool popup = AnswerPopup();
            const bool waiting = popup || canvas->waitingForLineContinue || canvas->waitingForOptionSelection;
            if (stage) quiet = kAfterStage;  // from then on: some stage commands end with a short wait
            idle = waiting || stage ? 0 : idle + 1;
            if (popup) {
                // answered by AnswerPopup
            } else if (canvas->waitingForLineContinue) {
                canvas->OnClickContinue();
            } else if (canvas->waitingForOptionSelection) {
                if (choice < 0) return;
                NarrativeOption* option = canvas->GetOption(choice);
                // Taps during the reveal and after the choice do nothing.
                if (option && option->_button && option->Owner().ActiveInHierarchy())
                    option->_button->Click();
            }
            engine.StepFrame();
        }
    }

    // The relationship popups answered as a player would; the name filter answers with
    // the typed name.
    bool AnswerPopup() {
        return gametest::AnswerStoryPopup([this] {
            web->Answer(Settings::Current().nameFilter + "/nameFilter",
                        engine::web::FakeAnswer::Ok(gametest::kObjectName));
        });
    }

    // Episode 0 waits at its option set; then the script service answers `answer`, and the
    // downloaded script plays on with the test's chooseOption.
    void Download(const std::string& answer, const std::string& config = R"({"url": "scripts.test:8080"})") {
        NewScriptService();
        web->Answer(kConfigAddress, engine::web::FakeAnswer::Ok(config));
        web->Answer(ScriptAddress(), engine::web::FakeAnswer::Ok(answer));
        auto choose = std::exchange(chooseOption, [](const auto&) { return -1; });
        Play(0);
        lines.clear();
        chooseOption = std::move(choose);
        Canvas()->DownloadScript();
        engine.StepFrames(4);
        PlayOn();
    }
    void PlayDownloaded(const std::string& source) { Download(Answer(source)); }

    static std::string ScriptAddress() {
        return "https://scripts.test:8080/file/marivane/1/0/" + Settings::Current().scriptToken;
    }
    static std::string Encipher(const std::string& source) {
        const Settings& s = Settings::Current();
        namespace crypto = engine::crypto;
        return crypto::Base64Encode(crypto::Aes256CbcEncrypt(crypto::AsBytes(s.scriptKey),
                                                             crypto::AsBytes(s.scriptIv),
                                                             crypto::AsBytes(source))
                                        .value());
    }
    static std::string Answer(const std::string& source) {
        return R"({"result": "ok", "data": ")" + Encipher(source) + R"("})";
    }

    NarrativeCanvas* Canvas() { return NarrativeCanvas::GetInstance(); }
    static bool CutsceneShowing() {
        return engine::GameObject::Find("Runtime - Cutscene") ||
               engine::GameObject::Find("Runtime - CabanerCTS");
    }
    Game& Save() { return *App::Game(); }
    LibraryData::Book& Book() { return *App::Library()->GetBook("marivane_1"); }
    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
    static PopupInfo* Message() { return engine::FindObjectOfType<PopupInfo>(); }

    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event") names.push_back(line["name"]);
        return names;
    }
    bool Sent(const std::string& name) {
        const auto names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<std::string> lines;
    std::function<int(const std::vector<std::string>& texts)> chooseOption;
    int choice = 0;            // of the option set shown last
    bool answerPopups = true;  // false: playing stops at a relationship popup, left to the test
    engine::web::FakeClient* web = nullptr;
};

}  // namespace gametest
