/*
 * Checks that AnimationClip::Parse turns JSON into tracks and events that can be sampled, and
 * refuses a faulty clip outright. Tracks are probed through ValueAt, which returns an array of
 * numbers for every property, at times before, between and after the keys. The refusal test routes
 * the log into a local list to count the errors for each bad clip.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/log/Log.h"

using engine::AnimationClip;
using engine::ClipProperty;

namespace enginetest {
namespace {

TEST(AnimationClipParse, ReadsEveryPropertyWithEasedKeysAndSteppedActivity) {
    // No length is given, so it comes from the content: the rotation key at 2 lies later than the
    // last event at 1.5.
    const auto clip = AnimationClip::Parse(R"({
        "frameRate": 30,
        "tracks": [
          {"property": "position", "keys": [{"time": 0, "value": [0, 0], "ease": "InQuad"},
                                            {"time": 1, "value": [100, -50]}]},
          {"path": "A/B", "property": "scale", "keys": [{"time": 0.5, "value": [2, 3]}]},
          {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 90}]},
          {"property": "color", "component": "Glow",
           "keys": [{"time": 0, "value": "#FF000080"}, {"time": 1, "value": [0, 0, 1, 1]}]},
          {"property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}
        ],
        "events": [{"time": 1.5, "method": "Late"}, {"time": 0.25, "method": "Early", "int": 3, "float": 0.5}]
      })",
                                           "Everything");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Everything");
    EXPECT_FLOAT_EQ(clip->FrameRate(), 30);
    EXPECT_FLOAT_EQ(clip->Length(), 2) << "the last key or event";
    EXPECT_FALSE(clip->Loops());
    const auto& t = clip->Tracks();
    ASSERT_EQ(t.size(), 5u);

    // An ease belongs to the key that starts the span. InQuad squares the progress, so 0.5 becomes
    // 0.25, which gives 25 on the way to 100 and -12.5 on the way to -50.
    EXPECT_FLOAT_EQ(t[0].ValueAt(0.5f)[0], 25) << "InQuad halfway is a quarter";
    EXPECT_FLOAT_EQ(t[0].ValueAt(0.5f)[1], -12.5f);
    EXPECT_FLOAT_EQ(t[0].ValueAt(7)[0], 100) << "held after the last key";
    EXPECT_EQ(t[1].path, "A/B");
    EXPECT_FLOAT_EQ(t[1].ValueAt(0)[2], 1) << "a two-value scale keeps z at 1";
    EXPECT_FLOAT_EQ(t[1].ValueAt(0)[1], 3) << "held before the first key";
    EXPECT_FLOAT_EQ(t[2].ValueAt(1)[0], 45) << "linear without an ease";
    EXPECT_EQ(t[3].component, "Glow");
    EXPECT_NEAR(t[3].ValueAt(0.5f)[0], 0.5f, 1e-6);
    // Hex and array colours mix within one track. The hex alpha 80 is 128 of 255, about 0.502, and
    // halfway to 1 it is about 0.751.
    EXPECT_NEAR(t[3].ValueAt(0.5f)[3], (128 / 255.0f + 1) / 2, 1e-6);
    EXPECT_EQ(t[4].property, ClipProperty::Active);
    // Activity stays at the earlier key's value until the next key's time is reached, and that
    // time itself already counts as the new value.
    EXPECT_FLOAT_EQ(t[4].ValueAt(0.49f)[0], 0) << "a step, not a blend";
    EXPECT_FLOAT_EQ(t[4].ValueAt(0.5f)[0], 1);

    ASSERT_EQ(clip->Events().size(), 2u);
    // The clip text lists Late first, so parsing has to sort events by time. Keys get no such
    // help: the refusal test below expects keys in falling time order to fail.
    EXPECT_EQ(clip->Events()[0].method, "Early") << "events in time order";
    EXPECT_EQ(clip->Events()[0].argument.integer, 3);
    EXPECT_FLOAT_EQ(clip->Events()[0].argument.number, 0.5f);
}

// One fault anywhere gives a null clip, not a clip without the bad track. The cases cover wrong
// types, missing or empty parts, unknown names, and values out of range: 1e300 is valid JSON but
// does not fit a float, and an event at 2 lies beyond a stated length of 1.
TEST(AnimationClipParse, InvalidClipsAreRefusedWhole) {
    const char* cases[] = {
        "{",
        R"("clip")",
        R"({"frameRate": 0})",
        R"({"loop": "yes"})",
        R"({"length": -1})",
        R"({"tracks": {"property": "alpha"}})",
        R"({"tracks": [{"property": "wobble", "keys": [{"value": 1}]}]})",
        R"({"tracks": [{"keys": [{"value": 1}]}]})",
        R"({"tracks": [{"property": "alpha", "keys": []}]})",
        R"({"tracks": [{"property": "alpha", "keys": [{"time": 0}]}]})",
        R"({"tracks": [{"property": "alpha", "keys": [{"time": -1, "value": 1}]}]})",
        R"({"tracks": [{"property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}]})",
        R"({"tracks": [{"property": "alpha", "keys": [{"value": [1, 2]}]}]})",
        R"({"tracks": [{"property": "alpha", "keys": [{"value": 1e300}]}]})",
        R"({"tracks": [{"property": "position", "keys": [{"value": [1]}]}]})",
        R"({"tracks": [{"property": "color", "keys": [{"value": "#12345"}]}]})",
        R"({"tracks": [{"property": "active", "keys": [{"value": 1}]}]})",
        R"({"tracks": [{"property": "alpha", "keys": [{"value": 1, "ease": "Wobbly"}]}]})",
        R"({"tracks": [{"property": "alpha", "path": 3, "keys": [{"value": 1}]}]})",
        R"({"events": [{"time": 1}]})",
        R"({"events": [{"method": "M", "int": 1.5}]})",
        R"({"length": 1, "events": [{"time": 2, "method": "M"}]})",
    };
    std::vector<std::string> errors;
    engine::log::SetSink([&](engine::LogLevel level, std::string_view m) {
        // Other levels are left out, so a warning or notice would not upset the count below.
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    for (const char* text : cases) {
        errors.clear();
        EXPECT_EQ(AnimationClip::Parse(text, "Bad"), nullptr) << text;
        // Exactly one error for each clip: silence would hide the cause, and a second message
        // would mean that parsing went on after the fault.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_THAT(errors[0], testing::HasSubstr("Bad")) << "the message names the clip";
    }
    engine::log::ResetSink();
}

}  // namespace
}  // namespace enginetest
