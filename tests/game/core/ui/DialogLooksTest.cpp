// What the standard dialogs look like, from the frame drawn offscreen: the scene dimmed
// around a light rounded panel, its title and its buttons. With MARIVANE_SCREENSHOT_DIR
// set, the frames are also written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PopupTest.h"
#include "engine/draw/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupQuestion.h"

namespace {

// Averages the first three channels with integer division, after truncating the point to a whole
// pixel. The scene colour #F4A6C0 gives (244 + 166 + 192) / 3 = 200.
int Brightness(const engine::draw::Image& frame, engine::Vector2 at) {
    const auto p = frame.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return (p[0] + p[1] + p[2]) / 3;
}

// Canvas coordinates serve directly as pixel positions in the snapshot, so the two must share one
// scale.
engine::Vector2 Middle(const engine::GameObject& object) {
    const auto r = engine::ui::CanvasRect(object);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A point of the object's rectangle near its left edge, clear of any text.
engine::Vector2 NearLeftEdge(const engine::GameObject& object) {
    const auto r = engine::ui::CanvasRect(object);
    return {r.x + 20, r.y + r.height / 2};
}

}  // namespace

class DialogLooksTest : public PopupTest {
protected:
    // A bright scene under the popups, to see the dimming.
    void SetUp() override {
        PopupTest::SetUp();
        // The reference brightness is read before a popup exists, at the same point (40, 40) that
        // the message box test reads again later. The frame step lets the new canvas be drawn
        // before the snapshot.
        engine::GameObject* scene = engine::GameObject::Create("Scene");
        scene->AddComponent<engine::ui::Canvas>();
        scene->AddComponent<engine::ui::Image>()->color = *engine::ParseHexColor("#F4A6C0");
        engine.StepFrame();
        sceneBrightness = Brightness(engine.Snapshot(), {40, 40});
    }

    // Settles first, so the picture shows the dialog after its opening animation. The name becomes
    // the file name, so two frames with the same name would overwrite each other.
    engine::draw::Image Frame(const std::string& name) {
        Settle();
        engine::draw::Image frame = engine.Snapshot();
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine::draw::WriteImageFile(frame, std::filesystem::path(dir) / (name + ".png")));
        }
        return frame;
    }

    int sceneBrightness = 0;
};

TEST_F(DialogLooksTest, MessageBoxIsALightPanelOverTheDimmedScene) {
    PopupInfo* info =
        PopupInfo::ShowLiteral("Content download",
                               "<size=28>Additional game data is required to continue.</size>\n"
                               "<size=30>Please check your internet connection and try again.</size>");
    const auto frame = Frame("PopupInfo");
    // The corner point and the pixel offsets below assume this frame size, so a different width
    // ends the test.
    ASSERT_EQ(frame.width, 1080);
    engine::GameObject& panel = *info->Owner().FindChild("Panel");
    EXPECT_GT(sceneBrightness, 180);
    EXPECT_LT(Brightness(frame, {40, 40}), sceneBrightness / 2);  // dimmed
    EXPECT_GT(Brightness(frame, NearLeftEdge(panel)), 230);       // the panel
    // The sample lies 20 + 30 = 50 units in from the button's left edge, at half its height.
    const auto ok = frame.Pixel(static_cast<int>(NearLeftEdge(*panel.FindChild("Buttons/Ok")).x) + 30,
                                static_cast<int>(Middle(*panel.FindChild("Buttons/Ok")).y));
    // High red with low green tells the button from the panel. A panel brightness above 230 needs
    // a channel sum of at least 693, so its green cannot be below 183.
    EXPECT_GT(ok[0], 200);  // a pink button
    EXPECT_LT(ok[1], 100);
    EXPECT_GT(engine::ui::CanvasRect(panel).height, 400);  // grown to hold title, body and button
}

TEST_F(DialogLooksTest, PricedQuestionShowsBothAnswersAndTheGem) {
    PopupQuestion* question = PopupQuestion::Show(
        "Restart the episode?", "You will play it again from the start. Your choices are kept.", {}, {}, {},
        {}, 15, "RESTART", false);
    const auto frame = Frame("PopupQuestion");
    engine::GameObject& buttons = *question->Owner().FindChild("Panel/Buttons");
    const auto no = engine::ui::CanvasRect(*buttons.FindChild("No"));
    const auto yes = engine::ui::CanvasRect(*buttons.FindChild("Yes"));
    // No has to end before Yes begins, so touching or overlapping buttons fail.
    EXPECT_LT(no.x + no.width, yes.x);  // side by side, no first
    EXPECT_GT(Brightness(frame, NearLeftEdge(*buttons.FindChild("No"))), 200);
    const auto yesPixel = frame.Pixel(static_cast<int>(yes.x + 30), static_cast<int>(yes.y + yes.height / 2));
    EXPECT_GT(yesPixel[0], 200);
    // The gem has to lie between the left and right edges of Yes, which ties the price to that
    // answer.
    const auto gem = engine::ui::CanvasRect(*buttons.FindChild("Yes/Content/Gem"));
    EXPECT_GT(gem.x, yes.x);
    EXPECT_LT(gem.x + gem.width, yes.x + yes.width);
}

TEST_F(DialogLooksTest, PositiveQuestionPutsTheMainYesAboveALighterNo) {
    PopupQuestion* question = PopupQuestion::ShowPositive("Unlock the outfit?", "It stays in your wardrobe.",
                                                          {}, {}, {}, {}, 0, {}, false);
    const auto frame = Frame("PopupQuestionYES");
    engine::GameObject& buttons = *question->Owner().FindChild("Panel/Buttons");
    const auto yes = engine::ui::CanvasRect(*buttons.FindChild("Yes"));
    const auto no = engine::ui::CanvasRect(*buttons.FindChild("No"));
    // Canvas y grows downwards, so the bottom of Yes being less than the top of No puts Yes above
    // it.
    EXPECT_LT(yes.y + yes.height, no.y);
    EXPECT_GT(yes.height, no.height);
    EXPECT_GT(frame.Pixel(static_cast<int>(yes.x + 30), static_cast<int>(yes.y + yes.height / 2))[0], 200);
    // With the answers stacked, No is the lowest button, so its bottom edge shows whether the
    // panel is tall enough.
    const auto panel = engine::ui::CanvasRect(*question->Owner().FindChild("Panel"));
    EXPECT_LT(no.y + no.height, panel.y + panel.height);
}
