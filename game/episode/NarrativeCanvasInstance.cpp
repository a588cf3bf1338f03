// NarrativeCanvas: the process-wide state between episode scenes. The shared identity
// itself belongs to the core, whose test reset clears it.
#include "engine/core/TestReset.h"
#include "game/episode/NarrativeCanvas.h"

static engine::TestReset reset{[] { NarrativeCanvas::testHooks = {}; }};

void NarrativeCanvas::CleanInstance() {
    sharedParams = NarrativeCanvasParams();
}
