// NarrativeCanvas: the relationship commands: affinity changes with their effect on the
// member's slot, emoji reactions, couples (celebrated in PopupCouple), members leaving,
// and the no-op log. While a replay runs the state still changes but nothing is shown.
#include <charconv>

#include "dialogue/runtime/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEmitter.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/PopupCouple.h"
#include "game/episode/stage/NarrativeDialogGroup.h"

namespace {

// Seconds given to a member who has just taken a slot before the effect plays on it.
constexpr double kNewSlotWait = 0.125;
constexpr double kEffectWait = 0.15;

// The whole text has to be a number that fits an int: "-2" gives -2, while "2x", an empty text or
// an overflowing number gives 0. As an affinity change, 0 shows no effect.
int WholeNumberOrZero(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Reads the optional third parameter, in any letter case. Any other word, or none, means the
// effect is not forced.
bool IsForceShow(const std::vector<std::string>& parameters) {
    if (parameters.size() < 3) return false;
    const std::string word = textcase::Lower(parameters[2]);
    return word == "show" || word == "true" || word == "1" || word == "yes";
}

// Gives a pointer to member, so the caller picks the effect on whichever slot it has. Changes
// other than 1, 2, -1 and -2 give null, which CR_Affinity uses as its test for having something to
// show.
engine::Ref<engine::GameObject> NarrativeDialogGroup::*EffectFor(int change) {
    switch (change) {
        case 1:
            return &NarrativeDialogGroup::affinityPlus1;
        case 2:
            return &NarrativeDialogGroup::affinityPlus2;
        case -1:
            return &NarrativeDialogGroup::affinityMinus1;
        case -2:
            return &NarrativeDialogGroup::affinityMinus2;
        default:
            return nullptr;
    }
}

const char* SoundFor(int change) {
    switch (change) {
        case 1:
            return "Affinity_One_";
        case 2:
            return "Affinity_Two_";
        case -1:
            return "Affinity_Minus_One_";
        default:
            // Stands for -2: CR_Affinity has already turned away the changes without an effect,
            // and CR_Explojis asks for 1.
            return "Affinity_Minus_Two_";
    }
}

}  // namespace

// These commands hold the script until done is called, so each handler has to call it on every
// path, bad parameters included.
void NarrativeCanvas::RegisterCommands_Couples() {
    AddBlockingCommand("couple", &NarrativeCanvas::Command_Couple);
    AddBlockingCommand("coupleNoView", &NarrativeCanvas::Command_CoupleNoView);
    AddBlockingCommand("uncouple", &NarrativeCanvas::Command_Uncouple);
    AddBlockingCommand("leave", &NarrativeCanvas::Command_Leave);
}

std::string NarrativeCanvas::SexWord(const std::string& member) {
    const NarrativeVarCabaner* cabaner = varsRAM ? varsRAM->GetCabaner(member) : nullptr;
    const std::optional<dialogue::Value> female = cabaner ? cabaner->GetTrait("female") : std::nullopt;
    // "Male" needs a trait that is present and false. An unknown member, a missing trait or no
    // variables at all give "Female", so the sound name is complete in any case.
    return female && *female == dialogue::Value(false) ? "Male" : "Female";
}

void NarrativeCanvas::Command_Affinity(const std::vector<std::string>& parameters,
                                       dialogue::Completion done) {
    if (parameters.size() < 2 || !varsRAM) return done();
    const std::string member = RemoveBrackets(parameters[0]);
    const int change = WholeNumberOrZero(parameters[1]);
    // Applied before the replay check, so that a replay ends with the same affinity as the first
    // play.
    varsRAM->AddTrait("affinity", member, change);
    // During a replay this call has already run done, so returning is enough; calling it again
    // would complete the command twice.
    if (RuntimeProgress_IsPlaying(done, "affinity")) return;
    StartRoutine(CR_Affinity(member, change, IsForceShow(parameters), std::move(done)));
}

engine::Routine NarrativeCanvas::CR_Affinity(std::string member, int change, bool forceShow,
                                             dialogue::Completion done) {
    // A change of 3 is still added to the trait, but it has no effect object, so the story goes on
    // at once.
    if (!EffectFor(change)) {
        done();
        co_return;
    }
    co_await ShowAffinityEffect(member, change, change > 0 ? "HAPPY" : "SAD",
                                SoundFor(change) + SexWord(member), forceShow, std::move(done));
}

void NarrativeCanvas::Command_Explojis(const std::vector<std::string>& parameters,
                                       dialogue::Completion done) {
    // No state changes here, so a replay can pass over the command before its parameters are
    // looked at.
    if (RuntimeProgress_IsPlaying(done, "exploji")) return;
    if (parameters.size() < 2) return done();
    StartRoutine(
        CR_Explojis(RemoveBrackets(parameters[0]), parameters[1], IsForceShow(parameters), std::move(done)));
}

engine::Routine NarrativeCanvas::CR_Explojis(std::string member, std::string emoji, bool forceShow,
                                             dialogue::Completion done) {
    if (emoji != "STARSTRUCK" && emoji != "HEARTEYES") {
        done();
        co_return;
    }
    // Borrows the effect and sound of a +1 change. The empty expression leaves the member's face
    // as it is, and no affinity is added.
    co_await ShowAffinityEffect(member, 1, "", SoundFor(1) + SexWord(member), forceShow, std::move(done));
}

// Plays an effect on the member's slot and calls done once, on either way out. The effect has to
// be one that EffectFor knows, since its result is used without a test.
engine::Routine NarrativeCanvas::ShowAffinityEffect(std::string member, int effect, std::string expression,
                                                    std::string sound, bool forceShow,
                                                    dialogue::Completion done) {
    NarrativeDialogGroup* slot = GetCabanerInGroup(member);
    // Without forceShow a member who is off stage gets no effect; with it, a slot is found for
    // them first.
    if (!slot && forceShow) {
        bool isNew = false;
        slot = FindCabanerGroup(member, isNew);
        if (slot && isNew) co_await engine::WaitForSeconds(kNewSlotWait);
        slot = GetCabanerInGroup(member);  // the wait may have emptied it
    }
    const engine::Ref<engine::GameObject> effectTemplate =
        slot ? slot->*EffectFor(effect) : engine::Ref<engine::GameObject>();
    if (!slot || !effectTemplate || !slot->affinityRoot) {
        done();
        co_return;
    }
    // A copy is played and the slot's own object stays as the template, so two effects can
    // overlap. The copy's emitter removes it when it stops.
    engine::GameObject* copy = engine::Instantiate(*effectTemplate, slot->affinityRoot.Get());
    copy->SetActive(true);
    if (auto* particles = copy->GetComponent<engine::ParticleEmitter>()) particles->destroyWhenStopped = true;
    if (!expression.empty()) slot->SetCabanerExpression(expression, false);
    AudioManager::Play(sound);
    // Holds the script for a moment, not for the length of the effect, which may still be playing
    // when done runs.
    co_await engine::WaitForSeconds(kEffectWait);
    done();
}

void NarrativeCanvas::Command_Couple(const std::vector<std::string>& parameters, dialogue::Completion done) {
    if (parameters.size() < 2 || !varsRAM) return done();
    // Variables are resolved before lowering, so a variable that holds "Player" still matches the
    // comparison below.
    const std::string a = textcase::Lower(varsRAM->ReplaceVars(parameters[0]));
    const std::string b = textcase::Lower(varsRAM->ReplaceVars(parameters[1]));
    if (Game* game = App::Game()) {
        // The player may stand on either side; the other name becomes the book's saved partner.
        // For a pair without the player no partner is set.
        if (a == "player") {
            game->PartnerSet(App::Book(), b);
        } else if (b == "player") {
            game->PartnerSet(App::Book(), a);
        }
        game->Save();
    }
    varsRAM->SetStringTrait("couple", a, b);
    if (RuntimeProgress_IsPlaying(done, "couple")) return;
    // The popup takes done over when it shows. If it does not, done has to be called here or the
    // script would stay blocked.
    if (!PopupCouple::Show(sharedParams.bookKey, a, b, done)) done();
}

// Sets the trait as "couple" does, but with no popup and no change to the saved partner, so there
// is nothing to wait for.
void NarrativeCanvas::Command_CoupleNoView(const std::vector<std::string>& parameters,
                                           dialogue::Completion done) {
    if (parameters.size() >= 2 && varsRAM)
        varsRAM->SetStringTrait("couple", textcase::Lower(varsRAM->ReplaceVars(parameters[0])),
                                textcase::Lower(varsRAM->ReplaceVars(parameters[1])));
    done();
}

void NarrativeCanvas::Command_Uncouple(const std::vector<std::string>& parameters,
                                       dialogue::Completion done) {
    if (!parameters.empty() && varsRAM)
        varsRAM->SetStringTrait("couple", textcase::Lower(varsRAM->ReplaceVars(parameters[0])), "NONE");
    done();
}

void NarrativeCanvas::Command_Leave(const std::vector<std::string>& parameters, dialogue::Completion done) {
    if (!parameters.empty() && varsRAM)
        varsRAM->SetStringTrait("couple", textcase::Lower(varsRAM->ReplaceVars(parameters[0])), "OUT");
    done();
}

void NarrativeCanvas::Command_Log(const std::vector<std::string>&) {}
