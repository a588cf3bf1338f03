// NarrativeCanvas: the cast commands. They bring members on stage and take them off, set
// expressions, change outfits under the fade, and store the episode's skin and overlay
// overrides (SceneSkinManager), which the autosave copies into every step. A replay skips
// them all: the resumed stage comes from the recording.
#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"

namespace {

constexpr float kPlayerSlideSeconds = 1;
// Anchored x the player panel slides to when sent away; "actor player" brings it back to 0.
constexpr float kPlayerPanelAway = 1000;
constexpr double kAfterLeaving = 0.3;
constexpr double kOutfitFadeSeconds = 1;
constexpr double kGroupFlashSeconds = 0.5;
// Zero-based index of the seventh portrait, also used as a count: more than 6 names with at most 6
// portraits in the bar calls for another one.
constexpr std::size_t kSeventhSnapshot = 6;
constexpr float kSevenSnapshotsSpacing = -22;

// Where "actor" puts a member.
enum class ActorPlace { Slot0, Slot1, TopBar, Automatic };

// Stage left is speaker slot 1 for "actor".
ActorPlace ActorPlaceOf(std::string_view word) {
    const std::string lower = textcase::Lower(word);
    if (lower == "l" || lower == "left") return ActorPlace::Slot1;
    if (lower == "r" || lower == "right") return ActorPlace::Slot0;
    if (lower == "up") return ActorPlace::TopBar;
    // Words not listed above, the empty one included, leave the choice of slot to
    // FindCabanerGroup.
    return ActorPlace::Automatic;
}

// The panel "actorDress" re-dresses: stage left is speaker slot 0 for it; none for other words.
NarrativeDialogGroup* DressPanelOf(std::string_view word,
                                   const std::vector<engine::Ref<NarrativeDialogGroup>>& slots,
                                   NarrativeDialogGroup* player) {
    const std::string lower = textcase::Lower(word);
    if (lower == "l" || lower == "left" || lower == "0") return Core::Util::TryGetValue(slots, 0).Get();
    if (lower == "r" || lower == "right" || lower == "1") return Core::Util::TryGetValue(slots, 1).Get();
    if (lower == "player") return player;
    return nullptr;
}

// Splits at runs of white space, so the trailing space that Command_Goout leaves after its last
// word yields no empty entry.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The match is exact, case included.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whom one turn of "goout" sends away, in order: speaker slots, then top-bar slots. An
// empty slot that is picked is released too, but nobody left it.
using Picks = std::function<bool(const std::string& member)>;
// The panels picked in one turn, held as references because CR_Goout waits between them and tests
// each again before using it. The flag someone is set only by a picked panel that wasn't empty; it
// decides whether a closing pause is due.
struct Leavers {
    std::vector<engine::Ref<NarrativeDialogGroup>> slots;
    std::vector<engine::Ref<NarrativeDialogSnapshot>> portraits;
    bool someone = false;
};
// When CR_Goout waits once more after the last one has left: "all" pauses even on a bare stage, a
// single name doesn't pause, and groups and lists pause only if a member was really there.
enum class Pause { Never, WhenSomeoneLeft, Always };

// Only collects, without moving anyone. Empty panels are offered to picks as well, so a pick that
// accepts an empty name gets them released, while someone stays false for them.
Leavers PickLeavers(const std::vector<engine::Ref<NarrativeDialogGroup>>& slots,
                    const std::vector<engine::Ref<NarrativeDialogSnapshot>>& portraits, const Picks& picks) {
    Leavers leavers;
    for (const auto& slot : slots) {
        if (!slot || !picks(slot->GetCabaner())) continue;
        leavers.slots.push_back(slot);
        leavers.someone = leavers.someone || !slot->IsEmpty();
    }
    for (const auto& portrait : portraits) {
        if (!portrait || !picks(portrait->GetCabaner())) continue;
        leavers.portraits.push_back(portrait);
        leavers.someone = leavers.someone || !portrait->IsEmpty();
    }
    return leavers;
}

// Does nothing for a missing object, so the commands can switch optional parts of the stage
// without testing them first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// These handlers receive a completion that the script waits on. Whichever path a handler takes,
// early exits included, has to end in one call of done, or the episode would stand still at that
// command.
void NarrativeCanvas::RegisterCommands_Avatars() {
    AddBlockingCommand("setExpression", &NarrativeCanvas::Command_SetExpression);
    AddBlockingCommand("actorDress", &NarrativeCanvas::Command_ActorDress);
    AddBlockingCommand("actorSceneSkin", &NarrativeCanvas::Command_ActorSceneSkin);
    AddBlockingCommand("playerDress", &NarrativeCanvas::Command_PlayerDress);
    AddBlockingCommand("playerExp", &NarrativeCanvas::Command_PlayerExp);
    AddBlockingCommand("topExp", &NarrativeCanvas::Command_TopExp);
    AddBlockingCommand("groupSceneOverlay", &NarrativeCanvas::Command_GroupSceneOverlay);
    AddBlockingCommand("groupSceneWear", &NarrativeCanvas::Command_GroupSceneWear);
}

// Starts the slide and returns at once; callers finish their command while the panel is still
// moving. Without a player panel nothing happens.
void NarrativeCanvas::SlidePlayerPanel(float x) {
    if (groupPlayer)
        engine::tween::MoveAnchoredX(groupPlayer->Owner(), x, kPlayerSlideSeconds)
            .SetEase(engine::tween::Ease::InOutQuart);
}

void NarrativeCanvas::Command_Actor(const std::vector<std::string>& parameters, dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "actor")) return;
    if (parameters.empty()) return done();
    const std::string name = ReplaceVarsEX(parameters[0]);
    // The player has a panel of their own, so only the slide is needed; an expression or position
    // given with this word is ignored.
    if (textcase::Lower(name) == "player") {
        SlidePlayerPanel(0);
        return done();
    }
    std::string member, expression, position;
    if (const std::size_t first = name.find('_'); first != std::string::npos) {
        // "anna_happy left": the member and expression in one word, then the position.
        member = name.substr(0, first);
        // A second underscore ends the expression and what follows it is dropped: in
        // "anna_happy_2" the underscores are at 4 and 10, so 10 - 4 - 1 = 5 characters are taken,
        // "happy".
        const std::size_t second = name.find('_', first + 1);
        expression =
            name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (parameters.size() > 1) position = parameters[1];
    } else {
        member = name;
        // Without an expression in the command, the one setExpression put aside for the member is
        // asked for, with "IDLE" as the fallback. A position alone needs the underscore form: in
        // "anna left" the second word is read as the expression.
        expression = parameters.size() > 1 ? parameters[1] : popPendingExpression(member, "IDLE");
        if (parameters.size() > 2) position = parameters[2];
    }
    SetActive(separatorUI, true);
    SetActive(dialogCanvas, true);
    StartRoutine(CR_Actor(std::move(member), std::move(position), std::move(expression), std::move(done)));
}

// The strings are taken by value because the routine can outlast the command that started it;
// references to the command's locals would dangle after the first wait.
engine::Routine NarrativeCanvas::CR_Actor(std::string member, std::string position, std::string expression,
                                          dialogue::Completion done) {
    bool isNew = false, isReplace = false;
    NarrativeDialogGroup* panel = nullptr;
    switch (ActorPlaceOf(position)) {
        case ActorPlace::Slot1:
            panel = ReplaceCabanerGroup(1, member, isNew, isReplace);
            break;
        case ActorPlace::Slot0:
            panel = ReplaceCabanerGroup(0, member, isNew, isReplace);
            break;
        case ActorPlace::TopBar:
            // The top bar leaves panel null, so the expression isn't applied on this path.
            InsertInSnapshotGroup(member);
            break;
        case ActorPlace::Automatic:
            panel = FindCabanerGroup(member, isNew, isReplace);
            break;
    }
    if (panel) panel->SetCabanerExpression(expression, false);
    // When the newcomer took someone's place, the script is held 0.3 seconds longer before its
    // next line.
    if (isReplace) co_await engine::WaitForSeconds(kAfterLeaving);
    done();
}

void NarrativeCanvas::Command_ShowTop7(const std::vector<std::string>& parameters,
                                       dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "showtop")) return;
    std::vector<std::string> members;
    for (const std::string& parameter : parameters) members.push_back(ReplaceVarsEX(parameter));
    // Whoever stands in a speaker slot walks off while the portraits fill in.
    for (const std::string& member : members) {
        // Each walk-off runs as a routine of the slot itself and isn't waited for, so several
        // members leave at the same time and the command ends before they are gone.
        if (NarrativeDialogGroup* slot = GetCabanerInGroup(member)) slot->StartRoutine(slot->CR_Goout());
    }
    // Has to come before the inserts, so that the seventh name finds a portrait. Seven names with
    // six portraits give 7 > 6 and 6 <= 6, and one is added; on a later call the bar holds seven
    // and the test fails.
    if (members.size() > kSeventhSnapshot && groupSnapshot.size() <= kSeventhSnapshot) AddSeventhSnapshot();
    for (const std::string& member : members) InsertInSnapshotGroup(member);
    done();
}

// Reaches the bar through the parent of the first portrait and looks there for the extra child. If
// the bar, the child or its component is missing, the group stays as it was and the spacing is
// untouched.
void NarrativeCanvas::AddSeventhSnapshot() {
    engine::GameObject* bar =
        !groupSnapshot.empty() && groupSnapshot[0] ? groupSnapshot[0]->Owner().Parent() : nullptr;
    engine::GameObject* object = bar ? bar->FindChild("Snapshot-6") : nullptr;
    NarrativeDialogSnapshot* seventh = object ? object->GetComponent<NarrativeDialogSnapshot>() : nullptr;
    if (!seventh) return;
    groupSnapshot.emplace_back(seventh);
    seventh->Prepare();  // shown as the others were, without an empty picture
    // Seven portraits need tighter spacing than six; the layout keeps this value afterwards, as
    // nothing here sets it back.
    if (auto* layout = bar->GetComponent<engine::ui::HorizontalLayoutGroup>())
        layout->spacing = kSevenSnapshotsSpacing;
}

void NarrativeCanvas::Command_Goout(const std::vector<std::string>& parameters, dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "goout")) return;
    // One parameter is lower-cased and handled as a single word, and none at all means "all". Two
    // or more are joined with spaces and split again in CR_Goout, so a variable that expands to
    // several words there counts as several names.
    if (parameters.size() <= 1) {
        const std::string word = parameters.empty() ? "all" : ReplaceVarsEX(parameters[0]);
        StartRoutine(CR_Goout(textcase::Lower(word), std::move(done), false));
        return;
    }
    std::string words;
    for (const std::string& parameter : parameters) words += ReplaceVarsEX(parameter) + " ";
    StartRoutine(CR_Goout(std::move(words), std::move(done), true));
}

engine::Routine NarrativeCanvas::CR_Goout(std::string words, dialogue::Completion done, bool several) {
    // Only the single word "player" moves the player panel. In a list of several words, "player"
    // is merely compared with the members in the slots and the top bar.
    if (!several && words == "player") {
        SlidePlayerPanel(kPlayerPanelAway);
        done();
        co_return;
    }
    const Cabaners* cast = App::GetCabaners();
    // Without a cast nobody belongs to a group, so "boys" and "girls" then send no one away.
    const auto inGroup = [cast](const std::string& member, const std::string& group) {
        return cast && cast->IsInGroup(member, group);
    };
    // Each turn sends away whom it picks, looked at when the turn comes.
    std::vector<Picks> turns;
    Pause pause = Pause::WhenSomeoneLeft;
    bool hideTopBar = false;
    if (!several) {
        if (words == "all") {
            // Accepts the empty name too, so empty panels are released along with the occupied
            // ones.
            turns.emplace_back([](const std::string&) { return true; });
            pause = Pause::Always;
            hideTopBar = true;
        } else if (words == "boys" || words == "girls") {
            const std::string group = words == "boys" ? "boy" : "girl";
            turns.emplace_back(
                [inGroup, group](const std::string& member) { return inGroup(member, group); });
        } else {
            // The test for an empty name keeps an empty word from picking the empty panels.
            turns.emplace_back(
                [words](const std::string& member) { return !member.empty() && member == words; });
            pause = Pause::Never;
        }
    } else {
        // Several words are compared as written.
        const std::vector<std::string> list = SplitAtSpaces(words);
        const std::string first = list.empty() ? "" : list.front();
        if (first == "all" || first == "boys" || first == "girls") {
            // The words after the first are those who stay: "all anna ben" clears everyone but
            // anna and ben, and "girls anna" clears the girls except anna. Skipping one entry is
            // valid because first can match only when the list isn't empty.
            const std::vector<std::string> exceptions(list.begin() + 1, list.end());
            const std::string group = first == "boys" ? "boy" : first == "girls" ? "girl" : "";
            turns.emplace_back([inGroup, exceptions, group](const std::string& member) {
                return !Contains(exceptions, member) && (group.empty() || inGroup(member, group));
            });
        } else {
            // One turn for each name, so members leave in the order the script lists them, not in
            // slot order.
            for (const std::string& word : list)
                turns.emplace_back([word](const std::string& member) { return member == word; });
        }
    }

    bool someoneLeft = false;
    for (const Picks& picks : turns) {
        // Picked inside the loop because earlier turns wait, and the stage may have changed by the
        // time this one starts.
        const Leavers leavers = PickLeavers(groupCabaners, groupSnapshot, picks);
        someoneLeft = someoneLeft || leavers.someone;
        // Each departure is waited for before the next begins, speaker slots ahead of portraits,
        // so the time taken adds up. The reference is tested again because its panel may have gone
        // during an earlier wait.
        for (const auto& slot : leavers.slots) {
            if (slot) co_await slot->CR_Goout();
        }
        for (const auto& portrait : leavers.portraits) {
            if (portrait) co_await portrait->CR_Goout();
        }
    }
    if (pause == Pause::Always || (pause == Pause::WhenSomeoneLeft && someoneLeft))
        co_await engine::WaitForSeconds(kAfterLeaving);
    // Set only by the single word "all". "all" with exceptions leaves the bar showing, even if it
    // ends up empty.
    if (hideTopBar) HideTopBarIfEmpty();
    done();
}

// Missing portraits count as empty, and so does a group with no portraits at all, since all_of is
// true for an empty range.
void NarrativeCanvas::HideTopBarIfEmpty() {
    const bool empty = std::all_of(groupSnapshot.begin(), groupSnapshot.end(),
                                   [](const auto& portrait) { return !portrait || portrait->IsEmpty(); });
    if (empty) SetActive(topCabanersBar, false);
}

void NarrativeCanvas::Command_SetExpression(const std::vector<std::string>& parameters,
                                            dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "setExpression")) return;
    if (parameters.size() < 2) return done();
    const std::string member = textcase::Upper(ReplaceVarsEX(parameters[0]));
    const std::string expression = textcase::Upper(parameters[1]);
    // The player is looked up apart from the speaker slots. If the player has no panel, the
    // expression takes the same path as for a member off stage.
    NarrativeDialogGroup* panel =
        textcase::Lower(member) == "player" ? groupPlayer.Get() : GetCabanerInGroup(member);
    if (!panel) {
        // Off stage or in the top bar: the portrait now, and the face the member enters with.
        if (NarrativeDialogSnapshot* portrait = FindCabanerAtTop(member))
            portrait->SetCabanerExpression(expression);
        // Stored even when a portrait has just been changed, so a member who later moves from the
        // top bar to a slot can still enter with this face.
        pushPendingExpression(member, expression);
        return done();
    }
    panel->SetCabanerExpression(expression, false);
    // Set anew with each expression to one more than the avatar's own line count: a count of 3
    // gives a delay of 4.
    if (AvatarCabaner* avatar = panel->avatarInstance.Get())
        avatar->autoIdleExpressionDelay = avatar->autoIdleExpressionLines + 1;
    done();
}

void NarrativeCanvas::Command_PlayerExp(const std::vector<std::string>& parameters,
                                        dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "playerExp")) return;
    // The expression is passed on as written, with neither variables replaced nor case changed,
    // unlike in setExpression.
    if (!parameters.empty() && groupPlayer) groupPlayer->SetCabanerExpression(parameters[0], false);
    done();
}

void NarrativeCanvas::Command_TopExp(const std::vector<std::string>& parameters, dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "topExp")) return;
    if (parameters.size() >= 2) {
        // The expression as written: the portraits know only the exact upper-case names.
        if (NarrativeDialogSnapshot* portrait = FindCabanerAtTop(ReplaceVars(parameters[0], false)))
            portrait->SetCabanerExpression(parameters[1]);
    }
    done();
}

void NarrativeCanvas::Command_ActorDress(const std::vector<std::string>& parameters,
                                         dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "actorDress")) return;
    // Both position and outfit are required. They are passed on without replacing variables.
    if (parameters.size() < 2) return done();
    SetActive(separatorUI, true);
    SetActive(dialogCanvas, true);
    StartRoutine(CR_ActorDress(parameters[0], parameters[1], std::move(done)));
}

engine::Routine NarrativeCanvas::CR_ActorDress(std::string position, std::string dress,
                                               dialogue::Completion done) {
    // An empty outfit or an unknown position gives no panel, and the command then ends without a
    // fade. The panel is kept as a reference because it has to be checked again after the wait.
    const engine::Ref<NarrativeDialogGroup> panel =
        dress.empty() ? nullptr : DressPanelOf(position, groupCabaners, groupPlayer.Get());
    if (!panel || !panel->avatarInstance) {
        done();
        co_return;
    }
    // The order matters: the fade starts, one second passes, the outfit changes out of sight, and
    // only then does the fade end. Changing it earlier would show the swap.
    TransitionFX::Start(0);
    co_await engine::WaitForSeconds(kOutfitFadeSeconds);
    // The skin overrides stay as they are: this is the outfit of the moment.
    if (panel && panel->avatarInstance) {
        const AvatarDress outfit = Core::Util::StringToAvatarDress(dress);
        // The avatar is set up again with its own book and key, so only the outfit differs; the
        // panel is then given the same outfit to keep the two in step.
        panel->avatarInstance->InitWithDress(panel->bookKey, panel->avatarInstance->key, outfit);
        panel->SetDress(outfit);
    }
    // Outside the test above, so the fade is lifted even if the panel or its avatar went away
    // during the wait.
    TransitionFX::Stop();
    done();
}

void NarrativeCanvas::Command_PlayerDress(const std::vector<std::string>& parameters,
                                          dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "playerDress")) return;
    // With no parameter the player returns to the scene's outfit, passed by its name.
    const std::string dress = parameters.empty() ? std::string(NameOf(sceneDress)) : parameters[0];
    SetActive(separatorUI, true);
    SetActive(dialogCanvas, true);
    StartRoutine(CR_PlayerDress(dress, std::move(done)));
}

engine::Routine NarrativeCanvas::CR_PlayerDress(std::string dress, dialogue::Completion done) {
    // An empty outfit also means the scene's own, so a parameter that is present but blank acts
    // like a missing one.
    const AvatarDress outfit = dress.empty() ? sceneDress : Core::Util::StringToAvatarDress(dress);
    // With no player avatar there is nothing to hide, so the fade and its wait are skipped and the
    // script goes on at once.
    if (groupPlayer && groupPlayer->avatarInstance) {
        TransitionFX::Start(0);
        co_await engine::WaitForSeconds(kOutfitFadeSeconds);
        // Tested again because the panel or its avatar may have gone during the one-second wait.
        if (groupPlayer && groupPlayer->avatarInstance) {
            groupPlayer->avatarInstance->InitWithDress(groupPlayer->bookKey, "Player", outfit);
            groupPlayer->SetDress(outfit);
        }
        TransitionFX::Stop();
    }
    done();
}

// Stores the override and finishes in the same call, with no routine and no fade. With fewer than
// two parameters nothing is stored.
void NarrativeCanvas::Command_ActorSceneSkin(const std::vector<std::string>& parameters,
                                             dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "actorSceneSkin")) return;
    // Shown from the member's next placement on.
    if (parameters.size() >= 2)
        SceneSkinManager::SetSkin(textcase::Upper(ReplaceVarsEX(parameters[0])),
                                  ReplaceVarsEX(parameters[1]));
    done();
}

void NarrativeCanvas::Command_GroupSceneOverlay(const std::vector<std::string>& parameters,
                                                dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "groupSceneOverlay")) return;
    // The parameters are mode, overlay, then at least one name: "flash rain girls anna" gives mode
    // "flash", overlay "rain" and the names "girls" and "anna". This test also makes the jump to
    // begin() + 2 valid.
    if (parameters.size() < 3) return done();
    std::vector<std::string> names;
    for (auto it = parameters.begin() + 2; it != parameters.end(); ++it)
        names.push_back(textcase::Lower(ReplaceVarsEX(*it)));
    StartRoutine(
        CR_GroupScene(GroupLook::Overlay, parameters[0], parameters[1], std::move(names), std::move(done)));
}

// Reads its parameters as groupSceneOverlay does, but the second one is an outfit, and "none"
// there stands for the scene's own.
void NarrativeCanvas::Command_GroupSceneWear(const std::vector<std::string>& parameters,
                                             dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "groupSceneWear")) return;
    if (parameters.size() < 3) return done();
    std::vector<std::string> names;
    for (auto it = parameters.begin() + 2; it != parameters.end(); ++it)
        names.push_back(textcase::Lower(ReplaceVarsEX(*it)));
    StartRoutine(
        CR_GroupScene(GroupLook::Wear, parameters[0], parameters[1], std::move(names), std::move(done)));
}

// Shared by both group commands: expands the names to members, stores an override for each, and
// then, for "flash" and "noflash", updates those already on stage. The kind decides whether the
// outfit changes or only an overlay is added.
engine::Routine NarrativeCanvas::CR_GroupScene(GroupLook kind, std::string mode, std::string skin,
                                               std::vector<std::string> names, dialogue::Completion done) {
    std::vector<std::string> members;
    const Cabaners* cast = App::GetCabaners();
    for (const std::string& name : names) {
        // Without a cast no group can be expanded, so each name is taken as a member itself.
        if (!cast) {
            members.push_back(name);
            continue;
        }
        for (std::string& member : cast->GetGroupList(name)) members.push_back(std::move(member));
    }
    // The mode is compared exactly, so "Flash" counts as neither of the two modes and only stores
    // the overrides.
    const bool flash = mode == "flash";
    if (flash) {
        TransitionFX::Start(0);
        co_await engine::WaitForSeconds(kGroupFlashSeconds);
    }
    // For outfits, "none" in any case is replaced by the scene outfit's name in upper case, before
    // it is converted and stored. For overlays the word is kept as given.
    if (kind == GroupLook::Wear && textcase::EqualIgnoringCase(skin, "none"))
        skin = textcase::Upper(NameOf(sceneDress));
    const AvatarDress dress = Core::Util::StringToAvatarDress(skin);
    for (const std::string& member : members) {
        if (kind == GroupLook::Overlay) {
            // The overlay name gets its folder in front: "rain" is stored as "overlay/rain".
            SceneSkinManager::SetOverlay(member, "overlay", "overlay/" + skin);
        } else {
            SceneSkinManager::SetSkin(member, skin);
        }
    }
    // Any mode but these two only stores the overrides for the members' next placements.
    if (!flash && mode != "noflash") {
        // No fade has to be lifted here, because this branch is reached only when the mode isn't
        // "flash".
        done();
        co_return;
    }

    // Comes after the overrides are stored, so that the refreshed avatars can take them up. For an
    // outfit the slot is given the new dress before its avatar is refreshed.
    for (const auto& slot : groupCabaners) {
        if (!slot || !slot->avatarInstance || !Contains(members, textcase::Lower(slot->GetCabaner())))
            continue;
        if (kind == GroupLook::Wear) slot->SetDress(dress);
        slot->avatarInstance->RefreshSkin(false);
    }
    for (const auto& portrait : groupSnapshot) {
        if (!portrait || portrait->IsEmpty() || !Contains(members, portrait->GetCabaner())) continue;
        // The portrait is set again with its own book and member. An overlay keeps the dress it
        // already wears; an outfit command swaps it. The expression is applied afterwards, since
        // the portrait has just been set anew.
        portrait->SetCabaner(portrait->bookKey, portrait->GetCabaner(),
                             kind == GroupLook::Wear ? dress : portrait->dress);
        portrait->SetCabanerExpression(portrait->currentExpression);
    }
    // The player stands outside both groups above and is touched only if "player" is among the
    // members. An outfit sets the avatar up again, while an overlay needs no more than a refresh.
    if (Contains(members, "player") && groupPlayer && groupPlayer->avatarInstance) {
        if (kind == GroupLook::Wear) {
            groupPlayer->avatarInstance->InitWithDress(groupPlayer->bookKey, "Player", dress);
            groupPlayer->SetDress(dress);
        } else {
            groupPlayer->avatarInstance->RefreshSkin(false);
        }
    }
    // Lifted only if this routine started it, and only after slots, portraits and player are all
    // updated, so the changes appear together.
    if (flash) TransitionFX::Stop();
    done();
}
