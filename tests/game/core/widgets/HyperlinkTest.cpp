// Legal-page links: a tap opens the page its key code names, through the device's browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTest.h"
#include "engine/device/WebAddress.h"
#include "game/core/settings/Settings.h"
#include "game/core/widgets/Hyperlink.h"

namespace {

// Points the terms and privacy settings at two known addresses and swaps the device's web launcher
// for a recorder, so that a tap leaves a list of opened addresses instead of starting a browser.
// TapLink builds a fresh link, gives it a key code and taps it through its canvas; the tests
// compare what the recorder holds afterwards. Settings are changed by copying the current ones,
// editing the copy and replacing the whole.
class HyperlinkTest : public WidgetTest {
protected:
    HyperlinkTest() {
        Settings settings = Settings::Current();
        settings.termsOfServicePage = "https://legal.example/terms";
        settings.privacyPolicyPage = "https://legal.example/privacy";
        Settings::Replace(settings);
        engine::device::SetWebLauncher(browser.Launcher());
    }

    // A tappable link on a screen, tapped through the real hit test.
    std::vector<std::string> TapLink(const std::string& keyCode) {
        // The recorder lives as long as the fixture, so without this a later call would also
        // return the addresses of earlier ones.
        browser.opened.clear();
        engine::GameObject& link = Build(R"({"rect": {"sizeDelta": [400, 80]},
                                             "components": [{"type": "Image"}, {"type": "Hyperlink"}]})",
                                         &NewCanvas());
        link.SetName("Link");
        link.GetComponent<Hyperlink>()->keyCode = keyCode;
        EXPECT_TRUE(engine.Tap("Canvas/Link")) << keyCode;
        // The root is the canvas made for this call. It has to go before the next call, which
        // looks for "Canvas/Link" again.
        engine::Destroy(&link.Root());
        engine.StepFrame();
        return browser.opened;
    }

    engine::device::RecordingWebLauncher browser;
};

}  // namespace

TEST_F(HyperlinkTest, KeyCodesOpenTheirPages) {
    const struct {
        const char* keyCode;
        std::vector<std::string> opened;
    } cases[] = {
        {"readts", {"https://legal.example/terms"}},
        {" ReadTS ", {"https://legal.example/terms"}},
        {"\tREADPRIVACY\n", {"https://legal.example/privacy"}},
        {"readPrivacy", {"https://legal.example/privacy"}},
        {"read ts", {}},
        {"readtos", {}},
        {"", {}},
    };
    // Case and outer white space don't count, so " ReadTS " opens the terms like "readts"; a space
    // inside does, so "read ts" opens nothing.
    for (const auto& c : cases) EXPECT_EQ(TapLink(c.keyCode), c.opened) << "\"" << c.keyCode << "\"";
}

TEST_F(HyperlinkTest, AnAddressTheDeviceRefusesOpensNothing) {
    Settings settings = Settings::Current();
    settings.termsOfServicePage = "file:///etc/passwd";
    Settings::Replace(settings);
    EXPECT_TRUE(TapLink("readts").empty());
}
