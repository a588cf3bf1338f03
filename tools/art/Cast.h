#pragma once
// The sample book's cast as flat busts: one look per member (skin, hair style and colours,
// eyes, one outfit colour per dress), drawn for any expression and dress. The stage shows
// a bust from the waist up; a top-bar portrait is the same bust cropped to the head.
#include <cstdint>
#include <string>
#include <vector>

#include "Raster.h"

namespace art {

enum class Hair { LongWaves, Bob, Quiff, Curls, Puff, Ponytail };
enum class Dress { Swimwear, Daywear, Eveningwear };
enum class Face { Idle, Happy, Sad, Angry, Surprised, Thinking, Flirty, Embarrassed };

struct Look {
    std::string key;  // the cast key, as picture names write it
    bool broad;       // broad shoulders and no lashes
    Hair hair;
    Rgba skin, hairColor, iris, lips;
    Rgba swimwear, daywear, eveningwear;
    bool glasses = false;
    bool hoops = false;
};

// anna, leo, maya, sam, zoe and the player ("player").
const std::vector<Look>& Cast();

const std::vector<Face>& Faces();
const std::vector<Dress>& Dresses();
// The names the game's pictures use: "HAPPY", "DAYWEAR".
const char* NameOf(Face face);
const char* NameOf(Dress dress);

// The bust's design size; the stage picture is drawn at this size.
inline constexpr float kBustWidth = 760, kBustHeight = 1000;

// Draws the bust in design units through the canvas's current view.
void DrawBust(Canvas& canvas, const Look& look, Face face, Dress dress);
// The hair behind the head and in front of it, in the head's own units (the bust sets the
// head on the neck 45 units lower).
void DrawHairBehind(Canvas& canvas, const Look& look);
void DrawHairInFront(Canvas& canvas, const Look& look);
// A round top-bar portrait filling the canvas.
void DrawPortrait(Canvas& canvas, const Look& look, Face face, Dress dress);
// The challenge's blindfold over the eyes, in the bust's design units (the skeletal
// figures share them).
void DrawBlindfold(Canvas& canvas);
// The portrait of a member wearing the blindfold (the story's overlay item "BLINDFOLD").
void DrawBlindfoldPortrait(Canvas& canvas, const Look& look, Dress dress);

}  // namespace art
