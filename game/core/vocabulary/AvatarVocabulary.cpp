/*
 * Translates the avatar enumerations to names and back, and maps dress types to the wardrobe
 * sections that hold them. Each enumeration has one table that serves both NameOf and its parser,
 * so a new member needs an entry there to be known in either direction. The dress and section
 * mapping uses no table: it calculates with the enum values, so renumbering a member in the header
 * can break it without a compile error.
 */
#include "game/core/vocabulary/AvatarVocabulary.h"

namespace {

using S = ClosetSection;
// The `true` on wear5prop marks the name that gives way: it shares 236 with wear5, so it parses,
// but 236 turns back into "wear5". Section names go into save keys, so changing a string here
// would change those keys.
constexpr NameEntry<S> kSections[] = {
    {"hair", S::hair},
    {"eyes", S::eyes},
    {"eyebrow", S::eyebrow},
    {"nose", S::nose},
    {"mouth", S::mouth},
    {"skin", S::skin},
    {"tint", S::tint},
    {"iris", S::iris},
    {"lipstick", S::lipstick},
    {"earrings", S::earrings},
    {"necklace", S::necklace},
    {"bracelet", S::bracelet},
    {"anklet", S::anklet},
    {"shoes", S::shoes},
    {"swimwear", S::swimwear},
    {"partywear", S::partywear},
    {"daywear", S::daywear},
    {"sleep", S::sleep},
    {"finale", S::finale},
    {"promwear", S::promwear},
    {"heartrate", S::heartrate},
    {"eveningwear", S::eveningwear},
    {"piercing", S::piercing},
    {"tattooarm", S::tattooarm},
    {"tattoolegs", S::tattoolegs},
    {"tattootorso", S::tattootorso},
    {"body", S::body},
    {"swimwearprop", S::swimwearprop},
    {"partywearprop", S::partywearprop},
    {"daywearprop", S::daywearprop},
    {"sleepprop", S::sleepprop},
    {"finaleprop", S::finaleprop},
    {"promprop", S::promprop},
    {"heartrateprop", S::heartrateprop},
    {"eveningwearprop", S::eveningwearprop},
    {"heartrate2", S::heartrate2},
    {"event1", S::event1},
    {"event2", S::event2},
    {"event3", S::event3},
    {"event4", S::event4},
    {"event5", S::event5},
    {"workwear", S::workwear},
    {"workwearprop", S::workwearprop},
    {"wear1", S::wear1},
    {"wear1prop", S::wear1prop},
    {"wear2", S::wear2},
    {"wear2prop", S::wear2prop},
    {"wear3", S::wear3},
    {"wear3prop", S::wear3prop},
    {"wear4", S::wear4},
    {"wear4prop", S::wear4prop},
    {"wear5", S::wear5},
    {"wear5prop", S::wear5prop, true},
    {"overlay", S::overlay},
    {"unknown", S::unknown},
};

using D = AvatarDress;
// EXTRA5 and HEARTRATE2 are both 20. EXTRA5 carries the mark and gives way although it is listed
// first, so 20 reads back as "HEARTRATE2".
constexpr NameEntry<D> kDresses[] = {
    {"SWIMWEAR", D::SWIMWEAR},   {"PARTYWEAR", D::PARTYWEAR},
    {"DAYWEAR", D::DAYWEAR},     {"SLEEP", D::SLEEP},
    {"FINALE", D::FINALE},       {"PROMWEAR", D::PROMWEAR},
    {"HEARTRATE", D::HEARTRATE}, {"EVENINGWEAR", D::EVENINGWEAR},
    {"PAINT", D::PAINT},         {"STEAM", D::STEAM},
    {"DAYWEAR2", D::DAYWEAR2},   {"SWIMWEARDATE", D::SWIMWEARDATE},
    {"NUDE", D::NUDE},           {"TALENTSHOW", D::TALENTSHOW},
    {"EXTRA1", D::EXTRA1},       {"EXTRA2", D::EXTRA2},
    {"EXTRA3", D::EXTRA3},       {"EXTRA4", D::EXTRA4},
    {"EXTRA5", D::EXTRA5, true}, {"HEARTRATE2", D::HEARTRATE2},
    {"EVENT1", D::EVENT1},       {"EVENT2", D::EVENT2},
    {"EVENT3", D::EVENT3},       {"EVENT4", D::EVENT4},
    {"EVENT5", D::EVENT5},       {"WORKWEAR", D::WORKWEAR},
    {"WEAR1", D::WEAR1},         {"WEAR2", D::WEAR2},
    {"WEAR3", D::WEAR3},         {"WEAR4", D::WEAR4},
    {"WEAR5", D::WEAR5},
};

using X = AvatarExpresion;
constexpr NameEntry<X> kExpressions[] = {
    {"NONE", X::NONE},
    {"IDLE", X::IDLE},
    {"ANGRY", X::ANGRY},
    {"FLIRTY", X::FLIRTY},
    {"HAPPY", X::HAPPY},
    {"SAD", X::SAD},
    {"SURPRISED", X::SURPRISED},
    {"EMBARRASSED", X::EMBARRASSED},
    {"SUSPICIOUS", X::SUSPICIOUS},
    {"THINKING", X::THINKING},
    {"CTS_FLIRTY", X::CTS_FLIRTY},
    {"SERIOUS", X::SERIOUS},
    {"EVIL", X::EVIL},
    {"EXCITED", X::EXCITED},
};

using P = SkinPartID;
// NUM_PARTS is in the table too, so it has a name and parses like a real part. It is one above the
// highest part value, not the number of parts: 11, 18 and 19 are unassigned, which leaves 29 parts
// below 32.
constexpr NameEntry<P> kParts[] = {
    {"skin", P::skin},
    {"dress", P::dress},
    {"hair", P::hair},
    {"eyes", P::eyes},
    {"nose", P::nose},
    {"iris", P::iris},
    {"mouth", P::mouth},
    {"bracelet", P::bracelet},
    {"earring", P::earring},
    {"necklace", P::necklace},
    {"shoes", P::shoes},
    {"eyebrow", P::eyebrow},
    {"anklet", P::anklet},
    {"piercing", P::piercing},
    {"tattooarm", P::tattooarm},
    {"tattoolegs", P::tattoolegs},
    {"tattootorso", P::tattootorso},
    {"swimwearprop", P::swimwearprop},
    {"partywearprop", P::partywearprop},
    {"daywearprop", P::daywearprop},
    {"sleepprop", P::sleepprop},
    {"finaleprop", P::finaleprop},
    {"promprop", P::promprop},
    {"eveningwearprop", P::eveningwearprop},
    {"wear1prop", P::wear1prop},
    {"wear2prop", P::wear2prop},
    {"wear3prop", P::wear3prop},
    {"wear4prop", P::wear4prop},
    {"wear5prop", P::wear5prop},
    {"NUM_PARTS", P::NUM_PARTS},
};

}  // namespace

std::string_view NameOf(ClosetSection section) {
    return NameIn<S>(kSections, section);
}
std::string_view NameOf(AvatarDress dress) {
    return NameIn<D>(kDresses, dress);
}
std::string_view NameOf(AvatarExpresion expression) {
    return NameIn<X>(kExpressions, expression);
}
std::string_view NameOf(SkinPartID part) {
    return NameIn<P>(kParts, part);
}

// Numbers go through the same table: "16" gives partywear, while "14" gives none because no
// section has that value.
std::optional<ClosetSection> ParseClosetSection(std::string_view text, NameCase match) {
    return ParseIn<S>(kSections, text, match);
}
std::optional<AvatarDress> ParseAvatarDress(std::string_view text, NameCase match) {
    return ParseIn<D>(kDresses, text, match);
}
std::optional<AvatarExpresion> ParseAvatarExpresion(std::string_view text, NameCase match) {
    return ParseIn<X>(kExpressions, text, match);
}
std::optional<SkinPartID> ParseSkinPartID(std::string_view text, NameCase match) {
    return ParseIn<P>(kParts, text, match);
}

// Works on runs of values that lie in the same order in both enumerations; each run is shifted by
// its own offset.
ClosetSection ClosetExtMethods::ToClosetSection(AvatarDress dress) {
    const int value = static_cast<int>(dress);
    // PARTYWEAR to EVENINGWEAR: FINALE is 4, and 16 + 4 - 1 = 19 is finale.
    if (value >= 1 && value <= 7)
        return static_cast<ClosetSection>(static_cast<int>(S::partywear) + value - 1);
    // HEARTRATE2 and the five events: EVENT3 is 23, and 220 + 23 - 20 = 223 is event3. EXTRA5
    // lands here as well, since it is the same value as HEARTRATE2.
    if (value >= 20 && value <= 25)
        return static_cast<ClosetSection>(static_cast<int>(S::heartrate2) + value - 20);
    if (value == 26) return S::workwear;
    // The wear sections alternate with their props, hence the step of two: WEAR3 is 29, and 228 +
    // (29 - 27) * 2 = 232 is wear3.
    if (value >= 27 && value <= 31)
        return static_cast<ClosetSection>(static_cast<int>(S::wear1) + (value - 27) * 2);
    // SWIMWEAR itself ends here, together with the values 10 to 19, such as PAINT and EXTRA1, and
    // any number outside the enumeration.
    return S::swimwear;
}

// Undoes ToClosetSection for dresses with a section of their own. The round trip loses the others:
// NUDE goes to swimwear and comes back as SWIMWEAR.
AvatarDress ClosetExtMethods::ToAvatarDress(ClosetSection section) {
    const int value = static_cast<int>(section);
    if (value >= 16 && value <= 22) return static_cast<D>(value - 15);
    // One shift covers heartrate2, the events and workwear: 226 - 200 = 26 is WORKWEAR.
    if (value >= 220 && value <= 226) return static_cast<D>(value - 200);
    // Only even values are outfits: 232 gives 27 + (232 - 228) / 2 = 29, WEAR3, while wear3prop,
    // 233, falls through to SWIMWEAR. wear5prop is the exception: as 236 it cannot be told from
    // wear5 and gives WEAR5.
    if (value >= 228 && value <= 236 && value % 2 == 0) return static_cast<D>(27 + (value - 228) / 2);
    return D::SWIMWEAR;
}
