// The book preview's characters page: the wall of the members met and the "?" cards of the
// rest, the bio with its strip, notes and couple line, and what a showing keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookPreviewFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/episode/NarrativeVars.h"
#include "game/home/CharactersPage.h"
#include "game/home/CharactersPageBio.h"

namespace {

using gametest::BookPreviewTest;

// Prepares a player with two cards, opens the characters page through the footer, and reads the
// wall and the bio from their live objects. The cards are story variables, so they have to be
// written before the preview opens. The page keys its tiles, portraits and avatars by the book's
// key joined to the member's, as in marivane_1leo, and a tap goes from the tile's path to the bio
// that shares those keys. Hiding and showing the page is what makes it drop and rebuild its
// contents, and the later tests rely on that.
class CharactersPageTest : public BookPreviewTest {
protected:
    static constexpr const char* kPage =
        "Canvas/Safe/BookPreview/CharactersPage/CharactersPageRoot/CharactersPage";

    // Anna and Leo met (Leo now with the player), the rest of the cast not yet.
    void SetUp() override {
        BookPreviewTest::SetUp();
        // The launch has already gone into episode 1, so the progress it saved by itself is
        // dropped before the test writes its own variables.
        NarrativeCanvas::RuntimeProgress_Delete(NarrativeCanvas::GetAutoSaveNames("marivane_1"));
        Save().PlayingEpisodeSet("marivane_1", 3);
        NarrativeVars& vars = *App::GetNarrativeVars();
        // A card is four fields split by semicolons: the member's key, the status, the occupation
        // and the observations. For Leo the bio then reads Taken and Personal trainer.
        vars.SetEpisodeVar(1, 1, "$s01001_anna_card", "anna;Single;Lifeguard;Your first friend here");
        vars.SetEpisodeVar(1, 1, "$s01001_leo_card", "leo;Taken;Personal trainer;Likes a bold move");
        // The value player, in place of a member's key, makes the bio show coupleRootMe and not
        // coupleRoot.
        vars.SetEpisodeVar(1, 2, "$s01002_leo_couple_trait", "player");
        GoHome();
        OpenFromTile();
        OpenPage();
        engine::GameObject* page = engine::GameObject::Find(kPage);
        ASSERT_TRUE(page);
        page_ = page->GetComponent<CharactersPage>();
        ASSERT_TRUE(page_);
    }

    void OpenPage() {
        ASSERT_TRUE(engine.Tap("Canvas/Safe/Footer/Tabs/openCharacters"));
        engine.StepSeconds(1);
        ASSERT_TRUE(Preview().IsCharacterPageOpen());
    }
    CharactersPage& Page() { return *page_; }
    CharactersPageBio& Bio() { return *Page().charactersPageBio; }
    std::vector<std::string> WallLabels() {
        std::vector<std::string> labels;
        // Switched-off children are no part of the wall the player sees, so they are left out of
        // the labels.
        for (engine::GameObject* tile : ChildrenOf(*Page().photosParent)) {
            if (!tile->ActiveSelf()) continue;
            auto* label = tile->GetComponentInChildren<engine::ui::Label>(true);
            labels.push_back(label ? label->text : "<none>");
        }
        return labels;
    }
    std::vector<std::string> Strip() {
        std::vector<std::string> names;
        // The selection marker is a child of the same parent as the portraits and has to be left
        // out.
        for (engine::GameObject* child : ChildrenOf(*Bio().photosParent))
            if (child != Bio().selection.Get()) names.push_back(child->Name());
        return names;
    }
    void TapTile(const std::string& character) {
        // A member not met is filed under a key ending in _unknown, so this finds only members
        // with a card.
        const auto tile = Page().photosDict.find("marivane_1" + character);
        ASSERT_NE(tile, Page().photosDict.end()) << character;
        ASSERT_TRUE(engine.Tap(tile->second->Path())) << character;
        engine.StepSeconds(1);
    }
    static std::vector<engine::GameObject*> ChildrenOf(const engine::GameObject& object) {
        std::vector<engine::GameObject*> children;
        // A destroyed child can still be counted for a while, so those no longer alive are
        // skipped.
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (object.Child(i)->IsAlive()) children.push_back(object.Child(i));
        return children;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }

    engine::Ref<CharactersPage> page_;  // found while shown: a hidden page is not found by path
};

TEST_F(CharactersPageTest, TheWallShowsTheMembersMetFirstAndTheRestAsQuestionMarks) {
    // Five members in all: the two with cards come first, then three unnamed ones.
    EXPECT_EQ(WallLabels(), (std::vector<std::string>{"Anna", "Leo", "?", "?", "?"}));
    EXPECT_TRUE(Shown(Page().photos));
    EXPECT_FALSE(Shown(Page().bio));
    EXPECT_EQ(ChildrenOf(*Page().photoBgParent).front()->Name(), "Runtime-PhotoBG");
    EXPECT_EQ(Strip(), (std::vector<std::string>{"anna", "leo"})) << "no portrait for a member not met";
    Screenshot("characters-wall");

    // A "?" card has nothing to show.
    const auto unknown = Page().photosDict.find("marivane_1maya_unknown");
    ASSERT_NE(unknown, Page().photosDict.end());
    ASSERT_TRUE(engine.Tap(unknown->second->Path()));
    engine.StepSeconds(1);
    EXPECT_TRUE(Shown(Page().photos));
}

TEST_F(CharactersPageTest, ABioShowsTheNotesAndTheCoupleOfTheMemberTapped) {
    TapTile("leo");
    ASSERT_TRUE(Shown(Page().bio));
    EXPECT_FALSE(Shown(Page().photos));
    EXPECT_EQ(Bio().characterName->text, "Leo");
    EXPECT_EQ(Bio().status->text, "Taken");
    EXPECT_EQ(Bio().occupation->text, "Personal trainer");
    EXPECT_EQ(Bio().currentAvatar, "marivane_1leo");
    EXPECT_TRUE(Shown(Bio().coupleRootMe));
    EXPECT_FALSE(Shown(Bio().coupleRoot));
    ASSERT_TRUE(Bio().avatars["marivane_1leo"]);
    // The marker has no member of its own; its position is what says which portrait is selected.
    EXPECT_EQ(Bio().selection->Rect().anchoredPosition,
              Bio().photos["marivane_1leo"]->Rect().anchoredPosition);
    Screenshot("characters-bio-couple");

    ASSERT_TRUE(engine.Tap(Bio().photos["marivane_1anna"]->Path()));
    engine.StepSeconds(1);
    EXPECT_EQ(Bio().characterName->text, "Anna");
    EXPECT_EQ(Bio().observations->text, "Your first friend here");
    // Anna has no couple variable, so both couple lines are off, and Leo's must not linger from
    // the bio before.
    EXPECT_FALSE(Shown(Bio().coupleRootMe));
    EXPECT_FALSE(Shown(Bio().coupleRoot));
    EXPECT_FALSE(Bio().avatars["marivane_1leo"]->ActiveSelf()) << "slid out";
    EXPECT_TRUE(Bio().avatars["marivane_1anna"]->ActiveSelf());
}

TEST_F(CharactersPageTest, TwoQuickTapsSelectTheFirstAndSelectingTheMemberShownDoesNothing) {
    // Both calls fall in the same frame, so the second meets a selection still under way and is
    // dropped.
    Page().Select("leo");
    Page().Select("anna");
    engine.StepSeconds(1);
    EXPECT_EQ(Bio().currentAvatar, "marivane_1leo");

    // A scale of 2 is a value the page would not leave by itself, so finding it unchanged proves
    // that the call returned early.
    Bio().notesRoot->Rect().localScale = {2, 2, 1};  // a punch would move it
    Bio().Select("leo", false, true);
    engine.StepFrame();
    EXPECT_EQ(Bio().notesRoot->Rect().localScale.x, 2);
}

TEST_F(CharactersPageTest, HidingThePageLetsTheAvatarsGoAndTheSameBookKeepsItsBackground) {
    TapTile("leo");
    // The address is kept to compare identity: a new background with the same name would fail
    // below.
    const engine::GameObject* background = ChildrenOf(*Page().photoBgParent).front();
    ASSERT_TRUE(engine.Tap("Canvas/Safe/Footer/Tabs/season"));
    engine.StepSeconds(1);
    // The map, the current key and the child objects are checked apart, as clearing one would not
    // clear the others.
    EXPECT_TRUE(Bio().avatars.empty());
    EXPECT_TRUE(Bio().currentAvatar.empty());
    EXPECT_TRUE(ChildrenOf(*Bio().avatarParent).empty());

    OpenPage();
    EXPECT_TRUE(Shown(Page().photos)) << "the next showing starts on the wall";
    EXPECT_FALSE(Shown(Page().bio));
    EXPECT_EQ(ChildrenOf(*Page().photoBgParent).front(), background);
    EXPECT_EQ(WallLabels().size(), 5u) << "the tiles are made again, not added";
}

TEST_F(CharactersPageTest, AnotherBookWithoutCardsShowsAnEmptyWallOnItsOwnBackground) {
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    const engine::Ref<engine::GameObject> before(ChildrenOf(*Page().photoBgParent).front());
    // The book is changed while the page is off, because the page takes up the book when it is
    // switched on.
    Page().Owner().SetActive(false);
    BookPreviewCanvasUI::book = "marivane_2";  // its cards were never computed
    Page().Owner().SetActive(true);
    engine.StepFrame();
    EXPECT_FALSE(before);
    const auto children = ChildrenOf(*Page().photoBgParent);
    // The background shares its parent with the scroll view, so replacing it must spare that
    // second child.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->Name(), "Runtime-PhotoBG");
    EXPECT_EQ(children[1], &Page().myScrollRect->Owner()) << "the scroll view's holder stays";
    EXPECT_TRUE(WallLabels().empty());
    EXPECT_TRUE(Strip().empty());
}

}  // namespace
