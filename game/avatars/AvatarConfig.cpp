/*
 * Turns a book's avatar JSON into typed lists and works out which closet options a skin tone
 * offers. The field tables drive the read in AvatarConfig::FromJson; GetSkin then picks a tone and
 * links it to its configuration, and through that link SkinConfig::Get reaches the shared props
 * and GetWithExtras the episode unlocks. A tone taken straight from the list lacks the link and
 * knows only its own options. ApplyInitialLook fills a save without a closet first, since the tone
 * is chosen from the saved skin.
 */
#include "game/avatars/AvatarConfig.h"

#include <charconv>
#include <tuple>

#include "game/avatars/ports/PlayingEpisode.h"
#include "game/core/config/ABTests.h"
#include "game/core/content/BookInfo.h"
#include "game/core/content/NarrativeCanvasParams.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/Game.h"

// fullConfig has no entry, so a freshly read tone holds null there until GetSkin sets it.
template <>
struct records::FieldTable<SkinConfig> {
    static constexpr auto fields = std::tuple{
        records::Field("skin", &SkinConfig::skin),
        records::Field("eyes", &SkinConfig::eyes),
        records::Field("eyebrow", &SkinConfig::eyebrow),
        records::Field("hair", &SkinConfig::hair),
        records::Field("tint", &SkinConfig::tint),
        records::Field("iris", &SkinConfig::iris),
        records::Field("mouth", &SkinConfig::mouth),
        records::Field("lipstick", &SkinConfig::lipstick),
        records::Field("nose", &SkinConfig::nose),
        records::Field("piercing", &SkinConfig::piercing),
        records::Field("tattooarm", &SkinConfig::tattooarm),
        records::Field("tattootorso", &SkinConfig::tattootorso),
        records::Field("tattoolegs", &SkinConfig::tattoolegs),
        records::Field("body", &SkinConfig::body),
    };
};

template <>
struct records::FieldTable<AvatarConfig> {
    static constexpr auto fields = std::tuple{
        records::Field("version", &AvatarConfig::version),
        records::Field("disabledSections", &AvatarConfig::disabledSections),
        records::Field("initialSetup", &AvatarConfig::initialSetup),
        records::Field("skins", &AvatarConfig::skins),
        records::Field("props", &AvatarConfig::props),
        records::Field("propsEpisodeUnlock", &AvatarConfig::propsEpisodeUnlock),
        records::Field("propsHiddenParts", &AvatarConfig::propsHiddenParts),
    };
};

namespace {

// Takes the whole text or nothing: "12" gives 12, while "", "12a", " 3", "+3" and a number too big
// for int give none.
std::optional<int> ReadInt(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Empty parts are kept: "7/3/" gives "7", "3" and "". The parts are views into the text, which has
// to outlive them.
std::vector<std::string_view> SplitAtSlash(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// The running episode's number when the episode player plays this book, else the saved one.
int CurrentEpisode(std::string_view bookKey) {
    if (const NarrativeCanvasParams* playing = Port<PlayingEpisode>::Get().Current();
        playing && textcase::EqualIgnoringCase(playing->bookKey, bookKey))
        return playing->episodeID;
    // Without a save game the book counts as being at episode 1.
    Game* save = App::Game();
    return save ? save->PlayingEpisodeGet(bookKey) : 1;
}

}  // namespace

std::optional<ClosetOptions> SkinConfig::Get(ClosetSection section) const {
    using S = ClosetSection;
    // A tone's own list is returned even when it is empty; the sections not listed here go on to
    // the shared props.
    switch (section) {
        case S::hair:
            return hair;
        case S::eyes:
            return eyes;
        case S::eyebrow:
            return eyebrow;
        case S::nose:
            return nose;
        case S::mouth:
            return mouth;
        case S::tint:
            return tint;
        case S::iris:
            return iris;
        case S::lipstick:
            return lipstick;
        case S::piercing:
            return piercing;
        case S::tattooarm:
            return tattooarm;
        case S::tattoolegs:
            return tattoolegs;
        case S::tattootorso:
            return tattootorso;
        default:
            break;
    }
    if (!fullConfig) return std::nullopt;
    const auto found = fullConfig->props.find(std::string(NameOf(section)));
    if (found == fullConfig->props.end()) return std::nullopt;
    return found->second;
}

std::optional<ClosetOptions> SkinConfig::GetWithExtras(ClosetSection section,
                                                       std::string_view bookKey) const {
    // Get hands back a copy, so the extras added below stay out of the configuration.
    std::optional<ClosetOptions> options = Get(section);
    if (!options || !fullConfig) return options;
    const auto extras = fullConfig->propsEpisodeUnlock.find(std::string(NameOf(section)));
    if (extras == fullConfig->propsEpisodeUnlock.end()) return options;

    // When this holds, the episode window is ignored and extras go to the end of the list.
    const bool unlockAll = bookKey == "sunreach_5" && ABTests::AB_S5UnlockAllCloset();
    const int episode = CurrentEpisode(bookKey);
    for (const std::string& extra : extras->second) {
        const std::vector<std::string_view> parts = SplitAtSlash(extra);
        if (parts.size() < 2) continue;
        const std::string item(parts[0]);
        if (unlockAll) {
            options->push_back(item);
            continue;
        }
        // "7/3/5" opens item 7 from episode 3 to 5: first in the list at 3, at the end at 4 and 5,
        // absent before and after. A start that does not read counts as 0; an end that is missing
        // or does not read counts as 999.
        const int startEp = ReadInt(parts[1]).value_or(0);
        const int endEp = parts.size() > 2 ? ReadInt(parts[2]).value_or(999) : 999;
        if (episode < startEp || episode > endEp) continue;
        if (episode == startEp)
            options->insert(options->begin(), item);
        else
            options->push_back(item);
    }
    return options;
}

AvatarConfig AvatarConfig::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return {};
    engine::Result<AvatarConfig> read = records::Read<AvatarConfig>(json);
    return read ? std::move(read.value()) : AvatarConfig{};
}

AvatarConfig AvatarConfig::FromBook(const BookInfo& info) {
    return FromJson(info.myAvatar);
}

SkinConfig* AvatarConfig::GetSkin(std::string_view selectedSkin) {
    if (skins.empty()) return nullptr;
    SkinConfig* chosen = &skins.front();
    for (SkinConfig& tone : skins) {
        if (tone.skin == selectedSkin) {
            chosen = &tone;
            break;
        }
    }
    // Set on each call and not once at reading, because a configuration that is copied or moved
    // lives at a new address. The link holds only while this object stays alive and in place.
    chosen->fullConfig = this;
    return chosen;
}

SkinConfig* ApplyInitialLook(AvatarConfig& config, Game& save) {
    // Runs before GetSkin so that a skin named in initialSetup already decides the tone. Keys that
    // name no closet section are skipped.
    if (!save.HasCloset()) {
        for (const auto& [key, value] : config.initialSetup) {
            if (const std::optional<ClosetSection> section = ParseClosetSection(key))
                save.SetCloset(*section, value);
        }
    }
    return config.GetSkin(save.GetCloset(ClosetSection::skin));
}

std::optional<std::string> SkinParts::Get(SkinPartID part) const {
    // None means the part was never set; "" means it was set to nothing worn.
    const auto found = item.find(part);
    if (found == item.end()) return std::nullopt;
    return found->second;
}
