#pragma once
// The per-book avatar configuration, the book data's "myAvatar" object: the skin tones with
// their face options, the options of every other section, the options that open with an
// episode and the parts a worn item hides. Read once per book; its lists never change.
//   AvatarConfig config = AvatarConfig::FromBook(*info);
//   if (SkinConfig* tone = config.GetSkin(save.GetCloset(ClosetSection::skin)))
//       auto shoes = tone->GetWithExtras(ClosetSection::shoes, "marivane_1");
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/vocabulary/AvatarVocabulary.h"

class AvatarConfig;
struct BookInfo;
class Game;

using ClosetOptions = std::vector<std::string>;

// One skin tone and the face options that go with it.
struct SkinConfig {
    std::string skin;
    ClosetOptions eyes, eyebrow, hair, tint, iris, mouth, lipstick, nose;
    ClosetOptions piercing, tattooarm, tattootorso, tattoolegs;
    std::string body;
    // Not read from the file: AvatarConfig::GetSkin points it at itself each time it hands
    // the entry out. Owns nothing.
    const AvatarConfig* fullConfig = nullptr;

    // The tone's own list for a face section, else the configuration's props list of the
    // section; none when neither has one.
    std::optional<ClosetOptions> Get(ClosetSection section) const;
    // The options the wardrobe offers: Get plus the extras open at the book's current episode.
    std::optional<ClosetOptions> GetWithExtras(ClosetSection section, std::string_view bookKey) const;
};

class AvatarConfig {
public:
    std::string version;
    std::vector<std::string> disabledSections;
    std::map<std::string, std::string> initialSetup;
    std::vector<SkinConfig> skins;
    std::map<std::string, ClosetOptions> props;
    std::map<std::string, ClosetOptions> propsEpisodeUnlock;  // "item/start[/end]"
    std::map<std::string, std::vector<std::string>> propsHiddenParts;

    // A configuration that does not read is empty: no tones, as a book without one.
    static AvatarConfig FromJson(const nlohmann::ordered_json& json);
    static AvatarConfig FromBook(const BookInfo& info);

    // The tone of that exact name, else the first; null when there are no tones.
    SkinConfig* GetSkin(std::string_view selectedSkin);
};

// The look of a player new to the current book: the initialSetup values stored in the save
// game when the book has no avatar yet. Answers the chosen tone; null without tones.
SkinConfig* ApplyInitialLook(AvatarConfig& config, Game& save);

// The skeleton skin worn on each part of the player's skeletal look; "" = nothing worn.
struct SkinParts {
    std::map<SkinPartID, std::string> item;

    std::optional<std::string> Get(SkinPartID part) const;
    void Set(SkinPartID part, std::string name) { item[part] = std::move(name); }
};

// While the layer group EnableLayer is worn, the outfits of DisableLayer are taken off.
struct HidePair {
    std::string EnableLayer;
    std::string DisableLayer;
};

// A layer group of the layered character's outfit data and the section it belongs to.
struct PropData {
    std::string Tag;
    ::ClosetSection ClosetSection = ::ClosetSection::unknown;
};
