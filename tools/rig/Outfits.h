#pragma once
// Garments, shoes and jewellery cut to the figure (Figure.h): every garment has a top and a
// bottom, some trouser legs and sleeves too, each a separate piece, since a rig hangs them on
// different bones.
#include "Figure.h"

namespace rig {

enum class Garment {
    Bikini,
    OnePiece,
    TeeAndSkirt,
    BlouseAndJeans,
    Gown,
    MiniDress,
    Sundress,
    ShirtAndSwimShorts,
    TeeAndShorts,
    Suit,
    PartyShirtAndJeans,
};
enum class Pattern { Plain, Dots, Stripes, Flowers, Sparkles };

struct Outfit {
    Garment garment;
    Rgba main, accent;
    Pattern pattern = Pattern::Plain;
};

bool HasTrousers(const Outfit& outfit);
bool HasSleeves(const Outfit& outfit);
void DrawTop(Canvas& canvas, const Look& look, const Outfit& outfit);
void DrawBottom(Canvas& canvas, const Look& look, const Outfit& outfit);
void DrawTrouserLeg(Canvas& canvas, const Look& look, const Outfit& outfit, Side side);
void DrawSleeve(Canvas& canvas, const Look& look, const Outfit& outfit, Side side);

enum class ShoeStyle { Sandal, Sneaker, Heel, Loafer };
void DrawShoe(Canvas& canvas, const Look& look, ShoeStyle style, Rgba colour, Side side);

void DrawEarrings(Canvas& canvas, int style);  // in figure units, on the head's place
void DrawNecklace(Canvas& canvas);
void DrawBracelet(Canvas& canvas, const Look& look);  // on the right wrist
void DrawSteam(Canvas& canvas, const Look& look);
Box EarringsBox();
Box NecklaceBox();
Box BraceletBox(const Look& look);
Box BlindfoldBox();

}  // namespace rig
