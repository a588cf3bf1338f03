// NarrativeCanvas: the stage as the autosave sees it: the picture of the cast each step
// records, the stage cleared for a replay, and the last step put back on stage before
// the replay runs (the cast, the skin overrides, the scene with its dress and change count).
#include <memory>

#include "engine/core/GameObject.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/episode/stage/NarrativeScene.h"

namespace {

// Converts between the cast on stage and the numbered places of a recorded step, in both
// directions. PictureStage walks the speaker panels and the top bar and writes place, member and
// dress name, and RestoreCast parses those entries and puts each member back at its place. On a
// resume, RuntimeProgress_RestoreStatus takes the last step of runtimePlayback and sets the dress
// and the scene record before it creates the scene, dresses the player and hands the step to
// RestoreCast. The order matters because the player's panel is dressed from sceneDress.
constexpr int kFirstTopBarPlace = 2;  // places 0 and 1 are the speaker slots
constexpr int kLastPlace = 8;

std::string MemberOf(const NarrativeDialogGroup& panel) {
    return panel.GetCabaner();
}
std::string MemberOf(const NarrativeDialogSnapshot& slot) {
    return slot.GetCabaner();
}
AvatarDress DressOf(const NarrativeDialogGroup& panel) {
    return panel.GetDress();
}
AvatarDress DressOf(const NarrativeDialogSnapshot& slot) {
    return slot.GetDress();
}
void PutOnStage(NarrativeDialogGroup& panel, const std::string& member, AvatarDress dress) {
    panel.SetCabaner(member, dress);
}
void PutAtTop(NarrativeDialogSnapshot& slot, const std::string& book, const std::string& member,
              AvatarDress dress) {
    slot.Init(book, member, dress);
}
void ReleaseNow(NarrativeDialogGroup& panel) {
    panel.ReleaseNow();
}
void ReleaseNow(NarrativeDialogSnapshot& slot) {
    slot.ReleaseNow();
}

// A name that does not parse gives SWIMWEAR, so an unknown dress in a record does not stop the
// restore.
AvatarDress DressNamed(const std::string& name) {
    return ParseAvatarDress(name).value_or(AvatarDress::SWIMWEAR);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// A top-bar slot is recorded as its index plus 2, so slot 3 becomes place 5. Empty slots leave no
// entry: a place missing from the step was empty when it was recorded.
void NarrativeCanvas::PictureStage(RuntimeSaveItem& step) const {
    const auto add = [&step](int place, const std::string& member, AvatarDress dress) {
        if (!member.empty()) step.addGroupAsPack({place, member, std::string(NameOf(dress))});
    };
    // The limit keeps a third speaker panel, if there were one, from taking place 2, which belongs
    // to the first top-bar slot.
    for (size_t i = 0; i < groupCabaners.size() && i < kFirstTopBarPlace; ++i) {
        if (groupCabaners[i])
            add(static_cast<int>(i), MemberOf(*groupCabaners[i]), DressOf(*groupCabaners[i]));
    }
    for (size_t i = 0; i < groupSnapshot.size(); ++i) {
        if (groupSnapshot[i])
            add(static_cast<int>(i) + kFirstTopBarPlace, MemberOf(*groupSnapshot[i]),
                DressOf(*groupSnapshot[i]));
    }
}

void NarrativeCanvas::ClearStage() {
    for (const auto& button : optionsButtons) {
        if (button) button->Owner().SetActive(false);
    }
    for (const auto& panel : groupCabaners) {
        if (panel) ReleaseNow(*panel);
    }
    for (const auto& slot : groupSnapshot) {
        if (slot) ReleaseNow(*slot);
    }
    for (const auto& object : {topCabanersBar, clickScreen, separatorUI, dialogCanvas})
        SetActive(object, false);
    ClearWaits();
}

void NarrativeCanvas::RuntimeProgress_RestoreStatus() {
    SetActive(separatorUI, false);
    SetActive(dialogCanvas, false);
    for (const auto& panel : {groupPlayer, groupNarrator, groupSRText}) {
        if (panel) panel->ShowGroup(false);
    }
    for (const auto& panel : groupCabaners) {
        if (panel) panel->ShowTalk(false);
    }
    if (groupPlayer) groupPlayer->ShowTalk(false);

    // Null when no playback is loaded or it has no last step. The panels hidden above then stay
    // hidden.
    const RuntimeSaveItem* last = runtimePlayback ? runtimePlayback->getLast() : nullptr;
    if (!last) return;
    // The overrides are copied into a new object, so the manager does not share the one held by
    // the recorded step.
    if (last->skins) SceneSkinManager::LoadFrom(std::make_shared<SceneSkinManager::Overrides>(*last->skins));
    const RuntimeSceneItem scene = last->getScene();
    // The replayed scene commands keep this count rather than counting again.
    numSceneChanges = scene.changes;
    sceneDress = DressNamed(scene.dress);
    // The packed record goes back too, since a later "sceneDress" parses nextScene to learn which
    // scene is up.
    nextScene = last->scn;
    if (sceneRoot) {
        // The loop runs before CreateScene, so the new scene is not among the children marked for
        // removal. The delay keeps the old ones until the new one is in place.
        for (std::size_t i = 0; i < sceneRoot->ChildCount(); ++i) {
            const engine::Ref<engine::GameObject> old = sceneRoot->Child(i);
            Invoke([old] { engine::Destroy(old.Get()); }, 0.1f);
        }
    }
    // No entry animation: the stage is as it was when the player left.
    if (!scene.scene.empty()) CreateScene(scene.scene, "", true);
    if (groupPlayer) {
        ReleaseNow(*groupPlayer);
        groupPlayer->ShowGroup(true);
        PutOnStage(*groupPlayer, "player", sceneDress);
    }
    SetActive(separatorUI, true);
    SetActive(dialogCanvas, true);
    RestoreCast(*last);
}

// Fills the places named in the step and empties none, so members already on stage at other places
// stay there.
void NarrativeCanvas::RestoreCast(const RuntimeSaveItem& step) {
    if (!step.groups) return;
    for (const std::string& text : *step.groups) {
        const RuntimeSaveGroup group = RuntimeSaveGroup::Parse(text);
        const AvatarDress dress = DressNamed(group.dress);
        // Places outside 0 to 8 match neither branch and are skipped, as are places whose panel or
        // slot does not exist.
        if (group.place >= 0 && group.place < kFirstTopBarPlace) {
            if (group.place < static_cast<int>(groupCabaners.size()) && groupCabaners[group.place])
                PutOnStage(*groupCabaners[group.place], group.member, dress);
        } else if (group.place >= kFirstTopBarPlace && group.place <= kLastPlace) {
            // The reverse of PictureStage: place 5 is top-bar slot 3.
            const size_t slot = group.place - kFirstTopBarPlace;
            if (topCabanersBar && !topCabanersBar->ActiveSelf()) topCabanersBar->SetActive(true);
            // The book key is the recording's own. runtimePlayback is set here because the step
            // passed in was taken from it.
            if (slot < groupSnapshot.size() && groupSnapshot[slot])
                PutAtTop(*groupSnapshot[slot], runtimePlayback->bookKey, group.member, dress);
        }
    }
}
