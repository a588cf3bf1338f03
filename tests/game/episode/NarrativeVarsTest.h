#pragma once
// The story-variable store's fixture: a NarrativeVars on an object of its own (no core
// object), with the save game's helpers for the "Data" folder and the cipher form, which
// the store shares.
#include <optional>
#include <string>

#include "core/save/SaveGameTest.h"
#include "engine/core/GameObject.h"
#include "game/episode/NarrativeVars.h"

class NarrativeVarsTest : public SaveGameTest {
protected:
    static constexpr const char* EmptyStore = R"({"gameVersion":"gameVersionTBD","seasons":{},"globals":{}})";

    // The plain text of an enciphered file as the game writes it; none when it is not one.
    static std::optional<std::string> Deciphered(const std::string& name) {
        const std::string text = ReadData(name).value_or("");
        if (!text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
        return Encrypter::DecryptRijndael(text.substr(3), Settings::Current().savePassPhrase);
    }

    // A store that loads in its Awake, as start-up adds it.
    NarrativeVars& CreateStore() {
        return *engine::GameObject::Create("Vars")->AddComponent<NarrativeVars>();
    }
};
