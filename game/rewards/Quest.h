#pragma once
// Quest: quest progress by category. Start-up adds it to the core object; nothing runs
// when it is added.
#include "engine/core/Component.h"

class Quest : public engine::Component {};
