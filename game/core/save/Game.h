#pragma once
// Game: the save game and the wallet. Start-up adds it first to the core object.
#include "engine/core/Component.h"

class Game : public engine::Component {};
