#pragma once
// Eyes, brows, nose, mouth and cheeks of a bust for one expression.
#include "Cast.h"

namespace art {

void DrawFace(Canvas& canvas, const Look& look, Face face);

}  // namespace art
