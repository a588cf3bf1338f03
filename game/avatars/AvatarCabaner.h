#pragma once
// AvatarCabaner: the component on every on-stage character and the base of the player's
// avatars. Whoever shows a character talks to it only through these operations: the
// stage sets its draw order, dress and expression and reports every dialogue line;
// cutscenes play body animations and refresh its look. The renderers (skeletal or
// layered) derive from it; this base keeps the state they share and draws the simplest
// look: one picture per expression and dress, "<pictures>_<EXPRESSION>_<DRESS>" (a dress
// without its own pictures shows the SWIMWEAR ones), in its `look` image. An avatar
// without pictures draws nothing and has no expressions.
//   AvatarCabaner* anna = AvatarCabaner::InstancePrefab("marivane_1", "anna", stage, true);
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

namespace engine::ui {
class Image;
struct Picture;
}  // namespace engine::ui

class AvatarCabaner : public engine::Component {
public:
    std::string key;      // the cast key ("Player" on the player's avatars); also the overlay actor name
    std::string bookKey;  // whose resources the avatar uses
    bool autoIdleExpression = false;  // return to IDLE some lines after an expression
    int autoIdleExpressionLines = 3;
    int overrideRenderOrder = 0;  // wins over the stage's order when above 0
    AvatarExpresion playingAnim = AvatarExpresion::NONE;
    AvatarDress playingDress = AvatarDress::SWIMWEAR;
    int autoIdleExpressionDelay = 0;      // lines left before the return to IDLE
    engine::Ref<engine::ui::Image> look;  // shows the picture; none: nothing to draw
    std::string pictures;                 // resource path of the pictures, up to "_<EXPRESSION>"

    // The avatar template of a cast member ("Books/BooksData/<book>/Avatars/Avatar_<key>",
    // spaces removed from the key; the exact key "player" is the player's "Avatar_Player")
    // created under `parent`, initialised when asked; none without the template or when
    // the template carries no avatar.
    static AvatarCabaner* InstancePrefab(std::string_view bookKey, std::string_view keyCode,
                                         engine::GameObject* parent, bool initialize);

    virtual void SetDress(AvatarDress dress);  // remembered, and the look redrawn in it
    // Plays the expression; any but IDLE restarts the countdown to IDLE. False, keeping the
    // look, when the avatar or the expression has no animation (here: no picture).
    virtual bool SetExpression(AvatarExpresion expression);
    virtual void Init(std::string_view book, std::string_view cast);
    virtual void InitWithDress(std::string_view book, std::string_view cast, AvatarDress dress);
    // The named body animation on the base track; PlayAnimNoMix clears every track first.
    // False when the animation is missing; true at once without a skeleton.
    virtual bool PlayAnim(std::string_view name, float speed, bool loop);
    virtual bool PlayAnimNoMix(std::string_view name, float speed, bool loop);
    // Redraws the look from the dress and the scene's skin override of the member; true
    // restarts the idle animation.
    virtual void RefreshSkin(bool resetAnimation);

    // The mesh's draw order: overrideRenderOrder when above 0, else `order`.
    void SetRenderOrder(int order);
    // Per dialogue line: counts down to the automatic return to IDLE (not for narrator lines).
    void OnLineUpdate(bool isMe, bool isNarrator);

    static void Describe(engine::ComponentType<AvatarCabaner>& type);

protected:
    // The base puts its look on a layer of its own with that sort order, so the stage's
    // avatars overlap in the order the stage gives, whatever their place in the tree.
    virtual void ApplyRenderOrder(int order);

private:
    // The look's picture for the expression in the current dress; none without one.
    std::shared_ptr<engine::ui::Picture> PictureFor(AvatarExpresion expression) const;
    bool Show(AvatarExpresion expression);
};
