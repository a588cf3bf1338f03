#pragma once
// Analytics: the static facade over the backend's event analytics, one Send_ operation
// per event. Events handed in before the backend is usable wait in a queue and leave,
// oldest first, with the first event handed in afterwards. Init (start-up) initialises
// at once when the backend runs, else when it reports its start while usable.
// A funnel step is handed in only while the save's landmark is below it, checked again
// when it leaves; once sent, it becomes the landmark and the game is saved.
// FIXME: the common player-state parameters and the spend follow-up are missing from the
// events.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/vocabulary/FTUE_Steps.h"
#include "game/core/vocabulary/Social_Action.h"
#include "kits/backend/Analytics.h"

class Analytics {
public:
    using Parameters = std::vector<kits::AnalyticsParameter>;

    static inline const std::string ITYPE_CLOSET = "CLOSET";  // wardrobe and in-story shop items
    static inline const std::string ISOURCE_UNLOCKEPISODE = "UNLOCKEPISODE";  // a ticket opens an episode
    static inline const std::string ITYPE_RESTARTEPISODE =
        "RESTARTEPISODE";  // the reset popup's episode restart
    static inline const std::string ITYPE_RESTARTVOLUME = "RESTARTVOLUME";  // and its volume restart
    static inline const std::string ISOURCE_INBOX = "INBOX";                // an inbox claim
    static inline const std::string ISOURCE_REWARDDAILY = "REWARDDAILY";    // a daily quest's reward
    static inline const std::string ISOURCE_REWARDQUEST = "REWARDQUEST";    // a global quest tier's reward
    static inline const std::string SOURCE_HOME_REWARDED_AD = "HOME_REWARDED_AD";  // the home advert's gems
    static inline const std::string ISOURCE_SPINWHEEL = "REWARDSPINWHEEL";         // a spin of the wheel
    static inline const std::string ISOURCE_SESONALGIFT =
        "REWARDSEOSONALGIFT";  // a seasonal gift (spelled so)

    static void Init();
    static bool IsInitialized();

    static inline int lastFTUELog = 0;  // the last funnel step Send_FTUE skipped

    static void Send_FTUE(FTUE_Steps step);
    static void Send_SessionStart();  // with the application's version
    static void Send_EpisodeStart();
    static void Send_EpisodeCompleted();
    static void Send_SeasonCompleted(const std::string& partner);
    static void Send_QuestCompleted(int gemReward);  // the quest toast of a reached tier
    static void Send_SelectChoice(const std::string& title, int group, const std::string& optionGroup,
                                  int choiceID, const std::string& variant, int gemCost);
    static void Send_VirtualCurrencyEarn(const std::string& currency, const std::string& source,
                                         int quantity);
    static void Send_VirtualCurrencySpend(const std::string& currency, const std::string& itemName,
                                          int quantity);
    static void Send_NarrativeWarning(const std::string& levelKey, const std::string& variable);
    static void Send_Error(const std::string& error);
    static void Send_SocialAction(Social_Action action);
    static void Send_RestartEpisode(int ticketCost);
    static void Send_RestartVolume(int ticketCost);
    static void Send_RestartSeason();

    // The common path of every Send_: queue or send.
    static void ProcessEvent(const std::string& eventName, Parameters parameters);
};
