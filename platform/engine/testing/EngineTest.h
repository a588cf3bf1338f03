#pragma once
// A GoogleTest fixture around TestEngine for the test programs (header only, so the
// engine library itself does not link GoogleTest). The build gives test programs
// MARIVANE_RESOURCE_ROOT, the staged built-in resources.
//   class PopupTest : public engine::testing::EngineTest {};
//   TEST_F(PopupTest, ...) { engine.LoadScene("Placeholder"); engine.StepFrames(3); }
#include <gtest/gtest.h>

#include "engine/testing/TestEngine.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
#ifdef MARIVANE_RESOURCE_ROOT
    TestEngine engine{MARIVANE_RESOURCE_ROOT};
#else
    TestEngine engine;
#endif
};

}  // namespace engine::testing
