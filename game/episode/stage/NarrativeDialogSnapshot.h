#pragma once
// NarrativeDialogSnapshot: one portrait slot of the episode's top bar, for a cast member
// who is present but not in a speaker slot. The portrait is a picture of the book's
// "Snapshots" folder: an overlay item's picture when the member wears one, else
// member_EXPR_DRESS, member_IDLE_DRESS, member_IDLE_SWIMWEAR, the first found.
//   slot->Init("marivane_1", "anna", AvatarDress::DAYWEAR);   // anna_IDLE_DAYWEAR
//   slot->SetCabanerExpression("HAPPY");                      // exact upper case only
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

class NarrativeDialogSnapshot : public engine::Component {
public:
    std::string bookKey;
    std::string currentExpression;              // the text last given, unchanged
    std::string cabanerName;                    // lower-case key of the member shown; "" = empty
    engine::Ref<engine::ui::Image> cabanerPic;  // the portrait; set in the scene
    AvatarExpresion expresion = AvatarExpresion::IDLE;
    AvatarDress dress = AvatarDress::SWIMWEAR;

    // With a name: the member (lower-cased) in its skin override, else in dress. With an
    // empty name: the slot empty and its picture hidden. Always false.
    bool SetCabaner(const std::string& book, const std::string& name, AvatarDress givenDress);
    // Resolves and shows the portrait; a text that is no exact expression name shows IDLE.
    // No picture found: the slot shows and keeps its picture. An empty text does nothing.
    void SetCabanerExpression(const std::string& expression);
    void Init(const std::string& book, const std::string& name, AvatarDress givenDress);
    void Prepare();  // the slot on, its picture off
    engine::Routine CR_Goout();
    void ReleaseNow();  // picture cleared, member forgotten, slot hidden

    const std::string& GetCabaner() const { return cabanerName; }
    AvatarDress GetDress() const { return dress; }
    bool IsEmpty() const { return cabanerName.empty(); }

    static void Describe(engine::ComponentType<NarrativeDialogSnapshot>& type);

private:
    bool ShowPicture(const std::string& name);  // false when the folder has no such picture
};
