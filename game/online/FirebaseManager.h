#pragma once
// FirebaseManager: the one component through which the game uses the hosted backend,
// on the core object; everything else reaches it through its statics. Init only sets
// the instance and waits for the launch's terms decision: once the terms need not be
// asked, or are accepted, the backend checks its dependencies and from then on runs
// (IsRunning) when they are usable. OnInitialized is raised when that start has
// finished, also when the kit turned out unusable.
// FIXME: sign-in, remote configuration and the cloud-progress check are missing: the
// start ends with the dependency check.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

class FirebaseManager : public engine::Component {
public:
    static inline engine::Ref<FirebaseManager> instance;
    static inline engine::Event<> OnInitialized;

    bool dependenciesChecked = false;
    bool dependenciesOK = false;

    void Init();
    void Initialize();  // starts the dependency check

    static bool IsRunning();
    // The signed-in player's backend user id while the backend runs; "" otherwise.
    static std::string PlayerId();
    // A multi-path update of the signed-in player's node (keys are paths below it, a
    // leading "/" optional); false when the backend is not running or nobody is signed
    // in. The write's later outcome is not reported.
    static bool SaveCloud(const std::map<std::string, std::string>& data);
    // Replaces the player's node "vars/<book:2>/<episode:3>" with the object of cloud-safe
    // variable names and their values (numbers, texts, flags, null), when the backend runs
    // and a player is signed in; otherwise it is dropped.
    static void SaveLevelNarrativeVars(int book, int episode, const nlohmann::ordered_json& vars);
    // Replaces the player's whole "vars" node with the store's cloud tree
    // (NarrativeVars::GetFullCloudDictionary), under the same conditions.
    static void SaveFullNarrativeVars(const nlohmann::ordered_json& tree);
    // The remote value "testAB": nothing while the backend is not running, "" when unset.
    static std::optional<std::string> TestAB();
    // The remote store configuration, else the built-in "Data/ShopConfig".
    static std::string ShopConfigJson();
    static std::string GetDatabaseEnv();
    static void SignOutDeveloper();  // only once the dependencies were found usable

protected:
    void OnDestroy() override;

private:
    void OnTransparencyChecked(bool askForTerms);
    static std::string SignedInPlayer();  // "" unless running with a current user

    engine::SubscriptionToken transparencyChecked = 0;
};
