#pragma once
// The game fixture with a resource root of the test's own, which the test fills with
// catalogue, data-file, cover and template files (or, asked for, the built-in resources),
// and a hand-built core object holding the save game, the catalogue and the cast registry
// (nothing else of start-up runs).
//   Write("Books/myLibrary.json", R"({"info": {}, "groups": {}})");
//   Publish();  // the lookup sees files written since the last Publish
//   EXPECT_TRUE(Library().Init());
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

namespace gametest {

class CatalogueTest : public GameTest {
protected:
    enum class Resources { OwnRoot, BuiltIn };

    explicit CatalogueTest(Resources resources = Resources::OwnRoot) {
        engine::prefs::ResetShared();
        if (resources == Resources::OwnRoot) {
            std::filesystem::create_directories(root);
            Publish();
        }
        engine::GameObject* core = engine::GameObject::Create("CoreInstance");
        App::_game = core->AddComponent<::Game>();
        App::_library = core->AddComponent<LibraryData>();
        App::_cabaners = core->AddComponent<Cabaners>();
    }
    ~CatalogueTest() override { engine::prefs::ResetShared(); }

    void Write(std::string_view file, std::string_view text) {
        const auto path = root / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A book's data file, published.
    void WriteBookData(const std::string& key, std::string_view json) {
        Write("Books/BooksData/" + key + "/" + key + ".json", json);
        Publish();
    }
    void Publish() { engine::Resources::SetRoot(root); }

    // The catalogue file, published and loaded.
    void LoadCatalogue(std::string_view json) {
        Write("Books/myLibrary.json", json);
        Publish();
        ASSERT_TRUE(Library().Init()) << json;
    }

    // A catalogue of two bare books, marivane_1 and marivane_2.
    void LoadTwoBooks() {
        LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {"marivane_1": {}, "marivane_2": {}}}}})");
    }

    LibraryData& Library() { return *App::Library(); }
    ::Game& Save() { return *App::Game(); }
    Cabaners& Cast() { return *App::GetCabaners(); }

    const std::filesystem::path root = engine.Folder() / "resources";
};

}  // namespace gametest
