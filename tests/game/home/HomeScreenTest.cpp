// The home screen as a returning player reaches it: the resume card of the last book,
// the shelves with their tiles and markers, the banner strip and the footer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/launch/LaunchTest.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/home/LibraryBookUI.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/LibraryGroupUI.h"
#include "game/home/PopupFTUE.h"
#include "game/home/RunnerLibrary.h"

namespace {

// These tests reach the home scene in two ways: through two launches, as a returning player does,
// or by starting it directly with no catalogue. They then read the scene by object path and
// through the RunnerLibrary instance. Shelves appear only once the catalogue is there, so the
// tests wait for them or step the engine before looking. Screenshots are an extra for people and
// decide nothing unless one fails to be written.
constexpr const char* kContent = "Canvas/Safe/Scroll/Viewport/Content";

class HomeScreenTest : public gametest::LaunchTest {
protected:
    // A player who has played the first book goes home from the launch.
    void LaunchReturningPlayer() {
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
        StartIn("1_Launch");
        // A fresh save ends up in the story. Once the player name is saved, the second launch
        // below goes to the home scene instead. A timeout at either wait leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(StepUntil([] { return InScene("MV_Narrative"); }));
        App::Game()->PlayerNameSet("marivane_1", "Robin");
        App::Game()->Save(true);
        // The save has to be finished with before the relaunch ends this run, since the second
        // launch depends on what was stored.
        LetTheLastSaveUpload();
        Relaunch();
        UseRecordingWeb();
        StartIn("1_Launch");
        ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
        engine.StepSeconds(2);
    }

    // Pictures are written only when the environment variable names a folder, so an ordinary run
    // leaves no files behind.
    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine.Screenshot(std::filesystem::path(dir) / (name + ".png")));
        }
    }

    // Collects the active shelves among the direct children of the scroll content, in sibling
    // order, so index 0 is the first shelf. Children without a shelf component, such as the resume
    // card and the banner strip, are passed over. A missing content object gives an empty list,
    // which lets a test poll this before the scene is ready.
    static std::vector<LibraryGroupUI*> Shelves() {
        std::vector<LibraryGroupUI*> shelves;
        engine::GameObject* content = engine::GameObject::Find(kContent);
        if (!content) return shelves;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            engine::GameObject* child = content->Child(i);
            if (auto* shelf = child->GetComponent<LibraryGroupUI>(); shelf && child->ActiveSelf())
                shelves.push_back(shelf);
        }
        return shelves;
    }
};

TEST_F(HomeScreenTest, AReturningPlayerSeesTheResumeCardTheShelvesTheBannersAndTheFooter) {
    LaunchReturningPlayer();
    RunnerLibrary* home = RunnerLibrary::GetInstance();
    // Stops the test here if the launch never reached home, because the pointer is used further
    // down.
    ASSERT_TRUE(home);

    const auto shelves = Shelves();
    ASSERT_EQ(shelves.size(), 2u);
    EXPECT_EQ(shelves[0]->key, "featured");
    EXPECT_EQ(engine.LabelText(std::string(kContent) + "/Shelf(Clone)/Title"), "Featured");
    EXPECT_EQ(shelves[1]->key, "new");
    EXPECT_EQ(shelves[1]->tileSize, 2);

    EXPECT_EQ(engine.LabelText(std::string(kContent) + "/Resume/Title"), "Sunset Villa");
    EXPECT_EQ(engine.LabelText(std::string(kContent) + "/Resume/Tags"), "Romance · Drama");
    const auto resume = engine.LabelText(std::string(kContent) + "/Resume/Text");
    // The label lookup may find nothing, so this has to hold before the text is read through it.
    ASSERT_TRUE(resume);
    EXPECT_NE(resume->find("Welcome to the Villa"), std::string::npos) << *resume;
    ASSERT_TRUE(home->resumeImage && home->resumeImage->picture);
    ASSERT_TRUE(home->resumeLogo && home->resumeLogo->picture);

    engine::GameObject* banners = engine::GameObject::Find(std::string(kContent) + "/Banners");
    ASSERT_TRUE(banners);
    // The last of five children has index 4. The cast keeps the comparison between signed numbers.
    EXPECT_EQ(banners->SiblingIndex(), static_cast<int>(banners->Parent()->ChildCount()) - 1)
        << "the strip follows the shelves";
    int shownBanners = 0;
    // Each active banner adds 1 and each hidden one 0, so spare banner objects do not count.
    for (std::size_t i = 0; i < banners->ChildCount(); ++i) shownBanners += banners->Child(i)->ActiveSelf();
    EXPECT_EQ(shownBanners, 2);

    ASSERT_TRUE(home->FooterUI());
    EXPECT_EQ(home->FooterUI()->currentSelected, "home");
    EXPECT_FALSE(home->FooterUI()->Transitioning);
    Screenshot("home_returning_player");
}

// A home screen opened before any catalogue: its download pass brings the catalogue, and
// the shelves build once it succeeds instead of staying empty for the run.
TEST_F(HomeScreenTest, AHomeScreenWithoutACatalogueBuildsItsShelvesAfterTheDownloadPass) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("2_MyLibrary");
    DownloadManager::Get();
    // Proves that the run starts without a catalogue; otherwise finding two shelves later would
    // say nothing about the download.
    ASSERT_FALSE(App::Library()->GetFileInfo());
    ASSERT_TRUE(StepUntil([] { return Shelves().size() == 2; }));
    EXPECT_TRUE(App::Library()->GetFileInfo());
    // The pass must also end quietly, with no popup left over the new shelves.
    EXPECT_FALSE(PopupManager::ShowingPopup());
}

// The other faces of the home screen, for a look: the lower shelves and the strip, the
// new-content question and a tip bubble.
TEST_F(HomeScreenTest, TheNewContentPopupAndATipShowOverTheLibrary) {
    LaunchReturningPlayer();
    engine::GameObject* content = engine::GameObject::Find(kContent);
    ASSERT_TRUE(content);
    content->Rect().anchoredPosition.y += 1500;
    engine.StepSeconds(0.5);
    Screenshot("home_scrolled");
    // Undoes the shift above, so the later pictures show the screen from its top again.
    content->Rect().anchoredPosition.y -= 1500;

    ASSERT_TRUE(PopupInfo::Show("new_content_title", "new_content_body"));
    engine.StepSeconds(1);
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupInfo/Panel/Title"),
              App::T("new_content_title"));
    Screenshot("home_new_content");
    // The question has to be closed and given a second to leave before the tip opens, so that the
    // tip is not held up behind it.
    PopupManager::Instance()->Done(PopupManager::Instance()->frontPopup.Get(), nullptr);
    engine.StepSeconds(1);

    ASSERT_TRUE(PopupFTUE::Show(3, {}));
    engine.StepSeconds(1);
    // Comparing with the translated key keeps the test independent of the wording and the
    // language.
    EXPECT_EQ(engine.LabelText("PopupsUI/Canvas/PopupManager/PopupFTUE/Panel/Body"), App::T("FTUE_Step_03"));
    Screenshot("home_tip");
}

}  // namespace
