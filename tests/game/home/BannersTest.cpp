// The home banners: the remote configuration and its fallback to the built-in file, which
// banners show now, and what a banner's tap opens.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/time/NetworkTime.h"
#include "game/home/Banners.h"
#include "game/home/BannersUI.h"

namespace {

// In seconds, the unit of a banner's start and end.
constexpr std::int64_t kNow = 1'700'000'000;

class BannersTest : public GameTest {
protected:
    BannersTest() {
        // The device clock reports milliseconds, hence the factor. A fixed time lets the tests
        // place banners exactly on the edges of their period.
        NetworkTime::SetDeviceClock([] { return kNow * 1000; });
    }

    // Gives the images of the banners visible now, in display order, which is enough to tell which
    // ones passed the filter.
    static std::vector<std::string> Shown() {
        std::vector<std::string> images;
        for (const Banners::Banner& banner : Banners::GetBanners()) images.push_back(banner.img);
        return images;
    }
};

TEST_F(BannersTest, WithoutAUsableRemoteConfigurationTheBuiltInBannersShow) {
    // Each text fails differently: no usable banner left, no banners key, an object in place of
    // the list, or no JSON at all. The outcome must be the same, an empty config and the built-in
    // list.
    for (const char* remote :
         {R"({"banners": [{"img": "", "anchor": "store"}]})", R"({"other": []})", R"({"banners": {}})",
          "not json", R"({"banners": [null, {"img": "../../Data/x"}]})"}) {
        SCOPED_TRACE(remote);
        Banners::LoadRemote(remote);
        EXPECT_FALSE(Banners::config);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"winter_lodge", "sunset_villa"}));
        // The configuration is static, so it is emptied to let the next text start without one.
        Banners::config.reset();
    }
}

TEST_F(BannersTest, ARemoteConfigurationKeepsItsUsableBannersInOrder) {
    // Entries with an empty image, a slash, a backslash or ".." are dropped one by one, as is
    // null. The survivors keep the order of the list: "b" before "a".
    Banners::LoadRemote(R"({"banners": [{"img": "b"}, {"img": ""}, null, {"img": "a/b"}, {"img": "c\\d"},
                                        {"img": ".."}, {"img": "a", "anchor": "season_2"}]})");
    ASSERT_TRUE(Banners::config);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(BannersTest, DisabledAndOutOfTimeBannersAreHidden) {
    const std::string now = std::to_string(kNow);
    // The start is inclusive and the end exclusive: "running" starts exactly now and shows,
    // "ended" ends exactly now and is gone. Zero on both sides means no limit.
    Banners::LoadRemote(R"({"banners": [
        {"img": "off", "enabled": false},
        {"img": "future", "start": )" +
                        std::to_string(kNow + 1) + R"(},
        {"img": "ended", "end": )" +
                        now + R"(},
        {"img": "running", "start": )" +
                        now + R"(, "end": )" + std::to_string(kNow + 1) + R"(},
        {"img": "always", "start": 0, "end": 0}]})");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"running", "always"}));
}

TEST_F(BannersTest, ABannerWithoutAnchorOpensItsLinkAndAnUnknownAnchorNothing) {
    // Records the links instead of opening a real browser.
    engine::device::RecordingWebLauncher browser;
    engine::device::SetWebLauncher(browser.Launcher());
    engine::GameObject* object = engine::GameObject::Create("Banner");
    auto* banner = object->AddComponent<BannersUI>();
    // Built in code and not from a prefab, so the component's references have to be set before
    // Init uses them.
    banner->image = object->AddComponent<engine::ui::Image>();
    banner->button = object->AddComponent<engine::ui::Button>();

    struct Case {
        Banners::Banner banner;
        std::vector<std::string> opened;
    };
    // The general url wins over url_android, which is used only when url is empty. An anchor takes
    // precedence even if it is unknown, with no fallback to the link, and a javascript: address is
    // not opened.
    for (const Case& c :
         {Case{{.url = "https://a.invalid", .url_android = "https://b.invalid"}, {"https://a.invalid"}},
          Case{{.url_android = "https://b.invalid"}, {"https://b.invalid"}},
          Case{{.url = "https://a.invalid", .anchor = "Store"}, {}},
          Case{{.url = "https://a.invalid", .anchor = "season_x"}, {}},
          Case{{.url = "javascript:alert(1)"}, {}}}) {
        SCOPED_TRACE(c.banner.url + " " + c.banner.anchor);
        browser.opened.clear();
        // The same component is initialised again on each pass, so an earlier tap handler must not
        // remain: the second case expects its one link and nothing from the first.
        banner->Init(c.banner);
        banner->button->Click();
        EXPECT_EQ(browser.opened, c.opened);
    }
    banner->Init({.img = "winter_lodge"});
    EXPECT_TRUE(banner->image->picture) << "the built-in picture";
}

}  // namespace
