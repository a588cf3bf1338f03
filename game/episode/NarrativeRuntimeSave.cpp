// NarrativeCanvas::RuntimeSave: the autosave's JSON form and its packed texts.
#include "game/episode/NarrativeRuntimeSave.h"

#include <climits>

#include "game/core/records/RecordFields.h"
#include "game/core/save/SaveValues.h"

template <>
struct records::FieldTable<NarrativeCanvas::RuntimeSaveItem> {
    using Step = NarrativeCanvas::RuntimeSaveItem;
    // The quoted names are the keys found in existing autosaves: after a rename, an old file's
    // member counts as missing and takes its default.
    static constexpr auto fields =
        std::tuple{records::Field("id", &Step::id),       records::Field("option", &Step::option),
                   records::Field("tag", &Step::tag),     records::Field("groups", &Step::groups),
                   records::Field("skins", &Step::skins), records::Field("scn", &Step::scn)};
};

// The replay position is written as 0 and never read.
template <>
struct records::FieldTable<NarrativeCanvas::RuntimeSave> {
    using Save = NarrativeCanvas::RuntimeSave;
    static constexpr auto fields = std::tuple{records::Field("bookKey", &Save::bookKey),
                                              records::Field("bookID", &Save::bookID),
                                              records::Field("episodeID", &Save::episodeID),
                                              records::Field("timestamp", &Save::timestamp),
                                              records::Field("fullPath", &Save::fullPath),
                                              records::Field("md5", &Save::md5),
                                              records::Field("version", &Save::version),
                                              records::Field("view", &Save::view),
                                              records::Field("VM", &Save::VM),
                                              records::Field("Cards", &Save::Cards)};
};

namespace {

// A whole number as the packed texts hold it; the fallback for anything else.
int NumberOr(std::string_view text, int fallback) {
    // The range is checked before the cast, so "3000000000" gives the fallback instead of a
    // wrapped int.
    const auto number = savevalues::ParseInteger(text);
    return number && *number >= INT_MIN && *number <= INT_MAX ? static_cast<int>(*number) : fallback;
}

}  // namespace

// The parts are joined unescaped, so no part may contain "|". An empty dress still takes its
// place: scene "Beach", anim "In", no dress and 2 changes give "Beach|In||2".
std::string NarrativeCanvas::RuntimeSceneItem::Pack() const {
    return scene + "|" + anim + "|" + dress + "|" + std::to_string(changes);
}

NarrativeCanvas::RuntimeSceneItem NarrativeCanvas::RuntimeSceneItem::Parse(std::string_view scn) {
    RuntimeSceneItem item;
    // Returns before parts[0] is touched; the item keeps anim "In" and 0 changes.
    if (scn.empty()) return item;
    const auto parts = savevalues::Split(scn, '|');
    item.scene = parts[0];
    // A part that is there replaces the default even when it is empty. "Beach|Out" has two parts,
    // so dress stays "" and changes 0.
    if (parts.size() > 1) item.anim = parts[1];
    if (parts.size() > 2) item.dress = parts[2];
    if (parts.size() > 3) item.changes = NumberOr(parts[3], 0);
    return item;
}

std::string NarrativeCanvas::RuntimeSaveGroup::Pack() const {
    return std::to_string(place) + "|" + member + "|" + dress;
}

NarrativeCanvas::RuntimeSaveGroup NarrativeCanvas::RuntimeSaveGroup::Parse(std::string_view text) {
    const auto parts = savevalues::Split(text, '|');
    // Guards the three indexes below. Parts after the third are ignored.
    if (parts.size() < 3) return {};
    return {NumberOr(parts[0], 0), std::string(parts[1]), std::string(parts[2])};
}

// Calling this turns absent groups into an empty list, so code that only looks should test
// `groups` itself. The reference points into this step and dangles once VM reallocates.
std::vector<std::string>& NarrativeCanvas::RuntimeSaveItem::getGroups() {
    if (!groups) groups.emplace();
    return *groups;
}

std::string NarrativeCanvas::RuntimeSave::GetJSON() const {
    records::Json document = records::Write(*this);
    document["progressID"] = 0;
    // With `replace`, bytes that are not valid UTF-8 become replacement characters; the default
    // handler would throw and the autosave would be lost.
    return document.dump(2, ' ', false, records::Json::error_handler_t::replace);
}

std::optional<NarrativeCanvas::RuntimeSave> NarrativeCanvas::RuntimeSave::FromJSON(std::string_view text) {
    const auto json = records::Parse(text);
    if (!json) return std::nullopt;
    RuntimeSave start;
    start.version.clear();  // a document without a version is of none
    // Members the text lacks keep the values `start` carries.
    auto save = records::Read(json.value(), std::move(start));
    if (!save) return std::nullopt;
    return std::move(save).value();  // the replay position always starts at the first step
}

// The pointer leads into VM, so adding a step can invalidate it.
const NarrativeCanvas::RuntimeSaveItem* NarrativeCanvas::RuntimeSave::GetCurrentStep() const {
    return HasStep() ? &VM[progressID] : nullptr;
}

const NarrativeCanvas::RuntimeSaveItem* NarrativeCanvas::RuntimeSave::GetNextStep() {
    const RuntimeSaveItem* step = GetCurrentStep();
    // The position moves on even past the end. With two steps, three calls give step 0, step 1 and
    // null and leave progressID at 3, where HasStep stays false.
    ++progressID;
    return step;
}
