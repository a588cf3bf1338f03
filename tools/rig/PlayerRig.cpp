// The player: a part skin for every option of the sample book's avatar, named as the game
// assembles a look (skin/light, hair/hair 2 blonde, mouth/mouth tan 1_2, swimwear/swimwear3).
// Pages split by what a look uses: one per skin tone, one per hair tint, one for the eyes
// and lips, one per dress set and one for the extras.
#include <string>
#include <vector>

#include "BodyRig.h"
#include "Rigs.h"

namespace rig {
namespace {

using art::Hex;

// The name goes into skin keys, page names and image names alike, so "tan" gives skin/tan,
// Tone_tan and tan_body. Renaming a tone changes all of them.
struct Tone {
    const char* name;
    art::Rgba skin, lips;
};
const Tone kTones[] = {{"light", Hex(0xF2D0B4), Hex(0xD0645C)},
                       {"tan", Hex(0xD9A47A), Hex(0xB8564E)},
                       {"dark", Hex(0x8A5A3C), Hex(0x6E3228)}};

// A hair colour, shared by the hair and the brows; it is a type of its own, not the art::Tint
// function that lightens a colour.
struct Tint {
    const char* name;
    art::Rgba colour;
};
const Tint kTints[] = {{"brunette", Hex(0x6B4226)}, {"blonde", Hex(0xE3B65C)}, {"red", Hex(0xB5452B)}};

// The position decides the number in the skin key: entry 0 is hair 1. Reordering changes what
// existing keys show, and the loop in WritePlayerRig expects three entries.
const art::Hair kHairStyles[] = {art::Hair::Ponytail, art::Hair::LongWaves, art::Hair::Bob};
const art::Rgba kIrises[] = {Hex(0x3B6FB6), Hex(0x3E8E5A)};

struct Lipstick {
    const char* name;
    art::Rgba colour;  // unused for "_": the tone's own lips
};
// The names end the mouth's skin key. "_" is compared as a marker in WritePlayerRig, so its empty
// colour is never used.
const Lipstick kLipsticks[] = {{"_", {}}, {"1", Hex(0xD0243C)}, {"2", Hex(0xE86A9A)}};

// Returns a copy that callers can recolour. If no look has the key "player" the first of the cast
// stands in, so the cast must not be empty.
Look Base() {
    for (const Look& look : art::Cast()) {
        if (look.key == "player") return look;
    }
    return art::Cast().front();
}

// The section serves twice in a skin key, as the folder and as the start of the item's name. An
// outfit's place in the list gives its number, counted from 1.
struct DressSet {
    const char* section;
    const char* page;
    std::vector<Outfit> outfits;
    ShoeStyle shoes;
};

// Add new outfits at the end of a set, since inserting one renumbers those after it. Where no
// pattern is given, Outfit's default makes the cloth plain.
std::vector<DressSet> Dresses() {
    return {
        {"swimwear",
         "Swimwear",
         {{Garment::Bikini, Hex(0xFF5D8F), Hex(0xFFFFFF), Pattern::Dots},
          {Garment::OnePiece, Hex(0x7EC8E3), Hex(0xFFFFFF), Pattern::Stripes},
          {Garment::Bikini, Hex(0x2EC4B6), Hex(0xFFD166), Pattern::Flowers},
          {Garment::OnePiece, Hex(0x1F2A44), Hex(0xE8C66A)}},
         ShoeStyle::Sandal},
        {"daywear",
         "Daywear",
         {{Garment::TeeAndSkirt, Hex(0x7EC8E3), Hex(0x2B2F77), Pattern::Stripes},
          {Garment::BlouseAndJeans, Hex(0xF2C14E), Hex(0xFFFFFF)},
          {Garment::Sundress, Hex(0xFF7F6E), Hex(0xFFFFFF), Pattern::Flowers}},
         ShoeStyle::Sneaker},
        {"eveningwear",
         "Eveningwear",
         {{Garment::Gown, Hex(0x2B2F77), Hex(0xE8C66A)},
          {Garment::Gown, Hex(0xA4243B), Hex(0xF2C14E)},
          {Garment::Gown, Hex(0x0E6E6A), Hex(0xD8DDE6)}},
         ShoeStyle::Heel},
        {"partywear",
         "Partywear",
         {{Garment::MiniDress, Hex(0xE94F8A), Hex(0xFFD1E8), Pattern::Sparkles},
          {Garment::MiniDress, Hex(0x8C5BD8), Hex(0xF0E0FF), Pattern::Sparkles},
          {Garment::MiniDress, Hex(0xD9A21B), Hex(0xFFF1C1), Pattern::Sparkles}},
         ShoeStyle::Heel},
    };
}

}  // namespace

// Collects the figure, its animations and all skins in one builder, then writes them under the
// book's folder. The result is that of the final Write.
bool WritePlayerRig(const std::filesystem::path& book) {
    const Look base = Base();
    RigBuilder rig("Player", {kMiddle, kFeet}, kFigureScale);
    AddFigure(rig, base);
    AddAnimations(rig);
    // Each tone works on a fresh copy of the base look, so no colour carries over from the tone
    // before.
    for (const Tone& tone : kTones) {
        Look look = base;
        look.skin = tone.skin;
        look.lips = tone.lips;
        const std::string page = std::string("Tone_") + tone.name;
        const std::string skin = std::string("skin/") + tone.name;
        PlaceBody(rig, skin, look, std::string(tone.name) + "_body", page);
        PlaceCheeks(rig, skin, "cheeks", "Face");
        for (int shape = 1; shape <= 2; ++shape)
            PlaceNose(rig, "nose/nose " + std::to_string(shape) + " " + tone.name, look, shape,
                      std::string(tone.name) + "_nose" + std::to_string(shape), page);
        // The skin key carries the tone but the image name does not: the three tones all use eyes1
        // on the shared Face page. The cheeks are named the same way.
        for (int shape = 1; shape <= 3; ++shape)
            PlaceEyes(rig, "eyes/eye " + std::to_string(shape) + " " + tone.name, look, shape,
                      "eyes" + std::to_string(shape), "Face");
        for (int shape = 1; shape <= 2; ++shape) {
            for (const Lipstick& lipstick : kLipsticks) {
                Look lips = look;
                // Without lipstick the mouth depends on the tone, so its image is named after the
                // tone and goes on the tone's page. Lipstick images go on the Face page under one
                // name for all tones. For tan and shape 1, "_" gives the key "mouth/mouth tan 1__"
                // with mouth1_tan, while "2" gives "mouth/mouth tan 1_2" with mouth1_lipstick2.
                const bool own = std::string(lipstick.name) == "_";
                if (!own) lips.lips = lipstick.colour;
                const std::string name =
                    "mouth" + std::to_string(shape) + "_" +
                    (own ? std::string(tone.name) : std::string("lipstick") + lipstick.name);
                PlaceMouths(rig,
                            std::string("mouth/mouth ") + tone.name + " " + std::to_string(shape) + "_" +
                                lipstick.name,
                            lips, shape, name, own ? page : "Face");
            }
        }
    }
    // The bound has to match the length of kIrises. Irises do not depend on the skin tone, so they
    // are placed once, outside the tone loop.
    for (int i = 0; i < 2; ++i) {
        Look look = base;
        look.iris = kIrises[i];
        PlaceIrises(rig, "iris/iris " + std::to_string(i + 1), look, "iris" + std::to_string(i + 1), "Face");
    }
    for (const Tint& tint : kTints) {
        const std::string page = std::string("Hair_") + tint.name;
        for (int style = 1; style <= 3; ++style) {
            Look look = base;
            look.hairColor = tint.colour;
            // Styles count from 1 in the keys but from 0 in the table.
            look.hair = kHairStyles[style - 1];
            PlaceHair(rig, "hair/hair " + std::to_string(style) + " " + tint.name, look,
                      std::string(tint.name) + "_hair" + std::to_string(style), page);
        }
        // The brows take the hair's tint and share its page, so a look with matching hair and
        // brows needs just one hair page.
        for (int shape = 1; shape <= 2; ++shape) {
            Look look = base;
            look.hairColor = tint.colour;
            PlaceBrows(rig, "eyebrow/eyebrow " + std::to_string(shape) + " " + tint.name, look, shape,
                       std::string(tint.name) + "_brows" + std::to_string(shape), page);
        }
    }
    for (const DressSet& set : Dresses()) {
        for (std::size_t i = 0; i < set.outfits.size(); ++i) {
            const std::string item = std::to_string(i + 1);
            // The third swimwear outfit becomes swimwear/swimwear3, and its images go on the
            // Swimwear page.
            const std::string skin = std::string(set.section) + "/" + set.section + item;
            PlaceOutfit(rig, skin, base, set.outfits[i], std::string(set.section) + item, set.page);
        }
    }
    const struct {
        ShoeStyle style;
        art::Rgba colour;
    } footwear[] = {{ShoeStyle::Sandal, Hex(0xFF8FB1)},
                    {ShoeStyle::Sneaker, Hex(0x7EC8E3)},
                    {ShoeStyle::Heel, Hex(0xD0243C)}};
    // Shoes are skins of their own, so they can be combined with different outfits. The count must
    // match the footwear table above.
    for (int i = 0; i < 3; ++i)
        PlaceShoes(rig, "shoes/footwear" + std::to_string(i + 1), base, footwear[i].style, footwear[i].colour,
                   "footwear" + std::to_string(i + 1), "Extras");
    // The style number is both part of the key and the argument to DrawEarrings: 1 draws the
    // hoops, 2 the drops. The lambda copies it, so each skin keeps its own value as the loop moves
    // on.
    for (int style = 1; style <= 2; ++style)
        rig.Place("earring/earring" + std::to_string(style), "earrings", "earrings",
                  "earring" + std::to_string(style), "Extras", EarringsBox(),
                  [style](Canvas& c) { DrawEarrings(c, style); });
    rig.Place("necklace/necklace1", "necklace", "necklace", "necklace1", "Extras", NecklaceBox(),
              [](Canvas& c) { DrawNecklace(c); });
    // The box and the drawing use the same base look, so the wrist they measure from is the same.
    // The lambda holds its own copy of it.
    rig.Place("bracelet/bracelet1", "bracelet", "bracelet", "bracelet1", "Extras", BraceletBox(base),
              [base](Canvas& c) { DrawBracelet(c, base); });
    // Underwear takes the same path as the other outfits, as a plain bikini under the single key
    // "nude".
    const Outfit underwear{Garment::Bikini, Hex(0xE9D5C4), Hex(0xF6EEE6)};
    PlaceOutfit(rig, "nude", base, underwear, "nude", "Extras");
    PlaceExtras(rig, base, "Extras");
    // Writing comes last, after every skin above has been placed in the builder.
    return rig.Write(book / "Avatars" / "Rigset" / "Player");
}

}  // namespace rig
