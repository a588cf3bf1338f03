/*
 * Turns rig text into a SkeletonData and looks things up in it by name. Parse builds the JSON
 * document and runs a SkeletonReader over it, which fills the rig section by section and throws at
 * the first fault; Parse turns that into a Failure and drops the half-filled rig. Names are
 * resolved to indices while reading, with the same Find methods that callers use later, so later
 * sections depend on those read before them.
 */
#include "skeleton/SkeletonData.h"

#include <unordered_map>

#include "engine/files/JsonText.h"
#include "skeleton/internal/JsonReading.h"

namespace skeleton {

using namespace internal;

namespace {

// Folds only A to Z, whatever the locale: 'P' becomes 'P' - 'A' + 'a' = 'p', so PartyWear equals
// partywear. Other bytes, accented UTF-8 letters included, must match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Equal times pass and only a step back throws: 0, 0.5, 0.5 is accepted, 0, 0.5, 0.4 is not.
// ReadAnimation counts on this when it takes the last key's time as the timeline's end.
template <class Key>
void CheckTimeOrder(const std::vector<Key>& keys, const std::string& where) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time) throw ReadError(where + " has keys out of time order");
    }
}

}  // namespace

// Fills a rig it does not own, which must outlive the reader. It stands outside the unnamed
// namespace because SkeletonData names it as a friend, which lets it set defaultSkin_.
class SkeletonReader {
public:
    explicit SkeletonReader(SkeletonData& data) : data_(data) {}

    void Read(const Json& document) {
        CheckHeader(document, "skeleton", 1);
        for (const Json& name : ArrayOf(document, "atlases", "the file")) {
            if (!name.is_string()) throw ReadError("an atlas name is not text");
            data_.atlasNames.push_back(name.get<std::string>());
        }
        // The order is fixed by the lookups: slots name bones, skins name slots, and animations
        // name both.
        for (const Json& entry : ArrayOf(document, "bones", "the file")) ReadBone(entry);
        for (const Json& entry : ArrayOf(document, "slots", "the file")) ReadSlot(entry);
        for (const Json& entry : ArrayOf(document, "skins", "the file")) ReadSkin(entry);
        for (const auto& [name, entry] : ObjectOf(document, "animations", "the file").items())
            ReadAnimation(name, entry);
    }

private:
    void ReadBone(const Json& entry) {
        BoneData bone;
        bone.name = Text(entry, "name", "a bone");
        const std::string where = "bone " + bone.name;
        if (const auto parent = OptionalText(entry, "parent", where)) {
            // Only bones already read can be found, so a later parent, an unknown one and the bone
            // itself are all refused. Each stored parent index is thus lower than its child's,
            // which Skeleton::UpdateWorldTransform needs for its single pass.
            bone.parent = data_.FindBone(*parent);
            if (bone.parent < 0) throw ReadError(where + " comes before its parent " + *parent);
        } else if (!data_.bones.empty()) {
            // Just the first bone may lack a parent, so the rig is one tree with its root at index
            // 0.
            throw ReadError(where + " has no parent and is not the first bone");
        }
        bone.x = Number(entry, "x", 0, where);
        bone.y = Number(entry, "y", 0, where);
        bone.rotation = Number(entry, "rotation", 0, where);
        bone.scaleX = Number(entry, "scaleX", 1, where);
        bone.scaleY = Number(entry, "scaleY", 1, where);
        // Checked before the bone is added, or it would find itself. FindBone returns the first
        // match, so a second bone of that name could never be reached by name.
        if (data_.FindBone(bone.name) >= 0) throw ReadError(where + " is named twice");
        data_.bones.push_back(std::move(bone));
    }

    void ReadSlot(const Json& entry) {
        SlotData slot;
        slot.name = Text(entry, "name", "a slot");
        const std::string where = "slot " + slot.name;
        slot.bone = data_.FindBone(Text(entry, "bone", where));
        if (slot.bone < 0) throw ReadError(where + " names no bone of the rig");
        slot.attachment = OptionalText(entry, "attachment", where);
        slot.color = ColorOf(entry, "color", where);
        if (data_.FindSlot(slot.name) >= 0) throw ReadError(where + " is named twice");
        data_.slots.push_back(std::move(slot));
    }

    void ReadSkin(const Json& entry) {
        const std::string name = Text(entry, "name", "a skin");
        const std::string where = "skin " + name;
        if (data_.FindSkin(name)) throw ReadError(where + " is named twice");
        // The deque keeps this reference, and defaultSkin_ below, valid while later skins are
        // added; a vector could move its elements. The attachments sit in a deque for the same
        // reason.
        Skin& skin = data_.skins.emplace_back(name);
        for (const auto& [slotName, byName] : ObjectOf(entry, "attachments", where).items()) {
            const int slot = data_.FindSlot(slotName);
            if (slot < 0) throw ReadError(where + " names no slot " + slotName);
            if (!byName.is_object()) throw ReadError(where + " slot " + slotName + " is not an object");
            for (const auto& [attachmentName, fields] : byName.items()) {
                const std::string at = where + " attachment " + attachmentName;
                RegionAttachment& attachment = data_.attachments.emplace_back();
                attachment.name = attachmentName;
                // An attachment called hat without a region of its own uses region hat.
                attachment.region = OptionalText(fields, "region", at).value_or(attachmentName);
                attachment.x = Number(fields, "x", 0, at);
                attachment.y = Number(fields, "y", 0, at);
                attachment.rotation = Number(fields, "rotation", 0, at);
                attachment.width = Number(fields, "width", 0, at);
                attachment.height = Number(fields, "height", 0, at);
                attachment.color = ColorOf(fields, "color", at);
                // The position in the rig-wide list, counted across skins: the third attachment
                // added makes the size 3 and gets index 2.
                attachment.index = static_cast<int>(data_.attachments.size()) - 1;
                skin.Add(slot, attachmentName, &attachment);
            }
        }
        // The match is exact, so a skin named Default is not the fallback; without a default skin
        // the pointer stays null.
        if (name == "default") data_.defaultSkin_ = &skin;
    }

    // Reads keys of one or two numbers. With y null the second value is 0. A missing number takes
    // the fallback, so a scale key with only x 2 becomes (2, 1) and a translate key with only x 2
    // becomes (2, 0).
    std::vector<FloatKey> ReadFloatKeys(const Json& keys, const char* x, const char* y, float fallback,
                                        const std::string& where) {
        if (!keys.is_array()) throw ReadError(where + " is not a list");
        std::vector<FloatKey> out;
        for (const Json& key : keys) {
            out.push_back({Number(key, "time", 0, where), Number(key, x, fallback, where),
                           y ? Number(key, y, fallback, where) : 0, Flag(key, "stepped", where)});
        }
        CheckTimeOrder(out, where);
        return out;
    }

    void ReadAnimation(const std::string& name, const Json& entry) {
        const std::string where = "animation " + name;
        if (data_.FindAnimation(name)) throw ReadError(where + " is named twice");
        Animation animation;
        animation.name = name;
        for (const auto& [boneName, timelines] : ObjectOf(entry, "bones", where).items()) {
            const int bone = data_.FindBone(boneName);
            if (bone < 0) throw ReadError(where + " names no bone " + boneName);
            const std::string at = where + " bone " + boneName;
            if (!timelines.is_object()) throw ReadError(at + " is not an object");
            for (const auto& [kind, keys] : timelines.items()) {
                // Each kind becomes its own timeline, so a bone with rotate and scale adds two
                // entries sharing one bone index.
                BoneTimeline timeline;
                timeline.bone = bone;
                if (kind == "rotate") {
                    timeline.kind = BoneTimeline::Kind::Rotate;
                    timeline.keys = ReadFloatKeys(keys, "angle", nullptr, 0, at + " rotate");
                } else if (kind == "translate") {
                    timeline.kind = BoneTimeline::Kind::Translate;
                    timeline.keys = ReadFloatKeys(keys, "x", "y", 0, at + " translate");
                } else if (kind == "scale") {
                    timeline.kind = BoneTimeline::Kind::Scale;
                    timeline.keys = ReadFloatKeys(keys, "x", "y", 1, at + " scale");
                } else {
                    throw ReadError(at + " has an unknown timeline " + kind);
                }
                animation.bones.push_back(std::move(timeline));
            }
        }
        for (const auto& [slotName, timelines] : ObjectOf(entry, "slots", where).items()) {
            const int slot = data_.FindSlot(slotName);
            if (slot < 0) throw ReadError(where + " names no slot " + slotName);
            const std::string at = where + " slot " + slotName;
            if (!timelines.is_object()) throw ReadError(at + " is not an object");
            for (const auto& [kind, keys] : timelines.items()) {
                // Checked here because both branches loop over the keys directly, while bone
                // timelines get the same check in ReadFloatKeys.
                if (!keys.is_array()) throw ReadError(at + " " + kind + " is not a list");
                if (kind == "attachment") {
                    SlotAttachmentTimeline timeline{slot, {}};
                    // A key without a name holds an empty optional, the value that makes a slot
                    // show nothing.
                    for (const Json& key : keys)
                        timeline.keys.push_back({Number(key, "time", 0, at), OptionalText(key, "name", at)});
                    CheckTimeOrder(timeline.keys, at);
                    animation.attachments.push_back(std::move(timeline));
                } else if (kind == "color") {
                    SlotColorTimeline timeline{slot, {}};
                    for (const Json& key : keys)
                        timeline.keys.push_back({Number(key, "time", 0, at), ColorOf(key, "color", at),
                                                 Flag(key, "stepped", at)});
                    CheckTimeOrder(timeline.keys, at);
                    animation.colors.push_back(std::move(timeline));
                } else {
                    throw ReadError(at + " has an unknown timeline " + kind);
                }
            }
        }
        // The duration grows to the latest last key across the three lists: a bone timeline ending
        // at 1.0 and a colour one at 1.5 give at least 1.5. Empty timelines are skipped because
        // back() needs a key.
        for (const auto& timeline : animation.bones)
            if (!timeline.keys.empty())
                animation.duration = std::max(animation.duration, timeline.keys.back().time);
        for (const auto& timeline : animation.colors)
            if (!timeline.keys.empty())
                animation.duration = std::max(animation.duration, timeline.keys.back().time);
        for (const auto& timeline : animation.attachments)
            if (!timeline.keys.empty())
                animation.duration = std::max(animation.duration, timeline.keys.back().time);
        data_.animations.push_back(std::move(animation));
    }

    SkeletonData& data_;
};

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const Skin& skin : skins) {
        if (skin.Name() == name) return &skin;
    }
    return nullptr;
}

// Tells two outcomes apart: an empty name is a Failure, while a name that matches no skin is a
// success holding null, so callers must check both.
engine::Result<const Skin*> SkeletonData::FindSkinInsensitive(std::string_view name) const {
    if (name.empty()) return engine::Failure("skinName cannot be null.");
    for (const Skin& skin : skins) {
        if (EqualIgnoringAsciiCase(skin.Name(), name)) return &skin;
    }
    return static_cast<const Skin*>(nullptr);
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

engine::Result<SkeletonData> SkeletonData::Parse(std::string_view text) {
    const auto document = engine::ParseJson<Json>(text, engine::ContentDepth);
    if (!document) return engine::Failure("skeleton: not JSON");
    SkeletonData data;
    try {
        // ReadError covers the faults the reader finds itself, Json::exception those the JSON
        // library throws; both end as a Failure.
        SkeletonReader(data).Read(*document);
    } catch (const ReadError& error) {
        return engine::Failure(std::string("skeleton: ") + error.what());
    } catch (const Json::exception& error) {
        return engine::Failure(std::string("skeleton: ") + error.what());
    }
    // Moving a deque hands over its storage, so the skins' attachment pointers and defaultSkin_
    // still point at live elements.
    return data;
}

}  // namespace skeleton
