#pragma once
// NarrativeDialogGroup: one dialogue panel of the episode stage: the player's, the
// narrator's, the text-message panel, or one of the two speaker slots where a cast member
// stands with an avatar. The scene configures its objects; the line presentation fills it.
// A speaker slot is empty, occupied (member and avatar), leaving (CR_Goout runs, the
// member still set) or replacing (Replace runs: GetCabaner already names the incoming
// member). Entry and exit are slides of the avatar between startPos and x 0.
//   slot->SetCabaner("anna", AvatarDress::DAYWEAR);   // anna walks in
//   slot->SetCabanerExpression("happy", false);
//   slot->Replace("leo", AvatarDress::DAYWEAR, AvatarExpresion::IDLE);  // anna out, leo in
// Main thread only; routines never cancel one another.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"
#include "game/avatars/AvatarCabaner.h"

class NarrativeDialogGroup : public engine::Component {
public:
    // ---- Set in the scene ----
    engine::Ref<engine::GameObject> textRoot;  // the bubble with the text; may be absent
    engine::Ref<engine::ui::Label> labelName;  // the member's name; may be absent
    engine::Ref<engine::GameObject> root;      // the whole panel
    engine::Ref<engine::GameObject> continueItem;
    engine::Ref<engine::ui::Label> text;
    int renderOrder = 0;  // draw order given to the avatar
    engine::Ref<engine::GameObject> avatarRoot;
    float startPos = 0;                            // local x of the avatar off stage
    engine::Ref<engine::GameObject> talkBubble;    // either bubble may be absent
    engine::Ref<engine::GameObject> thinkBubble;   //
    engine::Ref<engine::GameObject> nameGroup;     // the name plate
    engine::Ref<engine::GameObject> affinityRoot;  // parent of the relationship effects; may be absent
    // Relationship effect templates, copied under affinityRoot; each may be absent.
    engine::Ref<engine::GameObject> affinityPlus1, affinityPlus2, affinityMinus1, affinityMinus2;
    // The try-on's star burst (the player's panel): its template and where copies go.
    engine::Ref<engine::GameObject> particlesStars2, particlesRoot;

    // ---- Run state ----
    std::string cabanerName;  // lower-case key of the member shown; "" = none
    engine::Ref<AvatarCabaner> avatarInstance;
    AvatarDress avatarDress = AvatarDress::SWIMWEAR;  // the dress last given
    std::string bookKey;                              // the book whose avatars the panel loads
    float spawnTS = 0;                                // scene time of the last change
    std::optional<std::string> _replacingInCourse;    // the incoming member of a replacement
    std::optional<std::string> _replacingNextExpression;

    void ShowGroup(bool show);  // the whole panel
    // Shows the panel first when showing; then the talk and the text area follow.
    void ShowText(bool show);
    // The text area; hiding it ends a thinking expression (back to IDLE).
    void ShowTalk(bool show);
    bool IsShowingThinkingBubble() const;
    void ShowThinkingBubble(bool thinking);  // only when the panel has both bubbles
    // Before a line is typed: marker off, text cleared, talk on, spawn time now.
    void BeforeTextWrite();

    // Places the member (lower-cased) in dress, or the member's skin override. An avatar
    // already standing stays and is only re-dressed (false). Otherwise the member's avatar
    // (the player's when the member has none) slides in from startPos (true).
    bool SetCabaner(const std::string& name, AvatarDress dress);
    // An expression name (any case, a number, or a synonym such as "laughing"; NONE for
    // anything else) with the bubble; an empty expression only sets the bubble.
    void SetCabanerExpression(const std::string& expression, bool thinking);
    void SetDress(AvatarDress dress);

    std::string GetCabaner() const;  // the incoming member while a replacement runs
    bool IsEmpty() const;
    bool IsCabaner(const std::string& name) const;  // ignoring case
    AvatarExpresion GetCurrentExpression() const { return AvatarExpresion::IDLE; }
    AvatarDress GetDress() const;
    void OnLineUpdate(bool isMe, bool isNarrator);  // the avatar's per-line tick

    engine::Routine CR_Goout();  // the member slides out, then the panel is released
    void ReleaseNow();           // the avatar goes; the dress is kept
    // Another member takes the occupied panel: the old avatar slides out, half a second
    // later the new one slides in with newExpression (or one set meanwhile).
    void Replace(const std::string& name, AvatarDress dress, AvatarExpresion newExpression);

    static void Describe(engine::ComponentType<NarrativeDialogGroup>& type);

private:
    engine::Routine CR_Replace(std::string name, AvatarDress dress);
    void DestroyAvatarSoon();  // the avatar's object 0.01 s later; the panel forgets it now
};
