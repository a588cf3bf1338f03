#pragma once
// Analytics: the static facade over the backend's event analytics, one Send_ operation
// per event. Each event is handed in with six common parameters describing the player's
// state at that moment (once the save game exists). Events handed in before the backend
// is usable wait in memory and leave, oldest first, with the first event handed in
// afterwards. Init (start-up) initialises at once when the backend runs, else when it
// reports its start while usable.
// Parameter values of any kind are kept as given and converted only when sent: text as
// text, numbers as 64-bit integers or floating-point, other kinds left out; an event with
// a value of none is not sent at all.
// A funnel step is handed in only while the save's landmark is below it, checked again
// when it leaves; once sent, it becomes the landmark and the game is saved.
// The static tags name where a currency change came from or what it bought.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/core/vocabulary/FTUE_Steps.h"
#include "game/core/vocabulary/Social_Action.h"

class Analytics {
public:
    using None = std::monostate;
    using Value = std::variant<None, std::string, bool, int, std::int64_t, float, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;  // in the order they are sent

    struct EventData {
        EventData(std::string name, Parameters parameters)
            : name(std::move(name)), parameters(std::move(parameters)) {}
        std::string name;
        Parameters parameters;
    };

    static inline const std::string ITYPE_CLOSET = "CLOSET";  // wardrobe and in-story shop items
    static inline const std::string ITYPE_RESTARTEPISODE =
        "RESTARTEPISODE";  // the reset popup's episode restart
    static inline const std::string ITYPE_RESTARTVOLUME = "RESTARTVOLUME";  // and its volume restart
    static inline const std::string ISOURCE_ENDOFDAY = "REWARDENDOFDAY";    // the chest
    static inline const std::string ISOURCE_GAMEUPDATE = "GAMEUPDATE";      // the update gift
    static inline const std::string ISOURCE_INBOX = "INBOX";                // an inbox claim
    static inline const std::string ISOURCE_NEWDAY = "REWARDNEWDAY";        // a daily prize
    static inline const std::string ISOURCE_REWARDDAILY = "REWARDDAILY";    // a daily quest's reward
    static inline const std::string ISOURCE_REWARDQUEST = "REWARDQUEST";    // a global quest tier's reward
    static inline const std::string ISOURCE_SESONALGIFT =
        "REWARDSEOSONALGIFT";  // the seasonal gift (the reports expect this spelling)
    static inline const std::string ISOURCE_SHARE = "REWARDSHARE";            // the share gift
    static inline const std::string ISOURCE_SPINWHEEL = "REWARDSPINWHEEL";    // the spin wheel
    static inline const std::string ISOURCE_UNLOCKEPISODE = "UNLOCKEPISODE";  // a ticket opens an episode
    static inline const std::string SOURCE_HOME_REWARDED_AD = "HOME_REWARDED_AD";  // the home advert

    static inline int lastFTUELog = 0;  // the last funnel step Send_FTUE skipped

    static void Init();
    static bool IsInitialized();
    static void Initialized();
    static void OnFirebaseInitialized();
    // Back to the first state: not initialised, no queue, no subscription (the test reset).
    static void CleanInstance();

    static void Send_SessionStart();  // with the application's version
    static void Send_FTUE(FTUE_Steps step);
    static void Send_PlayerSetup(const std::string& body);
    static void Send_EpisodeStart();
    static void Send_EpisodeExit();
    static void Send_EpisodeCompleted();
    static void Send_SelectChoice(const std::string& title, int group, const std::string& optionGroup,
                                  int choiceID, const std::string& variant, int gemCost);
    static void Send_SeasonCompleted(const std::string& partner);
    static void Send_QuestCompleted(int gemReward);  // the quest toast of a reached tier
    static void Send_RestartEpisode(int ticketCost);
    static void Send_RestartVolume(int ticketCost);
    static void Send_RestartSeason();
    static void Send_ChangeOutfit(const std::string& outfitStart, const std::string& outfitEnd);
    static void Send_SocialAction(Social_Action action);
    static void Send_VirtualCurrencyEarn(const std::string& currency, const std::string& source,
                                         int quantity);
    // Followed by "first_spend_after_purchase" when a pack was granted since the last spend.
    static void Send_VirtualCurrencySpend(const std::string& currency, const std::string& itemName,
                                          int quantity);
    static void Send_FirstSpendAfterPurchase(const std::string& currency, const std::string& itemName);
    static void Send_NarrativeWarning(const std::string& levelKey, const std::string& missingVar);
    static void Send_Error(const std::string& error);
    // No name (an advert shown under no placement) sends nothing.
    static void Send_AdView(const std::string& type, const std::optional<std::string>& name,
                            const std::string& state, double revenue, const std::string& network);
    static void Send_AdImpression(const std::string& platform, const std::string& format,
                                  const std::string& source, const std::string& unitName,
                                  const std::string& currency, double value);

    // The common path of every Send_: adds the common parameters, then queues or sends.
    static void ProcessEvent(const std::string& eventName, Parameters parameters);
    // Adds each common parameter that is absent, in order; a name already present ends it.
    static void AddCommonParams(Parameters& parameters);
    static void SendEvent(const std::string& eventName, const Parameters& parameters);
};
