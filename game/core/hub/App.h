#pragma once
// App: the static hub through which the game reaches its long-lived services.
// There is no entry point of the game's own: every scene holds one Runner, and the
// runner's creation calls App::SetRunner, whose start-up builds the core object
// "Core/CoreInstance" once (again only after it was lost). The core object survives
// scene changes and carries every service; the hub's fields point at them and are
// the interface (read them directly or through the accessors, which each layer defines
// beside the services it owns). Fields are weak handles, so a torn-down engine reads as
// "no core object". The services themselves are added by the composition root.
// The hub also owns the global loading overlay, the current book key and a few
// process-wide flags. All of it is main-thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/files/AtomicFile.h"
#include "game/core/launch/Runner.h"
#include "game/core/widgets/AspectRatio.h"

class CoreMain;
class CoreNetwork;
class Game;
class DailyPrizes;
class NarrativeVars;
class Language;
class Cabaners;
class ShopConfig;
class Quest;
class Inbox;
class LibraryData;
class FirebaseManager;
class FacebookManager;
class AdsManager;
class GPGSManager;
class SignInAppleManager;
class CoreShader;
namespace engine {
class Template;
}

class App {
public:
    App() = delete;

    static inline std::string book = "marivane_1";  // key of the current book in the catalogue
    static inline bool isInitialized = false;       // start-up completed while this core object lives
    static inline engine::Ref<::Runner> activeRunner;

    static inline engine::Ref<CoreMain> _main;  // none: no core object
    static inline engine::Ref<CoreNetwork> _net;
    static inline engine::Ref<::Game> _game;
    static inline engine::Ref<::DailyPrizes> _dailyPrizes;
    static inline engine::Ref<NarrativeVars> _narrativeVars;
    static inline engine::Ref<Language> _language;
    static inline engine::Ref<Cabaners> _cabaners;
    static inline engine::Ref<::ShopConfig> _shopConfig;
    static inline engine::Ref<Quest> _quests;
    static inline engine::Ref<Inbox> _inbox;
    static inline engine::Ref<LibraryData> _library;
    static inline engine::Ref<FirebaseManager> _firebase;
    static inline engine::Ref<FacebookManager> _facebook;
    static inline engine::Ref<AdsManager> _ads;
    static inline engine::Ref<GPGSManager> _gpgs;
    static inline engine::Ref<SignInAppleManager> _signinApple;
    static inline engine::Ref<CoreShader> _shaders;

    static inline bool audioLoaded = false;         // the audio controller has been created
    static inline bool HapticsSupported = false;    // start-up clears it: haptics stay off
    static inline bool hapticEnabledCache = false;  // last value read or written of the haptics switch
    static inline bool _debugModeEnabled = false;   // shows the debug buttons and panels
    static inline bool termsAccepted = false;       // cache of LegalTermsAccepted

    // Each simply answers its field.
    static ::Game* Game();
    static ::Game* GetGame();
    static ::DailyPrizes* DailyPrizes();
    static NarrativeVars* GetNarrativeVars();
    static Quest* GetQuests();
    static Inbox* GetInbox();
    static Cabaners* GetCabaners();
    static ::ShopConfig* ShopConfig();
    static ::Runner* GetRunner();
    static AdsManager* Ads();
    static GPGSManager* GPGS();
    static SignInAppleManager* SignInApple();
    static LibraryData* Library();
    static FacebookManager* Facebook();
    static CoreShader* GetShaders();
    static const std::string& Book();
    static void SetBook(std::string key);

    // Start-up, then `runner` becomes the active runner. Called only by Runner's creation step.
    static void SetRunner(::Runner* runner);
    // Builds the core object and its services once; true when the hub is initialised.
    // A failing step stops there and leaves the hub uninitialised, so the next runner tries again.
    static bool Startup();

    // The active runner as a controller type; none when no runner is active. Asking for
    // the wrong type is a programming error: it aborts in debug builds and answers none,
    // with a log line, otherwise.
    template <class T>
    static T* Runner();

    static int BookIntId();  // the current book's id in the catalogue; -1 when it is not there
    // Episodes grouped in days of 20: level 45 is level 5 of day 3 (levels from 1).
    static int GetDayFromGameLevel(int level);       // (level - 1) / 20 + 1
    static int GetDayLevelFromGameLevel(int level);  // (level - 1) mod 20 + 1
    static bool hasInternet();
    static bool LegalTermsAccepted();  // a true answer is kept for the rest of the run
    static void LoadAudio();           // creates the audio controller once
    static float getTime();            // seconds since the current scene was loaded

    // The loading overlay: shown at once; hidden after a short real-time closing delay
    // (0.11 s, or 0.04 s when fast) that a later ShowLoading(true) does not cancel.
    static void ShowLoading(bool show);
    static void HideLoadingFast();
    static bool IsLoading();  // also during the closing delay

    // ---- Texts (game/core/localisation/AppText.cpp) -------------------------------------
    // Every text the game shows comes from the Language service of the core object.
    static bool LoadLanguage();  // (re)loads the table "MV-InGame - EN"; callers may ignore the result
    // The text of a key: "**" + key while there is no text service, else Language::T
    // (the key itself before the first load, "*" + key when the table lacks it).
    static std::string T(const std::string& key);
    static bool HasTextKey(const std::string& key);  // false while there is no text service
    // ---- end of the texts -----------------------------------------------------------------

    // ---- File operations (game/core/hub/AppFiles.cpp) ---------------------------------------
    // Text files of the persistent data folder, each read and written whole, with a fall-back
    // to the built-in text resource of the same name. Paths are built with "/"; empty entries
    // of `subfolders` are skipped; the file name is appended unchanged (names built from
    // outside text go through LocalFiles first). Text is written as UTF-8 after a byte-order
    // mark, which reading drops. A write replaces the file atomically: a crash leaves the old
    // file whole. Failures are results, never exceptions.
    using Subfolders = std::vector<std::string>;

    static std::string GetPersistentPath(std::string_view filename, const Subfolders& subfolders = {});
    // "savegame.json" in "Data" gives "Data/savegame": the last path component, no extension.
    static std::string GetResourcesPath(std::string_view filename, const Subfolders& subfolders = {});
    static std::optional<std::string> LoadText(std::string_view filename, const Subfolders& subfolders = {});
    // As LoadText, telling a missing file from one that is there but cannot be read.
    static engine::files::FileRead ReadText(std::string_view filename, const Subfolders& subfolders = {});
    // The persistent file when it has text (unless forced), else the built-in text resource.
    static std::optional<std::string> LoadTextBundled(std::string_view filename,
                                                      const Subfolders& subfolders = {},
                                                      bool forceFromResources = false);
    static bool SaveText(std::string_view file, const Subfolders& subfolders, std::string_view content);
    static void CreateSubfolders(const Subfolders& subfolders);  // a level that fails is passed over
    // True when the file is gone, also when it never existed.
    static bool DeleteFile(std::string_view file, const Subfolders& subfolders = {});
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view filename,
                                                        const Subfolders& subfolders = {});
    // ---- end of the file operations -------------------------------------------------------

    // ---- Application services (game/core/hub/AppServices.cpp, AppVersion.cpp, -----------
    // AppEpisodeName.cpp; the purchase crediting and the notifications in game/startup)
    // Credits a completed store purchase of the pack with this product id: the pack last
    // chosen in the store, else one awaiting credit, else the catalogue's, else a special
    // offer. Its items go to the save game ("IAP_" + uid), the player becomes a payer, the
    // game is saved, the purchase is counted ("TAVO2_Offers_Purchased" for a live offer,
    // else "purchased_" + uid) and the confirmation shows. False, with nothing changed,
    // when no pack matches or there is no save game.
    static bool OnBuyIAP(const std::string& id);
    // Going to the background (true) with notifications on schedules the full-tickets
    // notification (more than 10 s away only) and the reminder; otherwise cancels them all.
    static void UpdateLocalNotifications(bool paused);
    // The launch scene's back key, every frame: opens the exit confirmation while no popup shows.
    static void CheckQueryExit();
    // Quits the orderly way, as closing the window or a stop signal does: the quit hook
    // that start-up installs runs SaveOnQuit and stores the other unsaved files.
    static void ExitGame();
    // Schedules the notifications as for the background and saves the game when it changed.
    static void SaveOnQuit();
    // Opens the share sheet with the share link; nothing before the save game exists.
    static void ShareApp();
    // "v1.4.2a100", then the built-in text "app_build" when there is one: " R 317", or
    // with newLine a line break and "R 317".
    static std::string getVersionString(bool newLine);
    // getVersionString without trailing white space, a blank and the database environment.
    static std::string getVersionFullString(bool newLine);
    // The version's first three digits, padded with "0": "1.4.2" 142, "2.5" 250, "10.3.7" 103.
    static std::string VersionToNumber();
    static std::string VersionToNumber(std::string_view versionText);
    // The playing episode of the last played book for analytics: "S01_V02_E05"; "S01_V00_E00"
    // when the book has no such episode, "S00_V00_E00" when the catalogue lacks the book.
    static std::string GetEpisodeName();
    // ---- end of the application services ---------------------------------------------------

    // ---- Screen class (game/core/widgets/AspectRatio.cpp) ----------------------------------------
    static AspectRatio getAspectRatio();  // of the device's screen as it is now

private:
    static void ReportWrongRunnerType(const std::type_info& asked);
};

template <class T>
T* App::Runner() {
    ::Runner* active = GetRunner();
    if (!active) return nullptr;
    if (T* asked = dynamic_cast<T*>(active)) return asked;
    ReportWrongRunnerType(typeid(T));
    return nullptr;
}
