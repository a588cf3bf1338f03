// The cast: one look per member, a "normal" body skin with every face, and a dress skin
// for each of the four dresses the stage shows, each on its own page.
#include <cstdio>

#include "BodyRig.h"
#include "Face.h"
#include "Rigs.h"

namespace rig {
namespace {

using art::Hex;

// WardrobeOf fills this by position, so a field added or moved here must be moved in each of its
// lists too. Swim and party shoes have no colour field: WriteCastMember derives theirs from the
// garment's main colour.
struct Wardrobe {
    Outfit swimwear, daywear, eveningwear, partywear;
    ShoeStyle swimShoes, dayShoes, eveningShoes, partyShoes;
    art::Rgba dayShoeColour, eveningShoeColour;
};

// The look supplies the first colour of the swim, day and evening garments, while the party
// colours are fixed here. A key that none of the tests matches gets the last wardrobe, so a new
// cast member needs a branch of its own to be dressed differently.
Wardrobe WardrobeOf(const Look& look) {
    if (look.key == "anna")
        return {{Garment::Bikini, look.swimwear, Hex(0xFFFFFF), Pattern::Dots},
                {Garment::TeeAndSkirt, look.daywear, Hex(0x2F4858), Pattern::Stripes},
                {Garment::Gown, look.eveningwear, Hex(0xE8C66A)},
                {Garment::MiniDress, Hex(0xE94F8A), Hex(0xFFD1E8), Pattern::Sparkles},
                ShoeStyle::Sandal,
                ShoeStyle::Sneaker,
                ShoeStyle::Heel,
                ShoeStyle::Heel,
                Hex(0xF4F4F4),
                Hex(0xE8C66A)};
    if (look.key == "maya")
        return {{Garment::OnePiece, look.swimwear, Hex(0xF2E9FF), Pattern::Stripes},
                {Garment::BlouseAndJeans, look.daywear, Hex(0xFFFFFF)},
                {Garment::Gown, look.eveningwear, Hex(0xD8DDE6)},
                {Garment::MiniDress, Hex(0x2BB3A3), Hex(0xCFFAF3), Pattern::Sparkles},
                ShoeStyle::Sandal,
                ShoeStyle::Loafer,
                ShoeStyle::Heel,
                ShoeStyle::Heel,
                Hex(0x6B3B2A),
                Hex(0x16181D)};
    if (look.key == "zoe")
        return {{Garment::Bikini, look.swimwear, Hex(0xFFD166), Pattern::Flowers},
                {Garment::Sundress, look.daywear, Hex(0xE94F37), Pattern::Flowers},
                {Garment::Gown, look.eveningwear, Hex(0xF2C14E)},
                {Garment::MiniDress, Hex(0x8C5BD8), Hex(0xF0E0FF), Pattern::Sparkles},
                ShoeStyle::Sandal,
                ShoeStyle::Sandal,
                ShoeStyle::Heel,
                ShoeStyle::Heel,
                Hex(0xC97B3C),
                Hex(0xF2C14E)};
    if (look.key == "leo")
        return {{Garment::ShirtAndSwimShorts, look.swimwear, Hex(0x2F6FB0), Pattern::Flowers},
                {Garment::TeeAndShorts, look.daywear, Hex(0xC9B28A)},
                {Garment::Suit, look.eveningwear, Hex(0xA4243B)},
                {Garment::PartyShirtAndJeans, Hex(0x8C5BD8), Hex(0xB9A2F0), Pattern::Dots},
                ShoeStyle::Sandal,
                ShoeStyle::Sneaker,
                ShoeStyle::Loafer,
                ShoeStyle::Sneaker,
                Hex(0xF4F4F4),
                Hex(0x2A1A14)};
    // sam
    return {{Garment::ShirtAndSwimShorts, look.swimwear, Hex(0xF2C14E), Pattern::Stripes},
            {Garment::TeeAndShorts, look.daywear, Hex(0x3A3A46)},
            {Garment::Suit, look.eveningwear, Hex(0x2BB3A3)},
            {Garment::PartyShirtAndJeans, Hex(0xE94F37), Hex(0xFFB199), Pattern::Stripes},
            ShoeStyle::Sandal,
            ShoeStyle::Sneaker,
            ShoeStyle::Loafer,
            ShoeStyle::Sneaker,
            Hex(0xE94F37),
            Hex(0x1A1110)};
}

// Body, face and hair go into the skin "normal" on the page "Body"; each dress skin gets only what
// PlaceOutfit and PlaceShoes add, so it is meant to be worn over "normal".
bool WriteCastMember(const std::filesystem::path& book, const Look& look) {
    RigBuilder rig(look.key, {kMiddle, kFeet}, kFigureScale);
    AddFigure(rig, look);
    AddAnimations(rig);
    PlaceBody(rig, "normal", look, "body", "Body");
    PlaceCheeks(rig, "normal", "face", "Body");
    // Broad figures get eye shape 2 and the others shape 1; brows, nose and mouths use shape 1 for
    // the whole cast.
    PlaceEyes(rig, "normal", look, look.broad ? 2 : 1, "face", "Body");
    PlaceIrises(rig, "normal", look, "face", "Body");
    PlaceBrows(rig, "normal", look, 1, "face", "Body");
    PlaceNose(rig, "normal", look, 1, "nose", "Body");
    PlaceMouths(rig, "normal", look, 1, "face", "Body");
    PlaceHair(rig, "normal", look, "hair", "Body");
    if (look.glasses)
        rig.Place("normal", "glasses", "glasses", "glasses", "Body", {kMiddle - 118, 405, kMiddle + 118, 481},
                  [](Canvas& c) {
                      // DrawGlasses works in the bust's units, which sit 45 higher than the
                      // figure's, while the box above is already in figure units: its top, 405, is
                      // 360 to the drawing. The second shift undoes the first, so the canvas is
                      // left as it was handed over.
                      c.Translate(0, kHeadDrop);
                      art::DrawGlasses(c);
                      c.Translate(0, -kHeadDrop);
                  });
    if (look.hoops)
        rig.Place("normal", "earrings", "earrings", "hoops", "Body", EarringsBox(),
                  [](Canvas& c) { DrawEarrings(c, 1); });
    const Wardrobe w = WardrobeOf(look);
    // One row per dress. The skin's name also serves as the name of the outfit's regions.
    struct Dress {
        const char* skin;
        const char* page;
        Outfit outfit;
        ShoeStyle shoes;
        art::Rgba shoeColour;
    };
    const Dress dresses[] = {
        {"swimwear", "Swimwear", w.swimwear, w.swimShoes, art::Shade(w.swimwear.main, 0.1f)},
        {"daywear", "Daywear", w.daywear, w.dayShoes, w.dayShoeColour},
        {"eveningwear", "Eveningwear", w.eveningwear, w.eveningShoes, w.eveningShoeColour},
        {"partywear", "Partywear", w.partywear, w.partyShoes, art::Shade(w.partywear.main, 0.15f)},
    };
    for (const Dress& dress : dresses) {
        PlaceOutfit(rig, dress.skin, look, dress.outfit, dress.skin, dress.page);
        // The suffix keeps region names unique within the rig: for daywear the outfit goes by
        // "daywear" and the shoes by "daywear_shoe".
        PlaceShoes(rig, dress.skin, look, dress.shoes, dress.shoeColour, std::string(dress.skin) + "_shoe",
                   dress.page);
    }
    PlaceExtras(rig, look, "Extras");
    return rig.Write(book / "Avatars" / "Rigset" / look.key);
}

}  // namespace

// The first member that cannot be written ends the run with false; this code does not remove the
// rigs written before it.
bool WriteCastRigs(const std::filesystem::path& book) {
    for (const Look& look : art::Cast()) {
        // WardrobeOf has no branch for this key, so without the skip the player would be written
        // here in the last wardrobe.
        if (look.key == "player") continue;
        if (!WriteCastMember(book, look)) return false;
    }
    return true;
}

}  // namespace rig
