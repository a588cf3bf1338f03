// marivane-art: draws the built-in pictures of the sample book's episode stage, so that no
// picture needs to be checked in: the cast's top-bar portraits (one per expression and
// dress, also wearing the story's overlay items) and large portraits,
// the backdrops, the cast's name pictures, the cutscenes' pictures, the episode UI pieces,
// the reward pictures, the quest icons, the villa choice map, the store's pack pictures,
// the gift shop's pictures and the spin wheel's.
//   marivane-art <resource root>
// The same run always writes the same pixels. The villa background is written last, so
// the build can take it as the sign that the whole set is there.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Cast.h"
#include "ItemShop.h"
#include "Pictures.h"
#include "Quests.h"
#include "Rewards.h"
#include "SpinWheel.h"
#include "Store.h"

namespace {

using art::Canvas;
namespace fs = std::filesystem;

bool Write(const fs::path& file, int width, int height, const std::function<void(Canvas&)>& draw) {
    Canvas canvas(width, height);
    draw(canvas);
    if (canvas.WritePng(file)) return true;
    std::fprintf(stderr, "marivane-art: cannot write %s\n", file.string().c_str());
    return false;
}

bool WriteCast(const fs::path& book) {
    for (const art::Look& look : art::Cast()) {
        if (look.key == "player") continue;  // the top bar and the popups show the cast only
        // The large portrait the couple popup shows.
        if (!Write(book / "SnapshotsHD" / (look.key + "_PIC.png"), 400, 400,
                   [&](Canvas& c) { art::DrawPortrait(c, look, art::Face::Happy, art::Dress::Eveningwear); }))
            return false;
        for (art::Face face : art::Faces()) {
            for (art::Dress dress : art::Dresses()) {
                const std::string name =
                    look.key + "_" + art::NameOf(face) + "_" + art::NameOf(dress) + ".png";
                if (!Write(book / "Snapshots" / name, 192, 192,
                           [&](Canvas& c) { art::DrawPortrait(c, look, face, dress); }))
                    return false;
            }
        }
    }
    return true;
}

// The top-bar portraits of the overlay items the story puts on: the challenge blindfolds
// Anna ("BLINDFOLD_<DRESS>_anna").
bool WriteOverlayPortraits(const fs::path& book) {
    for (const art::Look& look : art::Cast()) {
        if (look.key != "anna") continue;
        for (art::Dress dress : art::Dresses()) {
            const std::string name = std::string("BLINDFOLD_") + art::NameOf(dress) + "_" + look.key + ".png";
            if (!Write(book / "Snapshots" / name, 192, 192,
                       [&](Canvas& c) { art::DrawBlindfoldPortrait(c, look, dress); }))
                return false;
        }
    }
    return true;
}

bool WriteNarrativeUi(const fs::path& folder) {
    struct Badge {
        const char* name;
        art::Rgba colour;
        int stars;
    };
    const Badge badges[] = {{"PremiumCheap", art::Hex(0x2BB3A3), 0},
                            {"PremiumDefault", art::Hex(0xE94F8A), 0},
                            {"PremiumExpensive", art::Hex(0x8C5BD8), 1},
                            {"PremiumExpensivePlus", art::Hex(0xF08A24), 2},
                            {"PremiumExpensivest", art::Hex(0xD9A21B), 3}};
    bool ok =
        Write(folder / "SpeechPanel.png", 960, 300, art::DrawSpeechPanel) &&
        Write(folder / "ThoughtPanel.png", 960, 300, art::DrawThoughtPanel) &&
        Write(folder / "NarratorPanel.png", 960, 260, art::DrawNarratorPanel) &&
        Write(folder / "NamePlate.png", 380, 100, art::DrawNamePlate) &&
        Write(folder / "OptionButton.png", 900, 150, [](Canvas& c) { art::DrawOptionButton(c, false); }) &&
        Write(folder / "OptionButtonPremium.png", 900, 150,
              [](Canvas& c) { art::DrawOptionButton(c, true); }) &&
        Write(folder / "ContinueMarker.png", 72, 72, art::DrawContinueMarker) &&
        Write(folder / "Heart.png", 96, 96, [](Canvas& c) { art::DrawHeart(c, false); }) &&
        Write(folder / "HeartBroken.png", 96, 96, [](Canvas& c) { art::DrawHeart(c, true); }) &&
        Write(folder / "BottomPanel.png", 1080, 760, art::DrawBottomPanel) &&
        Write(folder / "Gem.png", 96, 96, [](Canvas& c) {
            c.SetView(0.96f, 0, 0);
            art::DrawGem(c);
        });
    for (const Badge& badge : badges) {
        ok = ok && Write(folder / (std::string(badge.name) + ".png"), 220, 90,
                         [&](Canvas& c) { art::DrawGemBadge(c, badge.colour, badge.stars); });
    }
    return ok;
}

// The backdrops, the cast's name pictures and the cutscenes' pictures.
bool WriteStory(const fs::path& books) {
    const fs::path book = books / "marivane_1";
    const auto screen = [](const fs::path& file, void (*draw)(Canvas&)) {
        return Write(file, art::kScreenWidth, art::kScreenHeight, draw);
    };
    bool ok = screen(book / "Backgrounds" / "villa_night.png", art::DrawVillaNight) &&
              screen(book / "Backgrounds" / "firepit.png", art::DrawFirePit) &&
              screen(book / "Backgrounds" / "beach.png", art::DrawBeach) &&
              screen(book / "Backgrounds" / "narrator_night.png", art::DrawNarratorNight) &&
              screen(book / "Backgrounds" / "gate_sunset.png", art::DrawGateAtSunset) &&
              screen(books / "common" / "Backgrounds" / "placeholder.png", art::DrawPlaceholder) &&
              Write(book / "Backgrounds" / "challenge_title.png", 1000, 240,
                    [](Canvas& c) { art::DrawTitle(c, "CHALLENGE", art::Hex(0xE94F8A)); });
    const struct {
        const char* key;
        const char* word;
        std::uint32_t colour;
    } names[] = {{"anna", "ANNA", 0xE94F8A},
                 {"leo", "LEO", 0x2B7BD8},
                 {"maya", "MAYA", 0x8C5BD8},
                 {"sam", "SAM", 0x2BB3A3},
                 {"zoe", "ZOE", 0xF08A24}};
    for (const auto& name : names) {
        ok = ok && Write(book / "Avatars" / "Names" / (std::string(name.key) + ".png"), 900, 240,
                         [&](Canvas& c) { art::DrawTitle(c, name.word, art::Hex(name.colour)); });
    }
    return ok;
}

// The villa choice map of the sample book: the map by day and by night, the map portraits
// and the pins.
bool WriteVillaMap(const fs::path& book) {
    const int side = art::kVillaMapSize;
    bool ok = true;
    for (const char* time : {"day", "night"}) {
        const bool night = std::string(time) == "night";
        ok = ok && Write(book / "Scenes" / "Backgrounds" /
                             ("SR1S4_main_openVilla_" + std::string(time) + " 2048x2048.png"),
                         side, side, [night](Canvas& c) { art::DrawVillaMap(c, night); });
    }
    for (const art::Look& look : art::Cast()) {
        if (look.key == "player") continue;
        std::string key = look.key;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ok = ok && Write(book / "Navigation" / (key + "_Nav.png"), 200, 200,
                         [&](Canvas& c) { art::DrawMapPortrait(c, look); });
    }
    for (int members = 0; members <= 5; ++members) {
        ok = ok && Write(book / "Navigation" / ("_group pin " + std::to_string(members) + ".png"), 150, 190,
                         [members](Canvas& c) { art::DrawGroupPin(c, members); });
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws the built-in pictures of the episode stage"};
    std::string root;
    cli.add_option("root", root, "The resource root to write into")->required();
    CLI11_PARSE(cli, argc, argv);

    const fs::path book = fs::path(root) / "Books" / "BooksData" / "marivane_1";
    const bool ok = WriteCast(book) && WriteOverlayPortraits(book) &&
                    WriteNarrativeUi(fs::path(root) / "ui" / "narrative") &&
                    WriteStory(fs::path(root) / "Books" / "BooksData") && art::WriteRewardPictures(root) &&
                    art::WriteQuestPictures(root) && WriteVillaMap(book) && art::WriteStorePictures(root) &&
                    art::WriteItemShopPictures(book) && art::WriteSpinWheelPictures(root) &&
                    Write(book / "Backgrounds" / "villa_day.png", art::kScreenWidth, art::kScreenHeight,
                          art::DrawVillaDay);
    return ok ? 0 : 1;
}
