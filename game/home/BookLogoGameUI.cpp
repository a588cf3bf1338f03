/*
 * Plays a timed pop-in and pop-out of the current book's cover, all set up once in Awake from the
 * fields that Describe registers by name.
 */
#include "game/home/BookLogoGameUI.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<BookLogoGameUI> registration("BookLogoGameUI");

void BookLogoGameUI::Describe(engine::ComponentType<BookLogoGameUI>& type) {
    type.Field("bookLogo", &BookLogoGameUI::bookLogo)
        .Field("InDelay", &BookLogoGameUI::InDelay)
        .Field("OutDelay", &BookLogoGameUI::OutDelay)
        .Field("TransitionTime", &BookLogoGameUI::TransitionTime)
        .Field("logoSize", &BookLogoGameUI::logoSize);
}

void BookLogoGameUI::Awake() {
    if (!bookLogo) return;
    engine::GameObject& logo = bookLogo->Owner();
    logo.Rect().localScale = {0, 0, 0};
    if (const LibraryData* library = App::Library()) {
        // When the cover yields no picture, the image keeps the one it already has.
        if (auto picture = ResourcesEx::ToPicture(library->GetCover(App::Book(), 0)))
            bookLogo->picture = picture;
    }
    // With the defaults it grows from 0.5 s to 1.0 s, then shrinks from 2.0 s to 2.5 s; OutDelay
    // must exceed InDelay plus TransitionTime, or both tweens drive the scale together.
    engine::tween::Scale(logo, logoSize, TransitionTime)
        .SetEase(engine::tween::Ease::InOutExpo)
        .SetDelay(InDelay);
    engine::tween::Scale(logo, 0, TransitionTime).SetEase(engine::tween::Ease::InOutExpo).SetDelay(OutDelay);
}
