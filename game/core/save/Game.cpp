// Game: creation, loading with its fall-backs, the default tree and the repairs.
#include "game/core/save/Game.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "engine/templates/ComponentType.h"
#include "game/core/config/InitialValues.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/ports/OnlineAccount.h"
#include "game/core/ports/Port.h"
#include "game/core/settings/Settings.h"

static const engine::ComponentRegistration<Game> registration("Game");
static engine::TestReset reset{[] { Game::CleanInstance(); }};

namespace {

// Null when damaged (also when nested too deep): the caller falls back to the default tree.
Game::Json ParseTree(const std::string& text) {
    return engine::ParseJson<Game::Json>(text, engine::PlayerFileDepth).value_or(nullptr);
}

bool HasMembers(const Game::Json& tree) {
    return tree.is_object() && !tree.empty();
}

}  // namespace

void Game::CleanInstance() {
    OnGemsChange.Clear();
    OnTicketsChange.Clear();
    OnMusicChange.Clear();
    OnFxChange.Clear();
    OnNotificationsChange.Clear();
}

void Game::Awake() {
    LoadAll();
}

void Game::OnDestroy() {
    InitialValues::OnUpdate.Unsubscribe(initialValuesSubscription);
}

bool Game::LoadAll() {
    if (isDataReady) return true;
    dictToUpload.clear();
    isDataReady = LoadSaveGame();
    InitialValues::OnUpdate.Unsubscribe(initialValuesSubscription);
    initialValuesSubscription = InitialValues::OnUpdate.Subscribe([this] { OnInitialValuesUpdate(); });
    return isDataReady;
}

bool Game::LoadSaveGame() {
    std::error_code ignored;
    const bool datExists = std::filesystem::exists(std::filesystem::symlink_status(
        App::GetPersistentPath(SAVEGAME_ENCRYPTED_FILE, LocalFiles::DataFolder), ignored));
    const std::string_view file = datExists ? SAVEGAME_ENCRYPTED_FILE : SAVEGAME_FILE;
    // A file that cannot be read is held by LocalFiles: the game plays on the default tree,
    // which is then never written over it.
    engine::files::FileRead read = LocalFiles::Read(file);
    const bool fromFile = read.status == engine::files::ReadStatus::Read && !read.bytes.empty();
    std::optional<std::string> text = fromFile ? std::optional(std::move(read.bytes))
                                               : App::LoadTextBundled(file, LocalFiles::DataFolder, true);
    if (!text) return false;
    // Either file may hold either form; a plain text is used as it is.
    const std::string& passPhrase = Settings::Current().savePassPhrase;
    if (auto plain = Encrypter::DecryptRijndael(*text, passPhrase); plain && !plain->empty())
        text = std::move(plain);

    Savegame = ParseTree(*text);
    if (!HasMembers(Savegame)) {
        // Keep what could not be read before the default tree replaces it.
        if (fromFile && datExists) LocalFiles::MoveAside(SAVEGAME_ENCRYPTED_FILE, LocalFiles::DataFolder);
        ReloadDefault(false);
    } else if (!fromFile) {
        dirty = true;  // the built-in tree is on no disk yet: the next save point writes it
    }
    CheckSanity(true);
    OnLoaded();
    return true;
}

void Game::ReloadDefault(bool triggerEvents) {
    const auto text = App::LoadTextBundled(SAVEGAME_FILE, LocalFiles::DataFolder, true);
    if (!text) return;
    Savegame = ParseTree(*text);
    if (HasMembers(Savegame)) Save(true, true);
    if (triggerEvents) {
        OnGemsChange.Raise(Gems());
        OnTicketsChange.Raise(Tickets());
    }
}

void Game::CheckSanity(bool save) {
    if (!Savegame.is_object()) return;

    if (auto it = Savegame.find("library"); it != Savegame.end() && it->is_object() && it->contains("")) {
        it->erase("");
        if (save) Save(true, true);
    }

    // Older builds kept wardrobe keys with "."; cloud paths cannot hold one.
    if (auto library = Savegame.find("library"); library != Savegame.end() && library->is_object()) {
        if (auto book = library->find("marivane_1"); book != library->end() && book->is_object()) {
            for (const char* name : {"closet_unlocks", "closet_used"}) {
                auto node = book->find(name);
                if (node == book->end() || !node->is_object()) continue;
                Json renamed = Json::object();
                for (auto& [key, value] : node->items()) {
                    std::string safe = key;
                    std::replace(safe.begin(), safe.end(), '.', '@');
                    renamed[safe] = std::move(value);
                }
                *node = std::move(renamed);
            }
        }
    }

    Savegame.erase("levels");
}

void Game::OnLoaded() {
    const auto testAB = Port<OnlineAccount>::Get().TestAB();
    if (testAB && !testAB->empty()) SetString("test_ab", *testAB, &status(), "/status/test_ab");
}
