/*
 * Registers the shared test components by name for each AnimFixture test, once its engine member
 * exists.
 */
#include "AnimTestSupport.h"

#include "engine/templates/ComponentType.h"

namespace enginetest {

AnimFixture::AnimFixture() {
    RegisterTestComponents();
    engine::RegisterComponent<Veil>("Veil");
    engine::RegisterComponent<Glow>("Glow");
    Recorder::Take();
}

}  // namespace enginetest
