#pragma once
// Inbox: the player's inbox. Start-up adds it to the core object; it will load its
// local file when added.
#include "engine/core/Component.h"

class Inbox : public engine::Component {};
