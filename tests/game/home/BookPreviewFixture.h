#pragma once
// The book preview's fixture: a returning player of the sample book ("Sunset Villa", 4 of
// 20 episodes out, two volumes of 10) on the home screen after a real launch, with the
// preview, its rows and its page objects at hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/launch/LaunchTest.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/avatars/ClosetManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/EpisodePreview.h"
#include "game/home/LibraryBookUI.h"
#include "game/home/RunnerLibrary.h"
#include "support/StoryPopups.h"

namespace gametest {

class BookPreviewTest : public LaunchTest {
protected:
    static constexpr const char* kList = "Canvas/Safe/BookPreview/SeasonRoot/Episodes/Viewport/Content/List";
    static constexpr const char* kPlayLabel = "Canvas/Safe/BookPreview/SeasonRoot/BottomUI/Play/Label";

    enum class RowState { ComingSoon, Completed, Playable, PlayableWithTicket, Locked };

    // A player who went through the first launch (into episode 1) and named the avatar.
    void SetUp() override {
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
        StartIn("1_Launch");
        ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
        Save().PlayerNameSet("marivane_1", "Robin");
    }

    void GoHome() {
        StartIn("2_MyLibrary");
        engine.StepSeconds(3);
        ASSERT_TRUE(RunnerLibrary::GetInstance()) << engine::SceneManager::ActiveSceneName();
    }
    // The book's tile tapped, and the list given time to build.
    void OpenFromTile(const std::string& bookKey = "marivane_1") {
        engine::GameObject* tile = Tile(bookKey);
        ASSERT_TRUE(tile) << bookKey;
        if (engine::GameObject::Find(tile->Path()) == tile) {
            ASSERT_TRUE(engine.Tap(tile->Path())) << tile->Path();
        } else {
            tile->GetComponent<LibraryBookUI>()->OnClickBook();  // a later tile of the same name
        }
        ASSERT_TRUE(StepUntil([this] { return !Preview().Opening; }));  // a book's content may come first
        engine.StepSeconds(0.5);
    }

    // Taps through the lines, takes the first option of every set, answers the story's
    // popups and leaves the wardrobe as it opened, until home is back.
    bool PlayToTheEnd() {
        return StepUntil([] {
            if (NarrativeCanvas* canvas = NarrativeCanvas::GetInstance()) {
                if (AnswerStoryPopup()) {
                    // answered
                } else if (ClosetManager::IsOpen()) {
                    ClosetManager::myInstance->ButtonReturn();
                } else if (canvas->waitingForLineContinue) {
                    canvas->OnClickContinue();
                } else if (canvas->waitingForOptionSelection) {
                    NarrativeOption* option = canvas->GetOption(0);
                    if (option && option->_button && option->Owner().ActiveInHierarchy())
                        option->_button->Click();
                }
            }
            return InScene("2_MyLibrary");
        });
    }

    static engine::GameObject* Tile(const std::string& bookKey);
    static RowState StateOf(const EpisodePreview& row);
    static EpisodePreview* Row(int episode);

    RunnerLibrary& Runner() { return *RunnerLibrary::GetInstance(); }
    BookPreviewCanvasUI& Preview() { return *Runner().bookPreviewCanvas; }
    Game& Save() { return *App::Game(); }
    LibraryData::Book& Book(const char* key = "marivane_1") { return *App::Library()->GetBook(key); }
    std::string Caption() const { return engine.LabelText(kPlayLabel).value_or("<none>"); }
    // The save game as the file holds it.
    static Game& ReadBack() { return *engine::GameObject::Create("ReadBack")->AddComponent<Game>(); }
    template <class T>
    static T* Front() {
        auto* manager = PopupManager::Instance();
        return manager ? dynamic_cast<T*>(manager->frontPopup.Get()) : nullptr;
    }

    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine.Screenshot(std::filesystem::path(dir) / (name + ".png")));
        }
    }
};

inline engine::GameObject* BookPreviewTest::Tile(const std::string& bookKey) {
    for (LibraryBookUI* tile : engine::FindObjectsOfType<LibraryBookUI>()) {
        if (tile->bookKey == bookKey && tile->Owner().ActiveInHierarchy()) return &tile->Owner();
    }
    return nullptr;
}

inline EpisodePreview* BookPreviewTest::Row(int episode) {
    char name[32];
    std::snprintf(name, sizeof name, "/EPISODE %02d", episode);
    engine::GameObject* row = engine::GameObject::Find(std::string(kList) + name);
    return row ? row->GetComponent<EpisodePreview>() : nullptr;
}

inline BookPreviewTest::RowState BookPreviewTest::StateOf(const EpisodePreview& row) {
    if (row.contentUnreleased->ActiveSelf()) return RowState::ComingSoon;
    if (row.contentCompleted->ActiveSelf()) return RowState::Completed;
    if (row.playableContent->ActiveSelf())
        return row.playableContentTickets->ActiveSelf() ? RowState::PlayableWithTicket : RowState::Playable;
    return RowState::Locked;
}

}  // namespace gametest
