#include "game/home/CharactersPageBio.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/avatars/AvatarCabaner.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/widgets/AutofocusScroll.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/CabanerBioInfo.h"
#include "game/home/NotesCustom.h"
#include "game/home/RunnerLibrary.h"

static const engine::ComponentRegistration<CharactersPageBio> registration("CharactersPageBio");

namespace {

constexpr float kSlide = 1000;  // the avatars slide in from the left, off the screen
constexpr float kSlideSeconds = 0.5f;

engine::GameObject* Make(const std::string& path, engine::GameObject* parent) {
    const auto prefab = ResourcesEx::Load<engine::Template>(path);
    return prefab && parent ? engine::Instantiate(*prefab, parent) : nullptr;
}

std::string NameOf(const std::string& character) {
    const Cabaners* cabaners = App::GetCabaners();
    return cabaners ? cabaners->GetInGameName(character) : "?";
}

}  // namespace

void CharactersPageBio::Describe(engine::ComponentType<CharactersPageBio>& type) {
    type.Field("photosParent", &CharactersPageBio::photosParent)
        .Field("selection", &CharactersPageBio::selection)
        .Field("shadow", &CharactersPageBio::shadow)
        .Field("autofocus", &CharactersPageBio::autofocus)
        .Field("avatarBgParent", &CharactersPageBio::avatarBgParent)
        .Field("avatarParent", &CharactersPageBio::avatarParent)
        .Field("notesRoot", &CharactersPageBio::notesRoot)
        .Field("notesDefault", &CharactersPageBio::notesDefault)
        .Field("characterName", &CharactersPageBio::characterName)
        .Field("status", &CharactersPageBio::status)
        .Field("occupation", &CharactersPageBio::occupation)
        .Field("observations", &CharactersPageBio::observations)
        .Field("coupleRoot", &CharactersPageBio::coupleRoot)
        .Field("coupleRootMe", &CharactersPageBio::coupleRootMe)
        .Field("coupleImage", &CharactersPageBio::coupleImage)
        .Field("coupleName", &CharactersPageBio::coupleName)
        .Field("coupleBtt", &CharactersPageBio::coupleBtt);
}

void CharactersPageBio::ClearCache() {
    if (!avatars.empty()) {
        avatars.clear();
        Core::Util::DeleteChilds(avatarParent.Get(), nullptr);
    }
    currentAvatar.clear();
    engine::Destroy(avatarBg.Get());
    avatarBg = nullptr;
    for (auto& [key, photo] : photos) engine::Destroy(photo.Get());
    photos.clear();
}

void CharactersPageBio::Load() {
    ClearCache();
    engine::Destroy(notesCustom.Get());
    notesCustom = nullptr;
    book = BookPreviewCanvasUI::book;
    if (notesDefault) notesDefault->SetActive(true);
    LibraryData* library = App::Library();
    if (const LibraryData::BookRef record = library ? library->GetBook(book) : nullptr) {
        if (engine::GameObject* card = Make(record->GetPathPrefab("notesCustom"), notesRoot.Get())) {
            notesCustom = card;
            if (notesDefault) notesDefault->SetActive(false);
        }
    }
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    characterCards = runner ? runner->GetCharacterCards(book) : LibraryCharacterCards{};

    const engine::Ref<CharactersPageBio> self(this);
    for (const auto& [character, entry] : characterCards) {
        if (character.empty() || !entry) continue;  // no portrait for a member not met
        const std::string key = book + character;
        if (const auto known = photos.find(key); known != photos.end() && known->second) {
            known->second->SetActive(true);
            continue;
        }
        if (engine::GameObject* photo =
                Make(LibraryData::PrefabPath(book, "BioTemplate"), photosParent.Get())) {
            photo->SetName(character);
            photos[key] = photo;
            if (auto* info = photo->GetComponent<CabanerBioInfo>()) {
                info->LoadCharacter(book, character);
                if (engine::ui::Button* button = info->GetButton()) {
                    button->onClick.Subscribe([self, character = character] {
                        if (self) self->Select(character, false, true);
                    });
                }
            }
        }
        if (selection) selection->SetAsLastSibling();  // the ring over the portraits
    }
    avatarBg = Make(LibraryData::PrefabPath(book, "Bg/AvatarBg"), avatarBgParent.Get());
    if (avatarBg) avatarBg->SetAsFirstSibling();
}

const LibraryCharacterCard* CharactersPageBio::CardOf(const std::string& character) const {
    for (const auto& [key, entry] : characterCards)
        if (key == character && entry) return &*entry;
    return nullptr;
}

void CharactersPageBio::Select(const std::string& character, bool doAutoFocus, bool sound) {
    if (character.empty() || book + character == currentAvatar) return;
    if (doAutoFocus && autofocus) autofocus->Focus(character);
    if (sound) AudioManager::Play("Ui_Tap_Basic");
    if (notesRoot) {
        engine::tween::PunchScale(*notesRoot, {-0.0625f, -0.0625f, 0}, 0.25f, 10, 1)
            .SetEase(engine::tween::Ease::InOutExpo);
    }
    const LibraryCharacterCard* entry = CardOf(character);
    ShowNotes(character, entry);
    ShowAvatar(character);
    StartRoutine(PlaceShadow(character));
    ShowCouple(entry);
    StartRoutine(PlaceSelection(character));
}

void CharactersPageBio::ShowNotes(const std::string& character, const LibraryCharacterCard* entry) {
    const BookCharacterCard card = entry ? entry->card : BookCharacterCard{};
    if (characterName) characterName->SetText(NameOf(character));
    if (status) status->SetText(card.GetLine(0));
    if (occupation) occupation->SetText(card.GetLine(1));
    if (observations) observations->SetText(card.GetLine(2));
    if (notesCustom) {
        if (auto* custom = notesCustom->GetComponent<NotesCustom>()) custom->Init(card);
    }
}

// The avatar shown slides out to the left and hides; the member's slides in.
void CharactersPageBio::ShowAvatar(const std::string& character) {
    if (const auto previous = avatars.find(currentAvatar); previous != avatars.end() && previous->second) {
        const engine::Ref<engine::GameObject> avatar = previous->second;
        avatar->Rect().anchoredPosition.x = 0;
        engine::tween::MoveLocalX(*avatar, -kSlide, kSlideSeconds)
            .SetEase(engine::tween::Ease::InOutExpo)
            .OnComplete([avatar] {
                if (avatar) avatar->SetActive(false);
            });
    }
    const std::string key = book + character;
    engine::Ref<engine::GameObject>& avatar = avatars[key];
    if (avatar) {
        avatar->SetActive(true);
    } else if (AvatarCabaner* made = AvatarCabaner::InstancePrefab(book, textcase::Lower(character),
                                                                   avatarParent.Get(), true)) {
        avatar = &made->Owner();
    }
    currentAvatar = key;
    if (!avatar) return;  // no template: the texts alone
    engine::tween::KillTarget(*avatar);
    avatar->Rect().anchoredPosition.x = -kSlide;
    engine::tween::MoveLocalX(*avatar, 0, kSlideSeconds).SetEase(engine::tween::Ease::InOutExpo);
}

void CharactersPageBio::ShowCouple(const LibraryCharacterCard* entry) {
    if (coupleRoot) coupleRoot->SetActive(false);
    if (coupleRootMe) coupleRootMe->SetActive(false);
    if (!entry || !entry->narrativeInfo) return;
    const NarrativeVarCabaner& state = *entry->narrativeInfo;
    if (state.couple.empty() || !state.IsCoupled()) return;
    if (state.IsCoupledWithPlayer()) {
        if (coupleRootMe) coupleRootMe->SetActive(true);
        return;
    }
    if (coupleName) coupleName->SetText(NameOf(state.couple));
    if (coupleImage) coupleImage->picture = Core::Util::LoadCabanerPIC(book, state.couple);
    if (coupleRoot) coupleRoot->SetActive(true);
}

engine::GameObject* CharactersPageBio::ShadowRC(const std::string& character) const {
    const auto photo = photos.find(book + character);
    if (photo == photos.end() || !photo->second) return nullptr;
    const auto* info = photo->second->GetComponent<CabanerBioInfo>();
    return info ? info->shadowRC.Get() : nullptr;
}

engine::Routine CharactersPageBio::PlaceShadow(std::string character) {
    co_await engine::EndOfFrame();
    if (!shadow) co_return;
    if (const engine::GameObject* source = ShadowRC(character)) {
        Core::Util::CopyRectTransform(shadow->Rect(), source->Rect());
    } else {
        Core::Util::CopyRectTransform(shadow->Rect(), engine::RectTransform{});
    }
}

engine::Routine CharactersPageBio::PlaceSelection(std::string character) {
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    const auto photo = photos.find(book + character);
    if (!selection || photo == photos.end() || !photo->second) co_return;
    auto* info = photo->second->GetComponent<CabanerBioInfo>();
    engine::ui::Button* button = info ? info->GetButton() : nullptr;
    if (button && button->Owner().ActiveInHierarchy())
        selection->Rect().anchoredPosition = photo->second->Rect().anchoredPosition;
}
