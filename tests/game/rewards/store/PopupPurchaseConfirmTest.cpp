// The purchase confirmation: its texts, and which callbacks each way of closing it runs.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/PopupTest.h"
#include "game/rewards/store/PopupPurchaseConfirm.h"

namespace {

// Ends with a slash, so child names are appended as they are.
const std::string Panel = "PopupsUI/Canvas/PopupManager/PopupPurchaseConfirm/Panel/";

}  // namespace

class PopupPurchaseConfirmTest : public PopupTest {};

TEST_F(PopupPurchaseConfirmTest, ShowsTheTranslatedThanks) {
    ASSERT_NE(PopupPurchaseConfirm::Show([] {}), nullptr);
    Settle();
    EXPECT_EQ(engine.LabelText(Panel + "Title"), "Thank you!");
    EXPECT_EQ(engine.LabelText(Panel + "Buttons/Ok/Label"), "OK");
    EXPECT_EQ(engine.LabelText(Panel + "Body").value_or("").find('*'), std::string::npos);
}

TEST_F(PopupPurchaseConfirmTest, OkRunsBothCallbacksInOrderAndEveryOtherCloseOnlyOnHide) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and are handed the engine
        // instead. An ASSERT inside one leaves that lambda alone, and the loop goes on to the
        // checks.
        void (*answer)(engine::testing::TestEngine&);
        const char* calls;
    } cases[] = {
        {"ok", [](engine::testing::TestEngine& e) { ASSERT_TRUE(e.Tap(Panel + "Buttons/Ok")); }, "ok hide"},
        {"close button", [](engine::testing::TestEngine& e) { ASSERT_TRUE(e.Tap(Panel + "Close")); }, "hide"},
        {"back key", [](engine::testing::TestEngine& e) { e.PressBack(); }, "hide"},
        {"backdrop",
         [](engine::testing::TestEngine& e) {
             e.TapAt({40, 40});
         },
         "hide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both callbacks append to this one text, so it shows their order as well as whether they
        // ran: "ok " and then "hide" gives "ok hide".
        std::string calls;
        PopupPurchaseConfirm::Show([&] { calls += "ok "; }, [&] { calls += "hide"; });
        Settle();
        c.answer(engine);
        // The popup closes through an animation. It has to finish before the calls are compared
        // and before the next case opens its own popup.
        Settle();
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(PopupManager::ShowingPopup());
    }
}

TEST_F(PopupPurchaseConfirmTest, UnknownTagsAreIgnoredAndMissingCallbacksAreFine) {
    PopupPurchaseConfirm* popup = PopupPurchaseConfirm::Show({});
    Settle();
    // The handler is called directly, as no button carries this tag. destroyAfterAnim tells
    // whether the popup has started to close: "buy" leaves it false, while " OK " sets it, so
    // blanks and letter case do not matter in a tag.
    popup->OnPopupPanelButtonClick("buy", nullptr);
    EXPECT_FALSE(popup->destroyAfterAnim);
    popup->OnPopupPanelButtonClick(" OK ", nullptr);
    EXPECT_TRUE(popup->destroyAfterAnim);
    Settle();
    EXPECT_FALSE(PopupManager::ShowingPopup());
}
