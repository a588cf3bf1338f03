// The home screen's banner strip, built after the shelves.
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/home/Banners.h"
#include "game/home/BannersUI.h"
#include "game/home/LibraryGroupUI.h"
#include "game/home/RunnerLibrary.h"

namespace {

// Takes a Ref and tests it after the wait, because the strip may be gone by the end of the frame.
engine::Routine FitStripAtEndOfFrame(engine::Ref<engine::ui::GridLayoutGroup> strip) {
    co_await engine::EndOfFrame();
    if (strip) LibraryGroupUI::FitStripCell(*strip);
}

}  // namespace

void RunnerLibrary::UpdateBanners() {
    if (!bannersGrid || !bannerTemplate) return;
    bannersGrid->cellSize = {1024, 256};
    StartRoutine(FitStripAtEndOfFrame(bannersGrid));
    // The template stays hidden and serves only for copying; each copy is filled by Init before it
    // is activated, so no banner appears with the template's own content.
    bannerTemplate->Owner().SetActive(false);
    for (const Banners::Banner& banner : Banners::GetBanners()) {
        if (BannersUI* copy = engine::Instantiate(*bannerTemplate, bannerTemplate->Owner().Parent())) {
            copy->Init(banner);
            copy->Owner().SetActive(true);
        }
    }
    bannersGrid->Owner().SetAsLastSibling();
}
