#pragma once
// The fixture rig (fixtures/Rig): bones root and arm (100 units right of it), slots back,
// arm and mouth in that order, atlas pages A (back, mouth) and B (arm), the skins default,
// happy and red, and small animations keying each kind of timeline.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"

namespace skeletontest {

inline std::string FixtureFolder() {
    return std::string(MARIVANE_TEST_DIR) + "/fixtures";
}

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixtureFolder() + "/Rig/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::shared_ptr<const skeleton::SkeletonData> FixtureRig() {
    auto parsed = skeleton::SkeletonData::Parse(ReadFixture("Fixture.skel.json"));
    EXPECT_TRUE(parsed) << (parsed ? "" : parsed.error());
    if (!parsed) return nullptr;
    return std::make_shared<const skeleton::SkeletonData>(std::move(parsed).value());
}

}  // namespace skeletontest
