#include "game/episode/NarrativeVarsRAM.h"

#include <cstdio>

#include "engine/templates/ComponentType.h"
#include "game/core/App.h"
#include "game/core/TextCase.h"
#include "game/core/content/LibraryData.h"
#include "game/core/save/Game.h"
#include "game/online/Analytics.h"

static const engine::ComponentRegistration<NarrativeVarsRAM> registration("NarrativeVarsRAM");

void NarrativeVarsRAM::Describe(engine::ComponentType<NarrativeVarsRAM>&) {}

const dialogue::Value* NarrativeVarsRAM::Find(const std::string& lowerName) const {
    if (auto it = variables.find(lowerName); it != variables.end()) return &it->second;
    if (auto it = history.find(lowerName); it != history.end()) return &it->second;
    return nullptr;
}

void NarrativeVarsRAM::SetValue(const std::string& name, const dialogue::Value& value) {
    variables[textcase::Lower(name)] = value;
}

dialogue::Value NarrativeVarsRAM::GetValue(const std::string& name) {
    const std::string lower = textcase::Lower(name);
    if (const dialogue::Value* found = Find(lower)) return *found;
    Analytics::Send_NarrativeWarning(GetEpisodeCode(), lower);
    return false;
}

dialogue::Value NarrativeVarsRAM::GetValueNoLog(const std::string& name) const {
    const dialogue::Value* found = Find(textcase::Lower(name));
    return found ? *found : dialogue::Value(false);
}

bool NarrativeVarsRAM::TryGetValue(const std::string& name, dialogue::Value& out) {
    const dialogue::Value* found = Find(textcase::Lower(name));
    if (found) out = *found;
    return found != nullptr;
}

bool NarrativeVarsRAM::ExistValue(const std::string& name) const {
    return Find(textcase::Lower(name)) != nullptr;
}

std::vector<std::pair<std::string, dialogue::Value>> NarrativeVarsRAM::Enumerate() const {
    return {variables.begin(), variables.end()};
}

void NarrativeVarsRAM::Reset() {
    variables.clear();
    history.clear();
}

std::string NarrativeVarsRAM::GetEpisodeCode() const {
    char code[32];
    std::snprintf(code, sizeof code, "$s%02d%03d", cParams.bookID, cParams.episodeID);
    return code;
}

std::string NarrativeVarsRAM::ReplaceVars(const std::string& text) const {
    if (!text.starts_with('$')) return text;
    const std::string lower = textcase::Lower(text);
    const dialogue::Value* found = Find(lower);
    return found ? found->AsText() : lower;
}

void NarrativeVarsRAM::LoadStoredVars(const NarrativeCanvas::NarrativeCanvasParams& params, bool useCache) {
    if (LibraryData* library = App::Library())
        library->GetBookInfo(params.bookKey, useCache);  // registers the cast
    cParams = params;
    Reset();
    const std::string playerName = App::Game() ? App::Game()->PlayerNameGet(params.bookKey) : "";
    const std::string firstName = playerName.empty() ? "Gloria" : playerName;
    SetValue("$season", params.bookID);
    SetValue("$book", params.bookID);
    SetValue("$volume", params.volumeID);
    SetValue("$episode", params.episodeID);
    SetValue("$playername", playerName);
    SetValue("$hashtag", "#");
    SetValue("$firstname", firstName);
    SetValue("$lastname", firstName);
    SetValue("$mx", "Ms.");
}

void NarrativeVarsRAM::SaveLevelVars() {}
