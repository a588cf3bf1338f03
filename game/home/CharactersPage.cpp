/*
 * Builds a wall of cards for the previewed book and opens a member's bio from it. Enabling the
 * page runs Build, which clears the old tiles, makes one per card whose template loads and records
 * it in photosDict. A tap on a met member passes through Select, which locks the wall and starts
 * OpenBio to swap the panes after the punch. lastBook ties these together: it tells Build whether
 * to replace the background and gives Select the first half of the tile's key.
 */
#include "game/home/CharactersPage.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/CharactersPageBio.h"
#include "game/home/RunnerLibrary.h"

static const engine::ComponentRegistration<CharactersPage> registration("CharactersPage");

namespace {

constexpr float kTileStep = 0.05f;  // each tile pops in this much after the one before
// The punch and the wait in OpenBio both use this, so the wall stays visible until the punch is
// over.
constexpr float kSelectSeconds = 0.15f;

}  // namespace

void CharactersPage::Describe(engine::ComponentType<CharactersPage>& type) {
    type.Field("photos", &CharactersPage::photos)
        .Field("bio", &CharactersPage::bio)
        .Field("charactersPageBio", &CharactersPage::charactersPageBio)
        .Field("photosParent", &CharactersPage::photosParent)
        .Field("photoBgParent", &CharactersPage::photoBgParent)
        .Field("myScrollRect", &CharactersPage::myScrollRect)
        .Method("Select", &CharactersPage::Select);
}

CharactersPage* CharactersPage::Create(engine::GameObject& pageRoot) {
    const auto prefab = ResourcesEx::Load<engine::Template>(TemplatePath);
    // Callers have to expect null, both here and when the template's root object carries no
    // CharactersPage.
    if (!prefab) return nullptr;
    engine::GameObject* page = engine::Instantiate(*prefab, &pageRoot);
    page->SetName("CharactersPage");
    return page->GetComponent<CharactersPage>();
}

void CharactersPage::OnEnable() {
    Build();
}

void CharactersPage::OnDisable() {
    if (photos) photos->SetActive(true);
    if (bio) bio->SetActive(false);
    if (charactersPageBio) charactersPageBio->ClearCache();
}

void CharactersPage::Build() {
    const std::string book = BookPreviewCanvasUI::book;
    // Without a chosen book the page is left exactly as it was, lastBook included.
    if (book.empty()) return;
    // Compared before lastBook is overwritten on the next line. On the first build lastBook is
    // empty, so the background is always made then.
    const bool sameBook = book == lastBook;
    lastBook = book;
    if (charactersPageBio) charactersPageBio->Load();
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    // Without a runner the card set is empty, and the wall is cleared and stays bare.
    const LibraryCharacterCards cards = runner ? runner->GetCharacterCards(book) : LibraryCharacterCards{};

    Core::Util::DeleteChilds(photosParent.Get(), nullptr);
    if (photos) photos->SetActive(true);
    if (bio) bio->SetActive(false);
    if (myScrollRect) myScrollRect->SetVerticalNormalizedPosition(1);
    if (photosParent) engine::ui::LayoutRebuilder::ForceRebuild(*photosParent);
    lockedButtons = false;
    // The entries refer to the tiles just deleted, so they are dropped before new ones are
    // recorded.
    photosDict.clear();

    const Cabaners* cabaners = App::GetCabaners();
    const engine::Ref<CharactersPage> self(this);
    float delay = 0;
    for (const auto& [key, entry] : cards) {
        if (key.empty()) continue;
        // The delay grows before the template is loaded, so a card without one still uses up its
        // step: if the second of three is missing, the others pop in after 0.05 s and 0.15 s.
        delay += kTileStep;
        // A null entry marks a member not met. For such a "leo" the name becomes "leo_unknown" and
        // the path ends in "Photos/LEO_UNKNOWN", which the suffix test below swaps for the book's
        // shared "Photos/_UNKNOWN" card.
        const std::string character = entry ? key : key + "_unknown";
        std::string path = LibraryData::PrefabPath(book, "Photos/" + textcase::Upper(character));
        if (path.ends_with("_UNKNOWN")) path = LibraryData::PrefabPath(book, "Photos/_UNKNOWN");
        const auto prefab = ResourcesEx::Load<engine::Template>(path);
        if (!prefab || !photosParent) continue;
        engine::GameObject* tile = engine::Instantiate(*prefab, photosParent.Get());
        // A member not met has no card to show: the tile stays inert.
        if (auto* button = tile->GetComponentInChildren<engine::ui::Button>(); button && entry) {
            button->onClick.Subscribe([self, character] {
                if (self) self->Select(character);
            });
        }
        // For a member not met, the registry is asked for the suffixed name, such as
        // "leo_unknown", not the plain key.
        if (auto* label = tile->GetComponentInChildren<engine::ui::Label>(true))
            label->SetText(cabaners ? cabaners->GetInGameName(character) : "?");
        // Book and character are joined without a separator, "marivane_1" and "anna" giving
        // "marivane_1anna". Select must build its key the same way to find the tile.
        photosDict[book + character] = tile;
        tile->Rect().localScale = {0, 0, 1};
        engine::tween::Scale(*tile, 1, 0.25f).SetDelay(delay).SetEase(engine::tween::Ease::OutExpo);
    }
    if (!sameBook) ReplaceBackground(book);
}

void CharactersPage::ReplaceBackground(const std::string& book) {
    if (!photoBgParent) return;
    // The scroll view is named as the child to keep, since it can share this parent with the
    // background. The old background goes before the new one is loaded, so a book without one ends
    // up with none.
    Core::Util::DeleteChilds(photoBgParent.Get(), myScrollRect ? &myScrollRect->Owner() : nullptr);
    const auto prefab = ResourcesEx::Load<engine::Template>(LibraryData::PrefabPath(book, "Bg/PhotosBg"));
    if (!prefab) return;
    engine::GameObject* background = engine::Instantiate(*prefab, photoBgParent.Get());
    background->SetName("Runtime-PhotoBG");
    // Placed first among its siblings so that the scroll view is drawn over it.
    background->SetAsFirstSibling();
}

void CharactersPage::Select(const std::string& character) {
    // Stays locked until OpenBio ends or the page is rebuilt, so a second tap can't start another
    // selection.
    if (lockedButtons) return;
    lockedButtons = true;
    AudioManager::Play("Ui_Tap_Basic");
    // A tile that is not found only loses the punch; the bio still opens.
    if (const auto tile = photosDict.find(lastBook + character); tile != photosDict.end() && tile->second) {
        engine::tween::PunchScale(*tile->second, {-0.125f, -0.125f, 0}, kSelectSeconds, 10, 1)
            .SetEase(engine::tween::Ease::OutExpo);
    }
    StartRoutine(OpenBio(character));
}

// The character is held by value because the routine outlives the call that started it.
engine::Routine CharactersPage::OpenBio(std::string character) {
    co_await engine::WaitForSeconds(kSelectSeconds);
    if (photos) photos->SetActive(false);
    if (bio) bio->SetActive(true);
    // Runs after the bio pane is activated, and the wall is unlocked only once the selection has
    // been handed over.
    if (charactersPageBio) charactersPageBio->Select(character, true, false);
    lockedButtons = false;
}
