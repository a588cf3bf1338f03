/*
 * Holds the fixed data of the cast and turns a look into a round portrait. The tables of looks,
 * faces and dresses are built on first use and shared by reference, and NameOf gives the text for
 * a face or dress. A portrait switches between pixel units for the disc, mask and ring and design
 * units for the bust, so the order of its view changes matters. The plain and blindfolded
 * portraits share one routine and differ in what is drawn over the bust.
 */
#include "Cast.h"

namespace art {

const std::vector<Look>& Cast() {
    // Fields are filled by position: after the hair style come skin, hair, iris, lips, swimwear,
    // daywear and eveningwear. All seven have one type, so swapped colours still compile. The
    // trailing flags are glasses, then hoops, which is why zoe needs an explicit false first.
    static const std::vector<Look> cast = {
        {"anna", false, Hair::LongWaves, Hex(0xF2C6A0), Hex(0xB5452B), Hex(0x3E8E5A), Hex(0xD0645C),
         Hex(0x2EC4B6), Hex(0xFF7F6E), Hex(0x7B2D5B)},
        {"leo", true, Hair::Quiff, Hex(0xC98E63), Hex(0x3B2A20), Hex(0x5B3A1E), Hex(0x9C5F45), Hex(0xF2A541),
         Hex(0x2F6FB0), Hex(0x1F2A44)},
        {"maya", false, Hair::Bob, Hex(0xF7D9C4), Hex(0x17141C), Hex(0x3A2B4A), Hex(0xB3214B), Hex(0x7A4BD1),
         Hex(0xC23B8A), Hex(0x16181D)},
        {"sam", true, Hair::Curls, Hex(0x7A4A2E), Hex(0x1A1110), Hex(0x2A1A10), Hex(0x5A3020), Hex(0x3FA7D6),
         Hex(0x5E8C4A), Hex(0x3A3A46), true},
        {"zoe", false, Hair::Puff, Hex(0x5A3522), Hex(0x2B1A14), Hex(0x3A2414), Hex(0x8E2F3A), Hex(0xE94F37),
         Hex(0xF2C14E), Hex(0x0E6E6A), false, true},
        {"player", false, Hair::Ponytail, Hex(0xE8B58E), Hex(0x6B4226), Hex(0x3B6FB6), Hex(0xC8605E),
         Hex(0xFF5D8F), Hex(0x7EC8E3), Hex(0x2B2F77)},
    };
    return cast;
}

const std::vector<Face>& Faces() {
    // Nothing ties this list to the enum, so a new face has to be added here as well as to NameOf
    // and ExpressionOf.
    static const std::vector<Face> faces = {Face::Idle,      Face::Happy,    Face::Sad,    Face::Angry,
                                            Face::Surprised, Face::Thinking, Face::Flirty, Face::Embarrassed};
    return faces;
}

const std::vector<Dress>& Dresses() {
    static const std::vector<Dress> dresses = {Dress::Swimwear, Dress::Daywear, Dress::Eveningwear};
    return dresses;
}

const char* NameOf(Face face) {
    switch (face) {
        case Face::Idle:
            return "IDLE";
        case Face::Happy:
            return "HAPPY";
        case Face::Sad:
            return "SAD";
        case Face::Angry:
            return "ANGRY";
        case Face::Surprised:
            return "SURPRISED";
        case Face::Thinking:
            return "THINKING";
        case Face::Flirty:
            return "FLIRTY";
        case Face::Embarrassed:
            return "EMBARRASSED";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

const char* NameOf(Dress dress) {
    switch (dress) {
        case Dress::Swimwear:
            return "SWIMWEAR";
        case Dress::Daywear:
            return "DAYWEAR";
        case Dress::Eveningwear:
            return "EVENINGWEAR";
    }
    return "";
}

namespace {

// The bust cropped to the head and shoulders in a circle, with `over` drawn on the bust.
template <class Over>
void Portrait(Canvas& canvas, const Look& look, Face face, Dress dress, Over over) {
    // Only the width is read and it serves for both axes, so the canvas is taken to be square.
    const float size = static_cast<float>(canvas.Width());
    const Vec centre{size / 2, size / 2};
    const float radius = size / 2 - 3;
    canvas.SetView(1, 0, 0);
    canvas.Circle(centre, radius, Tint(look.daywear, 0.55f));
    // The head and shoulders: 430 design units across, the chin a little below the middle.
    const float scale = size / 430;
    // The offsets bring design point (380, 450) to the centre of the canvas. At size 215 the scale
    // is 0.5 and the offsets are -82.5 and -117.5, so x 380 lands on 190 - 82.5 = 107.5.
    canvas.SetView(scale, size / 2 - 380 * scale, size / 2 - 450 * scale);
    DrawBust(canvas, look, face, dress);
    over(canvas);
    canvas.SetView(1, 0, 0);
    // The circle is in pixels, so the view has to be reset first. The ring follows the mask so
    // that the cut does not touch it.
    canvas.Mask([=](Vec p) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; });
    canvas.Ring(centre, radius - 3, 6, Hex(0xFFFFFF, 0.95f));
}

}  // namespace

void DrawPortrait(Canvas& canvas, const Look& look, Face face, Dress dress) {
    Portrait(canvas, look, face, dress, [](Canvas&) {});
}

void DrawBlindfoldPortrait(Canvas& canvas, const Look& look, Dress dress) {
    // DrawBust leaves the view in bust units, which is what DrawBlindfold expects.
    Portrait(canvas, look, Face::Idle, dress, DrawBlindfold);
}

}  // namespace art
