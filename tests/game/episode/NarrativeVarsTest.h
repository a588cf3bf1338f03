#pragma once
// The story-variable store's fixture: a NarrativeVars on an object of its own (no core
// object), with the data folder's "Data" and the save-file cipher at hand.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "game/core/files/Encrypter.h"
#include "game/core/settings/Settings.h"
#include "game/episode/NarrativeVars.h"

class NarrativeVarsTest : public GameTest {
protected:
    static constexpr const char* EmptyStore = R"({"gameVersion":"gameVersionTBD","seasons":{},"globals":{}})";

    static std::filesystem::path DataFile(const std::string& name) {
        return engine::folders::PersistentData() / "Data" / name;
    }
    static void WriteData(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(DataFile(name).parent_path());
        std::ofstream(DataFile(name), std::ios::binary) << bytes;
    }
    static std::optional<std::string> ReadData(const std::string& name) {
        return engine::files::ReadWholeFile(DataFile(name));
    }
    static std::string Enciphered(const std::string& plain) {
        return "\xEF\xBB\xBF" + Encrypter::EncryptRijndael(plain, Settings::Current().savePassPhrase).value();
    }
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
