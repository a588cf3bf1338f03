/*
 * Dresses the player's avatar from the closet choices in the save game and draws them as one
 * combined skin. Work goes in two stages: the Sync methods and SetDress only write skin names into
 * skinPartsNames, and RefreshSkin later looks those names up in the rig and merges them.
 * LoadFromConfig runs both stages for a whole look, while SyncCloset renews the names one closet
 * section touches and leaves the drawing to a later RefreshSkin. The scene may override the dress
 * or add overlays at drawing time without changing the stored names.
 */
#include "game/avatars/AvatarPlayer.h"

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/avatars/SkeletonFixShader.h"
#include "game/avatars/SkeletonTextureOptimizer.h"
#include "game/core/content/BookInfo.h"
#include "game/core/content/CoreShader.h"
#include "game/core/content/LibraryData.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "skeleton/SkeletonAnimation.h"

static const engine::ComponentRegistration<AvatarPlayer> registration("AvatarPlayer");

namespace {

using P = SkinPartID;
using S = ClosetSection;

// Face and steam are swapped against the base class's tracks, so the player needs its own
// SetExpression, and RefreshSkin has to empty and fill these same numbers.
constexpr int kBodyTrack = 0;
constexpr int kFaceTrack = 1;
constexpr int kSteamTrack = 2;
constexpr float kFaceMixSeconds = 0.25f;

// Without a save game every section reads as "", which SyncSingle takes as nothing worn for
// accessories, tattoos and shoes.
std::string Stored(ClosetSection section) {
    Game* save = App::Game();
    return save ? save->GetCloset(section) : std::string();
}

// "section.item" in exactly two parts.
std::optional<std::pair<std::string, std::string>> SplitDotted(std::string_view item) {
    // "daywear.12" gives "daywear" and "12"; "12" and "a.b.c" give none.
    const std::size_t dot = item.find('.');
    if (dot == std::string_view::npos || item.find('.', dot + 1) != std::string_view::npos)
        return std::nullopt;
    return std::pair{std::string(item.substr(0, dot)), std::string(item.substr(dot + 1))};
}

// Each dress prop part and the dress it goes with.
struct DressProp {
    // section is the closet section that puts the dress on; propSection is where the save keeps
    // the prop chosen for it.
    SkinPartID part;
    AvatarDress dress;
    ClosetSection section, propSection;
};
// Read by both Counts and SyncCloset. A dress prop part without a row here would count with every
// dress and would not be cleared when another dress is chosen.
constexpr DressProp kDressProps[] = {
    {P::swimwearprop, AvatarDress::SWIMWEAR, S::swimwear, S::swimwearprop},
    {P::partywearprop, AvatarDress::PARTYWEAR, S::partywear, S::partywearprop},
    {P::daywearprop, AvatarDress::DAYWEAR, S::daywear, S::daywearprop},
    {P::sleepprop, AvatarDress::SLEEP, S::sleep, S::sleepprop},
    {P::finaleprop, AvatarDress::FINALE, S::finale, S::finaleprop},
    {P::promprop, AvatarDress::PROMWEAR, S::promwear, S::promprop},
    {P::eveningwearprop, AvatarDress::EVENINGWEAR, S::eveningwear, S::eveningwearprop},
};

// A dress prop part only counts while its dress is worn.
bool Counts(SkinPartID part, AvatarDress dress) {
    for (const DressProp& prop : kDressProps) {
        if (prop.part == part) return prop.dress == dress;
    }
    return true;
}

// The parts a look is built from, in order.
std::vector<SkinPartID> LookParts() {
    // Walks the enum from 0 and skips values without a name. The enum's order is therefore the
    // order in which RefreshSkin adds the skins.
    std::vector<SkinPartID> parts;
    for (int value = 0; value < static_cast<int>(P::NUM_PARTS); ++value) {
        const auto part = static_cast<SkinPartID>(value);
        if (!NameOf(part).empty()) parts.push_back(part);
    }
    return parts;
}

// Drops one slash at most: "/shoes/footwear4" becomes "shoes/footwear4".
std::string WithoutLeadingSlash(std::string name) {
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    return name;
}

// The parts synced again after any dress change.
void SyncJewellery(AvatarPlayer& player) {
    player.SyncSingle(P::bracelet, Stored(S::bracelet));
    player.SyncSingle(P::anklet, Stored(S::anklet));
    player.SyncSingle(P::earring, Stored(S::earrings));
    player.SyncSingle(P::necklace, Stored(S::necklace));
}

}  // namespace

void AvatarPlayer::Describe(engine::ComponentType<AvatarPlayer>& type) {
    type.Inherit<AvatarCabaner>();
}

void AvatarPlayer::Awake() {
    // NONE tells Start that no face has been chosen yet; an expression set between the two calls
    // is kept.
    playingAnim = AvatarExpresion::NONE;
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<skeleton::SkeletonAnimation>(true);
}

void AvatarPlayer::Start() {
    if (!skeletonAnimation) return;
    if (CoreShader* shaders = App::GetShaders())
        shaders->ReplaceShader(Owner(), SkeletonFixShader::ShaderKey);
    // An optimizer already on the object is kept, so it does not get a second one here.
    if (!Owner().GetComponent<SkeletonTextureOptimizer>()) AddTextureOptimizer();
    if (playingAnim == AvatarExpresion::NONE) SetExpression(AvatarExpresion::IDLE);
}

bool AvatarPlayer::SetExpression(AvatarExpresion expression) {
    return PlayExpression(expression, kFaceTrack, kFaceMixSeconds, skeleton::MixBlend::First);
}

// The cast name is ignored, as the player's key is fixed. It is set before loading because
// RefreshSkin asks the scene for overrides and overlays by key. With no dress given, the look
// starts in swimwear.
void AvatarPlayer::Init(std::string_view book, std::string_view) {
    key = "Player";
    bookKey = book;
    (void)LoadFromConfig();
}

void AvatarPlayer::InitWithDress(std::string_view book, std::string_view, AvatarDress dress) {
    bookKey = book;
    // Remembers the dress even if loading stops early for want of a catalogue, save game or book
    // data.
    AvatarCabaner::SetDress(dress);
    key = "Player";
    AvatarConfig config;
    SkinConfig tone;
    (void)LoadFromConfig(config, tone, dress);
}

engine::Result<bool> AvatarPlayer::LoadFromConfig() {
    AvatarConfig config;
    SkinConfig tone;
    return LoadFromConfig(config, tone, AvatarDress::SWIMWEAR);
}

engine::Result<bool> AvatarPlayer::LoadFromConfig(AvatarConfig& config, SkinConfig& tone,
                                                  AvatarDress dressType) {
    LibraryData* library = App::Library();
    Game* save = App::Game();
    if (!library || !save) return engine::Failure("no catalogue or save game for the player's look");
    // The look comes from the book open in the app, App::book; bookKey plays no part here.
    const std::shared_ptr<BookInfo> info = library->GetBookInfo(App::book, false);
    if (!info) return engine::Failure("the data file of " + App::book + " does not read");
    refAvatarConfigs = AvatarConfig::FromBook(*info);
    const SkinConfig* chosen = ApplyInitialLook(refAvatarConfigs, *save);
    config = refAvatarConfigs;
    tone = chosen ? *chosen : SkinConfig{};
    // The copied tone still points at refAvatarConfigs, so it is turned to the caller's copy. The
    // caller has to keep config alive as long as it uses tone.
    tone.fullConfig = &config;

    SyncSingle(P::skin, tone.skin);
    SyncHair();
    SyncMouth(tone);
    SyncNose(tone);
    SyncEyes(tone);
    const int value = static_cast<int>(dressType);
    // Only dresses with these values have their item read from the closet; others get an empty
    // item, leaving a skin name without a number.
    const bool ownsItem = (value >= 0 && value <= 7) || (value >= 20 && value <= 25);
    SetDress(dressType, ownsItem ? Stored(ClosetExtMethods::ToClosetSection(dressType)) : std::string());
    // All dress props are loaded whatever the dress, since Counts leaves out those of other
    // dresses when the look is drawn.
    const std::pair<SkinPartID, ClosetSection> singles[] = {
        {P::bracelet, S::bracelet},
        {P::anklet, S::anklet},
        {P::earring, S::earrings},
        {P::necklace, S::necklace},
        {P::shoes, S::shoes},
        {P::piercing, S::piercing},
        {P::tattooarm, S::tattooarm},
        {P::tattoolegs, S::tattoolegs},
        {P::tattootorso, S::tattootorso},
        {P::promprop, S::promprop},
        {P::partywearprop, S::partywearprop},
        {P::daywearprop, S::daywearprop},
        {P::eveningwearprop, S::eveningwearprop},
        {P::finaleprop, S::finaleprop},
        {P::sleepprop, S::sleepprop},
        {P::swimwearprop, S::swimwearprop},
    };
    for (const auto& [part, section] : singles) SyncSingle(part, Stored(section));
    // Comes last because it draws from the names stored above.
    RefreshSkin(true);
    return true;
}

void AvatarPlayer::SyncSkin(const SkinConfig& tone) {
    SyncSingle(P::skin, tone.skin);
}

void AvatarPlayer::SyncHair() {
    // The tint is part of both names, so a new tint renews hair and eyebrows together. Hair "3"
    // with tint "black" gives "hair 3 black" after the part's folder.
    const std::string tint = Stored(S::tint);
    SyncSingle(P::hair, "hair " + Stored(S::hair) + " " + tint);
    SyncSingle(P::eyebrow, "eyebrow " + Stored(S::eyebrow) + " " + tint);
}

void AvatarPlayer::SyncMouth(const SkinConfig& tone) {
    // Tone "latin", mouth "2" and lipstick "5" give "mouth latin 2_5". The underscore is harmless
    // because SyncSingle applies its nothing-worn test only to optional parts.
    SyncSingle(P::mouth, "mouth " + tone.skin + " " + Stored(S::mouth) + "_" + Stored(S::lipstick));
}

void AvatarPlayer::SyncNose(const SkinConfig& tone) {
    // Here the tone comes after the number: "nose 2 latin".
    SyncSingle(P::nose, "nose " + Stored(S::nose) + " " + tone.skin);
}

void AvatarPlayer::SyncEyes(const SkinConfig& tone) {
    // The eye skin depends on the tone, the iris skin does not.
    SyncSingle(P::eyes, "eye " + Stored(S::eyes) + " " + tone.skin);
    SyncSingle(P::iris, "iris " + Stored(S::iris));
}

void AvatarPlayer::SyncPiercing(const SkinConfig&) {
    SyncSingle(P::piercing, Stored(S::piercing));
}

void AvatarPlayer::SyncTattooArm(const SkinConfig&) {
    SyncSingle(P::tattooarm, Stored(S::tattooarm));
}

void AvatarPlayer::SyncTattooLegs(const SkinConfig&) {
    SyncSingle(P::tattoolegs, Stored(S::tattoolegs));
}

void AvatarPlayer::SyncTattooTorso(const SkinConfig&) {
    SyncSingle(P::tattootorso, Stored(S::tattootorso));
}

void AvatarPlayer::SyncSingle(SkinPartID part, std::string_view value) {
    const std::string name(NameOf(part));
    // An empty value or one with an underscore means nothing worn, and the part is stored as "".
    // Otherwise the value ends the path: shoes "4" give "footwear4" in the part's folder, and a
    // bracelet "3" repeats the part's name before the 3.
    const bool worn = !value.empty() && value.find('_') == std::string_view::npos;
    switch (part) {
        case P::bracelet:
        case P::earring:
        case P::necklace:
        case P::anklet:
        case P::piercing:
        case P::swimwearprop:
        case P::partywearprop:
        case P::daywearprop:
        case P::sleepprop:
        case P::finaleprop:
        case P::promprop:
        case P::eveningwearprop:
            skinPartsNames.Set(part, worn ? name + "/" + name + std::string(value) : "");
            return;
        case P::tattooarm:
        case P::tattoolegs:
        case P::tattootorso:
            skinPartsNames.Set(part, worn ? "tattoos/" + name + std::string(value) : "");
            return;
        case P::shoes:
            skinPartsNames.Set(part, worn ? name + "/footwear" + std::string(value) : "");
            return;
        // Body parts such as skin, hair and eyes are not optional, so their value is stored as it
        // comes.
        default:
            skinPartsNames.Set(part, name + "/" + std::string(value));
    }
}

// Several sections can share one skin name, so a change to one renews the whole name, as lipstick
// does with the mouth.
void AvatarPlayer::SyncCloset(const SkinConfig& tone, ClosetSection section) {
    switch (section) {
        case S::hair:
        case S::eyebrow:
        case S::tint:
            SyncHair();
            return;
        case S::eyes:
        case S::iris:
            SyncEyes(tone);
            return;
        case S::mouth:
        case S::lipstick:
            SyncMouth(tone);
            return;
        case S::nose:  // the sample book offers noses in its wardrobe
            SyncNose(tone);
            return;
        // Needs its own case because the section and the part are spelled differently, earrings
        // and earring.
        case S::earrings:
            SyncSingle(P::earring, Stored(section));
            return;
        case S::necklace:
        case S::bracelet:
        case S::anklet:
        case S::shoes:
        case S::piercing:
        case S::tattooarm:
        case S::tattoolegs:
        case S::tattootorso:
            // The result is used unchecked, so a section may join this group only if a skin part
            // has exactly its name.
            SyncSingle(*ParseSkinPartID(NameOf(section)), Stored(section));
            return;
        case S::swimwearprop:
            // The matching swimsuit goes on first, because Counts would leave the prop out with
            // any other dress.
            SetDress(AvatarDress::SWIMWEAR, Stored(S::swimwear));
            SyncSingle(P::swimwearprop, Stored(S::swimwearprop));
            return;
        case S::sleepprop:
            SetDress(AvatarDress::SLEEP, Stored(S::sleep));
            SyncSingle(P::sleepprop, Stored(S::sleepprop));
            return;
        default:
            break;
    }
    const int value = static_cast<int>(section);
    // Relies on the dress sections forming two unbroken runs in the enum; a section inserted
    // inside a run would be handled as a dress.
    const bool dress =
        (value >= static_cast<int>(S::swimwear) && value <= static_cast<int>(S::eveningwear)) ||
        (value >= static_cast<int>(S::heartrate2) && value <= static_cast<int>(S::event5));
    if (!dress) return;
    SetDress(section, Stored(section));
    // Choosing daywear stores the saved daywear prop and clears the other six. A dress section
    // without a row clears all seven.
    for (const DressProp& prop : kDressProps)
        SyncSingle(prop.part, prop.section == section ? Stored(prop.propSection) : std::string());
    SyncJewellery(*this);
}

// Item "3" for DAYWEAR gives "daywear/daywear3". A dotted item such as "partywear.2" names its own
// folder and gives "partywear/partywear2", while the remembered dress stays dressType. Finale
// skins sit in a folder named differently from their prefix: "dressfinale/finale2".
void AvatarPlayer::SetDress(AvatarDress dressType, std::string_view item) {
    std::string name = textcase::Lower(NameOf(dressType));
    std::string chosen(item);
    if (auto dotted = SplitDotted(item)) {
        name = std::move(dotted->first);
        chosen = std::move(dotted->second);
    }
    skinPartsNames.Set(P::dress,
                       name == "finale" ? "dressfinale/finale" + chosen : name + "/" + name + chosen);
    AvatarCabaner::SetDress(dressType);
}

void AvatarPlayer::SetDress(ClosetSection section, std::string_view item) {
    // The dress type comes from the section even when a dotted item takes its skin from another
    // folder.
    AvatarCabaner::SetDress(ClosetExtMethods::ToAvatarDress(section));
    if (auto dotted = SplitDotted(item)) {
        skinPartsNames.Set(P::dress, dotted->first + "/" + dotted->first + dotted->second);
        return;
    }
    const std::string name(NameOf(section));
    skinPartsNames.Set(P::dress, section == S::finale ? "dressfinale/finale" + std::string(item)
                                                      : name + "/" + name + std::string(item));
}

// Gives the "daywear.3" form under which RefreshSkin looks up propsHiddenParts; a stored item
// already in that form is returned unchanged.
std::string AvatarPlayer::GetDressCodeJSON(AvatarDress dress) {
    const std::string stored = Stored(ClosetExtMethods::ToClosetSection(dress));
    if (SplitDotted(stored)) return stored;
    return textcase::Lower(NameOf(dress)) + "." + stored;
}

// "" means there is no substitute, and RefreshSkin then leaves the part out.
std::string AvatarPlayer::GetSafePartName(SkinPartID part) {
    if (part == P::dress) return "swimwear/swimwear1";
    if (part == P::eyes) return "eyes/eye 1 latin";
    return "";
}

void AvatarPlayer::RefreshSkin(bool resetAnimation) {
    skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    if (!rig || !rig->IsValid()) return;  // drawn at the next refresh once it is built
    const skeleton::SkeletonData& data = *rig->DataAsset()->data;
    // A scene override applies to this drawing only; playingDress keeps the player's own choice.
    const AvatarDress dress = SceneSkinManager::GetSkinAsAvatarDress(key, playingDress);
    // A new skin for each refresh, so nothing of the previous look lingers.
    auto look = std::make_shared<skeleton::Skin>("fullSkin");
    const auto add = [&](const std::string& name) {
        const skeleton::Skin* skin = data.FindSkin(name);
        if (skin) look->AddSkin(*skin);
        return skin != nullptr;
    };
    // Undressed looks take body parts only: shoes, jewellery and dress props are left out, and
    // propsHiddenParts is not consulted. If the rig lacks the body skin for the look, the first
    // swimsuit covers for it.
    if (dress == AvatarDress::NUDE || dress == AvatarDress::STEAM) {
        for (SkinPartID part : {P::skin, P::hair, P::eyes, P::nose, P::iris, P::mouth, P::eyebrow,
                                P::piercing, P::tattooarm, P::tattoolegs, P::tattootorso}) {
            const std::string name = skinPartsNames.Get(part).value_or("");
            if (!name.empty()) add(name);
        }
        if (!add(dress == AvatarDress::STEAM ? "steam" : "nude")) add("swimwear/swimwear1");
    } else {
        // An outfit being tried on replaces the dress part alone, and the stored dress name is
        // untouched.
        const std::string tryOn = SceneSkinManager::GetTryPremiumOutfitSkinPath();
        const auto nameOf = [&](SkinPartID part) {
            if (part == P::dress && !tryOn.empty()) return tryOn;
            return WithoutLeadingSlash(skinPartsNames.Get(part).value_or(""));
        };
        const std::vector<SkinPartID> parts = LookParts();
        // Hidden parts are gathered over all worn items before any skin is added, because an item
        // late in the order may hide an earlier part.
        std::set<std::string> hidden;
        const auto& lists = refAvatarConfigs.propsHiddenParts;
        const auto hide = [&](const std::string& code) {
            const auto found = lists.find(code);
            if (found != lists.end()) hidden.insert(found->second.begin(), found->second.end());
        };
        if (!lists.empty()) {
            // The dress is looked up by its dotted code, then each worn part by its lower-case
            // skin path, such as "shoes/footwear4".
            hide(GetDressCodeJSON(dress));
            for (SkinPartID part : parts) {
                const std::string name = nameOf(part);
                if (Counts(part, dress) && !name.empty()) hide(textcase::Lower(name));
            }
        }
        for (SkinPartID part : parts) {
            const std::string name = nameOf(part);
            if (!Counts(part, dress) || name.empty() || hidden.contains(std::string(NameOf(part)))) continue;
            if (add(name)) continue;
            // A dress missing from the rig is replaced by swimwear1, and by daywear1 if that is
            // missing too.
            const std::string safe = GetSafePartName(part);
            // Only the dress falls back to a whole outfit; eyes without theirs show none.
            if (!safe.empty() && !add(safe) && part == P::dress) add("daywear/daywear1");
        }
    }
    // Added after either branch, so overlays go onto dressed and undressed looks alike.
    SceneSkinManager::ApplyOverlaysToSkin(key, *look, data);
    ShowSkin(std::move(look));
    if (resetAnimation) {
        (void)rig->SetAnimation(kBodyTrack, "idle", true);
        // The face track is emptied and playingAnim set to NONE together, so the field does not
        // name a face that has stopped.
        rig->GetAnimationState()->SetEmptyAnimation(kFaceTrack, 0);
        playingAnim = AvatarExpresion::NONE;
    }
    if (dress == AvatarDress::NUDE || dress == AvatarDress::STEAM)
        (void)rig->SetAnimation(kSteamTrack, "steam", true);
    // Every completed refresh ends on IDLE, so a caller wanting another face has to set it
    // afterwards.
    SetExpression(AvatarExpresion::IDLE);
}
