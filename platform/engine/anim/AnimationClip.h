#pragma once
// AnimationClip: keyframed values over time, loaded from a ".clip.json" resource.
// Each track drives one property of one object, named by its path of names from the
// object that plays the clip ("" is that object itself):
//
//   {
//     "frameRate": 60,                       // default 60; frames are only a unit of time
//     "length": 0.35,                        // default: the last key or event time
//     "loop": false,                         // default false: the clip stops at its end
//     "tracks": [
//       {"path": "", "property": "scale",
//        "keys": [{"time": 0, "value": [0.6, 0.6, 1], "ease": "OutBack"},
//                 {"time": 0.35, "value": [1, 1, 1]}]},
//       {"path": "Panel", "property": "alpha", "component": "CanvasGroup",
//        "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]},
//       {"path": "Panel/Shine", "property": "active",
//        "keys": [{"time": 0, "value": false}, {"time": 0.3, "value": true}]}
//     ],
//     "events": [{"time": 0.35, "method": "OnShown", "text": "", "int": 0, "float": 0}]
//   }
//
// Properties: "position" (anchoredPosition, [x, y]), "scale" ([x, y] or [x, y, z]),
// "rotation" (degrees), "alpha" (0..1, on an IAlphaTarget), "color" ("#RRGGBB",
// "#RRGGBBAA" or [r, g, b, a], on an IColorTarget), "active" (true/false, a step).
// "component" picks the alpha or colour target by registered type name; without it
// the first such component of the object is used. A key's "ease" (default "Linear")
// shapes the way to the next key. Keys are in time order. Events call a method by
// name on every component of the playing object (see Animation.h); "text", "int"
// and "float" fill the method's argument.
//
// A clip that is not valid (unknown property, wrong value, keys out of order) is
// refused whole with an error log line naming the place.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class ClipProperty {
    Position,
    Scale,
    Rotation,
    Alpha,
    Color,
    Active,  // keep last: the names table checks its size
};

struct ClipKey {
    float time = 0;
    std::array<float, 4> value{};  // as many components as the property has
    tween::Ease ease = tween::Ease::Linear;
};

struct ClipTrack {
    std::string path;
    std::string component;  // "" = the first alpha or colour target
    ClipProperty property = ClipProperty::Position;
    std::vector<ClipKey> keys;  // at least one, in time order

    std::array<float, 4> ValueAt(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string method;
    MethodArgument argument;
};

class AnimationClip {
public:
    // None, with an error log line, when the text is not a valid clip.
    static std::unique_ptr<AnimationClip> Parse(std::string_view json, std::string name);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    float FrameRate() const { return frameRate_; }
    bool Loops() const { return loop_; }
    const std::vector<ClipTrack>& Tracks() const { return tracks_; }
    const std::vector<ClipEvent>& Events() const { return events_; }  // in time order

private:
    friend class ClipReader;
    std::string name_;
    float length_ = 0;
    float frameRate_ = 60;
    bool loop_ = false;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

template <>
struct ResourceType<AnimationClip> {
    static constexpr ResourceKind kind = ResourceKind::Clip;
    static std::shared_ptr<AnimationClip> Load(const std::filesystem::path& file);
    static std::shared_ptr<AnimationClip> FromBytes(std::string bytes,
                                                    const AssetOrigin& origin);  // asset packages
};

}  // namespace engine
