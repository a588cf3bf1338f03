#pragma once
// CharactersPageBio: the bio view of the characters page: a strip of round portraits of
// the members met (a selection ring on the one shown), the member standing on the book's
// background, the notes card (the default one, or the book's "notesCustom") and the couple
// line. Load rebuilds it for the preview's book; avatars are made on first selection and
// live until the next load or until the page hides (ClearCache).
//   bio->Select("leo", true, false);
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "game/home/LibraryCharacterCard.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class AutofocusScroll;

class CharactersPageBio : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::GameObject> photosParent;  // the strip
    engine::Ref<engine::GameObject> selection, shadow;
    engine::Ref<AutofocusScroll> autofocus;
    engine::Ref<engine::GameObject> avatarBgParent, avatarParent;
    engine::Ref<engine::GameObject> notesRoot, notesDefault;
    engine::Ref<engine::ui::Label> characterName, status, occupation, observations;
    engine::Ref<engine::GameObject> coupleRoot, coupleRootMe;
    engine::Ref<engine::ui::Image> coupleImage;
    engine::Ref<engine::ui::Label> coupleName;
    engine::Ref<engine::ui::Button> coupleBtt;

    engine::Ref<engine::GameObject> notesCustom;                     // the book's own notes card, when made
    std::map<std::string, engine::Ref<engine::GameObject>> photos;   // book + character
    std::map<std::string, engine::Ref<engine::GameObject>> avatars;  // book + character
    engine::Ref<engine::GameObject> avatarBg;
    std::string currentAvatar;  // book + character shown
    std::string book;
    LibraryCharacterCards characterCards;

    void Load();
    void Select(const std::string& character, bool doAutoFocus, bool sound);
    // Destroys the avatars, the avatar background and the strip.
    void ClearCache();
    // The portrait's shadow rectangle, or none.
    engine::GameObject* ShadowRC(const std::string& character) const;

    static void Describe(engine::ComponentType<CharactersPageBio>& type);

private:
    const LibraryCharacterCard* CardOf(const std::string& character) const;
    void ShowNotes(const std::string& character, const LibraryCharacterCard* entry);
    void ShowAvatar(const std::string& character);
    void ShowCouple(const LibraryCharacterCard* entry);
    engine::Routine PlaceShadow(std::string character);
    engine::Routine PlaceSelection(std::string character);
};
