// NarrativeCanvas: the process-wide state between episode scenes.
#include "engine/core/TestReset.h"
#include "game/episode/NarrativeCanvas.h"

static engine::TestReset reset{[] {
    NarrativeCanvas::CleanInstance();
    NarrativeCanvas::testHooks = {};
}};

void NarrativeCanvas::CleanInstance() {
    sharedParams = NarrativeCanvasParams();
}
