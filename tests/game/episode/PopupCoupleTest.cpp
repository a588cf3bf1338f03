// The new-couple popup: whose portraits it shows, its label, and the lock through its
// opening; afterwards any "close" closes it once and marks the stars tutorial as shown.
#include <gtest/gtest.h>

#include "core/ui/PopupTest.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/content/LibraryData.h"
#include "game/core/helpers/Util.h"
#include "game/core/save/Game.h"
#include "game/episode/PopupCouple.h"

namespace {

class PopupCoupleTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ASSERT_TRUE(App::Library()->GetBookInfo("marivane_1"));  // registers the book's cast
    }
    static bool Shown(const engine::Ref<engine::ui::Image>& image) { return image->Owner().ActiveSelf(); }
    static std::shared_ptr<engine::ui::Picture> Portrait(const char* member) {
        return Core::Util::LoadCabanerPIC("marivane_1", member);
    }
};

TEST_F(PopupCoupleTest, TwoMembersSideBySideOrThePartnerOfThePlayerAlone) {
    App::Game()->PlayerNameSet("marivane_1", "Gloria");
    ASSERT_TRUE(Portrait("leo"));
    const struct {
        const char* a;
        const char* b;
        bool pair;  // avatar1 and avatar2, else avatar3 alone
        const char* first;
        const char* second;  // the portraits in avatar1 and avatar2, or in avatar3
        const char* label;
    } cases[] = {
        {"leo", "anna", true, "leo", "anna", "Leo & Anna"},
        {"Player", "sam", false, nullptr, "sam", "Gloria & Sam"},
        {"leo", "player", true, "leo", nullptr, "Leo & Gloria"},  // no portrait: the template's
        {"leo", "nobody", true, "leo", nullptr, "Leo & ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PopupCouple* template_ = PopupManager::Create<PopupCouple>("PopupCouple");
        const auto templatePicture = template_->avatar2->picture;
        engine::Destroy(&template_->Owner());
        PopupCouple* popup = PopupCouple::Show("marivane_1", c.a, c.b, nullptr);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Shown(popup->avatar1), c.pair);
        EXPECT_EQ(Shown(popup->avatar2), c.pair);
        EXPECT_EQ(Shown(popup->avatar3), !c.pair);
        const auto& pictureOfSecond = c.pair ? popup->avatar2->picture : popup->avatar3->picture;
        if (c.first) {
            EXPECT_EQ(popup->avatar1->picture, Portrait(c.first));
        }
        EXPECT_EQ(pictureOfSecond, c.second ? Portrait(c.second) : templatePicture);
        EXPECT_EQ(popup->labelCouple->text, c.label);
        Settle();
        Manager().CloseFront();
        Settle();
    }
}

TEST_F(PopupCoupleTest, LockedThroughItsOpeningThenAnyCloseClosesItOnce) {
    int closed = 0;
    PopupCouple* popup = PopupCouple::Show("marivane_1", "leo", "anna", [&closed] { ++closed; });
    EXPECT_FALSE(popup->panel->ActiveSelf());
    TakeSounds();
    engine.StepFrames(3);
    engine.TapAt({40, 40});  // opening: not even offered
    engine.PressBack();
    EXPECT_TRUE(popup->locked);
    engine.StepSeconds(0.4f);  // the opening has ended: the couple's own clip runs, still locked
    EXPECT_EQ(popup->state, Popup::State::Idle);
    EXPECT_TRUE(popup->panel->ActiveSelf());
    EXPECT_TRUE(popup->animation->IsPlaying(PopupCouple::InClip));
    const auto sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "effect new_couple"), sounds.end());
    EXPECT_TRUE(Manager().CloseFront());  // offered, but ignored
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Stars_Tutorial_Shown", 0), 0);

    engine.StepSeconds(popup->customAnim->Length());
    EXPECT_FALSE(popup->locked);
    engine.TapAt({40, 40});
    popup->OnPopupPanelButtonClick("close", nullptr);  // a second tap on its way
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Stars_Tutorial_Shown", 0), 1);
    EXPECT_FALSE(PopupManager::ShowingPopup());
}

}  // namespace
