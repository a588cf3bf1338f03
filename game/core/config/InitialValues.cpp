#include "game/core/config/InitialValues.h"

#include "engine/core/TestReset.h"

static engine::TestReset reset{[] { InitialValues::OnUpdate.Clear(); }};
