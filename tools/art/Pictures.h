#pragma once
// Every picture the tool writes, each drawn into its own canvas.
#include "Raster.h"

namespace art {

inline constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

// The villa's deck and pool by day, portrait screen size.
void DrawVillaDay(Canvas& canvas);

// The villa choice map: a square picture, wider than the screen, by day or by night; a
// cast member's round map portrait; a place's pin with a dot for each member there.
inline constexpr int kVillaMapSize = 2048;
void DrawVillaMap(Canvas& canvas, bool night);
struct Look;
void DrawMapPortrait(Canvas& canvas, const Look& look);
void DrawGroupPin(Canvas& canvas, int members);

// The book's other backdrops, portrait screen size.
void DrawVillaNight(Canvas& canvas);
void DrawFirePit(Canvas& canvas);
void DrawBeach(Canvas& canvas);
void DrawNarratorNight(Canvas& canvas);
void DrawPlaceholder(Canvas& canvas);
void DrawGateAtSunset(Canvas& canvas);  // the opening cutscene's taxi at the gate
void DrawBottomPanel(Canvas& canvas);   // a band darkening towards the bottom, any size

// A word in big capitals, centred, filling the canvas's height (the letters of the cast's
// names and a few more); a white face with a coloured outline.
void DrawTitle(Canvas& canvas, const char* word, Rgba outline);

// Episode UI pieces, each filling its canvas.
void DrawSpeechPanel(Canvas& canvas);
void DrawThoughtPanel(Canvas& canvas);
void DrawNarratorPanel(Canvas& canvas);
void DrawNamePlate(Canvas& canvas);
void DrawOptionButton(Canvas& canvas, bool premium);
void DrawContinueMarker(Canvas& canvas);
// A gem in a 100 x 100 design box, through the canvas's current view.
// A heart of the relationship effects; broken: darker, cracked down the middle.
void DrawHeart(Canvas& canvas, bool broken);
void DrawGem(Canvas& canvas);
// A price badge: a pill of the colour with a gem; `stars` sparkles for the dearer ones.
void DrawGemBadge(Canvas& canvas, Rgba colour, int stars);

}  // namespace art
