#pragma once
// NarrativeVars: the persistent story-variable store. Start-up adds it to the core
// object right after the save game.
#include "engine/core/Component.h"

class NarrativeVars : public engine::Component {};
