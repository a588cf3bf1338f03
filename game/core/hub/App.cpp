/*
 * Answers the hub's fields through short accessors and keeps the small rules around the active
 * runner, the current book, the accepted terms and the audio controller. The service accessors
 * read weak handles, so callers must expect null. Runner creation enters through SetRunner, which
 * runs the start-up before it stores the runner.
 */
#include "game/core/hub/App.h"

#include "engine/core/TestReset.h"
#include "engine/device/Network.h"
#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/log/Verify.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/time/Time.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/CoreShader.h"
#include "game/core/content/LibraryData.h"
#include "game/core/launch/CoreMain.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/localisation/Language.h"
#include "game/core/save/Game.h"

// Puts each static field of the hub back to its initial value. A field added to the hub needs a
// line here too, or its value carries over past a reset.
static engine::TestReset resetHub{[] {
    App::book = "marivane_1";
    App::isInitialized = false;
    App::activeRunner = nullptr;
    App::_main = nullptr;
    App::_net = nullptr;
    App::_game = nullptr;
    App::_dailyPrizes = nullptr;
    App::_narrativeVars = nullptr;
    App::_language = nullptr;
    App::_cabaners = nullptr;
    App::_shopConfig = nullptr;
    App::_quests = nullptr;
    App::_inbox = nullptr;
    App::_library = nullptr;
    App::_firebase = nullptr;
    App::_facebook = nullptr;
    App::_ads = nullptr;
    App::_gpgs = nullptr;
    App::_signinApple = nullptr;
    App::_shaders = nullptr;
    App::audioLoaded = false;
    App::HapticsSupported = false;
    App::hapticEnabledCache = false;
    App::_debugModeEnabled = false;
    App::termsAccepted = false;
}};

::Game* App::Game() {
    return _game.Get();
}
::Game* App::GetGame() {
    return _game.Get();
}
Cabaners* App::GetCabaners() {
    return _cabaners.Get();
}
::Runner* App::GetRunner() {
    return activeRunner.Get();
}
LibraryData* App::Library() {
    return _library.Get();
}
CoreShader* App::GetShaders() {
    return _shaders.Get();
}
const std::string& App::Book() {
    return book;
}
void App::SetBook(std::string key) {
    book = std::move(key);
}

// During Startup the previous runner, if any, is still the active one. The result of Startup is
// not looked at, so the runner becomes active even when the hub stays uninitialised.
void App::SetRunner(::Runner* runner) {
    Startup();
    activeRunner = runner;
}

void App::ReportWrongRunnerType(const std::type_info& asked) {
    // The null test is needed because typeid on a dereferenced null pointer throws. For a live
    // runner it names the actual derived class, and the log line is written before the check below
    // can abort.
    const ::Runner* active = GetRunner();
    engine::log::ErrorOnce(std::string("App::Runner: asked for ") + asked.name() +
                           ", but the active runner is " + (active ? typeid(*active).name() : "none"));
    VERIFY_NOT_REACHED();
}

// Also -1 while there is no library service, so the answer alone does not prove that the book key
// is wrong.
int App::BookIntId() {
    const LibraryData* library = Library();
    const LibraryData::BookRef record = library ? library->GetBook(book) : nullptr;
    return record ? record->GetID() : -1;
}

bool App::hasInternet() {
    return engine::device::IsNetworkReachable();
}

bool App::LegalTermsAccepted() {
    // Only a true answer is cached. While it is false, each call reads the preference again, so an
    // acceptance stored later is seen at the next call.
    if (!termsAccepted) termsAccepted = engine::prefs::Shared().GetInt("TC_ACCEPTED", 0) > 0;
    return termsAccepted;
}

void App::LoadAudio() {
    if (audioLoaded) return;
    const auto controller = engine::Resources::Load<engine::Template>("AudioController");
    if (!controller) {
        engine::log::Error("the audio controller template \"AudioController\" is missing");
        return;
    }
    engine::Instantiate(*controller);
    // Set only after the controller exists, so a missing template is tried, and logged, again at
    // the next call.
    audioLoaded = true;
}

float App::getTime() {
    return static_cast<float>(engine::Time::TimeSinceLevelLoad());
}
