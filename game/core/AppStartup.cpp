// App::Startup: builds the core object "Core/CoreInstance" and its services, in the
// one order the game relies on (each service loads its data the moment it is added).
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/core/App.h"
#include "game/core/CoreMain.h"
#include "game/core/CoreNetwork.h"
#include "game/core/content/CoreShader.h"
#include "game/core/content/LibraryData.h"
#include "game/core/localisation/Language.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/episode/NarrativeVars.h"
#include "game/home/Cabaners.h"
#include "game/online/AdsManager.h"
#include "game/online/Analytics.h"
#include "game/online/FacebookManager.h"
#include "game/online/FirebaseManager.h"
#include "game/online/GPGSManager.h"
#include "game/online/LocalNotification.h"
#include "game/online/SignInAppleManager.h"
#include "game/rewards/DailyPrizes.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/Quest.h"
#include "game/rewards/ShopConfig.h"

namespace {

// A service the core template must carry below its root.
template <class T>
T* FindService(engine::GameObject& core, const char* name) {
    // A miss is only logged here; the caller sees the null and decides to give the build up.
    T* service = core.GetComponentInChildren<T>(true);
    if (!service) engine::log::Error(std::string("the core object has no ") + name);
    return service;
}

// A failed build leaves no half-made core object behind: the next runner builds afresh.
bool Abandon(engine::GameObject& core) {
    // The cleared main pointer makes the next Startup build again, because Startup tests it before
    // it trusts its flag.
    engine::Destroy(&core);
    App::_main = nullptr;
    App::_net = nullptr;
    return false;
}

}  // namespace

bool App::Startup() {
    // Without a main component the flag is stale, so it is dropped and the whole build runs. With
    // both in place a second call returns true and touches nothing.
    if (!_main) isInitialized = false;
    if (isInitialized) return true;
    _debugModeEnabled = false;

    const auto source = engine::Resources::Load<engine::Template>("Core/CoreInstance");
    if (!source) {
        engine::log::Error("the core object template \"Core/CoreInstance\" is missing");
        // Nothing has been instantiated yet, so there is no core object to abandon.
        return false;
    }
    engine::GameObject& core = *engine::Instantiate(*source);
    core.SetName("CoreInstance");

    _main = core.GetComponent<CoreMain>();
    _net = core.GetComponent<CoreNetwork>();
    // Both are checked before a single service is added, so a template without them fails before
    // any service has loaded its data.
    if (!_main || !_net) {
        engine::log::Error("the core object needs CoreMain and CoreNetwork on its root");
        return Abandon(core);
    }

    // The nine components from here on are created by code on the root, while the services further
    // down must already be part of the template.
    _game = core.AddComponent<::Game>();
    _narrativeVars = core.AddComponent<NarrativeVars>();
    _dailyPrizes = core.AddComponent<::DailyPrizes>();
    _library = core.AddComponent<LibraryData>();
    _language = core.AddComponent<Language>();
    _cabaners = core.AddComponent<Cabaners>();
    _shopConfig = core.AddComponent<::ShopConfig>();
    _quests = core.AddComponent<Quest>();
    _inbox = core.AddComponent<Inbox>();

    // Each service is found and then started before the next is looked up, and a miss ends the
    // build there. With no FirebaseManager, for example, ads and Facebook have already been
    // started, Analytics has not, and the core object is destroyed.
    if (!(_ads = FindService<AdsManager>(core, "AdsManager"))) return Abandon(core);
    _ads->Initialize();
    if (!(_facebook = FindService<FacebookManager>(core, "FacebookManager"))) return Abandon(core);
    _facebook->Init();
    if (!(_firebase = FindService<FirebaseManager>(core, "FirebaseManager"))) return Abandon(core);
    _firebase->Init();
    // Runs only once Firebase has been found and its Init called.
    Analytics::Init();
    if (!(_gpgs = FindService<GPGSManager>(core, "GPGSManager"))) return Abandon(core);
    _gpgs->Init();
    if (!(_shaders = FindService<CoreShader>(core, "CoreShader"))) return Abandon(core);
    _shaders->Init();
    // Only looked up: unlike the services above, it gets no Init call here.
    if (!(_signinApple = FindService<SignInAppleManager>(core, "SignInAppleManager"))) return Abandon(core);

    NetworkTime::Reset();
    LocalNotification::Init();
    HapticsSupported = false;
    LoadLanguage();
    // Set last, so each early return above leaves it false and a later call tries the build again.
    isInitialized = true;
    return true;
}
