#pragma once
// AvatarCabaner: the component on every on-stage character and the base of the player's
// avatars. Whoever shows a character talks to it only through these operations: the
// stage sets its draw order, dress and expression and reports every dialogue line;
// cutscenes play body animations and refresh its look. The renderers (skeletal or
// layered) derive from it and draw; this base keeps the state they share and behaves as
// an avatar without a skeleton: nothing to draw, no expression animation.
//   AvatarCabaner* anna = AvatarCabaner::InstancePrefab("marivane_1", "anna", stage, true);
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "game/avatars/AvatarVocabulary.h"

class AvatarCabaner : public engine::Component {
public:
    std::string key;      // the cast key ("Player" on the player's avatars); also the overlay actor name
    std::string bookKey;  // whose resources the avatar uses
    bool autoIdleExpression = false;  // return to IDLE some lines after an expression
    int autoIdleExpressionLines = 3;
    int overrideRenderOrder = 0;  // wins over the stage's order when above 0
    AvatarExpresion playingAnim = AvatarExpresion::NONE;
    AvatarDress playingDress = AvatarDress::SWIMWEAR;
    int autoIdleExpressionDelay = 0;  // lines left before the return to IDLE

    // The avatar template of a cast member ("Books/BooksData/<book>/Avatars/Avatar_<key>",
    // spaces removed from the key; the exact key "player" is the player's "Avatar_Player")
    // created under `parent`, initialised when asked; none without the template or when
    // the template carries no avatar.
    static AvatarCabaner* InstancePrefab(std::string_view bookKey, std::string_view keyCode,
                                         engine::GameObject* parent, bool initialize);

    virtual void SetDress(AvatarDress dress);  // remembered; nothing is redrawn
    // Plays the expression; any but IDLE restarts the countdown to IDLE. False when the
    // avatar or the expression has no animation.
    virtual bool SetExpression(AvatarExpresion expression);
    virtual void Init(std::string_view book, std::string_view cast);
    virtual void InitWithDress(std::string_view book, std::string_view cast, AvatarDress dress);
    // The named body animation on the base track; PlayAnimNoMix clears every track first.
    // False when the animation is missing; true at once without a skeleton.
    virtual bool PlayAnim(std::string_view name, float speed, bool loop);
    virtual bool PlayAnimNoMix(std::string_view name, float speed, bool loop);
    // Redraws the look from dress, scene overrides and the try-on record; true restarts
    // the idle animation.
    virtual void RefreshSkin(bool resetAnimation);

    // The mesh's draw order: overrideRenderOrder when above 0, else `order`.
    void SetRenderOrder(int order);
    // Per dialogue line: counts down to the automatic return to IDLE (not for narrator lines).
    void OnLineUpdate(bool isMe, bool isNarrator);

    static void Describe(engine::ComponentType<AvatarCabaner>& type);

protected:
    // Renderers with a mesh take the order here; the base has no mesh.
    virtual void ApplyRenderOrder(int) {}
};
