/*
 * Checks that a ComponentRegistration object at namespace scope is enough to make a type findable
 * by name with its described field, with no registration call in the test itself.
 */
#include <gtest/gtest.h>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/ComponentType.h"

namespace {

struct SelfRegistered : engine::Component {
    int value = 0;
    static void Describe(engine::ComponentType<SelfRegistered>& type) {
        type.Field("value", &SelfRegistered::value);
    }
};
const engine::ComponentRegistration<SelfRegistered> registration("SelfRegistered");

}  // namespace

TEST(ComponentRegistration, AStaticRegistrationIsFoundByNameWithItsFields) {
    const auto* info = engine::ComponentRegistry::Find("SelfRegistered");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->fields.size(), 1u);
    EXPECT_EQ(info->fields[0].name, "value");
}
