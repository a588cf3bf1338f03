#pragma once
// FirebaseManager: the one component through which the game uses the hosted backend
// (sign-in, realtime database, remote configuration, analytics, push messaging), on the
// core object; everything else reaches it through its statics.
//
// Start: Init only sets the instance and waits for the launch's terms decision. Once the
// terms need not be asked, or are accepted, Initialize checks the kit's dependencies; when
// they are usable it sets the user properties, creates the request queue, hooks the scene
// loads and push messages and signs in anonymously (the user of an earlier run is kept).
// The first authentication of a run starts the cloud-progress check, which raises
// OnInitialized when it ends; an unusable kit or a sign-in that leaves no user raises it
// at once. Until a check has settled which copy wins for the signed-in account, nothing
// of the save game or the story variables goes up; a check that could not settle is tried
// again at the next home-screen load, which also fetches the server inbox.
//
// Remote configuration: the values are fetched when the backend is ready and on return
// from the background, and each key's text is handed to its owner (RemoteValueOwners).
//
// Kit answers only store their outcome in the fields below; routines on the main thread
// look at them every 0.1 seconds (the shared `wait`) and act. Every wait ends after
// RequestTimeoutSeconds of real time as a failure of its request, and an answer that
// comes later is ignored.
//
// Database: one serial queue (ProcessRequest). A request belongs to the user who was
// current when it was made: it is dropped rather than started under another user. Saves
// whose change did not reach the cloud say so through Save::onSaveResult, so that the save
// game's paths and the story variables are uploaded again later.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "kits/backend/Backend.h"

class FirebaseManager : public engine::Component {
public:
    using Json = nlohmann::ordered_json;

    enum class SignProvider {
        Firebase = 0,  // the backend's anonymous account
        Facebook = 1,  // social login
        Apple = 2,     // Apple sign-in
        Google = 3,    // the store's games service
    };

    // Real seconds after which a wait gives its request up, whatever the time scale.
    static constexpr double RequestTimeoutSeconds = 15;
    static constexpr double WaitSeconds = 0.1;

    // ---- Request records ----
    struct Query {
        std::string path;  // from the database root; "" is the user node
        // The node (null when it does not exist or the read failed) and whether the read succeeded.
        std::function<void(const Json& snapshot, bool ok)> onQueryCompleted;
        // Instead, when the read is dropped unstarted (no database, no signed-in user): for
        // the callers that must hear of it, such as the progress comparison.
        std::function<void()> onDropped;
        Query(std::string path, std::function<void(const Json&, bool)> onQueryCompleted,
              std::function<void()> onDropped = nullptr);
    };
    struct Save {
        std::string jsonString;
        Json jsonData;
        std::map<std::string, std::string> dictData;  // paths below the user node -> values
        std::function<void()> onSaveCompleted;        // also after a failed write
        std::vector<std::string> childs;              // segments below the user node (not for dictData)
        // Whether the change reached the cloud: false when it failed, timed out or was
        // dropped before it started. Runs once for every save.
        std::function<void(bool written)> onSaveResult;
        Save(std::map<std::string, std::string> dictData, std::function<void()> onSaveCompleted,
             std::vector<std::string> childs);
        Save(Json jsonData, std::function<void()> onSaveCompleted, std::vector<std::string> childs);
        Save(std::string jsonString, std::function<void()> onSaveCompleted, std::vector<std::string> childs);
    };
    struct Delete {
        std::string path;  // "" is the user node
        std::function<void()> onDeleteCompleted;
        // When set, only these children of the path go, in one multi-path update setting
        // each to null; a child written meanwhile under another key stays.
        std::vector<std::string> children;
        // Whether the removal reached the cloud: false when it failed, timed out or was
        // dropped before it started. Runs once for every delete.
        std::function<void(bool removed)> onDeleteResult;
        Delete(std::string path, std::function<void()> onDeleteCompleted);
    };
    struct Request {
        std::optional<Query> query;
        std::optional<Save> saveRequest;
        std::optional<Delete> deleteRequest;
        std::string userId;  // current when it was made
        explicit Request(Query query);
        explicit Request(Save save);
        explicit Request(Delete del);
    };

    // ---- Sign-in state ----
    static inline engine::Ref<FirebaseManager> instance;
    kits::Backend* app = nullptr;
    kits::Auth* auth = nullptr;
    // The one polling step of every wait; real time, so a stopped clock cannot hold a wait.
    engine::Wait wait = engine::WaitForSecondsRealtime(WaitSeconds);
    bool dependenciesChecked = false;
    bool dependenciesOK = false;
    bool signed_ = false;  // the sign-in in progress has answered ("signed" is taken by the language)
    std::string playerId_PreSign;
    SignProvider signProvider = SignProvider::Firebase;

    // ---- Queue state ----
    kits::Database* database = nullptr;
    std::string databaseReference;  // path of the request in flight
    std::optional<std::deque<Request>> requestQueue;
    std::optional<Query> currentQuery;
    Json retrievedDataSnapShot;
    std::optional<Save> currentSave;
    std::optional<Delete> currentDelete;
    bool working = false;
    bool dataRetrieved = false;
    bool dataSaved = false;
    bool dataDeleted = false;
    bool dataRetrievedIsOk = false;
    bool dataSavedIsOk = false;    // the write in flight reached the cloud
    bool dataDeletedIsOk = false;  // the removal in flight reached the cloud

    // ---- Cloud progress ----
    bool startProgressCheckDone = false;
    std::int64_t lastInboxFetch = 0;  // epoch seconds; 0: the first home load of a run fetches
    // The account for which a comparison settled which copy wins ("" none). Until it is the
    // signed-in one no save-game path or story variable goes up, so a newer cloud copy is
    // never overwritten unseen.
    std::string settledUser;
    bool progressCheckRunning = false;  // a comparison is reading or waits for the player
    bool quietProgressCheck = false;    // a home-screen retry: a failed read says nothing

    // ---- Remote configuration ----
    static constexpr const char* KEY_CONFIG = "config";
    static constexpr const char* KEY_SHOP = "shopConfig";
    static constexpr const char* KEY_SPECIALOFFER = "specialOffer";
    static constexpr const char* KEY_SEASONALGIFT = "seasonalGift";
    static constexpr const char* KEY_INITIAL_VALUES = "initialValues";
    static constexpr const char* KEY_CLOSET = "closet";
    static constexpr const char* KEY_DAILY_PRIZES = "dailyPrizes";
    static constexpr const char* KEY_HOME_REWARDED_AD = "homeRewardedAd";
    static constexpr const char* KEY_BANNERS = "banners";
    static constexpr const char* KEY_AB_S5_UNLOCK_ALL_CLOSET = "zABS5UnlockAllCloset";
    static constexpr const char* KEY_AB_NARRATIVE = "zABNarrative";
    static constexpr const char* KEY_SPINNER = "spinner";
    static constexpr const char* KEY_CHESTPRIZES = "chestPrizes";
    static constexpr const char* KEY_FEATURED_BOOKS = "featuredBooks";
    static constexpr const char* KEY_TESTAB = "testAB";
    // How long fetched values are served from the kit's cache outside debug builds.
    static constexpr std::int64_t RemoteConfigCacheSeconds = 3 * 60 * 60;
    static constexpr std::int64_t RefetchAfterSeconds = 10;  // on return from the background

    struct FeaturedBooks {
        std::vector<std::string> featuredList;
    };

    bool isRemoteConfigInitialized = false;
    std::int64_t lastFetch = 0;  // epoch seconds of the last fetch request

    static inline engine::Event<> OnInitialized;
    static inline engine::Event<> OnAuthenticate;
    static inline engine::Event<bool> OnReauthentication;
    static inline engine::Event<bool> OnUserDataDeleted;
    static inline engine::Event<bool> OnUserDeleted;

    void Init();
    void OnTransparencyChecked(bool askForTerms);
    void OnTermsAccepted();
    void Initialize();  // starts the dependency wait and check

    static bool IsRunning();
    static bool IsRunningandConnected();
    // The signed-in player's backend user id while the backend runs; "" otherwise.
    static std::string PlayerId();

    void SignIn();  // with signProvider
    void OnUserAuthenticated();
    static void SignOutDeveloper();  // only once the dependencies were found usable
    static std::string GetDatabaseEnv();

    void InitializeCloudMessaging();
    void OnDestroyCloudMessaging();

    // ---- Database queue ----
    void QueryOp(Query query);
    void SaveOp(Save save);
    void DeleteOp(Delete del);
    void ProcessRequest(Request request);

    // One multi-path update of the signed-in player's node (keys are paths below it, a
    // leading "/" optional); false, and nothing queued, when not running and connected.
    // Paths that then fail to reach the cloud go back to the save game's pending paths.
    static bool SaveCloud(const std::map<std::string, std::string>& data);
    // Replaces uid/"vars" with the cloud tree of every story variable.
    static void SaveFullNarrativeVars(const Json& tree);
    // Replaces uid/"vars"/<book:2>/<episode:3> with one episode's cloud-safe variables.
    static void SaveLevelNarrativeVars(int seasonID, int episodeID, const Json& vars);

    // The "vars" mark: the whole story-variable tree is due for upload (kept in the
    // preference table, so it survives a restart).
    static void MarkVarsUploadDue(bool due);
    static bool VarsUploadDue();

    // ---- Cloud progress and the server inbox ----
    bool ProgressSettled() const;
    void CheckProgress();  // reads uid/"progress" for OnProgressCheck
    void OnProgressCheck(const Json& snapshot, bool ok);
    void GetCloud();  // reads the whole user node for OverwriteLocal
    void OverwriteLocal(const Json& snapshot, bool ok);
    void KeepLocal();  // uploads the local copy whole
    void AskUserSolveConflict(std::int64_t timestampLOCAL, std::int64_t timestampCLOUD, const Json& progress);
    void Debug_OverwriteRemote();  // debug builds: KeepLocal
    void Debug_DownloadRemote();   // debug builds: GetCloud
    void OnSceneLoaded(const std::string& scene);
    void OnInboxCheck(const Json& snapshot, bool ok);

    // ---- Remote configuration ----
    void RemoteConfigSetDefaulValues();
    void RemoteConfigFetchDataAsync();
    static bool IsRunningRemoteConfig();
    // The remote value "testAB": nothing while the backend is not running, "" when unset.
    static std::optional<std::string> TestAB();
    // Each the remote value while remote configuration runs and the value is not empty,
    // else the built-in resource's text ("" when it is absent).
    static std::string ShopConfigJson();   // "Data/ShopConfig"
    static std::string SpinnerJson();      // "Data/Spinner"
    static std::string ConfigJson();       // "Data/Config"
    static std::string ChestPrizesJson();  // "Data/KeyChestsPrizes"
    // The remote "featuredBooks" list; empty when there is none or it does not parse.
    static std::vector<std::string> GetFeaturedBooks();

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine DependencyWait();
    void StartBackend();  // the start-up steps once the dependencies are usable
    engine::Routine SignInWait();
    void RequestGamesCode();
    void SignInWithCredential(const kits::Credential& credential);

    void StartNext();  // starts the queue's head when nothing is in flight
    void RetrieveData(Query query);
    void SaveData(Save save);
    void DeleteData(Delete del);
    engine::Routine ReadWait();
    engine::Routine WriteWait();
    engine::Routine DeleteWait();
    void ClearQueue();
    // Of the paths of a save that did not reach the cloud, those that no later waiting save
    // writes again: only these may go back to the save game, or an older value could
    // follow a newer one.
    std::map<std::string, std::string> UnwrittenPaths(std::map<std::string, std::string> paths) const;
    static void Drop(Request& request);

    void EndProgressCheck(bool settled);  // raises OnInitialized, then OnSocialConnect
    void Dispatch();                      // hands every remote value to its owner, in order
    bool IsCurrent(std::uint64_t request) const { return request == requestInFlight; }

    static bool TimedOut(double startedAt);

    std::uint64_t requestInFlight = 0;  // numbers the kit calls, so that late answers are known
    std::uint64_t signInAttempt = 0;
    engine::RoutineId signInWait = 0;
    std::string databaseAddress;
    engine::SubscriptionToken transparencyChecked = 0;
    engine::SubscriptionToken sceneLoaded = 0;
    bool messagingHooked = false;
};
