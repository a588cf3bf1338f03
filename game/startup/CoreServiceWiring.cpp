// The core object's services, added and started in the one order the game relies on (each
// service loads its data the moment it is added).
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/CoreShader.h"
#include "game/core/content/LibraryData.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/localisation/Language.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"
#include "game/episode/NarrativeVars.h"
#include "game/online/AdsManager.h"
#include "game/online/Analytics.h"
#include "game/online/AttributionStarter.h"
#include "game/online/FacebookManager.h"
#include "game/online/FirebaseManager.h"
#include "game/online/GPGSManager.h"
#include "game/online/LocalNotification.h"
#include "game/online/SignInAppleManager.h"
#include "game/rewards/DailyPrizes.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/Quest.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/startup/Wiring.h"
#include "kits/Kits.h"

namespace {

// A service the core template must carry below its root.
template <class T>
T* FindService(engine::GameObject& core, const char* name) {
    T* service = core.GetComponentInChildren<T>(true);
    if (!service) engine::log::Error(std::string("the core object has no ") + name);
    return service;
}

}  // namespace

bool CoreServiceWiring::Build(engine::GameObject& core) {
    LocalFiles::RemoveLeftoverTemporaries();  // before any player file is read or written
    App::_game = core.AddComponent<::Game>();
    App::_narrativeVars = core.AddComponent<NarrativeVars>();
    App::_dailyPrizes = core.AddComponent<::DailyPrizes>();
    App::_library = core.AddComponent<LibraryData>();
    App::_language = core.AddComponent<Language>();
    App::_cabaners = core.AddComponent<Cabaners>();
    App::_shopConfig = core.AddComponent<::ShopConfig>();
    App::_quests = core.AddComponent<Quest>();
    App::_inbox = core.AddComponent<Inbox>();

    if (!(App::_ads = FindService<AdsManager>(core, "AdsManager"))) return false;
    App::_ads->Initialize();
    // The attribution kit's key, for its start at the first sign-in; without a starter the
    // game runs without attribution.
    if (auto* attribution = core.GetComponentInChildren<AttributionStarter>(true))
        attribution->devKey = Settings::Current().attributionDevKey;
    if (!(App::_facebook = FindService<FacebookManager>(core, "FacebookManager"))) return false;
    App::_facebook->Init();
    // The makers' deployment of the database: each user owns their node and may read and
    // empty their server inbox, which only the makers' tools fill.
    kits::Current().GetBackend().GetDatabase().SetRules(
        {{"$uid", kits::Access::Read | kits::Access::Write | kits::Access::Remove},
         {"inbox/$uid", kits::Access::Read | kits::Access::Remove}});
    if (!(App::_firebase = FindService<FirebaseManager>(core, "FirebaseManager"))) return false;
    App::_firebase->Init();
    Analytics::Init();
    if (!(App::_gpgs = FindService<GPGSManager>(core, "GPGSManager"))) return false;
    App::_gpgs->Init();
    if (!(App::_shaders = FindService<CoreShader>(core, "CoreShader"))) return false;
    App::_shaders->Init();
    if (!(App::_signinApple = FindService<SignInAppleManager>(core, "SignInAppleManager"))) return false;
    NetworkTime::Reset();
    LocalNotification::Init();
    // Every orderly quit stores what is unsaved before the engine stops.
    engine::Engine::SetQuitHook([] {
        App::SaveOnQuit();
        if (NarrativeVars* vars = App::GetNarrativeVars()) vars->SaveIfUnsaved();
    });
    return true;
}
