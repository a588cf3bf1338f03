/*
 * Builds animation clips from JSON text and works out a track's value at a given time. Both
 * loaders, from a file and from package bytes, end in Parse, which lets ClipReader fill a new clip
 * field by field. A rule broken on the way is reported through Fail with the place it happened,
 * and Parse catches that, logs it and drops the half-filled clip. The order of keys and events
 * checked or made here is what ValueAt and playback build on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/internal/JsonReading.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"

namespace engine {
namespace {

using anim::detail::Fail;
using anim::detail::Json;

struct PropertyInfo {
    ClipProperty property;
    std::string_view name;
};

// In the order of the enum.
constexpr PropertyInfo kProperties[] = {
    {ClipProperty::Position, "position"}, {ClipProperty::Scale, "scale"},
    {ClipProperty::Rotation, "rotation"}, {ClipProperty::Alpha, "alpha"},
    {ClipProperty::Color, "color"},       {ClipProperty::Active, "active"},
};
// Adding a property before Active without a row in the table stops the build here.
static_assert(std::size(kProperties) == static_cast<std::size_t>(ClipProperty::Active) + 1);

ClipProperty PropertyNamed(const std::string& name, const std::string& place) {
    for (const auto& p : kProperties) {
        if (p.name == name) return p.property;
    }
    Fail(place, "unknown property \"" + name + "\"");
}

// Packs a value into four floats whatever the property, so that all tracks share one key type.
// Components the property does not use stay 0.
std::array<float, 4> ReadValue(ClipProperty property, const Json& j, const std::string& place) {
    std::array<float, 4> v{};
    // Strings and booleans pass this check, because colours and the active flag may use them; the
    // switch below decides whether they suit the property.
    if ((j.is_number() || j.is_array()) && !anim::detail::IsPlainNumber(j) &&
        !anim::detail::IsNumberList(j)) {
        Fail(place, "value does not suit the property");
    }
    bool ok = false;
    switch (property) {
        case ClipProperty::Position:
            ok = fields::ReadVector(v.data(), 2, j);
            break;
        case ClipProperty::Scale:
            // Set before reading, so that a scale of two numbers keeps its depth: [0.6, 0.6] gives
            // 0.6, 0.6, 1.
            v[2] = 1;
            ok = fields::ReadVector(v.data(), 2, j) || fields::ReadVector(v.data(), 3, j);
            break;
        case ClipProperty::Rotation:
        case ClipProperty::Alpha:
            ok = j.is_number();
            if (ok) v[0] = j.get<float>();
            break;
        case ClipProperty::Color: {
            Color c;
            ok = fields::ReadColor(c, j);
            v = {c.r, c.g, c.b, c.a};
            break;
        }
        case ClipProperty::Active:
            ok = j.is_boolean();
            if (ok) v[0] = j.get<bool>() ? 1.0f : 0.0f;
            break;
    }
    if (!ok) Fail(place, "value does not suit the property");
    return v;
}

}  // namespace

// A friend of AnimationClip, so that the clip can stay read-only for everyone else. Its methods
// report bad input through Fail and return only complete values.
class ClipReader {
public:
    static void Read(AnimationClip& clip, const Json& document) {
        const std::string& name = clip.name_;
        clip.frameRate_ = anim::detail::OptionalNumber(document, "frameRate", 60, name);
        if (clip.frameRate_ <= 0) Fail(name, "\"frameRate\" must be above 0");
        clip.loop_ = anim::detail::OptionalBool(document, "loop", false, name);
        float end = 0;
        const Json& tracks = anim::detail::ObjectList(document, "tracks", name);
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            clip.tracks_.push_back(ReadTrack(tracks[i], name + ", track " + std::to_string(i)));
            // The last key exists and is the latest one, because ReadTrack refuses an empty list
            // and keys out of order. With keys up to 0.35 and an event at 0.5, the default length
            // becomes 0.5.
            end = std::max(end, clip.tracks_.back().keys.back().time);
        }
        const Json& events = anim::detail::ObjectList(document, "events", name);
        for (std::size_t i = 0; i < events.size(); ++i) {
            clip.events_.push_back(ReadEvent(events[i], name + ", event " + std::to_string(i)));
            end = std::max(end, clip.events_.back().time);
        }
        // Events may be listed in any order in the document. The stable sort keeps the listed
        // order for events at the same time, so they are sent in the order they were written.
        std::stable_sort(clip.events_.begin(), clip.events_.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        clip.length_ = anim::detail::OptionalNumber(document, "length", end, name);
        if (clip.length_ < 0) Fail(name, "\"length\" must not be negative");
        // After the sort the last event is the latest. With a length of 0.3, an event at 0.35
        // refuses the clip, while a key at 0.35 is accepted.
        if (!clip.events_.empty() && clip.events_.back().time > clip.length_) {
            Fail(name, "an event lies after the end of the clip");
        }
    }

private:
    static ClipTrack ReadTrack(const Json& j, const std::string& place) {
        ClipTrack track;
        track.path = anim::detail::OptionalString(j, "path", place);
        track.component = anim::detail::OptionalString(j, "component", place);
        track.property = PropertyNamed(anim::detail::RequiredString(j, "property", place), place);
        const Json& keys = anim::detail::ObjectList(j, "keys", place);
        if (keys.empty()) Fail(place, "a track needs at least one key");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string keyPlace = place + ", key " + std::to_string(i);
            ClipKey key;
            key.time = anim::detail::OptionalNumber(keys[i], "time", 0, keyPlace);
            if (key.time < 0) Fail(keyPlace, "\"time\" must not be negative");
            // Equal times are allowed and make a jump: from that time on, ValueAt starts from the
            // later of the two keys.
            if (!track.keys.empty() && key.time < track.keys.back().time)
                Fail(keyPlace, "keys out of time order");
            if (!keys[i].contains("value")) Fail(keyPlace, "\"value\" is missing");
            key.value = ReadValue(track.property, keys[i]["value"], keyPlace);
            // A key without an ease keeps the linear default. The ease belongs to the stretch that
            // starts at this key, so on the last key it has no effect.
            if (const auto ease = anim::detail::OptionalString(keys[i], "ease", keyPlace); !ease.empty()) {
                const auto named = tween::EaseFromName(ease);
                if (!named) Fail(keyPlace, "unknown ease \"" + ease + "\"");
                key.ease = *named;
            }
            track.keys.push_back(key);
        }
        return track;
    }

    static ClipEvent ReadEvent(const Json& j, const std::string& place) {
        ClipEvent event;
        event.time = anim::detail::OptionalNumber(j, "time", 0, place);
        if (event.time < 0) Fail(place, "\"time\" must not be negative");
        event.method = anim::detail::RequiredString(j, "method", place);
        event.argument.text = anim::detail::OptionalString(j, "text", place);
        event.argument.number = anim::detail::OptionalNumber(j, "float", 0, place);
        if (const auto it = j.find("int"); it != j.end()) {
            // A value such as 1.5 is refused rather than cut to 1.
            if (!it->is_number_integer()) Fail(place, "\"int\" must be a whole number");
            event.argument.integer = it->get<int>();
        }
        return event;
    }
};

// Finds the first key after the time and blends from the one before it; outside the keys the
// nearest end's value holds. With linear keys of 10 at time 0 and 20 at time 0.5, time 0.25 gives
// a progress of 0.5 and a value of 15. The track must have at least one key.
std::array<float, 4> ClipTrack::ValueAt(float time) const {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const ClipKey& from = *(next - 1);
    if (property == ClipProperty::Active) return from.value;  // a step, never blended
    // The divisor is above 0 even with keys at equal times, because the search leaves from.time <=
    // time < next.time. The progress is not clamped, so an ease such as OutBack can carry the
    // value past the next key.
    const float progress = tween::Evaluate(from.ease, (time - from.time) / (next->time - from.time));
    std::array<float, 4> v;
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = from.value[i] + (next->value[i] - from.value[i]) * progress;
    return v;
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, std::string name) {
    const auto document = anim::detail::ParseObject(json, "clip " + name);
    if (!document) return nullptr;
    auto clip = std::make_unique<AnimationClip>();
    // The name has to be set before reading, since ClipReader begins each error place with it, as
    // in "Intro, track 2, key 0".
    clip->name_ = std::move(name);
    try {
        ClipReader::Read(*clip, *document);
    } catch (const std::exception& e) {
        log::Error("clip " + std::string(e.what()));
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AnimationClip> ResourceType<AnimationClip>::Load(const std::filesystem::path& file) {
    std::string name;
    // The name is filled in by this call, so it may be moved on only afterwards.
    const auto text = anim::detail::ReadResourceFile(file, "clip", name);
    return text ? AnimationClip::Parse(*text, std::move(name)) : nullptr;
}

std::shared_ptr<AnimationClip> ResourceType<AnimationClip>::FromBytes(std::string bytes,
                                                                      const AssetOrigin& origin) {
    return AnimationClip::Parse(bytes, origin.name);
}

}  // namespace engine
