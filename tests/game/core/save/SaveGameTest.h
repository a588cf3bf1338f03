#pragma once
// The save game's fixture: a Game on an object of its own (no core object, so nothing
// else loads), the data folder's "Data" at hand, fresh preferences, and the backend
// stand-in polled every frame, with a way to have it running with a signed-in player.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "GameTest.h"
#include "engine/Engine.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "game/core/files/Encrypter.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/online/FirebaseManager.h"
#include "support/FreshPreferences.h"

class SaveGameTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    using Json = Game::Json;

    SaveGameTest() {
        engine::Engine::ServicesStep().Subscribe([] { kits::Poll(); });
    }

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
    // The tree in "Data/savegame.dat", or null when the file is not in the cipher form.
    static Json SavedTree() {
        std::string text = ReadData("savegame.dat").value_or("");
        if (!text.starts_with("\xEF\xBB\xBF")) return nullptr;
        const auto plain = Encrypter::DecryptRijndael(text.substr(3), Settings::Current().savePassPhrase);
        return plain ? Json::parse(*plain, nullptr, false) : Json(nullptr);
    }

    Game& CreateGame() {
        engine::GameObject* holder = engine::GameObject::Create("SaveGame");
        return *holder->AddComponent<Game>();  // loads in its Awake
    }

    // The backend as running, with an anonymous player signed in; the player's id.
    std::string RunBackendWithPlayer() {
        auto* firebase = engine::GameObject::Create("Backend")->AddComponent<FirebaseManager>();
        firebase->Init();
        firebase->app = &Kits().GetBackend();
        firebase->auth = &firebase->app->GetAuth();
        firebase->dependenciesOK = true;
        firebase->requestQueue.emplace();
        std::string player;
        Kits().GetBackend().GetAuth().SignInAnonymously(
            [&](const kits::AuthResult& r) { player = r.userId; });
        for (int i = 0; i < 10 && player.empty(); ++i) engine.StepFrame();
        firebase->settledUser = player;  // as after the start-up comparison of the progress
        return player;
    }
    // A node of the cloud database as the signed-in player reads it.
    Json CloudNode(const std::string& path) {
        Json node;
        bool answered = false;
        Kits().GetBackend().GetDatabase().Get(path, [&](const kits::ReadResult& r) {
            node = r.value;
            answered = true;
        });
        for (int i = 0; i < 10 && !answered; ++i) engine.StepFrame();
        return node;
    }
};
