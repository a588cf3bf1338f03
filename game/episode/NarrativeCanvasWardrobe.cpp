// NarrativeCanvas: the wardrobe and try-on commands. "closet" sends the player into the
// wardrobe in the middle of a scene; "tryOutfit_start" shows the player trying a premium
// item in a close-up, which an option "*TRYOUTFIT*..." of the next set buys
// (GetTryOutfitPrice, ApplyTryOutfit); "tryOutfit_end" keeps it ("BUY") or reverts it;
// "dressUsed" marks the worn item as worn; premiumOutfit / dressClass and the colour
// functions ask about the player's current item.
#include <algorithm>

#include "dialogue/runtime/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/tween/Tween.h"
#include "game/avatars/Closet.h"
#include "game/avatars/ClosetManager.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/SwitchViewController.h"
#include "game/episode/stage/SwitchViewTransition.h"

namespace {

using Arguments = std::vector<dialogue::Value>;
using View = SwitchViewController::SwitchViewStatus;

// Lets the player change clothes in the middle of a scene, and answers the script's questions
// about what is worn. A try-on lives in SceneSkinManager::tryingPremiumOutfit: tryOutfit_start
// sets it, the price and purchase methods read it, and a purchase, a revert or the wardrobe clears
// it. After a change the avatar must be refreshed or dressed again to show it. Live commands run
// as routines that make their changes under the TransitionFX fade and then call `done`; replays
// apply the end state directly.
constexpr const char* kPlayer = "player";

std::string DressSkin(AvatarDress dress) {
    return std::string(NameOf(dress));
}

// The close-up pan: the picture jumps `from` units above the focus place and glides to
// `to` units above it.
void PanAbove(SwitchViewTransition& transition, engine::Vector2 focus, float from, float to, float seconds) {
    engine::GameObject* target = transition.objective.Get();
    if (!target) return;
    // The start is set directly so that the tween sets off from there: with focus.y 50, from 400
    // and to 300, the picture starts at 450 and ends at 350.
    target->Rect().anchoredPosition = {focus.x, focus.y + from};
    engine::tween::MoveAnchored(*target, {focus.x, focus.y + to}, seconds)
        .SetEase(engine::tween::Ease::OutQuad);
}

}  // namespace

void NarrativeCanvas::RegisterCommands_Closet() {
    AddBlockingCommand("closet", &NarrativeCanvas::Command_Closet);
    dialogue::Runner* runner = GetScriptRunner();
    const auto premiumOutfit = [this](const Arguments& a) { return Function_PremiumOutfit(a); };
    runner->AddFunction("premiumOutfit", 1, premiumOutfit);
    // Both names share one function, which checks for one or two arguments itself.
    runner->AddFunction("dressClass", -1, premiumOutfit);
}

void NarrativeCanvas::RegisterCommands_TryOutfit() {
    AddBlockingCommand("tryOutfit_start", &NarrativeCanvas::Command_TryOutfit);
    AddBlockingCommand("tryOutfit_end", &NarrativeCanvas::Command_TryOutfitEnd);
    AddBlockingCommand("tryOutfit_zoom", &NarrativeCanvas::Command_TryOutfitZoom);
    AddBlockingCommand("dressUsed", &NarrativeCanvas::Command_DressUsed);
    dialogue::Runner* runner = GetScriptRunner();
    runner->AddFunction("getPlayerEyeColour", -1, [this](const Arguments&) {
        return dialogue::Value(GetClosetProperty("iris", "eyeColour"));
    });
    runner->AddFunction("getPlayerDressColour", -1, [this](const Arguments&) {
        return dialogue::Value(GetClosetProperty("dress", "dressColour"));
    });
}

// Null when there is no player group or it has no avatar yet, so callers test the result.
AvatarCabaner* NarrativeCanvas::PlayerAvatar() const {
    return groupPlayer ? groupPlayer->avatarInstance.Get() : nullptr;
}

SwitchViewTransition* NarrativeCanvas::PlayerTransition() const {
    return groupPlayer ? groupPlayer->Owner().GetComponent<SwitchViewTransition>() : nullptr;
}

ClosetSection NarrativeCanvas::PlayerDressSection() const {
    // Without a player group the swimwear section stands in.
    return ClosetExtMethods::ToClosetSection(groupPlayer ? groupPlayer->GetDress() : AvatarDress::SWIMWEAR);
}

void NarrativeCanvas::DressPlayerAvatar(AvatarDress dress) {
    // An avatar can only come from groupPlayer, so groupPlayer is not null here.
    if (AvatarCabaner* avatar = PlayerAvatar()) avatar->InitWithDress(groupPlayer->bookKey, "Player", dress);
    // The group keeps the dress even without an avatar, because PlayerDressSection reads it from
    // there.
    if (groupPlayer) groupPlayer->SetDress(dress);
}

// Records the view and switches to it. Only the exact text "CLOSE" gives the close view; any other
// text gives the body view.
void NarrativeCanvas::SwitchPlayerView(const char* view) {
    OnRegisterRuntimeView(view);
    if (switchViewController)
        switchViewController->SwitchView(std::string_view(view) == "CLOSE" ? View::CLOSE : View::BODY);
}

// ---- closet ----

void NarrativeCanvas::Command_Closet(const std::vector<std::string>& parameters, dialogue::Completion done) {
    const AvatarDress dress = Core::Util::StringToAvatarDress(parameters.empty() ? "" : parameters[0]);
    // Only the exact lower-case second word "exit" counts.
    const bool exit = parameters.size() >= 2 && parameters[1] == "exit";
    // A replay does not open the wardrobe: it drops any try-on, then sets the skin and dress that
    // the scene goes on with.
    if (RuntimeProgress_IsPlaying(done, "closet")) {
        SceneSkinManager::ResetTryPremiumOutfit();
        SceneSkinManager::SetSkin(kPlayer, DressSkin(dress));
        if (groupPlayer) groupPlayer->SetDress(dress);
        if (AvatarCabaner* avatar = PlayerAvatar()) avatar->RefreshSkin(false);
        return;
    }
    StartRoutine(CR_Closet(dress, exit, std::move(done)));
}

engine::Routine NarrativeCanvas::CR_Closet(AvatarDress dress, bool exit, dialogue::Completion done) {
    TransitionFX::Start(0);
    // Gives the fade time to cover the stage before the avatar and view change.
    co_await engine::WaitForSeconds(0.3);
    // The try-on is dropped before the refresh, so the avatar no longer shows it when the wardrobe
    // opens.
    SceneSkinManager::ResetTryPremiumOutfit();
    if (AvatarCabaner* avatar = PlayerAvatar()) avatar->RefreshSkin(false);
    SwitchPlayerView("BODY");
    if (switchViewController) switchViewController->SetCurrentFocus(PlayerTransition());
    SceneSkinManager::SetSkin(kPlayer, DressSkin(dress));
    const engine::Ref<NarrativeCanvas> self = this;
    // Show reports whether the wardrobe opened. If it did, `done` waits for the second callback,
    // which runs CR_ClosetEnd; if not, this routine lifts the fade and completes by itself.
    const bool opened = ClosetManager::Show(
        sharedParams.bookKey, dress, [] { TransitionFX::Stop(); },
        [self, dress, exit, done](engine::GameObject& closet) {
            // If the canvas is gone by then, the story is not continued.
            if (self)
                self->StartRoutine(
                    self->CR_ClosetEnd(engine::Ref<engine::GameObject>(&closet), dress, exit, done));
        });
    // No wardrobe to go to: the story goes on rather than waiting under the fade.
    if (opened) co_return;
    TransitionFX::Stop();
    done();
}

engine::Routine NarrativeCanvas::CR_ClosetEnd(engine::Ref<engine::GameObject> closet, AvatarDress dress,
                                              bool exit, dialogue::Completion done) {
    TransitionFX::Start(1);
    // The episode ends next: the wardrobe stays under the black fade.
    if (exit) {
        done();
        co_return;
    }
    co_await engine::WaitForSeconds(0.1);
    if (groupPlayer) groupPlayer->ShowTalk(false);
    // Tested again after the wait, since the wardrobe object may have been destroyed in the
    // meantime.
    if (closet) engine::Destroy(closet.Get());
    DressPlayerAvatar(dress);  // the look chosen in the wardrobe, from the save
    TransitionFX::Stop();
    done();
}

// ---- dressUsed ----

void NarrativeCanvas::Command_DressUsed(const std::vector<std::string>&, dialogue::Completion done) {
    if (Game* game = App::Game()) {
        const ClosetSection section = PlayerDressSection();
        // The key is built from section and item in the same way as in Function_PremiumOutfit, so
        // its "used" question asks about the same key.
        game->ClosetUsedItem_Save(Game::ClosetItem_GetDotKey(section, game->GetCloset(section)));
    }
    done();
}

// ---- tryOutfit_start / _end / _zoom ----

void NarrativeCanvas::Command_TryOutfit(const std::vector<std::string>& parameters,
                                        dialogue::Completion done) {
    const AvatarDress dress = Core::Util::StringToAvatarDress(parameters.empty() ? "" : parameters[0]);
    if (parameters.size() < 2) return done();  // no item: no try-on
    const std::string& item = parameters[1];
    // Only the dress name is lowered; the item keeps its case, so SWIMWEAR with item "A1" gives
    // "swimwear_A1". It is set before the replay check, so both paths have it.
    tryOutFitDress = textcase::Lower(NameOf(dress)) + "_" + item;
    // An empty completion is passed because this handler calls `done` itself, once the avatar
    // wears the item.
    if (RuntimeProgress_IsPlaying({}, "tryOutfit_start")) {
        SceneSkinManager::SetTryPremiumOutfit(dress, item);
        SceneSkinManager::SetSkin(kPlayer, DressSkin(dress));
        DressPlayerAvatar(dress);
        done();
        return;
    }
    StartRoutine(CR_TryOutfit(dress, item, std::move(done)));
}

// The item is taken by value: the routine reads it after a wait, when the command's parameters may
// no longer exist.
engine::Routine NarrativeCanvas::CR_TryOutfit(AvatarDress dress, std::string item,
                                              dialogue::Completion done) {
    SceneSkinManager::SetTryPremiumOutfit(dress, item);
    TransitionFX::Start(0);
    co_await engine::WaitForSeconds(0.5);
    SceneSkinManager::SetSkin(kPlayer, DressSkin(dress));
    // Held as a Ref because it is used again after several waits, when the object may be gone.
    const engine::Ref<SwitchViewTransition> transition = PlayerTransition();
    OnRegisterRuntimeView("CLOSE");
    // The controller gets one chance of two seconds to initialise; after that the try-on goes on
    // without the close-up.
    if (switchViewController && !switchViewController->IsInitialized()) co_await engine::WaitForSeconds(2);
    const bool zoom = switchViewController && switchViewController->IsInitialized() && transition;
    if (zoom) {
        switchViewController->SwitchView(View::CLOSE);
        engine::Vector2 focus, scale;
        transition->GetInfo(true, focus, scale);
        switchViewController->SetCurrentFocus(transition.Get());
        // The switch's own move is finished first, so that it does not compete with the pan on the
        // same picture.
        transition->FinishNow();
        PanAbove(*transition, focus, 400, 300, 3.5f);
    }
    DressPlayerAvatar(dress);
    // Without a close-up the player is simply dressed, the view goes back to the body and the
    // story continues, with no stars and no pause.
    if (!zoom) {
        TransitionFX::Stop();
        if (transition) transition->FinishNow();
        SwitchPlayerView("BODY");
        if (transition) transition->FinishNow();
        done();
        co_return;
    }
    CR_PlayerExplojis("stars");
    HideStageTexts();
    co_await engine::WaitForSeconds(0.2);
    TransitionFX::Stop();
    // The pan takes 3.5 seconds. The second fade starts after 0.2 + 3 = 3.2 seconds and the view
    // changes at 3.7, so the pan ends under the fade.
    co_await engine::WaitForSeconds(3);
    TransitionFX::Start(0);
    co_await engine::WaitForSeconds(0.5);
    // The first FinishNow closes the close-up, the second completes the move to the body view, so
    // the picture is in place before the fade lifts.
    if (transition) transition->FinishNow();
    SwitchPlayerView("BODY");
    if (transition) transition->FinishNow();
    co_await engine::WaitForSeconds(0.1);
    TransitionFX::Stop();
    done();
}

// Clears the player's talk and every cast panel, however many there are; the narrator's text is
// left alone.
void NarrativeCanvas::HideStageTexts() {
    if (groupPlayer) groupPlayer->ShowTalk(false);
    for (const auto& panel : groupCabaners) {
        if (panel) panel->ShowText(false);
    }
}

void NarrativeCanvas::CR_PlayerExplojis(const std::string&) {
    // The effect is optional: without the template or its root there are neither stars nor sound.
    if (!groupPlayer || !groupPlayer->particlesStars2 || !groupPlayer->particlesRoot) return;
    engine::GameObject* stars =
        engine::Instantiate(*groupPlayer->particlesStars2, groupPlayer->particlesRoot.Get());
    if (!stars) return;
    AudioManager::Play("Affinity_Two_Female");
    stars->SetActive(true);
    // The copy removes itself when the effect ends, so nobody has to keep track of it; the
    // template stays for the next try-on.
    if (auto* effect = stars->GetComponent<engine::ParticleEmitter>()) effect->destroyWhenStopped = true;
}

// The word of "tryOutfit_end": none for any count of words but one.
std::optional<bool> NarrativeCanvas::TryOutfitEndIsBuy(const std::vector<std::string>& parameters) {
    if (parameters.size() != 1) return std::nullopt;
    // Case and outer spaces do not matter: " buy " is a purchase. Any other single word means
    // revert.
    return textcase::Upper(Core::Util::Trim(parameters[0])) == "BUY";
}

void NarrativeCanvas::Command_TryOutfitEnd(const std::vector<std::string>& parameters,
                                           dialogue::Completion done) {
    const std::optional<bool> buy = TryOutfitEndIsBuy(parameters);
    // With no word or several, the try-on is neither kept nor reverted.
    if (!buy) return done();
    // Runs before the replay check, so live play and replay both go through it.
    if (*buy) WearBoughtTryOn();
    if (RuntimeProgress_IsPlaying({}, "tryOutfit_end")) {
        // The replayed revert does the same reset and refresh as CR_TryOutfitEnd, but without fade
        // or waits.
        if (!*buy) {
            SceneSkinManager::ResetTryPremiumOutfit();
            if (AvatarCabaner* avatar = PlayerAvatar()) avatar->RefreshSkin(false);
        }
        done();
        return;
    }
    StartRoutine(CR_TryOutfitEnd(*buy, std::move(done)));
}

// A replayed purchase is not paid again: the item the first run bought (the try-on still
// showing it) is worn from the save, as the purchase itself would have done.
void NarrativeCanvas::WearBoughtTryOn() {
    // This is a reference to the shared state, so it must not be read after the reset below
    // empties it.
    const std::optional<TryPremiumOutfit>& tried = SceneSkinManager::tryingPremiumOutfit;
    Game* game = App::Game();
    // An item that is not owned leaves the try-on as it is.
    if (!tried || !game || !game->ClosetItem_Owned(tried->section, tried->value, "")) return;
    SceneSkinManager::ResetTryPremiumOutfit();
    if (AvatarCabaner* avatar = PlayerAvatar()) avatar->RefreshSkin(false);
}

engine::Routine NarrativeCanvas::CR_TryOutfitEnd(bool buy, dialogue::Completion done) {
    // A purchase needs no fade, as the avatar already shows the item; only the view goes back.
    if (buy) {
        SwitchPlayerView("BODY");
        co_await engine::WaitForSeconds(0.25);
        done();
        co_return;
    }
    TransitionFX::Start(0);
    co_await engine::WaitForSeconds(0.5);
    SwitchPlayerView("BODY");
    // Reset before the refresh, or the avatar would be redrawn with the try-on still set.
    SceneSkinManager::ResetTryPremiumOutfit();
    if (AvatarCabaner* avatar = PlayerAvatar()) avatar->RefreshSkin(false);  // the owned item again
    co_await engine::WaitForSeconds(0.1);
    TransitionFX::Stop();
    co_await engine::WaitForSeconds(0.25);
    done();
}

void NarrativeCanvas::Command_TryOutfitZoom(const std::vector<std::string>& parameters,
                                            dialogue::Completion done) {
    // A replay skips the zoom completely and records no view for it.
    if (parameters.empty() || runtimePlayback || !switchViewController ||
        !switchViewController->IsInitialized())
        return done();
    SwitchViewTransition* transition = PlayerTransition();
    const std::string mode = textcase::Upper(parameters[0]);
    // "IN" without a player transition matches neither branch, so the command just completes.
    if (mode == "IN" && transition) {
        HideStageTexts();
        SwitchPlayerView("CLOSE");
        switchViewController->SetCurrentFocus(transition);
        engine::Vector2 focus, scale;
        transition->GetInfo(true, focus, scale);
        switchViewController->SetCurrentFocus(transition);
        transition->FinishNow();
        // A much smaller glide than at the start of the try-on: 10 units in 1.5 seconds, ending at
        // the same 300 above the focus.
        PanAbove(*transition, focus, 310, 300, 1.5f);
    } else if (mode == "OUT") {
        // A running close-up pan goes on: the body view's own move takes over from it.
        HideStageTexts();
        SwitchPlayerView("BODY");
        switchViewController->SetCurrentFocus(transition);
    }
    done();
}

// ---- the buy option ----

std::optional<int> NarrativeCanvas::TryOutfitPrice() const {
    const std::optional<TryPremiumOutfit>& tried = SceneSkinManager::tryingPremiumOutfit;
    Game* game = App::Game();
    LibraryData* library = App::Library();
    // Zero means there is nothing to pay, because nothing is being tried or the item is already
    // owned. Nullopt means that the price cannot be known, because the library or the book's info
    // is missing.
    if (!tried || !game) return 0;
    if (game->ClosetItem_Owned(tried->section, tried->value, "")) return 0;
    if (!library || !library->GetBookInfo(App::Book())) return std::nullopt;
    return Closet::GetPrice(tried->dataPath, App::Book());
}

int NarrativeCanvas::GetTryOutfitPrice() const {
    // Callers of this form cannot tell an unknown price from a free item; TryOutfitPrice keeps the
    // two apart.
    return TryOutfitPrice().value_or(0);
}

bool NarrativeCanvas::ApplyTryOutfit(int price) {
    // A copy, unlike in WearBoughtTryOn, so the section and value do not depend on the shared
    // state while the item is stored.
    const std::optional<TryPremiumOutfit> tried = SceneSkinManager::tryingPremiumOutfit;
    Game* game = App::Game();
    if (!tried || !game) return false;
    // An owned item is not stored a second time, so `price` matters only for a new one; either way
    // the item is put on.
    if (!game->ClosetItem_Owned(tried->section, tried->value, ""))
        game->ClosetItem_Save(tried->section, tried->value, price);
    game->SetCloset(tried->section, tried->value);
    SceneSkinManager::ResetTryPremiumOutfit();
    // Saved last, so that the new item and the worn choice are both included.
    game->Save(false, true);
    return true;
}

// ---- premiumOutfit / dressClass and the colours ----

dialogue::Value NarrativeCanvas::Function_PremiumOutfit(const Arguments& arguments) {
    LibraryData* library = App::Library();
    Game* game = App::Game();
    if (arguments.empty() || arguments.size() > 2 || !library || !game) return dialogue::Value(false);
    // The argument is lowered but the map's keys are not, so a group is found only if its key is
    // in lower case.
    const std::string group = textcase::Lower(arguments[0].AsText());
    const std::shared_ptr<BookInfo> info = library->GetBookInfo(App::Book(), false);
    if (!info) return dialogue::Value(false);
    const auto found = info->closetGroups.find(group);
    if (found == info->closetGroups.end()) return dialogue::Value(false);
    const ClosetSection section = PlayerDressSection();
    const std::string item = Game::ClosetItem_GetDotKey(section, game->GetCloset(section));
    // The question is about the item worn in the section of the player's current dress, not about
    // everything owned.
    if (std::find(found->second.begin(), found->second.end(), item) == found->second.end())
        return dialogue::Value(false);
    if (arguments.size() == 1) return dialogue::Value(true);
    // With a second argument only "used", in any case, can give true, and the item must also be
    // marked as used.
    return dialogue::Value(textcase::Lower(arguments[1].AsText()) == "used" && game->IsClosetItemUsed(item));
}

std::string NarrativeCanvas::GetClosetProperty(const std::string& sectionName,
                                               const std::string& property) const {
    // Stays "?" when there is no game or library, and then appears in the debug text below.
    std::string itemKey = "?";
    // "dress" stands for the section of the dress the player has on now; other names are parsed as
    // they are.
    const std::string name = sectionName == "dress" ? std::string(NameOf(PlayerDressSection())) : sectionName;
    const std::optional<ClosetSection> section = ParseClosetSection(name);
    Game* game = App::Game();
    LibraryData* library = App::Library();
    // An unknown section gives an empty string even in a debug build.
    if (!section) return "";
    if (game && library) {
        itemKey = Game::ClosetItem_GetDotKey(*section, game->GetCloset(*section));
        if (const std::shared_ptr<BookInfo> info = library->GetBookInfo(App::Book())) {
            const auto values = info->closetProperties.find(property);
            if (values != info->closetProperties.end()) {
                const auto value = values->second.find(itemKey);
                if (value != values->second.end()) return value->second;
            }
        }
    }
    // A value that was not found is empty for players, but a debug build shows what was asked:
    // with no game loaded, the eye colour gives "?(S:iris,P:eyeColour U:?)".
    if (!engine::device::IsDebugBuild()) return "";
    return "?(S:" + name + ",P:" + property + " U:" + itemKey + ")";
}
