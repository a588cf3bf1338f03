/*
 * Binds one banner to a button and an image. Init chooses a single click action: an empty anchor
 * opens a web address, an anchor containing "season" goes to OpenSeason, and exactly "store" goes
 * to OpenStore. Both of those hand over to the RunnerLibrary instance and do nothing when there is
 * none.
 */
#include "game/home/BannersUI.h"

#include <charconv>
#include <string_view>

#include "engine/device/Device.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/content/ResourcesEx.h"
#include "game/home/LibraryFooterUI.h"
#include "game/home/RunnerLibrary.h"

static const engine::ComponentRegistration<BannersUI> registration("BannersUI");

void BannersUI::Describe(engine::ComponentType<BannersUI>& type) {
    type.Field("image", &BannersUI::image).Field("button", &BannersUI::button);
}

void BannersUI::Init(const Banners::Banner& banner) {
    const std::string& anchor = banner.anchor;
    if (button) {
        // Without this, calling Init again would leave the earlier banner's action on the button.
        button->onClick.Clear();
        if (anchor.empty()) {
            const std::string link = banner.url.empty() ? banner.url_android : banner.url;
            // The link is captured by value, since the click comes after the banner reference may
            // be gone.
            if (!link.empty()) button->onClick.Subscribe([link] { engine::device::OpenWebAddress(link); });
        } else if (anchor.find("season") != std::string::npos) {
            button->onClick.Subscribe([anchor] { OpenSeason(anchor); });
        } else if (anchor == "store") {
            button->onClick.Subscribe([anchor] { OpenStore(anchor); });
        }
    }
    if (image && !banner.img.empty()) {
        // The image keeps its present picture when the load fails.
        if (auto picture = ResourcesEx::LoadPicture("banners/" + banner.img)) image->picture = picture;
    }
}

// Takes the part between the first and second underscore: "season_2" and "season_2_extra" both
// send "marivane_2", while "season" and "season_" do nothing.
void BannersUI::OpenSeason(const std::string& anchor) {
    const auto first = anchor.find('_');
    if (first == std::string::npos) return;
    const auto after = first + 1;
    const auto second = anchor.find('_', after);
    const std::string_view number = std::string_view(anchor).substr(
        after, second == std::string::npos ? std::string::npos : second - after);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character that isn't part of a number, so the end must be
    // compared too, or "2b" would pass as 2. The value only serves this check; the text itself is
    // sent on.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) return;
    if (RunnerLibrary* home = RunnerLibrary::GetInstance())
        home->OnClick(CoreEvent("clickBanner", "marivane_" + std::string(number), nullptr));
}

void BannersUI::OpenStore(const std::string& anchor) {
    if (RunnerLibrary* home = RunnerLibrary::GetInstance(); home && home->FooterUI())
        home->FooterUI()->ButtonSectionSelected(anchor);
}
