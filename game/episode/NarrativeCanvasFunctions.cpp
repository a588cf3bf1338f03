// NarrativeCanvas: the script functions of traits and affinity, the hashtag and name
// formatters and the comparisons that pick an index (a fixed index when an argument is
// not a number).
#include <algorithm>
#include <charconv>
#include <optional>

#include "dialogue/runtime/Runner.h"
#include "game/core/helpers/TextCase.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarsRAM.h"

namespace {

using Arguments = std::vector<dialogue::Value>;

// All arguments as numbers; none when one is unreadable.
std::optional<std::vector<float>> Numbers(const Arguments& arguments) {
    // All or nothing: the result has one number per argument in the same order, so callers may
    // index it up to the count they registered with.
    std::vector<float> numbers;
    for (const dialogue::Value& argument : arguments) {
        const std::optional<float> number = argument.AsNumber();
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

// None when the member is unknown, the trait is missing or it is not a number. The fraction is cut
// off, so 3.9 and 3.2 both become 3 and compare as equal.
std::optional<int> Affinity(const NarrativeVarCabaner* cabaner) {
    const std::optional<dialogue::Value> trait = cabaner ? cabaner->GetTrait("affinity") : std::nullopt;
    const std::optional<float> number = trait ? trait->AsNumber() : std::nullopt;
    if (!number) return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace

void NarrativeCanvas::RegisterCommands_Traits() {
    dialogue::Runner* runner = GetScriptRunner();
    runner->AddCommandHandler("affinity",
                              [this](const std::vector<std::string>& p, dialogue::Completion done) {
                                  Command_Affinity(p, std::move(done));
                              });
    runner->AddCommandHandler("exploji",
                              [this](const std::vector<std::string>& p, dialogue::Completion done) {
                                  Command_Explojis(p, std::move(done));
                              });
    using Function = dialogue::Value (NarrativeCanvas::*)(const Arguments&);
    // Binds a member function to this canvas, because the trait functions read its varsRAM.
    const auto add = [this, runner](const char* name, int count, Function function) {
        runner->AddFunction(name, count,
                            [this, function](const Arguments& a) { return (this->*function)(a); });
    };
    add("trait", 2, &NarrativeCanvas::Function_Trait);
    add("traitAffinity", 1, &NarrativeCanvas::Function_TraitAffinity);
    add("minAffinity", 2, &NarrativeCanvas::Function_MinAffinity);
    add("maxAffinity", 2, &NarrativeCanvas::Function_MaxAffinity);
    // This one takes a list of varying length and checks for an empty one itself. The functions
    // with a fixed count index their arguments unchecked and rely on the count given here.
    add("affinityEX", -1, &NarrativeCanvas::Function_AffinityEX);
}

void NarrativeCanvas::RegisterCommands_Misc() {
    dialogue::Runner* runner = GetScriptRunner();
    // These six are passed without the canvas: they work on their arguments alone.
    runner->AddFunction("hashtag", 1, &NarrativeCanvas::Function_HashTag);
    runner->AddFunction("name", 1, &NarrativeCanvas::Function_Name);
    runner->AddFunction("max3", 3, &NarrativeCanvas::Function_Max3);
    runner->AddFunction("max2", 2, &NarrativeCanvas::Function_Max2);
    runner->AddFunction("min3", 3, &NarrativeCanvas::Function_Min3);
    runner->AddFunction("min2", 2, &NarrativeCanvas::Function_Min2);
    runner->AddCommandHandler("log", [this](const std::vector<std::string>& p) { Command_Log(p); });
    AddBlockingCommand("objectName", &NarrativeCanvas::Command_ObjectName);
    runner->AddCommandHandler("itemShop", [this](const std::vector<std::string>& p) { Command_ItemShop(p); });
}

// The text is tried as a name first and only then with its story variables replaced, so a script
// may pass either. Null when neither form names a member or there are no variables yet.
NarrativeVarCabaner* NarrativeCanvas::TraitCabaner(const dialogue::Value& member) {
    if (!varsRAM) return nullptr;
    const std::string name = member.AsText();
    if (NarrativeVarCabaner* cabaner = varsRAM->GetCabaner(name)) return cabaner;
    return varsRAM->GetCabaner(varsRAM->ReplaceVars(name));
}

dialogue::Value NarrativeCanvas::Function_Trait(const Arguments& arguments) {
    const NarrativeVarCabaner* cabaner = TraitCabaner(arguments[1]);
    const std::optional<dialogue::Value> trait =
        cabaner ? cabaner->GetTrait(arguments[0].AsText()) : std::nullopt;
    // An unknown member or a missing trait yields an empty value, not an error.
    return trait.value_or(dialogue::Value());
}

dialogue::Value NarrativeCanvas::Function_TraitAffinity(const Arguments& arguments) {
    // Puts the trait name in front so that the member lands at index 1, where Function_Trait looks
    // for it.
    return Function_Trait({"affinity", arguments[0]});
}

dialogue::Value NarrativeCanvas::Function_MinAffinity(const Arguments& arguments) {
    const std::optional<int> a = Affinity(TraitCabaner(arguments[0]));
    const std::optional<int> b = Affinity(TraitCabaner(arguments[1]));
    if (!a || !b) return {};
    // Returns the argument's text as the script wrote it, not the resolved name. A tie picks the
    // first argument, while Function_MaxAffinity picks the second.
    return arguments[*b < *a ? 1 : 0].AsText();
}

dialogue::Value NarrativeCanvas::Function_MaxAffinity(const Arguments& arguments) {
    const std::optional<int> a = Affinity(TraitCabaner(arguments[0]));
    const std::optional<int> b = Affinity(TraitCabaner(arguments[1]));
    if (!a || !b) return {};
    return arguments[*a > *b ? 0 : 1].AsText();
}

// Picks a member by affinity rank: the first argument is the rank, the rest are names, and names
// after "not" are taken out again. Rank 1 is the highest affinity and -1 the lowest. The rank must
// be a whole number with nothing after it; "2x" gives an empty value.
dialogue::Value NarrativeCanvas::Function_AffinityEX(const Arguments& arguments) {
    if (arguments.empty() || !varsRAM) return {};
    const std::string rankText = arguments[0].AsText();
    int rank = 0;
    const auto [end, error] = std::from_chars(rankText.data(), rankText.data() + rankText.size(), rank);
    if (error != std::errc() || end != rankText.data() + rankText.size()) return {};

    std::vector<NarrativeVarCabaner*> ranked;
    bool removing = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string name = arguments[i].AsText();
        if (textcase::EqualIgnoringCase(name, "not")) {
            removing = true;
            continue;
        }
        // Names are looked up as they are, without the variable replacement of TraitCabaner;
        // unknown ones are skipped.
        NarrativeVarCabaner* cabaner = varsRAM->GetCabaner(name);
        if (!cabaner) continue;
        // An exclusion works only on names already listed, since "not" stays in force to the end.
        // It removes one entry, so a name listed twice remains once.
        if (!removing) {
            ranked.push_back(cabaner);
        } else if (const auto found = std::find(ranked.begin(), ranked.end(), cabaner);
                   found != ranked.end()) {
            ranked.erase(found);
        }
    }
    if (ranked.empty()) return {};
    // Highest first; members with equal affinity keep the order of the arguments.
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const NarrativeVarCabaner* a, const NarrativeVarCabaner* b) { return a->affinity > b->affinity; });
    const int count = static_cast<int>(ranked.size());
    // With three members, rank 2 gives index 1, rank -1 gives 3 - 1 = 2 and rank 9 is held at 2.
    // Rank 0 becomes -1 and is held at 0, the same as rank 1. The list is not empty here, so the
    // upper bound is at least 0.
    const int index = std::clamp(rank >= 0 ? rank - 1 : count + rank, 0, count - 1);
    const NarrativeVarCabaner* chosen = ranked[static_cast<std::size_t>(index)];
    return chosen->definition ? dialogue::Value(chosen->definition->name) : dialogue::Value();
}

dialogue::Value NarrativeCanvas::Function_HashTag(const Arguments& arguments) {
    return "<color=#6767ff>#" + arguments[0].AsText() + "</color>";
}

// Only a space starts a new word: "ANNA maria" becomes "Anna Maria", but "mary-ann" becomes
// "Mary-ann".
dialogue::Value NarrativeCanvas::Function_Name(const Arguments& arguments) {
    std::string text = arguments[0].AsText();
    bool wordStart = true;
    for (char& c : text) {
        c = wordStart ? textcase::UpperChar(c) : textcase::LowerChar(c);
        wordStart = c == ' ';
    }
    return text;
}

// The index of the largest number, the later one on a tie: 5, 5, 1 gives 1 and 5, 1, 5 gives 2. An
// unreadable argument gives 2.
dialogue::Value NarrativeCanvas::Function_Max3(const Arguments& arguments) {
    const auto n = Numbers(arguments);
    if (!n) return 2;
    const float a = (*n)[0], b = (*n)[1], c = (*n)[2];
    if (a > b && a > c) return 0;
    if (a <= b && b > c) return 1;
    return 2;
}

dialogue::Value NarrativeCanvas::Function_Max2(const Arguments& arguments) {
    const auto n = Numbers(arguments);
    if (!n) return 1;
    // A tie gives 1, as does an unreadable argument.
    return (*n)[0] > (*n)[1] ? 0 : 1;
}

// The index of the smallest number, again the later one on a tie: 1, 1, 5 gives 1. An unreadable
// argument gives 0, though, not the last index.
dialogue::Value NarrativeCanvas::Function_Min3(const Arguments& arguments) {
    const auto n = Numbers(arguments);
    if (!n) return 0;
    const float a = (*n)[0], b = (*n)[1], c = (*n)[2];
    if (a < b && a < c) return 0;
    if (a >= b && b < c) return 1;
    return 2;
}

dialogue::Value NarrativeCanvas::Function_Min2(const Arguments& arguments) {
    const auto n = Numbers(arguments);
    if (!n) return 0;
    // Unlike Function_Min3, a tie goes to the first argument: 4, 4 gives 0.
    return (*n)[0] > (*n)[1] ? 1 : 0;
}
