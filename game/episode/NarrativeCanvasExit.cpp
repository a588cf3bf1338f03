// NarrativeCanvas: the ends of an episode. CR_Exit books a finished episode and goes home;
// the failure exit books nothing, tells the player and goes home.
#include "dialogue/runtime/Runner.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tween.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/ports/HomeScreen.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/online/Analytics.h"
#include "game/rewards/Quest.h"

namespace {

// Closes an episode along one of two paths. The normal one books progress, saves, slides the
// panels away and returns through the home port, or opens the home scene directly in QA mode. The
// failure path first stops the runner and every routine of the canvas, then starts a routine that
// shows a message and opens the home scene. Both work on the canvas's shared parameters and
// panels, and in the normal path the booking has to come before the save.
constexpr std::string_view kHomeScene = "2_MyLibrary";

// Disabled before a tween starts, so that a clip driving the same position cannot write over the
// tween's values.
void StopAnimationPlayers(engine::GameObject& object) {
    if (auto* animation = object.GetComponent<engine::Animation>()) animation->SetEnabled(false);
    if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void Slide(const engine::Ref<NarrativeDialogGroup>& group, float x, float seconds) {
    if (group)
        engine::tween::MoveAnchoredX(group->Owner(), x, seconds).SetEase(engine::tween::Ease::InOutQuart);
}

}  // namespace

// Booking precedes the save so that the saved game holds the new progress. QA mode still saves but
// skips the booking, the wait and the seen count.
engine::Routine NarrativeCanvas::CR_Exit() {
    if (!sharedParams.qaMode) BookEpisodeProgress();
    if (Game* game = App::Game()) game->Save(false, true);
    if (varsRAM) varsRAM->SaveLevelVars();
    SlideOut();
    if (sharedParams.qaMode) {
        ScreenLoader::Open(std::string(kHomeScene), true);
        co_return;
    }
    // Shorter than the longest slide of 1.0 s, so the return starts while panels are still moving.
    // The game is fetched again afterwards.
    co_await engine::WaitForSeconds(0.5);
    if (App::Game() && App::Game()->FTUE_Landmark() == 16) {
        Analytics::Send_FTUE(FTUE_Steps::STEP_017_EPISODE_COMPLETED);
    }
    auto& prefs = engine::prefs::Shared();
    // Replays count here too, since this stands outside the booking; the first episode stores 0 +
    // 1 = 1.
    prefs.SetInt("TAVO2_Seen_Episodes_Count", prefs.GetInt("TAVO2_Seen_Episodes_Count", 0) + 1);
    Port<HomeScreen>::Get().ReturnFromEpisode(sharedParams.bookID);
}

void NarrativeCanvas::BookEpisodeProgress() {
    Game* game = App::Game();
    LibraryData* library = App::Library();
    if (!game || !library) return;
    const LibraryData::BookRef currentBook = library->GetBook();
    const int current = currentBook ? currentBook->currentEpisode : 0;
    const auto status = Quest::GetCurrentStatus(Quest::Group::global, Quest::Category::episodes);
    // A missing status counts as -999, so an episode number of 0 or more passes. This check runs
    // before the replay test and so covers replays as well.
    if (current > (status ? status->value : -999)) Quest::CheckEpisodesQuest();
    // Replaying an episode finished before books none of this.
    if (current != 0 && current != game->PlayingEpisode()) return;
    Analytics::Send_EpisodeCompleted();
    game->PlayingEpisodeBookIncrease();
    const LibraryData::BookRef book = library->GetBookByID(sharedParams.bookID);
    // The number was read before the increase, so it is the finished episode that is compared: 12
    // of 12 ends the season.
    if (book && current == book->episodesTotal) {
        const std::string partner = game->Partner(sharedParams.bookKey);
        if (!partner.empty()) Analytics::Send_SeasonCompleted(partner);
    }
}

void NarrativeCanvas::SlideOut() {
    using engine::tween::Ease;
    for (const auto& panel : {groupSRText, groupNarrator}) {
        if (panel) panel->ShowGroup(false);
    }
    if (separatorUI) {
        StopAnimationPlayers(*separatorUI);
        engine::tween::MoveAnchoredY(*separatorUI, -1000, 0.7f).SetEase(Ease::InOutQuart);
    }
    for (const auto& panel : groupCabaners) {
        if (panel) panel->ShowTalk(false);
    }
    if (groupPlayer) groupPlayer->ShowTalk(false);
    // Only the first two panels slide; further ones are just hidden above.
    if (!groupCabaners.empty()) Slide(groupCabaners[0], 1000, 0.6f);
    if (groupCabaners.size() > 1) Slide(groupCabaners[1], 1000, 0.8f);
    Slide(groupPlayer, -1000, 1.0f);
    if (topCabanersBar) {
        StopAnimationPlayers(*topCabanersBar);
        engine::tween::MoveAnchoredY(*topCabanersBar, 1000, 0.8f).SetEase(Ease::InOutQuart);
    }
}

void NarrativeCanvas::OnRuntimeError(const std::string& message) {
    FailEpisode("the script stopped: " + message);
}

void NarrativeCanvas::FailEpisode(const std::string& why) {
    engine::log::Warning("the episode cannot be played: " + why);
    // Later errors are logged but cannot start a second exit.
    if (failing) return;
    failing = true;
    ResetRunner();
    // Must come before the start of the exit routine, which it would otherwise stop too.
    StopAllRoutines();
    StartRoutine(CR_FailExit());
}

engine::Routine NarrativeCanvas::CR_FailExit() {
    ScreenLoader::FadeOut();       // the message must not sit behind the curtain
    co_await engine::NextFrame();  // the scene's popup layer is made on its first frame
    // Captures nothing, so it can run after the canvas is gone. It is called directly when no
    // popup can be shown.
    auto goHome = [] { ScreenLoader::Open(std::string(kHomeScene), false); };
    if (!PopupInfo::Show("error", "process_error", goHome)) goHome();
}
