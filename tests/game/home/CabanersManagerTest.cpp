// The older cast screen, reached only through its template: which tiles and portraits its
// met list shows, and the bio pane's texts, avatar and couple jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeVars.h"
#include "game/home/CabanerBioInfo.h"
#include "game/home/CabanerPhoto.h"
#include "game/home/CabanersBio.h"
#include "game/home/CabanersManager.h"
#include "support/Screenshot.h"

namespace {

// Builds the cast screen from its template under the home canvas and compares what it shows with
// the save. The met list, the playing episode and the story variables are written first, because
// the screen fills itself from them when it is made. The helpers turn the visible tiles and
// portraits into lists of keys, so a wrong order fails as well as a wrong member. The cast
// registry is shared by all the screens a test makes, and a change to a member shows in the next
// one.
class CabanersManagerTest : public GameTest {
protected:
    void SetUp() override {
        StartHome();
        engine.StepSeconds(2);
        ASSERT_EQ(App::Book(), "marivane_1");
        // The cast registry learns a book's members when its data file is first read.
        ASSERT_TRUE(App::Library()->GetBookInfo("marivane_1", true));
    }
    // The screen made under the home canvas, shown at once.
    CabanersManager& Show() {
        // Each call makes another screen and leaves earlier ones alone, so a caller that shows
        // several destroys the last one first.
        const auto prefab = ResourcesEx::Load<engine::Template>(CabanersManager::TemplatePath);
        EXPECT_TRUE(prefab);
        engine::GameObject* screen = engine::Instantiate(*prefab, engine::GameObject::Find("Canvas/Safe"));
        engine.StepSeconds(1);
        return *screen->GetComponent<CabanersManager>();
    }
    static std::vector<std::string> ShownTiles(const CabanersManager& screen) {
        std::vector<std::string> keys;
        // Tiles of members not shown stay in the list switched off, so the active flag is what
        // counts and not the list's size.
        for (const auto& photo : screen.photoList)
            if (photo->Owner().ActiveSelf()) keys.push_back(photo->cabanerKey);
        return keys;
    }
    static std::vector<std::string> ShownPortraits(const CabanersBio& bio) {
        std::vector<std::string> keys;
        // The portraits are told apart by their object names, which equal the members' keys.
        for (const auto& info : bio.cabanersBioInfo)
            if (info->Owner().ActiveSelf()) keys.push_back(info->Owner().Name());
        return keys;
    }
};

TEST_F(CabanersManagerTest, OnlyTheMembersOfThisBookInTheMetListShow) {
    using Keys = std::vector<std::string>;
    // Tiles and portraits have separate expectations because the screen fills them separately.
    struct Case {
        const char* met;
        Keys tiles;
        Keys portraits;
    };
    // The met list holds upper-case names split by semicolons, while the keys are lower-case. In
    // NINA;ZOE the first name adds nothing and the second still shows.
    for (const Case& c :
         {Case{"", {}, {}}, Case{"ANNA;LEO", {"anna", "leo"}, {"anna", "leo"}},
          Case{"NINA;ZOE", {"zoe"}, {"zoe"}}, Case{"SAMANTHA", {"sam"}, {}}}) {  // a longer key holds SAM
        SCOPED_TRACE(c.met);
        App::Game()->CharactersSet("marivane_1", c.met);
        CabanersManager& screen = Show();
        EXPECT_EQ(ShownTiles(screen), c.tiles);
        EXPECT_EQ(ShownPortraits(*screen.cabanersBio), c.portraits);
        EXPECT_TRUE(screen.photos->ActiveSelf());
        EXPECT_FALSE(screen.bio->ActiveSelf());
        // The frame lets the destruction take effect, so the next case has the canvas to itself.
        engine::Destroy(&screen.Owner());
        engine.StepFrame();
    }

    // ZOE was shown by the third case above, so with the season changed her absence can only come
    // from the book check.
    App::GetCabaners()->GetByName("zoe")->season = 2;  // a member of another book
    App::Game()->CharactersSet("marivane_1", "ZOE");
    CabanersManager& screen = Show();
    EXPECT_TRUE(ShownTiles(screen).empty());
    EXPECT_TRUE(ShownPortraits(*screen.cabanersBio).empty());
}

TEST_F(CabanersManagerTest, ABioShowsTheMembersTextsAndItsCoupleButtonJumpsToThePartner) {
    App::Game()->CharactersSet("marivane_1", "MAYA;SAM;LEO");
    // Playing episode 3 puts the trait written for episode 2 in the player's past. Its value is
    // the partner's key.
    App::Game()->PlayingEpisodeSet("marivane_1", 3);
    App::GetNarrativeVars()->SetEpisodeVar(1, 2, "$s01002_maya_couple_trait", "sam");
    CabanersManager& screen = Show();
    // The tile's object is named in upper case, but the avatar it opens is keyed as maya.
    screen.Owner().FindChild("Photos/Grid/MAYA")->GetComponent<engine::ui::Button>()->Click();
    engine.StepSeconds(1);
    CabanersBio& bio = *screen.cabanersBio;
    ASSERT_TRUE(screen.bio->ActiveSelf());
    EXPECT_EQ(bio.cabanerName->text, "Maya");
    EXPECT_EQ(bio.age->text, "23");
    EXPECT_EQ(bio.job->text, App::T("job_maya"));
    EXPECT_EQ(bio.interests->text, App::T("interests_maya"));
    EXPECT_EQ(bio.currentAvatar, "maya");
    ASSERT_TRUE(bio.coupleRoot->ActiveSelf());
    EXPECT_EQ(bio.coupleName->text, "Sam");
    EXPECT_TRUE(bio.coupleImage->picture);
    gametest::SaveScreenshot(engine, "older-cast-bio");

    // The jump changes the texts and the avatar in place, without passing through the photo grid.
    bio.coupleBtt->Click();
    engine.StepSeconds(1);
    EXPECT_EQ(bio.currentAvatar, "sam");
    EXPECT_EQ(bio.cabanerName->text, "Sam");
    // Maya's avatar stays in the map and is only switched off.
    EXPECT_FALSE(bio.avatars["maya"]->ActiveSelf());

    screen.BackToPhotos();
    EXPECT_TRUE(screen.photos->ActiveSelf());
    EXPECT_FALSE(screen.bio->ActiveSelf());
}

}  // namespace
