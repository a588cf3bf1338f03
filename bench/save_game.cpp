// The save game with 2,000 keys: Game::Save (compact JSON, Rijndael-256 with a PBKDF2 key,
// atomic replace with its flush to disk) and loading the file back (read, decipher, parse,
// repairs). The tree is shaped like a long-played install: per-book wardrobe records.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/testing/TestEngine.h"
#include "game/core/save/Game.h"

namespace {

constexpr int Books = 10;
constexpr int KeysPerBook = 200;  // Books * KeysPerBook = 2,000 keys

class SaveGameBench {
public:
    SaveGameBench() : engine(MARIVANE_RESOURCE_ROOT) {
        engine::prefs::ResetShared();
        game = engine::GameObject::Create("SaveGame")->AddComponent<Game>();
        for (int b = 0; b < Books; ++b) {
            Game::Json& book = game->GetBookNode("book_" + std::to_string(b));
            for (int k = 0; k < KeysPerBook; ++k) {
                game->SetInt("section" + std::to_string(k % 20) + "@item_" + std::to_string(k), 100 + k,
                             &book["closet_unlocks"]);
            }
        }
        game->Save(true, true);
    }
    ~SaveGameBench() { engine::prefs::ResetShared(); }

    engine::testing::TestEngine engine;
    Game* game = nullptr;
};

void BM_SaveGame_Save(benchmark::State& state) {
    SaveGameBench bench;
    int gems = 0;
    for (auto _ : state) {
        bench.game->SetInt("gems", ++gems, &bench.game->status(), "/status/gems");
        bench.game->Save();
        state.PauseTiming();
        bench.engine.StepFrame();  // lets the finished upload waits go
        state.ResumeTiming();
    }
    state.counters["keys"] = Books * KeysPerBook;
}
BENCHMARK(BM_SaveGame_Save)->Unit(benchmark::kMillisecond);

void BM_SaveGame_Load(benchmark::State& state) {
    SaveGameBench bench;
    for (auto _ : state) {
        bench.game->Savegame = nullptr;
        benchmark::DoNotOptimize(bench.game->LoadSaveGame());
    }
    if (bench.game->GetInt("section1@item_1", &bench.game->GetBookNode("book_3")["closet_unlocks"]) != 101) {
        state.SkipWithError("the tree did not load back");
    }
}
BENCHMARK(BM_SaveGame_Load)->Unit(benchmark::kMillisecond);

}  // namespace
