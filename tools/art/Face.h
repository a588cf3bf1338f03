#pragma once
// Eyes, brows, nose, mouth and cheeks of a bust for one expression.
#include "Cast.h"

namespace art {

void DrawFace(Canvas& canvas, const Look& look, Face face);

// The same face piece by piece, for rigs that swap pieces: each in the head's own units.
void DrawEyeWhites(Canvas& canvas, Face face);
void DrawIrises(Canvas& canvas, const Look& look, Face face);  // inside the whites
void DrawLids(Canvas& canvas, const Look& look, Face face);    // lids, lashes, closed eyes
void DrawBrows(Canvas& canvas, const Look& look, Face face);
void DrawCheeks(Canvas& canvas, Face face);  // blush, blushing marks and tears
void DrawNose(Canvas& canvas, const Look& look);
void DrawGlasses(Canvas& canvas);
void DrawMouth(Canvas& canvas, const Look& look, Face face);

}  // namespace art
