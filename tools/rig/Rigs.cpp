/*
 * Fills a RigBuilder with a human figure: its bones and slots, its animations, and the pictures
 * for each skin. The steps are tied together by strings alone: AddFigure names the attachments
 * shown at rest, the Place functions supply attachments under those names, and AddAnimations
 * switches between them by face. The slots have to be declared before the builder writes, since
 * placements are measured from their bones. The draw functions run only at that point, so the
 * lambdas here hold copies of what they need. Region names are shared across the whole rig, so
 * callers pass a different name for each different picture.
 */
#include "BodyRig.h"

#include "Face.h"

namespace rig {
namespace {

using art::Face;

// Index 0 is left here, in SideOf and in the joint arrays AddFigure reads; the three have to
// agree.
const char* const kSides[] = {"l", "r"};

Side SideOf(int i) {
    return i == 0 ? Side::Left : Side::Right;
}

// Draws in the head's own units (the bust's), set on the neck.
template <class Draw>
std::function<void(Canvas&)> OnHead(Draw draw) {
    // The draw function is copied in because it runs long after OnHead has returned. The second
    // shift undoes the first, leaving the canvas as it was handed over.
    return [draw](Canvas& canvas) {
        canvas.Translate(0, kHeadDrop);
        draw(canvas);
        canvas.Translate(0, -kHeadDrop);
    };
}

// Moves a box by the same amount as OnHead moves the drawing. The two go together: with only one
// of them, the picture would lie kHeadDrop away from its region.
Box Raised(Box box) {
    return {box.x0, box.y0 + kHeadDrop, box.x1, box.y1 + kHeadDrop};
}

// These boxes are in the head's own units, before Raised. Each sets the size of its region, so a
// drawing that grows past its box is cut off, and the shifted second strokes for brows and mouths
// need room here too.
const Box kEyesBox{kMiddle - 115, 350, kMiddle + 115, 440};
const Box kLidsBox{kMiddle - 125, 330, kMiddle + 125, 430};
const Box kBrowsBox{kMiddle - 125, 310, kMiddle + 125, 392};
const Box kCheeksBox{kMiddle - 140, 420, kMiddle + 140, 490};
// Reaches 30 to the left and 34 to the right, so its middle is kMiddle + 2, the line the nostrils
// in PlaceNose are set about.
const Box kNoseBox{kMiddle - 30, 438, kMiddle + 34, 478};
const Box kMouthBox{kMiddle - 64, 478, kMiddle + 64, 578};
const Box kGlassesBox{kMiddle - 118, 360, kMiddle + 118, 436};

// Builds one key per pair, with the value stored under the given name: {1.6, 2.6} with "angle"
// becomes time 1.6, angle 2.6.
Json Keys(std::initializer_list<std::pair<float, float>> keys, const char* name) {
    Json out = Json::array();
    for (auto [time, value] : keys) out.push_back({{"time", time}, {name, value}});
    return out;
}

// Only the height changes; x stays at 1 in each key.
Json ScaleKeys(std::initializer_list<std::pair<float, float>> keys) {
    Json out = Json::array();
    for (auto [time, value] : keys) out.push_back({{"time", time}, {"x", 1}, {"y", value}});
    return out;
}

}  // namespace

// These words become the ends of attachment and region names and part of the animation names, and
// AddFigure spells out the "_idle" ones itself, so a changed word has to change there too. With no
// default case, a compiler can warn when a new face is left out.
const char* FaceName(Face face) {
    switch (face) {
        case Face::Idle:
            return "idle";
        case Face::Happy:
            return "happy";
        case Face::Sad:
            return "sad";
        case Face::Angry:
            return "angry";
        case Face::Surprised:
            return "surprised";
        case Face::Thinking:
            return "thinking";
        case Face::Flirty:
            return "flirty";
        case Face::Embarrassed:
            return "embarrassed";
    }
    return "";
}

// Bones are added parent first, as the builder requires. The legs hang from the hip and the arms
// from the torso, so the breathing keys on the torso bone leave the legs alone. The order of the
// Slot calls is the drawing order, so moving a call changes what covers what.
void AddFigure(RigBuilder& rig, const Look& look) {
    const Joints j = JointsOf(look);
    rig.Bone("root", "", {kMiddle, kFeet});
    rig.Bone("hip", "root", j.hip);
    rig.Bone("torso", "hip", j.waist);
    rig.Bone("neck", "torso", j.neck);
    rig.Bone("head", "neck", j.head);
    rig.Bone("arm_l", "torso", j.shoulder[0]);
    rig.Bone("arm_r", "torso", j.shoulder[1]);
    rig.Bone("leg_l", "hip", j.legTop[0]);
    rig.Bone("leg_r", "hip", j.legTop[1]);
    // Back to front.
    rig.Slot("hair_back", "head", "hair_back");
    for (const char* s : kSides)
        rig.Slot(std::string("arm_") + s, std::string("arm_") + s, std::string("arm_") + s);
    for (const char* s : kSides)
        rig.Slot(std::string("leg_") + s, std::string("leg_") + s, std::string("leg_") + s);
    // Trousers and shoes ride on the leg bones, so they turn with the leg they cover.
    for (const char* s : kSides)
        rig.Slot(std::string("trousers_") + s, std::string("leg_") + s, std::string("trousers_") + s);
    for (const char* s : kSides)
        rig.Slot(std::string("shoe_") + s, std::string("leg_") + s, std::string("shoe_") + s);
    rig.Slot("torso", "torso", "torso");
    rig.Slot("neck", "neck", "neck");
    rig.Slot("bottom", "hip", "bottom");
    rig.Slot("top", "torso", "top");
    // Sleeves over the garment's sides, as a sleeve hangs.
    for (const char* s : kSides)
        rig.Slot(std::string("sleeve_") + s, std::string("arm_") + s, std::string("sleeve_") + s);
    rig.Slot("bracelet", "arm_r", "bracelet");
    rig.Slot("necklace", "neck", "necklace");
    rig.Slot("head", "head", "head");
    // The face slots start on the idle attachments, so the figure has a face before an expression
    // is played.
    rig.Slot("eye_white", "head", "eye_white_idle");
    rig.Slot("iris", "head", "iris_idle");
    rig.Slot("lids", "head", "lids_idle");
    rig.Slot("brows", "head", "brows_idle");
    rig.Slot("cheeks", "head", "cheeks_idle");
    rig.Slot("nose", "head", "nose");
    rig.Slot("mouth", "head", "mouth_idle");
    rig.Slot("glasses", "head", "glasses");
    rig.Slot("hair_front", "head", "hair_front");
    rig.Slot("earrings", "head", "earrings");
    rig.Slot("overlay", "head", "overlay");
    // No setup attachment: the slot stays empty until the steam animation names one.
    rig.Slot("steam", "torso");
}

// Writes straight into the builder's own JSON. In the idle animation the first and last keys are
// equal, so it can repeat without a jump; the neck turns against the head, so at 1.6 seconds the
// head leans 2.6 - 0.8 = 1.8 degrees in all. The entrance starts 240 units to the side, overshoots
// to 12 at 0.45 seconds and comes to rest at 0.7.
void AddAnimations(RigBuilder& rig) {
    Json& animations = rig.Animations();
    // Breathing, and the head tilting a little.
    animations["idle"]["bones"] = {
        {"torso", {{"scale", ScaleKeys({{0, 1}, {1.6f, 1.014f}, {3.2f, 1}})}}},
        {"head", {{"rotate", Keys({{0, 0}, {1.6f, 2.6f}, {3.2f, 0}}, "angle")}}},
        {"neck", {{"rotate", Keys({{0, 0}, {1.6f, -0.8f}, {3.2f, 0}}, "angle")}}},
        {"arm_l", {{"rotate", Keys({{0, 0}, {1.6f, -1.2f}, {3.2f, 0}}, "angle")}}},
        {"arm_r", {{"rotate", Keys({{0, 0}, {1.6f, 1.2f}, {3.2f, 0}}, "angle")}}},
    };
    // A cutscene entrance: in from the side with a little bounce.
    animations["CTS_LevelIn"]["bones"] = {
        {"root",
         {{"translate",
           {{{"time", 0}, {"x", -240}, {"y", 0}},
            {{"time", 0.45f}, {"x", 12}, {"y", 14}},
            {{"time", 0.7f}, {"x", 0}, {"y", 0}}}}}},
        {"head", {{"rotate", Keys({{0, -4}, {0.45f, 3}, {0.7f, 0}}, "angle")}}},
    };
    // The portrait pose.
    animations["snapshot"]["bones"] = {
        {"head", {{"rotate", Keys({{0, 3}}, "angle")}}},
        {"arm_l", {{"rotate", Keys({{0, -3}}, "angle")}}},
    };
    // The attachment key is needed because the steam slot is empty at rest. The colour ends as it
    // began, so the 2.4 seconds can repeat smoothly.
    animations["steam"]["slots"] = {
        {"steam",
         {{"attachment", {{{"time", 0}, {"name", "steam"}}}},
          {"color",
           {{{"time", 0}, {"color", "#FFFFFFE0"}},
            {{"time", 1.2f}, {"color", "#FFFFFFFF"}},
            {{"time", 2.4f}, {"color", "#FFFFFFE0"}}}}}},
    };
    // Each face sets all six slots, so nothing of the previous expression is left when another
    // takes over. The nose is missing because it has one attachment for every face.
    for (Face face : art::Faces()) {
        const std::string name = FaceName(face);
        Json slots = Json::object();
        for (const char* part : {"eye_white", "iris", "lids", "brows", "cheeks", "mouth"})
            slots[part]["attachment"] = {{{"time", 0}, {"name", std::string(part) + "_" + name}}};
        // Idle replaces the single keys for lids and iris set just above. The lids close from 2.9
        // to 3.05 seconds, and the iris is taken away for the same span, so the two lists have to
        // keep the same times. The last key changes nothing on show; it stretches the animation to
        // 3.6 seconds, which spaces the blinks when it repeats.
        if (face == Face::Idle) {
            // A blink now and then.
            slots["lids"]["attachment"] = {{{"time", 0}, {"name", "lids_idle"}},
                                           {{"time", 2.9f}, {"name", "lids_blink"}},
                                           {{"time", 3.05f}, {"name", "lids_idle"}},
                                           {{"time", 3.6f}, {"name", "lids_idle"}}};
            slots["iris"]["attachment"] = {{{"time", 0}, {"name", "iris_idle"}},
                                           {{"time", 2.9f}, {"name", nullptr}},
                                           {{"time", 3.05f}, {"name", "iris_idle"}},
                                           {{"time", 3.6f}, {"name", "iris_idle"}}};
        }
        animations["Expresiones/" + name + "_EX"]["slots"] = slots;
        // The cutscene name gets its own copy of the same keys.
        if (face == Face::Flirty) animations["Expresiones/CTS_flirty"]["slots"] = slots;
    }
}

// Places the bare body. Each attachment has the same name as its slot, which is what AddFigure set
// as the setup attachment. The name goes in front of the region names, so two looks placed under
// one name would share the pictures of the first.
void PlaceBody(RigBuilder& rig, const std::string& skin, const Look& look, const std::string& name,
               const std::string& page) {
    rig.Place(skin, "torso", "torso", name + "_torso", page, TorsoBox(look),
              [look](Canvas& c) { DrawTorso(c, look); });
    rig.Place(skin, "neck", "neck", name + "_neck", page, NeckBox(),
              [look](Canvas& c) { DrawNeck(c, look); });
    rig.Place(skin, "head", "head", name + "_head", page, HeadBox(),
              [look](Canvas& c) { DrawHead(c, look); });
    for (int i = 0; i < 2; ++i) {
        const std::string s = kSides[i];
        const Side side = SideOf(i);
        rig.Place(skin, "arm_" + s, "arm_" + s, name + "_arm_" + s, page, ArmBox(look, side),
                  [look, side](Canvas& c) { DrawArm(c, look, side); });
        rig.Place(skin, "leg_" + s, "leg_" + s, name + "_leg_" + s, page, LegBox(look, side),
                  [look, side](Canvas& c) { DrawLeg(c, look, side); });
    }
}

// The drawing depends on the face alone, not on a look, so skins may share one name and so one set
// of pictures.
void PlaceCheeks(RigBuilder& rig, const std::string& skin, const std::string& name, const std::string& page) {
    for (Face face : art::Faces()) {
        const std::string f = FaceName(face);
        rig.Place(skin, "cheeks", "cheeks_" + f, name + "_cheeks_" + f, page, Raised(kCheeksBox),
                  OnHead([face](Canvas& c) { art::DrawCheeks(c, face); }));
    }
}

// Places eye whites and lids for every face, and the lids for the blink. The lids' regions carry
// the name, as they differ by look and shape.
void PlaceEyes(RigBuilder& rig, const std::string& skin, const Look& look, int shape, const std::string& name,
               const std::string& page) {
    Look eyes = look;
    // Overrides the look's own value both ways, so the shape alone decides; this is why a copy is
    // changed.
    eyes.broad = shape == 2;  // the second shape has no lash flick
    for (Face face : art::Faces()) {
        const std::string f = FaceName(face);
        // The region has no name in front: whites depend only on the face, so all skins share the
        // pictures made for the first call, on that call's page.
        rig.Place(skin, "eye_white", "eye_white_" + f, "eye_white_" + f, page, Raised(kEyesBox),
                  OnHead([face](Canvas& c) { art::DrawEyeWhites(c, face); }));
        rig.Place(skin, "lids", "lids_" + f, name + "_lids_" + f, page, Raised(kLidsBox),
                  OnHead([eyes, face, shape](Canvas& c) {
                      art::DrawLids(c, eyes, face);
                      // The second pass lands exactly on the first, unlike the brows and mouths,
                      // which move between passes.
                      if (shape == 3) art::DrawLids(c, eyes, face);  // a bolder line
                  }));
    }
    // The blink borrows the happy face's closed lids. The idle animation asks for this attachment
    // by name.
    rig.Place(skin, "lids", "lids_blink", name + "_lids_blink", page, Raised(kLidsBox),
              OnHead([eyes](Canvas& c) { art::DrawLids(c, eyes, art::Face::Happy); }));
}

void PlaceIrises(RigBuilder& rig, const std::string& skin, const Look& look, const std::string& name,
                 const std::string& page) {
    for (Face face : art::Faces()) {
        // No iris_happy attachment is placed, although the happy animation names it like the
        // others.
        if (face == Face::Happy) continue;  // both eyes closed
        const std::string f = FaceName(face);
        // Uses the same box as the eye whites, so the two pictures line up.
        rig.Place(skin, "iris", "iris_" + f, name + "_iris_" + f, page, Raised(kEyesBox),
                  OnHead([look, face](Canvas& c) { art::DrawIrises(c, look, face); }));
    }
}

void PlaceBrows(RigBuilder& rig, const std::string& skin, const Look& look, int shape,
                const std::string& name, const std::string& page) {
    for (Face face : art::Faces()) {
        const std::string f = FaceName(face);
        rig.Place(skin, "brows", "brows_" + f, name + "_brows_" + f, page, Raised(kBrowsBox),
                  OnHead([look, face, shape](Canvas& c) {
                      art::DrawBrows(c, look, face);
                      if (shape == 2) {
                          // The second set of brows lies 4 units below the first, so together they
                          // look thicker. The shift is taken back so that OnHead's own undoing
                          // ends where it began.
                          c.Translate(0, 4);  // fuller brows
                          art::DrawBrows(c, look, face);
                          c.Translate(0, -4);
                      }
                  }));
    }
}

void PlaceNose(RigBuilder& rig, const std::string& skin, const Look& look, int shape, const std::string& name,
               const std::string& page) {
    // The region is called by the name alone, with no ending, so that name must not be used for
    // another region.
    rig.Place(skin, "nose", "nose", name, page, Raised(kNoseBox), OnHead([look, shape](Canvas& c) {
                  art::DrawNose(c, look);
                  // Adds two nostrils in a darker skin tone, centred 10 left and 14 right of
                  // kMiddle.
                  if (shape == 2)
                      for (float s : {-1.0f, 1.0f})
                          c.Circle({kMiddle + 2 + s * 12, 466}, 3.5f, art::Shade(look.skin, 0.3f));
              }));
}

// One mouth per face. Shape 2 works as in PlaceBrows, with the second copy 3 units lower.
void PlaceMouths(RigBuilder& rig, const std::string& skin, const Look& look, int shape,
                 const std::string& name, const std::string& page) {
    for (Face face : art::Faces()) {
        const std::string f = FaceName(face);
        rig.Place(skin, "mouth", "mouth_" + f, name + "_mouth_" + f, page, Raised(kMouthBox),
                  OnHead([look, face, shape](Canvas& c) {
                      art::DrawMouth(c, look, face);
                      if (shape == 2) {
                          c.Translate(0, 3);  // a fuller lower lip
                          art::DrawMouth(c, look, face);
                          c.Translate(0, -3);
                      }
                  }));
    }
}

// One hairstyle makes two pictures, because the head and face are drawn between them. HeadBox is
// passed without Raised, just as PlaceBody passes it for the head.
void PlaceHair(RigBuilder& rig, const std::string& skin, const Look& look, const std::string& name,
               const std::string& page) {
    rig.Place(skin, "hair_back", "hair_back", name + "_back", page, HeadBox(),
              OnHead([look](Canvas& c) { art::DrawHairBehind(c, look); }));
    rig.Place(skin, "hair_front", "hair_front", name + "_front", page, HeadBox(),
              OnHead([look](Canvas& c) { art::DrawHairInFront(c, look); }));
}

// Garments use the same boxes as the body parts beneath them, so top, sleeves and trouser legs sit
// right over torso, arms and legs.
void PlaceOutfit(RigBuilder& rig, const std::string& skin, const Look& look, const Outfit& outfit,
                 const std::string& name, const std::string& page) {
    rig.Place(skin, "top", "top", name + "_top", page, TorsoBox(look),
              [look, outfit](Canvas& c) { DrawTop(c, look, outfit); });
    rig.Place(skin, "bottom", "bottom", name + "_bottom", page, HipsBox(look),
              [look, outfit](Canvas& c) { DrawBottom(c, look, outfit); });
    for (int i = 0; i < 2; ++i) {
        const std::string s = kSides[i];
        const Side side = SideOf(i);
        // A sleeveless outfit gets no sleeve attachment at all, rather than an empty picture, and
        // trousers work the same way.
        if (HasSleeves(outfit))
            rig.Place(skin, "sleeve_" + s, "sleeve_" + s, name + "_sleeve_" + s, page, ArmBox(look, side),
                      [look, outfit, side](Canvas& c) { DrawSleeve(c, look, outfit, side); });
        if (HasTrousers(outfit))
            rig.Place(skin, "trousers_" + s, "trousers_" + s, name + "_trousers_" + s, page,
                      LegBox(look, side),
                      [look, outfit, side](Canvas& c) { DrawTrouserLeg(c, look, outfit, side); });
    }
}

// Regions are named only by the name and side, such as name_l, so the name itself has to set shoes
// apart from other parts.
void PlaceShoes(RigBuilder& rig, const std::string& skin, const Look& look, ShoeStyle style, art::Rgba colour,
                const std::string& name, const std::string& page) {
    for (int i = 0; i < 2; ++i) {
        const std::string s = kSides[i];
        const Side side = SideOf(i);
        rig.Place(skin, "shoe_" + s, "shoe_" + s, name + "_" + s, page, FootBox(look, side),
                  [look, style, colour, side](Canvas& c) { DrawShoe(c, look, style, colour, side); });
    }
}

void PlaceExtras(RigBuilder& rig, const Look& look, const std::string& page) {
    rig.Place("default", "steam", "steam", "steam", page, TorsoBox(look),
              [look](Canvas& c) { DrawSteam(c, look); });
    // The region already exists from the call above, so this only adds a placement; its box and
    // draw function are not used.
    rig.Place("steam", "steam", "steam", "steam", page, TorsoBox(look),
              [look](Canvas& c) { DrawSteam(c, look); });
    const Outfit towel{Garment::OnePiece, art::Hex(0xF6F1EA), art::Hex(0xE6D8C8), Pattern::Stripes};
    // The towel takes the slot and attachment name that PlaceOutfit uses for a top, so it can
    // stand in for one when this skin is worn.
    rig.Place("steam", "top", "top", "towel_top", page, TorsoBox(look),
              [look, towel](Canvas& c) { DrawTop(c, look, towel); });
    // Of the skins filled here, only this one gives the overlay slot a picture.
    rig.Place("overlay/blindfold", "overlay", "overlay", "blindfold", page, BlindfoldBox(),
              [](Canvas& c) { art::DrawBlindfold(c); });
}

}  // namespace rig
