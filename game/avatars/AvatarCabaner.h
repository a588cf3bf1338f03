#pragma once
// AvatarCabaner: the component on every on-stage character, a cast member drawn by its rig,
// and the base of the player's avatars. Whoever shows a character talks to it only through
// these operations: the stage sets its draw order, dress and expression and reports every
// dialogue line; cutscenes play body animations and refresh its look. A member's look is its
// body skin plus one dress skin plus the scene's overlays; its face is an expression
// animation. Tracks: 0 the body ("idle", cutscenes, "snapshot"), 1 "steam" (the player's
// face), 2 the face (the player's "steam").
//   AvatarCabaner* anna = AvatarCabaner::InstancePrefab("marivane_1", "anna", stage, true);
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "game/core/vocabulary/AvatarVocabulary.h"
#include "skeleton/AnimationState.h"

namespace skeleton {
class SkeletonAnimation;
class Skin;
}  // namespace skeleton

class AvatarCabaner : public engine::Component {
public:
    std::string key;      // the cast key ("Player" on the player's avatars); also the overlay actor name
    std::string bookKey;  // whose resources the avatar uses
    engine::Ref<skeleton::SkeletonAnimation> skeletonAnimation;  // none on the template: the first child's
    float expressionsSpeed = 0.5f;                               // time scale of the faces
    engine::Ref<engine::GameObject> steamRoot;                   // hidden when the avatar is created
    bool multipleTextureSet = true;   // pages the atlas in and out as the look needs them
    std::string textureExtraPath;     // sub-folder of the texture path
    bool IsInCutscene = false;        // dresses itself when first shown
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
    // The same under a scene object, always initialised.
    static AvatarCabaner* InstancePrefab(std::string_view bookKey, std::string_view keyCode,
                                         engine::GameObject& root);
    // "Books/BooksData/<book>/Avatars/Rigset/<key>/SP": where the rig's pages are.
    static std::string GetTexturesPath(std::string_view bookKey, std::string_view keyCode);

    virtual void SetDress(AvatarDress dress);  // remembered; drawn at the next RefreshSkin
    // Plays the face on its track; any expression but IDLE restarts the countdown to IDLE.
    // True when it shows or is already shown, or the rig gave no entry; false without a
    // skeleton or when the rig has no such animation.
    virtual bool SetExpression(AvatarExpresion expression);
    virtual void Init(std::string_view book, std::string_view cast);
    virtual void InitWithDress(std::string_view book, std::string_view cast, AvatarDress dress);
    // The named body animation on track 0 at that speed, the face and steam tracks emptied;
    // PlayAnimNoMix clears every track first. True at once without a skeleton; false when
    // the animation is missing.
    virtual bool PlayAnim(std::string_view name, float speed, bool loop);
    virtual bool PlayAnimNoMix(std::string_view name, float speed, bool loop);
    // Rebuilds the look from the dress and the scene's overlays; true restarts the idle
    // animation. A skeleton that cannot be built destroys the avatar.
    virtual void RefreshSkin(bool resetAnimation);

    // The script's expression text: a name or value (any case), else neutral -> IDLE,
    // shocked -> SURPRISED, frown -> ANGRY, anything else IDLE. False for no text.
    bool SetExpression(std::string_view expression);
    // The rig's draw order: overrideRenderOrder when above 0, else `order`.
    void SetRenderOrder(int order);
    // Per dialogue line: counts down to the automatic return to IDLE (not for narrator lines).
    void OnLineUpdate(bool isMe, bool isNarrator);
    AvatarDress GetDress() const { return playingDress; }
    AvatarExpresion getPlayingExpression() const { return playingAnim; }
    void SetAutoIdleExpressionDelay(int lines) { autoIdleExpressionDelay = lines; }

    // Poses the avatar for a portrait: the dress, the "snapshot" body pose and the face
    // frozen (IDLE for an expression name that does not parse); the overlay form first
    // drops every scene override and puts that overlay on.
    void PrepareSnapshot(AvatarDress dress, std::string_view expression);
    void PrepareSnapshot(AvatarDress dress, std::string_view expression, std::string_view overlay);

    static void Describe(engine::ComponentType<AvatarCabaner>& type);

protected:
    void Awake() override;
    void Start() override;

    // Builds the skeleton when it is not yet and gives it its pager (texture path of `key`).
    void PrepareSkeleton();
    // The pager with the avatar's texture path, the renderer's own page loading off.
    void AddTextureOptimizer();
    // "Expresiones/<name>_EX" ("Expresiones/CTS_flirty" for CTS_FLIRTY).
    static std::string ExpressionAnimation(AvatarExpresion expression);
    // The expression steps on `track`: its entry mixes in over mixDuration with `blend`.
    bool PlayExpression(AvatarExpresion expression, int track, float mixDuration, skeleton::MixBlend blend);
    // Gives the rig the look, resets its slots and poses it at once.
    void ShowSkin(std::shared_ptr<const skeleton::Skin> skin);
};
