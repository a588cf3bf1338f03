#pragma once
// What every figure rig shares: the bones and slots of a standing figure, its animations
// (idle, the cutscene entrance, the portrait pose, steam and one face per expression) and
// the placing of each kind of part in a skin.
#include <string>

#include "Outfits.h"
#include "RigBuilder.h"

namespace rig {

inline constexpr float kFigureScale = 0.7f;  // picture pixels per figure unit

// The expression names the animations key ("happy": eye_white_happy, mouth_happy, ...).
const char* FaceName(art::Face face);

void AddFigure(RigBuilder& rig, const Look& look);
void AddAnimations(RigBuilder& rig);

// `name` makes the regions unique within the rig; `page` is where they go.
void PlaceBody(RigBuilder& rig, const std::string& skin, const Look& look, const std::string& name,
               const std::string& page);
void PlaceCheeks(RigBuilder& rig, const std::string& skin, const std::string& name, const std::string& page);
void PlaceEyes(RigBuilder& rig, const std::string& skin, const Look& look, int shape, const std::string& name,
               const std::string& page);
void PlaceIrises(RigBuilder& rig, const std::string& skin, const Look& look, const std::string& name,
                 const std::string& page);
void PlaceBrows(RigBuilder& rig, const std::string& skin, const Look& look, int shape,
                const std::string& name, const std::string& page);
void PlaceNose(RigBuilder& rig, const std::string& skin, const Look& look, int shape, const std::string& name,
               const std::string& page);
void PlaceMouths(RigBuilder& rig, const std::string& skin, const Look& look, int shape,
                 const std::string& name, const std::string& page);
void PlaceHair(RigBuilder& rig, const std::string& skin, const Look& look, const std::string& name,
               const std::string& page);
void PlaceOutfit(RigBuilder& rig, const std::string& skin, const Look& look, const Outfit& outfit,
                 const std::string& name, const std::string& page);
void PlaceShoes(RigBuilder& rig, const std::string& skin, const Look& look, ShoeStyle style, art::Rgba colour,
                const std::string& name, const std::string& page);
// The steam clouds (in the default skin, for the steam animation), the "steam" towel and the
// blindfold overlay.
void PlaceExtras(RigBuilder& rig, const Look& look, const std::string& page);

}  // namespace rig
