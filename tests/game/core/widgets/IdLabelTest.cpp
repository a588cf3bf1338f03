// The player's backend id on a label.
#include <gtest/gtest.h>

#include <string>

#include "WidgetTest.h"
#include "engine/ui/Label.h"
#include "game/online/FirebaseManager.h"

namespace {

// Builds a label with the placeholder text "id" beside an IdLabel, steps one frame and reads the
// text back, to see what IdLabel wrote for the current sign-in state.
class IdLabelTest : public WidgetTest {
protected:
    std::string ShownId() {
        engine::GameObject& label =
            Build(R"({"components": [{"type": "Label", "fields": {"text": "id"}}, {"type": "IdLabel"}]})");
        engine.StepFrame();
        return label.GetComponent<engine::ui::Label>()->text;
    }
};

}  // namespace

TEST_F(IdLabelTest, EmptyWhenNobodyIsSignedIn) {
    EXPECT_EQ(ShownId(), "");
    // Again with the services running, but the player signed out.
    StartOnlineServices();
    FirebaseManager::SignOutDeveloper();
    EXPECT_EQ(ShownId(), "");
}

TEST_F(IdLabelTest, TheSignedInPlayersId) {
    StartOnlineServices();  // signs in anonymously
    const std::string user = Kits().GetBackend().GetAuth().CurrentUserId();
    // An empty id would also match a blanked label.
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(ShownId(), user);
}
