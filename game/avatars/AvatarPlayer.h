#pragma once
// AvatarPlayer: the player's own skeletal avatar, on stage and as the live model of
// character creation and the wardrobe. Its look is assembled from a part skin per look part
// (skin tone, hair, face, jewellery, shoes, tattoos, the dress and its props), named from
// the save game's look values and the book's "myAvatar" configuration. The Sync operations
// only name the parts; RefreshSkin draws them. Its face plays on track 1, "steam" on track 2.
//   player->SetDress(ClosetSection::partywear, save.GetCloset(ClosetSection::partywear));
//   player->RefreshSkin(false);
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/avatars/AvatarCabaner.h"
#include "game/avatars/AvatarConfig.h"

class AvatarPlayer : public AvatarCabaner {
public:
    SkinParts skinPartsNames;       // the skin of every part; "" = nothing worn
    AvatarConfig refAvatarConfigs;  // the book's configuration as the last LoadFromConfig read it

    using AvatarCabaner::SetDress;
    using AvatarCabaner::SetExpression;

    // As the cast's, on track 1, mixing in from the setup pose over 0.25 s.
    bool SetExpression(AvatarExpresion expression) override;
    void Init(std::string_view book, std::string_view cast) override;  // key "Player", SWIMWEAR
    void InitWithDress(std::string_view book, std::string_view cast, AvatarDress dress) override;
    void RefreshSkin(bool resetAnimation) override;

    // The whole look from the save game of the current book (its data file read afresh);
    // `config` and `tone` receive the configuration and the chosen skin tone. Fails when the
    // book's data file does not read or there is no save game.
    virtual engine::Result<bool> LoadFromConfig(AvatarConfig& config, SkinConfig& tone,
                                                AvatarDress dressType);
    virtual void SyncSkin(const SkinConfig& tone);
    virtual void SyncHair();
    virtual void SyncMouth(const SkinConfig& tone);
    virtual void SyncNose(const SkinConfig& tone);
    virtual void SyncEyes(const SkinConfig& tone);
    virtual void SyncPiercing(const SkinConfig& tone);
    virtual void SyncTattooArm(const SkinConfig& tone);
    virtual void SyncTattooLegs(const SkinConfig& tone);
    virtual void SyncTattooTorso(const SkinConfig& tone);
    // Names the part's skin from a look value (earring "3" -> earring/earring3).
    virtual void SyncSingle(SkinPartID part, std::string_view value);
    // After the wardrobe stored a new value for the section.
    virtual void SyncCloset(const SkinConfig& tone, ClosetSection section);
    // The dress part for a dress and item; an item "section.item" names the section too.
    virtual void SetDress(AvatarDress dressType, std::string_view item);
    virtual void SetDress(ClosetSection section, std::string_view item);

    engine::Result<bool> LoadFromConfig();  // SWIMWEAR, the results dropped
    // "partywear.3": the dress and its stored item, the key of the hidden-parts lists.
    std::string GetDressCodeJSON(AvatarDress dress);
    // The stand-in of a part whose own skin the rig lacks; "" for parts that have none.
    static std::string GetSafePartName(SkinPartID part);

    static void Describe(engine::ComponentType<AvatarPlayer>& type);

protected:
    void Awake() override;
    void Start() override;
};
